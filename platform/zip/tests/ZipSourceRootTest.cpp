// Files named below a source root are taken from the root as it was found, folder by folder
// without following a link: a folder or the root swapped for a link, and a file gone since, are
// left out and reported, and nothing of what the link leads to goes in, whichever way the
// archive is written.

#include "platform/files/FolderDescent.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/zip/ZipArchiveWriter.h"
#include "platform/zip/ZipDeflateAhead.h"
#include "platform/zip/tests/ZipReadBack.h"
#include "platform/zip/tests/ZipTestData.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using filejob_tests::WriteTree;
using platform::ZipLeftOut;
using zip_tests::Words;

namespace {

// The ways an archive is written: by libzip alone, new with the data deflated ahead on other
// threads, and by libzip with the files stored.
struct WriteWay {
    const char* what;
    int threads;
    char level;
};
constexpr WriteWay kWriteWays[] = {{"libzip", 1, '5'}, {"new, deflated ahead", 4, '5'}, {"libzip, stored", 4, '0'}};

class ZipSourceRootWalk : public testing_support::TempHome {
protected:
    // The source folder with a Latin-1 folder; a folder outside it holding files of the same
    // names, which must never reach an archive.
    void SetUp() override
    {
        TempHome::SetUp();
        WriteTree(source(), {{"a.txt", Words(3000, 1)},
                             {"borte.txt", "b"},
                             {folder() + "/c.txt", Words(2000, 2)},
                             {folder() + "/under/d.txt", "d"}});
        WriteTree(outside(), {{"a.txt", "fremmed"},
                              {"borte.txt", "fremmed"},
                              {"c.txt", "fremmed"},
                              {"under/d.txt", "fremmed"},
                              {folder() + "/c.txt", "fremmed"}});
        found_ = platform::FolderIdentityOf(*platform::PathStatus(source()));
    }

    QString source() const { return root() + "/kilde"; }
    QString outside() const { return root() + "/utenfor"; }
    static QString folder() { return platform::DecodeFileName("mappe\xe5"); }
    QString at(const QString& relative) const { return source() + u'/' + relative; }
    // The entry of a file: its full path without the leading "/".
    QString entry(const QString& relative) const { return at(relative).mid(1); }
    QStringList names() const
    {
        return {at("a.txt"), at("borte.txt"), at(folder() + "/c.txt"), at(folder() + "/under/d.txt")};
    }

    platform::ZipOptions options(const WriteWay& way) const
    {
        platform::ZipOptions options;
        options.level = way.level;
        options.deflateThreads = way.threads;
        options.sourceRoot = platform::ZipSourceRoot{source() + u'/', found_};
        return options;
    }

    // Puts a link to the outside folder in the place of `path`, the folder itself moved aside.
    void swapForLink(const QString& path) const
    {
        ASSERT_EQ(::rename(platform::EncodeFileName(path).constData(),
                           platform::EncodeFileName(path + ".gammel").constData()),
                  0);
        ASSERT_EQ(::symlink(platform::EncodeFileName(outside()).constData(),
                            platform::EncodeFileName(path).constData()),
                  0);
    }

    platform::FolderIdentity found_;
};

TEST_F(ZipSourceRootWalk, AFolderSwappedForALinkAndAVanishedFileAreLeftOut)
{
    platform::RemoveFile(at("borte.txt"));
    swapForLink(at(folder()));
    for (const WriteWay& way : kWriteWays) {
        const QString archive = root() + "/" + way.what + ".zip";
        platform::ZipArchiveWriter writer(options(way), {});

        EXPECT_EQ(writer.write(archive, names()), platform::ZipOk) << way.what;

        const zip_tests::StoredArchive stored = zip_tests::ReadArchive(archive);
        EXPECT_EQ(stored.names, QStringList{entry("a.txt")}) << way.what;
        EXPECT_EQ(stored.entries[entry("a.txt")].data, Words(3000, 1)) << way.what;
        EXPECT_EQ(zip_tests::UnzipNames(archive), QList<QByteArray>{platform::EncodeFileName(entry("a.txt"))})
            << way.what;
        EXPECT_EQ(writer.leftOut(), (QList<ZipLeftOut>{{at("borte.txt"), ZipLeftOut::Vanished},
                                                       {at(folder()), ZipLeftOut::NotAFolder}}))
            << way.what;
        EXPECT_TRUE(writer.unreadable().isEmpty()) << way.what;
    }
}

TEST_F(ZipSourceRootWalk, TheRootSwappedForALinkLeavesEverythingOut)
{
    swapForLink(source());
    for (const WriteWay& way : kWriteWays) {
        const QString archive = root() + "/" + way.what + ".zip";
        platform::ZipArchiveWriter writer(options(way), {});

        EXPECT_EQ(writer.write(archive, names()), platform::ZipNothingToDo) << way.what;

        EXPECT_FALSE(platform::PathExists(archive)) << way.what;
        EXPECT_EQ(writer.leftOut(), (QList<ZipLeftOut>{{source(), ZipLeftOut::NotAFolder}})) << way.what;
    }
}

// libzip reads each file when it writes its entry: a folder swapped after the files were found
// is not gone through then either, and the run ends without an archive.
TEST_F(ZipSourceRootWalk, AFolderSwappedWhileLibzipWritesIsNotGoneThrough)
{
    const QString archive = root() + "/arkiv.zip";
    platform::ZipCallbacks callbacks;
    callbacks.print = [this](const QString& message) {
        if (message.endsWith(entry("a.txt")))
            swapForLink(at(folder()));
    };
    platform::ZipArchiveWriter writer(options(kWriteWays[0]), callbacks);

    EXPECT_EQ(writer.write(archive, {at("a.txt"), at(folder() + "/c.txt")}), platform::ZipReadError);

    EXPECT_FALSE(platform::PathExists(archive));
    EXPECT_EQ(writer.unreadable(), QStringList{at(folder() + "/c.txt")});
}

// The threads deflating ahead reach the files from the root too.
TEST_F(ZipSourceRootWalk, TheThreadsDeflatingAheadReadNothingThroughASwappedFolder)
{
    swapForLink(at(folder()));
    const platform::ZipSourceFiles::Root held(platform::ZipSourceRoot{source(), found_});
    ASSERT_TRUE(held.held());
    platform::ZipDeflateAhead ahead('5', 2, &held);
    ahead.start({{at(folder() + "/c.txt"), 2000}, {at("a.txt"), 3000}});

    EXPECT_FALSE(ahead.take(0)) << "read through the link";
    const std::optional<platform::ZipDeflated> a = ahead.take(1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size, 3000);
}

} // namespace
