/*
 * Runs the tree over folders whose names hold bytes that are not valid UTF-8, and checks that
 * keys, paths, events and drags carry those bytes while captions show U+FFFD in their place. Setup
 * makes the folders before a tree is shown, so the first fill already meets them. Two of the names
 * share one caption, which lets the rename and delete tests prove that the tree acts on the node's
 * own folder and not on one looked up by its caption.
 */
#include "controls/tree/tests/zqTreeTestFixture.h"

#include "controls/filelist/DragFiles.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"

#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>

using platform::DecodeFileName;
using platform::DisplayName;

namespace {

// vol1 holds the Latin-1 folder "m\xf8" and, inside it, a folder for each name a user meets
// on old disks and archives; "m\xf8/bl\xe5b\xe6r.jpg" holds one more, "dyp".
class zqTreeNames : public zqTreeTesting::TreeTest {
protected:
    void SetUp() override
    {
        zqTreeTesting::TreeTest::SetUp();
        latinFolder = vol1 + u'/' + filejob_tests::HostileFolderName();
        platform::MakeFolder(latinFolder);
        for (const QString& name : filejob_tests::HostileNames())
            platform::MakeFolder(inLatinFolder(name));
        // This folder lies one level deeper than the other names, so that a subfolder with a
        // Latin-1 name has a child of its own to list.
        platform::MakeFolder(inLatinFolder(DecodeFileName("bl\345b\346r.jpg/dyp")));
    }

    QString inLatinFolder(const QString& name) const { return latinFolder + u'/' + name; }

    QLineEdit* editor() const { return view().captionEditor(); }

    QString latinFolder;
};

// Takes its own copy to sort, since the order in which folders are listed is not what these tests
// check. Duplicates stay, so two equal captions must still be matched by two.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

TEST_F(zqTreeNames, ALatinOneFolderShowsOpensAndListsItsSubfoldersByTheirBytes)
{
    showTree();
    ASSERT_NE(node(latinFolder), nullptr) << "filled under vol1 with its own bytes";
    // The lone byte F8 is no valid UTF-8 and shows as one U+FFFD. The node is still found by a key
    // that keeps the byte.
    EXPECT_EQ(node(latinFolder)->text(0), QStringLiteral(u"m\uFFFD"));

    node(vol1)->setExpanded(true);
    node(latinFolder)->setExpanded(true);
    QStringList keys;
    QStringList captions;
    for (const QString& name : filejob_tests::HostileNames()) {
        keys << inLatinFolder(name);
        captions << DisplayName(name);
    }
    EXPECT_EQ(Sorted(childKeys(latinFolder)), Sorted(keys)) << "every subfolder once, the twins both";
    EXPECT_EQ(Sorted(childCaptions(latinFolder)), Sorted(captions));
    EXPECT_EQ(childKeys(inLatinFolder(DecodeFileName("bl\345b\346r.jpg"))),
              QStringList{inLatinFolder(DecodeFileName("bl\345b\346r.jpg/dyp"))})
        << "the level ahead is filled inside it too";

    click(latinFolder);
    EXPECT_EQ(tree->Path(), latinFolder);
    // Field 1 of a recorded line is the new path: "PathChange|path|previous|shift".
    EXPECT_EQ(eventsNamed("PathChange").last().section(u'|', 1, 1), latinFolder);
    EXPECT_EQ(tree->CountElements(2), filejob_tests::HostileNames().size());
    EXPECT_EQ(tree->GetFullPath(), latinFolder);
    tick();
    EXPECT_EQ(view().selectedKey(), latinFolder) << "the watch finds the folder where it is";
}

TEST_F(zqTreeNames, TheWatchSeesANewLatinOneFolderAppear)
{
    showTree();
    tree->setGoToPath(vol1);
    click(vol1);
    // None of the bytes E6, F8 and E5 forms a valid sequence with the next, so the caption gets
    // three replacement characters, one for each byte.
    const QString arrived = vol1 + DecodeFileName("/ny \xe6\xf8\xe5");
    platform::MakeFolder(arrived);
    tick();
    ASSERT_NE(node(arrived), nullptr);
    EXPECT_EQ(node(arrived)->text(0), QStringLiteral(u"ny \uFFFD\uFFFD\uFFFD"));
    EXPECT_EQ(Sorted(childKeys(vol1)), Sorted({arrived, latinFolder}));
}

TEST_F(zqTreeNames, ANewFolderIsMadeInsideALatinOneFolderAndNamedThere)
{
    showTree();
    tree->setGoToPath(latinFolder);
    click(latinFolder);
    // The folder exists on disk under its default name before the caption editor is used. Typing a
    // name is therefore a rename, and the default name must be gone afterwards.
    ASSERT_EQ(tree->CreateNewFolder(), 1);
    EXPECT_TRUE(platform::IsFolderPath(inLatinFolder("Ny mappe")));
    EXPECT_NE(node(inLatinFolder("Ny mappe")), nullptr);

    ASSERT_NE(editor(), nullptr);
    editor()->setText(QString::fromUtf8("Bilder på ferie"));
    QTest::keyClick(editor(), Qt::Key_Return);
    // Lets work queued by the Return key finish before the disk and the path are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(platform::IsFolderPath(inLatinFolder(QString::fromUtf8("Bilder på ferie"))));
    EXPECT_FALSE(platform::PathExists(inLatinFolder("Ny mappe")));
    EXPECT_EQ(tree->Path(), inLatinFolder(QString::fromUtf8("Bilder på ferie")));
}

// A caption shows bytes that are not UTF-8 as U+FFFD; the folder renamed is the node's own.
TEST_F(zqTreeNames, RenamingByCaptionActsOnTheNodesFolderAlone)
{
    // The twins differ on disk: x and the byte FF, against x and EF BF BD, which is the UTF-8 form
    // of U+FFFD itself. Both show the same caption, so the caption cannot tell which folder is
    // meant.
    const QString latin = DecodeFileName("x\xff");
    const QString real = DecodeFileName("x\xef\xbf\xbd");
    const struct {
        const char* what;
        QString renamed;
        const char* typed; // nullptr: Enter on the caption as it is shown
        QString after;
    } cases[] = {
        {"the Latin-1 twin's caption left as shown", latin, nullptr, latin},
        {"the UTF-8 twin's caption left as shown", real, nullptr, real},
        {"a new name for the Latin-1 twin", latin, "nytt", "nytt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree reads the disk again, so no case inherits the nodes or the selection of the
        // one before.
        tree.reset();
        showTree();
        tree->setAllowRenaming(true);
        tree->setGoToPath(inLatinFolder(c.renamed));
        click(inLatinFolder(c.renamed));
        events.clear();
        tree->RenameSelectedFolder();
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->text(), QStringLiteral(u"x\uFFFD"));
        if (c.typed != nullptr)
            editor()->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(editor(), Qt::Key_Return);
        QCoreApplication::processEvents();

        // With the caption left as shown, the event still carries the node's real name: for the
        // Latin-1 twin x and the byte FF, not the U+FFFD that stood in the editor.
        EXPECT_EQ(eventsNamed("AfterLabelEdit"), QStringList{"AfterLabelEdit|0|" + c.after});
        EXPECT_TRUE(platform::IsFolderPath(inLatinFolder(c.after)));
        EXPECT_TRUE(platform::IsFolderPath(inLatinFolder(c.renamed == latin ? real : latin)))
            << "the twin stays";
        EXPECT_EQ(tree->Path(), inLatinFolder(c.after));
        // Gives the folder its first name back, so that the pair of twins is whole again after a
        // case that typed a new name.
        if (c.after != c.renamed)
            platform::RenamePath(inLatinFolder(c.after), inLatinFolder(c.renamed));
    }
}

TEST_F(zqTreeNames, ADraggedLatinOneFolderNamesItsBytes)
{
    makeTree().setOLEDragMode(1);
    QStringList read;
    QByteArray carried;
    QObject::connect(tree.get(), &zqTree::OLEStartDrag, tree.get(), [&](QMimeData* started, qint32&) {
        // The format is offered without data. The files read on the next line come from the
        // OLESetData handler below, which adds the key of the pressed node.
        started->setData("text/uri-list", QByteArray());
        read = DragFiles::Files(*started);
        carried = started->data("text/uri-list");
        // A drag runs its own event loop until it ends. The timer fires inside that loop and
        // cancels the drag, without which the test would wait for a drop.
        QTimer::singleShot(0, tree.get(), [] { QDrag::cancel(); });
    });
    QObject::connect(tree.get(), &zqTree::OLESetData, tree.get(), [&](QMimeData* asked, qint16&) {
        DragFiles::Add(*asked, {tree->GetMouseDownNode().Key});
    });
    showTree();
    tree->setGoToPath(vol1);

    dragFrom(latinFolder);

    EXPECT_EQ(read, QStringList{latinFolder});
    // The URI escapes the raw byte F8. A name turned into UTF-8 on the way would end in %C3%B8
    // instead.
    EXPECT_TRUE(carried.endsWith("/m%F8\r\n")) << carried.toStdString();
}

TEST_F(zqTreeNames, DeletingALatinOneFolderTakesItAndLeavesItsTwin)
{
    const QString latin = inLatinFolder(DecodeFileName("x\xff"));
    const QString real = inLatinFolder(DecodeFileName("x\xef\xbf\xbd"));
    showTree();
    tree->setGoToPath(latin);
    click(latin);

    tree->DeleteSelectedFolder(true, true);

    EXPECT_FALSE(platform::PathExists(latin));
    EXPECT_EQ(node(latin), nullptr);
    EXPECT_TRUE(platform::IsFolderPath(real));
    EXPECT_NE(node(real), nullptr);
    // The path was the deleted folder, so the tree has to move off it.
    EXPECT_NE(tree->Path(), latin);
}
