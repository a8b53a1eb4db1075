/*
 * Drives a fade that blends a control's hot look over its surface step by step, on a clock the
 * tests advance by hand. FadeVert hosts the fade: hovering starts it, the blends it reports go
 * onto the surface, and a press or a vanished pointer found at a step comes back as a signal that
 * makes the control repaint. The fixture records each blend's alpha, time and resulting red
 * channel. A test moves the pointer, advances the clock and compares these lists with the looks
 * logged by the control.
 */
#include "controls/KontrollFadeIn.h"
#include "controls/KlikkbarKontroll.h"
#include "platform/testing/QtPrinters.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace kontroll_fade_in_test {

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Green = 0xFF00C000;

// A clickable control that rests white, fades its black hot look in and shows green
// while pressed; it logs the looks it paints itself.
class FadeVert : public KlikkbarKontroll {
public:
    // The fade is given a question instead of a value: lastButton_ is read at the moment it asks,
    // so a press noted after the start is still seen at a later step.
    explicit FadeVert(QWidget* parent)
        : KlikkbarKontroll(parent), fade(new KontrollFadeIn(this, [this] { return lastButton_ == 1; }))
    {
        QObject::connect(fade, &KontrollFadeIn::Blended, this,
                         [this](const QImage& image) { ShowSurface(image); });
        QObject::connect(fade, &KontrollFadeIn::PressArrived, this, [this](QPoint at) {
            log << QStringLiteral("hand-over %1,%2").arg(at.x()).arg(at.y());
            DrawLook(1, float(at.x()), float(at.y()), false);
        });
        QObject::connect(fade, &KontrollFadeIn::PointerLeft, this, [this] { RepaintLook(); });
    }

    KontrollFadeIn* fade;
    QStringList log;
    QRgb restingColour = White;
    // Both are read when a hot look starts, so a test must set them before the pointer enters. The
    // defaults give the alphas 0, 10, 20 up to 150.
    int maximum = 150;
    int step = 10;

    void setLastButton(int button) { lastButton_ = button; }
    void repaintLook() { RepaintLook(); }

protected:
    void DrawLook(int button, float x, float y, bool capture) override { DrawState(button, x, y, capture); }
    void PaintResting() override { show(QStringLiteral("resting"), restingColour); }
    // Only starts the fade. The surface keeps its former look until the first blend, one interval
    // later, whereas PaintPressed has already shown its look when it returns.
    bool PaintHot(bool firstOfHover) override
    {
        Q_UNUSED(firstOfHover)
        fade->Start(Solid(Black), maximum, step);
        return false;
    }
    bool PaintPressed() override
    {
        show(QStringLiteral("pressed"), Green);
        return true;
    }
    void LeavesControl() override { fade->HandOver(); }
    void OnMouseDown(const MusArgumenter& mouse) override
    {
        lastButton_ = mouse.Button;
        DrawLook(mouse.Button, mouse.x, mouse.y, true);
    }
    void OnMouseMove(const MusArgumenter& mouse) override { DrawLook(mouse.Button, mouse.x, mouse.y, true); }
    void OnMouseUp(const MusArgumenter& mouse) override { lastButton_ = mouse.Button; }
    void OnDblClick(const MusArgumenter& mouse) override { Q_UNUSED(mouse) }
    void OnClick() override {}

private:
    QImage Solid(QRgb colour) const
    {
        QImage bitmap = NewSurfaceBitmap();
        bitmap.fill(colour);
        return bitmap;
    }
    void show(const QString& what, QRgb colour)
    {
        // The fade has to end before the new look is shown, or its next step would blend black
        // over that look.
        fade->HandOver();
        log << what;
        ShowSurface(Solid(colour));
    }
};

class FadeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        zqKontrollerFelles::MouseDownEnd();
        form.resize(200, 120);
        host = new FadeVert(&form);
        host->setGeometry(40, 30, 60, 24);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Parks the pointer outside the control, which covers x 40 to 99 and y 30 to 53 of the
        // form, so that the next enter() really crosses its edge.
        QTest::mouseMove(&form, QPoint(5, 5));
        host->log.clear();
        // FadeVert connected its own handler in its constructor, and Qt calls handlers in the
        // order they were connected. The surface therefore already holds the new blend when its
        // red is read here.
        QObject::connect(host->fade, &KontrollFadeIn::Blended, [this] {
            alphas << host->fade->Alpha();
            times << clock.now();
            shades << qRed(host->surfaceImage().pixel(30, 12));
        });
    }
    void TearDown() override { zqKontrollerFelles::MouseDownEnd(); }

    void enter() { QTest::mouseMove(host, QPoint(30, 12)); }
    // The pointer goes without the control hearing of it: only the fade's own look finds it gone.
    void pointerAway() { QCursor::setPos(form.mapToGlobal(QPoint(190, 110))); }

    // Declared before the form, so the clock exists before the control and its fade are made and
    // is destroyed after them.
    ManuellKlokke clock;
    QWidget form;
    FadeVert* host = nullptr;
    QList<int> alphas;
    QList<qint64> times;
    QList<int> shades;
};

} // namespace

TEST_F(FadeFixture, TheHotLookBuildsUpInSixteenBlendsFiveMillisecondsApart)
{
    enter();
    EXPECT_TRUE(host->fade->Running());
    EXPECT_EQ(qRed(host->surfaceImage().pixel(30, 12)), 255) << "nothing changes before the first step";
    clock.advance(200);
    QList<int> expectedAlphas;
    QList<qint64> expectedTimes;
    QList<int> expectedShades;
    // Black darkens the previous result each time: alpha 0 leaves 255, alpha 10 gives 245, alpha
    // 20 gives 226. The sixteenth blend falls at 5 * 16 = 80 ms, well within the 200 advanced.
    int shade = 255;
    for (int alpha = 0; alpha <= 150; alpha += 10) {
        expectedAlphas << alpha;
        expectedTimes << 5 * (alpha / 10 + 1);
        // Each blend of black goes over the result of the one before.
        shade = (shade * (255 - alpha) + 127) / 255;
        expectedShades << shade;
    }
    EXPECT_EQ(alphas, expectedAlphas);
    EXPECT_EQ(times, expectedTimes);
    EXPECT_EQ(shades, expectedShades);
    EXPECT_LE(shades.last(), 1) << "after the last step the hot look is in place";
    EXPECT_FALSE(host->fade->Running());
}

TEST_F(FadeFixture, TheStepsFollowMaximumAndStep)
{
    struct Case {
        int maximum;
        int step;
        QList<int> alphas;
    };
    // A maximum that the steps hit exactly is still blended, as 160 shows. By 100 the fade ends at
    // 200, since 300 would pass 255. A step of 0 counts as 1, which makes 41 blends over 205 ms,
    // so 1000 ms is enough for each case.
    const QList<Case> cases{
        {160, 10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160}},
        {255, 100, {0, 100, 200}},
        {40, 0, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}},
    };
    for (const Case& c : cases) {
        host->maximum = c.maximum;
        host->step = c.step;
        alphas.clear();
        enter();
        clock.advance(1000);
        EXPECT_EQ(alphas, c.alphas) << c.maximum << " by " << c.step;
        // Ends the hover, so that enter() in the next round starts a new fade from alpha 0.
        QTest::mouseMove(&form, QPoint(5, 5));
    }
}

TEST_F(FadeFixture, AnInjectedIntervalSpacesTheSteps)
{
    host->fade->setInterval(20);
    enter();
    clock.advance(19);
    EXPECT_TRUE(alphas.isEmpty());
    clock.advance(1);
    clock.advance(40);
    EXPECT_EQ(alphas, (QList<int>{0, 10, 20}));
    EXPECT_EQ(times, (QList<qint64>{20, 40, 60}));
}

TEST_F(FadeFixture, APressDuringTheFadeShowsThePressedLookAndEndsTheFade)
{
    enter();
    // Steps at 5, 10 and 15 ms make three blends; the count must still be three after the press.
    clock.advance(15);
    QTest::mousePress(host, Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(host->surfaceImage().pixel(30, 12), Green);
    clock.advance(200);
    EXPECT_EQ(alphas.size(), 3);
    EXPECT_EQ(host->surfaceImage().pixel(30, 12), Green) << "no blend comes over the pressed look";
    EXPECT_EQ(host->log, QStringList{"pressed"});
    QTest::mouseRelease(host, Qt::LeftButton, {}, QPoint(30, 12));
}

// A press that is the first event over the control starts the fade; the fade's first
// step finds it pending and hands over to the pressed look at the pointer.
TEST_F(FadeFixture, APressPendingAtAStepIsHandedOverToThePressedLook)
{
    enter();
    clock.advance(10);
    // Sets the button without a mouse event, so only the step at 15 ms can discover the press.
    // That step hands over instead of blending, which leaves the two alphas from 5 and 10 ms.
    host->setLastButton(1);
    clock.advance(5);
    EXPECT_EQ(host->log, (QStringList{"hand-over 30,12", "pressed"}));
    EXPECT_EQ(host->surfaceImage().pixel(30, 12), Green);
    EXPECT_FALSE(host->fade->Running());
    EXPECT_EQ(alphas, (QList<int>{0, 10}));
}

TEST_F(FadeFixture, ThePointerFoundGoneEndsTheFadeWithTheRestingLook)
{
    enter();
    clock.advance(20);
    pointerAway();
    // The step at 25 ms would have been the fifth blend; it finds the pointer outside and has the
    // resting look painted instead.
    clock.advance(5);
    EXPECT_EQ(host->log, QStringList{"resting"});
    EXPECT_EQ(host->surfaceImage().pixel(30, 12), White);
    clock.advance(200);
    EXPECT_EQ(alphas.size(), 4);
}

TEST_F(FadeFixture, LeavingDuringTheFadeShowsTheRestingLookAtOnce)
{
    enter();
    clock.advance(30);
    // This time the control gets the leave itself, so the white look is back before the clock
    // moves again. The six blends are those from 5 to 30 ms.
    QTest::mouseMove(&form, QPoint(5, 5));
    EXPECT_EQ(host->surfaceImage().pixel(30, 12), White);
    EXPECT_FALSE(host->fade->Running());
    clock.advance(200);
    EXPECT_EQ(alphas.size(), 6);
}

// Where the surface is transparent the container shows; a blend there must come out as
// the blend over the container's own colour would.
TEST_F(FadeFixture, BlendsOverTransparentPixelsAsOverTheContainer)
{
    host->restingColour = 0x00000000;
    host->maximum = 100;
    host->step = 100;
    // The fade blends over what the surface holds, so the transparent look must be on it before
    // the pointer enters.
    host->repaintLook();
    enter();
    clock.advance(100);
    ASSERT_EQ(alphas, (QList<int>{0, 100}));
    QImage onWhite(host->size(), QImage::Format_ARGB32);
    onWhite.fill(White);
    QPainter dc(&onWhite);
    dc.drawImage(0, 0, host->surfaceImage());
    dc.end();
    // Alpha 0 changes nothing, so black at 100 over white leaves 155. The tolerance of one allows
    // for rounding when the half-transparent surface is laid over white.
    const int expected = (255 * (255 - 100) + 127) / 255;
    EXPECT_NEAR(qRed(onWhite.pixel(30, 12)), expected, 1);
}

} // namespace kontroll_fade_in_test
