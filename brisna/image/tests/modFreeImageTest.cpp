#include "brisna/image/modFreeImage.h"

#include "controls/PersistentSurface.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace image_fixtures;

class PaintToPictureBox : public testing_support::TempHome {};

} // namespace

TEST_F(PaintToPictureBox, PaintsOneToOneAndSizesTheBox)
{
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
    EXPECT_FALSE(brisna::PaintToPictureBox(writeFile("tekst.psd", "8BPS\n"), &boks, 0, 0));
    EXPECT_FALSE(brisna::PaintToPictureBox(root() + "/borte.pcx", &boks, 0, 0));
    EXPECT_EQ(boks.size(), QSize(5, 5));
    EXPECT_TRUE(svar->questions().isEmpty());
}

TEST_F(PaintToPictureBox, RenderDibTellsWhatItCouldNotGet)
{
    const QString png = writeFile("hode.png", Encoded(Quarters(30, 20), "png"));
    const struct {
        const char* hva;
        platform::FreeImageBitmap dib;
        const char* melding;
        QSize boks;
    } tilfeller[] = {
        {"tomt bilde", platform::FreeImageBitmap(), "RenderDIB: Could not get the bitmap's width", {5, 5}},
        {"uten punkter",
         platform::FreeImageBitmap::Load(platform::FiPng, png, platform::FiLoadNoPixels),
         "RenderDIB: Could not get the DIB's bits",
         {30, 20}},
    };
    for (const auto& t : tilfeller) {
        platform::ScopedDialogAnswerer svar;
        QWidget boks;
        boks.resize(5, 5);
        EXPECT_FALSE(brisna::RenderDIB(t.dib, &boks)) << t.hva;
        ASSERT_EQ(svar->questions().size(), 1) << t.hva;
        EXPECT_EQ(svar->questions().at(0).text, t.melding);
        EXPECT_EQ(svar->questions().at(0).title, "RenderDIB Error");
        EXPECT_EQ(svar->questions().at(0).style, platform::vbOKOnly);
        EXPECT_EQ(boks.size(), t.boks) << t.hva;
    }
}
