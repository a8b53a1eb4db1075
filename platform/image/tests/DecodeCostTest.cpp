#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ImageFileReader.h"
#include "platform/image/JpegHeader.h"
#include "platform/image/PictureBudget.h"
#include "platform/image/PixelBudget.h"
#include "platform/image/freeimage/FreeImageBitmap.h"
#include "platform/testing/AddressSpaceCap.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

using namespace image_fixtures;
using testing_support::PeakInCappedChild;
using testing_support::TwoGigabytes;

constexpr long long Megabyte = 1024 * 1024;
// What a decode's process may grow by besides what the count holds: the libraries' own tables
// and the allocator's slack.
constexpr long long Slack = 6 * Megabyte;
// The most a refused hostile file may cost its process: a tenth of the least the old budget
// let such a file take.
constexpr long long RefusedGrowth = 64 * Megabyte;

class DecodeCost : public testing_support::TempHome {
protected:
    // A bitmap FreeImage makes of the picture in the type, written by FreeImage in the format.
    QString written(const QString& name, const QImage& image, FREE_IMAGE_TYPE type, int format) const
    {
        const platform::FreeImageBitmap rgba = platform::FreeImageBitmap::FromImage(image);
        const platform::FreeImageBitmap rgb(FreeImage_ConvertTo24Bits(rgba.handle()));
        const platform::FreeImageBitmap typed(type == FIT_BITMAP
                                                  ? FreeImage_Clone(rgba.handle())
                                                  : FreeImage_ConvertToType(rgb.handle(), type));
        const QString file = path(name);
        if (!typed || !typed.Save(format, file))
            ADD_FAILURE() << "FreeImage cannot write " << qPrintable(name);
        return file;
    }

    // A real JPEG of the size, written by a child so its pixels never take this process's memory.
    QString bigJpeg(const QString& name, int width, int height) const
    {
        const QString file = path(name);
        // Uncapped: the address space a child inherits from a test process is large already.
        const int written = testing_support::InCappedChild(1LL << 40, [&] {
            QImage photo = Quarters(width, height);
            QPainter(&photo).fillRect(width / 4, height / 4, width / 2, height / 2, QColor(30, 160, 90));
            platform::WriteFileAtomically(file, Encoded(photo, "jpeg", 85));
            return true;
        });
        EXPECT_EQ(written, 0);
        return file;
    }
};

// The chain Scan and the viewers run: the bitmap decoded, then its 32-bit picture.
bool DecodeToImage(int format, const QString& file, int flags, const QSize& expected)
{
    const platform::FreeImageBitmap bitmap = platform::FreeImageBitmap::Load(format, file, flags);
    return bitmap.toImage().size() == expected;
}

} // namespace

TEST(JpegHeader, ReadsTheFrameAndWhetherTheCoefficientsAreKeptWhole)
{
    QByteArray truncated = liars::Jpeg(640, 480);
    truncated.truncate(truncated.indexOf(QByteArray("\xff\xda", 2)));
    const struct {
        const char* what;
        QByteArray bytes;
        QSize size;
        int components;
        bool whole;
        qint64 coefficients;
    } cases[] = {
        // Luminance of 2500 × 2500 blocks, each colour difference of 1250 × 1250.
        {"progressive 4:2:0", liars::Jpeg(20000, 20000, true), {20000, 20000}, 3, true, 9375000LL * 128},
        // Rows and columns of blocks filled out to whole sampling units: 3 × 2 and 2 × 1.
        {"progressive, odd size", liars::Jpeg(17, 9, true), {17, 9}, 3, true, (4 * 2 + 2 * 2 * 1) * 128LL},
        {"baseline", liars::Jpeg(20000, 20000), {20000, 20000}, 3, false, 9375000LL * 128},
        {"grey",
         Encoded(QImage(64, 48, QImage::Format_Grayscale8), "jpeg"),
         {64, 48},
         1,
         false,
         8 * 6 * 128LL},
        {"ends before its first scan", truncated, {}, 0, false, 0},
        {"no JPEG", Encoded(Quarters(4, 4), "png"), {}, 0, false, 0},
    };
    for (const auto& c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const platform::JpegLayout layout = platform::ReadJpegLayout(buffer);
        EXPECT_EQ(layout.size, c.size) << c.what;
        EXPECT_EQ(layout.components, c.components) << c.what;
        EXPECT_EQ(layout.wholeCoefficients, c.whole) << c.what;
        if (layout.isValid()) {
            EXPECT_EQ(layout.coefficientBytes, c.coefficients) << c.what;
        }
        EXPECT_EQ(layout.decoderBytes(), c.whole ? c.coefficients : 0) << c.what;
    }
}

// Small files whose headers state pictures that fit the old count of 4 bytes a pixel of the
// stated size, yet whose decodes took 0.8 to 1.6 GB: deeper pixels, the copies of the chain, a
// progressive JPEG's coefficients at its stated size whatever size it is decoded to. Under an
// address space of 2 GB the process lives on, and the file costs it next to nothing.
TEST_F(DecodeCost, HostileFilesAreRefusedBeforeTheDecodeAllocates)
{
    const int thumbnail = JPEG_EXIFROTATE | platform::FiJpegSizeHint(256);
    const struct {
        const char* what;
        int format;
        QByteArray bytes;
        int flags;
    } cases[] = {
        {"progressive JPEG 20000", platform::FiJpeg, liars::Jpeg(20000, 20000, true), thumbnail},
        {"progressive JPEG 28000", platform::FiJpeg, liars::Jpeg(28000, 28000, true), thumbnail},
        {"BMP of 32 bits", platform::FiBmp, liars::Bmp(8000, 8000, 32), 0},
        {"TIFF of 16-bit RGB", platform::FiTiff, liars::Tiff(8000, 8000, 16, 3), 0},
        {"TIFF of floating RGB", platform::FiTiff, liars::Tiff(8000, 8000, 32, 3, true), 0},
        {"PSD of 16 bits", platform::FiPsd, liars::Psd(8000, 8000, 3, 16), 0},
        {"PSD of 32 bits", platform::FiPsd, liars::Psd(8000, 8000, 3, 32), 0},
        {"PSD of 56 channels", platform::FiPsd, liars::Psd(8000, 8000, 56, 8), 0},
        {"JPEG 2000 of 16 bits", platform::FiJp2, liars::Jp2(8000, 8000, 16), 0},
    };
    for (const auto& c : cases) {
        const QString file = writeFile(platform::DecodeFileName("l\xf8gner-") + c.what, c.bytes);
        EXPECT_GT(platform::FreeImageBitmap::DecodeCost(c.format, file, c.flags),
                  platform::PictureBudget::Capacity())
            << c.what;
        const testing_support::CappedRun run = PeakInCappedChild(
            TwoGigabytes, [&] { return !platform::FreeImageBitmap::Load(c.format, file, c.flags); });
        EXPECT_EQ(run.exitCode, 0) << c.what;
        EXPECT_GE(run.peakGrowth, 0) << c.what;
        EXPECT_LT(run.peakGrowth, RefusedGrowth) << c.what;
    }
}

// The count is what the process really takes: for ordinary pictures of every depth the
// decoders give, the decode and the 32-bit picture after it never grow the process past it,
// and the picture comes out whole.
TEST_F(DecodeCost, TheCountHoldsWhatAnOrdinaryDecodeAllocates)
{
    const QImage photo = Quarters(2400, 1600);
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(writer.write(photo));
    }
    const int thumbnail = JPEG_EXIFROTATE | platform::FiJpegSizeHint(256);
    const struct {
        const char* what;
        int format;
        QString file;
        int flags;
        QSize decoded;
    } cases[] = {
        {"JPEG", platform::FiJpeg, writeFile("foto.jpg", Encoded(photo, "jpeg")), 0, {2400, 1600}},
        {"JPEG to a thumbnail",
         platform::FiJpeg,
         writeFile("foto.jpg", Encoded(photo, "jpeg")),
         thumbnail,
         {300, 200}},
        {"progressive JPEG to a thumbnail",
         platform::FiJpeg,
         writeFile(platform::DecodeFileName("progressiv-\xe6.jpg"), progressive),
         thumbnail,
         {300, 200}},
        {"BMP of 32 bits",
         platform::FiBmp,
         written("rgba.bmp", photo, FIT_BITMAP, platform::FiBmp),
         0,
         {2400, 1600}},
        {"TIFF of 16-bit RGB",
         platform::FiTiff,
         written("rgb16.tif", photo, FIT_RGB16, platform::FiTiff),
         0,
         {2400, 1600}},
        {"TIFF of 16-bit RGBA",
         platform::FiTiff,
         written("rgba16.tif", photo, FIT_RGBA16, platform::FiTiff),
         0,
         {2400, 1600}},
        {"PSD of 16 bits",
         platform::FiPsd,
         written("rgb16.psd", photo, FIT_RGB16, platform::FiPsd),
         0,
         {2400, 1600}},
        {"JPEG 2000 of 16 bits",
         platform::FiJp2,
         written("rgb16.jp2", photo, FIT_RGB16, platform::FiJp2),
         0,
         {2400, 1600}},
    };
    for (const auto& c : cases) {
        const qint64 cost = platform::FreeImageBitmap::DecodeCost(c.format, c.file, c.flags);
        EXPECT_TRUE(platform::WithinByteBudget(cost)) << c.what << " " << cost;
        const testing_support::CappedRun run = PeakInCappedChild(
            TwoGigabytes, [&] { return DecodeToImage(c.format, c.file, c.flags, c.decoded); });
        EXPECT_EQ(run.exitCode, 0) << c.what;
        EXPECT_GE(run.peakGrowth, 0) << c.what;
        EXPECT_LE(run.peakGrowth, cost + Slack) << c.what << ": counted " << cost / Megabyte << " MB";
    }
}

// Bitmaps of every depth are turned into their 32-bit picture a band at a time: the picture is
// the one the library's conversion of the whole bitmap gives.
TEST_F(DecodeCost, ThePictureOfEveryDepthIsTheWholeConversionsPicture)
{
    const QImage image = Quarters(70, 150);
    const platform::FreeImageBitmap rgba = platform::FreeImageBitmap::FromImage(image);
    const platform::FreeImageBitmap rgb(FreeImage_ConvertTo24Bits(rgba.handle()));
    const struct {
        const char* what;
        FIBITMAP* bitmap;
    } cases[] = {
        {"1 bit", FreeImage_Threshold(rgb.handle(), 128)},
        {"4 bits", FreeImage_ConvertTo4Bits(rgb.handle())},
        {"8 bits", FreeImage_ColorQuantize(rgb.handle(), FIQ_WUQUANT)},
        {"16 bits 565", FreeImage_ConvertTo16Bits565(rgb.handle())},
        {"16-bit RGB", FreeImage_ConvertToType(rgb.handle(), FIT_RGB16)},
        {"16-bit RGBA", FreeImage_ConvertToType(rgba.handle(), FIT_RGBA16)},
    };
    for (const auto& c : cases) {
        const platform::FreeImageBitmap bitmap(c.bitmap);
        ASSERT_TRUE(bitmap) << c.what;
        const platform::FreeImageBitmap whole(FreeImage_ConvertTo32Bits(bitmap.handle()));
        const QImage picture = bitmap.toImage();
        ASSERT_EQ(picture.size(), image.size()) << c.what;
        bool same = true;
        for (int y = 0; y < picture.height() && same; ++y) {
            const auto* row =
                reinterpret_cast<const QRgb*>(FreeImage_GetScanLine(whole.handle(), image.height() - 1 - y));
            for (int x = 0; x < picture.width() && same; ++x)
                same = qRgb(qRed(row[x]), qGreen(row[x]), qBlue(row[x])) == picture.pixel(x, y);
        }
        EXPECT_TRUE(same) << c.what;
    }
}

// A real JPEG over the old count of its stated size gets its thumbnail from both decoders: each
// counts it at the size the JPEG's own scaling decodes it to.
TEST_F(DecodeCost, AJpegToBeFittedIsCountedAtTheSizeItDecodesTo)
{
    const QString file = bigJpeg(platform::DecodeFileName("stor-\xf8.jpg"), 9000, 9000);
    const int thumbnail = JPEG_EXIFROTATE | platform::FiJpegSizeHint(256);
    EXPECT_LT(platform::FreeImageBitmap::DecodeCost(platform::FiJpeg, file, thumbnail), 16 * Megabyte);
    EXPECT_GT(platform::FreeImageBitmap::DecodeCost(platform::FiJpeg, file, 0),
              platform::PictureBudget::Capacity());
    EXPECT_EQ(platform::FreeImageBitmap::Load(platform::FiJpeg, file, thumbnail).toImage().size(),
              QSize(1125, 1125));

    platform::ImageFileReader reader(file);
    EXPECT_LT(reader.cost(QSize(256, 256)), 16 * Megabyte);
    EXPECT_GT(reader.cost(), platform::PictureBudget::Capacity());
    const QImage picture = reader.read(QSize(256, 256));
    ASSERT_EQ(picture.size(), QSize(256, 256));
    EXPECT_NEAR(picture.pixelColor(128, 128).green(), 160, 12);
    EXPECT_TRUE(platform::ImageFileReader(file).read().isNull());
    EXPECT_EQ(platform::PictureBudget::Held(), 0);
}

// Qt's readers count the depth they decode to and a progressive JPEG's coefficients, and refuse
// what the budget does not hold; a reservation the caller holds must cover the read.
TEST_F(DecodeCost, QtsReadersCountDepthAndCoefficients)
{
    const QString tiff16 = writeFile("dyp.tif", liars::Tiff(6000, 6000, 16, 3));
    platform::ImageFileReader deep(tiff16);
    // 16-bit RGB comes out of Qt's reader as 64-bit pixels: 288 MB, where 4 bytes gave 144.
    EXPECT_GE(deep.cost(), qint64(6000) * 6000 * 8);
    EXPECT_TRUE(deep.read().isNull());

    const QString progressive = writeFile("progressiv.jpg", liars::Jpeg(20000, 20000, true));
    platform::ImageFileReader jpeg(progressive);
    EXPECT_GE(jpeg.cost(QSize(256, 256)), 9375000LL * 128);
    EXPECT_TRUE(jpeg.read(QSize(256, 256)).isNull());

    const QString small = writeFile("liten.png", Encoded(Quarters(40, 30), "png"));
    platform::ImageFileReader reader(small);
    const platform::PictureBudget::Reservation tooSmall = platform::PictureBudget::Reserve(16);
    EXPECT_TRUE(reader.read(QSize(), tooSmall).isNull());
    const platform::PictureBudget::Reservation enough = platform::PictureBudget::Reserve(reader.cost());
    EXPECT_EQ(reader.read(QSize(), enough).size(), QSize(40, 30));
}
