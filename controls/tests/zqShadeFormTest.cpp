/*
 * Checks a hidden marker widget that paints a colour fade into the kept picture of its parent
 * window, or of a box when one is the target. The fixture tests set properties on the marker and
 * read pixels back through PersistentSurface, mostly without painting the window itself. Colour
 * setters are expected to paint at once, while Refresh is expected to wait for the event loop, so
 * those tests let it run first. The parameterised test at the end compares one-axis fades, pixel
 * by pixel, with a full-size fade painted directly by PaintFade.
 */
#include "controls/zqShadeForm.h"

#include "controls/tests/PixelChecks.h"
#include "platform/testing/QtPrinters.h"
#include "platform/text/Format.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace zq_shade_form_test {

using GdiPaint::RGB;
using GdiPaint::RgbColor;

using pixel_checks::At;
using pixel_checks::Near;

namespace {

constexpr RgbColor White = RGB(255, 255, 255);
constexpr RgbColor Black = RGB(0, 0, 0);
constexpr RgbColor Red = RGB(255, 0, 0);
constexpr RgbColor Blue = RGB(0, 0, 255);
constexpr RgbColor Green = RGB(0, 255, 0);

// Lets the event loop run until the deferred paint has happened.
void LetPendingPaintRun()
{
    // qWait handles events while it waits, so a short timer can fire; a plain sleep would block
    // it.
    QTest::qWait(20);
}

// A shown window with the marker on it.
class ShadeForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        // The odd height matters: half of 301 is 150.5, which the FadeDouble test uses to check
        // the rounding.
        window->resize(200, 301);
        QPalette palette = window->palette();
        // A colour no test here paints with, so a pixel of 1, 2, 3 shows the bare window
        // background.
        palette.setColor(QPalette::Window, QColor(1, 2, 3));
        window->setPalette(palette);
        // The window owns the marker as its Qt parent, so the raw pointer is valid as long as the
        // window is.
        marker = new zqShadeForm(window.get());
        window->show();
    }

    QImage Picture() const { return PersistentSurface::Picture(window.get()); }

    std::unique_ptr<QWidget> window;
    zqShadeForm* marker = nullptr;
};

} // namespace

TEST_F(ShadeForm, ColourSettersPaintTheWindowAtOnce)
{
    marker->setColorB(Black);
    marker->setColorA(White);
    EXPECT_EQ(At(Picture(), 0, 150), White);
    // From white to black over 200 columns is about 1.3 levels a column, so the last column may
    // stop a step short of colour B; hence the tolerance.
    EXPECT_TRUE(Near(At(Picture(), 199, 150), Black, 3));
    EXPECT_EQ(At(window->grab().toImage(), 0, 150), White) << "the window shows its picture";

    marker->setFadeType(1);
    EXPECT_EQ(At(Picture(), 100, 0), White);
    EXPECT_TRUE(Near(At(Picture(), 100, 300), Black, 3));
}

TEST_F(ShadeForm, FourCornersTakeTheTriColours)
{
    // The corner colours go in before the fade type is switched to 2, so the last setter paints
    // with all four in place.
    marker->setTriColorTL(Red);
    marker->setTriColorTR(Green);
    marker->setTriColorBL(Blue);
    marker->setTriColorBR(White);
    marker->setFadeType(2);
    EXPECT_EQ(At(Picture(), 0, 0), Red);
    EXPECT_TRUE(Near(At(Picture(), 199, 0), Green, 3));
    EXPECT_TRUE(Near(At(Picture(), 0, 300), Blue, 3));
    EXPECT_TRUE(Near(At(Picture(), 199, 300), White, 3));
}

TEST_F(ShadeForm, FadeDoubleSplitsAtTheMiddleTakenToEven)
{
    marker->setColorA(White);
    marker->setColorB(Black);
    marker->setFadeType(1);
    marker->setFadeDouble(true);
    EXPECT_EQ(At(Picture(), 100, 0), White);
    // Row 150 is where the second half starts, so it has the full colour B. Rounding half up would
    // move the split to row 151.
    EXPECT_EQ(At(Picture(), 100, 150), Black) << "150.5 goes to the even 150";
    EXPECT_NE(At(Picture(), 100, 149), Black);
    EXPECT_TRUE(Near(At(Picture(), 100, 300), White, 3));
}

TEST_F(ShadeForm, OtherFadeTypesLeaveThePictureAsItWas)
{
    // Both colours are red, so the picture is red all over before type 7, which is not a known
    // fade, is set.
    marker->setColorA(Red);
    marker->setColorB(Red);
    marker->setFadeType(7);
    EXPECT_EQ(At(Picture(), 100, 100), Red);
}

TEST_F(ShadeForm, RefreshPaintsOnceTheEventLoopRuns)
{
    marker->setColorA(Red);
    marker->setColorB(Red);
    // Drops what the two setters painted, so red seen later must come from Refresh.
    PersistentSurface::Clear(window.get());
    marker->Refresh();
    EXPECT_EQ(At(Picture(), 100, 100), RGB(1, 2, 3)) << "nothing before the loop runs";
    LetPendingPaintRun();
    EXPECT_EQ(At(Picture(), 100, 100), Red);
}

TEST_F(ShadeForm, RefreshThenColourSetPaintsTwice)
{
    marker->Refresh();
    marker->setColorA(Red);
    marker->setColorB(Red);
    EXPECT_EQ(At(Picture(), 100, 100), Red) << "the set paints at once";
    // The set did not cancel the pending paint. With its picture cleared, red can come back only
    // from the timer, which uses the colours set after Refresh was called.
    PersistentSurface::Clear(window.get());
    LetPendingPaintRun();
    EXPECT_EQ(At(Picture(), 100, 100), Red) << "and the timer paints once more";
}

TEST_F(ShadeForm, DisabledMarkerClearsTheWindow)
{
    marker->setColorA(Red);
    marker->setColorB(Red);
    marker->setEnabled(false);
    EXPECT_EQ(At(Picture(), 100, 100), RGB(1, 2, 3));
    marker->setEnabled(true);
    EXPECT_EQ(At(Picture(), 100, 100), Red);

    // Qt disables the children along with the window, so the marker has to tell its own disabling,
    // which clears the picture, from one it inherits.
    window->setEnabled(false);
    EXPECT_EQ(At(Picture(), 100, 100), Red) << "a disabled window keeps its background";
    marker->setColorA(Blue);
    EXPECT_EQ(At(Picture(), 0, 100), Blue);
}

TEST_F(ShadeForm, PictureBoxTargetGetsAFrameForEveryFadeType)
{
    auto* box = new QWidget(window.get());
    box->setGeometry(10, 10, 60, 40);
    box->show();
    // The target is switched before any colour is set, because a colour set earlier would paint
    // the window at once and break the last check.
    marker->setDestinasjon(1);
    marker->setColorA(White);
    marker->setColorB(White);
    marker->setBoxName(box);
    marker->setBorderColor(Red);
    marker->setBorder(true);
    marker->setFadeType(2);
    LetPendingPaintRun();
    const QImage picture = PersistentSurface::Picture(box);
    for (const QPoint& p : {QPoint(0, 0), QPoint(59, 0), QPoint(59, 39), QPoint(0, 39), QPoint(30, 39)})
        EXPECT_EQ(At(picture, p.x(), p.y()), Red) << p.x() << "," << p.y();
    EXPECT_NE(At(picture, 30, 20), Red);
    EXPECT_EQ(At(Picture(), 100, 100), RGB(1, 2, 3)) << "the window is left alone";
}

// With no box given the paint is dropped; it does not fall back to the window.
TEST_F(ShadeForm, PictureBoxTargetWithoutBoxPaintsNothing)
{
    marker->setDestinasjon(1);
    marker->setColorA(Red);
    marker->Refresh();
    LetPendingPaintRun();
    EXPECT_EQ(At(Picture(), 100, 100), RGB(1, 2, 3));
}

TEST_F(ShadeForm, ColoursFollowTheCurrentScheme)
{
    // The application palette is shared by the whole process, so it is put back before the checks
    // and later tests don't inherit it.
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(12, 34, 56));
    QGuiApplication::setPalette(palette);
    marker->setColorB(0x8000000F);
    marker->setColorA(0x8000000F);
    const RgbColor painted = At(Picture(), 100, 100);
    QGuiApplication::setPalette(saved);
    EXPECT_EQ(painted, RGB(12, 34, 56));
    EXPECT_EQ(marker->ColorA(), 0x8000000Fu) << "the stored colour stays the system colour";
}

TEST_F(ShadeForm, MarkerKeepsItsSizeAndStaysHidden)
{
    marker->resize(100, 80);
    EXPECT_EQ(marker->size(), QSize(29, 29));
    // A child made before its window is shown would normally appear with it, so the marker must
    // hide itself explicitly.
    EXPECT_FALSE(marker->isVisible());
}

namespace {

struct OneAxisFade {
    const char* name;
    int fadeType;
    bool fadeDouble;
    QSize size;
};

class ShadeFormOneAxis : public ::testing::TestWithParam<OneAxisFade> {};

// The fade as a painter of the whole window makes it.
QImage WholeFade(const OneAxisFade& fade, const zqKontrollerFelles::FadeColors& colours)
{
    QImage picture = GdiPaint::MemoryBitmap(fade.size.width(), fade.size.height());
    QPainter dc(&picture);
    // The split lies on the fade's own axis and rounds half to even: a width of 201 gives 100.5
    // and so 100, a width of 203 gives 101.5 and so 102.
    const int extent = fade.fadeType == 0 ? fade.size.width() : fade.size.height();
    zqKontrollerFelles::PaintFade(dc, fade.fadeType, fade.fadeDouble, int(platform::RoundHalfEven(extent / 2.0)),
                                  {0, 0, fade.size.width(), fade.size.height()}, colours);
    return picture;
}

} // namespace

// A two-colour fade is kept as one line stretched across the window: every reader of the
// window's picture, and its paint, must still see the very pixels of the whole fade.
TEST_P(ShadeFormOneAxis, EveryReaderSeesThePixelsOfTheWholeFade)
{
    const OneAxisFade& fade = GetParam();
    QWidget window;
    window.resize(fade.size);
    auto* marker = new zqShadeForm(&window);
    window.show();
    // Setters paint at once on an enabled marker; disabled, it takes all the settings first and
    // paints them together when enabled again.
    marker->setEnabled(false);
    marker->setColorA(RGB(250, 10, 40));
    marker->setColorB(RGB(5, 200, 90));
    marker->setFadeType(fade.fadeType);
    marker->setFadeDouble(fade.fadeDouble);
    marker->setEnabled(true);
    zqKontrollerFelles::FadeColors colours;
    colours.colorA = RGB(250, 10, 40);
    colours.colorB = RGB(5, 200, 90);
    const QImage expected = WholeFade(fade, colours);

    EXPECT_EQ(PersistentSurface::Kept(&window), expected);
    EXPECT_EQ(PersistentSurface::Picture(&window), expected);
    // Off the origin and smaller than each of the sizes, so a copy taken from the wrong offset
    // shows up.
    const QRect area(7, 5, 31, 23);
    EXPECT_EQ(PersistentSurface::Picture(&window, area), expected.copy(area)) << "what a control on it copies";
    // QImage counts images of different formats as unequal, so the grab is converted first.
    EXPECT_EQ(window.grab().toImage().convertToFormat(QImage::Format_RGB32), expected) << "what the window shows";
}

INSTANTIATE_TEST_SUITE_P(Fades, ShadeFormOneAxis,
                         ::testing::Values(OneAxisFade{"Across", 0, false, {203, 57}},
                                           OneAxisFade{"Down", 1, false, {64, 301}},
                                           OneAxisFade{"AcrossAndBack", 0, true, {201, 40}},
                                           OneAxisFade{"DownAndBack", 1, true, {50, 300}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace zq_shade_form_test
