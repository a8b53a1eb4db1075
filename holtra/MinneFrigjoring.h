#pragma once

#include "holtra/modMinne.h"

#include <QObject>
#include <QTimer>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace holtra {

// How far the memory freeing may go.
struct FrigjoringGrenser {
    // The fill stops by itself after this time (`tmrOptimer`).
    int tidsgrenseMs = 15000;
    // The most it holds at once; the free memory bounds it first in normal use.
    qint64 maksBytes = std::numeric_limits<qint64>::max();
    // Where the free memory is read.
    QString meminfo = platform::MeminfoPath();
};

// "Optimer fysisk minne": fills a large block of memory of its own for a while, so the
// system moves idle pages out of physical memory, and then gives all of it back.
// It fills in blocks between window events, never more than the free memory less a
// safe margin, so the system's out-of-memory killer is never woken; it gives the memory
// back when the time is up, when the margin is reached, when stopped and when destroyed.
class MinneFrigjoring : public QObject {
    Q_OBJECT
public:
    // Large enough that the allocator maps each block straight from the system and
    // returns it at once when freed.
    static constexpr qint64 BlokkBytes = qint64(64) << 20;

    explicit MinneFrigjoring(FrigjoringGrenser grenser = {}, QObject* parent = nullptr);
    ~MinneFrigjoring() override;

    // Starts filling; does nothing while a fill runs.
    void Start();
    // Sets the stop flag: the fill ends and gives its memory back.
    void Stopp();

    bool Aktiv() const { return aktiv_; }
    qint64 HoldtBytes() const;
    // The memory kept free for everything else, for a machine of this much physical memory.
    static qint64 Margin(qint64 totalFysisk);

signals:
    // A block was filled; `holdt` is what the fill holds now.
    void BlokkFylt(qint64 holdt);
    // The fill ended and gave its memory back.
    void Ferdig();

private:
    void Steg();
    bool FyllBlokk();

    FrigjoringGrenser grenser_;
    QTimer tmrOptimer_;
    QTimer steg_;
    std::vector<std::unique_ptr<char[]>> blokker_;
    qint64 budsjett_ = 0;
    bool aktiv_ = false;
};

} // namespace holtra
