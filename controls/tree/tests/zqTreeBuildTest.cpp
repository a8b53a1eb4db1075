/*
 * Builds the folder tree over folders made on disk and over volumes given by the test, then checks
 * its nodes by key, caption, picture name, tag and colour. Keys are full paths, except "r1" for
 * the computer root. Most tests set properties on a fresh tree and then show it, because the first
 * showing builds the nodes and raises the first events. Later changes are made on the shown tree
 * to tell what takes effect at once from what waits for a refresh or an expand. Messages to the
 * user are collected by the fixture and compared as text.
 */
#include "controls/tree/tests/zqTreeTestFixture.h"

#include "platform/files/SharedFolders.h"
#include "platform/files/ShellInfo.h"
#include "platform/files/Trash.h"
#include "platform/text/VbError.h"

#include <QFile>
#include <QIcon>
#include <QImage>

namespace {

const QColor HiddenBlue(88, 113, 150);

// Creates an empty file, or empties an existing one. A failed assertion leaves only this helper:
// the test is marked as failed but its body continues.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Reads the brush set on the first column. The item must not be null, so a test that is unsure
// whether a node exists asserts that first.
QColor TextColour(const QTreeWidgetItem* item)
{
    return item->foreground(0).color();
}

class zqTreeBuild : public zqTreeTesting::TreeTest {};

} // namespace

TEST_F(zqTreeBuild, BuildsTheComputerRootWithEveryVolume)
{
    showTree();

    const QTreeWidgetItem* computer = node("r1");
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->text(0), "Datamaskin");
    EXPECT_EQ(zqTreeView::imageOf(computer), "stasjoner");
    EXPECT_EQ(zqTreeView::tagOf(computer), "r1");
    EXPECT_EQ(view().topLevelItemCount(), 1);
    EXPECT_EQ(childKeys("r1"), (QStringList{vol1, vol2}));
    // A volume's caption is its name followed by its path. Here vol2 shows a general Norwegian
    // text for a removable disk in place of a name.
    EXPECT_EQ(node(vol1)->text(0), "Data " + vol1);
    EXPECT_EQ(node(vol2)->text(0), "Flyttbar disk " + vol2);
    EXPECT_EQ(zqTreeView::imageOf(node(vol1)), "harddisk");
    EXPECT_EQ(zqTreeView::imageOf(node(vol2)), "diskett");
    EXPECT_EQ(zqTreeView::tagOf(node(vol1)), "Root");
    EXPECT_EQ(tree->DriveLetters(), (QStringList{vol1, vol2}));
    EXPECT_EQ(tree->DriveCount(), "2");
}

TEST_F(zqTreeBuild, StartsOnTheFirstVolumeAndTellsTheHost)
{
    showTree();

    EXPECT_EQ(view().selectedKey(), vol1);
    EXPECT_EQ(tree->Path(), vol1);
    // The exact order matters to a host: the root opens first, then the path is reported, then the
    // drive. Comparing the whole list also shows that none of them is raised twice.
    EXPECT_EQ(events, (QStringList{"Expand|r1", "PathChange|" + vol1 + "||0", "DriveChange|" + vol1}));
    EXPECT_EQ(tree->Drive(), vol1);
    EXPECT_EQ(tree->DriveIndex(), 1);
    EXPECT_EQ(tree->NodeText(), "Data " + vol1);
}

// A volume without a usable name must not keep the volumes after it out of the tree.
TEST_F(zqTreeBuild, ListsVolumesWhoseNameIsShortOrMissing)
{
    const QString vol3 = folder("vol3");
    useVolumes({volume(0, vol1, "A", platform::DriveType::Fixed),
                volume(1, vol2, "", platform::DriveType::Fixed),
                volume(2, vol3, "Data", platform::DriveType::Unknown)});
    showTree();

    // The nodes are sorted by caption and not by volume number: vol3 comes before vol2, because
    // the nameless vol2 is captioned "Lokal disk". An unknown drive type still gets a node, with
    // its own picture.
    EXPECT_EQ(childCaptions("r1"), (QStringList{"A " + vol1, "Data " + vol3, "Lokal disk " + vol2}));
    EXPECT_EQ(zqTreeView::imageOf(node(vol3)), "ukjent");
    EXPECT_EQ(tree->DriveCount(), "3");
}

TEST_F(zqTreeBuild, ShowsAVolumeMountedInsideAnotherOnlyUnderTheComputerRoot)
{
    const QString inner = folder("vol1/mnt/inner");
    folder("vol1/mnt/inner/x");
    useVolumes({volume(0, vol1, "Data", platform::DriveType::Fixed),
                volume(1, inner, "Pinne", platform::DriveType::Removable)});
    showTree();
    // Opening vol1 is what fills the folders below it. Without this, the check that mnt has no
    // children would hold for the wrong reason.
    node(vol1)->setExpanded(true);

    // Keys are paths, so a second node for the mounted folder under mnt would carry the same key
    // and make a lookup ambiguous.
    EXPECT_EQ(node(inner)->parent(), node("r1"));
    EXPECT_EQ(childKeys(inner), QStringList{inner + "/x"});
    EXPECT_TRUE(childKeys(vol1 + "/mnt").isEmpty());
}

TEST_F(zqTreeBuild, FillsFoldersOneLevelAheadOfWhatIsOpen)
{
    folder("vol1/a/b/c");
    folder("vol1/z");
    showTree();

    // The first showing opens the computer root, so the children of vol1 are already filled in but
    // not their children: a is empty although a/b is on disk. Each expand moves this border one
    // level down.
    EXPECT_EQ(childKeys(vol1).size(), 2);
    EXPECT_EQ(node(vol1 + "/a")->childCount(), 0);

    node(vol1)->setExpanded(true);
    EXPECT_EQ(childKeys(vol1 + "/a"), QStringList{vol1 + "/a/b"});
    EXPECT_EQ(node(vol1 + "/a/b")->childCount(), 0);

    node(vol1 + "/a")->setExpanded(true);
    EXPECT_EQ(childKeys(vol1 + "/a/b"), QStringList{vol1 + "/a/b/c"});
    EXPECT_EQ(node(vol1 + "/a/b/c")->childCount(), 0);
    EXPECT_EQ(eventsNamed("Expand"), (QStringList{"Expand|r1", "Expand|" + vol1, "Expand|" + vol1 + "/a"}));
}

TEST_F(zqTreeBuild, OrdersFoldersAsANorwegianReaderDoes)
{
    // The names go through UTF-8, since the Latin-1 conversion used elsewhere would garble the
    // Norwegian letters.
    for (const char* name : {"Åre", "z", "Ære", "B", "a", "Østre"})
        folder(QStringLiteral("vol1/") + QString::fromUtf8(name));
    showTree();

    // Case is ignored, and Æ, Ø, Å follow z in that order. Sorting by character code would put B
    // and z before Å and Å before Æ, so this list fails without proper collation.
    EXPECT_EQ(childCaptions(vol1), (QStringList{"a", "B", "z", "Ære", "Østre", "Åre"}));
}

TEST_F(zqTreeBuild, ShowsHiddenFoldersOnlyWhenAskedAndInTheirColour)
{
    folder("vol1/.skjult");
    folder("vol1/synlig");
    showTree();
    EXPECT_EQ(node(vol1 + "/.skjult"), nullptr);

    // The first tree is destroyed and a new one made, so that the property is in place before the
    // nodes are built. Changing it on a shown tree is covered by separate tests below.
    tree.reset();
    makeTree().setShowHidden(true);
    showTree();
    const QTreeWidgetItem* hidden = node(vol1 + "/.skjult");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(zqTreeView::imageOf(hidden), "HiddenClosed");
    EXPECT_EQ(TextColour(hidden), HiddenBlue);
    EXPECT_EQ(zqTreeView::imageOf(node(vol1 + "/synlig")), "ClosedFolder");
    EXPECT_EQ(TextColour(node(vol1 + "/synlig")), QColor(Qt::black));
}

namespace {

// The user's folders are found under the test's own home folder.
class zqTreeSpecialFolders : public zqTreeBuild {
protected:
    void SetUp() override
    {
        zqTreeBuild::SetUp();
        for (const char* name :
             {"Documents", "Pictures", "Music", "Videos", "Downloads", "Desktop", "vanlig"})
            folder(QStringLiteral("home/") + QLatin1String(name));
        // A single volume at the test's root takes in the home and data folders too, so they can
        // be reached from the tree without touching the user's real ones.
        useVolumes({volume(0, root(), "Test", platform::DriveType::Fixed)});
    }
};

} // namespace

TEST_F(zqTreeSpecialFolders, MarksTheUsersFoldersByTheirPictures)
{
    // Starting at the home folder gets its children filled in when the tree is shown, so the
    // lookups below find them.
    makeTree().setGoToPath(home());
    showTree();

    EXPECT_EQ(zqTreeView::imageOf(node(home())), "user");
    const struct {
        const char* name;
        const char* image;
    } cases[] = {{"Documents", "documents"}, {"Pictures", "pictures"},   {"Music", "music"},
                 {"Videos", "videos"},       {"Downloads", "downloads"}, {"Desktop", "desktop"},
                 {"vanlig", "ClosedFolder"}};
    // The captions stay the names on disk; only the picture tells a special folder from an
    // ordinary one. The folder "vanlig" is the counter-example that must keep the plain picture.
    for (const auto& expected : cases) {
        const QString key = home() + u'/' + QLatin1String(expected.name);
        ASSERT_NE(node(key), nullptr) << expected.name;
        EXPECT_EQ(zqTreeView::imageOf(node(key)), expected.image) << expected.name;
        EXPECT_EQ(node(key)->text(0), expected.name);
    }
}

TEST_F(zqTreeSpecialFolders, CaptionsTheUsersFoldersInNorwegianWhenAsked)
{
    makeTree().setShowLocaleName(true);
    tree->setGoToPath(home());
    showTree();

    // One caption is checked as fixed text and one against the platform's own lookup, so the tree
    // and that function must agree. The picture is still found by path, whatever the caption says.
    EXPECT_EQ(node(home() + "/Documents")->text(0), "Dokumenter");
    EXPECT_EQ(node(home() + "/Pictures")->text(0), platform::ShellDisplayName(home() + "/Pictures"));
    EXPECT_EQ(node(home() + "/vanlig")->text(0), "vanlig");
    EXPECT_EQ(zqTreeView::imageOf(node(home() + "/Documents")), "documents");
    // The user's own folder keeps its name.
    EXPECT_EQ(node(home())->text(0), "home");
}

TEST_F(zqTreeSpecialFolders, MarksTheTrashAsTheRecycleBin)
{
    const QString trash = folder("data/Trash/files");
    makeTree().setGoToPath(dataHome());
    showTree();
    node(dataHome() + "/Trash")->setExpanded(true);

    // Checks both the trash folder the platform reports and the folder made above. The latter is
    // called "files", without a leading dot, and still takes the colour of hidden folders.
    for (const QString& key : {platform::HomeTrashFolder(), trash}) {
        const QTreeWidgetItem* item = node(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        EXPECT_EQ(zqTreeView::imageOf(item), "bosskorg");
        EXPECT_EQ(zqTreeView::tagOf(item), "Bosskorg");
        EXPECT_EQ(TextColour(item), HiddenBlue);
    }
}

TEST_F(zqTreeBuild, ShowsOneRootFolderInsteadOfTheVolumes)
{
    folder("vol1/data/bilder/ferie");
    // The blanks around the path and the slash at its end must both go. Child keys are made by
    // adding "/name" to the parent's key, so a slash left there would give a double one and the
    // lookup of "ferie" would fail.
    makeTree().setRootFolder("  " + vol1 + "/data/bilder/ ");
    showTree();

    const QString rootKey = vol1 + "/data/bilder";
    EXPECT_EQ(tree->RootFolder(), rootKey);
    EXPECT_EQ(node("r1"), nullptr);
    ASSERT_EQ(view().topLevelItemCount(), 1);
    const QTreeWidgetItem* rootNode = view().topLevelItem(0);
    EXPECT_EQ(zqTreeView::keyOf(rootNode), rootKey);
    EXPECT_EQ(rootNode->text(0), "bilder");
    EXPECT_EQ(zqTreeView::imageOf(rootNode), "OpenFolder");
    // The lone root folder carries the same tag as a volume does in the full tree, while its
    // caption is just the last part of the path.
    EXPECT_EQ(zqTreeView::tagOf(rootNode), "Root");
    EXPECT_EQ(childKeys(rootKey), QStringList{rootKey + "/ferie"});
    EXPECT_EQ(view().selectedKey(), rootKey);
    EXPECT_EQ(eventsNamed("PathChange"), QStringList{"PathChange|" + rootKey + "||0"});
}

TEST_F(zqTreeBuild, CaptionsTheRootFolderWithTheGivenText)
{
    makeTree().setRootFolder(vol1);
    // The text is trimmed like the path, and it replaces the folder's own name as caption.
    tree->setRootFolderText("  Mine bilder ");
    showTree();

    EXPECT_EQ(tree->RootFolderText(), "Mine bilder");
    EXPECT_EQ(view().topLevelItem(0)->text(0), "Mine bilder");
}

TEST_F(zqTreeBuild, RefusesARootFolderThatDoesNotExist)
{
    makeTree().setRootFolder(vol1);
    // The setter checks the folder at once and keeps the old value when it refuses. The message
    // comes although the tree has not been shown.
    tree->setRootFolder(vol1 + "/finnes-ikke");

    EXPECT_EQ(tree->RootFolder(), vol1);
    ASSERT_EQ(answers->questions().size(), 1);
    EXPECT_EQ(answers->questions().at(0).text, "Skriv inn en gyldig RootFolder.");
    EXPECT_EQ(answers->questions().at(0).style, platform::vbCritical);
}

TEST_F(zqTreeBuild, TellsOfARootFolderThatWentAwayAndShowsItAlone)
{
    const QString gone = folder("vol1/borte");
    folder("vol1/borte/under");
    makeTree().setRootFolder(gone);
    // The folder is removed after the setter has accepted it, so the check made when the tree is
    // built is the one that speaks. The root node is still shown, without children, and exactly
    // one message appears.
    QDir(gone).removeRecursively();
    showTree();

    ASSERT_EQ(answers->questions().size(), 1);
    EXPECT_EQ(answers->questions().at(0).text,
              "Finner ikke " + gone + "\nDu må taste inn en gyldig bane til en mappe som finnes.");
    EXPECT_EQ(view().topLevelItemCount(), 1);
    EXPECT_EQ(view().topLevelItem(0)->childCount(), 0);
}

// Switching hidden folders on while "Datamaskin" is current must not be lost.
TEST_F(zqTreeBuild, KeepsShowHiddenSetOnTheComputerRootForTheNextBuild)
{
    folder("vol1/.skjult");
    makeTree().setGoToPath("r1");
    showTree();
    ASSERT_EQ(view().selectedKey(), "r1");

    // With the computer root selected the setters store the values but do not rebuild, so the
    // hidden folder stays out until Refresh. The selection must survive that rebuild.
    tree->setShowHidden(true);
    tree->setShowSystem(true);
    EXPECT_TRUE(tree->ShowHidden());
    EXPECT_TRUE(tree->ShowSystem());
    EXPECT_EQ(node(vol1 + "/.skjult"), nullptr);

    tree->Refresh();
    EXPECT_NE(node(vol1 + "/.skjult"), nullptr);
    EXPECT_EQ(view().selectedKey(), "r1");
}

TEST_F(zqTreeBuild, ShowHiddenOnAFolderRebuildsAtOnceAndKeepsThePlace)
{
    folder("vol1/a/.skjult");
    makeTree().setGoToPath(vol1 + "/a");
    showTree();
    events.clear();

    tree->setShowHidden(true);
    // With a folder selected the tree is rebuilt within the setter. The selection is put back
    // without a PathChange, since to the host the path has not moved.
    EXPECT_NE(node(vol1 + "/a/.skjult"), nullptr);
    EXPECT_EQ(view().selectedKey(), vol1 + "/a");
    EXPECT_TRUE(eventsNamed("PathChange").isEmpty());
}

TEST_F(zqTreeBuild, CountsTheEntriesOfThePathFolder)
{
    folder("vol1/a/en");
    folder("vol1/a/to");
    folder("vol1/a/.skjult");
    for (const char* name : {"fil.txt", "bilde.jpg", ".skjult-fil"})
        Touch(vol1 + "/a/" + QLatin1String(name));
    makeTree().setGoToPath(vol1 + "/a");
    showTree();

    // The folder holds six entries: three folders and three files, one of each hidden. The answer
    // for 0 is the sum of those for 1 and 2, here 3 + 2 = 5, so one of the hidden entries is not
    // counted. An argument outside 0 to 2 gives -1 instead of an error.
    const struct {
        int include;
        qint32 count;
    } cases[] = {{0, 5}, {1, 3}, {2, 2}, {7, -1}, {-1, -1}};
    for (const auto& expected : cases)
        EXPECT_EQ(tree->CountElements(expected.include), expected.count) << expected.include;
}

TEST_F(zqTreeBuild, GoToPathIsDesignDataOnly)
{
    showTree();
    // The property can be set before showing, but reading it from the shown tree throws. The
    // result is discarded because the call is expected not to return; if it does, FAIL ends the
    // test.
    try {
        (void)tree->GoToPath();
        FAIL() << "no error";
    } catch (const platform::VbError& error) {
        EXPECT_EQ(error.number(), 393);
    }
}

TEST_F(zqTreeBuild, FramesTheTreeInTheBorderColour)
{
    // The lowest byte of the colour number is red, so 0x0000FF gives red and not the blue that a
    // web colour of the same digits would.
    makeTree().setBorderColor(0x0000FF);
    showTree();
    QImage face = tree->grab().toImage();
    const QRgb red = qRgb(255, 0, 0);
    const int right = face.width() - 1;
    const int bottom = face.height() - 1;
    for (const QPoint at : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom),
                            QPoint(right / 2, 0), QPoint(0, bottom / 2)})
        EXPECT_EQ(face.pixel(at), red) << at.x() << "," << at.y();
    // The pixels just inside two opposite corners must not be red, which holds the frame to a
    // width of one pixel.
    EXPECT_NE(face.pixel(1, 1), red);
    EXPECT_NE(face.pixel(right - 1, bottom - 1), red);

    tree->setBorder(false);
    face = tree->grab().toImage();
    EXPECT_NE(face.pixel(0, 0), red);
    EXPECT_NE(face.pixel(right, bottom), red);
}

TEST_F(zqTreeBuild, GreysEveryNodeWhileDisabled)
{
    folder("vol1/.skjult");
    folder("vol1/synlig");
    makeTree().setShowHidden(true);
    showTree();

    tree->setEnabled(false);
    for (const QString& key : {QStringLiteral("r1"), vol1, vol1 + "/.skjult", vol1 + "/synlig"})
        EXPECT_EQ(TextColour(node(key)), QColor(100, 100, 100)) << key.toStdString();

    // Greying must not lose the colour a node had: the ordinary folder returns to black and the
    // hidden one to its blue, not both to one default.
    tree->setEnabled(true);
    EXPECT_EQ(TextColour(node(vol1 + "/synlig")), QColor(Qt::black));
    EXPECT_EQ(TextColour(node(vol1 + "/.skjult")), HiddenBlue);
}

TEST_F(zqTreeBuild, DrawsTreeLinesOnlyWhenAsked)
{
    folder("vol1/a");
    folder("vol1/b");
    makeTree().setGoToPath(vol1 + "/a");
    showTree();
    // Counts pixels of exactly the middle grey in the leftmost 60 columns, taking a new picture at
    // each call. Text and icons may contain that grey too, so the counts are compared with the one
    // taken before lines were switched on.
    const auto greyDots = [this] {
        const QImage face = view().viewport()->grab().toImage();
        int dots = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < 60; ++x)
                dots += face.pixel(x, y) == qRgb(128, 128, 128) ? 1 : 0;
        return dots;
    };
    EXPECT_FALSE(view().rootIsDecorated());
    const int withoutLines = greyDots();

    tree->setShowTreeLines(true);
    // The margin of 20 keeps a few stray pixels from passing as lines.
    EXPECT_GT(greyDots(), withoutLines + 20);
    EXPECT_TRUE(view().rootIsDecorated());

    // Switched off, the lines go, and the root keeps its plus and minus.
    tree->setShowTreeLines(false);
    EXPECT_LE(greyDots(), withoutLines);
    EXPECT_TRUE(view().rootIsDecorated());
}

namespace {

// The machine shares two folders of the first volume, one of them hidden.
class zqTreeShared : public zqTreeBuild {
protected:
    void SetUp() override
    {
        zqTreeBuild::SetUp();
        for (const char* name : {"delt", ".skjult-delt", "vanlig", "vanlig/indre", "vanlig/indre/dypt"})
            folder(QStringLiteral("vol1/") + QLatin1String(name));
        // One path has a slash at its end, unlike the node's key. The folder must be recognised as
        // shared all the same.
        auto fake = std::make_unique<platform::FakeSharedFolders>(
            QStringList{vol1 + "/delt", vol1 + "/.skjult-delt/"});
        // The plain pointer is taken before ownership moves to the installed object. It lets a
        // test change the shares later and is valid until TearDown puts the earlier object back.
        shares = fake.get();
        previous = platform::SharedFolders::install(std::move(fake));
    }
    void TearDown() override
    {
        // The installed object is shared by the whole program, so leaving the fake in place would
        // let later tests see these shares.
        platform::SharedFolders::install(std::move(previous));
        zqTreeBuild::TearDown();
    }

    // Draws the icon at a fixed size and in one pixel format, so that two pictures differ only
    // when their content does. The mode chooses between the ordinary picture and the one for a
    // selected node.
    static QImage Picture(const QTreeWidgetItem* item, QIcon::Mode mode = QIcon::Normal)
    {
        return item->icon(0).pixmap(16, 16, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    platform::FakeSharedFolders* shares = nullptr;
    std::unique_ptr<platform::SharedFolders> previous;
};

} // namespace

TEST_F(zqTreeShared, MarksSharedFoldersWithTheSharingHandAtEveryExpand)
{
    makeTree().setShowHidden(true);
    showTree();
    node(vol1)->setExpanded(true);
    EXPECT_EQ(zqTreeView::imageOf(node(vol1 + "/delt")), "SharedClosed");
    EXPECT_EQ(zqTreeView::imageOf(node(vol1 + "/.skjult-delt")), "SharedHiddenClosed");
    EXPECT_EQ(TextColour(node(vol1 + "/.skjult-delt")), HiddenBlue);
    EXPECT_EQ(zqTreeView::imageOf(node(vol1 + "/vanlig")), "ClosedFolder");

    // The hand covers the lower left corner of the folder and leaves the rest of it.
    const QImage plain = Picture(node(vol1 + "/vanlig"));
    const QImage shared = Picture(node(vol1 + "/delt"));
    EXPECT_EQ(plain.copy(10, 0, 6, 6), shared.copy(10, 0, 6, 6));
    EXPECT_NE(plain.copy(0, 10, 6, 6), shared.copy(0, 10, 6, 6));

    // A share made since shows when its parent is opened; an open folder's children are
    // all marked, also those after an open one.
    shares->setFolders(shares->folders() << vol1 + "/vanlig/indre/dypt" << vol1 + "/vanlig");
    node(vol1 + "/vanlig")->setExpanded(true);
    node(vol1 + "/vanlig/indre")->setExpanded(true);
    EXPECT_EQ(zqTreeView::imageOf(node(vol1 + "/vanlig/indre/dypt")), "SharedClosed");
    // Closing and reopening vol1 runs the marking again. Now "vanlig" is shared too, but it is
    // open, so it keeps its picture and the marking goes on to its children, down to "dypt".
    node(vol1)->setExpanded(false);
    node(vol1)->setExpanded(true);
    EXPECT_EQ(zqTreeView::imageOf(node(vol1 + "/vanlig")), "ClosedFolder")
        << "open: its children are marked instead";
    EXPECT_EQ(zqTreeView::imageOf(node(vol1 + "/vanlig/indre/dypt")), "SharedClosed");
}

TEST_F(zqTreeShared, ASelectedSharedFolderShowsItsOpenPictureInItsColour)
{
    makeTree().setShowHidden(true);
    showTree();
    node(vol1)->setExpanded(true);
    const struct {
        const char* name;
        const char* selected;
        QColor colour;
    } cases[] = {{"delt", "SharedOpen", QColor(Qt::black)},
                 {".skjult-delt", "SharedHiddenOpen", HiddenBlue},
                 {"vanlig", "OpenFolder", QColor(Qt::black)}};
    // Each round selects another node, so the selected picture and the text colour are read while
    // that node is current. Selecting a hidden folder must not turn its blue text black.
    for (const auto& c : cases) {
        const QString key = vol1 + u'/' + QLatin1String(c.name);
        click(key);
        EXPECT_EQ(zqTreeView::selectedImageOf(node(key)), c.selected) << c.name;
        EXPECT_EQ(TextColour(node(key)), c.colour) << c.name;
    }
    // The names alone would not show a missing overlay, so the drawn open pictures of a shared and
    // an ordinary folder are compared as well.
    EXPECT_NE(Picture(node(vol1 + "/delt"), QIcon::Selected),
              Picture(node(vol1 + "/vanlig"), QIcon::Selected));
}

TEST_F(zqTreeShared, AMachineThatSharesNothingMarksNothing)
{
    // Emptied before the tree is made. The folders that are shared in the other tests fall back to
    // the ordinary pictures, and the hidden one keeps its hidden look.
    shares->setFolders({});
    makeTree().setShowHidden(true);
    showTree();
    node(vol1)->setExpanded(true);
    EXPECT_EQ(zqTreeView::imageOf(node(vol1 + "/delt")), "ClosedFolder");
    EXPECT_EQ(zqTreeView::imageOf(node(vol1 + "/.skjult-delt")), "HiddenClosed");
}
