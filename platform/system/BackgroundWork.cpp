/*
 * Runs a callable on its own thread, which is joined at most once, by wait or destruction.
 */
#include "platform/system/BackgroundWork.h"

#include <utility>

namespace platform {

BackgroundWork::BackgroundWork(std::function<void()> work) : thread_(std::move(work)) {}

BackgroundWork::~BackgroundWork()
{
    wait();
}

void BackgroundWork::wait()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace platform
