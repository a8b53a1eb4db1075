#include "platform/ui/EventLoop.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

namespace platform {

namespace {

bool running = false;

} // namespace

bool DoEvents(QWidget* window)
{
    if (running)
        return true;
    const QPointer<QWidget> watched(window);
    const bool wasVisible = window && window->isVisible();
    {
        const QScopedValueRollback<bool> mark(running, true);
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
