#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// Lets the event loop run between the items of a long loop. A call made while an
// outer call is still running returns at once, so no handler re-enters itself.
// Returns false when the watched window was closed or destroyed meanwhile.
bool DoEvents(QWidget* window = nullptr);

// True while some DoEvents call is running.
bool InsideDoEvents();

} // namespace platform
