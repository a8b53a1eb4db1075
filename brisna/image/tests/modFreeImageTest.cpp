/*
 * Checks that pictures read through FreeImage reach a widget at their own size, and that a failed
 * read stays quiet while a failed drawing raises one message box. Each test writes its pictures
 * into the fixture's temporary home, makes the call, and then looks at the result, the widget's
 * size or the questions recorded by a scoped dialog answerer. The last test sends the same two
 * files through several reading routes and shares one failure record between them, so its counts
 * grow from route to route.
 */
#include "brisna/image/modFreeImage.h"

#include "brisna/image/Utklippsbilde.h"
#include "common/modFreeImage.h"

#include "controls/PersistentSurface.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/DecoderStandIn.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace image_fixtures;

// The fixture bears the name of the function under test and hides it inside the tests, so the
// calls must be written with brisna:: in front.
class PaintToPictureBox : public testing_support::TempHome {};

} // namespace

TEST_F(PaintToPictureBox, PaintsOneToOneAndSizesTheBox)
{
    // Neither file is a BMP, yet both are loaded with FiBmp below: the load must not depend on
    // that argument matching the content.
    const struct {
        const char* navn;
        QByteArray innhold;
    } tilfeller[] = {{"lag.psd", Psd(Quarters(30, 20))}, {"skann.pcx", Pcx(Quarters(30, 20))}};
    for (const auto& t : tilfeller) {
        platform::ScopedDialogAnswerer svar;
        QWidget boks;
        boks.resize(5, 5);
        const QString fil = writeFile(platform::DecodeFileName(QByteArray("m\xf8/") + t.navn), t.innhold);

        ASSERT_TRUE(brisna::PaintToPictureBox(fil, &boks, platform::FiBmp, 0)) << t.navn;

        EXPECT_EQ(boks.size(), QSize(30, 20)) << t.navn;
        const QImage bilde = PersistentSurface::Picture(&boks);
        // The two points lie two pixels inside opposite corners of the 30 by 20 picture, so a
        // turned or mirrored one would show another colour.
        EXPECT_EQ(bilde.pixelColor(2, 2), QColor(Qt::red)) << t.navn;
        EXPECT_EQ(bilde.pixelColor(27, 17), QColor(Qt::yellow)) << t.navn;
        EXPECT_TRUE(svar->questions().isEmpty()) << t.navn;
    }
}

TEST_F(PaintToPictureBox, FalseOnlyWhenTheFileDoesNotLoad)
{
    platform::ScopedDialogAnswerer svar;
    QWidget boks;
    boks.resize(5, 5);
    // This file has the PSD signature but no header after it; the next path does not exist at all.
    EXPECT_FALSE(brisna::PaintToPictureBox(writeFile("tekst.psd", "8BPS\n"), &boks, 0, 0));
    EXPECT_FALSE(brisna::PaintToPictureBox(root() + "/borte.pcx", &boks, 0, 0));
    EXPECT_EQ(boks.size(), QSize(5, 5));
    EXPECT_TRUE(svar->questions().isEmpty());
}

TEST_F(PaintToPictureBox, RenderDibTellsWhatItCouldNotGet)
{
    platform::PictureRequest hode;
    hode.path = writeFile("hode.png", Encoded(Quarters(30, 20), "png"));
    hode.format = platform::FiPng;
    // A header request gives a picture that knows its size but has no pixels, which takes
    // RenderDIB past the width check and on to the failure at the bits.
    hode.wanted = platform::decoding::Wanted::Header;
    const struct {
        const char* hva;
        platform::DecodedPicture dib;
        const char* melding;
        // The size expected after the failure: an empty picture leaves the box at 5 by 5, while
        // one without pixels has already resized it to 30 by 20.
        QSize boks;
    } tilfeller[] = {
        {"tomt bilde", platform::DecodedPicture(), "RenderDIB: Could not get the bitmap's width", {5, 5}},
        {"uten punkter",
         platform::PictureDecoder::Decode(hode),
         "RenderDIB: Could not get the DIB's bits",
         {30, 20}},
    };
    for (const auto& t : tilfeller) {
        platform::ScopedDialogAnswerer svar;
        QWidget boks;
        boks.resize(5, 5);
        EXPECT_FALSE(brisna::RenderDIB(t.dib, &boks)) << t.hva;
        // Must stop the test on a mismatch, since at(0) below needs an entry.
        ASSERT_EQ(svar->questions().size(), 1) << t.hva;
        EXPECT_EQ(svar->questions().at(0).text, t.melding);
        EXPECT_EQ(svar->questions().at(0).title, "RenderDIB Error");
        EXPECT_EQ(svar->questions().at(0).style, platform::vbOKOnly);
        EXPECT_EQ(boks.size(), t.boks) << t.hva;
    }
}

// Each way Brisna reads a picture through FreeImage takes a picture whose decoding process dies
// on it as one it cannot read, asks nothing, and reads the next picture through a fresh process.
TEST_F(PaintToPictureBox, EveryPathTakesAPictureThatEndsItsDecoderAsUnreadable)
{
    const testing_support::ScopedCrashingDecoder standIn;
    const testing_support::DecodeFailures feil;
    platform::ScopedDialogAnswerer svar;
    QWidget boks;
    const struct {
        const char* vei;
        std::function<bool(const QString&)> les;
    } veier[] = {
        {"PaintToPictureBox",
         [&](const QString& fil) { return brisna::PaintToPictureBox(fil, &boks, 0, 0); }},
        {"utklipp", [&](const QString& fil) { return brisna::KopierBildeTilUtklipp(fil, &boks, 1); }},
        {"GetImageInfoFI",
         [](const QString& fil) {
             brisna::Bildeinfo info;
             return brisna::GetImageInfoFI(fil, info) && info.Bredde == 30;
         }},
        {"ConvertToTempBmp",
         [](const QString& fil) {
             common::MidlertidigBmp bmp;
             return common::ConvertToTempBmp(fil, 0, 0, bmp) && !bmp.sti().isEmpty();
         }},
        {"LoadDib",
         [](const QString& fil) {
             qint32 bredde = 0;
             qint32 hoyde = 0;
             return !common::LoadDib(fil, 0, bredde, hoyde, 0, QSize(300, 300)).isNull();
         }},
    };
    const QString god = writeFile("god.psd", Psd(Quarters(30, 20)));
    // Holds the same bytes as god.psd, so only the path can make the outcome differ.
    const QString krasj = writeFile(platform::DecodeFileName("krasj bl\xe5.psd"), Psd(Quarters(30, 20)));
    int krasjet = 0;
    for (const auto& v : veier) {
        SCOPED_TRACE(v.vei);
        // The clipboard route leaves the good picture behind, which would otherwise fail the null
        // check in the next round.
        QApplication::clipboard()->clear();
        EXPECT_FALSE(v.les(krasj));
        EXPECT_TRUE(QApplication::clipboard()->image().isNull());
        // One new failure per route: the record is never reset, so it must hold 1 entry after the
        // first route and 5 after the last.
        EXPECT_EQ(feil.paths().size(), ++krasjet);
        EXPECT_TRUE(v.les(god));
    }
    EXPECT_TRUE(svar->questions().isEmpty());
    EXPECT_EQ(feil.paths().count(krasj), krasjet);
    EXPECT_TRUE(QDir(temp()).entryList({"FreeImage-*"}, QDir::Files).isEmpty());
}
