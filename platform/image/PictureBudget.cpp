/*
 * Keeps one process-wide count of held bytes under a mutex. Reserve blocks until its cost fits,
 * then adds it; destroying or overwriting the Reservation subtracts it and wakes the waiters.
 */
#include "platform/image/PictureBudget.h"

#include "platform/image/PixelBudget.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace platform {

namespace {

struct SharedBudget {
    std::mutex lock;
    std::condition_variable freed;
    qint64 held = 0;
};

SharedBudget& Shared()
{
    static SharedBudget budget;
    return budget;
}

void GiveBack(qint64 bytes)
{
    if (bytes <= 0)
        return;
    SharedBudget& budget = Shared();
    {
        const std::lock_guard guard(budget.lock);
        budget.held -= bytes;
    }
    // Wakes all, since waiters need different amounts: one woken alone might still not fit while
    // another would.
    budget.freed.notify_all();
}

} // namespace

PictureBudget::Reservation::~Reservation()
{
    GiveBack(bytes_);
}

// Zeroing the source keeps its destructor from giving the same bytes back twice.
PictureBudget::Reservation::Reservation(Reservation&& other) noexcept : bytes_(std::exchange(other.bytes_, 0))
{
}

PictureBudget::Reservation& PictureBudget::Reservation::operator=(Reservation&& other) noexcept
{
    if (this != &other) {
        GiveBack(bytes_);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

PictureBudget::Reservation PictureBudget::Reserve(qint64 bytes)
{
    // Refused before waiting, as a cost over the capacity would never fit, even with nothing held.
    if (bytes <= 0 || bytes > Capacity())
        return {};
    SharedBudget& budget = Shared();
    std::unique_lock guard(budget.lock);
    budget.freed.wait(guard, [&] { return budget.held + bytes <= Capacity(); });
    budget.held += bytes;
    return Reservation(bytes);
}

qint64 PictureBudget::Capacity()
{
    return PictureByteBudget;
}

qint64 PictureBudget::Held()
{
    SharedBudget& budget = Shared();
    const std::lock_guard guard(budget.lock);
    return budget.held;
}

} // namespace platform
