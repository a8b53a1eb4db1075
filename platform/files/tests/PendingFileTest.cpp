#include "platform/files/PendingFile.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/FileJobCopyFile.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/ZipFixtures.h"
#include "platform/zip/ZipArchiveReader.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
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

QString Hex(const QString& path)
{
    return QString::fromLatin1(platform::EncodeFileName(path).toHex());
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
