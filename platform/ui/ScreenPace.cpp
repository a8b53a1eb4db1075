#include "platform/ui/ScreenPace.h"

#include "platform/ui/EventLoop.h"

#include <utility>

namespace platform {

void ScreenPace::keep(std::function<void()> change)
{
    waiting_ = std::move(change);
}

void ScreenPace::turn()
{
    if (!sinceTurn_.isValid() || sinceTurn_.elapsed() >= kTickMs)
        turnNow();
}

void ScreenPace::finish()
{
    turnNow();
}

void ScreenPace::turnNow()
{
    // Taken out first: the change may run the event loop, and a turn from there makes no
    // change twice.
    if (const std::function<void()> change = std::exchange(waiting_, {}))
        change();
    DoEvents();
    sinceTurn_.start();
}

} // namespace platform
