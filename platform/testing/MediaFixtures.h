#pragma once

#include <QList>
#include <QSize>
#include <QString>

// Media files made by the tests themselves: sound as a plain WAV file, moving pictures
// encoded by libmpv from its own test picture source, so no other tool is needed.
namespace media_fixtures {

// A mono 16-bit WAV file of a sine tone; returns the path.
QString WriteWav(const QString& path, int milliseconds, int frequency = 440);

// A video of libmpv's test picture (a moving counter and colour bars) at 25 frames a
// second, as AVI (".avi") or MPEG (".mpg"), chosen by the file's extension. Returns the
// path, or "" when libmpv could not encode it.
QString EncodeVideo(const QString& path, int seconds, QSize size = QSize(320, 240));

// One track of a CD image: its length in sectors of 2352 bytes, and either a stereo
// 16-bit sine at 44.1 kHz of the frequency (each channel its own phase, so the channels
// differ) or, with frequency 0, a MODE1 data track of zeros.
struct CdImageTrack {
    qint64 sectors;
    int frequency;
};

// A CD image as a cue file and one raw ".bin" file beside it (its name the cue's with
// ".bin"); the tracks lie end to end. Returns the cue file's path.
QString WriteCdImage(const QString& cuePath, const QList<CdImageTrack>& tracks);
// The samples of an audio track as the image holds them.
QByteArray CdImageSamples(const CdImageTrack& track);

} // namespace media_fixtures
