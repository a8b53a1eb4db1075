#include "platform/ui/WaitPointer.h"

#include "platform/system/LateLibrary.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <type_traits>
#include <utility>

namespace platform {

namespace {

// The names Qt looks the wait pointer up by in the pointer theme, in its order.
constexpr const char* WaitPointerNames[] = {"wait", "watch", "0426c94ea35c87780ff01dc239897213"};

// The functions of the pointer library and of Xlib, opened only on X11: Qt's own platform
// plugin has both open by then.
struct PointerLibrary {
    decltype(&XcursorLibraryLoadImage) load = nullptr;
    decltype(&XcursorImageDestroy) destroy = nullptr;
    decltype(&XGetDefault) resource = nullptr;

    PointerLibrary(void* pointers, void* xlib)
        : load(LateSymbol<std::remove_pointer_t<decltype(load)>>(pointers, "XcursorLibraryLoadImage")),
          destroy(LateSymbol<std::remove_pointer_t<decltype(destroy)>>(pointers, "XcursorImageDestroy")),
          resource(LateSymbol<std::remove_pointer_t<decltype(resource)>>(xlib, "XGetDefault"))
    {
    }
    bool usable() const { return load && destroy && resource; }
};

const PointerLibrary& Pointers()
{
    static const PointerLibrary library(OpenLateLibrary({"libXcursor.so.1"}), OpenLateLibrary({"libX11.so.6"}));
    return library;
}

// A setting of the pointer library: its environment variable, else the display's resource.
QByteArray PointerSetting(Display* display, const char* variable, const char* program, const char* option)
{
    const QByteArray set = qgetenv(variable);
    if (!set.isEmpty())
        return set;
    const char* resource = Pointers().resource(display, program, option);
    return resource ? QByteArray(resource) : QByteArray();
}

// The pointer theme and size as the pointer library chooses them: XCURSOR_THEME or the
// resource Xcursor.theme; XCURSOR_SIZE or Xcursor.size, else 16 points at the resource
// Xft.dpi, else a 48th of the screen's smaller side. The library's own calls ask the server
// about its rendering first, which the window's thread would wait for.
std::pair<QByteArray, int> PointerThemeAndSize(Display* display)
{
    const QByteArray theme = PointerSetting(display, "XCURSOR_THEME", "Xcursor", "theme");
    int size = PointerSetting(display, "XCURSOR_SIZE", "Xcursor", "size").toInt();
    if (size <= 0) {
        const char* dpi = Pointers().resource(display, "Xft", "dpi");
        size = dpi ? QByteArray(dpi).toInt() * 16 / 72 : 0;
    }
    if (size <= 0) {
        const int screen = DefaultScreen(display);
        size = std::min(DisplayWidth(display, screen), DisplayHeight(display, screen)) / 48;
    }
    return {theme, size};
}

// The first picture of the theme's wait pointer as Qt's X11 platform would choose it: the
// display's pointer theme and size. Null when there is none.
QCursor FirstWaitPicture(Display* display)
{
    const PointerLibrary& library = Pointers();
    if (!library.usable())
        return {};
    const auto [theme, size] = PointerThemeAndSize(display);
    for (const char* name : WaitPointerNames) {
        XcursorImage* picture = library.load(name, theme.isEmpty() ? nullptr : theme.constData(), size);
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

// The picture of the last start wait pointer made, to know it again as an override pointer.
qint64& StartPictureKey()
{
    static qint64 key = 0;
    return key;
}

} // namespace

QCursor StartWaitPointer()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->display()) {
        const QCursor picture = FirstWaitPicture(x11->display());
        if (picture.shape() == Qt::BitmapCursor) {
            StartPictureKey() = picture.pixmap().cacheKey();
            return picture;
        }
    }
    return QCursor(Qt::WaitCursor);
}

QCursor BusyPointer()
{
    if (const QCursor* showing = QGuiApplication::overrideCursor()) {
        const auto shape = showing->shape();
        if (shape == Qt::WaitCursor || shape == Qt::BusyCursor ||
            (shape == Qt::BitmapCursor && showing->pixmap().cacheKey() == StartPictureKey()))
            return *showing;
    }
    return QCursor(Qt::WaitCursor);
}

} // namespace platform
