#pragma once

#include "platform/media/MciSender.h"
#include "platform/media/MpvPlayer.h"

#include <QImage>
#include <map>
#include <memory>

namespace platform {

class MciCdAudio;
class MciCommand;

// Plays media files by the command strings the suite's players send, each file in a
// libmpv handle of its own under the alias its "open" gives it:
//   open type aviVideo|MPEGVideo alias A [parent H] [style S] [wait] (the file apart)
//   close A|all, play A [from t] [to t], pause A, resume A, stop A,
//   seek A to t|start, step A [by n] [reverse],
//   set A time format milliseconds|ms|frames, set A speed n (1000 is normal),
//   status A position|length|mode|media present|ready|speed|time format,
//   where A destination|source, put A window|destination at x y w h,
//   window A state show|hide.
// Words compare without regard to case; "wait" and "notify" are taken and change
// nothing, as every command here finishes before it answers. Times are milliseconds, or
// frames after "time format frames" (only a file with moving pictures has frames).
// "aviVideo" opens only RIFF AVI files. The sound plays at the suite's own volume.
// "open cdaudio alias A [shareable]" (or "type cdaudio") opens the installed CD device
// under the alias, with the commands of MciCdAudio.h; it needs no file.
class MciInterpreter : public MciSender {
public:
    explicit MciInterpreter(MpvOutputs outputs = {});
    ~MciInterpreter() override;

    quint32 sendString(const QString& command, QString* reply = nullptr, const QString& file = {}) override;

    // The frame the device under the alias shows now; null when there is none.
    QImage currentFrame(const QString& alias) const;

private:
    struct Device {
        std::unique_ptr<MpvPlayer> player;
        std::unique_ptr<MciCdAudio> cd;
        bool frames = false;
    };

    quint32 open(const MciCommand& command, const QString& file);
    quint32 openCd(const QString& alias);
    quint32 close(const MciCommand& command);
    quint32 run(const MciCommand& command, Device& device, QString& reply);
    quint32 play(const MciCommand& command, Device& device);
    quint32 seek(const MciCommand& command, Device& device);
    quint32 step(const MciCommand& command, Device& device);
    quint32 set(const MciCommand& command, Device& device);
    quint32 status(const MciCommand& command, Device& device, QString& reply);
    quint32 where(const MciCommand& command, Device& device, QString& reply);
    quint32 put(const MciCommand& command, Device& device);
    quint32 window(const MciCommand& command, Device& device);
    // A time of the command (in the device's format) in milliseconds.
    qint64 toMs(const Device& device, qint64 time) const;
    qint64 fromMs(const Device& device, qint64 ms) const;
    Device* find(const QString& alias);

    MpvOutputs outputs_;
    std::map<QString, Device> devices_; // by alias in lower case
};

} // namespace platform
