#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// A window's stored place is where its frame stands (the top-left of its title bar and
// border, as a desktop reports a window's place) and the size of its inside. Every window
// that remembers where it stood goes through these two, so a place read back at the next
// opening puts the window exactly where it was closed.

// Puts a top-level window's frame at `frame` and, when `inside` is not empty, gives its
// inside that size. The window is fitted to the available area of the screen its title bar
// lies most on (the primary screen when on none): a size larger than that area is made as
// small as the area, or as the window's least size where that is larger, and a place that
// leaves part of the window off the area is moved the least that brings it whole onto it, so
// its title bar and its lowest line are both in view. Works before and after the window is
// shown.
void PlaceWindow(QWidget& window, QPoint frame, QSize inside = {});

// For a window the window system places at its first showing: its size fitted to the
// available area of the primary screen, as PlaceWindow fits a size.
void FitWindowSize(QWidget& window);

// The top-left of a top-level window's frame, the place to store for PlaceWindow.
QPoint FramePosition(const QWidget& window);

// A window's frame fitted to the available area `area`: the inside no larger than the area
// less the frame's `margins` (nor smaller than `least`), the frame moved the least that puts
// it whole inside the area, or at the area's top-left corner where it is larger. Returns the
// frame's rectangle.
QRect FitFrame(QPoint frame, QSize inside, const QMargins& margins, const QRect& area, QSize least = {});

} // namespace platform
