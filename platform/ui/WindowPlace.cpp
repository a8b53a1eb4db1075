#include "platform/ui/WindowPlace.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// How much of the title bar is taken to find the screen a window stands on: its top strip.
constexpr int kTitleHeight = 24;
// The frame a window is taken to get when neither it nor another window shows the frame this
// desktop gives: a title bar and borders somewhat larger than the usual ones, so that a window
// fitted with them fits with the real ones too.
constexpr QMargins kUsualFrame(6, 36, 6, 6);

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

bool HasWindowFrame(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return (type == Qt::Window || type == Qt::Dialog) &&
           !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The frame round a shown window's inside; none while it is hidden or has no frame yet.
QMargins ShownWindowFrame(const QWidget& window)
{
    if (!window.isVisible())
        return {};
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

// The frame the window system gives the window: its own once it shows one, else the one
// another window of the program shows, else a usual one.
QMargins WindowFrameOf(const QWidget& window)
{
    if (!HasWindowFrame(window))
        return {};
    if (const QMargins own = ShownWindowFrame(window); !own.isNull())
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !HasWindowFrame(*other))
            continue;
        if (const QMargins shown = ShownWindowFrame(*other); !shown.isNull())
            return shown;
    }
    return kUsualFrame;
}

int FitAlongAxis(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// The window given the fitted size, where its least and largest sizes allow, and its frame's
// fitted rectangle at that size.
QRect FitWindow(QWidget& window, QPoint frame, QSize inside)
{
    const QMargins margins = WindowFrameOf(window);
    const QRect area = ScreenOf(QRect(frame, QSize(std::max(inside.width(), 1), kTitleHeight)));
    const QRect fitted = FitFrame(frame, inside, margins, area, window.minimumSize());
    window.resize(fitted.size().shrunkBy(margins));
    return FitFrame(frame, window.size(), margins, area, window.size());
}

} // namespace

QRect FitFrame(QPoint frame, QSize inside, const QMargins& margins, const QRect& area, QSize least)
{
    QSize size = inside;
    if (!area.isEmpty())
        size = size.boundedTo(area.size().shrunkBy(margins)).expandedTo(least).expandedTo(QSize(1, 1));
    QRect rect(frame, size.grownBy(margins));
    if (area.isEmpty())
        return rect;
    rect.moveTopLeft({FitAlongAxis(rect.x(), rect.width(), area.x(), area.width()),
                      FitAlongAxis(rect.y(), rect.height(), area.y(), area.height())});
    return rect;
}

void PlaceWindow(QWidget& window, QPoint frame, QSize inside)
{
    // A window that takes its size from its layout gets it now, as showing it would: a window
    // sized at showing has the place of its inside, not of its frame, handed on.
    if (!inside.isEmpty())
        window.resize(inside);
    else if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    const QPoint place = FitWindow(window, frame, window.size()).topLeft();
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

void FitWindowSize(QWidget& window)
{
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QPoint corner = primary != nullptr ? primary->availableGeometry().topLeft() : QPoint();
    FitWindow(window, corner, window.size());
}

QPoint FramePosition(const QWidget& window)
{
    return window.frameGeometry().topLeft();
}

} // namespace platform
