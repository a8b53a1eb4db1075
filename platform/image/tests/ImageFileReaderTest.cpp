/*
 * Checks that platform::ImageFileReader reports size and resolution and reads pixels from
 * generated files, whether or not the extension fits the content. The same fixture covers
 * LoadPicture, which takes just a path, and the metafile functions WmfSize and ReadWmf, which work
 * on bytes in memory. Failure is an invalid size or a null image. Where both size and pixels are
 * wanted, the tests use a separate reader for each, so read() is shown to work without size()
 * being asked first.
 */
#include "platform/image/ImageFileReader.h"

#include "platform/files/PathCodec.h"
#include "platform/image/WmfReader.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

using namespace image_fixtures;

// Named like the class under test, which the tests therefore reach as platform::ImageFileReader.
class ImageFileReader : public testing_support::TempHome {};

} // namespace

TEST_F(ImageFileReader, ReadsSizeAndResolutionByContent)
{
    const struct {
        const char* navn;
        QByteArray innhold;
        QSize storrelse;
        double dpi;
    } tilfeller[] = {
        {"foto.jpg", Encoded(WithDpi(Quarters(300, 200), 300), "jpeg"), {300, 200}, 300},
        {"alfa.png", Encoded(WithDpi(Quarters(64, 32, QImage::Format_ARGB32), 72), "png"), {64, 32}, 72},
        {"skann.tif", Encoded(WithDpi(Quarters(50, 40), 200), "tiff"), {50, 40}, 200},
        {"tegning.bmp", Encoded(WithDpi(Quarters(20, 10), 120), "bmp"), {20, 10}, 120},
        // A JPEG that names no resolution gives none.
        {"uten.jpg", WithoutResolution(Encoded(Quarters(30, 30), "jpeg")), {30, 30}, 0},
    };
    for (const auto& t : tilfeller) {
        // The folder's name holds a byte that is not valid UTF-8, so the whole path, not just the
        // last part, must keep its bytes.
        const QString fil = writeFile(platform::DecodeFileName(QByteArray("m\xf8/") + t.navn), t.innhold);
        platform::ImageFileReader leser(fil);
        EXPECT_EQ(leser.size(), t.storrelse) << t.navn;
        // The figures must come back whole although some formats store dots per metre: 72 per inch
        // is kept in a PNG as 2835, which is 72.009 when turned back.
        EXPECT_DOUBLE_EQ(leser.dotsPerInch(), t.dpi) << t.navn;
    }
}

// The reader the extension names is asked first; a file whose extension names another built-in
// format or a plugin's format, or none, is still read by its content.
TEST_F(ImageFileReader, ReadsByContentWhenTheExtensionNamesAnotherFormat)
{
    const QImage bilde = Quarters(16, 16, QImage::Format_ARGB32);
    const struct {
        const char* navn;
        QByteArray innhold;
    } tilfeller[] = {
        {"riktig.png", Encoded(bilde, "png")},
        {"png-inni.jpg", Encoded(bilde, "png")},
        {"jpeg-inni.png", Encoded(bilde, "jpeg")},
        {"uten-endelse", Encoded(bilde, "png")},
        {"tiff-inni.PNG", Encoded(bilde, "tiff")},
    };
    for (const auto& t : tilfeller) {
        const QString fil = writeFile(platform::DecodeFileName(QByteArray("\xe5-") + t.navn), t.innhold);
        platform::ImageFileReader leser(fil);
        EXPECT_EQ(leser.size(), QSize(16, 16)) << t.navn;
        const QImage lest = platform::ImageFileReader(fil).read();
        ASSERT_EQ(lest.size(), QSize(16, 16)) << t.navn;
        // Limits instead of exact colours, since one of the files is a lossy JPEG. Red is expected
        // at the top left and yellow, which has no blue, at the bottom right.
        EXPECT_GT(lest.pixelColor(2, 2).red(), 240) << t.navn;
        EXPECT_LT(lest.pixelColor(13, 13).blue(), 15) << t.navn;
    }
}

TEST_F(ImageFileReader, NoPictureInEmptyMissingOrTextFiles)
{
    // Two of the paths end in .jpg and one in .png, so a known extension alone must not yield a
    // size or a picture.
    for (const QString& fil : {writeFile("tom.jpg", ""), writeFile("tekst.jpg", "Dette er ingen JPEG.\n"),
                               root() + "/borte.png"}) {
        platform::ImageFileReader leser(fil);
        EXPECT_FALSE(leser.size().isValid()) << qPrintable(fil);
        EXPECT_TRUE(platform::ImageFileReader(fil).read().isNull()) << qPrintable(fil);
    }
}

TEST_F(ImageFileReader, ReadsAtTheScaledSizeTheRightWayUp)
{
    const QString fil = writeFile("stor.jpg", Encoded(Quarters(1200, 800), "jpeg"));

    // A quarter of 1200 × 800 in both directions, so the proportions hold and the quarters stay in
    // their corners.
    const QImage bilde = platform::ImageFileReader(fil).read(QSize(300, 200));

    ASSERT_EQ(bilde.size(), QSize(300, 200));
    const QColor hjorne = bilde.pixelColor(20, 20);
    EXPECT_GT(hjorne.red(), 230);
    EXPECT_LT(hjorne.green(), 25);
    // Green tells the yellow quarter at the bottom right from the red one at the top left, where
    // it must stay under 25.
    EXPECT_GT(bilde.pixelColor(280, 180).green(), 230);
}

TEST_F(ImageFileReader, PictureLoaderForcesTheFormatByExtension)
{
    const QImage bilde = Quarters(16, 16, QImage::Format_ARGB32);
    const QByteArray bmp = Encoded(bilde, "bmp");
    // The .dib and .rle files hold the same BMP bytes, so only their names differ from an ordinary
    // bitmap.
    const struct {
        const char* navn;
        QByteArray innhold;
    } tilfeller[] = {
        {"bilde.dib", bmp},
        {"bilde.rle", bmp},
        {"peker.cur", Cursor(bilde)},
        {"ikon.ico", Encoded(bilde, "ico")},
    };
    for (const auto& t : tilfeller) {
        const QString fil =
            writeFile(platform::DecodeFileName(QByteArray("\xe6\xf8\xe5-") + t.navn), t.innhold);
        const QImage lest = platform::LoadPicture(fil);
        ASSERT_EQ(lest.size(), QSize(16, 16)) << t.navn;
        // The mask leaves out alpha, so a picture passes with or without an alpha channel. The
        // colours can be compared exactly because these files are not lossy.
        EXPECT_EQ(lest.pixel(2, 2) & 0xFFFFFF, 0xFF0000u) << t.navn;
        EXPECT_EQ(lest.pixel(13, 13) & 0xFFFFFF, 0xFFFF00u) << t.navn;
    }
}

TEST_F(ImageFileReader, DrawsWindowsMetafilesThroughLibwmf)
{
    // The rectangle covers columns 10 to 89 and rows 10 to 39 of a 100 × 50 drawing: (50, 25) lies
    // inside it and (3, 3) on the background, which must come out white.
    const QByteArray wmf = Wmf(100, 50, QRect(10, 10, 80, 30), QColor(200, 0, 0));
    const QString fil = writeFile(platform::DecodeFileName("tegning-\xe5.wmf"), wmf);

    platform::ImageFileReader leser(fil, "wmf");
    EXPECT_EQ(leser.size(), QSize(100, 50));
    EXPECT_DOUBLE_EQ(leser.dotsPerInch(), 96.0);
    const QImage bilde = platform::ImageFileReader(fil, "wmf").read();
    ASSERT_EQ(bilde.size(), QSize(100, 50));
    EXPECT_EQ(bilde.pixelColor(50, 25), QColor(200, 0, 0));
    EXPECT_EQ(bilde.pixelColor(3, 3), QColor(Qt::white));

    // At twice the size the rectangle spans columns 20 to 179 and rows 20 to 79. The point (100,
    // 50) would lie outside it if the drawing were not scaled, and (196, 96) is background near
    // the far corner.
    const QImage dobbel = platform::ReadWmf(wmf, QSize(200, 100));
    ASSERT_EQ(dobbel.size(), QSize(200, 100));
    EXPECT_EQ(dobbel.pixelColor(100, 50), QColor(200, 0, 0));
    EXPECT_EQ(dobbel.pixelColor(196, 96), QColor(Qt::white));
}

TEST_F(ImageFileReader, MetafileReaderRefusesWhatIsNoMetafile)
{
    // These functions get no file name, so the bytes alone must lead to the refusal, even when
    // they hold a valid PNG.
    EXPECT_FALSE(platform::WmfSize(QByteArray()).isValid());
    EXPECT_FALSE(platform::WmfSize("ikke en metafil").isValid());
    EXPECT_TRUE(platform::ReadWmf(Encoded(Quarters(8, 8), "png")).isNull());
}
