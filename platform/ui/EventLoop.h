#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// Lets the event loop run between the items of a long loop. A call made while an
// outer call is still running returns at once, so no handler re-enters itself, unless
// it is the own call of a long loop that started since (see LongLoop).
// Returns false when the watched window was closed or destroyed meanwhile.
bool DoEvents(QWidget* window = nullptr);

// True while some DoEvents call is running.
bool InsideDoEvents();

// Marks a long loop that polls DoEvents for its stop flag, for as long as it runs. Such a
// loop may be started from a handler that an outer DoEvents is running; that outer loop
// only waits for the handler to return, so the marked loop's own DoEvents calls run the
// event loop, and Esc and repaints reach it. Every other nested call still returns at
// once, and a loop started again inside its own run stays without events, as before.
class LongLoop {
public:
    // `name` tells the loop from others; it must outlive the loop (a string literal).
    explicit LongLoop(const char* name);
    ~LongLoop();
    LongLoop(const LongLoop&) = delete;
    LongLoop& operator=(const LongLoop&) = delete;
};

} // namespace platform
