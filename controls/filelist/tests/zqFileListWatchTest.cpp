/*
 * Tests how a shown list follows its folder by looking at it again on a timer. The usual course is
 * to list the folder, change real files on disk, move the manual clock with tick() and compare the
 * rows; all changes made between two ticks are met by the same look. Files that are gone lose
 * their rows, changed ones get new texts, and new ones get rows at the end, though a manual list
 * gains none. The last test leaves the manual clock out and waits on the event loop.
 */
#include "platform/files/PathCodec.h"
#include "zqFileListTest.h"

#include "controls/KontrollTimer.h"
#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"

#include <QDir>

namespace {

// The watch's timer runs on a clock the test moves, so a tick comes exactly when asked;
// the changes are real ones in a temporary folder.
class FileListWatch : public FileListTest {
protected:
    void SetUp() override
    {
        FileListTest::SetUp();
        // No list exists yet at this point, so the timer of a list made later finds the test's
        // clock in place.
        clock_ = std::make_unique<ManuellKlokke>();
    }

    void TearDown() override
    {
        // The list and its timer go first, then the clock they ran on.
        FileListTest::TearDown();
        clock_.reset();
    }

    void tick() { clock_->advance(2000); }
    ManuellKlokke& clock() { return *clock_; }

    void files(const QStringList& names)
    {
        for (const QString& name : names)
            file(name);
    }

    static void grow(const QString& path, qint64 bytes)
    {
        // Appending keeps the old content, so the file grows by exactly this many bytes. They are
        // flushed when the QFile goes out of scope, before the caller's tick.
        QFile data(path);
        ASSERT_TRUE(data.open(QIODevice::Append));
        data.write(QByteArray(bytes, 'y'));
    }

private:
    std::unique_ptr<ManuellKlokke> clock_;
};

TEST_F(FileListWatch, ANewFileComesAtTheEndAtTheNextTickWithItsIcon)
{
    QStringList names;
    // The numbers are padded to two digits so that text order and number order agree, which makes
    // "f19.txt" the first row when descending.
    for (int i = 0; i < 20; ++i)
        names << QStringLiteral("f%1.txt").arg(i, 2, 10, QChar(u'0'));
    files(names);
    zqFileList& list = listed();
    clickHeader(list, 0);
    clickHeader(list, 0);
    ASSERT_EQ(column(0).first(), "f19.txt");

    file("aaa.txt");
    // 1999 ms and then 1 ms pin the interval to exactly 2000 ms.
    clock().advance(1999);
    EXPECT_EQ(list.rows().count(), 20) << "not before the tick";
    clock().advance(1);
    ASSERT_EQ(list.rows().count(), 21);
    EXPECT_EQ(column(0).last(), "aaa.txt") << "at the end, though the list was sorted";
    // GetFile() counts rows from 1 and hasIcon() from 0, so 21 and 20 are the same row.
    EXPECT_EQ(list.GetFile(21), folder() + "aaa.txt");
    EXPECT_TRUE(hasIcon(20));
    // A second look must recognise the row it added and not add it again.
    tick();
    EXPECT_EQ(list.rows().count(), 21) << "nothing changed since";
}

TEST_F(FileListWatch, TheWatchRestsWhileAutoUpdateIsOff)
{
    files({"a.txt"});
    zqFileList& list = listed();
    list.setAutoUpdate(false);
    file("b.txt");
    tick();
    EXPECT_EQ(column(0), QStringList({"a.txt"}));
    list.setAutoUpdate(true);
    // A single millisecond is enough, not a full interval, and the file made while the watch
    // rested is still found.
    clock().advance(1);
    EXPECT_EQ(column(0), QStringList({"a.txt", "b.txt"})) << "switched on, the next tick comes at once";
}

// Rows whose files went away take their selection with them: no row the user never chose
// becomes selected, and the current row keeps its place for the keyboard. The files a to e
// ("c" with a Latin-1 name), by row (from 1): the rows selected, the current row and the
// files removed; then the rows left, the rows selected (from 0) and the current row.
struct Leaving {
    const char* name;
    QList<int> selected;
    int current;
    // A plain "c" stands for the Latin-1 name, here and in left.
    QStringList removed;
    QStringList left;
    QList<int> selectedAfter;
    int currentAfter;
    // True fills the list with AddFile() instead of from a listing.
    bool manual;
};

const QString LatinC = platform::DecodeFileName("c\xe6.txt");

class FileListLeaving : public FileListWatch, public testing::WithParamInterface<Leaving> {};

TEST_P(FileListLeaving, SelectedRowsOfGoneFilesLeaveNoRowSelectedInTheirPlace)
{
    const Leaving& l = GetParam();
    const QStringList names = {"a.txt", "b.txt", LatinC, "d.txt", "e.txt"};
    files(names);
    // Inside its own initialiser the name list already means the new variable, so the fixture's
    // method needs this->.
    zqFileList& list = l.manual ? this->list([](zqFileList& list) { list.setFillMode(1); }) : listed();
    if (l.manual) {
        list.setPath(folder());
        // Added in the order of names, the rows get the same numbers as in a listing, so the table
        // holds for both kinds of list.
        for (const QString& name : names)
            list.AddFile(folder() + name);
    }
    // Making a row current in a Qt view normally selects it too, so this has to come before the
    // selection is cleared and set.
    list.hWnd()->setCurrentIndex(list.rows().index(l.current - 1, 0));
    list.ListSelectClear();
    for (const int row : l.selected)
        list.ListSelect(row);
    for (const QString& name : l.removed)
        platform::RemoveFile(folder() + (name == "c" ? LatinC : name));
    tick();
    QStringList left = column(0);
    left.replaceInStrings(LatinC, QStringLiteral("c"));
    EXPECT_EQ(left, l.left);
    EXPECT_EQ(Selected(list), l.selectedAfter);
    EXPECT_EQ(list.GetSelectedCount(), l.selectedAfter.size());
    // When the current row goes, the next one takes its place: with c and d.txt gone and d.txt
    // current at 4, e.txt is current at 3. After the last of five rows goes, none follows, and the
    // current row becomes 4.
    EXPECT_EQ(list.GetSelectedIndex(), l.currentAfter) << "the keyboard goes on from there";
}

// The lambda makes each case's name part of the test's name, so GoogleTest needs the names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    FileListWatch, FileListLeaving,
    testing::Values(
        Leaving{"TheSelectedCurrentRow", {3}, 3, {"c"}, {"a.txt", "b.txt", "d.txt", "e.txt"}, {}, 3, false},
        Leaving{"TwoSelectedRowsOfThree",
                {1, 3, 4},
                4,
                {"c", "d.txt"},
                {"a.txt", "b.txt", "e.txt"},
                {0},
                3,
                false},
        Leaving{"TheLastRow", {5}, 5, {"e.txt"}, {"a.txt", "b.txt", "c", "d.txt"}, {}, 4, false},
        Leaving{"ASelectedRowAboveTheCurrentOne",
                {2},
                4,
                {"b.txt"},
                {"a.txt", "c", "d.txt", "e.txt"},
                {},
                3,
                false},
        Leaving{"AnUnselectedRowKeepsTheOthersSelected",
                {1, 2},
                2,
                {"c"},
                {"a.txt", "b.txt", "d.txt", "e.txt"},
                {0, 1},
                2,
                false},
        Leaving{
            "TheRowCheckOfAManualList", {3}, 3, {"c"}, {"a.txt", "b.txt", "d.txt", "e.txt"}, {}, 3, true}),
    [](const testing::TestParamInfo<Leaving>& info) { return info.param.name; });

// The folder rows the watch adds or removes count as folders, not as files.
TEST_F(FileListWatch, TheCountsOfFilesAndFoldersFollowTheWatch)
{
    files({"a.txt", "b.txt"});
    subfolder("eldre");
    zqFileList& list = listed([](zqFileList& list) { list.setShowFolders(true); });
    // GetCount() gives files for 1, folders for 2 and both for 0. The test goes from 2 files and 1
    // folder to 3 and 2 (5 in all), then to 2 and 1 (3 in all).
    ASSERT_EQ(list.GetCount(1), 2);
    ASSERT_EQ(list.GetCount(2), 1);

    platform::MakeFolder(folder() + platform::DecodeFileName("ny\xe6"));
    file("c.txt");
    tick();
    EXPECT_EQ(list.GetCount(0), 5);
    EXPECT_EQ(list.GetCount(1), 3);
    EXPECT_EQ(list.GetCount(2), 2);

    QDir(folder() + "eldre").removeRecursively();
    platform::RemoveFile(folder() + "a.txt");
    tick();
    EXPECT_EQ(list.GetCount(0), 3);
    EXPECT_EQ(list.GetCount(1), 2);
    EXPECT_EQ(list.GetCount(2), 1);
}

TEST_F(FileListWatch, RenamesAndRemovalsWithAdditionsAreSeenInOneTick)
{
    // Both changes leave three files in the folder, so a watch that compared the number of entries
    // alone would miss them. A renamed file loses its old row and comes back at the end.
    const struct {
        const char* what;
        std::function<void(const QString&)> change;
        QStringList expected;
    } cases[] = {
        {"rename",
         [](const QString& f) { QFile::rename(f + "b.txt", f + "x.txt"); },
         {"a.txt", "c.txt", "x.txt"}},
        {"remove and add",
         [](const QString& f) {
             QFile::remove(f + "a.txt");
             // Opening for writing creates the empty file, and the temporary QFile closes it at
             // the end of the statement.
             QFile(f + "z.txt").open(QIODevice::WriteOnly);
         },
         {"b.txt", "c.txt", "z.txt"}},
    };
    for (const auto& c : cases) {
        // The folder starts afresh for each case. The clock stands still meanwhile, so the former
        // list sees nothing of it before listed() replaces it.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        files({"a.txt", "b.txt", "c.txt"});
        listed();
        c.change(folder());
        tick();
        EXPECT_EQ(column(0), c.expected) << c.what;
    }
}

TEST_F(FileListWatch, AGrowingFileShowsItsNewSizeAndChangedAttributes)
{
    const QString path = file("vokser.txt", 10);
    file("annen.txt");
    zqFileList& list = listed();
    ASSERT_EQ(list.GetItem(2, 2), "        0,01 kb.");
    // 10 and 2038 bytes make 2048, exactly 2,00 kb. The file is in row 2, after "annen.txt".
    grow(path, 2038);
    tick();
    EXPECT_EQ(list.GetItem(2, 2), "        2,00 kb.");

    // The size stays the same this time, so the tick has to notice the attributes by themselves.
    platform::SetAttr(path, platform::vbReadOnly | platform::vbArchive);
    tick();
    EXPECT_EQ(list.GetItem(4, 2), "ar");
}

// A file pasted or grown after the listing brings a longer size than the fitted column
// holds: a list that fits its columns fits them again, as a new listing would.
TEST_F(FileListWatch, AFittingListWidensItsColumnsForWhatTheWatchBrings)
{
    const QString path = file("liten.txt", 10);
    zqFileList& list = listed([](zqFileList& list) { list.setAutoColumnWidth(true); });
    const QList<int> before = {header(list)->sectionSize(1), header(list)->sectionSize(2)};
    const struct {
        const char* what;
        // The first file is about 198 kb and the grown one about 1976 kb, so each step brings a
        // longer figure than the one before.
        std::function<void()> change;
    } cases[] = {
        {"a new file", [this] { file("kopi av stor.bin", 202350); }},
        {"a file that grew", [&path] { grow(path, 2023500); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        tick();
        const QList<int> watched = {header(list)->sectionSize(1), header(list)->sectionSize(2)};
        // Fitting by hand must change nothing: if the watch had left a column too narrow, its
        // width would differ from the one noted above.
        list.AutoColWidth();
        EXPECT_EQ(watched, QList<int>({header(list)->sectionSize(1), header(list)->sectionSize(2)}));
    }
    EXPECT_GT(header(list)->sectionSize(2), before[1]) << "the sizes' column was widened";
}

TEST_F(FileListWatch, AFolderOfAHundredEntriesGetsNoNewRows)
{
    QStringList names;
    for (int i = 0; i < 100; ++i)
        names << QStringLiteral("f%1.txt").arg(i, 3, 10, QChar(u'0'));
    files(names);
    zqFileList& list = listed();
    file("ny.txt");
    // One file came and one went, so the folder holds 100 files at the tick. The removal leaves 99
    // rows, and the free place is not filled.
    QFile::remove(folder() + "f050.txt");
    tick();
    EXPECT_EQ(list.rows().count(), 99) << "the removal is seen, the addition is not";
    EXPECT_FALSE(list.ListItemExist("f050.txt"));
    EXPECT_FALSE(list.ListItemExist("ny.txt"));
}

TEST_F(FileListWatch, OnlyEntriesTheListingShowsAreAdded)
{
    const struct {
        bool showFolders;
        QStringList expected;
    } cases[] = {
        {false, {"a.jpg", "ny.jpg"}},
        {true, {"a.jpg", "mappe.jpg", "ny.jpg"}},
    };
    for (const auto& c : cases) {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        file("a.jpg");
        zqFileList& list = listed([&](zqFileList& list) {
            list.setPattern("*.jpg");
            list.setHideZOLKfiles(true);
            list.setShowFolders(c.showFolders);
        });
        // Only "ny.jpg" may get a row: "ny.txt" does not match the pattern, ".skjult.jpg" matches
        // but is a hidden file, and "x.jpg.ZOLK" has the ending that is switched off.
        files({"ny.txt", ".skjult.jpg", "x.jpg.ZOLK", "ny.jpg"});
        subfolder("mappe.jpg");
        tick();
        EXPECT_EQ(column(0), c.expected) << c.showFolders;
        if (c.showFolders) {
            EXPECT_EQ(list.GetItem(1, 2), "Mappe") << "a folder row";
            // The size text of a folder is a single space, not an empty string.
            EXPECT_EQ(list.GetItem(2, 2), " ");
        }
    }
}

TEST_F(FileListWatch, ALocalizedFolderKeepsItsOneRow)
{
    // An ASSERT in a helper ends just the helper, so this wrapper is needed to stop the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(setDocumentsFolder());
    subfolder("Documents");
    listed([](zqFileList& list) {
        list.setShowFolders(true);
        list.setShowLocaleName(true);
    });
    ASSERT_EQ(column(0), QStringList({"Dokumenter"}));
    file("ny.txt");
    // The row shows "Dokumenter" while the disk says "Documents". A watch that compared shown
    // texts would take the folder for a new one here.
    tick();
    EXPECT_EQ(column(0), QStringList({"Dokumenter", "ny.txt"}));
}

TEST_F(FileListWatch, AManualListOnlyLosesAndRefreshesRows)
{
    const QString a = file("a.txt");
    const QString b = file("b.txt", 10);
    zqFileList& list = this->list([](zqFileList& list) { list.setFillMode(1); });
    list.setPath(folder());
    list.AddFile(a);
    list.AddFile(b);
    // One tick meets three changes: a.txt loses its row, b.txt grows to 2048 bytes and moves up to
    // row 1, and c.txt is left out because the host did not add it.
    QFile::remove(a);
    grow(b, 2038);
    file("c.txt");
    tick();
    EXPECT_EQ(column(0), QStringList({"b.txt"}));
    EXPECT_EQ(list.GetItem(2, 1), "        2,00 kb.");
}

TEST_F(FileListWatch, AFolderThatGoesEmptiesTheList)
{
    files({"a.txt", "b.txt"});
    zqFileList& list = listed();
    QDir(folder()).removeRecursively();
    tick();
    EXPECT_EQ(list.rows().count(), 0);
    // The folder is still missing at the second tick, which must bring no rows back.
    tick();
    EXPECT_EQ(list.rows().count(), 0);
}

// The same on the event loop's own clock: the new row comes within about two seconds.
using FileListWatchOnTheEventLoop = FileListTest;

TEST_F(FileListWatchOnTheEventLoop, ANewFileShowsUpByItself)
{
    file("a.txt");
    zqFileList& list = listed();
    file("b.txt");
    // qWaitFor() runs the event loop and returns as soon as the row is there; 5000 ms leaves room
    // for a slow machine beyond the interval of two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.rows().count() == 2; }, 5000));
}

} // namespace
