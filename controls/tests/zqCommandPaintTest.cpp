/*
 * Checks how zqCommand paints and lays itself out by reading single pixels and the bounding boxes
 * of coloured areas from its surface image. CommandPaintFixture shows one button, and its looks()
 * leads the pointer over it, presses and releases, taking a picture at each stage.
 * CommandLayoutFixture swaps in a glyph of known width and a solid red icon, so that icon and
 * caption positions can be worked out by hand. The pointer must be off the button before each
 * series, or the normal look would be a hot one.
 */
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace zq_command_paint_test {

using GdiPaint::RGB;

namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

// The bounding box of the pixels the predicate accepts.
QRect InkBox(const QImage& image, const std::function<bool(QColor)>& ink)
{
    // Uniting with a null rectangle gives the other one, so the first accepted pixel starts the
    // box, and an image without any leaves it empty. Pixels (3, 4) and (6, 5) give x 3, y 4, width
    // 4, height 2.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (ink(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The alpha test keeps out transparent pixels, whose colour channels may be zero and would pass as
// black. The limit of 90 takes in softened glyph edges but not a mid-grey such as 128.
bool IsDarkText(QColor c)
{
    return c.alpha() > 128 && c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

// The caption's ink inside the rim, in the coordinates of the whole look.
QRect TextBox(const QImage& look)
{
    // Three pixels are cut off each side because a rim can be as dark as text: the classic one
    // uses (64, 64, 64). A 75 by 25 look is searched over 69 by 19 pixels, and the result is moved
    // back by (3, 3).
    const QRect inner = look.rect().adjusted(3, 3, -3, -3);
    return InkBox(look.copy(inner), IsDarkText).translated(inner.topLeft());
}

bool IsRed(QColor c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

bool IsBlue(QColor c)
{
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

::testing::AssertionResult Near(QColor actual, QColor expected, int tolerance)
{
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.red() << ", " << actual.green() << ", " << actual.blue() << ") is not near ("
           << expected.red() << ", " << expected.green() << ", " << expected.blue() << ")";
}

// The three looks of one button.
struct Looks {
    QImage normal;
    QImage hot;
    QImage pressed;
};

// A window with one 75 × 25 button "&Ok" in black; focus rectangles are left out so the
// looks are the Style's own.
class CommandPaintFixture : public ::testing::Test {
protected:
    // The window must be active for setFocus() to show in the focus test. The pointer is parked at
    // (5, 5), outside the button that starts at (20, 20), so the first look taken is the normal
    // one.
    void SetUp() override
    {
        zqKontrollerFelles::MouseDownEnd();
        form.resize(240, 120);
        button = new zqCommand(&form);
        button->setGeometry(20, 20, 75, 25);
        button->setCaption(QStringLiteral("&Ok"));
        button->setForeColor(0x000000);
        button->setFocusRectangle(false);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::mouseMove(&form, QPoint(5, 5));
    }
    void TearDown() override { zqKontrollerFelles::MouseDownEnd(); }

    // Takes the looks in the order a user causes them: pointer away, pointer over, left button
    // held. The release and the move back to (5, 5) restore the starting state, so that it can be
    // called again for another style or setting. The style stays set afterwards.
    Looks looks(qint32 style)
    {
        button->setStyle(style);
        Looks taken;
        taken.normal = button->surfaceImage();
        QTest::mouseMove(button, {60, 12});
        taken.hot = button->surfaceImage();
        QTest::mousePress(button, Qt::LeftButton, {}, {60, 12});
        taken.pressed = button->surfaceImage();
        QTest::mouseRelease(button, Qt::LeftButton, {}, {60, 12});
        QTest::mouseMove(&form, QPoint(5, 5));
        return taken;
    }

    QString writePicture(const QString& name, QRgb colour, const char* format)
    {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(colour);
        const QString path = folder.filePath(name);
        QImageWriter writer(path, format);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing.
        EXPECT_TRUE(writer.write(picture)) << writer.errorString().toStdString();
        return path;
    }

    ManuellKlokke clock;
    QTemporaryDir folder;
    QWidget form;
    zqCommand* button = nullptr;
};

} // namespace

TEST_F(CommandPaintFixture, StyleOneShowsAGradientABlueOutlineAnOrangeHotBandAndTanPressedCorners)
{
    const Looks taken = looks(zqCommand::StyleLight);
    // Column 37 is the middle of the 75 pixels. Rows 0 and 24 belong to the outline, so the
    // gradient runs from row 1 to row 23.
    EXPECT_TRUE(Near(taken.normal.pixelColor(37, 1), QColor(255, 255, 255), 0));
    EXPECT_TRUE(Near(taken.normal.pixelColor(37, 23), QColor(214, 208, 197), 0));
    EXPECT_TRUE(Near(taken.normal.pixelColor(37, 22), QColor(226, 223, 214), 0));
    EXPECT_TRUE(Near(taken.normal.pixelColor(37, 0), QColor(49, 86, 147), 2));
    EXPECT_TRUE(Near(taken.normal.pixelColor(0, 12), QColor(49, 86, 147), 2));
    for (int row = 1; row <= 4; ++row) {
        const QColor band = taken.hot.pixelColor(37, row);
        EXPECT_TRUE(band.red() >= 248 && band.green() > 170 && band.green() < 245 && band.blue() < 210)
            << "row " << row;
    }
    EXPECT_GT(taken.hot.pixelColor(37, 5).blue(), 240) << "below the band the gradient again";
    EXPECT_TRUE(Near(taken.pressed.pixelColor(2, 2), QColor(176, 176, 167), 6));
    EXPECT_TRUE(Near(taken.pressed.pixelColor(72, 22), QColor(241, 239, 223), 6));
    const QRect normalText = TextBox(taken.normal);
    ASSERT_FALSE(normalText.isEmpty());
    EXPECT_EQ(TextBox(taken.hot), normalText);
    EXPECT_EQ(TextBox(taken.pressed), normalText.translated(1, 1));
}

TEST_F(CommandPaintFixture, StyleOnesDefaultButtonHasABlueBandThatTheHotBandReplaces)
{
    const Looks plain = looks(zqCommand::StyleLight);
    button->setDefault(true);
    const Looks marked = looks(zqCommand::StyleLight);
    for (int row = 1; row <= 4; ++row) {
        const QColor band = marked.normal.pixelColor(37, row);
        EXPECT_GT(band.blue(), band.red() + 40) << "row " << row;
    }
    // Row 5 lies just below the band and must match the plain button. The hot and pressed pictures
    // must match it in every pixel, so the default mark shows in the normal look alone.
    EXPECT_EQ(marked.normal.pixelColor(37, 5), plain.normal.pixelColor(37, 5));
    EXPECT_EQ(marked.hot, plain.hot);
    EXPECT_EQ(marked.pressed, plain.pressed);
}

TEST_F(CommandPaintFixture, StyleZeroFillsWithBackColorAndLooksTheSameNormalAndHot)
{
    // The green of 200 is above the limit in IsDarkText, so the caption can still be found on this
    // face.
    button->setBackColor(RGB(10, 200, 30));
    const Looks taken = looks(zqCommand::StyleClassic);
    EXPECT_EQ(taken.normal, taken.hot);
    EXPECT_EQ(taken.normal.pixelColor(5, 3), QColor(10, 200, 30));
    EXPECT_EQ(taken.normal.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(taken.normal.pixelColor(74, 10), QColor(64, 64, 64));
    EXPECT_EQ(taken.pressed.pixelColor(0, 0), QColor(64, 64, 64));
    EXPECT_EQ(taken.pressed.pixelColor(74, 10), QColor(255, 255, 255));
    EXPECT_EQ(TextBox(taken.pressed), TextBox(taken.normal).translated(1, 1));
    button->setDefault(true);
    const Looks marked = looks(zqCommand::StyleClassic);
    // The default mark is a grey line one pixel inside the right rim. Unlike in style 1 it stays
    // in the hot look, and again the pressed look is unchanged.
    EXPECT_EQ(marked.normal.pixelColor(73, 10), QColor(150, 150, 150));
    EXPECT_EQ(marked.hot.pixelColor(73, 10), QColor(150, 150, 150));
    EXPECT_EQ(marked.pressed, taken.pressed);
}

TEST_F(CommandPaintFixture, StyleSixNeverMovesTheCaptionAndItsDefaultFrameIsTwiceAsWide)
{
    const Looks taken = looks(zqCommand::StyleFlat);
    const QRect text = TextBox(taken.normal);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(TextBox(taken.hot), text);
    EXPECT_EQ(TextBox(taken.pressed), text);
    // Column 0 is the frame and column 1 already the face. With Default set, both columns are
    // frame and the face starts at column 2.
    EXPECT_EQ(taken.normal.pixelColor(0, 12), QColor(173, 173, 173));
    EXPECT_EQ(taken.normal.pixelColor(1, 12), QColor(225, 225, 225));
    EXPECT_EQ(taken.hot.pixelColor(0, 12), QColor(0, 120, 215));
    EXPECT_EQ(taken.hot.pixelColor(10, 12), QColor(229, 241, 251));
    EXPECT_EQ(taken.pressed.pixelColor(0, 12), QColor(0, 84, 153));
    EXPECT_EQ(taken.pressed.pixelColor(10, 12), QColor(204, 228, 247));
    button->setDefault(true);
    const Looks marked = looks(zqCommand::StyleFlat);
    EXPECT_EQ(marked.normal.pixelColor(0, 12), QColor(0, 120, 215));
    EXPECT_EQ(marked.normal.pixelColor(1, 12), QColor(0, 120, 215));
    EXPECT_EQ(marked.normal.pixelColor(2, 12), QColor(225, 225, 225));
    EXPECT_EQ(marked.hot, taken.hot) << "only the normal look shows the default frame";
}

TEST_F(CommandPaintFixture, StyleTwoHasABeigeFaceAndARimThatSinksWhenPressed)
{
    const Looks taken = looks(zqCommand::StyleBeige);
    EXPECT_EQ(taken.normal.pixelColor(10, 12), QColor(243, 240, 232));
    EXPECT_EQ(taken.normal.pixelColor(10, 1), QColor(179, 177, 156));
    EXPECT_EQ(taken.normal.pixelColor(10, 2), QColor(255, 255, 255));
    EXPECT_NE(taken.hot, taken.normal) << "the hot look adds an inner outline";
    EXPECT_EQ(taken.hot.pixelColor(10, 12), QColor(243, 240, 232));
    // The pressed face is 20 darker in each channel than the normal one, as 243 to 223, and the
    // rim in row 1 is 50 darker, as 179 to 129.
    EXPECT_EQ(taken.pressed.pixelColor(10, 12), QColor(223, 220, 212));
    EXPECT_EQ(taken.pressed.pixelColor(10, 1), QColor(129, 127, 106));
    EXPECT_EQ(taken.pressed.pixelColor(73, 10), QColor(255, 255, 255));
}

TEST_F(CommandPaintFixture, StyleThreeHasASilverGradientWhoseRimSwapsWhenPressed)
{
    const Looks taken = looks(zqCommand::StyleSilver);
    EXPECT_EQ(taken.normal.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(taken.normal.pixelColor(74, 12), QColor(64, 64, 64));
    // The gradient is sampled in opposite corners just inside the rim, (1, 1) and (73, 23), and
    // the tolerance allows for the first steps away from its end colours.
    EXPECT_TRUE(Near(taken.normal.pixelColor(1, 1), QColor(245, 245, 245), 12));
    EXPECT_TRUE(Near(taken.normal.pixelColor(73, 23), QColor(140, 150, 160), 12));
    EXPECT_TRUE(Near(taken.hot.pixelColor(73, 23), QColor(180, 190, 200), 8));
    EXPECT_EQ(taken.pressed.pixelColor(0, 12), QColor(64, 64, 64));
    EXPECT_EQ(taken.pressed.pixelColor(74, 12), QColor(255, 255, 255));
    EXPECT_TRUE(Near(taken.pressed.pixelColor(1, 1), QColor(140, 140, 140), 12));
}

// With H = 25 the quadrants meet at nearest(12.5) = 12; the pressed upper gradient runs
// to nearest(16.67) = 17, under the lower one from row 12 on.
TEST_F(CommandPaintFixture, StyleFourDividesIntoQuadrantsAndItsPressedGradientRunsToTwoThirds)
{
    // The caption is removed because the sample at (37, 11) lies where its glyphs would be.
    button->setCaption(QString());
    const Looks taken = looks(zqCommand::StyleGlossyBlue);
    EXPECT_EQ(taken.normal.pixelColor(3, 12), QColor(109, 169, 238));
    EXPECT_TRUE(Near(taken.normal.pixelColor(3, 11), QColor(144, 196, 255), 4));
    EXPECT_TRUE(Near(taken.normal.pixelColor(37, 11), QColor(218, 238, 255), 12)) << "A0 at the centre";
    // The hot colours are the normal ones plus 10 in each channel, capped at 255: 109 becomes 119,
    // while the blue of 255 stays.
    EXPECT_EQ(taken.hot.pixelColor(3, 12), QColor(119, 179, 248));
    EXPECT_TRUE(Near(taken.hot.pixelColor(3, 11), QColor(154, 206, 255), 4));
    // Row 11 of a gradient over rows 1 to 16: 10 / 16 of the way.
    const auto along = [](int from, int to) { return from + (to - from) * 10 / 16; };
    // Red gives 203 - 144 * 10 / 16 = 113, green 223 - 112 * 10 / 16 = 153 and blue 240 - 70 * 10
    // / 16 = 197, as the division drops the fraction.
    EXPECT_TRUE(
        Near(taken.pressed.pixelColor(3, 11), QColor(along(203, 59), along(223, 111), along(240, 170)), 2));
    EXPECT_EQ(taken.pressed.pixelColor(3, 12), QColor(54, 114, 183));
}

TEST_F(CommandPaintFixture, StyleFiveSplitsItsHalvesAtTheRoundedMiddle)
{
    struct Case {
        int height;
        int split;
    };
    // Halves round to the even number: 11.5 gives 12, but 10.5 gives 10 and 12.5 gives 12.
    // Rounding halves up would put the split at 11 for height 21 and 13 for height 25. The split
    // row is the first of the lower half.
    for (const Case& c : {Case{23, 12}, Case{21, 10}, Case{25, 12}}) {
        button->resize(75, c.height);
        const Looks taken = looks(zqCommand::StylePaleBlue);
        EXPECT_EQ(taken.normal.pixelColor(3, c.split), QColor(207, 223, 243)) << "H " << c.height;
        EXPECT_TRUE(Near(taken.normal.pixelColor(3, c.split - 1), QColor(217, 231, 249), 2))
            << "H " << c.height;
        EXPECT_EQ(taken.hot.pixelColor(3, c.split), QColor(255, 215, 76)) << "H " << c.height;
        EXPECT_TRUE(Near(taken.pressed.pixelColor(5, c.split), QColor(249, 146, 45), 2)) << "H " << c.height;
    }
}

TEST_F(CommandPaintFixture, ADisabledCaptionIsEmbossedInEveryStyle)
{
    button->setEnabled(false);
    const QColor shadow = GdiPaint::ToQColor(
        GdiPaint::GetSysColor(GdiPaint::COLOR_BTNSHADOW).value_or(GdiPaint::RGB(128, 128, 128)));
    for (qint32 style = 0; style <= 6; ++style) {
        button->setStyle(style);
        const QImage look = button->surfaceImage();
        // The whole look is searched, rim included, so a disabled button may not draw anything
        // near black. The second check finds the system's shadow colour, or grey 128 where the
        // system gives none.
        EXPECT_TRUE(InkBox(look, IsDarkText).isEmpty()) << "style " << style;
        EXPECT_FALSE(InkBox(look, [&](QColor c) { return c == shadow; }).isEmpty()) << "style " << style;
    }
}

TEST_F(CommandPaintFixture, TheOpenCornersShowTheGradientOfTheUnderlyingPanel)
{
    auto* panel = new zqShadeBox(&form);
    panel->setGeometry(100, 0, 140, 60);
    panel->setStyle(0);
    panel->setFadeType(0);
    panel->setColorA(RGB(200, 0, 0));
    panel->setColorB(RGB(0, 0, 200));
    panel->show();
    panel->Refresh();
    // setParent() hides a widget and its old position no longer applies, so the geometry is set
    // again in the panel's coordinates and the button is shown once more.
    button->setParent(panel);
    button->setGeometry(40, 20, 75, 25);
    button->show();
    const QColor under = panel->hDC().pixelColor(40, 20);
    // The button's pixel (0, 0) lies over the panel's (40, 20). Styles 0 and 3 are not tried, as
    // they paint their white rim in that corner.
    for (qint32 style : {1, 2, 4, 5}) {
        button->setStyle(style);
        EXPECT_TRUE(Near(button->surfaceImage().pixelColor(0, 0), under, 30)) << "style " << style;
    }
}

TEST_F(CommandPaintFixture, AStyleWithoutAPainterLeavesTheSurfaceEmpty)
{
    button->setStyle(7);
    const QImage look = button->surfaceImage();
    EXPECT_TRUE(InkBox(look, [](QColor c) { return c.alpha() != 0; }).isEmpty());
}

TEST_F(CommandPaintFixture, TheFocusRectangleLiesInsideTheRimOfEachStyle)
{
    struct Case {
        qint32 style;
        QRect inverted; // left, top and the bottom-left pixel of the dotted frame
    };
    // Each rectangle is one pixel wide, as both its corners have the same x. Its inclusive corners
    // are the top-left and bottom-left pixels of the frame, for style 0 (5, 5) and (5, 19).
    const QList<Case> cases{{0, QRect(QPoint(5, 5), QPoint(5, 19))},
                            {1, QRect(QPoint(4, 6), QPoint(4, 20))},
                            {5, QRect(QPoint(4, 6), QPoint(4, 20))},
                            {6, QRect(QPoint(3, 3), QPoint(3, 21))}};
    button->setFocusRectangle(true);
    for (const Case& c : cases) {
        button->setStyle(c.style);
        // The round before left the button focused, so the focus is taken away to get a picture
        // without the frame. Inverting then turns a channel of 225 into 30, and the pixel
        // diagonally outside the corner must stay as it was.
        button->clearFocus();
        const QImage plain = button->surfaceImage();
        button->setFocus();
        const QImage focused = button->surfaceImage();
        for (const QPoint p : {c.inverted.topLeft(), c.inverted.bottomLeft()}) {
            const QColor was = plain.pixelColor(p);
            EXPECT_EQ(focused.pixelColor(p), QColor(255 - was.red(), 255 - was.green(), 255 - was.blue()))
                << "style " << c.style << " at " << p.x() << "," << p.y();
        }
        const QPoint outside = c.inverted.topLeft() - QPoint(1, 1);
        EXPECT_EQ(focused.pixelColor(outside), plain.pixelColor(outside)) << "style " << c.style;
    }
}

// A Marlett caption of one glyph at 30 points is 40 pixels wide: the caption width the
// layout cases are written for.
class CommandLayoutFixture : public CommandPaintFixture {
protected:
    // The base SetUp makes the button and must run first. The 16-pixel icon it gets here stays in
    // use until a test takes it away with an empty path or sets one that outranks it.
    void SetUp() override
    {
        CommandPaintFixture::SetUp();
        QFont marlett(QStringLiteral("Marlett"));
        marlett.setPointSize(30);
        button->setFont(marlett);
        button->setCaption(QStringLiteral("u"));
        button->IconFromPNG(writePicture(QStringLiteral("ikon.png"), Red, "png"));
    }
};

TEST_F(CommandLayoutFixture, IconAndCaptionArePlacedByIconAlignAndAlign)
{
    struct Case {
        qint32 iconAlign;
        qint32 align;
        qint16 alignSpace;
        int iconX;
        int captionX;
    };
    // Icon 16, gap 2 and caption 40 make 58 of the 75 pixels. Centred, they start at 8.5, cut to
    // 8, and the caption follows at 8 + 16 + 2 = 26. At the left they start at AlignSpace 3, at
    // the right at 75 - 3 - 58 = 14. IconAlign 2 puts the caption first, so the icon is at 8 + 40
    // + 2 = 50. With 1 and 3 each part is centred alone: 29.5 gives 29 and 17.5 gives 17.
    const QList<Case> cases{
        {0, 1, 3, 8, 26},  {0, 0, 3, 3, 21},  {0, 2, 3, 14, 32}, {2, 1, 3, 50, 8}, {2, 0, 3, 45, 3},
        {2, 2, 3, 56, 14}, {1, 0, 3, 29, 17}, {3, 2, 3, 29, 17}, // above and below: both centred whatever
                                                                 // Align says
    };
    button->setIconSpace(2);
    for (const Case& c : cases) {
        button->setIconAlign(c.iconAlign);
        button->setAlign(c.align);
        button->setAlignSpace(c.alignSpace);
        EXPECT_EQ(button->captionRect().width(), 40);
        EXPECT_EQ(button->iconRect().x(), c.iconX) << "IconAlign " << c.iconAlign << " Align " << c.align;
        EXPECT_EQ(button->captionRect().x(), c.captionX)
            << "IconAlign " << c.iconAlign << " Align " << c.align;
    }
}

TEST_F(CommandLayoutFixture, AnIconWithoutCaptionIsCentredAndDrawnThere)
{
    button->setCaption(QString());
    // Centring gives 29.5 and 4.5, both cut down. The icon is solid red, so the painted area must
    // equal the whole rectangle.
    EXPECT_EQ(button->iconRect(), QRect(29, 4, 16, 16));
    EXPECT_EQ(InkBox(button->surfaceImage(), IsRed), QRect(29, 4, 16, 16));
}

TEST_F(CommandLayoutFixture, TheIcoIconWinsOverAPngSetAfterIt)
{
    button->setCaption(QString());
    // The two files differ in colour, so the picture itself shows which icon was used, whatever
    // the order of the calls.
    button->IconFromICO(writePicture(QStringLiteral("ikon.ico"), Blue, "ico"));
    button->IconFromPNG(writePicture(QStringLiteral("annen.png"), Red, "png"));
    EXPECT_EQ(InkBox(button->surfaceImage(), IsBlue), QRect(29, 4, 16, 16));
    EXPECT_TRUE(InkBox(button->surfaceImage(), IsRed).isEmpty());
}

// The look equals that of a button whose 24-pixel icon is fully transparent.
TEST_F(CommandLayoutFixture, AFileIconOfAnUnsupportedSizeDrawsNothingButKeepsItsPlace)
{
    button->setCaption(QString());
    // The fixture's PNG is taken away so that the file icon can count. Its 24 pixels are centred
    // at 25.5 and 0.5, which gives (25, 0).
    button->IconFromPNG(QString());
    button->IconFromFile(folder.path(), 24);
    EXPECT_EQ(button->iconRect(), QRect(25, 0, 24, 24));
    button->setCaption(QStringLiteral("u"));
    // nearest(37 + 12 - 20 + 1) with the 24-pixel icon at the left.
    EXPECT_EQ(button->captionRect().x(), 30);
    // The twin has the same size, font and caption, and an icon that takes 24 pixels but paints
    // nothing. Equal pictures therefore mean that the button drew no icon either.
    auto* twin = new zqCommand(&form);
    twin->setGeometry(20, 60, 75, 25);
    twin->setFont(button->font());
    twin->setCaption(QStringLiteral("u"));
    twin->setForeColor(0x000000);
    QImage clear(24, 24, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    twin->setIconDefault(clear);
    EXPECT_EQ(twin->captionRect(), button->captionRect());
    EXPECT_EQ(twin->surfaceImage(), button->surfaceImage());
}

// A PNG outranks a library icon, so the button's PNG is taken away first.
TEST_F(CommandLayoutFixture, ALibraryIconIsLaidOutAtItsSizeAndDrawnThere)
{
    button->IconFromPNG(QString());
    qint32 fixedDrive = -9;
    button->IconFromDLL(QStringLiteral("shell32.dll"), fixedDrive, 32);
    EXPECT_EQ(button->iconRect().size(), QSize(32, 32));
    button->setCaption(QString());
    // An icon higher than the button gets a negative top: (25 - 32) / 2 is -3.5 and becomes -4,
    // while x is 21.5 cut to 21.
    EXPECT_EQ(button->iconRect(), QRect(21, -4, 32, 32));
    const QImage withIcon = button->surfaceImage();
    qint32 unknown = 4711;
    button->IconFromDLL(QStringLiteral("shell32.dll"), unknown, 16);
    EXPECT_EQ(button->surfaceImage(), withIcon) << "an unknown number changes nothing";
    auto* twin = new zqCommand(&form);
    twin->setGeometry(button->geometry());
    twin->setForeColor(0x000000);
    twin->setFont(button->font());
    QImage clear(32, 32, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    twin->setIconDefault(clear);
    // Four of the icon's 32 rows lie above the button, which leaves 28 from row 0 down. The copy
    // reaches three rows past the bottom edge, where both pictures come out alike. The 21 columns
    // left of the icon must not differ.
    EXPECT_NE(twin->surfaceImage().copy(21, 0, 32, 28), withIcon.copy(21, 0, 32, 28)) << "the icon is drawn";
    EXPECT_EQ(twin->surfaceImage().copy(0, 0, 21, 25), withIcon.copy(0, 0, 21, 25)) << "and nothing else";
}

TEST_F(CommandLayoutFixture, AValueThatDoesNotFitSixteenBitsLeavesThePlaceBefore)
{
    button->setIconAlign(2);
    button->setAlign(0);
    EXPECT_EQ(button->iconRect().x(), 40 + 3 + 2);
    // 32767 is the largest signed 16-bit value. The caption can still start there, but the icon
    // would need 32767 + 40 + 2 = 32809, so it keeps the 45 worked out before.
    button->setAlignSpace(32767);
    EXPECT_EQ(button->iconRect().x(), 45);
    EXPECT_EQ(button->captionRect().x(), 32767);
}

TEST_F(CommandLayoutFixture, TheMarlettGlyphIsDrawnAsAShape)
{
    button->setCaption(QStringLiteral("u"));
    button->IconFromPNG(QString());
    QFont marlett(QStringLiteral("Marlett"));
    marlett.setPointSizeF(8.25);
    button->setFont(marlett);
    // The font is small here and the icon gone, so the glyph is alone on the face and should lie
    // around the middle of the 75 by 25 pixels, (37, 12).
    const QRect arrow = InkBox(button->surfaceImage(), IsDarkText);
    ASSERT_FALSE(arrow.isEmpty());
    EXPECT_GT(arrow.width(), arrow.height()) << "a down arrow, wider than high";
    EXPECT_NEAR(arrow.center().x(), 37, 2);
    EXPECT_NEAR(arrow.center().y(), 12, 2);
}

TEST_F(CommandPaintFixture, TheAccessKeyAmpersandTakesNoWidth)
{
    // The metrics are taken for a memory bitmap and not for the screen, so that the widths are
    // those of the drawing surface.
    QImage device = GdiPaint::MemoryBitmap(1, 1);
    const QFontMetrics metrics(button->font(), &device);
    for (const QString& caption : {QStringLiteral("&Ok"), QStringLiteral("Skriv && lukk")}) {
        button->setCaption(caption);
        // One ampersand is removed from each text: "&Ok" becomes "Ok", and "Skriv && lukk" becomes
        // "Skriv & lukk", where the doubled sign stands for one that is shown and has width.
        QString shown = caption;
        shown.remove(shown.indexOf(QLatin1Char('&')), 1);
        EXPECT_EQ(button->captionRect().width(), metrics.horizontalAdvance(shown)) << caption.toStdString();
    }
}

} // namespace zq_command_paint_test
