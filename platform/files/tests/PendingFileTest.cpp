#include "platform/files/PendingFile.h"

#include "platform/files/AtomicFileWriter.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/FileJobCopyFile.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/ZipFixtures.h"
#include "platform/zip/ZipArchiveReader.h"
#include "platform/zip/ZipArchiveWriter.h"

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using platform_tests::ChildProcess;

namespace {

// Writes a file under a temporary name in the folder given, then waits to be killed.
const bool kHoldPendingFile =
    platform_tests::RegisterChildJob("hold-pending-file", [](const QStringList& arguments, QFile& report) {
        platform::PendingFile file(
            platform::DecodeFileName(QByteArray::fromHex(arguments.value(0).toLatin1())));
        file.write("halvt skrevet");
        report.write("holding\n");
        report.flush();
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        return 0;
    });

// Copies a file (source and target given in hex); with "hold", waits to be killed once its
// first block is written.
const bool kCopy = platform_tests::RegisterChildJob("copy", [](const QStringList& arguments, QFile& report) {
    const auto path = [&](int i) {
        return platform::DecodeFileName(QByteArray::fromHex(arguments.value(i).toLatin1()));
    };
    const bool hold = arguments.value(2) == QLatin1String("hold");
    platform::filejob::CopyRegularFile(path(0), path(1), {.replace = true}, [&](qint64) {
        report.write("copying\n");
        report.flush();
        while (hold)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        return true;
    });
    return 0;
});

// Zips "a.txt" and "b.txt" of a folder into an archive (folder and archive given in hex); waits
// to be killed once the archive is being written, when the second file is read into it.
const bool kZipHold =
    platform_tests::RegisterChildJob("zip-hold", [](const QStringList& arguments, QFile& report) {
        const auto path = [&](int i) {
            return platform::DecodeFileName(QByteArray::fromHex(arguments.value(i).toLatin1()));
        };
        platform::ZipOptions options;
        options.rootFolder = path(0);
        // Asked for a comment (none comes), the archive is libzip's to write, new or not.
        options.comment = true;
        platform::ZipCallbacks callbacks;
        int files = 0;
        callbacks.service = [&](const QString&, qint64) {
            if (++files < 2)
                return false;
            report.write("zipping\n");
            report.flush();
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        };
        return platform::ZipArchiveWriter(options, callbacks).write(path(1), {"a.txt", "b.txt"});
    });

QString Hex(const QString& path)
{
    return QString::fromLatin1(platform::EncodeFileName(path).toHex());
}

// What writers leave under temporary names in the folder: the temporaries and the files named
// after them.
QStringList Leftovers(const QString& folder)
{
    QStringList found;
    for (const QString& name : filejob_tests::SortedNames(folder))
        if (name.startsWith(QLatin1String(".~lagrer-")))
            found.append(name);
    return found;
}

// The longest names a file system takes (255 bytes): one of "æ" in UTF-8, one of Latin-1 bytes.
const QString kLongUtf8 = QString(127, QChar(0xe6)) + u'a';
const QString kLongLatin1 = platform::DecodeFileName(QByteArray(255, '\xe6'));

class PendingFileTest : public testing_support::TempHome {
protected:
    // Folders with Latin-1 names.
    QString folder() const { return path(platform::DecodeFileName("m\xf8/.keep")).chopped(6); }
    QString sources() const { return path(platform::DecodeFileName("kilde\xe5/.keep")).chopped(6); }
};

// One way of replacing the file `name` in `folder` with one that holds `contents`.
struct Replacer {
    const char* what;
    std::function<void(const QString& sources, const QString& folder, const QString& name,
                       const QByteArray& contents)>
        replace;
    // Only names of UTF-8: a zip member's name reaches the disk decoded.
    bool utf8Only = false;
    // The copy of a link is a link holding the contents as its target.
    bool link = false;
};

int OpenFolder(const QString& folder)
{
    return ::open(platform::EncodeFileName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

const QList<Replacer> kReplacers = {
    {"written whole",
     [](const QString&, const QString& folder, const QString& name, const QByteArray& contents) {
         platform::WriteFileAtomically(folder + u'/' + name, contents);
     }},
    {"written in pieces",
     [](const QString&, const QString& folder, const QString& name, const QByteArray& contents) {
         const qsizetype half = contents.size() / 2;
         platform::WritePiecesAtomically(folder + u'/' + name,
                                         {contents.first(half), QByteArrayView(), contents.sliced(half)});
     }},
    {"written while made",
     [](const QString&, const QString& folder, const QString& name, const QByteArray& contents) {
         platform::AtomicFileWriter file(folder + u'/' + name);
         for (qsizetype at = 0; at < contents.size(); at += 5)
             file.write(
                 QByteArrayView(contents).sliced(at).first(std::min<qsizetype>(5, contents.size() - at)));
         file.finish();
     }},
    {"copied",
     [](const QString& sources, const QString& folder, const QString& name, const QByteArray& contents) {
         platform::WriteFileAtomically(sources + u'/' + name, contents);
         ASSERT_TRUE(platform::filejob::CopyRegularFile(sources + u'/' + name, folder + u'/' + name,
                                                        {.replace = true}, {}));
     }},
    {"copied between open folders",
     [](const QString& sources, const QString& folder, const QString& name, const QByteArray& contents) {
         platform::WriteFileAtomically(sources + u'/' + name, contents);
         const platform::FileDescriptor from(OpenFolder(sources));
         const platform::FileDescriptor to(OpenFolder(folder));
         const QByteArray native = platform::EncodeFileName(name);
         platform::filejob::CopyFileAt(from.get(), native, to.get(), native,
                                       platform::filejob::TakenName::Replace, [](int, const struct stat&) {});
     }},
    {"link copied",
     [](const QString& sources, const QString& folder, const QString& name, const QByteArray& contents) {
         const QString link = sources + u'/' + name;
         ASSERT_EQ(::symlink(contents.constData(), platform::EncodeFileName(link).constData()), 0);
         platform::filejob::CopySymlink(link, folder + u'/' + name, true);
     },
     false, true},
    {"extracted",
     [](const QString& sources, const QString& folder, const QString& name, const QByteArray& contents) {
         const QString archive = sources + QStringLiteral("/a.zip");
         ASSERT_TRUE(zip_fixtures::WriteZip(archive, {zip_fixtures::File(name.toUtf8(), contents)}));
         platform::UnzipOptions options;
         options.overwriteAll = true;
         EXPECT_EQ(platform::ZipArchiveReader(options, {}).run(archive, folder), platform::UnzipOk);
     },
     true},
};

// Every writer that writes under a temporary name before the file takes its name replaces a
// file whose name is as long as a name can be, and leaves nothing else beside it: the
// temporary name never grows with the file's own.
TEST_F(PendingFileTest, EveryWriterReplacesAFileWhoseNameIsAsLongAsANameCanBe)
{
    for (const Replacer& replacer : kReplacers) {
        for (const QString& name : {kLongUtf8, kLongLatin1}) {
            if (replacer.utf8Only && name == kLongLatin1)
                continue;
            SCOPED_TRACE(std::string(replacer.what) + ", " + (name == kLongUtf8 ? "UTF-8" : "Latin-1"));
            ASSERT_EQ(platform::EncodeFileName(name).size(), 255);
            const QString target = folder() + u'/' + name;
            platform::WriteFileAtomically(target, "gammelt innhold");

            replacer.replace(sources(), folder(), name, "nytt innhold");

            if (replacer.link)
                EXPECT_EQ(platform::LinkTarget(target), QStringLiteral("nytt innhold"));
            else
                EXPECT_EQ(platform::ReadWholeFile(target), "nytt innhold");
            EXPECT_EQ(filejob_tests::SortedNames(folder()), QStringList{name});
            platform::RemoveFile(target);
            for (const QString& left : filejob_tests::SortedNames(sources()))
                platform::RemoveFile(sources() + u'/' + left);
        }
    }
}

// The umask of the process for as long as it lives; the one before comes back after.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

// A file that replaces none gets what the umask leaves of 0666, the umask as it stands at that
// write: a process that narrows or widens its umask between two writes has each one followed.
TEST_F(PendingFileTest, ANewFileHasWhatTheUmaskOfItsWriteLeaves)
{
    int n = 0;
    for (const mode_t mask : {022, 077, 027, 002}) {
        const ScopedUmask current(mask);
        for (const Replacer& replacer : kReplacers) {
            if (replacer.link)
                continue;
            SCOPED_TRACE(
                QStringLiteral("%1 under umask 0%2").arg(replacer.what).arg(mask, 0, 8).toStdString());
            const QString name = platform::DecodeFileName("ny-\xe5-") + QString::number(++n) + ".txt";
            replacer.replace(sources(), folder(), name, "innhold");
            EXPECT_EQ(platform::PathStatus(folder() + u'/' + name)->st_mode & 07777, 0666u & ~mask);
        }
    }
}

// A file written while it is made, in pieces that add up to several times what is synced on the
// way: the old file stays whole until the new one is finished, then the new one holds every byte
// and the old one's permissions; a writer that goes unfinished leaves the old file and nothing
// beside it, also with a sync on the way still running.
TEST_F(PendingFileTest, AFileWrittenWhileMadeIsWholeOrNotThereAtAll)
{
    const QString file = folder() + platform::DecodeFileName("/stor\xe5.bin");
    platform::WriteFileAtomically(file, "gammelt innhold");
    ASSERT_EQ(::chmod(platform::EncodeFileName(file).constData(), 0640), 0);
    QByteArray contents(13 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < contents.size(); ++i)
        contents[i] = char(i * 7 + i / 4099);
    const auto writeAll = [&](platform::AtomicFileWriter& writer) {
        for (qsizetype at = 0; at < contents.size(); at += 100003)
            writer.write(
                QByteArrayView(contents).sliced(at).first(std::min<qsizetype>(100003, contents.size() - at)));
    };

    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished" : "unfinished");
        {
            platform::AtomicFileWriter writer(file);
            writeAll(writer);
            EXPECT_EQ(platform::ReadWholeFile(file), "gammelt innhold");
            if (finished)
                writer.finish();
        }
        EXPECT_EQ(platform::ReadWholeFile(file), finished ? contents : QByteArray("gammelt innhold"));
        EXPECT_EQ(platform::PathStatus(file)->st_mode & 07777, 0640u);
        EXPECT_EQ(filejob_tests::SortedNames(folder()), QStringList{file.sliced(folder().size() + 1)});
    }
}

// A temporary file is held for as long as its writer lives. The first writer of a process in a
// folder removes what killed writers left there, never what a living one holds; a file not put
// in place goes with its writer.
TEST_F(PendingFileTest, AWriterRemovesOnlyWhatAKilledWriterLeft)
{
    {
        ChildProcess killed("hold-pending-file", {Hex(folder())});
        ASSERT_TRUE(killed.waitForReportLine("holding"));
        killed.kill();
    }
    const QStringList abandoned = filejob_tests::PartialFiles(folder());
    ASSERT_EQ(abandoned.size(), 1);
    ChildProcess living("hold-pending-file", {Hex(folder())});
    ASSERT_TRUE(living.waitForReportLine("holding"));
    {
        platform::PendingFile mine(folder());
        mine.write("levende");
        const QStringList partial = filejob_tests::PartialFiles(folder());
        EXPECT_EQ(partial.size(), 2) << "the living writer's and this one's";
        EXPECT_FALSE(partial.contains(abandoned[0]));
        mine.putInPlace(platform::EncodeFileName(folder() + u'/' + kLongLatin1),
                        platform::WriteMode::NoReplace);
    }
    {
        platform::PendingFile dropped(folder());
        dropped.write("forlatt");
    }
    EXPECT_EQ(filejob_tests::PartialFiles(folder()).size(), 1) << "the living writer's";
    EXPECT_TRUE(filejob_tests::SortedNames(folder()).contains(kLongLatin1));
    EXPECT_EQ(platform::ReadWholeFile(folder() + u'/' + kLongLatin1), "levende");
}

// A copy killed half way leaves nothing that looks finished: no file under a new target's name,
// the old file whole under a replaced one. The next copy into the folder, in a process of its
// own as the next run is, removes what it left.
TEST_F(PendingFileTest, AKilledCopyLeavesNoHalfFileAndTheNextCopyRemovesItsTemporary)
{
    const qint64 size = qint64(64) << 20;
    const QString source = sources() + QStringLiteral("/stor.bin");
    platform::WriteFileAtomically(source, {});
    ASSERT_EQ(::truncate(platform::EncodeFileName(source).constData(), size), 0);
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing" : "new");
        const QString target =
            folder() + u'/' + platform::DecodeFileName(replacing ? "gammel\xe5" : "ny\xe5");
        if (replacing)
            platform::WriteFileAtomically(target, "gammelt");
        {
            ChildProcess copy("copy", {Hex(source), Hex(target), "hold"});
            ASSERT_TRUE(copy.waitForReportLine("copying"));
            copy.kill();
        }
        ASSERT_FALSE(filejob_tests::PartialFiles(folder()).isEmpty());
        if (replacing)
            EXPECT_EQ(platform::ReadWholeFile(target), "gammelt");
        else
            EXPECT_FALSE(platform::PathExists(target));
    }
    ASSERT_FALSE(filejob_tests::PartialFiles(folder()).isEmpty());
    const QString next = folder() + QStringLiteral("/neste");
    ChildProcess copy("copy", {Hex(source), Hex(next)});
    ASSERT_TRUE(copy.waitForFinished());
    EXPECT_EQ(copy.exitCode(), 0);
    EXPECT_EQ(filejob_tests::PartialFiles(folder()), QStringList());
    EXPECT_EQ(platform::PathStatus(next)->st_size, size);
}

// A zip run killed while libzip writes the archive leaves its work beside the archive: the
// archive's place untouched, the work under names only the next writer in the folder, in a
// process of its own, knows to remove, and never while a living run still works on them.
TEST_F(PendingFileTest, AKilledZipRunLeavesNoArchiveAndTheNextWriterRemovesItsWork)
{
    platform::WriteFileAtomically(sources() + QStringLiteral("/a.txt"), QByteArray(1 << 20, 'a'));
    platform::WriteFileAtomically(sources() + QStringLiteral("/b.txt"), "b");
    for (const bool adding : {false, true}) {
        SCOPED_TRACE(adding ? "adding to an archive" : "a new archive");
        const QString target =
            path(platform::DecodeFileName(adding ? "legger til\xe5/.keep" : "ny\xe5/.keep")).chopped(6);
        const QString archive = target + u'/' + platform::DecodeFileName("arkiv\xe6.zip");
        if (adding) {
            ASSERT_TRUE(zip_fixtures::WriteZip(archive, {zip_fixtures::File("gammel.txt", "gammel")}));
        }
        const QByteArray before = adding ? platform::ReadWholeFile(archive) : QByteArray();
        {
            ChildProcess killed("zip-hold", {Hex(sources()), Hex(archive)});
            ASSERT_TRUE(killed.waitForReportLine("zipping"));
            killed.kill();
        }
        const QStringList abandoned = Leftovers(target);
        EXPECT_TRUE(std::any_of(
            abandoned.cbegin(), abandoned.cend(),
            [](const QString& name) { return name.size() > QLatin1String(".~lagrer-XXXXXX").size(); }))
            << abandoned.join(u' ').toStdString() << ": libzip's own file among them";
        if (adding)
            EXPECT_EQ(platform::ReadWholeFile(archive), before);
        else
            EXPECT_FALSE(platform::PathExists(archive));

        ChildProcess living("zip-hold", {Hex(sources()), Hex(target + QStringLiteral("/levende.zip"))});
        ASSERT_TRUE(living.waitForReportLine("zipping"));
        QStringList working = Leftovers(target);
        for (const QString& name : abandoned)
            working.removeAll(name);
        ASSERT_GE(working.size(), 2) << "the living run's temporary and libzip's file";

        platform::ZipOptions options;
        options.rootFolder = sources();
        ASSERT_EQ(
            platform::ZipArchiveWriter(options, {}).write(target + QStringLiteral("/neste.zip"), {"b.txt"}),
            platform::ZipOk);

        EXPECT_EQ(Leftovers(target), working);
        EXPECT_TRUE(platform::PathExists(target + QStringLiteral("/neste.zip")));
    }
}

// A copy that replaces a file writes it under a temporary name that a clean-up beside it
// leaves alone while the copy goes on.
TEST_F(PendingFileTest, AReplacingCopyKeepsItsTemporaryFileThroughACleanUp)
{
    const QByteArray data(3 << 20, 'k');
    const QString source = sources() + u'/' + kLongUtf8;
    const QString target = folder() + u'/' + kLongUtf8;
    platform::WriteFileAtomically(source, data);
    platform::WriteFileAtomically(target, "gammelt");
    bool cleaned = false;
    const bool copied = platform::filejob::CopyRegularFile(source, target, {.replace = true}, [&](qint64) {
        if (!cleaned) {
            platform::RemoveAbandonedWriteTemporaries(folder());
            cleaned = filejob_tests::PartialFiles(folder()).size() == 1;
        }
        return true;
    });
    EXPECT_TRUE(copied);
    EXPECT_TRUE(cleaned);
    EXPECT_EQ(platform::ReadWholeFile(target), data);
    EXPECT_EQ(filejob_tests::SortedNames(folder()), QStringList{kLongUtf8});
}

} // namespace
