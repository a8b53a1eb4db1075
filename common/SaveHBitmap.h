#pragma once

#include "platform/files/NativeFiles.h"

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
    // A file had the name when the picture was to be put there: only where it may not be
    // replaced (platform::WriteMode::NoReplace).
    StatusFileExists = 58,
};

bool ErBildeformat(int iFormat);

// The picture encoded in the format (JPEG at the quality, 0 to 100; the other formats ignore
// it). A GIF is reduced to a palette of 8 bits first. Throws VbError 5 for a null picture or a
// format code outside 1 to 5, 481 when the encoder fails.
QByteArray KodBilde(const QImage& bilde, int iFormat, qint32 lKvalitet);

// Writes the picture to the file under a temporary name beside it and gives it the file's name
// (platform::WriteFileAtomically, replacing an existing file or not by the mode), so a failure
// leaves no file and an existing file as it was. Throws VbError with the system's number (70
// where the folder may not be written, 61 on a full disk, 58 for a file the mode keeps, ...).
void SkrivBildefil(const QImage& bilde, const QString& sFil, int iFormat, qint32 lKvalitet,
                   platform::WriteMode mode = platform::WriteMode::Replace);

// SkrivBildefil as a status: 0 when the file was written; a null picture or a format code
// outside 1 to 5 gives StatusInvalidParameter and writes nothing; a file the mode keeps gives
// StatusFileExists.
qint32 SaveHBitmap(const QImage& bilde, const QString& sFil, int iFormat, qint32 lKvalitet,
                   platform::WriteMode mode = platform::WriteMode::Replace);

} // namespace common
