#include "brisna/main/Forhandslesing.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using brisna::Forhandslesing;
using namespace std::chrono_literals;

// A walk of pieces that write down who did them: the walking thread takes them in order, as
// the search does. `feiler(i, paHjelper)` makes a piece throw.
class Forhandsgang {
public:
    using Feiler = std::function<bool(int i, bool paHjelper)>;

    Forhandsgang(bool medHjelper, int antall, Feiler feiler = {})
        : gjort_(size_t(antall)), paHjelper_(size_t(antall)), feiler_(std::move(feiler)), forhand_(medHjelper)
    {
        std::vector<Forhandslesing::Arbeid> arbeid;
        for (int i = 0; i < antall; ++i)
            arbeid.emplace_back([this, i](bool forut, bool paHjelper) { return gjor(i, forut, paHjelper); });
        jobber_ = forhand_.Bestill(std::move(arbeid));
    }

    // Takes the pieces in order; the first whose Hent throws, none when all came.
    std::optional<int> hentAlle(const std::function<void(int)>& etter = {})
    {
        for (size_t i = 0; i < jobber_.size(); ++i) {
            try {
                forhand_.Hent(jobber_[i], [] {});
            } catch (const std::runtime_error&) {
                return int(i);
            }
            if (etter)
                etter(int(i));
        }
        return std::nullopt;
    }

    Forhandslesing& forhand() { return forhand_; }
    int gjort(int i) const { return gjort_[size_t(i)]; }
    bool paHjelper(int i) const { return paHjelper_[size_t(i)]; }
    // The first piece in the walk's order that threw; -1 none.
    int kastet() const { return kastet_; }
    // A count of the helper's beginnings: the last one's number.
    int sekvens() const { return sekvens_; }
    int hjelperBegynte() const { return hjelperBegynte_; }

private:
    bool gjor(int i, bool forut, bool paHjelper)
    {
        if (paHjelper)
            hjelperBegynte_ = ++sekvens_;
        std::this_thread::sleep_for(200us);
        if (forut && forhand_.Stoppet())
            return false;
        if (feiler_ && feiler_(i, paHjelper)) {
            for (int forrige = kastet_; forrige < 0 || i < forrige;)
                if (kastet_.compare_exchange_weak(forrige, i))
                    break;
            throw std::runtime_error("stykke");
        }
        ++gjort_[size_t(i)];
        paHjelper_[size_t(i)] = paHjelper;
        return true;
    }

    std::vector<std::atomic<int>> gjort_;
    std::vector<std::atomic<bool>> paHjelper_;
    Feiler feiler_;
    std::atomic<int> kastet_{-1};
    std::atomic<int> sekvens_{0};
    std::atomic<int> hjelperBegynte_{0};
    // Last, so that its helper has ended before what the pieces write into goes.
    Forhandslesing forhand_;
    std::vector<std::shared_ptr<Forhandslesing::Jobb>> jobber_;
};

// Every piece is done once and comes in its turn, with or without the helper.
TEST(Forhandslesing, EveryPieceIsDoneOnceWithOrWithoutTheHelper)
{
    for (const bool medHjelper : {false, true}) {
        SCOPED_TRACE(medHjelper);
        Forhandsgang gang(medHjelper, 200);
        EXPECT_EQ(gang.hentAlle(), std::nullopt);
        bool hjelperGjorte = false;
        for (int i = 0; i < 200; ++i) {
            EXPECT_EQ(gang.gjort(i), 1) << i;
            hjelperGjorte = hjelperGjorte || gang.paHjelper(i);
        }
        EXPECT_EQ(hjelperGjorte, medHjelper);
    }
}

// A piece that throws, on the helper or on the walking thread, throws from its own Hent: the
// pieces before it came whole, and the walk ends there without hanging.
TEST(Forhandslesing, APieceThatThrowsThrowsFromItsTurnOnEitherThread)
{
    const struct {
        const char* navn;
        bool medHjelper;
        Forhandsgang::Feiler feiler;
    } tilfeller[] = {
        {"helper", true, [](int i, bool paHjelper) { return paHjelper && i >= 20; }},
        {"walking thread", true, [](int i, bool paHjelper) { return !paHjelper && i >= 20; }},
        {"alone", false, [](int i, bool) { return i == 20; }},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        std::optional<int> feilVed;
        {
            Forhandsgang gang(t.medHjelper, 400, t.feiler);
            feilVed = gang.hentAlle();
            ASSERT_TRUE(feilVed.has_value()) << "the failure was lost";
            EXPECT_EQ(*feilVed, gang.kastet()) << "the failure came at another piece's turn";
            for (int i = 0; i < *feilVed; ++i)
                EXPECT_EQ(gang.gjort(i), 1) << i;
        }
        EXPECT_GE(*feilVed, 20);
    }
}

// A stop begins nothing more ahead; the pieces whose turn still comes are done by the walking
// thread, each once.
TEST(Forhandslesing, AStopBeginsNothingAheadAndTheWalkDoesTheRestItself)
{
    Forhandsgang gang(true, 300);
    int vedStopp = 0;
    EXPECT_EQ(gang.hentAlle([&](int i) {
        if (i == 10) {
            vedStopp = gang.sekvens();
            gang.forhand().Stopp();
        }
    }),
              std::nullopt);
    // The helper may have taken one piece just before the stop and begun it late, no more.
    EXPECT_LE(gang.hjelperBegynte(), vedStopp + 1);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(gang.gjort(i), 1) << i;
}

} // namespace
