/*
 * Draws small solid pictures through the GDIPlusPicture functions onto white bitmaps and checks
 * which pixels changed and to what colour. In-memory pictures cover scaling, the disabled look and
 * partial copies, while the fixture based on a temporary home covers loading from disk and the
 * error for an unreadable file. Most checks reduce the result to the bounding rectangle of
 * non-white pixels, so every painter is ended before its bitmap is read.
 */
#include "controls/GDIPlusPicture.h"
#include "controls/GdiPaint.h"
#include "platform/text/VbError.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace gdiplus_picture_test {

using namespace GDIPlusPicture;

namespace {

QImage Solid(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QImage White(int width, int height)
{
    QImage bitmap = GdiPaint::MemoryBitmap(width, height);
    bitmap.fill(Qt::white);
    return bitmap;
}

// The rectangle of pixels that are not white.
QRect Ink(const QImage& image)
{
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel, so an
    // untouched bitmap yields QRect().
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The box must stay within the 60 by 60 bitmap, or the measured ink would be cut off at its edge.
QImage Drawn(const QImage& picture, QSize box, bool enabled, bool keepAspect)
{
    QImage bitmap = White(60, 60);
    QPainter dc(&bitmap);
    DrawPicture(picture, dc, 0, 0, box.width(), box.height(), enabled, keepAspect);
    dc.end();
    return bitmap;
}

class GDIPlusPictureFiles : public testing_support::TempHome {};

} // namespace

TEST(GDIPlusPicture, KeepAspectFitsTheBoxFromItsTopLeftCorner)
{
    const QImage wide = Solid(200, 100, Qt::red);
    // The smaller of 50/200 and 50/100 is the scale, 0.25, so 200 by 100 becomes 50 by 25 with no
    // centring in the spare height.
    EXPECT_EQ(Ink(Drawn(wide, {50, 50}, true, true)), QRect(0, 0, 50, 25));
    const QImage tall = Solid(100, 200, Qt::red);
    EXPECT_EQ(Ink(Drawn(tall, {50, 50}, true, true)), QRect(0, 0, 25, 50));
    EXPECT_EQ(Ink(Drawn(wide, {50, 50}, true, false)), QRect(0, 0, 50, 50))
        << "without keep-aspect it stretches";
}

TEST(GDIPlusPicture, DisabledPictureIsDrawnHalfTransparentFromACopy)
{
    const QImage icon = Solid(16, 16, Qt::red);
    const QImage first = Drawn(icon, {16, 16}, false, true);
    // Red at alpha 128 over white leaves 255 - 128 = 127 in green and blue, while red stays at
    // 255.
    EXPECT_EQ(first.pixelColor(8, 8), QColor(255, 127, 127)) << "alpha 255 halves to 128";
    EXPECT_EQ(icon.pixelColor(8, 8), QColor(Qt::red)) << "the caller's picture keeps its alpha";
    // Drawing the same picture again would show a lighter red if the first call had altered the
    // picture or kept a faded copy as its source.
    const QImage second = Drawn(icon, {16, 16}, false, true);
    EXPECT_EQ(second.pixelColor(8, 8), first.pixelColor(8, 8)) << "a cached picture does not fade further";
}

TEST(GDIPlusPicture, DisabledHalvesOddAlphaToTheEvenNeighbour)
{
    // 3 / 2 = 1.5 goes to 2; 1 / 2 = 0.5 goes to 0.
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixelColor(0, 0, QColor(0, 0, 0, 3));
    picture.setPixelColor(1, 0, QColor(0, 0, 0, 1));
    QImage target(2, 1, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    QPainter dc(&target);
    // Source mode writes the picture's pixels with their alpha instead of blending them, so the
    // halved values can be read straight from the target.
    dc.setCompositionMode(QPainter::CompositionMode_Source);
    DrawPicture(picture, dc, 0, 0, 2, 1, false, false);
    dc.end();
    EXPECT_EQ(qAlpha(target.pixel(0, 0)), 2);
    EXPECT_EQ(qAlpha(target.pixel(1, 0)), 0);
}

TEST_F(GDIPlusPictureFiles, OwnSizeIsHandedBackForMinusOne)
{
    const QString file = path(QStringLiteral("icons/zoom.png"));
    ASSERT_TRUE(Solid(24, 12, Qt::blue).save(file));
    QImage bitmap = White(60, 60);
    QPainter dc(&bitmap);
    // Both sizes go in by reference as -1 and come back as the picture's own 24 by 12, which is
    // also the size drawn at (3, 4).
    int width = -1;
    int height = -1;
    DrawPictureFile(dc, file, 3, 4, width, height, true, true);
    dc.end();
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 12);
    EXPECT_EQ(Ink(bitmap), QRect(3, 4, 24, 12));
}

TEST_F(GDIPlusPictureFiles, FileThatIsNoImageRaises999AndKeepsThePairing)
{
    const QString file = writeFile(QStringLiteral("notes.png"), "not a picture");
    // Compared with the count after the failure: the error path must close whatever it opened, or
    // each bad file would leave one start outstanding.
    const int openBefore = zqKontrollerFelles::GdiplusOpenStarts();
    QImage bitmap = White(10, 10);
    QPainter dc(&bitmap);
    int size = 16;
    try {
        DrawPictureFile(dc, file, 0, 0, size, size, true, true);
        // Reached only when nothing was thrown, which would otherwise let the test pass unnoticed.
        ADD_FAILURE() << "no error raised";
    } catch (const platform::VbError& error) {
        EXPECT_EQ(error.number(), 999);
        EXPECT_EQ(error.description(), QStringLiteral("Feil ved lasting av bilde ") + file);
    }
    dc.end();
    EXPECT_EQ(zqKontrollerFelles::GdiplusOpenStarts(), openBefore);
    // The failed load must leave the bitmap untouched as well.
    EXPECT_EQ(Ink(bitmap), QRect());
}

TEST(GDIPlusPicture, ImageRectDrawsTheSourcePartIntoTheDestination)
{
    QImage picture = Solid(20, 10, Qt::red);
    QPainter paint(&picture);
    paint.fillRect(10, 0, 10, 10, Qt::blue);
    paint.end();
    QImage bitmap = White(60, 60);
    QPainter dc(&bitmap);
    // The source part comes first, the blue right half, then the destination of 20 by 20 at (5,
    // 5). Nearest neighbour keeps red from the neighbouring half out of the enlarged pixels.
    DrawImageRectI(picture, dc, 10, 0, 10, 10, 5, 5, 20, 20, InterpolationModeNearestNeighbor);
    dc.end();
    EXPECT_EQ(Ink(bitmap), QRect(5, 5, 20, 20));
    EXPECT_EQ(bitmap.pixelColor(15, 15), QColor(Qt::blue));

    QImage destination = White(30, 30);
    DrawImageToImage(picture, destination, QRect(0, 0, 10, 10), QRect(0, 0, 30, 30),
                     InterpolationModeNearestNeighbor);
    // The last pixel of the destination, so the 10 by 10 part must have been stretched over the
    // whole 30 by 30.
    EXPECT_EQ(destination.pixelColor(29, 29), QColor(Qt::red));
}

} // namespace gdiplus_picture_test
