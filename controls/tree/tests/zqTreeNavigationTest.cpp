/*
 * Drives the tree by path, mouse and keyboard over a small set of real folders, and checks where
 * the selection, the path and the drive end up and which events the host hears, in which order.
 * Selection and path are separate things here: a hidden folder, a folder off the volumes or a
 * right click moves the path while the selection stays. Most tests clear the recorded events after
 * showing the tree, because showing it raises events of its own. Folders are made or removed
 * behind the tree's back to see when it reads the disk again.
 */
#include "controls/tree/tests/zqTreeTestFixture.h"

#include <QApplication>

namespace {

// vol1/a/b/c, vol1/a/.skjult/d and vol1/z; vol2/x.
class zqTreeNavigation : public zqTreeTesting::TreeTest {
protected:
    void SetUp() override
    {
        zqTreeTesting::TreeTest::SetUp();
        folder("vol1/a/b/c");
        folder("vol1/a/.skjult/d");
        folder("vol1/z");
        folder("vol2/x");
    }

    // A shown tree on the first volume, opened, with its start events left behind.
    void showOpened()
    {
        // Opening vol1 lays out the rows of its subfolders, which the tests then click and walk
        // with the arrow keys.
        showTree();
        node(vol1)->setExpanded(true);
        events.clear();
    }

    // Builds the line the fixture records for a PathChange, so that whole lines can be compared.
    // The shift word is 0 unless a modifier key was held.
    QString pathChange(const QString& path, const QString& previous, int shift = 0) const
    {
        return "PathChange|" + path + u'|' + previous + u'|' + QString::number(shift);
    }
};

struct GoToCase {
    const char* name;
    QString target;   // below the test's root unless it is "r1"
    QString selected; // the node selected afterwards
    QString path;     // Path afterwards
    // The full PathChange lines in order. An empty list means that the host must hear nothing.
    QStringList pathChanges;
    bool driveChange;
};

} // namespace

TEST_F(zqTreeNavigation, GoToPathSelectsAndReportsTheFolder)
{
    // "r1" is the key of the computer root and no folder, so it must not get the test's root in
    // front of it.
    const auto r = [this](const QString& relative) {
        return relative == "r1" ? relative : root() + u'/' + relative;
    };
    const QString start = r("vol1");
    // Separators are tidied before the walk: vol1//a///b ends on vol1/a/b. A target that does not
    // exist changes nothing. A hidden folder has no node, so the selection stops at vol1/a while
    // the path goes on. The host first hears a line for each hidden step with the path as its own
    // previous path, then one line with the real previous path. For .skjult/d that makes two steps
    // and the final line, three in all.
    const QList<GoToCase> cases = {
        {"nested folder",
         r("vol1/a/b/c"),
         r("vol1/a/b/c"),
         r("vol1/a/b/c"),
         {pathChange(r("vol1/a/b/c"), start)},
         false},
        {"trailing separator",
         r("vol1/a/b/"),
         r("vol1/a/b"),
         r("vol1/a/b"),
         {pathChange(r("vol1/a/b"), start)},
         false},
        {"doubled separators",
         r("vol1//a///b"),
         r("vol1/a/b"),
         r("vol1/a/b"),
         {pathChange(r("vol1/a/b"), start)},
         false},
        {"another volume's root", r("vol2"), r("vol2"), r("vol2"), {pathChange(r("vol2"), start)}, true},
        {"folder on another volume",
         r("vol2/x"),
         r("vol2/x"),
         r("vol2/x"),
         {pathChange(r("vol2/x"), start)},
         true},
        {"computer root", "r1", "r1", "r1", {pathChange("r1", start)}, true},
        {"the current folder", start, start, start, {}, false},
        {"folder that does not exist", r("vol1/finnes-ikke"), start, start, {}, false},
        {"folder below one that does not exist", r("vol1/nei/nei"), start, start, {}, false},
        {"hidden folder",
         r("vol1/a/.skjult"),
         r("vol1/a"),
         r("vol1/a/.skjult"),
         {pathChange(r("vol1/a/.skjult"), r("vol1/a/.skjult")), pathChange(r("vol1/a/.skjult"), start)},
         false},
        {"inside a hidden folder",
         r("vol1/a/.skjult/d"),
         r("vol1/a"),
         r("vol1/a/.skjult/d"),
         {pathChange(r("vol1/a/.skjult"), r("vol1/a/.skjult")),
          pathChange(r("vol1/a/.skjult/d"), r("vol1/a/.skjult/d")), pathChange(r("vol1/a/.skjult/d"), start)},
         false},
    };
    for (const GoToCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new tree standing on vol1, which is why the expected lines can name
        // vol1 as the previous path.
        tree.reset();
        showTree();
        events.clear();

        tree->setGoToPath(c.target);

        EXPECT_EQ(view().selectedKey(), c.selected);
        EXPECT_EQ(tree->Path(), c.path);
        EXPECT_EQ(eventsNamed("PathChange"), c.pathChanges);
        // A drive change is told once or not at all. Going to the computer root counts as one.
        EXPECT_EQ(eventsNamed("DriveChange").size(), c.driveChange ? 1 : 0);
    }
}

TEST_F(zqTreeNavigation, GoToPathOpensTheWayDownAndOneLevelMore)
{
    showTree();
    tree->setGoToPath(vol1 + "/a/b");

    EXPECT_TRUE(node(vol1)->isExpanded());
    EXPECT_TRUE(node(vol1 + "/a")->isExpanded());
    EXPECT_TRUE(node(vol1 + "/a/b")->isExpanded());
    EXPECT_FALSE(node(vol1 + "/z")->isExpanded());
    // The opened folder's subfolders already know theirs.
    EXPECT_EQ(childKeys(vol1 + "/a/b"), QStringList{vol1 + "/a/b/c"});
    // The folder b holds only c. The count covers direct subfolders.
    EXPECT_EQ(tree->SubFolderCount(), 1);
}

TEST_F(zqTreeNavigation, GoToPathWithAFolderOffTheVolumesTellsEveryStepAndStays)
{
    // This folder is real but lies beside vol1 and vol2, so no volume in the tree contains it.
    const QString outside = folder("utenfor/inne");
    showTree();
    events.clear();

    tree->setGoToPath(outside);

    const QStringList changes = eventsNamed("PathChange");
    ASSERT_GE(changes.size(), 2);
    EXPECT_EQ(changes.last(), pathChange(outside, vol1));
    // The lines before the last one are the steps on the way, recognised by a path equal to its
    // previous path. How many there are depends on how deep the temporary folder lies, so only the
    // last two lines are checked by value.
    for (qsizetype i = 0; i + 1 < changes.size(); ++i)
        EXPECT_EQ(changes.at(i).section(u'|', 1, 1), changes.at(i).section(u'|', 2, 2))
            << changes.at(i).toStdString();
    EXPECT_EQ(changes.at(changes.size() - 2), pathChange(outside, outside));
    EXPECT_EQ(view().selectedKey(), vol1);
    EXPECT_EQ(tree->Path(), outside);
}

TEST_F(zqTreeNavigation, GoToPathGivenBeforeTheTreeIsShownIsWhereItStarts)
{
    makeTree().setGoToPath(vol2 + "/x");
    // Before the tree is shown the setter only stores the path, so nothing is raised yet.
    EXPECT_TRUE(events.isEmpty());

    showTree();
    EXPECT_EQ(view().selectedKey(), vol2 + "/x");
    // There was no earlier path, so the previous one is empty, and vol1 is never reported on the
    // way.
    EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange(vol2 + "/x", "")});
    EXPECT_EQ(tree->Drive(), vol2);
    // The index counts the computer root as 0 and vol1 as 1, which puts vol2 at 2, although the
    // volume's own index is 1.
    EXPECT_EQ(tree->DriveIndex(), 2);
}

TEST_F(zqTreeNavigation, ClickOnAFolderReportsPathThenNodeClick)
{
    showOpened();

    click(vol1 + "/a");
    // The path changes while the button is down, before NodeClick, so a host handling NodeClick
    // already sees the new path. MouseUp and Click follow at the release.
    EXPECT_EQ(events, (QStringList{"MouseDown|1|0", pathChange(vol1 + "/a", vol1),
                                   "NodeClick|" + vol1 + "/a|0", "MouseUp|1|0|a", "Click"}));
    EXPECT_EQ(tree->Path(), vol1 + "/a");
    EXPECT_EQ(tree->NodeText(), "a");

    // A second click on the same folder changes no path, so PathChange drops out and the rest
    // stays.
    events.clear();
    click(vol1 + "/a");
    EXPECT_EQ(events, (QStringList{"MouseDown|1|0", "NodeClick|" + vol1 + "/a|0", "MouseUp|1|0|a", "Click"}));
}

TEST_F(zqTreeNavigation, ClickCarriesTheShiftWordUntilTheClickIsHandled)
{
    showOpened();

    click(vol1 + "/z", Qt::LeftButton, Qt::ControlModifier);
    // Ctrl alone gives the shift word 2, and both events of the click carry it.
    EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange(vol1 + "/z", vol1, 2)});
    EXPECT_EQ(eventsNamed("NodeClick"), QStringList{"NodeClick|" + vol1 + "/z|2"});
    // Ctrl on the selected node keeps it selected.
    click(vol1 + "/z", Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(view().selectedKey(), vol1 + "/z");

    // The release records its own Shift word: a path change after it carries that.
    events.clear();
    tree->setGoToPath(vol1 + "/a");
    EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange(vol1 + "/a", vol1 + "/z", 2)});
}

TEST_F(zqTreeNavigation, ClickOnAnotherVolumeReportsTheDriveChangeBetween)
{
    showOpened();
    click(vol1 + "/a");
    events.clear();

    click(vol2);
    // DriveChange comes after PathChange and before NodeClick, so a host that hears NodeClick
    // knows both the new path and the new drive.
    EXPECT_EQ(eventNames(),
              (QStringList{"MouseDown", "PathChange", "DriveChange", "NodeClick", "MouseUp", "Click"}));
    EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange(vol2, vol1 + "/a")});
    EXPECT_EQ(tree->Drive(), vol2);
    EXPECT_EQ(tree->DriveIndex(), 2);
}

TEST_F(zqTreeNavigation, ClickOnTheComputerRootReportsR1AsPathAndDrive)
{
    showOpened();

    click("r1");
    EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange("r1", vol1)});
    EXPECT_EQ(eventsNamed("DriveChange"), QStringList{"DriveChange|r1"});
    EXPECT_EQ(eventsNamed("NodeClick"), QStringList{"NodeClick|r1|0"});
    EXPECT_EQ(tree->Drive(), "r1");
    EXPECT_EQ(tree->DriveIndex(), 0);
    EXPECT_EQ(tree->Path(), "r1");
}

TEST_F(zqTreeNavigation, ArrowKeysChangeThePathOnlyAfterALeftClick)
{
    showOpened();

    // No left click has happened yet, so the key moves the selection alone and the host hears
    // nothing.
    key(Qt::Key_Down);
    EXPECT_EQ(view().selectedKey(), vol1 + "/a");
    EXPECT_TRUE(eventsNamed("PathChange").isEmpty());
    EXPECT_TRUE(eventsNamed("NodeClick").isEmpty());

    click(vol1 + "/a");
    events.clear();
    key(Qt::Key_Down);
    EXPECT_EQ(events, (QStringList{pathChange(vol1 + "/z", vol1 + "/a"), "NodeClick|" + vol1 + "/z|0"}));

    // A right click switches this off again: the selection stays on z, and the next arrow key
    // moves it to a without a path change.
    click(vol1 + "/a", Qt::RightButton);
    ASSERT_EQ(view().selectedKey(), vol1 + "/z");
    events.clear();
    key(Qt::Key_Up);
    EXPECT_EQ(view().selectedKey(), vol1 + "/a");
    EXPECT_TRUE(eventsNamed("PathChange").isEmpty());
}

TEST_F(zqTreeNavigation, RightClickShowsItsFolderToMouseUpAndKeepsTheSelection)
{
    showOpened();
    click(vol1 + "/a");
    events.clear();

    click(vol1 + "/z", Qt::RightButton);
    // The recorder asks for NodeText2 during MouseUp and gets z, the folder under the pointer.
    // Once the click is over the same call answers a, the selected folder, so a host must read it
    // inside the event.
    EXPECT_EQ(events, (QStringList{"MouseDown|2|0", "MouseUp|2|0|z"}));
    EXPECT_EQ(view().selectedKey(), vol1 + "/a");
    EXPECT_EQ(tree->NodeText2(), "a");
    // The folder under the right click is what the host's menu acts on.
    EXPECT_EQ(tree->Path(), vol1 + "/z");
    EXPECT_EQ(tree->GetMouseDownNode().Key, vol1 + "/z");
}

TEST_F(zqTreeNavigation, ClickOnAFolderThatWentAwayTellsAndGoesToItsVolume)
{
    showOpened();
    click(vol1 + "/a");
    // No tick runs after the removal, so the node is still there and the click itself has to find
    // out that the folder is gone.
    QDir(vol1 + "/z").removeRecursively();
    events.clear();

    click(vol1 + "/z");
    ASSERT_EQ(answers->questions().size(), 1);
    EXPECT_EQ(answers->questions().at(0).text, vol1 + "/z finnes ikke.");
    EXPECT_EQ(node(vol1 + "/z"), nullptr);
    EXPECT_EQ(view().selectedKey(), vol1);
    // One path change leads straight from a to the volume. The missing folder is never reported as
    // a path.
    EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange(vol1, vol1 + "/a")});
    EXPECT_TRUE(eventsNamed("NodeClick").isEmpty());
}

TEST_F(zqTreeNavigation, ClosingABranchMovesTheSelectionAndThePathUp)
{
    showTree();
    tree->setGoToPath(vol1 + "/a/b");
    events.clear();

    node(vol1 + "/a")->setExpanded(false);
    // The selected folder b lies inside the branch being closed. Collapse is told first, then the
    // path moves up to the closed folder, so that no hidden node stays selected.
    EXPECT_EQ(events, (QStringList{"Collapse|" + vol1 + "/a", pathChange(vol1 + "/a", vol1 + "/a/b")}));
    EXPECT_EQ(view().selectedKey(), vol1 + "/a");
    EXPECT_EQ(tree->Path(), vol1 + "/a");
}

TEST_F(zqTreeNavigation, CollapsAllClosesEverythingAndGoesBackToThePath)
{
    showTree();
    // Going to vol2/x first leaves a second branch open that is not on the way to the final path.
    tree->setGoToPath(vol2 + "/x");
    tree->setGoToPath(vol1 + "/a/b");

    tree->CollapsAll();
    EXPECT_EQ(view().selectedKey(), vol1 + "/a/b");
    EXPECT_EQ(tree->Path(), vol1 + "/a/b");
    EXPECT_FALSE(node(vol2)->isExpanded());
    EXPECT_FALSE(node(vol1 + "/z")->isExpanded());
    // Going back to the path opens the way down again, so a is open although everything was
    // closed.
    EXPECT_TRUE(node(vol1 + "/a")->isExpanded());
}

TEST_F(zqTreeNavigation, RefreshReadsTheFoldersAgainAndKeepsThePlace)
{
    showTree();
    tree->setGoToPath(vol1 + "/a");
    folder("vol1/a/ny");
    // The level under a was filled before ny was made, so the new folder has no node until the
    // refresh.
    EXPECT_EQ(node(vol1 + "/a/ny"), nullptr);
    events.clear();

    tree->Refresh();
    EXPECT_NE(node(vol1 + "/a/ny"), nullptr);
    EXPECT_EQ(view().selectedKey(), vol1 + "/a");
    EXPECT_TRUE(eventsNamed("PathChange").isEmpty());
}

// A subfolder another program made after the level was filled gets its node when the level
// opens. Building the tree again would go to the selected folder anew and the host re-list it.
TEST_F(zqTreeNavigation, OpeningAFolderThatGotANewSubfolderAddsItWithoutARebuild)
{
    showTree();
    tree->setGoToPath(vol1 + "/a");
    folder("vol1/z/ny/under");
    events.clear();

    node(vol1 + "/z")->setExpanded(true);
    // Runs work queued by the opening, so that a rebuild put off until later would still show up
    // below.
    QApplication::processEvents();
    EXPECT_EQ(childKeys(vol1 + "/z"), QStringList{vol1 + "/z/ny"});
    EXPECT_EQ(childKeys(vol1 + "/z/ny"), QStringList{vol1 + "/z/ny/under"});
    EXPECT_EQ(view().selectedKey(), vol1 + "/a");
    EXPECT_EQ(eventNames(), QStringList{"Expand"});
}

// Another program made the folder after the tree had read its parent: going there by path
// reads the parent again instead of leaving the tree on it.
TEST_F(zqTreeNavigation, GoToPathFindsAFolderMadeSinceItsParentWasRead)
{
    const struct {
        const char* name;
        QString made; // below vol1, made after the tree stands on vol1/a, and gone to
        QString top;  // the first of the folders made
    } cases[] = {
        {"in the open folder", "a/Video", "a/Video"},
        {"in a closed sibling, two levels down", "z/ny/under", "z/ny"},
        {"below a closed child", "a/b/Ny", "a/b/Ny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tree was reset at the end of the case before, so this makes a new one that reads the
        // disk afresh.
        showTree();
        tree->setGoToPath(vol1 + "/a");
        ASSERT_EQ(view().selectedKey(), vol1 + "/a");
        folder("vol1/" + c.made);
        events.clear();

        const QString target = vol1 + u'/' + c.made;
        tree->setGoToPath(target);
        EXPECT_EQ(view().selectedKey(), target);
        EXPECT_EQ(tree->Path(), target);
        EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange(target, vol1 + "/a")});
        tree.reset();
        // Removes what this case made, from the top: for z/ny/under that is z/ny. The tree is gone
        // by then, and the folders from setup stay for the next case.
        QDir(vol1 + u'/' + c.top).removeRecursively();
    }
}

TEST_F(zqTreeNavigation, RemoveNodeTakesTheBranch)
{
    showTree();
    tree->setGoToPath(vol1 + "/a/b");

    tree->RemoveNode(vol1 + "/a");
    EXPECT_EQ(node(vol1 + "/a"), nullptr);
    EXPECT_EQ(node(vol1 + "/a/b"), nullptr);
    EXPECT_EQ(node(vol1 + "/a/b/c"), nullptr);
    // Removing a key that no longer has a node must do nothing, and the sibling z must survive it.
    tree->RemoveNode(vol1 + "/a");
    EXPECT_NE(node(vol1 + "/z"), nullptr);
}

TEST_F(zqTreeNavigation, GetFullPathSpellsThePathByItsCaptions)
{
    showTree();
    tree->setGoToPath(vol1 + "/a/b");
    EXPECT_EQ(tree->GetFullPath(), vol1 + "/a/b");

    tree->setGoToPath(vol2);
    EXPECT_EQ(tree->GetFullPath(), vol2);

    // The computer root has no folder path, so the answer is its caption and not the key r1.
    tree->setGoToPath("r1");
    EXPECT_EQ(tree->GetFullPath(), "Datamaskin");
}

TEST_F(zqTreeNavigation, GoToPathInARootFolderTreeWalksPastTheFoldersAboveItQuietly)
{
    makeTree().setRootFolder(vol1 + "/a");
    showTree();
    events.clear();

    tree->setGoToPath(vol1 + "/a/b/c");
    EXPECT_EQ(view().selectedKey(), vol1 + "/a/b/c");
    // The walk passes the folders above vol1/a, which have no nodes in this tree. They give no
    // lines of their own, unlike the steps to a folder off the volumes, so one line is left.
    EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange(vol1 + "/a/b/c", vol1 + "/a")});

    // A hidden folder is still told to the host, once.
    events.clear();
    tree->setGoToPath(vol1 + "/a/.skjult");
    EXPECT_EQ(view().selectedKey(), vol1 + "/a");
    // In a tree over the volumes the same target gives two lines, a step and the final one. Here
    // the step is left out.
    EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange(vol1 + "/a/.skjult", vol1 + "/a/b/c")});
}

TEST_F(zqTreeNavigation, PressBesideTheNodesRaisesNoMouseDownAndSelectsNothing)
{
    showOpened();
    // A point near the bottom edge, under the last node, since the few rows do not fill the tree's
    // height.
    const QPoint below(40, view().viewport()->height() - 5);

    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(eventNames(), (QStringList{"MouseUp", "Click"}));
    EXPECT_EQ(view().selectedKey(), vol1);
    // The null node tells a host that the press hit no folder, even though MouseUp and Click still
    // came.
    EXPECT_TRUE(tree->GetMouseDownNode().isNull());
}

TEST_F(zqTreeNavigation, HostCanTakeAKeyFromTheTree)
{
    showOpened();
    // The left click is needed first: without it the arrow keys would change no path, and the last
    // check would fail.
    click(vol1);
    // The key code is passed by reference. Setting it to 0 takes the key away from the tree, while
    // other keys such as End go through.
    QObject::connect(tree.get(), &zqTree::KeyDown, tree.get(), [](int& keyCode, int) {
        if (keyCode == 40) // the down arrow
            keyCode = 0;
    });
    events.clear();

    key(Qt::Key_Down);
    EXPECT_EQ(view().selectedKey(), vol1);
    key(Qt::Key_End);
    // End goes to the last row, which is vol2 because its branch is closed.
    EXPECT_EQ(view().selectedKey(), vol2);
    EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange(vol2, vol1)});
}
