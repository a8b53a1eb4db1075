#include "platform/image/FreeImageBitmap.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/Jpeg2000Header.h"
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

// Any other bitmap through the library's conversion to 32 bits; the alpha is kept only for a
// colour bitmap of 32 bits.
QImage Converted32Image(FIBITMAP* bitmap, bool rgb)
{
    const bool alpha = rgb && FreeImage_GetBPP(bitmap) == 32;
    FreeImageBitmap converted(FreeImage_ConvertTo32Bits(bitmap));
    if (!converted)
        return {};
    QImage image(converted.width(), converted.height(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    ForEachRow(converted.handle(),
               [&](const BYTE* row, int y, size_t bytes) { std::memcpy(image.scanLine(y), row, bytes); });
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

QSize OwnHeaderSize(const QString& path, QSize (*read)(QIODevice&))
{
    try {
        QFile file;
        OpenFile(file, path, QIODevice::ReadOnly);
        return read(file);
    } catch (const VbError&) {
        return {};
    }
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
    if (!headerOnly && !WithinPixelBudget(DecodedSize(format, path, flags)))
        return {};
    return FreeImageBitmap(FreeImageLoad(fif, path, flags));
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
    if (!FreeImage_FIFSupportsNoPixels(fif))
        return {};
    // A JPEG's size hint would give the reduced size.
    const int own = fif == FIF_JPEG ? flags & 0xFFFF : flags;
    return FreeImageHeaderSize(fif, path, own);
}

QSize FreeImageBitmap::DecodedSize(int format, const QString& path, int flags)
{
    if (FREE_IMAGE_FORMAT(format) != FIF_JPEG || (flags & 0xFFFF0000) == 0)
        return StatedSize(format, path, flags);
    FreeImageInitialise();
    // Reduced by the decoder's own scaling, a photo of a hundred megapixels comes out as a
    // few, and that is what is allocated. At an eighth, even the largest picture a JPEG can
    // state stays within the budget; a hint that keeps more of it may not.
    return FreeImageHeaderSize(FIF_JPEG, path, flags);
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

QImage FreeImageBitmap::toImage() const
{
    if (!hasPixels() || !WithinPixelBudget(width(), height()))
        return {};
    const bool rgb = FreeImage_GetImageType(bitmap_) == FIT_BITMAP;
    QImage image = rgb && bitsPerPixel() == 24 ? Rgb24Image(bitmap_) : Converted32Image(bitmap_, rgb);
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
