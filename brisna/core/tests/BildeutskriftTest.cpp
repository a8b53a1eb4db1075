/*
 * Checks where a picture is placed on a sheet, and what a print run of pictures leaves behind. The
 * placing is pure arithmetic and runs from a table of sizes. The print runs go through the real
 * print call with the dialogs answered in advance, and the PDF files that come out are read back
 * for their page sizes and pictures. Program state, window hooks and printer are shared by the
 * whole process, so the fixture resets them around each test; a test changes them after that and
 * before it prints.
 */
#include "brisna/core/Bildeutskrift.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/tests/FalskHovedvindu.h"

#include "platform/files/PathCodec.h"
#include "platform/print/VbPrinter.h"
#include "platform/testing/DecoderStandIn.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/PdfReader.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using testing_support::PdfPageSizes;
using testing_support::PdfPictures;

// One row of the placing table: the picture's size, the printable area, the two choices and the
// expected outcome, with lengths in millimetres. When skip is true, the three last numbers are not
// compared.
struct Plassering {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* navn;
    double W, H, bredde, hoyde;
    bool tilpass, midtstill;
    bool skip;
    double divisor, x, y;
};

class PlasserBildeTest : public testing::TestWithParam<Plassering> {};

TEST_P(PlasserBildeTest, TheSmallestDivisorThatLeavesTenMillimetres)
{
    const Plassering& p = GetParam();
    const brisna::Bildeplass plass =
        brisna::PlasserBilde(p.W, p.H, p.bredde, p.hoyde, p.tilpass, p.midtstill);
    ASSERT_EQ(plass.skip, p.skip);
    // Skipped rows carry divisor 0, so the divisions below must not be reached.
    if (p.skip)
        return;
    EXPECT_NEAR(plass.divisor, p.divisor, 1e-9);
    EXPECT_NEAR(plass.bredde, p.W / p.divisor, 1e-9);
    // The small addition lets a picture that fills the limit exactly pass despite rounding, such
    // as 18000 / 100 = 180 on a width of 190.
    EXPECT_LE(plass.bredde, p.bredde - 10 + 1e-9);
    EXPECT_LE(plass.hoyde, p.hoyde - 10 + 1e-9);
    EXPECT_NEAR(plass.x, p.x, 1e-6);
    EXPECT_NEAR(plass.y, p.y, 1e-6);
}

// The fitted rows show divisors in thousandths: 100 / 0.556 is 179.9 and stays within 180, while
// 100 / 0.555 would be 180.2. Centring uses the whole printable area, (190 - 100) / 2 = 45 and
// (277 - 50) / 2 = 113.5. The limit of a hundred falls between 18000, which gives exactly 180, and
// 18001, which gives 180.01 and is skipped.
INSTANTIATE_TEST_SUITE_P(
    Ark, PlasserBildeTest,
    testing::Values(
        Plassering{"OwnSizeWhenItFits", 100, 50, 190, 277, false, false, false, 1.0, 10, 10},
        Plassering{"FittedAsLargeAsTheReserveAllows", 100, 50, 190, 277, true, false, false, 0.556, 10, 10},
        Plassering{"FittedInLandscape", 100, 50, 277, 190, true, false, false, 0.375, 10, 10},
        Plassering{"ShrunkWhenTooLargeForItsOwnSize", 360, 100, 190, 277, false, false, false, 2.0, 10, 10},
        Plassering{"CentredOnThePrintableArea", 100, 50, 190, 277, false, true, false, 1.0, 45, 113.5},
        Plassering{"AHundredTimesIsTheMost", 18000, 100, 190, 277, false, false, false, 100.0, 10, 10},
        Plassering{"MoreThanAHundredTimesIsSkipped", 18001, 100, 190, 277, false, false, true, 0, 0, 0},
        Plassering{"NoRoomAtAll", 100, 50, 10, 10, false, false, true, 0, 0, 0}),
    [](const testing::TestParamInfo<Plassering>& info) { return std::string(info.param.navn); });

class SkrivUtBilderTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        platform::PrinterReset();
        // The print options window, closed as it opens: the stored options stand.
        brisna::Vinduer().Utskriftsvalg.apne = [](brisna::iHovedvindu&) {};
        pdf_ = path(QStringLiteral("ut/bilder.pdf"));
    }
    void TearDown() override
    {
        // Puts every window hook back, because a test may have set one that refers to its own
        // local variables, which are gone by now.
        brisna::Vinduer() = brisna::BrisnaVinduer();
        platform::PrinterReset();
        TempHome::TearDown();
    }

    // A PNG of the pixel size that tells 254 dpi, so 10 pixels are 1 mm.
    QString Bilde(const QString& navn, int bredde, int hoyde)
    {
        QImage bilde(bredde, hoyde, QImage::Format_RGB32);
        bilde.fill(Qt::darkGreen);
        // 10000 dots per metre are 10 per millimetre, so a picture of 1000 × 500 pixels measures
        // 100 × 50 mm in the tests below.
        bilde.setDotsPerMeterX(10000);
        bilde.setDotsPerMeterY(10000);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(bilde.save(&buffer, "PNG"));
        return writeFile(navn, png);
    }

    // The PDF of the n-th print job of the run.
    QString Jobb(int n) const
    {
        // The first job has the chosen name and later ones a number before the extension:
        // "bilder.pdf", then "bilder (2).pdf". The 4 is the length of ".pdf".
        return n == 1 ? pdf_ : pdf_.left(pdf_.size() - 4) + QStringLiteral(" (%1).pdf").arg(n);
    }

    void SkrivUt(const QStringList& bilder)
    {
        platform::ScopedDialogAnswerer svar;
        // One print answer serves the whole list, however many pictures it holds.
        svar->answerPrint(testing_support::PrintToPdf(pdf_));
        brisna::SkrivUtBilder(hoved_, nullptr, bilder);
        EXPECT_EQ(svar->unanswered(), 0);
    }

    static bool Liggende(const QSizeF& side) { return side.width() > side.height(); }

    brisna_test::FalskHovedvindu hoved_;
    QString pdf_;
};

TEST_F(SkrivUtBilderTest, EachPictureIsAJobOfItsOwnWithItsOwnOrientation)
{
    SkrivUt({Bilde("bred.png", 1000, 500), Bilde("hoy.png", 500, 1000), Bilde("kvadrat.png", 400, 400)});
    // The square picture is expected in landscape; only one that is higher than wide turns the
    // page upright.
    const bool ventetLiggende[3] = {true, false, true};
    for (int n = 1; n <= 3; ++n) {
        const auto sider = PdfPageSizes(Jobb(n));
        // Stops the test here, since reading sider[0] from an empty list would not be valid.
        ASSERT_EQ(sider.size(), 1) << n;
        EXPECT_EQ(Liggende(sider[0]), ventetLiggende[n - 1]) << n;
    }
    // A fourth file would mean that some picture gave more than one job.
    EXPECT_FALSE(QFile::exists(Jobb(4)));
    EXPECT_FALSE(brisna::Tilstand().UtskriftAvbryt);
}

TEST_F(SkrivUtBilderTest, AtItsOwnSizeAPictureKeepsItsMillimetres)
{
    SkrivUt({Bilde("bred.png", 1000, 500)});
    const auto bilder = PdfPictures(Jobb(1));
    ASSERT_EQ(bilder.size(), 1);
    EXPECT_NEAR(bilder[0].widthMm(), 100, 0.5);
    EXPECT_NEAR(bilder[0].heightMm(), 50, 0.5);
}

TEST_F(SkrivUtBilderTest, FittedAPictureFillsThePageLessTheReserve)
{
    brisna::Tilstand().UtskriftTilpass = true;
    SkrivUt({Bilde("bred.png", 1000, 500)});
    const auto bilder = PdfPictures(Jobb(1));
    ASSERT_EQ(bilder.size(), 1);
    // Landscape A4 with 10 mm margins: 277 × 190 mm printable, 267 × 180 mm for the picture.
    EXPECT_NEAR(bilder[0].widthMm(), 267, 0.6);
    // The picture is twice as wide as high, so the width sets the limit and the height is 267 / 2.
    // The tolerance leaves room for a divisor in thousandths: 0.375 gives 266.7 × 133.3 mm.
    EXPECT_NEAR(bilder[0].heightMm(), 133.5, 0.6);
}

TEST_F(SkrivUtBilderTest, AnUndecodablePictureGivesNoPageAndTheNextOnePrints)
{
    const QString odelagt = writeFile(QStringLiteral("odelagt.jpg"), QByteArray("ikke et bilde", 13));
    SkrivUt({odelagt, Bilde("hoy.png", 500, 1000)});
    const auto sider = PdfPageSizes(Jobb(1));
    ASSERT_EQ(sider.size(), 1);
    // An upright page shows that the job came from the second picture. It has the first job's
    // name, so the broken one used up no number.
    EXPECT_FALSE(Liggende(sider[0]));
    EXPECT_FALSE(QFile::exists(Jobb(2)));
}

// The FreeImage kinds print at their own resolution through the decoding process; one whose
// decoding process dies on it gives no page, and the next one prints.
TEST_F(SkrivUtBilderTest, APictureThatEndsItsDecoderGivesNoPageAndTheNextOnePrints)
{
    // Kept as a named local so that it stays in force until the printing is over.
    const testing_support::ScopedCrashingDecoder standIn;
    QImage bilde(1000, 500, QImage::Format_RGB32);
    bilde.fill(Qt::darkGreen);
    // Both files hold the same picture, so a difference between them cannot come from the image
    // data.
    SkrivUt({writeFile(QStringLiteral("krasj.pcx"), image_fixtures::Pcx(bilde, 254)),
             writeFile(QStringLiteral("bred.pcx"), image_fixtures::Pcx(bilde, 254))});
    const auto bilder = PdfPictures(Jobb(1));
    ASSERT_EQ(bilder.size(), 1);
    EXPECT_NEAR(bilder[0].widthMm(), 100, 0.5);
    EXPECT_NEAR(bilder[0].heightMm(), 50, 0.5);
    EXPECT_FALSE(QFile::exists(Jobb(2)));
}

TEST_F(SkrivUtBilderTest, APictureNamedInLatin1Prints)
{
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the escape before it. The bytes e5 and e6 are not valid UTF-8 here, which is why the name
    // goes through DecodeFileName.
    const QString navn = platform::DecodeFileName(QByteArray("bl\xe5"
                                                             "b\xe6r.png"));
    SkrivUt({Bilde(navn, 300, 200)});
    EXPECT_EQ(PdfPictures(Jobb(1)).size(), 1);
}

TEST_F(SkrivUtBilderTest, APrintAfterATextPreviewStillPrints)
{
    brisna::Tilstand().VisningTekst = true;
    SkrivUt({Bilde("bred.png", 1000, 500)});
    EXPECT_EQ(PdfPictures(Jobb(1)).size(), 1);
}

TEST_F(SkrivUtBilderTest, CancelInThePrintDialogPrintsNothing)
{
    // Does not use SkrivUt, which would answer the dialog with a PDF printer.
    platform::ScopedDialogAnswerer svar;
    svar->answerCancel();
    brisna::SkrivUtBilder(hoved_, nullptr, {Bilde("bred.png", 1000, 500)});
    // Exactly one question: after the cancel the run asks nothing more.
    EXPECT_EQ(svar->questions().size(), 1);
    EXPECT_FALSE(QFile::exists(Jobb(1)));
}

TEST_F(SkrivUtBilderTest, TheOptionsWindowDecidesAndItsCancelStopsTheRun)
{
    struct Valg {
        qint16 retning;
        bool avbryt;
        bool skrevet;
        bool liggende;
    };
    // The square picture prints in landscape by itself, so the upright page in the first row can
    // only come from the option. The third row cancels, and its liggende is not compared.
    for (const Valg& v :
         {Valg{1, false, true, false}, Valg{2, false, true, true}, Valg{0, true, false, false}}) {
        int apnet = 0;
        // Replaces the fixture's hook and refers to locals of this pass; the next pass sets a new
        // one.
        brisna::Vinduer().Utskriftsvalg.apne = [&](brisna::iHovedvindu&) {
            ++apnet;
            brisna::Tilstand().UtskriftRetning = v.retning;
            brisna::Tilstand().UtskriftAvbryt = v.avbryt;
        };
        // Removes the file of the pass before, which would otherwise make the cancelled pass look
        // printed.
        QFile::remove(Jobb(1));
        SkrivUt({Bilde("kvadrat.png", 400, 400)});
        EXPECT_EQ(apnet, 1);
        ASSERT_EQ(QFile::exists(Jobb(1)), v.skrevet) << v.retning;
        if (v.skrevet) {
            EXPECT_EQ(Liggende(PdfPageSizes(Jobb(1)).value(0)), v.liggende) << v.retning;
        }
        // Holds after the cancelled pass too: the run must clear the flag, or the cancel would
        // linger into the next print.
        EXPECT_FALSE(brisna::Tilstand().UtskriftAvbryt);
    }
}

} // namespace
