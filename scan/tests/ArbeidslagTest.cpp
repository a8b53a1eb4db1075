#include "scan/Arbeidslag.h"

#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using scan::Arbeidslag;
using namespace std::chrono_literals;

// What the items of a run did: each start and end numbered in one sequence, so a test can
// tell what began after a moment it marked.
struct Logg {
    std::atomic<int> sekvens{0};
    std::vector<std::atomic<int>> startet;
    std::vector<std::atomic<int>> ferdig;
    std::vector<std::atomic<int>> ganger;

    explicit Logg(int antall) : startet(size_t(antall)), ferdig(size_t(antall)), ganger(size_t(antall)) {}

    void start(qsizetype i)
    {
        startet[size_t(i)] = ++sekvens;
        ++ganger[size_t(i)];
    }
    void slutt(qsizetype i) { ferdig[size_t(i)] = ++sekvens; }
    // The items that started after the moment, and the ones that started and never ended.
    int startetEtter(int moment) const
    {
        int n = 0;
        for (const auto& s : startet)
            n += s > moment ? 1 : 0;
        return n;
    }
    int uferdige() const
    {
        int n = 0;
        for (size_t i = 0; i < startet.size(); ++i)
            n += startet[i] > 0 && ferdig[i] == 0 ? 1 : 0;
        return n;
    }
};

// The moment a thread ends. The worker that stops a run ends only once the stop has taken
// effect, so items that begin after its end were taken before the stop, whatever the load.
struct VedSlutt {
    std::function<void()> merke;
    void merk(std::function<void()> naar) { merke = std::move(naar); }
    ~VedSlutt()
    {
        if (merke)
            merke();
    }
};
thread_local VedSlutt stoppetAv;

} // namespace

TEST(Arbeidslag, RunsEveryItemOnceOnAnyNumberOfWorkers)
{
    const struct {
        int antall;
        int trader;
    } tilfeller[] = {{0, 0}, {1, 1}, {7, 1}, {50, 2}, {50, 8}, {3, 8}};
    for (const auto& t : tilfeller) {
        Logg logg(t.antall);
        std::atomic<int> samtidig{0};
        std::atomic<int> flest{0};
        Arbeidslag().kjor(t.antall, t.trader, [&](qsizetype i, Arbeidslag::Rest&) {
            logg.start(i);
            flest = std::max(flest.load(), ++samtidig);
            std::this_thread::sleep_for(1ms);
            --samtidig;
            logg.slutt(i);
            return true;
        });
        for (int i = 0; i < t.antall; ++i)
            EXPECT_EQ(logg.ganger[size_t(i)], 1) << t.antall << " on " << t.trader << ": " << i;
        EXPECT_LE(flest, std::max(1, t.trader)) << t.antall << " on " << t.trader;
    }
}

TEST(Arbeidslag, TakesAsManyWorkersAsCoresButNoMoreThanItems)
{
    const int kjerner = std::max(1, QThread::idealThreadCount());
    EXPECT_EQ(Arbeidslag::Trader(0), 0);
    EXPECT_EQ(Arbeidslag::Trader(1), 1);
    EXPECT_EQ(Arbeidslag::Trader(1000), kjerner);
}

// A question is answered on the thread that runs the list; while it is open the other workers
// end their items and start no new one. Retry runs the step again.
TEST(Arbeidslag, AQuestionIsAnsweredOnTheStartingThreadAndHoldsNewItemsBack)
{
    const int antall = 40;
    Logg logg(antall);
    Arbeidslag lag;
    const std::thread::id vindu = std::this_thread::get_id();
    std::vector<std::thread::id> svartPa;
    // The most items that began while one answer was being given.
    int startetUnderSvar = 0;
    lag.kjor(antall, 4, [&](qsizetype i, Arbeidslag::Rest&) {
        logg.start(i);
        std::this_thread::sleep_for(2ms);
        if (i == 5) {
            for (int forsok = 0; forsok < 2; ++forsok) {
                const bool igjen = lag.spor([&] {
                    svartPa.push_back(std::this_thread::get_id());
                    // Long enough for a worker that ignored the question to start more.
                    const int for_ = logg.sekvens;
                    std::this_thread::sleep_for(100ms);
                    startetUnderSvar = std::max(startetUnderSvar, logg.startetEtter(for_));
                    return true;
                });
                EXPECT_TRUE(igjen);
            }
        }
        logg.slutt(i);
        return true;
    });
    ASSERT_EQ(svartPa.size(), 2u);
    EXPECT_EQ(svartPa[0], vindu);
    EXPECT_EQ(svartPa[1], vindu);
    // Each other worker may have taken an item just before the question and begun it late,
    // however slow the machine; a worker that ignored the question would start dozens.
    EXPECT_LE(startetUnderSvar, 3);
    for (int i = 0; i < antall; ++i)
        EXPECT_EQ(logg.ganger[size_t(i)], 1) << i;
}

// A stop (a job's false, a question answered with false, an exception in an item, in its rest
// or in the answer on the starting thread) lets the items under way end and starts none after
// it; an exception is thrown from the run.
TEST(Arbeidslag, AStopEndsTheItemsUnderWayAndStartsNoMore)
{
    enum class Stopp { Jobb, Svar, Unntak, Rest, RestUnntak, SvarUnntak };
    for (const Stopp hvordan :
         {Stopp::Jobb, Stopp::Svar, Stopp::Unntak, Stopp::Rest, Stopp::RestUnntak, Stopp::SvarUnntak}) {
        const bool kaster =
            hvordan == Stopp::Unntak || hvordan == Stopp::RestUnntak || hvordan == Stopp::SvarUnntak;
        const int antall = 200;
        Logg logg(antall);
        Arbeidslag lag;
        std::atomic<int> stoppet{0};
        auto stopp = [&] {
            stoppetAv.merk([&] { stoppet = ++logg.sekvens; });
            if (hvordan == Stopp::Unntak || hvordan == Stopp::RestUnntak)
                throw std::runtime_error("feil");
            if (hvordan == Stopp::SvarUnntak)
                return lag.spor([]() -> bool { throw std::runtime_error("feil"); });
            return hvordan == Stopp::Svar ? lag.spor([] { return false; }) : false;
        };
        auto kjor = [&] {
            lag.kjor(antall, 4, [&](qsizetype i, Arbeidslag::Rest& rest) {
                logg.start(i);
                std::this_thread::sleep_for(2ms);
                logg.slutt(i);
                if (i != 20)
                    return true;
                if (hvordan == Stopp::Rest || hvordan == Stopp::RestUnntak) {
                    rest = stopp;
                    return true;
                }
                return stopp();
            });
        };
        if (kaster)
            EXPECT_THROW(kjor(), std::runtime_error);
        else
            kjor();
        const int n = int(hvordan);
        ASSERT_GT(stoppet, 0) << n;
        // The other workers may have taken an item before the stop and begun it late, no more.
        EXPECT_LE(logg.startetEtter(stoppet), 3) << n;
        EXPECT_EQ(logg.uferdige(), 0) << n;
        EXPECT_EQ(logg.ganger[199], 0) << n;
    }
}

// An item's rest runs after it, beside the worker's next item, and every rest has ended when
// the run returns.
TEST(Arbeidslag, ARestRunsAfterItsItemBesideTheNextOne)
{
    const int antall = 12;
    Logg logg(antall);
    std::vector<std::atomic<int>> restStart(antall);
    std::vector<std::atomic<int>> restSlutt(antall);
    Arbeidslag().kjor(antall, 1, [&](qsizetype i, Arbeidslag::Rest& rest) {
        logg.start(i);
        std::this_thread::sleep_for(2ms);
        logg.slutt(i);
        rest = [&, i] {
            restStart[size_t(i)] = ++logg.sekvens;
            std::this_thread::sleep_for(20ms);
            restSlutt[size_t(i)] = ++logg.sekvens;
            return true;
        };
        return true;
    });
    int side = 0;
    for (int i = 0; i < antall; ++i) {
        EXPECT_GT(restStart[size_t(i)], logg.ferdig[size_t(i)]) << i;
        EXPECT_GT(restSlutt[size_t(i)], 0) << i;
        if (i + 1 < antall) {
            // One rest at a time per worker: the next waits for the one before.
            EXPECT_GT(restStart[size_t(i + 1)], restSlutt[size_t(i)]) << i;
            side += restSlutt[size_t(i)] > logg.startet[size_t(i + 1)] ? 1 : 0;
        }
    }
    EXPECT_GE(side, antall / 2);
}

// Once the run has stopped, a question of an item still under way is not asked.
TEST(Arbeidslag, AfterAStopNoOtherQuestionIsAsked)
{
    Arbeidslag lag;
    std::latch begge(2);
    std::atomic<int> spurt{0};
    std::atomic<int> ja{0};
    lag.kjor(2, 2, [&](qsizetype, Arbeidslag::Rest&) {
        begge.arrive_and_wait();
        if (lag.spor([&] {
                ++spurt;
                return false;
            }))
            ++ja;
        return true;
    });
    EXPECT_EQ(spurt, 1);
    EXPECT_EQ(ja, 0);
}
