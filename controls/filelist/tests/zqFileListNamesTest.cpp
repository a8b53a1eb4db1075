/*
 * Runs the file list over names whose bytes may be no valid text, through a listing, a manual
 * fill, a rename in the label editor and the folder watch. The fixture stores in each hostile file
 * the bytes of its own name, so comparing contentOf() with EncodeFileName() tells which file now
 * sits under a name. Two forms of a name are kept apart: the decoded one, which still leads to the
 * file, and DisplayName(), which the user sees. The folder is filled in SetUp(), before a test
 * makes its list.
 */
#include "zqFileListTest.h"

#include "controls/KontrollTimer.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"

#include <QLineEdit>

using platform::DecodeFileName;
using platform::DisplayName;
using platform::EncodeFileName;

namespace {

// A folder of the names a user meets on old disks and archives, each file holding its own
// name's bytes, so that a file can tell which name it was written under.
class FileListNames : public FileListTest {
protected:
    void SetUp() override
    {
        FileListTest::SetUp();
        // The clock has to stand before a test makes its list, so that the watch's timer runs on
        // it from the start.
        clock_ = std::make_unique<ManuellKlokke>();
        for (const QString& name : filejob_tests::HostileNames())
            platform::WriteFileAtomically(folder() + name, EncodeFileName(name));
        platform::MakeFolder(folder() + filejob_tests::HostileFolderName());
    }

    void TearDown() override
    {
        // The base class destroys the list here, so the clock outlives the timer that runs on it.
        FileListTest::TearDown();
        clock_.reset();
    }

    static QStringList AllNames()
    {
        // The folder comes last; AFileAddedByPathKeepsItsBytes adds the names in this order and
        // expects the rows to follow it.
        return filejob_tests::HostileNames() << filejob_tests::HostileFolderName();
    }

    zqFileList& listedWithFolders()
    {
        return listed([](zqFileList& list) { list.setShowFolders(true); });
    }

    // The row (from 1) whose path is the folder and the name; 0 when none is.
    static qint32 RowOf(const zqFileList& list, const QString& path)
    {
        // The search goes by path and not by shown text, since two different names can look the
        // same.
        for (qint32 row = 1; row <= list.rows().count(); ++row) {
            if (list.GetFile(row) == path)
                return row;
        }
        return 0;
    }

    static QString Shown(const zqFileList& list, qint32 row)
    {
        return list.rows().data(list.rows().index(row - 1, 0), Qt::DisplayRole).toString();
    }

    QByteArray contentOf(const QString& name) const { return platform::ReadWholeFile(folder() + name); }

    // 2000 ms is one full interval of the watch.
    void tick() { clock_->advance(2000); }

private:
    std::unique_ptr<ManuellKlokke> clock_;
};

TEST_F(FileListNames, EveryNameIsListedOnceAndShownWithReplacementMarks)
{
    zqFileList& list = listedWithFolders();
    // With every name found below, an equal count leaves no room for a doubled or stray row.
    ASSERT_EQ(list.rows().count(), AllNames().size());
    for (const QString& name : AllNames()) {
        SCOPED_TRACE(DisplayName(name).toStdString());
        const qint32 row = RowOf(list, folder() + name);
        ASSERT_NE(row, 0) << "listed under its own bytes";
        EXPECT_EQ(list.GetFileName(row), name);
        EXPECT_EQ(list.GetItem(0, row), name) << "the host gets the name it can act on";
        EXPECT_EQ(Shown(list, row), DisplayName(name));
        EXPECT_FALSE(platform::HasEscapedBytes(Shown(list, row)));
    }
    const qint32 folderRow = RowOf(list, folder() + filejob_tests::HostileFolderName());
    EXPECT_EQ(folderRow, 1) << "the Latin-1 folder is listed as a folder, first";
    EXPECT_EQ(list.GetCount(2), 1);
    // The name is 10 bytes long and the file holds just those bytes, hence the size of 10 below.
    const QString latin1 = DecodeFileName("bl\345b\346r.jpg");
    EXPECT_EQ(list.GetItem(2, RowOf(list, folder() + latin1)), zqFileListTexts::SizeText(10, 2))
        << "its size is read from the file itself";

    // The twins look alike and stay two rows, each for its own file.
    const qint32 latin = RowOf(list, folder() + DecodeFileName("x\xff"));
    // These three bytes are the UTF-8 form of U+FFFD, the very mark shown for the lone byte ff, so
    // both names read as x and one mark.
    const qint32 real = RowOf(list, folder() + DecodeFileName("x\xef\xbf\xbd"));
    EXPECT_EQ(Shown(list, latin), Shown(list, real));
    EXPECT_NE(latin, real);
}

TEST_F(FileListNames, AFileAddedByPathKeepsItsBytes)
{
    zqFileList& list = listed([](zqFileList& list) { list.setFillMode(1); });
    for (const QString& name : AllNames())
        list.AddFile(folder() + name);
    ASSERT_EQ(list.rows().count(), AllNames().size()) << "every file is found by its bytes";
    for (qint32 row = 1; row <= list.rows().count(); ++row)
        EXPECT_EQ(list.GetFile(row), folder() + AllNames().at(row - 1));
    // Row 7 is the seventh name added, so this check depends on the order of HostileNames().
    EXPECT_EQ(list.GetItem(2, 7), zqFileListTexts::SizeText(255, 2)) << "the 255-byte name's file";
}

// The host renames the file of the edited row, as the file manager does.
TEST_F(FileListNames, ARenameThroughTheListActsOnItsRowsFileAlone)
{
    const QString latin = DecodeFileName("x\xff");
    const QString real = DecodeFileName("x\xef\xbf\xbd");
    const struct {
        const char* what;
        QString edited;
        const char* typed; // nullptr: Enter on the text as it is shown
        QString after;
    } cases[] = {
        {"a new name for the Latin-1 twin", latin, "nytt.txt", "nytt.txt"},
        {"a new name for the UTF-8 twin", real, "nytt.txt", "nytt.txt"},
        {"the Latin-1 twin's text left as shown", latin, nullptr, latin},
        {"the UTF-8 twin's text left as shown", real, nullptr, real},
        {"a Latin-1 name", DecodeFileName("bl\345b\346r.jpg"), "blåbær.jpg", "blåbær.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh list for each case starts from the folder as the case before put it back.
        zqFileList& list = listed();
        QStringList handed;
        QObject::connect(&list, &zqFileList::AfterLabelEdit, [&](qint16&, QString& newString) {
            handed << newString;
            // GetFile() must still give the old path while the signal runs. If the text was left
            // as shown, newString is the row's real name, and the file is renamed onto itself.
            platform::RenamePath(list.GetFile(), list.GetFilePath() + newString);
        });
        ASSERT_TRUE(list.ListFind(folder() + c.edited));
        list.StartLabelEdit();
        auto* editor = list.hWnd()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), DisplayName(c.edited));
        if (c.typed != nullptr)
            editor->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's item delegates queue the commit on Enter, so events must run before the results are
        // checked.
        QCoreApplication::processEvents();

        EXPECT_EQ(handed, QStringList{c.after});
        EXPECT_EQ(contentOf(c.after), EncodeFileName(c.edited)) << "the edited row's file has the name";
        // A name that is neither twin gets latin here, which its rename must leave alone as well.
        const QString twin = c.edited == latin ? real : latin;
        EXPECT_EQ(contentOf(twin), EncodeFileName(twin)) << "its twin is untouched";
        if (c.after != c.edited) {
            EXPECT_FALSE(platform::PathExists(folder() + c.edited));
            // The old name is put back, as the later cases need all the files.
            platform::RenamePath(folder() + c.after, folder() + c.edited);
        }
    }
}

TEST_F(FileListNames, TheWatchSeesSuchNamesComeAndGoEachOnItsOwnRow)
{
    zqFileList& list = listed();
    const QString latin = DecodeFileName("x\xff");
    const QString real = DecodeFileName("x\xef\xbf\xbd");
    const QString arrived = DecodeFileName("ny \xe6\xf8\xe5.txt");

    platform::RemoveFile(list.GetFile(RowOf(list, folder() + latin)));
    platform::WriteFileAtomically(folder() + arrived, "ny");
    tick();

    EXPECT_EQ(RowOf(list, folder() + latin), 0) << "the deleted file's row is gone";
    EXPECT_NE(RowOf(list, folder() + real), 0) << "its twin's row stays";
    EXPECT_EQ(contentOf(real), EncodeFileName(real));
    const qint32 row = RowOf(list, folder() + arrived);
    ASSERT_NE(row, 0) << "the new file has a row under its own bytes";
    EXPECT_EQ(Shown(list, row), QStringLiteral(u"ny \uFFFD\uFFFD\uFFFD.txt"));
    // One file went and one came, and the hostile folder is not counted because this list shows no
    // folders.
    EXPECT_EQ(list.rows().count(), filejob_tests::HostileNames().size());
}

} // namespace
