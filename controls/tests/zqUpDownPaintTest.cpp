/*
 * Drives an up-down control with simulated mouse events and checks the picture it paints for
 * styles 0 to 10. The fixture shows a window, puts a control in it, brings that control into a
 * look, takes its surface image and only then lets go of the mouse button. One table lists the
 * colours expected at chosen points for a style and look, a second one the places of the arrows at
 * several sizes, and the remaining tests compare whole areas or search for a colour. A held button
 * and the application palette outlast a single control, so presses are ended and the palette is
 * reset before the next check relies on them.
 */
#include "controls/zqUpDown.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace zq_up_down_paint_test {

using GdiPaint::RGB;

namespace {

// The looks the tests drive the control into.
enum class Look { Normal, HotUpper, HotLower, PressedUpper, PressedLower, Disabled };

// The control of the look tests is 17 × 40: the halves meet between rows 19 and 20, the
// arrows take columns 5 to 10 (rows 8 to 10 and 30 to 32), so column 12 shows the faces.
constexpr int W = 17;
constexpr int H = 40;
// Both points are in the control's own coordinates. UpperPoint also serves the arrow tests, whose
// smallest control is 18 high: its upper half is rows 0 to 8, so row 5 still falls inside.
// LowerPoint fits only the 40-high control, which is why Drive works out its own lower point.
constexpr QPoint UpperPoint(8, 5);
constexpr QPoint LowerPoint(8, 30);

// The window behind the controls, which shows where a look leaves a control open.
const QColor Container(236, 233, 216);
// Blue and Face repeat the fore and back colours that Make gives the control. Change them together
// with Make, or the arrow searches find nothing and the face probes fail.
const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);
const QColor Face(200, 100, 50);
const QColor Dark(64, 64, 64);
const QColor Groove(206, 203, 194);
const QColor Navy(0, 0, 128);
const QColor CurvedBlue(49, 86, 147);
const QColor CurvedGrey(182, 180, 167);
const QColor Silver(144, 144, 144);

// GoogleTest builds a new fixture for each test and for each row of a table, so every case starts
// with its own window. Within one test, several controls may follow one another at the same place
// in that window.
class UpDownPaintFixture : public ::testing::Test {
protected:
    // Gets the window on screen and the mouse into a neutral state before a control exists. The
    // order matters: the window has to be exposed before mouse events are sent to it.
    void SetUp() override
    {
        zqKontrollerFelles::MouseDownEnd();
        QPalette palette = form.palette();
        // Only the Window role is replaced. It fills the form's background, so a probe that reads
        // Container has hit a spot the control left unpainted.
        palette.setColor(QPalette::Window, Container);
        form.setPalette(palette);
        form.resize(200, 100);
        form.show();
        // A fatal failure here makes GoogleTest skip the test body, so no look is judged against a
        // window that never appeared. TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // No button stays held from an earlier test.
        QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(150, 90));
        // Parks the pointer away from the controls. Make puts them at (20, 20), and one of 17 × 40
        // covers columns 20 to 36 and rows 20 to 59 of the form, so (150, 90) lies well outside
        // and a new control does not start out hovered.
        QTest::mouseMove(&form, QPoint(150, 90));
    }
    void TearDown() override { zqKontrollerFelles::MouseDownEnd(); }

    // A fresh control of the size in the style, its arrows blue and its face Face,
    // driven into the look.
    zqUpDown* Make(int style, QSize size = QSize(W, H))
    {
        // The form is given as the parent, so a control that a test does not delete itself goes
        // away with the fixture's window.
        auto* spin = new zqUpDown(&form);
        spin->setGeometry(QRect(QPoint(20, 20), size));
        spin->setForeColor(RGB(0, 0, 255));
        spin->setBackColor(RGB(200, 100, 50));
        spin->setStyle(style);
        spin->show();
        return spin;
    }

    // Sends the events that lead to the look and returns with the state still in force: a press
    // stays held, so the picture must be taken before Finish is called. Normal sends nothing and
    // relies on SetUp having parked the pointer elsewhere.
    static void Drive(zqUpDown* spin, Look look)
    {
        // Taken from the size so that it falls in the lower half at other heights too. A control
        // of 17 × 40 gives (8, 30); one of 17 × 18 gives (8, 13), where the lower half starts at
        // row 9.
        const QPoint lower(spin->width() / 2, spin->height() * 3 / 4);
        switch (look) {
        case Look::Normal:
            break;
        case Look::HotUpper:
            QTest::mouseMove(spin, UpperPoint);
            break;
        case Look::HotLower:
            QTest::mouseMove(spin, lower);
            break;
        case Look::PressedUpper:
            // The pointer moves in before the button goes down, as with a real mouse, so the
            // control has seen the hover by the time it gets the press.
            QTest::mouseMove(spin, UpperPoint);
            QTest::mousePress(spin, Qt::LeftButton, {}, UpperPoint);
            break;
        case Look::PressedLower:
            QTest::mouseMove(spin, lower);
            QTest::mousePress(spin, Qt::LeftButton, {}, lower);
            break;
        case Look::Disabled:
            spin->setEnabled(false);
            break;
        }
    }

    // Lets go of a press, so that no button stays held for the next look.
    static void Finish(zqUpDown* spin, Look look)
    {
        // One release point serves both halves. The picture has been taken by then, so where the
        // button comes up has no effect on what is checked.
        if (look == Look::PressedUpper || look == Look::PressedLower)
            QTest::mouseRelease(spin, Qt::LeftButton, {}, UpperPoint);
    }

    // Runs one control through its whole life and returns only the picture. The prepare callback
    // runs before Drive, so settings such as the toolbar flag are in place when the events arrive;
    // an empty callback is skipped. The control is deleted before returning, so the next call can
    // put a new one at the same place without the two overlapping.
    QImage LookOf(int style, Look look, const std::function<void(zqUpDown*)>& prepare = {})
    {
        zqUpDown* spin = Make(style);
        if (prepare)
            prepare(spin);
        Drive(spin, look);
        const QImage image = spin->surfaceImage();
        Finish(spin, look);
        delete spin;
        return image;
    }

    QWidget form;
};

// The bounding box of the pixels of a colour within the rows from..to.
QRect InkBox(const QImage& image, const QColor& ink, int fromRow, int toRow)
{
    // Starts out null, and uniting a null rectangle with a pixel gives just that pixel. If no
    // pixel matches, the result stays null and isEmpty() is true, which the colour searches below
    // rely on. The match is exact, so a pixel one step off in a single channel does not count.
    QRect box;
    for (int y = fromRow; y <= toRow; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == ink)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Compares each channel separately, alpha included, and the tolerance itself still passes. With
// tolerance 4, an expected red of 181 accepts 177 to 185; with 0 the colours must be equal in all
// four channels.
bool Near(const QColor& actual, const QColor& expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance &&
           std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

// Writes a colour for the failure message. Alpha is included because Near compares it too, so a
// mismatch in alpha alone remains visible.
std::string Text(const QColor& colour)
{
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha())
        .toStdString();
}

// A pixel and its colour; a tolerance for the points inside a corner gradient.
struct Probe {
    QPoint at;
    QColor colour;
    // Table rows that leave this out ask for an exact match.
    int tolerance = 0;
};

// One row of the look table. The rows are filled by position, so a new field belongs at the end
// with a default, or every row shifts. To set opaque a row has to spell out toolbar as well, hence
// the endings "false, true".
struct LookCase {
    // Becomes the last part of the test's name, so it has to be unique within the table and made
    // of letters, digits and underscores only.
    const char* name;
    int style;
    Look look;
    std::vector<Probe> probes;
    bool toolbar = false;
    // Passed on inverted: the default false switches the transparent background on, and true
    // switches it off, so that the face colour is expected where the container would otherwise
    // show.
    bool opaque = false;
};

} // namespace

class UpDownLooks : public UpDownPaintFixture, public ::testing::WithParamInterface<LookCase> {};

// Takes one picture per row and checks all its probes against it. The checks are non-fatal, so one
// run reports every point that is off, with its position and both colours.
TEST_P(UpDownLooks, ThePixelsOfTheLook)
{
    const LookCase& c = GetParam();
    // The lambda may hold the row by reference because LookOf calls it before returning.
    const QImage image = LookOf(c.style, c.look, [&c](zqUpDown* spin) {
        spin->setStyleForToolbar(c.toolbar);
        spin->setTransparentBG(!c.opaque);
    });
    for (const Probe& probe : c.probes) {
        const QColor actual = image.pixelColor(probe.at);
        EXPECT_TRUE(Near(actual, probe.colour, probe.tolerance))
            << "at (" << probe.at.x() << ", " << probe.at.y() << "): " << Text(actual) << ", expected "
            << Text(probe.colour);
    }
}

// Each probe is a point in the control's picture followed by the expected colour. Columns 0 and 16
// are the side edges, column 12 the face beside the arrows, and rows 19 and 20 the two sides of
// the seam. In ClassicNormal the upper half has White at (0, 5) and Dark at (16, 5);
// ClassicPressedUpper swaps the two, while (0, 25) and (16, 25) keep the raised order, which shows
// that only the pressed half sinks.
INSTANTIATE_TEST_SUITE_P(
    Table, UpDownLooks,
    ::testing::Values(
        // 0: classic raised pair; no hot look of its own.
        LookCase{"ClassicNormal",
                 0,
                 Look::Normal,
                 {{{12, 5}, Face},
                  {{0, 5}, White},
                  {{16, 5}, Dark},
                  {{12, 19}, Groove},
                  {{12, 20}, White},
                  {{12, 39}, Dark}}},
        LookCase{
            "ClassicHotIsNormal", 0, Look::HotUpper, {{{12, 5}, Face}, {{0, 5}, White}, {{16, 5}, Dark}}},
        LookCase{"ClassicPressedUpper",
                 0,
                 Look::PressedUpper,
                 {{{0, 5}, Dark}, {{16, 5}, White}, {{12, 19}, White}, {{0, 25}, White}, {{16, 25}, Dark}}},
        LookCase{"ClassicPressedLower",
                 0,
                 Look::PressedLower,
                 {{{0, 25}, Dark}, {{16, 25}, White}, {{12, 39}, White}, {{0, 5}, White}, {{16, 5}, Dark}}},
        LookCase{"ClassicDisabled", 0, Look::Disabled, {{{16, 5}, QColor(150, 150, 150)}, {{12, 5}, Face}}},
        LookCase{"ClassicToolbarShowsTheContainer", 0, Look::Normal, {{{12, 5}, Container}}, true},
        // 1: flat until hovered, then classic.
        LookCase{"FlatClassicNormal", 1, Look::Normal, {{{12, 5}, Container}, {{0, 5}, Container}}},
        LookCase{"FlatClassicOpaque", 1, Look::Normal, {{{12, 5}, Face}, {{0, 5}, Face}}, false, true},
        LookCase{"FlatClassicHot", 1, Look::HotLower, {{{12, 5}, Face}, {{0, 5}, White}, {{12, 19}, Groove}}},
        LookCase{"FlatClassicPressed", 1, Look::PressedUpper, {{{0, 5}, Dark}, {{16, 5}, White}}},
        // 2: orange in a navy frame.
        LookCase{"OrangeNormal", 2, Look::Normal, {{{12, 5}, Container}}},
        LookCase{"OrangeHot",
                 2,
                 Look::HotUpper,
                 {{{0, 5}, Navy},
                  {{16, 30}, Navy},
                  {{12, 39}, Navy},
                  {{12, 1}, QColor(255, 241, 198)},
                  {{12, 19}, Navy}}},
        LookCase{"OrangePressedUpper",
                 2,
                 Look::PressedUpper,
                 {{{12, 1}, QColor(255, 175, 88)}, {{12, 20}, QColor(255, 227, 176), 2}}},
        LookCase{"OrangePressedLower",
                 2,
                 Look::PressedLower,
                 {{{12, 20}, QColor(255, 175, 88)}, {{12, 1}, QColor(255, 241, 198)}}},
        // 3: light gradient, orange bands, blue curved outline.
        LookCase{"LightCurvedNormal",
                 3,
                 Look::Normal,
                 {{{12, 1}, White},
                  {{12, 38}, QColor(214, 208, 197)},
                  {{12, 37}, QColor(226, 223, 214)},
                  {{15, 10}, QColor(226, 223, 214)},
                  {{12, 19}, QColor(226, 223, 214)},
                  {{12, 20}, White},
                  {{8, 0}, CurvedBlue}}},
        LookCase{
            "LightCurvedDisabled",
            3,
            Look::Disabled,
            {{{12, 5}, White}, {{12, 19}, QColor(226, 223, 214)}, {{15, 10}, White}, {{8, 0}, CurvedGrey}}},
        LookCase{
            "LightCurvedPressedUpper",
            3,
            Look::PressedUpper,
            {{{2, 2}, QColor(181, 180, 171), 4}, {{1, 20}, White}, {{12, 30}, QColor(240, 240, 236), 2}}},
        LookCase{"LightCurvedPressedLower",
                 3,
                 Look::PressedLower,
                 {{{1, 20}, QColor(176, 176, 167)}, {{12, 10}, QColor(250, 250, 249), 2}}},
        // 4: silver, raised and sunken halves.
        LookCase{"SilverNormal",
                 4,
                 Look::Normal,
                 {{{8, 19}, Silver},
                  {{8, 20}, White},
                  {{16, 5}, Dark},
                  {{0, 5}, White},
                  {{1, 1}, QColor(243, 243, 244), 3}}},
        LookCase{"SilverDisabled", 4, Look::Disabled, {{{16, 5}, QColor(150, 150, 150)}}},
        LookCase{"SilverHot", 4, Look::HotUpper, {{{1, 1}, QColor(239, 239, 239), 3}, {{8, 19}, Silver}}},
        LookCase{"SilverPressedUpper",
                 4,
                 Look::PressedUpper,
                 {{{0, 5}, Dark},
                  {{8, 0}, Dark},
                  {{16, 5}, White},
                  {{8, 19}, White},
                  {{1, 1}, QColor(145, 146, 147), 6}}},
        LookCase{"SilverPressedLower",
                 4,
                 Look::PressedLower,
                 {{{0, 25}, Dark}, {{8, 20}, Dark}, {{16, 25}, White}, {{8, 19}, Silver}, {{8, 39}, White}}},
        // 5: blue gradient halves, the number fields' look.
        LookCase{"BlueNormal",
                 5,
                 Look::Normal,
                 {{{12, 1}, QColor(211, 225, 244)},
                  {{12, 20}, QColor(77, 149, 226)},
                  {{8, 0}, CurvedBlue},
                  {{0, 0}, Container}}},
        LookCase{"BlueDisabled",
                 5,
                 Look::Disabled,
                 {{{12, 1}, QColor(252, 252, 252)}, {{12, 20}, QColor(219, 219, 219)}, {{8, 0}, CurvedGrey}}},
        LookCase{"BlueHot",
                 5,
                 Look::HotLower,
                 {{{12, 1}, QColor(233, 245, 255)}, {{12, 20}, QColor(151, 198, 243)}}},
        LookCase{"BluePressedUpper",
                 5,
                 Look::PressedUpper,
                 {{{12, 1}, QColor(158, 210, 255)}, {{12, 20}, QColor(151, 198, 243)}}},
        LookCase{"BluePressedLower",
                 5,
                 Look::PressedLower,
                 {{{12, 1}, QColor(233, 245, 255)}, {{12, 20}, QColor(61, 149, 233)}}},
        LookCase{"BlueOpaqueCorners", 5, Look::Normal, {{{0, 0}, Face}}, false, true},
        // 6: flat until hovered, then the blue gradients in a double outline.
        LookCase{"FlatBlueNormal", 6, Look::Normal, {{{12, 1}, Container}, {{12, 20}, Container}}},
        LookCase{"FlatBlueHot",
                 6,
                 Look::HotUpper,
                 {{{8, 0}, QColor(83, 156, 234)}, {{8, 1}, White}, {{12, 20}, QColor(151, 198, 243)}}},
        LookCase{"FlatBluePressedLower", 6, Look::PressedLower, {{{12, 20}, QColor(61, 149, 233)}}},
        // 7: dark glass.
        LookCase{"GlassNormal", 7, Look::Normal, {{{12, 20}, Container}}},
        LookCase{"GlassHot", 7, Look::HotUpper, {{{8, 0}, QColor(0, 0, 0)}, {{12, 20}, QColor(18, 19, 32)}}},
        LookCase{"GlassPressedUpper",
                 7,
                 Look::PressedUpper,
                 {{{12, 20}, QColor(18, 19, 32)}, {{12, 5}, QColor(97, 132, 211), 3}}},
        LookCase{"GlassPressedLower", 7, Look::PressedLower, {{{12, 20}, QColor(22, 51, 156)}}},
        // 8: pale blue with lit halves.
        LookCase{"PaleBlueNormal",
                 8,
                 Look::Normal,
                 {{{12, 1}, QColor(229, 240, 255)},
                  {{12, 20}, QColor(207, 223, 243)},
                  {{8, 0}, QColor(107, 151, 202)}}},
        LookCase{"PaleBlueToolbarNormal", 8, Look::Normal, {{{12, 1}, Container}}, true},
        LookCase{"PaleBlueHotUpper",
                 8,
                 Look::HotUpper,
                 {{{12, 2}, QColor(255, 252, 220)},
                  {{12, 10}, QColor(255, 217, 117)},
                  {{12, 25}, QColor(213, 228, 246), 3}}},
        LookCase{"PaleBlueHotLower",
                 8,
                 Look::HotLower,
                 {{{12, 22}, QColor(255, 250, 211), 2},
                  {{12, 30}, QColor(255, 217, 117)},
                  {{12, 5}, QColor(226, 238, 254), 3}}},
        LookCase{"PaleBluePressedUpper",
                 8,
                 Look::PressedUpper,
                 {{{12, 2}, QColor(195, 185, 164), 2}, {{12, 10}, QColor(255, 167, 56)}}},
        LookCase{"PaleBluePressedLower",
                 8,
                 Look::PressedLower,
                 {{{12, 22}, QColor(198, 187, 162), 2}, {{12, 30}, QColor(255, 167, 56)}}},
        // 9: flat until hovered, then yellow and orange.
        LookCase{"YellowNormal", 9, Look::Normal, {{{12, 5}, Container}}},
        LookCase{"YellowHot",
                 9,
                 Look::HotLower,
                 {{{8, 2}, QColor(255, 252, 220)}, {{12, 20}, QColor(255, 217, 117)}}},
        LookCase{"YellowPressedUpper",
                 9,
                 Look::PressedUpper,
                 {{{8, 2}, QColor(192, 184, 164), 3}, {{12, 20}, QColor(255, 217, 117)}}},
        LookCase{"YellowPressedLower", 9, Look::PressedLower, {{{12, 20}, QColor(255, 167, 56)}}},
        // 10: two flat framed buttons.
        LookCase{"TwoButtonsNormal",
                 10,
                 Look::Normal,
                 {{{12, 1}, QColor(225, 225, 225)},
                  {{12, 25}, QColor(225, 225, 225)},
                  {{12, 0}, QColor(173, 173, 173)},
                  {{12, 19}, QColor(173, 173, 173)},
                  {{12, 20}, Container},
                  {{12, 21}, QColor(173, 173, 173)}}},
        LookCase{"TwoButtonsDisabled",
                 10,
                 Look::Disabled,
                 {{{12, 1}, QColor(210, 210, 210)}, {{12, 0}, QColor(191, 191, 191)}}},
        LookCase{"TwoButtonsHotUpper",
                 10,
                 Look::HotUpper,
                 {{{12, 1}, QColor(229, 241, 251)},
                  {{12, 0}, QColor(0, 120, 215)},
                  {{12, 19}, QColor(0, 120, 215)},
                  {{12, 25}, QColor(225, 225, 225)},
                  {{12, 21}, QColor(173, 173, 173)}}},
        LookCase{"TwoButtonsHotLower",
                 10,
                 Look::HotLower,
                 {{{12, 25}, QColor(229, 241, 251)},
                  {{12, 21}, QColor(0, 120, 215)},
                  {{12, 1}, QColor(225, 225, 225)},
                  {{12, 0}, QColor(173, 173, 173)}}},
        LookCase{"TwoButtonsPressedUpper",
                 10,
                 Look::PressedUpper,
                 {{{12, 1}, QColor(204, 228, 247)}, {{12, 0}, QColor(0, 84, 153)}}},
        LookCase{"TwoButtonsPressedLower", 10, Look::PressedLower, {{{12, 25}, QColor(204, 228, 247)}}},
        LookCase{
            "TwoButtonsToolbarNormal", 10, Look::Normal, {{{12, 1}, Container}, {{12, 0}, Container}}, true},
        LookCase{"TwoButtonsToolbarHot",
                 10,
                 Look::HotUpper,
                 {{{12, 1}, QColor(201, 224, 247)},
                  {{12, 0}, QColor(164, 206, 249)},
                  {{12, 25}, QColor(232, 239, 247)}},
                 true},
        LookCase{"TwoButtonsToolbarPressed",
                 10,
                 Look::PressedUpper,
                 {{{12, 1}, QColor(173, 207, 242)}, {{12, 0}, QColor(98, 162, 228)}},
                 true}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// Where the arrows' bitmaps go: a third of the width wide, half as high, placed from the
// width and the middle row.
struct ArrowCase {
    const char* name;
    QSize size;
    Look look;
    // The top left corner of the arrow's bitmap, not of its visible pixels, which start one column
    // further right. The same holds for down.
    QPoint up;
    QPoint down;
};

class UpDownArrows : public UpDownPaintFixture, public ::testing::WithParamInterface<ArrowCase> {};

// Finds each arrow by its blue pixels and compares their bounding box with the expected place. It
// uses style 0, whose face and edge colours in the look table contain no pure blue, so only the
// arrows match.
TEST_P(UpDownArrows, TheArrowsSitWhereTheSizeAndThePressPutThem)
{
    const ArrowCase& c = GetParam();
    zqUpDown* spin = Make(0, c.size);
    Drive(spin, c.look);
    const QImage image = spin->surfaceImage();
    Finish(spin, c.look);
    // The first row of the lower half, which splits the search so that each box holds one arrow. A
    // height of 18 gives 9, so the searches cover rows 0 to 8 and 9 to 17.
    const int middle = c.size.height() / 2;
    // Both triangles leave the left column of their 6 × 3 bitmaps open.
    EXPECT_EQ(InkBox(image, Blue, 0, middle - 1), QRect(c.up + QPoint(1, 0), QSize(5, 3)));
    // For SmallPressedLower, down is (6, 13), so the blue box must start at (7, 13) and cover
    // columns 7 to 11 and rows 13 to 15.
    EXPECT_EQ(InkBox(image, Blue, middle, c.size.height() - 1), QRect(c.down + QPoint(1, 0), QSize(5, 3)));
}

// Small gives the resting places that the two pressed rows are read against. Pressing the upper
// half moves its arrow from (5, 3) to (6, 4), one pixel right and one down, while the lower arrow
// stays at (5, 12); pressing the lower half does the reverse.
INSTANTIATE_TEST_SUITE_P(
    Table, UpDownArrows,
    ::testing::Values(ArrowCase{"ToolbarButton", QSize(15, 38), Look::Normal, {4, 7}, {4, 28}},
                      ArrowCase{"Small", QSize(17, 18), Look::Normal, {5, 3}, {5, 12}},
                      ArrowCase{"SmallPressedLower", QSize(17, 18), Look::PressedLower, {5, 3}, {6, 13}},
                      ArrowCase{"SmallPressedUpper", QSize(17, 18), Look::PressedUpper, {6, 4}, {5, 12}}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

// Style 3 lights up with two orange bands along the top and the bottom edge only.
TEST_F(UpDownPaintFixture, TheLightCurvedHotLookAddsOrangeBands)
{
    const QImage normal = LookOf(3, Look::Normal);
    const QImage hot = LookOf(3, Look::HotUpper);
    // Rows 6 to 33, arrows included, must be identical in both pictures, so the hover may change
    // only the six rows at the top and the six at the bottom.
    EXPECT_EQ(hot.copy(0, 6, W, 28), normal.copy(0, 6, W, 28));
    for (const int row : {2, 36}) {
        const QColor band = hot.pixelColor(8, row);
        // Strong red with reduced blue tells the band from the normal look. White would fail on
        // its blue of 255, and the grey (226, 223, 214) that the table expects near the bottom
        // would fail on red and blue alike.
        EXPECT_GE(band.red(), 248) << "row " << row;
        EXPECT_LT(band.blue(), 200) << "row " << row;
    }
}

TEST_F(UpDownPaintFixture, EveryStyleDrawsGreyArrowsWhenDisabled)
{
    // Covers the styles by number, so the upper bound has to grow when a style is added. Blue must
    // be gone from the whole picture, while the grey is looked for in rows 0 to 18, above the
    // seam.
    for (int style = 0; style <= 10; ++style) {
        const QImage image = LookOf(style, Look::Disabled);
        EXPECT_TRUE(InkBox(image, Blue, 0, H - 1).isEmpty()) << "style " << style;
        EXPECT_FALSE(InkBox(image, QColor(150, 150, 150), 0, 18).isEmpty()) << "style " << style;
    }
}

// Make sets a blue fore colour, so finding white or dark blue in the arrow rows shows that these
// styles do not take their arrows from it. Style 7 is checked on the upper arrow, style 8 on the
// lower one in three looks.
TEST_F(UpDownPaintFixture, GlassAndPaleBlueHaveArrowsOfTheirOwnColour)
{
    EXPECT_FALSE(InkBox(LookOf(7, Look::HotUpper), White, 8, 10).isEmpty());
    for (const Look look : {Look::Normal, Look::HotUpper, Look::PressedLower})
        EXPECT_FALSE(InkBox(LookOf(8, look), QColor(21, 66, 139), 30, 32).isEmpty());
}

// Styles 8 and 10 light the half under the pointer and move the light with it.
TEST_F(UpDownPaintFixture, TheHotLookFollowsThePointerFromHalfToHalf)
{
    for (const int style : {8, 10}) {
        // Both pictures come from one living control rather than from two LookOf calls, because
        // the change from half to half is what is being tested.
        zqUpDown* spin = Make(style);
        QTest::mouseMove(spin, LowerPoint);
        const QImage lower = spin->surfaceImage();
        QTest::mouseMove(spin, UpperPoint);
        const QImage upper = spin->surfaceImage();
        // Compares rows 0 to 18 and then rows 21 to 39, leaving out the seam. Both halves must
        // differ: a control that lit the new half but kept the old one lit would fail in the half
        // the pointer left.
        EXPECT_NE(lower.copy(0, 0, W, 19), upper.copy(0, 0, W, 19)) << "style " << style;
        EXPECT_NE(lower.copy(0, 21, W, 19), upper.copy(0, 21, W, 19)) << "style " << style;
        delete spin;
    }
}

TEST_F(UpDownPaintFixture, TheFaceFollowsASystemBackColour)
{
    zqUpDown* spin = Make(0);
    // Not a plain RGB value: the test expects the control to resolve it to the palette's Button
    // colour, and to do so again after the palette changes.
    spin->setBackColor(0x8000000F);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, QColor(10, 120, 30));
    QApplication::setPalette(palette);
    spin->Refresh();
    // The colour is read into a local so that the palette can be reset before the check.
    const QColor face = spin->surfaceImage().pixelColor(12, 5);
    // The palette belongs to the whole application, so the test's green must not reach later
    // tests. A default palette carries none of the roles set above.
    QApplication::setPalette(QPalette());
    EXPECT_EQ(face, QColor(10, 120, 30));
}

} // namespace zq_up_down_paint_test
