#pragma once

#include <algorithm>
#include <sched.h>

namespace testing_support {

// The calling thread kept to the first `count` of the processors it may use while the object
// lives (all of them when it may use fewer): threads it starts meanwhile inherit that, and
// QThread::idealThreadCount() counts those processors, so a job sizes its threads as it would
// on a machine of that many.
class ScopedProcessors {
public:
    explicit ScopedProcessors(int count)
    {
        ::sched_getaffinity(0, sizeof before_, &before_);
        cpu_set_t kept;
        CPU_ZERO(&kept);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
            if (CPU_ISSET(cpu, &before_)) {
                CPU_SET(cpu, &kept);
                ++taken;
            }
        ::sched_setaffinity(0, sizeof kept, &kept);
    }
    ~ScopedProcessors() { ::sched_setaffinity(0, sizeof before_, &before_); }
    ScopedProcessors(const ScopedProcessors&) = delete;
    ScopedProcessors& operator=(const ScopedProcessors&) = delete;

    // The processors the thread may use now.
    static int count()
    {
        cpu_set_t set;
        return ::sched_getaffinity(0, sizeof set, &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;
    }

private:
    cpu_set_t before_;
};

} // namespace testing_support
