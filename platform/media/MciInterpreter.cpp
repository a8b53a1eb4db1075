/*
 * Runs media command strings against a table of open devices, keyed by alias. sendString parses
 * the text, handles "open" and "close" itself and passes other verbs to the device the alias
 * names: a CD goes on to MciCdAudio, a file to the handlers here, which drive its MpvPlayer. An
 * entry holds one of the two, and is added only once its device has opened, so the handlers use
 * the player without testing it. Times are in milliseconds inside the player and are converted at
 * the edge when the device counts in frames.
 */
#include "platform/media/MciInterpreter.h"

#include "platform/files/NativeFiles.h"
#include "platform/media/CdDevice.h"
#include "platform/media/MciCdAudio.h"
#include "platform/media/MciCommand.h"
#include "platform/media/MciWindows.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A RIFF file whose form is "AVI ".
bool IsRiffAvi(const QString& file)
{
    QFile in;
    try {
        OpenFile(in, file, QIODevice::ReadOnly);
    } catch (const std::exception&) {
        return false;
    }
    // The form stands at byte 8, after "RIFF" and a four-byte size. A shorter file gives fewer
    // than 12 bytes and is refused.
    const QByteArray head = in.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "AVI ";
}

QString AliasKey(const QString& alias)
{
    // Insertion, lookup and removal all use this key, so "Film" and "film" are the same device.
    return alias.toLower();
}

} // namespace

MciInterpreter::MciInterpreter(MpvOutputs outputs) : outputs_(std::move(outputs))
{
}

MciInterpreter::~MciInterpreter() = default;

MciInterpreter::Device* MciInterpreter::find(const QString& alias)
{
    const auto it = devices_.find(AliasKey(alias));
    return it == devices_.end() ? nullptr : &it->second;
}

quint32 MciInterpreter::sendString(const QString& text, QString* reply, const QString& file)
{
    const MciCommand command = MciCommand::parse(text);
    QString answer;
    quint32 error = mcierr::None;
    if (command.verb() == QLatin1String("open")) {
        // Parsed again because "open" has no alias in second place. In "open cdaudio alias cd" the
        // first parse took "cdaudio" for the device, and the option search would miss it.
        error = open(MciCommand::parse(text, false), file);
    } else if (command.verb() == QLatin1String("close")) {
        error = close(command);
    } else if (command.device().isEmpty()) {
        // An empty string has no verb to know; a bare "play" has one but lacks its device.
        error = command.verb().isEmpty() ? mcierr::UnrecognizedCommand : mcierr::MissingParameter;
    } else if (Device* device = find(command.device())) {
        error = run(command, *device, answer);
    } else {
        error = mcierr::InvalidDeviceName;
    }
    // A failed command always hands back an empty reply, whatever the caller's string held before.
    if (reply)
        *reply = error == mcierr::None ? answer : QString();
    return error;
}

quint32 MciInterpreter::open(const MciCommand& command, const QString& file)
{
    const std::optional<QString> type = command.valueAfter(QStringLiteral("type"));
    const std::optional<QString> alias = command.valueAfter(QStringLiteral("alias"));
    const QString cdAudio = QStringLiteral("cdaudio");
    // A CD may be named as the first word or as the type. This comes before the file test, since a
    // CD is opened without a file.
    if (alias && (command.words().value(0).compare(cdAudio, Qt::CaseInsensitive) == 0 ||
                  type.value_or(QString()).compare(cdAudio, Qt::CaseInsensitive) == 0))
        return openCd(*alias);
    if (!type || !alias || file.isEmpty())
        return mcierr::MissingParameter;
    const bool avi = type->compare(QLatin1String("aviVideo"), Qt::CaseInsensitive) == 0;
    if (!avi && type->compare(QLatin1String("MPEGVideo"), Qt::CaseInsensitive) != 0)
        return mcierr::CannotLoadDriver;
    // Tested before a player is made, because the assignment at the end would otherwise replace
    // the player already open under this alias.
    if (find(*alias))
        return mcierr::DuplicateAlias;
    bool valid = true;
    // With no "parent" the flag stays true and the player gets a null window; only a parent that
    // is no number is an error.
    const std::optional<qint64> parent = command.numberAfter(QStringLiteral("parent"), &valid);
    if (!valid)
        return mcierr::BadInteger;
    if (!PathExists(file))
        return mcierr::FileNotFound;
    if (avi && !IsRiffAvi(file))
        return mcierr::InvalidFile;
    std::unique_ptr<MpvPlayer> player = OpenMpvPlayer(outputs_, parent ? MciWindowOf(*parent) : nullptr);
    if (!player)
        return mcierr::HardwareError;
    // The player enters the table only after the file has loaded. On failure it is destroyed on
    // return and the alias stays free.
    if (const quint32 error = player->load(file))
        return error;
    devices_[AliasKey(*alias)].player = std::move(player);
    return mcierr::None;
}

quint32 MciInterpreter::openCd(const QString& alias)
{
    if (find(alias))
        return mcierr::DuplicateAlias;
    // All CD aliases share the current device, so it is the device's own open that decides whether
    // another may have it.
    auto cd = std::make_unique<MciCdAudio>(CdDevice::current());
    if (const quint32 error = cd->open(outputs_))
        return error;
    devices_[AliasKey(alias)].cd = std::move(cd);
    return mcierr::None;
}

quint32 MciInterpreter::close(const MciCommand& command)
{
    // "all" is tested before the table, so it empties the table even if a device bears that alias.
    if (command.device().compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
        devices_.clear();
        return mcierr::None;
    }
    // Erasing the entry destroys its player or its MciCdAudio, which then stops and closes the
    // disc. The count erased is 0 for an unknown alias.
    return devices_.erase(AliasKey(command.device())) ? mcierr::None : mcierr::InvalidDeviceName;
}

quint32 MciInterpreter::run(const MciCommand& command, Device& device, QString& reply)
{
    // A CD has its own verbs and time formats, so nothing below applies to it. Without a CD the
    // entry has a player.
    if (device.cd)
        return device.cd->run(command, reply);
    const QString& verb = command.verb();
    if (verb == QLatin1String("play"))
        return play(command, device);
    if (verb == QLatin1String("resume"))
        return device.player->play(std::nullopt, std::nullopt);
    if (verb == QLatin1String("pause"))
        return device.player->pause();
    if (verb == QLatin1String("stop"))
        return device.player->stop();
    if (verb == QLatin1String("seek"))
        return seek(command, device);
    if (verb == QLatin1String("step"))
        return step(command, device);
    if (verb == QLatin1String("set"))
        return set(command, device);
    if (verb == QLatin1String("status"))
        return status(command, device, reply);
    if (verb == QLatin1String("where"))
        return where(command, device, reply);
    if (verb == QLatin1String("put"))
        return put(command, device);
    if (verb == QLatin1String("window"))
        return window(command, device);
    return mcierr::UnrecognizedCommand;
}

qint64 MciInterpreter::toMs(const Device& device, qint64 time) const
{
    // At 25 frames a second, frame 50 is 2000 ms. The division needs a frame rate, and set allows
    // frames only for a player with video.
    return device.frames ? std::llround(double(time) * 1000.0 / device.player->frameRate()) : time;
}

qint64 MciInterpreter::fromMs(const Device& device, qint64 ms) const
{
    // The inverse of toMs, rounded to the nearest frame: at 25 frames a second, 2000 ms is frame
    // 50 again.
    return device.frames ? std::llround(double(ms) * device.player->frameRate() / 1000.0) : ms;
}

quint32 MciInterpreter::play(const MciCommand& command, Device& device)
{
    bool fromValid = true;
    bool toValid = true;
    const std::optional<qint64> from = command.numberAfter(QStringLiteral("from"), &fromValid);
    const std::optional<qint64> to = command.numberAfter(QStringLiteral("to"), &toValid);
    if (!fromValid || !toValid)
        return mcierr::BadInteger;
    std::optional<qint64> fromMs;
    std::optional<qint64> toMs;
    if (from)
        fromMs = this->toMs(device, *from);
    if (to)
        toMs = this->toMs(device, *to);
    // Tested only when both ends are given; equal ends pass.
    if (fromMs && toMs && *toMs < *fromMs)
        return mcierr::OutOfRange;
    return device.player->play(fromMs, toMs);
}

quint32 MciInterpreter::seek(const MciCommand& command, Device& device)
{
    const std::optional<QString> target = command.valueAfter(QStringLiteral("to"));
    if (!target)
        return mcierr::MissingParameter;
    // The start is 0 in frames as in milliseconds, so it needs no conversion.
    if (target->compare(QLatin1String("start"), Qt::CaseInsensitive) == 0)
        return device.player->seek(0);
    bool ok = false;
    const qint64 time = target->toLongLong(&ok);
    return ok ? device.player->seek(toMs(device, time)) : mcierr::BadInteger;
}

quint32 MciInterpreter::step(const MciCommand& command, Device& device)
{
    bool valid = true;
    // Without "by" the step is one frame. A "by" with no number after it also gives a value here,
    // so the flag must be checked before it is used.
    const qint64 frames = command.numberAfter(QStringLiteral("by"), &valid).value_or(1);
    if (!valid)
        return mcierr::BadInteger;
    // The direction comes from the word "reverse", so a sign on the count has no meaning.
    if (frames < 0)
        return mcierr::OutOfRange;
    return device.player->step(frames, command.has(QStringLiteral("reverse")));
}

quint32 MciInterpreter::set(const MciCommand& command, Device& device)
{
    if (const std::optional<QString> format = command.valueAfter(QStringLiteral("time format"))) {
        if (format->compare(QLatin1String("frames"), Qt::CaseInsensitive) == 0) {
            // Sound alone has no frames to count, and the old format stays in force.
            if (!device.player->hasVideo())
                return mcierr::BadTimeFormat;
            device.frames = true;
            return mcierr::None;
        }
        if (format->compare(QLatin1String("milliseconds"), Qt::CaseInsensitive) == 0 ||
            format->compare(QLatin1String("ms"), Qt::CaseInsensitive) == 0) {
            device.frames = false;
            return mcierr::None;
        }
        return mcierr::BadTimeFormat;
    }
    bool valid = true;
    // Speed is given in thousandths: 1500 plays at 1.5 times the normal rate. status multiplies by
    // 1000 to give the same number back.
    if (const std::optional<qint64> speed = command.numberAfter(QStringLiteral("speed"), &valid))
        return valid ? device.player->setSpeed(double(*speed) / 1000.0) : mcierr::BadInteger;
    return command.words().isEmpty() ? mcierr::MissingParameter : mcierr::UnrecognizedKeyword;
}

quint32 MciInterpreter::status(const MciCommand& command, Device& device, QString& reply)
{
    // The words are joined so that an item of two words, such as "media present", compares as one
    // string. Extra words therefore make the item unknown.
    const QString item = command.words().join(u' ').toLower();
    if (item == QLatin1String("position"))
        reply = QString::number(fromMs(device, device.player->positionMs()));
    else if (item == QLatin1String("length"))
        reply = QString::number(fromMs(device, device.player->lengthMs()));
    else if (item == QLatin1String("mode"))
        reply = device.player->mode();
    else if (item == QLatin1String("media present") || item == QLatin1String("ready"))
        reply = QStringLiteral("true");
    else if (item == QLatin1String("speed"))
        reply = QString::number(std::llround(device.player->speed() * 1000.0));
    else if (item == QLatin1String("time format"))
        reply = device.frames ? QStringLiteral("frames") : QStringLiteral("milliseconds");
    else
        return item.isEmpty() ? mcierr::MissingParameter : mcierr::UnrecognizedKeyword;
    return mcierr::None;
}

quint32 MciInterpreter::where(const MciCommand& command, Device& device, QString& reply)
{
    if (!command.has(QStringLiteral("destination")) && !command.has(QStringLiteral("source")))
        return mcierr::MissingParameter;
    if (!device.player->hasVideo())
        return mcierr::NoWindow;
    const QSize size = device.player->videoSize();
    // The corner is always 0 0 and the size is that of the video itself, so a rectangle set by put
    // does not show here.
    reply = QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height());
    return mcierr::None;
}

quint32 MciInterpreter::put(const MciCommand& command, Device& device)
{
    const QStringList& words = command.words();
    const auto found = std::find_if(words.cbegin(), words.cend(), [](const QString& word) {
        return word.compare(QLatin1String("at"), Qt::CaseInsensitive) == 0;
    });
    const qsizetype at = found - words.cbegin();
    // The word "at" and four numbers must fit. In "window at 0 0 320 240" it stands at index 1, so
    // six words are needed.
    if (found == words.cend() || words.size() < at + 5)
        return mcierr::MissingParameter;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = words[at + 1 + i].toInt(&ok);
        if (!ok)
            return mcierr::BadInteger;
    }
    // A negative width or height becomes 0, while the corner may be negative.
    return device.player->placeVideo(
        QRect(numbers[0], numbers[1], std::max(numbers[2], 0), std::max(numbers[3], 0)));
}

quint32 MciInterpreter::window(const MciCommand& command, Device& device)
{
    const std::optional<QString> state = command.valueAfter(QStringLiteral("state"));
    if (!state)
        return mcierr::MissingParameter;
    if (state->compare(QLatin1String("show"), Qt::CaseInsensitive) == 0)
        return device.player->showVideo(true);
    if (state->compare(QLatin1String("hide"), Qt::CaseInsensitive) == 0)
        return device.player->showVideo(false);
    return mcierr::UnrecognizedKeyword;
}

QImage MciInterpreter::currentFrame(const QString& alias) const
{
    const auto it = devices_.find(AliasKey(alias));
    // An unknown alias and a CD, which has no player, both give a null image.
    return it == devices_.end() || !it->second.player ? QImage() : it->second.player->currentFrame();
}

} // namespace platform
