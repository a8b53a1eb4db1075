#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

class CdDevice;
class MciCommand;
struct MpvOutputs;

// The command strings of the "cdaudio" device, over the installed CD device:
//   play A [from p] [to p], pause A, stop A, seek A to p|start,
//   set A time format tmsf|ms|milliseconds, set A door open, set A audio all on|off,
//   status A media present|ready|mode|number of tracks|time format,
//   status A length [track n], status A position [track n], status A type track n
//   ("audio", or "other" for data).
// Places in the "tmsf" format (the standing one) are track:minutes:seconds:frames, or one
// whole number that holds the track in its lowest byte, then minutes, seconds and frames
// (so "3" is the start of track 3); answers read "tt:mm:ss:ff", lengths "mm:ss:ff". In
// milliseconds a place counts from the disc's start.
class MciCdAudio {
public:
    explicit MciCdAudio(CdDevice& device);
    ~MciCdAudio();
    MciCdAudio(const MciCdAudio&) = delete;
    MciCdAudio& operator=(const MciCdAudio&) = delete;

    // Takes the device; 0 or an error number.
    quint32 open(const MpvOutputs& outputs);
    quint32 run(const MciCommand& command, QString& reply);

private:
    enum class Format { Tmsf, Milliseconds };

    quint32 play(const MciCommand& command);
    quint32 seek(const MciCommand& command);
    quint32 set(const MciCommand& command);
    quint32 status(const MciCommand& command, QString& reply);
    // A place of a command in milliseconds from the disc's start.
    quint32 place(const QString& word, qint64& ms);
    // The number of the track that holds the place (the last one at the disc's end).
    int trackAt(qint64 ms);
    QString positionText(qint64 ms);
    QString lengthText(qint64 ms) const;
    quint32 trackNumber(const MciCommand& command, const QString& keyword, int& track);

    CdDevice& device_;
    bool opened_ = false;
    Format format_ = Format::Tmsf;
};

} // namespace platform
