#pragma once

#include <QSize>
#include <QtGlobal>

namespace platform {

// The most one decode may allocate at its peak: 256 MB, the same limit Qt's own readers keep
// for a picture, and no more than 64 megapixels at 4 bytes a pixel. Every decode path counts
// what the decode of a file will allocate (the pixels at the depth the decoder gives them, the
// copies the chain to the painters holds, the decoder's own buffers) from the file's header,
// before anything is allocated: a small file that claims a huge picture is refused like any
// other picture that cannot be read.
constexpr qint64 PictureByteBudget = qint64(256) * 1024 * 1024;
constexpr qint64 PicturePixelBudget = PictureByteBudget / 4;

// True for a size of at least one pixel whose 4-byte pixels fit in the budget.
constexpr bool WithinPixelBudget(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= PicturePixelBudget && height <= PicturePixelBudget / width;
}

constexpr bool WithinPixelBudget(const QSize& size)
{
    return WithinPixelBudget(size.width(), size.height());
}

// The bytes of a picture of the size whose rows of `bitsPerPixel` are filled out to four bytes,
// as FreeImage and Qt lay them out; more than the budget (never wrapping round) for a size
// past it, and 0 for no size.
constexpr qint64 PictureBytes(qint64 width, qint64 height, qint64 bitsPerPixel)
{
    if (width <= 0 || height <= 0 || bitsPerPixel <= 0)
        return 0;
    constexpr qint64 past = PictureByteBudget * 1024;
    if (width > past / bitsPerPixel)
        return past;
    const qint64 row = (width * bitsPerPixel + 31) / 32 * 4;
    return height > past / row ? past : row * height;
}

constexpr qint64 PictureBytes(const QSize& size, qint64 bitsPerPixel)
{
    return PictureBytes(size.width(), size.height(), bitsPerPixel);
}

// True for a cost of at least a byte that the budget holds.
constexpr bool WithinByteBudget(qint64 bytes)
{
    return bytes > 0 && bytes <= PictureByteBudget;
}

} // namespace platform
