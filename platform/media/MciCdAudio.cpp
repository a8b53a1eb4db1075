/*
 * Turns the words of a parsed command into calls on the one CD device this object borrows, and
 * turns the device's milliseconds back into reply text. A command goes through run to the handler
 * of its verb; places come in through place and go out through positionText, and both follow
 * format_, which "set time format" changes for later commands. The device works in milliseconds
 * throughout, so the track:minute:second:frame form exists only at this edge. open must succeed
 * before the other commands are of use, and its result decides whether the destructor releases the
 * device.
 */
#include "platform/media/MciCdAudio.h"

#include "platform/media/CdDevice.h"
#include "platform/media/MciCommand.h"
#include "platform/media/MciErrors.h"

#include <QStringList>

namespace platform {

namespace {

bool Is(const QString& word, const char* keyword)
{
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

QString TwoDigits(qint64 number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Minutes, seconds and frames of a time, "mm:ss:ff".
QString MinutesSecondsFrames(qint64 ms)
{
    // Rounded, so a time taken from a sector count gives that count back.
    const qint64 frames = (ms * CdSectorsPerSecond + 500) / 1000;
    // Whole seconds are split off first and the remainder is the frame. At 75 sectors a second,
    // 61000 ms is 4575 frames, which gives 61 seconds and no frames over: "01:01:00".
    const qint64 seconds = frames / CdSectorsPerSecond;
    return TwoDigits(seconds / 60) + u':' + TwoDigits(seconds % 60) + u':' +
           TwoDigits(frames % CdSectorsPerSecond);
}

} // namespace

MciCdAudio::MciCdAudio(CdDevice& device) : device_(device)
{
}

MciCdAudio::~MciCdAudio()
{
    // Only an object whose open succeeded stops and closes the device. One that was refused is
    // destroyed too, and must not silence a disc that another alias is playing.
    if (opened_) {
        device_.stop();
        device_.close();
    }
}

quint32 MciCdAudio::open(const MpvOutputs& outputs)
{
    const quint32 error = device_.open(outputs);
    opened_ = error == mcierr::None;
    return error;
}

quint32 MciCdAudio::run(const MciCommand& command, QString& reply)
{
    const QString& verb = command.verb();
    if (verb == QLatin1String("status"))
        return status(command, reply);
    if (verb == QLatin1String("set"))
        return set(command);
    if (verb == QLatin1String("play"))
        return play(command);
    if (verb == QLatin1String("pause"))
        return device_.pause();
    if (verb == QLatin1String("stop"))
        return device_.stop();
    if (verb == QLatin1String("seek"))
        return seek(command);
    return mcierr::UnrecognizedCommand;
}

quint32 MciCdAudio::place(const QString& word, qint64& ms)
{
    bool ok = false;
    // Milliseconds need no track list, so this branch answers without asking for the disc.
    if (format_ == Format::Milliseconds) {
        ms = word.toLongLong(&ok);
        return ok ? mcierr::None : mcierr::BadInteger;
    }
    // Fields left out stay zero, so "3:1" means one minute into track 3.
    qint64 parts[4] = {0, 0, 0, 0};
    if (word.contains(u':')) {
        const QStringList fields = word.split(u':');
        if (fields.size() > 4)
            return mcierr::BadInteger;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // An empty field is no number either: "3:" is refused.
            parts[i] = fields[i].toLongLong(&ok);
            if (!ok)
                return mcierr::BadInteger;
        }
    } else {
        const qint64 packed = word.toLongLong(&ok);
        if (!ok)
            return mcierr::BadInteger;
        // The lowest byte is the track. 259 is 3 + 1 * 256, so it gives track 3, minute 1, second
        // 0, frame 0.
        for (int i = 0; i < 4; ++i)
            parts[i] = (packed >> (8 * i)) & 0xFF;
    }
    const QList<CdTrack> tracks = device_.tracks();
    if (tracks.isEmpty())
        return mcierr::DeviceNotReady;
    // Tracks count from 1, so a packed 0 is refused here; the check also keeps the index below
    // within the list.
    if (parts[0] < 1 || parts[0] > tracks.size())
        return mcierr::OutOfRange;
    // The time counts from the track's own start. A frame is cut to whole milliseconds (frame 1 is
    // 13 ms at 75 a second), and the rounding in MinutesSecondsFrames brings it back to frame 1.
    ms = tracks[parts[0] - 1].startMs() + parts[1] * 60000 + parts[2] * 1000 +
         parts[3] * 1000 / CdSectorsPerSecond;
    return mcierr::None;
}

quint32 MciCdAudio::play(const MciCommand& command)
{
    std::optional<qint64> from;
    std::optional<qint64> to;
    // Both ends are read alike, each into its own optional. A missing keyword leaves its optional
    // empty for the device to interpret, while a keyword with nothing after it is an error.
    for (const auto& [keyword, target] : {std::pair{"from", &from}, std::pair{"to", &to}}) {
        if (!command.has(QLatin1String(keyword)))
            continue;
        const std::optional<QString> word = command.valueAfter(QLatin1String(keyword));
        if (!word)
            return mcierr::MissingParameter;
        qint64 ms = 0;
        if (const quint32 error = place(*word, ms))
            return error;
        *target = ms;
    }
    // Compared after conversion to milliseconds, so it holds in either format. Equal ends pass.
    if (from && to && *to < *from)
        return mcierr::OutOfRange;
    return device_.play(from, to);
}

quint32 MciCdAudio::seek(const MciCommand& command)
{
    const std::optional<QString> target = command.valueAfter(QStringLiteral("to"));
    if (!target)
        return mcierr::MissingParameter;
    const QList<CdTrack> tracks = device_.tracks();
    if (tracks.isEmpty())
        return mcierr::DeviceNotReady;
    // The start is where the first track begins, which need not be 0. The word is tested before
    // place, which would refuse it as no number.
    if (Is(*target, "start"))
        return device_.seek(tracks.first().startMs());
    qint64 ms = 0;
    if (const quint32 error = place(*target, ms))
        return error;
    return device_.seek(ms);
}

quint32 MciCdAudio::set(const MciCommand& command)
{
    // The first setting found is the only one carried out. The format changes only for a known
    // name, so a refused command leaves the old one standing.
    if (const std::optional<QString> format = command.valueAfter(QStringLiteral("time format"))) {
        if (Is(*format, "tmsf"))
            format_ = Format::Tmsf;
        else if (Is(*format, "ms") || Is(*format, "milliseconds"))
            format_ = Format::Milliseconds;
        else
            return mcierr::BadTimeFormat;
        return mcierr::None;
    }
    if (const std::optional<QString> door = command.valueAfter(QStringLiteral("door")))
        return Is(*door, "open") ? device_.openDoor() : mcierr::UnrecognizedKeyword;
    if (const std::optional<QString> state = command.valueAfter(QStringLiteral("audio all"))) {
        if (!Is(*state, "on") && !Is(*state, "off"))
            return mcierr::UnrecognizedKeyword;
        // The device keeps a mute state, so "off" becomes true here.
        device_.setMuted(Is(*state, "off"));
        return mcierr::None;
    }
    // A setting named without its value also ends here: "time format" alone has words, so it
    // answers UnrecognizedKeyword, not MissingParameter.
    return command.words().isEmpty() ? mcierr::MissingParameter : mcierr::UnrecognizedKeyword;
}

quint32 MciCdAudio::trackNumber(const MciCommand& command, const QString& keyword, int& track)
{
    const std::optional<QString> word = command.valueAfter(keyword);
    if (!word)
        return mcierr::MissingParameter;
    bool ok = false;
    track = word->toInt(&ok);
    if (!ok)
        return mcierr::BadInteger;
    // The number handed back counts from 1, so callers subtract one to index the track list.
    return track >= 1 && track <= device_.tracks().size() ? mcierr::None : mcierr::OutOfRange;
}

int MciCdAudio::trackAt(qint64 ms)
{
    const QList<CdTrack> tracks = device_.tracks();
    int track = 1;
    // The last track starting at or before the place wins, which relies on the starts ascending.
    // With starts at 0, 200000 and 400000, 250000 gives track 2. Track 1 is never tested, so a
    // place before its start still belongs to it.
    for (int i = 1; i < tracks.size(); ++i) {
        if (ms >= tracks[i].startMs())
            track = i + 1;
    }
    return track;
}

QString MciCdAudio::positionText(qint64 ms)
{
    if (format_ == Format::Milliseconds)
        return QString::number(ms);
    const int track = trackAt(ms);
    // Needs a disc with tracks, because the track's start is looked up by index; status asks for
    // the track list before it calls this.
    return TwoDigits(track) + u':' + MinutesSecondsFrames(ms - device_.tracks()[track - 1].startMs());
}

QString MciCdAudio::lengthText(qint64 ms) const
{
    return format_ == Format::Milliseconds ? QString::number(ms) : MinutesSecondsFrames(ms);
}

quint32 MciCdAudio::status(const MciCommand& command, QString& reply)
{
    const QString item = command.words().join(u' ').toLower();
    // The items up to the time format are answered without a track list, so they also work with no
    // disc in the drive.
    if (item == QLatin1String("media present") || item == QLatin1String("ready")) {
        reply = device_.mediaPresent() ? QStringLiteral("true") : QStringLiteral("false");
        return mcierr::None;
    }
    if (item == QLatin1String("mode")) {
        reply = device_.mode();
        return mcierr::None;
    }
    if (item == QLatin1String("time format")) {
        reply = format_ == Format::Tmsf ? QStringLiteral("tmsf") : QStringLiteral("milliseconds");
        return mcierr::None;
    }
    // The blank at the end of each prefix demands a number: "length track" alone matches nothing
    // here and is an unknown keyword.
    const bool trackItem = item.startsWith(QLatin1String("length track ")) ||
                           item.startsWith(QLatin1String("position track ")) ||
                           item.startsWith(QLatin1String("type track "));
    if (!trackItem && item != QLatin1String("number of tracks") && item != QLatin1String("length") &&
        item != QLatin1String("position"))
        return item.isEmpty() ? mcierr::MissingParameter : mcierr::UnrecognizedKeyword;
    const QList<CdTrack> tracks = device_.tracks();
    if (tracks.isEmpty())
        return mcierr::DeviceNotReady;
    int track = 0;
    if (item == QLatin1String("number of tracks")) {
        reply = QString::number(tracks.size());
    } else if (item == QLatin1String("length")) {
        // From the first track's start to the last one's end. With starts at 2000 and 200000 and a
        // last length of 100000, that is 298000 ms.
        reply = lengthText(tracks.last().startMs() + tracks.last().lengthMs() - tracks.first().startMs());
    } else if (item == QLatin1String("position")) {
        reply = positionText(device_.positionMs());
    } else if (item.startsWith(QLatin1String("length track "))) {
        if (const quint32 error = trackNumber(command, QStringLiteral("track"), track))
            return error;
        reply = lengthText(tracks[track - 1].lengthMs());
    } else if (item.startsWith(QLatin1String("type track "))) {
        if (const quint32 error = trackNumber(command, QStringLiteral("track"), track))
            return error;
        reply = tracks[track - 1].audio ? QStringLiteral("audio") : QStringLiteral("other");
    } else {
        if (const quint32 error = trackNumber(command, QStringLiteral("track"), track))
            return error;
        reply = positionText(tracks[track - 1].startMs());
    }
    return mcierr::None;
}

} // namespace platform
