#include "bildetolk/Tolketjeneste.h"
#include "bildetolk/tests/IProsessen.h"
#include "common/modFreeImage.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/PictureBudget.h"
#include "platform/image/PictureDecoder.h"
#include "platform/image/freeimage/FreeImageBitmap.h"
#include "platform/testing/DecoderStandIn.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>
#include <thread>

namespace {

using bildetolk_test::IProsessen;

using namespace image_fixtures;
using platform::DecodedPicture;
using platform::PictureDecoder;
using Wanted = platform::decoding::Wanted;

// The 63 bytes of a Photoshop file that pass a header check and then make FreeImage's reader
// copy a length of -1.
const QByteArray FarligPsd = QByteArray::fromHex(
    "384250530001000000000000000300000001000000010008000300000000000000000000000000010000000100080003"
    "000000000000000000000000000035");

DecodedPicture Dekod(const QString& sti, int format, Wanted hva, const QSize& boks = {}, int flagg = 0)
{
    platform::PictureRequest foresporsel;
    foresporsel.path = sti;
    foresporsel.format = format;
    foresporsel.flags = flagg;
    foresporsel.wanted = hva;
    foresporsel.box = boks;
    return PictureDecoder::Decode(foresporsel);
}

class Bildetolk : public testing_support::TempHome {
protected:
    // A name in Latin-1 bytes, which is no UTF-8.
    QString latin1(const QString& endelse) const
    {
        return platform::DecodeFileName(platform::EncodeFileName(root()) + "/bl\xe5." +
                                        platform::EncodeFileName(endelse));
    }
    static QString skriv(const QString& sti, const QByteArray& bytes)
    {
        platform::WriteFileAtomically(sti, bytes);
        return sti;
    }
};

// Every format the programs send comes back as the same pixels, size, depth and resolution that
// decoding it here gives, whole or fitted, under a name that is not UTF-8.
TEST_F(Bildetolk, DecodesAsTheProgramItselfWould)
{
    const QImage bilde = WithDpi(Quarters(600, 400), 150);
    const struct {
        const char* endelse;
        QByteArray innhold;
        int format;
        int dybde;
    } tilfeller[] = {
        {"jpg", Encoded(bilde, "jpeg"), platform::FiJpeg, 24},
        {"png", Encoded(Quarters(600, 400, QImage::Format_ARGB32), "png"), platform::FiPng, 32},
        {"psd", Psd(bilde), platform::FiPsd, 24},
        {"pcx", Pcx(bilde), platform::FiPcx, 24},
        {"tif", Encoded(bilde, "tiff"), platform::FiTiff, 24},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.endelse);
        const QString sti = skriv(latin1(t.endelse), t.innhold);
        const DecodedPicture hode = Dekod(sti, t.format, Wanted::Header);
        ASSERT_TRUE(hode.read());
        EXPECT_EQ(hode.decoded, QSize(600, 400));
        EXPECT_EQ(hode.bitsPerPixel, t.dybde);
        for (const QSize boks : {QSize(), QSize(300, 300), QSize(1000, 1000)}) {
            const DecodedPicture hel = Dekod(sti, t.format, Wanted::Pixels, boks);
            ASSERT_TRUE(hel.read());
            EXPECT_EQ(hel.decoded, QSize(600, 400));
            EXPECT_EQ(hel.image, IProsessen(sti, t.format, boks)) << boks.width();
            EXPECT_NEAR(hel.dotsPerInchX, platform::FreeImageBitmap::Load(t.format, sti, 0).dotsPerInchX(),
                        0.01);
        }
    }
    EXPECT_EQ(Dekod(root() + "/borte.png", platform::FiPng, Wanted::Pixels).outcome,
              DecodedPicture::Outcome::Unreadable);
    EXPECT_EQ(Dekod(skriv(path("tekst.psd"), "8BPS\n"), platform::FiPsd, Wanted::Pixels).outcome,
              DecodedPicture::Outcome::Unreadable);
    EXPECT_EQ(platform::PictureBudget::Held(), 0);
}

TEST_F(Bildetolk, FindsTheFormatFromTheContent)
{
    const QString sti = skriv(path("bilde.uten"), Pcx(Quarters(40, 30)));
    platform::PictureRequest foresporsel;
    foresporsel.path = sti;
    foresporsel.recognise = true;
    foresporsel.wanted = Wanted::Format;
    const DecodedPicture svar = PictureDecoder::Decode(foresporsel);
    ASSERT_TRUE(svar.read());
    EXPECT_EQ(svar.format, platform::FiPcx);
    foresporsel.path = skriv(path("tekst.uten"), "ingen bilde");
    EXPECT_FALSE(PictureDecoder::Decode(foresporsel).read());
}

// A picture over the budget states its size and is not decoded; a relative name is not sent.
TEST_F(Bildetolk, APictureOverTheBudgetIsToldOfAndNotDecoded)
{
    const QString sti = skriv(path("stor.psd"), liars::Psd(30000, 30000));
    const DecodedPicture svar = Dekod(sti, platform::FiPsd, Wanted::Pixels, QSize(300, 300));
    EXPECT_EQ(svar.outcome, DecodedPicture::Outcome::TooLarge);
    EXPECT_EQ(svar.stated, QSize(30000, 30000));
    EXPECT_TRUE(svar.image.isNull());
    EXPECT_FALSE(Dekod(QStringLiteral("stor.psd"), platform::FiPsd, Wanted::Pixels).read());
}

// A decoder that dies in the middle of a decode costs that picture: the caller gets nothing, the
// failure is reported with the picture's name, the budget held for it comes back, and the next
// picture is decoded by a fresh process.
TEST_F(Bildetolk, ADecoderThatDiesCostsOnlyItsPicture)
{
    const testing_support::ScopedCrashingDecoder standIn;
    const testing_support::DecodeFailures feil;
    const QByteArray png = Encoded(Quarters(40, 30), "png");
    const QString god = skriv(path("god.png"), png);
    ASSERT_TRUE(Dekod(god, platform::FiPng, Wanted::Pixels).read());
    const qint64 forste = PictureDecoder::ProcessId();
    const struct {
        const char* navn;
        const char* grunn;
    } tilfeller[] = {{"krasj.png", "signal 11"}, {"avbryt.png", "signal 6"}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const QString sti = skriv(path(t.navn), png);
        const DecodedPicture svar = Dekod(sti, platform::FiPng, Wanted::Pixels, QSize(300, 300));
        EXPECT_EQ(svar.outcome, DecodedPicture::Outcome::Failed);
        EXPECT_TRUE(svar.image.isNull());
        EXPECT_TRUE(svar.failure.contains(t.grunn)) << qPrintable(svar.failure);
        EXPECT_EQ(PictureDecoder::ProcessId(), 0);
        EXPECT_EQ(platform::PictureBudget::Held(), 0);
        const DecodedPicture neste = Dekod(god, platform::FiPng, Wanted::Pixels);
        ASSERT_TRUE(neste.read());
        EXPECT_EQ(neste.image.size(), QSize(40, 30));
        EXPECT_NE(PictureDecoder::ProcessId(), forste);
    }
    ASSERT_EQ(feil.paths().size(), 2);
    EXPECT_EQ(feil.paths().at(0), path("krasj.png"));
    EXPECT_EQ(feil.paths().at(1), path("avbryt.png"));
}

// The file that once ended the programs: through the real decoding program it cannot be read,
// whether its header is refused or the decoder dies on it, and the next picture is read.
TEST_F(Bildetolk, TheFaultyPhotoshopFileCannotBeRead)
{
    const QString farlig = skriv(path("farlig.psd"), FarligPsd);
    ASSERT_EQ(FarligPsd.size(), 63);
    EXPECT_FALSE(Dekod(farlig, platform::FiPsd, Wanted::Pixels, QSize(300, 300)).read());
    qint32 bredde = 0;
    qint32 hoyde = 0;
    EXPECT_TRUE(common::LoadDib(farlig, -1, bredde, hoyde, 0).isNull());
    const QString god = skriv(path("god.psd"), Psd(Quarters(40, 30)));
    EXPECT_EQ(common::LoadDib(god, -1, bredde, hoyde, 0).size(), QSize(40, 30));
}

// A decoder that answers what is no answer is ended and its picture cannot be read; a decoder
// that cannot be started makes every picture unreadable, and each is reported.
TEST_F(Bildetolk, NonsenseOrNoDecoderAtAllIsAFailure)
{
    const testing_support::DecodeFailures feil;
    const QString png = skriv(path("bilde.png"), Encoded(Quarters(40, 30), "png"));
    const QString tull = skriv(
        path("tull.sh"), "#!/bin/sh\nhead -c 8 >/dev/null\nprintf 'tull og tøys, ikke et svar'\nsleep 30\n");
    QFile::setPermissions(tull, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const struct {
        QString program;
        const char* grunn;
    } tilfeller[] = {
        {tull, "svarte ikke som avtalt"},
        {path("borte"), "kunne ikke startes"},
    };
    for (const auto& t : tilfeller) {
        PictureDecoder::SetProgram(t.program);
        const DecodedPicture svar = Dekod(png, platform::FiPng, Wanted::Pixels);
        EXPECT_EQ(svar.outcome, DecodedPicture::Outcome::Failed) << t.grunn;
        EXPECT_TRUE(svar.failure.contains(t.grunn)) << qPrintable(svar.failure);
    }
    PictureDecoder::SetProgram({});
    EXPECT_EQ(feil.paths(), QStringList({png, png}));
    EXPECT_TRUE(Dekod(png, platform::FiPng, Wanted::Pixels).read());
}

// Threads decode side by side, each in a process of its own; a crash on one thread leaves the
// others' pictures whole.
TEST_F(Bildetolk, EachThreadHasItsOwnDecoder)
{
    const testing_support::ScopedCrashingDecoder standIn;
    const QByteArray jpeg = Encoded(Quarters(800, 600), "jpeg");
    constexpr int Trader = 6;
    QList<QSize> storrelser(Trader);
    QList<qint64> prosesser(Trader);
    std::vector<std::thread> trader;
    for (int i = 0; i < Trader; ++i) {
        const QString sti =
            skriv(path(QStringLiteral("%1%2.jpg").arg(i == 2 ? "krasj" : "bilde").arg(i)), jpeg);
        trader.emplace_back([&, i, sti] {
            for (int gang = 0; gang < 3; ++gang)
                storrelser[i] = Dekod(sti, platform::FiJpeg, Wanted::Pixels, QSize(300, 300)).image.size();
            prosesser[i] = PictureDecoder::ProcessId();
        });
    }
    for (std::thread& trad : trader)
        trad.join();
    for (int i = 0; i < Trader; ++i) {
        EXPECT_EQ(storrelser[i], i == 2 ? QSize(0, 0) : QSize(300, 225)) << i;
        EXPECT_EQ(prosesser.count(prosesser[i]), 1) << i;
    }
    EXPECT_EQ(platform::PictureBudget::Held(), 0);
}

} // namespace
