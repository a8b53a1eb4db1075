#include "platform/files/PathCodec.h"
#include "platform/files/NativeFiles.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using platform::DecodeFileName;
using platform::DisplayName;
using platform::EncodeFileName;
using platform::HasEscapedBytes;

namespace {

struct CodecCase {
    const char* what;
    QByteArray bytes;
    bool escaped;
};

// Valid UTF-8 decodes as text; every other byte travels as an escape and comes back.
const CodecCase kCodecCases[] = {
    {"ascii", "plain.txt", false},
    {"utf8",
     "bl\xc3\xa5"
     "b\xc3\xa6r.jpg",
     false},
    {"latin1",
     "bl\xe5"
     "b\xe6r.jpg",
     true},
    {"lone high byte", "x\xff", true},
    {"UTF-8 either side of stray bytes",
     "bl\xc3\xa5\xff\xfe"
     "b\xc3\xa6r\xe5",
     true},
    {"real replacement mark", "x\xef\xbf\xbd", false},
    {"overlong slash",
     "a\xc0\xaf"
     "b",
     true},
    {"encoded surrogate", "\xed\xb0\x80", true},
    {"truncated sequence at end", "euro\xe2\x82", true},
    {"emoji then stray continuation", "\xf0\x9f\x98\x80\x80", true},
    {"above U+10FFFF", "\xf4\x90\x80\x80", true},
    {"five-byte form", "\xf8\x88\x80\x80\x80", true},
    {"empty", "", false},
};

} // namespace

TEST(PathCodec, EveryNameRoundTripsByteForByte)
{
    for (const CodecCase& c : kCodecCases) {
        SCOPED_TRACE(c.what);
        const QString decoded = DecodeFileName(c.bytes);
        EXPECT_EQ(EncodeFileName(decoded), c.bytes);
        EXPECT_EQ(HasEscapedBytes(decoded), c.escaped);
    }
}

TEST(PathCodec, EscapedBytesShowAsReplacementMarksYetStayDistinctFromRealOnes)
{
    const QString latin = DecodeFileName("x\xff");
    const QString real = DecodeFileName("x\xef\xbf\xbd");
    EXPECT_NE(latin, real);
    EXPECT_EQ(DisplayName(latin), QStringLiteral(u"x\uFFFD"));
    EXPECT_EQ(DisplayName(real), QStringLiteral(u"x\uFFFD"));
    EXPECT_EQ(DisplayName(DecodeFileName("bl\xe5"
                                         "b\xe6r")),
              QStringLiteral(u"bl\uFFFDb\uFFFDr"));
}

TEST(PathCodec, ASurrogatePairBeforeAnEscapeKeepsBothAsTheyAre)
{
    // U+1F600 is the pair D83D DE00; its low half must not be taken for an escape even
    // where it lies in the escape range, here the pair D800 DC80 (U+10080).
    const QByteArray bytes = "\xf0\x90\x82\x80\x80";
    const QString decoded = DecodeFileName(bytes);
    EXPECT_EQ(decoded.size(), 3);
    EXPECT_EQ(EncodeFileName(decoded), bytes);
    EXPECT_EQ(DisplayName(decoded), QString::fromUtf8("\xf0\x90\x82\x80\xef\xbf\xbd"));
}

class NativeFiles : public testing_support::TempHome {};

TEST_F(NativeFiles, ListsWritesReadsAndRenamesNamesWhateverTheirBytes)
{
    const QString folder = path("names/").chopped(1);
    const QString moved = path("moved/").chopped(1);
    for (const QString& name : filejob_tests::HostileNames()) {
        SCOPED_TRACE(DisplayName(name).toStdString());
        const QString file = folder + u'/' + name;
        platform::WriteFileAtomically(file, EncodeFileName(name));
        EXPECT_EQ(platform::ReadWholeFile(file), EncodeFileName(name));
        platform::RenamePath(file, moved + u'/' + name);
        EXPECT_TRUE(platform::IsFilePath(moved + u'/' + name));
        EXPECT_FALSE(platform::PathExists(file));
    }
    QStringList listed;
    for (const platform::FolderEntry& entry : platform::ReadFolder(moved))
        listed.append(entry.name);
    QStringList expected = filejob_tests::HostileNames();
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    // The bytes on disk are the original ones: the system call finds them under them.
    struct stat status {};
    EXPECT_EQ(::lstat(QByteArray(EncodeFileName(moved) + "/bl\xe5"
                                                         "b\xe6r.jpg")
                          .constData(),
                      &status),
              0);
}

// A folder's names read in one go come as ReadFolder gives them, in its order, each with the
// bytes it has on disk and its kind; each can be looked at beside the open folder by its name.
// The folder is named by its path or handed over open.
TEST_F(NativeFiles, FolderNamesGiveEveryNameAsItsBytesBesideTheOpenFolder)
{
    const QString folder = path("names/").chopped(1);
    for (const QString& name : filejob_tests::HostileNames())
        platform::WriteFileAtomically(folder + u'/' + name, EncodeFileName(name));
    platform::MakeFolder(folder + u'/' + filejob_tests::HostileFolderName());
    ASSERT_EQ(::symlink("borte", QByteArray(EncodeFileName(folder) + "/lenke").constData()), 0);
    const auto openFolder = [](const QString& folder) {
        return ::open(EncodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    };
    const struct {
        const char* what;
        std::function<std::unique_ptr<platform::FolderNames>(const QString&)> read;
    } ways[] = {
        {"by path", [](const QString& folder) { return std::make_unique<platform::FolderNames>(folder); }},
        {"open",
         [&](const QString& folder) { return std::make_unique<platform::FolderNames>(openFolder(folder)); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        const std::unique_ptr<platform::FolderNames> names = way.read(folder);
        const QList<platform::FolderEntry> entries = platform::ReadFolder(folder);
        ASSERT_EQ(names->size(), entries.size());
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const platform::FolderEntry& entry) {
            return EncodeFileName(entry.name) == "m\xf8";
        })) << "the folder keeps its Latin-1 byte";
        for (qsizetype i = 0; i < names->size(); ++i) {
            SCOPED_TRACE(DisplayName(entries[i].name).toStdString());
            EXPECT_EQ(names->nameBytes(i), EncodeFileName(entries[i].name));
            EXPECT_EQ(QByteArrayView(names->name(i)), names->nameBytes(i)) << "ended by a zero byte";
            EXPECT_EQ(names->type(i), entries[i].type);
            struct stat status {};
            ASSERT_EQ(::fstatat(names->descriptor(), names->name(i), &status, AT_SYMLINK_NOFOLLOW), 0);
            EXPECT_EQ(S_ISREG(status.st_mode), filejob_tests::HostileNames().contains(entries[i].name));
        }
        EXPECT_EQ(way.read(path("tom/").chopped(1))->size(), 0);
    }
    try {
        platform::FolderNames missing(root() + "/borte");
        FAIL() << "a missing folder was listed";
    } catch (const platform::VbError& error) {
        EXPECT_EQ(error.number(), 53);
    }
    // A file handed over as a folder is refused, and its descriptor closed with the refusal.
    const int file = ::open(EncodeFileName(folder + u'/' + filejob_tests::HostileNames().first()).constData(),
                            O_RDONLY | O_CLOEXEC);
    ASSERT_GE(file, 0);
    EXPECT_THROW(platform::FolderNames{file}, platform::VbError);
    EXPECT_EQ(::fcntl(file, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

// A folder whose listing does not fit in one read of the system's (some 32 KiB of records)
// gives every name once, those of each read after the first among them.
TEST_F(NativeFiles, FolderNamesGiveEveryNameOfAFolderLargerThanOneRead)
{
    const QByteArray folder = EncodeFileName(path("mange/").chopped(1));
    QSet<QByteArray> made;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray name = "et ganske langt filnavn nummer " + QByteArray::number(i) + " \xe6\xf8\xe5";
        const int file = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(file, 0);
        ::close(file);
        made << name;
    }
    const platform::FolderNames names{DecodeFileName(folder)};
    QSet<QByteArray> listed;
    for (qsizetype i = 0; i < names.size(); ++i) {
        listed << names.nameBytes(i).toByteArray();
        EXPECT_EQ(names.type(i), DT_REG);
    }
    EXPECT_EQ(names.size(), made.size());
    EXPECT_EQ(listed, made);
}

// The subfolders of a folder of files are its folders, hidden ones and those whose names are
// not UTF-8 among them, and its links to folders with their targets' status; files, links to
// files and links to nothing are counted among its names, never taken for folders.
TEST_F(NativeFiles, SubfoldersAreTheFoldersAndLinksToFoldersAmongAFoldersNames)
{
    const QString folder = path("blandet/").chopped(1);
    for (const QString& name : filejob_tests::HostileNames())
        platform::WriteFileAtomically(folder + u'/' + name, EncodeFileName(name));
    const QString latin = filejob_tests::HostileFolderName();
    for (const QString& sub : {latin, QStringLiteral(".skjult")})
        platform::MakeFolder(folder + u'/' + sub);
    const QByteArray bytes = EncodeFileName(folder);
    const QByteArray aFile = EncodeFileName(filejob_tests::HostileNames().first());
    ASSERT_EQ(::symlink(".skjult", QByteArray(bytes + "/til mappe").constData()), 0);
    ASSERT_EQ(::symlink(aFile.constData(), QByteArray(bytes + "/til fil").constData()), 0);
    ASSERT_EQ(::symlink("borte", QByteArray(bytes + "/til ingenting").constData()), 0);
    ASSERT_EQ(::mkfifo(QByteArray(bytes + "/kanal").constData(), 0600), 0);

    const platform::SubfolderListing listing = platform::ReadSubfolders(folder);

    EXPECT_EQ(listing.names, filejob_tests::HostileNames().size() + 6);
    QStringList folders;
    for (const platform::FolderEntryStatus& entry : listing.folders) {
        folders.append(entry.name);
        EXPECT_TRUE(S_ISDIR(entry.status.st_mode));
        EXPECT_EQ(entry.link, entry.name == QStringLiteral("til mappe"));
    }
    folders.sort();
    QStringList expected{latin, QStringLiteral(".skjult"), QStringLiteral("til mappe")};
    expected.sort();
    EXPECT_EQ(folders, expected);
    EXPECT_EQ(platform::ReadSubfolders(path("tom/").chopped(1)).names, 0);
    EXPECT_THROW(platform::ReadSubfolders(root() + "/borte"), platform::VbError);
}

// A folder is empty when it holds nothing but "." and "..": any name, hidden or not UTF-8,
// makes it not empty; one that is missing, no folder, or may not be read holds nothing the
// caller could reach.
TEST_F(NativeFiles, AFolderIsEmptyWhenItHoldsNoNameTheCallerCouldReach)
{
    const QString latin = DecodeFileName("bl\xe5");
    const struct {
        const char* what;
        QStringList files;
        mode_t mode;
        bool empty;
    } cases[] = {
        {"nothing in it", {}, 0755, true},
        {"a Latin-1 name", {latin}, 0755, false},
        {"a hidden name", {QStringLiteral(".skjult")}, 0755, false},
        {"a folder in it", {latin + QStringLiteral("/f")}, 0755, false},
        {"unreadable", {QStringLiteral("f")}, 0300, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = DecodeFileName(EncodeFileName(root()) + "/m\xf8-" + c.what);
        platform::MakeFolderPath(folder);
        for (const QString& file : c.files)
            filejob_tests::WriteTree(folder, {{file, "x"}});
        ASSERT_EQ(::chmod(EncodeFileName(folder).constData(), c.mode), 0);
        {
            const filejob_tests::ScopedPermissionChecks checked;
            EXPECT_EQ(platform::IsEmptyFolder(folder), c.empty);
        }
        ::chmod(EncodeFileName(folder).constData(), 0755);
    }
    EXPECT_TRUE(platform::IsEmptyFolder(root() + "/borte"));
    EXPECT_TRUE(platform::IsEmptyFolder(root() + "/borte/under"));
    platform::WriteFileAtomically(root() + "/fil", "x");
    EXPECT_TRUE(platform::IsEmptyFolder(root() + "/fil"));
}

TEST_F(NativeFiles, ReadingAFifoIsRefusedAtOnceInsteadOfWaitingForAWriter)
{
    const QString fifo = path("pipe");
    ASSERT_EQ(::mkfifo(EncodeFileName(fifo).constData(), 0600), 0);
    QFile file;
    try {
        platform::OpenFile(file, fifo, QIODevice::ReadOnly);
        FAIL() << "a FIFO was opened for reading";
    } catch (const platform::VbError& error) {
        EXPECT_EQ(error.number(), 75);
    }
    EXPECT_THROW(platform::ReadWholeFile(root()), platform::VbError);
}

// The descriptor reads as usual once the check let it through, and the status given with it is
// that of the very file opened; a link at the name is refused when links are not followed.
TEST_F(NativeFiles, AFileOpenedForReadingComesWithItsStatusAndReadsAsUsual)
{
    for (const QByteArray& name : {QByteArray("plain.txt"), QByteArray("bl\xe5"
                                                                       "b\xe6r.txt")}) {
        SCOPED_TRACE(name.toStdString());
        const QString file = path(DecodeFileName(name));
        platform::WriteFileAtomically(file, "seven b");
        struct stat status {};
        const int descriptor = platform::OpenRegularFileForReading(file, false, status);
        EXPECT_EQ(::fcntl(descriptor, F_GETFL) & O_NONBLOCK, 0);
        EXPECT_EQ(status.st_ino, platform::PathStatus(file)->st_ino);
        EXPECT_EQ(status.st_size, 7);
        char bytes[16];
        EXPECT_EQ(::read(descriptor, bytes, sizeof bytes), 7);
        ::close(descriptor);
        const QString link = file + ".lenke";
        ASSERT_EQ(::symlink(EncodeFileName(file).constData(), EncodeFileName(link).constData()), 0);
        EXPECT_THROW(platform::OpenRegularFileForReading(link, false, status), platform::VbError);
    }
}

TEST_F(NativeFiles, MissingFilesAndFoldersGiveTheSystemNumbers)
{
    struct Case {
        QString path;
        int number;
    };
    const Case cases[] = {{path("nothing.txt"), 53}, {root() + "/no/folder/file.txt", 76}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            platform::ReadWholeFile(c.path);
            FAIL();
        } catch (const platform::VbError& error) {
            EXPECT_EQ(error.number(), c.number);
        }
    }
    try {
        platform::WriteFileAtomically(root() + "/no/folder/file.txt", "x");
        FAIL();
    } catch (const platform::VbError& error) {
        EXPECT_EQ(error.number(), 76);
    }
}

// Writing without replacing puts the file only where no file has the name when it is put in
// place: also a name that the check before the write did not see as taken (a link to nothing)
// is refused, the other file left as it was and no temporary file left behind.
TEST_F(NativeFiles, AWriteWithoutReplacingNeverTakesANameThatIsTaken)
{
    const QString folder = path(DecodeFileName("bl\xe5/"));
    const QString free = folder + DecodeFileName("ny-bl\xe5.jpg");
    platform::WriteFileAtomically(free, "ny", platform::WriteMode::NoReplace);
    EXPECT_EQ(platform::ReadWholeFile(free), "ny");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(platform::PathStatus(free)->st_mode & 07777, 0666u & ~mask);

    const QString file = folder + DecodeFileName("fil-bl\xe5.jpg");
    platform::WriteFileAtomically(file, "gammel");
    const QString link = folder + DecodeFileName("lenke-bl\xe5.jpg");
    ASSERT_EQ(::symlink("finnes-ikke", EncodeFileName(link).constData()), 0);
    const QString subfolder = folder + DecodeFileName("mappe-bl\xe5");
    platform::MakeFolder(subfolder);
    for (const QString& taken : {file, link, subfolder, free}) {
        SCOPED_TRACE(taken.toStdString());
        try {
            platform::WriteFileAtomically(taken, "erstattet", platform::WriteMode::NoReplace);
            ADD_FAILURE() << "written over";
        } catch (const platform::VbError& error) {
            EXPECT_EQ(error.number(), 58);
        }
    }
    EXPECT_EQ(platform::ReadWholeFile(file), "gammel");
    EXPECT_EQ(platform::ReadWholeFile(free), "ny");
    EXPECT_EQ(platform::LinkTarget(link), "finnes-ikke");
    EXPECT_TRUE(platform::IsFolderPath(subfolder));
    EXPECT_EQ(platform::ReadFolder(folder).size(), 4);

    platform::WriteFileAtomically(file, "erstattet");
    EXPECT_EQ(platform::ReadWholeFile(file), "erstattet");
}

TEST_F(NativeFiles, AnAtomicWriteKeepsTheOldPermissionsAndLeavesNoTemporaryFile)
{
    const QString file = writeFile("kept/kept.txt", "old");
    ASSERT_EQ(::chmod(EncodeFileName(file).constData(), 0640), 0);
    platform::WriteFileAtomically(file, "new");
    EXPECT_EQ(platform::ReadWholeFile(file), "new");
    EXPECT_EQ(platform::PathStatus(file)->st_mode & 07777, 0640u);
    EXPECT_EQ(platform::ReadFolder(path("kept/")).size(), 1);
}
