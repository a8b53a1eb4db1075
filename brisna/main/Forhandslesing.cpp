#include "brisna/main/Forhandslesing.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iterator>
#include <utility>

namespace brisna {

namespace {

// Pieces done ahead hold what they found (and a folder open each) until their turn comes.
constexpr int MestForut = 32;
// The helper, once it has done the most ahead, sleeps until the walk has taken this many of them:
// it is woken once for a run of pieces, not once for every piece the walk takes.
constexpr int ForutIgjen = MestForut / 2;
// How long the walking thread waits on the helper before it calls its `vent` again.
constexpr auto Ventetid = std::chrono::milliseconds(10);

} // namespace

class Forhandslesing::Jobb {
public:
    enum class Tilstand { Venter, Igang, Ferdig };
    explicit Jobb(Arbeid arbeid) : arbeid(std::move(arbeid)) {}
    // Let go once done, so that what it holds (a parent folder open) goes with it.
    Arbeid arbeid;
    Tilstand tilstand = Tilstand::Venter;
    // Begun ahead, and its turn not come yet.
    bool forut = false;
    // What it threw, on whichever thread: thrown again when its turn comes.
    std::exception_ptr feil;
};

Forhandslesing::Forhandslesing(bool medHjelper)
{
    if (medHjelper)
        hjelper_ = std::thread([this] { Hjelp(); });
}

Forhandslesing::~Forhandslesing()
{
    Stopp();
    {
        const std::lock_guard<std::mutex> las(mutex_);
        slutt_ = true;
    }
    hjelperVent_.notify_all();
    if (hjelper_.joinable())
        hjelper_.join();
}

std::vector<std::shared_ptr<Forhandslesing::Jobb>> Forhandslesing::Bestill(std::vector<Arbeid> arbeid)
{
    std::vector<std::shared_ptr<Jobb>> jobber;
    jobber.reserve(arbeid.size());
    for (Arbeid& a : arbeid)
        jobber.push_back(std::make_shared<Jobb>(std::move(a)));
    {
        const std::lock_guard<std::mutex> las(mutex_);
        venter_.insert(venter_.end(), jobber.rbegin(), jobber.rend());
    }
    hjelperVent_.notify_one();
    return jobber;
}

void Forhandslesing::Hent(const std::shared_ptr<Jobb>& jobb, const std::function<void()>& vent)
{
    std::unique_lock<std::mutex> las(mutex_);
    for (;;) {
        switch (jobb->tilstand) {
        case Jobb::Tilstand::Ferdig:
            if (std::exchange(jobb->forut, false))
                TattForut();
            if (jobb->feil)
                std::rethrow_exception(std::exchange(jobb->feil, nullptr));
            return;
        case Jobb::Tilstand::Venter:
            // Its turn has come: most often the piece ordered last. One that gave up is no
            // longer among those waiting.
            if (const auto plass = std::find(venter_.rbegin(), venter_.rend(), jobb); plass != venter_.rend())
                venter_.erase(std::next(plass).base());
            jobb->tilstand = Jobb::Tilstand::Igang;
            Kjor(las, jobb, false, false);
            break;
        case Jobb::Tilstand::Igang:
            if (const std::shared_ptr<Jobb> annen = TaForut(false)) {
                Kjor(las, annen, true, false);
            } else if (!endret_.wait_for(las, Ventetid,
                                         [&] { return jobb->tilstand != Jobb::Tilstand::Igang; })) {
                las.unlock();
                vent();
                las.lock();
            }
            break;
        }
    }
}

void Forhandslesing::Stopp()
{
    stoppet_.store(true);
}

// A piece begun ahead is no longer ahead: its turn has come, or it gave up. Wakes the helper
// when it may begin pieces again.
void Forhandslesing::TattForut()
{
    --forut_;
    if (fullt_ && forut_ <= ForutIgjen) {
        fullt_ = false;
        hjelperVent_.notify_one();
    }
}

// The waiting piece whose turn comes first, marked begun ahead; none once the walk has stopped
// or enough are done ahead (for the helper: until the walk has taken a run of them).
std::shared_ptr<Forhandslesing::Jobb> Forhandslesing::TaForut(bool paHjelper)
{
    if (forut_ >= MestForut)
        fullt_ = true;
    if (stoppet_.load() || forut_ >= MestForut || (paHjelper && fullt_) || venter_.empty())
        return {};
    std::shared_ptr<Jobb> jobb = std::move(venter_.back());
    venter_.pop_back();
    jobb->tilstand = Jobb::Tilstand::Igang;
    jobb->forut = true;
    ++forut_;
    return jobb;
}

// Runs the piece with the lock let go; a piece that gave up waits again for its turn. One that
// throws is done: its turn brings the failure.
void Forhandslesing::Kjor(std::unique_lock<std::mutex>& las, const std::shared_ptr<Jobb>& jobb, bool forut,
                          bool paHjelper)
{
    las.unlock();
    bool ferdig = true;
    try {
        ferdig = jobb->arbeid(forut, paHjelper);
    } catch (...) {
        jobb->feil = std::current_exception();
    }
    las.lock();
    if (ferdig) {
        jobb->tilstand = Jobb::Tilstand::Ferdig;
        jobb->arbeid = nullptr;
    } else {
        jobb->tilstand = Jobb::Tilstand::Venter;
        if (std::exchange(jobb->forut, false))
            TattForut();
    }
    endret_.notify_all();
}

void Forhandslesing::Hjelp()
{
    std::unique_lock<std::mutex> las(mutex_);
    for (;;) {
        std::shared_ptr<Jobb> jobb;
        hjelperVent_.wait(las, [&] { return slutt_ || (jobb = TaForut(true)) != nullptr; });
        if (slutt_)
            return;
        Kjor(las, jobb, true, true);
    }
}

} // namespace brisna
