#include "platform/ui/WaitPointer.h"

#include "platform/system/LateLibrary.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xcursor/Xcursor.h>

namespace platform {

namespace {

// The names Qt looks the wait pointer up by in the pointer theme, in its order.
constexpr const char* WaitPointerNames[] = {"wait", "watch", "0426c94ea35c87780ff01dc239897213"};

// The functions of the pointer library, opened only on X11: Qt's own platform plugin has it
// open by then.
struct PointerLibrary {
    decltype(&XcursorGetTheme) theme = nullptr;
    decltype(&XcursorGetDefaultSize) size = nullptr;
    decltype(&XcursorLibraryLoadImage) load = nullptr;
    decltype(&XcursorImageDestroy) destroy = nullptr;

    explicit PointerLibrary(void* library)
        : theme(LateSymbol<std::remove_pointer_t<decltype(theme)>>(library, "XcursorGetTheme")),
          size(LateSymbol<std::remove_pointer_t<decltype(size)>>(library, "XcursorGetDefaultSize")),
          load(LateSymbol<std::remove_pointer_t<decltype(load)>>(library, "XcursorLibraryLoadImage")),
          destroy(LateSymbol<std::remove_pointer_t<decltype(destroy)>>(library, "XcursorImageDestroy"))
    {
    }
    bool usable() const { return theme && size && load && destroy; }
};

// The first picture of the theme's wait pointer as Qt's X11 platform would choose it: the
// display's pointer theme and size. Null when there is none.
QCursor FirstWaitPicture(Display* display)
{
    static const PointerLibrary library(OpenLateLibrary({"libXcursor.so.1"}));
    if (!library.usable())
        return {};
    const char* theme = library.theme(display);
    const int size = library.size(display);
    for (const char* name : WaitPointerNames) {
        XcursorImage* picture = library.load(name, theme, size);
        if (!picture)
            continue;
        // The library's pixels are premultiplied ARGB words, as Qt's premultiplied format.
        const QImage image(reinterpret_cast<const uchar*>(picture->pixels), int(picture->width),
                           int(picture->height), int(picture->width) * 4, QImage::Format_ARGB32_Premultiplied);
        const QCursor cursor(QPixmap::fromImage(image.copy()), int(picture->xhot), int(picture->yhot));
        library.destroy(picture);
        return cursor;
    }
    return {};
}

} // namespace

QCursor StartWaitPointer()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->display()) {
        const QCursor picture = FirstWaitPicture(x11->display());
        if (picture.shape() == Qt::BitmapCursor)
            return picture;
    }
    return QCursor(Qt::WaitCursor);
}

} // namespace platform
