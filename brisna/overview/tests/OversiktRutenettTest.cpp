#include "brisna/overview/OversiktRutenett.h"

#include "platform/text/VbError.h"

#include <gtest/gtest.h>

namespace {

using namespace brisna::oversiktrutenett;

// The size commands: the columns they aim at and the size those columns leave.
TEST(OversiktRutenettTest, SizeStepsAimAtOneColumnMoreOrFewer)
{
    const struct {
        const char* hva;
        double indreBredde;
        int mini;
        double steg;
        int kolonner;
        int storrelse;
    } tilfeller[] = {
        // The size menu's "150 x 150" on an inner width of 800.
        {"size menu 150 at 800", 800, 150, 1.1, 6, 126},
        // Size down adds a column: 800 / 157 = 5.09 -> 6.
        {"size down from 150", 800, 150, 1.1, 6, 126},
        // Size up drops one: 800 / 133 = 6.01 -> 5, 800 / 5 - 7 = 153.
        {"size up from 126", 800, 126, -0.9, 5, 153},
        // 700 / 4 - 7 = 168 exactly.
        {"size up to four columns", 700, 133, -0.9, 4, 168},
        // Halves go to the even neighbour: 905 / 10 - 7 = 83.5 -> 84; 895 / 10 - 7 = 82.5 -> 82.
        {"half up to even", 905, 83, 1.1, 11, 75},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        EXPECT_EQ(Kolonner(t.indreBredde, t.mini, t.steg), t.kolonner);
        EXPECT_EQ(StorrelseForKolonner(t.indreBredde, t.kolonner), t.storrelse);
    }
    EXPECT_EQ(StorrelseForKolonner(905, 10), 84);
    EXPECT_EQ(StorrelseForKolonner(895, 10), 82);
}

TEST(OversiktRutenettTest, SizeUpWithOneColumnLeavesNoColumnAndStops)
{
    // One column of 293 in an inner width of 300: 300 / 300 - 0.9 -> 0 columns.
    const int kolonner = Kolonner(300, 293, -0.9);
    EXPECT_EQ(kolonner, 0);
    try {
        StorrelseForKolonner(300, kolonner);
        ADD_FAILURE() << "no error for zero columns";
    } catch (const platform::VbError& feil) {
        EXPECT_EQ(feil.number(), 11);
    }
}

TEST(OversiktRutenettTest, ThumbnailIsCentredAcrossAndStandsOnTheBottomEdge)
{
    const struct {
        const char* hva;
        QSize bilde;
        Plassregel regel;
        QRect ventet;
    } tilfeller[] = {
        // 150 - 75 = 75 over two: the reader and the relayout drop the remainder (37), the
        // re-flow rounds it (38, halves to even: 37.5 -> 38).
        {"reading drops the remainder", {75, 100}, Lesing, {100 + 1 + 37, 200 + 50, 75, 100}},
        {"re-flow halves exactly", {75, 100}, Omflyt, {100 + 1 + 38, 200 + 50, 75, 100}},
        {"full box", {150, 150}, Omlegging, {101, 200, 150, 150}},
        {"wide and low", {150, 40}, Lesing, {101, 310, 150, 40}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        EXPECT_EQ(Minibildeplass(QPoint(100, 200), 150, t.bilde, t.regel), t.ventet);
    }
    EXPECT_EQ(Tittelplass(QPoint(100, 200), 150, Lesing), QRect(100, 351, 150, 14));
    EXPECT_EQ(Tittelplass(QPoint(100, 200), 150, Omflyt), QRect(101, 351, 150, 14));
    EXPECT_EQ(Merknadplass(QPoint(100, 200), 150).topLeft(), QPoint(238, 352));
}

TEST(OversiktRutenettTest, CellsWrapWhenTheOuterWidthLessTheReserveIsPassed)
{
    const struct {
        const char* hva;
        int antall;
        int ytreBredde;
        int reserve;
        int mini;
        QList<QPoint> celler;
        int indreHoyde;
    } tilfeller[] = {
        // Pitch 157; 800 - 157 = 643: x 0, 157, 314, 471, 628 stay, 785 wraps.
        {"five columns at 800",
         6,
         800,
         Reserve(150),
         150,
         {{0, 0}, {157, 0}, {314, 0}, {471, 0}, {628, 0}, {0, 177}},
         150 + 18 + 177},
        // The re-flow with the scroll bar showing keeps 15 more pixels free: 790 - 172 = 618.
        {"scroll bar reserve",
         6,
         790,
         Reserve(150, true),
         150,
         {{0, 0}, {157, 0}, {314, 0}, {471, 0}, {0, 177}, {157, 177}},
         150 + 18 + 177},
        // Narrower than one cell: every cell has a row of its own.
        {"one column", 3, 100, Reserve(150), 150, {{0, 0}, {0, 177}, {0, 354}}, 168 + 2 * 177},
        {"no cells", 0, 800, Reserve(150), 150, {}, 168},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const Celleplasser plasser = PlasserCeller(t.antall, t.ytreBredde, t.reserve, t.mini, Lesing);
        EXPECT_EQ(plasser.celler, t.celler);
        EXPECT_EQ(plasser.indreHoyde, t.indreHoyde);
    }
}

// The relayout lays its columns left of the scroll bar whenever its rows need the bar.
TEST(OversiktRutenettTest, RelayoutLeavesTheScrollBarsWidthWhenTheRowsNeedIt)
{
    // Five cells of 150 a row at 800; each row 177 high, the first of the relayout too.
    const struct {
        const char* hva;
        int antall;
        QSize ytre;
        int bredde;
    } tilfeller[] = {
        {"two rows below the outer height", 10, QSize(800, 400), 800},
        {"rows exactly as high as the outer area", 10, QSize(800, 354), 800},
        {"a third row past the outer height", 11, QSize(800, 400), 782},
        {"no cells", 0, QSize(800, 200), 800},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        EXPECT_EQ(Plassbredde(t.antall, t.ytre, 18, 150), t.bredde);
    }
}

TEST(OversiktRutenettTest, NoRowStartsAtTheHeightCap)
{
    // One column of 60: pitch 87 a row, the first row 78 high. Rows while 78 + k * 87 < 16383.
    const Celleplasser plasser = PlasserCeller(1000, 100, Reserve(60), 60, Lesing);
    const int rader = (Hoydetak - 78 - 1) / 87 + 1;
    EXPECT_EQ(plasser.celler.size(), rader);
    EXPECT_LT(plasser.indreHoyde, Hoydetak);
    EXPECT_GE(plasser.indreHoyde + Radavstand(60), Hoydetak);
}

TEST(OversiktRutenettTest, ReFlowKeepsTheWholeColumnsOfTheInnerWidth)
{
    EXPECT_EQ(VisteKolonner(800, 150), 5);
    EXPECT_EQ(VisteKolonner(785, 150), 5);
    EXPECT_EQ(VisteKolonner(156, 150), 0);
}

TEST(OversiktRutenettTest, SplittersStayBetweenTheirLimits)
{
    const struct {
        const char* hva;
        bool venstre;
        int onsket;
        int ventet;
    } tilfeller[] = {
        // The left splitter: at least 50, at most one thumbnail width left of the right one (600).
        {"left within", true, 200, 200},
        {"left below 50", true, 10, 50},
        {"left into the thumbnails", true, 500, 600 - 150},
        // The right splitter: at least one thumbnail width right of the left one (120), at most
        // 50 before the inner width (1000).
        {"right within", false, 700, 700},
        {"right onto the left", false, 200, 120 + 150},
        {"right past the edge", false, 990, 1000 - 50},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        EXPECT_EQ(t.venstre ? VenstreSplitter(t.onsket, 600, 150) : HoyreSplitter(t.onsket, 120, 150, 1000),
                  t.ventet);
    }
}

TEST(OversiktRutenettTest, SizeIsClampedToSixtyThroughThreeHundred)
{
    EXPECT_EQ(KlemStorrelse(20), 60);
    EXPECT_EQ(KlemStorrelse(126), 126);
    EXPECT_EQ(KlemStorrelse(400), 300);
}

} // namespace
