#include "platform/ui/EventLoop.h"

#include <QCoreApplication>

namespace platform {

namespace {

bool running = false;

// Marks a DoEvents call as running for as long as it lives.
class RunningMark {
public:
    RunningMark() { running = true; }
    ~RunningMark() { running = false; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
};

} // namespace

bool DoEvents(QWidget* window)
{
    if (running)
        return true;
    const QPointer<QWidget> watched(window);
    const bool wasVisible = window && window->isVisible();
    {
        const RunningMark mark;
        QCoreApplication::processEvents();
    }
    if (!window)
        return true;
    // A window that was showing and is hidden now was closed by some handler; one
    // that was never shown (a loop while it loads) keeps the loop going.
    return watched && !(wasVisible && !watched->isVisible());
}

bool InsideDoEvents()
{
    return running;
}

} // namespace platform
