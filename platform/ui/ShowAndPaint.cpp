#include "platform/ui/ShowAndPaint.h"

#include "platform/system/MemoryPages.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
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

// Makes the window's picture before the window is shown and fills its pages in one call (see
// MemoryPages.h): the first paint, which may come within the show itself, would otherwise
// touch them one by one. A window that was never given a size gets one within the show, so its
// picture is left to be made there.
void PreparePicture(QWidget* window)
{
    if (!window->isWindow() || !window->testAttribute(Qt::WA_Resized))
        return;
    window->winId();
    QBackingStore* store = window->backingStore();
    if (store == nullptr)
        return;
    store->resize(window->size());
    const QPaintDevice* device = store->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return;
    const auto* picture = static_cast<const QImage*>(device);
    FillPages(picture->constBits(), static_cast<std::size_t>(picture->sizeInBytes()));
}

} // namespace

bool ShowAndPaint(QWidget* window, int maxWaitMs)
{
    if (Exposed(window)) {
        window->show();
        window->repaint();
        return true;
    }
    const QPointer<QWidget> watched(window);
    PreparePicture(window);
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
