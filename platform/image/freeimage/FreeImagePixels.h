#pragma once

#include <FreeImage.h>
#include <QImage>
#include <cstddef>

namespace platform {

// Copies rows between a bottom-up FreeImage bitmap and a top-down picture of the same
// 32-bit layout (blue, green, red, alpha in memory on this machine).
template <typename Copy> void ForEachRow(FIBITMAP* bitmap, Copy copy)
{
    const int height = int(FreeImage_GetHeight(bitmap));
    const size_t bytes = size_t(FreeImage_GetWidth(bitmap)) * 4;
    for (int y = 0; y < height; ++y)
        copy(FreeImage_GetScanLine(bitmap, height - 1 - y), y, bytes);
}

// A new 32-bit bitmap holding the picture's pixels (alpha kept) and resolution, for the caller
// to unload; null for a null picture or when it cannot be allocated. The decoding program and the
// picture-writing module both make their bitmaps so.
FIBITMAP* FreeImageFromImage(const QImage& image);

} // namespace platform
