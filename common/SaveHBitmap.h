#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writing a picture to a file in one of the suite's five output formats.
namespace common {

// The format codes every writer and the conversion dialog share.
enum Bildeformat : int { FormatBmp = 1, FormatJpeg = 2, FormatPng = 3, FormatTiff = 4, FormatGif = 5 };

// The save results the callers tell apart: 0 is success, anything else a failure.
enum GdipStatus : qint32 {
    StatusOk = 0,
    StatusGenericError = 1,
    StatusInvalidParameter = 2,
    StatusOutOfMemory = 3,
    StatusWin32Error = 7,
    StatusFileNotFound = 10,
};

bool ErBildeformat(int iFormat);

// The picture encoded in the format (JPEG at the quality, 0 to 100; the other formats ignore
// it). A GIF is reduced to a palette of 8 bits first. Throws VbError 5 for a null picture or a
// format code outside 1 to 5, 481 when the encoder fails.
QByteArray KodBilde(const QImage& bilde, int iFormat, qint32 lKvalitet);

// Writes the picture to the file under a temporary name beside it and renames that over the
// file, so a failure leaves no file and an existing file as it was. Throws VbError with the
// system's number (70 where the folder may not be written, 61 on a full disk, ...).
void SkrivBildefil(const QImage& bilde, const QString& sFil, int iFormat, qint32 lKvalitet);

// SkrivBildefil as a status: 0 when the file was written; a null picture or a format code
// outside 1 to 5 gives StatusInvalidParameter and writes nothing.
qint32 SaveHBitmap(const QImage& bilde, const QString& sFil, int iFormat, qint32 lKvalitet);

} // namespace common
