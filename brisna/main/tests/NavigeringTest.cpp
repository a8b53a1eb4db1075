/*
 * Drives a whole Brisna window over a small folder tree on disk and checks where each navigation
 * lands: the tabs, the tree, the window title, the path bar, the back and forward lists and the
 * menus built from them. Short text steps go through one interpreter that works the tree, tabs and
 * buttons, and two tables of cases use those steps for plain navigation and for "Gå til mappe".
 * Much of the result is read from the program-wide Tilstand(), which some tests also set by hand
 * before calling the timer's handler directly. Volumes, stored settings and folders needed at
 * start must be in place before the window is started.
 */
#include "brisna/main/tests/Brisnastart.h"
#include "platform/testing/OffscreenNotices.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <string>

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;

// First line of the message for a folder that cannot be reached. The go-to-folder test joins it
// with the two lines that follow, so a change of wording has to be made in both places.
const QString IkkeNadd = QStringLiteral("Kan ikke gå til valgt mappe pga...");

// Brisna started in folder A of a small tree. The folders go by short keys: "A", "x" (A/x),
// "B" ("Blåbær", UTF-8), "y" (Blåbær/y), "C" ("bær" in Latin-1 bytes), "H" (a hidden folder)
// and "R" (the root of a second volume); each holds "fil.txt".
class frmBrisnaNavigeringTest : public brisna_test::Brisnastart {
protected:
    // The base class runs first because root() is used straight after it. topp_ must be set before
    // the loop, since Mappe builds all paths but that of "R" from it.
    void SetUp() override
    {
        Brisnastart::SetUp();
        topp_ = root() + QStringLiteral("/topp");
        SettVolumer({Volum(QStringLiteral("/"), platform::DriveType::Fixed),
                     Volum(Mappe("R"), platform::DriveType::Fixed)});
        // With one file in every folder, a list that shows "A", "B" or "C" is filled when its
        // count is 1. The subfolders "x" and "y" are not part of that count.
        for (const char* nokkel : {"A", "x", "B", "y", "C", "H", "R"})
            filejob_tests::WriteTree(Mappe(nokkel), {{QStringLiteral("fil.txt"), "tekst"}});
    }

    // Several tests end with a menu still open. It is closed while the window that showed it still
    // exists, before the base class takes its own things down.
    void TearDown() override
    {
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        Brisnastart::TearDown();
    }

    // Turns a short key into a full path. A text that is no key comes back unchanged, so a step
    // such as "gå /" can name a path directly.
    QString Mappe(const QString& nokkel) const
    {
        if (nokkel == QStringLiteral("A"))
            return topp_ + QStringLiteral("/A");
        if (nokkel == QStringLiteral("x"))
            return topp_ + QStringLiteral("/A/x");
        if (nokkel == QStringLiteral("B"))
            return topp_ + QStringLiteral("/Blåbær");
        if (nokkel == QStringLiteral("y"))
            return topp_ + QStringLiteral("/Blåbær/y");
        // The byte E6 alone is not valid UTF-8, so the name has to go through DecodeFileName and
        // cannot be written as an ordinary literal. The escape ends before "r" because that is no
        // hexadecimal digit.
        if (nokkel == QStringLiteral("C"))
            return topp_ + u'/' + platform::DecodeFileName("b\xe6r");
        if (nokkel == QStringLiteral("H"))
            return topp_ + QStringLiteral("/.skjult");
        if (nokkel == QStringLiteral("R"))
            return root() + QStringLiteral("/disk");
        return nokkel;
    }

    // The key of a folder, or the text itself when it is none of them.
    QString Nokkel(const QString& sti) const
    {
        // Both sides are compared by PathKey and not as raw text. The order of the keys does not
        // matter, as each stands for a different folder.
        for (const char* nokkel : {"A", "x", "B", "y", "C", "H", "R"})
            if (platform::PathKey(sti) == platform::PathKey(Mappe(nokkel)))
                return QString::fromUtf8(nokkel);
        return sti;
    }

    // Starts in "A" and waits up to five seconds until the first list has that folder, which it
    // reports with a final separator. The check is an EXPECT because an ASSERT needs a function
    // that returns nothing.
    frmBrisna& StartIA()
    {
        frmBrisna& v = Start(Mappe("A"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return v.Faner().lsvRapportA(0)->Path() == platform::WithTrailingSeparator(Mappe("A")); },
            5000));
        return v;
    }

    // A click on the folder's node in the tree.
    void Klikk(frmBrisna& v, const QString& mappe, Qt::KeyboardModifiers taster = {})
    {
        // The list of steps names folders, but a click needs the tree's own widget, found here as
        // a child of the tree control. Without that widget there are no nodes or item rectangles
        // to aim at.
        auto* tre = v.Mappetreruten().zqTree1()->findChild<zqTreeView*>();
        // The tree may still be filling in the folder after the last change.
        static_cast<void>(QTest::qWaitFor([&] { return tre->node(mappe) != nullptr; }, 5000));
        // The node is looked up afresh after the wait, whose result is dropped because the ASSERT
        // below reports a missing node with its path. That ASSERT leaves just this method: Kjor
        // goes on with its next step.
        QTreeWidgetItem* node = tre->node(mappe);
        ASSERT_NE(node, nullptr) << mappe.toStdString();
        // The rectangle is in viewport coordinates, so the node must be scrolled into view before
        // it is measured; otherwise the click could fall outside the viewport.
        tre->scrollToItem(node);
        const QRect rad = tre->visualItemRect(node);
        QTest::mouseClick(tre->viewport(), Qt::LeftButton, taster, QPoint(rad.left() + 24, rad.center().y()));
    }

    // Steps: "gå K" the tree to folder K, "klikk K" a click on its node in the tree, "ctrl K"
    // the same with Ctrl, "lås" the lock command, "nyN" a new tab of kind N, "aktiver N",
    // "opp" the parent-folder button, "tilbake"/"frem" a history step, "slett K" folder K
    // deleted outside, "veksle N" N navigations between B and C, "rad K" folder K's file (the
    // folder itself for "x" and "y") added to the active list and made its current row, "gå
    // til mappe" the list menu's item for the current row.
    void Kjor(frmBrisna& v, const std::vector<std::string>& steg)
    {
        // The order of the branches matters: "gå til mappe" also begins with "gå " and would be
        // taken for a folder named "til mappe" if the prefix were tested first. An unknown step
        // fails the test but does not stop the steps after it.
        for (const std::string& s8 : steg) {
            const QString s = QString::fromStdString(s8);
            // Everything after the first space, so "rad B" gives "B" and "veksle 20" gives "20".
            // Steps without a space get an empty argument; "ny1" reads its number from the third
            // character instead.
            const QString arg = s.section(u' ', 1);
            if (s == QStringLiteral("gå til mappe"))
                v.findChild<QAction*>("mnuMusGaaTil")->trigger();
            else if (s.startsWith(QStringLiteral("gå ")))
                v.Mappetreruten().zqTree1()->setGoToPath(Mappe(arg));
            else if (s.startsWith(QStringLiteral("klikk ")))
                Klikk(v, Mappe(arg));
            else if (s.startsWith(QStringLiteral("ctrl ")))
                Klikk(v, Mappe(arg), Qt::ControlModifier);
            else if (s == QStringLiteral("lås"))
                v.findChild<QAction*>("mnuListerLock")->trigger();
            else if (s.startsWith(QStringLiteral("ny")))
                v.Faner().mnuListerNy_Click(s.mid(2).toInt());
            else if (s.startsWith(QStringLiteral("aktiver ")))
                v.Faner().chkFaneA(arg.toInt())->setValue(true);
            else if (s == QStringLiteral("opp"))
                v.Listeverktoyet().zqbParentFolder_Click();
            else if (s == QStringLiteral("tilbake") || s == QStringLiteral("frem"))
                v.Navigeringen().PathWalk(s);
            else if (s.startsWith(QStringLiteral("slett ")))
                filejob_tests::RemoveTree(Mappe(arg));
            else if (s.startsWith(QStringLiteral("veksle ")))
                for (int n = 0; n < arg.toInt(); ++n)
                    v.Mappetreruten().zqTree1()->setGoToPath(
                        Mappe(n % 2 == 0 ? QStringLiteral("B") : QStringLiteral("C")));
            else if (s.startsWith(QStringLiteral("rad "))) {
                // The row goes into the tab that is active at this moment, so a step such as "ny1"
                // has to come before it.
                zqFileList* liste = v.Faner().lsvRapportA(Tilstand().AktivFane);
                const bool mappe = arg == QStringLiteral("x") || arg == QStringLiteral("y");
                liste->AddFile(mappe ? Mappe(arg) : Mappe(arg) + QStringLiteral("/fil.txt"));
                // The added file is expected last, and model rows count from 0: after a second
                // "rad" the count is 2 and row 1 becomes current. Tilstand().AktivIndeks counts
                // from 1 and would say 2 for the same row.
                liste->hWnd()->setCurrentIndex(liste->hWnd()->model()->index(liste->GetCount() - 1, 0));
            } else
                ADD_FAILURE() << s8;
        }
    }

    // The visible tabs: a folder tab by its folder's key, the others by their captions.
    QStringList Faner(frmBrisna& v) const
    {
        // A closed tab is hidden and keeps its number, so a position in the returned list equals
        // the tab number just as long as no hidden tab comes before it. Folder tabs are read from
        // their tag and not from their caption, which can differ from the path.
        QStringList faner;
        for (int n = 0; n < v.Faner().AntallFaner(); ++n)
            if (!v.Faner().chkFaneA(n)->isHidden())
                faner << (v.Faner().ListeTag(n) == QStringLiteral("filer")
                              ? Nokkel(v.Faner().chkFaneA(n)->Tag())
                              : v.Faner().chkFaneA(n)->Caption());
        return faner;
    }

    // The texts of the dialogs the answerer has recorded, in its order, so a test can compare both
    // the wording and the number of messages.
    QStringList Meldinger()
    {
        QStringList tekster;
        for (const platform::DialogQuestion& q : answerer->questions())
            tekster << q.text;
        return tekster;
    }

    // Parent of "A", "B", "C" and "H". The folder "R" lies beside it, directly below root(), so
    // the second volume does not contain the other folders.
    QString topp_;
    // As a member it exists before SetUp and until after TearDown, so dialogs raised while the
    // window starts or closes also fall within its life.
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

// One navigation: the steps, then the active tab, the visible tabs, the tree's folder and
// the number of entries in the back and forward lists.
struct Navigering {
    // Becomes part of the test's name, so it must be unique within the table and hold only letters
    // and digits, as gtest requires.
    const char* navn;
    std::vector<std::string> steg;
    // The tab's number counted from 0, with hidden tabs included, as in Tilstand().AktivFane.
    int aktiv;
    QStringList faner;
    // A folder key, also given to Mappe to work out the expected window title.
    const char* tre;
    int tilbake;
    int frem;
};

// The table is built at the first call and then kept, so it is ready whether gtest asks first for
// its size, a name or a row.
const std::vector<Navigering>& Navigeringer()
{
    // Opening or activating a tab adds no history entry; going to another folder does. "ctrl B",
    // "aktiver 0", "klikk C", "ctrl B" therefore gives 3 back entries, not 4. "veksle 20" ends on
    // "C", because its last round is number 19 and odd rounds go to "C", and its 20 entries are
    // cut to 15. After "gå B", "gå C", "gå x" the back list is A, B, C; with C and B deleted, one
    // step back reaches A and leaves 0 back and 1 forward.
    static const std::vector<Navigering> tabell = {
        {"CtrlClickOpensTheFolderInANewActiveTab", {"ctrl B"}, 1, {"A", "B"}, "B", 1, 0},
        {"CtrlClickActivatesTheTabThatShowsTheFolder",
         {"ctrl B", "aktiver 0", "klikk C", "ctrl B"},
         1,
         {"C", "B"},
         "B",
         3,
         0},
        {"ALockedTabKeepsItsFolderAndTheFolderOpensInANewTab", {"lås", "gå B"}, 1, {"A", "B"}, "B", 1, 0},
        {"ALockedTabOpensANewTabAtEveryNavigation",
         {"lås", "gå B", "aktiver 0", "gå C"},
         2,
         {"A", "B", "C"},
         "C",
         2,
         0},
        {"ASearchTabKeepsItsHitsAndOnlyTakesTheFolder",
         {"ny1", "rad B", "gå C"},
         1,
         {"A", "Søk (1)"},
         "C",
         1,
         0},
        {"ASelectionTabOpensAFolderTabForANewFolder",
         {"ny2", "gå B"},
         2,
         {"A", "Utvalg (1)", "B"},
         "B",
         1,
         0},
        {"ASelectionTabSwitchesToTheFolderTabShowingTheFolder",
         {"ctrl B", "ny2", "gå A"},
         0,
         {"A", "B", "Utvalg (1)"},
         "A",
         2,
         0},
        {"TheParentFolderButtonStaysInTheActiveTab", {"ny0", "gå x", "opp"}, 1, {"A", "A"}, "A", 2, 0},
        {"GoingToAFolderAnotherTabShowsActivatesThatTab", {"ny0", "gå x", "gå A"}, 0, {"A", "x"}, "A", 2, 0},
        {"TwentyNavigationsLeaveFifteenBackEntries", {"veksle 20"}, 0, {"C"}, "C", 15, 0},
        {"ABackStepMovesTheFolderIntoTheForwardList", {"gå B", "gå C", "tilbake"}, 0, {"B"}, "B", 1, 1},
        {"ANavigationAfterABackStepEmptiesTheForwardList",
         {"gå B", "gå C", "tilbake", "gå x"},
         0,
         {"x"},
         "x",
         2,
         0},
        {"AForwardStepGoesBackWhereTheBackStepCameFrom",
         {"gå B", "gå C", "tilbake", "frem"},
         0,
         {"C"},
         "C",
         2,
         0},
        {"ABackStepDropsEveryDeletedEntry",
         {"gå B", "gå C", "gå x", "slett C", "slett B", "tilbake"},
         0,
         {"A"},
         "A",
         0,
         1},
        {"ABackStepWithOnlyDeletedEntriesDoesNothing",
         {"gå B", "gå C", "slett A", "slett B", "tilbake"},
         0,
         {"C"},
         "C",
         0,
         0},
    };
    return tabell;
}

// The parameter is a row number in Navigeringer(), not the row itself.
class frmBrisnaNavigeringTabellTest : public frmBrisnaNavigeringTest,
                                      public testing::WithParamInterface<int> {};

TEST_P(frmBrisnaNavigeringTabellTest, TheFolderLandsInTheTabAndTheHistoryTheTableSays)
{
    const Navigering& n = Navigeringer()[GetParam()];
    frmBrisna& v = StartIA();
    // Starting in "A" is itself a navigation. If it left an entry, each count in the table would
    // be one too high, so the steps are not run in that case.
    ASSERT_TRUE(v.Navigeringen().Historikk(0).isEmpty()) << "the first folder is not a step to go back to";
    Kjor(v, n.steg);

    EXPECT_EQ(Tilstand().AktivFane, n.aktiv);
    EXPECT_TRUE(v.Faner().chkFaneA(n.aktiv)->Value());
    EXPECT_EQ(Faner(v), n.faner);
    // The folder is held in several places that must agree: the tree, Tilstand() and the window
    // title. The list is checked separately below, because a search or selection tab has no folder
    // of its own.
    EXPECT_EQ(Nokkel(v.Mappetreruten().zqTree1()->Path()), QString::fromUtf8(n.tre));
    EXPECT_EQ(Nokkel(Tilstand().AktivSti), QString::fromUtf8(n.tre));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Brisna - ") + platform::DisplayName(Mappe(n.tre)));
    // On another kind of tab the list must still hold one row for each "rad" step. In this table
    // that is the search tab with "ny1", "rad B", "gå C": the tree moves to "C" while the single
    // hit stays.
    if (v.Faner().ListeTag(n.aktiv) == QStringLiteral("filer"))
        EXPECT_EQ(Nokkel(v.Faner().lsvRapportA(n.aktiv)->Path()), Nokkel(v.Faner().chkFaneA(n.aktiv)->Tag()))
            << "the active list shows its tab's folder";
    else
        EXPECT_EQ(v.Faner().lsvRapportA(n.aktiv)->GetCount(),
                  std::count_if(n.steg.begin(), n.steg.end(),
                                [](const std::string& s) { return s.starts_with("rad"); }))
            << "the hits stay";
    EXPECT_EQ(v.Navigeringen().Historikk(0).size(), n.tilbake);
    EXPECT_EQ(v.Navigeringen().Historikk(1).size(), n.frem);
    // The arrows must follow the lists exactly, so the expected state is worked out from the
    // expected count and needs no column of its own.
    EXPECT_EQ(v.findChild<zqTButton*>("zqbTopp(0)")->isEnabled(), n.tilbake > 0);
    EXPECT_EQ(v.findChild<zqTButton*>("zqbTopp(1)")->isEnabled(), n.frem > 0);
    EXPECT_TRUE(answerer->questions().isEmpty());
}

// The range leaves out its upper end, so it runs from 0 to the last row, and a row added to the
// table becomes a test without any change here.
INSTANTIATE_TEST_SUITE_P(Navigering, frmBrisnaNavigeringTabellTest,
                         testing::Range(0, int(Navigeringer().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             return Navigeringer()[info.param].navn;
                         });

// "Gå til mappe" on the current row: the steps before it, then the active tab, the visible
// tabs, the tree's folder, whether the user was told that the folder cannot be reached, and
// the entries of the back list afterwards (one navigation is one entry).
struct GaTil {
    const char* navn;
    // The steps must leave a list with a current row as the active one, since the command under
    // test is triggered right after them.
    std::vector<std::string> steg;
    int aktiv;
    QStringList faner;
    const char* tre;
    // True also means that exactly one dialog was raised; false means none at all.
    bool melding;
    int tilbake;
};

// The parameter of frmBrisnaGaTilTest indexes these rows in the same way as in the navigation
// table.
const std::vector<GaTil>& GaTilTilfeller()
{
    // The count includes entries made by the steps themselves. "ctrl B", "ny1", "rad B" gives 1,
    // from the Ctrl click: the tree is already in "B", so the command switches tab without adding
    // an entry. "ny1", "rad y" also gives 1, although "y" lies inside "B", because the way there
    // is not recorded. For a deleted folder the count stays 0.
    static const std::vector<GaTil> tabell = {
        {"AFileInASearchListShowsItsFolderInANewFolderTab",
         {"ny1", "rad C"},
         2,
         {"A", "Søk (1)", "C"},
         "C",
         false,
         1},
        {"AFileInASearchListActivatesTheFolderTabShowingItsFolder",
         {"ctrl B", "ny1", "rad B"},
         1,
         {"A", "B", "Søk (1)"},
         "B",
         false,
         1},
        {"AFileOfTheTreesFolderInASelectionListSwitchesToItsFolderTab",
         {"ny2", "rad A"},
         0,
         {"A", "Utvalg (1)"},
         "A",
         false,
         0},
        {"AFolderRowInASelectionListOpensTheFolderItself",
         {"ny2", "rad x"},
         2,
         {"A", "Utvalg (1)", "x"},
         "x",
         false,
         1},
        {"AFolderHitInASearchListIsReachedInOneStep",
         {"ny1", "rad y"},
         2,
         {"A", "Søk (1)", "y"},
         "y",
         false,
         1},
        {"AFileDirectlyInAVolumeRootShowsTheRootWithoutAMessage",
         {"ny2", "rad R"},
         2,
         {"A", "Utvalg (1)", "R"},
         "R",
         false,
         1},
        {"AHiddenFolderTheTreeDoesNotShowIsReachedAllTheSame",
         {"ny2", "rad H"},
         2,
         {"A", "Utvalg (1)", "H"},
         "H",
         false,
         1},
        {"AFolderThatIsGoneLeavesTheTreeAndTellsWhy",
         {"ny2", "rad B", "slett B"},
         1,
         {"A", "Utvalg (1)"},
         "A",
         true,
         0},
    };
    return tabell;
}

class frmBrisnaGaTilTest : public frmBrisnaNavigeringTest, public testing::WithParamInterface<int> {};

TEST_P(frmBrisnaGaTilTest, GoToFolderShowsTheRowsFolderInAFolderTab)
{
    const GaTil& g = GaTilTilfeller()[GetParam()];
    frmBrisna& v = StartIA();
    Kjor(v, g.steg);
    QAction* gaTil = v.findChild<QAction*>("mnuMusGaaTil");
    // Checked before the trigger so that a command that is off is reported as such, and not as a
    // wrong tab or folder further down.
    ASSERT_TRUE(gaTil->isEnabled());
    gaTil->trigger();

    EXPECT_EQ(Tilstand().AktivFane, g.aktiv);
    EXPECT_EQ(Faner(v), g.faner);
    EXPECT_EQ(Nokkel(v.Mappetreruten().zqTree1()->Path()), QString::fromUtf8(g.tre));
    // Comparing with the flag tests both directions: the full three-line text must be there when
    // the folder is gone and absent otherwise.
    EXPECT_EQ(Meldinger().contains(
                  IkkeNadd + u'\n' +
                  QStringLiteral("Enten finnes den ikke, eller du har valgt at Brisna ikke skal vise "
                                 "skjulte mapper / systemmapper.") +
                  u'\n' + QStringLiteral("Dette endres lett ved å velge Tilpass Brisna under Vis-menyen.")),
              g.melding);
    EXPECT_EQ(answerer->questions().size(), g.melding ? 1 : 0);
    EXPECT_EQ(v.Navigeringen().Historikk(0).size(), g.tilbake)
        << v.Navigeringen().Historikk(0).join(u' ').toStdString();
}

// The names come from the rows, so a failing case can be found in the table by its test name.
INSTANTIATE_TEST_SUITE_P(GaTil, frmBrisnaGaTilTest, testing::Range(0, int(GaTilTilfeller().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             return GaTilTilfeller()[info.param].navn;
                         });

// The path bar shows a folder in one form however it was reached: without a final "/", but
// "/" itself; its end when the bar is too short for the whole.
TEST_F(frmBrisnaNavigeringTest, ThePathBarShowsAFolderWithoutAFinalSlashHoweverItWasReached)
{
    // "gå /" works although "/" is no key, because Mappe returns unknown texts unchanged, both for
    // the step and for the expected text.
    const struct {
        const char* hvordan;
        std::vector<std::string> steg;
        const char* mappe;
    } tilfeller[] = {
        {"the tree", {"gå B"}, "B"},
        {"a click in the tree", {"klikk x"}, "x"},
        {"Ctrl and a click", {"ctrl C"}, "C"},
        {"Ctrl+T", {"ny0"}, "A"},
        {"Gå til mappe", {"ny1", "rad y", "gå til mappe"}, "y"},
        {"a tab activated", {"ctrl B", "aktiver 0"}, "A"},
        {"the root", {"gå /"}, "/"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hvordan);
        frmBrisna& v = StartIA();
        Kjor(v, t.steg);
        // Lets events that are already queued run before the bar's text is read.
        QCoreApplication::processEvents();
        const QString vist = v.findChild<zqShadeBox*>("shbBoksB")->Text().trimmed();
        const QString hele = platform::DisplayName(Mappe(QString::fromUtf8(t.mappe)));
        // A shortened text must be the end of the full one: "…bær" passes for a path ending in
        // "Blåbær", since the first character is dropped before the comparison. A final "/" would
        // fail in either form, except for the root.
        EXPECT_TRUE(vist == hele || (vist.startsWith(u'…') && hele.endsWith(vist.mid(1))))
            << vist.toStdString() << " for " << hele.toStdString();
    }
}

TEST_F(frmBrisnaNavigeringTest, TheBackMenuListsTheNewestFirstAndItsChoiceIsAnOrdinaryNavigation)
{
    frmBrisna& v = StartIA();
    // The three moves make the back list A, B, C. The step back then takes C off as the current
    // folder and puts x in the forward list, which gives the two lists asserted next.
    Kjor(v, {"gå B", "gå C", "gå x", "tilbake"});
    ASSERT_EQ(v.Navigeringen().Historikk(0), QStringList({Mappe("A"), Mappe("B")}));
    ASSERT_EQ(v.Navigeringen().Historikk(1), QStringList({Mappe("x")}));

    v.Navigeringen().zqbTopp_DownClick(0, 1);
    QMenu* meny = v.Menyer().PopupMeny(QStringLiteral("PathWalk"));
    ASSERT_TRUE(meny->isVisible());
    QStringList tekster;
    QStringList tagger;
    for (QAction* punkt : meny->actions()) {
        tekster << punkt->text();
        tagger << punkt->data().toString();
    }
    EXPECT_EQ(tekster, QStringList({"Blåbær", "A"}));
    // A tag is the entry's place in the back list, counted from 1 and written with two digits,
    // followed by its path. The menu runs backwards, so "02" for B comes before "01" for A.
    EXPECT_EQ(tagger, QStringList({"02" + Mappe("B"), "01" + Mappe("A")}));

    meny->actions()[1]->trigger();
    EXPECT_EQ(v.Mappetreruten().zqTree1()->Path(), Mappe("A"));
    EXPECT_EQ(v.Faner().lsvRapportA(0)->Path(), platform::WithTrailingSeparator(Mappe("A")));
    // Choosing A adds the folder being left, C, at the end and keeps the earlier A and B, where a
    // step back would have shortened the list. The forward list is emptied as after any new
    // navigation.
    EXPECT_EQ(v.Navigeringen().Historikk(0), QStringList({Mappe("A"), Mappe("B"), Mappe("C")}));
    EXPECT_TRUE(v.Navigeringen().Historikk(1).isEmpty());
    EXPECT_FALSE(v.findChild<zqTButton*>("zqbTopp(1)")->isEnabled());
}

TEST_F(frmBrisnaNavigeringTest, TheHistoryMenusLeaveOutFoldersThatAreGone)
{
    frmBrisna& v = StartIA();
    Kjor(v, {"gå B", "gå C", "gå x", "slett B"});
    // By the time the menu is open, the deleted B is missing from the history as well as from the
    // menu, so a later step back cannot meet it.
    v.Navigeringen().zqbTopp_DownClick(0, 1);
    QStringList tekster;
    for (QAction* punkt : v.Menyer().PopupMeny(QStringLiteral("PathWalk"))->actions())
        tekster << punkt->text();
    EXPECT_EQ(tekster, QStringList({platform::DisplayName(platform::DecodeFileName("b\xe6r")), "A"}));
    EXPECT_EQ(v.Navigeringen().Historikk(0), QStringList({Mappe("A"), Mappe("C")}));
}

TEST_F(frmBrisnaNavigeringTest, AHistoryEntryWhoseFolderIsGoneSaysSoWithItsName)
{
    frmBrisna& v = StartIA();
    // The handler gets a tag made by hand in the menu's form, two digits and a path, because the
    // menu itself would leave out a missing folder. Here the message gives just the folder's name.
    v.Navigeringen().mnuPathDrop_Click(QStringLiteral("01") + topp_ + QStringLiteral("/Borte"));
    EXPECT_EQ(Meldinger(), QStringList({QStringLiteral("Finner ikke mappen.\nBorte")}));
    EXPECT_EQ(v.Mappetreruten().zqTree1()->Path(), Mappe("A"));
}

TEST_F(frmBrisnaNavigeringTest, AHistoryEntryOnAVolumeWithoutMediaNamesThePath)
{
    // This list replaces the volumes from SetUp and has to be set before the window starts. The
    // drive is known but has no media, which leads to another message than a missing folder: one
    // with the whole path.
    platform::Volume plate = Volum(root() + QStringLiteral("/cd"), platform::DriveType::CdRom);
    plate.mediaPresent = false;
    SettVolumer({Volum(QStringLiteral("/"), platform::DriveType::Fixed), plate});
    frmBrisna& v = StartIA();
    v.Navigeringen().mnuPathDrop_Click(QStringLiteral("01") + root() + QStringLiteral("/cd/Ferie"));
    EXPECT_EQ(Meldinger(),
              QStringList({QStringLiteral("Finner ikke  ") + root() + QStringLiteral("/cd/Ferie")}));
}

TEST_F(frmBrisnaNavigeringTest, TheRightButtonOnAnArrowShowsNoMenu)
{
    frmBrisna& v = StartIA();
    // Gives the back arrow an entry to offer. With an empty history, the missing menu would say
    // nothing about the right button.
    Kjor(v, {"gå B"});
    v.Navigeringen().zqbTopp_DownClick(0, 2);
    EXPECT_FALSE(v.Menyer().PopupMeny(QStringLiteral("PathWalk"))->isVisible());
}

TEST_F(frmBrisnaNavigeringTest, TheSizeMenuOffersSixtyToThreeHundredWithTheDefaultTicked)
{
    // Stored before the start, since the window is to come up with this size already chosen.
    brisna::Lagre(brisna::innstilling::StanderMinibilde, QStringLiteral("120"));
    frmBrisna& v = StartIA();
    v.Navigeringen().zqbTopp_DownClick(8, 1);
    QMenu* meny = v.Menyer().PopupMeny(QStringLiteral("Skan"));
    ASSERT_TRUE(meny->isVisible());
    QStringList tekster;
    QStringList merket;
    for (QAction* punkt : meny->actions()) {
        tekster << (punkt->isSeparator() ? QStringLiteral("-") : punkt->text());
        if (punkt->isChecked())
            merket << punkt->text();
    }
    EXPECT_EQ(tekster,
              QStringList({"Velg thumbnail størrelse", "-", "60 x 60", "90 x 90", "120 x 120", "150 x 150",
                           "180 x 180", "210 x 210", "240 x 240", "270 x 270", "300 x 300"}));
    EXPECT_EQ(merket, QStringList({"120 x 120"}));
    EXPECT_FALSE(meny->actions()[0]->isEnabled());

    // The heading and the separator take places 0 and 1, so the sizes begin at 2 and place 7 is 60
    // + 5 × 30 = 210. Both values in Tilstand() must follow the choice.
    meny->actions()[7]->trigger();
    EXPECT_EQ(Tilstand().StanderMinibilde, 210);
    EXPECT_EQ(Tilstand().MinibildeHoyde, 210);
}

TEST_F(frmBrisnaNavigeringTest, TheSelectionListsArrowShowsTheRecentListsAndAChosenOneComesFirst)
{
    frmBrisna& v = StartIA();
    const QString lister = root() + QStringLiteral("/lister");
    // Each list file holds one quoted path and a line end. The two extensions differ, and neither
    // appears in the tab's caption: "Jobb.zut" becomes "Jobb".
    filejob_tests::WriteTree(lister, {{"Ferie.zub", ("\"" + Mappe("A") + "/fil.txt\"\r\n").toUtf8()},
                                      {"Jobb.zut", ("\"" + Mappe("B") + "/fil.txt\"\r\n").toUtf8()}});
    v.Navigeringen().zqbTopp_DownClick(11, 1);
    EXPECT_FALSE(v.Menyer().PopupMeny(QStringLiteral("Utvalg"))->isVisible()) << "no recent lists, no menu";

    // The recent lists are set directly, with Ferie first. Choosing the second entry must
    // therefore change the order for the last check to pass.
    Tilstand().SisteUtvalg = {lister + QStringLiteral("/Ferie.zub"), lister + QStringLiteral("/Jobb.zut")};
    v.Navigeringen().zqbTopp_DownClick(11, 1);
    QMenu* meny = v.Menyer().PopupMeny(QStringLiteral("Utvalg"));
    ASSERT_TRUE(meny->isVisible());
    meny->actions()[1]->trigger();
    EXPECT_EQ(v.Faner().ListeTag(Tilstand().AktivFane), QStringLiteral("utvalg"));
    EXPECT_EQ(v.Faner().chkFaneA(Tilstand().AktivFane)->Caption(), QStringLiteral("Jobb"));
    EXPECT_EQ(Tilstand().SisteUtvalg.first(), lister + QStringLiteral("/Jobb.zut"));
}

TEST_F(frmBrisnaNavigeringTest, TheFirstListTakesTheStoredColumnWidthsOrTheirDefaults)
{
    // Fitting has to be turned off, or it would override the stored width. FilKolonne counts from
    // 1, so the 90 stored for column 2 turns up at index 1; the other four columns have nothing
    // stored and take their defaults.
    brisna::Lagre(brisna::innstilling::AutoKolonne, QStringLiteral("False"));
    brisna::Lagre(brisna::innstilling::FilKolonne(2), QStringLiteral("90"));
    frmBrisna& v = StartIA();
    QList<qint32> bredder;
    v.Faner().lsvRapportA(0)->GetColumnWidth(0, bredder);
    EXPECT_EQ(bredder, QList<qint32>({200, 90, 102, 102, 54}));
}

// With the columns fitted to their texts, the first list shows them fitted, not at the widths
// the last exit stored, and filling the list's width beside the scroll bar.
TEST_F(frmBrisnaNavigeringTest, TheFirstListsColumnsAreFittedOverTheStoredWidths)
{
    brisna::Lagre(brisna::innstilling::FilKolonne(2), QStringLiteral("90"));
    frmBrisna& v = StartIA();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    QList<qint32> ved_start;
    liste->GetColumnWidth(0, ved_start);
    // Fitting once more must change nothing if the columns were already fitted at the start. The
    // last check rules out that the two results agree merely because both kept the stored 90.
    liste->AutoColWidth();
    QList<qint32> tilpasset;
    liste->GetColumnWidth(0, tilpasset);
    EXPECT_EQ(ved_start, tilpasset);
    EXPECT_NE(ved_start.value(1), 90);
}

TEST_F(frmBrisnaNavigeringTest, EachVolumeRemembersItsLastFolder)
{
    frmBrisna& v = StartIA();
    filejob_tests::MakeFolders(Mappe("R") + QStringLiteral("/under"));
    Kjor(v, {"gå B"});
    v.Mappetreruten().zqTree1()->setGoToPath(Mappe("R") + QStringLiteral("/under"));
    // The path also lies below "/", yet it counts for the volume "R". The next line shows that "/"
    // still remembers "B", so a folder belongs to the innermost volume that holds it.
    EXPECT_EQ(v.Navigeringen().SisteStiPaVolum(Mappe("R")), Mappe("R") + QStringLiteral("/under"));
    EXPECT_EQ(v.Navigeringen().SisteStiPaVolum(QStringLiteral("/")), Mappe("B"));
    EXPECT_EQ(v.Navigeringen().SisteStiPaVolum(root() + QStringLiteral("/ingen")),
              root() + QStringLiteral("/ingen"))
        << "a volume not visited gives its root";
}

TEST_F(frmBrisnaNavigeringTest, TheParentFolderButtonIsOffOnlyForTheComputerRoot)
{
    frmBrisna& v = StartIA();
    auto* opp = v.findChild<zqTButton*>("zqbParentFolder");
    EXPECT_TRUE(opp->isEnabled());
    v.Mappetreruten().zqTree1()->setGoToPath(Mappe("R"));
    EXPECT_TRUE(opp->isEnabled()) << "above a volume's root is the computer root";
    // One step up from the volume's root leads to "r1", which the list reports as it stands,
    // without a final separator.
    v.Listeverktoyet().zqbParentFolder_Click();
    EXPECT_EQ(v.Faner().lsvRapportA(0)->Path(), QStringLiteral("r1"));
    EXPECT_FALSE(opp->isEnabled());
}

// The housekeeping timer's work on the tabs, the commands and the active folder.
class frmBrisnaOppdaterTest : public frmBrisnaNavigeringTest {};

TEST_F(frmBrisnaOppdaterTest, FolderTabsWhoseFolderIsDeletedCloseButTheFirstTabAndTheComputerRootStay)
{
    frmBrisna& v = StartIA();
    Kjor(v, {"ctrl B", "ctrl C"});
    // Adds a fourth tab whose path is no folder on disk, so a plain test for existence would close
    // it. Tab 2 is made active again afterwards, so that a tab before the active one is closed.
    v.Faner().FaneNy(0, QStringLiteral("r1"), true, false);
    v.Faner().chkFaneA(2)->setValue(true);
    ASSERT_EQ(Faner(v), QStringList({"A", "B", "C", "r1"}));
    filejob_tests::RemoveTree(Mappe("A"));
    filejob_tests::RemoveTree(Mappe("B"));

    // The window's own timer does the work here, hence the long wait. Tab 1 is hidden and not
    // taken out, so "C" keeps number 2 and AktivFane does not have to change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.Faner().chkFaneA(1)->isHidden(); }, 6000));
    EXPECT_EQ(Faner(v), QStringList({"A", "C", "r1"}));
    EXPECT_EQ(Tilstand().AktivFane, 2);
}

TEST_F(frmBrisnaOppdaterTest, AFileAddedOutsideReachesTheActiveFolderList)
{
    frmBrisna& v = StartIA();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    // The first filling must be finished before the new file is written; otherwise the file could
    // get in with it, without any update being tested.
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->GetCount() == 1; }, 5000));
    const QString ny = Mappe("A") + u'/' + platform::DecodeFileName("bl\xe5.txt");
    filejob_tests::WriteTree(Mappe("A"), {{platform::DecodeFileName("bl\xe5.txt"), "ny"}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return liste->GetFileIndex(ny) > 0; }, 6000));
}

TEST_F(frmBrisnaOppdaterTest, ATickPublishesTheTickedTabAndItsCurrentRow)
{
    frmBrisna& v = StartIA();
    Kjor(v, {"ny1", "rad B", "rad C"});
    // Wrong values are put in on purpose, so the right ones afterwards can only come from the
    // tick. The second "rad" row is current in tab 1, which gives index 2, counted from 1.
    Tilstand().AktivFane = 0;
    Tilstand().ListeType = QStringLiteral("filer");
    Tilstand().AktivIndeks = 0;
    v.Navigeringen().tmrOppdater_Timer();
    EXPECT_EQ(Tilstand().AktivFane, 1);
    EXPECT_EQ(Tilstand().ListeType, QStringLiteral("søk"));
    EXPECT_EQ(Tilstand().AktivIndeks, 2);

    v.Faner().lsvRapportA(1)->Clear();
    v.Navigeringen().tmrOppdater_Timer();
    EXPECT_EQ(Tilstand().AktivIndeks, 1) << "no current row counts as the first";
}

TEST_F(frmBrisnaOppdaterTest, ACaptionInLowerCaseGetsTheTreesCapitalsBack)
{
    frmBrisna& v = StartIA();
    Kjor(v, {"gå B"});
    // The caption now differs from the folder's name in case alone, and such a caption is
    // restored. "Ferie" differs in its letters and is left as it is.
    v.Faner().chkFaneA(0)->setCaption(QStringLiteral("blåbær"));
    v.Navigeringen().tmrOppdater_Timer();
    EXPECT_EQ(v.Faner().chkFaneA(0)->Caption(), QStringLiteral("Blåbær"));
    v.Faner().chkFaneA(0)->setCaption(QStringLiteral("Ferie"));
    v.Navigeringen().tmrOppdater_Timer();
    EXPECT_EQ(v.Faner().chkFaneA(0)->Caption(), QStringLiteral("Ferie")) << "another caption stays";
}

TEST_F(frmBrisnaOppdaterTest, TheGoToFolderCommandsComeOnWhileTheCurrentFileLiesElsewhere)
{
    frmBrisna& v = StartIA();
    auto* knapp = v.findChild<zqTButton*>("zqbGoto");
    auto* punkt = v.findChild<QAction*>("mnuListerMappetre");
    Kjor(v, {"ny1", "rad C"});
    v.Navigeringen().tmrOppdater_Timer();
    EXPECT_TRUE(knapp->isEnabled());
    EXPECT_TRUE(punkt->property("Styrt").toBool());
    // The search tab keeps its row while the tree moves to "C", the folder of that file. There is
    // then nowhere else to go, and both commands turn off.
    Kjor(v, {"gå C"});
    v.Navigeringen().tmrOppdater_Timer();
    EXPECT_FALSE(knapp->isEnabled());
    EXPECT_FALSE(punkt->property("Styrt").toBool());
}

TEST_F(frmBrisnaOppdaterTest, TheSelectionListButtonsFollowTheRowsAndARunningSearch)
{
    frmBrisna& v = StartIA();
    // "Åpne" (2) opens the selection-list window whatever the rows; the tick leaves it.
    const auto pa = [&v] {
        // One digit for each of the buttons 0 to 4, with "1" for enabled, so "01100" means that
        // buttons 1 and 2 are on.
        QString tilstand;
        for (int n = 0; n < 5; ++n)
            tilstand +=
                v.findChild<zqTButton*>(QStringLiteral("zqbUtvalg(%1)").arg(n))->isEnabled() ? u'1' : u'0';
        return tilstand;
    };
    // The row count and the search flag are written straight into Tilstand(); no rows are added.
    // With 3 rows, a search tab goes from "01100" to "11111" when the flag is cleared, so the
    // running search alone holds the other buttons back.
    const struct {
        const char* fane;
        int filer;
        bool sok;
        const char* ventet;
    } tilfeller[] = {
        {"ny2", 0, false, "00100"}, {"ny2", 3, false, "11111"}, {"ny1", 3, true, "01100"},
        {"ny1", 3, false, "11111"}, {"ny1", 0, false, "01100"}, {"aktiver 0", 0, false, "01100"},
    };
    for (const auto& t : tilfeller) {
        // All cases share one window, so each "ny" step adds another tab, and the last case goes
        // back to the first folder tab.
        Kjor(v, {t.fane});
        Tilstand().AntallFiler = t.filer;
        Tilstand().SeekPagar = t.sok;
        v.Navigeringen().tmrOppdater_Timer();
        EXPECT_EQ(pa(), QString::fromUtf8(t.ventet)) << t.fane << " " << t.filer << " " << t.sok;
    }
    Tilstand().SeekPagar = false;
}

// Back, forward and the history menu as the user works them; the same case runs once more
// on a real X server.
class frmBrisnaHistorikkknapperTest : public frmBrisnaNavigeringTest {};

TEST_F(frmBrisnaHistorikkknapperTest, BackForwardAndTheHistoryMenuMoveTheTreeAndTheList)
{
    frmBrisna& v = StartIA();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    // Waits until the tree, the list's path and the list's content all show the folder. The count
    // of 1 makes sure the list has been filled and not just given its new path.
    const auto viser = [&](const char* nokkel) {
        return QTest::qWaitFor(
            [&] {
                return v.Mappetreruten().zqTree1()->Path() == Mappe(nokkel) &&
                       v.Faner().lsvRapportA(0)->Path() == platform::WithTrailingSeparator(Mappe(nokkel)) &&
                       v.Faner().lsvRapportA(0)->GetCount() == 1;
            },
            5000);
    };
    Klikk(v, Mappe("B"));
    ASSERT_TRUE(viser("B"));
    Klikk(v, Mappe("C"));
    ASSERT_TRUE(viser("C"));

    auto* tilbake = v.findChild<zqTButton*>("zqbTopp(0)");
    auto* frem = v.findChild<zqTButton*>("zqbTopp(1)");
    QTest::mouseClick(tilbake, Qt::LeftButton, {}, QPoint(12, tilbake->height() / 2));
    EXPECT_TRUE(viser("B"));
    QTest::mouseClick(tilbake, Qt::LeftButton, {}, QPoint(12, tilbake->height() / 2));
    EXPECT_TRUE(viser("A"));
    EXPECT_FALSE(tilbake->isEnabled());
    QTest::mouseClick(frem, Qt::LeftButton, {}, QPoint(12, frem->height() / 2));
    EXPECT_TRUE(viser("B"));

    // The other clicks hit the arrow 12 pixels from its left edge and step at once; this one, near
    // the right edge, opens the menu. Two steps back and one forward have left "C" as the sole
    // forward entry, so the menu has one line.
    QTest::mouseClick(frem, Qt::LeftButton, {}, QPoint(frem->width() - 5, frem->height() / 2));
    QMenu* meny = v.Menyer().PopupMeny(QStringLiteral("PathWalk"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return meny->isVisible(); }, 2000));
    ASSERT_EQ(meny->actions().size(), 1);
    QTest::mouseClick(meny, Qt::LeftButton, {}, meny->actionGeometry(meny->actions()[0]).center());
    EXPECT_TRUE(viser("C"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Brisna - ") + platform::DisplayName(Mappe("C")));
}

} // namespace
