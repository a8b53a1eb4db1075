#pragma once

#include "platform/media/MpvPlayer.h"

#include <QPointer>
#include <functional>

struct mpv_handle;
struct mpv_event;

namespace platform {

class MpvVideoWidget;

// The module's player: one file open in its own libmpv handle (see MpvPlayer.h).
class MpvDevice : public MpvPlayer {
    Q_OBJECT
public:
    // With vo "libmpv" and a video window, a video is shown in a widget inside that window.
    MpvDevice(const MpvOutputs& outputs, const QByteArray& pcmFile, QWidget* videoWindow);
    ~MpvDevice() override;

    // Whether libmpv started; a device that did not cannot be used.
    bool started() const { return mpv_ != nullptr; }

    QList<qint64> chapterStartsMs() const override;
    void setMuted(bool muted) override;
    void setVolume(double percent) override;

    bool hasVideo() const override { return hasVideo_; }
    QSize videoSize() const override { return videoSize_; }
    double frameRate() const override { return frameRate_; }
    qint64 lengthMs() const override;
    qint64 positionMs() const override;
    double speed() const override;
    QString mode() const override;

    quint32 play(std::optional<qint64> fromMs, std::optional<qint64> toMs) override;
    quint32 pause() override;
    quint32 stop() override;
    quint32 seek(qint64 ms) override;
    quint32 setSpeed(double factor) override;
    quint32 step(qint64 frames, bool reverse) override;
    quint32 placeVideo(const QRect& rect) override;
    quint32 showVideo(bool visible) override;

    QImage currentFrame() const override;

protected:
    quint32 loadFile(const QByteArray& name) override;
    quint32 loadDiscDevice(const QByteArray& device) override;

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
