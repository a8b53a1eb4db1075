#pragma once

#include <QCursor>

namespace platform {

// The pointer to show for work the user waits for: the busy pointer already showing where one
// shows, so that work within work does not change it; else Qt's wait pointer.
QCursor BusyPointer();

} // namespace platform
