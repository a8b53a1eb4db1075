#include "controls/KontrollIkon.h"

#include "controls/GDIPlusPicture.h"
#include "controls/GdiPaint.h"
#include "controls/SystemIcons.h"
#include "platform/files/ShellInfo.h"
#include "platform/image/ImageFileReader.h"
#include "platform/image/ShippedPicture.h"
#include "platform/system/ThreadPoolJob.h"

#include <QHash>
#include <QSet>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// Of the images an icon file holds, the one to scale to `size`: the exact size, else the
// smallest larger one, else the largest.
QImage BestIconImage(const QString& path, int size)
{
    QImageReader reader(path);
    // Lower ranks fit better.
    const auto rank = [size](const QImage& image) {
        const int width = image.width();
        if (width == size)
            return std::pair(0, 0);
        return width > size ? std::pair(1, width) : std::pair(2, -width);
    };
    QImage best;
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage candidate = reader.read();
        if (!candidate.isNull() && (best.isNull() || rank(candidate) < rank(best)))
            best = candidate;
    }
    if (best.isNull())
        return {};
    if (best.size() != QSize(size, size))
        best = best.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return best.convertToFormat(QImage::Format_ARGB32);
}

// The image list's half blend with black: every colour at half its strength.
QImage DarkenedByHalf(QImage image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(qRed(line[x]) / 2, qGreen(line[x]) / 2, qBlue(line[x]) / 2, qAlpha(line[x]));
    }
    return image;
}

// The disabled look of a library icon: each pixel in the grey of its mean channel.
QImage InGreys(QImage image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]) + 1) / 3;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return image;
}

// Picture files are kept decoded for the program's life: buttons are painted afresh at every
// change of their state, and a toolbar of them would otherwise read and inflate its files
// each time. A file is decoded on the thread pool from the moment a button is given it, so
// that a window's buttons are ready by the time the window first shows; a decoding the pool
// has not begun by the first drawing is done there and then. A picture that does not load
// leaves the button without an icon and is tried again at the next drawing.
class PngPictures {
public:
    static void Prefetch(const QString& path)
    {
        std::shared_ptr<Decoding> decoding;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (pictures_.contains(path))
                return;
            decoding = std::make_shared<Decoding>(path);
            pictures_.insert(path, decoding);
        }
        platform::StartOnThreadPool([decoding] { decoding->run(); });
    }

    static QImage Picture(const QString& path)
    {
        std::shared_ptr<Decoding> decoding;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            decoding = pictures_.value(path);
            if (!decoding) {
                decoding = std::make_shared<Decoding>(path);
                pictures_.insert(path, decoding);
            }
        }
        decoding->run();
        QImage picture = decoding->result();
        if (picture.isNull()) {
            // Decoded before the file was there, perhaps: read once more now, reporting a
            // picture that does not load the first time only.
            picture =
                Reported(path) ? platform::ImageFileReader(path).read() : platform::ShippedPicture(path);
            const std::lock_guard<std::mutex> lock(mutex_);
            if (picture.isNull()) {
                pictures_.remove(path);
                reported_.insert(path);
            } else
                pictures_.insert(path, std::make_shared<Decoding>(picture));
        }
        return picture;
    }

private:
    static bool Reported(const QString& path)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return reported_.contains(path);
    }

    // One file's decoding, run by whichever thread comes to it first.
    class Decoding {
    public:
        explicit Decoding(const QString& path) : path_(path), result_(promise_.get_future().share()) {}
        explicit Decoding(const QImage& picture) : Decoding(QString())
        {
            started_ = true;
            promise_.set_value(picture);
        }
        void run()
        {
            if (!started_.exchange(true))
                promise_.set_value(platform::ImageFileReader(path_).read());
        }
        QImage result() const { return result_.get(); }

    private:
        QString path_;
        std::atomic<bool> started_ = false;
        std::promise<QImage> promise_;
        std::shared_future<QImage> result_;
    };

    static inline std::mutex mutex_;
    static inline QHash<QString, std::shared_ptr<Decoding>> pictures_;
    static inline QSet<QString> reported_;
};

bool DrawnSize(int size)
{
    return size == 16 || size == 32;
}

} // namespace

void KontrollIkon::IconFromICO(const QString& path, int size)
{
    icoPath_ = path.trimmed();
    size_ = size;
    icoImage_ = BestIconImage(icoPath_, size);
}

void KontrollIkon::IconFromPNG(const QString& path, int size)
{
    pngPath_ = path.trimmed();
    size_ = size;
    if (!pngPath_.isEmpty())
        PngPictures::Prefetch(pngPath_);
}

void KontrollIkon::IconFromFile(const QString& path, int size)
{
    filePath_ = path.trimmed();
    size_ = size;
}

void KontrollIkon::IconFromDLL(const QString& path, int number, int size)
{
    const QString library = path.trimmed();
    if (!SystemIcons::IsSystemIconLibrary(library) || SystemIcons::ThemeName(number).isEmpty())
        return;
    dllPath_ = library;
    dllNumber_ = number;
    size_ = size;
}

bool KontrollIkon::hasSource() const
{
    return !icoPath_.isEmpty() || !pngPath_.isEmpty() || !filePath_.isEmpty() || !dllPath_.isEmpty();
}

std::optional<QSize> KontrollIkon::layoutSize() const
{
    if (hasSource())
        return QSize(size_, size_);
    if (iconDefault_.isNull())
        return std::nullopt;
    return iconDefault_.size();
}

void KontrollIkon::draw(QPainter& dc, int x, int y, bool enabled) const
{
    if (!icoPath_.isEmpty())
        GdiPaint::DrawStateIcon(dc, x, y, icoImage_, !enabled);
    else if (!pngPath_.isEmpty())
        drawPng(dc, x, y, enabled);
    else if (!filePath_.isEmpty())
        drawFileIcon(dc, x, y, enabled);
    else if (!dllPath_.isEmpty())
        drawDllIcon(dc, x, y, enabled);
    else
        GdiPaint::DrawStateIcon(dc, x, y, iconDefault_, !enabled);
}

void KontrollIkon::drawPng(QPainter& dc, int x, int y, bool enabled) const
{
    const QImage image = PngPictures::Picture(pngPath_);
    if (image.isNull())
        return;
    const int width = size_ == -1 ? image.width() : size_;
    const int height = size_ == -1 ? image.height() : size_;
    GDIPlusPicture::DrawPicture(image, dc, x, y, width, height, enabled, true);
}

void KontrollIkon::drawFileIcon(QPainter& dc, int x, int y, bool enabled) const
{
    if (!DrawnSize(size_))
        return;
    const QImage icon = platform::ShellIcon(filePath_).pixmap(size_, size_).toImage();
    if (icon.isNull())
        return;
    dc.drawImage(QPoint(x, y), enabled ? icon : DarkenedByHalf(icon));
}

void KontrollIkon::drawDllIcon(QPainter& dc, int x, int y, bool enabled) const
{
    if (!DrawnSize(size_))
        return;
    const QImage icon = SystemIcons::Icon(dllNumber_).pixmap(size_, size_).toImage();
    if (icon.isNull())
        return;
    dc.drawImage(QRect(x, y, size_, size_), enabled ? icon : InGreys(icon));
}
