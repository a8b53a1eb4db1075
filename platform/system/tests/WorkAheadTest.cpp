#include "platform/system/WorkAhead.h"

#include "platform/testing/HangGuard.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <string>

namespace platform {

namespace {

using testing_support::EndsWithin;
using testing_support::kHangLimit;

// A result that shows which item it was made for, and takes a little work to make.
std::string Made(qsizetype index)
{
    std::string text = std::to_string(index * 7919 % 1000003);
    for (int round = 0; round < int(index % 5) * 200; ++round)
        text = std::to_string(std::hash<std::string>{}(text) % 1000);
    return std::to_string(index) + ':' + text;
}

struct Thrown : std::runtime_error {
    explicit Thrown(qsizetype index) : std::runtime_error("thrown at " + std::to_string(index)) {}
};

// Blocks until the work is stopped, as a long item that looks at its stop token does.
void AwaitStop(const std::stop_token& stop)
{
    std::mutex lock;
    std::condition_variable_any never;
    std::unique_lock guard(lock);
    never.wait(guard, stop, [] { return false; });
}

// Waits, under the hang guard, until the condition holds.
void AwaitTrue(const std::function<bool()>& condition)
{
    EndsWithin(kHangLimit, "waiting for the workers", [&] {
        while (!condition())
            std::this_thread::yield();
    });
}

class WorkAheadThreads : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Threads, WorkAheadThreads, ::testing::Values(0, 1, 2, 8));

// Every item in order, the same results on any number of threads, the workers never further
// ahead than the bounds allow: in items, and in cost (the item asked for always goes).
TEST_P(WorkAheadThreads, ResultsComeInOrderWithinTheBounds)
{
    constexpr qsizetype kCount = 3000;
    constexpr WorkAheadBounds kBounds{.items = 16, .cost = 100, .wakeForRun = 4};
    std::vector<qint64> costs(kCount);
    for (qsizetype i = 0; i < kCount; ++i)
        costs[size_t(i)] = i % 97 == 0 ? 100 : i % 13;
    std::atomic<qsizetype> taken = 0;
    std::atomic<int> outOfBounds = 0;
    EndsWithin(kHangLimit, "taking every item", [&] {
        WorkAhead<std::string> ahead(
            costs, GetParam(), kBounds, [&](qsizetype index, int lane, std::stop_token) {
                // A worker starts an item while those from the one after the last the test took are
                // ahead: their costs, its own included, fit the bound unless it is the one asked for.
                const qsizetype after = taken + 1;
                const qint64 cost =
                    std::accumulate(costs.begin() + std::min(after, index), costs.begin() + index + 1, 0LL);
                if (lane != 0 && index > after && (index - after >= kBounds.items || cost > kBounds.cost))
                    ++outOfBounds;
                return Made(index);
            });
        for (qsizetype i = 0; i < kCount; ++i) {
            ASSERT_EQ(ahead.take(), Made(i));
            taken = i + 1;
        }
    });
    EXPECT_EQ(outOfBounds, 0);
}

// Items passed over are dropped; with no worker at them they are never made.
TEST_P(WorkAheadThreads, ItemsPassedOverAreDropped)
{
    std::atomic<int> madePassed = 0;
    EndsWithin(kHangLimit, "taking every third item", [&] {
        WorkAhead<std::string> ahead(600, GetParam(), {.items = 4},
                                     [&](qsizetype index, int, std::stop_token) {
                                         madePassed += index % 3 != 0;
                                         return Made(index);
                                     });
        for (qsizetype i = 0; i < 600; i += 3)
            ASSERT_EQ(ahead.take(i), Made(i));
        EXPECT_THROW(ahead.take(597), std::out_of_range) << "taken already";
        EXPECT_THROW(ahead.take(596), std::out_of_range) << "passed over already";
        EXPECT_THROW(ahead.take(600), std::out_of_range);
    });
    if (GetParam() == 0) {
        EXPECT_EQ(madePassed, 0);
    }
}

// What an item's making throws reaches the consumer at that item, whichever thread made it;
// the items after it come as before, and nothing is left to wait for.
TEST_P(WorkAheadThreads, AThrowReachesTheConsumerAtItsItem)
{
    EndsWithin(kHangLimit, "taking past throws", [&] {
        WorkAhead<std::string> ahead(40, GetParam(), {.items = 8}, [](qsizetype index, int, std::stop_token) {
            if (index == 5)
                throw Thrown(index);
            if (index == 6)
                throw std::bad_alloc();
            return Made(index);
        });
        for (qsizetype i = 0; i < 5; ++i)
            EXPECT_EQ(ahead.take(), Made(i));
        EXPECT_THROW(ahead.take(), Thrown);
        EXPECT_THROW(ahead.take(), std::bad_alloc);
        EXPECT_EQ(ahead.take(), Made(7));
        EXPECT_EQ(ahead.take(20), Made(20));
    });
}

// A throw on a worker, kept until the consumer reaches its item: the worker goes on with the
// next items meanwhile.
TEST(WorkAhead, AWorkersThrowWaitsForTheConsumer)
{
    std::atomic<bool> thrownOnWorker = false;
    std::atomic<bool> madeAfter = false;
    EndsWithin(kHangLimit, "a worker's throw", [&] {
        WorkAhead<std::string> ahead(10, 1, {.items = 8}, [&](qsizetype index, int lane, std::stop_token) {
            if (index == 2 && lane != 0) {
                thrownOnWorker = true;
                throw std::bad_alloc();
            }
            madeAfter = madeAfter || index == 3;
            return Made(index);
        });
        AwaitTrue([&] { return thrownOnWorker && madeAfter; });
        EXPECT_EQ(ahead.take(), Made(0));
        EXPECT_EQ(ahead.take(), Made(1));
        EXPECT_THROW(ahead.take(), std::bad_alloc);
        EXPECT_EQ(ahead.take(), Made(3));
    });
}

// The consumer's own throw, while it makes an item no worker began, leaves nothing pending: the
// next items come, and the end waits for nothing.
TEST_P(WorkAheadThreads, TheConsumersThrowWhileHelpingLeavesNothingPending)
{
    EndsWithin(kHangLimit, "the consumer's throw", [&] {
        WorkAhead<std::string> ahead(1000, GetParam(), {.items = 4},
                                     [](qsizetype index, int lane, std::stop_token) {
                                         if (lane == 0 && index == 500)
                                             throw std::bad_alloc();
                                         return Made(index);
                                     });
        EXPECT_EQ(ahead.take(), Made(0));
        EXPECT_THROW(ahead.take(500), std::bad_alloc);
        EXPECT_EQ(ahead.take(), Made(501));
    });
}

// With no thread the consumer makes every item itself, on its own thread.
TEST(WorkAhead, WithoutThreadsTheConsumerMakesEachItem)
{
    const std::thread::id consumer = std::this_thread::get_id();
    std::atomic<int> elsewhere = 0;
    WorkAhead<std::string> ahead(50, 0, {}, [&](qsizetype index, int lane, std::stop_token) {
        elsewhere += std::this_thread::get_id() != consumer || lane != 0;
        return Made(index);
    });
    for (qsizetype i = 0; i < 50; ++i)
        EXPECT_EQ(ahead.take(), Made(i));
    EXPECT_EQ(elsewhere, 0);
}

// A consumer that must not make items waits for the workers, whatever their pace, and calls
// its stopAsked meanwhile; without a worker it makes them all the same.
TEST_P(WorkAheadThreads, AConsumerThatDoesNotHelpWaitsForTheWorkers)
{
    const std::thread::id consumer = std::this_thread::get_id();
    std::atomic<int> onConsumer = 0;
    WorkAheadBounds bounds;
    bounds.items = 2;
    bounds.consumerHelps = false;
    WorkAhead<std::string> ahead(40, GetParam(), bounds, [&](qsizetype index, int, std::stop_token) {
        onConsumer += std::this_thread::get_id() == consumer;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return Made(index);
    });
    EndsWithin(kHangLimit, "waiting for the workers", [&] {
        for (qsizetype i = 0; i < 40; ++i)
            EXPECT_EQ(ahead.take(i, [] { return false; }), Made(i));
    });
    EXPECT_EQ(onConsumer, GetParam() == 0 ? 40 : 0);
}

// A stop while workers are deep in their items: each sees it, the consumer waiting for one of
// them is told, every later take is told, and the end waits for nothing.
TEST(WorkAhead, AStopReachesWorkersAndConsumer)
{
    std::atomic<int> blocked = 0;
    EndsWithin(kHangLimit, "a stop", [&] {
        WorkAhead<std::string> ahead(100, 4, {.items = 8},
                                     [&](qsizetype index, int lane, std::stop_token stop) {
                                         if (index >= 3 && lane != 0) {
                                             ++blocked;
                                             AwaitStop(stop);
                                             return std::string("stopped");
                                         }
                                         return Made(index);
                                     });
        for (qsizetype i = 0; i < 3; ++i)
            EXPECT_EQ(ahead.take(), Made(i));
        AwaitTrue([&] { return blocked == 4; });
        std::thread stopper([&] { ahead.stop(); });
        EXPECT_THROW(ahead.take(), WorkStopped);
        stopper.join();
        EXPECT_THROW(ahead.take(), WorkStopped);
        EXPECT_THROW(ahead.take(90), WorkStopped);
    });
}

// A stop asked for while the consumer waits stops the work as stop() does.
TEST(WorkAhead, AStopAskedWhileWaitingStopsTheWork)
{
    std::atomic<bool> blocked = false;
    std::atomic<int> asked = 0;
    EndsWithin(kHangLimit, "a stop asked while waiting", [&] {
        WorkAhead<std::string> ahead(10, 1, {.items = 4}, [&](qsizetype, int, std::stop_token stop) {
            blocked = true;
            AwaitStop(stop);
            return std::string("stopped");
        });
        AwaitTrue([&] { return bool(blocked); });
        EXPECT_THROW(ahead.take(0, [&] { return ++asked == 3; }), WorkStopped);
        EXPECT_THROW(ahead.take(), WorkStopped);
    });
    EXPECT_EQ(asked, 3);
}

// The end with workers busy and items left: it stops them after their current item, whether
// or not they look at the stop, and drops what they made.
TEST_P(WorkAheadThreads, TheEndWithItemsLeftWaitsForNothing)
{
    EndsWithin(kHangLimit, "ending with items left", [&] {
        for (const bool looksAtStop : {true, false}) {
            WorkAhead<std::unique_ptr<std::string>> ahead(
                100000, GetParam(), {.items = 64}, [&](qsizetype index, int, std::stop_token stop) {
                    if (looksAtStop && index % 10 == 9)
                        AwaitStop(stop);
                    return std::make_unique<std::string>(Made(index));
                });
            EXPECT_EQ(*ahead.take(), Made(0));
            EXPECT_EQ(*ahead.take(), Made(1));
        }
    });
}

// Items pushed later are made as they come, in order.
TEST_P(WorkAheadThreads, PushedItemsAreMadeInOrder)
{
    EndsWithin(kHangLimit, "pushed items", [&] {
        WorkAhead<std::string> ahead(0, GetParam(), {.items = 4},
                                     [](qsizetype index, int, std::stop_token) { return Made(index); });
        qsizetype taken = 0;
        for (qsizetype i = 0; i < 200; ++i) {
            ahead.push();
            if (i % 3 != 0) {
                EXPECT_EQ(ahead.take(), Made(taken++));
            }
        }
        EXPECT_EQ(ahead.size(), 200);
        while (taken < 200)
            EXPECT_EQ(ahead.take(), Made(taken++));
        EXPECT_THROW(ahead.take(), std::out_of_range);
    });
}

} // namespace

} // namespace platform
