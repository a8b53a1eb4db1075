/*
 * Each test changes the set of volumes or the folders on disk, runs one tick of the tree's watch
 * and then compares the node keys, the tree's properties and the recorded events. Events are
 * strings of a name and its arguments joined by bars, and they pile up until cleared, so a test
 * clears them once its starting position is reached. Changes go in before the tick because the
 * watch compares what it remembers with what it finds then. Copies and moves made by the program
 * itself are the exception: they are checked with no tick at all.
 */
#include "controls/tree/tests/zqTreeTestFixture.h"

#include "platform/files/PathCodec.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/testing/FileTreeSupport.h"

namespace {

// vol1/a/b, vol1/z and vol2/x, on the fixture's two volumes.
class zqTreeWatch : public zqTreeTesting::TreeTest {
protected:
    // The two volumes take places 0 and 1, so the tests number any further volume from 2. The
    // removable one has no label, while the fixed one is called "Data".
    void SetUp() override
    {
        zqTreeTesting::TreeTest::SetUp();
        folder("vol1/a/b");
        folder("vol1/z");
        folder("vol2/x");
        fixed = volume(0, vol1, "Data", platform::DriveType::Fixed);
        removable = volume(1, vol2, "", platform::DriveType::Removable);
    }

    // A shown tree, its start events left behind.
    void showQuietly()
    {
        // The build raises events of its own. Clearing them lets a test compare the whole list
        // with just what the tick raised.
        showTree();
        events.clear();
    }

    // Also creates the folder that serves as mount point, so the path exists on disk before
    // useVolumes mentions it. With the name "vol3" the label becomes "Pinne vol3" and the root is
    // the path of that folder.
    platform::Volume stick(int index, const QString& name) const
    {
        return volume(index, folder(name), "Pinne " + name, platform::DriveType::Removable);
    }

    // The event as it is recorded: new path, previous path and the Shift word, which is 0 because
    // these tests hold no modifier key.
    QString pathChange(const QString& path, const QString& previous) const
    {
        return "PathChange|" + path + u'|' + previous + "|0";
    }

    platform::Volume fixed;
    platform::Volume removable;
};

} // namespace

TEST_F(zqTreeWatch, AVolumeThatComesAndGoesChangesTheTreeOnTheNextTick)
{
    showQuietly();
    const platform::Volume pinne = stick(2, "vol3");
    // Made before the tick, so that it is there to be read when the volume's node is added and
    // filled.
    folder("vol3/bilder");

    useVolumes({fixed, removable, pinne});
    EXPECT_EQ(node(pinne.root), nullptr) << "nothing before the tick";
    tick();
    ASSERT_NE(node(pinne.root), nullptr);
    EXPECT_EQ(node(pinne.root)->parent(), node("r1"));
    EXPECT_EQ(node(pinne.root)->text(0), "Pinne vol3 " + pinne.root);
    EXPECT_EQ(zqTreeView::imageOf(node(pinne.root)), "diskett");
    EXPECT_EQ(zqTreeView::tagOf(node(pinne.root)), "Root");
    EXPECT_EQ(childKeys(pinne.root), QStringList{pinne.root + "/bilder"});
    EXPECT_EQ(tree->DriveLetters(), (QStringList{vol1, vol2, pinne.root}));
    EXPECT_EQ(tree->DriveCount(), "3");
    EXPECT_EQ(events, QStringList{"DriveCountChange"});

    // The volumes are compared with those remembered from the tick before; without that memory
    // each tick would report the stick again.
    tick();
    EXPECT_EQ(events, QStringList{"DriveCountChange"}) << "an unchanged set raises nothing";

    useVolumes({fixed, removable});
    tick();
    EXPECT_EQ(node(pinne.root), nullptr);
    EXPECT_EQ(tree->DriveCount(), "2");
    // The list was not cleared in between: the first entry is the arrival, the second the
    // departure.
    EXPECT_EQ(events, (QStringList{"DriveCountChange", "DriveCountChange"}));
}

// Volumes that come and go between two ticks are all taken in by the next one.
TEST_F(zqTreeWatch, EveryVolumeChangedBetweenTwoTicksIsHandled)
{
    showQuietly();
    const platform::Volume three = stick(2, "vol3");
    const platform::Volume four = stick(3, "vol4");

    // Sorted, so that the comparison holds wherever among its siblings a late volume is placed.
    const auto shownVolumes = [this] {
        QStringList roots = childKeys("r1");
        roots.sort();
        return roots;
    };

    // Three changes at once: vol2 leaves while vol3 and vol4 arrive. They are still told as a
    // single DriveCountChange.
    useVolumes({fixed, three, four});
    tick();
    EXPECT_EQ(shownVolumes(), (QStringList{vol1, three.root, four.root}));
    EXPECT_EQ(tree->DriveLetters(), (QStringList{vol1, three.root, four.root}));
    EXPECT_EQ(events, QStringList{"DriveCountChange"});

    // One goes and another comes: the count stays, the volumes do not.
    useVolumes({fixed, three, removable});
    tick();
    EXPECT_EQ(shownVolumes(), (QStringList{vol1, vol2, three.root}));
    // Three volumes before and three after, yet the event is raised a second time: it follows the
    // set of volumes, not their number.
    EXPECT_EQ(events.size(), 2);
}

TEST_F(zqTreeWatch, AVolumeMountedOnAShownFolderTakesItsPlace)
{
    // The folder and the volume mounted on it share one key, the mount point. The folder's node
    // therefore has to go before the volume can get a node of its own.
    const QString mountPoint = folder("vol1/z/mnt");
    showTree();
    tree->setGoToPath(mountPoint);
    ASSERT_NE(node(mountPoint), nullptr);
    events.clear();

    folder("vol1/z/mnt/inne");
    useVolumes({fixed, removable, volume(2, mountPoint, "Pinne", platform::DriveType::Removable)});
    tick();
    ASSERT_NE(node(mountPoint), nullptr);
    // Before the tick this key stood below vol1/z. A parent of "r1" shows that the node is now the
    // volume's and not the old folder's.
    EXPECT_EQ(node(mountPoint)->parent(), node("r1"));
    EXPECT_EQ(childKeys(mountPoint), QStringList{mountPoint + "/inne"});
    EXPECT_EQ(view().selectedKey(), mountPoint);
    // The selected key is the same before and after, so the host has no new path to hear of
    // although the node was replaced.
    EXPECT_TRUE(eventsNamed("PathChange").isEmpty());
}

// One way of arriving at a folder on the volume that is about to go, and where the tree should end
// up.
struct LeaveCase {
    const char* name;
    QStringList clicks; // below the test's root; the last one is where the tree is
    QString selected;   // afterwards, below the test's root
};

// In the first case vol1/a was left for vol2/x, so losing vol2 leads back to vol1/a. In the second
// the folder left behind is vol2 itself, which is gone as well, so the tree falls back to vol1.
TEST_F(zqTreeWatch, WhenTheCurrentVolumeGoesTheTreeMovesToAFolderThatStands)
{
    const QList<LeaveCase> cases = {
        {"back to the folder before the last click", {"vol1/a", "vol2/x"}, "vol1/a"},
        // That folder went with the volume too: the default root.
        {"the folder before went too", {"vol2", "vol2/x"}, "vol1"},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended with the fixed volume alone, so both are put back before the new
        // tree is built. The old tree is destroyed first, or its remembered selection would reach
        // into this case.
        useVolumes({fixed, removable});
        tree.reset();
        showTree();
        // Both volumes are opened so that the folders below them can be clicked.
        node(vol1)->setExpanded(true);
        node(vol2)->setExpanded(true);
        for (const QString& relative : c.clicks)
            click(root() + u'/' + relative);
        // Read before the tick, which replaces Path; the event has to name this value as the
        // previous path.
        const QString before = tree->Path();
        events.clear();

        useVolumes({fixed});
        tick();

        const QString expected = root() + u'/' + c.selected;
        EXPECT_EQ(view().selectedKey(), expected);
        EXPECT_EQ(tree->Path(), expected);
        EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange(expected, before)});
        EXPECT_EQ(eventsNamed("DriveCountChange").size(), 1);
        EXPECT_EQ(node(vol2), nullptr);
    }
}

// The volume stays in the set throughout and only its mediaPresent changes, so comparing mount
// points would find nothing here.
TEST_F(zqTreeWatch, ADiscInsertedOrTakenOutRebuildsItsDrive)
{
    const QString cd = folder("cd");
    platform::Volume disc = volume(2, cd, "Ferie", platform::DriveType::CdRom);
    disc.mediaPresent = false;
    useVolumes({fixed, removable, disc});
    showQuietly();
    EXPECT_EQ(zqTreeView::imageOf(node(cd)), "cdrom");
    EXPECT_TRUE(childKeys(cd).isEmpty());

    // The build has to remember whether the drive held a disc, or this first tick would take the
    // empty drive for a change.
    tick();
    EXPECT_TRUE(events.isEmpty()) << "the build already showed the drive as it is";

    folder("cd/spor");
    disc.mediaPresent = true;
    // The braced list holds a copy of disc, so a changed flag reaches the tree only when the list
    // is handed over again.
    useVolumes({fixed, removable, disc});
    tick();
    EXPECT_EQ(node(cd)->text(0), "Ferie " + cd);
    EXPECT_EQ(childKeys(cd), QStringList{cd + "/spor"});
    EXPECT_EQ(events, QStringList{"DriveCountChange"});

    // Moves the tree onto the disc, so that taking it out also has to move the selection.
    tree->setGoToPath(cd + "/spor");
    events.clear();
    disc.mediaPresent = false;
    useVolumes({fixed, removable, disc});
    tick();
    EXPECT_EQ(node(cd)->text(0), cd);
    // The folder cd/spor still exists on disk; the branch is empty because mediaPresent is false.
    EXPECT_TRUE(childKeys(cd).isEmpty());
    // No folder on an empty drive can stay current, so the tree goes to its default root and
    // reports the move.
    EXPECT_EQ(view().selectedKey(), vol1);
    EXPECT_EQ(tree->Path(), vol1);
    EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange(vol1, cd + "/spor")});
    EXPECT_EQ(eventsNamed("DriveCountChange").size(), 1);
}

TEST_F(zqTreeWatch, AFolderCreatedOrDeletedOutsideShowsOnTheNextTick)
{
    showTree();
    tree->setGoToPath(vol1 + "/a");
    click(vol1 + "/a");
    events.clear();

    folder("vol1/a/ny");
    tick();
    EXPECT_EQ(childKeys(vol1 + "/a"), (QStringList{vol1 + "/a/b", vol1 + "/a/ny"}));
    EXPECT_EQ(zqTreeView::imageOf(node(vol1 + "/a/ny")), "ClosedFolder");
    // The new node is added under the existing one, which stays open.
    EXPECT_TRUE(node(vol1 + "/a")->isExpanded());
    EXPECT_EQ(eventsNamed("SubFolderCountChange"), QStringList{"SubFolderCountChange|2"});

    QDir(vol1 + "/a/ny").removeRecursively();
    tick();
    EXPECT_EQ(childKeys(vol1 + "/a"), QStringList{vol1 + "/a/b"});
    EXPECT_EQ(eventsNamed("SubFolderCountChange"),
              (QStringList{"SubFolderCountChange|2", "SubFolderCountChange|1"}));
    // The event has already told the host 1 while the property still reads 2. The next tick brings
    // the two together.
    EXPECT_EQ(tree->SubFolderCount(), 2) << "as the tick found it before the change";
    tick();
    EXPECT_EQ(tree->SubFolderCount(), 1);
    EXPECT_TRUE(eventsNamed("PathChange").isEmpty());
}

// One folder gone and another come in the same second: both are seen, whichever is more.
TEST_F(zqTreeWatch, FoldersThatCameAndWentTogetherAreBothTakenIn)
{
    // Gives the folder two subfolders, b and c. Later both go and d comes, so the number falls
    // from 2 to 1; looking only for removals would miss d.
    folder("vol1/a/c");
    showTree();
    tree->setGoToPath(vol1 + "/a");
    click(vol1 + "/a");
    events.clear();

    QDir(vol1 + "/a/b").removeRecursively();
    QDir(vol1 + "/a/c").removeRecursively();
    folder("vol1/a/d");
    tick();
    EXPECT_EQ(childKeys(vol1 + "/a"), QStringList{vol1 + "/a/d"});
    // One event with the final number, not one for each folder that came or went.
    EXPECT_EQ(eventsNamed("SubFolderCountChange"), QStringList{"SubFolderCountChange|1"});
}

TEST_F(zqTreeWatch, ASubfolderRenamedOutsideRebuildsTheTree)
{
    folder("vol1/a/b/c");
    showTree();
    tree->setGoToPath(vol1 + "/a");
    click(vol1 + "/a");
    events.clear();

    // There is one subfolder before and one after, so the number gives nothing away; the change
    // shows only in the names.
    ASSERT_TRUE(QDir(vol1 + "/a").rename("b", "b2"));
    tick();
    EXPECT_EQ(childKeys(vol1 + "/a"), QStringList{vol1 + "/a/b2"});
    EXPECT_EQ(childKeys(vol1 + "/a/b2"), QStringList{vol1 + "/a/b2/c"}) << "filled a level ahead";
    // The rebuild returns to the folder that was current, which is why no PathChange follows.
    EXPECT_EQ(view().selectedKey(), vol1 + "/a");
    EXPECT_TRUE(eventsNamed("PathChange").isEmpty());
}

TEST_F(zqTreeWatch, TheSelectedFolderDeletedOutsideGivesWayToTheNodeSelectedInstead)
{
    // A sibling that can take over the selection when b disappears.
    folder("vol1/a/c");
    showTree();
    tree->setGoToPath(vol1 + "/a");
    click(vol1 + "/a/b");
    events.clear();

    QDir(vol1 + "/a/b").removeRecursively();
    tick();
    EXPECT_EQ(node(vol1 + "/a/b"), nullptr);
    EXPECT_EQ(view().selectedKey(), vol1 + "/a/c");
    EXPECT_EQ(tree->Path(), vol1 + "/a/c");
    // The deleted folder is still named as the previous path, although it no longer exists.
    EXPECT_EQ(eventsNamed("PathChange"), QStringList{pathChange(vol1 + "/a/c", vol1 + "/a/b")});
}

// A change in a closed folder that has subfolders is kept until the folder is opened.
TEST_F(zqTreeWatch, AChangeInAClosedFolderWaitsUntilItIsOpened)
{
    showTree();
    tree->setGoToPath(vol1 + "/a");
    click(vol1 + "/a");
    // Closing the folder leaves it selected, so it is still the one being watched.
    node(vol1 + "/a")->setExpanded(false);

    folder("vol1/a/ny");
    tick();
    // A second tick shows that the change is held back, not merely one tick late.
    tick();
    EXPECT_EQ(node(vol1 + "/a/ny"), nullptr);

    node(vol1 + "/a")->setExpanded(true);
    // Opening the folder does not lose the change: the next tick takes it in.
    tick();
    EXPECT_NE(node(vol1 + "/a/ny"), nullptr);
}

// What the program copies or moves into a folder the tree shows appears at once, without a
// tick, as a folder made with "Ny mappe" does: in the selected folder while it is closed, and
// in a folder that is shown but not selected.
TEST_F(zqTreeWatch, AFolderTheProgramCopiesOrMovesIntoAShownFolderAppearsAtOnce)
{
    // The name ends in the byte E5, which is not valid UTF-8 by itself. Source and expected keys
    // both go through DecodeFileName, so they are compared in the same decoded form.
    const QString kilde = vol2 + "/x/" + platform::DecodeFileName("bl\xe5");
    filejob_tests::MakeFolders(kilde + "/inne");
    folder("vol2/x/enkel");
    showTree();
    tree->setGoToPath(vol1 + "/a");
    click(vol1 + "/a");
    node(vol1 + "/a")->setExpanded(false);
    events.clear();
    // ASSERT_TRUE returns from the lambda only, so after a failed operation the test runs on and
    // the checks below fail too. The flags keep progress and confirmation windows away.
    const auto kjor = [](platform::ShellFunction funksjon, const QString& fra, const QString& til) {
        platform::ShellOperation operasjon;
        operasjon.function = funksjon;
        operasjon.from = {fra};
        operasjon.to = til;
        operasjon.flags = platform::FOF_SILENT | platform::FOF_NOCONFIRMATION;
        ASSERT_TRUE(platform::ShellFileOperation(operasjon).succeeded());
    };

    // A copy, so that the source is still there for the move further down.
    kjor(platform::ShellFunction::Copy, kilde, vol1 + "/a");
    const QString kopi = vol1 + "/a/" + platform::DecodeFileName("bl\xe5");
    EXPECT_EQ(childKeys(vol1 + "/a"), (QStringList{vol1 + "/a/b", kopi}));
    EXPECT_EQ(zqTreeView::imageOf(node(kopi)), "ClosedFolder");
    EXPECT_FALSE(node(vol1 + "/a")->isExpanded()) << "the closed folder stays closed";
    // The folder held b and now the copy as well, which makes 2.
    EXPECT_EQ(eventsNamed("SubFolderCountChange"), QStringList{"SubFolderCountChange|2"});
    EXPECT_EQ(tree->SubFolderCount(), 2);

    // Shown below an open folder, the new folder has its own subfolders a level ahead.
    kjor(platform::ShellFunction::Move, kilde, vol1);
    const QString flyttet = vol1 + u'/' + platform::DecodeFileName("bl\xe5");
    EXPECT_TRUE(childKeys(vol1).contains(flyttet)) << childKeys(vol1).join(u' ').toStdString();
    EXPECT_EQ(childKeys(flyttet), QStringList{flyttet + "/inne"});
    EXPECT_EQ(eventsNamed("SubFolderCountChange").size(), 1) << "only the selected folder's count is told";

    // A folder known a level ahead takes it in too; one the tree does not hold, nothing.
    kjor(platform::ShellFunction::Copy, vol2 + "/x/enkel", vol1 + "/a/b");
    EXPECT_EQ(childKeys(vol1 + "/a/b"), QStringList{vol1 + "/a/b/enkel"});
    // The branch of vol2/x was never opened that far, so the next copy goes into a folder without
    // a node. It must succeed on disk and leave the tree alone.
    ASSERT_EQ(node(vol2 + "/x/enkel"), nullptr);
    kjor(platform::ShellFunction::Copy, vol1 + "/a/b/enkel", vol2 + "/x/enkel");
    EXPECT_EQ(node(vol2 + "/x/enkel"), nullptr);
    EXPECT_EQ(node(vol2 + "/x/enkel/enkel"), nullptr);
    EXPECT_EQ(eventsNamed("SubFolderCountChange").size(), 1);
    EXPECT_TRUE(eventsNamed("PathChange").isEmpty());
}

TEST_F(zqTreeWatch, NothingIsWatchedWithAutoUpdateOff)
{
    // Switched off before the tree is shown, so no tick has run with the watch on.
    makeTree().setAutoUpdate(false);
    showTree();
    tree->setGoToPath(vol1 + "/a");
    click(vol1 + "/a");
    events.clear();

    folder("vol1/a/ny");
    // Three kinds of change wait together: a new folder in the selected one, a deleted folder
    // elsewhere and a new volume.
    QDir(vol1 + "/z").removeRecursively();
    useVolumes({fixed, removable, stick(2, "vol3")});
    tick();
    EXPECT_EQ(node(vol1 + "/a/ny"), nullptr);
    EXPECT_EQ(node(root() + "/vol3"), nullptr);
    EXPECT_TRUE(events.isEmpty());

    // The setter stores the flag and nothing more, so it is the next tick that catches up with
    // what was missed, with no rebuild asked for.
    tree->setAutoUpdate(true);
    tick();
    EXPECT_NE(node(vol1 + "/a/ny"), nullptr);
    EXPECT_NE(node(root() + "/vol3"), nullptr);
}

TEST_F(zqTreeWatch, ARootFolderTreeHandlesNoVolumeChange)
{
    // Set before the tree is shown, since the setter only stores the folder and the build reads
    // it.
    makeTree().setRootFolder(vol1);
    tree->setGoToPath(vol1);
    showQuietly();

    useVolumes({fixed, removable, stick(2, "vol3")});
    tick();
    // A tree with one root folder has no computer root for a volume to be placed under.
    EXPECT_EQ(node(root() + "/vol3"), nullptr);
    EXPECT_TRUE(events.isEmpty());

    // Its folders are still watched.
    folder("vol1/ny");
    tick();
    EXPECT_NE(node(vol1 + "/ny"), nullptr);
}
