/*
 * Reads and plays a drive or a cue sheet, doing the work only when it is asked for. The queries,
 * play, pause, stop and seek first call refresh(), which brings disc_ and tracks_ in line with the
 * medium; an empty tracks_ means no disc. The player is made by the first play or seek and dropped
 * with the disc. Callers give places in disc milliseconds while the player counts along the audio
 * stream, so toStream() and toDisc() stand between them.
 */
#include "platform/media/CdDrive.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/media/CdReader.h"
#include "platform/media/CdioLog.h"
#include "platform/media/CueSheet.h"
#include "platform/media/MciErrors.h"

namespace platform {

namespace {

QString DefaultDrive()
{
    CdReader* const reader = SharedCdReader();
    return reader ? DecodeFileName(reader->defaultDrive()) : QString();
}

QList<CdTrack> TableOf(const std::unique_ptr<CdDisc>& disc)
{
    return disc ? disc->table() : QList<CdTrack>();
}

bool SameTable(const QList<CdTrack>& a, const QList<CdTrack>& b)
{
    // Given both ends of both lists, std::equal also compares their lengths, so a table that
    // merely begins like the other counts as different.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const CdTrack& x, const CdTrack& y) {
        return x.start == y.start && x.sectors == y.sectors && x.audio == y.audio;
    });
}

QList<CdTrack> AudioOnly(const QList<CdTrack>& tracks)
{
    QList<CdTrack> audio;
    std::copy_if(tracks.cbegin(), tracks.cend(), std::back_inserter(audio),
                 [](const CdTrack& track) { return track.audio; });
    return audio;
}

// What tells a cue sheet as it is now from the same sheet changed: its file, size and time.
std::array<qint64, 5> SheetStamp(const QString& cue)
{
    const std::optional<struct stat> status = PathStatus(cue, true);
    // Size -1 belongs to no existing file, so a sheet that appears later gets a different stamp.
    if (!status)
        return {0, 0, -1, 0, 0};
    return {qint64(status->st_dev), qint64(status->st_ino), qint64(status->st_size),
            qint64(status->st_mtim.tv_sec), qint64(status->st_mtim.tv_nsec)};
}

} // namespace

CdDrive::CdDrive(QString source) : source_(std::move(source))
{
}

CdDrive::~CdDrive()
{
    close();
}

QString CdDrive::source() const
{
    return source_.isEmpty() ? DefaultDrive() : source_;
}

bool CdDrive::isImage() const
{
    return source_.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive);
}

quint32 CdDrive::open(const MpvOutputs& outputs)
{
    if (opened_)
        return mcierr::DeviceOpen;
    // The drive is read through the CD module from here on: one that cannot be loaded is told
    // of now, and the drive does not open.
    if (!SharedCdReader()) {
        ReportCdError(CdModule().failure());
        return mcierr::CannotLoadDriver;
    }
    const QString device = source();
    if (device.isEmpty())
        return mcierr::CannotLoadDriver;
    if (!PathExists(device))
        return isImage() ? mcierr::FileNotFound : mcierr::CannotLoadDriver;
    outputs_ = outputs;
    // Opening again gives a refused sheet another try, and the flag below puts an ejected image
    // back.
    refusedImage_.reset();
    opened_ = true;
    ejected_ = false;
    return mcierr::None;
}

void CdDrive::close()
{
    forgetDisc();
    opened_ = false;
}

// These go together because chapters_ is matched by index to the audio tracks of tracks_, and the
// player has this very disc loaded.
void CdDrive::forgetDisc()
{
    player_.reset();
    chapters_.clear();
    tracks_.clear();
    disc_.reset();
}

void CdDrive::refresh()
{
    if (!opened_ || ejected_)
        return;
    // A drive tells that its disc changed; it may say so once more than it happened,
    // so the disc counts as new only when its table differs.
    CdReader* const reader = SharedCdReader();
    if (!reader) {
        forgetDisc();
        return;
    }
    // An image is not watched once read; only a drive is asked about changes.
    if (disc_ && !isImage() && disc_->mediaChanged()) {
        // The table is read through a second handle, so a false alarm leaves disc_ and the running
        // sound alone. A removed disc gives an empty table, which differs from tracks_ and is
        // forgotten as well.
        if (!SameTable(TableOf(reader->openDrive(EncodeFileName(source()))), tracks_))
            forgetDisc();
    }
    if (disc_)
        return;
    if (isImage()) {
        openImage(*reader);
        return;
    }
    disc_ = reader->openDrive(EncodeFileName(source()));
    tracks_ = TableOf(disc_);
    if (tracks_.isEmpty())
        forgetDisc();
}

void CdDrive::openImage(CdReader& reader)
{
    // Taken before the sheet is read, so an edit made during the reading yields another stamp and
    // a new try.
    const std::array<qint64, 5> stamp = SheetStamp(source_);
    if (refusedImage_ == stamp)
        return;
    refusedImage_.reset();
    if (const std::optional<QString> refusal = CueSheetRefusal(source_)) {
        ReportCdError(*refusal);
        refusedImage_ = stamp;
        return;
    }
    // A count that moves during the open shows that an error was reported, even if a disc came
    // back. The table is then not taken, and the empty tracks_ makes forgetDisc() drop that disc.
    const quint64 errors = CdErrorCount();
    disc_ = reader.openImage(EncodeFileName(source_));
    const bool told = CdErrorCount() != errors;
    if (!told)
        tracks_ = TableOf(disc_);
    if (tracks_.isEmpty())
        forgetDisc();
    // A sheet that was told of stays told of until it changes; one that is only not there
    // yet, or whose image is not, is looked for again at the next look.
    if (told)
        refusedImage_ = stamp;
}

bool CdDrive::mediaPresent()
{
    refresh();
    return !tracks_.isEmpty();
}

QList<CdTrack> CdDrive::tracks()
{
    refresh();
    return tracks_;
}

MpvPlayer* CdDrive::player()
{
    if (player_)
        return player_.get();
    // Kept in a local until the disc has loaded, so a failure leaves player_ null and the next
    // play or seek tries again.
    std::unique_ptr<MpvPlayer> player = OpenMpvPlayer(outputs_, nullptr);
    if (!player || player->loadDisc(source()) != mcierr::None)
        return nullptr;
    // Muting may have been set before there was a player to receive it.
    player->setMuted(muted_);
    chapters_ = player->chapterStartsMs();
    player_ = std::move(player);
    return player_.get();
}

// The index counts audio tracks only. A shared boundary belongs to the later track, and only the
// last one includes its end: with tracks 0 to 10000 and 10000 to 30000, place 10000 gives 1, 30000
// gives 1 and 30001 gives -1.
int CdDrive::audioTrackAt(qint64 discMs) const
{
    const QList<CdTrack> audio = AudioOnly(tracks_);
    for (int i = 0; i < audio.size(); ++i) {
        const qint64 end = audio[i].startMs() + audio[i].lengthMs();
        if (discMs >= audio[i].startMs() && (discMs < end || (discMs == end && i == audio.size() - 1)))
            return i;
    }
    return -1;
}

// Data tracks take up disc time but no stream time. With audio at 0 to 10000 and from 20000 on,
// and chapters at 0 and 10000, disc place 21000 becomes 10000 + 21000 - 20000 = 11000.
qint64 CdDrive::toStream(qint64 discMs) const
{
    const QList<CdTrack> audio = AudioOnly(tracks_);
    const int k = audioTrackAt(discMs);
    if (k < 0 || k >= chapters_.size())
        return discMs - (audio.isEmpty() ? 0 : audio.first().startMs());
    return chapters_[k] + discMs - audio[k].startMs();
}

qint64 CdDrive::toDisc(qint64 streamMs) const
{
    const QList<CdTrack> audio = AudioOnly(tracks_);
    if (audio.isEmpty())
        return 0;
    qsizetype k = 0;
    // Finds the last chapter begun by this time, within both lists. In the example of toStream(),
    // 11000 stops at k = 1 and gives 20000 + 11000 - 10000 = 21000.
    while (k + 1 < chapters_.size() && k + 1 < audio.size() && chapters_[k + 1] <= streamMs)
        ++k;
    const qint64 chapterStart = k < chapters_.size() ? chapters_[k] : 0;
    return audio[k].startMs() + streamMs - chapterStart;
}

qint64 CdDrive::positionMs()
{
    refresh();
    if (tracks_.isEmpty())
        return 0;
    // Before anything has played, the position is the start of the first audio track, which need
    // not be 0.
    return player_ ? toDisc(player_->positionMs()) : toDisc(0);
}

QString CdDrive::mode()
{
    refresh();
    if (tracks_.isEmpty())
        return QStringLiteral("not ready");
    return player_ ? player_->mode() : QStringLiteral("stopped");
}

quint32 CdDrive::play(std::optional<qint64> fromMs, std::optional<qint64> toMs)
{
    refresh();
    if (tracks_.isEmpty())
        return mcierr::DeviceNotReady;
    // Both ends are checked before a player is made. A disc with no audio track at all gets its
    // own error, as no place on it could be played.
    if ((fromMs && audioTrackAt(*fromMs) < 0) || (toMs && audioTrackAt(*toMs) < 0))
        return AudioOnly(tracks_).isEmpty() ? mcierr::UnsupportedFunction : mcierr::OutOfRange;
    MpvPlayer* sound = player();
    if (!sound)
        return mcierr::HardwareError;
    std::optional<qint64> from;
    std::optional<qint64> to;
    if (fromMs)
        from = toStream(*fromMs);
    if (toMs)
        to = toStream(*toMs);
    return sound->play(from, to);
}

quint32 CdDrive::pause()
{
    refresh();
    if (tracks_.isEmpty())
        return mcierr::DeviceNotReady;
    // Without a player nothing is sounding, so this succeeds without making one.
    return player_ ? player_->pause() : mcierr::None;
}

quint32 CdDrive::stop()
{
    refresh();
    if (tracks_.isEmpty())
        return mcierr::DeviceNotReady;
    return player_ ? player_->stop() : mcierr::None;
}

quint32 CdDrive::seek(qint64 ms)
{
    refresh();
    if (tracks_.isEmpty())
        return mcierr::DeviceNotReady;
    if (audioTrackAt(ms) < 0)
        return AudioOnly(tracks_).isEmpty() ? mcierr::UnsupportedFunction : mcierr::OutOfRange;
    MpvPlayer* sound = player();
    return sound ? sound->seek(toStream(ms)) : mcierr::HardwareError;
}

quint32 CdDrive::openDoor()
{
    if (!opened_)
        return mcierr::DeviceNotReady;
    // The player and the disc handle are let go before the drive is told to eject.
    forgetDisc();
    // An image has no door: taking it out leaves the device empty until it is opened again.
    if (isImage()) {
        ejected_ = true;
        return mcierr::None;
    }
    CdReader* const reader = SharedCdReader();
    return reader && reader->eject(EncodeFileName(source())) ? mcierr::None : mcierr::HardwareError;
}

void CdDrive::setMuted(bool muted)
{
    muted_ = muted;
    if (player_)
        player_->setMuted(muted);
}

} // namespace platform
