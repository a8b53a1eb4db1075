/*
 * Creates, deletes and renames folders through the tree and checks that the disk, the nodes, Path,
 * the selection and the reported events agree afterwards. The tests work on real folders, and an
 * installed answerer replies to the questions the tree asks, so an answer is queued before the
 * action that needs it. Creating and renaming meet in the caption editor: both open it and return,
 * and the name is settled later, by typeCaption or Esc. showOn clears the event list last, so what
 * is compared afterwards comes from the operation under test.
 */
#include "controls/tree/tests/zqTreeTestFixture.h"
#include "platform/testing/QtWarnings.h"

#include "platform/files/Trash.h"
#include "platform/ui/ShellDialogs.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <functional>

namespace {

// vol1/a/b, vol1/z and vol2/x, the tree opened on vol1/a.
class zqTreeFolderOps : public zqTreeTesting::TreeTest {
protected:
    void SetUp() override
    {
        zqTreeTesting::TreeTest::SetUp();
        folder("vol1/a/b");
        folder("vol1/z");
        folder("vol2/x");
    }

    // Opening vol1/a first gives it and its neighbours nodes to click. The click then makes key
    // the Path folder, the one that create, delete and rename act on.
    void showOn(const QString& key)
    {
        showTree();
        tree->setGoToPath(vol1 + "/a");
        click(key);
        events.clear();
    }

    QLineEdit* editor() const { return view().captionEditor(); }

    // Types a new caption into the open editor and confirms it with Enter, which the editor
    // hands on once the event loop runs.
    void typeCaption(const QString& text)
    {
        // A failed ASSERT leaves just this helper; the test that called it goes on with its next
        // line.
        ASSERT_NE(editor(), nullptr);
        editor()->setText(text);
        QTest::keyClick(editor(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    static bool exists(const QString& path) { return QFileInfo::exists(path); }

    // The new path stands before the old one in the entry.
    QString pathChange(const QString& path, const QString& previous) const
    {
        return "PathChange|" + path + u'|' + previous + "|0";
    }
};

// Answers like the fixture's answerer, and first does what the user does meanwhile.
class ActingAnswerer : public platform::DialogAnswerer {
public:
    // Runs inside the tree's own call, after the failure and before the answer, so what it changes
    // on disk is what a retry finds. Left empty, the class answers as its base does.
    std::function<void()> meanwhile;

    int msgBox(QWidget* owner, const QString& prompt, int style, const QString& title) override
    {
        if (meanwhile)
            meanwhile();
        return DialogAnswerer::msgBox(owner, prompt, style, title);
    }
};

// Compared with the question in full, line breaks included, so a change to the tree's wording has
// to be made here as well.
const QString CreateFailure =
    QStringLiteral("Får ingen tilgang til å opprette mappen. Mulig årsak kan være...\n\n"
                   "- Mappen finnes kanskje fra før.\n"
                   "- Disken kan være skrivebeskyttet.\n"
                   "- Du er på en CD-ROM/DVD stasjon.\n"
                   "- Det er ikke diskett i stasjonen.\n"
                   "- Mappenavnet må ikke inneholde karakterene \\ / : * ? < > \" |\n"
                   "- For mange filer/mapper på root-nivå, maks 75. (Gjelder bare 1.44 mb disketter).");

} // namespace

TEST_F(zqTreeFolderOps, CreateNewFolderTakesTheFirstFreeNameAndOpensItsCaption)
{
    // The plain name is tried first, then (1), (2) and so on, and the first free one is taken.
    // With "Ny mappe" and "Ny mappe (2)" present the result is "Ny mappe (1)", not (3). A file
    // blocks a name just as a folder does.
    const struct {
        const char* name;
        QStringList folders;
        QStringList files;
        QString created;
    } cases[] = {
        {"empty folder", {}, {}, "Ny mappe"},
        {"one taken", {"Ny mappe"}, {}, "Ny mappe (1)"},
        {"two taken", {"Ny mappe", "Ny mappe (1)"}, {}, "Ny mappe (2)"},
        {"a gap", {"Ny mappe", "Ny mappe (2)"}, {}, "Ny mappe (1)"},
        {"a file of the name", {}, {"Ny mappe"}, "Ny mappe (1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round leaves its folders behind, and they would count as taken names in the next
        // one.
        QDir(vol1 + "/a").removeRecursively();
        for (const QString& name : c.folders)
            folder("vol1/a/" + name);
        // Rounds that list no folders still need a itself, which the wipe above removed.
        folder("vol1/a");
        for (const QString& name : c.files)
            QFile(vol1 + "/a/" + name).open(QIODevice::WriteOnly);
        // A new tree reads the disk afresh, without nodes or an open editor from the round before.
        tree.reset();
        showOn(vol1 + "/a");

        EXPECT_EQ(tree->CreateNewFolder(), 1);

        const QString key = vol1 + "/a/" + c.created;
        EXPECT_TRUE(QFileInfo(key).isDir());
        ASSERT_NE(node(key), nullptr);
        EXPECT_EQ(node(key)->text(0), c.created);
        EXPECT_EQ(node(key)->parent(), node(vol1 + "/a"));
        EXPECT_EQ(view().selectedKey(), key);
        EXPECT_EQ(tree->Path(), key);
        ASSERT_NE(editor(), nullptr) << "the caption is open for the new name";
        EXPECT_EQ(editor()->text(), c.created);
        EXPECT_TRUE(tree->InRenameModus());
        EXPECT_FALSE(tree->AllowRenaming()) << "allowed only for the start of the edit";
        // One call gives three events in this order: the edit is announced first, then Path moves
        // to the new folder, and the click on its node comes last.
        EXPECT_EQ(events, (QStringList{"BeforeLabelEdit|0", pathChange(key, vol1 + "/a"),
                                       "NodeClick|" + key + "|0"}));
    }
}

TEST_F(zqTreeFolderOps, CreateNewFolderThenTypingANameGivesTheFolderThatName)
{
    showOn(vol1 + "/a");
    tree->CreateNewFolder();
    typeCaption("Bilder");

    // The folder is made as "Ny mappe" at once and renamed when the caption is confirmed, so the
    // first name must be gone from the disk.
    EXPECT_TRUE(QFileInfo(vol1 + "/a/Bilder").isDir());
    EXPECT_FALSE(exists(vol1 + "/a/Ny mappe"));
    ASSERT_NE(node(vol1 + "/a/Bilder"), nullptr);
    EXPECT_EQ(node(vol1 + "/a/Bilder")->text(0), "Bilder");
    EXPECT_EQ(tree->Path(), vol1 + "/a/Bilder");
    EXPECT_FALSE(tree->InRenameModus());
    // The 0 says that the edit stood; a refused or abandoned edit reports 1.
    EXPECT_EQ(eventsNamed("AfterLabelEdit"), QStringList{"AfterLabelEdit|0|Bilder"});
}

// A new folder takes its place among its siblings by their captions as they are now: one
// renamed a moment ago sorts by its new name.
TEST_F(zqTreeFolderOps, ANewFolderIsPlacedByTheCaptionsOfRenamedSiblings)
{
    folder("vol1/a/d");
    showOn(vol1 + "/a");
    tree->CreateNewFolder();
    typeCaption("z");
    ASSERT_EQ(childCaptions(vol1 + "/a"), (QStringList{"b", "d", "z"}));

    // The new folder became the selected one, so without this click the next folder would be made
    // inside z instead of beside it.
    click(vol1 + "/a");
    tree->CreateNewFolder();

    // Were z still ranked by the name it was made with, the two would compare equal and the new
    // folder could land after it. Case is ignored too: a capital N has a lower character code than
    // b and d, yet sorts after them.
    EXPECT_EQ(childCaptions(vol1 + "/a"), (QStringList{"b", "d", "Ny mappe", "z"}));
    ASSERT_NE(editor(), nullptr);
    QTest::keyClick(editor(), Qt::Key_Escape);
}

TEST_F(zqTreeFolderOps, CreateNewFolderOnTheComputerRootOrTheTrashDoesNothing)
{
    const QString trash = folder("data/Trash");
    for (const QString& key : {QStringLiteral("r1"), trash}) {
        SCOPED_TRACE(key.toStdString());
        tree.reset();
        useVolumes({volume(0, root(), "Test", platform::DriveType::Fixed)});
        makeTree().setGoToPath(key == "r1" ? root() : dataHome());
        showTree();
        click(key);
        // The computer root is no folder on disk, so the top level of the volume is compared in
        // its place.
        const QStringList before = QDir(key == "r1" ? root() : trash).entryList(QDir::Dirs);

        EXPECT_EQ(tree->CreateNewFolder(), 0);
        EXPECT_EQ(QDir(key == "r1" ? root() : trash).entryList(QDir::Dirs), before);
        EXPECT_EQ(editor(), nullptr);
    }
}

TEST_F(zqTreeFolderOps, AFailedCreateAsksAndARetryThatWorksCounts)
{
    showOn(vol1 + "/a/b");
    auto acting = std::make_unique<ActingAnswerer>();
    // The service owns the answerer once it is installed, so this pointer is how the test reaches
    // it. It is good until the previous answerer is put back at the end.
    ActingAnswerer* answerer = acting.get();
    auto previous = platform::DialogService::install(std::move(acting));
    // Queued beforehand because the question is asked and answered inside CreateNewFolder, where
    // the test has no turn of its own.
    answerer->answerMessage(platform::vbRetry);
    // The folder is gone when the tree tries, and back when the user retries.
    QDir(vol1 + "/a/b").removeRecursively();
    answerer->meanwhile = [this] { folder("vol1/a/b"); };

    const qint32 result = tree->CreateNewFolder();

    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions().at(0).text, CreateFailure);
    EXPECT_EQ(answerer->questions().at(0).style, platform::vbRetryCancel + platform::vbCritical);
    EXPECT_EQ(result, 1) << "the retry's result";
    EXPECT_TRUE(QFileInfo(vol1 + "/a/b/Ny mappe").isDir());
    platform::DialogService::install(std::move(previous));
}

TEST_F(zqTreeFolderOps, AFailedCreateThatIsCancelledReturnsMinusOne)
{
    showOn(vol1 + "/a/b");
    QDir(vol1 + "/a/b").removeRecursively();
    answers->answerMessage(platform::vbCancel);

    // The results tell three outcomes apart: 1 for a folder made, 0 where none can be made, and -1
    // for a failure the user gave up on.
    EXPECT_EQ(tree->CreateNewFolder(), -1);
    EXPECT_EQ(answers->questions().size(), 1);
    EXPECT_EQ(node(vol1 + "/a/b/Ny mappe"), nullptr);
}

TEST_F(zqTreeFolderOps, DeleteMovesTheFolderToTheTrashAfterAskingAndSelectsTheNodeInstead)
{
    // The subfolder c shows that the content goes along to the trash, and d gives the selection a
    // sibling to move to.
    folder("vol1/a/b/c");
    folder("vol1/a/d");
    showOn(vol1 + "/a/b");
    answers->answerExec(platform::vbYes);

    tree->DeleteSelectedFolder();

    ASSERT_EQ(answers->questions().size(), 1);
    EXPECT_EQ(answers->questions().at(0).title, "Slett mappe");
    EXPECT_FALSE(exists(vol1 + "/a/b"));
    const QList<platform::TrashEntry> trashed = platform::TrashEntries();
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_EQ(trashed.at(0).originalPath, vol1 + "/a/b");
    EXPECT_TRUE(QFileInfo(trashed.at(0).filesPath() + "/c").isDir());
    EXPECT_EQ(node(vol1 + "/a/b"), nullptr);
    EXPECT_EQ(view().selectedKey(), vol1 + "/a/d");
    EXPECT_EQ(tree->Path(), vol1 + "/a/d");
    EXPECT_EQ(events,
              (QStringList{pathChange(vol1 + "/a/d", vol1 + "/a/b"), "NodeClick|" + vol1 + "/a/d|0"}));
}

TEST_F(zqTreeFolderOps, DeleteForGoodWithoutAskingLeavesTheTrashAlone)
{
    folder("vol1/a/b/c");
    showOn(vol1 + "/a/b");

    tree->DeleteSelectedFolder(true, true);

    EXPECT_TRUE(answers->questions().isEmpty());
    EXPECT_FALSE(exists(vol1 + "/a/b"));
    // The folder's absence alone would not tell removal from a move to the trash; the empty trash
    // does.
    EXPECT_EQ(platform::TrashCount(), 0);
    // b was the last folder in a, so the selection goes to the parent. In the test above the
    // sibling d took it.
    EXPECT_EQ(view().selectedKey(), vol1 + "/a");
    EXPECT_EQ(tree->Path(), vol1 + "/a");
}

TEST_F(zqTreeFolderOps, ADeleteTheUserDeclinesIsReportedAndChangesNothing)
{
    showOn(vol1 + "/a/b");
    answers->answerExec(platform::vbNo);

    tree->DeleteSelectedFolder();

    // The first question is the delete itself and the second the notice that it was called off,
    // which passes through the answerer too.
    ASSERT_EQ(answers->questions().size(), 2);
    EXPECT_EQ(answers->questions().at(1).text, "Sletting avbrutt.");
    EXPECT_EQ(answers->questions().at(1).style, platform::vbOKOnly);
    EXPECT_TRUE(exists(vol1 + "/a/b"));
    EXPECT_NE(node(vol1 + "/a/b"), nullptr);
    EXPECT_TRUE(events.isEmpty());
}

// After a right click the Path folder is the one under the click, while the selection went
// back: the folder deleted is the one that was checked, and never a volume.
TEST_F(zqTreeFolderOps, DeleteActsOnThePathFolderAndNeverOnAVolumeOrTheComputerRoot)
{
    showOn(vol1 + "/a");
    // Path is now z while the selection is a again, so a delete that went by the selection would
    // take the wrong folder.
    click(vol1 + "/z", Qt::RightButton);
    ASSERT_EQ(tree->Path(), vol1 + "/z");
    tree->DeleteSelectedFolder(true, true);
    EXPECT_FALSE(exists(vol1 + "/z"));
    EXPECT_TRUE(exists(vol1 + "/a"));

    for (const QString& key : {vol2, vol1, QStringLiteral("r1")}) {
        SCOPED_TRACE(key.toStdString());
        // Puts the selection on an ordinary folder before each right click, so a delete that fell
        // back on it would show as the loss of a/b.
        click(vol1 + "/a");
        click(key, Qt::RightButton);
        ASSERT_EQ(tree->Path(), key);
        tree->DeleteSelectedFolder(true, true);
        EXPECT_TRUE(QFileInfo(vol1 + "/a/b").isDir());
        EXPECT_TRUE(QFileInfo(vol2 + "/x").isDir());
        EXPECT_NE(node(key), nullptr);
    }
    EXPECT_TRUE(answers->questions().isEmpty());
}

TEST_F(zqTreeFolderOps, DeleteNeverActsOnTheRootFolder)
{
    // On disk a is an ordinary folder that could be deleted; its place as the tree's root is what
    // protects it.
    makeTree().setRootFolder(vol1 + "/a");
    showTree();

    tree->DeleteSelectedFolder(true, true);
    EXPECT_TRUE(QFileInfo(vol1 + "/a/b").isDir());
}

TEST_F(zqTreeFolderOps, RenamingByCaptionEditRenamesTheFolderOnDisk)
{
    makeTree().setAllowRenaming(true);
    showOn(vol1 + "/z");

    // The call returns false although the editor opens: it just starts the edit, and the folder is
    // renamed when the caption is confirmed.
    EXPECT_FALSE(tree->RenameSelectedFolder());
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(tree->InRenameModus());
    // Blanks at the ends are cut off and the one in the middle is kept, so "  ny z  " becomes "ny
    // z".
    typeCaption("  ny z  ");

    EXPECT_TRUE(QFileInfo(vol1 + "/ny z").isDir());
    EXPECT_FALSE(exists(vol1 + "/z"));
    EXPECT_EQ(node(vol1 + "/z"), nullptr);
    ASSERT_NE(node(vol1 + "/ny z"), nullptr);
    EXPECT_EQ(node(vol1 + "/ny z")->text(0), "ny z");
    EXPECT_EQ(view().selectedKey(), vol1 + "/ny z");
    EXPECT_EQ(tree->Path(), vol1 + "/ny z");
    EXPECT_FALSE(tree->InRenameModus());
    // The host learns the new path before it hears that the edit is done. No NodeClick comes,
    // since the same folder stays selected under its new name.
    EXPECT_EQ(events, (QStringList{"BeforeLabelEdit|0", pathChange(vol1 + "/ny z", vol1 + "/z"),
                                   "AfterLabelEdit|0|ny z"}));
}

TEST_F(zqTreeFolderOps, RenamingAFolderWithSubfoldersRebuildsAndKeepsItSelected)
{
    folder("vol1/a/b/c");
    makeTree().setAllowRenaming(true);
    showOn(vol1 + "/a");

    tree->RenameSelectedFolder();
    typeCaption("alfa");

    EXPECT_TRUE(QFileInfo(vol1 + "/alfa/b/c").isDir());
    // Keys are full paths, so renaming a folder changes the key of each node below it: vol1/a/b/c
    // has to become vol1/alfa/b/c.
    EXPECT_EQ(childKeys(vol1 + "/alfa"), QStringList{vol1 + "/alfa/b"});
    EXPECT_EQ(childKeys(vol1 + "/alfa/b"), QStringList{vol1 + "/alfa/b/c"});
    EXPECT_EQ(view().selectedKey(), vol1 + "/alfa");
    EXPECT_EQ(tree->Path(), vol1 + "/alfa");
}

TEST_F(zqTreeFolderOps, ANameThatIsEmptyUnsafeOrTakenKeepsTheOldCaption)
{
    const struct {
        const char* name;
        QString typed;
        bool told; // the user is told the name was refused
        int asked; // questions in all
    } cases[] = {
        {"empty", "", false, 0},
        {"blanks", "   ", false, 0},
        {"up and out", "../flyttet", true, 1},
        {"into a subfolder", "a/b", true, 1},
        {"dot", ".", true, 1},
        {"dot dot", "..", true, 1},
        {"NUL", QString("x") + QChar(u'\0') + "y", true, 1},
        // The shell's rename says why and is answered with a cancel.
        {"taken by another folder", "a", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree.reset();
        makeTree().setAllowRenaming(true);
        showOn(vol1 + "/z");
        // Questions pile up from round to round, so each round looks just at those asked after
        // this count.
        const int before = int(answers->questions().size());

        tree->RenameSelectedFolder();
        typeCaption(c.typed);

        EXPECT_TRUE(QFileInfo(vol1 + "/z").isDir());
        // Used as a path from vol1, "../flyttet" would lead out to the root, and "a/b" into the
        // existing b, where z could land as a/b/z. Neither may appear.
        EXPECT_FALSE(exists(root() + "/flyttet"));
        EXPECT_FALSE(exists(vol1 + "/a/b/z"));
        ASSERT_NE(node(vol1 + "/z"), nullptr);
        EXPECT_EQ(node(vol1 + "/z")->text(0), "z");
        EXPECT_EQ(tree->Path(), vol1 + "/z");
        // A refused name is still reported, with the blanks at its ends removed, so "   " leaves
        // the last field empty.
        EXPECT_EQ(eventsNamed("AfterLabelEdit"), QStringList{"AfterLabelEdit|1|" + c.typed.trimmed()});
        EXPECT_TRUE(eventsNamed("PathChange").isEmpty());
        const QList<platform::DialogQuestion> asked = answers->questions().mid(before);
        ASSERT_EQ(asked.size(), c.asked);
        if (c.told) {
            EXPECT_EQ(asked.at(0).text, "Navnet ble ikke endret, det inneholdt ugyldige karakterer.");
        }
    }
}

TEST_F(zqTreeFolderOps, AnEditLeftWithEscKeepsTheFolder)
{
    makeTree().setAllowRenaming(true);
    showOn(vol1 + "/z");
    tree->RenameSelectedFolder();
    ASSERT_NE(editor(), nullptr);
    editor()->setText("annet");
    QTest::keyClick(editor(), Qt::Key_Escape);

    EXPECT_TRUE(QFileInfo(vol1 + "/z").isDir());
    EXPECT_EQ(node(vol1 + "/z")->text(0), "z");
    EXPECT_FALSE(tree->InRenameModus());
    // An abandoned edit reports no text, although "annet" stood in the editor; a refused name is
    // reported with its text.
    EXPECT_EQ(eventsNamed("AfterLabelEdit"), QStringList{"AfterLabelEdit|1|"});
}

// A window closed while a caption is being edited takes the edit with it: the folder keeps
// its name, and the tree, half gone, is not asked to rename it.
TEST_F(zqTreeFolderOps, ATreeDestroyedDuringACaptionEditLeavesTheFolderAsItWas)
{
    makeTree().setAllowRenaming(true);
    showOn(vol1 + "/z");
    tree->RenameSelectedFolder();
    ASSERT_NE(editor(), nullptr);
    editor()->setText("annet");
    // Qt's item delegates commit an editor that loses the focus, and closing the window takes the
    // focus away, so the editor must have it for the test to cover that.
    editor()->setFocus();
    QCoreApplication::processEvents();

    tree.reset();
    // Runs what the destruction left in the event queue, so that a late rename would happen before
    // the checks.
    QCoreApplication::processEvents();

    EXPECT_TRUE(QFileInfo(vol1 + "/z").isDir());
    EXPECT_FALSE(exists(vol1 + "/annet"));
}

TEST_F(zqTreeFolderOps, CaptionsThatMayNotBeEditedAreRefusedAtOnce)
{
    for (const char* name : {"Desktop", "Documents", "Music"})
        folder(QStringLiteral("home/") + QLatin1String(name));
    useVolumes({volume(0, root(), "Test", platform::DriveType::Fixed)});
    // The first case is refused by the setting. The others have renaming allowed and are refused
    // for what the folder is.
    const struct {
        const char* name;
        QString key;
        bool allow;
    } cases[] = {
        {"renaming not allowed", root() + "/home/Music", false},
        {"a volume", root(), true},
        {"the computer root", "r1", true},
        {"the user's folder", home(), true},
        {"the desktop", home() + "/Desktop", true},
        {"the documents", home() + "/Documents", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree.reset();
        makeTree().setAllowRenaming(c.allow);
        tree->setGoToPath(home());
        showTree();
        click(c.key);
        events.clear();

        // Qt prints a warning when a view is told to edit an item and cannot, so an empty list
        // shows that the edit was stopped before that.
        const QtWarnings warnings;
        tree->RenameSelectedFolder();
        // F2 works on the view's current item, which is set directly here so that the second
        // attempt concerns the same node as the first.
        view().setCurrentItem(node(c.key));
        key(Qt::Key_F2);

        EXPECT_EQ(editor(), nullptr);
        EXPECT_FALSE(tree->InRenameModus());
        EXPECT_EQ(warnings.caught(), QStringList());
        // There are two attempts, the call and F2. With renaming allowed both are announced before
        // the refusal; without it just one is.
        EXPECT_EQ(eventsNamed("BeforeLabelEdit"), QStringList(c.allow ? 2 : 1, "BeforeLabelEdit|0"));
    }
}

TEST_F(zqTreeFolderOps, TheHostCanRefuseACaptionEdit)
{
    makeTree().setAllowRenaming(true);
    // The host refuses by setting cancel, and the reference carries that back to the tree before
    // an editor is opened.
    QObject::connect(tree.get(), &zqTree::BeforeLabelEdit, tree.get(), [](qint16& cancel) { cancel = 1; });
    showOn(vol1 + "/z");

    const QtWarnings warnings;
    tree->RenameSelectedFolder();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(tree->InRenameModus());
    EXPECT_EQ(warnings.caught(), QStringList()) << "no editor was started, so none failed";
}

// The watch is closed while a caption is edited, and open again once the edit ends or is
// refused before it starts.
TEST_F(zqTreeFolderOps, TheFolderIsWatchedAgainAfterEveryCaptionEdit)
{
    makeTree().setAllowRenaming(true);
    showTree();
    tree->setGoToPath(vol1);
    click(vol1);

    tree->RenameSelectedFolder(); // a volume: refused before it starts
    // A folder made directly on disk turns into a node while the watch is open, so this is the
    // probe used at each stage below.
    folder("vol1/ny1");
    tick();
    EXPECT_NE(node(vol1 + "/ny1"), nullptr);

    click(vol1 + "/z");
    tree->RenameSelectedFolder();
    folder("vol1/z/under-redigering");
    tick();
    EXPECT_EQ(node(vol1 + "/z/under-redigering"), nullptr) << "not watched while the caption is open";
    // Confirms the caption as it was, so the edit ends and the folder keeps its path for the last
    // probe.
    typeCaption("z");
    folder("vol1/z/etterpå");
    tick();
    EXPECT_NE(node(vol1 + "/z/etterpå"), nullptr);
}
