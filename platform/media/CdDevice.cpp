/*
 * Holds the one device that callers reach through current(), and a simulated drive whose disc and
 * clock are moved by hand. In the simulation, play() only records a place, an optional end and the
 * mode; advance() then moves the position and ends playback.
 */
#include "platform/media/CdDevice.h"

#include "platform/media/CdDrive.h"
#include "platform/media/MciErrors.h"

#include <algorithm>

namespace platform {

namespace {

std::unique_ptr<CdDevice>& InstalledDevice()
{
    static std::unique_ptr<CdDevice> device = std::make_unique<CdDrive>();
    return device;
}

} // namespace

CdDevice& CdDevice::current()
{
    return *InstalledDevice();
}

std::unique_ptr<CdDevice> CdDevice::install(std::unique_ptr<CdDevice> device)
{
    // Null is replaced before the swap, so current() has a device to dereference. References taken
    // from current() earlier still mean the old device, which now lives only as long as the
    // returned pointer.
    if (!device)
        device = std::make_unique<CdDrive>();
    std::swap(InstalledDevice(), device);
    return device;
}

// Lengths of 750 and 1500 sectors give starts 0 and 750, that is 0 ms and 10000 ms.
QList<CdTrack> FakeCdDevice::Disc(const QList<std::pair<qint64, bool>>& tracks)
{
    QList<CdTrack> disc;
    qint64 start = 0;
    for (const auto& [sectors, audio] : tracks) {
        disc.append({start, sectors, audio});
        start += sectors;
    }
    return disc;
}

void FakeCdDevice::insert(QList<CdTrack> tracks)
{
    tracks_ = std::move(tracks);
    position_ = tracks_.isEmpty() ? 0 : tracks_.first().startMs();
    mode_ = QStringLiteral("stopped");
    playTo_.reset();
}

void FakeCdDevice::remove()
{
    insert({});
}

qint64 FakeCdDevice::endMs() const
{
    return tracks_.isEmpty() ? 0 : tracks_.last().startMs() + tracks_.last().lengthMs();
}

void FakeCdDevice::advance(qint64 ms)
{
    if (mode_ != QLatin1String("playing"))
        return;
    // play() does not check its end point, so one past the disc is cut back here.
    const qint64 end = std::min(playTo_.value_or(endMs()), endMs());
    position_ = std::min(position_ + ms, end);
    if (position_ >= end) {
        mode_ = QStringLiteral("stopped");
        playTo_.reset();
    }
}

quint32 FakeCdDevice::open(const MpvOutputs&)
{
    if (open_)
        return mcierr::DeviceOpen;
    open_ = true;
    return mcierr::None;
}

void FakeCdDevice::close()
{
    open_ = false;
    mode_ = QStringLiteral("stopped");
}

QString FakeCdDevice::mode()
{
    return tracks_.isEmpty() ? QStringLiteral("not ready") : mode_;
}

quint32 FakeCdDevice::checkPlace(qint64 ms) const
{
    if (tracks_.isEmpty())
        return mcierr::DeviceNotReady;
    return ms < 0 || ms > endMs() ? mcierr::OutOfRange : mcierr::None;
}

quint32 FakeCdDevice::play(std::optional<qint64> fromMs, std::optional<qint64> toMs)
{
    // Without a start the current position is checked, which still catches a missing disc.
    if (const quint32 error = checkPlace(fromMs.value_or(position_)))
        return error;
    if (fromMs)
        position_ = *fromMs;
    playTo_ = toMs;
    mode_ = QStringLiteral("playing");
    return mcierr::None;
}

quint32 FakeCdDevice::pause()
{
    if (tracks_.isEmpty())
        return mcierr::DeviceNotReady;
    mode_ = QStringLiteral("paused");
    return mcierr::None;
}

quint32 FakeCdDevice::stop()
{
    if (tracks_.isEmpty())
        return mcierr::DeviceNotReady;
    mode_ = QStringLiteral("stopped");
    playTo_.reset();
    return mcierr::None;
}

quint32 FakeCdDevice::seek(qint64 ms)
{
    if (const quint32 error = checkPlace(ms))
        return error;
    // The result can be dropped: checkPlace() has already found a disc, the one thing stop() asks
    // for.
    stop();
    position_ = ms;
    return mcierr::None;
}

quint32 FakeCdDevice::openDoor()
{
    remove();
    return mcierr::None;
}

} // namespace platform
