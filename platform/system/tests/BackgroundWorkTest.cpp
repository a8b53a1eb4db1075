#include "platform/system/BackgroundWork.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

// The work is done once it is waited for, however often, and done before the object ends
// when nobody waited.
TEST(BackgroundWork, IsDoneWhenWaitedForOrEnded)
{
    std::atomic<int> done = 0;
    {
        platform::BackgroundWork waited([&done] { ++done; });
        waited.wait();
        EXPECT_EQ(done, 1);
        waited.wait();
    }
    { const platform::BackgroundWork ended([&done] { ++done; }); }
    EXPECT_EQ(done, 2);
}

} // namespace
