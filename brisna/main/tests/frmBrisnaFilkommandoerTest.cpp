/*
 * Runs the main window's file commands on real files in a test folder and checks both the disk and
 * the questions put to the user. StartI makes a folder and shows it, Merk marks rows, and Velg or
 * Rediger chooses a menu item; the result is read back with ReadTree or from the lists.
 * Fokuskontroll in the shared Tilstand tells whether a command works on the tree (1) or the list
 * (2). Dialogs get their answers from svar_, or are replaced by another opener in
 * brisna::Vinduer(). The last tests run the commands without a main window.
 */
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/main/tests/Filkommandostart.h"

#include "brisna/core/modClipboard.h"
#include "brisna/dialogs/frmUtvalgLagre.h"
#include "common/Utvalgsliste.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqProgress.h"
#include "controls/zqTButton.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/system/Desktop.h"
#include "platform/system/PropertiesWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>

#include <optional>

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;
using filejob_tests::ReadTree;
using filejob_tests::SortedNames;

// The tests work on the folder mappe_ and its list liste_. A dialog holds up the command that
// opens it, so its answer has to lie ready in svar_ before Velg or Rediger is called.
class frmBrisnaFilkommandoerTest : public brisna_test::Filkommandostart {
protected:
    // What another program puts on the clipboard: the files with its own cut or copy marker.
    static void AnnetProgramLegger(const QStringList& stier, bool klipp)
    {
        // The clipboard takes over the MIME data, so nothing is deleted here. The program's own
        // copy command is not involved, as with files from elsewhere.
        QApplication::clipboard()->setMimeData(platform::FileListMimeData(stier, klipp));
    }

    // Questions add up through a test and are not reset between commands, so later checks expect
    // the sum so far and not the last command's share.
    platform::ScopedDialogAnswerer svar_;
};

TEST_F(frmBrisnaFilkommandoerTest, TheEditMenuStandsAfterTheFileMenuAndTheFileMenuKeepsItsOrder)
{
    frmBrisna& v = Start();
    QStringList menyer;
    for (QAction* a : v.menuBar()->actions())
        menyer << a->text();
    ASSERT_GE(menyer.size(), 2);
    EXPECT_EQ(menyer.mid(0, 2), (QStringList{"&Fil", "&Rediger"}));
    QStringList fil;
    for (QAction* a : v.findChild<QMenu*>("mnuFil")->actions())
        fil << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(fil, (QStringList{"Vis ikoner", "Rediger", "Å&pne", "Åpne i...", "Åpne i &Ulvar", "-",
                                "&Slett...", "En&dre navn", "&Ny mappe", "-", "Skrivebords&bakgrunn",
                                "&Utskrift av gjeldende mappe...", "&Egenskaper...", "-", "&Avslutt"}));
    // The places in this menu matter: Rediger(n) and mnuRedigerDrop(n) count from 0 with the
    // separators included. So 0 is cut, 1 copy, 2 paste, 4 copy to folder, 5 move to folder and 8
    // invert.
    QStringList rediger;
    for (QAction* a : v.Filkommandoene().mnuRediger()->actions())
        rediger << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(rediger, (QStringList{"Klipp &ut", "&Kopier", "&Lim inn", "-", "K&opier til mappe...",
                                    "&Flytt til mappe...", "-", "&Merk alt", "&Inverter merking"}));
    for (const char* punkt : {"mnuRedigerDrop(4)", "mnuMusKopierTil", "mnuMusZip"})
        EXPECT_TRUE(Punkt(punkt)->isEnabled()) << punkt;
}

// The paste items count what the clipboard holds, whoever put it there.
TEST_F(frmBrisnaFilkommandoerTest, ThePasteItemsCountTheClipboardsFiles)
{
    // A name that ends in a slash makes an empty folder.
    frmBrisna& v = StartI("filer", {{"a.txt", "a"}, {"b.txt", "b"}, {"prog.exe", "x"}, {"mappe/", ""}});
    QMenu* mus = v.Menyer().PopupMeny("Mus");
    QAction* limInn = Punkt("mnuMusLimInn");
    QAction* redigerLimInn = Punkt("mnuRedigerDrop(2)");
    struct Tilfelle {
        QStringList filer;
        QString tekst;
    };
    // An empty clipboard gives the bare text and a disabled item; one file gives the singular
    // "element", two the plural.
    const QList<Tilfelle> tilfeller = {
        {{}, "&Lim inn"},
        {{mappe_ + "/a.txt"}, "&Lim inn  (1 element)"},
        {{mappe_ + "/a.txt", mappe_ + "/b.txt"}, "&Lim inn  (2 elementer)"},
    };
    for (const Tilfelle& t : tilfeller) {
        if (t.filer.isEmpty())
            QApplication::clipboard()->clear();
        else
            AnnetProgramLegger(t.filer, false);
        // Emitting the signal by hand brings the items up to date without putting a menu on the
        // screen, where it would wait for the user.
        emit mus->aboutToShow();
        EXPECT_EQ(limInn->text(), t.tekst);
        EXPECT_EQ(limInn->isEnabled(), !t.filer.isEmpty());
        emit v.Filkommandoene().mnuRediger()->aboutToShow();
        EXPECT_EQ(redigerLimInn->text(), t.tekst);
        EXPECT_EQ(redigerLimInn->isEnabled(), !t.filer.isEmpty());
    }
    // "Åpne i..." is for documents only.
    for (const auto& [navn, aktiv] : {std::pair{"a.txt", true}, {"prog.exe", false}, {"mappe", false}}) {
        Merk({mappe_ + u'/' + navn});
        emit mus->aboutToShow();
        EXPECT_EQ(Punkt("mnuMusApneI")->isEnabled(), aktiv) << navn;
        emit v.findChild<QMenu*>("mnuFil")->aboutToShow();
        EXPECT_EQ(Punkt("mnuFilApneI")->isEnabled(), aktiv) << navn;
    }
}

TEST_F(frmBrisnaFilkommandoerTest, PastingTwiceIntoTheSourceFolderGivesNewNames)
{
    // The literal is in two pieces because a hex escape swallows the hex digits that follow it:
    // written together, \xe5b would be read as one escape.
    const QString latin = Navn("bl\xe5"
                               "b\xe6r.txt");
    StartI("kilde", {{"a.txt", "a"}, {latin, "latin"}});
    Merk({mappe_ + "/a.txt", mappe_ + u'/' + latin});
    ASSERT_TRUE(Rediger(1));
    QString paKlippebordet;
    // Starts as the opposite of what is expected, so the check shows that the call really wrote
    // the copy marker.
    bool klipp = true;
    EXPECT_EQ(brisna::ClipboardPasteFiles(paKlippebordet, &klipp), 2);
    EXPECT_FALSE(klipp);
    ASSERT_TRUE(Rediger(2));
    ASSERT_TRUE(Rediger(2));
    const filejob_tests::Tree etter = ReadTree(mappe_);
    // Two sources and two copies of them at each of two pastes make 6 files. The new names are
    // left open; the content "latin" is counted instead, the source and its two copies.
    EXPECT_EQ(etter.size(), 6) << qPrintable(SortedNames(mappe_).join(", "));
    EXPECT_EQ(etter.value("a.txt"), "a");
    EXPECT_EQ(etter.value(latin), "latin");
    EXPECT_EQ(etter.values().count("latin"), 3);
    EXPECT_EQ(svar_->questions().size(), 0) << "a paste into its own folder asks nothing";
}

TEST_F(frmBrisnaFilkommandoerTest, ACopyPastedIntoAnotherFolderCopiesAndCanBePastedAgain)
{
    const QString latin = Navn("f\xf8r.txt");
    frmBrisna& v = StartI("kilde", {{latin, "f"}});
    filejob_tests::MakeFolders(root() + "/maal");
    Merk({mappe_ + u'/' + latin});
    ASSERT_TRUE(Rediger(1));
    // The first argument chooses the kind of tab: 0 for a folder here, 2 for a selection list in
    // later tests. The new tab gets index 1, beside the one the window started with.
    v.Faner().FaneNy(0, root() + "/maal", true, false);
    // The list may reach its folder after FaneNy has returned, so the paste has to wait for it.
    // Its path ends in a slash, unlike the one handed in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Faner().lsvRapportA(1)->Path() == root() + "/maal/"; }, 5000));
    Tilstand().Fokuskontroll = 2;
    ASSERT_TRUE(Rediger(2));
    EXPECT_EQ(ReadTree(root() + "/maal").value(latin), "f");
    EXPECT_EQ(ReadTree(mappe_).value(latin), "f") << "a copy leaves its source";
    QString filer;
    // The files are still there to be pasted once more; after a move the clipboard is empty
    // instead.
    EXPECT_EQ(brisna::ClipboardPasteFiles(filer), 1) << "a copy stays on the clipboard";
}

// The clipboard's own marker decides: a cut made here and then overtaken by another
// program's copy copies; another program's cut moves.
TEST_F(frmBrisnaFilkommandoerTest, PasteMovesOnlyWhenTheClipboardSaysCut)
{
    const QString latin = Navn("h\xe5r.txt");
    // One file for each part played: brisna.txt is cut here but overtaken, the Latin-1 name is
    // copied by another program, and klipp.txt is cut by another program.
    frmBrisna& v = StartI("kilde", {{"brisna.txt", "b"}, {latin, "annen"}, {"klipp.txt", "k"}});
    filejob_tests::MakeFolders(root() + "/maal");
    Merk({mappe_ + "/brisna.txt"});
    ASSERT_TRUE(Rediger(0));
    QString paKlippebordet;
    bool klipp = false;
    EXPECT_EQ(brisna::ClipboardPasteFiles(paKlippebordet, &klipp), 1);
    EXPECT_TRUE(klipp);
    // This replaces the clipboard's content, so the earlier cut is forgotten and brisna.txt has to
    // stay where it is.
    AnnetProgramLegger({mappe_ + u'/' + latin}, false);
    v.Faner().FaneNy(0, root() + "/maal", true, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Faner().lsvRapportA(1)->Path() == root() + "/maal/"; }, 5000));
    Tilstand().Fokuskontroll = 2;
    ASSERT_TRUE(Rediger(2));
    EXPECT_EQ(ReadTree(root() + "/maal").value(latin), "annen");
    EXPECT_TRUE(ReadTree(mappe_).contains(latin)) << "another program's copy is never moved";
    EXPECT_TRUE(ReadTree(mappe_).contains("brisna.txt"));

    AnnetProgramLegger({mappe_ + "/klipp.txt"}, true);
    ASSERT_TRUE(Rediger(2));
    EXPECT_EQ(ReadTree(root() + "/maal").value("klipp.txt"), "k");
    EXPECT_FALSE(ReadTree(mappe_).contains("klipp.txt")) << "another program's cut moves";
    EXPECT_FALSE(brisna::ClipboardHasFiles()) << "a move empties the clipboard";
}

TEST_F(frmBrisnaFilkommandoerTest, ACutTreeFolderPastedElsewhereMovesAndLeavesTheTree)
{
    const QString latin = Navn("m\xe5ned");
    frmBrisna& v = StartI("hjem", {{latin + "/inne.txt", "i"}, {"maal/", ""}});
    const QString kilde = mappe_ + u'/' + latin;
    v.Mappetreruten().zqTree1()->setGoToPath(kilde);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Mappetreruten().zqTree1()->Path() == kilde; }, 5000));
    auto* tre = static_cast<zqTreeView*>(v.Mappetreruten().zqTree1()->hWnd());
    // The node has to be there first; otherwise its absence after the move would prove nothing.
    ASSERT_NE(tre->node(kilde), nullptr);
    // With the focus on the tree, the cut takes the tree's folder. It is set to 2 before the
    // paste, which then goes to the folder of the active list.
    Tilstand().Fokuskontroll = 1;
    ASSERT_TRUE(Rediger(0));
    Tilstand().Fokuskontroll = 2;
    QString maal = mappe_ + "/maal";
    v.Faner().FaneNy(0, maal, true, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Faner().lsvRapportA(1)->Path() == maal + u'/'; }, 5000));
    ASSERT_TRUE(Rediger(2));
    EXPECT_EQ(ReadTree(maal).value(latin + "/inne.txt"), "i");
    EXPECT_FALSE(platform::PathExists(kilde));
    EXPECT_EQ(tre->node(kilde), nullptr) << "the moved folder's node is gone";
    EXPECT_FALSE(brisna::ClipboardHasFiles());
}

// "Datamaskin" lists the volumes and is no folder: the paste items are off there, in the
// tree and on the all-volumes tab, and Ctrl+V writes nothing anywhere.
TEST_F(frmBrisnaFilkommandoerTest, NothingIsPastedOnTheComputerRoot)
{
    const QString latin = Navn("r\xf8t.txt");
    frmBrisna& v = StartI("kilde", {{"a.txt", "a"}, {latin, "l"}});
    const filejob_tests::Tree for_ = ReadTree(mappe_);
    // An empty folder becomes the working directory, so a paste aimed at a relative or empty path
    // would leave its files there and be found at the end.
    const QString arbeid = root() + QStringLiteral("/arbeid");
    filejob_tests::MakeFolders(arbeid);
    const QString forrige = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(arbeid));
    v.Mappetreruten().zqTree1()->setGoToPath(QStringLiteral("r1"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return v.Mappetreruten().zqTree1()->Path() == QStringLiteral("r1"); }, 5000));
    zqFileList* alle = v.Faner().lsvRapportA(Tilstand().AktivFane);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alle->Path() == QStringLiteral("r1"); }, 5000));
    // Without a current row there is no volume in the list that the paste could be aimed at.
    alle->hWnd()->setCurrentIndex(QModelIndex());
    // Both markers are tried: a copy would leave new files somewhere, a cut would also take the
    // sources away.
    for (const bool klipp : {false, true}) {
        SCOPED_TRACE(klipp ? "klipp" : "kopi");
        AnnetProgramLegger({mappe_ + "/a.txt", mappe_ + u'/' + latin}, klipp);
        Tilstand().Fokuskontroll = 1;
        EXPECT_FALSE(Rediger(2));
        // The key goes straight to the tree's view, so this also covers the way round the disabled
        // menu item.
        QTest::keyClick(v.Mappetreruten().zqTree1()->hWnd(), Qt::Key_V, Qt::ControlModifier);
        Tilstand().Fokuskontroll = 2;
        EXPECT_FALSE(Rediger(2));
        emit v.Menyer().PopupMeny("Mus")->aboutToShow();
        EXPECT_FALSE(Punkt("mnuMusLimInn")->isEnabled());
        QTest::keyClick(alle->hWnd(), Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(svar_->questions().size(), 0);
    EXPECT_TRUE(platform::IsEmptyFolder(arbeid)) << qPrintable(SortedNames(arbeid).join(", "));
    EXPECT_EQ(ReadTree(mappe_), for_);
    // The working directory belongs to the whole process, so the former one is put back for the
    // tests that follow.
    QDir::setCurrent(forrige);
}

TEST_F(frmBrisnaFilkommandoerTest, PastingIntoASelectionTabAddsRowsOnly)
{
    const QString latin = Navn("s\xf8k.txt");
    frmBrisna& v = StartI("filer", {{"a.txt", "a"}, {latin, "s"}});
    const filejob_tests::Tree for_ = ReadTree(mappe_);
    // Marked as a cut on purpose: were the tab treated as a folder, the sources would disappear
    // from mappe_.
    AnnetProgramLegger({mappe_ + "/a.txt", mappe_ + u'/' + latin}, true);
    v.Faner().FaneNy(2, QString(), true, false);
    ASSERT_EQ(Tilstand().ListeType, QStringLiteral("utvalg"));
    Tilstand().Fokuskontroll = 2;
    ASSERT_TRUE(Velg("mnuMusLimInn"));
    zqFileList* utvalg = v.Faner().lsvRapportA(Tilstand().AktivFane);
    ASSERT_EQ(utvalg->GetCount(), 2);
    // Rows in a list count from 1, unlike tabs, which count from 0.
    EXPECT_EQ(utvalg->GetFile(1), mappe_ + "/a.txt");
    EXPECT_EQ(utvalg->GetFile(2), mappe_ + u'/' + latin);
    EXPECT_EQ(ReadTree(mappe_), for_) << "nothing is copied or moved, even from a cut";
}

TEST_F(frmBrisnaFilkommandoerTest, CopyToANewSelectionTabTakesTheMarkedRowsInOrder)
{
    frmBrisna& v = StartI("filer", {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}});
    // The row between is left out, so the new tab shows that it takes the marking and not the
    // whole range.
    Merk({mappe_ + "/a.txt", mappe_ + "/c.txt"});
    ASSERT_TRUE(Velg("mnuMusKopiertilutvalg"));
    EXPECT_EQ(v.Faner().AntallFaner(), 2);
    EXPECT_EQ(Tilstand().ListeType, QStringLiteral("utvalg"));
    zqFileList* utvalg = v.Faner().lsvRapportA(1);
    ASSERT_EQ(utvalg->GetCount(), 2);
    EXPECT_EQ(utvalg->GetFile(1), mappe_ + "/a.txt");
    EXPECT_EQ(utvalg->GetFile(2), mappe_ + "/c.txt");
    EXPECT_EQ(Punkt("mnuMusKopiertilutvalg")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// More than 15 files ask first; a series ends at the first file the user cancels.
TEST_F(frmBrisnaFilkommandoerTest, OpenAsksAboveFifteenAndStopsAtTheFirstCancel)
{
    // Records launches instead of starting programs, so the files opened can be counted.
    const platform::ScopedFakeDesktop skrivebord;
    platform::DesktopEntry editor;
    editor.id = "editor.desktop";
    editor.exec = "editor %F";
    skrivebord->setDefault("text/plain", editor);
    filejob_tests::Tree filer;
    QStringList stier;
    for (int i = 0; i < 16; ++i) {
        // Padded to two digits, f00 to f15, so the order by name is also the order by number.
        const QString navn = QStringLiteral("f%1.txt").arg(i, 2, 10, QChar(u'0'));
        filer.insert(navn, "t");
        stier << root() + "/filer/" + navn;
    }
    StartI("filer", filer);

    // Fifteen is the highest number that opens without a question; the sixteenth file brings it
    // on.
    Merk(stier.mid(0, 15));
    ASSERT_TRUE(Velg("mnuFilApne"));
    EXPECT_EQ(svar_->questions().size(), 0);
    EXPECT_EQ(skrivebord->launches().size(), 15);

    Merk(stier);
    svar_->answerMessage(platform::vbNo);
    ASSERT_TRUE(Velg("mnuMusApne"));
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(
        svar_->questions().at(0).text,
        QStringLiteral("Hvis du velger å utføre Åpne på 16 elementer samtidig,\nkan dette ta lang tid, og "
                       "gjøre at datamaskinen svarer tregt.\n\nVil du fortsette?"));
    EXPECT_EQ(skrivebord->launches().size(), 15) << "No opens nothing";
    svar_->answerMessage(platform::vbYes);
    ASSERT_TRUE(Velg("mnuMusApne"));
    // The 15 launches from before and 16 new ones; the round answered with No added none.
    EXPECT_EQ(skrivebord->launches().size(), 31);

    skrivebord->setFailing(true);
    Merk(stier.mid(0, 3));
    svar_->answerMessage(platform::vbCancel);
    ASSERT_TRUE(Velg("mnuFilApne"));
    // The No, the Yes and this Cancel make three. Had the series gone on after the first failure,
    // the two remaining files would have brought it to five.
    EXPECT_EQ(svar_->questions().size(), 3)
        << "the first file's question was cancelled, the others not asked";
    EXPECT_EQ(svar_->unanswered(), 0);
}

TEST_F(frmBrisnaFilkommandoerTest, UlvarGetsTheFileAsOneArgumentOrTheUserIsTold)
{
    // The space in the name matters: a command line split at spaces would hand over two arguments
    // instead of one.
    const QString latin = Navn("arkiv \xe6.zip");
    StartI("filer", {{latin, "PK"}});
    Merk({mappe_ + u'/' + latin});
    // No program called Ulvar lies in programmappe_ yet, so the command has to end in a message.
    ASSERT_TRUE(Velg("mnuMusApneUlvar"));
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions().at(0).text, QStringLiteral("Finner ikke programmet Ulvar."));

    const QString ut = root() + "/ulvar.ut";
    filejob_tests::WriteTree(programmappe_, {{"Ulvar", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" +
                                                           platform::EncodeFileName(ut) + "\"\n"}});
    QFile::setPermissions(programmappe_ + "/Ulvar", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(Velg("mnuMusApneUlvar"));
    // The script runs as a process of its own, and its file can be seen before it is complete; two
    // line ends mean both lines are written.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadTree(root()).value("ulvar.ut").count('\n') == 2; }, 5000));
    EXPECT_EQ(ReadTree(root()).value("ulvar.ut"),
              "1\n" + platform::EncodeFileName(mappe_ + u'/' + latin) + "\n");
}

// On a fixed disk the program's delete dialog asks; elsewhere the platform's own question is
// the confirmation.
TEST_F(frmBrisnaFilkommandoerTest, DeleteAsksThroughTheDialogOfTheVolumesKind)
{
    int dialoger = 0;
    QString vistNavn;
    brisna::Vinduer().Slett.apne = [&](brisna::iHovedvindu&, const brisna::SlettForesporsel& foresporsel) {
        ++dialoger;
        vistNavn = foresporsel.Navn;
        // The third value settles whether the deletion asks again: true here, and no question
        // follows; the next test answers false and gets one.
        return brisna::SlettSvar{true, false, true};
    };
    const QString fast = Navn("fast \xe5.txt");
    StartI("filer", {{fast, "f"}, {"ut.txt", "u"}, {"to.txt", "2"}});
    Merk({mappe_ + u'/' + fast});
    ASSERT_TRUE(Velg("mnuFilSlett"));
    EXPECT_EQ(dialoger, 1);
    EXPECT_EQ(vistNavn, fast);
    EXPECT_EQ(svar_->questions().size(), 0) << "the dialog said: no more questions";
    EXPECT_FALSE(ReadTree(mappe_).contains(fast));

    // The test folder now lies on a removable volume within the fixed "/". The inner volume
    // counts, so the program's dialog is passed over.
    SettVolumer({Volum("/", platform::DriveType::Fixed), Volum(root(), platform::DriveType::Removable)});
    Merk({mappe_ + "/ut.txt", mappe_ + "/to.txt"});
    svar_->answerExec(platform::vbYes);
    ASSERT_TRUE(Velg("mnuMusSlett"));
    EXPECT_EQ(dialoger, 1) << "no program dialog off a fixed disk";
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions().at(0).text,
              QStringLiteral("Er du sikker på at du vil flytte disse 2 elementene til papirkurven?"));
    EXPECT_FALSE(ReadTree(mappe_).contains("ut.txt"));
    EXPECT_FALSE(ReadTree(mappe_).contains("to.txt"));
}

// The delete dialog has just closed, so no window of the program is active yet when the
// deletion's own question comes: it still belongs over the main window.
TEST_F(frmBrisnaFilkommandoerTest, TheDeletionsOwnQuestionAfterTheDialogSitsOverTheMainWindow)
{
    // The inner block destroys the dialog before the opener returns. It was the active window
    // until then, so the deletion starts with none active, and a parent taken from the active
    // window would be null.
    brisna::Vinduer().Slett.apne = [&](brisna::iHovedvindu& hoved, const brisna::SlettForesporsel&) {
        {
            QDialog sporsmal(hoved.Eier());
            sporsmal.show();
            QApplication::setActiveWindow(&sporsmal);
        }
        return brisna::SlettSvar{true, false, false};
    };
    StartI("filer", {{"a.txt", "a"}});
    Merk({mappe_ + "/a.txt"});
    QWidget* eier = nullptr;
    // The parent is noted while the dialog is open, and done() then ends it with Yes so that the
    // command can go on.
    svar_->answerExec([&](QDialog& dialog) {
        eier = dialog.parentWidget();
        dialog.done(platform::vbYes);
    });
    ASSERT_TRUE(Velg("mnuFilSlett"));
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(eier, vindu_.get());
    EXPECT_FALSE(ReadTree(mappe_).contains("a.txt"));
}

// On a fixed disk the program's own delete dialog is the one question; its cancel keeps the file.
TEST_F(frmBrisnaFilkommandoerTest, DeleteOnAFixedDiskAsksTheProgramsDialogAndItsCancelKeepsTheFile)
{
    StartI("filer", {{"a.txt", "a"}});
    Merk({mappe_ + "/a.txt"});
    // The opener is not replaced here, so this answer goes to the program's real delete dialog,
    // known by its title below.
    svar_->answerExec(QDialog::Rejected);
    ASSERT_TRUE(Velg("mnuFilSlett"));
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions().at(0).title, QStringLiteral("Slett"));
    EXPECT_TRUE(ReadTree(mappe_).contains("a.txt")) << "a cancel keeps the file";
}

TEST_F(frmBrisnaFilkommandoerTest, TheMassRenameRefusesFilesAndFoldersTogether)
{
    // Counts the openings: the refusal has to come before the window opens, so it stays 0 for the
    // mixed marking and becomes 1 for two files.
    int apnet = 0;
    brisna::Vinduer().Masseomdoping.apne = [&](brisna::iHovedvindu&) { ++apnet; };
    StartI("filer", {{"a.txt", "a"}, {"b.txt", "b"}, {"mappe/", ""}});
    Merk({mappe_ + "/a.txt", mappe_ + "/mappe"});
    ASSERT_TRUE(Velg("mnuFilEndre"));
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions().at(0).text,
              QStringLiteral("Du kan ikke blande filer og mapper i masseendrings-modulen."));
    EXPECT_EQ(apnet, 0);
    Merk({mappe_ + "/a.txt", mappe_ + "/b.txt"});
    ASSERT_TRUE(Velg("mnuMusEndre"));
    EXPECT_EQ(apnet, 1);
}

// "Kopier til mappe..." and "Flytt til mappe..." hand the copy dialog the marked rows, or
// with the focus on the tree the tree's folder as a whole, and the action chosen.
TEST_F(frmBrisnaFilkommandoerTest, CopyAndMoveToAFolderHandTheDialogWhatIsChosen)
{
    std::optional<brisna::KopiBestilling> fatt;
    brisna::Vinduer().KopierFlytt.apne = [&](brisna::iHovedvindu&, const brisna::KopiBestilling& b) {
        fatt = b;
    };
    const QString latin = Navn("b\xe5t.txt");
    frmBrisna& v = StartI("kilde", {{"a.txt", "a"}, {latin, "l"}, {"c.txt", "c"}});
    // The cases with the focus on the tree take the folder it shows, so it must have arrived there
    // first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Mappetreruten().zqTree1()->Path() == mappe_; }, 5000));
    const struct {
        int punkt;
        int fokus;
        bool flytt;
        // Item 4 copies and item 5 moves; focus 2 is the list and 1 the tree. So {5, 1} expects a
        // move of mappe_ as a whole.
        bool heleMappen;
    } tilfeller[] = {{4, 2, false, false}, {5, 2, true, false}, {4, 1, false, true}, {5, 1, true, true}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(testing::Message() << "punkt " << t.punkt << ", fokus " << t.fokus);
        // The rows are marked in the tree cases too, which shows that the focus outweighs the
        // marking.
        Merk({mappe_ + "/a.txt", mappe_ + u'/' + latin});
        Tilstand().Fokuskontroll = t.fokus;
        // Emptied for each case, so an order left from the one before cannot pass for a new one.
        fatt.reset();
        ASSERT_TRUE(Rediger(t.punkt));
        ASSERT_TRUE(fatt.has_value());
        const QStringList ventet =
            t.heleMappen ? QStringList{mappe_} : QStringList{mappe_ + "/a.txt", mappe_ + u'/' + latin};
        EXPECT_EQ(fatt->Filer, ventet);
        EXPECT_EQ(fatt->Flytt, t.flytt);
        EXPECT_EQ(fatt->HeleMappen, t.heleMappen);
    }
}

TEST_F(frmBrisnaFilkommandoerTest, ZipAndMailGoThroughTheirWindows)
{
    int zip = 0;
    // Starts as true, so the check below can succeed only if the opener received an order that
    // says false.
    bool heleMappen = true;
    QStringList vedlegg;
    brisna::Vinduer().Zip.apne = [&](brisna::iHovedvindu&, const brisna::ZipBestilling& b) {
        ++zip;
        heleMappen = b.HeleMappen;
    };
    // This opener gets no order of its own; the attachments reach it through Vedlegg in the shared
    // Tilstand.
    brisna::Vinduer().Mail.apne = [&](brisna::iHovedvindu&) { vedlegg = Tilstand().Vedlegg; };
    frmBrisna& v = StartI("tom", {});
    ASSERT_TRUE(Velg("mnuMusZip"));
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions().at(0).text, QStringLiteral("Det er ingen elementer å pakke i aktiv liste."));

    const QString latin = Navn("vedlegg \xe6.txt");
    filejob_tests::WriteTree(mappe_, {{"a.txt", "a"}, {latin, "v"}});
    // The files were written behind the list's back. It is read again and must show both rows, or
    // the command would still find nothing to pack.
    v.Faner().lsvRapportA(0)->Refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Faner().lsvRapportA(0)->GetCount() == 2; }, 5000));
    ASSERT_TRUE(Velg("mnuMusZip"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return zip == 1; }, 2000));
    EXPECT_FALSE(heleMappen);
    Merk({mappe_ + u'/' + latin});
    ASSERT_TRUE(Velg("mnuMusMail"));
    EXPECT_EQ(vedlegg, QStringList{mappe_ + u'/' + latin});
}

// The tree's folder is the folder the tree shows now, whatever node was last pressed.
TEST_F(frmBrisnaFilkommandoerTest, TheFileMenusPropertiesShowTheTreesCurrentFolder)
{
    frmBrisna& v = StartI("hjem", {{"valgt/", ""}});
    v.Mappetreruten().zqTree1()->setGoToPath(mappe_ + "/valgt");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return v.Mappetreruten().zqTree1()->Path() == mappe_ + "/valgt"; }, 5000));
    Tilstand().Fokuskontroll = 1;
    Tilstand().EgenskaperForListe = false;
    ASSERT_TRUE(Velg("mnuFilEgenskaper"));
    QList<platform::PropertiesWindow*> vinduer;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<platform::PropertiesWindow*>(w))
            vinduer << p;
    ASSERT_EQ(vinduer.size(), 1);
    EXPECT_EQ(vinduer.first()->value("Navn"), QStringLiteral("valgt"));
    EXPECT_EQ(vinduer.first()->value("Plassering"), mappe_);
    // Closed here so that it does not remain on the screen for the tests that follow.
    vinduer.first()->close();
}

TEST_F(frmBrisnaFilkommandoerTest, MarkAllAndInvertMarkTheRows)
{
    StartI("filer", {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}});
    Merk({mappe_ + "/b.txt"});
    // Item 8 inverts: with b.txt marked out of three rows, a.txt and c.txt are marked afterwards,
    // which gives 2.
    ASSERT_TRUE(Rediger(8));
    EXPECT_EQ(liste_->GetSelectedCount(), 2);
    EXPECT_FALSE(liste_->IsSelected(liste_->GetFileIndex(mappe_ + "/b.txt")));
    ASSERT_TRUE(Velg("mnuMusMerkAlt"));
    EXPECT_EQ(liste_->GetSelectedCount(), 3);
}

// A click on an overview picture lets the list keep its marking through the next unmarking
// (a failed rename in the list), once.
TEST_F(frmBrisnaFilkommandoerTest, AClickInTheOverviewSparesTheListsMarkingOnce)
{
    frmBrisna& v = StartI("filer", {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}});
    const QStringList merket = {mappe_ + "/a.txt", mappe_ + "/c.txt"};
    Merk(merket);
    ASSERT_EQ(liste_->GetSelectedCount(), 2);
    // The flag is used up by one call: the first Avmerk clears it and leaves both rows marked, the
    // second unmarks them.
    Tilstand().IkkeAvmerk = true;
    v.Filkommandoene().Avmerk();
    EXPECT_EQ(liste_->GetSelectedCount(), 2);
    EXPECT_FALSE(Tilstand().IkkeAvmerk);
    v.Filkommandoene().Avmerk();
    EXPECT_EQ(liste_->GetSelectedCount(), 0);
}

// The tool box of a selection tab in a full main window. Its buttons go by number: 0 empties the
// list, 1 removes the marked rows, 2 opens a list, 3 saves it and 4 shows or hides the path.
class frmBrisnaUtvalgboksTest : public frmBrisnaFilkommandoerTest {
protected:
    // A selection tab of n rows.
    zqFileList* Utvalg(frmBrisna& v, int n)
    {
        v.Faner().FaneNy(2, QString(), true, false);
        zqFileList* liste = v.Faner().lsvRapportA(Tilstand().AktivFane);
        // The rows are bare text with no files behind them, so large lists cost no disk work.
        for (int i = 1; i <= n; ++i)
            liste->AddItem(QStringLiteral("/rad/%1.txt").arg(i, 3, 10, QChar(u'0')), {}, {}, {}, {});
        return liste;
    }
};

TEST_F(frmBrisnaUtvalgboksTest, FjernRemovesTheMarkedRowsAndCountsThem)
{
    frmBrisna& v = Start();
    zqFileList* liste = Utvalg(v, 500);
    v.Filkommandoene().zqbUtvalg_ButtonClick(1);
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions().at(0).text, QStringLiteral("Ingen linjer er merket !"));
    QStringList merket;
    // Rows 1, 51, 101 and so on to 451 are ten rows, spread over the list, and 500 less 10 leaves
    // 490. Their paths are kept because the row numbers shift once rows are removed.
    for (int i = 1; i <= 500; i += 50) {
        liste->ListSelect(i);
        merket << liste->GetFile(i);
    }
    v.Filkommandoene().zqbUtvalg_ButtonClick(1);
    EXPECT_EQ(liste->GetCount(), 490);
    for (const QString& sti : merket)
        EXPECT_FALSE(liste->ListItemExist(sti)) << qPrintable(sti);
    // The count "Fjerner k av n" runs in the content field; afterwards it tells what is left.
    EXPECT_TRUE(v.findChild<QLabel*>("lblStatus(3)")->text().contains(QStringLiteral("490")))
        << qPrintable(v.findChild<QLabel*>("lblStatus(3)")->text());
    EXPECT_EQ(svar_->questions().size(), 1);
}

TEST_F(frmBrisnaUtvalgboksTest, ToemAsksOnlyWhenThereAreRowsAndTheButtonsCarryTheirTags)
{
    frmBrisna& v = Start();
    zqFileList* liste = Utvalg(v, 0);
    v.Filkommandoene().zqbUtvalg_ButtonClick(0);
    EXPECT_EQ(svar_->questions().size(), 0);
    liste->AddItem("/rad/a.txt", {}, {}, {}, {});
    // Answers are used in the order they are queued: No for the first press, which keeps the row,
    // and Yes for the second.
    svar_->answerMessage(platform::vbNo).answerMessage(platform::vbYes);
    v.Filkommandoene().zqbUtvalg_ButtonClick(0);
    EXPECT_EQ(liste->GetCount(), 1);
    v.Filkommandoene().zqbUtvalg_ButtonClick(0);
    EXPECT_EQ(liste->GetCount(), 0);
    EXPECT_EQ(svar_->questions().at(0).text,
              QStringLiteral("Vil du tømme denne listen? (slettes ikke fra disk)."));
    const QStringList tags = {"tomutvalg", "fjernutvalg", "utvalg open", "utvalg save", "sti"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(v.Filkommandoene().zqbUtvalg(i)->Tag(), tags.at(i));
    EXPECT_TRUE(v.Filkommandoene().zqbUtvalg(2)->isEnabled());
}

TEST_F(frmBrisnaUtvalgboksTest, TheFullPathTogglesWithItsCaption)
{
    frmBrisna& v = Start();
    zqFileList* liste = Utvalg(v, 2);
    ASSERT_TRUE(liste->ShowFullPath());
    // The caption names what the next press will do, so it reads "Vis sti" while the path is
    // hidden and "Skjul sti" while it is shown.
    v.Filkommandoene().zqbUtvalg_ButtonClick(4);
    EXPECT_FALSE(liste->ShowFullPath());
    EXPECT_EQ(v.Filkommandoene().zqbUtvalg(4)->Caption(), QStringLiteral("Vis sti"));
    v.Filkommandoene().zqbUtvalg_ButtonClick(4);
    EXPECT_TRUE(liste->ShowFullPath());
    EXPECT_EQ(v.Filkommandoene().zqbUtvalg(4)->Caption(), QStringLiteral("Skjul sti"));
}

TEST_F(frmBrisnaUtvalgboksTest, LagreWritesTheRowsAsASelectionList)
{
    const QString latin = Navn("r\xe6"
                               "d.txt");
    frmBrisna& v = StartI("filer", {{"a.txt", "a"}, {latin, "r"}});
    zqFileList* liste = Utvalg(v, 0);
    liste->AddFile(mappe_ + "/a.txt", 0, false);
    liste->AddFile(mappe_ + u'/' + latin, 0, false);
    // Fills in the dialog as a user would and presses save. The first type in the box goes with
    // the ending .zut looked for below.
    svar_->answerExec([](QDialog& dialog) {
        auto& lagre = static_cast<brisna::frmUtvalgLagre&>(dialog);
        lagre.txtFilnavn()->setText(QStringLiteral("liste"));
        lagre.cboType()->setCurrentIndex(0);
        lagre.cmdLagre_Click();
    });
    v.Filkommandoene().zqbUtvalg_ButtonClick(3);
    // Paths are written in quotes and in the file name's own bytes, so names that are not UTF-8
    // survive. The first row is the one compared.
    const QByteArray innhold = platform::ReadWholeFile(common::UtvalgMappe() + QStringLiteral("/liste.zut"));
    EXPECT_TRUE(innhold.startsWith("\"" + platform::EncodeFileName(mappe_ + "/a.txt") + "\""))
        << innhold.constData();
}

// The file commands under a window of their own that is no main window: the selection tool
// box works on the list the window calls active, and what it asks of the window goes through
// the interfaces, which here write down what they were asked.
class FilkommandoerAleneTest : public frmBrisnaFilkommandoerTest {
protected:
    // One object answers for the three interfaces that Filkommandoer is given. The calls these
    // tests follow leave their name in hendelser; the rest do nothing or return null.
    struct Vindu : brisna_test::FalskHovedvindu, brisna::iHovedmenyer, brisna::Filkommandoer::iVert {
        Vindu()
        {
            eier.setObjectName("frmBrisna");
            boks = new QWidget(&eier);
            liste = new zqFileList(&eier);
            // As a selection tab's list is made.
            liste->setMultiSelect(true);
            liste->setShowFullPath(true);
            liste->setFillMode(1);
            liste->setAutoUpdate(false);
            fremdrift = new zqProgress(&eier);
            innhold = new QLabel(&eier);
        }
        QWidget* Eier() override { return &eier; }
        zqFileList* AktivListe() override { return liste; }
        void KnappeStyring() override { hendelser << "KnappeStyring"; }
        QAction* Meny(const char*) const override { return nullptr; }
        void Koble(QAction*, const std::function<void()>&) override {}
        QMenu* PopupMeny(const QString&) const override { return nullptr; }
        void VisPopupMeny(const brisna::PopupMenyInfo&) override {}
        void Merket() override { hendelser << "Merket"; }
        void KatalogInnhold() override { hendelser << "KatalogInnhold"; }
        void Kolonnetilpasning() override { hendelser << "Kolonnetilpasning"; }
        void EgenKolonneFyll(int) override {}
        void mnuVisOppdater_Click() override {}
        void GetDiskSpaceInfo() override {}
        QLabel* Innholdsfelt() override { return innhold; }
        QTimer& Husholdningstimer() override { return timer; }

        // Owns the box, the list, the progress bar and the label as their Qt parent, so the plain
        // pointers below need no delete.
        QWidget eier;
        QWidget* boks;
        zqFileList* liste;
        zqProgress* fremdrift;
        QLabel* innhold;
        QTimer timer;
        QStringList hendelser;
    };
};

TEST_F(FilkommandoerAleneTest, TheSelectionToolBoxWorksOnTheWindowsActiveListAndTellsTheWindow)
{
    Vindu vindu;
    // Declared after vindu and therefore destroyed first, while the box that holds its buttons
    // still exists.
    brisna::Filkommandoer kommandoer(vindu, vindu, vindu, vindu.boks, vindu.fremdrift);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(kommandoer.zqbUtvalg(n)->parent(), vindu.boks);
    // The list makes its columns when it is first shown.
    vindu.eier.show();
    for (const char* rad : {"/rad/a.txt", "/rad/b.txt", "/rad/c.txt"})
        vindu.liste->AddItem(QString::fromUtf8(rad), {}, {}, {}, {});
    vindu.liste->ListSelect(1);
    vindu.liste->ListSelect(3);

    kommandoer.zqbUtvalg_ButtonClick(1);
    EXPECT_EQ(vindu.liste->GetCount(), 1);
    EXPECT_TRUE(vindu.liste->ListItemExist(QStringLiteral("/rad/b.txt")));
    // The running count stays in the field because KatalogInnhold merely notes its name here; in
    // the main window the field ends up telling how many rows are left.
    EXPECT_EQ(vindu.innhold->text(), QStringLiteral("Fjerner 2 av 2"));
    EXPECT_EQ(vindu.hendelser, (QStringList{"Merket", "KatalogInnhold", "KnappeStyring"}));
    EXPECT_TRUE(svar_->questions().isEmpty());

    vindu.hendelser.clear();
    const bool hel = vindu.liste->ShowFullPath();
    // The button's signal is used instead of a direct call, so this also shows that the button is
    // connected to its command.
    emit kommandoer.zqbUtvalg(4)->Click();
    EXPECT_EQ(vindu.liste->ShowFullPath(), !hel);
    EXPECT_EQ(vindu.hendelser, QStringList{"Kolonnetilpasning"});
}

} // namespace
