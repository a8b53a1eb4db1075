#include "platform/files/PathCodec.h"
#include "zqFileListTest.h"

#include "controls/KontrollTimer.h"
#include "platform/files/Attributes.h"

#include <QDir>

namespace {

// The watch's timer runs on a clock the test moves, so a tick comes exactly when asked;
// the changes are real ones in a temporary folder.
class FileListWatch : public FileListTest {
protected:
    void SetUp() override
    {
        FileListTest::SetUp();
        clock_ = std::make_unique<ManuellKlokke>();
    }

    void TearDown() override
    {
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
    for (int i = 0; i < 20; ++i)
        names << QStringLiteral("f%1.txt").arg(i, 2, 10, QChar(u'0'));
    files(names);
    zqFileList& list = listed();
    clickHeader(list, 0);
    clickHeader(list, 0);
    ASSERT_EQ(column(0).first(), "f19.txt");

    file("aaa.txt");
    clock().advance(1999);
    EXPECT_EQ(list.rows().count(), 20) << "not before the tick";
    clock().advance(1);
    ASSERT_EQ(list.rows().count(), 21);
    EXPECT_EQ(column(0).last(), "aaa.txt") << "at the end, though the list was sorted";
    EXPECT_EQ(list.GetFile(21), folder() + "aaa.txt");
    EXPECT_TRUE(hasIcon(20));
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
    clock().advance(1);
    EXPECT_EQ(column(0), QStringList({"a.txt", "b.txt"})) << "switched on, the next tick comes at once";
}

TEST_F(FileListWatch, ADeletedSelectedFileGivesItsSelectionToTheNextRow)
{
    files({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"});
    zqFileList& list = listed();
    list.ListSelectClear();
    list.ListSelect(3);
    QFile::remove(folder() + "c.txt");
    tick();
    EXPECT_EQ(column(0), QStringList({"a.txt", "b.txt", "d.txt", "e.txt"}));
    EXPECT_EQ(Selected(list), QList<int>({2}));
}

TEST_F(FileListWatch, RenamesAndRemovalsWithAdditionsAreSeenInOneTick)
{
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
             QFile(f + "z.txt").open(QIODevice::WriteOnly);
         },
         {"b.txt", "c.txt", "z.txt"}},
    };
    for (const auto& c : cases) {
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
    grow(path, 2038);
    tick();
    EXPECT_EQ(list.GetItem(2, 2), "        2,00 kb.");

    platform::SetAttr(path, platform::vbReadOnly | platform::vbArchive);
    tick();
    EXPECT_EQ(list.GetItem(4, 2), "ar");
}

TEST_F(FileListWatch, AFolderOfAHundredEntriesGetsNoNewRows)
{
    QStringList names;
    for (int i = 0; i < 100; ++i)
        names << QStringLiteral("f%1.txt").arg(i, 3, 10, QChar(u'0'));
    files(names);
    zqFileList& list = listed();
    file("ny.txt");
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
        files({"ny.txt", ".skjult.jpg", "x.jpg.ZOLK", "ny.jpg"});
        subfolder("mappe.jpg");
        tick();
        EXPECT_EQ(column(0), c.expected) << c.showFolders;
        if (c.showFolders) {
            EXPECT_EQ(list.GetItem(1, 2), "Mappe") << "a folder row";
            EXPECT_EQ(list.GetItem(2, 2), " ");
        }
    }
}

TEST_F(FileListWatch, ALocalizedFolderKeepsItsOneRow)
{
    ASSERT_NO_FATAL_FAILURE(setDocumentsFolder());
    subfolder("Documents");
    listed([](zqFileList& list) {
        list.setShowFolders(true);
        list.setShowLocaleName(true);
    });
    ASSERT_EQ(column(0), QStringList({"Dokumenter"}));
    file("ny.txt");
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.rows().count() == 2; }, 5000));
}

} // namespace
