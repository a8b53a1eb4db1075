/*
 * Checks the colour themes against a written-out table with one row for each palette entry and one
 * column for each theme. The functions under test work either on one shared palette or on a
 * palette passed in, and the tests use both forms. Because the shared palette outlives a test, the
 * fixture empties it before and after. Theme 3 leaves some entries untouched, so its result
 * depends on what was filled before it, and the order of the calls is part of what is checked.
 */
#include "brisna/core/modFargeTema.h"

#include "controls/zqShadeBox.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>

using brisna::FargeTemaPalett;

namespace {

// Colours as red + 256 × green + 65536 × blue; flags as the system's True (-1) and False.
constexpr qint64 Rgb(int r, int g, int b)
{
    // There is no range check, so each part must lie in 0 to 255. Rgb(243, 128, 0) gives 243 + 256
    // × 128 = 33011.
    return r + 256 * g + 65536 * b;
}
// The literal is unsigned and widens to 2147483665, above the 16777215 that Rgb can reach. A
// palette field that held it as a signed 32-bit number would read as negative and fail the
// comparison.
constexpr qint64 GraTekst = 0x80000011;
constexpr qint64 Sann = -1;
constexpr qint64 Usann = 0;

// Brings fields of different types to one number type, so that a single table can hold them. A
// bool needs its own branch, since a plain conversion of true gives 1 while the table writes -1.
template <typename T> qint64 Verdi(T verdi)
{
    if constexpr (std::is_same_v<T, bool>)
        return verdi ? Sann : Usann;
    else
        return qint64(verdi);
}

struct Oppforing {
    const char* navn;
    // Reads the entry from whichever palette is passed, so the same row serves the shared palette
    // and a local one.
    std::function<qint64(const FargeTemaPalett&)> les;
};

// The one argument gives both the text for the failure trace and the member that is read, so the
// two cannot drift apart. The lambda captures nothing and gets its palette at the call.
#define E(navn)                                                                                              \
    Oppforing                                                                                                \
    {                                                                                                        \
#navn, [](const FargeTemaPalett& p) { return Verdi(p.navn); }                                        \
    }

// Theme 3 as it is filled at the first start: where it keeps an entry as it was, the entry
// holds theme 0's value, never the black of an empty palette.
struct TemaRad {
    Oppforing oppforing;
    // Indexed by theme number. The four places must match AntallFargeTema, as a higher count would
    // make the first test read past the array.
    std::array<qint64, 4> verdier;
};

// clang-format off
const QList<TemaRad> Tabell{
        {E(TemaCheckBoxStyle), {0, 0, 1, 7}},
        {E(TemaOptionStyle), {2, 2, 3, 8}},
        {E(TemaSliderStyle), {3, 0, 1, 5}},
        {E(TemaVolumeSliderStyle), {4, 2, 2, 2}},
        {E(TemaUpDownStyle), {8, 2, 5, 10}},
        {E(TemaOverviewUpDownStyle), {9, 2, 7, 10}},
        {E(TemaCalendarButtonStyle), {5, 1, 4, 6}},
        {E(TemaCalendarStyle), {1, 0, 2, 3}},
        {E(TemaProgressStyle), {4, 3, 7, 8}},
        {E(TemaProgressColorA), {Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(255, 255, 255)}},
        {E(TemaProgressColorB), {Rgb(243, 128, 0), Rgb(0, 0, 255), Rgb(243, 128, 0), Rgb(243, 128, 0)}},
        {E(TemaProgressBackColor), {Rgb(179, 202, 247), Rgb(190, 190, 190), Rgb(179, 202, 247), Rgb(179, 202, 247)}},
        {E(TemaInfoBoxColorA), {Rgb(252, 252, 254), Rgb(255, 255, 255), Rgb(252, 252, 254), Rgb(255, 255, 255)}},
        {E(TemaInfoBoxColorB), {Rgb(217, 234, 254), Rgb(195, 202, 209), Rgb(192, 197, 230), Rgb(255, 255, 255)}},
        {E(TemaBorderColor), {Rgb(74, 106, 234), Rgb(55, 55, 55), Rgb(66, 70, 108), Rgb(155, 155, 155)}},
        {E(TemaTabBorderColor), {Rgb(109, 169, 238), Rgb(140, 140, 140), Rgb(66, 70, 108), Rgb(140, 140, 140)}},
        {E(TemaTabSelectedColor), {Rgb(239, 117, 7), Rgb(239, 117, 7), Rgb(28, 69, 225), Rgb(239, 117, 7)}},
        {E(TemaFormColorA), {Rgb(156, 219, 248), Rgb(230, 230, 230), Rgb(128, 137, 206), Rgb(255, 255, 255)}},
        {E(TemaFormColorB), {Rgb(118, 179, 240), Rgb(158, 170, 183), Rgb(66, 70, 108), Rgb(250, 250, 250)}},
        {E(TemaTextColor), {Rgb(26, 61, 112), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0)}},
        {E(TemaToolButtonBackColor), {Rgb(124, 165, 225), Rgb(180, 190, 200), Rgb(124, 165, 225), Rgb(180, 190, 200)}},
        {E(TemaBoxShadow), {Sann, Sann, Sann, Usann}},
        {E(TemaBoxStyle), {3, 5, 1, 11}},
        {E(TemaBoxColorA), {Rgb(156, 219, 248), Rgb(180, 190, 200), Rgb(128, 137, 206), Rgb(245, 245, 245)}},
        {E(TemaBoxColorB), {Rgb(118, 179, 240), Rgb(245, 245, 245), Rgb(66, 70, 108), Rgb(245, 245, 245)}},
        {E(TemaBoxBorder), {Sann, Sann, Sann, Sann}},
        {E(TemaBoxBorderColor), {Rgb(74, 106, 234), GraTekst, Rgb(74, 106, 234), GraTekst}},
        {E(TemaBoxFadeType), {1, 0, 1, 1}},
        {E(TemaBoxFadeDouble), {Usann, Usann, Usann, Usann}},
        {E(TemaBoxFadeDoublePoint), {50, 40, 50, 50}},
        {E(TemaHeaderColorA), {Rgb(217, 234, 254), Rgb(180, 190, 200), Rgb(217, 234, 254), Rgb(180, 190, 200)}},
        {E(TemaHeaderColorB), {Rgb(118, 161, 223), Rgb(245, 245, 245), Rgb(118, 161, 223), Rgb(245, 245, 245)}},
        {E(TemaHeaderBorder), {Usann, Sann, Usann, Sann}},
        {E(TemaHeaderBorderColor), {Rgb(106, 140, 203), GraTekst, Rgb(130, 140, 209), GraTekst}},
        {E(TemaHeaderFadeType), {1, 1, 1, 1}},
        {E(TemaHeaderFadeDouble), {Usann, Sann, Usann, Sann}},
        {E(TemaHeaderFadeDoublePoint), {50, 40, 50, 40}},
        {E(TemaLinesColor), {Rgb(106, 140, 203), GraTekst, Rgb(255, 255, 255), Rgb(150, 150, 150)}},
        {E(TemaDisabledTextColor), {Rgb(128, 128, 128), GraTekst, Rgb(128, 128, 128), GraTekst}},
        {E(TemaToolbarButtonStyle), {9, 8, 7, 10}},
        {E(TemaCommandStyle), {5, 3, 4, 6}},
        {E(TemaSmallButtonStyle), {9, 8, 7, 10}},
        {E(TemaSmallButtonBackColor), {Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(255, 255, 255)}},
        {E(TemaShapeBorderColor), {Rgb(74, 106, 234), GraTekst, Rgb(66, 70, 108), GraTekst}},
        {E(TemaDiskIconBackColor), {Rgb(217, 234, 254), Rgb(195, 202, 209), Rgb(217, 234, 254), Rgb(195, 202, 209)}},
        {E(TemaLabelBackColor), {Rgb(107, 151, 202), Rgb(140, 150, 160), Rgb(66, 70, 108), Rgb(180, 180, 180)}},
        {E(TemaShrinkBoxBackColor), {Rgb(217, 234, 254), Rgb(195, 202, 209), Rgb(255, 255, 255), Rgb(195, 202, 209)}},
        {E(TemaGridLineColor), {Rgb(74, 106, 234), GraTekst, GraTekst, GraTekst}},
        {E(TemaPlayerColorA), {Rgb(182, 246, 253), Rgb(203, 203, 203), Rgb(128, 137, 206), Rgb(203, 203, 203)}},
        {E(TemaPlayerColorB), {Rgb(218, 238, 255), Rgb(239, 239, 239), Rgb(95, 106, 135), Rgb(239, 239, 239)}},
        {E(TemaPlayerButtonStyle), {9, 8, 7, 10}},
        {E(TemaPlayerTimeBoxStyle), {9, 5, 1, 11}},
        {E(TemaPlayerSideBoxStyle), {9, 5, 2, 11}},
        {E(TemaPlayerHeaderStyle), {9, 0, 2, 0}},
        {E(TemaPlayerTextColor), {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0)}},
        {E(TemaPlayerInactiveColorA), {Rgb(182, 246, 253), Rgb(203, 203, 203), Rgb(128, 137, 206), Rgb(203, 203, 203)}},
        {E(TemaPlayerInactiveColorB), {Rgb(182, 246, 253), Rgb(203, 203, 203), Rgb(128, 137, 206), Rgb(203, 203, 203)}},
        {E(TemaMediaColorA), {Rgb(182, 246, 253), Rgb(203, 203, 203), Rgb(128, 137, 206), Rgb(203, 203, 203)}},
        {E(TemaMediaColorB), {Rgb(218, 238, 255), Rgb(239, 239, 239), Rgb(95, 106, 135), Rgb(239, 239, 239)}},
        {E(TemaMediaButtonStyle), {9, 8, 7, 10}},
        {E(TemaMediaTimeBoxStyle), {9, 5, 1, 11}},
        {E(TemaMediaSideBoxStyle), {9, 5, 2, 11}},
        {E(TemaMediaBarStyle), {9, 0, 2, 0}},
        {E(TemaMediaTextColor), {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0)}},
        {E(TemaMediaInactiveColorA), {Rgb(182, 246, 253), Rgb(203, 203, 203), Rgb(128, 137, 206), Rgb(203, 203, 203)}},
        {E(TemaMediaInactiveColorB), {Rgb(182, 246, 253), Rgb(203, 203, 203), Rgb(128, 137, 206), Rgb(203, 203, 203)}},
        {E(TemaToolboxColorA), {Rgb(248, 250, 254), Rgb(249, 249, 250), Rgb(251, 251, 253), Rgb(255, 255, 255)}},
        {E(TemaToolboxColorB), {Rgb(192, 220, 253), Rgb(195, 202, 209), Rgb(192, 197, 230), Rgb(255, 255, 255)}},
};

// The entries theme 3 leaves as they were.
const QList<Oppforing> SomFor{
        {E(TemaProgressColorA)},
        {E(TemaProgressColorB)},
        {E(TemaProgressBackColor)},
        {E(TemaBoxFadeType)},
        {E(TemaBoxFadeDouble)},
        {E(TemaBoxFadeDoublePoint)},
        {E(TemaSmallButtonBackColor)},
};
// clang-format on
#undef E

// Gives each test an empty shared palette. Theme 3 builds on what is already there, so without
// this a result could hang on which test ran before.
class FargeTema : public ::testing::Test {
protected:
    void SetUp() override { brisna::FargeTemaPalettTom(); }
    // Emptied afterwards too, so that no theme is left behind for tests outside this fixture.
    void TearDown() override { brisna::FargeTemaPalettTom(); }
};

} // namespace

TEST_F(FargeTema, EachThemeFillsEveryEntryOfThePalette)
{
    for (int tema = 0; tema < brisna::AntallFargeTema; ++tema) {
        SCOPED_TRACE(tema);
        // Emptying keeps the previous theme's values from covering for an entry this theme failed
        // to set. For theme 3 it also makes the first-start case, where TemaBoxFadeDoublePoint
        // must come out as theme 0's 50.
        brisna::FargeTemaPalettTom();
        brisna::FargeTemaSett(tema);
        for (const TemaRad& rad : Tabell) {
            SCOPED_TRACE(rad.oppforing.navn);
            EXPECT_EQ(rad.oppforing.les(brisna::FargeTemaPalettet()), rad.verdier[tema]);
        }
    }
}

// At run time theme 3 keeps what the theme before it left, whichever that was.
TEST_F(FargeTema, ThemeThreeKeepsThePreviousThemesValuesForItsUnsetEntries)
{
    // Theme 1 is the telling case. It sets TemaBoxFadeDoublePoint to 40 and TemaProgressColorB to
    // blue, where themes 0 and 2 agree on 50 and orange, so a theme 3 that fell back on theme 0
    // would fail here.
    for (int forrige = 0; forrige < 3; ++forrige) {
        SCOPED_TRACE(forrige);
        FargeTemaPalett palett;
        brisna::FargeTemaSett(palett, forrige);
        // A copy, since the next call changes the palette in place.
        const FargeTemaPalett etterForrige = palett;
        brisna::FargeTemaSett(palett, 3);
        for (const Oppforing& oppforing : SomFor) {
            SCOPED_TRACE(oppforing.navn);
            EXPECT_EQ(oppforing.les(palett), oppforing.les(etterForrige));
        }
        // The entries theme 3 does set must have changed, or a call that did nothing would pass
        // the loop above. Theme 1 has black text as well, so the box style is checked too: 11
        // against 3, 5 and 1.
        EXPECT_EQ(palett.TemaTextColor, Rgb(0, 0, 0));
        EXPECT_EQ(palett.TemaBoxStyle, 11);
    }
}

TEST_F(FargeTema, OtherNumbersFillNothing)
{
    // The nearest numbers on each side of 0 to 3, and one further out.
    for (const int tema : {-1, 4, 9}) {
        SCOPED_TRACE(tema);
        // A new palette reads 0 in each entry of the table, so anything the call wrote would show
        // below unless it was itself 0.
        FargeTemaPalett palett;
        brisna::FargeTemaSett(palett, tema);
        for (const TemaRad& rad : Tabell)
            EXPECT_EQ(rad.oppforing.les(palett), 0) << rad.oppforing.navn;
        // An unfilled palette still lets theme 3 take theme 0's values afterwards.
        brisna::FargeTemaSett(palett, 3);
        // Theme 0's orange shows that the ignored number did not make the palette count as filled.
        EXPECT_EQ(palett.TemaProgressColorB, Rgb(243, 128, 0));
    }
}

TEST_F(FargeTema, AStoredThemeNumberReadsAsOneOfTheFour)
{
    // Numbers below 0 become 0 and numbers above 3 become 3, so -1 reads as 0 and 9 as 3. -32768
    // is the lowest value a 16-bit integer can hold.
    const QList<std::pair<qint64, int>> cases{{0, 0}, {1, 1}, {2, 2},  {3, 3},
                                              {4, 3}, {9, 3}, {-1, 0}, {-32768, 0}};
    for (const auto& [lagret, tema] : cases)
        EXPECT_EQ(brisna::FargeTemaFraLagret(lagret), tema) << lagret;
}

TEST_F(FargeTema, NamesAsTheOptionsWindowShowsThem)
{
    EXPECT_EQ(brisna::FargeTemaNavn(0), "Blå (standard)");
    EXPECT_EQ(brisna::FargeTemaNavn(1), "Sølvgrå");
    EXPECT_EQ(brisna::FargeTemaNavn(2), "Blålilla");
    EXPECT_EQ(brisna::FargeTemaNavn(3), "Windows 10");
    // A number without a theme gives an empty text.
    EXPECT_EQ(brisna::FargeTemaNavn(4), "");
}

// A toolbar takes the header's border, a status bar keeps the bar's own; the status bar takes the
// point where the header's double fade turns, a toolbar keeps its own.
TEST_F(FargeTema, AHeaderBarTakesTheBorderAsAToolbarAndTheTurnAsAStatusBar)
{
    // An untouched box supplies the default values, so the test need not spell them out.
    const zqShadeBox egen;
    for (int tema = 0; tema < brisna::AntallFargeTema; ++tema) {
        SCOPED_TRACE(tema);
        brisna::FargeTemaSett(tema);
        const FargeTemaPalett& p = brisna::FargeTemaPalettet();
        // New boxes for each theme, since a reused one could still carry the border or turning
        // point of the theme before.
        zqShadeBox verktoy;
        zqShadeBox status;
        // The flag picks what is set beside the shared values: HodeKant the border and its colour,
        // HodeDelepunkt the turning point of the double fade.
        brisna::TemaHodepanel(&verktoy, brisna::HodeKant);
        brisna::TemaHodepanel(&status, brisna::HodeDelepunkt);
        // The border is off in themes 0 and 2 and on in 1 and 3, so the loop sees both values
        // handed over.
        EXPECT_EQ(verktoy.Border(), p.TemaHeaderBorder);
        EXPECT_EQ(verktoy.BorderColor(), p.TemaHeaderBorderColor);
        EXPECT_EQ(verktoy.FadeDoublePoint(), egen.FadeDoublePoint());
        EXPECT_EQ(status.Border(), egen.Border());
        EXPECT_EQ(status.BorderColor(), egen.BorderColor());
        EXPECT_EQ(status.FadeDoublePoint(), p.TemaHeaderFadeDoublePoint);
        // Both bars share the header's colours and fade, but their style comes from TemaBoxStyle
        // and not from a header entry.
        for (const zqShadeBox* bar : {&verktoy, &status}) {
            EXPECT_EQ(bar->Style(), p.TemaBoxStyle);
            EXPECT_EQ(bar->ColorA(), p.TemaHeaderColorA);
            EXPECT_EQ(bar->ColorB(), p.TemaHeaderColorB);
            EXPECT_EQ(bar->FadeType(), p.TemaHeaderFadeType);
            EXPECT_EQ(bar->FadeDouble(), p.TemaHeaderFadeDouble);
        }
    }
}
