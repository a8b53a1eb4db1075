#pragma once

#include <QElapsedTimer>
#include <functional>

namespace platform {

// Paces a long loop's window to what a screen can show. A change of what the window shows
// waits for the next tick, and only the latest waiting change is made then; the event loop
// gets its turn once a tick too, so a key press or a click (Esc, a cancel button) is seen
// within a tick. The first turn comes at once, and the last change is always made when the
// loop finishes. Laying out and painting a text per item would otherwise take more time than
// the loop's own work.
class ScreenPace {
public:
    static constexpr qint64 kTickMs = 40;

    // Keeps the change to be made at the next turn, in place of any change still waiting.
    void keep(std::function<void()> change);
    // When a tick has passed since the last turn: makes the waiting change and lets the event
    // loop run.
    void turn();
    // Makes the waiting change and lets the event loop run once more.
    void finish();

private:
    void turnNow();

    QElapsedTimer sinceTurn_;
    std::function<void()> waiting_;
};

} // namespace platform
