/*
 * Tests the folder count that walks a tree and adds up folders, files, bytes and directory entries
 * in a totals object supplied by the caller. The fixture writes a small tree with known sizes in a
 * temporary home. The walk lets the event loop run on its way, and a flag in the global state can
 * stop it, which is why the state is reset before each test.
 */
#include "brisna/core/TellMappeInnhold.h"
#include "brisna/core/Tilstand.h"

#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using brisna::MappeTotaler;
using brisna::TellMappeInnhold;

class TellMappeInnholdTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        mappe_ = root() + QStringLiteral("/tre");
        // Four files of 5, 3, 1000 and 1 bytes in the top folder and two nested ones. The Latin-1
        // name checks that a file whose name is not valid UTF-8 is counted as well.
        filejob_tests::WriteTree(mappe_, {{"a.txt", "12345"},
                                          {platform::DecodeFileName("bl\xe5.txt"), "123"},
                                          {"under/b.bin", QByteArray(1000, 'x')},
                                          {"under/dypere/c.txt", "1"}});
    }

    QString mappe_;
};

TEST_F(TellMappeInnholdTest, TotalsFoldersFilesAndBytesDepthFirst)
{
    MappeTotaler totaler;
    EXPECT_TRUE(TellMappeInnhold(mappe_ + u'/', totaler));
    EXPECT_EQ(totaler.Mapper, 2);
    EXPECT_EQ(totaler.Filer, 4);
    EXPECT_EQ(totaler.Storrelse, 5 + 3 + 1000 + 1);
    // The 6 are the four files and two subfolders; the 3 are the folders opened, the top one
    // included, with two entries each for "." and "..".
    EXPECT_EQ(totaler.Oppforinger, 6 + 3 * 2) << "each folder's own two entries are looked at too";

    MappeTotaler flatt;
    flatt.Rekursiv = false;
    EXPECT_TRUE(TellMappeInnhold(mappe_ + u'/', flatt));
    // Without recursion the subfolder "under" is still counted, but its own files and "dypere" are
    // not.
    EXPECT_EQ(flatt.Mapper, 1);
    EXPECT_EQ(flatt.Filer, 2);
}

TEST_F(TellMappeInnholdTest, ALinkBackUpTheTreeIsCountedButNotEntered)
{
    // The link points from inside the tree to its top, so a walk that followed it would go round
    // in circles. It adds one to the folder count, 3 instead of 2, and no files.
    ASSERT_EQ(::symlink(platform::EncodeFileName(mappe_).constData(),
                        platform::EncodeFileName(mappe_ + QStringLiteral("/under/ring")).constData()),
              0);
    MappeTotaler totaler;
    EXPECT_TRUE(TellMappeInnhold(mappe_ + u'/', totaler));
    EXPECT_EQ(totaler.Mapper, 3);
    EXPECT_EQ(totaler.Filer, 4);
}

TEST_F(TellMappeInnholdTest, EscStopsTheDescentAndKeepsWhatWasTotalled)
{
    // Twenty more folders with a file each make 24 files in all, enough that a stopped walk must
    // end with fewer.
    for (int n = 0; n < 20; ++n)
        filejob_tests::WriteTree(mappe_ + QStringLiteral("/mange/m%1").arg(n), {{"f.txt", "1234"}});
    // Esc comes while the first folder yields.
    QTimer::singleShot(0, [] { brisna::Tilstand().StoppSummering = true; });
    MappeTotaler totaler;
    EXPECT_FALSE(TellMappeInnhold(mappe_ + u'/', totaler));
    // The stop also clears the recursion flag in the caller's totals, so an object used again
    // after a stop would count one level only.
    EXPECT_FALSE(totaler.Rekursiv);
    EXPECT_GT(totaler.Filer, 0);
    EXPECT_LT(totaler.Filer, 4 + 20);
}

TEST_F(TellMappeInnholdTest, AnUnreadableFolderAddsNothing)
{
    MappeTotaler totaler;
    // A folder that does not exist still gives true: false is kept for a walk that was stopped.
    EXPECT_TRUE(TellMappeInnhold(root() + QStringLiteral("/finnes-ikke/"), totaler));
    EXPECT_EQ(totaler.Filer, 0);
    EXPECT_EQ(totaler.Mapper, 0);
}

} // namespace
