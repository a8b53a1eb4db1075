#include "platform/zip/ZipArchiveWriter.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/ZipFixtures.h"
#include "platform/zip/ZipArchiveMender.h"
#include "platform/zip/ZipRecords.h"
#include "platform/zip/ZipRun.h"
#include "platform/zip/tests/ZipReadBack.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace zip_archive_mender_test {

using filejob_tests::WriteTree;
using platform::ReadLittle;
using platform::ZipOptions;
using zip_tests::ReadArchive;
using zip_tests::StoredArchive;

namespace {

const QByteArray kLatin1Name = "bl\xe5"
                               "b\xe6r.txt";
const QByteArray kText = QByteArray("Alfa beta gamma delta, alfa beta gamma delta.\n").repeated(300);

// Every byte drawn, also those past the last whole word.
QByteArray RandomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes((size + 3) / 4 * 4, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    bytes.truncate(size);
    return bytes;
}

// Data that does not shrink, so an archive's last entry is long enough to cut.
const QByteArray kRandom = RandomBytes(4000, 9);

// A self-extractor's program as far as the archive is concerned: bytes of any kind, among them
// the signature of a local header.
QByteArray ProgramBytes()
{
    QByteArray bytes = RandomBytes(3000, 5);
    bytes.replace(1000, 4, "PK\x03\x04");
    return bytes;
}

struct MendRun {
    int result = -1;
    QStringList messages;
};

// What unzip says when it tests the archive, and its exit code.
struct UnzipVerdict {
    int exitCode = -1;
    QByteArray output;
};

// unzip takes its arguments as the locale reads them: a Latin-1 archive name reaches it through
// a link of a plain name.
QString PlainNamed(const QString& archive)
{
    const QString link = archive.left(archive.lastIndexOf(u'/')) + "/lenke.zip";
    ::unlink(platform::EncodeFileName(link).constData());
    ::symlink(platform::EncodeFileName(archive).constData(), platform::EncodeFileName(link).constData());
    return link;
}

UnzipVerdict UnzipTestOutput(const QString& path)
{
    const QString archive = PlainNamed(path);
    QProcess unzip;
    unzip.setProcessChannelMode(QProcess::MergedChannels);
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
    unzip.waitForFinished();
    return {unzip.exitCode(), unzip.readAll()};
}

// unzip's listing without its first line, which names the archive.
QString ListingOf(const QString& archive)
{
    QString listing = zip_tests::UnzipList(PlainNamed(archive));
    return listing.mid(listing.indexOf(u'\n') + 1);
}

// Where an archive's parts begin: its local headers in order, then its central directory.
struct Parts {
    QList<qsizetype> entries;
    qsizetype directory = -1;
};

Parts PartsOf(const QByteArray& zip)
{
    Parts parts;
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 1))
        parts.entries.append(at);
    parts.directory = zip.indexOf("PK\x01\x02");
    return parts;
}

} // namespace

// Archives with a program in front of them, cut short or with bytes between their entries,
// mended and then read by Info-ZIP's unzip and by libzip.
class ZipMending : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty());
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty());
        WriteTree(source(), {{"a.txt", kText},
                             {platform::DecodeFileName(kLatin1Name), "bær"},
                             {"under/b.txt", kText + "b"},
                             {"under/tom/", {}},
                             {"c.txt", kRandom}});
    }

    QString source() const { return root() + "/kilde"; }
    // An archive of a Latin-1 name, beside the fixture's other files.
    QString archive() const { return root() + "/" + platform::DecodeFileName("arkiv-\xe6\xf8\xe5.zip"); }

    // The source tree archived by Info-ZIP's zip with the arguments given, in the order
    // a.txt, the Latin-1 name, under/, under/b.txt, under/tom/, c.txt; its bytes.
    QByteArray infoZip(const QStringList& arguments = {}) const
    {
        const QString made = root() + "/laget.zip";
        runZip(arguments + QStringList{made});
        const QByteArray bytes = readFile(made);
        platform::RemoveFile(made);
        return bytes;
    }

    // The archive given the comment "En kommentar" by Info-ZIP's zip.
    QByteArray commented(const QByteArray& zip) const
    {
        const QString made = root() + "/kommentert.zip";
        platform::WriteFileAtomically(made, zip);
        QProcess process;
        process.start(QStringLiteral("zip"), {"-qz", made});
        process.write("En kommentar\n");
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished());
        const QByteArray bytes = readFile(made);
        platform::RemoveFile(made);
        return bytes;
    }

    // The same written into a pipe: the entries' sizes follow their data.
    QByteArray streamedZip(const QStringList& arguments = {}) const
    {
        return runZip(arguments + QStringList{"-"});
    }

    // Runs zip on the source tree with the names read from its input; what it wrote out.
    QByteArray runZip(const QStringList& arguments) const
    {
        QProcess zip;
        zip.setWorkingDirectory(source());
        zip.start(QStringLiteral("zip"), QStringList{"-q"} + arguments + QStringList{"-@"});
        zip.write("a.txt\n" + kLatin1Name + "\nunder\nunder/b.txt\nunder/tom\nc.txt\n");
        zip.closeWriteChannel();
        EXPECT_TRUE(zip.waitForFinished());
        EXPECT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
        return zip.readAllStandardOutput();
    }

    // The same entries written by libzip, names unflagged.
    QByteArray libzipArchive() const
    {
        const QString made = root() + "/libzip.zip";
        using zip_fixtures::File;
        zip_fixtures::Member latin = File(kLatin1Name, "bær");
        latin.encoding = ZIP_FL_ENC_CP437;
        EXPECT_TRUE(zip_fixtures::WriteZip(
            made, {File("a.txt", kText), latin, File("under/b.txt", kText + "b"), File("c.txt", kRandom)}));
        const QByteArray bytes = readFile(made);
        platform::RemoveFile(made);
        return bytes;
    }

    MendRun mend(const std::function<void(ZipOptions&)>& adjust, const QStringList& names = {},
                 const std::function<bool(const QString&)>& stopAt = {}) const
    {
        ZipOptions options;
        adjust(options);
        MendRun run;
        platform::ZipCallbacks callbacks;
        callbacks.print = [&run](const QString& message) { run.messages.append(message); };
        if (stopAt)
            callbacks.service = [&stopAt](const QString& name, qint64) { return stopAt(name); };
        options.rootFolder = source();
        run.result = platform::ZipArchiveWriter(options, callbacks).write(archive(), names);
        return run;
    }

    // The entries read back by libzip, consistency checked, equal those of the original, with
    // their modes unless the repair had only the local headers to go by.
    void expectSameEntries(const QByteArray& original, const char* what, bool modes = true) const
    {
        const QString originalPath = root() + "/original.zip";
        platform::WriteFileAtomically(originalPath, original);
        const int flags = ReadArchive(originalPath, false).opened ? ZIP_RDONLY | ZIP_CHECKCONS : ZIP_RDONLY;
        const StoredArchive expected = ReadArchive(originalPath, true, flags);
        const StoredArchive stored = ReadArchive(archive(), true, flags);
        ASSERT_TRUE(expected.opened) << what;
        EXPECT_TRUE(stored.opened) << what;
        EXPECT_EQ(stored.names, expected.names) << what;
        for (const QString& name : expected.names) {
            EXPECT_TRUE(stored.entries.value(name).data == expected.entries.value(name).data)
                << what << name.toStdString();
            if (modes) {
                EXPECT_EQ(stored.entries.value(name).mode, expected.entries.value(name).mode)
                    << what << name.toStdString();
            }
        }
        EXPECT_EQ(stored.comment, expected.comment) << what;
    }
};

TEST_F(ZipMending, FixingOffsetsKeepsTheProgramAndSatisfiesUnzip)
{
    const QByteArray program = ProgramBytes();
    const struct {
        const char* what;
        QByteArray archive;
    } cases[] = {
        {"Info-ZIP", infoZip()},
        {"Info-ZIP with a comment", commented(infoZip())},
        {"zip64 records", infoZip({"-fz"})},
        {"libzip", libzipArchive()},
    };
    for (const auto& c : cases) {
        platform::WriteFileAtomically(archive(), program + c.archive);
        const UnzipVerdict before = UnzipTestOutput(archive());
        ASSERT_EQ(before.exitCode, 1) << c.what;
        ASSERT_TRUE(before.output.contains("3000 extra bytes at beginning")) << c.what;

        const MendRun run = mend([](ZipOptions& o) { o.fixSfxOffsets = true; });

        EXPECT_EQ(run.result, 0) << c.what;
        EXPECT_TRUE(run.messages.contains("Zip entry offsets appear off by 3000 bytes - correcting..."))
            << c.what;
        const QByteArray fixed = readFile(archive());
        EXPECT_EQ(fixed.first(program.size()), program) << c.what;
        const UnzipVerdict after = UnzipTestOutput(archive());
        EXPECT_EQ(after.exitCode, 0) << c.what << after.output.toStdString();
        EXPECT_FALSE(after.output.contains("warning")) << c.what;
        expectSameEntries(c.archive, c.what);

        const MendRun again = mend([](ZipOptions& o) { o.fixSfxOffsets = true; });
        EXPECT_EQ(again.result, 0) << c.what;
        EXPECT_TRUE(again.messages.contains("Zip entry offsets do not need adjusting")) << c.what;
        EXPECT_EQ(readFile(archive()), fixed) << c.what;
    }
}

// Where Info-ZIP's zip corrects the offsets too (it refuses to where it wrote zip64 records),
// both give the same bytes.
TEST_F(ZipMending, FixedOffsetsAreThoseInfoZipWrites)
{
    const QByteArray program = ProgramBytes();
    for (const QByteArray& made : {infoZip(), commented(infoZip())}) {
        const QString theirs = root() + "/deres.zip";
        platform::WriteFileAtomically(theirs, program + made);
        ASSERT_EQ(QProcess::execute(QStringLiteral("zip"), {QStringLiteral("-qA"), theirs}), 0);
        platform::WriteFileAtomically(archive(), program + made);

        ASSERT_EQ(mend([](ZipOptions& o) { o.fixSfxOffsets = true; }).result, 0);

        EXPECT_EQ(readFile(archive()), readFile(theirs));
    }
}

TEST_F(ZipMending, JunkingTheProgramLeavesThePlainArchive)
{
    const QByteArray program = ProgramBytes();
    const QByteArray plain = infoZip();
    const QByteArray zip64 = infoZip({"-fz"});
    const auto withFixedOffsets = [&](const QByteArray& zip) {
        platform::WriteFileAtomically(archive(), program + zip);
        EXPECT_EQ(mend([](ZipOptions& o) { o.fixSfxOffsets = true; }).result, 0);
        return readFile(archive());
    };
    const struct {
        const char* what;
        QByteArray original;
        QByteArray withProgram;
    } cases[] = {
        {"a program put in front", plain, program + plain},
        {"a self-extractor whose offsets count the program", plain, withFixedOffsets(plain)},
        {"zip64 records, program put in front", zip64, program + zip64},
        {"zip64 records, offsets counting the program", zip64, withFixedOffsets(zip64)},
        {"libzip", libzipArchive(), program + libzipArchive()},
    };
    for (const auto& c : cases) {
        platform::WriteFileAtomically(archive(), c.withProgram);

        EXPECT_EQ(mend([](ZipOptions& o) { o.junkSfx = true; }).result, 0) << c.what;

        const QByteArray junked = readFile(archive());
        EXPECT_TRUE(junked.startsWith("PK\x03\x04")) << c.what;
        EXPECT_EQ(junked.size(), c.original.size()) << c.what;
        EXPECT_EQ(ListingOf(archive()), [&] {
            platform::WriteFileAtomically(archive() + ".orig", c.original);
            return ListingOf(archive() + ".orig");
        }()) << c.what;
        const UnzipVerdict verdict = UnzipTestOutput(archive());
        EXPECT_EQ(verdict.exitCode, 0) << c.what << verdict.output.toStdString();
        expectSameEntries(c.original, c.what);
    }
}

TEST_F(ZipMending, JunkingAPlainArchiveChangesNothing)
{
    const QByteArray plain = infoZip();
    platform::WriteFileAtomically(archive(), plain);

    EXPECT_EQ(mend([](ZipOptions& o) { o.junkSfx = true; }).result, 0);

    EXPECT_EQ(readFile(archive()), plain);
}

// An archive damaged as downloads and old disks damage them, repaired.
TEST_F(ZipMending, RepairRebuildsTheDirectoryFromTheEntriesThatAreWhole)
{
    const QByteArray zip = infoZip();
    const Parts parts = PartsOf(zip);
    ASSERT_EQ(parts.entries.size(), 6); // a.txt, c.txt, Latin-1, under/, under/b.txt, under/tom/
    const QByteArray garbage = QByteArray("søppel ").repeated(40);
    const qsizetype second = parts.entries.at(1);
    const QByteArray withGarbage = zip.first(second) + garbage + zip.sliced(second);
    const QByteArray cutOff = zip.first(parts.directory);
    const QByteArray lastCut = zip.first(parts.directory - 1000);
    const QByteArray program = ProgramBytes();
    const QByteArray garbageCutOff = withGarbage.first(parts.directory + garbage.size());
    const struct {
        const char* what;
        QByteArray damaged;
        int result;
        int entries; // how many come through, in the archive's order
        bool modes;  // the directory could be read, so the entries keep their modes
        bool withProgram;
    } cases[] = {
        {"whole", zip, 0, 6, true, false},
        {"directory cut off", cutOff, 0, 6, false, false},
        {"last entry cut short", lastCut, 2, 5, false, false},
        {"bytes between entries", withGarbage, 0, 6, true, false},
        {"bytes between entries, directory cut off", garbageCutOff, 2, 1, false, false},
        {"a program in front, directory cut off", program + cutOff, 0, 6, false, true},
        {"a program in front, directory whole", program + zip, 0, 6, true, true},
    };
    const QList<QByteArray> names = [&] {
        platform::WriteFileAtomically(archive(), zip);
        return zip_tests::UnzipNames(PlainNamed(archive()));
    }();
    for (const auto& c : cases) {
        platform::WriteFileAtomically(archive(), c.damaged);

        const MendRun run = mend([](ZipOptions& o) { o.repair = 1; });

        EXPECT_EQ(run.result, c.result) << c.what << run.messages.join('\n').toStdString();
        const QByteArray repaired = readFile(archive());
        EXPECT_EQ(repaired.startsWith(program), c.withProgram) << c.what;
        const UnzipVerdict verdict = UnzipTestOutput(archive());
        EXPECT_EQ(verdict.exitCode, 0) << c.what << verdict.output.toStdString();
        EXPECT_EQ(zip_tests::UnzipNames(PlainNamed(archive())), names.first(c.entries)) << c.what;
        const StoredArchive stored = ReadArchive(archive());
        EXPECT_TRUE(stored.opened) << c.what;
        EXPECT_EQ(stored.names.size(), c.entries) << c.what;
        if (c.entries == 6) {
            expectSameEntries(zip, c.what, c.modes);
        }
        const bool warned = std::any_of(run.messages.cbegin(), run.messages.cend(),
                                        [](const QString& m) { return m.contains("left out"); });
        EXPECT_EQ(warned, c.result == 2) << c.what;
    }
}

// A repair that would write the archive byte for byte as it is leaves its file alone; one that
// drops the program in front moves every entry, and the entries read as before.
TEST_F(ZipMending, RepairRewritesTheFileOnlyWhenItsBytesChange)
{
    const QByteArray zip = infoZip();
    const QByteArray program = ProgramBytes();
    const QByteArray withComment = commented(zip);
    const QByteArray cutOff = zip.first(PartsOf(zip).directory);
    const struct {
        const char* what;
        QByteArray archive;
        QByteArray original; // whose entries come through
        bool junkSfx;
        bool untouched;
        bool modes; // the directory could be read
    } cases[] = {
        {"whole", zip, zip, false, true, true},
        {"whole with a comment", withComment, withComment, false, true, true},
        {"a program in front, junked", program + zip, zip, true, false, true},
        {"a program in front, directory cut off, junked", program + cutOff, zip, true, false, false},
    };
    for (const auto& c : cases) {
        platform::WriteFileAtomically(archive(), c.archive);
        const ino_t before = platform::PathStatus(archive())->st_ino;

        const MendRun run = mend([&](ZipOptions& o) {
            o.repair = 1;
            o.junkSfx = c.junkSfx;
        });

        EXPECT_EQ(run.result, 0) << c.what << run.messages.join('\n').toStdString();
        EXPECT_TRUE(run.messages.contains(" copying: a.txt")) << c.what;
        EXPECT_EQ(platform::PathStatus(archive())->st_ino == before, c.untouched) << c.what;
        const QByteArray after = readFile(archive());
        if (c.untouched) {
            EXPECT_EQ(after, c.archive) << c.what;
        }
        EXPECT_TRUE(after.startsWith("PK\x03\x04")) << c.what;
        EXPECT_EQ(UnzipTestOutput(archive()).exitCode, 0) << c.what;
        expectSameEntries(c.original, c.what, c.modes);
    }
}

// Entries whose sizes follow their data (an archive written to a pipe) and entries with zip64
// fields, repaired when their directory is cut off or their last entry cut short.
TEST_F(ZipMending, RepairFindsEntriesWrittenToAPipeAndWithZip64Fields)
{
    const struct {
        const char* what;
        QByteArray zip;
    } archives[] = {
        {"written to a pipe", streamedZip()},
        {"zip64 fields", infoZip({"-fz"})},
        {"zip64 fields, written to a pipe", streamedZip({"-fz"})},
    };
    for (const auto& a : archives) {
        ASSERT_TRUE(a.zip.contains("PK\x01\x02")) << a.what;
        platform::WriteFileAtomically(archive(), a.zip);
        const QList<QByteArray> names = zip_tests::UnzipNames(PlainNamed(archive()));
        ASSERT_EQ(names.size(), 6) << a.what;
        const qsizetype directory = PartsOf(a.zip).directory;
        const struct {
            const char* what;
            QByteArray damaged;
            int result;
            int entries;
        } cases[] = {
            {"whole", a.zip, 0, 6},
            {"directory cut off", a.zip.first(directory), 0, 6},
            {"last entry cut short", a.zip.first(directory - 1000), 2, 5},
        };
        for (const auto& c : cases) {
            const std::string what = std::string(a.what) + ", " + c.what;
            platform::WriteFileAtomically(archive(), c.damaged);

            const MendRun run = mend([](ZipOptions& o) { o.repair = 1; });

            EXPECT_EQ(run.result, c.result) << what << run.messages.join('\n').toStdString();
            const UnzipVerdict verdict = UnzipTestOutput(archive());
            EXPECT_EQ(verdict.exitCode, 0) << what << verdict.output.toStdString();
            EXPECT_EQ(zip_tests::UnzipNames(PlainNamed(archive())), names.first(c.entries)) << what;
            const StoredArchive stored = ReadArchive(archive(), true, ZIP_RDONLY);
            EXPECT_EQ(stored.names.size(), c.entries) << what;
            EXPECT_TRUE(stored.entries.value("a.txt").data == kText) << what;
            if (c.entries == 6) {
                EXPECT_TRUE(stored.entries.value("c.txt").data == kRandom) << what;
            }
        }
    }
}

TEST_F(ZipMending, ResultsTellWhatCouldNotBeMended)
{
    const std::function<void(ZipOptions&)> options[] = {
        [](ZipOptions& o) { o.junkSfx = true; },
        [](ZipOptions& o) { o.fixSfxOffsets = true; },
        [](ZipOptions& o) { o.repair = 1; },
    };
    const QByteArray program = ProgramBytes();
    const QByteArray zip = infoZip();
    platform::WriteFileAtomically(archive(), zip);
    for (size_t i = 0; i < std::size(options); ++i) {
        const std::string what = "option " + std::to_string(i);
        platform::RemoveFile(archive());
        EXPECT_EQ(mend(options[i]).result, 12) << what << ": no archive";
        EXPECT_FALSE(platform::PathExists(archive())) << what;

        for (const QByteArray& notAZip : {QByteArray("ikke et arkiv"), QByteArray(), program}) {
            platform::WriteFileAtomically(archive(), notAZip);
            EXPECT_EQ(mend(options[i]).result, 3) << what << ": not a zip archive";
            EXPECT_EQ(readFile(archive()), notAZip) << what;
        }

        // The stop comes as the first entry is rewritten: nothing changes.
        const QByteArray damaged = program + zip.first(PartsOf(zip).directory);
        platform::WriteFileAtomically(archive(), i < 2 ? program + zip : damaged);
        EXPECT_EQ(mend(options[i], {}, [](const QString&) { return true; }).result, 9) << what << ": stopped";
        EXPECT_EQ(readFile(archive()), i < 2 ? program + zip : damaged) << what;
    }
    // One strength of repair only.
    for (const int strength : {-1, 2, 3}) {
        EXPECT_EQ(mend([strength](ZipOptions& o) { o.repair = strength; }).result, 16) << strength;
    }
}

// Mended in the temporary folder, the archive comes back whole and the folder is left empty.
TEST_F(ZipMending, TheTemporaryFolderHoldsTheArchiveWhileItIsMended)
{
    const QByteArray program = ProgramBytes();
    const QByteArray zip = infoZip();
    platform::WriteFileAtomically(archive(), program + zip);

    const MendRun run = mend([this](ZipOptions& o) {
        o.junkSfx = true;
        o.useTempFolder = true;
        o.tempFolder = temp();
    });

    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(readFile(archive()).size(), zip.size());
    EXPECT_EQ(UnzipTestOutput(archive()).exitCode, 0);
    EXPECT_TRUE(QDir(temp()).isEmpty());
}

// Names given with a repair go into the repaired archive.
TEST_F(ZipMending, NamesGoInOnceTheArchiveIsRepaired)
{
    const QByteArray zip = infoZip();
    platform::WriteFileAtomically(archive(), zip.first(PartsOf(zip).directory));
    WriteTree(source(), {{"ny.txt", "ny"}});

    const MendRun run = mend([](ZipOptions& o) { o.repair = 1; }, {"ny.txt"});

    EXPECT_EQ(run.result, 0) << run.messages.join('\n').toStdString();
    QList<QByteArray> names = zip_tests::UnzipNames(PlainNamed(archive()));
    EXPECT_EQ(names.size(), 7);
    EXPECT_TRUE(names.contains("ny.txt"));
    EXPECT_EQ(UnzipTestOutput(archive()).exitCode, 0);
}

// Files added to a self-extractor, or entries taken out of it, leave its program in front;
// taking out every entry leaves an empty archive without it.
TEST_F(ZipMending, ChangingASelfExtractorKeepsItsProgram)
{
    const QByteArray program = ProgramBytes();
    platform::WriteFileAtomically(archive(), program + infoZip());
    ASSERT_EQ(mend([](ZipOptions& o) { o.fixSfxOffsets = true; }).result, 0);
    WriteTree(source(), {{"ny.txt", "ny"}});
    const struct {
        const char* what;
        std::function<void(ZipOptions&)> options;
        QStringList names;
        int entries;
    } cases[] = {
        {"a file added", [](ZipOptions&) {}, {"ny.txt"}, 7},
        {"an entry deleted", [](ZipOptions& o) { o.deleteEntries = true; }, {"a.txt"}, 6},
        {"every entry deleted", [](ZipOptions& o) { o.deleteEntries = true; }, {"*"}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mend(c.options, c.names).result, 0) << c.what;

        if (c.entries == 0) {
            EXPECT_EQ(readFile(archive()), QByteArray("PK\x05\x06") + QByteArray(18, '\0'));
            continue;
        }
        EXPECT_TRUE(readFile(archive()).startsWith(program)) << c.what;
        const UnzipVerdict verdict = UnzipTestOutput(archive());
        EXPECT_EQ(verdict.exitCode, 0) << c.what << verdict.output.toStdString();
        EXPECT_FALSE(verdict.output.contains("extra bytes")) << c.what;
        EXPECT_EQ(zip_tests::UnzipNames(PlainNamed(archive())).size(), c.entries) << c.what;
    }
}

// An archive cut anywhere is repaired into one that unzip tests whole, or refused; one with any
// byte changed is repaired into one that opens, or refused (a changed byte in a header's extra
// field does its entry's data no harm, and is left as it is). Never is a byte read outside the
// archive. (libzip's own check finds entries written to a pipe by Info-ZIP's zip inconsistent,
// so unzip tests them.)
TEST_F(ZipMending, RepairOfAnArchiveDamagedAnywhereGivesASoundArchiveOrNone)
{
    const QByteArray zip = streamedZip();
    for (qsizetype at = 0; at < zip.size(); at += 113) {
        QByteArray changed = zip;
        changed[at] = char(~changed.at(at));
        const struct {
            const char* what;
            QByteArray damaged;
            bool tested;
        } cases[] = {{"cut", zip.first(at), true}, {"changed", changed, false}};
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + " at " + std::to_string(at);
            platform::WriteFileAtomically(archive(), c.damaged);

            const int result = mend([](ZipOptions& o) { o.repair = 1; }).result;

            EXPECT_TRUE(result == 0 || result == 2 || result == 3) << what << ": " << result;
            if (result == 3)
                continue;
            const StoredArchive stored = ReadArchive(archive(), false, ZIP_RDONLY);
            EXPECT_TRUE(stored.opened) << what;
            if (c.tested && !stored.names.isEmpty()) {
                EXPECT_EQ(zip_tests::UnzipTest(PlainNamed(archive())), 0) << what;
            }
        }
    }
}

// An archive of one entry whose zip64 end record places the directory past 2^63 bytes, found by
// the fuzzer: the repair takes the entry from its local header and never counts past the archive.
TEST_F(ZipMending, RepairOfAnArchiveWhoseOffsetsLieBeyondAnyFile)
{
    const QByteArray zip(
        "\x50\x4b\x03\x04\x2d\x00\x00\x00\x00\x00\xae\xae\x8f\x5d\x43\xbe\xb7\xe8\xff\xff\xff\xff\xff\xff"
        "\xff\xff\x06\x00\x14\x00\x65\x6e\x2e\x74\x78\x74\x01\x00\x10\x00\x01\x00\x00\x00\x00\x00\x00\x00"
        "\x01\x00\x00\x00\x00\x00\x00\x00\x61\x50\x4b\x01\x02\x1e\x03\x2d\x00\x00\x00\x00\x00\xae\xae\x8f"
        "\x5d\x43\xbe\xb7\xe8\x01\x00\x00\x00\xff\xff\xff\xff\x06\x00\x0c\x00\x00\x00\x00\x00\x01\x00\x00"
        "\x00\x00\x00\x6e\x00\x00\x00\x65\x6e\x2e\x74\x78\x74\x01\x00\x08\x00\x09\x00\x00\x00\x00\x00\x00"
        "\x00\x50\x4b\x06\x06\x2c\x00\x00\x00\x00\x00\x00\x00\x1e\x03\x2d\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x40\x00\x00\x00\x00\x00\x00"
        "\x00\x30\x00\x00\x00\x00\x00\x00\x83\x50\x4b\x06\x07\x00\x00\x00\x00\x79\x00\x00\x00\x00\x00\x00"
        "\x00\x01\x00\x00\x00\x50\x4b\x05\x06\x00\x00\x00\x00\x01\x00\x01\x00\x40\x00\x00\x00\xff\xff\xff"
        "\xff\x00\x00",
        219);
    platform::WriteFileAtomically(archive(), zip);
    const int result = mend([](ZipOptions& o) { o.repair = 1; }).result;
    EXPECT_TRUE(result == 0 || result == 2) << result;
    EXPECT_TRUE(ReadArchive(archive(), false, ZIP_RDONLY).opened);
}

// The bytes a repair writes are fixed: the repaired archives of two damaged archives are those
// this repair has always written, known by their digests. The damage: a program in front, bytes between two
// entries, data changed in entries among the first, around a thousand entries in and at the end of the run, a
// stored entry, and either the directory cut off with the last entry cut short or the directory left whole.
TEST_F(ZipMending, RepairedArchivesKeepTheirBytes)
{
    QList<zip_fixtures::Member> members;
    for (int i = 0; i < 2300; ++i)
        members.append(zip_fixtures::File("d/" + QByteArray::number(i),
                                          RandomBytes(4 * (10 + i % 23), quint32(i)).toHex()));
    zip_fixtures::Member stored = zip_fixtures::File(kLatin1Name, RandomBytes(100000, 4));
    stored.method = ZIP_CM_STORE;
    members.insert(1500, stored);
    ASSERT_TRUE(zip_fixtures::WriteZip(archive(), members));
    const QByteArray zip = readFile(archive());
    const auto digest = [](const QByteArray& bytes) {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16);
    };
    // The fixture is the one the digests were taken from.
    ASSERT_EQ(digest(zip), "89d69529a1812e4a");
    const Parts parts = PartsOf(zip);
    QByteArray entries = zip.first(parts.directory);
    for (const int i : {0, 7, 8, 1023, 1024, 1026, 2290}) {
        const qsizetype header = parts.entries.at(i);
        const qsizetype data = header + 30 + qsizetype(ReadLittle(entries, header + 26, 2)) +
                               qsizetype(ReadLittle(entries, header + 28, 2));
        const qsizetype at = data + qsizetype(ReadLittle(entries, header + 18, 4)) / 2;
        entries[at] = char(~entries.at(at));
    }
    entries.insert(parts.entries.at(300), QByteArray("søppel ").repeated(30));
    const QByteArray program = ProgramBytes();
    const struct {
        const char* what;
        QByteArray damaged;
        int result;
        int entries;
        const char* digest;
    } cases[] = {
        {"directory cut off", program + entries.first(entries.size() - 50), 2, 300, "11816ac29aec9495"},
        {"directory whole", program + entries + zip.sliced(parts.directory), 2, 2001, "8179ec4f6630a553"},
    };
    for (const auto& c : cases) {
        platform::WriteFileAtomically(archive(), c.damaged);

        const MendRun run = mend([](ZipOptions& o) { o.repair = 1; });

        EXPECT_EQ(run.result, c.result) << c.what;
        EXPECT_EQ(ReadArchive(archive(), false, ZIP_RDONLY).names.size(), c.entries) << c.what;
        EXPECT_EQ(digest(readFile(archive())), c.digest) << c.what;
    }
}

// An archive of small entries around a large stored one, behind a program, with bytes between
// two entries and one entry's data changed, its directory cut off: a repair moves its entries in
// several stretches, one of them several times what is written out at once.
QByteArray DamagedLargeArchive(const QString& path)
{
    QList<zip_fixtures::Member> members;
    for (int i = 0; i < 300; ++i)
        members.append(
            zip_fixtures::File("d/" + QByteArray::number(i), RandomBytes(300, quint32(i)).toHex()));
    zip_fixtures::Member stored = zip_fixtures::File(kLatin1Name, RandomBytes(3 << 20, 8));
    stored.method = ZIP_CM_STORE;
    members.insert(150, stored);
    EXPECT_TRUE(zip_fixtures::WriteZip(path, members));
    QByteArray zip = platform::ReadWholeFile(path);
    const Parts parts = PartsOf(zip);
    zip.truncate(parts.directory);
    zip[parts.entries.at(40) + 100] = char(~zip.at(parts.entries.at(40) + 100));
    zip.insert(parts.entries.at(200), QByteArray("søppel ").repeated(30));
    return ProgramBytes() + zip;
}

// The archive a repair writes while it checks the entries holds the bytes of the one it would
// write once done, whatever is mended; where nothing needed changing it is not wanted.
TEST_F(ZipMending, AnArchiveWrittenWhileItIsMendedIsTheOneMadeWhenDone)
{
    const QByteArray damaged = DamagedLargeArchive(root() + "/stor.zip");
    const QByteArray zip = infoZip();
    const struct {
        const char* what;
        QByteArray archive;
        bool changes;
    } archives[] = {
        {"damaged", damaged, true},
        {"whole", zip, false},
        {"a program in front", ProgramBytes() + zip, true},
    };
    for (const auto& a : archives) {
        for (const int strength : {0, 1}) {
            for (const bool junk : {false, true}) {
                const std::string what =
                    std::string(a.what) + ", strength " + std::to_string(strength) + (junk ? ", junked" : "");
                ZipOptions options;
                options.repair = strength;
                options.junkSfx = junk;
                options.fixSfxOffsets = strength == 0 && !junk;
                const platform::ZipCallbacks callbacks;
                platform::ZipRun run(callbacks, true);
                platform::ZipArchiveMender mender(run, QStringLiteral("stor.zip"));
                std::optional<platform::ZipMended> done;
                const int doneResult = mender.mend(a.archive, options, done);
                std::optional<platform::ZipMended> mended;
                QByteArray written;
                const int result = mender.mend(a.archive, options, mended,
                                               [&written](QByteArrayView piece) { written += piece; });

                EXPECT_EQ(result, doneResult) << what;
                ASSERT_EQ(mended.has_value(), done.has_value()) << what;
                if (mended) {
                    EXPECT_TRUE(written == done->joined(a.archive)) << what;
                }
                if (strength == 1 && junk) {
                    EXPECT_EQ(mended.has_value(), a.changes) << what;
                }
            }
        }
    }
}

// A repaired archive that cannot be written leaves the archive as it was and nothing beside it:
// in a folder that may not be written (where a repair that changes nothing still succeeds), and
// on a disk that fills up while the entries are checked and written.
TEST_F(ZipMending, AnArchiveThatCannotBeWrittenIsLeftAsItWas)
{
    const QByteArray damaged = DamagedLargeArchive(root() + "/stor.zip");
    platform::RemoveFile(root() + "/stor.zip");
    const QByteArray zip = infoZip();
    const struct {
        const char* what;
        QByteArray archive;
        bool fullDisk;
        int result;
    } cases[] = {
        {"whole, in a folder that may not be written", zip, false, 0},
        {"damaged, in a folder that may not be written", damaged, false, 14},
        {"damaged, on a disk that fills up", damaged, true, 14},
    };
    for (const auto& c : cases) {
        platform::WriteFileAtomically(archive(), c.archive);
        const QStringList names = filejob_tests::SortedNames(root());
        const auto repair = [&] { return mend([](ZipOptions& o) { o.repair = 1; }); };

        MendRun run;
        if (c.fullDisk) {
            const testing_support::FileSizeLimit limit(c.archive.size() / 2);
            run = repair();
        } else {
            testing_support::WithReadOnlyFolder(root(), [&] { run = repair(); });
        }

        EXPECT_EQ(run.result, c.result) << c.what << run.messages.join('\n').toStdString();
        if (c.result != 0) {
            EXPECT_TRUE(run.messages.last().startsWith("zip error: ")) << c.what;
        }
        EXPECT_TRUE(readFile(archive()) == c.archive) << c.what;
        EXPECT_EQ(filejob_tests::SortedNames(root()), names) << c.what;
    }
}

} // namespace zip_archive_mender_test
