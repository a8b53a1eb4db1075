/*
 * Runs control timers on a QTimer or on a hand-moved clock, chosen when a timer is armed. A clock
 * lists its timers with their due times; advance repeatedly takes the earliest, moves now_ there
 * and calls fire, where the QTimer route ends too. Making a clock does not move timers already
 * running.
 */
#include "controls/KontrollTimer.h"

#include <algorithm>

namespace {

QPointer<ManuellKlokke>& CurrentClock()
{
    static QPointer<ManuellKlokke> clock;
    return clock;
}

} // namespace

KontrollTimer::KontrollTimer(int interval, QObject* parent) : QObject(parent), interval_(interval)
{
    connect(&timer_, &QTimer::timeout, this, &KontrollTimer::fire);
}

KontrollTimer::~KontrollTimer()
{
    disarm();
}

void KontrollTimer::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    if (enabled_) {
        disarm();
        arm();
    }
}

void KontrollTimer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        arm();
    else
        disarm();
}

// An interval of 0 keeps a switched-on timer silent, as the controls' timers are.
void KontrollTimer::arm()
{
    if (interval_ <= 0)
        return;
    if (ManuellKlokke* clock = ManuellKlokke::current()) {
        // Remembered so that disarm cancels on the clock that holds the entry, even if another is
        // current by then.
        clock_ = clock;
        clock->schedule(this);
        return;
    }
    timer_.start(interval_);
}

void KontrollTimer::disarm()
{
    timer_.stop();
    if (clock_)
        clock_->cancel(this);
    clock_ = nullptr;
}

void KontrollTimer::fire()
{
    emit Timer();
}

ManuellKlokke::ManuellKlokke() : previous_(CurrentClock())
{
    CurrentClock() = this;
}

ManuellKlokke::~ManuellKlokke()
{
    // Clocks nest: the one current before takes over again, or none if it is gone.
    CurrentClock() = previous_;
}

ManuellKlokke* ManuellKlokke::current()
{
    return CurrentClock();
}

void ManuellKlokke::advance(qint64 milliseconds)
{
    const qint64 until = now_ + milliseconds;
    for (;;) {
        due_.removeIf([](const Due& due) { return due.timer.isNull(); });
        const auto next = std::min_element(due_.begin(), due_.end(),
                                           [](const Due& a, const Due& b) { return a.at < b.at; });
        if (next == due_.end() || next->at > until)
            break;
        now_ = next->at;
        KontrollTimer* timer = next->timer;
        // Must precede fire: a handler that switches or re-times timers changes due_ and can
        // invalidate next. With interval 5, advance(10) from 0 fires at 5 and 10.
        next->at = now_ + timer->Interval();
        timer->fire();
    }
    now_ = until;
}

void ManuellKlokke::schedule(KontrollTimer* timer)
{
    cancel(timer);
    due_.append({timer, now_ + timer->Interval()});
}

void ManuellKlokke::cancel(KontrollTimer* timer)
{
    due_.removeIf([timer](const Due& due) { return due.timer == timer; });
}
