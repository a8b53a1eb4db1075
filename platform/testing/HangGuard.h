#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace testing_support {

// Runs the work on the calling thread and ends the test executable with a failure when the work
// has not ended within the limit: a hang would otherwise hold every later test until CTest's
// own timeout, with no word of where it hung. The limit is a guard, far above the work's time.
inline void EndsWithin(std::chrono::seconds limit, const char* what, const std::function<void()>& work)
{
    std::mutex lock;
    std::condition_variable changed;
    bool ended = false;
    std::thread watch([&] {
        std::unique_lock guard(lock);
        if (!changed.wait_for(guard, limit, [&] { return ended; })) {
            std::fprintf(stderr, "HUNG: %s did not end within %lld s\n", what,
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(3);
        }
    });
    const auto end = [&] {
        {
            const std::lock_guard guard(lock);
            ended = true;
        }
        changed.notify_one();
        watch.join();
    };
    try {
        work();
    } catch (...) {
        end();
        throw;
    }
    end();
}

constexpr std::chrono::seconds kHangLimit{120};

} // namespace testing_support
