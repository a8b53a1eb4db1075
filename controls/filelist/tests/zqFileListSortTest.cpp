/*
 * Checks the order of the rows after header clicks, after the host's calls to SortColumn2() and
 * SortColumn(), and after a new listing. The tests make real files whose names, sizes and dates
 * lead to different orders, then compare column(0) with the expected names and, in many cases,
 * Arrow() with the expected header arrow. Columns count from 0 in clicks and sort calls (0 the
 * name, 2 the size, 3 the date), but from 1 in the Index that ColumnClick carries. Header clicks
 * keep folders ahead of files, while a direct sort call may place them elsewhere.
 */
#include "zqFileListTest.h"

namespace {

class FileListSort : public FileListTest {
protected:
    // Three files whose size order differs from their name order, and two folders.
    zqFileList& listedWithFolders(const std::function<void(zqFileList&)>& design = {})
    {
        // By name the files run liten, midt, stor; by size midt (10), stor (1000), liten (5000).
        // The folders differ in case, so a sort that heeded case would put "Mappe B" first.
        subfolder("Mappe B");
        subfolder("mappe a");
        file("liten.bin", 5000);
        file("midt.bin", 10);
        file("stor.bin", 1000);
        return listed([&](zqFileList& list) {
            list.setShowFolders(true);
            if (design)
                design(list);
        });
    }
};

TEST_F(FileListSort, HeaderClicksAlternateAndAnotherHeaderStartsAscending)
{
    const struct {
        const char* name;
        qint64 size;
    } files[] = {{"A.txt", 10240},   {"b.txt", 9216},   {"c.txt", 100}, {"Zeta.txt", 2000},
                 {"Æble.txt", 1024}, {"ås.txt", 50000}, {"øre.txt", 0}};
    for (const auto& f : files)
        file(QString::fromUtf8(f.name), f.size);
    zqFileList& list = listed();
    QList<QStringList> seenAtClick;
    QList<int> clicked;
    QObject::connect(&list, &zqFileList::ColumnClick, [&](const zqFileListColumnHeader& header) {
        clicked << header.Index;
        // Read inside the handler, the column still has the order from before the click's sort.
        seenAtClick << column(0);
    });

    // Case does not count, so "Zeta.txt" comes after "c.txt", and Æ, ø and å follow z as in the
    // Norwegian alphabet.
    const QStringList byName = {"A.txt", "b.txt", "c.txt", "Zeta.txt", "Æble.txt", "øre.txt", "ås.txt"};
    // The sizes run 0, 100, 1024, 2000, 9216, 10240, 50000. 9216 comes before 10240, so it is the
    // amount that counts and not the first digit.
    const QStringList bySize = {"øre.txt", "c.txt", "Æble.txt", "Zeta.txt", "b.txt", "A.txt", "ås.txt"};
    QStringList byNameDown = byName;
    std::reverse(byNameDown.begin(), byNameDown.end());
    QStringList bySizeDown = bySize;
    std::reverse(bySizeDown.begin(), bySizeDown.end());
    // A second click on the same column turns the order over, and a change of column starts
    // ascending. The last click returns to the name column, which was left descending, and gets
    // ascending again.
    const struct {
        int column;
        QStringList expected;
        bool down;
    } clicks[] = {
        {0, byName, false},    {0, byNameDown, true}, {2, bySize, false},
        {2, bySizeDown, true}, {2, bySize, false},    {0, byName, false},
    };
    QStringList before = column(0);
    for (const auto& c : clicks) {
        clickHeader(list, c.column);
        EXPECT_EQ(column(0), c.expected) << "column " << c.column;
        EXPECT_EQ(Arrow(list), std::make_pair(c.column, c.down));
        EXPECT_EQ(seenAtClick.last(), before) << "ColumnClick comes before the sort";
        before = column(0);
    }
    EXPECT_EQ(clicked, QList<int>({1, 1, 3, 3, 3, 1}));
}

TEST_F(FileListSort, DatesSortByYearMonthDayHourAndMinute)
{
    // Sorted by their shown text the dates would give b, a, d, c, since "01.02.2021" comes before
    // "02.01.2022". By time they give d, c, b, a, where c and d share a day and differ in the
    // hour.
    const struct {
        const char* name;
        QDateTime time;
    } files[] = {{"a.txt", {{2022, 1, 2}, {8, 0}}},
                 {"b.txt", {{2021, 2, 1}, {12, 0}}},
                 {"c.txt", {{2020, 6, 15}, {13, 5}}},
                 {"d.txt", {{2020, 6, 15}, {9, 30}}}};
    for (const auto& f : files)
        setModified(file(QString::fromLatin1(f.name)), f.time);
    zqFileList& list = listed();
    clickHeader(list, 3);
    EXPECT_EQ(column(0), QStringList({"d.txt", "c.txt", "b.txt", "a.txt"}));
    EXPECT_EQ(column(3), QStringList({"15.06.2020  09:30", "15.06.2020  13:05", "01.02.2021  12:00",
                                      "02.01.2022  08:00"}))
        << "the dates show their display form";
    clickHeader(list, 3);
    EXPECT_EQ(column(0), QStringList({"a.txt", "b.txt", "c.txt", "d.txt"}));
}

TEST_F(FileListSort, FoldersStayFirstWithTheirSelectionAndColours)
{
    zqFileList& list = listedWithFolders();
    ASSERT_EQ(column(0), QStringList({"mappe a", "Mappe B", "liten.bin", "midt.bin", "stor.bin"}));
    // Rows count from 1 here: 2 is "Mappe B", 5 is "stor.bin" and 4, which gets the colour, is
    // "midt.bin". Clearing first leaves just the two chosen rows selected.
    list.ListSelectClear();
    list.ListSelect(2);
    list.ListSelect(5);
    list.setItemColor(4, 255);
    // A sort by size leaves the folders in name order in both directions; the name column
    // descending turns them over among themselves too.
    const struct {
        int column;
        QStringList expected;
    } clicks[] = {
        {2, {"mappe a", "Mappe B", "midt.bin", "stor.bin", "liten.bin"}},
        {2, {"mappe a", "Mappe B", "liten.bin", "stor.bin", "midt.bin"}},
        {0, {"mappe a", "Mappe B", "liten.bin", "midt.bin", "stor.bin"}},
        {0, {"Mappe B", "mappe a", "stor.bin", "midt.bin", "liten.bin"}},
    };
    for (const auto& c : clicks) {
        clickHeader(list, c.column);
        ASSERT_EQ(column(0), c.expected) << "column " << c.column;
        QStringList selected;
        // Selected() counts from 0, as column() does, so its rows index the names directly.
        for (const int row : Selected(list))
            selected << column(0).at(row);
        EXPECT_EQ(selected, QStringList({"Mappe B", "stor.bin"}));
        const int midt = int(column(0).indexOf("midt.bin"));
        EXPECT_EQ(list.rows().colour(midt), QColor(Qt::red)) << "the host's colour stays";
    }
}

TEST_F(FileListSort, SortColumn2TakesADirectionOrKeepsThePresentOne)
{
    zqFileList& list = listedWithFolders();
    int clicks = 0;
    QObject::connect(&list, &zqFileList::ColumnClick, [&](const zqFileListColumnHeader&) { ++clicks; });

    list.SortColumn2(0, 1);
    EXPECT_EQ(column(0), QStringList({"Mappe B", "mappe a", "stor.bin", "midt.bin", "liten.bin"}));
    EXPECT_EQ(Arrow(list), std::make_pair(0, true));

    // 5 is neither 0 (ascending) nor 1 (descending), so the descending order of the call before is
    // kept. The folders' sizes are equal, and they stay in the order the name sort gave them.
    list.SortColumn2(2, 5);
    EXPECT_EQ(column(0), QStringList({"liten.bin", "stor.bin", "midt.bin", "Mappe B", "mappe a"}))
        << "descending by size as before, the folders' blank sizes last";
    EXPECT_EQ(Arrow(list), std::make_pair(0, true)) << "the arrow stays";

    // An explicit direction moves the arrow to the sorted column, which the call with 5 did not
    // do.
    list.SortColumn2(2, 0);
    EXPECT_EQ(column(0), QStringList({"Mappe B", "mappe a", "midt.bin", "stor.bin", "liten.bin"}));
    EXPECT_EQ(Arrow(list), std::make_pair(2, false));
    EXPECT_EQ(clicks, 0) << "SortColumn2 raises no ColumnClick";
}

TEST_F(FileListSort, SortColumnSortsThePresentRowsOrListsAgainForFoldersByName)
{
    zqFileList& list = listedWithFolders();
    // Made after the listing, this file has no row yet; it shows which of the two calls below
    // reads the folder again.
    file("aaa.txt");
    list.SortColumn(0, 1);
    EXPECT_EQ(column(0), QStringList({"stor.bin", "midt.bin", "Mappe B", "mappe a", "liten.bin"}))
        << "no folders first";
    list.SortColumn(0, 0);
    EXPECT_EQ(column(0), QStringList({"mappe a", "Mappe B", "aaa.txt", "liten.bin", "midt.bin", "stor.bin"}))
        << "listed anew";
    EXPECT_EQ(Arrow(list), std::make_pair(0, false));
}

TEST_F(FileListSort, AListingKeepsItsSortAndADateSortItsDirection)
{
    // The three orders all differ: by name a, b, c; by size b (10), c (200), a (3000); by date c
    // (2001), a (2002), b (2003).
    setModified(file("b.txt", 10), QDateTime(QDate(2003, 1, 1), QTime(1, 0)));
    setModified(file("a.txt", 3000), QDateTime(QDate(2002, 1, 1), QTime(1, 0)));
    setModified(file("c.txt", 200), QDateTime(QDate(2001, 1, 1), QTime(1, 0)));
    zqFileList& list = listed();
    QStringList seen;
    QObject::connect(&list, &zqFileList::ColumnClick, [&](const zqFileListColumnHeader& header) {
        seen << QStringLiteral("ColumnClick %1").arg(header.Index);
    });
    QObject::connect(&list, &zqFileList::PathChange, [&] { seen << "PathChange"; });

    clickHeader(list, 2);
    list.Refresh();
    EXPECT_EQ(column(0), QStringList({"b.txt", "c.txt", "a.txt"})) << "still by size";

    clickHeader(list, 3);
    const QStringList oldestFirst = {"c.txt", "a.txt", "b.txt"};
    ASSERT_EQ(column(0), oldestFirst);
    // The header click has itself raised ColumnClick, so the record is emptied to leave what
    // Refresh() raises.
    seen.clear();
    list.Refresh();
    EXPECT_EQ(seen, QStringList({"ColumnClick 4"}));
    EXPECT_EQ(column(0), oldestFirst) << "a date sort keeps its direction";
    EXPECT_EQ(Arrow(list), std::make_pair(3, false));

    clickHeader(list, 3);
    const QStringList newestFirst = {"b.txt", "a.txt", "c.txt"};
    EXPECT_EQ(column(0), newestFirst) << "the next click turns it over";
    seen.clear();
    // Without its trailing slash the path still means the same folder. The listing is sorted again
    // first, and PathChange comes after it.
    list.setPath(folder().chopped(1));
    EXPECT_EQ(seen, QStringList({"ColumnClick 4", "PathChange"}));
    EXPECT_EQ(column(0), newestFirst);
    EXPECT_EQ(Arrow(list), std::make_pair(3, true));
}

// With the subfolders listed, a sort keeps the folders first and switches the sorted flag
// off; the order chosen still outlives a new listing, of the same folder (F5) or another,
// and the rows follow the arrow that stays on its column.
TEST_F(FileListSort, WithFoldersListedTheChosenOrderOutlivesANewListing)
{
    // listedWithFolders() asks for this folder again in each case; mkpath() accepts one that
    // exists, so the files put in it here stay.
    const QString annen = subfolder("mappe a");
    file("mappe a/s.bin", 300);
    file("mappe a/t.bin", 2);
    subfolder("mappe a/z");
    const struct {
        const char* what;
        std::function<void(zqFileList&)> sort;
        QStringList here;
        QStringList there;
        std::pair<int, bool> arrow;
    } cases[] = {
        {"the size header",
         [](zqFileList& list) { clickHeader(list, 2); },
         {"mappe a", "Mappe B", "midt.bin", "stor.bin", "liten.bin"},
         {"z", "t.bin", "s.bin"},
         {2, false}},
        {"the size header twice",
         [](zqFileList& list) {
             clickHeader(list, 2);
             clickHeader(list, 2);
         },
         {"mappe a", "Mappe B", "liten.bin", "stor.bin", "midt.bin"},
         {"z", "s.bin", "t.bin"},
         {2, true}},
        {"the name header twice",
         [](zqFileList& list) {
             clickHeader(list, 0);
             clickHeader(list, 0);
         },
         {"Mappe B", "mappe a", "stor.bin", "midt.bin", "liten.bin"},
         {"z", "t.bin", "s.bin"},
         {0, true}},
        {"the host's sort by size",
         [](zqFileList& list) { list.SortColumn2(2, 0); },
         {"mappe a", "Mappe B", "midt.bin", "stor.bin", "liten.bin"},
         {"z", "t.bin", "s.bin"},
         {2, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zqFileList& list = listedWithFolders();
        c.sort(list);
        ASSERT_EQ(column(0), c.here);
        // The same folder is listed again before the change to another, so order and arrow have to
        // last through two listings in a row.
        list.Refresh();
        EXPECT_EQ(column(0), c.here) << "F5";
        EXPECT_EQ(Arrow(list), c.arrow) << "F5";
        list.setPath(annen);
        EXPECT_EQ(column(0), c.there) << "another folder";
        EXPECT_EQ(Arrow(list), c.arrow) << "another folder";
    }
}

// The texts a host gives are what the rows sort by; the row check that follows the sort
// then shows what the files hold.
TEST_F(FileListSort, TheHostsTextsSortByWhatTheyRead)
{
    const QString en = file("en");
    const QString to = file("to");
    const QString tre = file("tre");
    // Types compare without case: a, B, c gives to, en, tre. The empty size comes before 9,50 and
    // 10,00, and "ukjent", which is no date, comes after both dates.
    const struct {
        int column;
        QStringList expected;
    } cases[] = {
        {1, {"to", "en", "tre"}},
        {2, {"tre", "to", "en"}},
        {3, {"to", "en", "tre"}},
        {4, {"en", "to", "tre"}},
    };
    for (const auto& c : cases) {
        // The new variable hides the fixture's list() within its own initialiser, hence this->. A
        // list of its own for each column keeps an earlier sort from showing through.
        zqFileList& list = this->list([](zqFileList& list) { list.setFillMode(1); });
        list.AddItem(en, "B", "   10,00 kb.", "02.01.2020  10:00", "a");
        list.AddItem(to, "a", "    9,50 kb.", "01.02.2019  10:00", "ah");
        list.AddItem(tre, "c", "", "ukjent", "r");
        list.SortColumn2(qint16(c.column), 0);
        EXPECT_EQ(column(0), c.expected) << "column " << c.column;
    }
}

TEST_F(FileListSort, AManualListKeepsItsFoldersFirst)
{
    // By name "zz" would come after both files, so a place at the top after the first click can
    // only come from putting folders first.
    const QString folderPath = subfolder("zz");
    const QString a = file("a.txt", 3000);
    const QString b = file("b.txt", 10);
    zqFileList& list = this->list([](zqFileList& list) { list.setFillMode(1); });
    for (const QString& path : {b, folderPath, a})
        list.AddFile(path);
    clickHeader(list, 0);
    EXPECT_EQ(column(0), QStringList({"zz", "a.txt", "b.txt"}));
    clickHeader(list, 2);
    EXPECT_EQ(column(0), QStringList({"zz", "b.txt", "a.txt"}));
}

} // namespace
