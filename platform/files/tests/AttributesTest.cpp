/*
 * Checks the attribute bits read from a file's name, permissions and kind, and the archive mark,
 * which works by its absence: clearing it records the file's state, and a file counts as marked
 * unless such a record exists and still matches. Writes and replacements therefore bring the mark
 * back with no further call. The record lives in an extended attribute or in an index file in the
 * data folder; the ArchiveMark tests run with each store, the ArchiveIndex tests start on the
 * index. The chosen store outlives a test, so those fixtures set it after the temporary home is
 * made and reset it before the home goes.
 */
#include "platform/files/Attributes.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {
using testing_support::ErrorNumberOf;
using testing_support::TempHome;

namespace {

struct stat StatOf(const QString& path)
{
    // Zeroed first, so a path that cannot be read gives mode 0 and size 0 instead of stray memory.
    struct stat status {};
    ::stat(platform::EncodeFileName(path).constData(), &status);
    return status;
}

mode_t ModeOf(const QString& path)
{
    // The mask drops the file type and keeps the permission bits: a regular file's 0100644 becomes
    // 0644.
    return StatOf(path).st_mode & 07777;
}

// A failed ASSERT returns from this helper only, not from the test that called it, and it compiles
// only in a function returning void.
void ChangeMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(platform::EncodeFileName(path).constData(), mode), 0);
}

void Append(const QString& path, const QByteArray& bytes)
{
    // Closed when the function returns, which flushes the buffer, so the new size and time are in
    // place before the caller looks.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
}

// Moves the modification time by whole seconds, as a write later on the clock would.
void ShiftModified(const QString& path, int seconds)
{
    QFile file(path);
    // ReadWrite does not truncate, so the content and size stay and only the time moves;
    // setFileTime needs the file open.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime modified = QFileInfo(path).lastModified();
    ASSERT_TRUE(file.setFileTime(modified.addSecs(seconds), QFileDevice::FileModificationTime));
}

// A copy as `cp -a` makes it: same bytes, same time, same extended attributes.
void CopyKeepingEverything(const QString& from, const QString& to)
{
    ASSERT_TRUE(QFile::copy(from, to));
    const QByteArray source = platform::EncodeFileName(from);
    const QByteArray target = platform::EncodeFileName(to);
    char value[256];
    // With the index store the file has no such attribute: the call gives -1 and nothing is
    // carried over. Otherwise the record goes across byte for byte and still holds the original's
    // inode, which the copy does not have.
    const ssize_t length = ::getxattr(source.constData(), "user.brisna.archive", value, sizeof value);
    if (length > 0) {
        ASSERT_EQ(::setxattr(target.constData(), "user.brisna.archive", value, size_t(length), 0), 0);
    }
    QFile copy(to);
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    // Set last, since the copying itself gave the new file the present time.
    ASSERT_TRUE(copy.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime));
}

} // namespace

// Sets no store itself: these tests rely on the extended-attribute store, which the other fixtures
// put back when they end.
class Attributes : public TempHome {};

// A leading dot gives hidden, missing write permission gives read-only, and a new file has the
// archive bit while a folder has not. A slash at the end changes nothing: ".mappe" and ".mappe/"
// both give vbDirectory | vbHidden.
TEST_F(Attributes, BitsFollowTheNameThePermissionsAndTheKind)
{
    writeFile("a.txt", "a");
    writeFile(".skjult", "h");
    ChangeMode(writeFile("ro.txt", "r"), 0444);
    QDir(root()).mkpath("mappe");
    QDir(root()).mkpath(".mappe");
    QDir(root()).mkpath("romappe");
    ChangeMode(root() + "/romappe", 0555);
    // The literal is split because a hex escape takes every hex digit after it: "\xf8d" would be
    // read as one escape, too large for a char.
    ChangeMode(writeFile(platform::DecodeFileName(".r\xf8"
                                                  "d"),
                         "l"),
               0444);
    const struct {
        const char* name;
        int attributes;
    } cases[] = {
        {"a.txt", vbArchive},
        {".skjult", vbHidden | vbArchive},
        {"ro.txt", vbReadOnly | vbArchive},
        {"mappe", vbDirectory},
        {"mappe/", vbDirectory},
        {".mappe", vbDirectory | vbHidden},
        {".mappe/", vbDirectory | vbHidden},
        {"romappe", vbDirectory | vbReadOnly},
        {".r\xf8"
         "d",
         vbHidden | vbReadOnly | vbArchive},
    };
    for (const auto& c : cases) {
        const QString path = root() + "/" + platform::DecodeFileName(c.name);
        EXPECT_EQ(GetAttr(path), c.attributes) << c.name;
        // The same bits less the archive bit, so "a.txt" expects 0 here where GetAttr gives
        // vbArchive.
        EXPECT_EQ(GetAttrWithoutArchive(path), c.attributes & ~vbArchive) << c.name;
    }
}

// 53 is the answer when the last name is missing and also for an empty path. 76 comes when an
// earlier part of the path is no folder: a.txt is a file, so nothing can lie under it.
TEST_F(Attributes, MissingPathsGiveTheSystemsErrorNumbers)
{
    const QString file = writeFile("a.txt", "a");
    const QString missing = root() + "/borte.txt";
    EXPECT_EQ(ErrorNumberOf([&] { GetAttr(missing); }), 53);
    EXPECT_EQ(ErrorNumberOf([&] { GetAttr(""); }), 53);
    EXPECT_EQ(ErrorNumberOf([&] { SetAttr(missing, vbNormal); }), 53);
    EXPECT_EQ(ErrorNumberOf([&] { HasArchiveMark(missing); }), 53);
    EXPECT_EQ(ErrorNumberOf([&] { ClearArchiveMark(missing); }), 53);
    EXPECT_EQ(ErrorNumberOf([&] { SetArchiveMark(missing); }), 53);
    EXPECT_EQ(ErrorNumberOf([&] { GetAttr(file + "/under"); }), 76);
    EXPECT_EQ(ErrorNumberOf([&] { GetAttrWithoutArchive(missing); }), 53);
    EXPECT_EQ(ErrorNumberOf([&] { GetAttrWithoutArchive(""); }), 53);
    EXPECT_EQ(ErrorNumberOf([&] { GetAttrWithoutArchive(file + "/under"); }), 76);
}

// Read-only takes the write bit from owner, group and others, so 0664 becomes 0444. Taking
// read-only away gives only the owner's bit back: the result is 0644, and the group's earlier
// right to write is not restored.
TEST_F(Attributes, ReadOnlyTakesWritingFromAllAndGivesItBackToTheOwnerOnly)
{
    const QString file = writeFile("a.txt", "a");
    ChangeMode(file, 0664);
    SetAttr(file, vbReadOnly | vbArchive);
    EXPECT_EQ(ModeOf(file), 0444u);
    EXPECT_EQ(GetAttr(file), vbReadOnly | vbArchive);
    SetAttr(file, vbArchive);
    EXPECT_EQ(ModeOf(file), 0644u);
    EXPECT_EQ(GetAttr(file), vbArchive);
}

// SetAttr takes both bits without an error and they leave no trace. Hidden is read from the name,
// so "a.txt" could only become hidden by a rename.
TEST_F(Attributes, HiddenAndSystemCannotBeSet)
{
    const QString file = writeFile("a.txt", "a");
    SetAttr(file, vbHidden | vbSystem | vbArchive);
    EXPECT_EQ(GetAttr(file), vbArchive);
}

// Asking for the mark on a folder is no error and has no effect, whether through SetArchiveMark or
// SetAttr.
TEST_F(Attributes, FoldersCarryNoArchiveMark)
{
    const QString folder = path("mappe/");
    QDir().mkpath(folder);
    EXPECT_FALSE(HasArchiveMark(folder));
    SetArchiveMark(folder);
    SetAttr(folder, vbArchive | vbDirectory);
    EXPECT_EQ(GetAttr(folder), vbDirectory);
}

TEST_F(Attributes, ClearedMarkLivesInTheFilesExtendedAttribute)
{
    const QString file = writeFile("a.txt", "abc");
    ClearArchiveMark(file);
    char value[96];
    const ssize_t length =
        ::getxattr(platform::EncodeFileName(file).constData(), "user.brisna.archive", value, sizeof value);
    // A negative length would mean that the clearing left no attribute on the file.
    ASSERT_GT(length, 0);
    const QList<QByteArray> fields = QByteArray(value, length).split(' ');
    ASSERT_EQ(fields.size(), 3);
    // The middle field is the size, 3 for "abc".
    EXPECT_EQ(fields[1], "3");
    // Where the attribute can be written the index is not touched, not even created.
    EXPECT_FALSE(QFile::exists(DataFolder() + "/Arkivmerker.idx"));
    SetArchiveMark(file);
    // Setting the mark removes the attribute instead of writing another value, and getxattr gives
    // -1 for one that is not there.
    EXPECT_LT(
        ::getxattr(platform::EncodeFileName(file).constData(), "user.brisna.archive", value, sizeof value),
        0);
}

// GoogleTest finds this through the namespace of the argument's type. PrintToStringParamName makes
// the text the end of each test's name, so it may hold only letters, digits and underscores.
void PrintTo(ArchiveMarkStore store, std::ostream* out)
{
    *out << (store == ArchiveMarkStore::Index ? "Index" : "ExtendedAttribute");
}

// Both stores must give the same answers: the index stands in wherever extended attributes are refused.
class ArchiveMark : public TempHome, public ::testing::WithParamInterface<ArchiveMarkStore> {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        SetArchiveMarkStore(GetParam());
    }
    // Without the reset, the index store would stay chosen for whatever test runs next in the same
    // process.
    void TearDown() override
    {
        SetArchiveMarkStore(ArchiveMarkStore::ExtendedAttribute);
        TempHome::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(Stores, ArchiveMark,
                         ::testing::Values(ArchiveMarkStore::ExtendedAttribute, ArchiveMarkStore::Index),
                         ::testing::PrintToStringParamName());

// A new file has no record and so is marked. Clearing makes the record, setting removes it, and
// GetAttr must follow both steps.
TEST_P(ArchiveMark, NewFileIsMarkedUntilClearedAndMarkedAgainWhenSet)
{
    const QString file = writeFile("ny.txt", "ny");
    EXPECT_TRUE(HasArchiveMark(file));
    ClearArchiveMark(file);
    EXPECT_FALSE(HasArchiveMark(file));
    EXPECT_EQ(GetAttr(file), vbNormal);
    SetArchiveMark(file);
    EXPECT_TRUE(HasArchiveMark(file));
    EXPECT_EQ(GetAttr(file), vbArchive);
}

TEST_P(ArchiveMark, SetAttrWithoutTheArchiveBitClearsItAsTheBackupDoes)
{
    const QString file = writeFile("a.txt", "a");
    // The kernel asks for write permission before it sets a user attribute, so a file with mode
    // 0444 is the hard case: its mark must still change both ways, and the read-only bit must come
    // through unchanged.
    ChangeMode(file, 0444);
    SetAttr(file, GetAttr(file) & ~vbArchive);
    EXPECT_EQ(GetAttr(file), vbReadOnly);
    SetAttr(file, vbReadOnly | vbArchive);
    EXPECT_EQ(GetAttr(file), vbReadOnly | vbArchive);
}

// Each case starts from a cleared "abc" and makes one change. What counts is whether the recorded
// time, size and inode still fit: chmod moves only the status change time and reading at most the
// access time, so neither brings the mark back.
TEST_P(ArchiveMark, WritesAndReplacementsMarkTheFileAgainButPermissionsDoNot)
{
    const struct {
        const char* change;
        std::function<void(const QString& file)> apply;
        bool marked;
    } cases[] = {
        {"append", [](const QString& file) { Append(file, "mer"); }, true},
        {"same size later",
         [](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("XYZ");
             f.close();
             // "XYZ" is as long as "abc", so the size cannot tell the two apart. The two seconds
             // make sure that the time can, also where the file system's clock is coarse.
             ShiftModified(file, 2);
         },
         true},
        {"truncate",
         [](const QString& file) {
             QFile f(file);
             // Size 3 becomes 0.
             ASSERT_TRUE(f.resize(0));
         },
         true},
        {"saved by replacing",
         [](const QString& file) {
             const QString fresh = file + ".ny";
             // The new file takes over the old one's bytes and attribute, so the inode has to give
             // it away. Both files exist until the rename, which keeps their inode numbers from
             // being the same.
             CopyKeepingEverything(file, fresh);
             ASSERT_EQ(::rename(platform::EncodeFileName(fresh).constData(),
                                platform::EncodeFileName(file).constData()),
                       0);
         },
         true},
        {"chmod", [](const QString& file) { ChangeMode(file, 0600); }, false},
        {"read",
         [](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             f.readAll();
         },
         false},
    };
    for (const auto& c : cases) {
        // A file for each case, so that no record from one case can answer for the next.
        const QString file = writeFile(QString("%1.txt").arg(c.change), "abc");
        ClearArchiveMark(file);
        c.apply(file);
        EXPECT_EQ(HasArchiveMark(file), c.marked) << c.change;
    }
}

// With attributes, the copy carries a record that names the original's inode and so does not fit.
// With the index, there is no record under the copy's path. Either way the copy is marked, and
// making it leaves the original's record valid.
TEST_P(ArchiveMark, CopyIsNewEvenWithTimeAndAttributesKept)
{
    const QString original = writeFile("original.jpg", "bilde");
    ClearArchiveMark(original);
    const QString copy = root() + "/kopi.jpg";
    CopyKeepingEverything(original, copy);
    EXPECT_TRUE(HasArchiveMark(copy));
    EXPECT_FALSE(HasArchiveMark(original));
}

TEST_P(ArchiveMark, EachFileKeepsItsOwnMarkWhateverItsName)
{
    // Names that an index of text lines could mix up: a blank beside a literal "%20", a line break
    // that would split a record, letters outside ASCII, and two names that differ only in case.
    // The first, third and fourth are cleared, and the other two must not follow them.
    const QStringList names = {"a b.txt", "a%20b.txt", "linje\nskift.txt", "æøå.txt", "A B.txt"};
    QStringList files;
    for (const QString& name : names)
        files << writeFile(name, "x");
    ClearArchiveMark(files[0]);
    ClearArchiveMark(files[2]);
    ClearArchiveMark(files[3]);
    const bool marked[] = {false, true, false, false, true};
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(HasArchiveMark(files[i]), marked[i]) << names[i].toStdString();
}

// Names that are not UTF-8 keep their own marks: clearing "x\xff" leaves its UTF-8 twin
// "x\xef\xbf\xbd" marked, and a file in a folder with a Latin-1 name is found again, also by
// a path relative to that folder.
TEST_P(ArchiveMark, NamesWhateverTheirBytesKeepTheirOwnMarks)
{
    // The folder itself: "/x" is only there to be cut off again, with its slash.
    const QString folder = path(filejob_tests::HostileFolderName() + "/x").chopped(2);
    const QStringList names = filejob_tests::HostileNames();
    QStringList files;
    for (const QString& name : names)
        files << writeFile(filejob_tests::HostileFolderName() + u'/' + name, platform::EncodeFileName(name));
    // Every other name: the Latin-1 "x\xff" is cleared, its twin after it is not.
    for (qsizetype i = 0; i < files.size(); i += 2)
        ClearArchiveMark(files[i]);
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(HasArchiveMark(files[i]), i % 2 == 1) << DisplayName(names[i]).toStdString();

    // The working folder belongs to the whole process, so it is put back before the results are
    // checked.
    const QString previous = CurrentFolder();
    ASSERT_EQ(::chdir(EncodeFileName(folder).constData()), 0);
    const bool relativeMarked = HasArchiveMark(names[0]);
    // Setting the mark by the bare name must remove the record that was made under the full path;
    // the checks below see that the first file is marked again and that the others are as they
    // were.
    SetAttr(names[0], vbArchive);
    ASSERT_EQ(::chdir(EncodeFileName(previous).constData()), 0);
    EXPECT_FALSE(relativeMarked);
    EXPECT_TRUE(HasArchiveMark(files[0]));
    for (qsizetype i = 1; i < files.size(); ++i)
        EXPECT_EQ(HasArchiveMark(files[i]), i % 2 == 1) << DisplayName(names[i]).toStdString();
}

// A scan reads a folder's marks by name in the open folder, and a backup clears them through
// the open file: both agree with the path routines, whatever the names' bytes, and a change
// after the clearing brings the mark back.
TEST_P(ArchiveMark, AFolderReadingAndAClearingThroughTheOpenFileAgreeWithThePaths)
{
    // Here only the "x" is cut, so the folder keeps its slash at the end.
    const QString folder = path(filejob_tests::HostileFolderName() + "/x").chopped(1);
    const QStringList names = filejob_tests::HostileNames();
    QStringList files;
    for (const QString& name : names)
        files << writeFile(filejob_tests::HostileFolderName() + u'/' + name, platform::EncodeFileName(name));
    for (qsizetype i = 0; i < files.size(); i += 2) {
        const int descriptor = ::open(EncodeFileName(files[i]).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(descriptor, 0);
        struct stat status {};
        // The status is taken from the open file and not from its path, so it describes the very
        // file whose mark is cleared.
        ASSERT_EQ(::fstat(descriptor, &status), 0);
        ClearArchiveMark(descriptor, files[i], status);
        ::close(descriptor);
    }
    // The third file was cleared above and now grows, so its record no longer fits. It is closed
    // before the readings start, so that they meet the new size.
    QFile changed;
    OpenFile(changed, files[2], QIODevice::Append);
    ASSERT_EQ(changed.write("more"), 4);
    changed.close();
    const ArchiveMarkReading reading(folder);
    // Declared before the reading that uses its descriptor, and so destroyed after it.
    const FolderNames listed(folder);
    const ArchiveMarkReading byName(folder, listed.descriptor());
    for (qsizetype i = 0; i < files.size(); ++i) {
        // The odd ones were never cleared and the third was changed afterwards: for the first five
        // files this gives false, true, true, true, false.
        const bool marked = i % 2 == 1 || i == 2;
        const QByteArray name = EncodeFileName(names[i]);
        // One reading is asked with the full path, the other with the bare name as bytes, looked
        // up in the open folder.
        EXPECT_EQ(reading.hasMark(files[i], StatOf(files[i])), marked) << DisplayName(names[i]).toStdString();
        EXPECT_EQ(byName.hasMark(name.constData(), StatOf(files[i])), marked)
            << DisplayName(names[i]).toStdString();
        EXPECT_EQ(HasArchiveMark(files[i]), marked) << DisplayName(names[i]).toStdString();
    }
}

// A reading looks at the index once, when it starts: marks cleared into it later are seen by
// the next reading. A file the reading still takes for marked only goes into one backup more.
TEST_P(ArchiveMark, AReadingGoesByTheIndexAsItStoodWhenItStarted)
{
    const QString file = writeFile("mappe/a.txt", "a");
    const ArchiveMarkReading reading(path("mappe/").chopped(1));
    ClearArchiveMark(file);
    // Only the index is held as it stood. An attribute is read from the file when it is asked for,
    // so there the clearing shows at once: the old reading says marked for Index and cleared for
    // ExtendedAttribute.
    const bool indexOnly = GetParam() == ArchiveMarkStore::Index;
    EXPECT_EQ(reading.hasMark("a.txt", StatOf(file)), indexOnly);
    EXPECT_FALSE(ArchiveMarkReading(path("mappe/").chopped(1)).hasMark("a.txt", StatOf(file)));
}

// A walk starts one reading and moves it from folder to folder: each folder's reading goes by
// the index as the first one found it, and looks its files up by name in that folder.
TEST_P(ArchiveMark, AReadingMovedToAnotherFolderGoesByTheIndexOfItsStart)
{
    const QString file = writeFile("mappe/a.txt", "a");
    writeFile("annen/b.txt", "b");
    const FolderNames listed(path("mappe/").chopped(1));
    // Two readings of another folder, one from each side of the clearing. Moved to mappe/, the
    // first brings an index without the record and the second one that has it, so with the index
    // store they give different answers for the same file.
    const ArchiveMarkReading before(path("annen/").chopped(1));
    ClearArchiveMark(file);
    const ArchiveMarkReading after(path("annen/").chopped(1));
    const bool indexOnly = GetParam() == ArchiveMarkStore::Index;
    EXPECT_EQ(ArchiveMarkReading(before, path("mappe/").chopped(1), listed.descriptor())
                  .hasMark("a.txt", StatOf(file)),
              indexOnly);
    EXPECT_FALSE(ArchiveMarkReading(after, path("mappe/").chopped(1), listed.descriptor())
                     .hasMark("a.txt", StatOf(file)));
}

TEST_P(ArchiveMark, RelativeAndCleanedPathsFindTheSameMark)
{
    const QString file = writeFile("mappe/a.txt", "a");
    // Doubled slashes must lead to the same record as the plain path, which the index can only
    // manage if it cleans a path before using it as the key.
    ClearArchiveMark(root() + "//mappe//a.txt");
    EXPECT_FALSE(HasArchiveMark(file));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(root());
    // A relative path is completed from the working folder at the time of the call. EXPECT does
    // not leave the function, so the line that puts the folder back is always reached.
    EXPECT_FALSE(HasArchiveMark("mappe/a.txt"));
    QDir::setCurrent(previous);
}

TEST_P(ArchiveMark, ManyFilesScanAndChangeOneByOne)
{
    QStringList files;
    for (int i = 0; i < 500; ++i)
        files << writeFile(QString("tre/%1/fil%2.dat").arg(i % 10).arg(i), QByteArray::number(i));
    for (const QString& file : files)
        ClearArchiveMark(file);
    // File 123 lies in tre/3 with 49 others. Its mark alone may come back, not those of its
    // neighbours.
    Append(files[123], "endret");
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(HasArchiveMark(files[i]), i == 123) << i;
}

// A backup clears marks from several threads at once, with the status it read itself.
TEST_P(ArchiveMark, MarksClearedFromSeveralThreadsAtOnceAreAllKept)
{
    QStringList files;
    std::vector<struct stat> statuses;
    for (int i = 0; i < 3000; ++i) {
        files << writeFile(QString("tre/%1/fil%2.dat").arg(i % 8).arg(i), QByteArray::number(i));
        statuses.push_back(StatOf(files.constLast()));
    }
    // The file changes after its status was read and before its mark is cleared. The clearing
    // records the old status, which no longer fits, so the file stays marked and a change made
    // during a backup is not lost.
    Append(files[7], "endret etter at statusen ble lest");
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            // Each thread takes every eighth file from its own number on, 375 of the 3000, so no
            // file is cleared twice. Thread 7 gets the changed one.
            for (qsizetype i = t; i < files.size(); i += 8)
                ClearArchiveMark(files[i], statuses[size_t(i)]);
        });
    // Joined before the checks, as the threads use the lists by reference and a std::thread
    // destroyed while joinable ends the program.
    for (std::thread& thread : threads)
        thread.join();
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Both forms must agree: one reads the status itself, the other is given a new one.
        EXPECT_EQ(HasArchiveMark(files[i]), i == 7) << i;
        EXPECT_EQ(HasArchiveMark(files[i], StatOf(files[i])), i == 7) << i;
    }
}

// The clearing writes "time size inode"; a value of the same numbers laid out otherwise (by an
// older writer, or by hand) still means cleared, and one of other numbers does not.
TEST_F(Attributes, AnAttributeOfTheSameNumbersInAnotherLayoutStillMeansCleared)
{
    const QString file = writeFile("mappe/" + filejob_tests::HostileNames().constFirst(), "a");
    // Stays true through all the cases, since setting an attribute changes neither the
    // modification time nor the size nor the inode.
    const struct stat status = StatOf(file);
    // The time is one number of nanoseconds: 5 seconds and 20 nanoseconds give 5000000020.
    const QByteArray numbers[] = {
        QByteArray::number(qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec),
        QByteArray::number(qint64(status.st_size)), QByteArray::number(quint64(status.st_ino))};
    struct Case {
        const char* what;
        QByteArray value;
        bool marked;
    };
    // Blanks at either end are allowed, but there must be exactly three numbers with nothing stuck
    // to them, and they must equal the file's own. The file holds one byte, so a recorded size of
    // 2 does not fit. A value that cannot be used counts as no record, and the file is marked.
    const Case cases[] = {
        {"as written", numbers[0] + ' ' + numbers[1] + ' ' + numbers[2], false},
        {"blanks around, line end", "  " + numbers[0] + ' ' + numbers[1] + ' ' + numbers[2] + "\n", false},
        {"another size", numbers[0] + " 2 " + numbers[2], true},
        {"two numbers", numbers[0] + ' ' + numbers[1], true},
        {"a number and more", numbers[0] + ' ' + numbers[1] + ' ' + numbers[2] + "x", true},
    };
    const QByteArray native = EncodeFileName(file);
    const FolderNames listed(path("mappe"));
    // One reading serves all the cases although it starts before the first value is written,
    // because attributes are not held from its start.
    const ArchiveMarkReading reading(path("mappe"), listed.descriptor());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Flag 0 creates the attribute or replaces it, so each case overwrites the one before.
        ASSERT_EQ(::setxattr(native.constData(), "user.brisna.archive", c.value.constData(),
                             size_t(c.value.size()), 0),
                  0);
        EXPECT_EQ(HasArchiveMark(file), c.marked);
        // The folder holds a single file, so the first name listed is the one under test.
        EXPECT_EQ(reading.hasMark(listed.name(0), status), c.marked);
    }
}

class ArchiveIndex : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        SetArchiveMarkStore(ArchiveMarkStore::Index);
    }
    void TearDown() override
    {
        SetArchiveMarkStore(ArchiveMarkStore::ExtendedAttribute);
        TempHome::TearDown();
    }
    QString indexFile() const { return DataFolder() + "/Arkivmerker.idx"; }
    // Counts line ends, so a line that is not finished does not count.
    static int LineCount(const QString& file) { return int(readFile(file).count('\n')); }
};

TEST_F(ArchiveIndex, LivesInTheDataFolderAndIsReadAgainFromDisk)
{
    const QString file = writeFile("a.txt", "a");
    ClearArchiveMark(file);
    ASSERT_TRUE(QFile::exists(indexFile()));
    // One clearing adds one line.
    EXPECT_EQ(LineCount(indexFile()), 1);

    // Another data folder makes the index read from its own file; coming back reads the first again.
    const QByteArray dataHomeBefore = qgetenv("XDG_DATA_HOME");
    // No index has been written in that folder, and without a record the file counts as marked.
    qputenv("XDG_DATA_HOME", platform::EncodeFileName(path("annen/")));
    EXPECT_TRUE(HasArchiveMark(file));
    qputenv("XDG_DATA_HOME", dataHomeBefore);
    EXPECT_FALSE(HasArchiveMark(file));
}

// The index keeps each path by its exact bytes, so another program reads the same file name.
TEST_F(ArchiveIndex, RecordsThePathsExactBytes)
{
    const QString file = writeFile(platform::DecodeFileName("bl\xe5"
                                                            "b\xe6r.jpg"),
                                   "jpg");
    ClearArchiveMark(file);
    // The path comes last and is percent-encoded, so a blank in it cannot add a sixth field, and
    // the byte 0xe5 is kept as %E5.
    const QList<QByteArray> fields = readFile(indexFile()).trimmed().split(' ');
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(QByteArray::fromPercentEncoding(fields[4]), EncodeFileName(file));
}

TEST_F(ArchiveIndex, SeesWhatAnotherProgramAppended)
{
    const QString file = writeFile("a.txt", "a");
    ClearArchiveMark(file);
    // This also makes sure that the index has been read before the other program's line arrives;
    // an answer from memory alone would then be out of date.
    EXPECT_FALSE(HasArchiveMark(file));
    QFile index(indexFile());
    ASSERT_TRUE(index.open(QIODevice::Append));
    // A line of "-" and a path takes back the earlier record of that path, so the order of the
    // lines matters.
    index.write("- " + platform::EncodeFileName(file).toPercentEncoding("/") + "\n");
    index.close();
    EXPECT_TRUE(HasArchiveMark(file));
}

TEST_F(ArchiveIndex, HalfWrittenLineWaitsUntilItIsWhole)
{
    const QString file = writeFile("a.txt", "a");
    ClearArchiveMark(file);
    // The line is kept as it was written, to be added again below in two parts; the file does not
    // change meanwhile, so the record still fits.
    const QByteArray clearLine = readFile(indexFile());
    SetArchiveMark(file);

    QFile index(indexFile());
    ASSERT_TRUE(index.open(QIODevice::Append));
    index.write(clearLine.left(clearLine.size() / 2));
    // Without the flush the half line would stay in QFile's buffer, and the next check would not
    // meet it.
    index.flush();
    // The part without a line end must be neither used nor passed over: the later reading has to
    // begin at the start of that line again.
    EXPECT_TRUE(HasArchiveMark(file));
    index.write(clearLine.mid(clearLine.size() / 2));
    index.close();
    EXPECT_FALSE(HasArchiveMark(file));
}

TEST_F(ArchiveIndex, StaysSmallWhenMarksChangeOftenAndDropsDeadRecords)
{
    const QString kept = writeFile("beholdt.txt", "k");
    const QString changed = writeFile("endret.txt", "e");
    const QString deleted = writeFile("slettet.txt", "s");
    ClearArchiveMark(kept);
    ClearArchiveMark(changed);
    ClearArchiveMark(deleted);
    // The record of this file stops fitting, and the next file goes away altogether: two kinds of
    // record that are of no more use.
    Append(changed, "mer");
    QFile::remove(deleted);

    const QString busy = writeFile("travel.txt", "t");
    // Each round adds a record and takes it back. If lines were only ever added, the index would
    // end with 3 + 2 * 1500 + 1 = 3004 of them.
    for (int i = 0; i < 1500; ++i) {
        ClearArchiveMark(busy);
        SetArchiveMark(busy);
    }
    ClearArchiveMark(busy);

    // The limit can only hold if the index is rewritten along the way. The rewriting must drop the
    // two dead records and keep those that still fit.
    EXPECT_LT(LineCount(indexFile()), 1100);
    EXPECT_FALSE(readFile(indexFile()).contains("slettet"));
    EXPECT_FALSE(readFile(indexFile()).contains("endret"));
    EXPECT_FALSE(HasArchiveMark(kept));
    EXPECT_FALSE(HasArchiveMark(busy));
    // Losing a record that no longer fits changes no answer: the file was marked already.
    EXPECT_TRUE(HasArchiveMark(changed));
}

TEST_F(ArchiveIndex, RecordsLeftInTheIndexStillCountWhereAttributesWork)
{
    const QString file = writeFile("a.txt", "a");
    ClearArchiveMark(file);
    SetArchiveMarkStore(ArchiveMarkStore::ExtendedAttribute);
    // The file has no attribute yet, so this answer comes from the index.
    EXPECT_FALSE(HasArchiveMark(file));
    // Must take the record out of the index as well, or the old clearing would go on answering for
    // the file.
    SetArchiveMark(file);
    EXPECT_TRUE(HasArchiveMark(file));
    ClearArchiveMark(file);
    EXPECT_FALSE(HasArchiveMark(file));
    // The attribute took the record: the index holds only the first clearing and its removal.
    EXPECT_EQ(LineCount(indexFile()), 2);
}

} // namespace platform
