#pragma once

#include "platform/media/CdDevice.h"

#include <array>
#include <optional>

namespace platform {

class CdDisc;
class CdReader;

// A real drive, or a CD image given by its cue file. libcdio reads the track table,
// the presence of a disc and ejects (through the CD module, CdReader.h); libmpv plays the sound from
// "cdda://" with the drive or cue file as its "cdrom-device", one chapter per audio track.
class CdDrive : public CdDevice {
public:
    // An empty source is the system's default CD drive.
    explicit CdDrive(QString source = {});
    ~CdDrive() override;

    // The drive or cue file this device reads: the source, or the default drive.
    QString source() const override;

    quint32 open(const MpvOutputs& outputs) override;
    void close() override;
    bool mediaPresent() override;
    QList<CdTrack> tracks() override;
    qint64 positionMs() override;
    QString mode() override;
    quint32 play(std::optional<qint64> fromMs, std::optional<qint64> toMs) override;
    quint32 pause() override;
    quint32 stop() override;
    quint32 seek(qint64 ms) override;
    quint32 openDoor() override;
    void setMuted(bool muted) override;

private:
    bool isImage() const;
    // Reads the disc again when it was changed, taken out or not yet read.
    void refresh();
    void forgetDisc();
    // Opens the cue sheet and reads its table unless it was refused as it is now; a sheet
    // that is refused, or whose reading libcdio met with an error, leaves the device empty.
    void openImage(CdReader& reader);
    // The sound of the disc, loaded at its first use.
    MpvPlayer* player();
    // Disc and stream places: the stream holds the audio tracks one after the other.
    qint64 toStream(qint64 discMs) const;
    qint64 toDisc(qint64 streamMs) const;
    // The audio track holding the disc place; -1 when it lies in no audio track.
    int audioTrackAt(qint64 discMs) const;

    QString source_;
    bool opened_ = false;
    bool ejected_ = false;
    bool muted_ = false;
    MpvOutputs outputs_;
    std::unique_ptr<CdDisc> disc_;
    QList<CdTrack> tracks_;
    std::unique_ptr<MpvPlayer> player_;
    QList<qint64> chapters_;
    // The cue sheet last refused, as it was then: it is tried again only once it has changed
    // (or the device is opened again), not at every look at the device.
    std::optional<std::array<qint64, 5>> refusedImage_;
};

} // namespace platform
