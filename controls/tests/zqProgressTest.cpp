#include "controls/zqProgress.h"
#include "controls/GDIplusDraw.h"
#include "controls/zqKontrollerFelles.h"
#include "controls/zqShadeForm.h"

#include "controls/tests/PixelChecks.h"
#include "platform/testing/QtPrinters.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace zq_progress_test {

using GdiPaint::RGB;
using GdiPaint::RgbColor;

using pixel_checks::At;

namespace {

constexpr RgbColor White = RGB(255, 255, 255);
constexpr RgbColor Black = RGB(0, 0, 0);
constexpr RgbColor Red = RGB(255, 0, 0);
constexpr RgbColor Blue = RGB(0, 0, 255);
constexpr RgbColor ColorA = 11333035;
constexpr RgbColor ColorB = 3265326;

// The pixel of the area that differs most from the background: the core of a text's ink.
RgbColor StrongestInk(const QImage& image, const QRect& area, RgbColor background)
{
    const auto distance = [background](RgbColor c) {
        return std::abs(GdiPaint::GetRValue(c) - GdiPaint::GetRValue(background)) +
               std::abs(GdiPaint::GetGValue(c) - GdiPaint::GetGValue(background)) +
               std::abs(GdiPaint::GetBValue(c) - GdiPaint::GetBValue(background));
    };
    RgbColor strongest = background;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (distance(At(image, x, y)) > distance(strongest))
                strongest = At(image, x, y);
    return strongest;
}

// A shown bar of 100 × 15 pixels.
class Progress : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(300, 100);
        bar = new zqProgress(host.get());
        bar->setGeometry(10, 10, 100, 15);
        host->show();
    }

    const QImage& Picture() const { return bar->Picture(); }

    std::unique_ptr<QWidget> host;
    zqProgress* bar = nullptr;
};

} // namespace

TEST_F(Progress, ValueIsKeptWithinZeroAndMaxValue)
{
    const struct {
        qint32 given;
        qint32 stored;
    } cases[] = {{-5, 0}, {150, 100}, {100, 100}, {0, 0}, {42, 42}};
    for (const auto& c : cases) {
        bar->setValue(c.given);
        EXPECT_EQ(bar->Value(), c.stored) << c.given;
    }
}

TEST_F(Progress, PercentIsWholeWithHalvesToEven)
{
    const struct {
        qint32 value;
        qint32 maxValue;
        int percent;
    } cases[] = {{1, 3, 33}, {2, 3, 67}, {1, 200, 0}, {3, 200, 2}, {50, 100, 50}, {7, 7, 100}, {0, 0, 0}};
    for (const auto& c : cases) {
        bar->setMaxValue(c.maxValue);
        bar->setValue(c.value);
        EXPECT_EQ(bar->Percent(), c.percent) << c.value << " of " << c.maxValue;
    }
}

TEST_F(Progress, TextShowsAtOnceAtZeroButWaitsForAChangeOfPercent)
{
    bar->setForeColor(Red);
    bar->setText(QStringLiteral("HHHHHHHH"));
    const QRect middle(20, 0, 60, 15);
    EXPECT_NE(StrongestInk(Picture(), middle, White), White) << "at 0 % every setting repaints";

    bar->setText(QString());
    bar->setValue(50);
    const QImage atHalf = Picture();
    bar->setText(QStringLiteral("HHHHHHHH"));
    EXPECT_EQ(Picture(), atHalf) << "the bar still stands at 50 %";
    bar->setValue(51);
    EXPECT_NE(Picture(), atHalf);
    const QImage at51 = Picture();
    bar->setText(QStringLiteral("IIIIIIII"));
    EXPECT_EQ(Picture(), at51);
    bar->Refresh();
    EXPECT_NE(Picture(), at51);
}

TEST_F(Progress, ForcedRepaintsDoNotMoveTheRememberedPercent)
{
    bar->setValue(50);
    bar->setStyle(1);
    const QImage painted = Picture();
    bar->setText(QStringLiteral("HHHH"));
    EXPECT_EQ(Picture(), painted) << "still 50 % as painted last by a value";
    bar->setColorA(Red);
    bar->Refresh();
    EXPECT_NE(Picture(), painted);
}

TEST_F(Progress, ColoursAreTranslatedWhenSet)
{
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(12, 34, 56));
    QGuiApplication::setPalette(palette);
    bar->setBackColor(0x8000000F);
    QGuiApplication::setPalette(saved);
    EXPECT_EQ(bar->BackColor(), RGB(12, 34, 56));
    bar->Refresh();
    EXPECT_EQ(At(Picture(), 50, 7), RGB(12, 34, 56)) << "the scheme at the time of the set";
}

TEST_F(Progress, BlocksAreAThirdOfTheHeightWideAndOnePixelApart)
{
    bar->setValue(100);
    const int y = 7;
    for (int left : {2, 8, 14, 92}) {
        EXPECT_EQ(At(Picture(), left, y), ColorA) << "block outline at " << left;
        EXPECT_EQ(At(Picture(), left + 2, y), ColorB) << "block inside at " << left;
        EXPECT_EQ(At(Picture(), left + 4, y), ColorA) << "block outline at " << left + 4;
        EXPECT_EQ(At(Picture(), left + 5, y), White) << "gap at " << left + 5;
    }
    EXPECT_EQ(At(Picture(), 0, 0), Black) << "the border";
    EXPECT_EQ(At(Picture(), 8, 1), White) << "blocks keep two pixels from the top";
}

TEST_F(Progress, BlocksStopAtTheFilledLength)
{
    bar->setValue(10);
    EXPECT_EQ(At(Picture(), 8, 7), ColorA) << "a block starting at 8 reaches past 10";
    EXPECT_EQ(At(Picture(), 14, 7), White);
}

TEST_F(Progress, GradientStylesFillTheFilledLengthInsideTheBorder)
{
    bar->setColorA(Red);
    bar->setColorB(Blue);
    bar->setStyle(1);
    bar->setValue(50);
    EXPECT_EQ(At(Picture(), 1, 7), Red);
    const RgbColor end = At(Picture(), 48, 7);
    EXPECT_LT(GdiPaint::GetRValue(end), 10);
    EXPECT_GT(GdiPaint::GetBValue(end), 245);
    EXPECT_EQ(At(Picture(), 49, 7), White) << "the filled length less the border's pixel";
    EXPECT_EQ(At(Picture(), 48, 0), Black) << "the border";

    bar->setStyle(2);
    EXPECT_EQ(At(Picture(), 20, 1), Red);
    EXPECT_EQ(At(Picture(), 20, 8), Blue) << "the turn at half the height";
    EXPECT_EQ(At(Picture(), 60, 8), White);
}

TEST_F(Progress, SegmentedStylesDrawSevenPixelSegmentsInASunkenFrame)
{
    bar->setValue(50);
    const struct {
        int style;
        RgbColor edge;
    } cases[] = {{3, RGB(0, 132, 73)}, {4, RGB(192, 64, 0)}, {5, RGB(49, 86, 147)}, {6, RGB(49, 86, 147)}};
    for (const auto& c : cases) {
        bar->setStyle(c.style);
        for (int x : {4, 11, 46}) {
            EXPECT_EQ(At(Picture(), x + 2, 3), c.edge) << c.style << " at " << x + 2;
            EXPECT_EQ(At(Picture(), x + 2, 11), c.edge) << c.style << " at " << x + 2;
            EXPECT_NE(At(Picture(), x, 6), White) << c.style << " at " << x;
        }
        EXPECT_EQ(At(Picture(), 10, 7), White) << "a pixel between segments";
        EXPECT_EQ(At(Picture(), 60, 7), White) << "beyond the filled length";
        EXPECT_EQ(At(Picture(), 50, 1), RGB(190, 190, 190)) << "the sunken frame";
    }
}

// Each segment laid along the bar has the very pixels of the segment drawn in its place: the
// bar at half equals the empty bar with every segment drawn into it where it belongs.
TEST_F(Progress, SegmentsAreThePixelsOfEachSegmentDrawnInPlace)
{
    const struct {
        int style;
        RgbColor top;
        RgbColor bottom;
        GDIplusDraw::Argb edge;
    } cases[] = {
        {3, RGB(171, 237, 172), RGB(46, 211, 49), 0xFF008449},
        {4, RGB(255, 224, 192), RGB(255, 128, 0), 0xFFC04000},
        {5, RGB(113, 236, 250), RGB(61, 149, 233), 0xFF315693},
        {6, RGB(82, 192, 236), RGB(22, 51, 156), 0xFF315693},
    };
    const int h = bar->height();
    for (const auto& c : cases) {
        bar->setStyle(c.style);
        bar->setValue(0);
        QImage expected = Picture().copy();
        {
            QPainter dc(&expected);
            for (int x = 4; x <= 50; x += 7) {
                zqKontrollerFelles::GradientTwoColor(dc, c.top, c.bottom, x, 3, x + 6, h - 4, false);
                GDIplusDraw::DrawLine(dc, x, 3, x + 5, 3, 1, c.edge, GDIplusDraw::LineCapFlat,
                                      GDIplusDraw::LineCapFlat, false);
                GDIplusDraw::DrawLine(dc, x, h - 4, x + 5, h - 4, 1, c.edge, GDIplusDraw::LineCapFlat,
                                      GDIplusDraw::LineCapFlat, false);
            }
        }
        bar->setValue(50);
        EXPECT_EQ(Picture(), expected) << "style " << c.style;
    }
}

TEST_F(Progress, SegmentedStyleShowsTheContainerAtItsCorners)
{
    QImage picture(host->size(), QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    PersistentSurface::Keep(host.get(), picture);
    bar->setStyle(3);
    EXPECT_EQ(At(Picture(), 0, 0), RGB(10, 200, 30));
}

TEST_F(Progress, GlossyAndGreenStylesMarkTheFilledEnd)
{
    bar->setValue(50);
    bar->setStyle(7);
    EXPECT_EQ(At(Picture(), 48, 7), RGB(94, 111, 142)) << "the end line of the glossy bar";
    EXPECT_EQ(At(Picture(), 0, 5), RGB(148, 158, 188));
    EXPECT_EQ(At(Picture(), 70, 0), RGB(156, 163, 181));

    bar->setStyle(8);
    EXPECT_EQ(At(Picture(), 20, 7), RGB(6, 176, 37));
    EXPECT_EQ(At(Picture(), 70, 7), RGB(225, 225, 225));
    EXPECT_EQ(At(Picture(), 0, 7), RGB(173, 173, 173));
}

TEST_F(Progress, StyleNineDrawsOnlyThePercentage)
{
    bar->setStyle(9);
    bar->setViewPercent(true);
    bar->setForeColor(White);
    bar->setValue(100);
    EXPECT_EQ(At(Picture(), 20, 7), Black) << "no background";
    EXPECT_NE(StrongestInk(Picture(), QRect(60, 0, 40, 15), Black), Black) << "the percentage";
}

TEST_F(Progress, DisabledBarGreysTheTextButNotThePercentage)
{
    bar->resize(200, 30);
    bar->setForeColor(Red);
    bar->setViewPercent(true);
    bar->setText(QStringLiteral("HHHH"));
    bar->setEnabled(false);
    const RgbColor text = StrongestInk(Picture(), QRect(60, 0, 80, 30), White);
    const RgbColor percent = StrongestInk(Picture(), QRect(165, 1, 33, 24), White);
    EXPECT_EQ(GdiPaint::GetRValue(text), GdiPaint::GetGValue(text)) << "grey text";
    EXPECT_LT(GdiPaint::GetRValue(text), 200);
    EXPECT_GT(GdiPaint::GetRValue(percent), GdiPaint::GetGValue(percent) + 60) << "red percentage";
}

TEST_F(Progress, ResizeIsRaisedBeforeTheRepaint)
{
    QSignalSpy resized(bar, &zqProgress::Resize);
    bar->resize(150, 20);
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(Picture().size(), QSize(150, 20));
}

} // namespace zq_progress_test
