/*
 * Feeds a folder of Samba usershare definitions and an NFS exports file, both written below a
 * temporary home, to SystemSharedFolders and checks what it lists and which paths it calls shared.
 * The two locations are passed to the constructor, so the machine's own shares play no part. The
 * last test goes another way: it swaps the instance behind SharedFolders::current() for a fake and
 * must put the previous one back, since that instance outlives the test.
 */
#include "platform/files/SharedFolders.h"

#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

namespace platform {

namespace {

class SharedFoldersTest : public testing_support::TempHome {
protected:
    QString usershares() const { return root() + QStringLiteral("/usershares"); }
    QString exports() const { return root() + QStringLiteral("/exports"); }
};

} // namespace

// Samba's definitions and the exports file as their tools write them: a share of a folder
// whose name is Latin-1 bytes, a definition still being written, a folder given with a
// closing "/", a quoted path with an escaped blank, a line that goes on in the next one,
// comments and options.
TEST_F(SharedFoldersTest, FoldersOfUsersharesAndExportsAreReadByTheirBytes)
{
    // Two of the four definitions must give no folder: the one whose name starts with a dot and
    // the one without a path line. The Latin-1 name is split after \xe5 because a hex escape takes
    // every hex digit that follows, so the b would be swallowed.
    filejob_tests::WriteTree(
        usershares(), {{"bilder", "#VERSION 2\npath=/home/ola/Bilder\ncomment=\nusershare_acl=S-1-1-0:R,\n"
                                  "guest_ok=n\nsharename=Bilder\n"},
                       {"blaabaer", QByteArray("#VERSION 2\r\npath=/home/ola/bl\xe5"
                                               "b\xe6r/\r\n"
                                               "sharename=blaabaer\r\n")},
                       {".tmp.abc", "#VERSION 2\npath=/halvskrevet\n"},
                       {"tom", "#VERSION 2\nsharename=tom\n"}});
    // Gives four folders: \040 is the octal code of a blank, and the line ending in a backslash
    // must not make host1 an entry of its own.
    filejob_tests::WriteTree(root(), {{"exports", "# /etc/exports\n"
                                                  "/srv/nfs  192.168.1.0/24(rw,sync)\n"
                                                  "\n"
                                                  "  \"/srv/med\\040blank\" *(ro)\n"
                                                  "/srv/lang \\\n    host1(rw) host2(ro)\n"
                                                  "/srv/slutt/\t*(ro)\n"}});
    const SystemSharedFolders service(usershares(), exports());
    QStringList folders = service.folders();
    // Sorted so that the comparison does not depend on the order in which definitions and exports
    // are read.
    folders.sort();
    EXPECT_EQ(folders, QStringList({QStringLiteral("/home/ola/Bilder"),
                                    DecodeFileName("/home/ola/bl\xe5"
                                                   "b\xe6r"),
                                    QStringLiteral("/srv/lang"), QStringLiteral("/srv/med blank"),
                                    QStringLiteral("/srv/nfs"), QStringLiteral("/srv/slutt")}));
    EXPECT_TRUE(service.isShared(DecodeFileName("/home/ola/bl\xe5"
                                                "b\xe6r/")));
    EXPECT_FALSE(service.isShared(QStringLiteral("/home/ola/bilder"))) << "paths keep their case";
    EXPECT_FALSE(service.isShared(QStringLiteral("/srv"))) << "a folder above a share is not shared";
    EXPECT_FALSE(service.isShared(QStringLiteral("/halvskrevet")));
}

TEST_F(SharedFoldersTest, AMachineWithoutSambaOrNfsSharesNothing)
{
    const SystemSharedFolders service(root() + QStringLiteral("/ingen"),
                                      root() + QStringLiteral("/ingen-exports"));
    EXPECT_TRUE(service.folders().isEmpty());
    EXPECT_FALSE(service.isShared(QStringLiteral("/")));
}

TEST_F(SharedFoldersTest, ANewShareShowsAtTheNextQuestion)
{
    filejob_tests::MakeFolders(usershares());
    // Built before the definition exists and kept, so the second answer can only be right if the
    // files are read again.
    const SystemSharedFolders service(usershares(), exports());
    EXPECT_FALSE(service.isShared(QStringLiteral("/home/ola/Delt")));
    filejob_tests::WriteTree(usershares(), {{"delt", "path=/home/ola/Delt\n"}});
    EXPECT_TRUE(service.isShared(QStringLiteral("/home/ola/Delt")));
}

TEST_F(SharedFoldersTest, AnInstalledFakeAnswersForTheMachine)
{
    auto previous = SharedFolders::install(std::make_unique<FakeSharedFolders>(QStringList{"/srv/delt"}));
    EXPECT_TRUE(SharedFolders::current().isShared(QStringLiteral("/srv/delt/")));
    SharedFolders::install(std::move(previous));
}

} // namespace platform
