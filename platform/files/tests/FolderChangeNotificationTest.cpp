/*
 * Checks what a folder notification reports after real changes on disk: whether anything happened,
 * and whether names changed or only contents. Each test opens the notification first, makes a
 * change and then asks fired(), so whatever is set up before open() must not count. Opening again
 * on the same object clears what was heard before.
 */
#include "platform/files/FolderChangeNotification.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <QFile>

using platform::FolderChangeNotification;

class FolderChange : public testing_support::TempHome {
protected:
    QString folder() const { return root() + "/watched"; }
    void SetUp() override
    {
        // The base class goes first because folder() is built from its root().
        TempHome::SetUp();
        QDir().mkpath(folder());
        // Written before any notification is open, so the file's own creation is not among the
        // changes heard.
        writeFile("watched/present.txt", "a");
    }
};

TEST_F(FolderChange, NamesAndContentsAreToldApartAndOpeningAgainStartsAfresh)
{
    FolderChangeNotification notification;
    ASSERT_TRUE(notification.open(folder()));
    EXPECT_FALSE(notification.fired());

    QFile file(folder() + "/present.txt");
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("more");
    // QFile buffers what is written; closing it passes the bytes to the system before fired() is
    // asked.
    file.close();
    EXPECT_TRUE(notification.fired());
    EXPECT_FALSE(notification.namesChanged());

    // The append above has left the object fired, so the rename below could not be told apart
    // without this fresh start.
    ASSERT_TRUE(notification.open(folder()));
    EXPECT_FALSE(notification.fired());
    ASSERT_TRUE(QFile::rename(folder() + "/present.txt", folder() + "/renamed.txt"));
    EXPECT_TRUE(notification.fired());
    EXPECT_TRUE(notification.namesChanged());
}

TEST_F(FolderChange, TwoWatchersOfOneFolderBothHearAndSubfoldersAreNotWatched)
{
    // Made before the watchers open, since a new subfolder would itself be a new name in the
    // watched folder.
    QDir().mkpath(folder() + "/sub");
    FolderChangeNotification first;
    FolderChangeNotification second;
    ASSERT_TRUE(first.open(folder()));
    ASSERT_TRUE(second.open(folder()));
    writeFile("watched/sub/deep.txt", "x");
    EXPECT_FALSE(first.fired());
    writeFile("watched/new.txt", "x");
    EXPECT_TRUE(first.fired());
    EXPECT_TRUE(second.fired());
    second.close();
    EXPECT_FALSE(second.isOpen());
    // Closing the second watcher leaves the first with its folder.
    EXPECT_EQ(first.folder(), folder());
}

TEST_F(FolderChange, AMissingFolderCannotBeWatched)
{
    FolderChangeNotification notification;
    // A missing folder is reported by a false return, and the object then stays closed and silent.
    EXPECT_FALSE(notification.open(root() + "/missing"));
    EXPECT_FALSE(notification.isOpen());
    EXPECT_FALSE(notification.fired());
}

// A folder whose name is not UTF-8 is watched under its own bytes (a lossy name would watch
// nothing, or another folder), and a Latin-1 name appearing in it is heard.
TEST_F(FolderChange, AFolderWhoseNameIsNotUtf8IsWatchedByItsBytes)
{
    const QString latin = root() + u'/' +
                          platform::DecodeFileName("bl\xe5"
                                                   "b\xe6r");
    platform::MakeFolder(latin);
    // Its lossily decoded twin exists too: a watch there would stay silent.
    platform::MakeFolder(platform::DisplayName(latin));
    FolderChangeNotification notification;
    ASSERT_TRUE(notification.open(latin));
    // The path comes back with its escaped byte intact, not in the form meant for display.
    EXPECT_EQ(notification.folder(), latin);

    // The path leads into the folder made above, and the new name has a stray byte of its own.
    // Names have changed, so both answers below are true.
    writeFile(platform::DecodeFileName("bl\xe5"
                                       "b\xe6r/r\xf8"
                                       "d.txt"),
              "x");

    EXPECT_TRUE(notification.fired());
    EXPECT_TRUE(notification.namesChanged());
}
