#pragma once

class QWidget;

namespace platform {

// Shows a window and paints it on the screen before returning, as a window of the system
// is painted when it is shown and refreshed. On X11 a window can be painted only once the
// server has exposed it, which it tells the program a moment after the window is mapped;
// a program that goes on working meanwhile leaves an empty frame on the screen until its
// work is done. So this waits for the exposure (at most `maxWaitMs`), running only the
// window system's events: no user input, no timers. Returns false when the window was not
// exposed in time; it is then painted once the event loop runs.
bool ShowAndPaint(QWidget* window, int maxWaitMs = 1000);

} // namespace platform
