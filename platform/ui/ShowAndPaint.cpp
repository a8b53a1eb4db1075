/*
 * Shows a window and, unless it is already exposed, runs window system events until its native
 * handle is exposed, the time is up or the widget is gone.
 */
#include "platform/ui/ShowAndPaint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

constexpr QEventLoop::ProcessEventsFlags WindowSystemOnly =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;

bool Exposed(const QWidget* window)
{
    const QWindow* handle = window != nullptr ? window->windowHandle() : nullptr;
    return handle != nullptr && handle->isExposed();
}

} // namespace

bool ShowAndPaint(QWidget* window, int maxWaitMs)
{
    if (Exposed(window)) {
        window->show();
        // A window already exposed may get no new exposure from show, so it is painted directly.
        window->repaint();
        return true;
    }
    // Events run in the loop may delete the window; the pointer then turns null, which ends the
    // wait and gives false.
    const QPointer<QWidget> watched(window);
    window->show();
    // The exposure itself paints the window and sends the picture to the server.
    const QDeadlineTimer deadline(maxWaitMs);
    while (watched && !Exposed(watched) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(WindowSystemOnly);
        if (!Exposed(watched))
            QThread::msleep(1);
    }
    return Exposed(watched);
}

} // namespace platform
