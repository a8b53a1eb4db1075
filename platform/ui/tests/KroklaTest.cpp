/*
 * Checks how Krokla reports a widget's events as numbered window messages, calling Before and
 * After around the widget's own handling. RecordingWindow is both the widget and the receiver of
 * the callbacks, so a single log shows their order. The fixture shows the window, then each test
 * registers messages, subclasses the window and sends it events or resizes it. Size bounds flow
 * the other way: After fills in a MinMaxInfo, and the tests read the result back as the widget's
 * minimum and maximum size.
 */
#include "platform/ui/Krokla.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace platform {
using namespace platform::kroklamsg;

namespace {

// A window that records its own handling of events and the Krokla callbacks, in order.
class RecordingWindow : public QWidget, public iKrokla {
public:
    QStringList log;
    std::function<void(MinMaxInfo&)> bounds;
    bool answerInBefore = false;
    // Off by default, since paints caused by showing or resizing would put stray entries in the
    // log.
    bool logPaints = false;

    void Before(qint32& lHandled, qint32& lReturn, QWidget*, qint32 uMsg, qintptr wParam, qintptr) override
    {
        log << QStringLiteral("Before %1 %2").arg(uMsg).arg(HiWord(wParam));
        if (answerInBefore) {
            lHandled = 1;
            lReturn = 0;
        }
    }

    void After(qint32&, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override
    {
        EXPECT_EQ(hWnd, this);
        log << QStringLiteral("After %1 %2").arg(uMsg).arg(HiWord(wParam));
        // The callback gets a reference, so what a test writes lands in the structure behind
        // lParam.
        if (uMsg == WM_GETMINMAXINFO && bounds)
            bounds(MinMaxInfoOf(lParam));
        if (uMsg == WM_LBUTTONDOWN)
            log << QStringLiteral("at %1,%2").arg(LoWord(lParam)).arg(HiWord(lParam));
        if (uMsg == WM_SIZE)
            log << QStringLiteral("size %1x%2 kind %3")
                       .arg(LoWord(lParam))
                       .arg(HiWord(lParam))
                       .arg(LoWord(wParam));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (logPaints)
            log << QStringLiteral("paintEvent");
    }
    void wheelEvent(QWheelEvent* event) override
    {
        log << QStringLiteral("wheelEvent");
        event->accept();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        log << QStringLiteral("mousePressEvent");
        event->accept();
    }
};

void Wheel(QWidget& target, int distance)
{
    // The distance goes in as the angle delta, with the pixel delta left empty. sendEvent delivers
    // before it returns, so the log is complete straight after.
    QWheelEvent event(QPointF(5, 5), QPointF(target.mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, distance),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &event);
}

void Press(QWidget& target, Qt::MouseButton button, QPoint at)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(target.mapToGlobal(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

class KroklaWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        window.show();
    }

    // The bounds are whole window sizes; the widget's own size leaves the frame out.
    QSize frame() const { return window.frameGeometry().size() - window.geometry().size(); }

    // Declared before krokla, so it is destroyed after it and outlives the object attached to it.
    RecordingWindow window;
    Krokla krokla;
};

} // namespace

TEST_F(KroklaWindow, WheelReachesAfterWithSignedDistanceAfterTheWindowsOwnHandling)
{
    krokla.AddMessage(WM_MOUSEWHEEL);
    krokla.Subclass(&window, &window);
    Wheel(window, -120);
    Wheel(window, 240);
    // The high word must be read as signed: taken as unsigned, -120 would be logged as 65416.
    EXPECT_EQ(window.log, QStringList({"Before 522 -120", "wheelEvent", "After 522 -120", "Before 522 240",
                                       "wheelEvent", "After 522 240"}));
}

TEST_F(KroklaWindow, OnlyRegisteredMessagesAreReported)
{
    krokla.AddMessage(WM_MOUSEWHEEL);
    krokla.Subclass(&window, &window);
    window.resize(320, 210);
    window.move(40, 30);
    Press(window, Qt::LeftButton, {3, 4});
    window.repaint();
    // Lets queued events through too, so that a late report of the resize, move or paint would
    // show in the log.
    QApplication::processEvents();
    EXPECT_EQ(window.log, QStringList({"mousePressEvent"}));
}

TEST_F(KroklaWindow, AnswerInBeforeSkipsTheWindowsHandlingAndAfter)
{
    window.answerInBefore = true;
    krokla.AddMessage(WM_MOUSEWHEEL);
    krokla.Subclass(&window, &window);
    Wheel(window, 120);
    EXPECT_EQ(window.log, QStringList({"Before 522 120"}));
}

TEST_F(KroklaWindow, NoCallbacksAfterUnsubclass)
{
    krokla.AddMessage(WM_MOUSEWHEEL);
    krokla.AddMessage(WM_LBUTTONDOWN);
    krokla.Subclass(&window, &window);
    krokla.Unsubclass();
    Wheel(window, 120);
    Press(window, Qt::LeftButton, {1, 1});
    EXPECT_EQ(window.log, QStringList({"wheelEvent", "mousePressEvent"}));
}

TEST_F(KroklaWindow, LeftButtonDownCarriesThePosition)
{
    krokla.AddMessage(WM_LBUTTONDOWN);
    krokla.Subclass(&window, &window);
    // Reaches the window's own handler without callbacks, because the message registered is for
    // the left button alone.
    Press(window, Qt::RightButton, {7, 8});
    Press(window, Qt::LeftButton, {17, 23});
    EXPECT_EQ(window.log,
              QStringList({"mousePressEvent", "Before 513 0", "mousePressEvent", "After 513 0", "at 17,23"}));
}

TEST_F(KroklaWindow, SizeBoundsFromAfterLimitTheWindow)
{
    // Set before Subclass, because the limits are checked right after it, before any resize.
    window.bounds = [](MinMaxInfo& info) {
        info.ptMinTrackSize = {275, 380};
        info.ptMaxTrackSize = {450, 800};
    };
    krokla.AddMessage(WM_GETMINMAXINFO);
    krokla.Subclass(&window, &window);
    // With a frame adding 2 x 23, for example, a bound of 275 x 380 becomes a widget minimum of
    // 273 x 357.
    EXPECT_EQ(window.minimumSize(), QSize(275, 380) - frame());
    EXPECT_EQ(window.maximumSize(), QSize(450, 800) - frame());
    window.resize(100, 100);
    EXPECT_EQ(window.frameGeometry().size(), QSize(275, 380));
    window.resize(1000, 1000);
    EXPECT_EQ(window.frameGeometry().size(), QSize(450, 800));
}

TEST_F(KroklaWindow, UntouchedMaximumLeavesTheWindowUnbounded)
{
    window.bounds = [](MinMaxInfo& info) { info.ptMinTrackSize = {400, 400}; };
    krokla.AddMessage(WM_GETMINMAXINFO);
    krokla.Subclass(&window, &window);
    EXPECT_EQ(window.minimumSize(), QSize(400, 400) - frame());
    // A maximum that After leaves alone must end as Qt's own "no limit" value, not as a bound
    // taken from the structure's initial contents.
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    window.resize(900, 700);
    EXPECT_EQ(window.size(), QSize(900, 700));
}

TEST_F(KroklaWindow, SizeBoundsAreAskedAgainWhenTheWindowResizes)
{
    int asked = 0;
    window.bounds = [&asked](MinMaxInfo& info) {
        ++asked;
        // Each answer is one pixel wider than the last, so the minimum width tells which answer is
        // in force: after a third asking it is 103 less the frame.
        info.ptMinTrackSize = {100 + asked, 100};
    };
    krokla.AddMessage(WM_GETMINMAXINFO);
    krokla.Subclass(&window, &window);
    const int afterSubclass = asked;
    window.resize(500, 400);
    EXPECT_GT(asked, afterSubclass);
    EXPECT_EQ(window.minimumWidth(), 100 + asked - frame().width());
}

TEST_F(KroklaWindow, SizeMessageCarriesTheNewClientSize)
{
    krokla.AddMessage(WM_SIZE);
    krokla.Subclass(&window, &window);
    // Drops whatever attaching logged, so the entry looked for comes from the resize.
    window.log.clear();
    window.resize(321, 123);
    QApplication::processEvents();
    EXPECT_TRUE(window.log.contains(QStringLiteral("size 321x123 kind 0")))
        << window.log.join(" | ").toStdString();
}

TEST_F(KroklaWindow, PaintIsReportedAroundTheWindowsOwnPainting)
{
    krokla.AddMessage(WM_PAINT);
    krokla.Subclass(&window, &window);
    // Works off paints still pending from the show before logging starts; one arriving later would
    // break the exact comparison.
    QApplication::processEvents();
    window.log.clear();
    window.logPaints = true;
    // Unlike update(), repaint() paints before it returns, so the log can be read at once.
    window.repaint();
    EXPECT_EQ(window.log, QStringList({"Before 15 0", "paintEvent", "After 15 0"}));
}

TEST_F(KroklaWindow, LayoutFollowsASizeTheWindowReports)
{
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* child = new QWidget(&window);
    layout->addWidget(child);
    krokla.AddMessage(WM_SIZE);
    krokla.Subclass(&window, &window);
    // Settles the first layout, so the resize alone accounts for the child's new size.
    QApplication::processEvents();
    // No events are processed after this: reporting WM_SIZE must neither keep the resize from the
    // layout nor put it off.
    window.resize(400, 250);
    EXPECT_EQ(child->size(), QSize(400, 250)) << "laid out before the resize returns";
}

} // namespace platform
