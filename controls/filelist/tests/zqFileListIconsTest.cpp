/*
 * Checks when rows get their icons, which rows share a picture and what makes icons load again. A
 * short list has them as soon as it is listed, while a longer one leaves them to a timer that
 * serves the visible page and a few rows around it. Tests of the second kind therefore look once
 * right after the listing and then poll until the icons arrive.
 */
#include "zqFileListTest.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

namespace {

class FileListIcons : public FileListTest {
protected:
    // The padded numbers make the order of names the order of rows, so f_007 is row 7.
    void files(int count, const QString& suffix)
    {
        for (int i = 0; i < count; ++i)
            file(QStringLiteral("f_%1%2").arg(i, 3, 10, QChar(u'0')).arg(suffix));
    }

    // Lets the timers run until the condition holds; false when it never did.
    static bool waitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > 5000)
                return false;
            // qWait runs the event loop, without which the list's timers could not fire. The wait
            // ends as soon as the condition holds and gives up after five seconds.
            QTest::qWait(10);
        }
        return true;
    }

    // The rows, 0-based, that show an icon.
    QList<int> rowsWithIcons(const zqFileList& list) const
    {
        QList<int> rows;
        for (int row = 0; row < list.rows().count(); ++row) {
            // hasIcon takes no list and looks at the fixture's own, so the list passed in must be
            // that one.
            if (hasIcon(row))
                rows << row;
        }
        return rows;
    }

    // Both ends are included: range(0, 2) gives 0, 1 and 2.
    static QList<int> range(int first, int last)
    {
        QList<int> rows;
        for (int row = first; row <= last; ++row)
            rows << row;
        return rows;
    }
};

TEST_F(FileListIcons, AShortListHasAllItsIconsAtOnce)
{
    files(150, ".txt");
    zqFileList& list = listed();
    EXPECT_EQ(rowsWithIcons(list), range(0, 149));
}

TEST_F(FileListIcons, SikrasBuildHasAllIconsAtOnceUpToThreeHundredRows)
{
    files(300, ".txt");
    // This list is made here and not by the fixture, so its icons are asked for with HasIcon,
    // which takes the list.
    zqFileList list(nullptr, zqFileList::Build::Sikra);
    list.show();
    list.setPath(folder());
    ASSERT_EQ(list.rows().count(), 300);
    EXPECT_TRUE(HasIcon(list, 0) && HasIcon(list, 299));
    file("f_300.txt");
    list.Refresh();
    // The event loop has not run since Refresh, so the timer cannot have fired yet.
    EXPECT_FALSE(HasIcon(list, 0)) << "301 rows wait for the timer";
}

TEST_F(FileListIcons, ALongListGetsTheIconsOfTheVisiblePageLater)
{
    files(151, ".txt");
    zqFileList& list = listed();
    EXPECT_TRUE(rowsWithIcons(list).isEmpty()) << "no icons right after the listing";
    ASSERT_TRUE(waitFor([&] { return hasIcon(0); }));
    const int page = list.GetVisibleCount();
    ASSERT_GT(page, 5);
    // With a page of 20 rows this means rows 0 to 21.
    EXPECT_EQ(rowsWithIcons(list), range(0, page + 1)) << "the page and two rows below it";
}

TEST_F(FileListIcons, ScrollingBringsTheNewPagesIconsAndTakesTheOldOnes)
{
    // Files without an extension have a picture each, so a row off the page keeps none.
    files(300, QString());
    zqFileList& list = listed();
    ASSERT_TRUE(waitFor([&] { return hasIcon(0); }));
    const int page = list.GetVisibleCount();
    list.hWnd()->scrollTo(list.rows().index(100, 0), QAbstractItemView::PositionAtTop);
    ASSERT_TRUE(waitFor([&] { return hasIcon(100); }));
    // Two rows on either side of the page are served as well: with a page of 20 rows, 98 to 121.
    // The icons of the first page must be gone.
    EXPECT_EQ(rowsWithIcons(list), range(98, 100 + page + 1));
}

TEST_F(FileListIcons, RowsOfATypeShareOnePictureAndHiddenRowsAFadedOne)
{
    for (int i = 0; i < 8; ++i)
        file(QStringLiteral("bilde%1.jpg").arg(i));
    file(".skjult1.jpg");
    file(".skjult2.jpg");
    zqFileList& list = listed([](zqFileList& list) { list.setShowHidden(true); });
    ASSERT_EQ(list.rows().count(), 10);
    // The hidden files come first, so rows 0 and 1 are the faded ones and rows 2 to 9 the ordinary
    // ones.
    ASSERT_EQ(column(0).at(0), ".skjult1.jpg");
    EXPECT_EQ(icon(0), icon(1));
    EXPECT_EQ(icon(2), icon(9));
    EXPECT_NE(icon(0), icon(2));
    const QImage normal = icon(2);
    const QImage faded = icon(0);
    bool lighter = false;
    for (int y = 0; y < normal.height(); ++y) {
        // One pixel with a lower alpha than its counterpart is enough to show the blending.
        for (int x = 0; x < normal.width(); ++x)
            lighter |= qAlpha(faded.pixel(x, y)) < qAlpha(normal.pixel(x, y));
    }
    EXPECT_TRUE(lighter) << "the hidden rows' picture is blended";
}

TEST_F(FileListIcons, FoldersWithADotAndLinksHaveTheirOwnPictures)
{
    subfolder("mappe.2");
    subfolder("vanlig");
    file("a.txt");
    file("c.txt");
    ASSERT_TRUE(QFile::link(folder() + "a.txt", folder() + "b.txt"));
    zqFileList& list = listed([](zqFileList& list) { list.setShowFolders(true); });
    ASSERT_EQ(column(0), QStringList({"mappe.2", "vanlig", "a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(icon(0), icon(1)) << "the folder icon, not one of the type \"2\"";
    EXPECT_NE(icon(3), icon(2)) << "the link shows the arrow";
    // c.txt is listed after the link, so an arrow drawn into the shared picture would show here.
    EXPECT_EQ(icon(4), icon(2)) << "the arrow stays on the link";
    Q_UNUSED(list);
}

TEST_F(FileListIcons, NoIconsWhenTheyAreSwitchedOff)
{
    files(5, ".txt");
    zqFileList& list = listed([](zqFileList& list) { list.setLoadFileIcons(0); });
    EXPECT_TRUE(rowsWithIcons(list).isEmpty());
}

TEST_F(FileListIcons, WithoutAutoUpdateALongListWaitsForItsIcons)
{
    files(151, ".txt");
    zqFileList& list = listed([](zqFileList& list) { list.setAutoUpdate(false); });
    // This gives a timer time to fire, so the empty result means that none was loading icons.
    QTest::qWait(100);
    EXPECT_TRUE(rowsWithIcons(list).isEmpty());
    list.setAutoUpdate(true);
    EXPECT_TRUE(waitFor([&] { return hasIcon(0); }));
}

TEST_F(FileListIcons, RefreshInManualModeDefersFromOneHundredFiftyRows)
{
    // The limit is one row lower here than in an automatic listing, where 150 rows still get their
    // icons at once.
    const struct {
        int rows;
        bool atOnce;
    } cases[] = {{149, true}, {150, false}};
    for (const auto& c : cases) {
        // Each round needs an exact number of rows, so the files of the round before are removed.
        // The folder goes with them and has to be made again.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        files(c.rows, ".txt");
        // Icons are off during the listing, so an icon seen later can only come from the Refresh.
        zqFileList& list = listed([](zqFileList& list) { list.setLoadFileIcons(0); });
        ASSERT_TRUE(rowsWithIcons(list).isEmpty());
        list.setLoadFileIcons(3);
        list.setFillMode(1);
        list.Refresh();
        EXPECT_EQ(hasIcon(0), c.atOnce) << c.rows << " rows";
        EXPECT_TRUE(waitFor([&] { return hasIcon(0); }));
    }
}

TEST_F(FileListIcons, UpdateItemLoadsARowsIconAgain)
{
    file("a.txt");
    file("b.txt");
    zqFileList& list = listed([](zqFileList& list) { list.setLoadFileIcons(0); });
    list.setLoadFileIcons(1);
    // Items count from 1, so this is row 1. Row 0 stays bare, which shows that switching icons on
    // does not load them by itself.
    list.UpdateItem(2);
    EXPECT_FALSE(hasIcon(0));
    EXPECT_TRUE(hasIcon(1));
    EXPECT_EQ(list.rows().colour(1), QColor(Qt::black));
}

TEST_F(FileListIcons, TheIconViewShowsLargeIcons)
{
    files(3, ".txt");
    zqFileList& list = listed();
    EXPECT_EQ(icon(0).size(), QSize(16, 16));
    list.setView(0);
    EXPECT_EQ(icon(0).size(), QSize(32, 32));
    // In the icon view the visible count is 0, so it cannot be used there as a page size.
    EXPECT_EQ(list.GetVisibleCount(), 0);
}

} // namespace
