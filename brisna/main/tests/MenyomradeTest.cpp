#include "brisna/main/Menyomrade.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/main/tests/Brisnastart.h"
#include "platform/testing/OffscreenNotices.h"

#include "controls/PersistentSurface.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/PeFixtures.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;

class frmBrisnaKommandoerTest : public brisna_test::Brisnastart {
protected:
    void TearDown() override
    {
        // A menu still open after a failed test is closed while its window exists, before the base
        // class clears up.
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        Brisnastart::TearDown();
    }

    // Brisna in a folder of the files the menus are tried on.
    frmBrisna& StartIFiler()
    {
        mappe_ = root() + QStringLiteral("/filer");
        // The icon is made in memory and used twice: as an icon file of its own, and as the icon
        // group inside a program file.
        QImage ikon(16, 16, QImage::Format_ARGB32);
        ikon.fill(Qt::green);
        QByteArray ikonfil;
        QBuffer buffer(&ikonfil);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(QImageWriter(&buffer, "ico").write(ikon));
        // The same bytes are used for an .exe, a .dll and an .icl. uten.dll is built the same way
        // but without icons, and prog.exe is plain text, so the cases tell a file's content from
        // its ending.
        const QByteArray program = pe_fixtures::PeFil().Ikongruppe({ikon}).Bygg();
        filejob_tests::WriteTree(mappe_, {{"x.LOG", "logg"},
                                          {"sang.mp3", "lyd"},
                                          {"a.txt", "a"},
                                          {"prog.exe", "ingen ikoner"},
                                          {"vindu.exe", program},
                                          {platform::DecodeFileName("verkt\xf8y.dll"), program},
                                          {"samling.icl", program},
                                          {"uten.dll", pe_fixtures::PeFil().Bygg()},
                                          {"arkiv.zip", "PK"},
                                          {"tom.ico", ""},
                                          {platform::DecodeFileName("f\xf8r.ico"), ikonfil},
                                          {"mappe/inne.txt", "i"}});
        frmBrisna& v = Start(mappe_);
        liste_ = v.Faner().lsvRapportA(0);
        liste_->setShowFolders(true);
        liste_->Refresh();
        // The rows come in while events run, so they are waited for, for up to five seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return liste_->GetCount() >= 8; }, 5000));
        return v;
    }

    // Marks the rows of the names, the last one current, as the list's click handlers do.
    void Merk(const QList<QByteArray>& bytenavn)
    {
        // At least one name must be given, since the last one is asked for below. The names are
        // raw bytes, so a Latin-1 name reaches the same file as when the tree was written.
        QStringList navn;
        for (const QByteArray& b : bytenavn)
            navn << platform::DecodeFileName(b);
        liste_->ListSelectClear();
        for (const QString& n : navn)
            liste_->ListSelect(liste_->GetFileIndex(mappe_ + u'/' + n));
        // Makes the last name the current row. The names are then marked once more, so that the
        // selection holds all of them whatever the search did to it.
        liste_->ListFind(mappe_ + u'/' + navn.last());
        for (const QString& n : navn)
            liste_->ListSelect(liste_->GetFileIndex(mappe_ + u'/' + n));
        // The count and the active file are set by hand, because the rows are marked in code and
        // not by clicks.
        Tilstand().AntallMerket = qint32(navn.size());
        Tilstand().AktivFil = navn.last();
    }

    // The file-specific items the list menu shows.
    QStringList Synlige(frmBrisna& v)
    {
        brisna::PopupMenyInfo info;
        info.Eier = &v;
        info.Meny = v.Menyer().PopupMeny(QStringLiteral("Mus"));
        // The menu has to be asked for before the items are read, since that is when their
        // visibility is fitted to the marked file.
        v.Menyer().VisPopupMeny(info);
        QStringList synlige;
        // The names come back in this order and not in the order of the menu, so an expected list
        // must follow it too: mnuMusGaaTil before mnuMusRediger.
        for (const char* navn : {"mnuMusGaaTil", "mnuMusAvspill", "mnuMusVisIconer", "mnuMusRediger",
                                 "mnuMusApneUlvar", "mnuMusNyFane"})
            if (v.findChild<QAction*>(navn)->isVisible())
                synlige << QString::fromUtf8(navn);
        info.Meny->close();
        return synlige;
    }

    // Reads what the command state has asked for. This is not the same as the item being enabled,
    // which also takes a command connected to it.
    static bool Styrt(frmBrisna& v, const char* navn)
    {
        return v.findChild<QAction*>(QString::fromUtf8(navn))->property("Styrt").toBool();
    }

    QString mappe_;
    zqFileList* liste_ = nullptr;
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

// A case holds the names to mark, whether the preview is open, and the items expected to show, in
// the order in which Synlige reads them.
struct Fileksempel {
    const char* navn;
    QList<QByteArray> merket;
    bool visning;
    QStringList synlige;
};

class frmBrisnaMenyStyringTest : public frmBrisnaKommandoerTest,
                                 public testing::WithParamInterface<Fileksempel> {};

TEST_P(frmBrisnaMenyStyringTest, TheListMenuShowsTheItemsThatFitTheFile)
{
    const Fileksempel& e = GetParam();
    frmBrisna& v = StartIFiler();
    // Set after the start and before the menu is shown, so the value of the case is the one in
    // force when the items are chosen.
    Tilstand().VisningApen = e.visning;
    Merk(e.merket);
    EXPECT_EQ(Synlige(v), e.synlige);
}

// Several cases come in pairs that differ in one thing: mp3 with and without preview, an icon file
// with and without content, a library with and without icons, and a real program against a text
// file named .exe. An upper-case ending counts as well, and with two marked files no item shows,
// though x.LOG alone would give one.
INSTANTIATE_TEST_SUITE_P(
    Filer, frmBrisnaMenyStyringTest,
    testing::Values(Fileksempel{"LogFileInUpperCase", {"x.LOG"}, false, {"mnuMusRediger"}},
                    Fileksempel{"Mp3WithoutPreview", {"sang.mp3"}, false, {"mnuMusAvspill"}},
                    Fileksempel{"Mp3WithPreview", {"sang.mp3"}, true, {"mnuMusAvspill"}},
                    Fileksempel{"TwoRowsShowNoFileItems", {"a.txt", "x.LOG"}, false, {}},
                    Fileksempel{"ZipFile", {"arkiv.zip"}, false, {"mnuMusApneUlvar"}},
                    Fileksempel{"IconFileWithALatin1Name", {"f\xf8r.ico"}, false, {"mnuMusVisIconer"}},
                    Fileksempel{"EmptyIconFile", {"tom.ico"}, false, {}},
                    Fileksempel{"AFileNamedAsAProgramThatIsNone", {"prog.exe"}, false, {}},
                    Fileksempel{"AProgramWithIcons", {"vindu.exe"}, false, {"mnuMusVisIconer"}},
                    Fileksempel{
                        "ALibraryWithIconsAndALatin1Name", {"verkt\xf8y.dll"}, false, {"mnuMusVisIconer"}},
                    Fileksempel{"AnIconLibrary", {"samling.icl"}, false, {"mnuMusVisIconer"}},
                    Fileksempel{"ALibraryWithoutIcons", {"uten.dll"}, false, {}},
                    Fileksempel{"AFolderOpensInANewTab", {"mappe"}, false, {"mnuMusNyFane"}}),
    [](const testing::TestParamInfo<Fileksempel>& info) { return info.param.navn; });

TEST_F(frmBrisnaKommandoerTest, InASearchTabOneFileAlsoOffersItsFolder)
{
    frmBrisna& v = StartIFiler();
    v.Faner().FaneNy(1, {}, true, false);
    // Merk works on liste_, so it has to point to the new tab before the row is marked.
    liste_ = v.Faner().lsvRapportA(1);
    // The hit is put in by hand. It must lie in mappe_, because Merk builds its paths from that
    // folder.
    liste_->AddFile(mappe_ + QStringLiteral("/x.LOG"));
    Merk({"x.LOG"});
    EXPECT_EQ(Synlige(v), QStringList({"mnuMusGaaTil", "mnuMusRediger"}));
    v.findChild<QAction*>("mnuMusGaaTil")->trigger();
    // The tree moves while events run. A closing separator is taken off before comparing, since
    // mappe_ has none.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return platform::WithoutTrailingSeparator(v.Mappetreruten().zqTree1()->Path()) == mappe_; },
        5000));
    EXPECT_EQ(Tilstand().AktivFane, 0) << "the folder tab that shows the folder comes forward";
    // liste_ is still the list of tab 1, so this looks at the search tab even though tab 0 is now
    // the active one.
    EXPECT_EQ(liste_->GetCount(), 1) << "the search tab keeps its hits";
}

TEST_F(frmBrisnaKommandoerTest, AVolumeRootTakesAwayTheFolderCommands)
{
    frmBrisna& v = StartIFiler();
    const char* mappekommandoer[] = {"mnuKatEndre", "mnuKatKopier", "mnuKatKlipp", "mnuKatKopierTil",
                                     "mnuKatFlyttTil"};
    // The commands are first seen to be on in an ordinary folder, so that finding them off later
    // is due to the move to the root.
    v.Hovedvindu().KnappeStyring();
    for (const char* navn : mappekommandoer)
        EXPECT_TRUE(Styrt(v, navn)) << navn;
    v.Mappetreruten().zqTree1()->setGoToPath(QStringLiteral("/"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return v.Mappetreruten().zqTree1()->Path() == QStringLiteral("/"); }, 5000));
    // The command state is worked out again once the tree stands in the root, and not before the
    // wait is over.
    v.Hovedvindu().KnappeStyring();
    for (const char* navn : mappekommandoer)
        EXPECT_FALSE(Styrt(v, navn)) << navn;
    EXPECT_FALSE(Styrt(v, "mnuKatZip"));
    // An item of the folder menu with no command connected must be grey whatever the state asks
    // for. Separators are passed over.
    for (QAction* punkt : v.Menyer().PopupMeny(QStringLiteral("Kat"))->actions())
        if (!punkt->isSeparator() && !punkt->property("Tilkoblet").toBool()) {
            EXPECT_FALSE(punkt->isEnabled()) << punkt->objectName().toStdString();
        }
}

TEST_F(frmBrisnaKommandoerTest, ThePrintButtonNeedsFilesInTheActiveList)
{
    frmBrisna& v = StartIFiler();
    auto* utskrift = v.findChild<QWidget*>("zqbTopp(2)");
    // The list on screen does hold files, but the count in the state is set to 0, and it is this
    // count that decides.
    Tilstand().AntallFiler = 0;
    v.Hovedvindu().KnappeStyring();
    EXPECT_FALSE(utskrift->isEnabled());
    Tilstand().AntallFiler = 3;
    Tilstand().AntallMerket = 2;
    v.Hovedvindu().KnappeStyring();
    EXPECT_TRUE(utskrift->isEnabled());
    // With two rows marked, the properties command is set to work on the list.
    EXPECT_TRUE(Tilstand().EgenskaperForListe);
}

TEST_F(frmBrisnaKommandoerTest, TheRecentListsMenuGreysAGoneListAndEmptiesOneEntryWithoutAsking)
{
    frmBrisna& v = Start();
    const QString lister = root() + QStringLiteral("/lister");
    // Each line of a list file is a path in quotes, ended by a carriage return and a line feed.
    // This list names itself, so it has one entry that surely exists and opens with one row.
    filejob_tests::WriteTree(lister, {{"Ferie.zub", ("\"" + lister + "/Ferie.zub\"\r\n").toUtf8()}});
    // Borte.zut is never written, which is what makes its menu item grey.
    Tilstand().SisteUtvalg = {lister + QStringLiteral("/Ferie.zub"), lister + QStringLiteral("/Borte.zut")};
    v.Menyer().UtvalgMenu(1);
    QMenu* meny = v.Menyer().PopupMeny(QStringLiteral("Utvalg"));
    // The two lists stand at 0 and 1 and the command that empties the menu at 3.
    ASSERT_EQ(meny->actions().size(), 4);
    EXPECT_EQ(meny->actions()[0]->text(), QStringLiteral("Ferie"));
    EXPECT_TRUE(meny->actions()[0]->isEnabled());
    EXPECT_FALSE(meny->actions()[1]->isEnabled());
    EXPECT_EQ(meny->actions()[3]->text(), QStringLiteral("Tøm listen"));

    meny->actions()[0]->trigger();
    // The list opens in tab 1 and gives the tab its file name without the ending.
    EXPECT_EQ(v.Faner().chkFaneA(1)->Caption(), QStringLiteral("Ferie"));
    EXPECT_EQ(v.Faner().lsvRapportA(1)->GetCount(), 1);

    // The answer must be ready before the item is chosen, because the question is put within the
    // command. Cancel leaves both lists in place.
    answerer->answerMessage(platform::vbCancel);
    meny->actions()[3]->trigger();
    EXPECT_EQ(Tilstand().SisteUtvalg.size(), 2) << "two lists are emptied only after the question";
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions()[0].text, QStringLiteral("Vil du tømme denne menylisten?"));
    // With a single list left the menu is built again, and the command is taken as the last item
    // because its index has moved.
    Tilstand().SisteUtvalg = {lister + QStringLiteral("/Ferie.zub")};
    v.Menyer().UtvalgMenu(1);
    meny->actions().last()->trigger();
    EXPECT_TRUE(Tilstand().SisteUtvalg.isEmpty());
    // Still the one question from before: the single entry was removed without a new one.
    EXPECT_EQ(answerer->questions().size(), 1);
}

TEST_F(frmBrisnaKommandoerTest, WhatIsThisOnThePathPanelOpensTheMainHelpPageAtItsMarker)
{
    frmBrisna& v = Start();
    QString side;
    QString merke;
    // The function that opens help is replaced by one that keeps the page and the marker. It
    // writes to locals of this test and must not be called after the test ends.
    brisna::Vinduer().Hjelp.apne = [&](brisna::iHovedvindu&, const brisna::HjelpBestilling& b) {
        side = b.side;
        merke = b.finnOrd;
    };
    const struct {
        const char* panel;
        const char* merke;
    } tilfeller[] = {{"shbFavoritt", "{1060}"}, {"shbToolbox(1)", "{1070}"}, {"shbBoksB", "{1080}"}};
    QAction* hvaErDette = v.findChild<QAction*>("mnuMusehjelpHva");
    for (const auto& t : tilfeller) {
        // Cleared for each panel, so that the marker of the one before cannot pass for this one.
        merke.clear();
        // The panel is right-clicked and "Hva er dette?" chosen in the menu that pops up.
        QTimer::singleShot(0, [&] {
            if (QWidget* meny = QApplication::activePopupWidget()) {
                hvaErDette->trigger();
                meny->close();
            }
        });
        // Button 2 is the right one. The answer above is queued first, because the menu is handled
        // before this signal returns and the marker is checked straight after.
        emit v.findChild<zqShadeBox*>(t.panel)->MouseUp(2, 0, 5, 5);
        EXPECT_EQ(merke, QString::fromUtf8(t.merke)) << t.panel;
        // Only the end of the path is compared, so the folder of the help files does not matter.
        EXPECT_TRUE(side.endsWith(QStringLiteral("Hovedvindu.rtf")));
    }
    // Once the menu is gone no panel is asked about.
    merke.clear();
    // Chosen here with no panel clicked first, the command has nothing to give a marker for.
    hvaErDette->trigger();
    EXPECT_TRUE(merke.isEmpty());
}

// A taller window (maximised) gives the button columns the height of their trees, and their
// backgrounds are painted down to their new bottom.
TEST_F(frmBrisnaKommandoerTest, TheButtonColumnsGrowWithTheWindowAndArePaintedToTheirBottom)
{
    frmBrisna& v = Start();
    v.resize(v.width(), v.height() + 300);
    // Gives the layout and the repainting time to run before the sizes are read.
    QTest::qWait(100);
    for (const char* kolonne : {"picDrive", "picSpes"}) {
        auto* pic = v.findChild<QWidget*>(kolonne);
        // The kept picture of the background must be as large as the widget; a smaller one would
        // mean that the new part at the bottom was not painted.
        EXPECT_EQ(PersistentSurface::Kept(pic).size(), pic->size()) << kolonne;
    }
    EXPECT_EQ(v.findChild<QWidget*>("picDrive")->height(), v.findChild<QWidget*>("zqTree1")->height());
}

// A right click on "Og" or "Eller" pops up "Hva er dette?" for the panel last asked about,
// as a right click on the criteria panel itself does.
TEST_F(frmBrisnaKommandoerTest, ARightClickOnAndOrAsksWhatThisIsForThePanelLastAskedAbout)
{
    frmBrisna& v = Start();
    QStringList punkter;
    // The help mark of the panel "Hva er dette?" is chosen for in the menu.
    QString panel;
    brisna::Vinduer().Hjelp.apne = [&](brisna::iHovedvindu&, const brisna::HjelpBestilling& b) {
        panel = b.finnOrd;
    };
    // Queues an answer for the next menu: it notes the items, chooses the first and closes the
    // menu. It serves one menu, so it is called again before each click, and it empties both
    // results so that old values cannot count.
    const auto svarMeny = [&] {
        punkter.clear();
        panel.clear();
        QTimer::singleShot(0, [&] {
            auto* meny = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Without a menu the results stay empty, which is what the click with the left button
            // at the end is checked by.
            if (meny == nullptr)
                return;
            for (QAction* punkt : meny->actions())
                punkter << punkt->text();
            if (!meny->actions().isEmpty())
                meny->actions().first()->trigger();
            meny->close();
        });
    };
    // The criteria panel is asked about first, so it is the panel last asked about when the two
    // boxes are clicked.
    svarMeny();
    emit v.findChild<zqShadeBox*>("shbSeekBox")->MouseUp(2, 0, 5, 5);
    EXPECT_EQ(panel, QStringLiteral("{1070}"));
    for (const char* boks : {"chkAndOr(0)", "chkAndOr(1)"}) {
        svarMeny();
        emit v.findChild<zqCheckBox*>(boks)->MouseUp(2, 0, 5, 5);
        EXPECT_EQ(punkter, QStringList{QStringLiteral("&Hva er dette?")}) << boks;
        EXPECT_EQ(panel, QStringLiteral("{1070}")) << boks;
    }
    svarMeny();
    emit v.findChild<zqCheckBox*>("chkAndOr(0)")->MouseUp(1, 0, 5, 5);
    // No menu opens this time, so the queued answer is still waiting. It is run here, while the
    // locals it writes to exist, and finds no menu to answer.
    QCoreApplication::processEvents();
    EXPECT_TRUE(punkter.isEmpty()) << "the left button asks nothing";
}

// The path bar's folder buttons explain themselves; the empty boxes show their grey hints.
TEST_F(frmBrisnaKommandoerTest, ThePathBarsButtonsHaveTheirTooltipsAndTheEmptyBoxesTheirHints)
{
    frmBrisna& v = Start();
    // The texts are compared as they are stored, with the # characters still in them.
    const struct {
        const char* knapp;
        const char* overskrift;
        const char* tekst;
    } tips[] = {
        {"zqbVisMapper(1)", "Summering av mappeinnhold",
         "Summerer totalstørrelsen på alt innhold i mappene #og viser resultatet i kolonnene egen og "
         "størrelse. "
         "##NB: Krever at du har slått på visning av mapper."},
        {"zqbVisMapper(0)", "", "Visning av mapper"},
        {"zqbParentFolder", "Ett steg opp i mappestrukturen", "Går til mappen over den du står i."},
        {"zqbAutoKolonne", "Juster kolonnebreddene",
         "Justerer alle kolonnebredder optimalt i forhold #til tekstlengden på innholdet.##Tips: Kan settes "
         "til "
         "automatisk under tilpass Brisna."},
    };
    for (const auto& t : tips) {
        const auto* knapp = v.findChild<zqTButton*>(t.knapp);
        // Stops the test before a missing button is used.
        ASSERT_NE(knapp, nullptr) << t.knapp;
        EXPECT_EQ(knapp->zqToolTipHeader(), QString::fromUtf8(t.overskrift)) << t.knapp;
        EXPECT_EQ(knapp->zqToolTip(), QString::fromUtf8(t.tekst)) << t.knapp;
    }
    EXPECT_EQ(
        v.findChild<QComboBox*>("cbo1")->lineEdit()->placeholderText(),
        QStringLiteral("Flere filtre skilles med semikolon(;). Brukes * erstattes alle tegn etter det."));
    EXPECT_EQ(v.findChild<QComboBox*>("cboSok")->lineEdit()->placeholderText(),
              QStringLiteral("Flere filtre skilles med semikolon(;)"));
    EXPECT_EQ(v.findChild<QLineEdit*>("txtSeekString")->placeholderText(), QStringLiteral("Søketekst"));
}

TEST_F(frmBrisnaKommandoerTest, TheWheelMovesTheDriveButtonsHalfALargeStepAndStopsAtTheEnds)
{
    frmBrisna& v = Start();
    auto* pic = v.findChild<QWidget*>("picDrive");
    auto* knapper = v.findChild<QWidget*>("shbDrive");
    auto* vsc = v.findChild<QScrollBar*>("vscDrive");
    // The buttons are made 60 pixels taller than the column that shows them, which gives the
    // scroll bar its range of 0 to 60.
    knapper->resize(knapper->width(), pic->height() + 60);
    // The change of one pixel in width makes the column handle a new size, and with it the scroll
    // range is worked out again.
    pic->resize(pic->width() + 1, pic->height());
    QCoreApplication::processEvents();
    ASSERT_TRUE(vsc->isVisible());
    ASSERT_EQ(vsc->maximum(), 60);
    // Set before the wheel is turned: the events go to the main window itself and not to the
    // column.
    v.Knappekolonnene().DriveRulling = true;
    const auto hjul = [&](int avstand) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, avstand), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&v, &e);
        return vsc->value();
    };
    // A notch moves 25, so the value goes 0, 25, 60 and back 35, 0. From 25, and again from 35 on
    // the way back, 35 are left. A plain step would stop 10 short of the end, and the notch takes
    // the whole rest instead.
    EXPECT_EQ(hjul(-120), 25);
    // The panel with the buttons is moved up by as much as the scroll bar's value.
    EXPECT_EQ(knapper->y(), -25);
    EXPECT_EQ(hjul(-120), 60) << "the last notch stops at the end";
    EXPECT_EQ(hjul(120), 35);
    EXPECT_EQ(hjul(120), 0);
    EXPECT_EQ(hjul(120), 0);
}

TEST_F(frmBrisnaKommandoerTest, ClearingTheDriveButtonsKeepsTheFirstHiddenAndTheColumnOneButtonHigh)
{
    frmBrisna& v = Start();
    auto* knapper = v.findChild<QWidget*>("shbDrive");
    // Numbers 1 to 3 are added by hand; number 0 is there from the start and is the one that must
    // survive.
    for (int n = 1; n <= 3; ++n) {
        auto* knapp = new zqTButton(knapper);
        knapp->setObjectName(QStringLiteral("zqbDrive(%1)").arg(n));
        knapp->setCaption(QStringLiteral("Disk %1").arg(n));
    }
    knapper->resize(knapper->width(), 3 * 52);
    v.Hovedvindu().DriveListClear();
    // Widgets that are to be deleted later are deleted when the event loop comes to it. This
    // carries out such deletions now, so that the search below does not count buttons already
    // given up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<zqTButton*> igjen = knapper->findChildren<zqTButton*>();
    ASSERT_EQ(igjen.size(), 1);
    EXPECT_EQ(igjen[0]->objectName(), QStringLiteral("zqbDrive(0)"));
    EXPECT_TRUE(igjen[0]->isHidden());
    EXPECT_TRUE(igjen[0]->Caption().isEmpty());
    // The panel shrinks from 3 × 52 = 156 pixels to 52, the height of one button, and not to
    // nothing.
    EXPECT_EQ(knapper->height(), 52);
}

TEST_F(frmBrisnaKommandoerTest, TheMarkedCountKeepsItsDistanceFromTheContentField)
{
    frmBrisna& v = Start();
    // A long text gives the content field a new width, so the field of the marked count has to be
    // placed again from it.
    v.Status().SettStatus(3, QStringLiteral("12 filer (1,2 MB), 3 mapper."));
    auto* innhold = v.findChild<QWidget*>("lblStatus(3)");
    auto* merket = v.findChild<QWidget*>("lblStatus(4)");
    // The distance is given in twips, 1440 to the inch, and turned into pixels by the same
    // function as the window's other measures.
    EXPECT_EQ(merket->x(), innhold->x() + innhold->width() + platform::TwipsToPixels(400));
}

// The menus under a window of their own that is no main window: what they ask of it goes
// through their interfaces, which here write down what they were asked.
class MenyomradeAleneTest : public frmBrisnaKommandoerTest {
protected:
    // Has no buttons at the top and ignores the preview. It gives the picture stored for a key, or
    // an empty one, and writes down the list files it is asked to open.
    struct Vert : brisna::Menyomrade::iVert {
        zqTButton* zqbTopp(int) override { return nullptr; }
        void ForhandsvisningKnapperAv() override {}
        void ForhandsvisningRedigerKnapper(bool) override {}
        QPixmap SisteDokumentbilde(const QString& sNokkel) override { return bilder.value(sNokkel); }
        void UtvalgOpen(const QString& sFil) override { apnet << sFil; }
        QHash<QString, QPixmap> bilder;
        QStringList apnet;
    };
    QMainWindow vindu;
    brisna_test::FalskHovedvindu hoved;
    Vert vert;
};

TEST_F(MenyomradeAleneTest, ItemsAreFoundByNameAndStayDisabledUntilTheyHaveACommand)
{
    brisna::Menyomrade menyer(vindu, hoved, vert);
    menyer.LagMenylinje();
    menyer.LagPopupmenyer();
    EXPECT_EQ(vindu.menuBar()->actions().value(0)->menu(), menyer.mnuFil());
    EXPECT_EQ(menyer.Meny("mnuFilAvslutt"), menyer.mnuFilAvslutt());
    // The look-up by name covers the popup menus as well as the menu bar, so both sets are made
    // before it is used.
    QAction* kopier = menyer.Meny("mnuMusKopier");
    ASSERT_NE(kopier, nullptr);
    EXPECT_EQ(kopier->parent(), menyer.PopupMeny(QStringLiteral("Mus")));
    // An item is enabled when it has a command and the state asks for it. The steps here go
    // through this: asked for without a command, given a command but turned off, and then both at
    // once.
    brisna::Styr(kopier, true);
    EXPECT_FALSE(kopier->isEnabled()) << "asked for, but without a command";
    int kjort = 0;
    menyer.Koble(kopier, [&] { ++kjort; });
    brisna::Styr(kopier, false);
    EXPECT_FALSE(kopier->isEnabled());
    brisna::Styr(kopier, true);
    ASSERT_TRUE(kopier->isEnabled());
    kopier->trigger();
    EXPECT_EQ(kjort, 1);

    // Added after names have been looked up, so an index built at the first look-up must not hide
    // it.
    QAction* senere = menyer.mnuFil()->addAction(QStringLiteral("Senere"));
    senere->setObjectName(QStringLiteral("mnuFilSenere"));
    EXPECT_EQ(menyer.Meny("mnuFilSenere"), senere) << "an item made after the first look-up";
    // An unknown name gives null, which the caller has to be ready for.
    EXPECT_EQ(menyer.Meny("mnuFinnesIkke"), nullptr);
}

TEST_F(MenyomradeAleneTest, ARecentListOpensThroughTheWindowAndTheRecentMenuTakesTheWindowsIcons)
{
    brisna::Menyomrade menyer(vindu, hoved, vert);
    menyer.LagPopupmenyer();
    const QString lister = root() + QStringLiteral("/lister");
    const QString sondag = lister + u'/' + platform::DecodeFileName("S\xf8ndag.zub");
    const QString ferie = lister + QStringLiteral("/Ferie.zut");
    filejob_tests::WriteTree(
        lister, {{platform::DecodeFileName("S\xf8ndag.zub"), ("\"" + sondag + "\"\r\n").toUtf8()},
                 {"Ferie.zut", ("\"" + ferie + "\"\r\n").toUtf8()}});
    // The list with the Latin-1 name stands second, so opening it has to move it to the front.
    Tilstand().SisteUtvalg = {ferie, sondag};
    menyer.UtvalgMenu(1);
    QMenu* meny = menyer.PopupMeny(QStringLiteral("Utvalg"));
    ASSERT_EQ(meny->actions().size(), 4);
    ASSERT_TRUE(meny->actions()[1]->isEnabled());
    // Nothing is opened here. The menu passes the path on to the window, which writes it down, and
    // puts the list first among the recent ones.
    meny->actions()[1]->trigger();
    EXPECT_EQ(vert.apnet, QStringList{sondag});
    EXPECT_EQ(Tilstand().SisteUtvalg, (QStringList{sondag, ferie})) << "the list opened comes first";

    QMenu* siste = menyer.PopupMeny(QStringLiteral("Recent"));
    QAction* dokument = siste->addAction(QStringLiteral("a.txt"));
    // The item's data holds a path, and this is the key by which its picture is asked for. The
    // text shown plays no part, so a.txt can carry the path of a list.
    dokument->setData(sondag);
    QAction* uten = siste->addAction(QStringLiteral("b.txt"));
    uten->setData(ferie);
    QPixmap bilde(16, 16);
    bilde.fill(Qt::green);
    // A picture is stored for the first item and none for the second, so the second must end up
    // without an icon.
    vert.bilder.insert(sondag, bilde);
    menyer.VisPopupMeny({&vindu, siste, 6, 0, 0, 0});
    // The icons are put on as the menu is shown. One pixel in the middle of the 16 × 16 picture is
    // enough to recognise it, as it is green all over.
    EXPECT_EQ(dokument->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));
    EXPECT_TRUE(uten->icon().isNull());
    siste->close();
}

} // namespace
