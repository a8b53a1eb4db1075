#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace brisna {

// The pieces of a depth-first walk done ahead of their turn on a helper thread, while the
// thread that walks takes them in its own order. A piece nobody has begun when its turn comes is
// done by the walking thread itself; of the pieces waiting, the helper begins the one whose turn
// comes first, and it keeps no more than a few done ahead.
class Forhandslesing {
public:
    // Does one piece: `forut` tells whether it runs ahead of its turn, `paHjelper` whether on the
    // helper thread. Gives false when it gave up because the walk stopped: it is done again
    // should its turn still come.
    using Arbeid = std::function<bool(bool forut, bool paHjelper)>;
    class Jobb;

    explicit Forhandslesing(bool medHjelper);
    ~Forhandslesing();
    Forhandslesing(const Forhandslesing&) = delete;
    Forhandslesing& operator=(const Forhandslesing&) = delete;

    // The pieces in the order of their turns.
    std::vector<std::shared_ptr<Jobb>> Bestill(std::vector<Arbeid> arbeid);
    // Returns once the piece is done, and throws what it threw on whichever thread. While the
    // helper is at it this thread does pieces that come later, or calls `vent` now and then.
    void Hent(const std::shared_ptr<Jobb>& jobb, const std::function<void()>& vent);
    // Nothing more is begun ahead, and a piece under way ahead gives up where it can.
    void Stopp();
    const std::atomic<bool>& Stoppet() const { return stoppet_; }

private:
    std::shared_ptr<Jobb> TaForut(bool paHjelper);
    void TattForut();
    void Kjor(std::unique_lock<std::mutex>& las, const std::shared_ptr<Jobb>& jobb, bool forut,
              bool paHjelper);
    void Hjelp();

    std::mutex mutex_;
    // The walking thread waits here for a piece under way on the helper, the helper for pieces
    // to begin.
    std::condition_variable endret_;
    std::condition_variable hjelperVent_;
    // The pieces not yet begun, the one whose turn comes first last.
    std::vector<std::shared_ptr<Jobb>> venter_;
    // Pieces begun ahead whose turn has not come yet.
    int forut_ = 0;
    // The helper did the most ahead, and waits until the walk has taken a run of them.
    bool fullt_ = false;
    std::atomic<bool> stoppet_{false};
    bool slutt_ = false;
    std::thread hjelper_;
};

} // namespace brisna
