/*
 * Encodes a picture in one of five formats and puts the bytes in a file. KodBilde picks the
 * encoder, SkrivBildefil hands the finished bytes to the atomic writer, and SaveHBitmap wraps both
 * for callers that want a status instead of a VbError. No state is kept between calls.
 */
#include "common/SaveHBitmap.h"

#include "platform/files/NativeFiles.h"
#include "platform/image/FreeImageWriter.h"
#include "platform/text/VbError.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>

namespace common {

namespace {

// Encodes into memory through a QBuffer. A negative kvalitet leaves the writer's default quality
// in force, and a failed write is thrown as 481 with Qt's error text.
QByteArray KodMedQt(const QImage& bilde, const char* format, int kvalitet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter skriver(&buffer, format);
    if (kvalitet >= 0)
        skriver.setQuality(kvalitet);
    if (!skriver.write(bilde))
        throw platform::VbError(481, skriver.errorString());
    return bytes;
}

} // namespace

bool ErBildeformat(int iFormat)
{
    return iFormat >= FormatBmp && iFormat <= FormatGif;
}

QByteArray KodBilde(const QImage& bilde, int iFormat, qint32 lKvalitet)
{
    if (bilde.isNull() || !ErBildeformat(iFormat))
        throw platform::VbError(5);
    switch (iFormat) {
    case FormatBmp:
        // Format_RGB32 has no alpha channel, so transparency is not carried into the BMP.
        return KodMedQt(bilde.convertToFormat(QImage::Format_RGB32), "bmp", -1);
    case FormatJpeg:
        return KodMedQt(bilde, "jpeg", std::clamp(lKvalitet, 0, 100));
    case FormatPng:
        return KodMedQt(bilde, "png", -1);
    case FormatTiff:
        return KodMedQt(bilde, "tiff", -1);
    // Only FormatGif gets here, as the check above refuses codes outside 1 to 5.
    default:
        // FreeImage writes GIFs of 8 bits only: the picture is quantised to a palette first, with
        // the last entry kept for the pixels that are transparent.
        return platform::EncodeWithFreeImage(bilde, platform::FiGif, platform::FreeImageDepth::Palette8);
    }
}

void SkrivBildefil(const QImage& bilde, const QString& sFil, int iFormat, qint32 lKvalitet,
                   platform::WriteMode mode)
{
    // The encoding is done before the writer is called, so an encoder failure never touches sFil.
    platform::WriteFileAtomically(sFil, KodBilde(bilde, iFormat, lKvalitet), mode);
}

qint32 SaveHBitmap(const QImage& bilde, const QString& sFil, int iFormat, qint32 lKvalitet,
                   platform::WriteMode mode)
{
    try {
        SkrivBildefil(bilde, sFil, iFormat, lKvalitet, mode);
        return StatusOk;
    } catch (const platform::VbError& feil) {
        // Numbers without a case of their own, such as 61 and 70, end as StatusWin32Error.
        switch (feil.number()) {
        case 5:
            return StatusInvalidParameter;
        case 7:
            return StatusOutOfMemory;
        case 481:
            return StatusGenericError;
        case 53:
        case 76:
            return StatusFileNotFound;
        case 58:
            return StatusFileExists;
        default:
            return StatusWin32Error;
        }
    } catch (const std::bad_alloc&) {
        return StatusOutOfMemory;
    }
}

} // namespace common
