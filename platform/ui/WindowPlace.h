#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace platform {

// A window's stored place is where its frame stands (the top-left of its title bar and
// border, as a desktop reports a window's place) and the size of its inside. Every window
// that remembers where it stood goes through these two, so a place read back at the next
// opening puts the window exactly where it was closed.

// Puts a top-level window's frame at `frame` and, when `inside` is not empty, gives its
// inside that size. A place that would leave the title bar off every screen (above or left
// of it, or past its far edges) is moved onto the screen the window is mostly on, or the
// primary screen, so the user can always reach the title bar. Works before and after the
// window is shown.
void PlaceWindow(QWidget& window, QPoint frame, QSize inside = {});

// The top-left of a top-level window's frame, the place to store for PlaceWindow.
QPoint FramePosition(const QWidget& window);

// The frame position that keeps a title bar on a screen: `frame` itself when it does, else
// moved the least onto the available area of the screen it lies most on (or the primary one).
QPoint OnScreen(QPoint frame, QSize inside);

} // namespace platform
