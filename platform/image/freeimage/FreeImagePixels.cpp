/*
 * Builds the bitmap by first bringing the picture to 32-bit ARGB, so that whole rows can be copied
 * as they are, with the vertical flip left to ForEachRow.
 */
#include "platform/image/freeimage/FreeImagePixels.h"

#include <algorithm>
#include <cstring>

namespace platform {

FIBITMAP* FreeImageFromImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    FIBITMAP* bitmap = FreeImage_Allocate(argb.width(), argb.height(), 32, FI_RGBA_RED_MASK,
                                          FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (!bitmap)
        return nullptr;
    ForEachRow(bitmap,
               [&](BYTE* row, int y, size_t bytes) { std::memcpy(row, argb.constScanLine(y), bytes); });
    // A negative resolution becomes 0, since the cast to unsigned would turn -1 into 4294967295.
    FreeImage_SetDotsPerMeterX(bitmap, unsigned(std::max(0, image.dotsPerMeterX())));
    FreeImage_SetDotsPerMeterY(bitmap, unsigned(std::max(0, image.dotsPerMeterY())));
    return bitmap;
}

} // namespace platform
