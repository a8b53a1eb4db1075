/*
 * Drives a minimal clickable control with synthetic mouse and key events and checks its paint log,
 * its signals and its bitmap. Mouse events reach the On... handlers of ProveKontroll, which emit
 * the signal, consult the press guard and pass the drawing to DrawState, which calls back into the
 * Paint hooks. The guard in zqKontrollerFelles is shared between controls, so the fixture clears
 * it before and after each test. Hover polling follows a manual clock that the tests advance. The
 * later tests cover tooltip times, anchors, scaling, cursors, key codes and drop effects without
 * the fixture.
 */
#include "controls/KlikkbarKontroll.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The smallest clickable control: it logs what the shared state half asks it to paint
// and handles the pointer the way the library's controls do.
class ProveKontroll : public KlikkbarKontroll {
public:
    explicit ProveKontroll(QWidget* parent) : KlikkbarKontroll(parent) {}

    QStringList log;
    // Makes PaintHot return false, which tells the state half to stop before the pressed look.
    bool stopAfterHot = false;

    // Opens the inherited field to the tests: 1 while a left press is pending, 0 once that press
    // has been cancelled.
    int lastButton() const { return lastButton_; }
    void repaintLook() { RepaintLook(); }
    // With this set, moves within one hover repaint the hot look, and PaintHot then gets
    // firstOfHover as false.
    void followPointer() { hotFollowsPointer_ = true; }

protected:
    void DrawLook(int button, float x, float y, bool capture) override { DrawState(button, x, y, capture); }
    void PaintResting() override { paint(QStringLiteral("resting"), Qt::white); }
    bool PaintHot(bool firstOfHover) override
    {
        paint(firstOfHover ? QStringLiteral("hot") : QStringLiteral("hot again"), Qt::yellow);
        return !stopAfterHot;
    }
    bool PaintPressed() override
    {
        paint(QStringLiteral("pressed"), Qt::red);
        return true;
    }
    void OnMouseDown(const MusArgumenter& mouse) override
    {
        emit MouseDown(mouse.Button, mouse.Shift, mouse.x, mouse.y);
        lastButton_ = mouse.Button;
        if (mouse.Button == 1) {
            // Only the left button takes the guard and draws; another button is just reported and
            // remembered in lastButton_.
            GuardPress(mouse.Button);
            DrawLook(mouse.Button, mouse.x, mouse.y, true);
        }
    }
    void OnMouseMove(const MusArgumenter& mouse) override
    {
        emit MouseMove(mouse.Button, mouse.Shift, mouse.x, mouse.y);
        StartHoverPoll();
        // The poll is started before this test, so leaving is noticed even when the guard refuses
        // the drawing because another control holds the button.
        if (GuardAllows(mouse.Button))
            DrawLook(mouse.Button, mouse.x, mouse.y, true);
    }
    void OnMouseUp(const MusArgumenter& mouse) override
    {
        // The guard is given up before the signal goes out, so a MouseUp slot runs with the press
        // already ended.
        GuardRelease();
        emit MouseUp(mouse.Button, mouse.Shift, mouse.x, mouse.y);
        lastButton_ = mouse.Button;
        StartHoverPoll();
    }
    void OnDblClick(const MusArgumenter& mouse) override
    {
        Q_UNUSED(mouse)
        log << QStringLiteral("dblclick");
    }
    void OnClick() override
    {
        log << QStringLiteral("click");
        DrawLook(-1, -1, -1, true);
    }

private:
    // Logs the look and fills the whole surface with one colour, so a single pixel is enough to
    // tell which look is showing: white for resting, yellow for hot, red for pressed.
    void paint(const QString& what, Qt::GlobalColor colour)
    {
        log << what;
        QImage bitmap = NewSurfaceBitmap();
        bitmap.fill(colour);
        ShowSurface(bitmap);
    }
};

class KlikkbarKontrollFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        zqKontrollerFelles::MouseDownEnd();
        form.resize(300, 200);
        control = new ProveKontroll(&form);
        control->setObjectName(QStringLiteral("prove"));
        control->setGeometry(50, 50, 40, 30);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Parks the pointer on the bare form, outside the control at (50, 50), so that a test's
        // first move onto the control counts as entering it. The log is cleared afterwards to drop
        // the paints caused by showing the form.
        QTest::mouseMove(&form, QPoint(5, 5));
        control->log.clear();
    }
    // Needed because a test may end with the press still held in the shared guard, as the one that
    // drags out and releases outside does.
    void TearDown() override { zqKontrollerFelles::MouseDownEnd(); }

    // Takes control coordinates, while leave() takes form coordinates: (250, 180) lies well beyond
    // the control, which covers x 50 to 89 and y 50 to 79.
    void moveTo(const QPoint& at) { QTest::mouseMove(control, at); }
    void leave() { QTest::mouseMove(&form, QPoint(250, 180)); }

    // Declared before the form so that it is destroyed after it, and so outlives the controls
    // whose polls run on it.
    ManuellKlokke clock;
    QWidget form;
    // Owned by the form as its child; never delete it here.
    ProveKontroll* control = nullptr;
};

} // namespace

TEST_F(KlikkbarKontrollFixture, FirstMoveOverTheControlPaintsHotOnceAndShowsTheTip)
{
    control->setzqToolTip(QStringLiteral("Tips"));
    control->setzqToolTipHeader(QStringLiteral("Tittel"));
    control->setzqToolTipTime(8000);
    moveTo({10, 10});
    moveTo({20, 12});
    moveTo({30, 14});
    // Three moves but one entry: the later two belong to the same hover and repaint nothing.
    EXPECT_EQ(control->log, QStringList{"hot"});
    ASSERT_TRUE(control->tooltip().shown());
    EXPECT_EQ(control->tooltip().tip().TTTitle(), "Tittel");
    EXPECT_EQ(control->tooltip().tip().TTTipText(), "Tips");
    EXPECT_EQ(control->tooltip().tip().TTVisibleTime(), 8000);
}

TEST_F(KlikkbarKontrollFixture, LeavingPaintsTheRestingLookAtOnceAndThePollRaisesMouseLeaveOnce)
{
    QSignalSpy leaves(control, &KlikkbarKontroll::MouseLeave);
    moveTo({10, 10});
    clock.advance(350);
    EXPECT_EQ(leaves.count(), 0) << "the poll keeps quiet while the pointer is inside";
    leave();
    // No time has passed on the clock since the pointer left, so the resting look cannot have come
    // from the poll; only the MouseLeave signal waits for it.
    EXPECT_EQ(control->log, (QStringList{"hot", "resting"}));
    EXPECT_FALSE(control->tooltip().shown());
    clock.advance(49);
    EXPECT_EQ(leaves.count(), 0);
    // The clock goes from 399 to 450 here, so the tick that finds the pointer gone falls between
    // the two.
    clock.advance(51);
    EXPECT_EQ(leaves.count(), 1);
    clock.advance(1000);
    EXPECT_EQ(leaves.count(), 1) << "the poll stops once it has found the pointer gone";
}

TEST_F(KlikkbarKontrollFixture, ARepaintCancelsAPendingLeftPressWithoutPainting)
{
    QTest::mousePress(control, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(control->log, (QStringList{"hot", "pressed"}));
    // The press is still pending, so this call only sets lastButton_ back to 0. The next call
    // finds nothing to cancel and paints the resting look.
    control->repaintLook();
    EXPECT_EQ(control->lastButton(), 0);
    EXPECT_EQ(control->log, (QStringList{"hot", "pressed"})) << "the pressed look stays";
    control->repaintLook();
    EXPECT_EQ(control->log.last(), "resting");
    QTest::mouseRelease(control, Qt::LeftButton, {}, {10, 10});
}

// However often a hidden control is asked to repaint, its resting look is painted once,
// when the look is needed, in the control's latest size.
TEST_F(KlikkbarKontrollFixture, AHiddenControlPaintsItsRestingLookOnceWhenTheLookIsNeeded)
{
    const struct {
        const char* need;
        std::function<void(ProveKontroll*)> act;
    } cases[] = {
        {"read", [](ProveKontroll* c) { c->surfaceImage(); }},
        {"painted", [](ProveKontroll* c) { c->grab(); }},
        {"shown", [](ProveKontroll* c) { c->show(); }},
    };
    for (const auto& c : cases) {
        control->hide();
        // The size must differ from 46 by 26, which the previous turn left behind; otherwise the
        // resize below would change nothing from the second turn on. The log is cleared after this
        // step so that only the later requests are counted.
        control->resize(44, 24);
        QApplication::processEvents();
        control->log.clear();
        control->repaintLook();
        control->setEnabled(false);
        control->setEnabled(true);
        control->resize(46, 26);
        EXPECT_TRUE(control->log.isEmpty()) << c.need;
        c.act(control);
        EXPECT_EQ(control->log, QStringList{"resting"}) << c.need;
        EXPECT_EQ(control->surfaceImage().size(), QSize(46, 26)) << c.need;
        // The last pixel of a 46 by 26 bitmap; it would lie outside one painted at the earlier 44
        // by 24.
        EXPECT_EQ(control->surfaceImage().pixelColor(45, 25), QColor(Qt::white)) << c.need;
        EXPECT_EQ(control->log.size(), 1) << c.need << ": a look painted is no longer stale";
    }
}

// The state half runs in full while the control is hidden: only the paint waits.
TEST_F(KlikkbarKontrollFixture, AHiddenControlStillCancelsAPendingPressAndKeepsThePressedLook)
{
    control->setzqToolTip(QStringLiteral("Tips"));
    QTest::mousePress(control, Qt::LeftButton, {}, {10, 10});
    ASSERT_TRUE(control->tooltip().shown());
    control->hide();
    // Takes the cancelling path: the press and the tooltip go, but no repaint is noted as owed.
    // That is why the show() below still gives the red pressed look.
    control->repaintLook();
    EXPECT_EQ(control->lastButton(), 0);
    EXPECT_FALSE(control->tooltip().shown());
    control->show();
    EXPECT_EQ(control->log, (QStringList{"hot", "pressed"})) << "a cancelled press leaves no stale look";
    EXPECT_EQ(control->surfaceImage().pixelColor(5, 5), QColor(Qt::red));
    control->hide();
    // With no press left to cancel, this request does mark the look stale, and the next show()
    // paints it as resting.
    control->repaintLook();
    control->show();
    EXPECT_EQ(control->log.last(), "resting");
    QTest::mouseRelease(control, Qt::LeftButton, {}, {10, 10});
}

TEST_F(KlikkbarKontrollFixture, ClickFollowsALeftReleaseOverTheControlOnly)
{
    QSignalSpy ups(control, &KlikkbarKontroll::MouseUp);
    moveTo({10, 10});
    QTest::mouseClick(control, Qt::LeftButton, {}, {10, 10});
    QTest::mouseClick(control, Qt::RightButton, {}, {10, 10});
    EXPECT_EQ(control->log.count("click"), 1);
    // Both releases raise MouseUp, but only the left one goes on to a click.
    EXPECT_EQ(ups.count(), 2);
}

TEST_F(KlikkbarKontrollFixture, ADoubleClickReportsOneClick)
{
    moveTo({10, 10});
    QTest::mouseClick(control, Qt::LeftButton, {}, {10, 10});
    // Takes the place of the second press in a double click. The release that follows it must not
    // count as another click, so the log holds one click and one dblclick.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(10, 10), control->mapToGlobal(QPointF(10, 10)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &second);
    QTest::mouseRelease(control, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(control->log.count("click"), 1);
    EXPECT_EQ(control->log.count("dblclick"), 1);
}

TEST_F(KlikkbarKontrollFixture, DraggingOutLetsTheCaptureGoSoTheReleaseOutsideIsNotSeen)
{
    QSignalSpy ups(control, &KlikkbarKontroll::MouseUp);
    QSignalSpy moves(control, &KlikkbarKontroll::MouseMove);
    moveTo({10, 10});
    QTest::mousePress(control, Qt::LeftButton, {}, {10, 10});
    // The control is 40 wide, so x = 80 is outside it. As in a real drag, the event names no
    // button of its own but lists the left one as held.
    QMouseEvent out(QEvent::MouseMove, QPointF(80, 10), control->mapToGlobal(QPointF(80, 10)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &out);
    QMouseEvent further(QEvent::MouseMove, QPointF(90, 12), control->mapToGlobal(QPointF(90, 12)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &further);
    // The two are moveTo and the first move outside. That move makes the control let go of the
    // pointer, so the one to (90, 12) raises no signal.
    EXPECT_EQ(moves.count(), 2) << "the first move outside still reaches the control, the next no more";
    EXPECT_EQ(control->lastButton(), 0) << "the pending click is cancelled";
    QTest::mouseRelease(control, Qt::LeftButton, {}, {90, 12});
    EXPECT_EQ(ups.count(), 0);
    EXPECT_FALSE(control->log.contains("click"));
    EXPECT_TRUE(zqKontrollerFelles::MouseDownActive) << "no control saw the release";
    EXPECT_EQ(zqKontrollerFelles::MouseDownControl, "prove");
}

TEST_F(KlikkbarKontrollFixture, AfterLosingTheCaptureTheControlSeesThePointerAgainOverItself)
{
    QSignalSpy ups(control, &KlikkbarKontroll::MouseUp);
    moveTo({10, 10});
    QTest::mousePress(control, Qt::LeftButton, {}, {10, 10});
    QMouseEvent out(QEvent::MouseMove, QPointF(80, 10), control->mapToGlobal(QPointF(80, 10)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &out);
    QMouseEvent back(QEvent::MouseMove, QPointF(20, 10), control->mapToGlobal(QPointF(20, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &back);
    // Entries 0 and 1 are the hot and pressed looks from the first move and the press. Entry 2 is
    // already the new hot look, so dragging out painted nothing.
    EXPECT_EQ(control->log.mid(2), (QStringList{"hot", "pressed"}))
        << "back over it while held: hot, then pressed";
    QTest::mouseRelease(control, Qt::LeftButton, {}, {20, 10});
    EXPECT_EQ(ups.count(), 1);
    EXPECT_FALSE(zqKontrollerFelles::MouseDownActive);
}

TEST_F(KlikkbarKontrollFixture, AControlHoldingTheButtonKeepsOthersFromLightingUp)
{
    auto* other = new ProveKontroll(&form);
    other->setObjectName(QStringLiteral("annen"));
    other->setGeometry(150, 50, 40, 30);
    other->show();
    other->log.clear();
    // Plays a press held by the fixture's control, matched by object name; this is why the second
    // control needs a name of its own.
    zqKontrollerFelles::MouseDownBegin(1, QStringLiteral("prove"));
    QMouseEvent held(QEvent::MouseMove, QPointF(10, 10), other->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(other, &held);
    EXPECT_TRUE(other->log.isEmpty());
    // The guard is still set, yet a move with no button held is let through: the block applies
    // only while a button is down.
    QMouseEvent free(QEvent::MouseMove, QPointF(12, 10), other->mapToGlobal(QPointF(12, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(other, &free);
    EXPECT_EQ(other->log, QStringList{"hot"});
}

TEST_F(KlikkbarKontrollFixture, AHookThatStopsAfterTheHotLookSkipsThePressedLook)
{
    control->stopAfterHot = true;
    QTest::mousePress(control, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(control->log, QStringList{"hot"});
    QTest::mouseRelease(control, Qt::LeftButton, {}, {10, 10});
}

TEST_F(KlikkbarKontrollFixture, HotFollowingThePointerRepaintsAtEveryMoveUntilAPressIsDrawn)
{
    control->followPointer();
    moveTo({10, 5});
    moveTo({10, 25});
    QTest::mousePress(control, Qt::LeftButton, {}, {10, 25});
    QMouseEvent held(QEvent::MouseMove, QPointF(12, 25), control->mapToGlobal(QPointF(12, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &held);
    // The first move gives "hot", the second "hot again", and the press gives "hot again" followed
    // by "pressed". The held move after that adds nothing.
    EXPECT_EQ(control->log, (QStringList{"hot", "hot again", "hot again", "pressed"}));
    QTest::mouseRelease(control, Qt::LeftButton, {}, {12, 25});
}

TEST_F(KlikkbarKontrollFixture, TheSurfaceShowsTheLastPaintedBitmap)
{
    moveTo({10, 10});
    EXPECT_EQ(control->surfaceImage().size(), QSize(40, 30));
    EXPECT_EQ(control->surfaceImage().pixelColor(0, 0), QColor(Qt::yellow));
    // Goes through the widget's painting rather than the stored bitmap, and takes the last pixel
    // of the 40 by 30 area to show that it is covered to the corner.
    EXPECT_EQ(control->grab().toImage().pixelColor(39, 29), QColor(Qt::yellow));
}

TEST(KlikkbarKontrollTooltip, TimeIsKeptBetweenOneAndThirtySeconds)
{
    struct Case {
        qint32 set;
        qint32 read;
    };
    // Both limits are inclusive and in milliseconds: 999 is raised to 1000, 31000 is cut to 30000,
    // and a negative time also becomes 1000.
    for (const Case& c : {Case{500, 1000}, Case{999, 1000}, Case{1000, 1000}, Case{5000, 5000},
                          Case{30000, 30000}, Case{31000, 30000}, Case{-5, 1000}}) {
        EXPECT_EQ(KontrollTooltip::ClampTime(c.set), c.read) << c.set;
    }
}

namespace {

struct AnchorCase {
    qint32 anchor;
    QPoint expected;
};

class KlikkbarKontrollAnchor : public ::testing::TestWithParam<AnchorCase> {};

} // namespace

TEST_P(KlikkbarKontrollAnchor, FollowsTheContainersEdgesByAnchor)
{
    QWidget form;
    form.resize(500, 400);
    auto* box = new QWidget(&form);
    box->setGeometry(0, 0, 200, 150);
    auto* control = new ProveKontroll(box);
    control->setGeometry(150, 100, 40, 30);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Set after the control is placed and before the container grows, so the distances kept are
    // those to the edges of the 200 by 150 box.
    control->setAnchor(GetParam().anchor);
    box->resize(300, 200);
    EXPECT_EQ(control->pos(), GetParam().expected);
}

// The box grows by 100 across and 50 down. Anchor 1 follows the right edge (150 to 250), 2 the
// bottom edge (100 to 150) and 3 both. 7 moves nothing although its two lowest bits are set, so
// the value is not read as a bit mask.
INSTANTIATE_TEST_SUITE_P(Anchors, KlikkbarKontrollAnchor,
                         ::testing::Values(AnchorCase{0, {150, 100}}, AnchorCase{1, {250, 100}},
                                           AnchorCase{2, {150, 150}}, AnchorCase{3, {250, 150}},
                                           AnchorCase{7, {150, 100}}));

TEST(KlikkbarKontrollScale, ScaleLeftAndTopPlaceTheControlAndTakeTheDistancesAfresh)
{
    QWidget form;
    form.resize(400, 300);
    auto* control = new ProveKontroll(&form);
    control->setGeometry(10, 10, 40, 30);
    control->setAnchor(3);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    control->setScaleLeft(300.5F);
    control->setScaleTop(201.5F);
    // 300.5 becomes 300 and 201.5 becomes 202. ScaleLeft() then returns the rounded position, not
    // the value that was set.
    EXPECT_EQ(control->pos(), QPoint(300, 202)) << "halves go to the even neighbour";
    EXPECT_EQ(control->ScaleLeft(), 300.0F);
    form.resize(450, 320);
    // The form grew by 50 and 20, so (300, 202) moves to (350, 222). Distances kept from the first
    // position (10, 10) would have given (60, 30).
    EXPECT_EQ(control->pos(), QPoint(350, 222));
}

TEST(KlikkbarKontrollPointer, MousePointerChoosesTheCursor)
{
    QWidget form;
    auto& control = *new ProveKontroll(&form);
    control.setMousePointer(11);
    EXPECT_EQ(control.cursor().shape(), Qt::WaitCursor);
    control.setMousePointer(9);
    EXPECT_EQ(control.cursor().shape(), Qt::SizeHorCursor);
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    // The icon is set first, so that it is there when 99 selects it as the cursor.
    control.setMouseIcon(icon);
    control.setMousePointer(99);
    EXPECT_EQ(control.cursor().shape(), Qt::BitmapCursor);
    // Clears the control's own cursor instead of setting an arrow; Qt then uses the parent's.
    control.setMousePointer(0);
    EXPECT_FALSE(control.testAttribute(Qt::WA_SetCursor)) << "the container's pointer shows";
}

TEST(KlikkbarKontrollKeys, KeyCodesAreTheSystems)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    // The modifiers matter for digits: 5 is 53 on the main row but 101 on the keypad. Shift leaves
    // a letter's code alone, both Enter keys give 13, and a key without a code gives 0.
    for (const Case& c :
         {Case{Qt::Key_A, {}, 65}, Case{Qt::Key_Z, Qt::ShiftModifier, 90}, Case{Qt::Key_5, {}, 53},
          Case{Qt::Key_5, Qt::KeypadModifier, 101}, Case{Qt::Key_Return, {}, 13},
          Case{Qt::Key_Enter, Qt::KeypadModifier, 13}, Case{Qt::Key_Escape, {}, 27},
          Case{Qt::Key_Space, {}, 32}, Case{Qt::Key_Left, {}, 37}, Case{Qt::Key_Down, {}, 40},
          Case{Qt::Key_F1, {}, 112}, Case{Qt::Key_F12, {}, 123}, Case{Qt::Key_Delete, {}, 46},
          Case{Qt::Key_PageUp, {}, 33}, Case{Qt::Key_Dead_Grave, {}, 0}}) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(VbKeyCode(&event), c.code) << c.key;
    }
}

TEST(KlikkbarKontrollKeys, KeysRaiseKeyDownKeyPressAndKeyUp)
{
    ProveKontroll control(nullptr);
    QStringList events;
    QObject::connect(&control, &KlikkbarKontroll::KeyDown, [&](int code, int shift) {
        events << QStringLiteral("KeyDown %1 %2").arg(code).arg(shift);
    });
    QObject::connect(&control, &KlikkbarKontroll::KeyPress,
                     [&](int ascii) { events << QStringLiteral("KeyPress %1").arg(ascii); });
    QObject::connect(&control, &KlikkbarKontroll::KeyUp, [&](int code, int shift) {
        events << QStringLiteral("KeyUp %1 %2").arg(code).arg(shift);
    });
    // QTest presses and releases the Control key around the letter, which accounts for the events
    // with code 17. That key already counts in the shift value 2 of its own KeyDown, is gone from
    // it at its KeyUp, and raises no KeyPress.
    QTest::keyClick(&control, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(&control, Qt::Key_B);
    EXPECT_EQ(events, (QStringList{"KeyDown 17 2", "KeyDown 66 2", "KeyPress 98", "KeyUp 66 2", "KeyUp 17 0",
                                   "KeyDown 66 0", "KeyPress 98", "KeyUp 66 0"}));
}

TEST(KlikkbarKontrollDrops, DropEffectsTranslateBothWays)
{
    EXPECT_EQ(VbDropEffect(Qt::CopyAction), 1);
    EXPECT_EQ(VbDropEffect(Qt::MoveAction), 2);
    EXPECT_EQ(VbDropEffect(Qt::CopyAction | Qt::MoveAction), 3);
    EXPECT_EQ(VbDropEffect(Qt::IgnoreAction), 0);
    EXPECT_EQ(QtDropAction(2), Qt::MoveAction);
    // Effects can be combined but a drop performs one action, so 3 comes back as a copy; the two
    // functions are not exact inverses.
    EXPECT_EQ(QtDropAction(3), Qt::CopyAction);
    EXPECT_EQ(QtDropAction(0), Qt::IgnoreAction);
}
