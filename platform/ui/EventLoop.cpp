#include "platform/ui/EventLoop.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <algorithm>
#include <string_view>
#include <vector>

namespace platform {

namespace {

struct RunningLoop {
    std::string_view name;
    // How many DoEvents calls were running when the loop started.
    int depth;
    // False for a loop started inside its own run.
    bool own;
};

// DoEvents calls now running the event loop.
int depth = 0;
// The long loops now running, the innermost last.
std::vector<RunningLoop> loops;

// At the top every call runs; inside an outer call only the innermost long loop's own
// calls, and only while no other call is running inside one of them.
bool MayRunEvents()
{
    if (depth == 0)
        return true;
    return !loops.empty() && loops.back().own && loops.back().depth == depth;
}

} // namespace

bool DoEvents(QWidget* window)
{
    if (!MayRunEvents())
        return true;
    const QPointer<QWidget> watched(window);
    const bool wasVisible = window && window->isVisible();
    {
        const QScopedValueRollback<int> mark(depth, depth + 1);
        QCoreApplication::processEvents();
    }
    if (!window)
        return true;
    // A window that was showing and is hidden now was closed by some handler; one
    // that was never shown (a loop while it loads) keeps the loop going.
    return watched && !(wasVisible && !watched->isVisible());
}

bool InsideDoEvents()
{
    return depth > 0;
}

LongLoop::LongLoop(const char* name)
{
    const std::string_view own(name);
    const bool again = std::any_of(loops.cbegin(), loops.cend(),
                                   [own](const RunningLoop& loop) { return loop.name == own; });
    loops.push_back({own, depth, !again});
}

LongLoop::~LongLoop()
{
    loops.pop_back();
}

} // namespace platform
