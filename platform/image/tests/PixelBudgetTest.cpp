#include "platform/image/PixelBudget.h"

#include "platform/files/PathCodec.h"
#include "platform/image/ImageFileReader.h"
#include "platform/image/Jpeg2000Header.h"
#include "platform/image/WmfReader.h"
#include "platform/image/freeimage/FreeImageBitmap.h"
#include "platform/testing/AddressSpaceCap.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace image_fixtures;
using testing_support::InCappedChild;
using testing_support::TwoGigabytes;

// Over the budget yet small enough to be allocated here: a reader that trusts the header
// decodes these, so only the budget refuses them.
constexpr int Over = 9000;
// The sizes the hostile files state: past what any machine here could hold.
constexpr int Huge = 30000;

class PixelBudget : public testing_support::TempHome {
protected:
    // A file of the liar at the size, under a Latin-1 name.
    QString liar(const QString& kind, int side) const
    {
        const QString name = platform::DecodeFileName("l\xf8gner-") + kind + QString::number(side);
        if (kind == "bmp")
            return writeFile(name + ".bmp", liars::Bmp(side, side));
        if (kind == "png")
            return writeFile(name + ".png", liars::Png(side, side));
        if (kind == "tif")
            return writeFile(name + ".tif", liars::Tiff(side, side));
        if (kind == "psd")
            return writeFile(name + ".psd", liars::Psd(side, side));
        if (kind == "pcx")
            return writeFile(name + ".pcx", liars::Pcx(side, side));
        if (kind == "wmf")
            return writeFile(name + ".wmf", liars::Wmf(side, side));
        return writeFile(name + ".jp2", liars::Jp2(side, side));
    }
};

struct FreeImageKind {
    const char* kind;
    int format;
};

const FreeImageKind FreeImageKinds[] = {
    {"bmp", platform::FiBmp}, {"png", platform::FiPng}, {"tif", platform::FiTiff},
    {"psd", platform::FiPsd}, {"pcx", platform::FiPcx}, {"jp2", platform::FiJp2},
};

} // namespace

TEST(PixelBudgetRule, HoldsSixtyFourMegapixelsAndNoMore)
{
    EXPECT_TRUE(platform::WithinPixelBudget(8192, 8192));
    EXPECT_TRUE(platform::WithinPixelBudget(platform::PicturePixelBudget, 1));
    EXPECT_FALSE(platform::WithinPixelBudget(8193, 8192));
    EXPECT_FALSE(platform::WithinPixelBudget(platform::PicturePixelBudget + 1, 1));
    // A product past 64 bits must not wrap round into the budget.
    EXPECT_FALSE(platform::WithinPixelBudget(qint64(1) << 40, qint64(1) << 40));
    EXPECT_FALSE(platform::WithinPixelBudget(QSize(0, 10)));
    EXPECT_FALSE(platform::WithinPixelBudget(QSize(-5, -5)));
    EXPECT_FALSE(platform::WithinPixelBudget(QSize()));
}

TEST_F(PixelBudget, FreeImageRefusesAStatedSizeOverTheBudgetAndTellsIt)
{
    for (const FreeImageKind& k : FreeImageKinds) {
        for (const int side : {Over, Huge}) {
            const QString fil = liar(k.kind, side);
            EXPECT_EQ(platform::FreeImageBitmap::StatedSize(k.format, fil), QSize(side, side)) << k.kind;
            EXPECT_FALSE(platform::FreeImageBitmap::Load(k.format, fil)) << k.kind << " " << side;
        }
        // The header alone is still read: it allocates no pixels. JPEG 2000 has no such read
        // and would decode whole, so it is refused there too.
        const platform::FreeImageBitmap header =
            platform::FreeImageBitmap::Load(k.format, liar(k.kind, Huge), platform::FiLoadNoPixels);
        EXPECT_EQ(header.width(), k.format == platform::FiJp2 ? 0 : Huge) << k.kind;
        EXPECT_FALSE(header.hasPixels()) << k.kind;
    }
}

// Read with a size hint, a JPEG comes out reduced by the decoder's own scaling: the budget
// holds what is decoded, so a phone's photo of 108 megapixels gets its thumbnail, while a read
// that keeps more of it, or a read without the hint, is refused.
TEST_F(PixelBudget, AJpegIsMeasuredByTheSizeItDecodes)
{
    const QString stor = writeFile(platform::DecodeFileName("l\xf8gn.jpg"), liars::Jpeg(12000, 9000));
    // At half its sides the picture's bitmap, its turned copy and its 32-bit picture together
    // lie over the budget.
    const struct {
        int hint;
        QSize decoded;
        bool loads;
    } reads[] = {
        {300, QSize(1500, 1125), true}, {0, QSize(12000, 9000), false}, {6000, QSize(6000, 4500), false}};
    for (const auto& r : reads) {
        const int flags = JPEG_EXIFROTATE | platform::FiJpegSizeHint(r.hint);
        EXPECT_EQ(platform::FreeImageBitmap::StatedSize(platform::FiJpeg, stor, flags), QSize(12000, 9000));
        EXPECT_EQ(platform::FreeImageBitmap::DecodedSize(platform::FiJpeg, stor, flags), r.decoded) << r.hint;
        EXPECT_EQ(platform::FreeImageBitmap::Load(platform::FiJpeg, stor, flags).width(),
                  r.loads ? r.decoded.width() : 0)
            << r.hint;
    }
    const QString vanlig = writeFile("foto.jpg", Encoded(Quarters(2400, 1600), "jpeg"));
    EXPECT_EQ(
        platform::FreeImageBitmap::Load(platform::FiJpeg, vanlig, platform::FiJpegSizeHint(300)).width(),
        300);
}

// FreeImage opens a file by its name: a FIFO named as a picture would hold the reader until
// somebody writes to it. Only a regular file is opened.
TEST_F(PixelBudget, FreeImageOpensNoFifo)
{
    for (const QString& name : {QStringLiteral("venter.jpg"), platform::DecodeFileName("r\xf8r.psd")}) {
        const QString fifo = path(name);
        ASSERT_EQ(::mkfifo(platform::EncodeFileName(fifo).constData(), 0600), 0);
        const int format = name.endsWith(".jpg") ? platform::FiJpeg : platform::FiPsd;
        const int hint = platform::FiJpegSizeHint(300);
        EXPECT_FALSE(platform::FreeImageBitmap::StatedSize(format, fifo).isValid());
        EXPECT_FALSE(platform::FreeImageBitmap::DecodedSize(format, fifo, hint).isValid());
        EXPECT_FALSE(platform::FreeImageBitmap::Load(format, fifo, hint));
        EXPECT_FALSE(platform::FreeImageBitmap::Load(format, fifo, platform::FiLoadNoPixels));
    }
}

// FreeImage cannot read a GIF's header alone: its screen and its first picture are read here.
TEST_F(PixelBudget, AGifIsMeasuredByItsScreenAndItsFirstPicture)
{
    const QString vanlig = path(platform::DecodeFileName("vanlig-\xe5.gif"));
    ASSERT_TRUE(WriteWithFreeImage(Quarters(40, 30), platform::FiGif, vanlig, true));
    EXPECT_EQ(platform::FreeImageBitmap::StatedSize(platform::FiGif, vanlig), QSize(40, 30));
    EXPECT_EQ(platform::FreeImageBitmap::Load(platform::FiGif, vanlig).width(), 40);

    const QByteArray bytes = platform::ReadWholeFile(vanlig);
    QByteArray skjerm = bytes;
    qToLittleEndian<quint16>(30000, skjerm.data() + 6);
    qToLittleEndian<quint16>(30000, skjerm.data() + 8);
    QByteArray bilde = bytes;
    const auto pakket = quint8(bytes[10]);
    const int fargetabell = pakket & 0x80 ? 3 << ((pakket & 7) + 1) : 0;
    const qsizetype beskrivelse = bilde.indexOf(',', 13 + fargetabell);
    ASSERT_GT(beskrivelse, 0);
    qToLittleEndian<quint16>(30000, bilde.data() + beskrivelse + 5);
    qToLittleEndian<quint16>(30000, bilde.data() + beskrivelse + 7);
    for (const QByteArray& gif : {skjerm, bilde}) {
        const QString fil = writeFile("stor.gif", gif);
        EXPECT_FALSE(
            platform::WithinPixelBudget(platform::FreeImageBitmap::StatedSize(platform::FiGif, fil)));
        EXPECT_FALSE(platform::FreeImageBitmap::Load(platform::FiGif, fil));
    }
}

TEST_F(PixelBudget, FreeImageStillDecodesOrdinaryPicturesOfEveryKind)
{
    const QImage bilde = Quarters(40, 30);
    const struct {
        int format;
        QString fil;
    } tilfeller[] = {
        {platform::FiBmp, writeFile("vanlig.bmp", Encoded(bilde, "bmp"))},
        {platform::FiPng, writeFile("vanlig.png", Encoded(bilde, "png"))},
        {platform::FiTiff, writeFile("vanlig.tif", Encoded(bilde, "tiff"))},
        {platform::FiJpeg, writeFile("vanlig.jpg", Encoded(bilde, "jpeg"))},
        {platform::FiPsd, writeFile("vanlig.psd", image_fixtures::Psd(bilde))},
        {platform::FiPcx, writeFile("vanlig.pcx", image_fixtures::Pcx(bilde))},
        // A JPEG 2000 header within the budget is let through to the decoder.
        {platform::FiJp2, writeFile("liten.jp2", liars::Jp2(40, 30))},
        // Exactly the budget's side is still taken (its header only is read here).
        {platform::FiBmp, writeFile("grense.bmp", liars::Bmp(8192, 8192))},
    };
    for (const auto& t : tilfeller) {
        const QSize oppgitt = platform::FreeImageBitmap::StatedSize(t.format, t.fil);
        EXPECT_TRUE(platform::WithinPixelBudget(oppgitt)) << t.format;
        if (oppgitt == QSize(8192, 8192) || t.format == platform::FiJp2)
            continue;
        const platform::FreeImageBitmap bitmap = platform::FreeImageBitmap::Load(t.format, t.fil);
        ASSERT_TRUE(bitmap) << t.format;
        EXPECT_EQ(bitmap.toImage().size(), QSize(40, 30)) << t.format;
    }
}

// With the address space capped as a user's `ulimit -v` would, every decode path turns the
// hostile files down and the process lives on; the metafile player wrote through a null
// picture here.
TEST_F(PixelBudget, HugeStatedSizesAreRefusedUnderACappedAddressSpace)
{
    QList<QPair<QString, int>> freeImage;
    for (const FreeImageKind& k : FreeImageKinds)
        freeImage.append({liar(k.kind, Huge), k.format});
    const QStringList bildelaster = {liar("bmp", Huge), liar("png", Huge), liar("tif", Huge),
                                     liar("wmf", 32000)};
    const int svar = InCappedChild(TwoGigabytes, [&] {
        bool avvist = platform::ReadWmf(liars::Wmf(32000, 32000), QSize(300, 300)).isNull();
        for (const auto& [fil, format] : freeImage)
            avvist = avvist && !platform::FreeImageBitmap::Load(format, fil);
        for (const QString& fil : bildelaster)
            avvist = avvist && platform::LoadPicture(fil).isNull();
        return avvist;
    });
    EXPECT_EQ(svar, 0);
}

TEST_F(PixelBudget, TheQtAndMetafileReadersRefuseWhatTheBudgetRefuses)
{
    for (const char* kind : {"bmp", "png", "tif", "wmf"}) {
        const QString fil = liar(kind, Over);
        EXPECT_EQ(platform::PictureReader(fil).size(), QSize(Over, Over)) << kind;
        EXPECT_TRUE(platform::LoadPicture(fil).isNull()) << kind;
        EXPECT_TRUE(platform::PictureReader(fil).read(QSize(300, 300)).isNull()) << kind;
    }
    EXPECT_TRUE(platform::ReadWmf(liars::Wmf(Over, Over)).isNull());
    EXPECT_TRUE(platform::ReadWmf(liars::Wmf(Over, Over), QSize(300, 300)).isNull());
}

TEST_F(PixelBudget, AnOrdinaryPictureIsNotDrawnAtASizeOverTheBudget)
{
    const QByteArray wmf = Wmf(100, 50, QRect(10, 10, 80, 30), QColor(200, 0, 0));
    EXPECT_EQ(platform::ReadWmf(wmf, QSize(50, 25)).size(), QSize(50, 25));
    EXPECT_TRUE(platform::ReadWmf(wmf, QSize(Over, Over)).isNull());
    const QString png = writeFile("liten.png", Encoded(Quarters(20, 20), "png"));
    EXPECT_TRUE(platform::ImageFileReader(png).read(QSize(Over, Over)).isNull());
    EXPECT_EQ(platform::ImageFileReader(png).read(QSize(10, 10)).size(), QSize(10, 10));
    EXPECT_EQ(platform::LoadPicture(writeFile("liten.wmf", wmf)).size(), QSize(100, 50));
}

// Headers whose fields the readers below trust too far: FreeImage's Photoshop reader writes
// past its buffer for a channel of 40 bits and allocates by a width of 4 G even for the header
// alone; libwmf allocates the largest record a metafile names before reading any.
TEST_F(PixelBudget, HeadersTheLibrariesWouldTrustTooFarAreRefused)
{
    QByteArray dybde = liars::Psd(3, 1);
    qToBigEndian<quint16>(40, dybde.data() + 22);
    QByteArray bredde = liars::Psd(1, 226);
    qToBigEndian<quint32>(0xFFFFFFFE, bredde.data() + 18);
    for (const QByteArray& psd : {dybde, bredde}) {
        const QString fil = writeFile(platform::DecodeFileName("r\xe5.psd"), psd);
        EXPECT_FALSE(platform::FreeImageBitmap::StatedSize(platform::FiPsd, fil).isValid());
        EXPECT_FALSE(platform::FreeImageBitmap::Load(platform::FiPsd, fil));
    }
    QByteArray wmf = Wmf(100, 50, QRect(10, 10, 80, 30), Qt::red);
    ASSERT_EQ(platform::WmfSize(wmf), QSize(100, 50));
    qToLittleEndian<quint32>(quint32(wmf.size() / 2 + 1), wmf.data() + 22 + 12);
    EXPECT_FALSE(platform::WmfSize(wmf).isValid());
    EXPECT_TRUE(platform::ReadWmf(wmf).isNull());
}

TEST(Jpeg2000Header, ReadsTheCodeStreamsSizeWithAndWithoutBoxes)
{
    auto codeStream = [](quint32 width, quint32 height, quint32 x0, quint32 y0) {
        QByteArray bytes("\xff\x4f\xff\x51\x00\x29\x00\x00", 8);
        for (const quint32 v : {width, height, x0, y0}) {
            char b[4];
            qToBigEndian(v, b);
            bytes.append(b, 4);
        }
        return bytes;
    };
    auto box = [](const char* type, const QByteArray& content) {
        char b[4];
        qToBigEndian(quint32(8 + content.size()), b);
        return QByteArray(b, 4) + type + content;
    };
    const QByteArray signatur = box("jP  ", QByteArray("\r\n\x87\n", 4));
    const struct {
        const char* hva;
        QByteArray bytes;
        QSize storrelse;
    } tilfeller[] = {
        {"bare kodestrøm", codeStream(640, 480, 0, 0), {640, 480}},
        {"forskjøvet rutenett", codeStream(700, 500, 60, 20), {640, 480}},
        {"JP2 med bokser",
         signatur + box("ftyp", "jp2 ") + box("jp2c", codeStream(30000, 30000, 0, 0)),
         {30000, 30000}},
        {"avkortet", codeStream(640, 480, 0, 0).left(14), {}},
        {"forskyvning forbi bildet", codeStream(10, 10, 20, 0), {}},
        {"uten kodestrøm", signatur + box("ftyp", "jp2 "), {}},
        {"boks som peker bakover", QByteArray("\x00\x00\x00\x04jP  ", 8), {}},
        {"ikke JPEG 2000", Encoded(Quarters(4, 4), "png"), {}},
    };
    for (const auto& t : tilfeller) {
        QByteArray bytes = t.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(platform::Jpeg2000Size(buffer), t.storrelse) << t.hva;
    }
}
