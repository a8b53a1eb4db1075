#pragma once

#include <cerrno>
#include <cstdio>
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

// How a capped child ended: the work's exit code as InCappedChild gives it, and how far the
// child's resident size rose above what it held when the work began, at its peak (the work's
// own allocations: its share of the parent's pages is not counted). -1 when the child gave no
// figure (it was killed).
struct CappedRun {
    int exitCode = -2;
    long long peakGrowth = -1;
};

inline long long ResidentBytes()
{
    long long pages = 0;
    long long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Runs the work as InCappedChild does and measures its peak resident size in the child.
inline CappedRun PeakInCappedChild(long long capBytes, const std::function<bool()>& work)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    CappedRun run;
    run.exitCode = InCappedChild(capBytes, [&] {
        ::close(ends[0]);
        const long long before = ResidentBytes();
        const bool result = work();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const long long growth = usage.ru_maxrss * 1024LL - before;
        [[maybe_unused]] const ssize_t written = ::write(ends[1], &growth, sizeof growth);
        return result;
    });
    ::close(ends[1]);
    long long growth = -1;
    if (::read(ends[0], &growth, sizeof growth) == ssize_t(sizeof growth))
        run.peakGrowth = growth;
    ::close(ends[0]);
    return run;
}

} // namespace testing_support
