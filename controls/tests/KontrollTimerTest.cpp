/*
 * Checks when a control timer ticks, using a clock that moves only when a test advances it. Each
 * test declares the clock before its timers, connects a recorder, enables the timers and compares
 * the recorded times with exact lists. Together they fix what restarts the count, what leaves it
 * running and what keeps a timer quiet.
 */
#include "controls/KontrollTimer.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// Records the clock's time at every tick of the timer.
struct Ticks {
    // The connection keeps this object's address, so a Ticks must stay where it is for as long as
    // the timer can tick.
    explicit Ticks(KontrollTimer& timer, const ManuellKlokke& clock)
    {
        QObject::connect(&timer, &KontrollTimer::Timer, [this, &clock] { at.append(clock.now()); });
    }
    QList<qint64> at;
};

} // namespace

TEST(KontrollTimer, TicksEveryIntervalOnTheManualClock)
{
    ManuellKlokke clock;
    KontrollTimer timer(100, nullptr);
    Ticks ticks(timer, clock);
    timer.setEnabled(true);
    clock.advance(99);
    EXPECT_TRUE(ticks.at.isEmpty());
    // One advance from 99 to 350 passes three due times, and in each tick the clock reads that due
    // time, not 350.
    clock.advance(251);
    EXPECT_EQ(ticks.at, (QList<qint64>{100, 200, 300}));
}

TEST(KontrollTimer, SwitchingOnARunningTimerKeepsItsCount)
{
    ManuellKlokke clock;
    KontrollTimer timer(100, nullptr);
    Ticks ticks(timer, clock);
    timer.setEnabled(true);
    clock.advance(60);
    // Were the count restarted here, the tick would come at 160 instead of 100.
    timer.setEnabled(true);
    clock.advance(40);
    EXPECT_EQ(ticks.at, (QList<qint64>{100}));
}

TEST(KontrollTimer, ANewIntervalStartsTheCountAfresh)
{
    ManuellKlokke clock;
    KontrollTimer timer(100, nullptr);
    Ticks ticks(timer, clock);
    timer.setEnabled(true);
    clock.advance(60);
    // Even an unchanged value restarts the count: 60 + 100 = 160.
    timer.setInterval(100);
    clock.advance(99);
    EXPECT_TRUE(ticks.at.isEmpty());
    clock.advance(1);
    EXPECT_EQ(ticks.at, (QList<qint64>{160}));
}

TEST(KontrollTimer, IntervalChangedInItsOwnTickCountsFromThatTick)
{
    ManuellKlokke clock;
    KontrollTimer timer(400, nullptr);
    Ticks ticks(timer, clock);
    // Connected after the recorder, so each time is noted before the interval is halved. Integer
    // halving gives 400, 200, 100, 50, 25, 12, 6, 3, 1 and then 0, which silences the timer after
    // 797.
    QObject::connect(&timer, &KontrollTimer::Timer, [&] { timer.setInterval(timer.Interval() / 2); });
    timer.setEnabled(true);
    clock.advance(1000);
    EXPECT_EQ(ticks.at, (QList<qint64>{400, 600, 700, 750, 775, 787, 793, 796, 797}));
}

TEST(KontrollTimer, StoppedOrSilentTimersDoNotTick)
{
    ManuellKlokke clock;
    KontrollTimer stopped(10, nullptr);
    // An interval of 0 means no ticks at all, even when enabled.
    KontrollTimer silent(0, nullptr);
    Ticks stoppedTicks(stopped, clock);
    Ticks silentTicks(silent, clock);
    stopped.setEnabled(true);
    silent.setEnabled(true);
    clock.advance(5);
    stopped.setEnabled(false);
    clock.advance(100);
    EXPECT_TRUE(stoppedTicks.at.isEmpty());
    EXPECT_TRUE(silentTicks.at.isEmpty());
}

TEST(KontrollTimer, DueTimersFireInTheOrderOfTheirTimes)
{
    ManuellKlokke clock;
    KontrollTimer slow(30, nullptr);
    KontrollTimer fast(20, nullptr);
    QList<QString> order;
    QObject::connect(&slow, &KontrollTimer::Timer,
                     [&] { order.append(QStringLiteral("slow %1").arg(clock.now())); });
    QObject::connect(&fast, &KontrollTimer::Timer,
                     [&] { order.append(QStringLiteral("fast %1").arg(clock.now())); });
    // The slow timer is enabled first, yet due time decides the order. Both are next due at 60,
    // beyond the 50 advanced.
    slow.setEnabled(true);
    fast.setEnabled(true);
    clock.advance(50);
    EXPECT_EQ(order, (QList<QString>{"fast 20", "slow 30", "fast 40"}));
}
