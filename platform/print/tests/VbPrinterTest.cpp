/*
 * Prints small jobs through VbPrinter into PDF files in a temporary folder, then reads the files
 * back to check where words and pictures landed and which file a job went to. TilPdf() points the
 * printer at a file and starts a run; EndDoc() must finish the job before the PDF is read. Scale,
 * cursor and page number are checked on the printer itself. PDF positions count from the edge of
 * the paper and printer positions from the margins, so expected values add 10 mm.
 */
#include "platform/print/VbPrinter.h"

#include "platform/testing/PdfReader.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"

#include <QFile>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

using platform::VbPrinter;
using testing_support::PdfWords;

class VbPrinterTest : public testing_support::TempHome {
protected:
    // A printer writing to `navn` in the test's folder, A4 with 10 mm margins.
    QString TilPdf(VbPrinter& skriver, const QString& navn)
    {
        const QString pdf = path(navn);
        testing_support::PrintToPdf(pdf)(skriver.device());
        // The output file is set before StartRun(), because a run begins on the file the device
        // has been given.
        skriver.StartRun();
        return pdf;
    }

    // Finds the first word that equals the text exactly, or null if the page has none. The pointer
    // goes into the caller's list, so that list must outlive it.
    static const testing_support::PdfWord* Ord(const QList<testing_support::PdfWord>& side,
                                               const QString& tekst)
    {
        for (const auto& ord : side)
            if (ord.text == tekst)
                return &ord;
        return nullptr;
    }
};

// PDF lengths are in points, 72 to the inch: 10 mm is about 28.3 points.
constexpr double PunkterPerMm = 72.0 / 25.4;

TEST_F(VbPrinterTest, ScalesMeasureThePrintableArea)
{
    VbPrinter skriver;
    TilPdf(skriver, QStringLiteral("a.pdf"));
    struct Skala {
        int modus;
        double bredde;
        double hoyde;
    };
    // 190 × 277 mm in each unit; characters are 120 twips across and 240 down.
    const double twipsBredde = 190 / 25.4 * 1440, twipsHoyde = 277 / 25.4 * 1440;
    for (const Skala& s :
         {Skala{platform::vbMillimeters, 190, 277}, Skala{platform::vbTwips, twipsBredde, twipsHoyde},
          Skala{platform::vbCharacters, twipsBredde / 120, twipsHoyde / 240},
          Skala{platform::vbCentimeters, 19, 27.7}}) {
        skriver.setScaleMode(s.modus);
        // The tolerance is relative because the units differ so much in size: 0.38 on 190 mm, but
        // about 21.5 on 10772 twips.
        EXPECT_NEAR(skriver.ScaleWidth(), s.bredde, s.bredde / 500) << s.modus;
        EXPECT_NEAR(skriver.ScaleHeight(), s.hoyde, s.hoyde / 500) << s.modus;
    }
    // Turning the sheet swaps its sides, so the width becomes the former height of 277 mm.
    skriver.setOrientation(platform::vbPRORLandscape);
    skriver.setScaleMode(platform::vbMillimeters);
    EXPECT_NEAR(skriver.ScaleWidth(), 277, 0.5);
}

TEST_F(VbPrinterTest, TextStandsWhereCurrentXAndYSayAndLinesMoveDown)
{
    VbPrinter skriver;
    const QString pdf = TilPdf(skriver, QStringLiteral("tekst.pdf"));
    skriver.setScaleMode(platform::vbMillimeters);
    skriver.setFontName(QStringLiteral("Arial"));
    skriver.setFontSize(12);
    skriver.setCurrentX(50);
    skriver.setCurrentY(20);
    const double linje = skriver.TextHeight(QStringLiteral("X"));
    skriver.Print(QStringLiteral("Første\nAndre"));
    // Print() ends its last line too: two lines of text move Y by two line heights, and X returns
    // to the margin.
    EXPECT_EQ(skriver.CurrentX(), 0);
    EXPECT_NEAR(skriver.CurrentY(), 20 + 2 * linje, 1e-9);
    skriver.Print(QStringLiteral("Tredje"));
    skriver.EndDoc();

    const auto sider = PdfWords(pdf);
    ASSERT_EQ(sider.size(), 1);
    const auto* forste = Ord(sider[0], QStringLiteral("Første"));
    const auto* andre = Ord(sider[0], QStringLiteral("Andre"));
    const auto* tredje = Ord(sider[0], QStringLiteral("Tredje"));
    ASSERT_TRUE(forste && andre && tredje);
    // 50 mm from the margin is 60 mm from the edge, about 170 points. CurrentX applies to the
    // first line alone; the second starts at the margin.
    EXPECT_NEAR(forste->x, (10 + 50) * PunkterPerMm, 1.5);
    EXPECT_NEAR(andre->x, 10 * PunkterPerMm, 1.5);
    EXPECT_NEAR(andre->y - forste->y, linje * PunkterPerMm, 0.5);
    EXPECT_NEAR(tredje->y - andre->y, linje * PunkterPerMm, 0.5);
}

// The labels take one or two tabs, yet the words after them must start in one column. Label widths
// change with the font, so three fonts are tried.
TEST_F(VbPrinterTest, TabsAlignLabelsOfDifferentLengths)
{
    struct Skrift {
        const char* navn;
        double storrelse;
        bool fet;
    };
    for (const Skrift& f :
         {Skrift{"MS Sans Serif", 8, true}, Skrift{"MS Sans Serif", 8, false}, Skrift{"Arial", 10, false}}) {
        VbPrinter skriver;
        const QString pdf = TilPdf(skriver, QStringLiteral("tab.pdf"));
        skriver.setScaleMode(platform::vbCharacters);
        skriver.setFontName(QString::fromLatin1(f.navn));
        skriver.setFontSize(f.storrelse);
        skriver.setFontBold(f.fet);
        skriver.Print(QStringLiteral("Antall:\t\tEn\nDato:\t\tTre\nTidspunkt:\tTo\nMerkede:\tFire"));
        skriver.EndDoc();
        const auto sider = PdfWords(pdf);
        ASSERT_EQ(sider.size(), 1);
        const auto* en = Ord(sider[0], QStringLiteral("En"));
        ASSERT_TRUE(en);
        for (const char* tekst : {"To", "Tre", "Fire"}) {
            const auto* ord = Ord(sider[0], QString::fromLatin1(tekst));
            ASSERT_TRUE(ord) << tekst;
            EXPECT_NEAR(ord->x, en->x, 0.5) << tekst << " " << f.navn << " " << f.fet;
        }
    }
}

TEST_F(VbPrinterTest, NewPageAndPageNumbers)
{
    VbPrinter skriver;
    const QString pdf = TilPdf(skriver, QStringLiteral("sider.pdf"));
    skriver.Print(QStringLiteral("En"));
    EXPECT_EQ(skriver.Page(), 1);
    skriver.NewPage();
    EXPECT_EQ(skriver.Page(), 2);
    EXPECT_EQ(skriver.CurrentY(), 0);
    skriver.Print(QStringLiteral("To"));
    skriver.EndDoc();
    // With the job ended there is no current page, which reads as 0.
    EXPECT_EQ(skriver.Page(), 0);
    EXPECT_EQ(testing_support::PdfPageSizes(pdf).size(), 2);
}

TEST_F(VbPrinterTest, EachJobOfARunGoesToItsOwnFile)
{
    VbPrinter skriver;
    const QString pdf = TilPdf(skriver, QStringLiteral("jobb.pdf"));
    for (const char* tekst : {"En", "To", "Tre"}) {
        skriver.Print(QString::fromLatin1(tekst));
        skriver.EndDoc();
    }
    EXPECT_TRUE(testing_support::PdfText(pdf).contains(QStringLiteral("En")));
    EXPECT_TRUE(testing_support::PdfText(path("jobb (2).pdf")).contains(QStringLiteral("To")));
    EXPECT_TRUE(testing_support::PdfText(path("jobb (3).pdf")).contains(QStringLiteral("Tre")));
    // The next run starts on the chosen file again.
    EXPECT_EQ(skriver.device().outputFileName(), pdf);
    skriver.StartRun();
    skriver.Print(QStringLiteral("Fire"));
    skriver.EndDoc();
    EXPECT_TRUE(testing_support::PdfText(pdf).contains(QStringLiteral("Fire")));
    // A fourth file would mean that the numbering had gone on from the previous run.
    EXPECT_FALSE(QFile::exists(path("jobb (4).pdf")));
}

// The picture is twice as wide as it is high but its rectangle four times, so keeping the
// proportions would fail here.
TEST_F(VbPrinterTest, PicturesAreStretchedIntoTheirRectangle)
{
    VbPrinter skriver;
    const QString pdf = TilPdf(skriver, QStringLiteral("bilde.pdf"));
    skriver.setScaleMode(platform::vbMillimeters);
    QImage bilde(200, 100, QImage::Format_RGB32);
    bilde.fill(Qt::red);
    // 100 and 200 dots per inch, which the PDF tools read back exactly.
    skriver.PaintPicture(bilde, 10, 10, 50.8, 12.7);
    skriver.EndDoc();
    const auto bilder = testing_support::PdfPictures(pdf);
    ASSERT_EQ(bilder.size(), 1);
    EXPECT_NEAR(bilder[0].widthMm(), 50.8, 0.1);
    EXPECT_NEAR(bilder[0].heightMm(), 12.7, 0.1);
}

TEST_F(VbPrinterTest, AnUnwritableFileIsAPrinterError)
{
    VbPrinter skriver;
    // The folder does not exist, so the file cannot be created. Print() and EndDoc() both stand in
    // the try block, as either may report it.
    testing_support::PrintToPdf(root() + QStringLiteral("/finnes/ikke/mappe.pdf"))(skriver.device());
    try {
        skriver.Print(QStringLiteral("Tekst"));
        skriver.EndDoc();
        FAIL() << "no error";
    } catch (const platform::VbError& feil) {
        EXPECT_EQ(feil.number(), 482);
    }
}

} // namespace
