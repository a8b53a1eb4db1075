#include "holtra/MinneFrigjoring.h"

#include <cstring>
#include <new>

namespace holtra {

namespace {

constexpr qint64 MinsteMargin = qint64(256) << 20;
constexpr qint64 MarginDel = 10;

// The free physical memory, within the limits of the process's control groups.
std::optional<qint64> Ledig(const std::optional<Minneprove>& prove)
{
    if (!prove)
        return std::nullopt;
    const std::optional<qint64> gruppe = CgroupLedig();
    return gruppe ? std::min(prove->availablePhysical, *gruppe) : prove->availablePhysical;
}

} // namespace

MinneFrigjoring::MinneFrigjoring(FrigjoringGrenser grenser, QObject* parent)
    : QObject(parent), grenser_(std::move(grenser))
{
    tmrOptimer_.setSingleShot(true);
    tmrOptimer_.setInterval(grenser_.tidsgrenseMs);
    connect(&tmrOptimer_, &QTimer::timeout, this, &MinneFrigjoring::Stopp);
    // A zero interval lets every pending window event run between two blocks.
    steg_.setInterval(0);
    connect(&steg_, &QTimer::timeout, this, &MinneFrigjoring::Steg);
}

MinneFrigjoring::~MinneFrigjoring() = default;

qint64 MinneFrigjoring::Margin(qint64 totalFysisk)
{
    return std::max(MinsteMargin, totalFysisk / MarginDel);
}

qint64 MinneFrigjoring::HoldtBytes() const
{
    return qint64(blokker_.size()) * BlokkBytes;
}

void MinneFrigjoring::Start()
{
    if (aktiv_)
        return;
    const std::optional<Minneprove> prove = platform::ReadMemoryStatus(grenser_.meminfo);
    const std::optional<qint64> ledig = Ledig(prove);
    budsjett_ = ledig ? std::min(grenser_.maksBytes, *ledig - Margin(prove->totalPhysical)) : 0;
    aktiv_ = true;
    tmrOptimer_.start();
    steg_.start();
}

void MinneFrigjoring::Stopp()
{
    tmrOptimer_.stop();
    steg_.stop();
    blokker_.clear();
    blokker_.shrink_to_fit();
    if (!aktiv_)
        return;
    aktiv_ = false;
    emit Ferdig();
}

void MinneFrigjoring::Steg()
{
    if (!FyllBlokk())
        Stopp();
}

// One more block when both the budget set at the start and the memory free right now
// allow it; false when the fill has gone as far as it may.
bool MinneFrigjoring::FyllBlokk()
{
    if (HoldtBytes() + BlokkBytes > budsjett_)
        return false;
    const std::optional<Minneprove> prove = platform::ReadMemoryStatus(grenser_.meminfo);
    const std::optional<qint64> ledig = Ledig(prove);
    if (!ledig || *ledig - BlokkBytes < Margin(prove->totalPhysical))
        return false;
    try {
        auto blokk = std::make_unique_for_overwrite<char[]>(size_t(BlokkBytes));
        // Writing every page makes the system really hand it over.
        std::memset(blokk.get(), 'x', size_t(BlokkBytes));
        blokker_.push_back(std::move(blokk));
    } catch (const std::bad_alloc&) {
        return false;
    }
    emit BlokkFylt(HoldtBytes());
    return true;
}

} // namespace holtra
