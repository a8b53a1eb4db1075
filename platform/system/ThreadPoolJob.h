#pragma once

#include <functional>

namespace platform {

// Runs `job` on Qt's global thread pool, once a thread of it is free. Qt hands the job over under
// locks of its own, which a ThreadSanitizer build cannot see (Debian's Qt is not built for it):
// the hand-over is told to it here, so that the job's reading of what was made before it was
// started is not taken for a race.
void StartOnThreadPool(std::function<void()> job);

} // namespace platform
