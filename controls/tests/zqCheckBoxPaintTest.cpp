/*
 * Checks at pixel level what a check box widget paints in its classic, glossy, flat, tab head and
 * text button styles. A test makes a box on a greenish form, brings it into a state through
 * setters or simulated mouse input, takes surfaceImage, and compares single pixels or the bounding
 * box of a colour. The pointer and the focus carry over from step to step within a test, so the
 * order of the steps matters. Two further fixtures build on the first: one compares fading looks
 * with reference images while a manual clock supplies the time, the other measures the captions of
 * tab heads.
 */
#include "controls/PersistentSurface.h"
#include "controls/zqCheckBox.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/QtWarnings.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace zq_check_box_paint_test {

using GdiPaint::RGB;

namespace {

// The bounding box of the pixels the predicate accepts.
QRect InkBox(const QImage& image, const std::function<bool(QColor)>& ink, const QRect& within = {})
{
    // A null area means the whole image. If no pixel is accepted the result is a null rectangle,
    // so isEmpty tells that a colour is absent. The right and bottom of the result are the last
    // matching column and row, not one past them.
    const QRect area = within.isNull() ? image.rect() : within;
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (ink(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

::testing::AssertionResult Near(QColor actual, QColor expected, int tolerance = 3)
{
    // The tolerance holds for each channel by itself: with 3, a red of 203 passes for 200 and 204
    // does not. A pixel that is not fully opaque fails whatever its colour, and the alpha of the
    // expected colour is not looked at.
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance && actual.alpha() == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rgba(" << actual.red() << "," << actual.green() << "," << actual.blue() << ","
           << actual.alpha() << ") is not near rgb(" << expected.red() << "," << expected.green() << ","
           << expected.blue() << ")";
}

// Turns Near into a predicate for InkBox and drops its failure message. A tolerance of 0 accepts
// the exact colour only, which leaves out the blended pixels at the edges of a shape.
std::function<bool(QColor)> Is(QColor wanted, int tolerance = 3)
{
    return [wanted, tolerance](QColor c) { return bool(Near(c, wanted, tolerance)); };
}

// Green stands 20 above red and blue, so a test can tell the form showing through from a neutral
// grey.
const QColor Background(200, 220, 200);
const QColor Green(33, 161, 33);
const QColor ClassicFrame(28, 81, 128);
// The frame of a disabled classic box has exactly this colour; the dot and outline of a disabled
// glossy option are compared with it loosely.
const QColor Grey(182, 180, 167);
const QColor FlatBlue(0, 120, 215);

class CheckBoxPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The call names no box, so it is not tied to the widgets of one test; it is made both
        // before and after each test.
        zqKontrollerFelles::MouseDownEnd();
        QPalette palette = form.palette();
        palette.setColor(QPalette::Window, Background);
        form.setPalette(palette);
        form.resize(300, 200);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Parks the pointer in the far corner, away from where the boxes are placed, so that a new
        // box starts with its resting look.
        QTest::mouseMove(&form, QPoint(295, 195));
    }
    void TearDown() override { zqKontrollerFelles::MouseDownEnd(); }

    zqCheckBox* make(qint32 style, QSize size = {120, 14}, const QString& caption = {})
    {
        auto* made = new zqCheckBox(&form);
        made->setStyle(style);
        // The position is the same for each box, so a second one covers the first until the test
        // moves it.
        made->setGeometry(QRect(QPoint(10, 10), size));
        made->setCaption(caption);
        made->setForeColor(RGB(0, 0, 0));
        // A child added to a window that is already visible stays hidden until it is shown.
        made->show();
        return made;
    }

    // The point is in the box's own coordinates. The default lies to the right of a 13-pixel mark
    // and needs a box more than 100 pixels wide. The pointer stays there afterwards, so later
    // images are taken with it over the box.
    static QImage Hot(zqCheckBox* box, QPoint at = {100, 7})
    {
        QTest::mouseMove(box, at);
        return box->surfaceImage();
    }
    // The image is taken while the button is down. The rest undoes the press without changing the
    // value, but the focus that the press gave the box remains.
    static QImage Pressed(zqCheckBox* box, QPoint at = {100, 7})
    {
        QTest::mouseMove(box, at);
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        const QImage look = box->surfaceImage();
        // Dragged off before the release, so no click follows.
        QMouseEvent away(QEvent::MouseMove, QPointF(-50, -50), box->mapToGlobal(QPointF(-50, -50)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &away);
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(-50, -50));
        return look;
    }

    // Declared before form, so it is created first and still exists while form destroys its boxes.
    ManuellKlokke clock;
    QWidget form;
};

} // namespace

TEST_F(CheckBoxPaint, ACheckedClassicBoxWhenHotIsOrangeWithALightInnerSquareAndAGreenMark)
{
    zqCheckBox* box = make(zqCheckBox::StyleCheckClassic);
    box->setValue(true);
    const QImage look = Hot(box);
    EXPECT_TRUE(Near(look.pixelColor(1, 1), QColor(255, 240, 207)));
    EXPECT_TRUE(Near(look.pixelColor(11, 11), QColor(248, 179, 48), 12));
    EXPECT_TRUE(Near(look.pixelColor(3, 3), QColor(224, 224, 219)));
    // The box covers columns and rows 0 to 12, and its frame is the outermost pixel on each side,
    // which leaves 1 to 11 for the inside.
    for (QPoint corner : {QPoint(0, 0), QPoint(12, 0), QPoint(0, 12), QPoint(12, 12)})
        EXPECT_EQ(look.pixelColor(corner), ClassicFrame);
    const QRect mark = InkBox(look, Is(Green, 0));
    EXPECT_TRUE(QRect(1, 1, 11, 11).contains(mark)) << "the mark lies inside the box";
    // A minimum size makes sure that a real mark was found and not a few stray pixels.
    EXPECT_GE(mark.width(), 6);
    EXPECT_GE(mark.height(), 6);
}

TEST_F(CheckBoxPaint, TheClassicBoxByState)
{
    zqCheckBox* box = make(zqCheckBox::StyleCheckClassic);
    const QImage resting = box->surfaceImage();
    EXPECT_TRUE(Near(resting.pixelColor(1, 1), QColor(215, 215, 210)));
    EXPECT_TRUE(Near(resting.pixelColor(11, 11), QColor(255, 255, 255), 6));
    EXPECT_TRUE(InkBox(resting, Is(Green, 0)).isEmpty()) << "no mark unchecked";
    const QImage pressed = Pressed(box);
    EXPECT_TRUE(Near(pressed.pixelColor(1, 1), QColor(176, 176, 167)));
    box->setEnabled(false);
    box->setValue(true);
    const QImage disabled = box->surfaceImage();
    EXPECT_EQ(disabled.pixelColor(0, 0), Grey);
    EXPECT_EQ(disabled.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_TRUE(InkBox(disabled, Is(Green, 0)).isEmpty()) << "a disabled mark is embossed";
    // The search covers pixels 2 to 10 only, because the grey frame has a red of 182 and would
    // itself count as dark.
    EXPECT_FALSE(InkBox(
                     disabled, [](QColor c) { return c.red() < 200; }, QRect(2, 2, 9, 9))
                     .isEmpty());
}

// A click leaves the pointer over the box: the box shows its new state there at once, as it
// shows it when the pointer comes to it again, not the pressed look of the state it had.
TEST_F(CheckBoxPaint, AClickedBoxUnderThePointerShowsItsNewState)
{
    const struct {
        const char* what;
        qint32 style;
    } cases[] = {
        {"a classic check box", zqCheckBox::StyleCheckClassic},
        {"a glossy check box", zqCheckBox::StyleCheckGlossy},
        {"a flat check box", zqCheckBox::StyleCheckFlat},
        {"a classic option", zqCheckBox::StyleOptionClassic},
        {"a glossy option", zqCheckBox::StyleOptionGlossy},
        {"a flat option", zqCheckBox::StyleOptionFlat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zqCheckBox* box = make(c.style, {120, 14}, QStringLiteral("Mellom"));
        QTest::mouseMove(box, {30, 7});
        QTest::mouseClick(box, Qt::LeftButton, {}, {30, 7});
        ASSERT_TRUE(box->Value());
        const QImage clicked = box->surfaceImage();
        // Leaving and coming back makes the box draw its hot look afresh, and that image is the
        // standard for the one taken right after the click.
        QTest::mouseMove(&form, QPoint(295, 195));
        QTest::mouseMove(box, {30, 7});
        EXPECT_EQ(clicked, box->surfaceImage());
        // The next box is made at the same place, so this one has to go first.
        delete box;
    }
}

TEST_F(CheckBoxPaint, AClickedClassicBoxUnderThePointerIsHotWithItsGreenMark)
{
    zqCheckBox* box = make(zqCheckBox::StyleCheckClassic, {120, 14}, QStringLiteral("Vis resultat"));
    QTest::mouseMove(box, {30, 7});
    QTest::mouseClick(box, Qt::LeftButton, {}, {30, 7});
    const QImage look = box->surfaceImage();
    EXPECT_TRUE(Near(look.pixelColor(1, 1), QColor(255, 240, 207)));
    EXPECT_FALSE(InkBox(look, Is(Green, 0)).isEmpty()) << "the mark of the ticked box";
    // The pointer has not left since the first click, so the second one must take away the mark
    // and keep the hot colours.
    QTest::mouseClick(box, Qt::LeftButton, {}, {30, 7});
    EXPECT_FALSE(box->Value());
    EXPECT_TRUE(Near(box->surfaceImage().pixelColor(1, 1), QColor(255, 240, 207)));
    EXPECT_TRUE(InkBox(box->surfaceImage(), Is(Green, 0)).isEmpty()) << "no mark once cleared";
}

TEST_F(CheckBoxPaint, TheMarkMovesToTheRightEdgeWithIconAlign)
{
    zqCheckBox* box = make(zqCheckBox::StyleCheckClassic, {120, 14}, QStringLiteral("Mm"));
    box->setIconAlign(2);
    box->setValue(true);
    const QImage look = box->surfaceImage();
    EXPECT_EQ(look.pixelColor(119, 0), ClassicFrame);
    // With 120 pixels of width the 13-pixel box spans columns 107 to 119, so its inside starts at
    // 108.
    EXPECT_EQ(look.pixelColor(107, 12), ClassicFrame);
    EXPECT_TRUE(QRect(108, 1, 11, 11).contains(InkBox(look, Is(Green, 0))));
    // The limits leave out the frame, whose green is 81, and the mark, whose green is 161, so what
    // remains is the black caption.
    const QRect text = InkBox(look, [](QColor c) { return c.red() < 60 && c.green() < 60; });
    EXPECT_GE(text.left(), box->IconSpace());
    EXPECT_LT(text.right(), 100);
}

TEST_F(CheckBoxPaint, TheGlossyBoxHasNoHotLookAndDarkensWhenPressed)
{
    zqCheckBox* box = make(zqCheckBox::StyleCheckGlossy);
    box->setValue(true);
    const QImage resting = box->surfaceImage();
    // Whole images are compared, so a change of any pixel under the pointer fails the test.
    EXPECT_EQ(Hot(box), resting);
    EXPECT_TRUE(Near(resting.pixelColor(6, 1), QColor(211, 225, 244)));
    EXPECT_FALSE(InkBox(resting, Is(Qt::black, 10), QRect(1, 1, 11, 11)).isEmpty()) << "a black mark";
    const QImage pressed = Pressed(box);
    EXPECT_TRUE(Near(pressed.pixelColor(6, 1), QColor(199, 200, 219)));
    EXPECT_TRUE(Near(pressed.pixelColor(6, 6), QColor(55, 108, 184), 6));
    box->setValue(false);
    // The top of the box depends on the value too: it is bluish when ticked and almost white when
    // not.
    EXPECT_TRUE(Near(box->surfaceImage().pixelColor(6, 1), QColor(252, 252, 252)));
}

TEST_F(CheckBoxPaint, TheFlatBoxTurnsBlueUnderThePointer)
{
    zqCheckBox* box = make(zqCheckBox::StyleCheckFlat);
    const QImage resting = box->surfaceImage();
    EXPECT_EQ(resting.pixelColor(0, 0), QColor(51, 51, 51));
    EXPECT_EQ(resting.pixelColor(5, 5), QColor(Qt::white));
    const QImage hot = Hot(box);
    EXPECT_EQ(hot.pixelColor(0, 0), FlatBlue);
    EXPECT_TRUE(Near(hot.pixelColor(5, 5), Qt::white));
    // Pressed moves the pointer over the box before it presses, so the frame has the blue of the
    // hot look and the inside is what changes.
    const QImage pressed = Pressed(box);
    EXPECT_TRUE(Near(pressed.pixelColor(5, 5), QColor(204, 228, 247)));
    EXPECT_EQ(pressed.pixelColor(12, 12), FlatBlue);
}

TEST_F(CheckBoxPaint, AClassicOptionAtTheRightDrawsItsCircleThereAndTheCaptionFromIconSpace)
{
    zqCheckBox* option = make(zqCheckBox::StyleOptionClassic, {120, 14}, QStringLiteral("Mm"));
    option->setIconAlign(2);
    option->setIconSpace(4);
    option->setValue(true);
    const QImage look = option->surfaceImage();
    // Picks out the outline by its blue: the frame colour has 128 against a green of 81, while the
    // form and the green dot have less blue than green.
    const QRect circle = InkBox(look, [](QColor c) { return c.blue() > c.green() + 20; });
    // The circle takes 14 pixels, one more than the square box, so it starts at column 106 and its
    // centre lies near 113.
    EXPECT_EQ(circle.left(), 120 - 14);
    EXPECT_LE(circle.right(), 119);
    const QRect dot = InkBox(look, Is(Green, 20));
    EXPECT_TRUE(circle.contains(dot));
    EXPECT_NEAR(dot.center().x(), 120 - 7, 1);
    // The area ends at column 99, before the circle, so that only the caption is measured.
    const QRect text = InkBox(
        look, [](QColor c) { return c.red() < 60 && c.green() < 60; }, QRect(0, 0, 100, 14));
    EXPECT_GE(text.left(), 4);
    // Two pixels of play allow for the blank space a font may leave before its first letter.
    EXPECT_LE(text.left(), 6);
}

TEST_F(CheckBoxPaint, TheClassicOptionRunsItsGradientByState)
{
    zqCheckBox* option = make(zqCheckBox::StyleOptionClassic);
    struct Case {
        QImage look;
        QColor top;
        QColor bottom;
    };
    // The three images are taken in this order because Hot and Pressed move the pointer, and the
    // resting look needs it away from the box.
    const QImage resting = option->surfaceImage();
    const QImage hot = Hot(option);
    const QImage pressed = Pressed(option);
    for (const Case& c : {Case{resting, QColor(215, 215, 210), Qt::white},
                          Case{hot, QColor(255, 240, 207), QColor(248, 179, 48)},
                          Case{pressed, QColor(176, 176, 167), QColor(241, 239, 223)}}) {
        // Column 6 runs through the middle of the circle. The tolerances are wide because rows 1
        // and 11 lie close to the outline and need not hold the pure end colours of the gradient.
        EXPECT_TRUE(Near(c.look.pixelColor(6, 1), c.top, 20));
        EXPECT_TRUE(Near(c.look.pixelColor(6, 11), c.bottom, 25));
    }
}

TEST_F(CheckBoxPaint, ADisabledGlossyOptionIsAWhiteCircleWithGreyOutlineAndDot)
{
    zqCheckBox* option = make(zqCheckBox::StyleOptionGlossy);
    option->setValue(true);
    const QImage enabled = option->surfaceImage();
    EXPECT_FALSE(InkBox(enabled, Is(Qt::black, 10), QRect(4, 4, 5, 5)).isEmpty()) << "a black dot";
    option->setEnabled(false);
    const QImage look = option->surfaceImage();
    // Column 3 lies between the outline and the dot, so it shows the fill of the circle.
    EXPECT_TRUE(Near(look.pixelColor(3, 7), Qt::white));
    EXPECT_TRUE(Near(look.pixelColor(6, 6), Grey, 10)) << "the dot";
    EXPECT_TRUE(Near(look.pixelColor(0, 7), Grey, 60)) << "the outline";
    // Neither the grey of the disabled look nor the form has more blue than red, so a hit would
    // come from the colours of the enabled look.
    EXPECT_TRUE(InkBox(look, [](QColor c) { return c.blue() > c.red() + 40; }).isEmpty()) << "nothing blue";
}

TEST_F(CheckBoxPaint, TheFlatOptionByState)
{
    zqCheckBox* option = make(zqCheckBox::StyleOptionFlat);
    option->setMode(zqCheckBox::ModeOption);
    EXPECT_EQ(option->surfaceImage().pixelColor(3, 7), QColor(Qt::white));
    const QImage pressed = Pressed(option);
    EXPECT_EQ(pressed.pixelColor(3, 7), QColor(204, 228, 247));
    EXPECT_FALSE(InkBox(pressed, Is(FlatBlue, 30)).isEmpty()) << "a blue outline";
}

TEST_F(CheckBoxPaint, ASelectedHorizontalTabHeadAndItsUnselectedNeighbour)
{
    zqCheckBox* selected = make(zqCheckBox::StyleTabHorizontal, {100, 22});
    zqCheckBox* neighbour = make(zqCheckBox::StyleTabHorizontal, {100, 22});
    // Both heads are made at the same place; this puts the second directly to the right of the
    // first, which ends at 110.
    neighbour->move(110, 10);
    selected->setValue(true);
    const QImage look = selected->surfaceImage();
    EXPECT_TRUE(Near(look.pixelColor(50, 12), Qt::white)) << "white body";
    EXPECT_TRUE(Near(look.pixelColor(0, 15), QColor(145, 167, 180), 10)) << "border at the side";
    EXPECT_TRUE(Near(look.pixelColor(0, 21), QColor(145, 167, 180), 10)) << "the bottom corners are cut off";
    // Row 21 is the last of 22. A selected head has no border line there, whereas the unselected
    // one below is expected to have it.
    EXPECT_TRUE(Near(look.pixelColor(50, 21), QColor(252, 252, 254))) << "the open edge";
    const QColor stripTop = look.pixelColor(50, 1);
    const QColor stripBottom = look.pixelColor(50, 4);
    // The strip darkens downwards, so red falls from row 1 to row 4; row 6 is already the white
    // body.
    EXPECT_GT(stripTop.red(), stripBottom.red());
    EXPECT_TRUE(Near(stripBottom, QColor(28, 69, 225), 60));
    EXPECT_TRUE(Near(look.pixelColor(50, 6), Qt::white)) << "the strip spans the top four pixels";

    const QImage other = neighbour->surfaceImage();
    EXPECT_TRUE(Near(other.pixelColor(50, 21), QColor(145, 167, 180))) << "a border line on the bottom row";
    const QColor body = other.pixelColor(50, 12);
    EXPECT_EQ(body.alpha(), 255);
    // An opaque white or grey body would have equal channels. Over the form, with 200 red and 220
    // green, red drops and green stays above it.
    EXPECT_LT(body.red(), 250) << "translucent: the green-grey form shows through";
    EXPECT_GT(body.green(), body.red());
}

TEST_F(CheckBoxPaint, AHotUnselectedTabHeadShowsTheWarmStrip)
{
    zqCheckBox* head = make(zqCheckBox::StyleTabHorizontal, {100, 22});
    // The head is 100 pixels wide, so the default point of Hot at column 100 would fall just
    // outside it.
    const QImage look = Hot(head, {50, 10});
    EXPECT_TRUE(Near(look.pixelColor(50, 1), QColor(255, 240, 207), 25));
    EXPECT_TRUE(Near(look.pixelColor(50, 21), QColor(145, 167, 180)));
}

TEST_F(CheckBoxPaint, AVerticalTabHeadOpensToTheRight)
{
    zqCheckBox* head = make(zqCheckBox::StyleTabVertical, {80, 30});
    head->setValue(true);
    const QImage look = head->surfaceImage();
    // The last column plays the part that the bottom row has in a horizontal head: open when
    // selected, a border line when not.
    EXPECT_TRUE(Near(look.pixelColor(79, 15), QColor(252, 252, 254)));
    EXPECT_TRUE(Near(look.pixelColor(40, 0), QColor(145, 167, 180), 10));
    head->setValue(false);
    EXPECT_TRUE(Near(head->surfaceImage().pixelColor(79, 15), QColor(145, 167, 180)));
}

TEST_F(CheckBoxPaint, ATabHeadShowsItsIconBesideTheCaptionAndItsCloseMarkAtTheTopRight)
{
    QTemporaryDir folder;
    // Solid colours let InkBox find each picture exactly; a picture that was scaled or moved would
    // give another rectangle.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(10, 10, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(red.save(folder.filePath("icon.png")));
    ASSERT_TRUE(blue.save(folder.filePath("close.png")));
    zqCheckBox* head = make(zqCheckBox::StyleTabHorizontal, {120, 22}, QStringLiteral("Mappe"));
    head->IconFromPNG(folder.filePath("icon.png"));
    head->CancelIconFromPNG(folder.filePath("close.png"));
    const QImage look = head->surfaceImage();
    // The mark covers columns 105 to 114, which leaves five pixels free at the right and five
    // above.
    EXPECT_EQ(InkBox(look, Is(Qt::blue, 0)), QRect(120 - 15, 5, 10, 10));
    const QRect icon = InkBox(look, Is(Qt::red, 0));
    EXPECT_EQ(icon, head->iconRect());
    // A 16-pixel icon in a head of 22 pixels leaves 6, so 3 are above it.
    EXPECT_EQ(icon.top(), 3) << "centred in the height";
    const QRect text = InkBox(look, [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; });
    EXPECT_GT(text.left(), icon.right());
    EXPECT_LT(text.left() - icon.right(), 8) << "the caption follows the icon at IconSpace";
}

TEST_F(CheckBoxPaint, AMissingCloseMarkIsLeftOutAndTheRestIsDrawn)
{
    zqCheckBox* head = make(zqCheckBox::StyleTabHorizontal, {100, 22}, QStringLiteral("Mm"));
    head->setValue(true);
    const QImage before = head->surfaceImage();
    // Has to exist before the picture is loaded, since it collects the warnings from then on. The
    // reference image is taken earlier, so the failed load is the one difference between the two
    // looks.
    const QtWarnings warnings;
    head->CancelIconFromPNG(QStringLiteral("/nonexistent/close.png"));
    EXPECT_EQ(head->surfaceImage(), before);
    EXPECT_EQ(warnings.caught(),
              QStringList{QStringLiteral("The picture /nonexistent/close.png is missing")});
}

TEST_F(CheckBoxPaint, AHotTextButtonIsLighterAndUnderlined)
{
    zqCheckBox* link = make(zqCheckBox::StyleTextButton, {120, 20}, QStringLiteral("Mmmm"));
    link->setForeColor(RGB(0, 0, 128));
    const QRect resting = InkBox(link->surfaceImage(), Is(QColor(0, 0, 128), 0));
    EXPECT_FALSE(resting.isEmpty());
    const QImage hot = Hot(link, {60, 10});
    // The hot colour is matched exactly, so an empty result also means that the text was not made
    // lighter.
    const QRect text = InkBox(hot, Is(QColor(130, 130, 255), 0));
    ASSERT_FALSE(text.isEmpty());
    int underline = 0;
    for (int x = text.left(); x <= text.right(); ++x)
        underline += Near(hot.pixelColor(x, text.bottom()), QColor(130, 130, 255), 0) ? 1 : 0;
    // The letters M and m have no descenders, so the lowest row of the ink is the underline. Their
    // stems alone would cover only part of that row; for a text 40 pixels wide, more than 30 must
    // be coloured.
    EXPECT_GT(underline, text.width() * 3 / 4) << "the bottom row of the text is one line";
}

TEST_F(CheckBoxPaint, ATextButtonTooNarrowForItsCaptionDrawsTheTrimmedCaption)
{
    zqCheckBox* link = make(zqCheckBox::StyleTextButton, {30, 20}, QStringLiteral("Lang tekst   "));
    EXPECT_EQ(link->displayCaption(), QStringLiteral("Lang tekst"));
    // The terms leave 21 of the 30 pixels for the caption, although the text needs more.
    EXPECT_EQ(link->captionRect().width(), 30 - 0 - 2 - 3 - 4) << "cut to the room";
    zqCheckBox* box = make(zqCheckBox::StyleCheckClassic, {30, 14}, QStringLiteral("Lang tekst"));
    const QImage look = box->surfaceImage();
    EXPECT_EQ(box->captionRect().width(), 30 - 0 - 2 - 3 - 4);
    // The room is the same 21 pixels, yet ink reaches column 29, the last one: this style does not
    // cut its caption to captionRect.
    EXPECT_EQ(InkBox(look, [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }).right(),
              29)
        << "the check box draws its whole caption up to the edge";
}

TEST_F(CheckBoxPaint, TheFocusRectangleOfACheckBoxFramesItsCaption)
{
    zqCheckBox* box = make(zqCheckBox::StyleCheckClassic, {150, 14}, QStringLiteral("A&uto"));
    box->setIconSpace(2);
    const QImage before = box->surfaceImage();
    box->setFocus();
    const QImage focused = box->surfaceImage();
    // The pointer has not moved between the two images, so the pixels that differ are the focus
    // rectangle.
    QRect changed;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixel(x, y) != before.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    // The ampersand is measured as a character of its own, so the expected width is that of all
    // five characters.
    const double textWidth = QFontMetricsF(box->font()).horizontalAdvance(QStringLiteral("A&uto"));
    // The 13 pixels of the box and an IconSpace of 2 put the left side at column 15, and the text
    // is reckoned from 16. QRect::right is the last column inside, hence the added 1 on the other
    // side.
    EXPECT_EQ(changed.left(), 15);
    EXPECT_EQ(changed.right() + 1, qRound(16 + textWidth));
    EXPECT_EQ(changed.top(), 0);
    EXPECT_EQ(changed.bottom(), 13);
    // Inverting the form's 200, 220, 200 gives 55, 35, 55.
    EXPECT_TRUE(Near(focused.pixelColor(16, 0),
                     QColor(255 - Background.red(), 255 - Background.green(), 255 - Background.blue())))
        << "drawn by inverting what lies below";
    // Column 16 is inverted and column 17 is untouched, which makes the line dotted.
    EXPECT_EQ(focused.pixel(17, 0), before.pixel(17, 0)) << "dotted";
    Hot(box);
    EXPECT_NE(box->surfaceImage().pixel(16, 0), before.pixel(16, 0)) << "repaints keep it while focused";
    box->clearFocus();
    EXPECT_EQ(box->surfaceImage(), before);
    box->setFocusRectangle(false);
    box->setFocus();
    EXPECT_EQ(box->surfaceImage(), before);
}

TEST_F(CheckBoxPaint, ACheckBoxShowsWhatItsWindowKeepsBehindIt)
{
    // The picture has the size of the form, so there is a part of it behind a box at any place in
    // the window.
    QImage kept(300, 200, QImage::Format_ARGB32);
    kept.fill(QColor(90, 10, 10));
    PersistentSurface::Keep(&form, kept);
    zqCheckBox* box = make(zqCheckBox::StyleCheckClassic);
    // There is no caption, and this point lies beside the mark, so it shows nothing but what is
    // behind the box.
    EXPECT_EQ(box->surfaceImage().pixelColor(100, 7), QColor(90, 10, 10));
    box->setTransparentBG(false);
    box->setBackColor(RGB(1, 2, 3));
    EXPECT_EQ(box->surfaceImage().pixelColor(100, 7), QColor(1, 2, 3));
}

TEST_F(CheckBoxPaint, ASystemBackColorFollowsThePaletteAtTheNextPaint)
{
    zqCheckBox* box = make(zqCheckBox::StyleCheckClassic);
    box->setTransparentBG(false);
    box->setBackColor(0x8000000F);
    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(10, 20, 30));
    QApplication::setPalette(changed);
    box->Refresh();
    // The palette belongs to the whole application, so the pixel is read first and the palette put
    // back before anything is checked.
    const QColor shown = box->surfaceImage().pixelColor(100, 7);
    QApplication::setPalette(original);
    // The property keeps the value it was given; only the painted colour is looked up, here from
    // the palette's Button entry.
    EXPECT_EQ(box->BackColor(), 0x8000000Fu);
    EXPECT_EQ(shown, QColor(10, 20, 30));
}

TEST_F(CheckBoxPaint, ADisabledCaptionIsEmbossedOrGrey)
{
    zqCheckBox* box = make(zqCheckBox::StyleCheckClassic, {120, 14}, QStringLiteral("HHHH"));
    box->setEnabled(false);
    // Starts at column 20 to keep the 13-pixel box out of the search.
    const QRect caption(20, 0, 100, 14);
    // Both predicates leave a band of 10 around the form's green of 220: above 230 is lighter and
    // below 210 is darker.
    const auto lighter = [](QColor c) { return c.green() > Background.green() + 10; };
    const auto darker = [](QColor c) { return c.green() < Background.green() - 10; };
    EXPECT_FALSE(InkBox(box->surfaceImage(), lighter, caption).isEmpty()) << "embossed: a light copy below";
    box->setGrayWhenDisabled(true);
    const QImage grey = box->surfaceImage();
    EXPECT_TRUE(InkBox(grey, lighter, caption).isEmpty());
    const QColor greyText = GdiPaint::ToQColor(*GdiPaint::GetSysColor(GdiPaint::COLOR_GRAYTEXT));
    const QRect ink = InkBox(grey, darker, caption);
    ASSERT_FALSE(ink.isEmpty());
    // The edges of letters are blended with the background, so the darkest pixel comes closest to
    // the colour the text was drawn in.
    QColor darkest = Background;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            if (grey.pixelColor(x, y).green() < darkest.green())
                darkest = grey.pixelColor(x, y);
    EXPECT_TRUE(Near(darkest, greyText, 8)) << "in the grey-text colour";
}

namespace {

// The looks of a classic check box without the fade, to compare the faded ones with.
class SoftCheckBox : public CheckBoxPaint {
protected:
    void SetUp() override
    {
        CheckBoxPaint::SetUp();
        box = make(zqCheckBox::StyleCheckClassic, {120, 14}, QStringLiteral("Mm"));
        // The three reference looks must be taken before the soft style is switched on, or they
        // could be caught partway through a fade.
        resting = box->surfaceImage();
        hot = Hot(box);
        pressed = Pressed(box);
        QTest::mouseMove(&form, QPoint(295, 195));
        // The press gave the box the focus, which its pressed look shows.
        box->clearFocus();
        // Confirms that pointer and focus have left no trace, so that each test starts from the
        // resting look.
        ASSERT_EQ(box->surfaceImage(), resting);
        box->setSoftStyle(true);
    }

    // Gives the largest difference of one channel at any pixel, so 0 means equal colours; alpha is
    // ignored. For (200, 220, 200) against (190, 215, 230) it is 30. The second image must be at
    // least as large as the first.
    static int Distance(const QImage& a, const QImage& b)
    {
        int largest = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y);
                const QColor q = b.pixelColor(x, y);
                largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue())});
            }
        return largest;
    }

    zqCheckBox* box = nullptr;
    QImage resting;
    QImage hot;
    QImage pressed;
};

} // namespace

TEST_F(SoftCheckBox, TheHotLookFadesInStepByStep)
{
    QTest::mouseMove(box, {100, 7});
    EXPECT_EQ(box->surfaceImage(), resting) << "nothing is copied at once";
    // Time passes for the fade only through this clock, so the result does not depend on how fast
    // the test runs.
    clock.advance(20);
    const QImage halfway = box->surfaceImage();
    EXPECT_GT(Distance(halfway, resting), 0);
    // After 20 milliseconds the look must still be clearly away from its goal; a jump straight to
    // the hot look would fail here.
    EXPECT_GT(Distance(halfway, hot), 20);
    clock.advance(200);
    EXPECT_LE(Distance(box->surfaceImage(), hot), 1) << "but for a trace of the old look";
}

TEST_F(SoftCheckBox, InAndOutWithinFiftyMillisecondsShowsTheRestingLook)
{
    QTest::mouseMove(box, {100, 7});
    clock.advance(25);
    QTest::mouseMove(&form, QPoint(295, 195));
    // The return is exact and needs no further step of the clock: so early in the fade, leaving
    // does not start a second one.
    EXPECT_EQ(box->surfaceImage(), resting);
    clock.advance(200);
    EXPECT_EQ(box->surfaceImage(), resting) << "the fade has stopped";
}

TEST_F(SoftCheckBox, APressDuringTheFadeShowsThePressedLookAtOnce)
{
    QTest::mouseMove(box, {100, 7});
    clock.advance(15);
    QTest::mousePress(box, Qt::LeftButton, {}, {100, 7});
    EXPECT_EQ(box->surfaceImage(), pressed);
    // Lets the time of the broken-off fade run out; if it still ran, it would paint the hot look
    // over the pressed one.
    clock.advance(200);
    EXPECT_EQ(box->surfaceImage(), pressed);
    QTest::mouseRelease(box, Qt::LeftButton, {}, {100, 7});
}

TEST_F(SoftCheckBox, APressThatBringsThePointerIsDrawnAtTheFirstStep)
{
    // The test sends no move of its own before the press, so the pointer's arrival and the press
    // come together. Here the pressed look is required after one short step of the clock and not
    // at once.
    QCursor::setPos(box->mapToGlobal(QPoint(100, 7)));
    QTest::mousePress(box, Qt::LeftButton, {}, {100, 7});
    clock.advance(5);
    EXPECT_EQ(box->surfaceImage(), pressed);
    QTest::mouseRelease(box, Qt::LeftButton, {}, {100, 7});
}

namespace {

// A tab head as the main window makes it: Tahoma 8.25, a grey caption when disabled, an icon
// before the caption and a close mark, in a slot of 150 pixels.
class TabHeadCaption : public CheckBoxPaint, public ::testing::WithParamInterface<const char*> {
protected:
    zqCheckBox* head(const QString& caption, int width = 150)
    {
        zqCheckBox* made = make(zqCheckBox::StyleTabHorizontal, {width, 31}, caption);
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSizeF(8.25);
        made->setFont(tahoma);
        made->setAlign(0);
        made->setAlignSpace(5);
        made->setIconSpace(5);
        made->setGrayWhenDisabled(true);
        QImage icon(18, 18, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        EXPECT_TRUE(icon.save(folder.filePath("icon.png")));
        made->IconFromPNG(folder.filePath("icon.png"), 18);
        // Painted once after all settings are made, before a test asks the head what it has drawn.
        made->surfaceImage();
        return made;
    }
    // Being a member, the folder and its icon file last for the whole test and are removed with
    // the fixture.
    QTemporaryDir folder;
};

} // namespace

TEST_P(TabHeadCaption, ACaptionThatFitsItsHeadIsDrawnWhole)
{
    // The parameter is a plain UTF-8 string, and one of the captions holds a letter outside ASCII.
    const QString caption = QString::fromUtf8(GetParam());
    zqCheckBox* tab = head(caption);
    const QList<platform::DrawnText> drawn = static_cast<const platform::DrawsOwnTexts*>(tab)->DrawnTexts();
    // Stops the test unless there is exactly one text, because first must not be called on an
    // empty list.
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn.first().text, caption);
    // Measured in the font reported with the text and not in the Tahoma asked for, so the check
    // also holds where another font takes its place.
    EXPECT_LE(QFontMetricsF(drawn.first().font).horizontalAdvance(caption), drawn.first().room.width())
        << "the room is measured in the font that draws";
}

// Each caption becomes a test of its own, so a failure points to the one that did not fit.
INSTANTIATE_TEST_SUITE_P(MainWindowTabs, TabHeadCaption,
                         ::testing::Values("Bilder", "home", "h205", "Søk (1)", "fb", "Filer"));

// Uses the parameterised fixture as a plain one, so it must not call GetParam, which has no value
// here.
TEST_F(TabHeadCaption, ACaptionWiderThanItsHeadIsShortenedToFit)
{
    zqCheckBox* tab = head(QStringLiteral("Et svært langt navn på en mappe med bilder"), 90);
    const QList<platform::DrawnText> drawn = static_cast<const platform::DrawsOwnTexts*>(tab)->DrawnTexts();
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_TRUE(drawn.first().text.endsWith(QStringLiteral("…"))) << drawn.first().text.toStdString();
    // The shortened text is measured with its ellipsis, which has to fit into the room as well.
    EXPECT_LE(QFontMetricsF(drawn.first().font).horizontalAdvance(drawn.first().text),
              drawn.first().room.width());
}

} // namespace zq_check_box_paint_test
