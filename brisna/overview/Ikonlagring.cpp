#include "brisna/overview/Ikonlagring.h"

#include "platform/image/FreeImageBitmap.h"

#include <QPainter>

namespace brisna {

namespace {

// The picture in the depth the kind asks for: 8-bit grey, 24 or 32 bits.
platform::FreeImageBitmap Omformet(const platform::FreeImageBitmap& bilde, Ikonformat format)
{
    switch (format) {
    case IkonGif:
        return platform::FreeImageBitmap(FreeImage_ConvertToGreyscale(bilde.handle()));
    case IkonIco24:
        return platform::FreeImageBitmap(FreeImage_ConvertTo24Bits(bilde.handle()));
    default:
        return platform::FreeImageBitmap(FreeImage_ConvertTo32Bits(bilde.handle()));
    }
}

int FreeImageFormat(Ikonformat format)
{
    switch (format) {
    case IkonBmp:
        return platform::FiBmp;
    case IkonGif:
        return platform::FiGif;
    case IkonPng:
        return platform::FiPng;
    default:
        return platform::FiIco;
    }
}

} // namespace

bool LagreIkon(const QImage& bilde, Ikonformat format, const QString& sMal)
{
    // The picture is opaque: it was drawn over its background.
    const platform::FreeImageBitmap kilde =
        platform::FreeImageBitmap::FromImage(bilde.convertToFormat(QImage::Format_RGB32));
    if (!kilde)
        return false;
    const platform::FreeImageBitmap ut = Omformet(kilde, format);
    return ut && ut.Save(FreeImageFormat(format), sMal, 0);
}

bool LagreIkonMedMaske(const QImage& ikon, bool b32bit, const QString& sMal)
{
    QImage bilde(ikon.size(), QImage::Format_ARGB32);
    bilde.fill(Qt::white);
    {
        QPainter maler(&bilde);
        maler.drawImage(0, 0, ikon);
    }
    if (b32bit) {
        // The colours over white, the alpha from the icon's own mask.
        const QImage alfa = ikon.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < bilde.height(); ++y)
            for (int x = 0; x < bilde.width(); ++x)
                bilde.setPixel(x, y, (bilde.pixel(x, y) & 0x00FFFFFF) | (alfa.pixel(x, y) & 0xFF000000));
    }
    const platform::FreeImageBitmap kilde =
        platform::FreeImageBitmap::FromImage(b32bit ? bilde : bilde.convertToFormat(QImage::Format_RGB32));
    if (!kilde)
        return false;
    const platform::FreeImageBitmap ut = Omformet(kilde, b32bit ? IkonIco32 : IkonIco24);
    return ut && ut.Save(platform::FiIco, sMal, 0);
}

} // namespace brisna
