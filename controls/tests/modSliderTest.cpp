/*
 * Checks percentage arithmetic, the strip-wise FillGradient and the level bar that DrawLevel
 * builds from it, by reading exact pixels. Gradient tests paint on a prefilled bitmap through
 * Painted, while the LevelBar tests let DrawLevel paint a widget and read the result from
 * PersistentSurface. The gradient's off-by-one edges carry over into where the bar starts, so a
 * change in FillGradient shows up in both groups.
 */
#include "controls/modSlider.h"
#include "controls/zqShadeForm.h"

#include "controls/tests/PixelChecks.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace mod_slider_test {

using GdiPaint::RGB;
using GdiPaint::RgbColor;
using namespace modSlider;

using pixel_checks::At;

namespace {

// Back is the box's own colour and marks where no bar was drawn; Sentinel plays that part on the
// plain bitmaps.
constexpr RgbColor Back = RGB(1, 2, 3);
constexpr RgbColor Sentinel = RGB(9, 9, 9);

template <typename Paint> QImage Painted(int width, int height, Paint paint)
{
    QImage bitmap = GdiPaint::MemoryBitmap(width, height);
    bitmap.fill(GdiPaint::ToQColor(Sentinel));
    QPainter dc(&bitmap);
    paint(dc);
    dc.end();
    return bitmap;
}

// A picture box of 40 × 100 pixels with its own back colour.
class LevelBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        box = std::make_unique<QWidget>();
        box->resize(40, 100);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, GdiPaint::ToQColor(Back));
        box->setPalette(palette);
    }

    // Fetched anew at each check, so it shows the latest DrawLevel. The box is never shown on
    // screen.
    QImage Picture() const { return PersistentSurface::Picture(box.get()); }

    std::unique_ptr<QWidget> box;
};

} // namespace

// The share is capped at 100 but not from below, so -50 of 200 stays -25, and a maximum of 0 gives
// 0 instead of dividing. Halves round up here, unlike in PercentToValue: 1 of 8 is 12.5 and gives
// 13, 1 of 16 is 6.25 and gives 6.3.
TEST(ModSlider, GetPercentIsAShareOfTheMaximumNeverAbove100)
{
    const struct {
        qint32 value;
        qint32 maximum;
        bool oneDecimal;
        double percent;
    } cases[] = {
        {50, 200, false, 25},   {250, 200, false, 100}, {7, 0, false, 0},   {1, 3, true, 33.3},
        {1, 3, false, 33},      {1, 8, false, 13},      {1, 16, true, 6.3}, {-50, 200, false, -25},
        {200, 200, false, 100}, {0, 200, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GetPercent(c.value, c.maximum, c.oneDecimal), c.percent)
            << c.value << " of " << c.maximum << (c.oneDecimal ? " with one decimal" : "");
    EXPECT_EQ(GetPercent(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()), 0)
        << "an overflowing difference gives 0";
}

TEST(ModSlider, PercentToValueRoundsHalvesToEven)
{
    EXPECT_EQ(PercentToValue(50, 101), 50);
    EXPECT_EQ(PercentToValue(50, 103), 52);
    EXPECT_EQ(PercentToValue(0, 999), 0);
    // The product 100 * 2147483647 leaves the 32-bit range, although the result itself would fit.
    EXPECT_EQ(PercentToValue(100, std::numeric_limits<qint32>::max()), 0) << "overflow gives 0";
}

// Rows 2 to 10 make 8 steps. Row 6 is 4/8 of the way, so 200, 100, 50 become 100, 50, 25; row 7 is
// 5/8, so they become 125, 62.5 and 31.25. Both end rows are painted, while the columns run from
// x1 - 1 = 2 to x2 - 1 = 7.
TEST(ModSlider, FillGradientTopToBottomPaintsRowsFromOneLeftOfX1)
{
    const QImage image = Painted(12, 12, [](QPainter& dc) {
        FillGradient(dc, TopToBottom, RGB(0, 0, 0), RGB(200, 100, 50), 3, 2, 8, 10);
    });
    EXPECT_EQ(At(image, 2, 2), RGB(0, 0, 0)) << "the first row starts at x1 - 1";
    EXPECT_EQ(At(image, 7, 2), RGB(0, 0, 0)) << "and ends at x2 - 1";
    EXPECT_EQ(At(image, 8, 2), Sentinel);
    EXPECT_EQ(At(image, 1, 2), Sentinel);
    EXPECT_EQ(At(image, 5, 1), Sentinel);
    EXPECT_EQ(At(image, 5, 6), RGB(100, 50, 25)) << "half way down";
    EXPECT_EQ(At(image, 5, 7), RGB(125, 62, 31)) << "62.5 and 31.25 to whole numbers";
    EXPECT_EQ(At(image, 5, 10), RGB(200, 100, 50)) << "the last row is inclusive";
    EXPECT_EQ(At(image, 5, 11), Sentinel);
}

// Not a plain mirror of the downward case: columns start at y1 - 1 = 2 but include y2 = 8, whereas
// rows stop one short of x2.
TEST(ModSlider, FillGradientLeftToRightPaintsColumnsFromOneAboveY1)
{
    const QImage image = Painted(12, 12, [](QPainter& dc) {
        FillGradient(dc, LeftToRight, RGB(0, 0, 0), RGB(200, 100, 50), 2, 3, 10, 8);
    });
    EXPECT_EQ(At(image, 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(At(image, 2, 8), RGB(0, 0, 0));
    EXPECT_EQ(At(image, 2, 9), Sentinel);
    EXPECT_EQ(At(image, 2, 1), Sentinel);
    EXPECT_EQ(At(image, 6, 5), RGB(100, 50, 25));
    EXPECT_EQ(At(image, 10, 5), RGB(200, 100, 50));
    EXPECT_EQ(At(image, 11, 5), Sentinel);
}

TEST(ModSlider, FillGradientEdgeCases)
{
    const QImage plain = Painted(8, 8, [](QPainter& dc) {
        FillGradient(dc, TopToBottom, RGB(10, 20, 30), RGB(10, 20, 30), 1, 0, 8, 7);
    });
    for (int y = 0; y <= 7; ++y)
        EXPECT_EQ(At(plain, 3, y), RGB(10, 20, 30)) << "equal colours give one plain colour, row " << y;

    // With y1 equal to y2 there is no distance to divide by, yet one row must still appear.
    const QImage oneStrip = Painted(8, 8, [](QPainter& dc) {
        FillGradient(dc, TopToBottom, RGB(10, 20, 30), RGB(200, 200, 200), 1, 4, 8, 4);
    });
    EXPECT_EQ(At(oneStrip, 3, 4), RGB(10, 20, 30)) << "an empty range draws its one strip in colour 1";

    const QImage none = Painted(
        8, 8, [](QPainter& dc) { FillGradient(dc, 2, RGB(10, 20, 30), RGB(200, 200, 200), 0, 0, 8, 8); });
    EXPECT_EQ(At(none, 3, 3), Sentinel) << "other directions paint nothing";
}

TEST_F(LevelBar, ValueZeroFillsTheWholeHeight)
{
    DrawLevel(box.get(), 0, 100, TopToBottom, false);
    EXPECT_EQ(At(Picture(), 20, 0), LevelEdge) << "dark red at the level line";
    EXPECT_EQ(At(Picture(), 20, 99), RGB(253, 253, 0)) << "nearly yellow at the bottom";
}

// The level line lands on row 100, just below the box. Downward rows begin at that line and leave
// the box untouched; columns begin one row higher, so row 99 is coloured and row 98 is not.
TEST_F(LevelBar, ValueAtTheMaximumFillsAtMostTheLastRow)
{
    DrawLevel(box.get(), 100, 100, TopToBottom, false);
    EXPECT_EQ(At(Picture(), 20, 99), Back);
    DrawLevel(box.get(), 100, 100, LeftToRight, false);
    EXPECT_EQ(At(Picture(), 20, 98), Back);
    EXPECT_EQ(At(Picture(), 0, 99), LevelEdge) << "the strips reach one row above the level";
}

// The value is the distance from the top: 30 of 100 leaves rows 0 to 28 free and fills from row 29
// down, so a smaller value makes a taller bar.
TEST_F(LevelBar, FreeHeightAsValueGrowsTheBarFromTheBottom)
{
    // The disk overview passes the free height of a picture box 100 pixels high.
    DrawLevel(box.get(), 30, 100, LeftToRight, false);
    EXPECT_EQ(At(Picture(), 0, 28), Back);
    EXPECT_EQ(At(Picture(), 0, 29), LevelEdge);
    EXPECT_EQ(At(Picture(), 20, 60), LevelMiddle) << "yellow in the middle";
    EXPECT_EQ(At(Picture(), 39, 60), RGB(108, 22, 10)) << "dark red again at the right";
}

// The background has its own shading for bars across, edge colour at x 0 and middle colour at x
// 20, but is one flat colour for rows, as x 0 and x 39 show.
TEST_F(LevelBar, BackgroundIsBrightInTheMiddleForBarsAcross)
{
    DrawLevel(box.get(), 50, 100, LeftToRight, true);
    EXPECT_EQ(At(Picture(), 0, 10), BackgroundEdge);
    EXPECT_EQ(At(Picture(), 20, 10), BackgroundMiddle);
    EXPECT_EQ(At(Picture(), 20, 80), LevelMiddle);

    DrawLevel(box.get(), 50, 100, TopToBottom, true);
    EXPECT_EQ(At(Picture(), 0, 10), BackgroundMiddle) << "a plain background down the rows";
    EXPECT_EQ(At(Picture(), 39, 10), BackgroundMiddle);
    EXPECT_EQ(At(Picture(), 20, 50), LevelEdge);
}

// The first draw covers the full height, so row 10 would keep its colour if the second draw,
// starting near row 80, didn't clear the box first.
TEST_F(LevelBar, EveryDrawStartsFromACleanBox)
{
    DrawLevel(box.get(), 0, 100, LeftToRight, true);
    DrawLevel(box.get(), 80, 100, LeftToRight, false);
    EXPECT_EQ(At(Picture(), 20, 10), Back) << "above the level the box's back colour";
}

} // namespace mod_slider_test
