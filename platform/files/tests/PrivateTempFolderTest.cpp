/*
 * Each test arranges what stands at the user's expected temporary folder name, calls
 * PrivateTempFolder and compares the returned path, mode and owner. A folder of the user's own is
 * reused and narrowed to 0700, while a link or another user's folder is left as it was and a
 * different name is returned.
 */
#include "platform/files/Folders.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PrivateTempFolderTest : public testing_support::TempHome {
protected:
    QString expected() const { return temp() + "/brisna-" + QString::number(::geteuid()); }

    // The mask drops the file type but keeps the set-id and sticky bits, so a stray one fails the
    // comparison with 0700.
    static mode_t Mode(const QString& path) { return platform::PathStatus(path)->st_mode & 07777; }
};

TEST_F(PrivateTempFolderTest, IsMadeForTheUserAloneAndKeptFromCallToCall)
{
    const QString folder = platform::PrivateTempFolder();

    EXPECT_EQ(folder, expected());
    EXPECT_EQ(Mode(folder), 0700u);
    // A file placed between the two calls shows that the second neither empties nor remakes the
    // folder.
    filejob_tests::WriteTree(folder, {{"Ulvar/a.txt", "a"}});
    EXPECT_EQ(platform::PrivateTempFolder(), folder);
    EXPECT_EQ(filejob_tests::ReadTree(folder), (filejob_tests::Tree{{"Ulvar/a.txt", "a"}}));
}

TEST_F(PrivateTempFolderTest, AnOwnFolderOpenToOthersIsNarrowed)
{
    // The chmod below gives 0777 under any umask; with 022, mkdir alone would leave 0755.
    platform::MakeFolder(expected(), 0777);
    ::chmod(platform::EncodeFileName(expected()).constData(), 0777);

    EXPECT_EQ(platform::PrivateTempFolder(), expected());
    EXPECT_EQ(Mode(expected()), 0700u);
}

TEST_F(PrivateTempFolderTest, ALinkOrAnotherUsersFolderAtTheNameIsNeverTaken)
{
    // Mode 0755 differs from 0700, so a chmod that followed the link would show in the later
    // check.
    const QString elsewhere = path("elsewhere/.x").chopped(3);
    ::chmod(platform::EncodeFileName(elsewhere).constData(), 0755);
    ASSERT_EQ(::symlink(platform::EncodeFileName(elsewhere).constData(),
                        platform::EncodeFileName(expected()).constData()),
              0);

    const QString folder = platform::PrivateTempFolder();

    EXPECT_NE(folder, expected());
    EXPECT_TRUE(folder.startsWith(expected() + u'-'));
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(elsewhere), 0755u);
    EXPECT_TRUE(S_ISLNK(platform::PathStatus(expected())->st_mode));

    if (::geteuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs the superuser";
    ::unlink(platform::EncodeFileName(expected()).constData());
    platform::MakeFolder(expected(), 0700);
    // The mode is already 0700, so only the owner tells this folder from an acceptable one.
    ASSERT_EQ(::chown(platform::EncodeFileName(expected()).constData(), 65534, 65534), 0);

    const QString other = platform::PrivateTempFolder();
    EXPECT_NE(other, expected());
    EXPECT_EQ(platform::PathStatus(expected())->st_uid, 65534u);
}

} // namespace
