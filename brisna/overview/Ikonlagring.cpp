#include "brisna/overview/Ikonlagring.h"

#include "platform/image/FreeImageWriter.h"

#include <QPainter>

namespace brisna {

namespace {

// The depth the kind asks for: 8-bit grey, 24 or 32 bits.
platform::FreeImageDepth Dybde(Ikonformat format)
{
    switch (format) {
    case IkonGif:
        return platform::FreeImageDepth::Grey8;
    case IkonIco24:
        return platform::FreeImageDepth::Rgb24;
    default:
        return platform::FreeImageDepth::Rgba32;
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
    return platform::SaveWithFreeImage(bilde.convertToFormat(QImage::Format_RGB32), FreeImageFormat(format),
                                       Dybde(format), sMal);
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
    return platform::SaveWithFreeImage(b32bit ? bilde : bilde.convertToFormat(QImage::Format_RGB32),
                                       platform::FiIco, Dybde(b32bit ? IkonIco32 : IkonIco24), sMal);
}

} // namespace brisna
