#pragma once

#include <QSize>
#include <QtGlobal>

namespace platform {

// The most one decoded picture may take: 64 megapixels at 4 bytes a pixel, 256 MB, the same
// limit Qt's own readers keep. Every decode path checks the size a file states against it
// before anything is allocated, so a small file that claims a huge picture is refused like
// any other picture that cannot be read.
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

} // namespace platform
