/*
 * Prints the list report through the File menu and reads back the PDF it ends up in. A test starts
 * Brisna in a generated folder, may mark some rows, and calls the print helper, which answers the
 * print dialog, sends the output to the PDF and notes whether a selection was offered. The result
 * is then checked either as plain text per page or as words with their places on the page. The
 * dialog answer has to be in place before the menu item is chosen, since the dialog opens within
 * that command.
 */
#include "brisna/main/tests/Filkommandostart.h"

#include "brisna/core/modBrisna.h"

#include "controls/zqCheckBox.h"

#include "platform/print/VbPrinter.h"
#include "platform/testing/PdfReader.h"

#include <QRegularExpression>

namespace {

using testing_support::PdfWord;

class frmBrisnaRapportTest : public brisna_test::Filkommandostart {
protected:
    void SetUp() override
    {
        Filkommandostart::SetUp();
        // The printer is reset both before and after each test, so that the PDF output chosen in
        // one does not carry over to the next.
        platform::PrinterReset();
        pdf_ = path(QStringLiteral("utskrift/rapport.pdf"));
    }
    void TearDown() override
    {
        platform::PrinterReset();
        Filkommandostart::TearDown();
    }

    // `antall` files "fil000.txt", ... of growing sizes.
    static filejob_tests::Tree Filer(int antall)
    {
        filejob_tests::Tree filer;
        // File n holds n + 1 bytes and its number is padded to three digits: n = 7 gives
        // fil007.txt with 8 bytes. The row count of the long report relies on the three digits.
        for (int n = 0; n < antall; ++n)
            filer.insert(QStringLiteral("fil%1.txt").arg(n, 3, 10, QChar(u'0')), QByteArray(n + 1, 'x'));
        return filer;
    }

    // Prints the report through the File menu; what the print dialog was asked.
    platform::DialogQuestion SkrivRapport(bool bareValgte = false)
    {
        platform::ScopedDialogAnswerer svar;
        QPrinter::PrintRange tilbudt = QPrinter::AllPages;
        // This runs while the menu command waits for its dialog, so the locals it captures by
        // reference are still alive.
        svar->answerPrint([&](QPrinter& skriver) {
            // Read before anything else touches the printer, since the range set further down
            // replaces the one that was offered.
            tilbudt = skriver.printRange();
            testing_support::PrintToPdf(pdf_)(skriver);
            // Set in both cases. When two or more rows are marked the offered range is the
            // selection, and the whole list is printed because it is chosen here.
            skriver.setPrintRange(bareValgte ? QPrinter::Selection : QPrinter::AllPages);
        });
        EXPECT_TRUE(Velg(QStringLiteral("mnuFilRapport")));
        EXPECT_EQ(svar->unanswered(), 0);
        tilbudtUtvalg_ = tilbudt == QPrinter::Selection;
        // Gives an empty question instead of failing when no dialog was opened.
        return svar->questions().value(0);
    }

    // A form feed ends each page in the extracted text; the empty part after the last one is
    // dropped so that the size is the number of pages.
    QStringList Sider() const { return testing_support::PdfText(pdf_).split(u'\f', Qt::SkipEmptyParts); }

    // Finds the first word that equals the text exactly, or null. The pointer goes into the list
    // passed in and is valid as long as that list lives unchanged.
    static const PdfWord* Ord(const QList<PdfWord>& side, const QString& tekst)
    {
        for (const PdfWord& ord : side)
            if (ord.text == tekst)
                return &ord;
        return nullptr;
    }

    QString pdf_;
    // Overwritten by each SkrivRapport, so it tells about the latest print.
    bool tilbudtUtvalg_ = false;
};

TEST_F(frmBrisnaRapportTest, AOnePageReportHasItsTitleHeaderRowsAndVersion)
{
    brisna::frmBrisna& v = StartI(QStringLiteral("rapport"), Filer(3));
    const platform::DialogQuestion sporsmal = SkrivRapport();
    EXPECT_EQ(sporsmal.kind, platform::DialogQuestion::Print);
    const QStringList sider = Sider();
    ASSERT_EQ(sider.size(), 1);
    const QString& side = sider[0];
    EXPECT_TRUE(side.contains(QStringLiteral("Innhold i listen ") + v.Faner().chkFaneA(0)->Caption()))
        << qPrintable(side);
    for (const char* ord : {"Filnavn", "Egen", "Størrelse", "Endret", "Attr", "fil000.txt", "fil002.txt",
                            "Antall:", "Dato:", "Tidspunkt:"})
        EXPECT_TRUE(side.contains(QString::fromUtf8(ord))) << ord;
    EXPECT_TRUE(side.contains(QStringLiteral("Brisna ") + brisna::Versjon()));
    // A report of one page has no page number, and without two marked rows there is no line for
    // the marked ones.
    EXPECT_FALSE(side.contains(QStringLiteral("Side ")));
    EXPECT_FALSE(side.contains(QStringLiteral("Merkede:")));
}

TEST_F(frmBrisnaRapportTest, ALongListBreaksIntoNumberedPagesAndKeepsTheSummaryTogether)
{
    // With 130 rows the report takes three pages, so there is a middle page that is neither first
    // nor last.
    StartI(QStringLiteral("lang"), Filer(130));
    SkrivRapport();
    const QStringList sider = Sider();
    ASSERT_EQ(sider.size(), 3) << sider.size();
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(sider[n].contains(QStringLiteral("Side %1").arg(n + 1))) << n;
    // The version stands with the summary on the last page; a report of a single page has it there
    // because that page is also the last.
    EXPECT_FALSE(sider[0].contains(QStringLiteral("Brisna ") + brisna::Versjon()));
    EXPECT_TRUE(sider[2].contains(QStringLiteral("Brisna ") + brisna::Versjon()));
    EXPECT_TRUE(sider[2].contains(QStringLiteral("Antall:")));
    EXPECT_TRUE(sider[2].contains(QStringLiteral("Tidspunkt:")));
    // Continuation pages have no title and no column header; every row is printed once.
    EXPECT_FALSE(sider[1].contains(QStringLiteral("Innhold i listen")));
    EXPECT_FALSE(sider[1].contains(QStringLiteral("Filnavn")));
    const QString alt = sider.join(QString());
    // The pages are joined before counting, so a row lost at a page break or printed on both sides
    // of it changes the sum.
    EXPECT_EQ(alt.count(QRegularExpression(QStringLiteral("fil\\d{3}\\.txt"))), 130);
}

TEST_F(frmBrisnaRapportTest, NarrowColumnsPrintAtTheirMinimumWidths)
{
    StartI(QStringLiteral("smal"), Filer(2));
    // All five columns are made narrower than the report allows, so the places measured below come
    // from its own minimum widths and not from the list.
    for (int n = 0; n < 5; ++n)
        liste_->SetColumnWidth(n, 8);
    SkrivRapport();
    const auto sider = testing_support::PdfWords(pdf_);
    ASSERT_EQ(sider.size(), 1);
    const PdfWord* filnavn = Ord(sider[0], QStringLiteral("Filnavn"));
    const PdfWord* egen = Ord(sider[0], QStringLiteral("Egen"));
    const PdfWord* storrelse = Ord(sider[0], QStringLiteral("Størrelse"));
    const PdfWord* attr = Ord(sider[0], QStringLiteral("Attr"));
    // The words are dereferenced below, so a heading that is missing must stop the test here.
    ASSERT_TRUE(filnavn && egen && storrelse && attr);
    // A character is 120 twips, 6 points, across; widths 12, 5, 13, 9 and 5 characters.
    EXPECT_NEAR(egen->x - filnavn->x, 12 * 6, 1);
    // The column begins after 12 + 5 characters, at 102 points, and the heading stands 4.5
    // characters into it: 21.5 × 6 = 129 points.
    EXPECT_NEAR(storrelse->x - filnavn->x, (12 + 5 + 4.5) * 6, 1);
    // Four columns of 12, 5, 13 and 9 characters come before it, 234 points, and the heading
    // stands 2 characters in: 41 × 6 = 246 points.
    EXPECT_NEAR(attr->x - filnavn->x, (12 + 5 + 13 + 9 + 2) * 6, 1);
}

TEST_F(frmBrisnaRapportTest, SelectionIsOfferedFromTwoMarkedRowsAndMarkedRowsAreSummed)
{
    struct Tilfelle {
        int merket;
        bool tilbudt;
        bool merkede;
    };
    // One and two marked rows are the two sides of the limit: one gives neither the offer nor the
    // sum, two give both.
    for (const Tilfelle& t : {Tilfelle{1, false, false}, Tilfelle{2, true, true}}) {
        // Each round starts in a folder of its own, named after the number of marked rows.
        StartI(QStringLiteral("merket%1").arg(t.merket), Filer(4));
        QStringList stier;
        for (int n = 0; n < t.merket; ++n)
            stier << mappe_ + QStringLiteral("/fil%1.txt").arg(n, 3, 10, QChar(u'0'));
        Merk(stier);
        SkrivRapport();
        EXPECT_EQ(tilbudtUtvalg_, t.tilbudt) << t.merket;
        const QString side = Sider().value(0);
        EXPECT_EQ(side.contains(QStringLiteral("Merkede:")), t.merkede) << t.merket;
        // All rows are printed when the whole list is chosen.
        EXPECT_TRUE(side.contains(QStringLiteral("fil003.txt"))) << t.merket;
    }
}

TEST_F(frmBrisnaRapportTest, OnlyTheSelectedRowsWhenTheUserKeepsTheSelection)
{
    StartI(QStringLiteral("utvalg"), Filer(4));
    // The two rows in the middle are marked, so there is an unmarked row on each side that must
    // stay out.
    Merk({mappe_ + QStringLiteral("/fil001.txt"), mappe_ + QStringLiteral("/fil002.txt")});
    SkrivRapport(true);
    const QString side = Sider().value(0);
    EXPECT_TRUE(side.contains(QStringLiteral("fil001.txt")));
    EXPECT_TRUE(side.contains(QStringLiteral("fil002.txt")));
    EXPECT_FALSE(side.contains(QStringLiteral("fil000.txt")));
    EXPECT_FALSE(side.contains(QStringLiteral("fil003.txt")));
}

TEST_F(frmBrisnaRapportTest, ALatin1NameIsPrinted)
{
    filejob_tests::Tree filer;
    // The literal is split because b is a hexadecimal digit: written in one piece, the escape
    // would go on into it and no longer mean the byte E5. The r after E6 is no such digit, so no
    // split is needed there.
    filer.insert(Navn(QByteArray("bl\xe5"
                                 "b\xe6r.txt")),
                 QByteArray("x"));
    StartI(QStringLiteral("latin1"), filer);
    SkrivRapport();
    // The ending shows that the row reached the page; how the two Latin-1 letters are drawn is not
    // compared.
    EXPECT_TRUE(Sider().value(0).contains(QStringLiteral(".txt")));
}

TEST_F(frmBrisnaRapportTest, CancelPrintsNothingAndAPrinterFaultIsTold)
{
    StartI(QStringLiteral("avbryt"), Filer(2));
    {
        platform::ScopedDialogAnswerer svar;
        // The dialog is asked once and cancelled. The block ends this answerer before the next one
        // is set up, so the two counts of questions stay apart.
        svar->answerCancel();
        EXPECT_TRUE(Velg(QStringLiteral("mnuFilRapport")));
        EXPECT_EQ(svar->questions().size(), 1);
    }
    EXPECT_FALSE(QFile::exists(pdf_));
    platform::ScopedDialogAnswerer svar;
    // The path lies in folders the test has not made, so printing fails after the dialog is
    // accepted.
    svar->answerPrint(testing_support::PrintToPdf(root() + QStringLiteral("/finnes/ikke/rapport.pdf")));
    svar->answerMessage(platform::vbOK);
    EXPECT_TRUE(Velg(QStringLiteral("mnuFilRapport")));
    // The print dialog comes first and the message second; the size must be right before the
    // second one is read.
    ASSERT_EQ(svar->questions().size(), 2);
    EXPECT_EQ(
        svar->questions()[1].text,
        QStringLiteral("Det oppstod en feil ved forsøk på utskrift, sjekk at skriver og skriverdrivere er "
                       "riktig installert."));
}

} // namespace
