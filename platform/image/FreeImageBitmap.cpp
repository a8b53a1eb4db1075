#include "platform/image/FreeImageBitmap.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/Jpeg2000Header.h"
#include "platform/image/JpegHeader.h"
#include "platform/image/PixelBudget.h"
#include "platform/text/VbError.h"

#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

constexpr double MetresPerInch = 0.0254;
// The rows the conversion to 32 bits takes at a time.
constexpr unsigned ConversionBandRows = 64;
// What the camera-raw decoder holds besides the bitmap it gives, a pixel of the developed
// picture: the sensor's samples (2 bytes), the four-colour working picture (8) and the
// developed picture it copies out (3).
constexpr qint64 RawDevelopmentBits = (2 + 8 + 3) * 8;

// Copies rows between a bottom-up FreeImage bitmap and a top-down picture of the same
// 32-bit layout (blue, green, red, alpha in memory on this machine).
template <typename Copy> void ForEachRow(FIBITMAP* bitmap, Copy copy)
{
    const int height = int(FreeImage_GetHeight(bitmap));
    const size_t bytes = size_t(FreeImage_GetWidth(bitmap)) * 4;
    for (int y = 0; y < height; ++y)
        copy(FreeImage_GetScanLine(bitmap, height - 1 - y), y, bytes);
}

// A 24-bit bitmap (every decoded JPEG) is turned into the picture's 32-bit pixels in one
// pass, without the library's own 32-bit copy in between: a picture to shrink goes through
// memory once less.
QImage Rgb24Image(FIBITMAP* bitmap)
{
    const int width = int(FreeImage_GetWidth(bitmap));
    QImage image(width, int(FreeImage_GetHeight(bitmap)), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    ForEachRow(bitmap, [&](const BYTE* row, int y, size_t) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, row += 3)
            pixels[x] = qRgb(row[FI_RGBA_RED], row[FI_RGBA_GREEN], row[FI_RGBA_BLUE]);
    });
    return image;
}

// A colour bitmap of 32 bits is copied row by row, its alpha kept.
QImage Rgba32Image(FIBITMAP* bitmap)
{
    QImage image(int(FreeImage_GetWidth(bitmap)), int(FreeImage_GetHeight(bitmap)), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    ForEachRow(bitmap,
               [&](const BYTE* row, int y, size_t bytes) { std::memcpy(image.scanLine(y), row, bytes); });
    return image;
}

// Any other bitmap through the library's conversion to 32 bits, a band of rows at a time
// through a view of them: the library's 32-bit copy never holds more than a band, so the chain
// holds the bitmap and the picture and no third copy between them.
QImage Converted32Image(FIBITMAP* bitmap)
{
    const unsigned width = FreeImage_GetWidth(bitmap);
    const unsigned height = FreeImage_GetHeight(bitmap);
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (unsigned top = 0; top < height; top += ConversionBandRows) {
        const unsigned bottom = std::min(height, top + ConversionBandRows);
        const FreeImageBitmap view(FreeImage_CreateView(bitmap, 0, top, width, bottom));
        const FreeImageBitmap band(view ? FreeImage_ConvertTo32Bits(view.handle()) : nullptr);
        if (!band)
            return {};
        ForEachRow(band.handle(), [&](const BYTE* row, int y, size_t bytes) {
            std::memcpy(image.scanLine(int(top) + y), row, bytes);
        });
    }
    return image;
}

// The size in a Photoshop file's header: the signature, the version (1, or 2 for the large
// form), six reserved bytes and the channels, then the height, the width, the bits of a channel
// and the colour mode. A header outside what the format allows is no picture: FreeImage's
// reader writes past its own buffers for some of them (a channel of 40 bits).
QSize PhotoshopSize(QIODevice& file)
{
    const QByteArray header = file.read(26);
    if (header.size() < 26 || !header.startsWith("8BPS"))
        return {};
    const auto word = [&](int at) { return qFromBigEndian<quint16>(header.constData() + at); };
    const quint16 version = word(4);
    const quint16 channels = word(12);
    const quint16 depth = word(22);
    const quint16 mode = word(24);
    const bool known = (version == 1 || version == 2) && channels >= 1 && channels <= 56 &&
                       (depth == 1 || depth == 8 || depth == 16 || depth == 32) &&
                       (mode <= 4 || (mode >= 7 && mode <= 9));
    const quint32 height = qFromBigEndian<quint32>(header.constData() + 14);
    const quint32 width = qFromBigEndian<quint32>(header.constData() + 18);
    if (!known || width == 0 || height == 0 || width > quint32(INT_MAX) || height > quint32(INT_MAX))
        return {};
    return QSize(int(width), int(height));
}

// The larger of a GIF's screen and its first picture, side by side: FreeImage allocates by the
// picture's own descriptor, which may lie outside the screen. The colour table and the
// extensions before it are skipped.
QSize GifSize(QIODevice& file)
{
    const QByteArray screen = file.read(13);
    if (screen.size() < 13 || !(screen.startsWith("GIF87a") || screen.startsWith("GIF89a")))
        return {};
    int width = qFromLittleEndian<quint16>(screen.constData() + 6);
    int height = qFromLittleEndian<quint16>(screen.constData() + 8);
    const auto packed = quint8(screen[10]);
    if ((packed & 0x80) && !file.skip(3 << ((packed & 7) + 1)))
        return {};
    char introducer = 0;
    while (file.getChar(&introducer) && introducer == 0x21) {
        char length = 0;
        if (!file.skip(1))
            return {};
        while (file.getChar(&length) && length != 0)
            if (!file.skip(quint8(length)))
                return {};
    }
    if (introducer != 0x2C)
        return {};
    const QByteArray descriptor = file.read(8);
    if (descriptor.size() < 8)
        return {};
    width = std::max<int>(width, qFromLittleEndian<quint16>(descriptor.constData() + 4));
    height = std::max<int>(height, qFromLittleEndian<quint16>(descriptor.constData() + 6));
    if (width == 0 || height == 0)
        return {};
    return QSize(width, height);
}

// The file read by FreeImage, which opens it by name: only a regular file, as opening a FIFO
// or a device would wait for a writer for good.
FIBITMAP* FreeImageLoad(FREE_IMAGE_FORMAT format, const QString& path, int flags)
{
    if (!IsFilePath(path))
        return nullptr;
    return FreeImage_Load(format, EncodeFileName(path).constData(), flags);
}

// The size FreeImage reads from the header alone with these flags.
QSize FreeImageHeaderSize(FREE_IMAGE_FORMAT format, const QString& path, int flags)
{
    const FreeImageBitmap header(FreeImageLoad(format, path, flags | FIF_LOAD_NOPIXELS));
    return header ? QSize(header.width(), header.height()) : QSize();
}

// What the reader makes of the file's header; its invalid value when the file cannot be opened.
template <typename Header> Header OwnHeader(const QString& path, Header (*read)(QIODevice&))
{
    try {
        QFile file;
        OpenFile(file, path, QIODevice::ReadOnly);
        return read(file);
    } catch (const VbError&) {
        return {};
    }
}

QSize OwnHeaderSize(const QString& path, QSize (*read)(QIODevice&))
{
    return OwnHeader(path, read);
}

// What a decode allocates before toImage: the bitmap it gives, with any second bitmap it makes
// on the way, and the decoder's own buffers.
struct DecodeShape {
    QSize decoded;
    qint64 bitmap = 0;
    qint64 decoder = 0;

    bool isValid() const { return decoded.isValid() && !decoded.isEmpty() && bitmap > 0; }
};

// A Photoshop file's bitmap: FreeImage keeps at most four channels of the stated depth, and
// turns a CMYK or Lab picture into RGB in a second bitmap.
struct PhotoshopSamples {
    int channels = 0;
    int depth = 0;
    int mode = 0;
};

PhotoshopSamples PhotoshopSampleLayout(QIODevice& file)
{
    const QByteArray header = file.read(26);
    if (header.size() < 26)
        return {};
    return {qFromBigEndian<quint16>(header.constData() + 12),
            qFromBigEndian<quint16>(header.constData() + 22),
            qFromBigEndian<quint16>(header.constData() + 24)};
}

DecodeShape PhotoshopShape(const QString& path)
{
    constexpr int Cmyk = 4;
    constexpr int Lab = 9;
    const QSize stated = OwnHeaderSize(path, PhotoshopSize);
    const PhotoshopSamples samples = OwnHeader(path, PhotoshopSampleLayout);
    if (!stated.isValid())
        return {};
    const qint64 bitmap = PictureBytes(stated, qint64(std::min(samples.channels, 4)) * samples.depth);
    const bool converted = samples.mode == Cmyk || samples.mode == Lab;
    return {stated, converted ? 2 * bitmap : bitmap, 0};
}

// OpenJPEG decodes every sample of every component into a 32-bit integer; FreeImage's bitmap
// keeps at most four components of one or two bytes.
DecodeShape Jpeg2000Shape(const QString& path)
{
    const Jpeg2000Layout layout = OwnHeader(path, ReadJpeg2000Layout);
    if (!layout.isValid())
        return {};
    const qint64 sampleBits = layout.bits > 8 ? 16 : 8;
    return {layout.size, PictureBytes(layout.size, std::min(layout.components, 4) * sampleBits),
            PictureBytes(layout.size, 32) * layout.components};
}

// A GIF's picture of one byte a pixel; played, every frame is drawn on a 32-bit page.
DecodeShape GifShape(const QString& path, int flags)
{
    const QSize stated = OwnHeaderSize(path, GifSize);
    const bool played = flags & GIF_PLAYBACK;
    return {stated, PictureBytes(stated, played ? 64 : 8), 0};
}

// FreeImage's JPEG reader scales by a half, a quarter or an eighth, the most that keeps the
// larger side at least the size the hint asks for.
QSize JpegDecodedSize(const QSize& stated, int flags)
{
    const int hint = int(unsigned(flags) >> 16);
    const double shrink = hint > 0 ? double(std::max(stated.width(), stated.height())) / hint : 1;
    int eighths = 1;
    while (eighths < 8 && shrink >= 2 * eighths)
        eighths *= 2;
    return QSize((stated.width() + eighths - 1) / eighths, (stated.height() + eighths - 1) / eighths);
}

// A JPEG is counted from its own header: FreeImage's reader starts the decompressor even for
// the header alone, and libjpeg then reads every scan of a progressive file into coefficients
// of the stated size. The bitmap is grey, RGB, or CMYK of four bytes; turned by its EXIF
// orientation it is turned into a second bitmap.
DecodeShape JpegShape(const QString& path, int flags)
{
    const JpegLayout layout = ReadJpegLayout(path);
    if (!layout.isValid())
        return {};
    const QSize decoded = JpegDecodedSize(layout.size, flags);
    const qint64 bitmap = PictureBytes(decoded, layout.components == 1   ? 8
                                                : layout.components == 3 ? 24
                                                                         : 32);
    return {decoded, flags & JPEG_EXIFROTATE ? 2 * bitmap : bitmap, layout.decoderBytes()};
}

// FreeImage reads the bitmap's size and depth from the header of the other formats.
DecodeShape FreeImageHeaderShape(FREE_IMAGE_FORMAT format, const QString& path, int flags)
{
    if (!FreeImage_FIFSupportsNoPixels(format))
        return {};
    const FreeImageBitmap header(FreeImageLoad(format, path, flags | FIF_LOAD_NOPIXELS));
    if (!header)
        return {};
    DecodeShape shape{QSize(header.width(), header.height()),
                      PictureBytes(header.width(), header.height(), header.bitsPerPixel()), 0};
    // Without the preview flag, or for a file without a preview, the sensor's picture is
    // developed in full.
    if (format == FIF_RAW && !(flags & RAW_PREVIEW))
        shape.decoder = PictureBytes(shape.decoded, RawDevelopmentBits);
    return shape;
}

DecodeShape Shape(FREE_IMAGE_FORMAT format, const QString& path, int flags)
{
    if (format == FIF_JP2 || format == FIF_J2K)
        return Jpeg2000Shape(path);
    if (format == FIF_GIF)
        return GifShape(path, flags);
    if (format == FIF_PSD)
        return PhotoshopShape(path);
    if (format == FIF_JPEG)
        return JpegShape(path, flags);
    return FreeImageHeaderShape(format, path, flags);
}

// What toImage allocates for a bitmap of the size: the 32-bit picture and a band of the
// library's conversion.
qint64 ImageBytes(const QSize& size)
{
    return PictureBytes(size, 32) +
           PictureBytes(size.width(), std::min<qint64>(size.height(), ConversionBandRows), 32);
}

} // namespace

void FreeImageInitialise()
{
    static std::once_flag once;
    std::call_once(once, [] { FreeImage_Initialise(FALSE); });
}

FreeImageBitmap& FreeImageBitmap::operator=(FreeImageBitmap&& other) noexcept
{
    if (this != &other) {
        reset();
        bitmap_ = other.release();
    }
    return *this;
}

FreeImageBitmap FreeImageBitmap::Load(int format, const QString& path, int flags)
{
    FreeImageInitialise();
    if (format < 0 || path.isEmpty())
        return {};
    const auto fif = FREE_IMAGE_FORMAT(format);
    // A format that cannot read its header alone decodes everything even when asked for the
    // header: it is checked like any full load.
    const bool headerOnly = (flags & FIF_LOAD_NOPIXELS) && FreeImage_FIFSupportsNoPixels(fif);
    if (!headerOnly && !WithinByteBudget(DecodeCost(format, path, flags & ~FIF_LOAD_NOPIXELS)))
        return {};
    return FreeImageBitmap(FreeImageLoad(fif, path, flags));
}

qint64 FreeImageBitmap::DecodeCost(int format, const QString& path, int flags, const QSize& fitted)
{
    FreeImageInitialise();
    if (format < 0 || path.isEmpty())
        return -1;
    const DecodeShape shape = Shape(FREE_IMAGE_FORMAT(format), path, flags);
    if (!shape.isValid())
        return -1;
    return shape.bitmap + shape.decoder + ImageBytes(shape.decoded) + PictureBytes(fitted, 32);
}

QSize FreeImageBitmap::StatedSize(int format, const QString& path, int flags)
{
    FreeImageInitialise();
    if (format < 0 || path.isEmpty())
        return {};
    const auto fif = FREE_IMAGE_FORMAT(format);
    if (fif == FIF_JP2 || fif == FIF_J2K)
        return OwnHeaderSize(path, Jpeg2000Size);
    if (fif == FIF_GIF)
        return OwnHeaderSize(path, GifSize);
    // FreeImage's Photoshop reader allocates by the stated width even for the header alone.
    if (fif == FIF_PSD) {
        const QSize stated = OwnHeaderSize(path, PhotoshopSize);
        if (!stated.isValid() || !WithinPixelBudget(stated))
            return stated;
    }
    // FreeImage's JPEG reader would read every scan of a progressive file for its header.
    if (fif == FIF_JPEG)
        return ReadJpegLayout(path).size;
    if (!FreeImage_FIFSupportsNoPixels(fif))
        return {};
    return FreeImageHeaderSize(fif, path, flags);
}

QSize FreeImageBitmap::DecodedSize(int format, const QString& path, int flags)
{
    if (FREE_IMAGE_FORMAT(format) != FIF_JPEG)
        return StatedSize(format, path, flags);
    // Reduced by the decoder's own scaling, a photo of a hundred megapixels comes out as a
    // few, and that is what is allocated. At an eighth, even the largest picture a JPEG can
    // state stays within the budget; a hint that keeps more of it may not.
    const QSize stated = ReadJpegLayout(path).size;
    return stated.isValid() ? JpegDecodedSize(stated, flags) : QSize();
}

FreeImageBitmap FreeImageBitmap::FromImage(const QImage& image)
{
    FreeImageInitialise();
    if (image.isNull())
        return {};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    FreeImageBitmap bitmap(FreeImage_Allocate(argb.width(), argb.height(), 32, FI_RGBA_RED_MASK,
                                              FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK));
    if (!bitmap)
        return {};
    ForEachRow(bitmap.handle(),
               [&](BYTE* row, int y, size_t bytes) { std::memcpy(row, argb.constScanLine(y), bytes); });
    FreeImage_SetDotsPerMeterX(bitmap.handle(), unsigned(std::max(0, image.dotsPerMeterX())));
    FreeImage_SetDotsPerMeterY(bitmap.handle(), unsigned(std::max(0, image.dotsPerMeterY())));
    return bitmap;
}

bool FreeImageBitmap::Save(int format, const QString& path, int flags) const
{
    FreeImageInitialise();
    if (!bitmap_ || format < 0 || path.isEmpty())
        return false;
    const QByteArray name = EncodeFileName(path);
    return FreeImage_Save(FREE_IMAGE_FORMAT(format), bitmap_, name.constData(), flags) != FALSE;
}

FIBITMAP* FreeImageBitmap::release()
{
    FIBITMAP* bitmap = bitmap_;
    bitmap_ = nullptr;
    return bitmap;
}

void FreeImageBitmap::reset()
{
    if (bitmap_)
        FreeImage_Unload(bitmap_);
    bitmap_ = nullptr;
}

int FreeImageBitmap::width() const
{
    return bitmap_ ? int(FreeImage_GetWidth(bitmap_)) : 0;
}

int FreeImageBitmap::height() const
{
    return bitmap_ ? int(FreeImage_GetHeight(bitmap_)) : 0;
}

int FreeImageBitmap::bitsPerPixel() const
{
    return bitmap_ ? int(FreeImage_GetBPP(bitmap_)) : 0;
}

double FreeImageBitmap::dotsPerInchX() const
{
    return bitmap_ ? FreeImage_GetDotsPerMeterX(bitmap_) * MetresPerInch : 0.0;
}

bool FreeImageBitmap::hasPixels() const
{
    return bitmap_ && FreeImage_HasPixels(bitmap_);
}

qint64 FreeImageBitmap::bytes() const
{
    return hasPixels() ? qint64(FreeImage_GetPitch(bitmap_)) * height() : 0;
}

qint64 FreeImageBitmap::imageCost() const
{
    return bytes() + ImageBytes(QSize(width(), height()));
}

QImage FreeImageBitmap::toImage() const
{
    if (!hasPixels() || !WithinByteBudget(imageCost()))
        return {};
    const bool rgb = FreeImage_GetImageType(bitmap_) == FIT_BITMAP;
    QImage image;
    if (rgb && bitsPerPixel() == 24)
        image = Rgb24Image(bitmap_);
    else if (rgb && bitsPerPixel() == 32)
        image = Rgba32Image(bitmap_);
    else
        image = Converted32Image(bitmap_);
    if (image.isNull())
        return {};
    const unsigned dpmX = FreeImage_GetDotsPerMeterX(bitmap_);
    const unsigned dpmY = FreeImage_GetDotsPerMeterY(bitmap_);
    if (dpmX > 0 && dpmY > 0) {
        image.setDotsPerMeterX(int(dpmX));
        image.setDotsPerMeterY(int(dpmY));
    }
    return image;
}

} // namespace platform
