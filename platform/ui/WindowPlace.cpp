#include "platform/ui/WindowPlace.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// How much of the title bar must stay on a screen: its top strip, and a width that leaves
// room to take hold of it.
constexpr int kTitleHeight = 24;
constexpr int kGripWidth = 100;

qint64 Area(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// The available area of the screen the title bar lies most on; the primary screen's when it
// lies on none.
QRect ScreenOf(const QRect& titleBar)
{
    QRect best;
    qint64 bestArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const qint64 shared = Area(area.intersected(titleBar));
        if (shared > bestArea) {
            best = area;
            bestArea = shared;
        }
    }
    if (bestArea > 0)
        return best;
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary != nullptr ? primary->availableGeometry() : QRect();
}

} // namespace

QPoint OnScreen(QPoint frame, QSize inside)
{
    const int width = std::max(inside.width(), 1);
    const QRect screen = ScreenOf(QRect(frame, QSize(width, kTitleHeight)));
    if (screen.isEmpty())
        return frame;
    const int grip = std::min({width, kGripWidth, screen.width()});
    const int x = std::clamp(frame.x(), screen.left() - (width - grip), screen.right() + 1 - grip);
    const int y =
        std::clamp(frame.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - kTitleHeight));
    return {x, y};
}

void PlaceWindow(QWidget& window, QPoint frame, QSize inside)
{
    // A window that takes its size from its layout gets it now, as showing it would: a window
    // sized at showing has the place of its inside, not of its frame, handed on.
    if (!inside.isEmpty())
        window.resize(inside);
    else if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    const QPoint place = OnScreen(frame, window.size());
    // Before its native window is made, a widget keeps a moved-to place as the frame's; once
    // shown it knows its frame. A native window made but not shown yet knows no frame, so its
    // place goes to the window system as the frame's, with the size the widget will show at:
    // a native window whose size differs at the show is given the widget's place as its inside.
    window.move(place);
    if (QWindow* handle = window.windowHandle(); handle != nullptr && !window.isVisible()) {
        handle->resize(window.size());
        handle->setFramePosition(place);
    }
}

QPoint FramePosition(const QWidget& window)
{
    return window.frameGeometry().topLeft();
}

} // namespace platform
