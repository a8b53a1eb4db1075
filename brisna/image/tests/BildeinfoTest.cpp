/*
 * Checks the functions that fill a Bildeinfo record: GetImageInfo, GetImageInfoFI and GetPsdInfo.
 * A test builds a picture file in memory, writes it below a temporary folder and calls the
 * function on a record that Fylt has filled with negative numbers. The fields that come back then
 * show both what was written and what was left alone, also where the function answers false. Most
 * tests run a table of files through one loop, so a new case is a new row.
 */
#include "brisna/image/Bildeinfo.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"

#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

using namespace image_fixtures;

// A record a test pre-fills, so a filler that should leave fields alone shows it.
brisna::Bildeinfo Fylt()
{
    // Each field gets a number of its own that no picture gives, so an untouched field differs
    // even from one filled with 0.
    brisna::Bildeinfo info;
    info.Bredde = -5;
    info.Hoyde = -6;
    info.BreddeCm = -7;
    info.HoydeCm = -8;
    info.Dpi = -9;
    info.Fargedybde = -10;
    return info;
}

class Bildeinfo : public testing_support::TempHome {
protected:
    QString fil(const char* navn, const QByteArray& innhold)
    {
        // The folder name holds the byte E5, which is not ASCII and, before a slash, not valid
        // UTF-8 either, so each file made here also shows that a path with such a byte can be
        // opened.
        return writeFile(platform::DecodeFileName(QByteArray("bl\xe5/") + navn), innhold);
    }
};

} // namespace

TEST_F(Bildeinfo, GetImageInfoGivesSizeResolutionAndCentimetres)
{
    // Centimetres are pixels / dpi × 2.54 with two decimals: 3000 / 300 × 2.54 = 25.40. In
    // halv.png 3917 dots a metre are 99.49 dpi, so 995 pixels make 25.40 cm; the rounded 99 would
    // give 25.53 and fail.
    const struct {
        const char* navn;
        QByteArray innhold;
        qint32 bredde, hoyde;
        float breddeCm, hoydeCm, dpi;
    } tilfeller[] = {
        {"foto.jpg", Encoded(WithDpi(Quarters(3000, 2000), 300), "jpeg"), 3000, 2000, 25.4f, 16.93f, 300},
        {"alfa.png", Encoded(WithDpi(Quarters(64, 32, QImage::Format_ARGB32), 72), "png"), 64, 32, 2.26f,
         1.13f, 72},
        {"skann.tif", Encoded(WithDpi(Quarters(100, 40), 200), "tiff"), 100, 40, 1.27f, 0.51f, 200},
        {"tegning.bmp", Encoded(WithDpi(Quarters(20, 10), 120), "bmp"), 20, 10, 0.42f, 0.21f, 120},
        // Where the file gives no resolution: 96 dpi.
        {"uten.jpg", WithoutResolution(Encoded(Quarters(20, 10), "jpeg")), 20, 10, 0.53f, 0.26f, 96},
        {"null.png", Encoded(WithDpi(Quarters(20, 10), 0), "png"), 20, 10, 0.53f, 0.26f, 96},
        {"ikon.ico", Encoded(Quarters(16, 16, QImage::Format_ARGB32), "ico"), 16, 16, 0.42f, 0.42f, 96},
        {"metafil.wmf", Wmf(100, 50, QRect(10, 10, 80, 30), Qt::red), 100, 50, 2.65f, 1.32f, 96},
        // Dpi rounded, centimetres from the unrounded resolution (99.5 dpi stored as 3917 dots a metre).
        {"halv.png", Encoded(WithDpi(Quarters(995, 10), 99.5), "png"), 995, 10, 25.4f, 0.26f, 99},
    };
    for (const auto& t : tilfeller) {
        brisna::Bildeinfo info = Fylt();
        ASSERT_TRUE(brisna::GetImageInfo(fil(t.navn, t.innhold), info)) << t.navn;
        EXPECT_EQ(info.Bredde, t.bredde) << t.navn;
        EXPECT_EQ(info.Hoyde, t.hoyde) << t.navn;
        EXPECT_FLOAT_EQ(info.BreddeCm, t.breddeCm) << t.navn;
        EXPECT_FLOAT_EQ(info.HoydeCm, t.hoydeCm) << t.navn;
        EXPECT_FLOAT_EQ(info.Dpi, t.dpi) << t.navn;
        EXPECT_EQ(info.Fargedybde, -10) << t.navn << ": only FreeImage fills the depth";
    }
}

TEST_F(Bildeinfo, GetImageInfoReadsGifButRefusesTheOthersUntouched)
{
    const QString gif = root() + "/" + platform::DecodeFileName("anim-\xe6.gif");
    ASSERT_TRUE(WriteWithFreeImage(Quarters(20, 10), platform::FiGif, gif, true));
    brisna::Bildeinfo info = Fylt();
    ASSERT_TRUE(brisna::GetImageInfo(gif, info));
    EXPECT_EQ(info.Bredde, 20);
    EXPECT_FLOAT_EQ(info.Dpi, 96);

    // The .dib, .rle and .emf cases hold the bytes of a BMP, a kind the test above reads under the
    // name .bmp, so here it is the file name that must lead to the refusal. The text and the empty
    // file are refused for their contents.
    const QImage bilde = Quarters(16, 16, QImage::Format_ARGB32);
    const struct {
        const char* navn;
        QByteArray innhold;
    } tilfeller[] = {
        {"bilde.dib", Encoded(bilde, "bmp")},
        {"bilde.rle", Encoded(bilde, "bmp")},
        {"peker.cur", Cursor(bilde)},
        {"tegning.emf", Encoded(bilde, "bmp")},
        {"tom.jpg", ""},
        {"tekst.jpg", "Dette er tekst.\n"},
        {"lag.psd", Psd(bilde)},
        {"skann.pcx", Pcx(bilde)},
    };
    for (const auto& t : tilfeller) {
        brisna::Bildeinfo urort = Fylt();
        EXPECT_FALSE(brisna::GetImageInfo(fil(t.navn, t.innhold), urort)) << t.navn;
        EXPECT_EQ(urort.Bredde, -5) << t.navn;
        EXPECT_FLOAT_EQ(urort.Dpi, -9) << t.navn;
    }
    brisna::Bildeinfo borte = Fylt();
    EXPECT_FALSE(brisna::GetImageInfo(root() + "/borte.png", borte));
}

TEST_F(Bildeinfo, GetImageInfoFiGivesSizeAndDepthOfPsdPcxAndIco)
{
    const struct {
        const char* navn;
        QByteArray innhold;
        qint32 bredde, hoyde, dybde;
    } tilfeller[] = {
        {"lag.psd", Psd(Quarters(30, 20)), 30, 20, 24},
        {"skann.pcx", Pcx(Quarters(12, 8)), 12, 8, 24},
        {"ikon.ico", Encoded(Quarters(16, 16, QImage::Format_ARGB32), "ico"), 16, 16, 32},
    };
    for (const auto& t : tilfeller) {
        brisna::Bildeinfo info = Fylt();
        ASSERT_TRUE(brisna::GetImageInfoFI(fil(t.navn, t.innhold), info)) << t.navn;
        EXPECT_EQ(info.Bredde, t.bredde) << t.navn;
        EXPECT_EQ(info.Hoyde, t.hoyde) << t.navn;
        EXPECT_EQ(info.Fargedybde, t.dybde) << t.navn;
        EXPECT_FLOAT_EQ(info.Dpi, -9) << t.navn << ": the resolution is not FreeImage's to fill";
    }
    // Three ways to be refused: a sound JPEG, a kind this function does not take; a PSD that ends
    // right after its signature; and an empty PCX.
    for (const char* navn : {"foto.jpg", "tekst.psd", "tom.pcx"}) {
        brisna::Bildeinfo info = Fylt();
        const QByteArray innhold = QByteArray(navn).startsWith("foto")    ? Encoded(Quarters(8, 8), "jpeg")
                                   : QByteArray(navn).startsWith("tekst") ? QByteArray("8BPS\n")
                                                                          : QByteArray();
        EXPECT_FALSE(brisna::GetImageInfoFI(fil(navn, innhold), info)) << navn;
        EXPECT_EQ(info.Bredde, -5) << navn;
    }
}

// A PCX header may claim a picture of 65535 x 65535 pixels, 12 GiB once decoded, with no data
// behind it: its size is read from the header, and nothing of that size is ever made.
TEST_F(Bildeinfo, GetImageInfoFiReadsAHugeClaimFromTheHeaderAlone)
{
    // Bytes 8 and 10 of a PCX header hold the last column and row, counted from 0 and inclusive,
    // so 0xFFFE = 65534 means 65535 pixels. Byte 66 holds the length of a line.
    QByteArray pcx = Pcx(Quarters(12, 8));
    qToLittleEndian<quint16>(0xFFFE, pcx.data() + 8);
    qToLittleEndian<quint16>(0xFFFE, pcx.data() + 10);
    qToLittleEndian<quint16>(0xFFFF, pcx.data() + 66);
    brisna::Bildeinfo info = Fylt();
    // The header takes 128 bytes, so cutting at 200 leaves at most 72 bytes of picture data.
    ASSERT_TRUE(brisna::GetImageInfoFI(fil("stor.pcx", pcx.left(200)), info));
    EXPECT_EQ(info.Bredde, 65535);
    EXPECT_EQ(info.Hoyde, 65535);
    EXPECT_EQ(info.Fargedybde, 24);
}

TEST_F(Bildeinfo, GetPsdInfoReadsTheXmpText)
{
    const QByteArray dimensjoner = "<exif:PixelXDimension>3000</exif:PixelXDimension>\n"
                                   "<exif:PixelYDimension>2000</exif:PixelYDimension>";
    // The answer is true only when both width and height were read, but a side that was read is
    // written even when the answer is false. A usable fraction gives dpi and centimetres: 2000/7 =
    // 285.714, and 3000 / 285.714 × 2.54 = 26.67. Text without a fraction, or a numerator of 0,
    // sets the dpi to 0 and leaves the centimetres; a denominator of 0 leaves all three.
    const struct {
        const char* hva;
        QByteArray xmp;
        bool resultat;
        qint32 bredde, hoyde;
        float breddeCm, hoydeCm, dpi;
    } tilfeller[] = {
        {"brøk", dimensjoner + "<tiff:XResolution>720000/10000</tiff:XResolution>", true, 3000, 2000, 105.83f,
         70.56f, 72},
        {"72/1", dimensjoner + "<tiff:XResolution>72/1</tiff:XResolution>", true, 3000, 2000, 105.83f, 70.56f,
         72},
        {"tre desimaler", dimensjoner + "<tiff:XResolution>2000/7</tiff:XResolution>", true, 3000, 2000,
         26.67f, 17.78f, 285.714f},
        {"uten oppløsning", dimensjoner, true, 3000, 2000, -7, -8, -9},
        {"oppløsning uten brøk", dimensjoner + "<tiff:XResolution>300</tiff:XResolution>", true, 3000, 2000,
         -7, -8, 0},
        {"nevner 0", dimensjoner + "<tiff:XResolution>300/0</tiff:XResolution>", true, 3000, 2000, -7, -8,
         -9},
        {"oppløsning 0", dimensjoner + "<tiff:XResolution>0/1</tiff:XResolution>", true, 3000, 2000, -7, -8,
         0},
        {"store og små", "<EXIF:pixelXdimension>640</EXIF:pixelXdimension><exif:PIXELYDIMENSION>480<", true,
         640, 480, -7, -8, -9},
        // No "<" inside the five characters: the reading stops at the window's end.
        {"seks sifre", "<exif:PixelXDimension>123456</exif:PixelXDimension><exif:PixelYDimension>7<", true,
         12345, 7, -7, -8, -9},
        {"bare bredde", "<exif:PixelXDimension>640</exif:PixelXDimension>", false, 640, -6, -7, -8, -9},
        {"ikke tall", "<exif:PixelXDimension>abc</exif:PixelXDimension><exif:PixelYDimension>480<", false, -5,
         480, -7, -8, -9},
    };
    for (const auto& t : tilfeller) {
        brisna::Bildeinfo info = Fylt();
        const QString psd = fil((QByteArray(t.hva) + ".psd").constData(), Psd(Quarters(8, 8), Xmp(t.xmp)));
        EXPECT_EQ(brisna::GetPsdInfo(psd, info), t.resultat) << t.hva;
        EXPECT_EQ(info.Bredde, t.bredde) << t.hva;
        EXPECT_EQ(info.Hoyde, t.hoyde) << t.hva;
        EXPECT_FLOAT_EQ(info.BreddeCm, t.breddeCm) << t.hva;
        EXPECT_FLOAT_EQ(info.HoydeCm, t.hoydeCm) << t.hva;
        EXPECT_FLOAT_EQ(info.Dpi, t.dpi) << t.hva;
    }
}

TEST_F(Bildeinfo, GetPsdInfoNeedsAPsdWithTheTagsInItsFirst4000Bytes)
{
    const QByteArray xmp = Xmp("<exif:PixelXDimension>30</exif:PixelXDimension>"
                               "<exif:PixelYDimension>20</exif:PixelYDimension>");
    // In sent.psd the tags begin at byte 4000, the first one past the part that is read.
    // riktig-men.png is a complete PSD with the tags, refused because of its name.
    const struct {
        const char* navn;
        QByteArray innhold;
    } tilfeller[] = {
        {"uten-xmp.psd", Psd(Quarters(30, 20))},
        {"sent.psd", QByteArray(4000, ' ') + xmp},
        {"tom.psd", ""},
        {"riktig-men.png", Psd(Quarters(30, 20), xmp)},
    };
    for (const auto& t : tilfeller) {
        brisna::Bildeinfo info = Fylt();
        EXPECT_FALSE(brisna::GetPsdInfo(fil(t.navn, t.innhold), info)) << t.navn;
        EXPECT_EQ(info.Bredde, -5) << t.navn;
    }
    brisna::Bildeinfo info = Fylt();
    EXPECT_FALSE(brisna::GetPsdInfo(root() + "/borte.psd", info));
    // The counterpart to sent.psd: everything before the first tag is cut away, and the two
    // elements of 47 bytes each end at 3900 + 94 = 3994, inside the 4000. The file starts with
    // spaces, so a .psd name is enough and no PSD signature is asked for.
    EXPECT_TRUE(
        brisna::GetPsdInfo(fil("tidlig.psd", QByteArray(3900, ' ') + xmp.mid(xmp.indexOf("<exif"))), info));
}
