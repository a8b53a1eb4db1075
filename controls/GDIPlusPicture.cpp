/*
 * Draws images scaled into a rectangle, from a file or from memory, onto a painter or into another
 * image. DrawPictureFile loads the file and passes it to DrawPicture, which can fade the image and
 * keep its proportions; the rectangle functions draw a chosen part of the source instead. Both
 * routes end in DrawScaled, which sets the smoothing.
 */
#include "controls/GDIPlusPicture.h"

#include "platform/image/ImageFileReader.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <optional>

namespace GDIPlusPicture {

namespace {

constexpr int PictureLoadError = 999;

// A half goes to the even neighbour: 255 gives 128, 1 gives 0, 3 gives 2.
int HalfAlpha(int alpha)
{
    return int(platform::RoundHalfEven(alpha / 2.0));
}

QImage Faded(const QImage& image)
{
    // ARGB32 has one QRgb per pixel, as the cast below needs, and colours not multiplied by alpha,
    // so changing the alpha byte alone is enough. The caller's image stays unchanged.
    QImage faded = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x)
            line[x] = (line[x] & RGB_MASK) | QRgb(HalfAlpha(qAlpha(line[x]))) << 24;
    }
    return faded;
}

// The size the picture is drawn at: the box, or with keepAspect the largest size of
// the image's proportions that fits it. Nothing when the proportions cannot be taken.
std::optional<QSize> DrawnSize(const QSize& image, int width, int height, bool keepAspect)
{
    if (!keepAspect)
        return QSize(width, height);
    // Both heights are divisors below.
    if (image.height() <= 0 || height == 0)
        return std::nullopt;
    const double ratio = double(image.width()) / image.height();
    // The wider shape is limited by the width: an image of 200 by 100 in a box of 100 by 100 has
    // ratio 2 against 1 and becomes 100 by 50. One of 100 by 200 becomes 50 by 100.
    if (ratio > double(width) / height)
        return QSize(width, int(platform::RoundHalfEven(width / ratio)));
    return QSize(int(platform::RoundHalfEven(height * ratio)), height);
}

void DrawScaled(QPainter& dc, const QRectF& target, const QImage& image, const QRectF& source,
                int interpolation)
{
    dc.save();
    // Nearest neighbour turns smoothing off; every other mode gives the same smooth scaling. The
    // save and restore keep the caller's hint.
    dc.setRenderHint(QPainter::SmoothPixmapTransform, interpolation != InterpolationModeNearestNeighbor);
    dc.drawImage(target, image, source);
    dc.restore();
}

} // namespace

void DrawPictureFile(QPainter& dc, const QString& path, int x, int y, int& width, int& height, bool enabled,
                     bool keepAspect)
{
    zqKontrollerFelles::GdiplusScope gdiplus;
    const QImage image = platform::ImageFileReader(path).read();
    if (image.isNull())
        throw platform::VbError(PictureLoadError, QStringLiteral("Feil ved lasting av bilde ") + path);
    // A size of -1 stands for the image's own and is written back, so the caller learns the size
    // used. A failed load throws before either value changes.
    if (width == -1)
        width = image.width();
    if (height == -1)
        height = image.height();
    DrawPicture(image, dc, x, y, width, height, enabled, keepAspect);
}

void DrawPicture(const QImage& image, QPainter& dc, int x, int y, int width, int height, bool enabled,
                 bool keepAspect)
{
    if (image.isNull())
        return;
    const std::optional<QSize> size = DrawnSize(image.size(), width, height, keepAspect);
    if (!size)
        return;
    // For a disabled picture the reference extends the life of the faded temporary until the
    // drawing is done.
    const QImage& shown = enabled ? image : Faded(image);
    // With kept proportions the picture starts at x, y and is not centred in the box.
    DrawScaled(dc, QRectF(QPointF(x, y), QSizeF(*size)), shown, QRectF(shown.rect()),
               InterpolationModeHighQualityBicubic);
}

void DrawImageRectI(const QImage& image, QPainter& dc, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, int destinationX, int destinationY, int destinationWidth,
                    int destinationHeight, int interpolation)
{
    DrawImageRect(image, dc, float(sourceX), float(sourceY), float(sourceWidth), float(sourceHeight),
                  float(destinationX), float(destinationY), float(destinationWidth), float(destinationHeight),
                  interpolation);
}

void DrawImageRect(const QImage& image, QPainter& dc, float sourceX, float sourceY, float sourceWidth,
                   float sourceHeight, float destinationX, float destinationY, float destinationWidth,
                   float destinationHeight, int interpolation)
{
    zqKontrollerFelles::GdiplusScope gdiplus;
    DrawScaled(dc, QRectF(destinationX, destinationY, destinationWidth, destinationHeight), image,
               QRectF(sourceX, sourceY, sourceWidth, sourceHeight), interpolation);
}

void DrawImageToImage(const QImage& image, QImage& destination, const QRect& source, const QRect& target,
                      int interpolation)
{
    zqKontrollerFelles::GdiplusScope gdiplus;
    // Qt allows one active painter on an image, so the destination must not be in use by another.
    // This one ends on return.
    QPainter dc(&destination);
    DrawScaled(dc, QRectF(target), image, QRectF(source), interpolation);
}

} // namespace GDIPlusPicture
