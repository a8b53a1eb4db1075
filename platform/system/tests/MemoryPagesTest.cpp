#include "platform/system/MemoryPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using platform::FillPages;
using platform::ReserveHeap;

namespace {

const std::size_t Page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

// The pages that [start, start + length) spans, as first page and count.
std::pair<std::uintptr_t, std::size_t> SpannedPages(const void* start, std::size_t length)
{
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(Page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(start) + length;
    return {first, (end - first + Page - 1) / Page};
}

// How many of the pages in [start, start + length) are present in memory.
std::size_t PresentPages(const void* start, std::size_t length)
{
    const auto [first, count] = SpannedPages(start, length);
    std::vector<unsigned char> present(count);
    if (::mincore(reinterpret_cast<void*>(first), count * Page, present.data()) != 0)
        return 0;
    std::size_t found = 0;
    for (const unsigned char flags : present)
        found += flags & 1U;
    return found;
}

constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;

std::uintptr_t Address(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// Whether the system makes huge pages of memory that asks for them.
bool HugePagesOnRequest()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}

// The flags the kernel keeps for the mapping that holds `pointer` (its "VmFlags" line).
std::string MappingFlags(const void* pointer)
{
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-')
            inside = from <= Address(pointer) && Address(pointer) < to;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line.substr(8);
    }
    return {};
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

// Where malloc carves its next fresh blocks: the free space at the heap's top.
std::uintptr_t HeapTop()
{
    return Address(::sbrk(0)) - ::mallinfo2().keepcost;
}

// The heap's top holds the reserve at once, all of it present, and the next allocations are
// carved from it: the heap does not grow again for them. Where the system gives huge pages on
// request, the top begins at a 2 MB boundary in memory asked to be made of them.
TEST(ReserveHeap, LeavesTheReservePresentAtTheHeapsTop)
{
    constexpr std::size_t reserve = std::size_t{2} << 20;
    ReserveHeap(reserve);
    const std::uintptr_t top = HeapTop();
    void* const end = ::sbrk(0);
    ASSERT_GE(Address(end) - top, reserve);
    EXPECT_EQ(PresentPages(reinterpret_cast<void*>(top), reserve), reserve / Page);
    if (HugePagesOnRequest()) {
        EXPECT_EQ(top % HugePage, 0U);
        EXPECT_THAT(MappingFlags(reinterpret_cast<void*>(top)), ::testing::HasSubstr(" hg"));
    }

    std::vector<void*> blocks;
    for (std::size_t taken = 0; taken < reserve / 2; taken += 1000)
        blocks.push_back(std::malloc(1000));
    EXPECT_EQ(::sbrk(0), end);
    for (void* block : blocks)
        std::free(block);
}
