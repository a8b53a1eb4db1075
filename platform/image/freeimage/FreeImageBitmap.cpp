#include "platform/image/freeimage/FreeImageBitmap.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/Jpeg2000Header.h"
#include "platform/image/JpegHeader.h"
#include "platform/image/PixelBudget.h"
#include "platform/image/freeimage/FreeImagePixels.h"
#include "platform/text/VbError.h"

#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Our names for FreeImage's formats and flags are its own numbers, so they pass through as they are.
constexpr bool Same(int ours, int theirs)
{
    return ours == theirs;
}
static_assert(Same(FiBmp, FIF_BMP) && Same(FiIco, FIF_ICO) && Same(FiJpeg, FIF_JPEG) && Same(FiPcx, FIF_PCX) &&
              Same(FiPng, FIF_PNG) && Same(FiTiff, FIF_TIFF) && Same(FiPsd, FIF_PSD) && Same(FiGif, FIF_GIF) &&
              Same(FiJp2, FIF_JP2) && Same(FiRaw, FIF_RAW));
static_assert(Same(FiRawPreview, RAW_PREVIEW) && Same(FiRawDisplay, RAW_DISPLAY) &&
              Same(FiLoadNoPixels, FIF_LOAD_NOPIXELS) && Same(FiJpegExifRotate, JPEG_EXIFROTATE));

constexpr double MetresPerInch = 0.0254;
// The rows the conversion to 32 bits takes at a time.
constexpr unsigned ConversionBandRows = 64;
// What the camera-raw decoder holds besides the bitmap it gives, a pixel of the developed
// picture: the sensor's samples (2 bytes), the four-colour working picture (8) and the
// developed picture it copies out (3).
constexpr qint64 RawDevelopmentBits = (2 + 8 + 3) * 8;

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

// The fields of a Photoshop file's header that say how its picture is laid out.
struct PhotoshopHeader {
    quint16 version = 0;
    quint16 channels = 0;
    quint32 height = 0;
    quint32 width = 0;
    quint16 depth = 0;
};

// The header: the signature, the version (1, or 2 for the large form), six reserved bytes and
// the channels, then the height, the width, the bits of a channel and the colour mode. A header
// outside what the format allows is no picture: FreeImage's reader writes past its own buffers
// for some of them (a channel of 40 bits).
bool ReadPhotoshopHeader(QIODevice& file, PhotoshopHeader& h)
{
    const QByteArray header = file.read(26);
    if (header.size() < 26 || !header.startsWith("8BPS"))
        return false;
    const auto word = [&](int at) { return qFromBigEndian<quint16>(header.constData() + at); };
    h.version = word(4);
    h.channels = word(12);
    h.height = qFromBigEndian<quint32>(header.constData() + 14);
    h.width = qFromBigEndian<quint32>(header.constData() + 18);
    h.depth = word(22);
    const quint16 mode = word(24);
    return (h.version == 1 || h.version == 2) && h.channels >= 1 && h.channels <= 56 &&
           (h.depth == 1 || h.depth == 8 || h.depth == 16 || h.depth == 32) &&
           (mode <= 4 || (mode >= 7 && mode <= 9)) && h.width > 0 && h.height > 0 &&
           h.width <= quint32(INT_MAX) && h.height <= quint32(INT_MAX);
}

qint64 BytesLeft(const QIODevice& file)
{
    return file.size() - file.pos();
}

// A big-endian length of 4 or 8 bytes that fits in what is left of the file.
qint64 ReadLength(QIODevice& file, int bytes)
{
    const QByteArray field = file.read(bytes);
    if (field.size() < bytes)
        return -1;
    const quint64 length =
        bytes == 4 ? qFromBigEndian<quint32>(field.constData()) : qFromBigEndian<quint64>(field.constData());
    return length <= quint64(BytesLeft(file)) ? qint64(length) : -1;
}

// The bytes a row of PackBits packets unpacks to, or -1 when a packet's data runs past the row:
// a header byte n below 128 is followed by n + 1 bytes as they are, one above 128 by a byte
// repeated 257 - n times, and 128 is no packet.
qint64 UnpackedLength(const QByteArray& packets)
{
    qint64 length = 0;
    for (qsizetype at = 0; at < packets.size();) {
        const int head = quint8(packets[at++]);
        const int data = head < 128 ? head + 1 : head > 128 ? 1 : 0;
        if (data > packets.size() - at)
            return -1;
        at += data;
        length += head < 128 ? head + 1 : head > 128 ? 257 - head : 0;
    }
    return length;
}

// The composite picture after the colour data, the resources and the layers, each of which must
// lie within the file: FreeImage takes the colour data's stated length in memory (a gigabyte and
// a half, from a file of 44 bytes). Its rows compressed by runs are whole: FreeImage's reader
// trusts each row's byte count and its packets, and copies with a negative length or from past
// its buffer for a row whose packets run past its count or unpack to more or fewer bytes than
// the row holds. Rows stored as they are, and the kinds of compression FreeImage does not read,
// are left to it.
bool PhotoshopRowsWhole(QIODevice& file, const PhotoshopHeader& h)
{
    const int sectionLength = h.version == 1 ? 4 : 8;
    for (const int length : {4, 4, sectionLength}) {
        const qint64 section = ReadLength(file, length);
        if (section < 0 || !file.seek(file.pos() + section))
            return false;
    }
    const QByteArray compression = file.read(2);
    if (compression.size() < 2)
        return false;
    if (qFromBigEndian<quint16>(compression.constData()) != 1)
        return true;
    const int countBytes = h.version == 1 ? 2 : 4;
    const qint64 rows = qint64(h.channels) * h.height;
    if (rows * countBytes > BytesLeft(file))
        return false;
    const QByteArray counts = file.read(rows * countBytes);
    const qint64 rowBytes = h.depth == 1 ? (qint64(h.width) + 7) / 8 : qint64(h.width) * (h.depth / 8);
    QByteArray packets;
    for (qint64 row = 0; row < rows; ++row) {
        const char* count = counts.constData() + row * countBytes;
        const qint64 length =
            countBytes == 2 ? qint64(qFromBigEndian<quint16>(count)) : qFromBigEndian<quint32>(count);
        if (length > BytesLeft(file))
            return false;
        packets.resize(qsizetype(length));
        if (file.read(packets.data(), length) != length || UnpackedLength(packets) != rowBytes)
            return false;
    }
    return true;
}

// The size in a Photoshop file's header, or none when FreeImage could not read the file
// safely. The rows are walked only for a picture within the budget: a larger one is refused by
// its size alone, and that size is still told.
QSize PhotoshopSize(QIODevice& file)
{
    PhotoshopHeader header;
    if (!ReadPhotoshopHeader(file, header))
        return {};
    const QSize size(int(header.width), int(header.height));
    if (WithinPixelBudget(size) && !PhotoshopRowsWhole(file, header))
        return {};
    return size;
}

// The size in a PCX file's header, or none when FreeImage could not read the file safely. It
// reads a row's pixels from a line of the header's bytes a line, past the line's end when those
// are fewer than the row takes; and it unpacks every line the header states however short the
// file, for seconds on end when the lines are long. A run of at most 63 bytes takes two bytes
// of the file, so a file shorter than that for its lines is cut short.
QSize PcxSize(QIODevice& file)
{
    const QByteArray header = file.read(128);
    if (header.size() < 128 || header[0] != 0x0A)
        return {};
    const auto word = [&](int at) { return int(qFromLittleEndian<quint16>(header.constData() + at)); };
    const QSize size(word(8) - word(4) + 1, word(10) - word(6) + 1);
    const qint64 bits = quint8(header[3]);
    const qint64 planes = quint8(header[65]);
    const qint64 lineBytes = word(66);
    if (size.isEmpty())
        return {};
    // A picture over the budget is refused by its size alone, and that size is still told.
    if (WithinPixelBudget(size) && (lineBytes * 8 < size.width() * bits ||
                                    size.height() * planes * lineBytes > BytesLeft(file) * 63 / 2))
        return {};
    return size;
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

// FreeImage's PCX reader trusts its header further than a damaged file allows: a file it
// cannot read safely has no shape.
DecodeShape PcxShape(const QString& path, int flags)
{
    if (!OwnHeaderSize(path, PcxSize).isValid())
        return {};
    return FreeImageHeaderShape(FIF_PCX, path, flags);
}

DecodeShape Shape(FREE_IMAGE_FORMAT format, const QString& path, int flags)
{
    if (format == FIF_PCX)
        return PcxShape(path, flags);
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
    // FreeImage's Photoshop reader allocates by the stated width even for the header alone; it
    // and the PCX reader trust their headers further than a damaged file allows.
    if (fif == FIF_PSD || fif == FIF_PCX) {
        const QSize stated = OwnHeaderSize(path, fif == FIF_PSD ? PhotoshopSize : PcxSize);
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
    return FreeImageBitmap(FreeImageFromImage(image));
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
