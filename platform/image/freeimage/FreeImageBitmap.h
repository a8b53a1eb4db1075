#pragma once

#include "platform/image/FreeImageFormats.h"

#include <FreeImage.h>
#include <QImage>
#include <QString>

namespace platform {

// Starts the library once per process; every routine below calls it first.
void FreeImageInitialise();

// One FreeImage bitmap, unloaded when its owner lets it go. Moving hands the bitmap on.
class FreeImageBitmap {
public:
    FreeImageBitmap() = default;
    explicit FreeImageBitmap(FIBITMAP* bitmap) : bitmap_(bitmap) {}
    ~FreeImageBitmap() { reset(); }
    FreeImageBitmap(FreeImageBitmap&& other) noexcept : bitmap_(other.release()) {}
    FreeImageBitmap& operator=(FreeImageBitmap&& other) noexcept;
    FreeImageBitmap(const FreeImageBitmap&) = delete;
    FreeImageBitmap& operator=(const FreeImageBitmap&) = delete;

    // The file read with the given format and flags, whatever the bytes of its name;
    // an empty bitmap when it cannot be read. Unless only the header is asked for (of a format
    // that can read it alone), what the decode and toImage will allocate (DecodeCost) is checked
    // against the picture budget before any pixel is allocated: a picture over it, or of a
    // format whose header cannot tell, is refused.
    static FreeImageBitmap Load(int format, const QString& path, int flags = 0);
    // What a load with these flags and toImage after it allocate at their peak, from the
    // file's header alone: the decoded bitmap at the depth and channels the format gives it
    // (twice where the decoder turns or converts it), the decoder's own buffers (a progressive
    // JPEG's coefficients at its stated size whatever the size hint, a JPEG 2000's samples, a
    // camera file's development), the 32-bit picture toImage makes and, for a picture to be
    // shown fitted, the picture of the fitted size. -1 when the header cannot tell.
    static qint64 DecodeCost(int format, const QString& path, int flags = 0, const QSize& fitted = {});
    // The size the file states for the picture it gives with these flags (a JPEG's own size,
    // whatever size hint they carry), from its header alone; invalid when the format has no
    // header to read or the file cannot be read.
    static QSize StatedSize(int format, const QString& path, int flags = 0);
    // The size a load with these flags allocates: the stated size, except for a JPEG read
    // with a size hint, which comes out reduced by the decoder's own scaling.
    static QSize DecodedSize(int format, const QString& path, int flags = 0);
    // A 32-bit bitmap holding the picture's pixels (alpha kept) and resolution.
    static FreeImageBitmap FromImage(const QImage& image);

    // Writes the bitmap to the file in the given format; false when nothing was written.
    bool Save(int format, const QString& path, int flags = 0) const;

    bool isNull() const { return bitmap_ == nullptr; }
    explicit operator bool() const { return bitmap_ != nullptr; }
    FIBITMAP* handle() const { return bitmap_; }
    FIBITMAP* release();
    void reset();

    // 0 for an empty bitmap.
    int width() const;
    int height() const;
    int bitsPerPixel() const;
    // The horizontal resolution in dots per inch; 0 when the file gave none.
    double dotsPerInchX() const;
    // False for an empty bitmap and for one loaded without its pixels.
    bool hasPixels() const;
    // The bytes the pixels take; 0 without pixels.
    qint64 bytes() const;
    // The bytes the bitmap and the picture toImage makes of it hold together.
    qint64 imageCost() const;

    // The pixels as a picture the painters take, top row first; a null picture when the
    // bitmap holds no pixels or cannot be turned into 32 bits, or the bitmap and the picture
    // together lie over the picture budget, or the picture cannot be allocated.
    QImage toImage() const;

private:
    FIBITMAP* bitmap_ = nullptr;
};

} // namespace platform
