// New archives written without libzip: the very bytes libzip writes for the same entries, read
// back by every reader, with zip64 end records past 65,535 entries, and nothing left behind
// when the run fails.

#include "platform/zip/ZipNewArchive.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/zip/ZipArchiveReader.h"
#include "platform/zip/ZipArchiveWriter.h"
#include "platform/zip/ZipEntryList.h"
#include "platform/zip/ZipRun.h"
#include "platform/zip/tests/ZipReadBack.h"
#include "platform/zip/tests/ZipTestData.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using filejob_tests::Tree;
using filejob_tests::WriteTree;
using platform::ZipOptions;
using zip_tests::Noise;
using zip_tests::Words;

namespace {

void SetModified(const QString& path, qint64 seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, platform::EncodeFileName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

qint64 Seconds(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toSecsSinceEpoch();
}

class ZipNewArchive : public testing_support::TempHome {
protected:
    QString source() const { return root() + "/kilde"; }
    static QString latin1()
    {
        return platform::DecodeFileName("bl\xe5"
                                        "b\xe6r.txt");
    }

    // The source folder's contents under their relative names, the options adjusted.
    static ZipOptions options(const QString& folder, int threads,
                              const std::function<void(ZipOptions&)>& adjust)
    {
        ZipOptions options;
        options.rootFolder = folder;
        options.recurse = true;
        options.includeHidden = true;
        options.deflateThreads = threads;
        if (adjust)
            adjust(options);
        return options;
    }

    // Whether the new archive's writer takes the run of the folder into the archive.
    static bool takes(const ZipOptions& options, const QString& archive)
    {
        const platform::ZipCallbacks callbacks;
        platform::ZipRun run(callbacks, true);
        return platform::ZipNewArchive::Takes(
            options, archive, platform::FindZipEntries({QStringLiteral(".")}, options, archive, run));
    }

    static int write(const ZipOptions& options, const QString& archive, platform::ZipCallbacks callbacks = {})
    {
        return platform::ZipArchiveWriter(options, std::move(callbacks))
            .write(archive, {QStringLiteral(".")});
    }

    // What the target folder holds besides the source: nothing after a failed run.
    QStringList leftIn(const QString& folder) const
    {
        QStringList names;
        for (const platform::FolderEntry& entry : platform::ReadFolder(folder))
            names.append(entry.name);
        return names;
    }
};

// One tree of the kinds of entry there are, at the efforts and with the options that change
// what an entry holds: one thread has libzip write and deflate, four have the new writer write
// what the threads deflated ahead.
TEST_F(ZipNewArchive, TheArchiveIsLibzipsByteForByte)
{
    WriteTree(source(), {{"a/b/c/dyp.txt", Words(20000, 1)},
                         {"a/b/kort.txt", "kort"},
                         {"tom.txt", {}},
                         {"tom/", {}},
                         {latin1(), Words(3000, 2)},
                         {platform::DecodeFileName("gr\xe5/fil.txt"), Words(900, 5)},
                         {"æøå/blåbær.txt", Words(700, 3)},
                         {"støy.bin", Noise(5000, 4)},
                         {".skjult", "skjult"}});
    ASSERT_EQ(::symlink("a/b", platform::EncodeFileName(source() + "/lenke").constData()), 0);
    ::chmod(platform::EncodeFileName(source() + "/a/b/kort.txt").constData(), 0640);
    SetModified(source() + "/a/b/kort.txt", Seconds(2019, 6, 30, 23, 59, 59)); // odd seconds
    SetModified(source() + "/tom.txt", Seconds(1975, 3, 4, 5, 6, 7));          // before the format's start
    SetModified(source() + "/støy.bin", Seconds(2040, 1, 2, 3, 4, 6));         // past the Unix field

    const struct {
        const char* what;
        std::function<void(ZipOptions&)> adjust;
        QSet<QString> markedUtf8;
    } cases[] = {
        {"level 5", {}, {"æøå/", "æøå/blåbær.txt", "støy.bin"}},
        {"level 1", [](ZipOptions& o) { o.level = '1'; }, {"æøå/", "æøå/blåbær.txt", "støy.bin"}},
        {"level 9", [](ZipOptions& o) { o.level = '9'; }, {"æøå/", "æøå/blåbær.txt", "støy.bin"}},
        {"no extra fields",
         [](ZipOptions& o) { o.leaveOutExtra = true; },
         {"æøå/", "æøå/blåbær.txt", "støy.bin"}},
        {"no folder entries",
         [](ZipOptions& o) { o.noFolderEntries = true; },
         {"æøå/blåbær.txt", "støy.bin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString libzip = root() + "/libzip.zip";
        const QString ours = root() + "/egen.zip";
        ASSERT_FALSE(takes(options(source(), 1, c.adjust), libzip));
        ASSERT_TRUE(takes(options(source(), 4, c.adjust), ours));
        ASSERT_EQ(write(options(source(), 1, c.adjust), libzip), platform::ZipOk);
        ASSERT_EQ(write(options(source(), 4, c.adjust), ours), platform::ZipOk);

        EXPECT_TRUE(readFile(ours) == readFile(libzip));
        EXPECT_EQ(zip_tests::UnzipTest(ours), 0);
        const zip_tests::StoredArchive stored = zip_tests::ReadArchive(ours);
        EXPECT_EQ(stored.entries[latin1()].data, Words(3000, 2));
        EXPECT_EQ(stored.entries["støy.bin"].data, Noise(5000, 4));
        EXPECT_EQ(zip_tests::NamesMarkedUtf8(ours), c.markedUtf8);
        EXPECT_EQ(QFileInfo(ours).permissions(), QFileInfo(libzip).permissions());
        platform::RemoveFile(libzip);
        platform::RemoveFile(ours);
    }
}

// A file deflated ahead that changed before the writer reached it goes in as it is then: one
// that grew, one rewritten to the same size, one replaced by another file.
TEST_F(ZipNewArchive, AFileChangedAfterItWasReadAheadGoesInAsItIsWhenWritten)
{
    WriteTree(source(), {{"a.txt", "a"},
                         {"b-vokser.txt", Words(2000, 1)},
                         {"c-omskrives.txt", Words(2000, 2)},
                         {"d-erstattes.txt", Words(2000, 3)},
                         {platform::DecodeFileName("e-l\xe5st.txt"), Words(2000, 4)}});
    const QString grows = source() + "/b-vokser.txt";
    const QString rewritten = source() + "/c-omskrives.txt";
    const QString replaced = source() + "/d-erstattes.txt";
    platform::ZipCallbacks callbacks;
    callbacks.print = [&](const QString& message) {
        if (!message.endsWith(QStringLiteral("a.txt")))
            return;
        WriteTree(source(), {{"b-vokser.txt", Words(2000, 1) + "mer"}, {"c-omskrives.txt", Words(2000, 7)}});
        SetModified(rewritten, QDateTime::currentSecsSinceEpoch() + 60);
        WriteTree(source(), {{"ny.tmp", Words(2000, 8)}});
        platform::RenamePath(source() + "/ny.tmp", replaced);
    };
    const QString archive = root() + "/endret.zip";
    ASSERT_TRUE(takes(options(source(), 2, {}), archive));
    ASSERT_EQ(write(options(source(), 2, {}), archive, callbacks), platform::ZipOk);

    const zip_tests::StoredArchive stored = zip_tests::ReadArchive(archive);
    EXPECT_EQ(stored.entries["b-vokser.txt"].data, Words(2000, 1) + "mer");
    EXPECT_EQ(stored.entries["c-omskrives.txt"].data, Words(2000, 7));
    EXPECT_EQ(stored.entries["d-erstattes.txt"].data, Words(2000, 8));
    EXPECT_EQ(stored.entries[platform::DecodeFileName("e-l\xe5st.txt")].data, Words(2000, 4));
    EXPECT_EQ(zip_tests::UnzipTest(archive), 0);
}

// Two names that differ in their bytes yet read alike once a name without the UTF-8 mark is read
// in the old DOS character set would be extracted to one place: the run is refused, whichever
// of the two comes first, by libzip (one thread) and by the new archive's writer (two).
TEST_F(ZipNewArchive, TwoNamesThatReadAlikeAreRefusedByBothWriters)
{
    const struct {
        QByteArray first;
        QByteArray second;
    } cases[] = {
        {"\x86", "\xc3\xa5"}, // the DOS "å" before the UTF-8 one
        {"\xcf\x83", "\xe5"}, // the UTF-8 "σ" before the DOS one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.toHex().toStdString());
        const QString folder = root() + "/" + QString::fromLatin1(c.first.toHex());
        WriteTree(folder,
                  {{platform::DecodeFileName(c.first), "en"}, {platform::DecodeFileName(c.second), "to"}});
        for (const int threads : {1, 2}) {
            const QString archive =
                root() + QStringLiteral("/%1-%2.zip").arg(QString::fromLatin1(c.first.toHex())).arg(threads);
            EXPECT_EQ(threads > 1, takes(options(folder, threads, {}), archive));
            EXPECT_EQ(write(options(folder, threads, {}), archive), platform::ZipBadParameters) << threads;
            EXPECT_FALSE(platform::PathExists(archive)) << threads;
        }
    }
}

// Past 65,535 entries the end record cannot count them: the zip64 end record and its locator
// do, and libzip, unzip and our own reader find every entry.
TEST_F(ZipNewArchive, MoreEntriesThanTheEndRecordCountsAreFoundByEveryReader)
{
    constexpr int kFiles = 66000;
    for (int folder = 0; folder < kFiles / 1000; ++folder) {
        const QByteArray path = platform::EncodeFileName(source() + QStringLiteral("/%1").arg(folder));
        filejob_tests::MakeFolders(platform::DecodeFileName(path));
        for (int i = 0; i < 1000; ++i) {
            const QByteArray file = path + "/" + QByteArray::number(i);
            const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, i % 10 == 0 ? "x" : "", i % 10 == 0 ? 1 : 0), i % 10 == 0 ? 1 : 0);
            ::close(fd);
        }
    }
    const QString archive = root() + "/mange.zip";
    ASSERT_TRUE(takes(options(source(), 2, {}), archive));
    ASSERT_EQ(write(options(source(), 2, {}), archive), platform::ZipOk);
    const qint64 entries = kFiles + kFiles / 1000;

    const QByteArray bytes = readFile(archive);
    EXPECT_TRUE(bytes.contains("PK\x06\x06")) << "zip64 end record";
    EXPECT_TRUE(bytes.contains("PK\x06\x07")) << "its locator";
    const zip_tests::StoredArchive stored = zip_tests::ReadArchive(archive, false);
    ASSERT_TRUE(stored.opened);
    EXPECT_EQ(stored.names.size(), entries);
    EXPECT_EQ(zip_tests::UnzipTest(archive), 0);
    EXPECT_TRUE(zip_tests::UnzipList(archive).contains(QStringLiteral("%1 files").arg(entries)));
    qint64 listed = 0;
    platform::UnzipCallbacks callbacks;
    callbacks.message = [&](const platform::UnzipMember&) { ++listed; };
    platform::UnzipOptions listing;
    listing.listOnly = true;
    EXPECT_EQ(platform::ZipArchiveReader(listing, callbacks).run(archive, {}), platform::UnzipOk);
    EXPECT_EQ(listed, entries);
}

// A run that fails leaves neither an archive nor its temporary file: a full disk, a file gone
// between being found and being written, a folder that may not be written. The archive's own
// name is Latin-1.
TEST_F(ZipNewArchive, AFailedRunLeavesNothingBehind)
{
    WriteTree(source(), {{"a.txt", Words(3000, 1)}, {"b.bin", Noise(200000, 2)}, {"c.txt", Words(3000, 3)}});
    const QString target = root() + "/mål";
    filejob_tests::MakeFolders(target);
    const QString archive = target + u'/' + latin1() + ".zip";
    ASSERT_TRUE(takes(options(source(), 2, {}), archive));

    {
        const testing_support::FileSizeLimit full(64 * 1024);
        EXPECT_EQ(write(options(source(), 2, {}), archive), platform::ZipWriteError);
    }
    EXPECT_EQ(leftIn(target), QStringList());

    platform::ZipCallbacks callbacks;
    callbacks.print = [&](const QString& message) {
        if (message.endsWith(QStringLiteral("a.txt")))
            platform::RemoveFile(source() + "/c.txt");
    };
    EXPECT_EQ(write(options(source(), 2, {}), archive, callbacks), platform::ZipReadError);
    EXPECT_EQ(leftIn(target), QStringList());
    WriteTree(source(), {{"c.txt", Words(3000, 3)}});

    int result = 0;
    testing_support::WithReadOnlyFolder(target, [&] { result = write(options(source(), 2, {}), archive); });
    EXPECT_EQ(result, platform::ZipCannotCreate);
    EXPECT_EQ(leftIn(target), QStringList());

    ASSERT_EQ(write(options(source(), 2, {}), archive), platform::ZipOk);
    EXPECT_EQ(leftIn(target), QStringList{latin1() + ".zip"});
    EXPECT_EQ(zip_tests::ReadArchive(archive).entries["b.bin"].data, Noise(200000, 2));
}

} // namespace
