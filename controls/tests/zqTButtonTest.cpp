/*
 * Drives a toolbar button with simulated mouse, key and drag input and checks it in three ways: by
 * the ordered log of its signals, by pixels of its painted surface, and by its properties. The
 * fixture builds the window and the first button; further buttons go through the same helper and
 * so write to the same log. Time comes from a clock moved by hand, so the hover poll and the
 * repeat clicks run when a test advances it. Where preparing a state can itself raise events, the
 * log is cleared before the part that counts.
 */
#include "controls/zqTButton.h"
#include "controls/tests/ClickLog.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using GdiPaint::RGB;

namespace {

// A window with one toolbar button whose events are logged in order.
class TButtonFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This is a static call, so what it ends lies outside the fixture's own objects. It is
        // made both before and after a test so that a press left over from one test does not reach
        // the next.
        zqKontrollerFelles::MouseDownEnd();
        form.resize(300, 200);
        button = makeButton(&form, QStringLiteral("zqbTest"), QRect(50, 50, 100, 30));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The point (5, 5) lies outside the button, which covers x 50 to 149 and y 50 to 79. A
        // test therefore starts with the pointer away from the button, wherever the previous test
        // left it, and the log is cleared last so that this move leaves no line in it.
        QTest::mouseMove(&form, QPoint(5, 5));
        events.clear();
    }
    void TearDown() override { zqKontrollerFelles::MouseDownEnd(); }

    // The parent owns the button. The name has to be set before log(), which reads it while
    // connecting; a later name would not appear in the DownClick lines. The show() is needed for
    // buttons made after the form is visible, since Qt keeps such children hidden.
    zqTButton* makeButton(QWidget* parent, const QString& name, const QRect& place)
    {
        auto* made = new zqTButton(parent);
        made->setObjectName(name);
        made->setGeometry(place);
        made->show();
        log(made);
        return made;
    }

    // A log line holds the object name, the event and then its numbers, as in "zqbTest DownClick 1
    // 0 90 15" for the left button at (90, 15).
    void log(zqTButton* target)
    {
        click_log::LogButton(events, target);
        QObject::connect(target, &zqTButton::DownClick,
                         click_log::MouseLine(events, target->objectName(), "DownClick"));
    }

    // A click as the user makes it: the pointer comes over the button first.
    void click(zqTButton* target, QPoint at = {20, 15})
    {
        QTest::mouseMove(target, at);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }

    // The space before the word matters: "zqbTest Click" matches, while "zqbTest DownClick 1 0 90
    // 15" does not, because there the letter n stands before "Click".
    QStringList clicks() const { return events.filter(QStringLiteral(" Click")); }

    // Members are destroyed in reverse order, so the clock declared here outlives the form and the
    // buttons the form owns.
    ManuellKlokke clock;
    QWidget form;
    zqTButton* button = nullptr;
    QStringList events;
};

// The look is told by one pixel inside the button (Style 8: the hot and pressed fills).
QColor Inside(const zqTButton* target)
{
    return target->surfaceImage().pixelColor(target->width() / 2, 1);
}

} // namespace

TEST_F(TButtonFixture, ALeftClickRaisesMouseDownMouseUpAndClickInOrder)
{
    // After the event name come the button (1 for left, 2 for right), a 0 as no modifier key is
    // held, and the position within the button. Comparing the whole list checks the order and also
    // that nothing else was raised.
    click(button, {20, 15});
    EXPECT_EQ(events,
              (QStringList{"zqbTest MouseDown 1 0 20 15", "zqbTest MouseUp 1 0 20 15", "zqbTest Click"}));
}

TEST_F(TButtonFixture, TheLooksFollowHoverPressAndClick)
{
    // The resting look has to be read before the first move, because hovering already changes the
    // fill.
    const QColor normal = Inside(button);
    QTest::mouseMove(button, {20, 15});
    const QColor hot = Inside(button);
    QTest::mousePress(button, Qt::LeftButton, {}, {20, 15});
    const QColor pressed = Inside(button);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {20, 15});
    EXPECT_EQ(Inside(button), pressed) << "the pressed look stays after the click";
    // The point differs from the one before by two pixels, so that there is a real movement for
    // the button to react to.
    QTest::mouseMove(button, {22, 15});
    EXPECT_EQ(Inside(button), hot) << "until the pointer moves over the button again";
    EXPECT_EQ(normal.alpha(), 0) << "at rest the container shows through";
    EXPECT_EQ(hot, QColor(255, 241, 198));
    EXPECT_EQ(pressed, QColor(255, 175, 88));
}

TEST_F(TButtonFixture, ARightClickPaintsNothingAndRaisesNoClick)
{
    QTest::mouseMove(button, {20, 15});
    // The reference image is taken while hovering, so the later comparison shows the effect of the
    // right click alone and not that of the pointer coming over the button.
    const QImage hot = button->surfaceImage();
    QTest::mouseClick(button, Qt::RightButton, {}, {20, 15});
    EXPECT_EQ(events, (QStringList{"zqbTest MouseDown 2 0 20 15", "zqbTest MouseUp 2 0 20 15"}));
    EXPECT_EQ(button->surfaceImage(), hot);
}

TEST_F(TButtonFixture, ReleasingOutsideRaisesNoClickAndThePollRestoresTheNormalLook)
{
    const QImage normal = button->surfaceImage();
    QTest::mouseMove(button, {20, 15});
    QTest::mousePress(button, Qt::LeftButton, {}, {20, 15});
    // The point is in button coordinates: (200, 130) is (250, 180) in the form, inside the window
    // but well off the button. The move event tells the button of the drag, and the cursor is then
    // put at the same place so that code asking for its position gets the same answer.
    click_log::SendMove(button, {200, 130}, Qt::LeftButton);
    QCursor::setPos(button->mapToGlobal(QPoint(200, 130)));
    QTest::mouseRelease(button, Qt::LeftButton, {}, {200, 130});
    EXPECT_TRUE(clicks().isEmpty());
    // The normal look and the single MouseLeave are required after 100 ms on the clock, with no
    // further mouse event to trigger them.
    clock.advance(100);
    EXPECT_EQ(button->surfaceImage(), normal);
    EXPECT_EQ(events.filter("MouseLeave").count(), 1);
}

TEST_F(TButtonFixture, HoverEnterAndLeave)
{
    const QImage normal = button->surfaceImage();
    QTest::mouseMove(button, {20, 15});
    EXPECT_NE(button->surfaceImage(), normal);
    // Half a second with the pointer resting on the button must raise no MouseLeave, so the
    // passing of time alone does not count as leaving.
    clock.advance(500);
    EXPECT_TRUE(events.filter("MouseLeave").isEmpty());
    QTest::mouseMove(&form, {250, 180});
    // The look must be back before the clock moves again; the MouseLeave line is checked after
    // another 100 ms. The exact list also shows that hovering by itself logs nothing else.
    EXPECT_EQ(button->surfaceImage(), normal);
    clock.advance(100);
    EXPECT_EQ(events, QStringList{"zqbTest MouseLeave"});
}

TEST_F(TButtonFixture, AHeldRepeatButtonClicksAtTheSpeedingUpTicksAndOnceAtTheRelease)
{
    button->setRepeat(true);
    QList<qint64> ticks;
    // Records the clock's time at a click. SetUp() does not advance the clock, so the press
    // happens at 0 and the recorded times are milliseconds since the press.
    QObject::connect(button, &zqTButton::Click, [&] { ticks.append(clock.now()); });
    QTest::mouseMove(button, {20, 15});
    QTest::mousePress(button, Qt::LeftButton, {}, {20, 15});
    // The clock goes forward one millisecond at a time, so that now() gives the exact moment of a
    // tick even where ticks are 5 ms apart.
    for (int ms = 0; ms < 2700; ++ms)
        clock.advance(1);
    // The first repeat comes 400 ms after the press and the rest are built from the gap to the one
    // before. Tick 10 falls at 400 + 9 * 100 = 1300, tick 25 at 2050, tick 50 at 2675 and tick 55
    // at 2700, which is just where the loop above stops.
    QList<qint64> expected{400};
    const auto follow = [&](int count, int interval) {
        for (int i = 0; i < count; ++i)
            expected.append(expected.last() + interval);
    };
    follow(9, 100); // ticks 2 to 10
    follow(15, 50); // ticks 11 to 25
    follow(25, 25); // ticks 26 to 50
    follow(5, 5);   // ticks 51 and on
    EXPECT_EQ(ticks, expected);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {20, 15});
    clock.advance(1000);
    EXPECT_EQ(ticks.size(), expected.size() + 1) << "the release clicks once more, then the ticks stop";
}

TEST_F(TButtonFixture, RepeatingStopsWhenThePointerIsDraggedOff)
{
    button->setRepeat(true);
    QTest::mouseMove(button, {20, 15});
    QTest::mousePress(button, Qt::LeftButton, {}, {20, 15});
    // At 450 ms the tick at 400 has passed and the one due at 500 has not, so one click is in the
    // log. Dragging off at this moment must cancel the next one for good.
    clock.advance(450);
    click_log::SendMove(button, {200, 130}, Qt::LeftButton);
    clock.advance(1000);
    EXPECT_EQ(clicks().count(), 1);
    EXPECT_FALSE(button->repeatTimer().Enabled());
    QTest::mouseRelease(button, Qt::LeftButton, {}, {200, 130});
}

TEST_F(TButtonFixture, OnlyAPushButtonRepeats)
{
    struct Case {
        qint32 mode;
        bool stored;
    };
    // The same button goes through the cases, and the push case leaves Repeat on. The later cases
    // therefore also check that the old true does not survive in a mode that cannot repeat.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        button->setMode(c.mode);
        button->setRepeat(true);
        EXPECT_EQ(button->Repeat(), c.stored) << c.mode;
    }
}

TEST_F(TButtonFixture, ToggleClicksTurnValueOnAndOffWithAClickEach)
{
    button->setMode(zqTButton::ModeToggle);
    click(button);
    EXPECT_TRUE(button->Value());
    click(button);
    EXPECT_FALSE(button->Value());
    EXPECT_EQ(clicks().count(), 2);
}

TEST_F(TButtonFixture, SettingValueActsAsAClick)
{
    struct Case {
        qint32 mode;
        bool set;
        bool read;
        int clicks;
    };
    for (const Case& c : {Case{0, true, false, 1}, Case{1, true, true, 1}, Case{2, true, true, 1}}) {
        // The value is released in push mode before the case's own mode is set, because the
        // previous case may have left it on and setting an equal value does nothing. The log is
        // cleared afterwards, so clicks raised by this reset are not counted.
        button->setMode(zqTButton::ModePush);
        button->setValue(false);
        events.clear();
        button->setMode(c.mode);
        button->setValue(c.set);
        EXPECT_EQ(button->Value(), c.read) << c.mode;
        EXPECT_EQ(clicks().count(), c.clicks) << c.mode;
        button->setValue(c.read);
        EXPECT_EQ(clicks().count(), c.clicks) << "setting the same value does nothing";
    }
    // This part relies on the last case of the loop, which leaves the value on. Without that,
    // setting false would be no change and would raise no click.
    events.clear();
    button->setMode(zqTButton::ModeToggle);
    button->setValue(false);
    EXPECT_EQ(clicks().count(), 1) << "releasing a toggle clicks";
    button->setValue(true);
    button->setMode(zqTButton::ModeOption);
    events.clear();
    button->setValue(false);
    EXPECT_TRUE(clicks().isEmpty()) << "releasing an option button raises nothing";
}

TEST_F(TButtonFixture, OptionButtonsReleaseTheirGroupAcrossContainers)
{
    // The panel puts one member of the group under another parent than the others, so the group
    // has to be found across the window and not just among siblings.
    auto* panel = new QWidget(&form);
    panel->setGeometry(0, 100, 300, 100);
    panel->show();
    zqTButton* first = button;
    zqTButton* second = makeButton(panel, QStringLiteral("second"), QRect(10, 10, 60, 30));
    zqTButton* third = makeButton(&form, QStringLiteral("third"), QRect(200, 10, 60, 30));
    zqTButton* stranger = makeButton(&form, QStringLiteral("stranger"), QRect(200, 50, 60, 30));
    for (zqTButton* b : {first, second, third, stranger}) {
        b->setMode(zqTButton::ModeOption);
        b->setGruppeID(b == stranger ? QStringLiteral("b") : QStringLiteral("a"));
    }
    // Both can be on at once because their groups differ. They are set before the log is cleared,
    // so the list below starts with the click on the second button.
    stranger->setValue(true);
    first->setValue(true);
    events.clear();
    click(second);
    EXPECT_FALSE(first->Value());
    EXPECT_TRUE(second->Value());
    EXPECT_TRUE(stranger->Value()) << "another group keeps its choice";
    EXPECT_EQ(clicks(), QStringList{"second Click"}) << "the released button raises no Click";
    click(second);
    EXPECT_EQ(clicks(), QStringList{"second Click"}) << "clicking the chosen one again does nothing";
    // This goes the other way: a button directly on the form releases one inside the panel.
    click(third);
    EXPECT_FALSE(second->Value());
    EXPECT_TRUE(third->Value());
}

TEST_F(TButtonFixture, ButtonsWithoutGruppeIDFormOneGroup)
{
    zqTButton* other = makeButton(&form, QStringLiteral("other"), QRect(200, 10, 60, 30));
    // Neither button is given a GruppeID, so both keep the same default and count as members of
    // one group.
    button->setMode(zqTButton::ModeOption);
    other->setMode(zqTButton::ModeOption);
    button->setValue(true);
    other->setValue(true);
    EXPECT_FALSE(button->Value());
}

TEST_F(TButtonFixture, TheSplitPartRaisesDownClickAtThePressAndNoClick)
{
    // Turning on the split part also turns on the arrow. In the button of width 100 the point x =
    // 90 belongs to the split part, while x = 84, used further down, still belongs to the main
    // part.
    button->setDownButton(true);
    EXPECT_TRUE(button->DrawDownIcon());
    QTest::mouseMove(button, {90, 15});
    QTest::mousePress(button, Qt::LeftButton, {}, {90, 15});
    EXPECT_EQ(events.last(), "zqbTest DownClick 1 0 90 15") << "raised at once, before the release";
    QTest::mouseRelease(button, Qt::LeftButton, {}, {90, 15});
    EXPECT_TRUE(clicks().isEmpty());
    click(button, {84, 15});
    EXPECT_EQ(clicks(), QStringList{"zqbTest Click"});
    EXPECT_TRUE(events.filter("DownClick").size() == 1);
}

TEST_F(TButtonFixture, TheArrowAloneRaisesDownClickAndStillClicks)
{
    // The same point as in the split test, but with the arrow merely drawn: the press raises
    // DownClick and the release still gives a Click.
    button->setDrawDownIcon(true);
    click(button, {90, 15});
    EXPECT_EQ(events.filter("DownClick").size(), 1);
    EXPECT_EQ(clicks(), QStringList{"zqbTest Click"});
}

TEST_F(TButtonFixture, AnyButtonOnTheSplitPartRaisesDownClick)
{
    button->setDownButton(true);
    QTest::mouseMove(button, {90, 15});
    QTest::mouseClick(button, Qt::RightButton, {}, {90, 15});
    EXPECT_EQ(events.filter("DownClick"), QStringList{"zqbTest DownClick 2 0 90 15"});
}

TEST_F(TButtonFixture, MovingBetweenThePartsLightsThePartUnderThePointer)
{
    button->setDownButton(true);
    button->setStyle(zqTButton::StyleLightBlue);
    const QColor lit(201, 224, 247);
    const QColor unlit(232, 239, 247);
    // The pointer enters a part and then moves one pixel within it before the colour is read.
    // Pixel (40, 15) belongs to the main part and (97, 5) to the split part.
    QTest::mouseMove(button, {20, 15});
    QTest::mouseMove(button, {21, 15});
    EXPECT_EQ(button->surfaceImage().pixelColor(40, 15), lit);
    QTest::mouseMove(button, {90, 15});
    QTest::mouseMove(button, {91, 15});
    EXPECT_EQ(button->surfaceImage().pixelColor(40, 15), unlit);
    EXPECT_EQ(button->surfaceImage().pixelColor(97, 5), lit);
}

TEST_F(TButtonFixture, KeysClickByMode)
{
    struct Case {
        qint32 mode;
        Qt::Key key;
        bool clicks;
    };
    for (const Case& c :
         {Case{0, Qt::Key_Return, true}, Case{1, Qt::Key_Return, true}, Case{2, Qt::Key_Return, true},
          Case{0, Qt::Key_Space, false}, Case{1, Qt::Key_Space, true}, Case{2, Qt::Key_Space, false},
          Case{0, Qt::Key_A, false}}) {
        // The button is released in push mode first, because an option button that is already on
        // would not click again and the second option case would then prove nothing.
        button->setMode(zqTButton::ModePush);
        button->setValue(false);
        button->setMode(c.mode);
        events.clear();
        QTest::keyClick(button, c.key);
        EXPECT_EQ(clicks().size(), c.clicks ? 1 : 0) << c.mode << " " << c.key;
        EXPECT_EQ(events.filter("KeyDown").size(), c.clicks ? 0 : 1) << "a key that clicks raises no KeyDown";
    }
}

TEST_F(TButtonFixture, AToggleTurnedByTheKeyboardShowsItsNewValueAtOnce)
{
    button->setMode(zqTButton::ModeToggle);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(button->Value());
    // Nothing moves the pointer or the clock between the key and this reading, so the key itself
    // must repaint. After the second Space the pixel is transparent again, as the pointer is not
    // over the button.
    EXPECT_EQ(button->surfaceImage().pixelColor(1, 1), QColor(Qt::white))
        << "the selected look's white frame";
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(button->surfaceImage().pixelColor(1, 1).alpha(), 0);
}

TEST_F(TButtonFixture, ADoubleClickPressesTwiceAndClicksOnce)
{
    QTest::mouseMove(button, {20, 15});
    QTest::mouseClick(button, Qt::LeftButton, {}, {20, 15});
    // Qt delivers the second press of a double click as an event type of its own, so it is built
    // by hand here. The button must report it as a MouseDown, but the release after it must not
    // give a second Click.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(20, 15), button->mapToGlobal(QPointF(20, 15)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &second);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {20, 15});
    EXPECT_EQ(events.filter("MouseDown").size(), 2);
    EXPECT_EQ(events.filter("MouseUp").size(), 2);
    EXPECT_EQ(clicks().size(), 1);
}

TEST_F(TButtonFixture, ADisabledButtonIgnoresThePointer)
{
    button->setEnabled(false);
    click(button);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TButtonFixture, ColoursAreKeptAsTheRgbTheyHadWhenSet)
{
    QPalette palette = QApplication::palette();
    const QColor original = palette.color(QPalette::Button);
    palette.setColor(QPalette::Button, QColor(10, 20, 30));
    // The palette belongs to the whole application, so the original colour is put back before the
    // checks. That is also the point of the test: the code 0x8000000F is resolved to the palette's
    // Button colour when it is set, and the button keeps 10, 20, 30 after the palette has changed.
    QApplication::setPalette(palette);
    button->setBackColor(0x8000000F);
    palette.setColor(QPalette::Button, original);
    QApplication::setPalette(palette);
    EXPECT_EQ(button->BackColor(), RGB(10, 20, 30));
    button->setForeColor(RGB(1, 2, 3));
    EXPECT_EQ(button->ForeColor(), RGB(1, 2, 3));
}

TEST_F(TButtonFixture, DraggedFilesAreOfferedToTheHostAndDropped)
{
    button->setOLEDropMode(1);
    EXPECT_TRUE(button->acceptDrops());
    QStringList offered;
    QObject::connect(button, &zqTButton::OLEDragOver,
                     [&](const QMimeData* data, qint32& effect, int, int, float, float, int state) {
                         // The line holds the state and the number of files, with -1 standing for
                         // absent data. An enter gives state 0 and a move over the button gives
                         // state 2.
                         offered << QStringLiteral("%1 %2").arg(state).arg(data ? data->urls().size() : -1);
                         // The effect is passed by reference and is the host's answer: 2 comes
                         // back as Qt::MoveAction on the enter event.
                         effect = 2;
                     });
    QStringList dropped;
    QObject::connect(button, &zqTButton::OLEDragDrop,
                     [&](const QMimeData* data, qint32& effect, int, int, float x, float y) {
                         dropped << QStringLiteral("%1 %2 %3 %4")
                                        .arg(data->urls().first().toLocalFile())
                                        .arg(effect)
                                        .arg(x)
                                        .arg(y);
                     });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.jpg"))});
    QDragEnterEvent enter(QPoint(20, 15), Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton,
                          Qt::NoModifier);
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::MoveAction) << "the host chose to move";
    QDragMoveEvent over(QPoint(30, 15), Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &over);
    EXPECT_EQ(Inside(button), QColor(255, 241, 198)) << "the button lights up under the drag";
    QDropEvent drop(QPointF(30, 15), Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
    // A drop event built by hand does not carry over the action chosen at the enter, so it is set
    // here. It reaches the host as effect 2.
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(button, &drop);
    EXPECT_EQ(offered, (QStringList{"0 1", "2 1"}));
    EXPECT_EQ(dropped, QStringList{"/tmp/a.jpg 2 30 15"});
}
