/*
 * Builds small zip archives in a temporary home, runs the archive reader over them and compares
 * the return code, the callback reports and the resulting folder tree with what is expected. The
 * fixture's `run` is the common path: it wires the reader's callbacks to `seen_`, feeds scripted
 * answers from `replaceAnswers_` and `passwords_`, and extracts into `target_`. These members live
 * as long as one test, so a test that runs the reader several times must clear `seen_` wherever it
 * checks exact lists or counts. Archives that the zip fixtures do not supply are assembled byte by
 * byte or patched after writing.
 */
#include "platform/zip/ZipArchiveReader.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/ZipFixtures.h"
#include "platform/zip/ZipRecords.h"
#include "platform/zip/tests/ZipChecksum.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using filejob_tests::ReadTree;
using filejob_tests::Tree;
using filejob_tests::WriteTree;
using platform::UnzipMember;
using platform::UnzipOptions;
using zip_fixtures::Member;

namespace {

// What a run reported through its callbacks.
struct Recorded {
    QList<UnzipMember> members;
    QStringList printed;
    // Member names in the order the reader asked about them; a repeated name means a repeated
    // question, which the tests count.
    QStringList replaceQuestions;
    QStringList passwordQuestions;
    // Pairs of member name and reason, in the order reported, so a whole-list comparison also
    // catches an unexpected extra skip.
    QList<std::pair<QString, platform::UnzipSkip>> skipped;
    QStringList extracted;
};

using Skipped = QList<std::pair<QString, platform::UnzipSkip>>;

class ZipArchiveReaderTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // Chopping six characters takes off `/.keep`, leaving the folder's path without a trailing
        // slash. The tests append `/name` to it, and one of them makes symlinks inside the target
        // before anything has been extracted, so the folder has to exist by then.
        target_ = path("target/.keep").chopped(6);
        outside_ = path("outside/.keep").chopped(6);
    }

    // Calls with the same name write to the same path. A test that needs two archives at once must
    // name the second one, as the password test does with `mixed.zip`.
    QString archive(const QList<Member>& members, const QString& name = QStringLiteral("a.zip"))
    {
        const QString file = path(name);
        EXPECT_TRUE(zip_fixtures::WriteZip(file, members));
        return file;
    }

    // Reads `target_` at the time of the call, so a test may point it at another folder between
    // runs. Results are appended to `seen_`, never cleared here; an empty include list extracts
    // the whole archive.
    int run(const QString& archivePath, UnzipOptions options, const QStringList& include = {})
    {
        platform::UnzipCallbacks callbacks;
        callbacks.print = [this](const QString& text) { seen_.printed.append(text); };
        callbacks.message = [this](const UnzipMember& member) { seen_.members.append(member); };
        callbacks.skipped = [this](const QString& name, platform::UnzipSkip why) {
            seen_.skipped.append({name, why});
        };
        callbacks.extracted = [this](const QString& name) { seen_.extracted.append(name); };
        // The question is recorded before it is answered, so one that no script foresaw still
        // shows up in the count. With the answers used up the reply is No, which leaves the
        // existing file alone.
        callbacks.replace = [this](const QString& name) {
            seen_.replaceQuestions.append(name);
            return replaceAnswers_.isEmpty() ? int(platform::UnzipReplaceNo) : replaceAnswers_.takeFirst();
        };
        // Returning 1 means there is no password to give, 0 that the buffer now holds one. Only
        // the answer's own bytes are copied, without a length check, so the buffer must already be
        // at least as long as the scripted password.
        callbacks.password = [this](QByteArray& buffer, const QString&, const QString& name) {
            seen_.passwordQuestions.append(name);
            if (passwords_.isEmpty())
                return 1;
            const QByteArray answer = passwords_.takeFirst();
            std::copy(answer.begin(), answer.end(), buffer.begin());
            return 0;
        };
        return platform::ZipArchiveReader(options, callbacks).run(archivePath, target_, include);
    }

    int list(const QString& archivePath)
    {
        UnzipOptions options;
        options.listOnly = true;
        return run(archivePath, options);
    }

    int extract(const QString& archivePath, const QStringList& include = {})
    {
        return run(archivePath, UnzipOptions{}, include);
    }

    QString target_;
    QString outside_;
    Recorded seen_;
    // Consumed from the front, one per question. Assign it anew for each run, or answers left over
    // from one run would serve the next.
    QList<int> replaceAnswers_;
    // Consumed like the replace answers; an empty list stands for a user who gives no password.
    QList<QByteArray> passwords_;
};

TEST_F(ZipArchiveReaderTest, ListingReportsEveryMemberWithSizesDatesAndRatio)
{
    // Stored without compression, so both sizes must be 1536 and the ratio 0.
    Member stored = zip_fixtures::File("a/b/stored.txt", QByteArray(1536, 'x'));
    stored.method = ZIP_CM_STORE;
    Member late = zip_fixtures::File("late.txt", QByteArray(4000, 'y'));
    late.modified = QDateTime(QDate(2024, 12, 31), QTime(23, 59));
    const QString file = archive({zip_fixtures::Folder("a/"), stored, late});

    ASSERT_EQ(list(file), platform::UnzipOk);

    ASSERT_EQ(seen_.members.size(), 3);
    EXPECT_EQ(seen_.members[0].name, "a/");
    const UnzipMember& first = seen_.members[1];
    EXPECT_EQ(first.name, "a/b/stored.txt");
    EXPECT_EQ(first.size, 1536);
    EXPECT_EQ(first.compressedSize, 1536);
    EXPECT_EQ(first.factor, 0);
    EXPECT_EQ(first.method, "Stored");
    // `stored` sets no date of its own, so this is the date the zip fixture gives by default. The
    // month counts from 1, and the comparison stops at the minute.
    EXPECT_EQ(std::tuple(first.year, first.month, first.day, first.hour, first.minute),
              std::tuple(2019, 3, 7, 9, 5));
    const UnzipMember& second = seen_.members[2];
    EXPECT_EQ(second.size, 4000);
    // The exact deflated size is left to the compression library, so the test only bounds it and
    // computes the expected ratio from the size reported. A packed size of 40, for example, gives
    // 100 * 3960 / 4000 = 99.
    EXPECT_LT(second.compressedSize, 100);
    EXPECT_EQ(second.factor, qRound(100.0 * (4000 - second.compressedSize) / 4000));
    EXPECT_EQ(std::tuple(second.year, second.month, second.day, second.hour, second.minute),
              std::tuple(2024, 12, 31, 23, 59));
    // Listing must not write: the archive has a folder `a/`, yet none may appear in the target.
    EXPECT_FALSE(platform::PathExists(target_ + "/a"));
}

TEST_F(ZipArchiveReaderTest, ListingKeepsSizesPastFourGigabytes)
{
    // 5 GiB unpacked and 4.5 GiB packed, both beyond 32 bits. The ratio is (5 - 4.5) / 5 = 10
    // percent. Cut to 32 bits the sizes would be 1 GiB and 0.5 GiB and the ratio 50, so the three
    // checks below all notice a lost upper half.
    const quint64 size = 5ull << 30;
    const quint64 packed = 9ull << 29;
    const QString file = writeFile("big.zip", zip_fixtures::Zip64Archive(size, packed));

    ASSERT_EQ(list(file), platform::UnzipOk);

    ASSERT_EQ(seen_.members.size(), 1);
    EXPECT_EQ(seen_.members[0].size, qint64(size));
    EXPECT_EQ(seen_.members[0].compressedSize, qint64(packed));
    EXPECT_EQ(seen_.members[0].factor, 10);
}

// A name is UTF-8 when flagged so or when its bytes are UTF-8, as zip on Linux stores them
// unflagged; code page 437 only otherwise, Latin-1 bytes from Linux included.
TEST_F(ZipArchiveReaderTest, NamesAreUtf8WhenFlaggedOrValidElseCp437)
{
    // Only `.x` is chopped, so this path keeps its trailing slash.
    const QString made = path("laget/.x").chopped(2);
    WriteTree(made, {{QStringLiteral("dikt_øy.txt"), "dikt"},
                     {QStringLiteral("bær/bok.txt"), "bok"},
                     {platform::DecodeFileName("bl\xe5.txt"), "latin"}});
    const QString file = path("linux.zip");
    ASSERT_TRUE(zip_fixtures::InfoZipArchive(made, file));
    // The literal is split because a hex escape takes in all the hex digits that follow: written
    // in one piece, the `b` would become part of the escape.
    Member cp437 = zip_fixtures::File("\x86"
                                      "ble.txt",
                                      "dos"); // 0x86 is "å" in code page 437
    cp437.encoding = ZIP_FL_ENC_CP437;
    Member flagged = zip_fixtures::File("blåbær.txt", "flagget");
    flagged.encoding = ZIP_FL_ENC_UTF_8;
    ASSERT_TRUE(zip_fixtures::AddToZip(file, {cp437, flagged}));

    ASSERT_EQ(list(file), platform::UnzipOk);
    QStringList names;
    for (const UnzipMember& member : std::as_const(seen_.members))
        names.append(member.name);
    // Sorted so the check does not depend on the order in which the zip tool stored the files. The
    // order is by code unit, which puts `å` (U+00E5) before `σ` (U+03C3) and `l` before `æ`. The
    // byte 0xe5, `å` in Latin-1, is `σ` in code page 437.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("blåbær.txt"), QStringLiteral("bl\u03c3.txt"),
                                  QStringLiteral("bær/"), QStringLiteral("bær/bok.txt"),
                                  QStringLiteral("dikt_øy.txt"), QStringLiteral("åble.txt")}));

    target_ = path(filejob_tests::HostileFolderName() + "/ut/.x").chopped(3);
    // Include names are given in decoded form, as the listing shows them, not as the archive's raw
    // bytes.
    ASSERT_EQ(extract(file, {QStringLiteral("bær/bok.txt"), QStringLiteral("dikt_øy.txt")}),
              platform::UnzipOk);
    EXPECT_EQ(ReadTree(target_),
              (Tree{{QStringLiteral("bær/bok.txt"), "bok"}, {QStringLiteral("dikt_øy.txt"), "dikt"}}));
    // The two files from the run before are still there. Default options keep them without a
    // question, and that still counts as success.
    ASSERT_EQ(extract(file), platform::UnzipOk);
    // Files on disk get the names the listing shows, in UTF-8.
    EXPECT_EQ(ReadTree(target_), (Tree{{QStringLiteral("blåbær.txt"), "flagget"},
                                       {QStringLiteral("bl\u03c3.txt"), "latin"},
                                       {QStringLiteral("bær/bok.txt"), "bok"},
                                       {QStringLiteral("dikt_øy.txt"), "dikt"},
                                       {QStringLiteral("åble.txt"), "dos"}}));
}

// An archive of stored members, each with its name's bytes and the extra field given.
QByteArray ArchiveWithExtraFields(const QList<std::pair<QByteArray, QByteArray>>& members)
{
    // Local headers with their data collect in `zip`, the matching directory entries in
    // `directory`; the directory is joined on at the end, once its position is known.
    QByteArray zip;
    QByteArray directory;
    for (const auto& [name, extra] : members) {
        // The content is the stored name itself, so a test can tell from an extracted file which
        // raw name its member had, whatever name the file got on disk.
        const QByteArray data = name;
        const quint32 crc = zip_tests::Crc(data);
        // Must be taken before the header is appended: the directory entry points to the start of
        // the local header, not to the data. The first member gets 0.
        const auto offset = quint32(zip.size());
        platform::AppendLittle(zip, 0x04034b50, 4);
        // The flags stay 0, so the name is not marked as UTF-8 and the reader has to decide from
        // the extra field or the bytes.
        for (const quint64 value : {20, 0, 0, 0, 0x4e67}) // version, flags, stored, time, date
            platform::AppendLittle(zip, value, 2);
        // Checksum, packed size, full size. The last two are equal because the data is stored. The
        // casts give the braced list a single type, without which it would not compile.
        for (const quint64 value : {quint64(crc), quint64(data.size()), quint64(data.size())})
            platform::AppendLittle(zip, value, 4);
        platform::AppendLittle(zip, name.size(), 2);
        platform::AppendLittle(zip, extra.size(), 2);
        zip += name + extra + data;
        platform::AppendLittle(directory, 0x02014b50, 4);
        // The directory entry repeats the local header's values, with the version of the maker put
        // in front. Both copies have to agree for the archive to be consistent.
        for (const quint64 value : {0x031e, 20, 0, 0, 0, 0x4e67})
            platform::AppendLittle(directory, value, 2);
        for (const quint64 value : {quint64(crc), quint64(data.size()), quint64(data.size())})
            platform::AppendLittle(directory, value, 4);
        // Lengths of name and extra field, then three zeros: no comment, first disk, no internal
        // attributes.
        for (const quint64 value : {quint64(name.size()), quint64(extra.size()), 0ull, 0ull, 0ull})
            platform::AppendLittle(directory, value, 2);
        // The upper 16 bits of the external attributes hold the Unix mode, here a regular file
        // with permissions 0644.
        platform::AppendLittle(directory, quint64(0100644) << 16, 4);
        platform::AppendLittle(directory, offset, 4);
        directory += name + extra;
    }
    // Taken before the directory is appended, since afterwards the size would no longer be where
    // the directory starts.
    const auto directoryAt = quint64(zip.size());
    zip += directory;
    return zip + platform::ZipEndRecords(quint64(members.size()), directoryAt, quint64(directory.size()), {},
                                         false);
}

// Info-ZIP's Unicode-path field: the name in UTF-8, for the stored name of this checksum.
QByteArray UnicodePathField(const QByteArray& utf8, quint32 checksumOf)
{
    QByteArray field;
    platform::AppendLittle(field, 0x7075, 2);
    // The length counts what follows it: one version byte, four checksum bytes and the name.
    // `dikt_øy.txt` is 12 bytes in UTF-8, so the length is 17 and the whole field 21 bytes.
    platform::AppendLittle(field, 5 + utf8.size(), 2);
    field += char(1);
    platform::AppendLittle(field, checksumOf, 4);
    return field + utf8;
}

// A Unicode-path field names the member in UTF-8 whatever its stored bytes, unless the field
// was left behind by a rename (its checksum is another name's) or holds no UTF-8.
TEST_F(ZipArchiveReaderTest, UnicodePathFieldGivesTheNameWhenItMatchesTheStoredOne)
{
    const QByteArray dos = "dikt_\x9by.txt"; // "dikt_¢y.txt" in code page 437
    // The stored bytes are the same in all the cases; only the field differs. Where the field is
    // turned down, the name falls back to code page 437, because 0x9b alone is not valid UTF-8.
    const struct {
        const char* what;
        QByteArray field;
        QString name;
    } cases[] = {
        {"matching field", UnicodePathField("dikt_øy.txt", zip_tests::Crc(dos)),
         QStringLiteral("dikt_øy.txt")},
        {"field of another name", UnicodePathField("annet.txt", zip_tests::Crc("annet")),
         QStringLiteral("dikt_¢y.txt")},
        {"field that is no UTF-8", UnicodePathField("d\xf8.txt", zip_tests::Crc(dos)),
         QStringLiteral("dikt_¢y.txt")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        // Both the reports and the target are cleared, so that the member count and the tree
        // belong to this case alone.
        seen_ = {};
        filejob_tests::RemoveTree(target_);
        const QString file = writeFile("felt.zip", ArchiveWithExtraFields({{dos, item.field}}));

        ASSERT_EQ(list(file), platform::UnzipOk);
        ASSERT_EQ(seen_.members.size(), 1);
        EXPECT_EQ(seen_.members[0].name, item.name);

        // Extracting by the decoded name shows that the include list is matched against the same
        // name the listing reports.
        ASSERT_EQ(extract(file, {item.name}), platform::UnzipOk);
        EXPECT_EQ(ReadTree(target_), (Tree{{item.name, dos}}));
    }
}

TEST_F(ZipArchiveReaderTest, ExtractionRecreatesFoldersAndDates)
{
    Member text = zip_fixtures::File("a/b/c.txt", "abc");
    Member packedHard = zip_fixtures::File("top.txt", QByteArray(20000, 'z'));
    packedHard.method = ZIP_CM_DEFLATE;
    const QString file =
        archive({zip_fixtures::Folder("a/"), zip_fixtures::Folder("empty/"), text, packedHard});

    ASSERT_EQ(extract(file), platform::UnzipOk);

    // `a/` has its own member but appears here only through the file below it; an empty folder is
    // what gets an entry ending in a slash.
    EXPECT_EQ(ReadTree(target_),
              (Tree{{"a/b/c.txt", "abc"}, {"empty/", {}}, {"top.txt", QByteArray(20000, 'z')}}));
    const auto status = platform::PathStatus(target_ + "/a/b/c.txt");
    ASSERT_TRUE(status);
    // Compared in seconds since the epoch, so a date read in the wrong time zone would show as a
    // shift of whole hours.
    EXPECT_EQ(status->st_mtime, text.modified.toSecsSinceEpoch());
}

// While alive, the process may hold at most `count` open files.
class OpenFileLimit {
public:
    explicit OpenFileLimit(rlim_t count)
    {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard limit stays as it was, which is what lets an
        // unprivileged process raise the soft one again in the destructor. The limit is
        // process-wide, so it also binds whatever else the process opens meanwhile.
        limit.rlim_cur = count;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &old_); }
    // A copy would restore the old limit when it died, lifting the restriction while the original
    // was still alive.
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;

private:
    // Both limits as they were before construction, put back unchanged.
    rlimit old_{};
};

// Far more folders than the process may hold open files: every member is written all the same,
// also where the archive comes back to a folder it left, or goes deeper into one.
TEST_F(ZipArchiveReaderTest, ArchivesOfManyMoreFoldersThanOpenFilesExtractWhole)
{
    QList<Member> members;
    Tree expected;
    for (int i = 0; i < 1500; ++i) {
        const QByteArray name = QByteArray("mappe") + QByteArray::number(i) + "/fil.txt";
        members.append(zip_fixtures::File(name, QByteArray::number(i)));
        expected.insert(QString::fromLatin1(name), QByteArray::number(i));
    }
    // By now 1499 other folders have been visited, so no reader could still hold `mappe0` open
    // under a limit of 256 unless it kept that one on purpose.
    members.append(zip_fixtures::File("mappe0/igjen.txt", "tilbake"));
    members.append(zip_fixtures::File("mappe1/under/dypt.txt", "dypere"));
    // Steps back up from `mappe1/under` to its parent, the opposite move to the member before it.
    members.append(zip_fixtures::File("mappe1/siste.txt", "opp igjen"));
    expected.insert(Tree{{"mappe0/igjen.txt", "tilbake"},
                         {"mappe1/under/dypt.txt", "dypere"},
                         {"mappe1/siste.txt", "opp igjen"}});
    const QString file = archive(members);
    target_ = path(filejob_tests::HostileFolderName() + "/ut/.x").chopped(3);

    // Declared outside the block so that the limit is lifted before the checks: reading back 1500
    // folders should not depend on it.
    int result = -1;
    {
        const OpenFileLimit limit(256);
        result = extract(file);
    }

    EXPECT_EQ(result, platform::UnzipOk);
    EXPECT_EQ(seen_.skipped, Skipped());
    EXPECT_EQ(seen_.extracted.size(), members.size());
    EXPECT_EQ(ReadTree(target_), expected);
}

TEST_F(ZipArchiveReaderTest, JunkedFoldersPutEveryFileIntoTheTarget)
{
    const QString file = archive({zip_fixtures::Folder("a/"), zip_fixtures::File("a/b/c.txt", "abc"),
                                  zip_fixtures::File("d.txt", "d")});
    UnzipOptions options;
    // Only the last part of a name is kept: `a/b/c.txt` becomes `c.txt`, and the folder member
    // `a/` leaves nothing behind.
    options.keepFolders = false;

    ASSERT_EQ(run(file, options), platform::UnzipOk);

    EXPECT_EQ(ReadTree(target_), (Tree{{"c.txt", "abc"}, {"d.txt", "d"}}));
}

TEST_F(ZipArchiveReaderTest, IncludeListExtractsExactlyTheNamedMembers)
{
    // The brackets test that names are taken literally. As a wildcard pattern, `x[1].txt` would
    // mean `x1.txt` and miss this member.
    const QString file = archive({zip_fixtures::File("a/x[1].txt", "1"), zip_fixtures::File("a/y.txt", "2"),
                                  zip_fixtures::File("z.txt", "3")});

    EXPECT_EQ(extract(file, {"a/x[1].txt", "z.txt"}), platform::UnzipOk);
    EXPECT_EQ(ReadTree(target_), (Tree{{"a/x[1].txt", "1"}, {"z.txt", "3"}}));

    // One unmatched name is enough for this result, even though `a/y.txt` is in the archive. The
    // message has two spaces before the name, and the check compares the whole line.
    EXPECT_EQ(extract(file, {"a/y.txt", "missing.txt"}), platform::UnzipNoMatch);
    EXPECT_TRUE(seen_.printed.contains("caution: filename not matched:  missing.txt"));
}

TEST_F(ZipArchiveReaderTest, WhatIsNoArchiveGivesNine)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"text.zip", "this is no zip archive at all, only text"}, {"empty.zip", ""}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(list(writeFile(item.name, item.bytes)), platform::UnzipNoArchive);
    }
    // A path where nothing was written gives the same result as a file that is no archive.
    EXPECT_EQ(list(root() + "/missing.zip"), platform::UnzipNoArchive);
    EXPECT_TRUE(seen_.members.isEmpty());
}

// ---- Names that would leave the target ------------------------------------------------

TEST_F(ZipArchiveReaderTest, NamesLeadingOutsideTheTargetAreRefused)
{
    // Leads into `outside_`, where the check for an empty tree would find `abs.txt`. The relative
    // names would instead put an `x` beside the target folder, which the last check of the loop
    // looks for.
    const QByteArray absolute = platform::EncodeFileName(outside_) + "/abs.txt";
    const QList<QByteArray> hostile = {"../x", absolute, "a/../../x", "..\\x", "a\\..\\..\\x", "C:\\x", "/"};
    for (const QByteArray& name : hostile) {
        SCOPED_TRACE(name.constData());
        seen_ = {};
        // The harmless second member shows that a refused name costs a warning, not the rest of
        // the run. The target is not cleared between names, so from the second round on `ok.txt`
        // is already there and is kept; the exact skip list below relies on that not being
        // reported as a skip.
        const QString file = archive({zip_fixtures::File(name, "evil"), zip_fixtures::File("ok.txt", "ok")});

        EXPECT_EQ(extract(file), platform::UnzipWarning);

        EXPECT_EQ(ReadTree(outside_), Tree());
        EXPECT_EQ(ReadTree(target_), (Tree{{"ok.txt", "ok"}}));
        // For `/` the test asks only for the warning and that nothing is written, not for a
        // particular reason or message.
        if (name != "/") {
            EXPECT_EQ(seen_.skipped,
                      (Skipped{{QString::fromUtf8(name), platform::UnzipSkip::OutsideTarget}}));
        }
        EXPECT_TRUE(seen_.printed.filter(QString::fromUtf8(name)).filter("skipped").size() == 1 ||
                    name == "/")
            << seen_.printed.join('\n').toStdString();
        EXPECT_FALSE(platform::PathExists(root() + "/x"));
    }
}

TEST_F(ZipArchiveReaderTest, StoredLinksAreNotMadeAndNothingPassesThroughThem)
{
    const QByteArray outside = platform::EncodeFileName(outside_);
    // Each link comes right before a file beneath its name. Had the link been made, that file
    // would have landed in `outside_`; one link is absolute and one relative to cover both forms.
    const QString file = archive({zip_fixtures::Link("l", outside), zip_fixtures::File("l/x", "through"),
                                  zip_fixtures::Link("rel", "../outside"), zip_fixtures::File("rel/y", "y")});

    EXPECT_EQ(extract(file), platform::UnzipWarning);

    EXPECT_EQ(ReadTree(outside_), Tree());
    // The link members were refused, so their names became plain folders of the target.
    EXPECT_EQ(ReadTree(target_), (Tree{{"l/x", "through"}, {"rel/y", "y"}}));
    EXPECT_EQ(seen_.printed.filter("links stored in an archive").size(), 2);
    EXPECT_EQ(seen_.skipped, (Skipped{{"l", platform::UnzipSkip::Link}, {"rel", platform::UnzipSkip::Link}}));
}

TEST_F(ZipArchiveReaderTest, LinksAlreadyInTheTargetAreNeverFollowed)
{
    // Gives the link at `f` a real file to point to, so writing through it would show as changed
    // content outside the target.
    WriteTree(outside_, {{"f", "outside file"}});
    ASSERT_EQ(::symlink(platform::EncodeFileName(outside_).constData(),
                        platform::EncodeFileName(target_ + "/dir").constData()),
              0);
    ASSERT_EQ(::symlink(platform::EncodeFileName(outside_ + "/f").constData(),
                        platform::EncodeFileName(target_ + "/f").constData()),
              0);
    const QString file = archive({zip_fixtures::File("dir/x", "through"), zip_fixtures::File("f", "new")});
    UnzipOptions options;
    // Without this the existing `f` would simply be kept, and the test would not show how a link
    // is replaced.
    options.overwriteAll = true;

    // The warning comes from `dir/x`: a link in the place of a parent folder gets the member
    // refused, while a link at the file's own name is replaced.
    EXPECT_EQ(run(file, options), platform::UnzipWarning);

    EXPECT_EQ(ReadTree(outside_), (Tree{{"f", "outside file"}}));
    // The link standing at the file's name is replaced by the file, not written through.
    EXPECT_EQ(ReadTree(target_), (Tree{{"dir", "-> " + platform::EncodeFileName(outside_)}, {"f", "new"}}));
    EXPECT_EQ(seen_.printed.filter("dir/x").filter("skipped").size(), 1);
}

// ---- Existing files ---------------------------------------------------------------------

struct OverwriteCase {
    const char* what;
    // The cases below fill this struct by position, so the order of the fields matters; the three
    // flags next to each other could be swapped without a compile error.
    bool ask = false;
    bool overwriteAll = false;
    bool newerOnly = false;
    QList<int> answers;
    QByteArray expectedA;
    QByteArray expectedB;
    // How often the replace callback must be called. `all` and `none` expect 1, since the first
    // answer also settles the second file.
    int questions = 0;
};

TEST_F(ZipArchiveReaderTest, ExistingFilesAreOverwrittenAsTheOptionsAndAnswersSay)
{
    const OverwriteCase cases[] = {
        {"no option keeps them", false, false, false, {}, "old a", "old b", 0},
        {"overwrite all", false, true, false, {}, "new a", "new b", 0},
        {"yes, no",
         true,
         false,
         false,
         {platform::UnzipReplaceYes, platform::UnzipReplaceNo},
         "new a",
         "old b",
         2},
        {"all", true, false, false, {platform::UnzipReplaceAll}, "new a", "new b", 1},
        {"none", true, false, false, {platform::UnzipReplaceNone}, "old a", "old b", 1},
        {"asking wins over nothing, loses to overwrite all", true, true, false, {}, "new a", "new b", 0},
        {"newer only", false, false, true, {}, "new a", "old b", 0},
    };
    // The dates are relative to now because the files on disk are written during the test: `a` is
    // always newer than its counterpart and `b` always older, so `newerOnly` replaces just the
    // first.
    Member a = zip_fixtures::File("a.txt", "new a");
    a.modified = QDateTime::currentDateTime().addDays(1);
    Member b = zip_fixtures::File("sub/b.txt", "new b");
    b.modified = QDateTime::currentDateTime().addYears(-5);
    // `a` comes first in the archive, so the first scripted answer is for `a.txt` and the second
    // for `sub/b.txt`.
    const QString file = archive({a, b});
    for (const OverwriteCase& item : cases) {
        SCOPED_TRACE(item.what);
        seen_ = {};
        // Puts the old contents back before each case, since the one before may have replaced
        // them.
        WriteTree(target_, {{"a.txt", "old a"}, {"sub/b.txt", "old b"}});
        replaceAnswers_ = item.answers;
        UnzipOptions options;
        options.askBeforeOverwrite = item.ask;
        options.overwriteAll = item.overwriteAll;
        options.newerOnly = item.newerOnly;

        EXPECT_EQ(run(file, options), platform::UnzipOk);

        EXPECT_EQ(ReadTree(target_), (Tree{{"a.txt", item.expectedA}, {"sub/b.txt", item.expectedB}}));
        EXPECT_EQ(seen_.replaceQuestions.size(), item.questions);
        // Replacing and keeping alike must leave no half-written helper file in the target.
        EXPECT_EQ(filejob_tests::PartialFiles(target_), QStringList());
    }
}

// ---- Encryption -------------------------------------------------------------------------

TEST_F(ZipArchiveReaderTest, EncryptedMembersOpenWithTheRightPassword)
{
    for (const zip_uint16_t method : {zip_uint16_t(ZIP_EM_TRAD_PKWARE), zip_uint16_t(ZIP_EM_AES_256)}) {
        SCOPED_TRACE(method);
        seen_ = {};
        filejob_tests::RemoveTree(target_);
        const QString file = path(QStringLiteral("a.zip"));
        // The test needs `feil` to be refused when the member is opened. The traditional PKWARE
        // check compares a single byte, so a wrong password gets past it about once in 256 times;
        // the fixture is therefore given the wrong password as well.
        ASSERT_TRUE(zip_fixtures::WriteZipRefusing(
            file,
            {zip_fixtures::Encrypted("one.txt", "secret one", method, "hemmelig"),
             zip_fixtures::Encrypted("two.txt", "secret two", method, "hemmelig")},
            "feil"));
        // Tried in this order: `one.txt` gets `feil`, is asked about again and gets `hemmelig`.
        // Nothing is left for a third question, so asking for `two.txt` would make the run fail.
        passwords_ = {"feil", "hemmelig"};

        EXPECT_EQ(extract(file), platform::UnzipOk);

        EXPECT_EQ(ReadTree(target_), (Tree{{"one.txt", "secret one"}, {"two.txt", "secret two"}}));
        // The wrong one is asked again; the right one serves the rest of the run.
        EXPECT_EQ(seen_.passwordQuestions, (QStringList{"one.txt", "one.txt"}));
        EXPECT_EQ(seen_.printed.filter("incorrect password").size(), 1);
    }
}

TEST_F(ZipArchiveReaderTest, MembersWithoutPasswordAreSkippedAndTheRunFails)
{
    // No passwords are scripted, so the callback answers 1 at the first question.
    const QString file = archive({zip_fixtures::Encrypted("one.txt", "secret", ZIP_EM_TRAD_PKWARE, "pw")});

    EXPECT_EQ(extract(file), platform::UnzipBadPassword);
    EXPECT_FALSE(platform::PathExists(target_ + "/one.txt"));

    const QString mixed = archive({zip_fixtures::Encrypted("one.txt", "secret", ZIP_EM_TRAD_PKWARE, "pw"),
                                   zip_fixtures::File("open.txt", "open")},
                                  "mixed.zip");
    // The result depends on whether anything could be extracted: an archive with only locked
    // members gives the password error, one with an open member beside them just a warning.
    EXPECT_EQ(extract(mixed), platform::UnzipWarning);
    EXPECT_EQ(ReadTree(target_), (Tree{{"open.txt", "open"}}));

    UnzipOptions listing;
    listing.listOnly = true;
    // The two extractions recorded password questions; without this reset the check that listing
    // asks for none would fail.
    seen_ = {};
    EXPECT_EQ(run(file, listing), platform::UnzipOk);
    ASSERT_EQ(seen_.members.size(), 1);
    EXPECT_TRUE(seen_.members[0].encrypted);
    EXPECT_TRUE(seen_.passwordQuestions.isEmpty());
}

// ---- Failures ---------------------------------------------------------------------------

TEST_F(ZipArchiveReaderTest, DamagedMemberFailsAndLeavesNoPartialFile)
{
    Member stored = zip_fixtures::File("data.bin", QByteArray(5000, 'd'));
    // Stored data appears in the archive as it is, so the run of `d` can be found and altered.
    // Deflated, the search would find nothing.
    stored.method = ZIP_CM_STORE;
    const QString file = archive({stored, zip_fixtures::File("ok.txt", "ok")});
    QByteArray bytes = readFile(file);
    const qsizetype at = bytes.indexOf(QByteArray(100, 'd'));
    ASSERT_GE(at, 0);
    // One changed byte well inside the data: the sizes and headers still agree, and only the
    // checksum can reveal the damage.
    bytes[at + 50] = 'X';
    // Written under the name `archive` used, so `file` now leads to the damaged copy.
    writeFile("a.zip", bytes);

    EXPECT_EQ(extract(file), platform::UnzipFormatError);

    EXPECT_EQ(ReadTree(target_), (Tree{{"ok.txt", "ok"}}));
}

// A member whose header states another size than its data has, with the CRC of its real data.
TEST_F(ZipArchiveReaderTest, MemberWhoseDataDisagreesWithItsStatedSizeFailsAndLeavesNoFile)
{
    const struct {
        const char* what;
        QByteArray name;
        zip_int32_t method;
        // The number of bytes the member really holds, against the `stated` number its header is
        // made to claim.
        qsizetype real;
        quint32 stated;
        platform::UnzipSkip why;
    } cases[] = {
        {"deflated, data past the stated size", "lang.bin", ZIP_CM_DEFLATE, 200000, 1000,
         platform::UnzipSkip::WrongSize},
        {"stored, data past the stated size", "lagret.bin", ZIP_CM_STORE, 200000, 1000,
         platform::UnzipSkip::WrongSize},
        {"deflated, data short of the stated size", "kort.bin", ZIP_CM_DEFLATE, 1000, 5000,
         platform::UnzipSkip::WrongSize},
        // libzip itself finds stored data that stops short.
        {"stored, data short of the stated size, Latin-1 name", "st\xf8rrelse.bin", ZIP_CM_STORE, 1000, 5000,
         platform::UnzipSkip::Damaged},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        seen_ = {};
        filejob_tests::RemoveTree(target_);
        Member liar = zip_fixtures::File(item.name, QByteArray(item.real, 'L'));
        liar.method = item.method;
        // Stores the name's bytes without a UTF-8 mark, which the Latin-1 case needs: 0xf8 alone
        // is not valid UTF-8.
        liar.encoding = ZIP_FL_ENC_CP437;
        const QString file = archive({liar, zip_fixtures::File("ok.txt", "ok")});
        writeFile("a.zip", zip_fixtures::WithStatedSize(readFile(file), item.stated));

        // Listing trusts the header and succeeds; the mismatch can only come out once the data is
        // read.
        ASSERT_EQ(list(file), platform::UnzipOk);
        ASSERT_EQ(seen_.members.size(), 2);
        // Taken from the listing because the decoded name may differ from the bytes given: 0xf8
        // reads as `°` in code page 437.
        const QString name = seen_.members[0].name;
        EXPECT_EQ(seen_.members[0].size, item.stated);

        EXPECT_EQ(extract(file), platform::UnzipFormatError);

        EXPECT_EQ(ReadTree(target_), (Tree{{"ok.txt", "ok"}}));
        // These exact lists must be checked before the overwriting run below, which appends its
        // own reports to the same `seen_`.
        EXPECT_EQ(seen_.skipped, (Skipped{{name, item.why}}));
        EXPECT_EQ(seen_.extracted, QStringList{"ok.txt"});
        EXPECT_EQ(seen_.printed.filter(name).filter("damaged").size(), 1)
            << seen_.printed.join('\n').toStdString();

        // A file already at its name keeps its content, and no hidden replacement is left.
        WriteTree(target_, {{name, "gammel"}});
        UnzipOptions overwrite;
        overwrite.overwriteAll = true;
        // Overwriting is allowed here, so the old file survives only if the new data is checked in
        // full before it takes the file's place.
        EXPECT_EQ(run(file, overwrite), platform::UnzipFormatError);
        EXPECT_EQ(ReadTree(target_), (Tree{{name, "gammel"}, {"ok.txt", "ok"}}));
        EXPECT_EQ(filejob_tests::PartialFiles(target_), QStringList());
    }
}

TEST_F(ZipArchiveReaderTest, ServiceCallbackStopsTheRun)
{
    const QString file = archive({zip_fixtures::File("1.txt", "1"), zip_fixtures::File("2.txt", "2")});
    // Uses the reader directly, since the fixture's `run` sets no service callback. The other
    // callbacks stay unset, so the run must also manage without them.
    platform::UnzipCallbacks callbacks;
    QStringList asked;
    callbacks.service = [&](const QString& name, qint64) {
        asked.append(name);
        // A result other than 0 stops the run. With the stop at the second call, `1.txt` is
        // finished and `2.txt` must not exist, so the question has to come before the member is
        // written.
        return asked.size() == 2 ? 1 : 0;
    };

    EXPECT_EQ(platform::ZipArchiveReader({}, callbacks).run(file, target_), platform::UnzipStopped);

    EXPECT_EQ(ReadTree(target_), (Tree{{"1.txt", "1"}}));
}

} // namespace
