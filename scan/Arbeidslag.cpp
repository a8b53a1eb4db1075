/*
 * Shares out list indexes to worker threads under one mutex, while the thread that called kjor
 * sits in besvar and answers what the workers ask through spor. Two condition variables split the
 * waiting: tilVindu_ wakes the starting thread for a question or the last worker's end,
 * tilArbeidere_ wakes workers for an answer or a stop.
 */
#include "scan/Arbeidslag.h"

#include <QThread>
#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace scan {

int Arbeidslag::Trader(qsizetype antall)
{
    // At least one worker for a list with items, none for an empty one: 3 items on 8 cores give 3.
    return int(std::min<qsizetype>(antall, std::max(1, QThread::idealThreadCount())));
}

void Arbeidslag::kjor(qsizetype antall, int trader, const Jobb& jobb)
{
    {
        const std::lock_guard lock(mutex_);
        antall_ = antall;
        neste_ = 0;
        aktive_ = 0;
        apne_ = 0;
        stoppet_ = false;
        feil_ = nullptr;
    }
    std::vector<std::thread> arbeidere;
    for (int t = 0; t < trader; ++t) {
        // Held until aktive_ is raised, so a quick worker, which needs the mutex to take an item,
        // cannot lower the count first.
        const std::lock_guard lock(mutex_);
        try {
            arbeidere.emplace_back([this, &jobb] { arbeid(jobb); });
        } catch (const std::system_error&) {
            // The system gives no more threads: the run makes do with those it has.
            if (arbeidere.empty())
                throw;
            break;
        }
        ++aktive_;
    }
    besvar();
    for (std::thread& arbeider : arbeidere)
        arbeider.join();
    if (feil_)
        std::rethrow_exception(feil_);
}

bool Arbeidslag::spor(const Avgjorelse& avgjor)
{
    std::unique_lock lock(mutex_);
    if (stoppet_)
        return false;
    // Lives on this stack while the queue points to it; the wait below keeps it alive until besvar
    // has answered.
    Sporsmal sporsmal{&avgjor};
    ko_.push_back(&sporsmal);
    ++apne_;
    tilVindu_.notify_one();
    tilArbeidere_.wait(lock, [&sporsmal] { return sporsmal.besvart; });
    return sporsmal.svar;
}

void Arbeidslag::arbeid(const Jobb& jobb)
{
    std::future<void> forrige;
    qsizetype i = 0;
    while (taNeste(i)) {
        Rest rest;
        utfor([&] { return jobb(i, rest); });
        // Waiting here keeps each worker to one rest at a time; a deferred rest runs inside get.
        if (forrige.valid())
            forrige.get();
        if (rest)
            forrige = start(rest);
    }
    // The last rest must end before aktive_ falls, or besvar could return while that rest still
    // has a question to ask.
    if (forrige.valid())
        forrige.get();
    const std::lock_guard lock(mutex_);
    --aktive_;
    tilVindu_.notify_one();
}

void Arbeidslag::utfor(const std::function<bool()>& del)
{
    try {
        if (!del())
            stopp(nullptr);
    } catch (...) {
        stopp(std::current_exception());
    }
}

std::future<void> Arbeidslag::start(const Rest& rest)
{
    const auto del = [this, rest] { utfor(rest); };
    try {
        return std::async(std::launch::async, del);
    } catch (const std::system_error&) {
        // The system gives no more threads: the rest runs on the worker, before its next item.
        return std::async(std::launch::deferred, del);
    }
}

bool Arbeidslag::taNeste(qsizetype& i)
{
    std::unique_lock lock(mutex_);
    // An open question holds back new items, but a stop wakes the worker at once to end.
    tilArbeidere_.wait(lock, [this] { return stoppet_ || apne_ == 0; });
    if (stoppet_ || neste_ >= antall_)
        return false;
    i = neste_++;
    return true;
}

void Arbeidslag::stopp(std::exception_ptr feil)
{
    const std::lock_guard lock(mutex_);
    // Keeps the first exception; a plain false stops the run with none, so kjor then returns
    // normally.
    if (feil && !feil_)
        feil_ = feil;
    stoppet_ = true;
    tilArbeidere_.notify_all();
}

void Arbeidslag::besvar()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        tilVindu_.wait(lock, [this] { return !ko_.empty() || aktive_ == 0; });
        if (ko_.empty())
            return;
        Sporsmal* sporsmal = ko_.front();
        ko_.pop_front();
        bool svar = false;
        // After a stop, queued questions get false unasked, so their workers do not wait for ever.
        if (!stoppet_) {
            // Released during the question, because a failing answer calls stopp, which takes the
            // same mutex.
            lock.unlock();
            svar = avgjor(*sporsmal);
            lock.lock();
        }
        sporsmal->svar = svar;
        sporsmal->besvart = true;
        --apne_;
        stoppet_ = stoppet_ || !svar;
        tilArbeidere_.notify_all();
    }
}

// An answer that fails stops the run; its exception is thrown from kjor.
bool Arbeidslag::avgjor(const Sporsmal& sporsmal)
{
    try {
        return (*sporsmal.avgjor)();
    } catch (...) {
        stopp(std::current_exception());
        return false;
    }
}

} // namespace scan
