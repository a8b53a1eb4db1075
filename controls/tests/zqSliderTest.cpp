/*
 * Checks how the slider behaves apart from its looks: size rules, the mapping between values and
 * track positions, the limits, and the events raised by keys, mouse and wheel. The fixture gathers
 * the slider's events as strings in the order they come, so most tests compare whole sequences and
 * clear the list after their own setup. Mouse tests run press, drag and release in turn, and what
 * follows a release after a delay is reached by advancing the fixture's clock.
 */
#include "controls/tests/zqSliderTest.h"

#include <QSignalSpy>

TEST_F(Slider, FixedLooksKeepTheirThicknessAndOrientationSwapsTheSides)
{
    // At 96 dpi a pixel is 15 twips, so 420 twips make 28 pixels.
    EXPECT_EQ(slider->size(), QSize(130, 28)) << "Style 1 is 420 twips thick";
    slider->setOrientation(zqSlider::Vertical);
    EXPECT_EQ(slider->size(), QSize(28, 130));
    slider->setStyle(2);
    EXPECT_EQ(slider->size(), QSize(28, 130)) << "a new look alone does not resize";
    slider->resize(40, 150);
    // The thickness asked for, 40, gives way to the 14 of Style 2, while the length of 150 is
    // taken as given.
    EXPECT_EQ(slider->size(), QSize(14, 150));
    slider->setStyle(5);
    slider->resize(40, 150);
    EXPECT_EQ(slider->size(), QSize(40, 150)) << "Style 5 keeps any size";
}

TEST_F(Slider, ValuesAndTrackPositions)
{
    struct Case {
        qint32 min, max, value;
        int position;
    };
    // The track runs from pixel 10 to pixel 120 of the 130 pixels.
    const Case cases[] = {{0, 10, 0, 10},      {0, 10, 10, 120},  {0, 10, 5, 65}, {10, 100, 10, 10},
                          {10, 100, 100, 120}, {10, 100, 55, 65}, {0, 3, 1, 47},  {-50, 50, 0, 65}};
    for (const Case& c : cases) {
        // Max is raised first so that the new Min fits below it, whatever range the case before
        // left behind.
        slider->setMax(1000000);
        slider->setMin(c.min);
        slider->setMax(c.max);
        slider->setValue(c.value);
        EXPECT_EQ(slider->Value(), c.value);
        EXPECT_EQ(slider->ValueToPos(c.value), c.position) << c.min << ".." << c.max << " value " << c.value;
        // 0 can't be mistaken for a place on the track, which starts at 10.
        EXPECT_EQ(slider->ValueToPos(c.max + 1), 0) << "outside the range";
    }
}

TEST_F(Slider, PointsOnTheTrackGiveValuesOthersKeepTheValue)
{
    slider->setMax(100);
    slider->setMin(10);
    slider->setValue(40);
    struct Case {
        float x, y;
        qint32 value;
    };
    // On the track 110 pixels cover 90 values: x 65.6 gives 10 + 45.49, so 55, and x 66.3 gives 10
    // + 46.06, so 56. Both ends count as on the track. The slider is 28 high, so 30 pixels beside
    // it reach from y -30 to y 58; beyond that the current value 40 comes back.
    const Case cases[] = {
        {65, 14, 55},  {10, 14, 10}, {120, 14, 100}, {65.6f, 14, 55}, {66.3f, 14, 56}, // on the track
        {65, -30, 55}, {65, 58, 55},                                                   // 30 pixels beside it
        {65, -31, 40}, {65, 59, 40}, {9, 14, 40},    {121, 14, 40},                    // off it
    };
    for (const Case& c : cases)
        EXPECT_EQ(slider->PosToValue(c.x, c.y), c.value) << c.x << ", " << c.y;
}

TEST_F(Slider, HalvesRoundAwayFromZero)
{
    struct Case {
        qint32 min, max;
        float x;
        qint32 value;
    };
    // 110 pixels of track: 1.375 pixels are 2.5 values of 200, 4.125 pixels 7.5 values.
    const Case cases[] = {{0, 200, 11.375f, 3}, {0, 200, 14.125f, 8}, {-100, 100, 14.125f, -93}};
    for (const Case& c : cases) {
        slider->setMax(1000);
        slider->setMin(c.min);
        slider->setMax(c.max);
        EXPECT_EQ(slider->PosToValue(c.x, 14), c.value) << c.min << ".." << c.max << " at " << c.x;
    }
}

TEST_F(Slider, MinMaxAndValueKeepEachOtherInOrder)
{
    // Max is still 10 here, and Min has to stay at least one below it. The value, 0 until now, is
    // pulled up along with it.
    slider->setMin(10);
    EXPECT_EQ(slider->Min(), 9) << "Min set to Max lands one below";
    EXPECT_EQ(slider->Value(), 9) << "Value raised to the new Min";
    EXPECT_TRUE(events.isEmpty()) << "no Change from Min";

    slider->setMin(0);
    slider->setMax(100);
    slider->setMin(10);
    slider->setValue(50);
    events.clear();
    // The same rule from the other side: Max can't go to 5 or to Min itself, so it stops at 11 and
    // draws the value 50 down to it.
    slider->setMax(5);
    EXPECT_EQ(slider->Max(), 11);
    EXPECT_EQ(slider->Value(), 11);
    EXPECT_TRUE(events.isEmpty()) << "no Change from Max";

    slider->setMax(100);
    slider->setValue(100);
    events.clear();
    slider->setValue(200);
    EXPECT_EQ(slider->Value(), 100);
    EXPECT_TRUE(events.isEmpty()) << "a value clamped to the one it had raises no Change";
    // Clamping alone does not silence the event: 100 becomes 10, a real difference, so Change
    // comes.
    slider->setValue(-5);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(events, QStringList{"Change"});
}

TEST_F(Slider, StepKeysMoveTheValueAndChangeComesWithTheRelease)
{
    struct Case {
        int key;
        int code;
        qint32 value;
    };
    // The codes are the Windows virtual key codes, not Qt's. Right and Down raise the value, Left
    // and Up lower it; a page step of 5 from 5 lands exactly on the limits 10 and 0.
    const Case cases[] = {{Qt::Key_Right, 39, 6}, {Qt::Key_Down, 40, 6},      {Qt::Key_Left, 37, 4},
                          {Qt::Key_Up, 38, 4},    {Qt::Key_PageDown, 34, 10}, {Qt::Key_PageUp, 33, 0}};
    slider->setSmallChange(1);
    slider->setLargeChange(5);
    for (const Case& c : cases) {
        slider->setValue(5);
        // Setting the start value can raise Change itself, so the list is emptied before the key
        // goes down.
        events.clear();
        key(QEvent::KeyPress, c.key);
        EXPECT_EQ(slider->Value(), c.value) << c.code;
        EXPECT_EQ(events, (QStringList{"Scroll", QStringLiteral("KeyDown %1").arg(c.code)})) << c.code;
        events.clear();
        key(QEvent::KeyRelease, c.key);
        EXPECT_EQ(events, (QStringList{QStringLiteral("KeyUp %1").arg(c.code), "Change"})) << c.code;
    }
}

TEST_F(Slider, HoldingAKeyRepeatsTheStepWithoutChange)
{
    key(QEvent::KeyPress, Qt::Key_Right);
    // While a key is held, Qt sends pairs of release and press marked as auto-repeat. Those
    // releases must be ignored, or each repeat would raise KeyUp and Change.
    key(QEvent::KeyRelease, Qt::Key_Right, true);
    key(QEvent::KeyPress, Qt::Key_Right, true);
    key(QEvent::KeyRelease, Qt::Key_Right, true);
    key(QEvent::KeyPress, Qt::Key_Right, true);
    EXPECT_EQ(slider->Value(), 3);
    EXPECT_EQ(events, (QStringList{"Scroll", "KeyDown 39", "Scroll", "KeyDown 39", "Scroll", "KeyDown 39"}));
    key(QEvent::KeyRelease, Qt::Key_Right);
    // The first six entries are the three pairs of Scroll and KeyDown from the holding.
    EXPECT_EQ(events.mid(6), (QStringList{"KeyUp 39", "Change"}));
}

TEST_F(Slider, OtherKeysOnlyPassThrough)
{
    key(QEvent::KeyPress, Qt::Key_A);
    key(QEvent::KeyRelease, Qt::Key_A);
    EXPECT_EQ(events, (QStringList{"KeyDown 65", "KeyUp 65"}));
    EXPECT_EQ(slider->Value(), 0);
}

TEST_F(Slider, AClickOnTheTrackMovesTheThumbThere)
{
    press({65, 14});
    EXPECT_EQ(slider->Value(), 0) << "the press leaves the value";
    release({65, 14});
    EXPECT_EQ(slider->Value(), 5);
    // Scroll comes with the press although the value is still 0; it settles between press and
    // release, and Change follows MouseUp.
    EXPECT_EQ(events, (QStringList{"MouseDown 1 65 14", "Scroll", "MouseUp 1 65 14", "Change", "Click"}));
}

TEST_F(Slider, EveryReleaseRaisesChangeButOnlyTheLeftButtonMovesTheValue)
{
    struct Case {
        Qt::MouseButton button;
        QPointF at;
        qint32 value;
        QStringList events;
    };
    // The right button raises neither Scroll nor Click. The left press at x 5 is off the track,
    // which starts at 10, so the value stays 3, yet Change and Click still come.
    const Case cases[] = {
        {Qt::RightButton, {65, 14}, 3, {"MouseDown 2 65 14", "MouseUp 2 65 14", "Change"}},
        {Qt::LeftButton, {5, 14}, 3, {"MouseDown 1 5 14", "Scroll", "MouseUp 1 5 14", "Change", "Click"}},
        {Qt::LeftButton, {65, 14}, 5, {"MouseDown 1 65 14", "Scroll", "MouseUp 1 65 14", "Change", "Click"}},
    };
    for (const Case& c : cases) {
        slider->setValue(3);
        events.clear();
        press(c.at, c.button);
        release(c.at, c.button);
        // Lets the release timer run out before the next case presses again.
        clock.advance(50);
        EXPECT_EQ(slider->Value(), c.value);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(Slider, DraggingScrollsAtEveryNewValueAndSettlesAtTheRelease)
{
    press({10, 14});
    events.clear();
    drag({30, 14});
    drag({32, 14});
    drag({40, 14});
    drag({40, 100});
    EXPECT_EQ(slider->Value(), 3) << "a pointer far below the track keeps the value";
    // x 30 gives 1.82 and x 32 gives 2.0, both value 2, while x 40 gives 2.73 and so 3. Scroll
    // comes when the value changes, not at every move.
    EXPECT_EQ(events.filter("Scroll").count(), 2) << "30 and 32 both give 2; 40 gives 3";
    release({40, 100});
    // These are the last two entries, so a release outside the slider raises no Click.
    EXPECT_EQ(events.mid(events.size() - 2), (QStringList{"MouseUp 1 40 100", "Change"}));
    EXPECT_EQ(slider->Value(), 3);
}

TEST_F(Slider, AnotherControlHoldingTheButtonKeepsTheDragAway)
{
    QSignalSpy moves(slider, &zqSlider::MouseMove);
    // The held button is state shared between controls, so it must be ended again below or it
    // would block the slider's next drag too.
    zqKontrollerFelles::MouseDownBegin(1, QStringLiteral("cmdOther"));
    drag({65, 14});
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(moves.count(), 0) << "no MouseMove while another control holds the button";
    zqKontrollerFelles::MouseDownEnd();
    drag({65, 14});
    EXPECT_EQ(moves.count(), 1);
}

TEST_F(Slider, WheelTowardsTheUserRaisesTheValueByOne)
{
    struct Case {
        int distance;
        qint32 start;
        qint32 value;
        QStringList events;
    };
    slider->setSmallChange(3);
    // Neither SmallChange nor the distance counts: 240 is two notches and still moves by one. At a
    // limit the value stays, so Scroll comes without Change.
    const Case cases[] = {
        {120, 5, 4, {"Change", "Scroll"}}, {-120, 5, 6, {"Change", "Scroll"}},
        {240, 5, 4, {"Change", "Scroll"}}, {120, 0, 0, {"Scroll"}},
        {-120, 10, 10, {"Scroll"}},
    };
    for (const Case& c : cases) {
        slider->setValue(c.start);
        events.clear();
        wheel(c.distance);
        EXPECT_EQ(slider->Value(), c.value) << c.distance << " from " << c.start;
        EXPECT_EQ(events, c.events) << c.distance << " from " << c.start;
    }
}

TEST_F(Slider, TheValueTooltipFollowsTheDragAndGoesAfterTheRelease)
{
    slider->setzqToolTipShowValue(true);
    press({10, 14});
    // The lines below read from the tip, so the test stops if the press did not bring it up.
    ASSERT_NE(slider->valueTooltip().tipWindow(), nullptr);
    EXPECT_EQ(slider->valueTooltip().TTTipText(), "0");
    EXPECT_EQ(slider->valueTooltip().TTVisibleTime(), 10000);
    drag({65, 14});
    EXPECT_EQ(slider->valueTooltip().TTTipText(), "5");
    drag({76, 14});
    EXPECT_EQ(slider->valueTooltip().TTTipText(), "6");
    release({76, 14});
    // The tip outlives the release by 50 ms: it is still there after 49 and gone with the next
    // one.
    clock.advance(49);
    EXPECT_NE(slider->valueTooltip().tipWindow(), nullptr);
    clock.advance(1);
    EXPECT_EQ(slider->valueTooltip().tipWindow(), nullptr);
}

TEST_F(Slider, WithoutShowValueTheValueTipStaysEmpty)
{
    press({10, 14});
    drag({65, 14});
    EXPECT_TRUE(slider->valueTooltip().TTTipText().isEmpty());
}

TEST_F(Slider, TheInformationTooltipComesWithTheHoverAndANewTextRenewsIt)
{
    // A # in the text stands for a line break in the tip.
    slider->setzqToolTip(QStringLiteral("Kvalitet#JPEG"));
    send(slider, QEvent::MouseMove, {40, 14}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(slider->tooltip().shown());
    EXPECT_EQ(slider->tooltip().tip().TTTipText(), "Kvalitet\nJPEG");
    send(slider, QEvent::MouseMove, {-5, 14}, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(slider->tooltip().shown()) << "a pointer outside ends the hover";
    send(slider, QEvent::MouseMove, {40, 14}, Qt::NoButton, Qt::NoButton);
    slider->setzqToolTip(QStringLiteral("Volum"));
    EXPECT_FALSE(slider->tooltip().shown());
    // A new text hides the open tip but does not bring it back under a resting pointer; it has to
    // leave and come in again to start a new hover.
    send(slider, QEvent::MouseMove, {-5, 14}, Qt::NoButton, Qt::NoButton);
    send(slider, QEvent::MouseMove, {40, 14}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(slider->tooltip().shown());
    EXPECT_EQ(slider->tooltip().tip().TTTipText(), "Volum");
}

TEST(zqSliderTooltip, TimeIsTakenAsGivenUnlikeTheButtons)
{
    zqSlider slider;
    slider.setzqToolTipTime(500);
    EXPECT_EQ(slider.zqToolTipTime(), 500);
    // 40000 is more than a signed 16-bit number holds, so this shows the time is neither cut off
    // nor wrapped.
    slider.setzqToolTipTime(40000);
    EXPECT_EQ(slider.zqToolTipTime(), 40000);
}
