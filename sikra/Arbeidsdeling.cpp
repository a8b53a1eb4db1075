#include "sikra/Arbeidsdeling.h"

#include <QThread>
#include <algorithm>

namespace sikra {

namespace {

// Parts are taken a few at a time: one take costs about what one part does, and a job ends at
// most a few parts after its last one was taken.
constexpr qsizetype kBlokk = 8;

} // namespace

int Arbeidsdeling::Hjelpere(int mest)
{
    return std::clamp(QThread::idealThreadCount() - 1, 0, mest);
}

Arbeidsdeling::Arbeidsdeling(int hjelpere)
{
    hjelpere_.reserve(size_t(hjelpere));
    for (int i = 0; i < hjelpere; ++i)
        hjelpere_.emplace_back([this] { hjelp(); });
}

Arbeidsdeling::~Arbeidsdeling()
{
    {
        const std::lock_guard<std::mutex> las(mutex_);
        slutt_ = true;
    }
    jobbKlar_.notify_all();
    for (std::thread& hjelper : hjelpere_)
        hjelper.join();
}

void Arbeidsdeling::kjor(qsizetype antall, const Del& gjor)
{
    // A job of a few parts is done before a helper would be awake.
    if (hjelpere_.empty() || antall <= 2 * kBlokk) {
        for (qsizetype i = 0; i < antall; ++i)
            gjor(i);
        return;
    }
    {
        const std::lock_guard<std::mutex> las(mutex_);
        gjor_ = &gjor;
        antall_ = antall;
        neste_.store(0, std::memory_order_relaxed);
        apen_ = true;
        ++jobbNr_;
    }
    jobbKlar_.notify_all();
    try {
        taDeler();
    } catch (...) {
        husk(std::current_exception());
    }
    // No helper takes up the job once it is closed, so none touches `gjor` after the return.
    std::unique_lock<std::mutex> las(mutex_);
    apen_ = false;
    hjelpereFerdige_.wait(las, [this] { return aktive_ == 0; });
    gjor_ = nullptr;
    if (feil_)
        std::rethrow_exception(std::exchange(feil_, nullptr));
}

void Arbeidsdeling::hjelp()
{
    quint64 sett = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> las(mutex_);
            jobbKlar_.wait(las, [&] { return slutt_ || (apen_ && jobbNr_ != sett); });
            if (slutt_)
                return;
            sett = jobbNr_;
            ++aktive_;
        }
        try {
            taDeler();
        } catch (...) {
            husk(std::current_exception());
        }
        bool sist = false;
        {
            const std::lock_guard<std::mutex> las(mutex_);
            sist = --aktive_ == 0;
        }
        if (sist)
            hjelpereFerdige_.notify_one();
    }
}

void Arbeidsdeling::taDeler()
{
    for (;;) {
        const qsizetype fra = neste_.fetch_add(kBlokk, std::memory_order_relaxed);
        if (fra >= antall_)
            return;
        for (qsizetype i = fra; i < std::min(fra + kBlokk, antall_); ++i)
            (*gjor_)(i);
    }
}

// The first failure is kept, and no part is started after it.
void Arbeidsdeling::husk(std::exception_ptr feil)
{
    const std::lock_guard<std::mutex> las(mutex_);
    if (!feil_)
        feil_ = std::move(feil);
    neste_.store(antall_, std::memory_order_relaxed);
}

} // namespace sikra
