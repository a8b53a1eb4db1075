#pragma once

#include <QCursor>

namespace platform {

// The pointer a window shows while a program starts: the first picture of the pointer theme's
// wait pointer, at the theme's size, the pointer Qt::WaitCursor shows at its first frame. Qt
// reads every frame of that animated pointer on the window's thread the first time a window
// shows it, several milliseconds of a start; this reads one. Qt's own wait pointer where the
// platform is not X11 or the theme has no wait pointer. Called once the QApplication exists.
QCursor StartWaitPointer();

// The pointer to show for work the user waits for: the busy pointer already showing where one
// shows (the start's, or Qt's), so that work within work neither changes it nor has Qt read
// its animated wait pointer early; else Qt's wait pointer.
QCursor BusyPointer();

} // namespace platform
