#include "platform/image/ImageFileReader.h"

#include "platform/files/NativeFiles.h"
#include "platform/image/PixelBudget.h"
#include "platform/image/WmfReader.h"
#include "platform/text/VbError.h"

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
    if (!withinBudget(QSize()))
        return 0;
    // Where the reader can clip, one pixel is decoded: the resolution comes with the header.
    if (reader_->supportsOption(QImageIOHandler::ClipRect))
        reader_->setClipRect(QRect(0, 0, 1, 1));
    const QImage image = reader_->read();
    if (image.isNull() || image.dotsPerMeterX() <= 0 || image.dotsPerMeterX() == DefaultDotsPerMetre())
        return 0;
    return DotsPerInchFromMetres(image.dotsPerMeterX());
}

QImage ImageFileReader::read(const QSize& scaledSize)
{
    if (!open())
        return {};
    const bool scaled = scaledSize.isValid() && !scaledSize.isEmpty();
    // The metafile player keeps the budget itself.
    if (isMetafile())
        return ReadWmf(metafile_, scaled ? scaledSize : QSize());
    if (!withinBudget(scaled ? scaledSize : QSize()))
        return {};
    if (scaled)
        reader_->setScaledSize(scaledSize);
    return reader_->read();
}

bool ImageFileReader::withinBudget(const QSize& scaledSize)
{
    if (scaledSize.isValid() && !WithinPixelBudget(scaledSize))
        return false;
    // A reader that cannot tell the size without decoding is held by Qt's own allocation
    // limit, which is the same budget.
    const QSize own = reader_->size();
    return !own.isValid() || WithinPixelBudget(own);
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
