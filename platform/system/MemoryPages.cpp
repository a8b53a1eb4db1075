#include "platform/system/MemoryPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

int MallocSetting(std::size_t bytes)
{
    return static_cast<int>(bytes < std::size_t{INT_MAX} ? bytes : std::size_t{INT_MAX});
}

// Takes small blocks until the heap has grown, then gives them back; returns the old end.
// The blocks are smaller than what malloc maps on its own, so they come from the heap, which
// holds at most `fordblks` free bytes before it must grow.
char* GrowHeap()
{
    constexpr std::size_t block = 64 * 1024;
    char* const before = static_cast<char*>(::sbrk(0));
    std::vector<void*> blocks;
    blocks.reserve(::mallinfo2().fordblks / block + 2);
    while (blocks.size() < blocks.capacity() && static_cast<char*>(::sbrk(0)) == before)
        blocks.push_back(std::malloc(block));
    for (void* taken : blocks)
        std::free(taken);
    return before;
}

} // namespace

bool FillPages(const void* start, std::size_t length)
{
    if (start == nullptr || length == 0)
        return true;
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + length + page - 1) & ~(page - 1);
    return ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
}

void ReserveHeap(std::size_t bytes)
{
    ::mallopt(M_TOP_PAD, MallocSetting(bytes));
    ::mallopt(M_TRIM_THRESHOLD, MallocSetting(2 * bytes));
    char* const from = GrowHeap();
    char* const to = static_cast<char*>(::sbrk(0));
    if (to > from)
        FillPages(from, static_cast<std::size_t>(to - from));
}

} // namespace platform
