/*
 * Paints with the shared helpers into small off-screen bitmaps and reads back single pixels, and
 * compares the plain results of the colour, percentage and token functions. Painted runs a lambda
 * on a bitmap prefilled with Sentinel and returns the picture, so untouched pixels can be told
 * from painted ones. The last tests send mouse events to two GuardedControl widgets that share the
 * global pair MouseDownActive and MouseDownControl. That pair and the application palette outlive
 * a test, so two fixtures put them back afterwards.
 */
#include "controls/zqKontrollerFelles.h"
#include "controls/tests/PixelChecks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace zq_kontroller_felles_test {

using namespace zqKontrollerFelles;
using GdiPaint::RGB;

using pixel_checks::At;
using pixel_checks::Near;

namespace {

// No test here paints this colour, so a pixel that still has it was not touched.
constexpr RgbColor Sentinel = RGB(1, 2, 3);

QImage Bitmap(int width, int height)
{
    QImage bitmap = GdiPaint::MemoryBitmap(width, height);
    bitmap.fill(GdiPaint::ToQColor(Sentinel));
    return bitmap;
}

// Takes any callable that accepts a QPainter, so a test states just its drawing call and the
// bitmap size.
template <typename Paint> QImage Painted(int width, int height, Paint paint)
{
    QImage bitmap = Bitmap(width, height);
    QPainter dc(&bitmap);
    paint(dc);
    // The painter has to let go of the bitmap before the return: locals are destroyed after the
    // return value is made, so an active painter would still point at the image being handed over.
    dc.end();
    return bitmap;
}

} // namespace

// The second colour belongs to the edge just past the last pixel, so it is never quite reached. Of
// 100 columns, column 99 still holds 1 % of white, 255 * 0.01 = 2.55, hence the tolerance of 3.
// Column 50 is half way, 127.5, hence 127 with a tolerance of 1.
TEST(ZqKontrollerFelles, GradientTwoColorRunsFromFirstColourAtLeftOrTopEdge)
{
    const RgbColor white = RGB(255, 255, 255);
    const QImage across =
        Painted(100, 10, [&](QPainter& dc) { GradientTwoColor(dc, white, 0, 0, 0, 100, 10, true); });
    EXPECT_EQ(At(across, 0, 5), white);
    EXPECT_TRUE(Near(At(across, 99, 5), 0, 3));
    EXPECT_TRUE(Near(At(across, 50, 0), RGB(127, 127, 127), 1));
    EXPECT_EQ(At(across, 50, 0), At(across, 50, 9)) << "columns are one colour";

    const QImage down =
        Painted(10, 100, [&](QPainter& dc) { GradientTwoColor(dc, white, 0, 0, 0, 10, 100, false); });
    EXPECT_EQ(At(down, 5, 0), white);
    EXPECT_TRUE(Near(At(down, 5, 99), 0, 3));
    EXPECT_EQ(At(down, 0, 50), At(down, 9, 50)) << "rows are one colour";
}

// Right and bottom are exclusive: with 10, 5, 20, 25 the last painted pixel is (19, 24), and
// column 20 and row 25 keep the prefill. Equal colours at both ends take rounding out of the
// comparison.
TEST(ZqKontrollerFelles, GradientTwoColorPaintsOnlyItsRectangle)
{
    const QImage image = Painted(30, 30, [](QPainter& dc) {
        GradientTwoColor(dc, RGB(255, 0, 0), RGB(255, 0, 0), 10, 5, 20, 25, true);
    });
    EXPECT_EQ(At(image, 10, 5), RGB(255, 0, 0)) << "a pure red vertex paints exact red";
    EXPECT_EQ(At(image, 19, 24), RGB(255, 0, 0));
    EXPECT_EQ(At(image, 9, 10), Sentinel);
    EXPECT_EQ(At(image, 20, 10), Sentinel);
    EXPECT_EQ(At(image, 15, 4), Sentinel);
    EXPECT_EQ(At(image, 15, 25), Sentinel);
}

// The rectangle is painted as two triangles that meet on the rising diagonal. At (25, 75) the
// top-right green weighs a quarter and the bottom-left blue three quarters: 63.75 and 191.25, cut
// to 63 and 191. At (20, 20) the top-left red still weighs 1 - 0.2 - 0.2 = 0.6, about 153, well
// above the limit of 100.
TEST(ZqKontrollerFelles, GradientTriColorShowsCornersAndBlendsOnRisingDiagonal)
{
    const TriColor corners{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
    const QImage image = Painted(100, 100, [&](QPainter& dc) {
        GradientTriColor(dc, corners, {0, 0, 100, 100});
    });
    EXPECT_EQ(At(image, 0, 0), corners.topLeft);
    EXPECT_TRUE(Near(At(image, 99, 0), corners.topRight, 6));
    EXPECT_TRUE(Near(At(image, 0, 99), corners.bottomLeft, 6));
    // The far corner is one pixel short in both directions, so its weight is 0.98: 255 * 0.98 =
    // 249.9, cut to 249, just 6 below the full channel.
    EXPECT_TRUE(Near(At(image, 99, 99), corners.bottomRight, 6));
    // On the diagonal from top-right to bottom-left only those two corners count.
    EXPECT_EQ(At(image, 50, 50), RGB(0, 127, 127));
    EXPECT_EQ(At(image, 25, 75), RGB(0, 63, 191));
    EXPECT_EQ(At(image, 75, 25), RGB(0, 191, 63));
    // Off the diagonal the third corner of each visible triangle shows.
    EXPECT_GT(GdiPaint::GetRValue(At(image, 20, 20)), 100);
    EXPECT_GT(GdiPaint::GetRValue(At(image, 80, 80)), 100);
}

// Checks all 400 pixels, because a gap along the shared diagonal or a triangle reaching past the
// right or bottom edge could slip between a few samples.
TEST(ZqKontrollerFelles, GradientTriColorCoversExactlyItsRectangle)
{
    const TriColor grey{RGB(9, 9, 9), RGB(9, 9, 9), RGB(9, 9, 9), RGB(9, 9, 9)};
    const QImage image = Painted(20, 20, [&](QPainter& dc) { GradientTriColor(dc, grey, {4, 3, 14, 13}); });
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 4 && x < 14 && y >= 3 && y < 13;
            EXPECT_EQ(At(image, x, y), inside ? RGB(9, 9, 9) : Sentinel) << x << "," << y;
        }
}

// A double fade goes from colorA to colorB at the split and back to colorA at the far edge. The
// split is handed over in pixels, not percent: 50 % of 200 is turned into 100 first, and the
// downward fade gets 60 directly. Pixel 99 is still 1 % short of colorB, which the tolerance of 3
// covers.
TEST(ZqKontrollerFelles, FadeDoubleRunsBackFromTheSplitPoint)
{
    const FadeColors colours{RGB(255, 255, 255), RGB(0, 0, 128), 0, 0, 0, 0};
    const QImage image = Painted(200, 20, [&](QPainter& dc) {
        PaintFade(dc, 0, true, PercentToValue(50, 200), {0, 0, 200, 20}, colours);
    });
    EXPECT_EQ(At(image, 0, 10), colours.colorA);
    EXPECT_EQ(At(image, 100, 10), colours.colorB);
    EXPECT_TRUE(Near(At(image, 199, 10), colours.colorA, 3));
    EXPECT_TRUE(Near(At(image, 99, 10), colours.colorB, 3));

    const QImage down = Painted(20, 200, [&](QPainter& dc) {
        PaintFade(dc, 1, true, 60, {0, 0, 20, 200}, colours);
    });
    EXPECT_EQ(At(down, 10, 0), colours.colorA);
    EXPECT_EQ(At(down, 10, 60), colours.colorB);
}

// Types 0 and 1 run across and down and type 2 uses four corners; another number leaves the target
// as it was instead of falling back to one of these.
TEST(ZqKontrollerFelles, FadeTypesOutsideTheConventionPaintNothing)
{
    for (int fadeType : {3, -1, 7}) {
        const QImage image = Painted(10, 10, [&](QPainter& dc) {
            PaintFade(dc, fadeType, false, 0, {0, 0, 10, 10}, {RGB(255, 0, 0), RGB(0, 255, 0), 0, 0, 0, 0});
        });
        EXPECT_EQ(At(image, 5, 5), Sentinel) << fadeType;
    }
}

// colorA and colorB are black here, so the bright corners show that type 2 takes the triColor
// fields, even with the double flag and a split passed in. Over 50 pixels the last corner weighs
// 0.96, 255 * 0.96 = 244.8, which is why the tolerance is 12.
TEST(ZqKontrollerFelles, FadeTypeTwoPaintsTheFourCorners)
{
    const FadeColors colours{0, 0, RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
    const QImage image = Painted(50, 50, [&](QPainter& dc) {
        PaintFade(dc, 2, true, 25, {0, 0, 50, 50}, colours);
    });
    EXPECT_EQ(At(image, 0, 0), colours.triColorTL);
    EXPECT_TRUE(Near(At(image, 49, 0), colours.triColorTR, 12));
    EXPECT_TRUE(Near(At(image, 0, 49), colours.triColorBL, 12));
    EXPECT_TRUE(Near(At(image, 49, 49), colours.triColorBR, 12));
}

// The palette belongs to the whole application, so it is saved before and put back after the test;
// otherwise later tests would paint with the colours set here.
class ZqKontrollerFellesPalette : public ::testing::Test {
protected:
    void SetUp() override { saved_ = QApplication::palette(); }
    void TearDown() override { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

// With the high bit set, the low byte picks a system colour: 0x0F reads the palette's Button, 0x12
// its ButtonText and 0x05 its Base.
TEST_F(ZqKontrollerFellesPalette, SystemColoursFollowTheCurrentPalette)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, QColor(10, 20, 30));
    palette.setColor(QPalette::ButtonText, QColor(40, 50, 60));
    palette.setColor(QPalette::Base, QColor(70, 80, 90));
    QApplication::setPalette(palette);
    EXPECT_EQ(TranslateColor(0x8000000F), RGB(10, 20, 30));
    EXPECT_EQ(TranslateColor(0x80000012), RGB(40, 50, 60));
    EXPECT_EQ(TranslateColor(0x80000005), RGB(70, 80, 90));

    palette.setColor(QPalette::Button, QColor(200, 100, 50));
    QApplication::setPalette(palette);
    EXPECT_EQ(TranslateColor(0x8000000F), RGB(200, 100, 50)) << "translated anew at every call";
    // PaintFade gets the untranslated system colour and resolves it itself, so callers can pass
    // OleColor values straight through.
    const QImage image = Painted(10, 10, [](QPainter& dc) {
        PaintFade(dc, 0, false, 0, {0, 0, 10, 10}, {0x8000000F, 0x8000000F, 0, 0, 0, 0});
    });
    EXPECT_EQ(At(image, 5, 5), RGB(200, 100, 50));
}

// Refused values come back as 0, which is also black, so a caller can't tell a refusal from a
// black colour by the result.
TEST(ZqKontrollerFelles, TranslateColorKeepsPlainColoursAndRefusesUnknownOnes)
{
    const struct {
        OleColor colour;
        RgbColor expected;
    } cases[] = {
        {0x00123456, 0x00123456}, // plain RGB
        {0x02ABCDEF, 0x00ABCDEF}, // RGB marked as palette-relative
        {0x80000019, 0},          // index 25 names no system colour
        {0x8000001F, 0},          // past the last system colour
        {0x01000003, 0},          // a palette index, and there are no palettes
        {0x40FFFFFF, 0},          // not a colour at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateColor(c.colour), c.expected) << std::hex << c.colour;
}

TEST(ZqKontrollerFelles, PercentToValueRoundsHalvesToEvenAndOverflowGivesZero)
{
    const struct {
        qint32 percent;
        qint32 total;
        qint32 expected;
    } cases[] = {
        {50, 101, 50}, {50, 103, 52},       {0, 12345, 0},       {10, 15, 2},
        {10, 25, 2},   {50, 37, 18},        {-50, 101, -50},     {100, 200, 200},
        {33, 0, 0},    {50, 2147483647, 0}, {100000, 100000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PercentToValue(c.percent, c.total), c.expected) << c.percent << "% of " << c.total;
        EXPECT_EQ(PercentToValue(c.percent, c.total, true), c.expected) << c.percent << "% of " << c.total;
    }
}

TEST(ZqKontrollerFelles, GdiplusStartsAndStopsInPairs)
{
    // Measured against the count found here, so starts still open elsewhere in the process don't
    // disturb the test.
    const int before = GdiplusOpenStarts();
    const quint32 first = GdiplusStart();
    const quint32 second = GdiplusStart();
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    GdiplusStop(first);
    GdiplusStop(first);
    GdiplusStop(0);
    EXPECT_EQ(GdiplusOpenStarts(), before + 1) << "a token stops once; 0 stops nothing";
    GdiplusStop(second);
    EXPECT_EQ(GdiplusOpenStarts(), before);
}

namespace {

// A clickable control as every styled control handles the guard: it repaints its
// hover look on a move only where the guard allows.
class GuardedControl : public QWidget {
public:
    explicit GuardedControl(const QString& name) : name_(name)
    {
        resize(40, 20);
        // Without tracking Qt drops moves that come with no button held, and those are the moves
        // that light the control up.
        setMouseTracking(true);
    }

    bool hot = false;
    // Counts the moves the guard let through, which tells a refused move from an allowed one that
    // ended outside; both leave hot false.
    int repaints = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Passes on whichever button was pressed; whether it takes the guard is decided in
        // MouseDownBegin.
        MouseDownBegin(VbButton(event->button()), name_);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent*) override { MouseDownEnd(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!MouseMoveMayRepaint(name_, VbButtons(event->buttons())))
            return;
        // The control that holds the press also gets moves from outside its area, so the position
        // has to be tested: (60, 5) lies beyond the width of 40 and clears hot.
        hot = rect().contains(event->position().toPoint());
        ++repaints;
    }

private:
    QString name_;
};

// button is the one that changed and held the state afterwards, as in Qt: a press has its button
// in both, a release just in button, a move just in held. sendEvent runs the handler before it
// returns, so results can be checked on the next line.
void Send(QWidget& target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
          QPoint at = {5, 5})
{
    QMouseEvent event(type, QPointF(at), QPointF(target.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

// The guard's state is global, so it is cleared on both sides of a test. The two names differ just
// in their index, which makes the guard tell members of one control array apart.
class PressedElsewhereGuard : public ::testing::Test {
protected:
    void SetUp() override { MouseDownEnd(); }
    void TearDown() override { MouseDownEnd(); }

    GuardedControl first{QStringLiteral("zqbTopp(1)")};
    GuardedControl second{QStringLiteral("zqbTopp(2)")};
};

} // namespace

// Follows one press from start to end: the left button gives first the guard, second is refused
// while that button is held, first still reacts, and the release clears flag and name together.
TEST_F(PressedElsewhereGuard, ControlStaysNormalUnderPointerCapturedByAnother)
{
    Send(first, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(MouseDownActive);
    EXPECT_EQ(MouseDownControl, QStringLiteral("zqbTopp(1)"));

    Send(second, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(second.hot);
    EXPECT_EQ(second.repaints, 0);

    Send(first, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {60, 5});
    EXPECT_EQ(first.repaints, 1) << "the holder follows the pointer leaving it";
    EXPECT_FALSE(first.hot);

    Send(first, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {60, 5});
    EXPECT_FALSE(MouseDownActive);
    EXPECT_TRUE(MouseDownControl.isEmpty());

    Send(second, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(second.hot) << "after the release the next move lights the control up";
}

// A move without held buttons is let through while the other control's press still counts as
// active, so a missed release doesn't freeze hovering as long as the flag is set.
TEST_F(PressedElsewhereGuard, MoveWithoutButtonsRepaintsEvenWhileAnotherHolds)
{
    Send(first, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    Send(second, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(second.repaints, 1);
    EXPECT_TRUE(second.hot);
}

TEST_F(PressedElsewhereGuard, OtherButtonsNeitherTakeNorDisturbTheGuard)
{
    Send(second, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(MouseDownActive);
    EXPECT_TRUE(MouseDownControl.isEmpty());

    Send(first, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    Send(second, QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(MouseDownControl, QStringLiteral("zqbTopp(1)"));
}

// The counterpart to the case above: with the flag down but a name left behind, even a move
// without buttons is refused. Flag and name must therefore be cleared together.
TEST_F(PressedElsewhereGuard, AStaleHolderNameWithoutPressBlocksHover)
{
    MouseDownActive = false;
    MouseDownControl = QStringLiteral("zqbTopp(1)");
    Send(second, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(second.repaints, 0);
}

} // namespace zq_kontroller_felles_test
