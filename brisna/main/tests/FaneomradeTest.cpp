/*
 * Tests the tab area, Faneomrade, first inside a started main window and at the end under a small
 * window of the test's own. A test opens tabs by kind (0 folder, 1 search, 2 selection), activates
 * one by setting its head's value, and reads the result from the heads, the lists and the shared
 * Tilstand. One index names a tab in chkFaneA and lsvRapportA alike. A running search is only
 * pretended, by setting SeekPagar or colouring a head red. Where a list or the tree moves through
 * the event loop, the test waits up to five seconds.
 */
#include "brisna/main/Faneomrade.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/main/Hovedmenyer.h"
#include "brisna/main/tests/Brisnastart.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/ShortenedPath.h"

#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <string>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace faneomrade_test {

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;

class frmBrisnaFanerTest : public brisna_test::Brisnastart {
protected:
    void TearDown() override
    {
        // The popup goes first, while the window it belongs to still exists.
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        Brisnastart::TearDown();
    }

    // The captions of the visible tabs, in index order.
    static QStringList Synlige(frmBrisna& v)
    {
        // Closed tabs keep their index and are hidden, so the walk covers them and skips them by
        // isHidden.
        QStringList tekster;
        for (int n = 0; n < v.Faner().AntallFaner(); ++n)
            if (!v.Faner().chkFaneA(n)->isHidden())
                tekster << v.Faner().chkFaneA(n)->Caption();
        return tekster;
    }

    static bool Styrt(frmBrisna& v, const char* navn)
    {
        // Reads the property Styrt and not isEnabled. A missing action fails the test by name and
        // gives false, so the checks after it still run.
        auto* punkt = v.findChild<QAction*>(QString::fromUtf8(navn));
        EXPECT_NE(punkt, nullptr) << navn;
        return punkt != nullptr && punkt->property("Styrt").toBool();
    }

    // Answers the dialogs the tabs raise and keeps each question, so a test can also check that
    // none was asked.
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

// One life of the tabs: the steps, then the active tab, the visible captions and how many
// questions were asked. Steps: "ny0"/"ny1"/"ny2" a new tab of the kind, "lukk N" the close
// of tab N, "aktiver N", "alle" the close-all command, "søk" a search running, "rød N" a
// searching head. The questions asked are given by their texts.
struct Livslop {
    const char* navn;
    std::vector<std::string> steg;
    // The index counts closed tabs too: after "ny1", "lukk 1", "ny1" the newest tab is 2, not 1.
    int aktiv;
    QStringList synlige;
    QStringList sporsmal;
};

// Close-all asks the first text when more than two tabs are open; the second follows it when a
// search is running or a head is red.
const QString Lukke = QStringLiteral("Vil du lukke alle åpne faner?");
const QString Stopp = QStringLiteral("Du må stoppe pågående søk før du velger å lukke alle faner.");

const std::vector<Livslop>& Livslop_()
{
    // Made at first use, since the suite below asks for its size and its names as well as the
    // test. The numbers in the captions run per kind: one search and one selection tab are "Søk
    // (1)" and "Utvalg (1)". Close-all resets both the numbers and the indexes, so the two tabs
    // opened after it are 1 and 2 again.
    static const std::vector<Livslop> tabell = {
        {"NumberingGoesOnAfterAClose", {"ny1", "lukk 1", "ny1"}, 2, {"program", "Søk (2)"}, {}},
        {"CountersRestartOnlyAfterCloseAll",
         {"ny1", "ny2", "alle", "ny1", "ny2"},
         2,
         {"program", "Søk (1)", "Utvalg (1)"},
         {Lukke}},
        {"ClosingTheRightmostActiveTabActivatesItsLeftNeighbour",
         {"ny1", "ny1", "ny1", "lukk 3"},
         2,
         {"program", "Søk (1)", "Søk (2)"},
         {}},
        {"ClosingAMiddleActiveTabActivatesItsRightNeighbour",
         {"ny1", "ny1", "ny1", "aktiver 2", "lukk 2"},
         3,
         {"program", "Søk (1)", "Søk (3)"},
         {}},
        {"ClosingAnInactiveTabKeepsTheActiveOne", {"ny1", "ny2", "lukk 1"}, 2, {"program", "Utvalg (1)"}, {}},
        {"TheFirstTabIsNeverClosed", {"ny1", "aktiver 0", "lukk 0"}, 0, {"program", "Søk (1)"}, {}},
        {"CloseAllWithTwoTabsAsksNothing", {"ny2", "alle"}, 0, {"program"}, {}},
        {"CloseAllDuringASearchIsRefused",
         {"ny1", "ny1", "søk", "alle"},
         2,
         {"program", "Søk (1)", "Søk (2)"},
         {Lukke, Stopp}},
        {"ARedHeadIsNeverClosed",
         {"ny1", "ny1", "rød 1", "lukk 1", "aktiver 1", "lukk 1"},
         1,
         {"program", "Søk (1)", "Søk (2)"},
         {}},
        {"CloseAllRefusesWhileAHeadIsRed",
         {"ny1", "ny1", "rød 2", "alle"},
         2,
         {"program", "Søk (1)", "Søk (2)"},
         {Lukke, Stopp}},
    };
    return tabell;
}

// The parameter is an index into the table, which gives the test its name as well.
class frmBrisnaLivslopTest : public frmBrisnaFanerTest, public testing::WithParamInterface<int> {};

TEST_P(frmBrisnaLivslopTest, TabsOpenCloseAndActivateAsTheTableSays)
{
    const Livslop& l = Livslop_()[GetParam()];
    frmBrisna& v = Start();
    // OK is the answer to every question, so a tab that stays open after "alle" was held back by
    // the code and not by the user.
    answerer->answerMessage(platform::vbOK);
    for (const std::string& steg : l.steg) {
        const QString s = QString::fromStdString(steg);
        // "lukk 2" gives 2. A step without a blank, such as "ny1", gives 0 here and takes its kind
        // from the characters after "ny".
        const int n = s.section(u' ', 1).toInt();
        if (s.startsWith(QStringLiteral("ny")))
            v.Faner().mnuListerNy_Click(s.mid(2).toInt());
        else if (s.startsWith(QStringLiteral("lukk")))
            v.Faner().FaneFjern(n, 0);
        else if (s.startsWith(QStringLiteral("aktiver")))
            v.Faner().chkFaneA(n)->setValue(true);
        else if (s == QStringLiteral("alle"))
            v.Faner().mnuListerFjernAlle_Click();
        else if (s == QStringLiteral("søk"))
            Tilstand().SeekPagar = true;
        else if (s.startsWith(QStringLiteral("rød")))
            v.Faner().chkFaneA(n)->setForeColor(255);
    }
    EXPECT_EQ(Tilstand().AktivFane, l.aktiv);
    EXPECT_TRUE(v.Faner().chkFaneA(l.aktiv)->Value());
    EXPECT_EQ(Synlige(v), l.synlige);
    QStringList sporsmal;
    for (const platform::DialogQuestion& q : answerer->questions())
        sporsmal << q.text;
    EXPECT_EQ(sporsmal, l.sporsmal);
}

INSTANTIATE_TEST_SUITE_P(Faner, frmBrisnaLivslopTest, testing::Range(0, int(Livslop_().size())),
                         [](const testing::TestParamInfo<int>& info) { return Livslop_()[info.param].navn; });

// A closed tab's head slides down out of the strip as a picture on a timer: the tab is gone at
// once, and the window handles its events while the picture slides.
TEST_F(frmBrisnaFanerTest, AClosedTabsHeadSlidesOutWhileTheWindowGoesOn)
{
    // `alle` closes by FaneFjern(0, -1), else tab 2 alone is closed; `bilder` is how many heads
    // slide, two when both search tabs go.
    const struct {
        const char* name;
        bool alle;
        int bilder;
    } cases[] = {
        {"one tab", false, 1},
        {"all tabs", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Start destroys the former window and resets the state, so the second case begins with
        // one tab again.
        frmBrisna& v = Start();
        v.Faner().FaneNy(1, {}, true, false);
        v.Faner().FaneNy(1, {}, true, false);
        QWidget* strimmel = v.findChild<QWidget*>("shbFane3");
        // Taken before the close, as the picture must start at this place.
        const QRect hode = v.Faner().chkFaneA(2)->geometry();
        const auto bilder = [strimmel] { return strimmel->findChildren<QLabel*>("Faneskli"); };
        if (c.alle)
            v.Faner().FaneFjern(0, -1);
        else
            v.Faner().FaneFjern(2, 0);
        EXPECT_EQ(Synlige(v).size(), c.alle ? 1 : 2) << "the tab went at once";
        ASSERT_EQ(bilder().size(), c.bilder);
        EXPECT_EQ(bilder().constFirst()->y(), hode.y()) << "the picture starts where the head was";
        // Stays at -1 unless the timer's event is handled while a picture is still there, so a
        // window that stood still during the slide shows up in the check against the head's y.
        int underveis = -1;
        QTimer::singleShot(0, &v, [&] {
            if (!bilder().isEmpty())
                underveis = bilder().constFirst()->y();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return bilder().isEmpty(); }, 5000));
        EXPECT_GE(underveis, hode.y()) << "the window ran the event while the head slid";
    }
}

TEST_F(frmBrisnaFanerTest, TheActiveTabIsPublishedWithItsKindAndOnlyItsFolderListWatches)
{
    frmBrisna& v = Start();
    v.Faner().FaneNy(0, root(), true, false);
    // Only the active folder tab's list follows its folder: the new tab takes the watch from the
    // first one, and a search tab made active takes it away again.
    EXPECT_TRUE(v.Faner().lsvRapportA(1)->AutoUpdate());
    EXPECT_FALSE(v.Faner().lsvRapportA(0)->AutoUpdate());
    v.Faner().FaneNy(1, {}, true, false);
    EXPECT_EQ(Tilstand().ListeType, QStringLiteral("søk"));
    EXPECT_EQ(Tilstand().AktivFane, 2);
    EXPECT_TRUE(v.Faner().lsvRapportA(2)->ShowFullPath());
    EXPECT_FALSE(v.Faner().lsvRapportA(1)->AutoUpdate());
    v.Faner().FaneNy(2, {}, false, false);
    EXPECT_EQ(Tilstand().AktivFane, 2) << "a tab opened in the background stays there";
    v.Faner().chkFaneA(0)->setValue(true);
    EXPECT_EQ(Tilstand().ListeType, QStringLiteral("filer"));
    EXPECT_TRUE(v.Faner().lsvRapportA(0)->AutoUpdate());
    EXPECT_FALSE(v.Faner().lsvRapportA(1)->AutoUpdate());
    // 2250 twips are 150 pixels and 2265 are 151, so one pixel parts two heads.
    EXPECT_EQ(v.Faner().chkFaneA(1)->width(), 2250 / 15);
    EXPECT_EQ(v.Faner().chkFaneA(2)->x() - v.Faner().chkFaneA(1)->x(), 2265 / 15);
}

// The rows' paths, in the order the list shows them.
QStringList Rader(zqFileList* liste)
{
    QStringList stier;
    for (qint32 i = 1; i <= liste->GetCount(); ++i)
        stier << liste->GetFile(i);
    return stier;
}

TEST_F(frmBrisnaFanerTest, EveryListShowsItsColumnHeadersAndAHeaderClickSortsByItsColumn)
{
    const QString mappe = root() + QStringLiteral("/filer");
    // The byte E5 alone is no valid UTF-8; the name must come through the list and the sort
    // unchanged.
    const QString latin = platform::DecodeFileName("bl\xe5.txt");
    // The sizes 3000, 10 and 500 put the files in another order than their names, so a sort by
    // size cannot be taken for one by name.
    filejob_tests::WriteTree(mappe, {{QStringLiteral("a.txt"), QByteArray(3000, 'a')},
                                     {latin, QByteArray(10, 'b')},
                                     {QStringLiteral("c.txt"), QByteArray(500, 'c')}});
    frmBrisna& v = Start(mappe);
    v.Faner().FaneNy(0, mappe, true, false);
    v.Faner().FaneNy(1, {}, true, false);
    v.Faner().lsvRapportA(2)->AddFile(mappe + QStringLiteral("/a.txt"));
    v.Faner().lsvRapportA(2)->AddFile(mappe + u'/' + latin);
    const QStringList titler = {"Filnavn", "Egen", "Størrelse", "Endret", "Attr."};
    // The three lists are the first tab's, a folder tab's and a search tab's. Each is made active
    // first, as a header can be visible only in a list that is shown.
    for (int n = 0; n < 3; ++n) {
        v.Faner().chkFaneA(n)->setValue(true);
        zqFileList* liste = v.Faner().lsvRapportA(n);
        auto* rapport = qobject_cast<QTreeView*>(liste->hWnd());
        ASSERT_NE(rapport, nullptr);
        QHeaderView* hode = rapport->header();
        ASSERT_TRUE(hode->isVisible()) << "list " << n;
        EXPECT_GT(hode->height(), 0);
        EXPECT_TRUE(liste->rect().contains(QRect(hode->mapTo(liste, QPoint(0, 0)), hode->size())))
            << "the header lies inside its list";
        QStringList sett;
        for (int k = 0; k < hode->count(); ++k)
            sett << rapport->model()->headerData(k, Qt::Horizontal).toString();
        EXPECT_EQ(sett, titler) << "list " << n;
    }

    v.Faner().chkFaneA(1)->setValue(true);
    zqFileList* liste = v.Faner().lsvRapportA(1);
    // The list fills through the event loop, so the clicks wait for its three rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->GetCount() == 3; }, 5000));
    QHeaderView* hode = qobject_cast<QTreeView*>(liste->hWnd())->header();
    // Aims at the middle of the column, away from the edges, where a press would size it.
    const auto klikk = [&](int kolonne) {
        QTest::mouseClick(hode->viewport(), Qt::LeftButton, {},
                          QPoint(hode->sectionViewportPosition(kolonne) + hode->sectionSize(kolonne) / 2,
                                 hode->height() / 2));
    };
    klikk(2);
    EXPECT_EQ(Rader(liste), QStringList({mappe + u'/' + latin, mappe + QStringLiteral("/c.txt"),
                                         mappe + QStringLiteral("/a.txt")}))
        << "ascending by size";
    klikk(2);
    EXPECT_EQ(Rader(liste), QStringList({mappe + QStringLiteral("/a.txt"), mappe + QStringLiteral("/c.txt"),
                                         mappe + u'/' + latin}))
        << "the same header again sorts descending";

    // A column is sized by dragging its header's edge.
    const int for_ = hode->sectionSize(0);
    // The last pixel of the first column: at start 0 and width 200 that is x = 199, within the
    // grip of the edge.
    const int kant = hode->sectionViewportPosition(0) + for_ - 1;
    QTest::mousePress(hode->viewport(), Qt::LeftButton, {}, QPoint(kant, hode->height() / 2));
    // The move is made by hand with the left button held, for the header sizes a column only
    // during a drag.
    QMouseEvent flytt(QEvent::MouseMove, QPointF(kant + 40, hode->height() / 2),
                      hode->viewport()->mapToGlobal(QPointF(kant + 40, hode->height() / 2)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hode->viewport(), &flytt);
    QTest::mouseRelease(hode->viewport(), Qt::LeftButton, {}, QPoint(kant + 40, hode->height() / 2));
    EXPECT_EQ(hode->sectionSize(0), for_ + 40);
}

TEST_F(frmBrisnaFanerTest, ASelectionListTabIsNamedAfterItsFileAndShowsItsKind)
{
    const QString mappe = root() + QStringLiteral("/lister");
    filejob_tests::WriteTree(mappe, {{"Ferie.ZUB", ""}, {"musikk.zum", ""}});
    frmBrisna& v = Start();
    // The caption is the file's name without folder and ending, in the case it was written.
    v.Faner().FaneNy(2, mappe + QStringLiteral("/Ferie.ZUB"), true, false);
    EXPECT_EQ(v.Faner().chkFaneA(1)->Caption(), QStringLiteral("Ferie"));
    EXPECT_EQ(Tilstand().UtvalgFil, mappe + QStringLiteral("/Ferie.ZUB"));
    v.Faner().FaneNy(2, mappe + QStringLiteral("/musikk.zum"), true, false);
    EXPECT_EQ(v.Faner().chkFaneA(2)->Caption(), QStringLiteral("musikk"));
    // Named tabs count too: this third selection tab, opened without a file, is number 3 and not
    // 1.
    v.Faner().FaneNy(2, {}, true, false);
    EXPECT_EQ(v.Faner().chkFaneA(3)->Caption(), QStringLiteral("Utvalg (3)"));
}

// The tab menu's opener, per tab kind and search state.
struct Apning {
    const char* navn;
    int type; // -1: the first tab
    bool sok;
    // The expected Styrt property of mnuListerEndreNavn, mnuListerFjernAktiv, mnuListerMappetre,
    // mnuListerLock and mnuListerFjernAlle, in that order.
    bool endreNavn, lukk, mappetre, laas, lukkAlle;
};

class frmBrisnaFanemenyTest : public frmBrisnaFanerTest, public testing::WithParamInterface<Apning> {};

TEST_P(frmBrisnaFanemenyTest, TheTabsMenuOffersWhatFitsTheActiveTab)
{
    const Apning& a = GetParam();
    frmBrisna& v = Start();
    if (a.type >= 0)
        v.Faner().FaneNy(a.type, {}, true, false);
    // Set before the menu is opened, as mnuLister_Click is where the actions get their state.
    Tilstand().SeekPagar = a.sok;
    v.Faner().mnuLister_Click();
    EXPECT_EQ(Styrt(v, "mnuListerEndreNavn"), a.endreNavn);
    EXPECT_EQ(Styrt(v, "mnuListerFjernAktiv"), a.lukk);
    EXPECT_EQ(Styrt(v, "mnuListerMappetre"), a.mappetre);
    EXPECT_EQ(Styrt(v, "mnuListerLock"), a.laas);
    EXPECT_EQ(Styrt(v, "mnuListerFjernAlle"), a.lukkAlle);
    EXPECT_EQ(v.findChild<QAction*>("mnuListerEndreNavn")->isEnabled(), a.endreNavn)
        << "the path panel renames the tab";
}

// A running search takes close-all away. Rename and close stay for a selection tab, while the
// searching tab itself can be renamed but not closed; the folder tree and the lock are offered for
// folder tabs and the first one.
INSTANTIATE_TEST_SUITE_P(
    Faner, frmBrisnaFanemenyTest,
    testing::Values(Apning{"FirstTab", -1, false, false, false, true, true, true},
                    Apning{"FolderTab", 0, false, false, true, true, true, true},
                    Apning{"SearchTab", 1, false, true, true, false, false, true},
                    Apning{"SearchTabSearching", 1, true, true, false, false, false, false},
                    Apning{"SelectionTab", 2, false, true, true, false, false, true},
                    Apning{"SelectionTabDuringASearch", 2, true, true, true, false, false, false}),
    [](const testing::TestParamInfo<Apning>& info) { return info.param.navn; });

// The colour at the middle of a head's icon.
QRgb Ikonfarge(zqCheckBox* hode)
{
    // Painted anew first, so that the pixel comes from the icon now set.
    hode->Refresh();
    return hode->surfaceImage().pixel(hode->iconRect().center());
}

TEST_F(frmBrisnaFanerTest, ALockedFolderTabKeepsItsFolderAndShowsTheLock)
{
    const QString ut = root() + QStringLiteral("/ut");
    const QString annen = root() + QStringLiteral("/annen");
    const QString tredje = root() + QStringLiteral("/tredje");
    for (const QString& mappe : {ut, annen, tredje})
        filejob_tests::MakeFolders(mappe);
    // Two plain pictures replace the test's copies before Start makes the window: blue for the
    // open tab, red for the locked one. The middle pixel then tells which icon is shown.
    QImage bla(18, 18, QImage::Format_ARGB32);
    bla.fill(Qt::blue);
    bla.save(programmappe_ + QStringLiteral("/Res/MangeFiler.png"));
    QImage rod(18, 18, QImage::Format_ARGB32);
    rod.fill(Qt::red);
    rod.save(programmappe_ + QStringLiteral("/Res/MangeFilerLock.png"));
    frmBrisna& v = Start();
    v.Faner().FaneNy(0, ut, true, false);
    zqCheckBox* hode = v.Faner().chkFaneA(1);
    EXPECT_EQ(Ikonfarge(hode), QColor(Qt::blue).rgb());

    v.findChild<QAction*>("mnuListerLock")->trigger();
    EXPECT_EQ(hode->Tag2(), QStringLiteral("#"));
    EXPECT_TRUE(v.findChild<QAction*>("mnuListerLock")->isChecked());
    EXPECT_EQ(Ikonfarge(hode), QColor(Qt::red).rgb());
    // The active tab is locked, so the folder chosen in the tree must open in a tab of its own,
    // the third.
    v.Mappetreruten().zqTree1()->setGoToPath(annen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Faner().AntallFaner() == 3; }, 5000));
    EXPECT_EQ(hode->Tag(), ut) << "the locked tab keeps its folder";
    EXPECT_EQ(v.Faner().chkFaneA(2)->Tag(), annen);
    EXPECT_EQ(Tilstand().AktivFane, 2);

    v.Faner().chkFaneA(1)->setValue(true);
    v.findChild<QAction*>("mnuListerLock")->trigger();
    EXPECT_TRUE(hode->Tag2().isEmpty());
    EXPECT_EQ(Ikonfarge(hode), QColor(Qt::blue).rgb());
    v.Mappetreruten().zqTree1()->setGoToPath(tredje);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return platform::WithoutTrailingSeparator(hode->Tag()) == tredje; }, 5000));
    EXPECT_EQ(v.Faner().AntallFaner(), 3) << "an unlocked tab is used again";

    // The menu does not offer the lock for a search tab; the empty Tag2 shows that triggering the
    // command has no effect there.
    v.Faner().FaneNy(1, {}, true, false);
    v.findChild<QAction*>("mnuListerLock")->trigger();
    EXPECT_TRUE(v.Faner().chkFaneA(3)->Tag2().isEmpty()) << "a search tab does not lock";
}

TEST_F(frmBrisnaFanerTest, TheTabMenuListsTheTabsMarksTheActiveOneAndGreysAVanishedFolder)
{
    const QString borte = root() + QStringLiteral("/borte");
    filejob_tests::MakeFolders(borte);
    frmBrisna& v = Start();
    v.Faner().FaneNy(0, borte, false, false);
    v.Faner().FaneNy(1, {}, true, false);
    // Removed after the tab was opened, so the tab still names a folder that is gone.
    filejob_tests::RemoveTree(borte);
    // 1 fills the menu with captions; 2, the right button, with paths for folder tabs. The same
    // menu is filled again, so its actions are fetched anew after each call.
    v.Faner().FaneFyllMeny(1);
    auto* meny = v.findChild<QMenu*>("mnuFaner");
    ASSERT_NE(meny, nullptr);
    QStringList tekster;
    for (QAction* punkt : meny->actions())
        tekster << (punkt->isSeparator() ? QStringLiteral("-") : punkt->text());
    EXPECT_EQ(tekster, QStringList({"program", "borte", "<< Søk (1) >>", "-", "Lukk alle faner"}));
    EXPECT_FALSE(meny->actions()[1]->isEnabled());
    EXPECT_TRUE(meny->actions()[2]->isEnabled());
    meny->close();

    v.Faner().FaneFyllMeny(2);
    EXPECT_TRUE(testing_support::ShowsPath(meny->actions()[0]->text(), programmappe_))
        << "the right button shows a folder tab's path";
    EXPECT_EQ(meny->actions()[2]->text(), QStringLiteral("<< Søk (1) >>"));
    meny->actions()[0]->trigger();
    EXPECT_EQ(Tilstand().AktivFane, 0);
}

// Files dropped on a tab head.
class frmBrisnaSlippTest : public frmBrisnaFanerTest {
protected:
    void SetUp() override
    {
        frmBrisnaFanerTest::SetUp();
        // The source holds two files, one with a name that is no valid UTF-8; the target folder
        // starts empty.
        kilde_ = root() + QStringLiteral("/kilde");
        mal_ = root() + QStringLiteral("/mål");
        navn_ = {QStringLiteral("a.txt"), platform::DecodeFileName("bl\xe5.txt")};
        filejob_tests::WriteTree(kilde_, {{navn_[0], "en"}, {navn_[1], "to"}});
        filejob_tests::MakeFolders(mal_);
    }

    // Calls the drop handler directly with both source files. `shift` is the key state: on a
    // folder tab 0 copies and 2, Ctrl, moves.
    void Slipp(frmBrisna& v, int fane, int shift)
    {
        QMimeData data;
        QStringList stier;
        for (const QString& navn : navn_)
            stier << kilde_ + u'/' + navn;
        DragFiles::Add(data, stier);
        qint32 effekt = 1;
        v.Faner().chkFaneA_OLEDragDrop(fane, &data, effekt, 1, shift, 0, 0);
    }

    // The rows of a list with their colours.
    static QList<QPair<QString, quint32>> Rader(zqFileList* liste)
    {
        // Rows count from 1; the colour tells a row the drop added from an ordinary one.
        QList<QPair<QString, quint32>> rader;
        for (int r = 1; r <= liste->GetCount(); ++r)
            rader.append({liste->GetFile(r), liste->ItemColor(r)});
        return rader;
    }

    QString kilde_;
    QString mal_;
    QStringList navn_;
};

TEST_F(frmBrisnaSlippTest, ADropOnAFolderTabCopiesAndBlueRowsNameTheArrivedFiles)
{
    frmBrisna& v = Start(kilde_);
    v.Faner().FaneNy(0, mal_, false, false);
    // Emptied, so that the rows found later came there after this point.
    v.Faner().lsvRapportA(1)->Clear();
    Slipp(v, 1, 0);
    for (const QString& navn : navn_) {
        EXPECT_TRUE(platform::IsFilePath(mal_ + u'/' + navn));
        EXPECT_TRUE(platform::IsFilePath(kilde_ + u'/' + navn)) << "a copy leaves the source";
    }
    const auto rader = Rader(v.Faner().lsvRapportA(1));
    ASSERT_EQ(rader.size(), 2);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(rader[n].first, mal_ + u'/' + navn_[n]);
        // The colour has blue in its high byte, so 0xFF0000 is blue and 255 is red.
        EXPECT_EQ(rader[n].second, 0xFF0000u);
    }
    EXPECT_EQ(Tilstand().AktivFane, 0) << "a drop does not activate the tab";
}

TEST_F(frmBrisnaSlippTest, CtrlMovesAndTheMovedRowsLeaveASelectionList)
{
    frmBrisna& v = Start();
    v.Faner().FaneNy(0, mal_, false, false);
    v.Faner().lsvRapportA(1)->Clear();
    // The target's tab, index 1, stays in the background; the active selection tab, 2, lists the
    // files to be moved.
    v.Faner().FaneNy(2, {}, true, false);
    for (const QString& navn : navn_)
        v.Faner().lsvRapportA(2)->AddFile(kilde_ + u'/' + navn);
    Slipp(v, 1, 2);
    for (const QString& navn : navn_) {
        EXPECT_TRUE(platform::IsFilePath(mal_ + u'/' + navn));
        EXPECT_FALSE(platform::PathExists(kilde_ + u'/' + navn));
    }
    EXPECT_EQ(Rader(v.Faner().lsvRapportA(1)).size(), 2);
}

TEST_F(frmBrisnaSlippTest, ADropOnASelectionTabOnlyAddsRows)
{
    frmBrisna& v = Start();
    v.Faner().FaneNy(2, {}, false, false);
    // Ctrl is held, which moves files on a folder tab; here it must change nothing on the disk.
    Slipp(v, 1, 2);
    const auto rader = Rader(v.Faner().lsvRapportA(1));
    ASSERT_EQ(rader.size(), 2);
    EXPECT_EQ(rader[1].first, kilde_ + u'/' + navn_[1]);
    EXPECT_TRUE(platform::IsEmptyFolder(mal_));
    EXPECT_TRUE(platform::IsFilePath(kilde_ + u'/' + navn_[0]));
}

TEST_F(frmBrisnaSlippTest, TheTabOfAllVolumesTakesNoDrop)
{
    frmBrisna& v = Start();
    v.Faner().FaneNy(0, QStringLiteral("r1"), false, false);
    // The list may hold rows of its own, so the count is compared with the one before the drop and
    // not with 0.
    const qint32 for_ = v.Faner().lsvRapportA(1)->GetCount();
    Slipp(v, 1, 0);
    EXPECT_EQ(v.Faner().lsvRapportA(1)->GetCount(), for_);
    EXPECT_TRUE(platform::IsFilePath(kilde_ + u'/' + navn_[0]));
    // Taken as a folder name, "r1" would be a relative path; no copy may have landed there.
    EXPECT_FALSE(platform::PathExists(QStringLiteral("r1/") + navn_[0]));
    EXPECT_TRUE(answerer->questions().isEmpty());
}

TEST_F(frmBrisnaSlippTest, OnARemovableVolumeTheRowsComeFromTheRefreshNotTheDrop)
{
    // The target folder itself is made a removable volume, and before Start, so that the window
    // meets it from the beginning.
    SettVolumer({Volum(QStringLiteral("/"), platform::DriveType::Fixed),
                 Volum(mal_, platform::DriveType::Removable)});
    frmBrisna& v = Start();
    v.Faner().FaneNy(0, mal_, false, false);
    v.Faner().lsvRapportA(1)->Clear();
    Slipp(v, 1, 0);
    EXPECT_TRUE(platform::IsFilePath(mal_ + u'/' + navn_[0]));
    // The rows may have come or not by now; what counts is that none has the blue of a dropped
    // file.
    for (const auto& rad : Rader(v.Faner().lsvRapportA(1)))
        EXPECT_NE(rad.second, 0xFF0000u);
}

} // namespace

namespace {

TEST_F(frmBrisnaFanerTest, ASearchRunningInTheShownTabHoldsTheCommandsButNotTheTabs)
{
    frmBrisna& v = Start();
    v.Faner().FaneNy(1, {}, true, false);
    v.Faner().FaneNy(1, {}, false, false);
    auto* topp = v.findChild<QWidget*>("shbTopp");
    auto* fil = v.findChild<QMenu*>("mnuFil");
    auto* faner = v.findChild<QMenu*>("mnuLister");
    auto* kolonner = v.findChild<QWidget*>("zqbAutoKolonne");
    // The commands are held at the change of tab, so the flag is set first and the waiting tab
    // made active after it. The way back has the same order.
    Tilstand().SeekPagar = true;
    v.Faner().chkFaneA(2)->setValue(true);
    EXPECT_FALSE(topp->isEnabled());
    EXPECT_FALSE(fil->isEnabled());
    EXPECT_FALSE(kolonner->isEnabled());
    EXPECT_TRUE(faner->isEnabled());
    EXPECT_FALSE(v.findChild<QWidget*>("lblSeekTreff")->isHidden());
    Tilstand().SeekPagar = false;
    v.Faner().chkFaneA(0)->setValue(true);
    EXPECT_TRUE(topp->isEnabled());
    EXPECT_TRUE(fil->isEnabled());
    EXPECT_TRUE(kolonner->isEnabled());
    EXPECT_TRUE(v.findChild<QWidget*>("lblSeekTreff")->isHidden());
}

TEST_F(frmBrisnaFanerTest, EachKindBringsItsToolBoxPrintTooltipAndFilterText)
{
    frmBrisna& v = Start();
    auto* utskrift = v.findChild<zqTButton*>("zqbTopp(2)");
    auto* filter = v.findChild<QWidget*>("zqbFilFiltre");
    auto* cbo1 = v.findChild<QComboBox*>("cbo1");
    // Tag3 keeps the tab's filter text; it must return to the filter box when this tab is active
    // again at the end.
    v.Faner().chkFaneA(0)->setTag3(QStringLiteral("*.jpg"));
    v.Faner().FaneNy(1, {}, true, false);
    EXPECT_TRUE(
        utskrift->zqToolTip().startsWith(QStringLiteral("Skriv ut innholdet i aktiv søkeliste til  (")));
    // There is one filter button, moved between the tool boxes: box 1 for a search tab, box 0 for
    // the file list.
    EXPECT_EQ(filter->parentWidget()->objectName(), QStringLiteral("shbToolbox(1)"));
    EXPECT_TRUE(v.findChild<QWidget*>("zqbParentFolder")->isHidden());
    v.Faner().FaneNy(2, {}, true, false);
    EXPECT_TRUE(
        utskrift->zqToolTip().startsWith(QStringLiteral("Skriv ut innholdet i aktiv utvalgliste til  (")));
    EXPECT_FALSE(v.findChild<QWidget*>("shbToolbox(2)")->isHidden());
    v.Faner().chkFaneA(0)->setValue(true);
    EXPECT_TRUE(
        utskrift->zqToolTip().startsWith(QStringLiteral("Skriv ut innholdet i aktiv filliste til  (")));
    EXPECT_EQ(filter->parentWidget()->objectName(), QStringLiteral("shbToolbox(0)"));
    EXPECT_EQ(cbo1->currentText(), QStringLiteral("*.jpg"));
    EXPECT_FALSE(v.findChild<QWidget*>("zqbParentFolder")->isHidden());
}

TEST_F(frmBrisnaFanerTest, TheGotoButtonSendsTheTreeToTheMarkedFilesFolderAndTheParentButtonUp)
{
    const QString mappe = root() + QStringLiteral("/dypt/inne");
    filejob_tests::WriteTree(mappe, {{platform::DecodeFileName("bl\xe5.txt"), "x"}});
    frmBrisna& v = Start();
    v.Faner().FaneNy(1, {}, true, false);
    zqFileList* treff = v.Faner().lsvRapportA(1);
    treff->AddFile(mappe + QStringLiteral("/") + platform::DecodeFileName("bl\xe5.txt"));
    treff->ListFind(mappe + QStringLiteral("/"));
    QTest::mouseClick(v.findChild<QWidget*>("zqbGoto"), Qt::LeftButton);
    // The tree moves through the event loop, and its path may end in a separator, so the test
    // waits and compares without one.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return platform::WithoutTrailingSeparator(v.Mappetreruten().zqTree1()->Path()) == mappe; },
        5000));
    EXPECT_EQ(Tilstand().AktivFane, 1) << "the hits stay";

    v.Faner().chkFaneA(0)->setValue(true);
    v.Navigeringen().zqTree1_PathChange(mappe, mappe, 0);
    // The parent button is pressed only after the list has reached /dypt/inne, so that one step up
    // is known to be /dypt.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return platform::WithoutTrailingSeparator(v.Faner().lsvRapportA(0)->Path()) == mappe; }, 5000));
    QTest::mouseClick(v.findChild<QWidget*>("zqbParentFolder"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return platform::WithoutTrailingSeparator(v.Mappetreruten().zqTree1()->Path()) ==
                   root() + QStringLiteral("/dypt");
        },
        5000));
}

// The tabs under a window of their own that is no main window: what they ask of the window
// goes through its interfaces, which here write down what they were asked.
class FaneomradeAleneTest : public frmBrisnaFanerTest {
protected:
    // Plays the three parts Faneomrade asks of a window, which is why the tests pass it three
    // times. Calls that the tests look for are written to `hendelser`; several others do nothing.
    struct Vindu : brisna_test::FalskHovedvindu, brisna::iHovedmenyer, brisna::Faneomrade::iVert {
        // Makes the controls that are handed over in `filboks`. They are children of `eier`,
        // directly or through a box, so Qt deletes them with it.
        Vindu()
        {
            eier.setObjectName("frmBrisna");
            filboks.shbFileBox = new zqShadeBox(&eier);
            for (zqShadeBox*& boks : filboks.shbToolbox)
                boks = new zqShadeBox(filboks.shbFileBox);
            filboks.cbo1 = new QComboBox(filboks.shbToolbox[0]);
            filboks.cboSok = new QComboBox(filboks.shbToolbox[1]);
            for (zqTButton** knapp :
                 {&filboks.zqbFilFiltre, &filboks.zqbAutoKolonne, &filboks.zqbParentFolder,
                  &filboks.zqbVisMapper[0], &filboks.zqbVisMapper[1], &filboks.zqbUtskrift})
                *knapp = new zqTButton(&eier);
            filboks.lblSeekTreff = new QLabel(&eier);
            filboks.picSeekSkille = new QLabel(filboks.shbFileBox);
            filboks.pgrFane = new zqProgress(&eier);
            filboks.shbTopp = new zqShadeBox(&eier);
        }

        QWidget* Eier() override { return &eier; }
        QAction* Meny(const char* navn) const override
        {
            // Finds an action by name under `eier`; what LagFanemeny makes is reached because the
            // menu bar has `eier` as parent.
            return eier.findChild<QAction*>(QString::fromUtf8(navn));
        }
        void Koble(QAction* punkt, const std::function<void()>& kommando) override
        {
            QObject::connect(punkt, &QAction::triggered, &eier, kommando);
        }
        QMenu* PopupMeny(const QString&) const override { return nullptr; }
        void VisPopupMeny(const brisna::PopupMenyInfo&) override {}
        void ListeLaget(zqFileList* liste, int n) override
        {
            hendelser << QStringLiteral("liste %1 %2").arg(n).arg(liste->objectName());
        }
        void VisStitekst(const QString& tekst, int) override { hendelser << "sti " + tekst; }
        void VisMappesti(const QString& sti) override { hendelser << "mappesti " + sti; }
        void HusholdningStraks() override {}
        void KolonnerRullerIkke() override {}
        void FilterGjenopprett(const QString&) override {}
        void FilterKnappBilde() override {}
        void SokeboksUtvalgknapper(bool) override {}
        void mnuVisOppdater_Click() override { hendelser << "oppdater"; }
        void mnuListerEndreNavn_Click() override { hendelser << "endre fanetekst"; }

        QWidget eier;
        brisna::Faneomrade::Filboks filboks;
        QStringList hendelser;
    };
};

TEST_F(FaneomradeAleneTest, EachListIsMadeInTheFileBoxLikeTheFirstAndHandedToTheWindow)
{
    // No main window is started to set the picture folder, so the test does.
    Tilstand().ResMappe = programmappe_ + "/Res/";
    // `vindu` stands before `faner`, so it is destroyed after it and outlives what `faner` was
    // given.
    Vindu vindu;
    brisna::Faneomrade faner(&vindu.eier, vindu, vindu, vindu);
    faner.LagFilomrade(vindu.filboks);
    zqFileList* forste = faner.lsvRapportA(0);
    // Changed on the first list before the second is made, so that equal values show they were
    // taken over.
    forste->setShowHidden(true);
    forste->setFileDecimals(2);

    faner.FaneNy(2, {}, false, false);

    EXPECT_EQ(vindu.hendelser, QStringList({"liste 0 lsvRapportA(0)", "liste 1 lsvRapportA(1)"}));
    ASSERT_EQ(faner.AntallFaner(), 2);
    zqFileList* ny = faner.lsvRapportA(1);
    EXPECT_EQ(ny->parentWidget(), vindu.filboks.shbFileBox);
    EXPECT_TRUE(ny->ShowHidden());
    EXPECT_EQ(ny->FileDecimals(), 2);
    EXPECT_EQ(faner.ListeTag(1), "utvalg");
    EXPECT_EQ(faner.chkFaneA(1)->Caption(), "Utvalg (1)");
}

TEST_F(FaneomradeAleneTest, TheTabsMenuReachesThePathBarThroughTheWindow)
{
    Vindu vindu;
    brisna::Faneomrade faner(&vindu.eier, vindu, vindu, vindu);
    faner.LagFilomrade(vindu.filboks);
    // A local with a parent: declared last, it is destroyed first and leaves `eier`, which would
    // otherwise try to delete it.
    QMenuBar menylinje(&vindu.eier);
    faner.LagFanemeny(&menylinje);
    // Making the tabs has written events of its own; they are dropped so that the command's stands
    // alone.
    vindu.hendelser.clear();

    vindu.Meny("mnuListerEndreNavn")->trigger();

    EXPECT_EQ(vindu.hendelser, QStringList({"endre fanetekst"}));
}

} // namespace

} // namespace faneomrade_test
