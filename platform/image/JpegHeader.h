#pragma once

#include <QIODevice>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace platform {

// What a JPEG's frame header and first scan header say about the decode, read without decoding.
struct JpegLayout {
    QSize size;
    int components = 0;
    // A progressive file, or one whose first scan holds fewer components than the frame, is
    // decoded from coefficients kept for the whole picture at its stated size, however small the
    // decoder's output: libjpeg holds them all until the last scan.
    bool wholeCoefficients = false;
    // The bytes of that coefficient buffer: 64 coefficients of two bytes for every block of
    // every component, its rows and columns filled out to whole units of its sampling.
    qint64 coefficientBytes = 0;

    bool isValid() const { return size.isValid() && !size.isEmpty() && components > 0; }
    // What the decoder keeps for the whole picture besides its output: the coefficient buffer
    // where one is kept, else nothing.
    qint64 decoderBytes() const { return wholeCoefficients ? coefficientBytes : 0; }
};

// The layout of the JPEG at the file's current position; invalid when the bytes are no JPEG
// or end before the first scan.
JpegLayout ReadJpegLayout(QIODevice& file);
// The layout of the JPEG file at the path, whatever the bytes of its name.
JpegLayout ReadJpegLayout(const QString& path);

} // namespace platform
