#pragma once

#include <cerrno>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// Runs the work in a forked child whose address space is capped, as `ulimit -v` caps a
// program: an allocation past the cap fails there instead of taking the machine's memory.
// The child's exit code is the work's result (0 for true, 1 for false); a child killed by a
// signal (a write through a failed allocation) gives -1.
inline int InCappedChild(long long capBytes, const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -2;
    if (child == 0) {
        const rlimit cap{rlim_t(capBytes), rlim_t(capBytes)};
        ::setrlimit(RLIMIT_AS, &cap);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    pid_t ended = 0;
    do
        ended = ::waitpid(child, &status, 0);
    while (ended < 0 && errno == EINTR);
    if (ended < 0)
        return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr long long TwoGigabytes = 2LL * 1024 * 1024 * 1024;

} // namespace testing_support
