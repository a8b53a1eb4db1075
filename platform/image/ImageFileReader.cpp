#include "platform/image/ImageFileReader.h"

#include "platform/files/NativeFiles.h"
#include "platform/image/JpegHeader.h"
#include "platform/image/PixelBudget.h"
#include "platform/image/WmfReader.h"
#include "platform/text/VbError.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double InchInMetres = 0.0254;

// Qt keeps a resolution in whole dots per metre, half a dot out at most: a value that lies
// that close to a whole number of dots per inch came from one (every JPEG does), so that
// number is taken instead of 299.9994 for 300.
double DotsPerInchFromMetres(int dotsPerMetre)
{
    const double dpi = dotsPerMetre * InchInMetres;
    const double whole = std::round(dpi);
    return std::abs(dpi - whole) <= 0.5 * InchInMetres ? whole : dpi;
}

// The resolution a picture carries when its file gives none: Qt's default, which follows
// the screen.
int DefaultDotsPerMetre()
{
    return QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
}

QByteArray FormatByExtension(const QString& path)
{
    const QString name = path.section(u'/', -1);
    return name.contains(u'.') ? name.section(u'.', -1).toLower().toLatin1() : QByteArray();
}

// Left to guess, Qt's reader asks every image plugin about a file's format before it tries
// its own readers, and so loads them all with their libraries: more than a program's start
// should pay for its first picture. The reader that the format or the extension names is
// asked first, without guessing; the content decides only when that reader does not know
// the file.
std::unique_ptr<QImageReader> ReaderFor(QFile& file, const QByteArray& format, const QString& path)
{
    const QByteArray named = format.isEmpty() ? FormatByExtension(path) : format;
    if (!named.isEmpty()) {
        auto reader = std::make_unique<QImageReader>(&file, named);
        reader->setAutoDetectImageFormat(false);
        if (reader->canRead())
            return reader;
    }
    return std::make_unique<QImageReader>(&file, format);
}

} // namespace

ImageFileReader::ImageFileReader(const QString& path, const QByteArray& format)
    : path_(path), format_(format.toLower())
{
}

ImageFileReader::~ImageFileReader() = default;

bool ImageFileReader::open()
{
    if (opened_)
        return reader_ != nullptr || !metafile_.isEmpty();
    opened_ = true;
    try {
        if (isMetafile()) {
            metafile_ = ReadWholeFile(path_);
            return !metafile_.isEmpty();
        }
        OpenFile(file_, path_, QIODevice::ReadOnly);
    } catch (const VbError&) {
        return false;
    }
    reader_ = ReaderFor(file_, format_, path_);
    return true;
}

QSize ImageFileReader::size()
{
    if (!open())
        return {};
    if (isMetafile())
        return WmfSize(metafile_);
    const QSize own = reader_->size();
    return own.isValid() && !own.isEmpty() ? own : QSize();
}

double ImageFileReader::dotsPerInch()
{
    if (!open())
        return 0;
    if (isMetafile())
        return MetafileDotsPerInch;
    // Where the reader can clip, one pixel is asked for: the resolution comes with the header.
    const bool clip = reader_->supportsOption(QImageIOHandler::ClipRect);
    // Only the JPEG reader keeps to the clip as it decodes; the others decode the whole picture
    // and clip it afterwards.
    const PictureBudget::Reservation reservation =
        PictureBudget::Reserve(readerCost(QSize(), clip && isJpeg()));
    if (!reservation)
        return 0;
    if (clip)
        reader_->setClipRect(QRect(0, 0, 1, 1));
    const QImage image = reader_->read();
    if (image.isNull() || image.dotsPerMeterX() <= 0 || image.dotsPerMeterX() == DefaultDotsPerMetre())
        return 0;
    return DotsPerInchFromMetres(image.dotsPerMeterX());
}

qint64 ImageFileReader::cost(const QSize& scaledSize)
{
    if (!open())
        return -1;
    const bool scaled = scaledSize.isValid() && !scaledSize.isEmpty();
    if (!isMetafile())
        return readerCost(scaled ? scaledSize : QSize());
    const QSize own = WmfSize(metafile_);
    return own.isValid() ? PictureBytes(scaled ? scaledSize : own, 32) : -1;
}

QImage ImageFileReader::read(const QSize& scaledSize)
{
    const PictureBudget::Reservation reservation = PictureBudget::Reserve(cost(scaledSize));
    return read(scaledSize, reservation);
}

QImage ImageFileReader::read(const QSize& scaledSize, const PictureBudget::Reservation& held)
{
    const qint64 bytes = cost(scaledSize);
    if (!held || bytes <= 0 || bytes > held.bytes())
        return {};
    return decode(scaledSize);
}

QImage ImageFileReader::decode(const QSize& scaledSize)
{
    const bool scaled = scaledSize.isValid() && !scaledSize.isEmpty();
    // The metafile player keeps the budget itself.
    if (isMetafile())
        return ReadWmf(metafile_, scaled ? scaledSize : QSize());
    if (scaled)
        reader_->setScaledSize(scaledSize);
    return reader_->read();
}

// Qt's JPEG reader decodes a picture to be scaled at M/8 of its size, the least M from 1 to 8
// that keeps it at least as large as asked for in the direction that shrinks least, and scales
// the rest of the way itself; every other reader that cannot scale decodes the picture whole.
QSize ImageFileReader::decodedSize(const QSize& own, const QSize& scaledSize)
{
    if (!scaledSize.isValid())
        return own;
    if (isJpeg()) {
        const double shrink =
            std::min(double(own.width()) / scaledSize.width(), double(own.height()) / scaledSize.height());
        const int eighths = std::clamp(qCeil(8 / shrink), 1, 8);
        return QSize(int((qint64(own.width()) * eighths + 7) / 8),
                     int((qint64(own.height()) * eighths + 7) / 8));
    }
    return reader_->supportsOption(QImageIOHandler::ScaledSize) ? scaledSize : own;
}

bool ImageFileReader::isJpeg() const
{
    const QByteArray format = reader_->format().toLower();
    return format == "jpeg" || format == "jpg";
}

qint64 ImageFileReader::readerCost(const QSize& scaledSize, bool oneRow)
{
    const QSize own = reader_->size();
    if (!own.isValid() || own.isEmpty())
        return PictureBudget::Capacity();
    const QImage::Format format = reader_->imageFormat();
    // Qt's readers give some pictures of fewer bits in 32 all the same (a grey TIFF): never
    // fewer are counted.
    const int bits = format == QImage::Format_Invalid
                         ? 32
                         : std::max<int>(32, QImage::toPixelFormat(format).bitsPerPixel());
    const QSize decoded = oneRow ? QSize(own.width(), 1) : decodedSize(own, scaledSize);
    qint64 bytes = PictureBytes(decoded, bits);
    if (scaledSize.isValid() && decoded != scaledSize)
        bytes += PictureBytes(scaledSize, bits);
    if (isJpeg()) {
        const JpegLayout layout = ReadJpegLayout(path_);
        if (!layout.isValid())
            return -1;
        bytes += layout.decoderBytes();
    }
    return bytes;
}

ImageFileReader PictureReader(const QString& path)
{
    const QByteArray extension = FormatByExtension(path);
    QByteArray format;
    if (extension == "dib" || extension == "rle")
        format = "bmp";
    else if (extension == "cur")
        format = "cur";
    else if (extension == "wmf")
        format = "wmf";
    return ImageFileReader(path, format);
}

QImage LoadPicture(const QString& path)
{
    return PictureReader(path).read();
}

} // namespace platform
