#include "platform/system/MemoryPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using platform::FillPages;
using platform::ReserveHeap;

namespace {

const std::size_t Page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

// How many of the pages in [start, start + length) are present in memory.
std::size_t PresentPages(const void* start, std::size_t length)
{
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(Page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(start) + length;
    std::vector<unsigned char> present((end - first + Page - 1) / Page);
    if (::mincore(reinterpret_cast<void*>(first), end - first, present.data()) != 0)
        return 0;
    std::size_t count = 0;
    for (const unsigned char flags : present)
        count += flags & 1U;
    return count;
}

struct Mapping {
    const char* name;
    int flags;
    bool sharedFile;
};

class FillPagesOf : public ::testing::TestWithParam<Mapping> {};

} // namespace

// A mapping of 64 pages, some written before: after the fill every page of the asked range is
// present, the written bytes are as they were and the rest reads as zero. The range starts and
// ends inside a page, so the pages it only touches are filled too.
TEST_P(FillPagesOf, MakesEveryPagePresentAndKeepsWhatTheyHold)
{
    constexpr std::size_t pages = 64;
    int fd = -1;
    if (GetParam().sharedFile) {
        fd = ::memfd_create("fill-pages-test", 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(pages * Page)), 0);
    }
    void* mapped = ::mmap(nullptr, pages * Page, PROT_READ | PROT_WRITE, GetParam().flags, fd, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* bytes = static_cast<unsigned char*>(mapped);
    for (std::size_t page = 0; page < pages; page += 7)
        std::memset(bytes + page * Page + 100, static_cast<int>(page + 1), 50);
    ASSERT_LT(PresentPages(bytes, pages * Page), pages);

    EXPECT_TRUE(FillPages(bytes + 10, pages * Page - 20));

    EXPECT_EQ(PresentPages(bytes, pages * Page), pages);
    for (std::size_t page = 0; page < pages; ++page) {
        const unsigned char written = page % 7 == 0 ? static_cast<unsigned char>(page + 1) : 0;
        EXPECT_EQ(bytes[page * Page + 100], written) << "page " << page;
        EXPECT_EQ(bytes[page * Page + 149], written) << "page " << page;
        EXPECT_EQ(bytes[page * Page], 0) << "page " << page;
    }
    ::munmap(mapped, pages * Page);
    if (fd >= 0)
        ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Mappings, FillPagesOf,
                         ::testing::Values(Mapping{"PrivateAnonymous", MAP_PRIVATE | MAP_ANONYMOUS, false},
                                           Mapping{"SharedFile", MAP_SHARED, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FillPages, NothingToFillSucceeds)
{
    EXPECT_TRUE(FillPages(nullptr, 0));
    int value = 7;
    EXPECT_TRUE(FillPages(&value, 0));
    EXPECT_EQ(value, 7);
}

TEST(FillPages, MemoryThatIsNotMappedFails)
{
    void* mapped = ::mmap(nullptr, 4 * Page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    ::munmap(mapped, 4 * Page);
    EXPECT_FALSE(FillPages(mapped, 4 * Page));
}

// The heap grows by the reserve at once, all of it present, and the next allocations are
// carved from it: the heap does not grow again for them.
TEST(ReserveHeap, GrowsTheHeapByTheReserveWithItsPagesPresent)
{
    constexpr std::size_t reserve = std::size_t{2} << 20;
    char* const before = static_cast<char*>(::sbrk(0));
    ReserveHeap(reserve);
    char* const after = static_cast<char*>(::sbrk(0));
    ASSERT_GE(static_cast<std::size_t>(after - before), reserve);
    EXPECT_EQ(PresentPages(before, static_cast<std::size_t>(after - before)),
              (static_cast<std::size_t>(after - before) + Page - 1) / Page);

    std::vector<void*> blocks;
    for (std::size_t taken = 0; taken < reserve / 2; taken += 1000)
        blocks.push_back(std::malloc(1000));
    EXPECT_EQ(static_cast<char*>(::sbrk(0)), after);
    for (void* block : blocks)
        std::free(block);
}
