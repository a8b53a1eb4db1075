#include "platform/media/mpv/MpvDevice.h"

#include "platform/media/MciErrors.h"
#include "platform/media/mpv/MpvVideoWidget.h"

#include <QElapsedTimer>
#include <cmath>
#include <mpv/client.h>

namespace platform {

namespace {

constexpr int LoadTimeoutMs = 15000;
constexpr int SeekTimeoutMs = 5000;
constexpr int StepTimeoutMs = 2000;
constexpr int PauseTimeoutMs = 500;
constexpr quint64 TimePosId = 1;

// What a player of the suite never wants from libmpv: the user's own configuration,
// scripts and key bindings, its on-screen controller, cover art shown as a video, play
// lists that would load other files, and hardware decoders looked for at every start.
// A file opens paused and stays open at its end, as a media device does.
void SetQuietOptions(mpv_handle* mpv)
{
    const std::pair<const char*, const char*> options[] = {
        {"config", "no"},
        {"load-scripts", "no"},
        {"terminal", "no"},
        {"input-default-bindings", "no"},
        {"osc", "no"},
        {"ytdl", "no"},
        {"audio-display", "no"},
        {"load-unsafe-playlists", "no"},
        {"prefetch-playlist", "no"},
        {"resume-playback", "no"},
        {"idle", "yes"},
        {"pause", "yes"},
        {"keep-open", "always"},
        {"hr-seek", "yes"},
        {"hwdec", "no"},
        {"gpu-hwdec-interop", "no"},
    };
    for (const auto& [name, value] : options)
        mpv_set_option_string(mpv, name, value);
}

QString StringProperty(mpv_handle* mpv, const QByteArray& name)
{
    char* value = mpv_get_property_string(mpv, name.constData());
    if (!value)
        return {};
    const QString text = QString::fromUtf8(value);
    mpv_free(value);
    return text;
}

} // namespace

MpvDevice::MpvDevice(const MpvOutputs& outputs, const QByteArray& pcmFile, QWidget* videoWindow)
{
    mpv_ = mpv_create();
    if (!mpv_)
        return;
    SetQuietOptions(mpv_);
    // libmpv's own picture output shows only inside a window's render context: a file
    // opened without a window (measured apart, or a disc) would have its pictures refused
    // and read as holding no time at all, so its pictures go nowhere instead.
    const bool windowless = outputs.vo == QLatin1String("libmpv") && videoWindow == nullptr;
    mpv_set_option_string(mpv_, "vo", windowless ? "null" : outputs.vo.toUtf8().constData());
    // A sound output that cannot be opened must not cost a file its time: without one libmpv
    // leaves a sound file standing at its start as if playing. Silence after the outputs asked
    // for plays the file through, so a list moves on at its end as anywhere else.
    QByteArray ao = outputs.ao.toUtf8();
    if (!ao.split(',').contains("null"))
        ao += ",null";
    mpv_set_option_string(mpv_, "ao", ao.constData());
    if (!outputs.audioDevice.isEmpty())
        mpv_set_option_string(mpv_, "audio-device", outputs.audioDevice.toUtf8().constData());
    if (!pcmFile.isEmpty()) {
        mpv_set_option_string(mpv_, "ao-pcm-file", pcmFile.constData());
        mpv_set_option_string(mpv_, "ao-pcm-waveheader", "no");
        // The file gets whatever the output buffer holds when playback starts, also what
        // was decoded ahead of a seek; without the buffer it gets exactly what plays.
        mpv_set_option_string(mpv_, "audio-buffer", "0");
    }
    if (mpv_initialize(mpv_) < 0) {
        mpv_terminate_destroy(mpv_);
        mpv_ = nullptr;
        return;
    }
    mpv_observe_property(mpv_, TimePosId, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_set_wakeup_callback(mpv_, &MpvDevice::wakeup, this);
    if (outputs.vo == QLatin1String("libmpv") && videoWindow) {
        video_ = new MpvVideoWidget(mpv_, videoWindow);
        video_->setGeometry(videoWindow->rect());
        video_->show();
    }
}

MpvDevice::~MpvDevice()
{
    if (!mpv_)
        return;
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    // The video widget's render context must go before the handle it renders.
    delete video_.data();
    mpv_terminate_destroy(mpv_);
}

void MpvDevice::wakeup(void* device)
{
    QMetaObject::invokeMethod(static_cast<MpvDevice*>(device), &MpvDevice::drainEvents, Qt::QueuedConnection);
}

void MpvDevice::drainEvents()
{
    while (mpv_) {
        const mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvDevice::handleEvent(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_FILE_LOADED:
        loaded_ = true;
        break;
    case MPV_EVENT_END_FILE:
        if (loaded_)
            stopped_ = true;
        else
            loadFailed_ = true;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        seeking_ = false;
        break;
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        if (event.reply_userdata != TimePosId || property->format != MPV_FORMAT_DOUBLE || !playToMs_)
            break;
        if (*static_cast<const double*>(property->data) * 1000.0 >= double(*playToMs_)) {
            playToMs_.reset();
            mpv_set_property_string(mpv_, "pause", "yes");
            stopped_ = true;
        }
        break;
    }
    default:
        break;
    }
}

bool MpvDevice::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return false;
        const mpv_event* event = mpv_wait_event(mpv_, double(std::min<qint64>(left, 50)) / 1000.0);
        if (event->event_id != MPV_EVENT_NONE)
            handleEvent(*event);
    }
    return true;
}

bool MpvDevice::flag(const char* property) const
{
    int value = 0;
    return mpv_get_property(mpv_, property, MPV_FORMAT_FLAG, &value) >= 0 && value != 0;
}

double MpvDevice::number(const char* property, double fallback) const
{
    double value = 0;
    return mpv_get_property(mpv_, property, MPV_FORMAT_DOUBLE, &value) >= 0 ? value : fallback;
}

quint32 MpvDevice::loadFile(const QByteArray& name)
{
    return loadAddress(name);
}

quint32 MpvDevice::loadDiscDevice(const QByteArray& device)
{
    if (mpv_set_property_string(mpv_, "cdrom-device", device.constData()) < 0)
        return mcierr::HardwareError;
    disc_ = true;
    return loadAddress("cdda://");
}

QList<qint64> MpvDevice::chapterStartsMs() const
{
    QList<qint64> starts;
    const int count = int(number("chapter-list/count", 0));
    for (int i = 0; i < count; ++i) {
        const QByteArray time = "chapter-list/" + QByteArray::number(i) + "/time";
        starts.append(std::llround(number(time.constData(), 0) * 1000.0));
    }
    return starts;
}

void MpvDevice::setMuted(bool muted)
{
    mpv_set_property_string(mpv_, "mute", muted ? "yes" : "no");
}

quint32 MpvDevice::loadAddress(const QByteArray& address)
{
    const char* command[] = {"loadfile", address.constData(), nullptr};
    if (mpv_command(mpv_, command) < 0)
        return mcierr::InvalidFile;
    waitUntil([this] { return loaded_ || loadFailed_; }, LoadTimeoutMs);
    if (loaded_)
        readTracks();
    if (!hasVideo_)
        delete video_.data();
    if (!hasAudio_ && !hasVideo_) {
        const char* stop[] = {"stop", nullptr};
        mpv_command(mpv_, stop);
        loaded_ = false;
        return mcierr::InvalidFile;
    }
    // A file just opened stands stopped at its start until it is played.
    stopped_ = true;
    return mcierr::None;
}

void MpvDevice::readTracks()
{
    const int count = int(number("track-list/count", 0));
    for (int i = 0; i < count; ++i) {
        const QByteArray track = "track-list/" + QByteArray::number(i) + "/";
        const QString type = StringProperty(mpv_, track + "type");
        if (type == QLatin1String("audio")) {
            hasAudio_ = true;
        } else if (type == QLatin1String("video") && !flag(track + "image") && !flag(track + "albumart")) {
            hasVideo_ = true;
            videoSize_ = QSize(int(number(track + "demux-w", 0)), int(number(track + "demux-h", 0)));
            frameRate_ = number(track + "demux-fps", 0);
        }
    }
    if (hasVideo_ && frameRate_ <= 0)
        frameRate_ = number("container-fps", 25);
}

qint64 MpvDevice::lengthMs() const
{
    return std::llround(number("duration", 0) * 1000.0);
}

double MpvDevice::speed() const
{
    return number("speed", 1);
}

qint64 MpvDevice::positionMs() const
{
    // After a seek made while paused libmpv reads the place less what its sound output still
    // held from before (a fifth of a second and more), though it plays from the place itself.
    if (soughtMs_)
        return *soughtMs_;
    return std::llround(number("time-pos", 0) * 1000.0);
}

QString MpvDevice::mode() const
{
    if (!loaded_)
        return QStringLiteral("not ready");
    // libmpv has read the whole file long before its last sound is heard; the file plays
    // until libmpv pauses at its end.
    if (!flag("pause"))
        return QStringLiteral("playing");
    return stopped_ || flag("eof-reached") ? QStringLiteral("stopped") : QStringLiteral("paused");
}

quint32 MpvDevice::play(std::optional<qint64> fromMs, std::optional<qint64> toMs)
{
    if (fromMs) {
        if (const quint32 error = seekSeconds(double(*fromMs) / 1000.0))
            return error;
    }
    // At its end a file stays where it is until it is sought back.
    if (!fromMs && flag("eof-reached"))
        return mcierr::None;
    playToMs_ = toMs;
    stopped_ = false;
    soughtMs_.reset();
    mpv_set_property_string(mpv_, "pause", "no");
    return mcierr::None;
}

quint32 MpvDevice::pause()
{
    playToMs_.reset();
    mpv_set_property_string(mpv_, "pause", "yes");
    stopped_ = false;
    // The output stops a moment after it is told: the pause is done when the place has
    // stood still for a while, so the place read after it is where the sound stopped.
    QElapsedTimer clock;
    clock.start();
    qint64 before = positionMs();
    int still = 0;
    while (still < 3 && clock.elapsed() < PauseTimeoutMs) {
        waitUntil([] { return false; }, 20);
        const qint64 now = positionMs();
        still = now == before ? still + 1 : 0;
        before = now;
    }
    return mcierr::None;
}

quint32 MpvDevice::stop()
{
    pause();
    stopped_ = true;
    return mcierr::None;
}

quint32 MpvDevice::seek(qint64 ms)
{
    // A seek leaves the device stopped at the new place, as a seek during playback does.
    stop();
    const quint32 error = seekSeconds(double(ms) / 1000.0);
    if (error == mcierr::None)
        soughtMs_ = ms;
    return error;
}

quint32 MpvDevice::seekSeconds(double seconds)
{
    // libmpv only estimates a disc's length; the disc's own table bounds its places.
    if (seconds < 0 || (!disc_ && seconds * 1000.0 > double(lengthMs())))
        return mcierr::OutOfRange;
    const QByteArray target = QByteArray::number(seconds, 'f', 3);
    const char* command[] = {"seek", target.constData(), "absolute+exact", nullptr};
    seeking_ = true;
    if (mpv_command(mpv_, command) < 0) {
        seeking_ = false;
        return mcierr::OutOfRange;
    }
    waitUntil([this] { return !seeking_; }, SeekTimeoutMs);
    return mcierr::None;
}

quint32 MpvDevice::setSpeed(double factor)
{
    if (factor <= 0 || factor > 100)
        return mcierr::OutOfRange;
    return mpv_set_property(mpv_, "speed", MPV_FORMAT_DOUBLE, &factor) < 0 ? mcierr::OutOfRange
                                                                           : mcierr::None;
}

quint32 MpvDevice::step(qint64 frames, bool reverse)
{
    if (!hasVideo_)
        return mcierr::UnsupportedFunction;
    pause();
    soughtMs_.reset();
    for (qint64 i = 0; i < frames; ++i) {
        const qint64 before = positionMs();
        if ((reverse && before <= 0) || (!reverse && flag("eof-reached")))
            break;
        const char* command[] = {reverse ? "frame-back-step" : "frame-step", nullptr};
        if (mpv_command(mpv_, command) < 0)
            return mcierr::HardwareError;
        waitUntil([this, before] { return positionMs() != before; }, StepTimeoutMs);
    }
    return mcierr::None;
}

quint32 MpvDevice::placeVideo(const QRect& rect)
{
    if (!hasVideo_)
        return mcierr::NoWindow;
    if (video_)
        video_->setGeometry(rect);
    return mcierr::None;
}

quint32 MpvDevice::showVideo(bool visible)
{
    if (!hasVideo_)
        return mcierr::NoWindow;
    if (video_)
        video_->setVisible(visible);
    return mcierr::None;
}

QImage MpvDevice::currentFrame() const
{
    if (!hasVideo_)
        return {};
    const char* command[] = {"screenshot-raw", "video", nullptr};
    mpv_node result;
    if (mpv_command_ret(mpv_, command, &result) < 0)
        return {};
    qint64 width = 0, height = 0, stride = 0;
    QByteArray format;
    const mpv_byte_array* data = nullptr;
    if (result.format == MPV_FORMAT_NODE_MAP) {
        const mpv_node_list* map = result.u.list;
        for (int i = 0; i < map->num; ++i) {
            const QByteArray key = map->keys[i];
            const mpv_node& value = map->values[i];
            if (key == "w")
                width = value.u.int64;
            else if (key == "h")
                height = value.u.int64;
            else if (key == "stride")
                stride = value.u.int64;
            else if (key == "format")
                format = value.u.string;
            else if (key == "data" && value.format == MPV_FORMAT_BYTE_ARRAY)
                data = value.u.ba;
        }
    }
    QImage frame;
    // "bgr0" is blue, green, red and a filler byte: a 32-bit RGB pixel on this machine.
    if (data && format == "bgr0" && width > 0 && height > 0 && qint64(data->size) >= stride * height)
        frame = QImage(static_cast<const uchar*>(data->data), int(width), int(height), int(stride),
                       QImage::Format_RGB32)
                    .copy();
    mpv_free_node_contents(&result);
    return frame;
}

void MpvDevice::setVolume(double percent)
{
    mpv_set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &percent);
}

} // namespace platform
