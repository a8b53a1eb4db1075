/*
 * Tests the file commands of the thumbnail window: opening, copying, moving, deleting, renaming,
 * the clipboard, the converter, the slide show and the folder tree. A test writes pictures to a
 * temporary place, opens the window on them, sets the active cell and the marks through
 * OversiktFilTilgang, queues the answers to coming dialogs and then triggers the command. The
 * windows that a command would open are replaced by lambdas in brisna::Vinduer() that record what
 * they are given. Results are read from the disk, the cells and the window's list, which must stay
 * in step.
 */
#include "brisna/overview/frmOversikt.h"
#include "brisna/overview/tests/OversiktFixtur.h"

#include "brisna/core/frmInputBox.h"
#include "brisna/core/frmTooltip.h"
#include "controls/filelist/DragFiles.h"
#include "controls/tree/zqTree.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Trash.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/system/Desktop.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace brisna {

// Sets the active cell and the marks as a click and Ctrl-clicks on the thumbnails would.
class OversiktFilTilgang {
public:
    static void Velg(frmOversikt& vindu, int i) { vindu.Cellene().VelgCelle(i); }
    static void Merk(frmOversikt& vindu, const QStringList& stier)
    {
        // Old marks go first, so that the marks afterwards are just those given, made in the order
        // given; the slide show test depends on that order.
        vindu.Bildene().FjernMerkene();
        for (const QString& sti : stier)
            vindu.Bildene().Merk(sti);
        // The marks above are set in the list of pictures; this makes the cells show them.
        vindu.Merkingen().VisMerkene();
    }
};

} // namespace brisna

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_oversikt_fil_test {

namespace {

using brisna::frmOversikt;
using brisna::OversiktFilTilgang;
using brisna::Tilstand;

// Stands both as the title of a cell and as the entry in the window's list once its file is gone,
// so that the places of the other pictures do not shift.
const QString Slettet = QStringLiteral("**** slettet/flyttet ****");

class frmOversiktFilTest : public oversikt_test::OversiktFixtur {
protected:
    void TearDown() override
    {
        brisna::frmTooltip::Lukk();
        // Deletes registered windows that the fixture does not hold in vinduer_, such as the
        // second one opened by Ctrl+click. Slots may be null.
        for (QWidget* vindu : Tilstand().Oversikter.Plasser())
            if (vindu != nullptr && !vinduer_.contains(vindu))
                delete vindu;
        // The openers set by the tests hold references to their locals, which are gone by now.
        brisna::Vinduer() = {};
        // The pointer doubles as the sign that a test has put in a fake desktop, which is then
        // taken out again.
        if (skrivebord_ != nullptr)
            platform::Desktop::install(nullptr);
        OversiktFixtur::TearDown();
    }

    // Runs a command of the thumbnail menu and lets its timer act.
    static void Meny(frmOversikt& vindu, const char* navn)
    {
        QAction* punkt = vindu.Menypunkt(QString::fromLatin1(navn));
        // A failed assertion leaves this helper and not the test, so the checks after the call
        // still run.
        ASSERT_TRUE(punkt->isEnabled()) << navn;
        punkt->trigger();
        QTest::qWait(100);
    }

    // The next input box is answered with the text and OK.
    void SvarNavn(const QString& navn)
    {
        // The name is captured by value, because the handler runs after this function has
        // returned. The cast to a reference throws if some other dialog turns up first.
        svar_->answerExec([navn](QDialog& dialog) {
            auto& boks = dynamic_cast<brisna::frmInputBox&>(dialog);
            boks.txtInput()->setText(navn);
            boks.cmdOk()->click();
        });
    }

    // A desktop whose picture viewer records what it is asked to open.
    platform::FakeDesktop& Skrivebord()
    {
        // Ownership passes to the installed desktop below; the bare pointer is kept to read the
        // launches. A new call puts in a new desktop, whose record starts empty.
        skrivebord_ = new platform::FakeDesktop;
        platform::DesktopEntry viser;
        viser.id = QStringLiteral("viser.desktop");
        viser.name = QStringLiteral("Viser");
        viser.exec = QStringLiteral("viser %f");
        skrivebord_->setDefault(platform::MimeTypeOf(QStringLiteral("x.png")), viser);
        platform::Desktop::install(std::unique_ptr<platform::Desktop>(skrivebord_));
        return *skrivebord_;
    }

    static QStringList Apnet(const platform::FakeDesktop& skrivebord)
    {
        QStringList filer;
        // Argument 0 is the program name, viser, and argument 1 the path put in for %f. value()
        // gives an empty string where there is none, so a launch without a file shows up as a
        // mismatch.
        for (const auto& start : skrivebord.launches())
            filer.append(start.arguments.value(1));
        return filer;
    }

    // Takes the name as raw bytes, since some tests use bytes such as 0xE5 alone, which are not
    // valid UTF-8. DecodeFileName turns them into the string form that the paths are handled in.
    QString Bilde(const QByteArray& navn)
    {
        return writeFile(platform::DecodeFileName(navn),
                         image_fixtures::Encoded(image_fixtures::Quarters(40, 30), "png"));
    }

    // Not owned here; it is valid as long as that desktop stays installed.
    platform::FakeDesktop* skrivebord_ = nullptr;
};

// The active image alone, unless it is marked among others; then the question, whose text,
// icon and default button depend on how many are marked.
TEST_F(frmOversiktFilTest, OpenAsksOnlyForAnActiveImageMarkedAmongOthers)
{
    const QStringList filer = Bilder(16);
    const QString mange = QStringLiteral(
        "Hvis du velger å utføre Åpne på 16 elementer samtidig,\nkan dette ta lang tid, og gjøre at "
        "datamaskinen svarer tregt.\n\nVil du fortsette? Trykk Nei for å åpne bare det bildet du klikket på. "
        "(%1)");
    const QString vanlig =
        QStringLiteral("Det er 15 merkede bilder, vil du åpne alle som er merket?\nTrykk Nei "
                       "for å åpne bare det bildet du klikket på. (%1)");
    // One row for each case: how many pictures are marked from the start of the list, which cell
    // is active, the answer, the question expected and how many files open. With svar 0 and an
    // empty text no question may come.
    const struct {
        const char* hva;
        int merket;
        int aktiv;
        int svar;
        QString tekst;
        int stil;
        int apnet;
    } tilfeller[] = {
        {"one mark, on the active image", 1, 0, 0, {}, 0, 1},
        {"two marks, the active one unmarked", 2, 5, 0, {}, 0, 1},
        {"15 marks, No", 15, 0, platform::vbNo, vanlig,
         platform::vbYesNoCancel + platform::vbQuestion + platform::vbDefaultButton2, 1},
        {"16 marks, Yes", 16, 0, platform::vbYes, mange,
         platform::vbYesNoCancel + platform::vbExclamation + platform::vbDefaultButton1, 16},
        {"16 marks, Cancel", 16, 0, platform::vbCancel, mange,
         platform::vbYesNoCancel + platform::vbExclamation + platform::vbDefaultButton1, 0},
    };
    // The one window serves the whole table, so each round has to set its marks and active cell
    // anew.
    frmOversikt& vindu = Apne(filer);
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        // A fresh desktop for the round, so that launches from the case before are not counted.
        platform::FakeDesktop& skrivebord = Skrivebord();
        platform::ScopedDialogAnswerer svar;
        if (t.svar != 0)
            svar->answerMessage(t.svar);
        OversiktFilTilgang::Merk(vindu, filer.mid(0, t.merket));
        OversiktFilTilgang::Velg(vindu, t.aktiv);
        Meny(vindu, "mnuMenyApne");
        if (t.tekst.isEmpty()) {
            EXPECT_TRUE(svar->questions().isEmpty());
        } else {
            ASSERT_EQ(svar->questions().size(), 1);
            // The rows that ask have cell 0 active, hence filer[0]. This question names the
            // picture just as it stands in the list, while the copy question gives the bare file
            // name.
            EXPECT_EQ(svar->questions()[0].text, t.tekst.arg(filer[0]));
            EXPECT_EQ(svar->questions()[0].style, t.stil);
        }
        // One opened file means the active picture, not the first marked: with two marks and cell
        // 5 active it is filer[5]. For 0, mid(0, 0) gives the empty list that Cancel should leave.
        const QStringList ventet = t.apnet == 1 ? QStringList{filer[t.aktiv]} : filer.mid(0, t.apnet);
        EXPECT_EQ(Apnet(skrivebord), ventet);
    }
}

// The copy window gets the active path or the marked ones; what it moved away shows as vanished.
TEST_F(frmOversiktFilTest, CopyLeavesTheCellAndMoveMarksItVanished)
{
    const QString maal = path(QStringLiteral("maal/"));
    platform::MakeFolderPath(maal);
    QStringList fatt;
    // Stands in for the copy window and really copies or moves the files, because the overview
    // finds out afterwards which of them are gone from the disk.
    brisna::Vinduer().KopierFlytt.apne = [&](brisna::iHovedvindu&, const brisna::KopiBestilling& b) {
        EXPECT_FALSE(b.HeleMappen);
        fatt = b.Filer;
        for (const QString& sti : b.Filer) {
            // The target ends in a slash, so the name is cut after the last slash of the path and
            // joined on directly.
            const QString ny = maal + sti.mid(sti.lastIndexOf(u'/') + 1);
            if (b.Flytt)
                platform::RenamePath(sti, ny);
            else
                platform::WriteFileAtomically(ny, platform::ReadWholeFile(sti));
        }
    };
    const QString latin = Bilde("bilder/b\xe5t.png");
    const QStringList andre = Bilder(2);
    frmOversikt& vindu = Apne({latin, andre[0], andre[1]});
    ASSERT_EQ(vindu.Cellene().AktivBildefil(), latin);

    Meny(vindu, "mnuMenyKopi");
    EXPECT_EQ(fatt, QStringList{latin});
    EXPECT_TRUE(platform::PathExists(latin));
    EXPECT_EQ(vindu.Cellene().Tittel(0)->text(),
              platform::DisplayName(platform::DecodeFileName("b\xe5t.png")));
    EXPECT_EQ(vindu.Bildene().SideFiler().value(0), latin);
    // Clears away the copy just made, so the move that follows meets no file of the same name.
    QDir(maal).removeRecursively();
    platform::MakeFolderPath(maal);

    Meny(vindu, "mnuMenyFlytt");
    EXPECT_FALSE(platform::PathExists(latin));
    EXPECT_EQ(vindu.Cellene().Tittel(0)->text(), Slettet);
    // The entry is replaced and not removed, which is why the other two pictures are still found
    // in cells 1 and 2 below.
    EXPECT_EQ(vindu.Bildene().Liste().value(0), Slettet);

    // Two marked with the active one among them: Yes (the default) moves both.
    OversiktFilTilgang::Merk(vindu, andre);
    OversiktFilTilgang::Velg(vindu, 1);
    svar_->answerMessage(platform::vbYes);
    Meny(vindu, "mnuMenyFlytt");
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(
        svar_->questions()[0].text,
        QStringLiteral("Det er 2 merkede bilder, vil du kopiere/flytte alle som er merket?\nTrykk Nei for å "
                       "kopiere bare det bildet du klikket på. (bilde000.png)"));
    EXPECT_EQ(svar_->questions()[0].style,
              platform::vbYesNoCancel + platform::vbQuestion + platform::vbDefaultButton1);
    EXPECT_EQ(fatt, andre);
    EXPECT_EQ(vindu.Cellene().Tittel(1)->text(), Slettet);
    EXPECT_EQ(vindu.Cellene().Tittel(2)->text(), Slettet);
    // Files that were moved away lose their marks, so that a later command does not act on them.
    EXPECT_TRUE(vindu.Bildene().Merkede().isEmpty());
}

// Answering No deletes the active image into the trash without the platform asking again;
// with no question asked the platform's own confirmation comes.
TEST_F(frmOversiktFilTest, DeleteAfterNoTrashesWithoutASecondConfirmation)
{
    const QString latin = Bilde("bilder/sl\xe6tt.png");
    const QStringList andre = Bilder(2);
    frmOversikt& vindu = Apne({latin, andre[0], andre[1]});
    // The active cell is not set here: it is still cell 0, the first picture, as the window was
    // opened.
    OversiktFilTilgang::Merk(vindu, {latin, andre[0]});
    svar_->answerMessage(platform::vbNo);
    Meny(vindu, "mnuMenySlett");
    // A single question in the record proves that the platform's confirmation did not follow the
    // No.
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_TRUE(svar_->questions()[0].text.startsWith(QStringLiteral(
        "Det er 2 merkede bilder, vil du slette alle som er merket?\nTrykk Nei for å slette bare")));
    EXPECT_FALSE(platform::PathExists(latin));
    EXPECT_TRUE(platform::PathExists(andre[0]));
    QStringList kastet;
    for (const platform::TrashEntry& oppforing : platform::TrashEntries())
        kastet << oppforing.originalPath;
    // Looks for the path among the entries, so others may lie in the trash as well.
    EXPECT_TRUE(kastet.contains(latin));
    EXPECT_EQ(vindu.Cellene().Tittel(0)->text(), Slettet);
    // The deleted picture has lost its mark, while the other marked one, which No spared, keeps
    // it.
    EXPECT_EQ(vindu.Bildene().Merkede(), QStringList{andre[0]});

    // Del on an unmarked image: the platform's confirmation is the one question.
    OversiktFilTilgang::Velg(vindu, 2);
    // The platform's confirmation is answered as a dialog run with exec, unlike the program's own
    // question above. Both land in the same record, so this one is number 2, at index 1.
    svar_->answerExec(platform::vbYes);
    QTest::keyClick(&vindu, Qt::Key_Delete);
    ASSERT_EQ(svar_->questions().size(), 2);
    EXPECT_TRUE(
        svar_->questions()[1].text.startsWith(QStringLiteral("Er du sikker på at du vil flytte filen")));
    EXPECT_FALSE(platform::PathExists(andre[1]));
    EXPECT_EQ(vindu.Cellene().Tittel(2)->text(), Slettet);
}

// An invalid name warns and asks again; an existing name is refused with its own warning.
TEST_F(frmOversiktFilTest, RenameWarnsOfBadAndExistingNames)
{
    const QString latin = Bilde("bilder/gr\xf8nn.png");
    const QString annen = Bilde("bilder/annen.png");
    frmOversikt& vindu = Apne({latin, annen});
    const QString ugyldig =
        QStringLiteral("Skriv inn et gyldig filnavn uten karakterene \\ / : * ? < > \" |");
    for (const char* navn : {"a:b", "c/d"}) {
        SCOPED_TRACE(navn);
        platform::ScopedDialogAnswerer svar;
        // Three answers in the order they are needed: the bad name with OK, OK to the warning, and
        // 0 to the box that comes back, which ends the renaming.
        svar->answerExec([&](QDialog& dialog) {
            auto& boks = dynamic_cast<brisna::frmInputBox&>(dialog);
            // The box starts with the file name without its ending.
            EXPECT_EQ(boks.txtInput()->text(), platform::DecodeFileName("gr\xf8nn"));
            boks.txtInput()->setText(QString::fromUtf8(navn));
            boks.cmdOk()->click();
        });
        svar->answerMessage(platform::vbOK);
        svar->answerExec(0);
        Meny(vindu, "mnuMenyEndreNavn");
        // Input box, warning, input box: the third entry shows that the user is asked again after
        // a bad name.
        ASSERT_EQ(svar->questions().size(), 3);
        EXPECT_EQ(svar->questions()[0].text, QStringLiteral("Endre filnavn?"));
        EXPECT_EQ(svar->questions()[0].title, QStringLiteral("Brisna"));
        EXPECT_EQ(svar->questions()[1].text, ugyldig);
        EXPECT_EQ(svar->questions()[2].text, QStringLiteral("Endre filnavn?"));
        EXPECT_TRUE(platform::PathExists(latin));
    }

    // Typed without an ending: the command keeps .png, so the name collides with the existing
    // annen.png.
    SvarNavn(QStringLiteral("annen"));
    svar_->answerMessage(platform::vbOK);
    Meny(vindu, "mnuMenyEndreNavn");
    ASSERT_EQ(svar_->questions().size(), 2);
    EXPECT_EQ(svar_->questions()[1].text, QStringLiteral("Filen finnes fra før, velg et annet navn."));
    EXPECT_TRUE(platform::PathExists(latin));
    EXPECT_EQ(vindu.Bildene().SideFiler().value(0), latin);
}

// On a page after one cut short by Esc, the rename names the file the active cell shows and
// updates that entry of the list, the main list's row and the image's note.
TEST_F(frmOversiktFilTest, RenameOnAPageAfterAShortPageRenamesTheShownImage)
{
    // Pages of 20, so that counting pages of full length would name an entry of the list.
    brisna::Lagre(brisna::innstilling::MaxThumbnails, 20);
    const QStringList filer = Bilder(30);
    // The main window's list gets the same files in the same order, so that the row changed by the
    // rename can be worked out from the index.
    for (const QString& fil : filer)
        hoved_.liste.AddFile(fil, 0, false);
    frmOversikt& vindu = Apne(filer);
    QDir(Rot()).removeRecursively();
    // Esc is pressed while the window is still reading, which ends the first page before its 20
    // pictures.
    UnderLesing(vindu, QStringLiteral("skan"), [&] { QTest::keyClick(&vindu, Qt::Key_Escape); });
    const int lest = vindu.Leseren().LestNr();
    // With at most 16 read, the renamed entry has index 18 at the most. Counting 20 to a page
    // would give 20 + 2 = 22, another entry of the list, so the two ways of counting cannot agree
    // by chance.
    ASSERT_LT(lest, 17);
    vindu.Knapp(QStringLiteral("neste"));
    ASSERT_EQ(vindu.Leseren().StartNr(), lest + 1);
    OversiktFilTilgang::Velg(vindu, 2);
    // StartNr counts from 1, the list and the cells from 0. If 5 were read, the page starts at
    // number 6, which is filer[5], and cell 2 shows filer[7], that is lest + 2.
    const QString gammel = filer[lest + 2];
    ASSERT_EQ(vindu.Cellene().AktivBildefil(), gammel);
    // The note is stored under the old path before the rename, so that it can be seen to follow
    // the file to the new one.
    ASSERT_TRUE(vindu.Merknad().MerknadLagre([&](brisna::Bildemerknader& merknader) {
        brisna::MerknadSett(merknader, gammel, QStringLiteral("Hytta i 1998"), QStringLiteral("3"));
    }));

    // The blanks around the name are to be trimmed and the ending kept: the file expected is
    // omdøpt.png.
    SvarNavn(QStringLiteral("  omd\u00f8pt  "));
    Meny(vindu, "mnuMenyEndreNavn");
    const QString ny = path(QStringLiteral("bilder/omd\u00f8pt.png"));
    EXPECT_TRUE(platform::PathExists(ny));
    EXPECT_FALSE(platform::PathExists(gammel));
    // Comparing the whole list shows that one entry has changed and that its neighbours and their
    // order have not.
    QStringList ventet = filer;
    ventet[lest + 2] = ny;
    EXPECT_EQ(vindu.Bildene().Liste(), ventet);
    EXPECT_EQ(vindu.Bildene().SideFiler().value(2), ny);
    EXPECT_EQ(vindu.Cellene().Tittel(2)->text(), QStringLiteral("omd\u00f8pt.png"));
    EXPECT_EQ(vindu.Cellene().AktivBildefil(), ny);
    EXPECT_EQ(vindu.Merknad().MerknadFinnes(ny), QStringLiteral("Hytta i 1998"));
    EXPECT_EQ(vindu.Merknad().MerknadFinnes(gammel), QString());
    EXPECT_EQ(brisna::MerknadFinn(brisna::BildemerknadLes(brisna::BildemerknadFil()), ny), 0);
    const qint32 rad = hoved_.liste.GetFileIndex(ny);
    ASSERT_GT(rad, 0);
    // Rows of the main list count from 1: with 5 read, the picture at index 7 is row 8. The next
    // check reads the row above, which must still hold its old file.
    EXPECT_EQ(rad, lest + 3);
    EXPECT_EQ(hoved_.liste.GetFile(lest + 2), filer[lest + 1]);
}

// The clipboard gets the whole picture at its own size; the converter, from the menu's timer,
// the active picture.
TEST_F(frmOversiktFilTest, ClipboardAndConverterTakeTheActivePicture)
{
    QStringList konvertert;
    // The converter gets no file list as an argument; it comes through Tilstand, so the lambda
    // copies it at the moment of opening.
    brisna::Vinduer().Konverter.apne = [&](brisna::iHovedvindu&) { konvertert = Tilstand().KonverterFiler; };
    const QString latin = writeFile(platform::DecodeFileName("bilder/st\xf8r.png"),
                                    image_fixtures::Encoded(image_fixtures::Quarters(400, 300), "png"));
    frmOversikt& vindu = Apne({latin});
    // Emptied first, so that a picture found afterwards must come from the command.
    QApplication::clipboard()->clear();
    Meny(vindu, "mnuMenyKopierTilUtklipst");
    const QImage kopi = QApplication::clipboard()->image();
    // The size of the file itself, which a copy of the thumbnail would not have.
    EXPECT_EQ(kopi.size(), QSize(400, 300));
    EXPECT_EQ(kopi.pixelColor(10, 10), image_fixtures::Quarters(400, 300).pixelColor(10, 10));

    Meny(vindu, "mnuMenyKonverter");
    EXPECT_EQ(konvertert, QStringList{latin});
}

// A camera file goes to the clipboard as its full picture, the sensor's grey mosaic at twice
// the size of the coloured preview the file carries.
TEST_F(frmOversiktFilTest, TheClipboardGetsACameraFilesFullPictureNotItsPreview)
{
    const QString dng = writeFile(platform::DecodeFileName("bilder/kam\xe9ra.dng"),
                                  image_fixtures::Dng(image_fixtures::Quarters(120, 80)));
    frmOversikt& vindu = Apne({dng});
    QApplication::clipboard()->clear();
    Meny(vindu, "mnuMenyKopierTilUtklipst");
    const QImage kopi = QApplication::clipboard()->image();
    // Twice the 120 by 80 of the coloured picture, so the size alone tells the full picture from
    // the preview.
    ASSERT_EQ(kopi.size(), QSize(240, 160));
    // Point 60, 40 of the 240 by 160 picture matches 30, 20 of the preview, well inside its top
    // left quarter. Red there would set the red and blue channels far apart; in a grey they lie
    // close together.
    const QColor farge = kopi.pixelColor(60, 40);
    EXPECT_LT(std::abs(farge.red() - farge.blue()), 40) << "a grey picture, not the red quarter";
}

// With nothing marked the show runs from the active image to the end of the whole list;
// with marks it shows the marks.
TEST_F(frmOversiktFilTest, SlideShowRunsFromTheActiveImageToTheEndOfTheList)
{
    brisna::Lagre(brisna::innstilling::MaxThumbnails, 10);
    QStringList vist;
    // The show takes its files from the shared Filbuffer; they are copied here, when it opens.
    brisna::Vinduer().Lysbildevisning.apne = [&](brisna::iHovedvindu&) { vist = Tilstand().Filbuffer; };
    const QStringList filer = Bilder(25);
    frmOversikt& vindu = Apne(filer);
    vindu.Knapp(QStringLiteral("neste"));
    ASSERT_EQ(vindu.Leseren().StartNr(), 11);
    OversiktFilTilgang::Velg(vindu, 2);
    ASSERT_TRUE(vindu.Verktoyknapp(frmOversikt::Vis)->isEnabled());
    vindu.Knapp(QStringLiteral("vis"));
    // The second page starts at number 11, so cell 2 is number 13, index 12. The show gets the 13
    // files from index 12 to 24, past the end of the page at index 19.
    EXPECT_EQ(vist, filer.mid(12));

    // Both marks lie outside the page shown, which has indexes 10 to 19, and are made out of list
    // order. The show has to keep the order of marking.
    OversiktFilTilgang::Merk(vindu, {filer[20], filer[3]});
    vindu.Knapp(QStringLiteral("vis"));
    EXPECT_EQ(vist, (QStringList{filer[20], filer[3]}));
}

// ---- The folder tree ------------------------------------------------------------------------

class frmOversiktMappetreTest : public frmOversiktFilTest {
protected:
    frmOversikt& MedTre(const QStringList& filer)
    {
        frmOversikt& vindu = Apne(filer);
        // The button is set down before its command is sent, so that the command finds it in the
        // state that means an open tree.
        vindu.Verktoyknapp(frmOversikt::Mapper)->setValue(true);
        vindu.Knapp(QStringLiteral("mapper"));
        EXPECT_TRUE(vindu.zqTree1()->isVisible());
        return vindu;
    }

    static void GaTil(frmOversikt& vindu, const QString& mappe)
    {
        vindu.zqTree1()->setGoToPath(mappe);
        // The tree may need the event loop to get there, so the path is polled until it matches or
        // the wait runs out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return vindu.zqTree1()->Path() == mappe; }));
    }

    static QRect Valgt(frmOversikt& vindu)
    {
        QTreeWidget* tre = vindu.zqTree1()->hWnd();
        // The rectangle is given in viewport coordinates. An item scrolled out of view would yield
        // a point outside the viewport, where a click or a drop misses it.
        tre->scrollToItem(tre->currentItem());
        return tre->visualItemRect(tre->currentItem());
    }
};

// A click reads the folder's pictures in name order; a folder without any gives an empty
// grid under its name; a folder that has vanished changes nothing.
TEST_F(frmOversiktMappetreTest, ClickReadsTheFolderAndAVanishedOneChangesNothing)
{
    const QStringList filer = Bilder(2);
    // The literal is split because a hex escape takes in all the hex digits that follow: the b of
    // ble would otherwise become part of the number.
    const QString latin = Bilde("mappe/\xe6"
                                "ble.png");
    // The ending in capitals must count as a picture too, while the text file beside it must be
    // left out.
    const QString stor = Bilde("mappe/Banan.PNG");
    writeFile(QStringLiteral("mappe/tekst.txt"), "tekst");
    writeFile(QStringLiteral("tom/tekst.txt"), "tekst");
    frmOversikt& vindu = MedTre(filer);
    const QString mappe = path(QStringLiteral("mappe"));

    // The signal is sent by hand, with the path as the first field of the node. The last argument
    // carries the keys held: 0 here for a plain click, 2 in the test with Ctrl.
    emit vindu.zqTree1()->NodeClick({path(QStringLiteral("borte")), {}, {}, {}, false, 0}, 0);
    EXPECT_EQ(vindu.Bildene().Liste(), filer);
    EXPECT_EQ(vindu.Cellene().AntallCeller(), 2);

    emit vindu.zqTree1()->NodeClick({mappe, {}, {}, {}, false, 0}, 0);
    // Banan comes before the name beginning with æ, although that file was written first.
    EXPECT_EQ(vindu.Bildene().Liste(), (QStringList{stor, latin}));
    EXPECT_EQ(vindu.Cellene().AntallCeller(), 2);
    EXPECT_EQ(vindu.windowTitle(), QStringLiteral("Oversikt for mappen mappe"));
    EXPECT_EQ(vindu.Cellene().AktivBildefil(), stor);

    emit vindu.zqTree1()->NodeClick({path(QStringLiteral("tom")), {}, {}, {}, false, 0}, 0);
    EXPECT_TRUE(vindu.Bildene().Liste().isEmpty());
    EXPECT_EQ(vindu.Cellene().AntallCeller(), 0);
    EXPECT_EQ(vindu.windowTitle(), QStringLiteral("Oversikt for mappen tom"));
}

// Ctrl+click opens the folder in a second window, captioned by it, and leaves this one.
TEST_F(frmOversiktMappetreTest, CtrlClickOpensASecondWindow)
{
    // The real opener is needed here, since the click has to create a second overview that can be
    // examined.
    brisna::Vinduer().Bildeoversikt = brisna::OversiktApner();
    const QStringList filer = Bilder(2);
    const QString latin = Bilde("ny/\xf8y.png");
    frmOversikt& vindu = MedTre(filer);
    const QString tittel = vindu.windowTitle();
    emit vindu.zqTree1()->NodeClick({path(QStringLiteral("ny")), {}, {}, {}, false, 0}, 2);
    ASSERT_EQ(Tilstand().Oversikter.Plasser().size(), 2);
    EXPECT_EQ(Tilstand().Oversikter.Antall(), 2);
    auto* andre = qobject_cast<frmOversikt*>(Tilstand().Oversikter.Vindu(1));
    ASSERT_NE(andre, nullptr);
    // The new window reads its pictures from the event loop. wait() answers to a signal that comes
    // while it waits, so the spy is set up before the loop is given time.
    QSignalSpy lest(andre, &frmOversikt::LestFerdig);
    EXPECT_TRUE(lest.wait(20000));
    EXPECT_EQ(andre->windowTitle(), QStringLiteral("Oversikt for mappen ny"));
    EXPECT_EQ(andre->Bildene().Liste(), QStringList{latin});
    EXPECT_EQ(vindu.Bildene().Liste(), filer);
    EXPECT_EQ(vindu.windowTitle(), tittel);
}

// Files dropped on a folder of the tree are copied there, or moved with Ctrl held.
TEST_F(frmOversiktMappetreTest, DropsCopyAndCtrlMoves)
{
    const QString maal = path(QStringLiteral("maal"));
    platform::MakeFolderPath(maal);
    frmOversikt& vindu = MedTre(Bilder(1));
    // Makes the target the current item, because Valgt finds the place to drop from that.
    GaTil(vindu, maal);
    for (const Qt::KeyboardModifiers taster :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        const bool flytt = taster == Qt::ControlModifier;
        SCOPED_TRACE(flytt);
        const QString fil = Bilde(flytt ? "kilde/fl\xf8tt.png" : "kilde/kopi\xe9.png");
        QMimeData data;
        DragFiles::Add(data, {fil});
        const QPoint punkt = Valgt(vindu).center();
        QWidget* mottaker = vindu.zqTree1()->hWnd()->viewport();
        // Both actions are offered in both rounds, so the choice between copy and move must come
        // from the key held.
        const Qt::DropActions handlinger = Qt::CopyAction | Qt::MoveAction;
        // Enter, move and drop are sent in the order of a real drag, and to the viewport, which is
        // the widget that receives the mouse and drag events of an item view.
        QDragEnterEvent inn(punkt, handlinger, &data, Qt::LeftButton, taster);
        QCoreApplication::sendEvent(mottaker, &inn);
        QDragMoveEvent over(punkt, handlinger, &data, Qt::LeftButton, taster);
        QCoreApplication::sendEvent(mottaker, &over);
        QDropEvent slipp(QPointF(punkt), handlinger, &data, Qt::LeftButton, taster);
        QCoreApplication::sendEvent(mottaker, &slipp);
        // The cut keeps the slash of the path, since the target has none at its end here.
        EXPECT_TRUE(platform::PathExists(maal + fil.mid(fil.lastIndexOf(u'/'))));
        // The copy leaves the source in place and the move takes it away, so the file exists
        // exactly when Ctrl was not held.
        EXPECT_EQ(platform::PathExists(fil), !flytt);
    }
}

// The drag window cuts its outline with a mask, which the off-screen platform cannot do and
// says so; that one notice is expected here.
class MaskeMelding {
public:
    // Installing a handler returns the one before it, which is kept for passing messages on and is
    // put back by the destructor.
    MaskeMelding() { forrige_ = qInstallMessageHandler(&MaskeMelding::Melding); }
    ~MaskeMelding() { qInstallMessageHandler(forrige_); }

private:
    // Qt takes a plain function pointer, so this must be static and has no object to work from.
    // Messages other than the one expected go on to the former handler.
    static void Melding(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (text != QStringLiteral("This plugin does not support setting window masks"))
            forrige_(type, context, text);
    }
    // Static because Melding has to reach it. There is one such slot, so two of these objects must
    // not be alive at once: the second would store Melding itself as the handler to pass on to.
    static inline QtMessageHandler forrige_ = nullptr;
};

// A folder dragged out of the tree is offered as one path, the folder itself.
TEST_F(frmOversiktMappetreTest, ADraggedFolderIsOnePath)
{
    // Needs a name to live to the end of the test; an unnamed object would put the old handler
    // back at once.
    const MaskeMelding maske;
    const QString mappe = path(QStringLiteral("dra\u00e6"));
    Bilde("dra\xc3\xa6/inni.png");
    frmOversikt& vindu = MedTre(Bilder(1));
    GaTil(vindu, mappe);
    // Press and release without a move between them: the folder is clicked but no real drag
    // starts, as that would wait for the mouse. The signals of the drag are then sent by hand.
    QTest::mousePress(vindu.zqTree1()->hWnd()->viewport(), Qt::LeftButton, {}, Valgt(vindu).center());
    QTest::mouseRelease(vindu.zqTree1()->hWnd()->viewport(), Qt::LeftButton, {}, Valgt(vindu).center());
    QMimeData data;
    // Handed over by reference and starting at 0, so the 3 checked below must have been written by
    // the window.
    qint32 lov = 0;
    emit vindu.zqTree1()->OLEStartDrag(&data, lov);
    EXPECT_EQ(lov, 3);
    // The start of the drag leaves the path in the shared Filbuffer; the second signal then has
    // the data filled when it is asked for.
    EXPECT_EQ(Tilstand().Filbuffer, QStringList{mappe});
    qint16 format = 15;
    emit vindu.zqTree1()->OLESetData(&data, format);
    const std::optional<platform::ClipboardFileList> filer = platform::FileListFromMimeData(data);
    // Stops the test here if no file list was found, since the next line reads through the
    // optional.
    ASSERT_TRUE(filer.has_value());
    EXPECT_EQ(filer->paths, QStringList{mappe});
}

} // namespace

} // namespace frm_oversikt_fil_test
