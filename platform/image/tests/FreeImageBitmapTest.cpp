/*
 * Loads small generated pictures through platform::FreeImageBitmap and checks size, resolution,
 * colours and alpha after conversion to QImage. Each test writes its file under the fixture's
 * temporary home and passes Load a format code, sometimes with flags for a reduced or header-only
 * load. Failure shows as an object that tests false, so the tests check the bitmap itself before
 * relying on its pixels.
 */
#include "platform/image/freeimage/FreeImageBitmap.h"

#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

using namespace image_fixtures;

// The literal is split because a hex escape takes every hex digit after it, and the b would join
// \xe5. The bytes are not valid UTF-8, so the name has to survive DecodeFileName and the way back
// to the file system.
const QString Latin1Navn = platform::DecodeFileName("bl\xe5"
                                                    "b\xe6r.png");

// The fixture shares its name with the class under test, so the tests must write
// platform::FreeImageBitmap in full.
class FreeImageBitmap : public testing_support::TempHome {};

} // namespace

TEST_F(FreeImageBitmap, LoadsByFormatCodeWhateverTheBytesOfTheName)
{
    const QString fil = writeFile(Latin1Navn, Encoded(WithDpi(Quarters(40, 20), 150), "png"));

    const platform::FreeImageBitmap bitmap = platform::FreeImageBitmap::Load(platform::FiPng, fil);

    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap.width(), 40);
    EXPECT_EQ(bitmap.height(), 20);
    // PNG stores whole dots per metre: 150 per inch becomes 5906, which reads back as 150.012.
    EXPECT_NEAR(bitmap.dotsPerInchX(), 150.0, 0.02);
    const QImage bilde = bitmap.toImage();
    // FreeImage keeps the bottom row first: the picture must come out the right way up.
    EXPECT_EQ(bilde.pixel(2, 2), QColor(Qt::red).rgb());
    EXPECT_EQ(bilde.pixel(38, 18), QColor(Qt::yellow).rgb());
}

TEST_F(FreeImageBitmap, FailsEmptyOnFilesItCannotRead)
{
    // Load goes by the code it is given: the last two cases hold a sound PNG and must still fail
    // under another format's code or -1.
    const struct {
        const char* hva;
        int format;
        QByteArray innhold;
    } tilfeller[] = {
        {"tom fil", platform::FiJpeg, ""},
        {"tekst som JPEG", platform::FiJpeg, "ikke et bilde\n"},
        {"PNG lest som PCX", platform::FiPcx, Encoded(Quarters(8, 8), "png")},
        {"ukjent format", -1, Encoded(Quarters(8, 8), "png")},
    };
    for (const auto& t : tilfeller) {
        const QString fil = writeFile(QStringLiteral("fil-%1").arg(t.hva), t.innhold);
        EXPECT_FALSE(platform::FreeImageBitmap::Load(t.format, fil)) << t.hva;
    }
    EXPECT_FALSE(platform::FreeImageBitmap::Load(platform::FiPng, root() + "/finnes-ikke.png"));
}

TEST_F(FreeImageBitmap, KeepsAlphaAndSavesWhatItLoaded)
{
    QImage gjennomsiktig(10, 10, QImage::Format_ARGB32);
    // Half transparent, so alpha that was dropped or forced to 0 or 255 would show.
    gjennomsiktig.fill(qRgba(0, 0, 255, 128));
    const QString fil = writeFile("alfa.png", Encoded(gjennomsiktig, "png"));

    const platform::FreeImageBitmap bitmap = platform::FreeImageBitmap::Load(platform::FiPng, fil);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap.bitsPerPixel(), 32);
    EXPECT_EQ(qAlpha(bitmap.toImage().pixel(5, 5)), 128);

    const QString bmp = root() + "/" + platform::DecodeFileName("kopi-\xf8.bmp");
    ASSERT_TRUE(bitmap.Save(platform::FiBmp, bmp));
    EXPECT_EQ(platform::FreeImageBitmap::Load(platform::FiBmp, bmp).width(), 10);
}

TEST_F(FreeImageBitmap, JpegSizeHintDecodesReduced)
{
    // Halving 1600 gives 800, 400 and 200, so 400 is the last step not below the hint of 300.
    const QString fil = writeFile("stor.jpg", Encoded(Quarters(1600, 1200), "jpeg"));

    const platform::FreeImageBitmap hel = platform::FreeImageBitmap::Load(platform::FiJpeg, fil);
    const platform::FreeImageBitmap redusert =
        platform::FreeImageBitmap::Load(platform::FiJpeg, fil, platform::FiJpegSizeHint(300));

    EXPECT_EQ(hel.width(), 1600);
    ASSERT_TRUE(redusert);
    // The decoder's own scaling stops at the first size not smaller than the hint.
    EXPECT_GE(std::max(redusert.width(), redusert.height()), 300);
    EXPECT_LT(redusert.width(), 1600);
    // JPEG is lossy: the mask drops the low four bits of each colour and the whole alpha byte, so
    // red may be 240 to 255 and the others 0 to 15.
    EXPECT_EQ(redusert.toImage().pixel(10, 10) & 0xF0F0F0, QColor(Qt::red).rgb() & 0xF0F0F0);
}

TEST_F(FreeImageBitmap, HeaderOnlyLoadHasSizeButNoPixels)
{
    const QString fil = writeFile("hode.png", Encoded(Quarters(30, 20), "png"));

    const platform::FreeImageBitmap bitmap =
        platform::FreeImageBitmap::Load(platform::FiPng, fil, platform::FiLoadNoPixels);

    // A bitmap without pixels still tests true; hasPixels() tells the difference, and toImage()
    // must then give a null image.
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap.width(), 30);
    EXPECT_FALSE(bitmap.hasPixels());
    EXPECT_TRUE(bitmap.toImage().isNull());
}
