#include "common/SaveHBitmap.h"

#include "platform/files/NativeFiles.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/text/VbError.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <memory>
#include <new>

namespace common {

namespace {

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

// FreeImage writes GIFs of 8 bits only: the picture is quantised to a palette first, with
// the last entry kept for the pixels that are transparent.
QByteArray KodGif(const QImage& bilde)
{
    const platform::FreeImageBitmap argb = platform::FreeImageBitmap::FromImage(bilde);
    const platform::FreeImageBitmap rgb(FreeImage_ConvertTo24Bits(argb.handle()));
    const bool gjennomsiktig = bilde.hasAlphaChannel();
    platform::FreeImageBitmap palett(
        FreeImage_ColorQuantizeEx(rgb.handle(), FIQ_WUQUANT, gjennomsiktig ? 255 : 256, 0, nullptr));
    if (!palett)
        throw platform::VbError(platform::VbError::InvalidPicture);
    if (gjennomsiktig) {
        const QImage alfa = bilde.convertToFormat(QImage::Format_ARGB32);
        const int hoyde = alfa.height();
        for (int y = 0; y < hoyde; ++y) {
            const auto* rad = reinterpret_cast<const QRgb*>(alfa.constScanLine(y));
            BYTE* indekser = FreeImage_GetScanLine(palett.handle(), hoyde - 1 - y);
            for (int x = 0; x < alfa.width(); ++x)
                if (qAlpha(rad[x]) < 128)
                    indekser[x] = 255;
        }
        FreeImage_SetTransparentIndex(palett.handle(), 255);
    }
    const std::unique_ptr<FIMEMORY, decltype(&FreeImage_CloseMemory)> minne(FreeImage_OpenMemory(),
                                                                            FreeImage_CloseMemory);
    if (!FreeImage_SaveToMemory(FIF_GIF, palett.handle(), minne.get(), 0))
        throw platform::VbError(platform::VbError::InvalidPicture);
    BYTE* data = nullptr;
    DWORD lengde = 0;
    FreeImage_AcquireMemory(minne.get(), &data, &lengde);
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(lengde));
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
        return KodMedQt(bilde.convertToFormat(QImage::Format_RGB32), "bmp", -1);
    case FormatJpeg:
        return KodMedQt(bilde, "jpeg", std::clamp(lKvalitet, 0, 100));
    case FormatPng:
        return KodMedQt(bilde, "png", -1);
    case FormatTiff:
        return KodMedQt(bilde, "tiff", -1);
    default:
        return KodGif(bilde);
    }
}

void SkrivBildefil(const QImage& bilde, const QString& sFil, int iFormat, qint32 lKvalitet,
                   platform::WriteMode mode)
{
    platform::WriteFileAtomically(sFil, KodBilde(bilde, iFormat, lKvalitet), mode);
}

qint32 SaveHBitmap(const QImage& bilde, const QString& sFil, int iFormat, qint32 lKvalitet,
                   platform::WriteMode mode)
{
    try {
        SkrivBildefil(bilde, sFil, iFormat, lKvalitet, mode);
        return StatusOk;
    } catch (const platform::VbError& feil) {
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
