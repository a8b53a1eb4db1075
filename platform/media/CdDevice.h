#pragma once

#include "platform/media/MpvPlayer.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

// Sectors of an audio disc per second.
constexpr qint64 CdSectorsPerSecond = 75;

// One entry of a disc's track table, in sectors from the disc's start.
struct CdTrack {
    qint64 start = 0;
    qint64 sectors = 0;
    bool audio = true;

    qint64 startMs() const { return start * 1000 / CdSectorsPerSecond; }
    qint64 lengthMs() const { return sectors * 1000 / CdSectorsPerSecond; }
};

// The CD drive behind the command strings' "cdaudio" device: media presence, the track
// table, the door and the sound. Positions are milliseconds from the disc's start.
// Calls answer 0 or an error number (MciErrors.h).
class CdDevice {
public:
    virtual ~CdDevice() = default;

    // Takes the drive for the command strings; the sound goes to these outputs.
    virtual quint32 open(const MpvOutputs& outputs) = 0;
    virtual void close() = 0;

    virtual bool mediaPresent() = 0;
    // The disc's tracks, first track first; empty without a disc.
    virtual QList<CdTrack> tracks() = 0;
    virtual qint64 positionMs() = 0;
    // "playing", "paused", "stopped", or "not ready" without a disc.
    virtual QString mode() = 0;

    virtual quint32 play(std::optional<qint64> fromMs, std::optional<qint64> toMs) = 0;
    virtual quint32 pause() = 0;
    virtual quint32 stop() = 0;
    // Stands stopped at the place.
    virtual quint32 seek(qint64 ms) = 0;
    virtual quint32 openDoor() = 0;
    virtual void setMuted(bool muted) = 0;
    // The drive or disc image this device reads, to name it to the user; empty when there is none.
    virtual QString source() const { return {}; }

    static CdDevice& current();
    // Installs another device (a fake in tests, or the drive a program's settings name)
    // and returns the previous one; null installs the default drive.
    static std::unique_ptr<CdDevice> install(std::unique_ptr<CdDevice> device);
};

// A disc in a test's hands: the test sets the table, inserts and removes the disc and
// lets time pass; playback moves only when it does.
class FakeCdDevice : public CdDevice {
public:
    // Tracks laid end to end, each given by its length in sectors and whether it holds sound.
    static QList<CdTrack> Disc(const QList<std::pair<qint64, bool>>& tracks);

    void insert(QList<CdTrack> tracks);
    void remove();
    // Playback runs on by this many milliseconds; it stops at its end point or the disc's end.
    void advance(qint64 ms);
    bool muted() const { return muted_; }
    bool isOpen() const { return open_; }

    quint32 open(const MpvOutputs& outputs) override;
    void close() override;
    bool mediaPresent() override { return !tracks_.isEmpty(); }
    QList<CdTrack> tracks() override { return tracks_; }
    qint64 positionMs() override { return position_; }
    QString mode() override;
    quint32 play(std::optional<qint64> fromMs, std::optional<qint64> toMs) override;
    quint32 pause() override;
    quint32 stop() override;
    quint32 seek(qint64 ms) override;
    quint32 openDoor() override;
    void setMuted(bool muted) override { muted_ = muted; }

private:
    qint64 endMs() const;
    quint32 checkPlace(qint64 ms) const;

    QList<CdTrack> tracks_;
    qint64 position_ = 0;
    std::optional<qint64> playTo_;
    QString mode_ = QStringLiteral("stopped");
    bool muted_ = false;
    bool open_ = false;
};

} // namespace platform
