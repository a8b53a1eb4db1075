/*
 * Tests the picture routines built on FreeImage: fitting a size into a box, choosing a format,
 * loading and drawing a picture, and converting one to a temporary BMP. The size and format tests
 * are tables of plain values, while the fixture tests write real files first and read them back
 * through the routines. Failures are tested as closely as successes: the caller's sizes must stay
 * untouched, and the temporary folder must end up empty. Two pictures too large to accept and one
 * just large enough show that a pixel budget holds for drawing as well as loading. The last test
 * compares a reduced JPEG decode with a full one.
 */
#include "common/modFreeImage.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/freeimage/DibToMemoryDC.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace image_fixtures;

class FreeImageRutiner : public testing_support::TempHome {
protected:
    // The names in the temporary folder, the files a transcoding may have left there.
    QStringList tempFiler() const
    {
        // Read from the disk at each call, so it also shows files that no MidlertidigBmp object
        // refers to any longer.
        QStringList navn;
        for (const platform::FolderEntry& e : platform::ReadFolder(temp()))
            navn.append(e.name);
        return navn;
    }
};

} // namespace

TEST(FitSize, FitsIntoTheBoxNeverEnlarging)
{
    const struct {
        qint32 b, h, maksB, maksH, nyB, nyH;
    } tilfeller[] = {
        {4000, 3000, 1280, 1024, 1280, 960},  // width-limited
        {3000, 4000, 1280, 1024, 768, 1024},  // height-limited
        {800, 600, 1280, 1024, 800, 600},     // fits: never enlarged
        {1000, 1000, 1000, 1000, 1000, 1000}, // exactly the box
        {1001, 1000, 1000, 1000, 1000, 999},  // one pixel wider shrinks
        {2000, 1000, 1000, 500, 1000, 500},   // equal ratios: height-limited, same result
        {1001, 1, 1000, 1000, 1000, 1},       // 0.999 rounds to 1
        {300, 201, 200, 200, 200, 134},       // 133.99...
        {5, 2, 2, 2, 2, 1},                   // 0.8 rounds to 1
        {7, 2, 2, 2, 2, 1},                   // 2/3.5 = 0.571 rounds to 1
        {3, 2, 1, 1, 1, 1},                   // 0.666...
        {5, 10, 3, 4, 2, 4},                  // 4 × 0.5 = 2
        {10, 5, 5, 3, 5, 2},                  // 2.5 rounds to even 2
        {10, 5, 7, 3, 6, 3},                  // 3 × 2 = 6 height-limited
    };
    for (const auto& t : tilfeller) {
        // A value of -1 is no possible result, so an output that was not written would show.
        qint32 nyB = -1;
        qint32 nyH = -1;
        // The smaller of the two ratios decides. For 3000 x 4000 into 1280 x 1024 they are 0.427
        // and 0.256, so the height becomes 1024 and the width 3000 × 0.256 = 768.
        common::FitSize(t.b, t.h, t.maksB, t.maksH, nyB, nyH);
        EXPECT_EQ(nyB, t.nyB) << t.b << "x" << t.h << " into " << t.maksB << "x" << t.maksH;
        EXPECT_EQ(nyH, t.nyH) << t.b << "x" << t.h << " into " << t.maksB << "x" << t.maksH;
    }
}

TEST(FitSize, ZeroSidesNeverDivideIntoGarbage)
{
    qint32 nyB = -1;
    qint32 nyH = -1;
    // A picture without height is limited by its width: 500 shrinks to 100 and the height stays 0.
    common::FitSize(500, 0, 100, 100, nyB, nyH);
    EXPECT_EQ(nyB, 100);
    EXPECT_EQ(nyH, 0);
    // A box without height gives the ratio 0, which takes both sides to 0.
    common::FitSize(500, 400, 100, 0, nyB, nyH);
    EXPECT_EQ(nyH, 0);
    EXPECT_EQ(nyB, 0);
}

TEST(FitSizeSingle, FitsUnroundedAndEnlargesOnlyWithTheFlag)
{
    float nyB = 0;
    float nyH = 0;
    // The ratios are 10 and 33.3, so the smaller enlarges 100 x 30 to 1000 x 300.
    common::FitSizeSingle(100, 30, 1000, 1000, nyB, nyH, true);
    EXPECT_FLOAT_EQ(nyB, 1000);
    EXPECT_FLOAT_EQ(nyH, 300);
    common::FitSizeSingle(300, 201, 200, 200, nyB, nyH, true);
    EXPECT_FLOAT_EQ(nyB, 200);
    EXPECT_FLOAT_EQ(nyH, 134.0f);
    common::FitSizeSingle(3000, 4000, 1280, 1024, nyB, nyH, true);
    EXPECT_FLOAT_EQ(nyB, 768);
    EXPECT_FLOAT_EQ(nyH, 1024);
    // Without the flag the sizes come back as they were, even though 3000 x 4000 is larger than
    // the box.
    common::FitSizeSingle(3000, 4000, 1280, 1024, nyB, nyH, false);
    EXPECT_FLOAT_EQ(nyB, 3000);
    EXPECT_FLOAT_EQ(nyH, 4000);
}

TEST(FreeImageFormat, ChoosesByExtensionThenTheCallersFormat)
{
    // 77 is the caller's own format, so getting it back means the extension decided nothing. With
    // the flag off, pcx, jp2 and nef are still recognised, but jpg and png go to the caller's
    // format. A gif does so even with the flag on, and so does "psd" in a folder name or without a
    // dot.
    const struct {
        const char* fil;
        bool alle;
        int format;
    } tilfeller[] = {
        {"/a/b.jpg", true, platform::FiJpeg},
        {"/a/b.JPEG", true, platform::FiJpeg},
        {"/a/b.psd", true, platform::FiPsd},
        {"/a/b.pcx", false, platform::FiPcx},
        {"/a/b.jp2", false, platform::FiJp2},
        {"/a/b.png", true, platform::FiPng},
        {"/a/b.tif", true, platform::FiTiff},
        {"/a/b.TIFF", true, platform::FiTiff},
        {"/a/b.bmp", true, platform::FiBmp},
        {"/a/b.ico", true, platform::FiIco},
        {"/a/b.nef", false, platform::FiRaw},
        {"/a/b.3FR", true, platform::FiRaw},
        {"/a/b.dng", true, platform::FiRaw},
        {"/a/b.jpg", false, 77},
        {"/a/b.png", false, 77},
        {"/a/b.gif", true, 77},
        {"/a.psd/b", true, 77},
        {"/a/psd", true, 77},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(common::FreeImageFormat(t.fil, 77, t.alle), t.format) << t.fil << " " << t.alle;
}

TEST_F(FreeImageRutiner, LoadDibReadsEachFormatOfTheTable)
{
    const QImage bilde = Quarters(48, 32);
    // Both the folder and the file names hold a byte that is not UTF-8, so every format is also
    // opened through such a path.
    const QString mappe = root() + "/" + platform::DecodeFileName("bilder-\xe6");
    platform::MakeFolder(mappe);
    const QString navn = platform::DecodeFileName("bl\xe5");
    const QList<QPair<QString, QByteArray>> filer = {
        {".jpg", Encoded(bilde, "jpeg")},
        {".png", Encoded(bilde, "png")},
        {".tif", Encoded(bilde, "tiff")},
        {".bmp", Encoded(bilde, "bmp")},
        {".ico", Encoded(bilde, "ico")},
        {".pcx", Pcx(bilde)},
        {".psd", Psd(bilde)},
    };
    for (const auto& [endelse, innhold] : filer) {
        const QString fil = mappe + "/" + navn + endelse;
        platform::WriteFileAtomically(fil, innhold);
        qint32 b = 0;
        qint32 h = 0;
        // BMP is passed as the format for every file, so the others load only because the caller's
        // format does not have the last word.
        const QImage tegnet = common::LoadDib(fil, platform::FiBmp, b, h, 0);
        ASSERT_EQ(tegnet.size(), QSize(48, 32)) << qPrintable(endelse);
        EXPECT_EQ(b, 48) << qPrintable(endelse);
        EXPECT_EQ(h, 32) << qPrintable(endelse);
        // The top left quarter must be red, with some slack because JPEG alters colours.
        EXPECT_EQ(tegnet.pixelColor(4, 4).red() > 200 && tegnet.pixelColor(4, 4).blue() < 50, true)
            << qPrintable(endelse);
        // Fitted into a box, the picture is drawn smaller and the sizes stay its own.
        EXPECT_EQ(common::LoadDib(fil, platform::FiBmp, b, h, 0, QSize(24, 24)).size(), QSize(24, 16))
            << qPrintable(endelse);
        // The width is still the picture's own 48, not the 24 it was just drawn at.
        EXPECT_EQ(b, 48) << qPrintable(endelse);
    }
    const QString jp2 = mappe + "/" + navn + ".jp2";
    // JPEG 2000 is written through FreeImage itself, apart from the table of ready-made bytes.
    ASSERT_TRUE(WriteWithFreeImage(bilde, platform::FiJp2, jp2));
    qint32 b = 0;
    qint32 h = 0;
    EXPECT_FALSE(common::LoadDib(jp2, platform::FiBmp, b, h, 0).isNull());
    EXPECT_EQ(b, 48);
}

TEST_F(FreeImageRutiner, LoadDibLeavesTheSizesOnFailure)
{
    const QString tekst = writeFile("tekst.jpg", "ingen JPEG\n");
    // 7 and 9 are marks that must survive both failures, the file with wrong content and the
    // missing one.
    qint32 b = 7;
    qint32 h = 9;
    EXPECT_TRUE(common::LoadDib(tekst, platform::FiBmp, b, h, 0).isNull());
    EXPECT_TRUE(common::LoadDib(root() + "/borte.png", platform::FiBmp, b, h, 0).isNull());
    EXPECT_EQ(b, 7);
    EXPECT_EQ(h, 9);
}

TEST_F(FreeImageRutiner, DibToMemoryDcDrawsAtTheSizeOrItsOwn)
{
    const QString fil = writeFile("fire.png", Encoded(Quarters(40, 20), "png"));
    // A side of zero or less makes the picture keep its own 40 x 20, whatever the other side says.
    // With both sides given, the picture is stretched without keeping its proportions, as 80 x 80
    // shows.
    const struct {
        qint32 b, h;
        QSize storrelse;
    } tilfeller[] = {{20, 10, {20, 10}}, {0, 10, {40, 20}}, {20, -1, {40, 20}}, {80, 80, {80, 80}}};
    for (const auto& t : tilfeller) {
        const QImage bilde =
            platform::DibToMemoryDC(platform::FreeImageBitmap::Load(platform::FiPng, fil), t.b, t.h);
        ASSERT_EQ(bilde.size(), t.storrelse) << t.b << "x" << t.h;
        EXPECT_EQ(bilde.pixelColor(1, 1), QColor(Qt::red));
        EXPECT_EQ(bilde.pixelColor(bilde.width() - 2, bilde.height() - 2), QColor(Qt::yellow));
    }
    // A bitmap that holds nothing gives a null picture.
    EXPECT_TRUE(platform::DibToMemoryDC(platform::FreeImageBitmap(), 10, 10).isNull());
}

TEST_F(FreeImageRutiner, ConvertToTempBmpWritesANewFileForEachTranscoding)
{
    const QString psd = writeFile(platform::DecodeFileName("lag-\xe5.psd"), Psd(Quarters(30, 20)));
    const QString pcx = writeFile("skann.pcx", Pcx(Quarters(12, 8)));

    // Two objects are held at once, since the second conversion must not overwrite the first one's
    // file.
    common::MidlertidigBmp forste;
    common::MidlertidigBmp andre;
    ASSERT_TRUE(common::ConvertToTempBmp(psd, 0, 0, forste));
    ASSERT_TRUE(common::ConvertToTempBmp(pcx, 0, 0, andre));

    EXPECT_NE(forste.sti(), andre.sti());
    EXPECT_TRUE(forste.sti().startsWith(temp() + "/"));
    EXPECT_NE(forste.sti().section('/', -1), "FreeImage.bmp");
    // The widths 30 and 12 tell which source each file came from.
    EXPECT_EQ(platform::FreeImageBitmap::Load(platform::FiBmp, forste.sti()).width(), 30);
    EXPECT_EQ(platform::FreeImageBitmap::Load(platform::FiBmp, andre.sti()).width(), 12);

    // The path is copied first, so that it can still be looked up after fjern.
    const QString borte = forste.sti();
    forste.fjern();
    EXPECT_FALSE(platform::PathExists(borte));
    EXPECT_TRUE(platform::PathExists(andre.sti()));
}

TEST_F(FreeImageRutiner, ConvertToTempBmpFailureLeavesNoFile)
{
    // The text starts with the four characters of a PSD signature, so the failure comes when the
    // rest is read and not at the first look.
    const QString tekst = writeFile("tekst.psd", "8BPS men ikke mer\n");
    common::MidlertidigBmp bmp;
    // The object already owns a file from a conversion that worked. A failed one must delete that
    // file and empty the path, or the caller could show the earlier picture as the new one.
    ASSERT_TRUE(common::ConvertToTempBmp(writeFile("ok.pcx", Pcx(Quarters(4, 4))), 0, 0, bmp));
    const QString tidligere = bmp.sti();

    EXPECT_FALSE(common::ConvertToTempBmp(tekst, 0, 0, bmp));
    EXPECT_FALSE(common::ConvertToTempBmp(root() + "/borte.pcx", 0, 0, bmp));

    EXPECT_TRUE(bmp.sti().isEmpty());
    EXPECT_FALSE(platform::PathExists(tidligere));
    // Covers the old file as well as anything the two failed conversions may have begun.
    EXPECT_TRUE(tempFiler().isEmpty()) << qPrintable(tempFiler().join(", "));
}

TEST_F(FreeImageRutiner, ConvertToTempBmpWritesIntoALatin1TemporaryFolder)
{
    const QString mappe = temp() + "/" + platform::DecodeFileName("midl-\xf8");
    platform::MakeFolder(mappe);
    // The variable takes raw bytes, so the folder's name is encoded back to the form it has on
    // disk.
    qputenv("TMPDIR", platform::EncodeFileName(mappe));
    common::MidlertidigBmp bmp;

    ASSERT_TRUE(common::ConvertToTempBmp(writeFile("b.pcx", Pcx(Quarters(6, 6))), 0, 0, bmp));

    EXPECT_TRUE(bmp.sti().startsWith(mappe + "/"));
    EXPECT_TRUE(platform::PathExists(bmp.sti()));
}

// Files that state a picture over the pixel budget are refused before anything is allocated;
// the sizes stay as they were and no temporary BMP is left.
TEST_F(FreeImageRutiner, LiarsAreRefusedByEveryRoutine)
{
    // Each header claims 9000 x 9000, which is 81 million pixels.
    const QString filer[] = {
        writeFile(platform::DecodeFileName("l\xf8gn.psd"), liars::Psd(9000, 9000)),
        writeFile("stor.pcx", liars::Pcx(9000, 9000)),
        writeFile("stor.tif", liars::Tiff(9000, 9000)),
        writeFile("stor.bmp", liars::Bmp(9000, 9000)),
    };
    for (const QString& fil : filer) {
        qint32 b = 7;
        qint32 h = 9;
        EXPECT_TRUE(common::LoadDib(fil, platform::FiBmp, b, h, 0).isNull()) << qPrintable(fil);
        EXPECT_EQ(b, 7);
        EXPECT_EQ(h, 9);
        common::MidlertidigBmp bmp;
        EXPECT_FALSE(common::ConvertToTempBmp(fil, platform::FiTiff, 0, bmp)) << qPrintable(fil);
    }
    EXPECT_TRUE(tempFiler().isEmpty()) << qPrintable(tempFiler().join(", "));
}

TEST_F(FreeImageRutiner, DibToMemoryDcDrawsNothingOverTheBudget)
{
    const QString fil = writeFile("fire.png", Encoded(Quarters(40, 20), "png"));
    // Loads a new bitmap for each call, so that no call depends on what an earlier one did with
    // its own.
    const auto dib = [&] { return platform::FreeImageBitmap::Load(platform::FiPng, fil); };
    EXPECT_TRUE(platform::DibToMemoryDC(dib(), 9000, 9000).isNull());
    // 800 million pixels, which at four bytes each would pass what a signed 32-bit size can hold.
    EXPECT_TRUE(platform::DibToMemoryDC(dib(), 40000, 20000).isNull());
    // 8192 x 4096 is 33,554,432 pixels and must still be drawn, so the budget lies between that
    // and the 81 million refused above.
    EXPECT_EQ(platform::DibToMemoryDC(dib(), 8192, 4096).size(), QSize(8192, 4096));
}

namespace {

// The root mean square of the channel differences, as a share of the full range.
double Rmse(const QImage& a, const QImage& b)
{
    // Both are brought to the same format without alpha, so only colour is compared. The pictures
    // must have the same size, because the loops follow the first one alone.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j);
            const QRgb q = y.pixel(i, j);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += double(d) * d;
        }
    // The sum is divided by three channels for each pixel. If every channel differed by 51, the
    // root would be 51 and the result 51 / 255 = 0.2.
    return std::sqrt(sum / (3.0 * x.width() * x.height())) / 255.0;
}

// A photograph's kind of content: soft gradients, hard edges and fine stripes.
QImage Foto(int bredde, int hoyde)
{
    // Red grows from left to right and green from top to bottom. Blue switches between 40 and 200
    // in cells of 7 x 5: at (10, 3) the cell numbers are 1 and 0, an odd sum, which gives 200.
    QImage bilde(bredde, hoyde, QImage::Format_RGB32);
    for (int y = 0; y < hoyde; ++y)
        for (int x = 0; x < bredde; ++x)
            bilde.setPixel(x, y, qRgb(x * 255 / bredde, y * 255 / hoyde, (x / 7 + y / 5) % 2 ? 200 : 40));
    QPainter maler(&bilde);
    maler.setBrush(QColor(250, 240, 20));
    maler.drawEllipse(QRect(bredde / 4, hoyde / 4, bredde / 2, hoyde / 2));
    return bilde;
}

} // namespace

// A JPEG shown fitted is decoded reduced by its own scaling; the thumbnail may differ from the
// whole picture scaled down by at most 2 % (root mean square).
TEST_F(FreeImageRutiner, AReducedJpegDecodeDiffersLittleFromTheWholeScaledDown)
{
    // A wide, a tall and a moderate picture, which fit the box as 300 x 200, 100 x 300 and 300 x
    // 225, so the reduction needed differs each time.
    for (const QSize storrelse : {QSize(2400, 1600), QSize(1000, 3000), QSize(640, 480)}) {
        const QString fil =
            writeFile("foto.jpg", Encoded(Foto(storrelse.width(), storrelse.height()), "jpeg"));
        qint32 b = 0;
        qint32 h = 0;
        // The size hint asks for the reduced decode; the call for the whole picture below passes 0
        // instead and is otherwise the same.
        const QImage fra = common::LoadDib(fil, 0, b, h, platform::FiJpegSizeHint(300), QSize(300, 300));
        ASSERT_FALSE(fra.isNull());
        const QImage hel = common::LoadDib(fil, 0, b, h, 0, QSize(300, 300));
        EXPECT_EQ(b, storrelse.width());
        // Stops here if the sizes differ, since Rmse compares pixel by pixel.
        ASSERT_EQ(fra.size(), hel.size());
        // 0.02 of the full range is about 5 of 255 steps per channel.
        EXPECT_LE(Rmse(fra, hel), 0.02) << storrelse.width() << "x" << storrelse.height();
    }
}
