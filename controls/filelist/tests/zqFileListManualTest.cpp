/*
 * Checks a file list whose rows the host fills itself, and the calls that read, change, find,
 * select and remove rows. Tests start from an empty list in fill mode 1 or from ten ready rows;
 * two list a real folder instead, to compare counts and sizes. Two ways of counting meet here: the
 * list's own calls, such as GetFile, GetItem, ListSelect and RemoveFile, number rows from 1, while
 * rows(), column() and Selected() number them from 0. Row 4 in a call is therefore 3 in a
 * selection.
 */
#include "zqFileListTest.h"

#include "platform/files/Attributes.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>

namespace {

// Adds two starting points to the shared fixture: an empty manual list, and the same list with ten
// rows that need no files on disk.
class FileListManual : public FileListTest {
protected:
    zqFileList& manual(const std::function<void(zqFileList&)>& design = {})
    {
        return list([&](zqFileList& list) {
            list.setFillMode(1);
            // The design is optional, and calling an empty std::function throws, so it is tested
            // first. It runs after the fill mode is set and can therefore override it.
            if (design)
                design(list);
        });
    }

    // Ten rows "/d/f0" to "/d/f9" with ready texts.
    zqFileList& tenRows()
    {
        // Row numbers run one ahead of the names: row 1 is f0, row 4 is f3 and row 10 is f9.
        zqFileList& list = manual();
        for (int i = 0; i < 10; ++i)
            list.AddItem(QStringLiteral("/d/f%1").arg(i), "TXT", "1,00 kb.", "01.01.2020  10:00", "a");
        return list;
    }
};

TEST_F(FileListManual, AddFileReadsTheFileOrAddsNothing)
{
    const QString plain = file("a.txt", 1536);
    const QString hidden = file(".skjult.txt");
    const QString folderPath = subfolder("mappe");
    zqFileList& list = manual();

    list.AddFile(folder() + "finnes-ikke.txt");
    EXPECT_EQ(list.rows().count(), 0);

    // Colours are numbers with red in the lowest byte, so 255 is pure red. A hidden file ignores
    // the colour given here.
    list.AddFile(plain, 0, true, 255);
    list.AddFile(hidden, 0, true, 255);
    list.AddFile(folderPath);
    // "C:" is taken as a row although no such file is there, unlike the missing file above. It has
    // a name but no type, date or attributes. Its size, like the folder's, is 16 blanks, where a
    // listing gives a folder only one.
    list.AddFile("C:");
    ASSERT_EQ(list.rows().count(), 4);
    EXPECT_EQ(column(0), QStringList({"a.txt", ".skjult.txt", "mappe", "C:"}));
    EXPECT_EQ(column(1), QStringList({"TXT", "TXT", "Mappe", ""}));
    EXPECT_EQ(column(2),
              QStringList({"        1,50 kb.", "        0,00 kb.", QString(16, u' '), QString(16, u' ')}));
    EXPECT_EQ(column(3).at(3), "");
    EXPECT_EQ(column(4), QStringList({"a", "ah", "d", ""}));
    EXPECT_EQ(list.rows().colour(0), QColor(Qt::red));
    EXPECT_EQ(list.rows().colour(1), QColor(88, 113, 150)) << "a hidden file keeps the hidden colour";
    EXPECT_EQ(list.GetFile(1), plain);
    EXPECT_EQ(list.GetFile(4), "C:");
    EXPECT_TRUE(hasIcon(0)) << "the icons came with AutoRefresh";

    list.setShowFullPath(true);
    EXPECT_EQ(list.rows().text(0, 0), plain);
}

TEST_F(FileListManual, AddItemTakesTheHostsTexts)
{
    zqFileList& list = manual();
    // The result is false although the row is added, so it must not be read as a failure. The
    // texts are kept exactly as given, leading blanks included.
    EXPECT_FALSE(list.AddItem("/d/bilde.jpg", "JPEG-bilde", "  12,00 kb.", "02.03.2021  04:05", "a", 255));
    list.AddItem("/d/.skjult", "", "", "", "ah", 255);
    EXPECT_EQ(column(0), QStringList({"bilde.jpg", ".skjult"}));
    EXPECT_EQ(list.GetItem(1, 1), "JPEG-bilde");
    EXPECT_EQ(list.GetItem(2, 1), "  12,00 kb.");
    EXPECT_EQ(list.GetItem(3, 1), "02.03.2021  04:05");
    EXPECT_EQ(list.ItemColor(1), 255u);
    EXPECT_EQ(list.rows().colour(1), QColor(88, 113, 150));
    list.setItemColor(2, 0x00FF00);
    EXPECT_EQ(list.ItemColor(2), 0x00FF00u);
    // There is no third row, and asking for its colour gives 0 instead of failing.
    EXPECT_EQ(list.ItemColor(3), 0u);
}

// Rows added from facts show the texts the same facts give through AddItem, the name's bytes
// kept, and the rows of one folder after those of another.
TEST_F(FileListManual, AddItemsShowsTheTextsOfTheFacts)
{
    const qint64 tid = QDateTime(QDate(2021, 3, 2), QTime(4, 5)).toMSecsSinceEpoch();
    // The third name holds single bytes that are not valid UTF-8, so it must go through
    // DecodeFileName and back without loss. Its literal is split because a hex escape would
    // otherwise take the following b as one more digit.
    const QList<zqFileList::FoundFile> filer = {
        {"/d/bilde.jpg", "jpg", 12 * 1024, tid, platform::vbArchive, 2},
        {"/d/under/.skjult", "", 0, tid, platform::vbArchive | platform::vbHidden | platform::vbReadOnly, 2},
        {platform::DecodeFileName("/d/bl\xe5" "b\xe6r"), "", 1536, tid, platform::vbNormal, 2},
    };
    zqFileList& facts = manual();
    // This extra row shifts the others by one: row 2 here matches row 1 in the list built from
    // texts. That is why the loop compares rad with rad - 1, and rad - 1 with rad - 2 where rows
    // count from 0.
    facts.AddItem("/d/forst", "", "", "", "");
    facts.AddItems(filer.size(), [&](qsizetype i) { return filer.at(i); });
    ASSERT_EQ(facts.rows().count(), 4);
    zqFileList texts;
    texts.setFillMode(1);
    for (const zqFileList::FoundFile& fil : filer)
        texts.AddItem(fil.path, fil.type, zqFileListTexts::SizeText(fil.size, 2),
                      zqFileListTexts::DateText(fil.modified),
                      zqFileListTexts::AttributeText(fil.attributes));
    for (int rad = 2; rad <= 4; ++rad) {
        EXPECT_EQ(facts.GetItem(0, rad, true), texts.GetItem(0, rad - 1, true)) << rad;
        for (int kolonne = 0; kolonne <= 4; ++kolonne)
            EXPECT_EQ(facts.GetItem(kolonne, rad), texts.GetItem(kolonne, rad - 1)) << rad << " " << kolonne;
        EXPECT_EQ(facts.rows().colour(rad - 1), texts.rows().colour(rad - 2)) << rad;
    }
    EXPECT_EQ(facts.GetItem(2, 2).trimmed(), "12,00 kb.");
    EXPECT_EQ(facts.GetItem(4, 3), "ahr");
    EXPECT_EQ(platform::EncodeFileName(facts.GetItem(0, 4, true)), QByteArray("/d/bl\xe5" "b\xe6r"));
}

TEST_F(FileListManual, ChangeItemChecksColumnRowAndTag)
{
    zqFileList& list = tenRows();
    // Column 0 holds the name and its path together, so a new text without a tag is refused and
    // row 2 keeps "f1". Other columns need no tag. Column 5, row 0 and row 11 lie just outside the
    // list and give false.
    const struct {
        int column, row;
        QString text, tag;
        bool result;
    } cases[] = {
        {0, 1, "nytt", "/e/nytt", true}, {0, 2, "uten", "", false}, {2, 3, "5,00 kb.", "", true},
        {5, 1, "x", "", false},          {1, 0, "x", "", false},    {1, 11, "x", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.ChangeItem(c.column, c.row, c.text, c.tag), c.result) << c.column << " " << c.row;
    EXPECT_EQ(list.GetItem(0, 1), "nytt");
    EXPECT_EQ(list.GetFile(1), "/e/nytt");
    EXPECT_EQ(list.GetItem(0, 2), "f1");
    EXPECT_EQ(list.GetItem(2, 3), "5,00 kb.");
}

TEST_F(FileListManual, PathsOfRowsAndOfTheCurrentRow)
{
    zqFileList& list = tenRows();
    EXPECT_EQ(list.GetFile(0), "") << "no current row";
    EXPECT_EQ(list.GetSelectedIndex(), 0);
    // Selection and current row are separate: ListSelect() only marks, while ListFind() also moves
    // the current row, here to row 4.
    list.ListSelect(5);
    EXPECT_EQ(list.GetFile(0), "") << "marking a row leaves the current row";
    ASSERT_TRUE(list.ListFind("/d/f3"));
    // Index 0 means the current row for the path calls, but GetItem() gives an empty text for it.
    // Outside the list GetFile() answers "-1", while the name and folder calls answer with an
    // empty text, so a caller must test for both.
    const struct {
        int index;
        QString file, name, path, item0, item0WithPath;
    } cases[] = {
        {0, "/d/f3", "f3", "/d/", "", ""},
        {4, "/d/f3", "f3", "/d/", "f3", "/d/f3"},
        {10, "/d/f9", "f9", "/d/", "f9", "/d/f9"},
        {11, "-1", "", "", "", ""},
        {-1, "-1", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.GetFile(c.index), c.file) << c.index;
        EXPECT_EQ(list.GetFileName(c.index), c.name) << c.index;
        EXPECT_EQ(list.GetFilePath(c.index), c.path) << c.index;
        EXPECT_EQ(list.GetItem(0, c.index), c.item0) << c.index;
        EXPECT_EQ(list.GetItem(0, c.index, true), c.item0WithPath) << c.index;
    }
    EXPECT_EQ(list.GetSelectedIndex(), 4);
}

TEST_F(FileListManual, CountsOfFilesAndFoldersAfterAListing)
{
    file("a.txt");
    file("b.txt");
    subfolder("mappe");
    zqFileList& list = listed([](zqFileList& list) { list.setShowFolders(true); });
    // 0 counts all rows, 1 files and 2 folders; an unknown choice gives -1.
    const struct {
        int include, expected;
    } cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(list.GetCount(c.include), c.expected) << c.include;
}

TEST_F(FileListManual, SizesAddUpFromTheRows)
{
    zqFileList& list = manual();
    // Sizes are read back from the shown texts: 1,5 kb. is 1536 bytes and 2,5 kb. is 2560,
    // together 4096. Leading blanks do not matter, and an empty size adds nothing.
    list.AddItem("/d/a", "", "1,5 kb.", "", "");
    list.AddItem("/d/b", "", "    2,5 kb.", "", "");
    list.AddItem("/d/mappe", "Mappe", "", "", "d");
    EXPECT_EQ(list.GetCount(1), 2) << "rows with a size";
    EXPECT_EQ(list.GetCount(2), 1);

    // The text is input as well as output: a single blank on the way in means that no size is
    // wanted. With true as the last argument the size comes as a bare number of bytes, otherwise
    // formatted.
    QString blank = " ";
    EXPECT_EQ(list.GetCount(0, &blank), 3);
    EXPECT_EQ(blank, " ") << "a single blank asks for no size";
    QString bytes;
    list.GetCount(2, &bytes, true);
    EXPECT_EQ(bytes, "4096") << "the size of all rows, whatever Include says";
    QString text;
    list.GetCount(0, &text);
    EXPECT_EQ(text, platform::FormatByteSize(4096));

    list.ListSelect(2);
    QString selected;
    EXPECT_EQ(list.GetSelectedCount(&selected, true), 1);
    EXPECT_EQ(selected, "2560");
}

TEST_F(FileListManual, ListedSizesAddUpToTheirBytes)
{
    // Both files show as 0,98 kb., and adding those texts would give about 2007 bytes. A listed
    // row must therefore count with its exact size.
    file("a.bin", 1000);
    file("b.bin", 1001);
    zqFileList& list = listed();
    QString bytes;
    list.GetCount(0, &bytes, true);
    EXPECT_EQ(bytes, "2001") << "not the sum of the rounded texts";
}

TEST_F(FileListManual, ASizeTextThatIsNoNumberIsLoggedWithoutABox)
{
    // The answerer must be in place before the size is read, as it records any question put to the
    // user. The bad text is expected to leave a log entry and no question.
    platform::ScopedDialogAnswerer answers;
    zqFileList& list = manual();
    list.AddItem("/d/a", "", "mye", "", "");
    QString bytes;
    EXPECT_EQ(list.GetCount(0, &bytes, true), 1) << "the count stands";
    EXPECT_TRUE(answers->questions().isEmpty());
    EXPECT_TRUE(QString::fromUtf8(readFile(dataHome() + "/Brisna/ERROR_zqFileList.txt"))
                    .contains("Prosedyre: General_GetCount"));
}

TEST_F(FileListManual, SelectedPathsAsTheShellsFileList)
{
    zqFileList& list = tenRows();
    QString none;
    // The result is the number of selected rows less one, so none gives -1 and two give 1. The
    // text for none is still one null character.
    EXPECT_EQ(list.GetSelectedFilesString(none), -1);
    EXPECT_EQ(none, QString(QChar(0)));
    QStringList collection{"gammel"};
    EXPECT_EQ(list.GetSelectedFilesCollection(collection), -1);
    EXPECT_TRUE(collection.isEmpty());

    // The rows are marked in reverse, yet the paths come out in row order. Each path ends with a
    // null character and one more ends the list.
    list.ListSelect(5);
    list.ListSelect(2);
    QString files;
    EXPECT_EQ(list.GetSelectedFilesString(files), 1);
    EXPECT_EQ(files, QString("/d/f1") + QChar(0) + "/d/f4" + QChar(0) + QChar(0));
    EXPECT_EQ(list.GetSelectedFilesCollection(collection), 1);
    // The collection is emptied before it is filled, so a second call replaces the paths and does
    // not add to them.
    EXPECT_EQ(collection, QStringList({"/d/f1", "/d/f4"}));
    list.GetSelectedFilesCollection(collection, true);
    EXPECT_EQ(collection, QStringList({"f1", "f4"}));
}

TEST_F(FileListManual, RemovingSelectedRowsSelectsTheRowAfterThem)
{
    zqFileList& list = tenRows();
    for (int row : {3, 4, 5})
        list.ListSelect(row);
    // f2, f3 and f4 go, and f5 moves up from row 6 to row 3, where it becomes both selected and
    // current.
    list.RemoveSelectedFiles();
    EXPECT_EQ(list.rows().count(), 7);
    EXPECT_EQ(Selected(list), QList<int>({2}));
    EXPECT_EQ(list.GetFile(3), "/d/f5");
    EXPECT_EQ(list.GetSelectedIndex(), 3);
}

TEST_F(FileListManual, RemoveFileSelectsTheRowThatTakesItsPlace)
{
    const struct {
        int remove;
        bool selected, selectNext;
        QList<int> expected;
    } cases[] = {
        {4, true, true, {3}},  // the former row 5
        {10, true, true, {8}}, // the new last row
        {4, false, true, {}},  // an unselected row gives nothing to select
        {4, true, false, {}},
    };
    for (const auto& c : cases) {
        // Each case starts again from ten rows; otherwise the removals would add up and the count
        // of 9 would hold only once.
        zqFileList& list = tenRows();
        if (c.selected)
            list.ListSelect(c.remove);
        list.RemoveFile(c.remove, c.selectNext);
        EXPECT_EQ(list.rows().count(), 9);
        EXPECT_EQ(Selected(list), c.expected) << c.remove;
    }
}

TEST_F(FileListManual, FindingRowsByTheStartOfTheirPath)
{
    zqFileList& list = manual();
    for (const char* path : {"/data/b.txt", "/data/abc.txt", "/data/a.jpg", "/Data/a.txt"})
        list.AddItem(QString::fromLatin1(path), "", "", "", "");
    // The first row that starts with the text wins, so abc.txt in row 2 is found before a.jpg in
    // row 3. No match gives 0, which is never a row number.
    EXPECT_EQ(list.GetFileIndex("/data/a"), 2);
    EXPECT_EQ(list.GetFileIndex("/Data/a"), 4) << "paths keep their case";
    EXPECT_EQ(list.GetFileIndex("/annet"), 0);
    EXPECT_TRUE(list.ListFind("/data/a"));
    EXPECT_EQ(Selected(list), QList<int>({1}));
    EXPECT_FALSE(list.ListFind("/annet"));
    EXPECT_TRUE(list.ListItemExist("a.jpg"));
    EXPECT_FALSE(list.ListItemExist("A.JPG"));
}

TEST_F(FileListManual, SelectingNeedsAMultiSelectList)
{
    zqFileList& list = tenRows();
    EXPECT_FALSE(list.ListSelect(11));
    EXPECT_TRUE(list.ListSelectAll());
    EXPECT_EQ(Selected(list).size(), 10);
    // Taking row 2 out first shows that true inverts the selection: the nine marked rows are
    // cleared and only row 2 is left.
    EXPECT_TRUE(list.ListSelect(2, false));
    EXPECT_TRUE(list.ListSelectAll(true));
    EXPECT_EQ(Selected(list), QList<int>({1}));
    EXPECT_TRUE(list.ListSelectClear());
    EXPECT_TRUE(Selected(list).isEmpty());

    list.setMultiSelect(false);
    EXPECT_FALSE(list.ListSelect(3));
    EXPECT_FALSE(list.ListSelectAll());
    EXPECT_TRUE(Selected(list).isEmpty());
}

TEST_F(FileListManual, HitTestTakesTwips)
{
    zqFileList& list = tenRows();
    const QRect third = list.hWnd()->visualRect(list.rows().index(2, 0));
    // A pixel is 15 twips, so the pixel positions are multiplied before the call. The third row
    // answers 3, and the space below the last row answers 0.
    EXPECT_EQ(list.HitTest(float(third.center().x() * 15), float(third.center().y() * 15)), 3);
    EXPECT_EQ(list.HitTest(15, float((list.hWnd()->viewport()->height() - 2) * 15)), 0);
}

TEST_F(FileListManual, ClearRemovesEveryRow)
{
    zqFileList& list = tenRows();
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
