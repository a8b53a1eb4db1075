/*
 * Tests the preview window from the outside: Apne opens it over a fake main window, and Velg plays
 * the part of a row click by writing the active file to Tilstand and then calling the preview's
 * three update methods. Tests then read which of the text, browser and picture areas is visible,
 * which toolbar buttons are enabled, and what reached the clipboard, a PDF or an opener. Apne must
 * come before Velg, which uses the open window. State, openers, printer and clipboard are shared
 * by the whole process, so the fixture resets them. Tests of the openers skip Apne and let Vinduer
 * create the window.
 */
#include "brisna/image/frmVis.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/image/VisNettleser.h"
#include "controls/PersistentSurface.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/print/VbPrinter.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/PdfReader.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTcpServer>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_vis_test {

namespace {

using brisna::Tilstand;
using platform::TwipsToPixels;
using namespace image_fixtures;

// The main window as the preview sees it: a plain window that owns it, and a count of the
// preview's closing by itself.
struct Hoved : brisna_test::FalskHovedvindu {
    // Borrowed from the fixture, which owns the widget and destroys it after the preview.
    QWidget* eier = nullptr;
    int lukket = 0;
    QWidget* Eier() override { return eier; }
    void VisningLukket() override { ++lukket; }
};

bool Naer(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

class frmVisTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        // Comes after the reset, which would overwrite it, so that tests start with a free preview
        // and pin it themselves.
        Tilstand().VisningFeste = false;
        platform::PrinterReset();
        eier_ = std::make_unique<QWidget>();
        // A fixed place and size, which the pinning tests use to work out the expected corner.
        eier_->setGeometry(100, 100, 900, 600);
        eier_->show();
        hoved_.eier = eier_.get();
    }
    void TearDown() override
    {
        // The preview goes before its owner: a QWidget deletes its children, so the reverse order
        // could delete the preview twice.
        vindu_.reset();
        eier_.reset();
        // Drops openers whose lambdas refer to local variables of the test that has just ended.
        brisna::Vinduer() = {};
        brisna::TilstandNullstill();
        QApplication::clipboard()->clear();
        TempHome::TearDown();
    }

    brisna::frmVis& Apne()
    {
        // A second call builds the new window before the old one is destroyed. A test that reopens
        // the preview therefore closes the first one beforehand, so that its place is already
        // stored.
        vindu_ = std::make_unique<brisna::frmVis>(hoved_, eier_.get());
        vindu_->show();
        return *vindu_;
    }
    // What the main window does when a row is clicked with the preview open.
    void Velg(const QString& fil)
    {
        Tilstand().AktivFil = fil;
        Tilstand().AktivEndelse = brisna::FinnFilendelsen(fil);
        // Cleared first, so that a true value afterwards comes from showing this file and not from
        // the one before.
        Tilstand().VisningTekst = false;
        vindu_->VisStatus(fil);
        vindu_->UtklippstavleKnapp(Tilstand().AktivEndelse);
        vindu_->VisTekstvindu(Tilstand().AktivEndelse);
    }
    QString Fil(const QByteArray& navn, const QByteArray& innhold) const
    {
        return writeFile(platform::DecodeFileName(navn), innhold);
    }
    // Indexes follow the toolbar: 0 pins, 1 prints, 2 opens the print options and 3 copies.
    bool Knapp(int i) const { return vindu_->zqbTopp(i)->isEnabled(); }

    // Members are destroyed in reverse order, so even without TearDown the preview goes before its
    // owner and before the fake main window it was given.
    testing_support::QuietOffscreenNotices stille_;
    Hoved hoved_;
    std::unique_ptr<QWidget> eier_;
    std::unique_ptr<brisna::frmVis> vindu_;
};

// ---- Text ------------------------------------------------------------------------------

TEST_F(frmVisTest, PlainTextShowsInCourierNew10FromTheStartWhateverItsNameAndCodePage)
{
    struct Tilfelle {
        QByteArray navn;
        QByteArray innhold;
        QString forventet;
    };
    // The cases cover an upper-case extension, Norwegian letters as single bytes in both name and
    // content, and a source file. The split literal keeps the b from being read as part of the hex
    // escape.
    const Tilfelle tilfeller[] = {
        {"logg.LOG", "linje en\r\nlinje to\r\n", QStringLiteral("linje en")},
        {"bl\xe5.log",
         "bl\xe5"
         "b\xe6r\r\n",
         QStringLiteral("blåbær")},
        {"kilde.h", "#pragma once\n", QStringLiteral("#pragma once")},
    };
    // One window serves all the cases, so each one also tests the change from the file before it.
    brisna::frmVis& vis = Apne();
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn.toStdString());
        Velg(Fil(t.navn, t.innhold));
        ASSERT_TRUE(vis.rtfTekst()->isVisible());
        EXPECT_FALSE(vis.brw1()->isVisible());
        EXPECT_EQ(vis.rtfTekst()->document()->firstBlock().text(), t.forventet);
        QTextCursor tegn(vis.rtfTekst()->document());
        // A cursor's charFormat describes the character before it, so the cursor must step past
        // the first character to read that character's font.
        tegn.movePosition(QTextCursor::NextCharacter);
        EXPECT_EQ(tegn.charFormat().font().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(tegn.charFormat().font().pointSize(), 10);
        EXPECT_EQ(vis.rtfTekst()->textCursor().position(), 0);
        EXPECT_FALSE(vis.rtfTekst()->textCursor().hasSelection());
        EXPECT_TRUE(Tilstand().VisningTekst);
        for (int i : {1, 3, 4, 5})
            EXPECT_TRUE(Knapp(i)) << i;
    }
}

TEST_F(frmVisTest, AnRtfFileKeepsItsBoldAndColour)
{
    brisna::frmVis& vis = Apne();
    // The colour table starts with an empty entry, so \cf1 names the red one, 200, 0, 0.
    Velg(Fil("brev.rtf", "{\\rtf1\\ansi{\\colortbl;\\red200\\green0\\blue0;}\\b Fet\\b0  \\cf1 Rød\\cf0}"));
    const QTextDocument& dok = *vis.rtfTekst()->document();
    ASSERT_TRUE(vis.rtfTekst()->isVisible());
    const int fet = dok.toPlainText().indexOf(QStringLiteral("Fet"));
    // Searching for the R alone keeps the check independent of how the bytes of the following
    // letter are decoded.
    const int rod = dok.toPlainText().indexOf(QStringLiteral("R"));
    ASSERT_GE(fet, 0);
    // QTextCursor takes a non-const document; the cursor is used here for reading and changes
    // nothing.
    QTextCursor c(const_cast<QTextDocument*>(&dok));
    c.setPosition(fet + 1);
    EXPECT_TRUE(c.charFormat().font().bold());
    c.setPosition(rod + 1);
    EXPECT_FALSE(c.charFormat().font().bold());
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(200, 0, 0));
    // The font forced on plain text must not be forced on a file that brings its own formatting.
    EXPECT_NE(c.charFormat().font().family(), QStringLiteral("Courier New"));
}

// ---- Web group, documents and other files ------------------------------------------------

TEST_F(frmVisTest, WebFilesShowInTheBrowserWithPrintingAndCopyingOff)
{
    brisna::frmVis& vis = Apne();
    for (const QByteArray& navn :
         {QByteArray("oppsett.xml"), QByteArray("app.CONFIG"), QByteArray("s\xf8k.html")}) {
        SCOPED_TRACE(navn.toStdString());
        // A text file comes first to switch the print button on. Without it, the checks below
        // could pass on buttons that had been off all along.
        Velg(Fil("tekst.txt", "tekst\n"));
        ASSERT_TRUE(Knapp(1));
        Velg(Fil(navn, "<oppsett><verdi>42</verdi></oppsett>"));
        EXPECT_TRUE(vis.brw1()->isVisible());
        EXPECT_EQ(vis.brw1()->objectName(), QStringLiteral("WebBrowser1"));
        // The value between the tags is readable as text whichever of the three extensions the
        // file has.
        EXPECT_TRUE(vis.brw1()->toPlainText().contains(QStringLiteral("42")));
        EXPECT_FALSE(vis.rtfTekst()->isVisible());
        EXPECT_FALSE(Tilstand().VisningTekst);
        for (int i : {1, 2, 3, 5, 6})
            EXPECT_FALSE(Knapp(i)) << i;
        // The main window's print switch leaves the button off while the browser shows.
        brisna::SkrivUtKnappStyring(true);
        EXPECT_FALSE(Knapp(1));
    }
}

TEST_F(frmVisTest, AWebPageFetchesNothingFromTheNetworkButShowsItsLocalPicture)
{
    // A real listener on a free local port: a fetch by the page would show up as a pending
    // connection.
    QTcpServer tjener;
    ASSERT_TRUE(tjener.listen(QHostAddress::LocalHost));
    const QString port = QString::number(tjener.serverPort());
    writeFile(QStringLiteral("side/lokal.png"), Encoded(Quarters(8, 8), "png"));
    // One remote picture has a full address and the other starts with two slashes, taking its
    // scheme from the page, so both ways of naming a host are tried. The third lies beside the
    // page.
    const QString side = writeFile(QStringLiteral("side/side.html"),
                                   ("<html><body><p>Side</p><img src=\"http://127.0.0.1:" + port +
                                    "/fjern.png\"><img src=\"//127.0.0.1:" + port +
                                    "/annen.png\"><img src=\"lokal.png\"></body></html>")
                                       .toUtf8());
    brisna::frmVis& vis = Apne();
    Velg(side);
    // Gives a request time to arrive, since network traffic moves only while the event loop runs.
    QTest::qWait(300);
    EXPECT_FALSE(tjener.hasPendingConnections());
    auto* nett = static_cast<brisna::VisNettleser*>(vis.brw1());
    // Proves that the page did ask for something and was refused; otherwise the silent server
    // could just mean that no picture was ever requested.
    EXPECT_TRUE(nett->Avvist());
    EXPECT_TRUE(nett->toPlainText().contains(QStringLiteral("Side")));
    const QVariant lokal =
        nett->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("lokal.png")));
    EXPECT_TRUE(lokal.isValid());
}

TEST_F(frmVisTest, DocumentsEmbedNothingAndOtherFilesShowNothing)
{
    brisna::frmVis& vis = Apne();
    for (const QByteArray& navn :
         {QByteArray("rapport.docx"), QByteArray("arkiv.zip"), QByteArray("ukjent")}) {
        SCOPED_TRACE(navn.toStdString());
        // Text goes first so that there is something to clear: the next selection must hide the
        // text, reset VisningTekst and switch copying off.
        Velg(Fil("tekst.txt", "tekst\n"));
        Velg(Fil(navn, QByteArray("PK\x03\x04", 4)));
        EXPECT_FALSE(vis.rtfTekst()->isVisible());
        EXPECT_FALSE(vis.brw1()->isVisible());
        EXPECT_TRUE(PersistentSurface::Kept(vis.picBilde()).isNull());
        // Looks through the direct children as well, so a viewer embedded in the picture area
        // would be noticed even though the area itself holds no picture.
        for (QWidget* barn : vis.picBilde()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(barn->isVisible()) << barn->objectName().toStdString();
        EXPECT_FALSE(Tilstand().VisningTekst);
        EXPECT_FALSE(Knapp(3));
    }
    Velg(Fil("rapport.docx", "PK"));
    EXPECT_FALSE(Knapp(1));
}

// ---- Pictures ----------------------------------------------------------------------------

TEST_F(frmVisTest, PicturesOfEveryKindAreFittedIntoTheAreaAndCentred)
{
    const QImage bilde = Quarters(400, 200);
    struct Tilfelle {
        QByteArray navn;
        QByteArray innhold;
    };
    // The GIF has no content here because Qt cannot write that format; the loop writes the file
    // through FreeImage instead.
    const Tilfelle tilfeller[] = {
        {"foto.jpg", Encoded(bilde, "jpeg")}, {"bl\xe5.png", Encoded(bilde, "png")}, {"lag.psd", Psd(bilde)},
        {"kamera.dng", Dng(bilde)},           {"bilde.gif", QByteArray()},
    };
    brisna::frmVis& vis = Apne();
    vis.resize(500, 400);
    // Lets the resize reach the layout before the first picture is fitted into the area.
    QTest::qWait(10);
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn.toStdString());
        QString fil;
        if (t.navn.endsWith(".gif")) {
            fil = path(QStringLiteral("bilde.gif"));
            ASSERT_TRUE(WriteWithFreeImage(bilde, platform::FiGif, fil, true));
        } else {
            fil = Fil(t.navn, t.innhold);
        }
        Velg(fil);
        const QWidget* boks = vis.picBoks();
        const QImage flate = PersistentSurface::Picture(vis.picBilde());
        ASSERT_FALSE(PersistentSurface::Kept(vis.picBilde()).isNull());
        EXPECT_TRUE(vis.picBilde()->isVisible());
        // The whole picture shows within the frame: its four quarters are where they belong.
        const QRect inne = vis.picBilde()->geometry();
        // Fitting must never leave a part of the picture outside the frame.
        EXPECT_TRUE(QRect(QPoint(0, 0), boks->size()).contains(inne));
        const QPoint midt = inne.center() - inne.topLeft();
        // The source is twice as wide as it is high, so the shown width is the smaller of the
        // area's width and twice its height. In an area of 480 by 300 that is 480, and kvart is
        // 120: the points lie 120 to each side of the middle and 30 above or below, well inside
        // the quarters.
        const int kvart = std::min(inne.width(), 2 * inne.height()) / 4;
        EXPECT_TRUE(Naer(flate.pixelColor(midt + QPoint(-kvart, -kvart / 4)), Qt::red));
        EXPECT_TRUE(Naer(flate.pixelColor(midt + QPoint(kvart, -kvart / 4)), Qt::green));
        EXPECT_TRUE(Naer(flate.pixelColor(midt + QPoint(-kvart, kvart / 4)), Qt::blue));
        EXPECT_TRUE(Naer(flate.pixelColor(midt + QPoint(kvart, kvart / 4)), Qt::yellow));
        EXPECT_TRUE(vis.shbStatus()->Text().endsWith(platform::DisplayName(brisna::FinnFilnavn(fil))));
        EXPECT_TRUE(Knapp(1));
        EXPECT_TRUE(Knapp(3));
        EXPECT_TRUE(Knapp(2)) << "the print options are offered for a picture";
    }
}

TEST_F(frmVisTest, ClickingThePictureShowsItOnTheWholeScreenModallyAndShrunk)
{
    // Each variable starts at the opposite of what is expected, so an opener that is never called
    // fails every check.
    QString vist;
    bool modal = false;
    bool panorer = true;
    // Takes the place of the real full-screen view and records the order it is given; no window
    // opens.
    brisna::Vinduer().Fullskjerm.apne = [&](brisna::iHovedvindu&, const brisna::FullskjermBestilling& b) {
        vist = b.Fil;
        modal = b.Modal;
        panorer = b.Panorer;
    };
    brisna::frmVis& vis = Apne();
    const QString fil = Fil("bl\xe5.jpg", Encoded(Quarters(80, 60), "jpeg"));
    Velg(fil);
    QTest::mouseClick(vis.picBilde(), Qt::LeftButton, {}, vis.picBilde()->rect().center());
    EXPECT_EQ(vist, fil);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(panorer);
}

// ---- Copying -----------------------------------------------------------------------------

TEST_F(frmVisTest, CopyingAPictureGivesTheWholePictureAndACameraFileItsEmbeddedPreview)
{
    struct Tilfelle {
        QByteArray navn;
        QByteArray innhold;
        QSize storrelse;
    };
    // The first two pictures are far larger than the preview area, so a copy of the fitted picture
    // would have the wrong size.
    const Tilfelle tilfeller[] = {
        {"stor.psd", Psd(Quarters(900, 700)), QSize(900, 700)},
        {"bl\xe5.jpg", Encoded(Quarters(1200, 900), "jpeg"), QSize(1200, 900)},
        {"kamera.dng", Dng(Quarters(120, 80)), QSize(120, 80)},
    };
    brisna::frmVis& vis = Apne();
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn.toStdString());
        // Emptied each time so that the copy from the case before cannot pass for this one.
        QApplication::clipboard()->clear();
        Velg(Fil(t.navn, t.innhold));
        ASSERT_TRUE(Knapp(3));
        QTest::mouseClick(vis.zqbTopp(3), Qt::LeftButton);
        const QImage kopi = QApplication::clipboard()->image();
        // Stops the test on a wrong size, since the points below are worked out from the expected
        // one: for 900 by 700 they are 225, 175 in red and 675, 525 in yellow.
        ASSERT_EQ(kopi.size(), t.storrelse);
        EXPECT_TRUE(Naer(kopi.pixelColor(t.storrelse.width() / 4, t.storrelse.height() / 4), Qt::red));
        EXPECT_TRUE(
            Naer(kopi.pixelColor(3 * t.storrelse.width() / 4, 3 * t.storrelse.height() / 4), Qt::yellow));
    }
}

TEST_F(frmVisTest, CopyingTextGivesTheMarkedTextOrTheWholeDocumentAsRtf)
{
    brisna::frmVis& vis = Apne();
    Velg(Fil("notat.txt", "forste linje\nandre linje\n"));
    // Nothing is marked yet, so the command takes the whole document.
    vis.VisKommando(QStringLiteral("kopier"));
    const QByteArray alt = QApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf"));
    EXPECT_TRUE(alt.startsWith("{\\rtf"));
    EXPECT_TRUE(alt.contains("forste linje"));
    EXPECT_TRUE(alt.contains("andre linje"));

    QTextCursor merk = vis.rtfTekst()->textCursor();
    // Positions 7 to 12 cover the word after "forste " on the first line: six letters and a space
    // come before it, and it is five letters long.
    merk.setPosition(7);
    merk.setPosition(12, QTextCursor::KeepAnchor);
    vis.rtfTekst()->setTextCursor(merk);
    vis.VisKommando(QStringLiteral("kopier"));
    const QByteArray merket = QApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf"));
    EXPECT_TRUE(merket.contains("linje"));
    EXPECT_FALSE(merket.contains("forste"));
    EXPECT_FALSE(merket.contains("andre"));
}

// ---- Printing ----------------------------------------------------------------------------

TEST_F(frmVisTest, PrintingTextSendsItToThePrinterAndTheMarkedPartAlone)
{
    brisna::frmVis& vis = Apne();
    Velg(Fil("bl\xe5.log", "Hei fra loggen\nAndre rad\n"));
    const QString pdf = path(QStringLiteral("ut/tekst.pdf"));
    {
        // The answerer lives in its own block so that it is gone before the next print installs
        // another.
        platform::ScopedDialogAnswerer svar;
        svar->answerPrint(testing_support::PrintToPdf(pdf));
        QTest::mouseClick(vis.zqbTopp(1), Qt::LeftButton);
        // The print dialog was the one thing asked, and its answer was ready.
        EXPECT_EQ(svar->unanswered(), 0);
    }
    const QString tekst = testing_support::PdfText(pdf);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Hei fra loggen")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Andre rad")));
    EXPECT_TRUE(Tilstand().VisningTekst) << "a second print prints the text again";

    QTextCursor merk = vis.rtfTekst()->textCursor();
    // The first line has 14 characters and a line break, so the second starts at 15; its nine
    // characters end at 24.
    merk.setPosition(15);
    merk.setPosition(24, QTextCursor::KeepAnchor);
    vis.rtfTekst()->setTextCursor(merk);
    const QString merketPdf = path(QStringLiteral("ut/merket.pdf"));
    {
        platform::ScopedDialogAnswerer svar;
        svar->answerPrint(testing_support::PrintToPdf(merketPdf));
        vis.VisKommando(QStringLiteral("skriv ut"));
    }
    const QString merket = testing_support::PdfText(merketPdf);
    EXPECT_TRUE(merket.contains(QStringLiteral("Andre rad")));
    EXPECT_FALSE(merket.contains(QStringLiteral("loggen")));
}

TEST_F(frmVisTest, PrintingAPictureSendsItThroughTheImagePrint)
{
    int innstilt = 0;
    // Counts the call in place of opening the options window, which would otherwise wait for the
    // user in the middle of the print.
    brisna::Vinduer().Utskriftsvalg.apne = [&](brisna::iHovedvindu&) { ++innstilt; };
    brisna::frmVis& vis = Apne();
    Velg(Fil("bl\xe5.jpg", Encoded(Quarters(300, 200), "jpeg")));
    const QString pdf = path(QStringLiteral("ut/bilde.pdf"));
    platform::ScopedDialogAnswerer svar;
    svar->answerPrint(testing_support::PrintToPdf(pdf));
    QTest::mouseClick(vis.zqbTopp(1), Qt::LeftButton);
    EXPECT_EQ(innstilt, 1) << "the print options come between the printer and the print";
    const auto bilder = testing_support::PdfPictures(pdf);
    // Stops here unless there is exactly one picture, as the next line reads the first entry.
    ASSERT_EQ(bilder.size(), 1);
    // The picture reaches the PDF with all its pixels; fitting to the page must not resample it to
    // the preview's size.
    EXPECT_EQ(QSize(bilder[0].width, bilder[0].height), QSize(300, 200));
}

TEST_F(frmVisTest, CancellingThePrintDialogPrintsNothingAndAPrinterFaultIsTold)
{
    brisna::frmVis& vis = Apne();
    Velg(Fil("notat.txt", "tekst\n"));
    {
        platform::ScopedDialogAnswerer svar;
        svar->answerCancel();
        vis.VisKommando(QStringLiteral("skriv ut"));
        // One question means that the print dialog was cancelled and no message followed it.
        EXPECT_EQ(svar->questions().size(), 1);
    }
    EXPECT_TRUE(QDir(root()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    platform::ScopedDialogAnswerer svar;
    // The folders in this path have not been made, so the print job cannot create its file and the
    // printer fault appears.
    svar->answerPrint(testing_support::PrintToPdf(root() + QStringLiteral("/finnes/ikke/tekst.pdf")));
    svar->answerMessage(platform::vbOK);
    vis.VisKommando(QStringLiteral("skriv ut"));
    // The first entry is the print dialog and the second the fault message, which is why the text
    // is read from index 1.
    ASSERT_EQ(svar->questions().size(), 2);
    EXPECT_TRUE(svar->questions()[1].text.contains(QStringLiteral("sjekk at skriver og skriverdrivere")));
}

// ---- Commands that reach other windows ----------------------------------------------------

TEST_F(frmVisTest, PrintOptionsAndPlayerAreReachedThroughTheirOpeners)
{
    int innstilt = 0;
    int spilt = 0;
    brisna::Vinduer().Utskriftsvalg.apne = [&](brisna::iHovedvindu&) { ++innstilt; };
    brisna::Vinduer().Mediaspiller.apne = [&](brisna::iHovedvindu&) { ++spilt; };
    brisna::frmVis& vis = Apne();
    Velg(Fil("foto.jpg", Encoded(Quarters(40, 30), "jpeg")));
    ASSERT_TRUE(Knapp(2));
    QTest::mouseClick(vis.zqbTopp(2), Qt::LeftButton);
    EXPECT_EQ(innstilt, 1);

    // The same command is sent for a sound file and then for a text file. The count stays at 1
    // after the second, so the player opens by the kind of the active file.
    Velg(Fil("sang.mp3", "ID3"));
    vis.VisKommando(QStringLiteral("film"));
    EXPECT_EQ(spilt, 1);
    Velg(Fil("notat.txt", "x"));
    vis.VisKommando(QStringLiteral("film"));
    EXPECT_EQ(spilt, 1);
}

// ---- The window: pinning, moving, size bounds, keys, stored place ---------------------------

TEST_F(frmVisTest, PinningPlacesThePreviewAtTheMainWindowsCornerAndAMoveKeepsItsOffset)
{
    brisna::frmVis& vis = Apne();
    // The pin button works as a switch: this click pins, and the one at the end of the test frees
    // the window again.
    QTest::mouseClick(vis.zqbTopp(0), Qt::LeftButton);
    ASSERT_TRUE(vis.zqbTopp(0)->Value());
    EXPECT_TRUE(Tilstand().VisningFeste);
    EXPECT_TRUE(vis.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(vis.size(), QSize(TwipsToPixels(5150), TwipsToPixels(3300)));
    // Under the main window's title bar: this main window has no tool bar.
    const QPoint hjorne(eier_->x() + eier_->width() - TwipsToPixels(6700), eier_->geometry().top());
    EXPECT_EQ(vis.pos(), hjorne);
    // Offsets are stored in twips and measured from the main window's outer corner, so they can be
    // applied again wherever it moves.
    EXPECT_EQ(Tilstand().VisningAvstandX, platform::PixelsToTwips(hjorne.x() - eier_->x()));
    EXPECT_EQ(Tilstand().VisningAvstandY, platform::PixelsToTwips(hjorne.y() - eier_->y()));

    // The user drags it 40 pixels left and 30 down: each step of the move reaches the window
    // as a moving message with its new place.
    vis.move(hjorne + QPoint(-40, 30));
    // Right and bottom are one past the last pixel, as in a Windows rectangle. The message carries
    // a pointer to it, so it must live until After returns.
    platform::KroklaRect plass{vis.x(), vis.y(), vis.x() + vis.width(), vis.y() + vis.height()};
    qint32 svar = 0;
    vis.After(svar, &vis, platform::kroklamsg::WM_MOVING, 0, qintptr(&plass));
    EXPECT_EQ(Tilstand().VisningAvstandX, platform::PixelsToTwips(hjorne.x() - 40 - eier_->x()));
    EXPECT_EQ(Tilstand().VisningAvstandY, platform::PixelsToTwips(hjorne.y() + 30 - eier_->y()));

    QTest::mouseClick(vis.zqbTopp(0), Qt::LeftButton);
    EXPECT_FALSE(Tilstand().VisningFeste);
    EXPECT_FALSE(vis.windowFlags().testFlag(Qt::FramelessWindowHint));
}

// Pinned, the preview stands under the main window's tool bar: it covers neither the title bar
// nor a button.
TEST_F(frmVisTest, PinningLeavesTheMainWindowsTitleBarAndToolBarFree)
{
    // Stands in for the tool bar under the name shbTopp and belongs to eier_, which deletes it.
    auto* bar = new QWidget(eier_.get());
    bar->setObjectName(QStringLiteral("shbTopp"));
    bar->setGeometry(0, 0, eier_->width(), 49);
    bar->show();
    brisna::frmVis& vis = Apne();
    QTest::mouseClick(vis.zqbTopp(0), Qt::LeftButton);
    ASSERT_TRUE(vis.zqbTopp(0)->Value());
    const QRect baren(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_FALSE(vis.frameGeometry().intersects(baren));
    // The top must clear both the title bar and the 49 pixels of the bar; only the vertical place
    // changes, as the x check below shows.
    EXPECT_GE(vis.frameGeometry().top(), eier_->geometry().top() + bar->height());
    EXPECT_EQ(vis.x(), eier_->x() + eier_->width() - TwipsToPixels(6700));
    EXPECT_EQ(Tilstand().VisningAvstandY, platform::PixelsToTwips(vis.y() - eier_->y()));
}

// The main window keeps the preview pinned unless the user freed it: opened so, it stands at
// the main window's upper right at the pinned size, not at the smallest size it may take.
TEST_F(frmVisTest, TheOpenerOpensAPinnedPreviewAtThePinnedSizeAndAFreeOneAtItsStoredPlace)
{
    brisna::Vinduer().Forhandsvisning = brisna::VisningApner();
    const brisna::Vindusapner& apner = brisna::Vinduer().Forhandsvisning;
    // The order matters: the free preview opens with the size that the pinned one stored when it
    // closed, which is what the last size check relies on.
    for (const bool feste : {true, false}) {
        SCOPED_TRACE(feste ? "pinned" : "free");
        Tilstand().VisningFeste = feste;
        apner.apne(hoved_);
        auto* vis = qobject_cast<brisna::frmVis*>(apner.vindu());
        ASSERT_NE(vis, nullptr);
        EXPECT_EQ(vis->zqbTopp(0)->Value(), feste);
        EXPECT_EQ(Tilstand().VisningFeste, feste);
        EXPECT_EQ(vis->windowFlags().testFlag(Qt::FramelessWindowHint), feste);
        if (feste) {
            EXPECT_EQ(vis->size(), QSize(TwipsToPixels(5150), TwipsToPixels(3300)));
            EXPECT_EQ(vis->pos(),
                      QPoint(eier_->x() + eier_->width() - TwipsToPixels(6700), eier_->geometry().top()));
        } else {
            EXPECT_EQ(vis->size(), QSize(TwipsToPixels(5150), TwipsToPixels(3300)))
                << "the size stored when the pinned preview closed";
        }
        // Closes the window so that the next turn gets a new one; an open preview would be reused
        // with its old pin state.
        apner.LukkOmApen();
    }
}

// Every toolbar caption is read whole under its picture, descenders included, and every
// button stands in the toolbar after the one before it, also at the window's narrowest.
TEST_F(frmVisTest, EveryToolbarCaptionIsReadWholeAtTheSmallestSize)
{
    // Set before the window is built, because the buttons need their pictures for the check of
    // iconRect.
    Tilstand().ResMappe = platform::ResFolder() + QLatin1Char('/');
    brisna::frmVis& vis = Apne();
    vis.resize(335, 130);
    QCoreApplication::processEvents();
    ASSERT_EQ(vis.width(), 335);
    for (int i = 0; i < 7; ++i) {
        zqTButton* knapp = vis.zqbTopp(i);
        SCOPED_TRACE(knapp->Caption().toStdString());
        EXPECT_TRUE(knapp->isVisible());
        // Measured as the button draws it, in its own font and room.
        knapp->grab();
        const QList<platform::DrawnText> tekster = knapp->DrawnTexts();
        // A single entry shows that the caption was drawn in one piece and not broken over several
        // lines.
        ASSERT_EQ(tekster.size(), 1);
        EXPECT_EQ(tekster[0].text, knapp->Caption());
        EXPECT_LE(QFontMetrics(tekster[0].font).horizontalAdvance(tekster[0].text), tekster[0].room.width());
        EXPECT_GT(knapp->iconRect().height(), 0) << "the picture above the caption";
        EXPECT_LE(QFontMetrics(tekster[0].font).height(), tekster[0].room.height());
        EXPECT_LE(tekster[0].room.bottom(), knapp->height());
        // right() is the last pixel inside the button, so it must be less than the width and not
        // merely equal to it.
        EXPECT_LT(knapp->geometry().right(), knapp->parentWidget()->width());
        if (i > 0) {
            EXPECT_GT(knapp->x(), vis.zqbTopp(i - 1)->geometry().right());
        }
    }
}

TEST_F(frmVisTest, TheSeventhResizeWhilePinnedUnpins)
{
    brisna::frmVis& vis = Apne();
    QTest::mouseClick(vis.zqbTopp(0), Qt::LeftButton);
    // Handles events left over from the pinning, so that the six resizes below are counted on
    // their own.
    QCoreApplication::processEvents();
    ASSERT_TRUE(Tilstand().VisningFeste);
    // Widths run from 410 to 460, each different from the last, since setting an unchanged size
    // brings no resize event.
    for (int i = 1; i <= 6; ++i)
        vis.resize(400 + 10 * i, 200);
    EXPECT_TRUE(Tilstand().VisningFeste);
    EXPECT_TRUE(vis.zqbTopp(0)->Value());
    vis.resize(500, 200);
    EXPECT_FALSE(Tilstand().VisningFeste);
    EXPECT_FALSE(vis.zqbTopp(0)->Value());
    EXPECT_FALSE(vis.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(frmVisTest, TheWindowKeepsItsSmallestSizeAndFullScreenTogglesWithTheRestoreButton)
{
    brisna::frmVis& vis = Apne();
    vis.resize(100, 50);
    // The limit applies to the whole window with its frame, so 100 by 50 becomes 335 by 130.
    EXPECT_EQ(vis.frameGeometry().size(), QSize(335, 130));
    vis.VisKommando(QStringLiteral("fullskjerm"));
    // Maximising and restoring may finish after the call returns, so the test waits for the state
    // and for the button separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return vis.isMaximized(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vis.zqbGjenopprett()->isVisible(); }));
    EXPECT_FALSE(vis.zqbTopp(0)->isEnabled());
    // The restore button follows the window's right edge, 30 pixels in, and so must be placed anew
    // when the width changes.
    EXPECT_EQ(vis.zqbGjenopprett()->x(), vis.width() - 30);
    QTest::mouseClick(vis.zqbGjenopprett(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vis.isMaximized(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vis.zqbGjenopprett()->isVisible(); }));
    EXPECT_TRUE(vis.zqbTopp(0)->isEnabled());
}

TEST_F(frmVisTest, EscStopsAPrintAndF4ClosesThePreviewStoringItsPlace)
{
    brisna::frmVis& vis = Apne();
    EXPECT_TRUE(Tilstand().VisningApen);
    // The stored width's default is narrower than the window may be.
    EXPECT_GE(vis.frameGeometry().width(), 335);
    EXPECT_EQ(vis.height(), TwipsToPixels(2130));
    Velg(Fil("notat.txt", "tekst\n"));
    vis.move(150, 160);
    vis.resize(420, 300);
    // Keys go to the text area, not the window, so this also shows that the preview catches them
    // while a child has them.
    QTest::keyClick(vis.rtfTekst(), Qt::Key_Escape);
    EXPECT_TRUE(Tilstand().UtskriftAvbryt);
    QTest::keyClick(vis.rtfTekst(), Qt::Key_F4);
    EXPECT_FALSE(vis.isVisible());
    EXPECT_FALSE(Tilstand().VisningApen);
    EXPECT_EQ(hoved_.lukket, 1);
    // The settings hold twips: at 15 to a pixel, 150 pixels are stored as 2250 and 420 as 6300.
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::VisningVenstre), platform::PixelsToTwips(150));
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::VisningBredde), platform::PixelsToTwips(420));

    // Reopening checks all four stored values, also the top and height that were not read from the
    // settings above.
    brisna::frmVis& igjen = Apne();
    EXPECT_EQ(igjen.pos(), QPoint(150, 160));
    EXPECT_EQ(igjen.size(), QSize(420, 300));
}

TEST_F(frmVisTest, TheOpenerKeepsOnePreviewAndForgetsItWhenItCloses)
{
    brisna::Vinduer().Forhandsvisning = brisna::VisningApner();
    const brisna::Vindusapner& apner = brisna::Vinduer().Forhandsvisning;
    apner.apne(hoved_);
    QWidget* forste = apner.vindu();
    ASSERT_NE(forste, nullptr);
    EXPECT_EQ(forste->windowTitle(), QStringLiteral(" Forhåndsvisning"));
    EXPECT_EQ(forste->parentWidget(), eier_.get());
    // Asking again while the preview is open must give the same window, not a second one.
    apner.apne(hoved_);
    EXPECT_EQ(apner.vindu(), forste);
    apner.LukkOmApen();
    // The opener has let go of the window as soon as the call returns; no events need to run in
    // between.
    EXPECT_EQ(apner.vindu(), nullptr);
    EXPECT_FALSE(Tilstand().VisningApen);
    EXPECT_EQ(hoved_.lukket, 1);
}

} // namespace

} // namespace frm_vis_test
