/*
 * Builds media files from computed data: a WAV tone, a short video and a CD image. The WAV and CD
 * writers assemble the whole file in memory through the same little-endian helpers, then hand it
 * to WriteFileAtomically. The video instead comes from a libmpv instance that lives for one call
 * and writes its output itself. WriteCdImage takes its audio from CdImageSamples, so a caller can
 * compute the same bytes again and compare.
 */
#include "platform/testing/MediaFixtures.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"

#include <QtEndian>
#include <cmath>
#include <mpv/client.h>

namespace media_fixtures {

namespace {

void Append16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void Append32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

QString WriteWav(const QString& path, int milliseconds, int frequency)
{
    constexpr quint32 rate = 8000;
    // The product is formed in 32 bits before the division, so it holds up to 536870 milliseconds.
    // 500 ms gives 4000 samples, hence 8000 data bytes.
    const quint32 samples = rate * quint32(milliseconds) / 1000;
    QByteArray wav("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data chunk's header make 36, plus the samples.
    Append32(wav, 36 + samples * 2);
    wav.append("WAVEfmt ");
    Append32(wav, 16);
    Append16(wav, 1);
    Append16(wav, 1);
    Append32(wav, rate);
    Append32(wav, rate * 2);
    Append16(wav, 2);
    Append16(wav, 16);
    wav.append("data");
    Append32(wav, samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        Append16(wav, quint16(qint16(8000 * std::sin(2 * M_PI * frequency * i / rate))));
    platform::WriteFileAtomically(path, wav);
    return path;
}

QString EncodeVideo(const QString& path, int seconds, QSize size)
{
    mpv_handle* mpv = mpv_create();
    if (!mpv)
        return {};
    const bool avi = path.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive);
    const QByteArray target = platform::EncodeFileName(path);
    const QByteArray end = QByteArray::number(seconds);
    // The output options must be in place before mpv_initialize, as setting "o" is what makes
    // libmpv encode instead of play.
    mpv_set_option_string(mpv, "config", "no");
    mpv_set_option_string(mpv, "terminal", "no");
    mpv_set_option_string(mpv, "o", target.constData());
    mpv_set_option_string(mpv, "of", avi ? "avi" : "mpeg");
    mpv_set_option_string(mpv, "ovc", avi ? "mpeg4" : "mpeg1video");
    // The encoder keeps the source's 25 frames a second only when told its time base.
    mpv_set_option_string(mpv, "ovcopts", "time_base=1/25,qscale=3");
    // The test source never ends by itself; this limit is what brings the end-of-file event the
    // loop waits for.
    mpv_set_option_string(mpv, "end", end.constData());
    bool done = false;
    bool failed = mpv_initialize(mpv) < 0;
    const QByteArray source =
        QStringLiteral("av://lavfi:testsrc=size=%1x%2:rate=25").arg(size.width()).arg(size.height()).toUtf8();
    const char* command[] = {"loadfile", source.constData(), nullptr};
    failed = failed || mpv_command(mpv, command) < 0;
    while (!failed && !done) {
        // The 30 seconds count for each wait, not for the whole encoding; a wait without an event
        // gives up.
        const mpv_event* event = mpv_wait_event(mpv, 30);
        if (event->event_id == MPV_EVENT_NONE)
            failed = true;
        else if (event->event_id == MPV_EVENT_END_FILE)
            done = static_cast<const mpv_event_end_file*>(event->data)->reason == MPV_END_FILE_REASON_EOF;
        // An end for another reason than end of file, such as a source that fails to load, also
        // stops the loop.
        failed = failed || (event->event_id == MPV_EVENT_END_FILE && !done);
    }
    // Destroying the player waits for it to shut down and close its output, so this comes before
    // the file is looked for.
    mpv_terminate_destroy(mpv);
    return failed || !platform::PathExists(path) ? QString() : path;
}

} // namespace media_fixtures

namespace media_fixtures {

namespace {

constexpr qint64 SectorBytes = 2352;
// A stereo 16-bit sample pair takes 4 bytes, so a sector holds 588 pairs, and 75 sectors make one
// second at 44100 Hz.
constexpr qint64 SamplesPerSector = SectorBytes / 4;

// "mm:ss:ff" of a sector count.
QString CueTime(qint64 sectors)
{
    // 4510 sectors give "01:00:10": one minute is 4500 sectors, and the 10 left over are frames.
    return QStringLiteral("%1:%2:%3")
        .arg(sectors / (75 * 60), 2, 10, QLatin1Char('0'))
        .arg(sectors / 75 % 60, 2, 10, QLatin1Char('0'))
        .arg(sectors % 75, 2, 10, QLatin1Char('0'));
}

} // namespace

QByteArray CdImageSamples(const CdImageTrack& track)
{
    QByteArray samples;
    samples.reserve(track.sectors * SectorBytes);
    const qint64 count = track.sectors * SamplesPerSector;
    for (qint64 i = 0; i < count; ++i) {
        const double phase = 2 * M_PI * track.frequency * double(i) / 44100.0;
        Append16(samples, quint16(qint16(8000 * std::sin(phase))));
        Append16(samples, quint16(qint16(8000 * std::cos(phase))));
    }
    return samples;
}

QString WriteCdImage(const QString& cuePath, const QList<CdImageTrack>& tracks)
{
    const QString binPath = cuePath.left(cuePath.lastIndexOf(u'.')) + QStringLiteral(".bin");
    // The cue names the bin file without its folder, in the file system's own bytes, so the name
    // is not put through Latin-1 like the track lines.
    const QByteArray binName = platform::EncodeFileName(binPath.mid(binPath.lastIndexOf(u'/') + 1));
    QByteArray bin;
    QByteArray cue = "FILE \"" + binName + "\" BINARY\r\n";
    qint64 start = 0;
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        const bool audio = tracks[i].frequency > 0;
        bin += audio ? CdImageSamples(tracks[i]) : QByteArray(tracks[i].sectors * SectorBytes, '\0');
        cue += QStringLiteral("  TRACK %1 %2\r\n    INDEX 01 %3\r\n")
                   .arg(i + 1, 2, 10, QLatin1Char('0'))
                   .arg(audio ? QStringLiteral("AUDIO") : QStringLiteral("MODE1/2352"), CueTime(start))
                   .toLatin1();
        // Sectors add up across audio and data tracks alike: after a first track of 150 sectors
        // the second starts at 00:02:00.
        start += tracks[i].sectors;
    }
    platform::WriteFileAtomically(binPath, bin);
    platform::WriteFileAtomically(cuePath, cue);
    return cuePath;
}

} // namespace media_fixtures
