#pragma once

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

// What take() throws once the work is stopped.
class WorkStopped : public std::exception {
public:
    const char* what() const noexcept override { return "work stopped"; }
};

// How far the workers may run ahead of the consumer.
struct WorkAheadBounds {
    // Items started and not yet taken.
    qsizetype items = 64;
    // The sum of the costs (bytes, say) of the items started and not yet taken; 0: no bound.
    qint64 cost = 0;
    // The consumer waiting for an item is woken once that item and the run of this many items
    // from it are done (or no worker is busy): each wake costs a switch of threads.
    qsizetype wakeForRun = 1;
    // Whether the consumer makes an item no worker has begun when it asks for it. A consumer
    // that must keep answering (a window) waits for a worker instead, and makes items itself
    // only when there is no worker.
    bool consumerHelps = true;
};

// Work done ahead, in order, on threads of its own, while one consumer thread takes the results
// in order: `produce(index, lane, stop)` makes item `index`'s result.
//
// - Workers start the items in order, never more than the bounds ahead of the consumer; the item
//   the consumer asks for always goes, whatever its cost.
// - take(i) gives item i's result. Items before i not yet taken are passed over (their results
//   dropped, never produced if no worker began them). If no worker began item i, the consumer
//   produces it itself on its own thread (it helps; unless bounds.consumerHelps is false and
//   there are workers); if a worker is at it, the consumer waits.
// - What produce throws for an item, on whichever thread, is rethrown by take() of that item, to
//   the consumer; nothing is left pending by a throw, and no throw reaches a worker's top.
// - `lane` tells the threads apart for state kept per thread: 0 is the consumer's, 1..threads
//   the workers'. Each lane runs one item at a time.
// - stop(): every worker sees the stop (its `stop` token) and ends after its current item, and
//   so does a produce the consumer runs; take() then throws WorkStopped, as it does whenever the
//   work is stopped while it waits or `stopAsked` (asked while it waits) says so.
// - With 0 threads, or when no thread can be started, the consumer produces every item itself,
//   with the same results.
// - The destructor stops and joins the workers; it waits for no item nobody is at.
// Items may be added later with push(); workers without items wait for them or for the stop.
// Only the items from the consumer's place to the furthest one started are held, so a run of
// a hundred thousand items costs what the bounds let run ahead, plus a cost each where costs
// are given.
template <typename T> class WorkAhead {
public:
    using Produce = std::function<T(qsizetype index, int lane, std::stop_token stop)>;

    WorkAhead(qsizetype count, int threads, WorkAheadBounds bounds, Produce produce)
        : WorkAhead({}, count, threads, bounds, std::move(produce))
    {
    }

    // One item for each cost.
    WorkAhead(std::vector<qint64> costs, int threads, WorkAheadBounds bounds, Produce produce)
        : WorkAhead(std::move(costs), -1, threads, bounds, std::move(produce))
    {
    }

    ~WorkAhead()
    {
        stop();
        for (std::thread& worker : workers_)
            worker.join();
    }

    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    // Adds one item at the end.
    void push(qint64 cost = 0)
    {
        {
            const std::lock_guard guard(lock_);
            if (cost != 0 && costs_.empty())
                costs_.resize(size_t(count_));
            if (!costs_.empty())
                costs_.push_back(cost);
            ++count_;
        }
        workersWake_.notify_one();
    }

    qsizetype size() const
    {
        const std::lock_guard guard(lock_);
        return count_;
    }

    void stop()
    {
        stop_.request_stop();
        const std::lock_guard guard(lock_);
        workersWake_.notify_all();
        consumerWakes_.notify_all();
    }

    // The next item not yet taken or passed over.
    T take() { return take(nextToTake()); }

    // Item i's result; i is at or after the next item not yet taken, and below size().
    T take(qsizetype i, const std::function<bool()>& stopAsked = {})
    {
        std::unique_lock guard(lock_);
        if (i < taken_ || i >= count_)
            throw std::out_of_range("WorkAhead::take");
        passOver(i);
        if (stop_.stop_requested())
            throw WorkStopped();
        Slot& slot = held(i);
        if (slot.state == State::Waiting && (bounds_.consumerHelps || workers_.empty()))
            return help(guard, i);
        awaitRun(guard, i, stopAsked);
        return takeDone(i);
    }

private:
    // `count` < 0: one item for each cost.
    WorkAhead(std::vector<qint64> costs, qsizetype count, int threads, WorkAheadBounds bounds,
              Produce produce)
        : bounds_(bounds), produce_(std::move(produce)), costs_(std::move(costs)),
          count_(count < 0 ? qsizetype(costs_.size()) : count)
    {
        workers_.reserve(size_t(std::max(threads, 0)));
        try {
            for (int lane = 1; lane <= threads; ++lane)
                workers_.emplace_back([this, lane] { work(lane); });
        } catch (const std::system_error&) {
            // Fewer threads, or none: the consumer produces what they leave.
        }
    }

    enum class State { Waiting, Running, Done };
    struct Slot {
        State state = State::Waiting;
        std::optional<T> result;
        std::exception_ptr error;
        qint64 cost = 0;
        bool counted = false; // its cost is counted ahead: started by a worker, not yet taken
    };

    // How often a consumer waiting with a `stopAsked` asks it.
    static constexpr std::chrono::milliseconds kAskEvery{40};

    qsizetype nextToTake() const
    {
        const std::lock_guard guard(lock_);
        return taken_;
    }

    qint64 costOf(qsizetype i) const { return costs_.empty() ? 0 : costs_[size_t(i)]; }

    // Item i's slot, the slots up to it made where they are not yet.
    Slot& held(qsizetype i)
    {
        while (first_ + qsizetype(window_.size()) <= i)
            window_.emplace_back();
        return window_[size_t(i - first_)];
    }

    // An item before the window is done and dropped; one past it is not begun.
    State stateOf(qsizetype i) const
    {
        if (i < first_)
            return State::Done;
        if (i >= first_ + qsizetype(window_.size()))
            return State::Waiting;
        return window_[size_t(i - first_)].state;
    }

    // Lets go of the slots of items taken or passed over that no worker is at.
    void trim()
    {
        while (!window_.empty() && first_ < taken_ && window_.front().state != State::Running) {
            window_.pop_front();
            ++first_;
        }
    }

    void passOver(qsizetype i)
    {
        for (qsizetype passed = std::max(taken_, first_);
             passed < std::min(i, first_ + qsizetype(window_.size())); ++passed) {
            Slot& slot = window_[size_t(passed - first_)];
            // One still running is dropped by its worker when it ends.
            if (slot.state != State::Running)
                release(slot);
        }
        taken_ = i;
        next_ = std::max(next_, i);
        trim();
        workersWake_.notify_all();
    }

    void uncount(Slot& slot)
    {
        if (slot.counted)
            costAhead_ -= slot.cost;
        slot.counted = false;
    }

    void release(Slot& slot)
    {
        uncount(slot);
        slot.result.reset();
        slot.error = nullptr;
        slot.state = State::Done;
    }

    T help(std::unique_lock<std::mutex>& guard, qsizetype i)
    {
        held(i).state = State::Running;
        taken_ = i + 1;
        next_ = std::max(next_, i + 1);
        workersWake_.notify_all();
        guard.unlock();
        // A throw goes to the caller, leaving the slot done and taken: nothing waits for it.
        const auto done = [this, i] {
            const std::lock_guard relock(lock_);
            window_[size_t(i - first_)].state = State::Done;
            trim();
        };
        try {
            T result = produce_(i, 0, stop_.get_token());
            done();
            return result;
        } catch (...) {
            done();
            throw;
        }
    }

    void awaitRun(std::unique_lock<std::mutex>& guard, qsizetype i, const std::function<bool()>& stopAsked)
    {
        waitingFor_ = i;
        waitEnd_ = std::min(i + std::max<qsizetype>(bounds_.wakeForRun, 1), count_) - 1;
        const auto mayGo = [this] { return stop_.stop_requested() || consumerMayGo(); };
        if (!stopAsked)
            consumerWakes_.wait(guard, mayGo);
        while (stopAsked && !consumerWakes_.wait_for(guard, kAskEvery, mayGo)) {
            guard.unlock();
            const bool asked = stopAsked();
            guard.lock();
            if (asked) {
                // The items under way see the request through their tokens.
                stop_.request_stop();
                workersWake_.notify_all();
                break;
            }
        }
        waitingFor_ = -1;
        if (stop_.stop_requested())
            throw WorkStopped();
    }

    T takeDone(qsizetype i)
    {
        Slot& slot = window_[size_t(i - first_)];
        taken_ = i + 1;
        uncount(slot);
        workersWake_.notify_all();
        const std::exception_ptr error = std::exchange(slot.error, nullptr);
        std::optional<T> result = std::exchange(slot.result, std::nullopt);
        trim();
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }

    bool consumerMayGo() const
    {
        if (stateOf(waitingFor_) != State::Done)
            return false;
        return running_ == 0 || stateOf(waitEnd_) == State::Done;
    }

    // The next item a worker may start, or -1.
    qsizetype startable() const
    {
        if (next_ >= count_)
            return -1;
        if (next_ == taken_)
            return next_;
        const qint64 cost = costOf(next_);
        const bool room =
            next_ - taken_ < bounds_.items && (bounds_.cost <= 0 || costAhead_ + cost <= bounds_.cost);
        return room ? next_ : -1;
    }

    void work(int lane)
    {
        const std::stop_token stop = stop_.get_token();
        std::unique_lock guard(lock_);
        for (;;) {
            qsizetype i = -1;
            workersWake_.wait(guard, [&] { return stop.stop_requested() || (i = startable()) >= 0; });
            if (stop.stop_requested())
                return;
            start(i);
            guard.unlock();
            std::optional<T> result;
            std::exception_ptr error;
            try {
                result.emplace(produce_(i, lane, stop));
            } catch (...) {
                error = std::current_exception();
            }
            guard.lock();
            finish(i, std::move(result), std::move(error));
        }
    }

    void start(qsizetype i)
    {
        Slot& slot = held(i);
        slot.state = State::Running;
        slot.cost = costOf(i);
        slot.counted = true;
        costAhead_ += slot.cost;
        next_ = i + 1;
        ++running_;
    }

    void finish(qsizetype i, std::optional<T> result, std::exception_ptr error)
    {
        Slot& slot = window_[size_t(i - first_)];
        --running_;
        slot.state = State::Done;
        if (i < taken_) {
            release(slot);
            trim();
        } else {
            slot.result = std::move(result);
            slot.error = std::move(error);
        }
        if (waitingFor_ >= 0 && consumerMayGo())
            consumerWakes_.notify_one();
        workersWake_.notify_all();
    }

    const WorkAheadBounds bounds_;
    const Produce produce_;
    mutable std::mutex lock_;
    // Plain condition variables: stop() takes the lock and wakes both, so no wait needs the
    // stop token's own callbacks.
    std::condition_variable workersWake_;
    std::condition_variable consumerWakes_;
    // The costs of all items, when any was given.
    std::vector<qint64> costs_;
    qsizetype count_ = 0;
    // The slots of items first_ onwards: from the oldest not let go to the furthest begun.
    std::deque<Slot> window_;
    qsizetype first_ = 0;
    qsizetype next_ = 0;        // the next item a worker starts
    qsizetype taken_ = 0;       // items before this one are taken or passed over
    qint64 costAhead_ = 0;      // the costs of the items started and not yet taken
    int running_ = 0;           // the workers producing an item now
    qsizetype waitingFor_ = -1; // the item the consumer waits for; -1 while it does not wait
    qsizetype waitEnd_ = -1;    // the last item of the run it waits for
    std::stop_source stop_;
    std::vector<std::thread> workers_;
};

} // namespace platform
