/*
 * Tests a message watch on a real widget: what it reports while on, what it withholds while off,
 * and what it does once its window is destroyed. Each test gets a fresh, shown window and sends it
 * events synchronously, so the log is up to date when a call returns. The callback and the
 * widget's own press handler share that log, so their order can be compared.
 */
#include "platform/ui/WindowSubclass.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace platform {
using namespace platform::kroklamsg;

namespace {

// A window that watches its wheel and its least size through a WindowSubclass, and records
// what reaches its callback.
class WatchingWindow : public QWidget, private iKrokla {
public:
    QStringList log;
    WindowSubclass watch{this, this, {WM_MOUSEWHEEL, WM_GETMINMAXINFO}};

    void wheel(int distance)
    {
        QWheelEvent event(QPointF(5, 5), QPointF(mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, distance),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(this, &event);
    }
    void press()
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(mapToGlobal(QPoint(2, 2))),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(this, &event);
    }

private:
    // The limits are changed in place through lParam and not logged, so the log holds wheel and
    // press lines only.
    void After(qint32&, QWidget*, qint32 uMsg, qintptr wParam, qintptr lParam) override
    {
        if (uMsg == WM_MOUSEWHEEL)
            log << QStringLiteral("wheel %1").arg(HiWord(wParam));
        if (uMsg == WM_GETMINMAXINFO)
            MinMaxInfoOf(lParam).ptMinTrackSize = {250, 180};
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        log << QStringLiteral("press");
        event->accept();
    }
};

class WindowSubclassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window->resize(300, 200);
        window->show();
    }

    std::unique_ptr<WatchingWindow> window = std::make_unique<WatchingWindow>();
};

} // namespace

TEST_F(WindowSubclassTest, OnReportsTheGivenMessagesOnceEachAndNoOthers)
{
    window->watch.SetSubclass(true);
    window->watch.SetSubclass(true);
    window->wheel(120);
    window->press();
    EXPECT_TRUE(window->watch.isOn());
    EXPECT_EQ(window->log, QStringList({"wheel 120", "press"}));
    // The tracking size counts the window frame but minimumSize does not. With a frame adding 10
    // by 30, a minimum of 240 by 150 makes up the 250 by 180.
    const QSize frame = window->frameGeometry().size() - window->size();
    EXPECT_EQ(window->minimumSize() + frame, QSize(250, 180));
}

TEST_F(WindowSubclassTest, OffEndsTheReportsAndOnStartsThemAgain)
{
    window->watch.SetSubclass(true);
    window->watch.SetSubclass(false);
    window->wheel(120);
    EXPECT_FALSE(window->watch.isOn());
    window->watch.SetSubclass(true);
    window->wheel(-240);
    EXPECT_EQ(window->log, QStringList({"wheel -240"}));
}

TEST_F(WindowSubclassTest, OffBeforeOnAndAWindowGoneDoNothing)
{
    // This watch lives outside the window, so it is still there to be switched on after the reset.
    WindowSubclass watch(window.get(), nullptr, {WM_MOUSEWHEEL});
    watch.SetSubclass(false);
    window.reset();
    watch.SetSubclass(true);
    EXPECT_FALSE(watch.isOn());
}

} // namespace platform
