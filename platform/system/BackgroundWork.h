#pragma once

#include <functional>
#include <thread>

namespace platform {

// Work begun on a thread of its own ahead of its use: waited for where its result is first
// needed, and at the latest when the object ends.
class BackgroundWork {
public:
    explicit BackgroundWork(std::function<void()> work);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    void wait();

private:
    std::thread thread_;
};

} // namespace platform
