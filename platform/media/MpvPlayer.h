#pragma once

#include "platform/system/ProgramModule.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace platform {

// Which outputs a player plays to, as libmpv names them: "null" for both in tests,
// "libmpv" for video shown in a video widget, "auto" for the user's sound.
struct MpvOutputs {
    QString vo = QStringLiteral("null");
    QString ao = QStringLiteral("null");
    // With ao "pcm": the file the raw samples are written to (tests listen there).
    QString pcmFile{};
    // The device of the sound output, as libmpv names it ("alsa/front"); empty: its default.
    QString audioDevice{};
};

// One file open in its own libmpv handle, started paused and kept open at its end.
// Every call waits until libmpv has done what it asks, so a position read after a seek
// is the new one. Times are milliseconds. Calls answer 0 or an error number.
//
// libmpv and the two hundred libraries below it (decoders, sound and video outputs) take
// several times as long to load as Qt Widgets, so the player lives in a module of its own
// beside the programs, loaded when the first file or disc is opened (OpenMpvPlayer).
class MpvPlayer : public QObject {
public:
    // Loads the file. It opens only when it holds sound or moving pictures: a still
    // picture (which libmpv shows as a one-frame video), a play list or a file libmpv
    // cannot read is refused.
    quint32 load(const QString& file);
    // Loads the audio tracks of the disc in a CD drive or image (its cue file), one
    // chapter per track. The device travels as an option, never inside the address.
    quint32 loadDisc(const QString& device);

    // Where each chapter starts.
    virtual QList<qint64> chapterStartsMs() const = 0;
    virtual void setMuted(bool muted) = 0;
    // The level played at, 0 to 100 percent.
    virtual void setVolume(double percent) = 0;

    virtual bool hasVideo() const = 0;
    virtual QSize videoSize() const = 0;
    virtual double frameRate() const = 0;
    virtual qint64 lengthMs() const = 0;
    virtual qint64 positionMs() const = 0;
    virtual double speed() const = 0;
    // "playing", "paused" or "stopped" (also at the end of the file).
    virtual QString mode() const = 0;

    virtual quint32 play(std::optional<qint64> fromMs, std::optional<qint64> toMs) = 0;
    virtual quint32 pause() = 0;
    virtual quint32 stop() = 0;
    virtual quint32 seek(qint64 ms) = 0;
    virtual quint32 setSpeed(double factor) = 0;
    virtual quint32 step(qint64 frames, bool reverse) = 0;
    virtual quint32 placeVideo(const QRect& rect) = 0;
    virtual quint32 showVideo(bool visible) = 0;

    // The picture of the current frame as decoded (libmpv's raw screenshot); null
    // without a video.
    virtual QImage currentFrame() const = 0;

protected:
    // The file's and the drive's names as their bytes on disk.
    virtual quint32 loadFile(const QByteArray& name) = 0;
    virtual quint32 loadDiscDevice(const QByteArray& device) = 0;
};

// The module's one entry, under the name MpvPlayerEntry: a new player with the outputs given
// (the PCM file named by its bytes), showing a video in a widget inside `videoWindow` when
// the video output is "libmpv". Null when libmpv does not start.
using MakeMpvPlayer = MpvPlayer* (*)(const MpvOutputs& outputs, const QByteArray& pcmFile,
                                     QWidget* videoWindow);
inline constexpr char MpvPlayerEntry[] = "MakeMpvPlayer";

// The module's file, beside the running program.
inline constexpr char MpvPlayerModuleName[] = "mpvplayer.so";
ProgramModule& MpvPlayerModule();

// A player from the module, playing at the suite's wave volume as it changes. Null when the
// module cannot be loaded or libmpv does not start: no media file or disc can be played then.
std::unique_ptr<MpvPlayer> OpenMpvPlayer(const MpvOutputs& outputs, QWidget* videoWindow);

} // namespace platform
