#pragma once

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

} // namespace media_fixtures
