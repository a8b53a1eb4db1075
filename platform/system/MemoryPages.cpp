#include "platform/system/MemoryPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
// malloc's own threshold for mapping a block apart from the heap; setting any heap option
// fixes it there.
constexpr int MallocMapThreshold = 128 * 1024;
// What malloc keeps before each block it hands out, and the least room worth a block of its own.
constexpr std::uintptr_t BlockHeader = 2 * sizeof(std::size_t);
constexpr std::uintptr_t SmallestSkip = 4096;

int MallocSetting(std::size_t bytes)
{
    return static_cast<int>(bytes < std::size_t{INT_MAX} ? bytes : std::size_t{INT_MAX});
}

std::uintptr_t Address(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// Takes small blocks until the heap has grown, then gives them back.
// The blocks are smaller than what malloc maps on its own, so they come from the heap, which
// holds at most `fordblks` free bytes before it must grow.
void GrowHeap()
{
    constexpr std::size_t block = 64 * 1024;
    char* const before = static_cast<char*>(::sbrk(0));
    std::vector<void*> blocks;
    blocks.reserve(::mallinfo2().fordblks / block + 2);
    while (blocks.size() < blocks.capacity() && static_cast<char*>(::sbrk(0)) == before)
        blocks.push_back(std::malloc(block));
    for (void* taken : blocks)
        std::free(taken);
}

// Where the free space at the heap's top begins; malloc carves new blocks from there.
std::uintptr_t HeapTop()
{
    return Address(::sbrk(0)) - ::mallinfo2().keepcost;
}

// Sends the next allocations to `boundary` by taking the heap's free space below it in one
// block that is kept and never used: its pages are never touched, so it costs address space
// only. malloc hands out free blocks from lower in the heap first; those are taken aside until
// it carves from the top (the heap's free bytes bound how many it can have), and given back
// after. False when the top could not be moved there.
bool SkipHeapTo(std::uintptr_t boundary)
{
    const struct mallinfo2 heap = ::mallinfo2();
    std::size_t takenAside = 0;
    std::vector<void*> elsewhere;
    bool skipped = false;
    while (!skipped && takenAside <= heap.fordblks - heap.keepcost) {
        const std::uintptr_t top = HeapTop();
        if (boundary < top + SmallestSkip)
            break;
        ::mallopt(M_MMAP_THRESHOLD, MallocSetting(boundary - top));
        void* const block = std::malloc(boundary - top - BlockHeader);
        ::mallopt(M_MMAP_THRESHOLD, MallocMapThreshold);
        if (block == nullptr)
            break;
        skipped = Address(block) == top + BlockHeader && HeapTop() == boundary;
        if (!skipped) {
            elsewhere.push_back(block);
            takenAside += boundary - top;
        }
    }
    for (void* block : elsewhere)
        std::free(block);
    return skipped;
}

} // namespace

bool FillPages(const void* start, std::size_t length)
{
    if (start == nullptr || length == 0)
        return true;
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto from = Address(start) & ~(page - 1);
    const auto to = (Address(start) + length + page - 1) & ~(page - 1);
    return ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
}

void ReserveHeap(std::size_t bytes)
{
    // The first growth also covers the way to the next huge-page boundary and what a boundary
    // short of the end leaves over.
    ::mallopt(M_TOP_PAD, MallocSetting(bytes + 2 * HugePage));
    ::mallopt(M_TRIM_THRESHOLD, MallocSetting(2 * (bytes + 2 * HugePage)));
    GrowHeap();
    ::mallopt(M_TOP_PAD, MallocSetting(bytes));
    const std::uintptr_t top = HeapTop();
    const std::uintptr_t end = Address(::sbrk(0));
    // Too little room below a boundary to take in a block of its own: the next one.
    const std::uintptr_t huge = (top + SmallestSkip + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t hugeEnd =
        std::min(end & ~(HugePage - 1), huge + ((bytes + HugePage - 1) & ~(HugePage - 1)));
    // Asked for before anything touches the boundary's page, so that its first touch already
    // takes a huge page.
    if (hugeEnd > huge)
        ::madvise(reinterpret_cast<void*>(huge), hugeEnd - huge, MADV_HUGEPAGE);
    if (hugeEnd > huge && SkipHeapTo(huge))
        FillPages(reinterpret_cast<void*>(huge), hugeEnd - huge);
    else
        FillPages(reinterpret_cast<void*>(top), end - top);
}

} // namespace platform
