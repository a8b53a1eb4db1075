#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

struct mpv_handle;
struct mpv_event;

namespace platform {

class MpvVideoWidget;

// Which outputs a player plays to, as libmpv names them: "null" for both in tests,
// "libmpv" for video shown in a video widget, "auto" for the user's sound.
struct MpvOutputs {
    QString vo = QStringLiteral("null");
    QString ao = QStringLiteral("null");
    // With ao "pcm": the file the raw samples are written to (tests listen there).
    QString pcmFile{};
};

// One file open in its own libmpv handle, started paused and kept open at its end.
// Every call waits until libmpv has done what it asks, so a position read after a seek
// is the new one. Times are milliseconds. Calls answer 0 or an error number.
class MpvDevice : public QObject {
    Q_OBJECT
public:
    // With vo "libmpv" and a video window, a video is shown in a widget inside that window.
    MpvDevice(const MpvOutputs& outputs, QWidget* videoWindow);
    ~MpvDevice() override;

    // Loads the file. It opens only when it holds sound or moving pictures: a still
    // picture (which libmpv shows as a one-frame video), a play list or a file libmpv
    // cannot read is refused.
    quint32 load(const QString& file);
    // Loads the audio tracks of the disc in a CD drive or image (its cue file), one
    // chapter per track. The device travels as an option, never inside the address.
    quint32 loadDisc(const QString& device);
    // Where each chapter starts.
    QList<qint64> chapterStartsMs() const;
    void setMuted(bool muted);

    bool hasVideo() const { return hasVideo_; }
    QSize videoSize() const { return videoSize_; }
    double frameRate() const { return frameRate_; }
    qint64 lengthMs() const;
    qint64 positionMs() const;
    double speed() const;
    // "playing", "paused" or "stopped" (also at the end of the file).
    QString mode() const;

    quint32 play(std::optional<qint64> fromMs, std::optional<qint64> toMs);
    quint32 pause();
    quint32 stop();
    quint32 seek(qint64 ms);
    quint32 setSpeed(double factor);
    quint32 step(qint64 frames, bool reverse);
    quint32 placeVideo(const QRect& rect);
    quint32 showVideo(bool visible);

    // The picture of the current frame as decoded (libmpv's raw screenshot); null
    // without a video.
    QImage currentFrame() const;

private:
    void drainEvents();
    void handleEvent(const mpv_event& event);
    // Handles libmpv's events until `done` holds or the time is up.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs);
    bool flag(const char* property) const;
    double number(const char* property, double fallback) const;
    quint32 seekSeconds(double seconds);
    quint32 loadAddress(const QByteArray& address);
    void readTracks();
    void applyVolume();
    static void wakeup(void* device);

    mpv_handle* mpv_ = nullptr;
    QPointer<MpvVideoWidget> video_;
    bool loaded_ = false;
    bool disc_ = false;
    bool loadFailed_ = false;
    bool seeking_ = false;
    bool stopped_ = false;
    bool hasVideo_ = false;
    bool hasAudio_ = false;
    QSize videoSize_;
    double frameRate_ = 0;
    std::optional<qint64> playToMs_;
    // The place a seek left the device standing at, until it plays again.
    std::optional<qint64> soughtMs_;
};

} // namespace platform
