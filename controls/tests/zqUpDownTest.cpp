/*
 * Drives a real spin-button control in a shown window with synthetic mouse input and compares the
 * signals it raises with an ordered log. The fixture connects the logger before the window is
 * shown and clears the log at the end of its set-up, so a test sees what its own actions cause.
 * Time moves when a test advances the manual clock, which makes repeat, hover polling and fading
 * exact to the millisecond. Pictures of the control are compared with one taken earlier in the
 * same test, so no expected image is stored. The two tables cover stepping by clicks and setting
 * the value from code, which follow different rules for reporting a change.
 */
#include "controls/zqUpDown.h"
#include "controls/KontrollFadeIn.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The points of the two halves used by the tests (the control is 17 × 18).
constexpr QPoint Upper(8, 4);
// Both points stay well clear of the boundary between the halves. The boundary itself is checked
// separately through HalfAt.
constexpr QPoint Lower(8, 14);

// A window with one spin-button pair whose events are logged in order, on a clock the
// test moves by hand.
class UpDownFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record of which control holds the mouse button is reached without a control
        // instance, so it outlives a single test. Ending it both here and in TearDown keeps a test
        // that stops halfway from disturbing the next one.
        zqKontrollerFelles::MouseDownEnd();
        form.resize(200, 100);
        spin = new zqUpDown(&form);
        spin->setObjectName(QStringLiteral("udTest"));
        spin->setGeometry(50, 30, 17, 18);
        log(spin);
        form.show();
        // Hover and the cursor position need a window that is really on screen. When the assertion
        // fails, SetUp returns here and the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // No button stays held from an earlier test.
        QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(5, 5));
        // Parks the pointer at (5, 5), outside the control, which begins at (50, 30). Each test
        // thus starts without hover.
        QTest::mouseMove(&form, QPoint(5, 5));
        // Showing the window and moving the pointer may already have raised signals. Dropping them
        // lets tests compare the whole list instead of searching in it.
        events.clear();
    }
    void TearDown() override { zqKontrollerFelles::MouseDownEnd(); }

    void log(zqUpDown* target)
    {
        // Builds one slot per event name. The inner lambda keeps the bare pointer, which is sound
        // because the names passed in are string literals and live as long as the program. A left
        // press is logged as "MouseDown 1", a right one as "MouseDown 2".
        const auto mouse = [this](const char* event) {
            return [this, event](int button, int, float, float) {
                events << QStringLiteral("%1 %2").arg(QLatin1String(event)).arg(button);
            };
        };
        QObject::connect(target, &zqUpDown::Change, [this] { events << QStringLiteral("Change"); });
        QObject::connect(target, &zqUpDown::UpClick, [this] { events << QStringLiteral("UpClick"); });
        QObject::connect(target, &zqUpDown::DownClick, [this] { events << QStringLiteral("DownClick"); });
        QObject::connect(target, &zqUpDown::MouseLeave, [this] { events << QStringLiteral("MouseLeave"); });
        QObject::connect(target, &zqUpDown::MouseDown, mouse("MouseDown"));
        QObject::connect(target, &zqUpDown::MouseUp, mouse("MouseUp"));
    }

    // A click as the user makes it: the pointer comes over the control first.
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        point(at);
        QTest::mouseClick(spin, button, {}, at);
    }
    // Leaves the button down, so the caller decides how long it is held by advancing the clock and
    // must send the release itself.
    void press(QPoint at)
    {
        point(at);
        QTest::mousePress(spin, Qt::LeftButton, {}, at);
    }
    void point(QPoint at)
    {
        // Sets the real cursor as well as sending a move, because the hover poll looks at where
        // the cursor is and not at the last event. With the move alone the poll could find the
        // pointer gone and raise MouseLeave.
        QCursor::setPos(spin->mapToGlobal(at));
        QTest::mouseMove(spin, at);
    }
    // Sends the move straight to the control with a button state of the caller's choice. That
    // allows a move with the left button held without a press on this control, and positions
    // outside its rectangle, as when dragging off it.
    void sendMove(QPoint at, Qt::MouseButtons buttons)
    {
        QCursor::setPos(spin->mapToGlobal(at));
        QMouseEvent move(QEvent::MouseMove, QPointF(at), spin->mapToGlobal(QPointF(at)), Qt::NoButton,
                         buttons, Qt::NoModifier);
        QApplication::sendEvent(spin, &move);
    }

    int count(const QString& event) const { return int(events.count(event)); }

    // Declared before the window so that it is destroyed after it. Members go in reverse order:
    // the window deletes its child control first, while the event list and the clock still exist
    // for anything raised on the way out.
    ManuellKlokke clock;
    QStringList events;
    QWidget form;
    zqUpDown* spin = nullptr;
};

} // namespace

TEST_F(UpDownFixture, ALeftClickOnTheUpperHalfRaisesMouseDownChangeMouseUpUpClick)
{
    // The value steps on the press, so Change comes before MouseUp, while UpClick waits for the
    // release.
    click(Upper);
    EXPECT_EQ(events, (QStringList{"MouseDown 1", "Change", "MouseUp 1", "UpClick"}));
    EXPECT_EQ(spin->Value(), 1);
}

TEST_F(UpDownFixture, TheHalvesMeetBelowTheMiddleRowOfAnOddHeight)
{
    // With 19 rows, numbered 0 to 18, the middle row is 9 and belongs to the upper half. 9.5 still
    // lies within row 9, so the lower half begins at 10.
    spin->resize(17, 19);
    EXPECT_EQ(spin->HalfAt(9), zqUpDown::Half::Upper);
    EXPECT_EQ(spin->HalfAt(9.5F), zqUpDown::Half::Upper);
    EXPECT_EQ(spin->HalfAt(10), zqUpDown::Half::Lower);
}

// Stepping by clicks: value, bounds, step and wrap before; the clicks; the value after.
struct SteppingCase {
    const char* name;
    qint32 min;
    qint32 max;
    double value;
    double increment;
    bool wrap;
    QPoint half;
    int clicks;
    double expected;
};

class UpDownStepping : public UpDownFixture, public ::testing::WithParamInterface<SteppingCase> {};

TEST_P(UpDownStepping, ClicksStepTheValueWithinTheBounds)
{
    const SteppingCase& c = GetParam();
    // The bounds are opened wide before the value is set, then narrowed around it. This lets a
    // case start outside its bounds: BelowMinGoesUpOneStep keeps 10 although the minimum becomes
    // 13, since changing a bound does not move the value.
    spin->setMax(100000);
    spin->setMin(-100000);
    spin->setValue(c.value);
    spin->setMin(c.min);
    spin->setMax(c.max);
    spin->setIncrement(c.increment);
    spin->setWrap(c.wrap);
    events.clear();
    for (int i = 0; i < c.clicks; ++i)
        click(c.half);
    EXPECT_EQ(spin->Value(), c.expected);
    // A click also reports when the value stays put, as with a zero step or at a bound. Setting
    // the same value from code is silent instead, see the other table.
    EXPECT_EQ(count("Change"), c.clicks) << "every click reports a Change, also at a bound";
}

// A step past a bound lands on a bound and carries no remainder. From 8 with step 5 in 2 to 10,
// the sum 13 gives 10 without wrap and 2 with it. Below the minimum the directions differ: 10 with
// minimum 13 goes up to 11, still outside, but down goes to 13, because 9 is under the minimum.
INSTANTIATE_TEST_SUITE_P(
    Table, UpDownStepping,
    ::testing::Values(SteppingCase{"UpByOne", 0, 10, 3, 1, false, Upper, 2, 5},
                      SteppingCase{"DownByOne", 0, 10, 3, 1, false, Lower, 2, 1},
                      SteppingCase{"UpStopsAtMax", 0, 10, 10, 1, false, Upper, 1, 10},
                      SteppingCase{"DownStopsAtMin", 0, 10, 0, 1, false, Lower, 3, 0},
                      SteppingCase{"UpWrapsToMin", 0, 59, 59, 1, true, Upper, 1, 0},
                      SteppingCase{"DownWrapsToMax", 0, 59, 0, 1, true, Lower, 1, 59},
                      SteppingCase{"BigStepStopsAtMax", 0, 10, 8, 5, false, Upper, 1, 10},
                      SteppingCase{"BigStepWrapsToMin", 2, 10, 8, 5, true, Upper, 1, 2},
                      SteppingCase{"BigStepDownStopsAtMin", 0, 10, 3, 2, false, Lower, 2, 0},
                      SteppingCase{"ZeroStepKeepsTheValue", 0, 10, 4, 0, false, Upper, 3, 4},
                      SteppingCase{"BelowMinGoesUpOneStep", 13, 9999, 10, 1, false, Upper, 1, 11},
                      SteppingCase{"BelowMinGoesDownToMin", 13, 9999, 10, 1, false, Lower, 1, 13},
                      SteppingCase{"FractionalStep", 0, 10, 0, 0.5, false, Upper, 3, 1.5}),
    [](const ::testing::TestParamInfo<SteppingCase>& info) { return std::string(info.param.name); });

TEST_F(UpDownFixture, TenthsAddUpInDoublePrecision)
{
    spin->setIncrement(0.1);
    for (int i = 0; i < 10; ++i)
        click(Upper);
    // The expected value is added up the same way, since 0.1 has no exact binary form and ten
    // additions end just below 1. The second check would fail if the control rounded, or
    // multiplied the step by a count.
    double sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += 0.1;
    EXPECT_EQ(spin->Value(), sum);
    EXPECT_NE(spin->Value(), 1.0);
}

TEST_F(UpDownFixture, ANegativeIncrementIsKeptAsOne)
{
    // A negative step becomes 1, not its absolute value 2. Zero is accepted as it stands, and the
    // ZeroStepKeepsTheValue case depends on that.
    spin->setIncrement(-2);
    EXPECT_EQ(spin->Increment(), 1);
    spin->setIncrement(0);
    EXPECT_EQ(spin->Increment(), 0);
}

// Setting Value from code: held to the bounds and reported; the same value raises nothing.
struct SetValueCase {
    const char* name;
    qint32 min;
    qint32 max;
    double set;
    double expected;
    int changes;
};

class UpDownSetValue : public UpDownFixture, public ::testing::WithParamInterface<SetValueCase> {};

TEST_P(UpDownSetValue, ValueFromCodeIsHeldToTheBounds)
{
    const SetValueCase& c = GetParam();
    // Every case starts from 5, set before the bounds are narrowed, so the Change it raises falls
    // before the log is cleared.
    spin->setValue(5);
    spin->setMin(c.min);
    spin->setMax(c.max);
    events.clear();
    spin->setValue(c.set);
    EXPECT_EQ(spin->Value(), c.expected);
    EXPECT_EQ(count("Change"), c.changes);
}

// Whether to report is decided on the requested value, before it is held to the bounds.
// HeldBackToTheOldValue asks for 9 with maximum 5: the result equals the old 5, yet one Change is
// raised, while asking for 5 raises none. With minimum 8 and maximum 3 the minimum is applied
// last, so 1 becomes 8.
INSTANTIATE_TEST_SUITE_P(
    Table, UpDownSetValue,
    ::testing::Values(SetValueCase{"AboveMax", 0, 10, 15, 10, 1}, SetValueCase{"BelowMin", 2, 10, -4, 2, 1},
                      SetValueCase{"Inside", 0, 10, 7.25, 7.25, 1}, SetValueCase{"Unchanged", 0, 10, 5, 5, 0},
                      SetValueCase{"HeldBackToTheOldValue", 0, 5, 9, 5, 1},
                      SetValueCase{"MinWinsWhenTheBoundsCross", 8, 3, 1, 8, 1}),
    [](const ::testing::TestParamInfo<SetValueCase>& info) { return std::string(info.param.name); });

TEST_F(UpDownFixture, ARightClickStepsNothingAndRaisesNoClick)
{
    click(Lower, Qt::RightButton);
    EXPECT_EQ(events, (QStringList{"MouseDown 2", "MouseUp 2"}));
    click(Upper);
    events.clear();
    click(Upper, Qt::RightButton);
    EXPECT_EQ(events, (QStringList{"MouseDown 2", "MouseUp 2"}))
        << "not even after a left press set the direction";
    EXPECT_EQ(spin->Value(), 1);
}

TEST_F(UpDownFixture, ADoubleClickOnTheLowerHalfStepsTwice)
{
    spin->setValue(5);
    events.clear();
    // The platform's double click: press, release, double-click press, release.
    click(Lower);
    // The second press arrives as a double-click event and must step like an ordinary one: 5 to 4
    // with the first click, then 3. If it were ignored, fast clicking would lose every other step.
    QTest::mouseDClick(spin, Qt::LeftButton, {}, Lower);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, Lower);
    EXPECT_EQ(spin->Value(), 3);
    EXPECT_EQ(count("Change"), 2);
    EXPECT_EQ(count("DownClick"), 2);
}

TEST_F(UpDownFixture, HeldWithRepeatTheStepsComeFasterAndFaster)
{
    spin->setRepeat(true);
    // Room for the 116 the value reaches, so that the bound does not hide a wrong tick count.
    spin->setMax(1000);
    press(Upper);
    // Ticks at 400 ms, then 100 ms apart up to the 10th (1300 ms), 50 ms apart up to the
    // 25th (2050 ms), 25 ms apart up to the 50th (2675 ms), then every 5 ms.
    const struct {
        int at;
        int ticks;
    } table[] = {{399, 0},   {400, 1},   {499, 1},   {500, 2},   {1300, 10}, {1349, 10}, {1350, 11},
                 {2050, 25}, {2074, 25}, {2075, 26}, {2675, 50}, {2680, 51}, {3000, 115}};
    qint64 now = 0;
    // The rows hold times since the press, while the clock takes a distance, so each row advances
    // by the difference. The pairs around a change of pace, such as 1349 and 1350, pin the exact
    // millisecond. At 3000 ms there are 50 + (3000 - 2675) / 5 = 115 ticks.
    for (const auto& row : table) {
        clock.advance(row.at - now);
        now = row.at;
        // The 1 is the step made by the press itself, which raises no UpClick until the release.
        // The click count therefore equals the ticks alone.
        EXPECT_EQ(spin->Value(), 1 + row.ticks) << "at " << row.at << " ms";
        EXPECT_EQ(count("UpClick"), row.ticks) << "at " << row.at << " ms";
    }
    QTest::mouseRelease(spin, Qt::LeftButton, {}, Upper);
    clock.advance(1000);
    EXPECT_EQ(spin->Value(), 116) << "the release stops the repeat";
}

TEST_F(UpDownFixture, HeldForAMomentTheEventsComeInTheirOrder)
{
    spin->setRepeat(true);
    press(Upper);
    // Covers the ticks at 400, 500 and 600 ms. Each tick raises UpClick before its Change, whereas
    // the press raises only Change and the release only UpClick, so four steps give four of each.
    clock.advance(650);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, Upper);
    EXPECT_EQ(events, (QStringList{"MouseDown 1", "Change", "UpClick", "Change", "UpClick", "Change",
                                   "UpClick", "Change", "MouseUp 1", "UpClick"}));
}

TEST_F(UpDownFixture, TheLowerHalfRepeatsDownwards)
{
    spin->setRepeat(true);
    spin->setValue(10);
    events.clear();
    press(Lower);
    // The press takes 10 to 9, and the ticks at 400 and 500 ms take it to 7.
    clock.advance(500);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, Lower);
    EXPECT_EQ(spin->Value(), 7);
    EXPECT_EQ(count("DownClick"), 3) << "two ticks and the release";
    EXPECT_EQ(count("UpClick"), 0);
}

TEST_F(UpDownFixture, DraggingOffWhileHeldStopsTheRepeatAndTheReleaseRaisesNothing)
{
    spin->setRepeat(true);
    const QImage normal = spin->surfaceImage();
    press(Upper);
    clock.advance(450);
    // Read after the tick at 400 ms. Had the repeat gone on, the next tick at 500 ms would fall
    // inside the following advance and change the value.
    const double reached = spin->Value();
    events.clear();
    sendMove({40, 60}, Qt::LeftButton);
    clock.advance(500);
    EXPECT_EQ(spin->Value(), reached);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {40, 60});
    EXPECT_EQ(events, (QStringList{"MouseLeave"})) << "only the hover poll, finding the pointer gone";
    // The pressed look must be gone as well, although the release came outside the control.
    EXPECT_EQ(spin->surfaceImage(), normal);
}

TEST_F(UpDownFixture, WithoutRepeatAHeldPressStepsOnce)
{
    press(Upper);
    // Long enough for some two dozen repeat ticks if repeating were on.
    clock.advance(2000);
    EXPECT_EQ(spin->Value(), 1);
    EXPECT_FALSE(spin->repeatTimer().Enabled());
    QTest::mouseRelease(spin, Qt::LeftButton, {}, Upper);
}

TEST_F(UpDownFixture, AnotherControlHoldingTheButtonKeepsTheHoverLookAway)
{
    spin->setStyle(5);
    const QImage normal = spin->surfaceImage();
    // Registers the button as held by a control of another name. The move then carries a held left
    // button that this control did not receive, and it must not light up.
    zqKontrollerFelles::MouseDownBegin(1, QStringLiteral("cmdAnnen"));
    sendMove(Upper, Qt::LeftButton);
    EXPECT_EQ(spin->surfaceImage(), normal);
    zqKontrollerFelles::MouseDownEnd();
    sendMove(Upper, Qt::NoButton);
    EXPECT_NE(spin->surfaceImage(), normal);
}

// A drag over the control while another control holds the left button leaves the
// drag-over handler early; the pointer's hover must still work afterwards.
TEST_F(UpDownFixture, ADragOverLeftEarlyDoesNotBlockTheHoverLook)
{
    spin->setStyle(5);
    spin->setOLEDropMode(1);
    QStringList dragEvents;
    QObject::connect(spin, &zqUpDown::OLEDragOver,
                     [&](const QMimeData*, qint32&, int button, int, float x, float y, int state) {
                         dragEvents << QStringLiteral("%1 %2,%3 %4").arg(button).arg(x).arg(y).arg(state);
                     });
    const QImage normal = spin->surfaceImage();
    QMimeData data;
    data.setText(QStringLiteral("x"));
    zqKontrollerFelles::MouseDownBegin(1, QStringLiteral("cmdAnnen"));
    QDragEnterEvent enter(QPoint(8, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(spin, &enter);
    // The host is still told of the drag, with left button, position and state 0. Only the change
    // of look is held back.
    EXPECT_EQ(dragEvents, (QStringList{"1 8,4 0"}));
    EXPECT_EQ(spin->surfaceImage(), normal);
    zqKontrollerFelles::MouseDownEnd();
    // Proves that the early exit left nothing behind that would block later hovering.
    sendMove(Lower, Qt::NoButton);
    EXPECT_NE(spin->surfaceImage(), normal);
}

TEST_F(UpDownFixture, ADragOverLightsTheHalfUnderThePointerAndTheHostChoosesTheEffect)
{
    spin->setStyle(10);
    spin->setOLEDropMode(1);
    // The effect is passed by reference, so the host's 0 travels back to the control, which then
    // leaves the drag event unaccepted.
    QObject::connect(spin, &zqUpDown::OLEDragOver,
                     [](const QMimeData*, qint32& effect, int, int, float, float, int) { effect = 0; });
    const QImage normal = spin->surfaceImage();
    QMimeData data;
    data.setText(QStringLiteral("x"));
    QDragEnterEvent enter(QPoint(8, 14), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(spin, &enter);
    EXPECT_NE(spin->surfaceImage(), normal);
    EXPECT_FALSE(enter.isAccepted()) << "the host refused the drop";
}

TEST_F(UpDownFixture, TheHoverPollRestoresTheNormalLookAndRaisesMouseLeave)
{
    spin->setStyle(5);
    const QImage normal = spin->surfaceImage();
    point(Upper);
    EXPECT_NE(spin->surfaceImage(), normal);
    // Only the cursor moves here. The test sends the control no move or leave event, so it is the
    // poll, run by the advance of 100 ms, that has to notice.
    QCursor::setPos(form.mapToGlobal(QPoint(5, 5)));
    clock.advance(100);
    EXPECT_EQ(spin->surfaceImage(), normal);
    EXPECT_EQ(events, (QStringList{"MouseLeave"}));
}

TEST_F(UpDownFixture, WithSoftStyleTheFirstHotLookFadesIn)
{
    spin->setStyle(10);
    spin->setSoftStyle(true);
    const QImage normal = spin->surfaceImage();
    point(Upper);
    EXPECT_TRUE(spin->fadeIn().Running());
    // The fade starts from the normal look, so the picture is still unchanged before the clock
    // moves.
    EXPECT_EQ(spin->surfaceImage(), normal);
    clock.advance(100);
    EXPECT_FALSE(spin->fadeIn().Running());
    EXPECT_EQ(spin->fadeIn().Alpha(), 150);
    const QImage faded = spin->surfaceImage();
    EXPECT_NE(faded, normal);
    point(Lower);
    EXPECT_FALSE(spin->fadeIn().Running()) << "later moves of the same hover paint at once";
    EXPECT_NE(spin->surfaceImage(), faded) << "the lower button lights up instead";
}

TEST_F(UpDownFixture, APressDuringTheFadeHandsOverToThePressedLook)
{
    spin->setStyle(5);
    spin->setSoftStyle(true);
    point(Upper);
    QTest::mousePress(spin, Qt::LeftButton, {}, Upper);
    const QImage pressed = spin->surfaceImage();
    // Runs past the time the fade would have needed. A fade left running would paint the hover
    // look over the pressed one and change the picture.
    clock.advance(100);
    EXPECT_FALSE(spin->fadeIn().Running());
    EXPECT_EQ(spin->surfaceImage(), pressed);
    EXPECT_EQ(spin->Value(), 1);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, Upper);
}

TEST_F(UpDownFixture, TheToolTipTimeIsKeptWithinItsBounds)
{
    spin->setzqToolTipTime(500);
    EXPECT_EQ(spin->zqToolTipTime(), 1000);
    spin->setzqToolTipTime(40000);
    EXPECT_EQ(spin->zqToolTipTime(), 30000);
}
