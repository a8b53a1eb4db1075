/*
 * Checks how zqShadeBox paints itself by reading pixels of the picture that hDC() returns and
 * comparing them with expected colours. The fixture puts a 200 × 100 panel on a window whose kept
 * picture is one plain green, so a pixel of that green means the panel let the window through.
 * Tests set up a look, call Refresh() where a setting waits for it, and then read Picture(). Text
 * tests search an area with Shows() or RightmostInk() instead of naming one pixel, as glyph
 * positions depend on the font. The last test works without the fixture and compares the real
 * screen with the picture.
 */
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"

#include "controls/tests/PixelChecks.h"
#include "platform/text/VbError.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QGroupBox>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace zq_shade_box_paint_test {

using GdiPaint::RGB;
using GdiPaint::RgbColor;

using pixel_checks::At;
using pixel_checks::Near;

namespace {

constexpr RgbColor White = RGB(255, 255, 255);
constexpr RgbColor Black = RGB(0, 0, 0);
constexpr RgbColor Red = RGB(255, 0, 0);
constexpr RgbColor Blue = RGB(0, 0, 255);
// The three channels all differ, and the colour equals none of the others above, so a pixel of the
// window cannot be taken for one of the panel's test colours.
constexpr RgbColor Surface = RGB(10, 200, 30);

// Whether some pixel of the area has exactly the colour.
bool Shows(const QImage& image, const QRect& area, RgbColor colour)
{
    // QRect's bottom() and right() are the last row and column inside the area, hence <= in both
    // loops. An empty area gives false, and nothing here clips the area to the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (At(image, x, y) == colour)
                return true;
    return false;
}

// The rightmost column of the area holding a pixel other than the background; -1 for none.
int RightmostInk(const QImage& image, const QRect& area, RgbColor background)
{
    // Scans from the right, so the first hit is the answer, counted in the image's columns and not
    // from the area's left edge. The comparison is exact, so a faint antialiased pixel counts as
    // ink too.
    for (int x = area.right(); x >= area.left(); --x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (At(image, x, y) != background)
                return x;
    return -1;
}

// A shown window whose kept picture is one plain colour, with one panel on it.
class ShadeBoxPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
        QImage picture(host->size(), QImage::Format_RGB32);
        picture.fill(GdiPaint::ToQColor(Surface));
        // The window's picture has to be there before the panel paints, because corners, shadows
        // and see-through panels are checked against its colour.
        PersistentSurface::Keep(host.get(), picture);
        // The window owns the panel as its Qt parent, so the raw pointer is never deleted here.
        // Made before show(), the panel is shown along with the window; a child added later needs
        // its own show().
        panel = new zqShadeBox(host.get());
        panel->setGeometry(20, 30, 200, 100);
        host->show();
    }

    // A panel of the body colour alone: a plain gradient without border.
    void Plain(RgbColor colour)
    {
        // Equal end colours make the gradient flat, and without the border even the outermost
        // pixels have the body colour. The closing Refresh() also brings in settings made before
        // the call, so tests can set others first.
        panel->setColorA(colour);
        panel->setColorB(colour);
        panel->setBorder(false);
        panel->Refresh();
    }

    // Hands out the panel's own image and not a copy. Fetch it again after each change, and copy
    // it to compare an earlier state with a later one.
    const QImage& Picture() const { return panel->hDC(); }

    std::unique_ptr<QWidget> host;
    zqShadeBox* panel = nullptr;
};

} // namespace

TEST_F(ShadeBoxPaint, FreeGradientRunsByFadeType)
{
    panel->setBorder(false);
    panel->setColorA(White);
    panel->setColorB(Black);
    panel->setTriColorTL(Red);
    panel->setTriColorTR(Blue);
    panel->setTriColorBL(White);
    panel->setTriColorBR(Black);
    // On a 200 × 100 panel the last column is 199 and the last row 99. Type 0 runs from ColorA on
    // the left to ColorB on the right, type 1 from top to bottom, and type 2 blends the four
    // corner colours. The tolerance of 3 leaves room for rounding at the ends of a run.
    const struct {
        int fadeType;
        QPoint point;
        RgbColor colour;
    } cases[] = {
        {0, {0, 50}, White}, {0, {199, 50}, Black}, {1, {100, 0}, White}, {1, {100, 99}, Black},
        {2, {0, 0}, Red},    {2, {199, 0}, Blue},   {2, {0, 99}, White},  {2, {199, 99}, Black},
    };
    for (const auto& c : cases) {
        panel->setFadeType(c.fadeType);
        panel->Refresh();
        EXPECT_TRUE(Near(At(Picture(), c.point.x(), c.point.y()), c.colour, 3))
            << "FadeType " << c.fadeType << " at " << c.point.x() << "," << c.point.y();
    }
}

TEST_F(ShadeBoxPaint, FadeTypeThreePaintsNoGradientButTheBorder)
{
    // The border is left at its default here, so the test also relies on a new panel having one.
    // The four corners and a point of the bottom edge show that the line closes without a gap.
    panel->setFadeType(3);
    panel->setBorderColor(Red);
    panel->Refresh();
    EXPECT_EQ(At(Picture(), 100, 50), Black) << "the fresh bitmap shows through";
    for (const QPoint& p : {QPoint(0, 0), QPoint(199, 0), QPoint(199, 99), QPoint(0, 99), QPoint(100, 99)})
        EXPECT_EQ(At(Picture(), p.x(), p.y()), Red) << p.x() << "," << p.y();
}

TEST_F(ShadeBoxPaint, FadeDoubleRunsBackFromTheSplitPoint)
{
    panel->setBorder(false);
    panel->setFadeType(0);
    panel->setFadeDouble(true);
    panel->setColorA(White);
    panel->setColorB(Black);
    // The split is the percentage of the 200 pixel width: 30 gives 200 * 30 / 100 = 60.
    const struct {
        int point;
        int split;
    } cases[] = {{50, 100}, {30, 60}, {90, 180}};
    for (const auto& c : cases) {
        panel->setFadeDoublePoint(c.point);
        panel->Refresh();
        EXPECT_EQ(At(Picture(), 0, 50), White) << c.point;
        EXPECT_EQ(At(Picture(), c.split, 50), Black) << c.point;
        // The way back to white may be short, hence the wide tolerance. With point 90 it covers 20
        // columns, about 12.75 levels each, so the last column stays some 13 levels below white.
        EXPECT_TRUE(Near(At(Picture(), 199, 50), White, 15)) << c.point;
        // Before the split the steps are smaller: with point 30 the first run takes 60 columns,
        // about 4 levels each, so the column before the split is still within 10 of black.
        EXPECT_TRUE(Near(At(Picture(), c.split - 1, 50), Black, 10)) << c.point;
    }
}

TEST_F(ShadeBoxPaint, ReadyMadeLooksShowTheirBandsAndEdges)
{
    // 200 × 100: the vertical looks split on the height, the horizontal ones on the width.
    const struct {
        // Styles 1 and 2 show the same two bands in different directions: the second band is found
        // at row 70 of 100 in one and at column 140 of 200 in the other. Rows 0 and 1 are checked
        // apart where the outline and the light line inside it have colours of their own.
        int style;
        QPoint point;
        RgbColor colour;
    } cases[] = {
        {1, {100, 50}, RGB(18, 19, 32)},
        {1, {100, 70}, RGB(22, 23, 24)},
        {1, {100, 0}, RGB(64, 70, 88)},
        {1, {100, 1}, RGB(110, 116, 130)},
        {1, {100, 99}, RGB(110, 116, 130)},
        {1, {0, 50}, RGB(110, 116, 130)},
        {1, {199, 50}, RGB(110, 116, 130)},
        {2, {100, 50}, RGB(18, 19, 32)},
        {2, {140, 50}, RGB(22, 23, 24)},
        {2, {0, 50}, RGB(64, 70, 88)},
        {3, {100, 50}, RGB(118, 179, 240)},
        {3, {100, 0}, RGB(41, 132, 230)},
        {3, {100, 1}, White},
        {3, {100, 99}, RGB(109, 169, 238)},
        {3, {0, 50}, RGB(118, 179, 240)},
        {4, {100, 50}, RGB(118, 179, 240)},
        {4, {0, 50}, RGB(118, 179, 240)},
        {5, {100, 0}, RGB(249, 249, 249)},
        {5, {100, 99}, RGB(140, 140, 140)},
        {5, {0, 50}, RGB(249, 249, 249)},
        {5, {199, 50}, RGB(140, 140, 140)},
        {7, {100, 50}, RGB(208, 91, 48)},
        {8, {100, 50}, RGB(208, 91, 48)},
    };
    // One panel goes through all the styles, so each look must also cover everything the look
    // before it painted.
    for (const auto& c : cases) {
        panel->setStyle(c.style);
        panel->Refresh();
        EXPECT_EQ(At(Picture(), c.point.x(), c.point.y()), c.colour)
            << "Style " << c.style << " at " << c.point.x() << "," << c.point.y();
    }
}

TEST_F(ShadeBoxPaint, OrangeLookHasSoftGdiPlusEdges)
{
    panel->setStyle(7);
    panel->Refresh();
    EXPECT_TRUE(Near(At(Picture(), 100, 0), RGB(255, 146, 73), 2));
    EXPECT_TRUE(Near(At(Picture(), 100, 99), RGB(208, 91, 48), 2));
    EXPECT_TRUE(Near(At(Picture(), 0, 50), RGB(255, 146, 73), 2));
    // The column next to the edge is a blend, so it is only bounded: its green must lie above the
    // body's 91 and below 240. An edge that was left out or painted opaque white would fall
    // outside.
    const RgbColor glow = At(Picture(), 1, 50);
    const RgbColor body = RGB(208, 91, 48);
    EXPECT_GT(GdiPaint::GetGValue(glow), GdiPaint::GetGValue(body))
        << "the light inner edge is blended over the body";
    EXPECT_LT(GdiPaint::GetGValue(glow), 240);
}

TEST_F(ShadeBoxPaint, BorderFlagsLeaveOutTheEdgesOfReadyMadeLooks)
{
    panel->setStyle(3);
    panel->setBorderTopBottom(false);
    panel->setBorder(false);
    panel->Refresh();
    // With the outline on, this pixel is RGB(41, 132, 230), as the table of looks above has it.
    // Without it, the gradient's own first row shows.
    EXPECT_EQ(At(Picture(), 100, 0), RGB(218, 238, 255)) << "the band reaches the top";
    EXPECT_EQ(At(Picture(), 0, 60), At(Picture(), 100, 60)) << "no side line";
}

TEST_F(ShadeBoxPaint, BoxLooksShowTheContainerAtTheirCorners)
{
    panel->setStyle(11);
    panel->Refresh();
    EXPECT_EQ(At(Picture(), 0, 0), RGB(216, 217, 218));
    EXPECT_EQ(At(Picture(), 100, 50), RGB(246, 247, 248));

    panel->setStyle(9);
    panel->Refresh();
    EXPECT_TRUE(Near(At(Picture(), 100, 0), RGB(49, 81, 102), 2));
    EXPECT_TRUE(Near(At(Picture(), 100, 50), RGB(92, 152, 191), 2));

    panel->setStyle(12);
    panel->Refresh();
    // The corner pixel has to come from the window's kept picture, so this needs the surface laid
    // down in SetUp().
    EXPECT_EQ(At(Picture(), 199, 0), Surface) << "outside both outlines the window shows";
    EXPECT_TRUE(Near(At(Picture(), 100, 90), RGB(187, 212, 239), 2)) << "the status band";
}

TEST_F(ShadeBoxPaint, StatusBarLookOnAFlatPanelHasSquareCorners)
{
    // This panel lies below the fixture's, which ends at row 130, so the two do not overlap. It is
    // refreshed before the inner one is made, so its flat look is in place when the inner panel
    // paints its corners.
    auto* outer = new zqShadeBox(host.get());
    outer->setGeometry(0, 150, 300, 60);
    outer->setStyle(11);
    outer->show();
    outer->Refresh();
    auto* inner = new zqShadeBox(outer);
    inner->setGeometry(10, 10, 200, 40);
    inner->setStyle(12);
    inner->show();
    inner->Refresh();
    EXPECT_EQ(At(inner->hDC(), 0, 0), RGB(216, 217, 218))
        << "square inner outline in the flat panel's colour";

    panel->setStyle(12);
    panel->Refresh();
    // The corner may be partly covered by the outline, so 90 is allowed per comparison. The flat
    // panel's RGB(216, 217, 218) would still fail, as its red alone is 206 away from the window's
    // 10.
    EXPECT_TRUE(Near(At(Picture(), 0, 0), Surface, 90)) << "a rounded corner lets the window show";
}

TEST_F(ShadeBoxPaint, APanelNeverShownHasItsLookInItsPicture)
{
    // No show() is called anywhere here, so no paint event can have filled the picture; it has to
    // come from Refresh() and hDC() alone.
    QWidget unshown;
    unshown.resize(300, 200);
    auto* hidden = new zqShadeBox(&unshown);
    hidden->setGeometry(10, 10, 200, 100);
    hidden->setColorA(Red);
    hidden->setColorB(Red);
    hidden->Refresh();
    EXPECT_EQ(At(hidden->hDC(), 100, 50), Red);
    EXPECT_EQ(At(hidden->hDC(), 0, 0), Black) << "the border";
}

TEST_F(ShadeBoxPaint, BoxLookInAFrameTakesTheFramesBackColour)
{
    auto* frame = new QGroupBox(host.get());
    frame->setGeometry(0, 150, 300, 100);
    QPalette palette = frame->palette();
    // The colour differs from the window's kept green, so the corner pixel tells whether the panel
    // asked its direct parent, the frame, or the window behind it.
    palette.setColor(QPalette::Window, QColor(200, 10, 10));
    frame->setPalette(palette);
    auto* inFrame = new zqShadeBox(frame);
    inFrame->setGeometry(10, 20, 100, 40);
    inFrame->setStyle(12);
    frame->show();
    inFrame->Refresh();
    EXPECT_EQ(At(inFrame->hDC(), 99, 0), RGB(200, 10, 10));
}

TEST_F(ShadeBoxPaint, ShadowLiesRightAndBelowOverWhatTheWindowShows)
{
    Plain(White);
    panel->setShadow(true);
    // The default shadow adds 4 pixels to each side length, and the body stays 200 × 100. Columns
    // 200 to 203 and rows 100 to 103 are the strips, and no Refresh() is needed after setShadow().
    ASSERT_EQ(panel->size(), QSize(204, 104));
    EXPECT_EQ(At(Picture(), 199, 99), White) << "the body keeps its size";
    EXPECT_EQ(At(Picture(), 201, 0), Surface) << "the shadow starts half its size down";
    EXPECT_EQ(At(Picture(), 0, 101), Surface) << "and half its size in";
    const RgbColor shade = At(Picture(), 201, 50);
    EXPECT_LT(GdiPaint::GetGValue(shade), GdiPaint::GetGValue(Surface)) << "darker than the window";
    // Column 201 is near the body and 203 is the outermost, so a lower green at 201 shows the
    // shadow fading outwards.
    EXPECT_LT(GdiPaint::GetGValue(At(Picture(), 201, 50)), GdiPaint::GetGValue(At(Picture(), 203, 50)))
        << "darkest at the inside";
}

TEST_F(ShadeBoxPaint, ShadowOfATopDockedPanelHasNoRightStrip)
{
    Plain(White);
    panel->setAlign(zqShadeBox::AlignTop);
    panel->setShadow(true);
    EXPECT_EQ(panel->width(), host->width());
    EXPECT_EQ(At(Picture(), panel->width() - 1, 20), White) << "the body runs to the right edge";
    EXPECT_NE(At(Picture(), 100, panel->height() - 2), White) << "the shadow lies below";
}

TEST_F(ShadeBoxPaint, ShadowSizeAboveTenIsDrawnAndStoredAsTen)
{
    Plain(White);
    // The size is limited when it is set, before the shadow is turned on. The panel therefore
    // grows by 10 and not by 12, and column 208 lies inside the strip from 200 to 209.
    panel->setShadowSize(12);
    EXPECT_EQ(panel->ShadowSize(), 10);
    panel->setShadow(true);
    EXPECT_EQ(panel->size(), QSize(210, 110));
    EXPECT_EQ(At(Picture(), 199, 99), White);
    EXPECT_NE(At(Picture(), 208, 50), Surface);
}

TEST_F(ShadeBoxPaint, SizeGripShowsOnlyWhileTheWindowIsNormal)
{
    // Docking comes first, because setStatusBar(true) has no effect on a panel that is not docked
    // at the bottom.
    panel->setAlign(zqShadeBox::AlignBottom);
    panel->setStatusBar(true);
    Plain(Blue);
    const int w = panel->width();
    const int h = panel->height();
    EXPECT_EQ(At(Picture(), w - 2, h - 2), White);
    EXPECT_EQ(At(Picture(), w - 6, h - 6), White);
    // Blue is 255 - 40 = 215, and 215 * 256 / 255 is about 215.8, which rounds to 216. Red and
    // green are already 0 and stay there.
    EXPECT_EQ(At(Picture(), w - 4, h - 4), RGB(0, 0, 216))
        << "the shade: ColorB less 40, blue scaled by 256/255";
    EXPECT_EQ(At(Picture(), w - 8, h - 8), RGB(0, 0, 216));
    EXPECT_EQ(At(Picture(), w - 5, h - 5), Blue) << "between the dots";
    EXPECT_EQ(At(Picture(), w - 14, h - 2), Blue) << "left of the triangle";

    host->setWindowState(Qt::WindowMaximized);
    panel->Refresh();
    // The width and height are read again, since maximizing may have changed the docked panel's
    // size and w and h hold the old one.
    EXPECT_EQ(At(Picture(), panel->width() - 2, panel->height() - 2), Blue);
}

TEST_F(ShadeBoxPaint, StatusBarTextKeepsTheGripMarginInEveryWindowState)
{
    panel->setAlign(zqShadeBox::AlignBottom);
    panel->setStatusBar(true);
    panel->setTextAlign(2);
    Plain(White);
    panel->setText(QStringLiteral("HHHH"));
    const int w = panel->width();
    // The last 14 columns and rows are left out so that the grip's dots are not counted as text.
    const QRect textArea(w / 2, 0, w / 2 - 14, panel->height() - 14);
    const int normal = RightmostInk(Picture(), textArea, White);
    // This also fails when no text was drawn at all, as RightmostInk() then returns -1.
    EXPECT_GT(normal, w / 2);
    EXPECT_LE(normal, w - 3 - 12);

    host->setWindowState(Qt::WindowMaximized);
    panel->Refresh();
    EXPECT_EQ(RightmostInk(Picture(), textArea, White), normal);
}

TEST_F(ShadeBoxPaint, TextIsDrawnInTextColourOrGreyWhenDisabled)
{
    Plain(White);
    // Shows() wants the exact colour, and thin antialiased strokes may hold only blends. Large
    // bold stems have fully covered pixels inside.
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPointSize(24);
    big.setBold(true);
    panel->setFont(big);
    panel->setTextAlign(0);
    panel->setTextColor(Red);
    panel->setText(QStringLiteral("HH"));
    EXPECT_TRUE(Shows(Picture(), Picture().rect(), Red));

    panel->setEnabled(false);
    EXPECT_FALSE(Shows(Picture(), Picture().rect(), Red));
    EXPECT_TRUE(Shows(Picture(), Picture().rect(), *GdiPaint::GetSysColor(GdiPaint::COLOR_GRAYTEXT)));

    panel->setTextAlpha(true);
    // Text alpha waits for a refresh, unlike setEnabled() above, which repaints at once.
    panel->Refresh();
    EXPECT_TRUE(Shows(Picture(), Picture().rect(), RGB(128, 128, 128)));
}

TEST_F(ShadeBoxPaint, TextColourIsTranslatedAtEveryPaint)
{
    Plain(White);
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPointSize(24);
    big.setBold(true);
    panel->setFont(big);
    // The high byte 0x80 marks a system colour, and the low byte 0x12 is its index, so the value
    // has no fixed colour until it is looked up.
    panel->setTextColor(0x80000012); // button text
    panel->setText(QStringLiteral("HH"));
    QPalette palette = QGuiApplication::palette();
    const QPalette saved = palette;
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 250));
    QGuiApplication::setPalette(palette);
    panel->Refresh();
    // The result is read while the changed palette is still in force. The palette belongs to the
    // whole application, so it is put back before the check for the sake of later tests.
    const bool shows = Shows(Picture(), Picture().rect(), RGB(0, 0, 250));
    QGuiApplication::setPalette(saved);
    EXPECT_TRUE(shows);
}

TEST_F(ShadeBoxPaint, FreeTextEntriesAreDrawnUnlessEmptyOrZero)
{
    Plain(White);
    panel->setPrintTextAmount(2);
    // The last argument is in the order alpha, red, green, blue, so 0xFFFF0000 is opaque red. A
    // text of "0" counts as no text, so this entry must leave the left half white.
    panel->PrintText(0, 10, 10, 80, 40, QStringLiteral("0"), QStringLiteral("DejaVu Sans"), 20, 1, 0,
                     0xFFFF0000);
    panel->PrintText(1, 110, 10, 80, 40, QStringLiteral("HH"), QStringLiteral("DejaVu Sans"), 20, 1, 0,
                     0xFF0000FF);
    EXPECT_FALSE(Shows(Picture(), Picture().rect(), Blue)) << "nothing shows before the next paint";
    panel->Refresh();
    EXPECT_FALSE(Shows(Picture(), QRect(0, 0, 100, 100), Red));
    EXPECT_TRUE(Shows(Picture(), QRect(100, 0, 100, 100), Blue));
}

TEST_F(ShadeBoxPaint, PrintTextOutsideItsEntriesFailsWithSubscriptError)
{
    panel->setPrintTextAmount(2);
    // Two entries have the numbers 0 and 1, so -1 and 2 are the nearest numbers outside on either
    // side. Number 2 becomes valid below, once the amount is 3.
    for (int id : {-1, 2}) {
        try {
            panel->PrintText(id, 0, 0, 10, 10, QStringLiteral("x"));
            ADD_FAILURE() << id;
        } catch (const platform::VbError& error) {
            EXPECT_EQ(error.number(), 9);
        }
    }
    panel->PrintText(0, 0, 0, 10, 10, QStringLiteral("kept"));
    panel->setPrintTextAmount(3);
    EXPECT_NO_THROW(panel->PrintText(2, 0, 0, 10, 10, QStringLiteral("x")));
}

TEST_F(ShadeBoxPaint, LinesArePlacedFromTwipsAndDrawnAtTheNextPaint)
{
    // Positions are in twips, 15 to a pixel, so 3000 is column 200. That lies beyond a panel of
    // the default 200 pixels, hence the wider one.
    panel->resize(260, 240);
    Plain(White);
    panel->Lines({1500, 3000}, Red, 255);
    EXPECT_EQ(At(Picture(), 100, 50), White);
    panel->Refresh();
    for (int x : {100, 200}) {
        EXPECT_EQ(At(Picture(), x, 50), Red) << x;
        EXPECT_EQ(At(Picture(), x, 3), Red) << x;
        EXPECT_EQ(At(Picture(), x, 2), RGB(255, 127, 127)) << "the flat cap ends on the pixel's centre";
        EXPECT_EQ(At(Picture(), x, 1), White) << "lines keep two pixels from the edges";
    }
    EXPECT_EQ(At(Picture(), 101, 50), White);

    // An opacity of 300 is taken as 255, since the line comes out in pure red.
    panel->Lines({1500}, Red, 300, true);
    panel->Refresh();
    EXPECT_EQ(At(Picture(), 50, 100), Red) << "the flag gives lines across at the positions";
    EXPECT_EQ(At(Picture(), 200, 50), White) << "the old positions are replaced";

    panel->Lines({1500}, Red);
    panel->Refresh();
    EXPECT_TRUE(Near(At(Picture(), 100, 50), RGB(255, 127, 127), 2)) << "half opaque unless told otherwise";
}

TEST_F(ShadeBoxPaint, AlphaValueLetsTheWindowShowThrough)
{
    Plain(White);
    // The value counts transparency, not opacity: 255 leaves only the window. At 128 the result is
    // close to the mean of both colours, for red (255 + 10) / 2 = 132.5.
    panel->setAlphaValue(255);
    EXPECT_EQ(At(Picture(), 100, 50), Surface);
    panel->setAlphaValue(128);
    EXPECT_TRUE(Near(At(Picture(), 100, 50), RGB(133, 227, 143), 1));
}

TEST_F(ShadeBoxPaint, PaintEventShowsTheKeptPicture)
{
    Plain(Red);
    const QImage shown = panel->grab().toImage();
    EXPECT_EQ(At(shown, 100, 50), Red);
    EXPECT_EQ(At(host->grab().toImage(), 5, 5), Surface) << "the window shows its kept picture";
}

// Until its picture is read, a panel paints its look straight on the screen; the screen then
// shows what the picture holds, for every kind of look.
TEST(ShadeBoxOnScreen, TheScreenShowsWhatThePictureHolds)
{
    // Each case gets a window of its own and is set up before the window is shown, so the first
    // paint on the screen already has the look to be tested.
    const struct {
        const char* name;
        std::function<void(zqShadeBox&)> setUp;
    } cases[] = {
        {"free gradient",
         [](zqShadeBox& p) {
             p.setFadeType(2);
             p.setTriColorTL(Red);
             p.setTriColorBR(Blue);
         }},
        {"no gradient: black shows through",
         [](zqShadeBox& p) {
             p.setFadeType(3);
             p.setBorderColor(Red);
         }},
        {"a ready-made look", [](zqShadeBox& p) { p.setStyle(2); }},
        {"a shadow over the window", [](zqShadeBox& p) { p.setShadow(true); }},
        {"a status bar with its grip and text",
         [](zqShadeBox& p) {
             p.setAlign(zqShadeBox::AlignBottom);
             p.setStatusBar(true);
             p.setText(QStringLiteral("Klar"));
         }},
        {"see-through", [](zqShadeBox& p) { p.setAlphaValue(128); }},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(400, 300);
        QImage surface(window.size(), QImage::Format_RGB32);
        surface.fill(GdiPaint::ToQColor(Surface));
        PersistentSurface::Keep(&window, surface);
        auto* panel = new zqShadeBox(&window);
        panel->setGeometry(20, 30, 200, 100);
        c.setUp(*panel);
        panel->Refresh();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        // The screen has to be grabbed before hDC() is called, because reading the picture ends
        // the direct painting that this test is about.
        const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
        const QImage& picture = panel->hDC();
        ASSERT_EQ(picture.size(), panel->size()) << c.name;
        for (int y = 0; y < panel->height(); ++y)
            for (int x = 0; x < panel->width(); ++x)
                ASSERT_EQ(At(screen, panel->x() + x, panel->y() + y), At(picture, x, y))
                    << c.name << " at " << x << "," << y;
    }
}

} // namespace zq_shade_box_paint_test
