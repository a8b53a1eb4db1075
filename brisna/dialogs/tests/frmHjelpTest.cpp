/*
 * Tests the help window on pages written to a temporary help folder, and at the end on the
 * program's own pages. A page is text with marks in it: "#Title#" gives the banner its title, and
 * "{word{7}" puts the word in the index with "{7}" as the place to jump to. Most tests write
 * pages, open the window through the help opener and drive it by mouse and keyboard, then read the
 * banner, lists, text cursor or painted text. Only one help window exists at a time, so pages must
 * be written before it opens and it is deleted after each test.
 */
#include "brisna/dialogs/frmHjelp.h"
#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/dialogs/HjelpIndeks.h"
#include "brisna/dialogs/tests/Hjelpsider.h"

#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"

#include "platform/rtf/RtfReader.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/PaintedText.h"
#include "platform/text/DataText.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_hjelp_test {

namespace {

using brisna::frmHjelp;
using brisna::Tilstand;
using platform::DialogQuestion;

// What the help window needs of the main window: an owner.
class Hovedvindu : public brisna_test::FalskHovedvindu {
public:
    QWidget* Eier() override { return &eier; }

    // Public, so a test can also pass it as the owner when it shows the window itself.
    QWidget eier;
};

// Receives the addresses the window hands the desktop to open.
class Nettleser : public QObject {
    Q_OBJECT
public:
    // The addresses in the order they came, so a test can check that a link was opened exactly
    // once.
    QList<QUrl> apnet;
public slots:
    // setUrlHandler finds this slot by its name, so a new name must also be changed in the string
    // there.
    void apne(const QUrl& url) { apnet.append(url); }
};

class frmHjelpTest : public brisna_test::Hjelpsider {
protected:
    void TearDown() override
    {
        // Deletes the window while its owner in hoved_ still exists; deleting null when none is
        // open does nothing.
        delete frmHjelp::Apen();
        // A window closed during the test may be waiting for deleteLater. Handling those events
        // here finishes it before the folder it read from is taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The clipboard belongs to the whole process, so text copied here would be seen by later
        // tests.
        QApplication::clipboard()->clear();
        Hjelpsider::TearDown();
    }

    // Opens the window at a page as the help opener does, modeless.
    frmHjelp& Apne(const QString& side, const QString& finnOrd = {}, bool visIndeks = false)
    {
        // The fourth value asks for a modeless window. A modal one would not return here until it
        // was closed.
        brisna::HjelpApner().apne(hoved_, {Tilstand().HlpMappe + side, finnOrd, visIndeks, false, nullptr});
        frmHjelp& hjelp = *frmHjelp::Apen();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&hjelp));
        return hjelp;
    }

    template <typename T> static T* Finn(frmHjelp& hjelp, const QString& navn)
    {
        T* kontroll = hjelp.findChild<T*>(navn);
        EXPECT_NE(kontroll, nullptr) << navn.toStdString();
        return kontroll;
    }

    // The top buttons by number: 0 topics, 1 print, 2 copy, 3 index, 4 search in the whole help.
    static zqTButton* Knapp(frmHjelp& hjelp, int n)
    {
        return Finn<zqTButton>(hjelp, QStringLiteral("zqbTopp(%1)").arg(n));
    }

    static void Klikk(QWidget* kontroll)
    {
        QTest::mouseClick(kontroll, Qt::LeftButton, {}, kontroll->rect().center());
    }

    static QString Tittel(frmHjelp& hjelp) { return Finn<zqShadeBox>(hjelp, "shbTitle")->Text(); }
    static QString Status(frmHjelp& hjelp) { return Finn<zqShadeBox>(hjelp, "shbStatus")->Text(); }
    static QTextEdit* Sidefelt(frmHjelp& hjelp) { return Finn<QTextEdit>(hjelp, "rtfTekst"); }
    static QTreeWidget* Liste(frmHjelp& hjelp, const char* navn) { return Finn<QTreeWidget>(hjelp, navn); }

    // Types in the search box and presses Enter.
    static void Sok(frmHjelp& hjelp, const QString& tekst)
    {
        QLineEdit* felt = Finn<QLineEdit>(hjelp, "txtSok");
        felt->setText(tekst);
        // Enter goes to the box, and what it does depends on the panel that is open: find next in
        // the page, search the index, or search all pages.
        felt->setFocus();
        QTest::keyClick(felt, Qt::Key_Return);
    }

    // Marks from fra up to but not including til. Positions count hidden text too, and each
    // paragraph break as one.
    static void Merk(frmHjelp& hjelp, int fra, int til)
    {
        QTextCursor markor(Sidefelt(hjelp)->document());
        markor.setPosition(fra);
        markor.setPosition(til, QTextCursor::KeepAnchor);
        Sidefelt(hjelp)->setTextCursor(markor);
    }

    static void KlikkPost(QTreeWidget* liste, QTreeWidgetItem* post)
    {
        // The item must be in view first, since its rectangle is given in the viewport's
        // coordinates and the click is sent there.
        liste->scrollToItem(post);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(post).center());
    }

    // Needs the pdftotext program on the machine; "-" makes it write the text to standard output.
    static QString PdfTekst(const QString& pdf)
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    // The texts the page paints, top to bottom: where it stands, or over every scroll position
    // of the page, which is then left where it was.
    static QStringList MaltTekst(frmHjelp& hjelp, bool helSiden)
    {
        QScrollBar* rulle = Sidefelt(hjelp)->verticalScrollBar();
        const int fra = rulle->value();
        QStringList tekster;
        // Steps a page at a time and ends exactly at the maximum. With a page step of 300 and a
        // maximum of 700 it stops at 0, 300, 600 and 700, so lines near the last step may come
        // twice. A page with no scrolling is read once.
        for (int verdi = helSiden ? 0 : fra;; verdi = std::min(verdi + rulle->pageStep(), rulle->maximum())) {
            rulle->setValue(verdi);
            tekster << testing_support::PaintedTexts(*Sidefelt(hjelp)->viewport());
            if (!helSiden || verdi >= rulle->maximum())
                break;
        }
        // Puts the page back, so checks on the scroll position after this call still hold.
        rulle->setValue(fra);
        return tekster;
    }

    Hovedvindu hoved_;
};

TEST_F(frmHjelpTest, TitleAndStatusFromTheHashMarks)
{
    Side("Tilpass.rtf", "#Tilpass#\nTilpass-vinduet samler innstillingene.");
    Side("Uten.rtf", "Ingen tittel her.");
    frmHjelp& hjelp = Apne("Tilpass.rtf");
    EXPECT_EQ(Tittel(hjelp), "Tilpass");
    EXPECT_EQ(Status(hjelp), "Tilpass");
    EXPECT_EQ(hjelp.windowTitle(), "Hjelp for Brisna");
    // Shows another page in the same window. Without hash marks the banner must be emptied, not
    // left at "Tilpass", and the status line falls back on the file name without its extension.
    hjelp.VisHjelpVindu(Tilstand().HlpMappe + "Uten.rtf", {}, 0, 0);
    EXPECT_EQ(Tittel(hjelp), "");
    EXPECT_EQ(Status(hjelp), "Uten");
}

TEST_F(frmHjelpTest, MissingPageShowsNothingQuietlyAndStillOpensTheTopics)
{
    Side("A.rtf", "#A#\ntekst");
    platform::ScopedDialogAnswerer svar;
    frmHjelp& hjelp = Apne("Borte.rtf", {}, true);
    // A missing page must raise no message and, as checked last, leave no error file.
    EXPECT_TRUE(svar->questions().isEmpty());
    EXPECT_TRUE(Sidefelt(hjelp)->document()->isEmpty());
    EXPECT_TRUE(Knapp(hjelp, 0)->Value());
    EXPECT_TRUE(Liste(hjelp, "lvw1")->isVisible());
    EXPECT_FALSE(platform::PathExists(Tilstand().DataMappe + "/ERROR_Brisna.txt"));
}

TEST_F(frmHjelpTest, StoredPanelWidthBelow50OpensAt50)
{
    Side("A.rtf", "tekst");
    // Below the least width of 50, so the window must correct it on opening. The list is 4
    // narrower than the panel, hence 46.
    brisna::Lagre({"HjelpVindu", "SplitterLeft", "190"}, 20);
    frmHjelp& hjelp = Apne("A.rtf", {}, true);
    EXPECT_EQ(hjelp.PanelBredde(), 50);
    EXPECT_EQ(Liste(hjelp, "lvw1")->width(), 46);
}

TEST_F(frmHjelpTest, IndeksReleasesEmnerAndReleasingItLeavesNoPanel)
{
    Side("A.rtf", "{alfa{1}");
    frmHjelp& hjelp = Apne("A.rtf", {}, true);
    ASSERT_TRUE(Knapp(hjelp, 0)->Value());
    EXPECT_TRUE(Finn<zqCheckBox>(hjelp, "chkHeleOrd(0)")->isVisible());

    // The panel buttons exclude one another: pressing the index button releases the topics button
    // and swaps the lists.
    Klikk(Knapp(hjelp, 3));
    EXPECT_FALSE(Knapp(hjelp, 0)->Value());
    EXPECT_TRUE(Knapp(hjelp, 3)->Value());
    EXPECT_EQ(hjelp.SokeModus(), 1);
    EXPECT_FALSE(Liste(hjelp, "lvw1")->isVisible());
    EXPECT_TRUE(Liste(hjelp, "lvw2")->isVisible());
    // The find options apply to searches in text, so they are hidden while the index is searched.
    EXPECT_FALSE(Finn<zqCheckBox>(hjelp, "chkHeleOrd(0)")->isVisible());
    EXPECT_FALSE(Finn<zqCheckBox>(hjelp, "chkHeleOrd(1)")->isVisible());
    EXPECT_EQ(Finn<QLineEdit>(hjelp, "txtSok")->placeholderText(), "Søk i indekslisten");
    EXPECT_EQ(Finn<zqTButton>(hjelp, "zqbSok(0)")->zqToolTip(), "Start søk i indekslisten");

    // Pressing the button that is already down closes the panel, and the page takes all of the box
    // but a margin of 4 on each side: a box of 400 by 300 leaves 392 by 292.
    Klikk(Knapp(hjelp, 3));
    EXPECT_FALSE(Knapp(hjelp, 3)->Value());
    EXPECT_FALSE(Liste(hjelp, "lvw2")->isVisible());
    QWidget* boks = Finn<QWidget>(hjelp, "picBoks");
    EXPECT_EQ(Finn<QWidget>(hjelp, "picBilde")->geometry(),
              QRect(4, 4, boks->width() - 8, boks->height() - 8));
}

TEST_F(frmHjelpTest, FindOptionsAddUp)
{
    Side("A.rtf", "tekst");
    frmHjelp& hjelp = Apne("A.rtf");
    // Whole words counts 2 and match case 4, so both give 6; removing the first must leave 4
    // untouched.
    Klikk(Finn<zqCheckBox>(hjelp, "chkHeleOrd(0)"));
    EXPECT_EQ(hjelp.FinnValg(), 2);
    Klikk(Finn<zqCheckBox>(hjelp, "chkHeleOrd(1)"));
    EXPECT_EQ(hjelp.FinnValg(), 6);
    Klikk(Finn<zqCheckBox>(hjelp, "chkHeleOrd(0)"));
    EXPECT_EQ(hjelp.FinnValg(), 4);
}

TEST_F(frmHjelpTest, FindNextSelectsEachOccurrenceThenSaysDone)
{
    Side("A.rtf", "Kopi en, kopiering, kopi to.");
    frmHjelp& hjelp = Apne("A.rtf");
    platform::ScopedDialogAnswerer svar;
    // Each search goes on from the current selection. The words start at 0, 9 and 20, and the
    // first hit shows that case is ignored.
    Sok(hjelp, "kopi");
    EXPECT_EQ(Sidefelt(hjelp)->textCursor().selectionStart(), 0);
    Sok(hjelp, "kopi");
    EXPECT_EQ(Sidefelt(hjelp)->textCursor().selectionStart(), 9);
    // Changing an option between searches must not send the search back to the start.
    Klikk(Finn<zqCheckBox>(hjelp, "chkHeleOrd(0)"));
    Sok(hjelp, "kopi");
    EXPECT_EQ(Sidefelt(hjelp)->textCursor().selectionStart(), 20);
    EXPECT_TRUE(svar->questions().isEmpty());
    // No occurrence is left after 20, so the message comes instead of a new start from the top.
    Sok(hjelp, "kopi");
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions().first().text, "Ferdig med å søke i dokumentet.");
    EXPECT_EQ(svar->questions().first().style, platform::vbInformation);
}

// The marks are hidden text: a search in the page passes over them, a help call finds them.
TEST_F(frmHjelpTest, FindNextPassesOverHiddenMarks)
{
    // "#A#\n{Favoritter{7}\nFavoritter\nom favoritter"
    RtfSide("A.rtf",
            "{\\rtf1\\ansi{\\v #A#}\\par{\\v \\{Favoritter\\{7\\}}\\par Favoritter\\par om favoritter}");
    frmHjelp& hjelp = Apne("A.rtf");
    platform::ScopedDialogAnswerer svar;
    // The word inside the hidden mark starts at 5. The visible ones start at 19 and 33, and the
    // last has a small f, so matching case leaves only 19.
    const struct {
        int finnValg;
        QList<int> treff;
    } tilfeller[] = {{0, {19, 33}}, {brisna::SkillStoreSma, {19}}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.finnValg);
        if (hjelp.FinnValg() != t.finnValg)
            Klikk(Finn<zqCheckBox>(hjelp, "chkHeleOrd(1)"));
        // The cursor goes back to the start, as the previous round left it at the last hit.
        Merk(hjelp, 0, 0);
        for (const int p : t.treff) {
            Sok(hjelp, "Favoritter");
            EXPECT_EQ(Sidefelt(hjelp)->textCursor().selectionStart(), p);
        }
        // The answerer keeps the questions of both rounds, so one more is expected rather than one
        // in all.
        const qsizetype spurt = svar->questions().size();
        Sok(hjelp, "Favoritter");
        ASSERT_EQ(svar->questions().size(), spurt + 1);
        EXPECT_EQ(svar->questions().last().text, "Ferdig med å søke i dokumentet.");
    }
    // A help call looks for its mark in the hidden text as well, or no mark could be opened.
    hjelp.VisHjelpVindu("A.rtf", "{7}", 0, 0);
    EXPECT_EQ(Sidefelt(hjelp)->textCursor().selectedText(), "{7}");
}

TEST_F(frmHjelpTest, RefusesToShrinkBelow400)
{
    Side("A.rtf", "tekst");
    frmHjelp& hjelp = Apne("A.rtf");
    hjelp.resize(300, 250);
    EXPECT_GE(hjelp.frameGeometry().width(), 400);
    EXPECT_GE(hjelp.frameGeometry().height(), 400);
}

TEST_F(frmHjelpTest, PrintsOnlyTheMarkedTextToPdf)
{
    Side("A.rtf", "Første avsnitt med tekst.\nAndre avsnitt skal ut.");
    frmHjelp& hjelp = Apne("A.rtf");
    // The first paragraph has 25 characters and the break takes position 25, so the second runs
    // from 26 to 48.
    Merk(hjelp, 26, 48);
    const QString pdf = path("utskrift.pdf");
    platform::ScopedDialogAnswerer svar;
    QPrinter::PrintRange omrade = QPrinter::AllPages;
    // Stands in for the print dialog: it notes the range the window has preset, then sends the
    // output to a PDF file.
    svar->answerPrint([&](QPrinter& skriver) {
        omrade = skriver.printRange();
        skriver.setOutputFormat(QPrinter::PdfFormat);
        skriver.setOutputFileName(pdf);
    });
    EXPECT_EQ(Knapp(hjelp, 1)->zqToolTip(), "Skriv ut hele dokumentet");
    // The tool tip did not follow the selection made in code. A key press in the page makes the
    // window look at the selection again, and Shift does so without changing it.
    QTest::keyClick(Sidefelt(hjelp), Qt::Key_Shift);
    EXPECT_EQ(Knapp(hjelp, 1)->zqToolTip(), "Skriv ut merket tekst.");
    Klikk(Knapp(hjelp, 1));
    EXPECT_EQ(omrade, QPrinter::Selection);
    const QString tekst = PdfTekst(pdf);
    EXPECT_TRUE(tekst.contains("Andre avsnitt skal ut")) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains("Første")) << tekst.toStdString();
}

TEST_F(frmHjelpTest, PrintsTheWholePageWithoutASelection)
{
    // The page's marks are hidden paragraphs, and are not printed.
    RtfSide("A.rtf", "{\\rtf1\\ansi{\\v #A#}\\par F\\'f8rste avsnitt.\\par{\\v \\{Ord\\{7\\}}\\par "
                     "Andre avsnitt.}");
    frmHjelp& hjelp = Apne("A.rtf");
    const QString pdf = path("hele.pdf");
    platform::ScopedDialogAnswerer svar;
    svar->answerPrint([&](QPrinter& skriver) {
        skriver.setOutputFormat(QPrinter::PdfFormat);
        skriver.setOutputFileName(pdf);
    });
    Klikk(Knapp(hjelp, 1));
    const QString tekst = PdfTekst(pdf);
    EXPECT_TRUE(tekst.contains("Første avsnitt")) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains("Andre avsnitt")) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains("#A#")) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains("{Ord")) << tekst.toStdString();
}

TEST_F(frmHjelpTest, CancelledPrintPrintsNothing)
{
    Side("A.rtf", "tekst");
    frmHjelp& hjelp = Apne("A.rtf");
    platform::ScopedDialogAnswerer svar;
    // The question is still recorded, which shows that the dialog came up and was then cancelled.
    svar->answerCancel();
    Klikk(Knapp(hjelp, 1));
    EXPECT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions().first().kind, DialogQuestion::Print);
}

TEST_F(frmHjelpTest, CopiesTheMarkedTextOrTheWholePageAsRichText)
{
    Side("A.rtf", "Første avsnitt.\nAndre avsnitt.");
    frmHjelp& hjelp = Apne("A.rtf");
    // Nothing is marked yet, so the copy takes the whole page.
    Klikk(Knapp(hjelp, 2));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat("text/rtf"));
    EXPECT_EQ(platform::RtfPlainText(data->data("text/rtf")), "Første avsnitt.\nAndre avsnitt.");

    // From "avsnitt" at 7 to the end of "Andre" at 21, across the break at 15, so the copy must
    // keep the paragraph break.
    Merk(hjelp, 7, 21);
    Klikk(Knapp(hjelp, 2));
    // The clipboard is asked again, because the data fetched earlier need not outlive the new
    // copy.
    EXPECT_EQ(platform::RtfPlainText(QApplication::clipboard()->mimeData()->data("text/rtf")),
              "avsnitt.\nAndre");
}

TEST_F(frmHjelpTest, TwoPagesWithOneMarkStopTheIndexListAtTheRepeat)
{
    // The mark {7} is in both pages. Reading stops at gamma, so delta is left out too, although
    // its own mark is used once.
    Side("A.rtf", "{alfa{7} {beta{8}");
    Side("B.rtf", "{gamma{7} {delta{9}");
    // Must exist before the window opens, as the message comes while the index is being read.
    platform::ScopedDialogAnswerer svar;
    frmHjelp& hjelp = Apne("A.rtf");
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions().first().text,
              "Fikk ikke lest inn alle indeksnøklene fordi noen ID'er var identisk.");
    EXPECT_EQ(svar->questions().first().style, platform::vbCritical);
    QTreeWidget* lvw2 = Liste(hjelp, "lvw2");
    ASSERT_EQ(lvw2->topLevelItemCount(), 2);
    EXPECT_EQ(lvw2->topLevelItem(0)->text(0), "alfa");
    EXPECT_EQ(lvw2->topLevelItem(1)->text(0), "beta");
}

TEST_F(frmHjelpTest, IndexSearchSelectsTheFirstSortedEntryOfAnyCase)
{
    // Sorted without regard to case the list is alfa, KOBLING, Konvertere, kopiere, Zkopi. So "ko"
    // finds KOBLING, although kopiere comes earlier in the page, and "kop" passes on to kopiere.
    Side("A.rtf", "{Zkopi{1} {kopiere{2} {Konvertere{3} {KOBLING{4} {alfa{5}");
    frmHjelp& hjelp = Apne("A.rtf");
    Klikk(Knapp(hjelp, 3));
    Sok(hjelp, "ko");
    QTreeWidget* lvw2 = Liste(hjelp, "lvw2");
    ASSERT_NE(lvw2->currentItem(), nullptr);
    EXPECT_EQ(lvw2->currentItem()->text(0), "KOBLING");
    Sok(hjelp, "kop");
    EXPECT_EQ(lvw2->currentItem()->text(0), "kopiere");
}

TEST_F(frmHjelpTest, ClickOnAnIndexEntryShowsItsPageAtTheMark)
{
    Side("A.rtf", "#A#\n{alfa{1}");
    Side("B.rtf", "#B#\nTekst før.\n{beta{2}");
    frmHjelp& hjelp = Apne("A.rtf");
    Klikk(Knapp(hjelp, 3));
    QTreeWidget* lvw2 = Liste(hjelp, "lvw2");
    ASSERT_EQ(lvw2->topLevelItemCount(), 2);
    // Row 1 is beta, which is in the other page: the click must change the page and then select
    // the mark.
    KlikkPost(lvw2, lvw2->topLevelItem(1));
    EXPECT_EQ(hjelp.Hjelpefil(), Tilstand().HlpMappe + "B.rtf");
    EXPECT_EQ(Tittel(hjelp), "B");
    EXPECT_EQ(Sidefelt(hjelp)->textCursor().selectedText(), "{2}");
}

TEST_F(frmHjelpTest, WholeHelpSearchGivesARootPerPageAndANodePerOccurrence)
{
    Side("A.rtf", "kopi her og kopi der");
    Side("B.rtf", "#B#\nbare en kopi");
    // A page without the word gets no root, so three pages give two.
    Side("C.rtf", "ingenting");
    frmHjelp& hjelp = Apne("C.rtf");
    Klikk(Knapp(hjelp, 4));
    EXPECT_EQ(hjelp.SokeModus(), 2);
    Sok(hjelp, "kopi");
    QTreeWidget* tvw1 = Liste(hjelp, "tvw1");
    ASSERT_EQ(tvw1->topLevelItemCount(), 2);
    EXPECT_EQ(tvw1->topLevelItem(0)->text(0), "A");
    EXPECT_EQ(tvw1->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(tvw1->topLevelItem(1)->childCount(), 1);
    // The snippet starts at the occurrence itself, not at the start of its line.
    EXPECT_EQ(tvw1->topLevelItem(0)->child(1)->text(0), "kopi der");

    // The match shows its page with the snippet marked at its place.
    tvw1->expandAll();
    // The node can be clicked only when its root is open. The word starts at 12: three characters
    // of title mark, a break and "bare en " come before it.
    KlikkPost(tvw1, tvw1->topLevelItem(1)->child(0));
    EXPECT_EQ(hjelp.Hjelpefil(), Tilstand().HlpMappe + "B.rtf");
    EXPECT_EQ(Sidefelt(hjelp)->textCursor().selectionStart(), 12);
    EXPECT_EQ(Sidefelt(hjelp)->textCursor().selectedText(), "kopi");
}

TEST_F(frmHjelpTest, LastSearchResultShowsAtLoad)
{
    Side("A.rtf", "tekst");
    // Written before the window opens, since the result is read at load. The records name the same
    // page at two places, so they share one root.
    platform::WriteDataRecords(brisna::SokeResultatFil(), {{"A.rtf", "tekst", "0"}, {"A.rtf", "tekst", "9"}});
    frmHjelp& hjelp = Apne("A.rtf");
    QTreeWidget* tvw1 = Liste(hjelp, "tvw1");
    ASSERT_EQ(tvw1->topLevelItemCount(), 1);
    EXPECT_EQ(tvw1->topLevelItem(0)->childCount(), 2);
}

TEST_F(frmHjelpTest, UnderlinedLinkAsksAndOpens)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Se "
                           "{\\field{\\*\\fldinst{HYPERLINK \"https://eksempel.no/side\"}}"
                           "{\\fldrslt{\\ul https://eksempel.no/side}}} for mer.\\par}";
    platform::WriteFileAtomically(Tilstand().HlpMappe + "Lenke.rtf", rtf);
    frmHjelp& hjelp = Apne("Lenke.rtf");
    Nettleser nettleser;
    // Sends https addresses to the object above instead of a real browser.
    QDesktopServices::setUrlHandler("https", &nettleser, "apne");
    platform::ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbYes);

    QTextEdit* side = Sidefelt(hjelp);
    QTextCursor inni(side->document());
    // "Se " takes three characters, so position 12 is well inside the link and position 1 further
    // down is plain text.
    inni.setPosition(12);
    const QPoint punkt = side->cursorRect(inni).center();
    QTest::mouseMove(side->viewport(), punkt);
    EXPECT_EQ(side->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, punkt);
    // The question may come after the click has returned, so events are handled for up to about a
    // second, and no longer than needed.
    for (int i = 0; i < 100 && svar->questions().isEmpty(); ++i)
        QTest::qWait(10);
    ASSERT_EQ(svar->questions().size(), 1);
    // The handler counts for the whole process, so it is removed before the other checks.
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(svar->questions().first().text, "Vil du åpne denne koblingen?\r\n\r\nhttps://eksempel.no/side");
    EXPECT_EQ(svar->questions().first().title, "Åpne kobling");
    EXPECT_EQ(svar->questions().first().style, platform::vbExclamation + platform::vbYesNo);
    EXPECT_EQ(nettleser.apnet, QList<QUrl>{QUrl("https://eksempel.no/side")});

    // Plain words give the text pointer.
    QTextCursor utenfor(side->document());
    utenfor.setPosition(1);
    QTest::mouseMove(side->viewport(), side->cursorRect(utenfor).center());
    EXPECT_EQ(side->viewport()->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(frmHjelpTest, SplitterStaysBetween50AndHalfAndIsStoredOnClose)
{
    Side("A.rtf", "tekst");
    frmHjelp& hjelp = Apne("A.rtf", {}, true);
    hjelp.resize(800, 600);
    QWidget* splitter = Finn<QWidget>(hjelp, "lblSplitterLeft");
    QWidget* boks = Finn<QWidget>(hjelp, "picBoks");
    // Drags the splitter so that its left edge goes to x in picBoks. It is gripped 1 pixel in,
    // hence x + 1. The positions are mapped anew for each event, as the splitter may have moved in
    // between.
    const auto dra = [&](int x) {
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 10));
        // Built by hand so that the event carries the left button as held down, which is what
        // makes it a drag.
        QMouseEvent flytt(QEvent::MouseMove, splitter->mapFrom(boks, QPoint(x + 1, 10)),
                          splitter->mapToGlobal(splitter->mapFrom(boks, QPoint(x + 1, 10))), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(splitter, &flytt);
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, splitter->mapFrom(boks, QPoint(x + 1, 10)));
    };
    dra(10);
    EXPECT_EQ(hjelp.PanelBredde(), 50);
    // Past the middle, so the panel stops at half the width of the box.
    dra(700);
    EXPECT_EQ(hjelp.PanelBredde(), boks->width() / 2);
    dra(240);
    EXPECT_EQ(hjelp.PanelBredde(), 240);
    EXPECT_EQ(Liste(hjelp, "lvw1")->width(), 236);
    // Read before closing, because the window is gone after it.
    const int bredde = hjelp.width();
    hjelp.close();
    EXPECT_EQ(frmHjelp::Apen(), nullptr);
    EXPECT_EQ(brisna::LesTall({"HjelpVindu", "SplitterLeft", "190"}), 240);
    // The window's width is stored as 15 units a pixel, so 800 pixels become 12000; the splitter's
    // place is stored as it is.
    EXPECT_EQ(brisna::LesTall({"HjelpVindu", "Bredde", "6000"}), bredde * 15);
}

TEST_F(frmHjelpTest, OneWindowAndNoModalShowWhileOpenModeless)
{
    Side("A.rtf", "tekst");
    frmHjelp& hjelp = Apne("A.rtf");
    EXPECT_EQ(&frmHjelp::Standard(), &hjelp);
    // A window already open modeless cannot be shown modally, and the attempt raises error 400
    // instead of blocking.
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { hjelp.Vis(&hoved_.eier, 1); }), 400);
    QTest::keyClick(Sidefelt(hjelp), Qt::Key_Escape);
    EXPECT_EQ(frmHjelp::Apen(), nullptr);
}

TEST_F(frmHjelpTest, ModalShowGoesThroughTheDialogService)
{
    Side("A.rtf", "#A#");
    platform::ScopedDialogAnswerer svar;
    QString vist;
    // Runs in place of the modal loop. The page must already be set here, and reject lets the
    // opener return.
    svar->answerExec([&](QDialog& vindu) {
        vist = static_cast<frmHjelp&>(vindu).Hjelpefil();
        vindu.reject();
    });
    brisna::HjelpApner().apne(hoved_, {Tilstand().HlpMappe + "A.rtf", {}, false, true, nullptr});
    EXPECT_EQ(vist, Tilstand().HlpMappe + "A.rtf");
    EXPECT_EQ(frmHjelp::Apen(), nullptr);
}

TEST_F(frmHjelpTest, LatinOnePageIsListedAndOpens)
{
    // The b is written as \x62 because it is a hex digit, and "\xe5b" would be read as one escape.
    const QString latin1 = platform::DecodeFileName("Bl\xe5\x62\xe6r.rtf");
    Side(latin1, "#Blåbær#\nom bær");
    Side("A.rtf", "tekst");
    frmHjelp& hjelp = Apne("A.rtf", {}, true);
    QTreeWidget* lvw1 = Liste(hjelp, "lvw1");
    ASSERT_EQ(lvw1->topLevelItemCount(), 2);
    // Opening the page must leave its own row current, although the name on disk is not UTF-8.
    KlikkPost(lvw1, lvw1->topLevelItem(1));
    EXPECT_EQ(hjelp.Hjelpefil(), Tilstand().HlpMappe + latin1);
    EXPECT_EQ(Tittel(hjelp), "Blåbær");
    EXPECT_EQ(lvw1->currentItem(), lvw1->topLevelItem(1));
}

// Most windows name their page alone: it is the help folder's page, not a file of that name
// in the folder the program runs in.
TEST_F(frmHjelpTest, APageNamedAloneIsTheHelpFoldersPage)
{
    const QString latin1 = platform::DecodeFileName("Bl\xe5.rtf");
    Side("Hovedvindu.rtf", "#Hovedvindu#\nHovedvinduet viser mappene.");
    Side(latin1, "#Blå#\nom blått");
    const QString arbeidsmappe = path(QStringLiteral("arbeid"));
    platform::MakeFolderPath(arbeidsmappe);
    // A page of the same name in the working folder, which would be shown if the bare name were
    // looked up there.
    platform::WriteFileAtomically(arbeidsmappe + "/Hovedvindu.rtf", "{\\rtf1 Feil side}");
    const QString forrige = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(arbeidsmappe));
    // Starts on the second page of the list below, so that each round of the loop has to change
    // the page.
    frmHjelp& hjelp = Apne(latin1);
    for (const QString& side : {QStringLiteral("Hovedvindu.rtf"), latin1}) {
        SCOPED_TRACE(side.toStdString());
        brisna::HjelpApner().apne(hoved_, {side, {}, false, false, nullptr});
        EXPECT_EQ(hjelp.Hjelpefil(), Tilstand().HlpMappe + side);
        // The status line shows the name without ".rtf", in the readable form for a name that is
        // not UTF-8.
        EXPECT_EQ(Status(hjelp), platform::DisplayName(side.chopped(4)));
        ASSERT_NE(Liste(hjelp, "lvw1")->currentItem(), nullptr);
        EXPECT_EQ(Liste(hjelp, "lvw1")->currentItem()->text(0), Status(hjelp));
    }
    EXPECT_EQ(Sidefelt(hjelp)->toPlainText(), "#Blå#\nom blått");
    hjelp.VisHjelpVindu("Hovedvindu.rtf", {}, 0, 0);
    EXPECT_EQ(Sidefelt(hjelp)->toPlainText(), "#Hovedvindu#\nHovedvinduet viser mappene.");
    EXPECT_EQ(Tittel(hjelp), "Hovedvindu");
    // The working folder is shared by the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(forrige);
}

// The program's own pages: the main window's "what is this" marks are found, and the
// window is kept as a picture.
TEST_F(frmHjelpTest, ProgramPagesOpenAtTheirMarksAndTheWindowIsKept)
{
    KopierHjelpen();
    frmHjelp& hjelp = Apne("Hovedvindu.rtf", "{1060}", true);
    EXPECT_EQ(Sidefelt(hjelp)->textCursor().selectedText(), "{1060}");
    EXPECT_EQ(Liste(hjelp, "lvw1")->topLevelItemCount(), 21);
    EXPECT_GT(Liste(hjelp, "lvw2")->topLevelItemCount(), 40);
    hjelp.resize(760, 520);
    hjelp.VisHjelpVindu(Tilstand().HlpMappe + "Tilpass.rtf", {}, -1, 0);
    QTest::qWait(200); // the panels repaint a moment after a resize
    const QImage bilde = hjelp.grab().toImage();
    const QString mappe = QDir::cleanPath(platform::ProgramFolder() + "/../screenshots");
    platform::MakeFolderPath(mappe);
    EXPECT_TRUE(bilde.save(mappe + "/frmHjelp.png"));
    // The corner and the middle must differ in colour, so an evenly filled picture does not pass
    // as the window.
    EXPECT_NE(bilde.pixelColor(5, 5), bilde.pixelColor(bilde.width() / 2, bilde.height() / 2));
}

// Every page of the program keeps its title and index marks in its text, where the banner and
// the index find them, but paints none of them.
TEST_F(frmHjelpTest, ProgramPagesPaintNoMarks)
{
    KopierHjelpen();
    frmHjelp& hjelp = Apne("Emner.rtf");
    for (const QString& side : brisna::HjelpSider(Tilstand().HlpMappe)) {
        SCOPED_TRACE(side.toStdString());
        hjelp.VisHjelpVindu(side, {}, 0, 0);
        const QString tekst = platform::DocumentPlainText(*Sidefelt(hjelp)->document());
        const QString tittel = brisna::FinnSideTittel(tekst);
        // An empty title would make the contains check below true for any text.
        ASSERT_FALSE(tittel.isEmpty());
        EXPECT_EQ(Tittel(hjelp), tittel);
        // Reads the whole page, as a mark further down would not be painted at the first scroll
        // position.
        const QString malt = MaltTekst(hjelp, true).join(u'|');
        EXPECT_TRUE(malt.contains(tittel)) << "the heading is painted: " << malt.toStdString();
        EXPECT_FALSE(malt.contains(u'#')) << malt.toStdString();
        EXPECT_FALSE(malt.contains(u'{')) << malt.toStdString();
        // Takes the braces off, so {1060} is looked for as 1060: a mark must not show even without
        // them.
        for (const brisna::HjelpMerke& m : brisna::SideMerker(side, tekst))
            EXPECT_FALSE(malt.contains(m.merke.chopped(1).mid(1))) << m.merke.toStdString();
    }
}

// Each mark the program opens help at stands at its paragraph: the window, at its least size,
// opens with the paragraph's heading as the top line of the page (or as near the top as the
// page scrolls).
TEST_F(frmHjelpTest, ProgramMarksOpenAtTheirParagraphs)
{
    KopierHjelpen();
    const struct {
        const char* merke;
        const char* overskrift;
    } tilfeller[] = {{"{1000}", "Hovedvinduet"},
                     {"{1060}", "Favoritter"},
                     {"{1070}", "Søk"},
                     {"{1080}", "Fillisten"},
                     {"{1090}", "Faner"}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.merke);
        // Each case gets a new window, so no scroll position or selection is left from the one
        // before.
        frmHjelp& hjelp = Apne("Hovedvindu.rtf", t.merke);
        ASSERT_EQ(hjelp.size(), QSize(400, 400));
        // Lets the layout and the scroll to the mark finish before the painted text is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(Sidefelt(hjelp)->textCursor().selectedText(), t.merke);
        const QStringList synlig = MaltTekst(hjelp, false);
        const QString overskrift = QString::fromUtf8(t.overskrift);
        ASSERT_TRUE(synlig.contains(overskrift)) << synlig.join(u'|').toStdString();
        const QScrollBar* rulle = Sidefelt(hjelp)->verticalScrollBar();
        // Near the end of a page the scroll bar stops before the heading reaches the top. It is
        // then enough that the heading is visible, as checked above.
        if (rulle->value() < rulle->maximum()) {
            EXPECT_EQ(synlig.first(), overskrift) << synlig.join(u'|').toStdString();
        }
        delete frmHjelp::Apen();
    }
}

// A page title wider than the banner beside the topics is shortened at its end, so it still
// reads from its first letter; at the width it fits it is whole again.
TEST_F(frmHjelpTest, ATitleWiderThanTheBannerIsShortenedAtItsEnd)
{
    Side("Bilder.rtf", "#Bildekonvertering#\nOm bildekonvertering.");
    frmHjelp& hjelp = Apne("Bilder.rtf", {}, true);
    ASSERT_TRUE(Liste(hjelp, "lvw1")->isVisible());
    // The least size with the topics open leaves the banner too narrow for the title.
    hjelp.resize(400, 400);
    QCoreApplication::processEvents();
    const QString kort = Tittel(hjelp);
    // Only the end may be cut, so the text starts as before and closes with the ellipsis
    // character.
    EXPECT_TRUE(kort.startsWith(QStringLiteral("Bilde")) && kort.endsWith(QChar(0x2026)))
        << kort.toStdString();
    const auto feil =
        testing_support::ControlsOutsideTheirParents(hjelp, {}, testing_support::LayoutRules::Everything);
    // Other controls may be reported at this size; this test looks only at the banner.
    for (const testing_support::LayoutFault& f : feil)
        EXPECT_FALSE(f.control.endsWith(QStringLiteral("shbTitle"))) << f.problem.toStdString();
    // The whole title must be kept somewhere other than the shortened text, or it could not come
    // back here.
    hjelp.resize(900, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(Tittel(hjelp), "Bildekonvertering");
}

} // namespace

} // namespace frm_hjelp_test

#include "frmHjelpTest.moc"
