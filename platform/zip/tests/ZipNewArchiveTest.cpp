// New archives written without libzip: the very bytes libzip writes for the same entries, the
// same on any number of threads, read back by every reader, with zip64 end records past 65,535
// entries, names it cannot hold refused before anything is written, files that changed size
// left out, and nothing left behind when the run fails.

#include "platform/zip/ZipNewArchive.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/AddressSpaceCap.h"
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
// what an entry holds: libzip writes it when the archive is to ask for a comment (none is given),
// the new writer on one thread, deflating each file at its turn, and on four, writing what the
// threads deflated ahead.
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
        const QString oneThread = root() + "/en-traad.zip";
        ZipOptions withLibzip = options(source(), 4, c.adjust);
        withLibzip.comment = true;
        ASSERT_FALSE(takes(withLibzip, libzip));
        ASSERT_TRUE(takes(options(source(), 4, c.adjust), ours));
        ASSERT_TRUE(takes(options(source(), 1, c.adjust), oneThread));
        ASSERT_EQ(write(withLibzip, libzip), platform::ZipOk);
        ASSERT_EQ(write(options(source(), 4, c.adjust), ours), platform::ZipOk);
        ASSERT_EQ(write(options(source(), 1, c.adjust), oneThread), platform::ZipOk);

        EXPECT_TRUE(readFile(ours) == readFile(libzip));
        EXPECT_TRUE(readFile(oneThread) == readFile(libzip));
        platform::RemoveFile(oneThread);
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
// rewritten to the same size, one replaced by another file. One whose size changed is left out.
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
    platform::ZipArchiveWriter writer(options(source(), 2, {}), callbacks);
    ASSERT_EQ(writer.write(archive, {QStringLiteral(".")}), platform::ZipOk);

    const zip_tests::StoredArchive stored = zip_tests::ReadArchive(archive);
    EXPECT_FALSE(stored.entries.contains("b-vokser.txt"));
    EXPECT_EQ(writer.leftOut(), (QList<platform::ZipLeftOut>{{grows, platform::ZipLeftOut::Changed}}));
    EXPECT_EQ(stored.entries["c-omskrives.txt"].data, Words(2000, 7));
    EXPECT_EQ(stored.entries["d-erstattes.txt"].data, Words(2000, 8));
    EXPECT_EQ(stored.entries[platform::DecodeFileName("e-l\xe5st.txt")].data, Words(2000, 4));
    EXPECT_EQ(zip_tests::UnzipTest(archive), 0);
}

// A file is read up to the size it was found with, never further: one that grew or shrank before
// its turn is left out and reported, whether it is stored (found empty) or deflated, read ahead
// or at its turn, and the archive holds the others with their checksums. One that grew past
// 4 GiB is never read, so the writer holds no more than a file's size as it was found.
TEST_F(ZipNewArchive, AFileWhoseSizeChangedBeforeItsTurnIsLeftOut)
{
    const QString latin1Grows = source() + u'/' + platform::DecodeFileName("b-tom-som-gr\xf8r.log");
    const QString smallGrows = source() + "/c-liten-som-gror.txt";
    const QString shrinks = source() + "/d-krymper.txt";
    const auto resetTree = [&] {
        WriteTree(source(), {{"a.txt", Words(500, 1)},
                             {platform::DecodeFileName("b-tom-som-gr\xf8r.log"), {}},
                             {"c-liten-som-gror.txt", "liten"},
                             {"d-krymper.txt", Words(3000, 2)},
                             {"e.txt", Words(500, 3)}});
        // The archives of the runs are compared: the files kept have the same times in each.
        SetModified(source() + "/a.txt", Seconds(2020, 5, 6, 7, 8, 10));
        SetModified(source() + "/e.txt", Seconds(2020, 5, 6, 7, 8, 12));
    };
    const auto change = [&](qint64 grownBy) {
        EXPECT_EQ(::truncate(platform::EncodeFileName(latin1Grows).constData(), grownBy), 0);
        EXPECT_EQ(::truncate(platform::EncodeFileName(smallGrows).constData(), grownBy), 0);
        EXPECT_EQ(::truncate(platform::EncodeFileName(shrinks).constData(), 100), 0);
    };
    const QList<platform::ZipLeftOut> changed{{latin1Grows, platform::ZipLeftOut::Changed},
                                              {smallGrows, platform::ZipLeftOut::Changed},
                                              {shrinks, platform::ZipLeftOut::Changed}};
    QByteArray firstArchive;
    for (const int threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        resetTree();
        platform::ZipCallbacks callbacks;
        callbacks.print = [&](const QString& message) {
            if (message == QStringLiteral("  adding: a.txt"))
                change(5 << 20);
        };
        const QString archive = root() + QStringLiteral("/endret-%1.zip").arg(threads);
        platform::ZipArchiveWriter writer(options(source(), threads, {}), callbacks);
        ASSERT_EQ(writer.write(archive, {QStringLiteral(".")}), platform::ZipOk);
        EXPECT_EQ(writer.leftOut(), changed);
        const zip_tests::StoredArchive stored = zip_tests::ReadArchive(archive);
        EXPECT_EQ(stored.entries.keys(), (QStringList{"a.txt", "e.txt"}));
        EXPECT_EQ(zip_tests::UnzipTest(archive), 0);
        if (firstArchive.isNull())
            firstArchive = readFile(archive);
        EXPECT_TRUE(readFile(archive) == firstArchive);
    }

    // Past 4 GiB, in a child whose address space could not hold the file.
    resetTree();
    const QString archive = root() + "/stor.zip";
    const testing_support::CappedRun run =
        testing_support::PeakInCappedChild(testing_support::TwoGigabytes, [&] {
            platform::ZipCallbacks callbacks;
            callbacks.print = [&](const QString& message) {
                if (message == QStringLiteral("  adding: a.txt"))
                    change((4LL << 30) + (1 << 20));
            };
            platform::ZipArchiveWriter writer(options(source(), 1, {}), callbacks);
            return writer.write(archive, {QStringLiteral(".")}) == platform::ZipOk &&
                   writer.leftOut() == changed;
        });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_LT(run.peakGrowth, 64LL << 20);
    EXPECT_EQ(zip_tests::ReadArchive(archive).entries.keys(), (QStringList{"a.txt", "e.txt"}));
    EXPECT_EQ(zip_tests::UnzipTest(archive), 0);
}

// The same files and options make the same archive whatever the number of threads: every kind
// of entry, Latin-1 and UTF-8 names, files stored and deflated, read ahead or not, as unzip
// reads it.
TEST_F(ZipNewArchive, TheSameFilesMakeTheSameArchiveOnAnyNumberOfThreads)
{
    WriteTree(source(), {{"a/b/dyp.txt", Words(20000, 1)},
                         {"a/kort.txt", "kort"},
                         {"tom.txt", {}},
                         {"tom/", {}},
                         {latin1(), Words(3000, 2)},
                         {"æøå/blåbær.txt", Words(700, 3)},
                         {"støy.bin", Noise(300000, 4)}});
    for (int i = 0; i < 200; ++i)
        WriteTree(source(), {{QStringLiteral("mange/%1.txt").arg(i), Words(50 + i, i)}});
    ASSERT_EQ(::symlink("a/b", platform::EncodeFileName(source() + "/lenke").constData()), 0);
    QByteArray one;
    for (const int threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        const QString archive = root() + QStringLiteral("/%1.zip").arg(threads);
        ASSERT_TRUE(takes(options(source(), threads, {}), archive));
        ASSERT_EQ(write(options(source(), threads, {}), archive), platform::ZipOk);
        EXPECT_EQ(zip_tests::UnzipTest(archive), 0);
        if (one.isNull())
            one = readFile(archive);
        EXPECT_TRUE(readFile(archive) == one);
    }
    EXPECT_EQ(zip_tests::ReadArchive(root() + "/8.zip").entries[latin1()].data, Words(3000, 2));
}

// A name the archive cannot hold is refused before anything is written, with the same result on
// any number of threads, and the file is named: one with a control character (which libzip
// refused only when the name is UTF-8, and unflagged names read as a symbol), two names that
// read alike once a name without the UTF-8 mark is read in the old DOS character set (whichever
// comes first), and a name taken twice. Asked to, the run leaves such a file out instead, and
// the archive is the same on any number of threads.
TEST_F(ZipNewArchive, ANameTheArchiveCannotHoldIsRefusedOnAnyNumberOfThreads)
{
    const struct {
        const char* what;
        QList<QByteArray> files;
        QByteArray refused;
        platform::ZipLeftOut::Reason why;
        std::function<void(ZipOptions&)> adjust;
    } cases[] = {
        {"control byte",
         {"a\x01"
          "b.txt",
          "c.txt"},
         "a\x01"
         "b.txt",
         platform::ZipLeftOut::ControlCharacter,
         {}},
        {"control byte in a Latin-1 name",
         {"\xe5\x1f.txt", "c.txt"},
         "\xe5\x1f.txt",
         platform::ZipLeftOut::ControlCharacter,
         {}},
        {"DOS before UTF-8",
         {"\x86", "\xc3\xa5", "c.txt"},
         "\xc3\xa5",
         platform::ZipLeftOut::ReadsAsAnother,
         {}},
        {"UTF-8 before DOS", {"\xcf\x83", "\xe5", "c.txt"}, "\xe5", platform::ZipLeftOut::ReadsAsAnother, {}},
        {"taken twice",
         {"x/a.txt", "y/a.txt", "c.txt"},
         "y/a.txt",
         platform::ZipLeftOut::ReadsAsAnother,
         [](ZipOptions& o) { o.junkFolderNames = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = root() + "/" + QString::fromLatin1(QByteArray(c.what).toHex());
        for (const QByteArray& file : c.files)
            WriteTree(folder, {{platform::DecodeFileName(file), file}});
        const QString refused = folder + u'/' + platform::DecodeFileName(c.refused);
        QByteArray leftOutArchive;
        for (const int threads : {1, 2, 8}) {
            SCOPED_TRACE(threads);
            const QString archive = folder + QStringLiteral("-%1.zip").arg(threads);
            QStringList messages;
            platform::ZipCallbacks callbacks;
            callbacks.print = [&](const QString& message) { messages.append(message); };
            platform::ZipArchiveWriter writer(options(folder, threads, c.adjust), callbacks);
            EXPECT_EQ(writer.write(archive, {QStringLiteral(".")}), platform::ZipBadParameters);
            EXPECT_FALSE(platform::PathExists(archive));
            EXPECT_EQ(writer.refusedName(), (platform::ZipLeftOut{refused, c.why}));
            const QByteArray entryName = c.refused.mid(c.refused.lastIndexOf('/') + 1);
            EXPECT_TRUE(
                messages.join(u'\n').contains(platform::DisplayName(platform::DecodeFileName(entryName))))
                << messages.join(u'\n').toStdString();

            ZipOptions leaving = options(folder, threads, c.adjust);
            leaving.leaveOutRefusedNames = true;
            platform::ZipArchiveWriter leaves(leaving, {});
            ASSERT_EQ(leaves.write(archive, {QStringLiteral(".")}), platform::ZipOk);
            EXPECT_EQ(leaves.leftOut(), (QList<platform::ZipLeftOut>{{refused, c.why}}));
            EXPECT_FALSE(leaves.refusedName());
            EXPECT_EQ(zip_tests::UnzipTest(archive), 0);
            EXPECT_EQ(zip_tests::ReadArchive(archive).entries.size(), c.files.size() - 1);
            if (leftOutArchive.isNull())
                leftOutArchive = readFile(archive);
            EXPECT_TRUE(readFile(archive) == leftOutArchive);
        }
    }
}

} // namespace
