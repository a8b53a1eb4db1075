#include "sikra/Arbeidsdeling.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Every part of every job is done once, whatever the number of helpers and the size of the job,
// and is done by the time the job returns: jobs of all sizes follow each other without a gap.
TEST(Arbeidsdeling, EveryPartOfEveryJobIsDoneOnceBeforeTheJobReturns)
{
    for (const int hjelpere : {0, 1, 3}) {
        SCOPED_TRACE(hjelpere);
        sikra::Arbeidsdeling deling(hjelpere);
        for (const qsizetype antall : {0, 1, 16, 17, 100, 1000, 3, 5000}) {
            std::vector<std::atomic<int>> ganger(static_cast<size_t>(antall));
            deling.kjor(antall, [&](qsizetype i) { ganger[size_t(i)].fetch_add(1); });
            for (qsizetype i = 0; i < antall; ++i)
                ASSERT_EQ(ganger[size_t(i)].load(), 1) << antall << " parts, part " << i;
        }
    }
}

// A part that fails fails the job: the caller gets the failure once the parts under way are
// done, and the next job runs whole.
TEST(Arbeidsdeling, AFailingPartReachesTheCallerAndTheNextJobRunsWhole)
{
    for (const int hjelpere : {0, 1, 3}) {
        SCOPED_TRACE(hjelpere);
        sikra::Arbeidsdeling deling(hjelpere);
        try {
            deling.kjor(1000, [](qsizetype i) {
                if (i == 500)
                    throw std::runtime_error("del 500");
            });
            FAIL() << "the failure was lost";
        } catch (const std::runtime_error& feil) {
            EXPECT_STREQ(feil.what(), "del 500");
        }
        std::vector<std::atomic<int>> ganger(200);
        deling.kjor(200, [&](qsizetype i) { ganger[size_t(i)].fetch_add(1); });
        for (const std::atomic<int>& gang : ganger)
            EXPECT_EQ(gang.load(), 1);
    }
}

// A part that throws on the calling thread or on a helper ends the job with its failure: the
// other threads see it and start no more parts, and the helpers go on to the next job.
TEST(Arbeidsdeling, AFailureOnEitherSideStopsEveryThreadAndReachesTheCaller)
{
    const std::thread::id kaller = std::this_thread::get_id();
    const struct {
        const char* navn;
        bool paKaller;
    } tilfeller[] = {{"caller", true}, {"helper", false}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        sikra::Arbeidsdeling deling(3);
        constexpr qsizetype antall = 400000;
        std::atomic<int> startet{0};
        std::atomic<int> vedFeil{-1};
        try {
            deling.kjor(antall, [&](qsizetype) {
                const int nr = ++startet;
                std::this_thread::sleep_for(std::chrono::microseconds(20));
                if (nr > 200 && (std::this_thread::get_id() == kaller) == t.paKaller) {
                    int ingen = -1;
                    if (vedFeil.compare_exchange_strong(ingen, nr))
                        throw std::runtime_error("del");
                }
            });
            FAIL() << "the failure was lost";
        } catch (const std::runtime_error& feil) {
            EXPECT_STREQ(feil.what(), "del");
        }
        ASSERT_GT(vedFeil.load(), 0);
        // The other threads stop taking parts once the failure is kept. How many they begin
        // before that depends on how the machine shares its processors out, so the check is
        // that the job ended far before its end, not at a count of parts.
        EXPECT_LT(startet.load(), antall / 2);
        std::atomic<int> neste{0};
        deling.kjor(100, [&](qsizetype) { ++neste; });
        EXPECT_EQ(neste.load(), 100);
    }
}

// The helpers take parts of a large job: the first part waits until another thread has taken
// one.
TEST(Arbeidsdeling, TheHelpersTakePartsOfALargeJob)
{
    sikra::Arbeidsdeling deling(2);
    std::mutex mutex;
    std::condition_variable flere;
    std::set<std::thread::id> trader;
    deling.kjor(400, [&](qsizetype i) {
        std::unique_lock<std::mutex> las(mutex);
        trader.insert(std::this_thread::get_id());
        flere.notify_all();
        if (i == 0)
            flere.wait_for(las, std::chrono::seconds(10), [&] { return trader.size() > 1; });
    });
    EXPECT_GT(trader.size(), 1u);
}

} // namespace
