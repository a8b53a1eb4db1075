/*
 * Runs the zip binding on a small real tree and checks its result codes, the texts it shows, its
 * counter and the archive it leaves, with libzip and Info-ZIP's unzip as readers. The binding
 * keeps its values in one shared set: the fixture empties that set before each test, and the zip
 * helper fills it and calls LagZipArkiv. The archive goes to a folder of its own, so listing that
 * folder tells whether a failed run left anything behind. Tests of raw messages go past the
 * binding and drive ZipArchiveWriter through a print callback.
 */
#include "platform/zip/VBZipBas.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"
#include "platform/zip/LibzipHandle.h"
#include "platform/zip/tests/ZipReadBack.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace vbzip_bas_test {

using filejob_tests::ScopedPermissionChecks;
using filejob_tests::Tree;
using filejob_tests::WriteTree;
using platform::ZipOptions;
using zip_tests::ReadArchive;
using zip_tests::StoredArchive;
using zip_tests::StoredEntry;
using zip_tests::UnzipList;
using zip_tests::UnzipTest;

namespace {

// The fixed seed gives the same bytes at every call. Whole 32-bit words are filled, size / 4 of
// them, so the size must be a multiple of four or the last bytes stay unset. Random bytes hardly
// shrink when deflated, which keeps a run busy and its output large.
QByteArray RandomBytes(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(17).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// Sets the whole mode, not a change to it, so a test that takes rights away must know the mode to
// give back.
void SetMode(const QString& path, mode_t mode)
{
    ::chmod(platform::EncodeFileName(path).constData(), mode);
}

// One line of 46 bytes, 400 times: 18,400 bytes. The verbose test writes that number, and 18,401
// with a one-byte file beside it, into its expected messages, so a change of this text must be
// carried over there.
const QByteArray kText = QByteArray("Alfa beta gamma delta, alfa beta gamma delta.\n").repeated(400);

} // namespace

// Archives made through the binding from a real tree, read back with libzip and
// tested with Info-ZIP's unzip.
class VBZipBas : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        // The base goes first, because the source and target folders are both built below the root
        // it provides.
        TempHome::SetUp();
        // A fatal failure here ends the set-up, and googletest then skips the test's body, so no
        // test goes on to blame the archive for a missing unzip.
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty());
        // The values outlive a test. Without this a cancel, a comment text or a count left by one
        // test would steer the next.
        platform::VBZipBas() = {};
        // The text is appended before the hook runs, so a hook that looks at shown.size() already
        // counts the file being announced: 2 means the second file.
        platform::VBZipBas().ZipStatusVisning = {QStringLiteral("Legger til: "), [this](const QString& text) {
                                                     shown.append(text);
                                                     if (onShown)
                                                         onShown(text);
                                                 }};
        // The tree has one of each thing the tests tell apart: a hidden file, a hidden folder, a
        // name beyond ASCII, a folder in a folder and an empty folder, whose key ends in "/".
        // Several tests expect the full list of entries, so a file added here changes their
        // expectations.
        WriteTree(source(), {{"a.txt", kText},
                             {".skjult", "skjult fil"},
                             {"under/b.txt", "b"},
                             {"under/blåbær.txt", "bær"},
                             {"under/.skjultmappe/c.txt", "c"},
                             {"under/dypere/d.txt", kText},
                             {"tom/", {}}});
        // The target lies beside the source, not in it, so zipping "." does not meet the archive.
        QDir().mkpath(target());
    }

    QString source() const { return root() + "/kilde"; }
    QString target() const { return root() + "/mål"; }
    // Put together at each call, so a test that changes archiveName moves the runs and the
    // read-backs after it to the new name.
    QString archive() const { return target() + u'/' + archiveName; }

    // A run as both callers set it up: root folder, hidden files, recursion, level "5".
    int zip(const QStringList& names, const std::function<void(ZipOptions&)>& adjust = {})
    {
        platform::ZipVerdier& values = platform::VBZipBas();
        // Only the options start afresh at each call. The abort flag, the comment text and the
        // display stay as the test set them, which is how a test can ask for an abort before the
        // run starts.
        values.ZipOpsjoner = {};
        values.ZipOpsjoner.rootFolder = source();
        values.ZipOpsjoner.includeHidden = true;
        values.ZipOpsjoner.recurse = true;
        values.ZipOpsjoner.level = '5';
        // The adjustment comes after the defaults and can therefore override any of them, the root
        // folder included.
        if (adjust)
            adjust(values.ZipOpsjoner);
        values.ZipArkivNavn = archive();
        values.ZipNavneliste = names;
        // The count goes with the list and must not be larger than it; tests that need another
        // count fill the values themselves.
        values.ZipAntall = static_cast<int>(names.size());
        return platform::LagZipArkiv();
    }

    // Hidden and system entries are asked for too, so a temporary file with a leading dot, or a
    // pipe, would show up as something left behind.
    QStringList targetContents() const
    {
        return QDir(target()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot);
    }

    QStringList shown;
    // Called from inside the run, between the announcement of a file and what follows it; tests
    // use it to cancel, to swap a file or to look at the target folder at that moment.
    std::function<void(const QString&)> onShown;
    QString archiveName = QStringLiteral("arkiv.zip");
};

// The entries come in the order the names were given, each folder before its contents and the
// contents sorted: "b.txt" precedes "blåbær.txt" because "." sorts before "l". The list is
// compared in order, so a change in the walk shows here.
TEST_F(VBZipBas, NamesAreTakenRelativeToTheRootFolderWithTheirFolders)
{
    ASSERT_EQ(zip({"a.txt", "under", "tom"}), 0);

    const StoredArchive stored = ReadArchive(archive());
    ASSERT_TRUE(stored.opened);
    EXPECT_EQ(stored.names, QStringList({"a.txt", "under/", "under/.skjultmappe/", "under/.skjultmappe/c.txt",
                                         "under/b.txt", "under/blåbær.txt", "under/dypere/",
                                         "under/dypere/d.txt", "tom/"}));
    EXPECT_EQ(stored.entries["a.txt"].data, kText);
    EXPECT_EQ(stored.entries["under/blåbær.txt"].data, "bær");
    EXPECT_EQ(stored.entries["under/dypere/d.txt"].data, kText);
    EXPECT_TRUE(S_ISDIR(stored.entries["under/dypere/"].mode));
    EXPECT_TRUE(S_ISREG(stored.entries["a.txt"].mode));
    EXPECT_EQ(UnzipTest(archive()), 0);
    EXPECT_EQ(targetContents(), QStringList{"arkiv.zip"});
}

// With no root folder to count from, the full path is the entry's name less its first character:
// "/x/under/b.txt" goes in as "x/under/b.txt".
TEST_F(VBZipBas, FullPathsGoInWithoutTheirLeadingSeparator)
{
    const QString file = source() + "/under/b.txt";
    ASSERT_EQ(zip({file}, [](ZipOptions& options) { options.rootFolder.clear(); }), 0);

    EXPECT_EQ(ReadArchive(archive()).names, QStringList{file.mid(1)});
    EXPECT_EQ(UnzipTest(archive()), 0);
}

// ".skjult" is named by the caller and is expected in both cases; ".skjultmappe" is only found
// while walking "under", so the option decides about it and everything below it.
TEST_F(VBZipBas, HiddenFilesInFoldersFollowTheOptionWhileNamedOnesAlwaysGoIn)
{
    struct Case {
        bool includeHidden;
        QStringList names;
    };
    const Case cases[] = {
        {true,
         {".skjult", "under/", "under/.skjultmappe/", "under/.skjultmappe/c.txt", "under/b.txt",
          "under/blåbær.txt", "under/dypere/", "under/dypere/d.txt"}},
        {false,
         {".skjult", "under/", "under/b.txt", "under/blåbær.txt", "under/dypere/", "under/dypere/d.txt"}},
    };
    for (const Case& c : cases) {
        // A run adds to an archive that is already there, so the hidden entries of the first case
        // would still be listed in the second.
        QFile::remove(archive());
        ASSERT_EQ(
            zip({".skjult", "under"}, [&](ZipOptions& options) { options.includeHidden = c.includeHidden; }),
            0);
        EXPECT_EQ(ReadArchive(archive()).names, c.names) << "hidden files " << c.includeHidden;
    }
}

// Without recursion a named folder gives its own entry and nothing below it, while a named file
// goes in as usual.
TEST_F(VBZipBas, FolderContentsGoInOnlyWhenRecursing)
{
    ASSERT_EQ(zip({"under", "a.txt"}, [](ZipOptions& options) { options.recurse = false; }), 0);

    EXPECT_EQ(ReadArchive(archive()).names, QStringList({"under/", "a.txt"}));
}

// Each level starts from no archive and packs a file beside an empty folder. The folder has no
// data to deflate and must be marked as stored at every level, or the check at level 9 fails just
// as it would at level 1.
TEST_F(VBZipBas, LevelZeroStoresAndTheOthersDeflate)
{
    QMap<char, qint64> compressed;
    for (const char level : {'0', '1', '5', '9'}) {
        QFile::remove(archive());
        ASSERT_EQ(zip({"a.txt", "tom"}, [&](ZipOptions& options) { options.level = level; }), 0);

        const StoredArchive stored = ReadArchive(archive());
        const StoredEntry& file = stored.entries["a.txt"];
        EXPECT_EQ(file.method, level == '0' ? ZIP_CM_STORE : ZIP_CM_DEFLATE) << level;
        EXPECT_EQ(file.data, kText) << level;
        EXPECT_EQ(stored.entries["tom/"].method, ZIP_CM_STORE) << level;
        EXPECT_EQ(UnzipTest(archive()), 0) << level;
        compressed[level] = file.compressedSize;
    }
    // Stored data keeps its 18,400 bytes; the repeated line must shrink below 1,840 at level 1,
    // and level 9 may do no worse than level 1.
    EXPECT_EQ(compressed['0'], kText.size());
    EXPECT_LT(compressed['1'], kText.size() / 10);
    EXPECT_LE(compressed['9'], compressed['1']);
}

TEST_F(VBZipBas, CommentIsWrittenOnlyWhenAskedFor)
{
    // The text has a CR LF, an en dash and Norwegian letters, so both its line ends and its
    // encoding must survive. It is set once for both passes: in the second it is still there, and
    // the option alone keeps it out.
    const QString comment = QStringLiteral("Sommerbilder 2018\r\nfra hytta – blåbær");
    platform::VBZipBas().ZipKommentarTekst = comment;
    for (const bool asked : {true, false}) {
        QFile::remove(archive());
        ASSERT_EQ(zip({"a.txt"}, [&](ZipOptions& options) { options.comment = asked; }), 0);
        EXPECT_EQ(ReadArchive(archive()).comment, asked ? comment : QString()) << asked;
        EXPECT_EQ(UnzipTest(archive()), 0);
    }
}

// The result is 1 in both cases, so a caller can't tell from it whether the buffer was filled;
// only the buffer's content shows it.
TEST_F(VBZipBas, CommentCallbackKeepsTheBufferWhenThereIsNoText)
{
    QString buffer = QStringLiteral("forrige");
    EXPECT_EQ(platform::ZipKommentar(buffer), 1);
    EXPECT_EQ(buffer, "forrige");

    platform::VBZipBas().ZipKommentarTekst = QStringLiteral("ny");
    EXPECT_EQ(platform::ZipKommentar(buffer), 1);
    EXPECT_EQ(buffer, "ny");
}

// Taking "." gives names without "./". Folders are not announced and not counted: the tree has six
// files, and neither "under/" nor the empty "tom/" appears among the texts.
TEST_F(VBZipBas, EachFileAddedIsShownWithTheProgramsPrefixAndCounted)
{
    ASSERT_EQ(zip({"."}), 0);

    EXPECT_EQ(shown, QStringList({"Legger til: .skjult", "Legger til: a.txt",
                                  "Legger til: under/.skjultmappe/c.txt", "Legger til: under/b.txt",
                                  "Legger til: under/blåbær.txt", "Legger til: under/dypere/d.txt"}));
    EXPECT_EQ(platform::VBZipBas().ZipTeller, 6);
}

// Only a message that announces a file has an effect: the words before the name are exchanged for
// the program's prefix, and the counter goes from 3 to 4. The warning before it must leave both
// the display and the count alone.
TEST_F(VBZipBas, MessagesWithoutAddingChangeNothing)
{
    platform::VBZipBas().ZipTeller = 3;
    EXPECT_EQ(platform::ZipUtskrift(QStringLiteral("\tzip warning: name not matched: x")), 0);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(platform::VBZipBas().ZipTeller, 3);

    EXPECT_EQ(platform::ZipUtskrift(QStringLiteral("  Adding: under/b.txt")), 0);
    EXPECT_EQ(shown, QStringList{"Legger til: under/b.txt"});
    EXPECT_EQ(platform::VBZipBas().ZipTeller, 4);
}

// The flag is set before the run starts and still stops it, so starting a run does not clear it.
// Result 9 is the abort.
TEST_F(VBZipBas, AbortBeforeTheFirstFileStopsTheRunWithoutAnArchive)
{
    platform::VBZipBas().ZipAvbryt = 1;

    EXPECT_EQ(zip({"."}), 9);
    EXPECT_TRUE(targetContents().isEmpty());
}

// A cancel clicked while a file is announced reaches the run before that file goes in.
TEST_F(VBZipBas, AbortDuringTheRunStopsAtTheAnnouncedFileWithoutAnArchive)
{
    // The timer of 0 ms fires only when events are next handled, not inside the callback, so the
    // cancel arrives as a click would. The run must therefore handle events after announcing a
    // file and look at the flag before packing it. The second file is already counted by then,
    // hence 2 although it did not go in.
    onShown = [this](const QString&) {
        if (shown.size() == 2)
            QTimer::singleShot(0, [] { platform::VBZipBas().ZipAvbryt = 1; });
    };

    EXPECT_EQ(zip({"."}), 9);
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(platform::VBZipBas().ZipTeller, 2);
    EXPECT_TRUE(targetContents().isEmpty());
}

// A cancel pressed while a large file is being packed reaches the run inside that file:
// the next file is never announced.
TEST_F(VBZipBas, AbortReachesTheRunInsideALargeFile)
{
    // 64 MiB that hardly shrink, packed at level 9, must take longer than the 200 ms of the timer.
    // With a smaller file the run could be past it when the cancel comes, and "a.txt" would be
    // announced.
    WriteTree(source(), {{"stor.bin", RandomBytes(64 << 20)}});
    onShown = [](const QString& text) {
        if (text.endsWith("stor.bin"))
            QTimer::singleShot(200, [] { platform::VBZipBas().ZipAvbryt = 1; });
    };

    EXPECT_EQ(zip({"stor.bin", "a.txt"}, [](ZipOptions& options) { options.level = '9'; }), 9);
    EXPECT_EQ(shown, QStringList{"Legger til: stor.bin"});
    EXPECT_TRUE(targetContents().isEmpty());
}

// At a screen's pace the display skips files, yet the run ends showing the last file added,
// with every file counted.
TEST_F(VBZipBas, PacedDisplayEndsShowingTheLastFileAndTheFullCount)
{
    // The numbers are padded to three digits so that the sorted order is the numeric one: f000 to
    // f299, with f299 last. Unpadded, "f99" would sort after "f299" and be the last one shown.
    Tree mange;
    for (int i = 0; i < 300; ++i)
        mange[QStringLiteral("mange/f%1.txt").arg(i, 3, 10, QLatin1Char('0'))] = "m";
    WriteTree(source(), mange);
    platform::VBZipBas().ZipStatusVisning.skjermtakt = true;

    ASSERT_EQ(zip({"mange"}), 0);
    // Fatal on purpose: constLast() on an empty list is not allowed.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.constLast(), "Legger til: mange/f299.txt");
    EXPECT_EQ(platform::VBZipBas().ZipTeller, 300);
}

// At a screen's pace a cancel still reaches the run while it works: it stops inside the large
// file it was shown during, the files after it are never announced and no archive is left.
TEST_F(VBZipBas, PacedRunStopsWhenCancelledDuringIt)
{
    // The large file stands between two folders of 50 small ones. The counter must end at 51, the
    // 50 files of "for" and "stor.bin" itself; a higher count would mean that the run went on into
    // "etter".
    Tree tree{{"stor.bin", RandomBytes(32 << 20)}};
    for (int i = 0; i < 50; ++i) {
        tree[QStringLiteral("for/f%1.txt").arg(i, 2, 10, QLatin1Char('0'))] = kText;
        tree[QStringLiteral("etter/f%1.txt").arg(i, 2, 10, QLatin1Char('0'))] = kText;
    }
    WriteTree(source(), tree);
    platform::VBZipBas().ZipStatusVisning.skjermtakt = true;
    // The hook depends on "stor.bin" being shown even though the display may skip files at this
    // pace; a large file left unshown would never be cancelled.
    onShown = [](const QString& text) {
        if (text.endsWith("stor.bin"))
            QTimer::singleShot(0, [] { platform::VBZipBas().ZipAvbryt = 1; });
    };

    EXPECT_EQ(zip({"for", "stor.bin", "etter"}, [](ZipOptions& options) { options.level = '9'; }), 9);
    EXPECT_EQ(shown.constLast(), "Legger til: stor.bin");
    EXPECT_EQ(platform::VBZipBas().ZipTeller, 51);
    EXPECT_TRUE(targetContents().isEmpty());
}

TEST_F(VBZipBas, UnwritableTargetFolderFailsWithoutAnArchive)
{
    SetMode(target(), 0555);
    int result = 0;
    {
        // The scope covers the run alone and ends before the mode is given back and the result is
        // checked.
        const ScopedPermissionChecks checks;
        result = zip({"."});
    }
    SetMode(target(), 0755);

    EXPECT_EQ(result, 15);
    EXPECT_TRUE(targetContents().isEmpty());
}

// A file or folder that cannot be read is left out and reported in one run: the archive holds
// the rest, and the result tells it is not whole.
TEST_F(VBZipBas, UnreadableSourceIsLeftOutOfAnArchiveThatIsStillWritten)
{
    // A closed file disappears from the entries altogether. A closed folder keeps its own entry,
    // "under/dypere/", and loses what lies below it, because its contents can't be listed.
    const struct {
        QString unreadable;
        QStringList names;
    } cases[] = {
        {source() + "/under/b.txt",
         {"a.txt", "under/", "under/.skjultmappe/", "under/.skjultmappe/c.txt", "under/blåbær.txt",
          "under/dypere/", "under/dypere/d.txt"}},
        {source() + "/under/dypere",
         {"a.txt", "under/", "under/.skjultmappe/", "under/.skjultmappe/c.txt", "under/b.txt",
          "under/blåbær.txt", "under/dypere/"}},
    };
    for (const auto& c : cases) {
        // Taken away between the cases, as the run would otherwise add to the first archive and
        // "under/b.txt" and its neighbours could come from there.
        if (platform::PathExists(archive()))
            platform::RemoveFile(archive());
        // Worked out before the mode is taken away. A folder needs its search bits back, 0755, or
        // the next step could not reach the files in it; a file gets 0644.
        const mode_t mode = QFileInfo(c.unreadable).isDir() ? 0755 : 0644;
        SetMode(c.unreadable, 0);
        int result = 0;
        {
            const ScopedPermissionChecks checks;
            result = zip({"a.txt", "under"});
        }
        // Given back at once, so that the next case runs on a tree where only its own path is
        // closed.
        SetMode(c.unreadable, mode);

        EXPECT_EQ(result, 18) << qPrintable(c.unreadable);
        // The list holds full paths, not entry names, and only those of the latest run: the second
        // case does not find the first one's file in it.
        EXPECT_EQ(platform::VBZipBas().ZipUlesbare, QStringList{c.unreadable});
        EXPECT_EQ(ReadArchive(archive()).names, c.names) << qPrintable(c.unreadable);
        EXPECT_EQ(UnzipTest(archive()), 0) << qPrintable(c.unreadable);
        EXPECT_EQ(targetContents(), QStringList{"arkiv.zip"}) << qPrintable(c.unreadable);
    }
}

// With the only file left out there is nothing to write, so the result is 12 and not the 18 of an
// archive that lacks something. The file is still listed as unreadable, which is how a caller can
// tell this from a name that was not found.
TEST_F(VBZipBas, OnlyUnreadableFilesAreNothingToDo)
{
    SetMode(source() + "/a.txt", 0);
    int result = 0;
    {
        const ScopedPermissionChecks checks;
        result = zip({"a.txt"});
    }
    SetMode(source() + "/a.txt", 0644);
    EXPECT_EQ(result, 12);
    EXPECT_EQ(platform::VBZipBas().ZipUlesbare, QStringList{source() + "/a.txt"});
    EXPECT_TRUE(targetContents().isEmpty());
}

// A missing name and an empty one count towards ZipAntall but do no harm as long as one name is
// found: three names, one entry, result 0. When none is found the result is 12.
TEST_F(VBZipBas, NamesNotFoundArePassedOverAndNothingFoundIsNothingToDo)
{
    EXPECT_EQ(zip({"finnes.ikke"}), 12);
    EXPECT_TRUE(targetContents().isEmpty());

    EXPECT_EQ(zip({"finnes.ikke", "", "a.txt"}), 0);
    EXPECT_EQ(ReadArchive(archive()).names, QStringList{"a.txt"});
}

TEST_F(VBZipBas, BadParametersAreRefusedBeforeAnythingIsWritten)
{
    WriteTree(root(), {{"utenfor/hemmelig.txt", "h"}});
    // The link's text is relative and is resolved from the source folder, so it leads to the
    // "utenfor" folder beside it. A link may be stored as a link, but a name that passes through
    // one to a file outside is refused.
    ASSERT_EQ(::symlink("../utenfor", platform::EncodeFileName(source() + "/lenke").constData()), 0);
    struct Case {
        const char* what;
        QStringList names;
        std::function<void(ZipOptions&)> adjust;
    };
    const Case cases[] = {
        {"name above the root", {"../utenfor/hemmelig.txt"}, {}},
        {"name through a link out of the root", {"lenke/hemmelig.txt"}, {}},
        {"level that is no digit", {"a.txt"}, [](ZipOptions& options) { options.level = 'x'; }},
        {"root folder that is missing",
         {"a.txt"},
         [](ZipOptions& options) { options.rootFolder += "/borte"; }},
    };
    for (const Case& c : cases) {
        // One code, 16, covers all these cases, so the text of the case is what tells a failure
        // apart.
        EXPECT_EQ(zip(c.names, c.adjust), 16) << c.what;
        EXPECT_TRUE(targetContents().isEmpty()) << c.what;
    }

    platform::ZipVerdier& values = platform::VBZipBas();
    values.ZipAntall = 2;
    values.ZipNavneliste = {"a.txt"};
    EXPECT_EQ(platform::LagZipArkiv(), 16);
    values.ZipAntall = 1;
    values.ZipArkivNavn.clear();
    EXPECT_EQ(platform::LagZipArkiv(), 16);
    EXPECT_TRUE(targetContents().isEmpty());
}

// Filled by hand because the zip helper always counts the whole list. Two names are given and one
// is counted, so "under/b.txt" must be passed over.
TEST_F(VBZipBas, OnlyTheCountedNamesGoIn)
{
    platform::ZipVerdier& values = platform::VBZipBas();
    values.ZipOpsjoner.rootFolder = source();
    values.ZipArkivNavn = archive();
    values.ZipNavneliste = {"a.txt", "under/b.txt"};
    values.ZipAntall = 1;

    ASSERT_EQ(platform::LagZipArkiv(), 0);
    EXPECT_EQ(ReadArchive(archive()).names, QStringList{"a.txt"});
}

TEST_F(VBZipBas, SymbolicLinksAreStoredAsLinksAndNeverFollowed)
{
    WriteTree(root(), {{"utenfor/hemmelig.txt", "h"}});
    // The link's text is an absolute path in the file system's bytes; the entry's data must be
    // exactly these bytes, not the folder's contents.
    const QByteArray linkTarget = platform::EncodeFileName(root() + "/utenfor");
    ASSERT_EQ(
        ::symlink(linkTarget.constData(), platform::EncodeFileName(source() + "/under/lenke").constData()),
        0);

    ASSERT_EQ(zip({"under"}), 0);

    const StoredArchive stored = ReadArchive(archive());
    ASSERT_TRUE(stored.entries.contains("under/lenke"));
    EXPECT_TRUE(S_ISLNK(stored.entries["under/lenke"].mode));
    EXPECT_EQ(stored.entries["under/lenke"].data, linkTarget);
    // All names are joined so that one search finds the file behind the link wherever it might
    // have been stored.
    EXPECT_FALSE(stored.names.join('|').contains("hemmelig"));
    EXPECT_EQ(UnzipTest(archive()), 0);
}

TEST_F(VBZipBas, TheArchiveIsNeverTakenIntoItself)
{
    const QString inside = source() + "/arkiv.zip";
    // In the first round the archive does not exist when the tree is walked; in the second it is
    // both the archive being added to and a file in the folder being packed. Both rounds must
    // leave it out.
    for (int run = 0; run < 2; ++run) {
        platform::ZipVerdier& values = platform::VBZipBas();
        values.ZipOpsjoner.rootFolder = source();
        values.ZipOpsjoner.recurse = true;
        values.ZipArkivNavn = inside;
        values.ZipNavneliste = {"."};
        values.ZipAntall = 1;
        ASSERT_EQ(platform::LagZipArkiv(), 0) << run;
        EXPECT_FALSE(ReadArchive(inside).entries.contains("arkiv.zip")) << run;
        EXPECT_EQ(UnzipTest(inside), 0) << run;
    }
}

// A replaced entry keeps its place in the order, one that is not named stays as it is, and a new
// one goes last: "a.txt" has the new text but is still first, and "tom/" comes after
// "under/b.txt".
TEST_F(VBZipBas, UpdateAddsAndReplacesEntries)
{
    ASSERT_EQ(zip({"a.txt", "under/b.txt"}), 0);
    WriteTree(source(), {{"a.txt", "ny tekst"}});

    ASSERT_EQ(zip({"a.txt", "tom"}), 0);

    const StoredArchive stored = ReadArchive(archive());
    EXPECT_EQ(stored.names, QStringList({"a.txt", "under/b.txt", "tom/"}));
    EXPECT_EQ(stored.entries["a.txt"].data, "ny tekst");
    EXPECT_EQ(UnzipTest(archive()), 0);
}

// An archive being added to is rewritten under another name: whatever ends the update,
// the archive stays as it was and nothing else is left beside it.
TEST_F(VBZipBas, FailedUpdateLeavesTheExistingArchiveWhole)
{
    ASSERT_EQ(zip({"a.txt"}), 0);
    const QByteArray before = readFile(archive());
    // One MiB that can't be packed down, so that the update outgrows the file size limit of the
    // second case.
    WriteTree(source(), {{"under/stor.bin", RandomBytes(1 << 20)}});
    struct Case {
        const char* what;
        int result;
        std::function<int()> update;
    };
    const Case cases[] = {
        {"abort", 9,
         [this] {
             platform::VBZipBas().ZipAvbryt = 1;
             return zip({"under"});
         }},
        {"full disk", 14,
         [this, &before] {
             // The limit leaves 256 KiB beyond the old archive, a quarter of what the new file
             // needs, so writing fails midway and not at the start. It ends with this function,
             // before the archive is read back.
             const testing_support::FileSizeLimit limit(before.size() + (256 << 10));
             return zip({"under"});
         }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.update(), c.result) << c.what;
        // A run does not clear the flag; left at 1, the second case would end with 9 before it
        // reached the limit.
        platform::VBZipBas().ZipAvbryt = 0;
        EXPECT_EQ(readFile(archive()), before) << c.what;
        EXPECT_EQ(targetContents(), QStringList{"arkiv.zip"}) << c.what;
    }
}

// Sizes past 4 GiB are kept whole: the entry gets its 64-bit size (a sparse file, so the
// test needs no disk space for it).
TEST_F(VBZipBas, FilesLargerThanFourGibibytesKeepTheirSize)
{
    // 4,294,979,641 bytes, above the 4,294,967,295 that a 32-bit size field can hold. Kept in 32
    // bits, the size would come back as 12,345.
    const qint64 size = (qint64(4) << 30) + 12345;
    QFile big(source() + "/stor.bin");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(size));
    big.close();

    // Level 1, since the run still has to read and deflate more than 4 GiB of zeros. The small
    // file after the large one shows that an entry beyond it is still found and right.
    ASSERT_EQ(zip({"stor.bin", "a.txt"}, [](ZipOptions& options) { options.level = '1'; }), 0);

    const StoredArchive stored = ReadArchive(archive(), false);
    EXPECT_EQ(stored.entries["stor.bin"].size, size);
    EXPECT_EQ(stored.entries["a.txt"].size, kText.size());
    EXPECT_TRUE(UnzipList(archive()).contains(QString::number(size)));
}

namespace {

// A tree of the names a user meets on old disks: each hostile name beside the others, and a
// Latin-1 folder with a subtree. Every file holds its own name's bytes.
Tree RareNames(const QString& top)
{
    Tree tree;
    const QStringList names = filejob_tests::HostileNames();
    for (const QString& name : names)
        tree[top + u'/' + name] = platform::EncodeFileName(name);
    // The three files in this folder hold three different texts, so names mixed up on the way
    // would show as wrong data. HostileNames must give at least three names for it.
    const QString folder = top + u'/' + filejob_tests::HostileFolderName();
    tree[folder + "/under/" + names.at(0)] = "dypt";
    tree[folder + u'/' + names.at(2)] = "tvilling";
    tree[folder + u'/' + names.at(1)] = "tvilling med Latin-1";
    tree[folder + "/tom/"] = {};
    return tree;
}

// Looks at UTF-16 units: everything below 0x80 is ASCII, and an empty text counts as ASCII.
bool IsAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

TEST_F(VBZipBas, EveryNameKeepsItsBytesInTheArchiveAndWhenUnzipped)
{
    const Tree tree = RareNames("rar");
    WriteTree(source(), tree);

    ASSERT_EQ(zip({"rar"}), 0);

    const StoredArchive stored = ReadArchive(archive());
    ASSERT_TRUE(stored.opened);
    // Files and folders are compared apart, because the archive also has entries for folders the
    // tree implies but does not list, such as "rar/" and the "under/" in the Latin-1 folder.
    Tree files;
    QSet<QString> folders;
    for (const QString& name : stored.names) {
        if (name.endsWith(u'/'))
            folders.insert(name);
        else
            files[name] = stored.entries[name].data;
    }
    Tree expectedFiles = tree;
    expectedFiles.removeIf([](const auto& item) { return item.key().endsWith(u'/'); });
    EXPECT_EQ(files, expectedFiles);
    const QString latin = "rar/" + filejob_tests::HostileFolderName();
    EXPECT_EQ(folders, (QSet<QString>{"rar/", latin + "/", latin + "/under/", latin + "/tom/"}));

    // A name that is not UTF-8 is stored as its bytes without the UTF-8 mark; one that is
    // UTF-8 beyond ASCII carries the mark.
    QSet<QString> expectedMarked;
    for (const QString& name : stored.names) {
        if (!platform::HasEscapedBytes(name) && !IsAscii(name))
            expectedMarked.insert(name);
    }
    EXPECT_EQ(zip_tests::NamesMarkedUtf8(archive()), expectedMarked);
    // This name holds a real U+FFFD, which is valid UTF-8. It must be marked as UTF-8 and not be
    // taken for a name with an undecodable byte, although the two may look alike on the screen.
    EXPECT_TRUE(expectedMarked.contains(platform::DecodeFileName("rar/x\xef\xbf\xbd")));

    // Info-ZIP's unzip finds every name with its bytes, and every file's data under it.
    EXPECT_EQ(UnzipTest(archive()), 0);
    // Built in the archive's order, so unzip must list the same names in the same order as libzip
    // read them.
    QList<QByteArray> listedNames;
    for (const QString& name : stored.names)
        listedNames.append(zip_tests::AsUnzipLists(platform::EncodeFileName(name)));
    EXPECT_EQ(zip_tests::UnzipNames(archive()), listedNames);
    const QString unpacked = root() + "/utpakket";
    ASSERT_EQ(zip_tests::UnzipInto(archive(), unpacked), 0);
    EXPECT_EQ(filejob_tests::ReadTree(unpacked), zip_tests::AsUnzipExtracts(tree));

    // What the program shows has no escaped byte in it: each shows as a replacement mark.
    ASSERT_EQ(shown.size(), expectedFiles.size());
    // A text that DisplayName leaves unchanged has nothing left to replace, so this checks every
    // shown text without knowing its name.
    for (const QString& text : std::as_const(shown))
        EXPECT_EQ(platform::DisplayName(text), text);
    EXPECT_TRUE(shown.contains(QStringLiteral(u"Legger til: rar/bl\uFFFDb\uFFFDr.jpg")));
}

// Extractors on other systems read "\" as a separator too: a name that would lead out of the
// target there is refused before anything is written, whether it was named or found.
TEST_F(VBZipBas, NamesLeadingOutWhereBackslashSeparatesAreRefused)
{
    struct Case {
        const char* what;
        Tree tree;
        QStringList names;
        int result;
    };
    // Counted with both separators, "sub/..\..\x" goes one folder down, then two up, and ends
    // above the target; "sub/..\x" goes down one and up one and stays inside, as does
    // "sub/ok\..\y". Only the first kind is refused. A leading "\" is refused as a path from the
    // root. The missing "..\borte" gets 16 and not the 12 of a name not found, so the name is
    // judged before the file is looked for.
    const Case cases[] = {
        {"named ..\\x", {{"..\\x", "x"}}, {"..\\x"}, 16},
        {"named and missing", {}, {"..\\borte"}, 16},
        {"named sub/..\\..\\x", {{"sub/..\\..\\x", "x"}}, {"sub/..\\..\\x"}, 16},
        {"found in a folder", {{"sub/..\\..\\x", "x"}}, {"sub"}, 16},
        {"found deeper, mixed", {{"a/b/..\\..\\..\\x", "x"}}, {"a"}, 16},
        {"starting at the root", {{"\\x", "x"}}, {"\\x"}, 16},
        {"staying inside", {{"sub/..\\x", "x"}, {"sub/ok\\..\\y", "y"}}, {"sub"}, 0},
    };
    int number = 0;
    for (const Case& c : cases) {
        // Each case has a root folder of its own, or a file made for an earlier case could be
        // found by a later one.
        const QString folder = source() + "/tilfelle" + QString::number(++number);
        platform::MakeFolder(folder);
        WriteTree(folder, c.tree);
        QFile::remove(archive());
        EXPECT_EQ(zip(c.names, [&](ZipOptions& options) { options.rootFolder = folder; }), c.result)
            << c.what;
        // An archive must be there exactly when the result is 0, so a refused name may not leave a
        // part of the archive behind, even if other entries were fine.
        EXPECT_EQ(targetContents().isEmpty(), c.result != 0) << c.what;
    }
    // Reads the archive of the last case, the only one that succeeds; a case added after it would
    // remove that archive.
    EXPECT_EQ(ReadArchive(archive()).names, QStringList({"sub/", "sub/..\\x", "sub/ok\\..\\y"}));
}

// A pipe or device has no end a reader can wait for: where a named file is one, or has become
// one since it was found, the run lists it as unreadable at once instead of hanging.
TEST_F(VBZipBas, APipeOrDeviceInPlaceOfANamedFileIsListedAndNeverWaitedOn)
{
    const QString pipe = source() + "/rør";
    const QString swapped = source() + "/under/b.txt";
    struct Case {
        const char* what;
        QStringList names;
        std::function<void()> prepare;
        QStringList unreadable;
        int result;
        QStringList stored; // empty: no archive
    };
    // A pipe or device that is named costs only its own entry: the rest is written and the result
    // is 18. A file that was found as a file and changed before its turn ends the run with 11 and
    // no archive. The device is named by its full path and is listed that way.
    const Case cases[] = {
        {"named pipe",
         {"a.txt", "rør"},
         [&] { ::mkfifo(platform::EncodeFileName(pipe).constData(), 0600); },
         {pipe},
         18,
         {"a.txt"}},
        {"named device", {"a.txt", "/dev/null"}, {}, {"/dev/null"}, 18, {"a.txt"}},
        // Found as a file, it can no longer be read when its turn comes: the archive cannot
        // be written without it.
        {"file swapped for a pipe as the run goes",
         {"a.txt", "under"},
         [&] {
             // "a.txt" is announced after the names have been found and before "under/b.txt" is
             // opened, which is the moment the swap needs. Done earlier, the pipe would merely be
             // passed over as one found in a folder.
             onShown = [&](const QString& text) {
                 if (!text.endsWith("a.txt"))
                     return;
                 platform::RemoveFile(swapped);
                 ::mkfifo(platform::EncodeFileName(swapped).constData(), 0600);
             };
         },
         {swapped},
         11,
         {}},
    };
    for (const Case& c : cases) {
        if (platform::PathExists(archive()))
            platform::RemoveFile(archive());
        if (c.prepare)
            c.prepare();
        EXPECT_EQ(zip(c.names), c.result) << c.what;
        EXPECT_EQ(platform::VBZipBas().ZipUlesbare, c.unreadable) << c.what;
        if (c.stored.isEmpty())
            EXPECT_TRUE(targetContents().isEmpty()) << c.what;
        else
            EXPECT_EQ(ReadArchive(archive()).names, c.stored) << c.what;
        // Taken off so that the swap can't happen again in a case that did not ask for it.
        onShown = {};
    }
}

// A pipe met inside a folder holds no data and is passed over, as the folder's other special
// files are.
TEST_F(VBZipBas, APipeFoundInAFolderIsPassedOver)
{
    // Nobody asked for this pipe by name, so it is no loss to report: the result is 0 and the list
    // of unreadable files stays empty, unlike for a pipe named by the caller.
    ASSERT_EQ(::mkfifo(platform::EncodeFileName(source() + "/under/rør").constData(), 0600), 0);

    ASSERT_EQ(zip({"under"}), 0);
    EXPECT_FALSE(ReadArchive(archive()).entries.contains("under/rør"));
    EXPECT_TRUE(platform::VBZipBas().ZipUlesbare.isEmpty());
}

// Names without the UTF-8 mark are read in the old DOS character set by many extractors, and
// libzip finds entries by that reading: there the Latin-1 byte 0x86 reads as "å". Such a pair
// is two files under one name, refused as any other; the same bytes again replace the entry.
TEST_F(VBZipBas, ANameThatOnlyReadsAsAnotherNeverReplacesIt)
{
    const QString dos = platform::DecodeFileName("dos/\x86");
    WriteTree(source(), {{dos, "gammel"}, {"dos/å", "ny"}});

    // Both files are found in one run here; further down the clash is with an entry already in the
    // archive. Each gives 16, and the second must leave the archive's bytes as they were.
    EXPECT_EQ(zip({"dos"}), 16);
    EXPECT_TRUE(targetContents().isEmpty());

    ASSERT_EQ(zip({dos}), 0);
    const QByteArray before = readFile(archive());
    EXPECT_EQ(zip({"dos/å"}), 16);
    EXPECT_EQ(readFile(archive()), before);

    // The same bytes again are the same file, so this is a plain replacement: still one entry,
    // with the new data.
    WriteTree(source(), {{dos, "endret"}});
    ASSERT_EQ(zip({dos}), 0);
    const StoredArchive stored = ReadArchive(archive());
    EXPECT_EQ(stored.names, QStringList{dos});
    EXPECT_EQ(stored.entries[dos].data, "endret");
}

namespace {

// Sets the access and modification times to whole seconds, so a time read back can be compared
// exactly. For a link its own times are set, not those of what it points to.
void SetModified(const QString& path, const QDateTime& time)
{
    const timespec times[2] = {{time.toSecsSinceEpoch(), 0}, {time.toSecsSinceEpoch(), 0}};
    ::utimensat(AT_FDCWD, platform::EncodeFileName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

// For comparisons where the set of names matters and their order does not; repeated names stay, so
// an entry stored twice is still noticed.
QList<QByteArray> Sorted(QList<QByteArray> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// What unzip says of an archive opened with a password: its exit code.
int UnzipTestWithPassword(const QString& archive, const QString& password)
{
    // QProcess::execute gives a negative number when the program can't be started or crashes, so 0
    // means that unzip ran and every member passed with this password.
    return QProcess::execute(QStringLiteral("unzip"),
                             {QStringLiteral("-tqq"), QStringLiteral("-P"), password, archive});
}

} // namespace

// The options that choose the entries, each read back by Info-ZIP's unzip.
TEST_F(VBZipBas, OptionsChooseTheEntriesAsUnzipListsThem)
{
    // The times lie on both sides of the limit, 1 June 2010: one is years before, one is in the
    // last minute before it, and one is exactly at its midnight. "From" must take the midnight
    // file and "before" must not, so a limit off by one shows. The files not dated here have the
    // present time.
    SetModified(source() + "/a.txt", QDateTime(QDate(2001, 1, 1), QTime(12, 0)));
    SetModified(source() + "/under/b.txt", QDateTime(QDate(2010, 5, 31), QTime(23, 59)));
    SetModified(source() + "/under/dypere/d.txt", QDateTime(QDate(2010, 6, 1), QTime(0, 0)));
    // The literals are split after "\xc3\xa5" because a hex escape takes every hex digit that
    // follows it, and the "b" of the name is one.
    const QList<QByteArray> all = {"a.txt",
                                   "under/",
                                   "under/.skjultmappe/",
                                   "under/.skjultmappe/c.txt",
                                   "under/b.txt",
                                   "under/bl\xc3\xa5"
                                   "b\xc3\xa6r.txt",
                                   "under/dypere/",
                                   "under/dypere/d.txt"};
    const struct {
        const char* what;
        std::function<void(ZipOptions&)> adjust;
        QList<QByteArray> names;
        bool announced;
    } cases[] = {
        {"every option off", {}, all, true},
        {"junk folder names",
         [](ZipOptions& o) { o.junkFolderNames = true; },
         {"a.txt", "c.txt", "b.txt",
          "bl\xc3\xa5"
          "b\xc3\xa6r.txt",
          "d.txt"},
         true},
        {"no folder entries",
         [](ZipOptions& o) { o.noFolderEntries = true; },
         {"a.txt", "under/.skjultmappe/c.txt", "under/b.txt",
          "under/bl\xc3\xa5"
          "b\xc3\xa6r.txt",
          "under/dypere/d.txt"},
         true},
        {"only files from the date on (mmddyyyy)",
         [](ZipOptions& o) {
             o.onlyFromDate = true;
             o.date = "06012010";
         },
         {"under/", "under/.skjultmappe/", "under/.skjultmappe/c.txt",
          "under/bl\xc3\xa5"
          "b\xc3\xa6r.txt",
          "under/dypere/", "under/dypere/d.txt"},
         true},
        {"only files before the date (yyyy-mm-dd)",
         [](ZipOptions& o) {
             o.onlyBeforeDate = true;
             o.date = "2010-06-01";
             o.noFolderEntries = true;
         },
         {"a.txt", "under/b.txt"},
         true},
        {"quiet", [](ZipOptions& o) { o.quiet = true; }, all, false},
        {"DOS names",
         [](ZipOptions& o) { o.forceShortNames = true; },
         {"A.TXT", "UNDER/", "UNDER/SKJULTMA/", "UNDER/SKJULTMA/C.TXT", "UNDER/B.TXT", "UNDER/BL_B_R.TXT",
          "UNDER/DYPERE/", "UNDER/DYPERE/D.TXT"},
         true},
    };
    for (const auto& c : cases) {
        if (platform::PathExists(archive()))
            platform::RemoveFile(archive());
        // The texts gather over all runs of a test; without this the quiet case would find those
        // of the cases before it.
        shown.clear();
        ASSERT_EQ(zip({"a.txt", "under"}, c.adjust), 0) << c.what;
        // Sorted on both sides, since the expected lists are written for reading and not in the
        // order of the walk.
        EXPECT_EQ(Sorted(zip_tests::UnzipNames(archive())), Sorted(c.names)) << c.what;
        EXPECT_EQ(UnzipTest(archive()), 0) << c.what;
        EXPECT_EQ(!shown.isEmpty(), c.announced) << c.what;
    }
}

TEST_F(VBZipBas, BadDatesAndUpdateWithFreshenAreBadParameters)
{
    const struct {
        const char* what;
        std::function<void(ZipOptions&)> adjust;
    } cases[] = {
        {"empty date", [](ZipOptions& o) { o.onlyFromDate = true; }},
        {"no such day",
         [](ZipOptions& o) {
             // 30 February has the right form, mmddyyyy, but is no day of the calendar; it must be
             // refused, not rolled over into March.
             o.onlyBeforeDate = true;
             o.date = "02302020";
         }},
        {"update and freshen",
         [](ZipOptions& o) {
             o.update = true;
             o.freshen = true;
         }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zip({"a.txt"}, c.adjust), 16) << c.what;
        EXPECT_TRUE(targetContents().isEmpty()) << c.what;
    }
}

// Update takes new files and newer ones; freshen only newer ones; neither touches an entry
// whose file is not newer.
TEST_F(VBZipBas, UpdateAndFreshenTakeOnlyWhatIsNewer)
{
    const QDateTime first(QDate(2020, 3, 1), QTime(10, 0));
    // Only these two get the early time. "under/b.txt" keeps it through both cases and is
    // therefore never newer than its entry.
    for (const char* file : {"a.txt", "under/b.txt"})
        SetModified(source() + "/" + file, first);
    const struct {
        const char* what;
        std::function<void(ZipOptions&)> adjust;
        QStringList names;
        QByteArray a;
        QStringList announced;
    } cases[] = {
        {"update",
         [](ZipOptions& o) { o.update = true; },
         {"a.txt", "under/b.txt", "under/dypere/d.txt"},
         "ny tekst",
         {"Legger til: a.txt", "Legger til: under/dypere/d.txt"}},
        {"freshen",
         [](ZipOptions& o) { o.freshen = true; },
         {"a.txt", "under/b.txt"},
         "ny tekst",
         {"Legger til: a.txt"}},
    };
    for (const auto& c : cases) {
        if (platform::PathExists(archive()))
            platform::RemoveFile(archive());
        WriteTree(source(), {{"a.txt", kText}});
        // Set back before the first run, as the case before left the file an hour later; the entry
        // must start out with the older time.
        SetModified(source() + "/a.txt", first);
        ASSERT_EQ(zip({"a.txt", "under/b.txt"}), 0) << c.what;
        WriteTree(source(), {{"a.txt", "ny tekst"}});
        // An hour lies far above the two-second steps of the format's own time, so rounding can't
        // hide that the file is newer. "under/dypere/d.txt" has no entry yet: update adds it,
        // freshen leaves it out.
        SetModified(source() + "/a.txt", first.addSecs(3600));
        shown.clear();

        ASSERT_EQ(zip({"a.txt", "under/b.txt", "under/dypere/d.txt"}, c.adjust), 0) << c.what;

        const StoredArchive stored = ReadArchive(archive());
        EXPECT_EQ(stored.names, c.names) << c.what;
        EXPECT_EQ(stored.entries["a.txt"].data, c.a) << c.what;
        EXPECT_EQ(shown, c.announced) << c.what;
        EXPECT_EQ(UnzipTest(archive()), 0) << c.what;
    }
    // The archive of the last case already holds both files at their present times, so an update
    // finds nothing to do, gives 12 and must not rewrite a byte.
    const QByteArray before = readFile(archive());
    EXPECT_EQ(zip({"a.txt", "under/b.txt"}, [](ZipOptions& o) { o.update = true; }), 12)
        << "nothing newer is nothing to do";
    EXPECT_EQ(readFile(archive()), before);
}

TEST_F(VBZipBas, EncryptedArchivesOpenInUnzipWithTheTypedPasswordOnly)
{
    platform::ScopedDialogAnswerer answers;
    answers->answerInput("hemmelig blåbær");
    ASSERT_EQ(zip({"a.txt", "under"}, [](ZipOptions& o) { o.encrypt = true; }), 0);

    // One answer serves the whole run although several files are encrypted; a question for each
    // file would show up here as a larger count.
    ASSERT_EQ(answers->questions().size(), 1);
    const platform::DialogQuestion& question = answers->questions().constFirst();
    EXPECT_EQ(question.text, "Vennligst tast inn passordet du vil bruke!");
    EXPECT_TRUE(question.hidden) << "what is typed is not shown";
    EXPECT_TRUE(question.proposal.isEmpty());
    EXPECT_EQ(UnzipTestWithPassword(archive(), "hemmelig blåbær"), 0);
    // The wrong password is the first word of the right one, so a password cut at its space would
    // be noticed.
    EXPECT_NE(UnzipTestWithPassword(archive(), "hemmelig"), 0);
    const QString out = root() + "/ut";
    ASSERT_EQ(QProcess::execute("unzip", {"-qq", "-P", "hemmelig blåbær", archive(), "-d", out}), 0);
    EXPECT_EQ(readFile(out + "/a.txt"), kText);
    EXPECT_EQ(readFile(out + "/under/blåbær.txt"), "bær");
}

TEST_F(VBZipBas, NoPasswordMeansNoArchive)
{
    platform::ScopedDialogAnswerer answers;
    // The first run gets an empty answer and the second a cancelled question; both count as no
    // password and give 16.
    answers->answerInput("").answerCancel();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(zip({"a.txt"}, [](ZipOptions& o) { o.encrypt = true; }), 16) << i;
        EXPECT_TRUE(targetContents().isEmpty()) << i;
    }
}

// The password callback: an empty answer, or one too long for the buffer, leaves the buffer as
// it was; any other fills it from the start and clears the rest.
TEST(ZipPassord, FillsTheBufferOnlyWithAnAnswer)
{
    // The buffer has 8 bytes and one is kept for the closing zero, so 7 characters fit and 8 are
    // refused with 1. The count is in UTF-8 bytes: "blå" takes four, and the other four are
    // cleared. The expected buffers are given their length because a zero would otherwise end
    // them.
    const struct {
        QString answer;
        int result;
        QByteArray buffer;
    } cases[] = {
        {"", 1, "ABCDEFGH"},
        {"pw", 0, QByteArray("pw\0\0\0\0\0\0", 8)},
        {"blå", 0, QByteArray("bl\xc3\xa5\0\0\0\0", 8)},
        {"1234567", 0, QByteArray("1234567\0", 8)},
        {"12345678", 1, "ABCDEFGH"},
    };
    for (const auto& c : cases) {
        platform::ScopedDialogAnswerer answers;
        answers->answerInput(c.answer);
        // Filled with letters beforehand, so that bytes left uncleared after a short answer can be
        // seen, as can any change after a refused one.
        QByteArray buffer = "ABCDEFGH";
        EXPECT_EQ(platform::ZipPassord(buffer, buffer.size(), "Enter password: ", "a.txt"), c.result)
            << qPrintable(c.answer);
        EXPECT_EQ(buffer, c.buffer) << qPrintable(c.answer);
    }
}

// The archive is made in the temporary folder: nothing appears beside its place until it is
// whole; afterwards the temporary folder is as it was.
TEST_F(VBZipBas, TheTemporaryFolderHoldsTheArchiveUntilItIsWhole)
{
    // The folder's own name ends in a Latin-1 byte that is not UTF-8, so the path of the temporary
    // folder must also be handled by its bytes.
    const QString temp = platform::DecodeFileName(platform::EncodeFileName(root()) + "/midl\xe5");
    platform::MakeFolder(temp);
    QStringList besideDuringRun;
    // Looks at the target each time a file is announced and gathers whatever lies there; a
    // part-written archive beside its final place would be listed.
    onShown = [&](const QString&) { besideDuringRun.append(targetContents()); };
    ASSERT_EQ(zip({"a.txt", "under"},
                  [&](ZipOptions& o) {
                      o.useTempFolder = true;
                      o.tempFolder = temp;
                  }),
              0);
    EXPECT_TRUE(besideDuringRun.isEmpty()) << qPrintable(besideDuringRun.join(", "));
    EXPECT_EQ(UnzipTest(archive()), 0);
    EXPECT_TRUE(platform::ReadFolder(temp).isEmpty());

    // The finished archive goes first, so that the empty target after the failed run proves that
    // the run made nothing. A missing temporary folder gives 10; the run does not fall back on
    // another place.
    platform::RemoveFile(archive());
    EXPECT_EQ(zip({"a.txt"},
                  [&](ZipOptions& o) {
                      o.useTempFolder = true;
                      o.tempFolder = temp + "/mangler";
                  }),
              10);
    EXPECT_TRUE(targetContents().isEmpty());
}

TEST_F(VBZipBas, MoveDeletesWhatWentInAndLatestTimeDatesTheArchive)
{
    // The seconds are even, so the time is the same in the format's two-second steps. The other
    // times are set a day and two days earlier, which leaves the file in the folder as the latest
    // of what goes in.
    const QDateTime latest(QDate(2019, 8, 17), QTime(14, 30, 8));
    SetModified(source() + "/under/dypere/d.txt", latest);
    SetModified(source() + "/under/dypere", latest.addDays(-1));
    SetModified(source() + "/a.txt", latest.addDays(-2));
    ASSERT_EQ(zip({"under/dypere", "a.txt"},
                  [](ZipOptions& o) {
                      o.move = true;
                      o.latestTime = true;
                  }),
              0);

    EXPECT_EQ(ReadArchive(archive()).entries["under/dypere/d.txt"].data, kText);
    EXPECT_FALSE(platform::PathExists(source() + "/a.txt"));
    EXPECT_FALSE(platform::PathExists(source() + "/under/dypere"));
    // This file was not named and must stay. It is also newer than "latest", so an archive dated
    // by the whole tree and not by its entries would fail the next check.
    EXPECT_TRUE(platform::PathExists(source() + "/under/b.txt"));
    EXPECT_EQ(QFileInfo(archive()).lastModified(), latest);
}

namespace {

QByteArray Latin1TextName()
{
    // Split in two because "\xe5" would otherwise take the "b" after it as a further hex digit.
    return "bl\xe5"
           "b\xe6r.txt";
}

} // namespace

// Text files go in with their line ends translated, binary ones byte for byte; libzip and
// Info-ZIP's unzip read back the translated bytes with right sizes and checksums.
TEST_F(VBZipBas, LineEndsOfTextFilesAreTranslatedAndBinaryFilesKept)
{
    const QString latin = platform::DecodeFileName(Latin1TextName());
    // The CR of "stor.txt" ends the first piece the file is read in; its LF begins the next.
    const QByteArray large = QByteArray(65535, 'x') + "\r\nslutt\n";
    // The zero byte makes the file binary. It has a lone LF and a CR LF as well, so either
    // translation would change it if it were applied. The length 9 is given because the zero would
    // end the literal.
    const QByteArray binary = QByteArray("bilde\n\0\r\n", 9).repeated(100);
    const Tree files = {{"tekst.txt", "en\r\nto\ntre\r\n"},
                        {latin, "bl\xe5"
                                "b\xe6r\r\n"},
                        {"stor.txt", large},
                        {"bilde.bin", binary},
                        {"tom.txt", ""}};
    WriteTree(source(), files);
    // The last field is both the list of names to pack and what must come out. "tekst.txt" has 12
    // bytes with mixed line ends and becomes 10 with LF and 13 with CR LF; its CR LF pairs must
    // not turn into CR CR LF.
    const struct {
        const char* what;
        std::function<void(ZipOptions&)> adjust;
        Tree stored;
    } cases[] = {
        {"no translation", {}, files},
        {"CR LF to LF",
         [](ZipOptions& o) { o.crlfToLf = true; },
         {{"tekst.txt", "en\nto\ntre\n"},
          {latin, "bl\xe5"
                  "b\xe6r\n"},
          {"stor.txt", QByteArray(65535, 'x') + "\nslutt\n"},
          {"bilde.bin", binary},
          {"tom.txt", ""}}},
        {"LF to CR LF",
         [](ZipOptions& o) { o.lfToCrlf = true; },
         {{"tekst.txt", "en\r\nto\r\ntre\r\n"},
          {latin, "bl\xe5"
                  "b\xe6r\r\n"},
          {"stor.txt", QByteArray(65535, 'x') + "\r\nslutt\r\n"},
          {"bilde.bin", binary},
          {"tom.txt", ""}}},
    };
    for (const auto& c : cases) {
        // Stored and deflated data are both tried, as the translated size differs from the file's
        // size and the entry must tell the translated one either way.
        for (const char level : {'0', '9'}) {
            const QString what = QStringLiteral("%1, level %2").arg(c.what).arg(level);
            if (platform::PathExists(archive()))
                platform::RemoveFile(archive());
            ASSERT_EQ(zip(c.stored.keys(),
                          [&](ZipOptions& o) {
                              o.level = level;
                              if (c.adjust)
                                  c.adjust(o);
                          }),
                      0)
                << qPrintable(what);

            const StoredArchive stored = ReadArchive(archive());
            for (auto file = c.stored.cbegin(); file != c.stored.cend(); ++file) {
                EXPECT_EQ(stored.entries[file.key()].data, file.value())
                    << qPrintable(what + " " + file.key());
                EXPECT_EQ(stored.entries[file.key()].size, file.value().size()) << qPrintable(what);
            }
            EXPECT_EQ(UnzipTest(archive()), 0) << qPrintable(what);
            // A folder for each case and level, so that a file missing from one archive can't be
            // covered by one unpacked earlier.
            const QString unpacked = root() + "/utpakket" + c.what + level;
            ASSERT_EQ(zip_tests::UnzipInto(archive(), unpacked), 0) << qPrintable(what);
            EXPECT_EQ(filejob_tests::ReadTree(unpacked), c.stored) << qPrintable(what);
        }
    }
}

// Deleting entries: the names choose stored names, folder entries and wildcard matches;
// what stays is read back whole by unzip and libzip.
TEST_F(VBZipBas, DeleteTakesTheChosenEntriesOutOfTheArchive)
{
    const QString latin = platform::DecodeFileName(Latin1TextName());
    WriteTree(source(), {{latin, "latin"}});
    ASSERT_EQ(zip({"a.txt", "under", "tom", latin}), 0);
    // Put back before every case, so each deletes from the same ten entries.
    const QByteArray original = readFile(archive());
    const QList<QByteArray> all = zip_tests::UnzipNames(archive());
    ASSERT_EQ(all.size(), 10);
    const auto allBut = [&](const QList<QByteArray>& gone) {
        QList<QByteArray> kept = all;
        kept.removeIf([&](const QByteArray& name) { return gone.contains(name); });
        return kept;
    };
    // Matching is by the whole stored name, and case counts: "A.TXT" finds nothing. "under" takes
    // only the folder's entry and leaves its contents. "*" also runs across "/", so "*.txt"
    // reaches "under/dypere/d.txt", while "?.txt" needs exactly one byte before the dot and finds
    // only "a.txt". A name without a match spoils nothing if another matches; with none at all the
    // result is 12.
    const struct {
        const char* what;
        QStringList names;
        int result;
        QList<QByteArray> kept;
    } cases[] = {
        {"a name", {"a.txt"}, 0, allBut({"a.txt"})},
        {"a folder's own entry", {"under"}, 0, allBut({"under/"})},
        {"a folder with its contents", {"under/*"}, 0, {"a.txt", "tom/", Latin1TextName()}},
        {"a wildcard across folders",
         {"*.txt"},
         0,
         {"under/", "under/.skjultmappe/", "under/dypere/", "tom/"}},
        {"a Latin-1 name, not its UTF-8 twin", {latin}, 0, allBut({Latin1TextName()})},
        {"a set and one byte", {"under/[bc].tx?", "?.txt"}, 0, allBut({"a.txt", "under/b.txt"})},
        {"names not matched beside one that is", {"finnes.ikke", "a.txt", "A.TXT"}, 0, allBut({"a.txt"})},
        {"only names not matched", {"finnes.ikke", "A.TXT", ""}, 12, all},
    };
    for (const auto& c : cases) {
        platform::WriteFileAtomically(archive(), original);
        shown.clear();
        EXPECT_EQ(zip(c.names, [](ZipOptions& o) { o.deleteEntries = true; }), c.result) << c.what;
        EXPECT_EQ(Sorted(zip_tests::UnzipNames(archive())), Sorted(c.kept)) << c.what;
        EXPECT_EQ(UnzipTest(archive()), 0) << c.what;
        const StoredArchive stored = ReadArchive(archive());
        EXPECT_EQ(stored.names.size(), c.kept.size()) << c.what;
        // Asked first because some cases delete this entry; where it stays, its data must still be
        // whole after the rewrite.
        if (stored.entries.contains("under/dypere/d.txt")) {
            EXPECT_EQ(stored.entries["under/dypere/d.txt"].data, kText) << c.what;
        }
        EXPECT_TRUE(shown.isEmpty()) << c.what << ": nothing is added";
        EXPECT_EQ(targetContents(), QStringList{"arkiv.zip"}) << c.what;
    }
}

// An archive whose name is as long as a name can be (255 bytes, of UTF-8 or Latin-1) is made,
// added to and taken from like any other: the name it is written under before it takes its
// own never grows with the archive's, and nothing else is left beside it.
TEST_F(VBZipBas, AnArchiveWhoseNameIsAsLongAsANameCanBeIsWrittenAndRewritten)
{
    // 125 letters of two bytes and "a.zip" make 250 + 5 = 255 bytes; 251 single bytes and ".zip"
    // make 251 + 4 = 255. A temporary name made by adding to either would be too long for the file
    // system.
    const QString names[] = {QString(125, QChar(0xe6)) + QStringLiteral("a.zip"),
                             platform::DecodeFileName(QByteArray(251, '\xe6') + ".zip")};
    for (const QString& name : names) {
        SCOPED_TRACE(platform::EncodeFileName(name).left(3).toHex().constData());
        ASSERT_EQ(platform::EncodeFileName(name).size(), 255);
        archiveName = name;
        // Each step is run while the arguments are put together, so the archive is read after it.
        // An entry that is missing reads as empty data, which is why "" is expected whenever
        // "under/b.txt" is not among the names.
        const auto check = [&](const char* step, int result, const QStringList& names) {
            EXPECT_EQ(result, 0) << step;
            const StoredArchive stored = ReadArchive(archive());
            EXPECT_EQ(stored.names, names) << step;
            EXPECT_EQ(stored.entries["under/b.txt"].data, names.contains("under/b.txt") ? "b" : "") << step;
            EXPECT_EQ(filejob_tests::SortedNames(target()), QStringList{name}) << step;
        };

        check("made", zip({"a.txt"}), {"a.txt"});
        check("added to", zip({"under/b.txt"}), {"a.txt", "under/b.txt"});
        check("taken from", zip({"a.txt"}, [](ZipOptions& o) { o.deleteEntries = true; }), {"under/b.txt"});
        platform::RemoveFile(archive());
    }
}

// An archive emptied by deletion stays, as an archive without entries.
TEST_F(VBZipBas, DeletingEveryEntryLeavesAnEmptyArchive)
{
    ASSERT_EQ(zip({"a.txt", "under"}), 0);

    ASSERT_EQ(zip({"*"}, [](ZipOptions& o) { o.deleteEntries = true; }), 0);

    const StoredArchive stored = ReadArchive(archive());
    EXPECT_TRUE(stored.opened);
    EXPECT_TRUE(stored.names.isEmpty());
    // The whole file is one end record of 22 bytes: its four-byte signature and 18 zeros, that is,
    // no entries, no directory and no comment.
    EXPECT_EQ(readFile(archive()), QByteArray("PK\x05\x06") + QByteArray(18, '\0'));
    QProcess unzip;
    // The streams are merged so that the warning is found whichever of the two unzip writes it to.
    unzip.setProcessChannelMode(QProcess::MergedChannels);
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive()});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_TRUE(unzip.readAll().contains("zipfile is empty"));
    EXPECT_EQ(unzip.exitCode(), 1) << "unzip warns of an empty archive";
}

// A deletion that cannot be made leaves the archive as it was, and makes none where none was.
TEST_F(VBZipBas, DeletionThatFailsLeavesTheArchiveAsItWas)
{
    // The same request meets three states in turn: no archive gives 12, a file that is no archive
    // gives 3, and an abort on a good archive gives 9.
    const auto deleteAll = [this] { return zip({"*"}, [](ZipOptions& o) { o.deleteEntries = true; }); };
    EXPECT_EQ(deleteAll(), 12) << "no archive";
    EXPECT_TRUE(targetContents().isEmpty());

    // Any bytes that are not a zip file will do; they must still be there afterwards, as a refused
    // file may belong to someone else.
    platform::WriteFileAtomically(archive(), "ikke et arkiv");
    EXPECT_EQ(deleteAll(), 3) << "not a zip archive";
    EXPECT_EQ(readFile(archive()), "ikke et arkiv");

    platform::RemoveFile(archive());
    ASSERT_EQ(zip({"a.txt", "under"}), 0);
    const QByteArray before = readFile(archive());
    platform::VBZipBas().ZipAvbryt = 1;
    EXPECT_EQ(deleteAll(), 9) << "abort";
    EXPECT_EQ(readFile(archive()), before);
    EXPECT_EQ(targetContents(), QStringList{"arkiv.zip"});
}

// The two translations undo each other, so asking for both is refused before an archive is begun.
TEST_F(VBZipBas, BothLineEndTranslationsAtOnceAreBadParameters)
{
    EXPECT_EQ(zip({"a.txt"},
                  [](ZipOptions& o) {
                      o.crlfToLf = true;
                      o.lfToCrlf = true;
                  }),
              16);
    EXPECT_TRUE(targetContents().isEmpty());
}

// The messages of a run as the library's print callback receives them.
class ZipMessages : public VBZipBas {
protected:
    int write(const QStringList& names, const std::function<void(ZipOptions&)>& adjust)
    {
        // The options differ from those of the zip helper: level 9, and hidden files are not asked
        // for. The adjustment must be a real function here, as it is called without a test.
        ZipOptions options;
        options.rootFolder = source();
        options.recurse = true;
        options.level = '9';
        adjust(options);
        platform::ZipCallbacks callbacks;
        callbacks.print = [this](const QString& message) { messages.append(message); };
        // Only the messages of the latest run are kept, so a test can call this twice and compare
        // each list whole.
        messages.clear();
        return platform::ZipArchiveWriter(options, callbacks).write(archive(), names);
    }

    QStringList messages;
};

TEST_F(ZipMessages, VerboseTellsEachFilesSizesAndTheTotals)
{
    ASSERT_EQ(write({"a.txt", "tom", "under/b.txt"}, [](ZipOptions& o) { o.verbose = true; }), 0);

    // A one-byte file grows when deflated; the numbers tell it.
    const StoredArchive stored = ReadArchive(archive());
    const qint64 packed = stored.entries["a.txt"].compressedSize;
    const qint64 packedB = stored.entries["under/b.txt"].compressedSize;
    ASSERT_GT(packed, 0);
    // The share saved, in whole per cent. It is negative when the data grew: one byte packed to
    // three gives 100 × (1 - 3) / 1 = -200. The size must not be 0.
    const auto savings = [](qint64 size, qint64 compressed) {
        return qRound(100.0 * (size - compressed) / size);
    };
    // The announcements come first, then a line of sizes for each entry, then the totals. "tom/"
    // has sizes but was not announced. The packed sizes are taken from the archive, as they depend
    // on the deflate library; 18,400 + 0 + 1 gives the total of 18,401.
    EXPECT_EQ(messages, QStringList({"  adding: a.txt", "  adding: under/b.txt",
                                     QStringLiteral("\ta.txt (in=18400) (out=%1) (deflated %2%)")
                                         .arg(packed)
                                         .arg(savings(18400, packed)),
                                     "\ttom/ (in=0) (out=0) (stored 0%)",
                                     QStringLiteral("\tunder/b.txt (in=1) (out=%1) (deflated %2%)")
                                         .arg(packedB)
                                         .arg(savings(1, packedB)),
                                     QStringLiteral("total bytes=18401, compressed=%1 -> %2% savings")
                                         .arg(packed + packedB)
                                         .arg(savings(18401, packed + packedB))}));

    // Only "tom/" is left, so the total is 0 bytes; the savings must then be given as 0% rather
    // than divided by zero.
    ASSERT_EQ(write({"*.txt"},
                    [](ZipOptions& o) {
                        o.deleteEntries = true;
                        o.verbose = true;
                    }),
              0);
    EXPECT_EQ(messages, QStringList({"deleting: a.txt", "deleting: under/b.txt",
                                     "total bytes=0, compressed=0 -> 0% savings"}));
}

// A name that is not UTF-8 is stored by its bytes; the verbose report finds its entry by them.
TEST_F(ZipMessages, VerboseTellsTheSizesOfANameInLatin1)
{
    const QString latin = platform::DecodeFileName(Latin1TextName());
    WriteTree(source(), {{latin, "latin"}});

    ASSERT_EQ(write({latin}, [](ZipOptions& o) { o.verbose = true; }), 0);

    const StoredArchive stored = ReadArchive(archive());
    ASSERT_TRUE(stored.entries.contains(latin));
    // "latin" has five bytes. The line is compared only up to the sizes, since the method and the
    // percentage after them are not what this test is about.
    const QString line = QStringLiteral("\t%1 (in=5) (out=%2) ")
                             .arg(platform::DisplayName(latin))
                             .arg(stored.entries[latin].compressedSize);
    EXPECT_TRUE(std::any_of(messages.cbegin(), messages.cend(), [&](const QString& message) {
        return message.startsWith(line);
    })) << messages.join('\n').toStdString();
}

TEST_F(ZipMessages, QuietLeavesOutAllButWarnings)
{
    // The zero byte makes the file binary, so the line end translation leaves it alone and warns.
    // That warning must come through although quiet is set, while quiet overrules verbose for all
    // the rest.
    WriteTree(source(), {{"bilde.bin", QByteArray("\0\n", 2)}});
    ASSERT_EQ(write({"a.txt", "bilde.bin"},
                    [](ZipOptions& o) {
                        o.quiet = true;
                        o.verbose = true;
                        o.lfToCrlf = true;
                    }),
              0);
    EXPECT_EQ(messages, QStringList{"\tzip warning: binary file, line ends kept: bilde.bin"});

    ASSERT_EQ(write({"a.txt", "finnes.ikke"},
                    [](ZipOptions& o) {
                        o.quiet = true;
                        o.deleteEntries = true;
                    }),
              0);
    EXPECT_EQ(messages, QStringList{"\tzip warning: name not matched: finnes.ikke"});
}

// DOS names: each part shortened to eight characters and three, in upper case, with DOS
// attributes alone; two files that come out under one name are refused, links left out.
TEST_F(VBZipBas, DosNamesAreShortUpperCaseAndCarryDosAttributesOnly)
{
    // A space becomes "_", as does each letter beyond ASCII, and only the last dot stays:
    // "arkiv.tar.gz" gives "ARKIVTAR.GZ". The two files in "to" both come out as "ABCDEFGH.TXT";
    // they have a folder of their own so that the first run is free of the clash.
    WriteTree(source(), {{"dos/langt filnavn.jpeg", "1"},
                         {"dos/arkiv.tar.gz", "2"},
                         {platform::DecodeFileName("dos/bl\xe5"
                                                   "b\xe6r.jpg"),
                          "3"},
                         {"dos/skrivebeskyttet.txt", "4"},
                         {"to/abcdefghi.txt", "5"},
                         {"to/abcdefghj.txt", "6"}});
    // Without write permission the file must carry the DOS read-only attribute, 0x01; the folder
    // carries 0x10 and an ordinary file 0.
    SetMode(source() + "/dos/skrivebeskyttet.txt", 0444);
    ASSERT_EQ(::symlink("arkiv.tar.gz", platform::EncodeFileName(source() + "/dos/lenke").constData()), 0);

    ASSERT_EQ(zip({"dos"}, [](ZipOptions& o) { o.forceShortNames = true; }), 0);

    EXPECT_EQ(Sorted(zip_tests::UnzipNames(archive())),
              Sorted({"DOS/", "DOS/LANGT_FI.JPE", "DOS/ARKIVTAR.GZ", "DOS/BL_B_R.JPG", "DOS/SKRIVEBE.TXT"}));
    EXPECT_EQ(UnzipTest(archive()), 0);
    EXPECT_EQ(ReadArchive(archive()).entries["DOS/BL_B_R.JPG"].data, "3");
    platform::LibzipError error;
    const platform::ZipHandle stored = platform::OpenZipHandle(archive(), ZIP_RDONLY, error);
    ASSERT_TRUE(stored);
    const QMap<QByteArray, quint32> attributes = {
        {"DOS/", 0x10}, {"DOS/LANGT_FI.JPE", 0}, {"DOS/SKRIVEBE.TXT", 0x01}};
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        const zip_int64_t index = zip_name_locate(stored.get(), it.key().constData(), 0);
        // Both start with values that none of the expected answers has, so a result that was never
        // filled in can't pass.
        zip_uint8_t system = 0xFF;
        zip_uint32_t value = 0xFFFFFFFF;
        ASSERT_EQ(zip_file_get_external_attributes(stored.get(), zip_uint64_t(index), 0, &system, &value), 0);
        EXPECT_EQ(system, ZIP_OPSYS_DOS) << it.key().constData();
        EXPECT_EQ(value, it.value()) << it.key().constData();
    }

    platform::RemoveFile(archive());
    EXPECT_EQ(zip({"to"}, [](ZipOptions& o) { o.forceShortNames = true; }), 16) << "two files, one name";
    EXPECT_TRUE(targetContents().isEmpty());
}

// An entry keeps its time to the second and its owner in Info-ZIP's extra fields, so unzip
// puts back the very time; left out, only the format's own time in steps of two seconds stays.
TEST_F(VBZipBas, ExtraFieldsKeepTheTimeToTheSecondUnlessLeftOut)
{
    const QDateTime odd(QDate(2019, 8, 17), QTime(14, 30, 9));
    // The time ends in second 9. With the extra fields it comes back as it was; without them the
    // two-second steps of the format bring back second 8, hence one second less.
    const struct {
        bool leaveOut;
        int fields;
        QDateTime restored;
    } cases[] = {{false, 1, odd}, {true, 0, odd.addSecs(-1)}};
    for (const auto& c : cases) {
        if (platform::PathExists(archive()))
            platform::RemoveFile(archive());
        SetModified(source() + "/a.txt", odd);
        const auto adjust = [&](ZipOptions& o) { o.leaveOutExtra = c.leaveOut; };
        ASSERT_EQ(zip({"a.txt", "tom"}, adjust), 0) << c.leaveOut;
        // Replacing the entry gives it its fields anew, never a second set.
        SetModified(source() + "/a.txt", odd.addSecs(-3600));
        // Three runs on one entry: made, replaced with a time an hour earlier, and replaced again
        // with the first time. The last one must decide what unzip restores.
        ASSERT_EQ(zip({"a.txt"}, adjust), 0) << c.leaveOut;
        SetModified(source() + "/a.txt", odd);
        ASSERT_EQ(zip({"a.txt"}, adjust), 0) << c.leaveOut;

        EXPECT_EQ(UnzipTest(archive()), 0) << c.leaveOut;
        platform::LibzipError error;
        const platform::ZipHandle stored = platform::OpenZipHandle(archive(), ZIP_RDONLY, error);
        ASSERT_TRUE(stored);
        for (const char* name : {"a.txt", "tom/"}) {
            // zip_name_locate gives -1 for a missing name; as an unsigned index that is far out of
            // range, and no field would be counted for it.
            const auto index = zip_uint64_t(zip_name_locate(stored.get(), name, 0));
            // The number is compared and not just the presence, since fields carried over from a
            // replaced entry would give 2 or 3.
            EXPECT_EQ(zip_file_extra_fields_count_by_id(stored.get(), index, 0x5455, ZIP_FL_LOCAL), c.fields)
                << name;
            EXPECT_EQ(zip_file_extra_fields_count_by_id(stored.get(), index, 0x5455, ZIP_FL_CENTRAL),
                      c.fields)
                << name;
            EXPECT_EQ(zip_file_extra_fields_count_by_id(stored.get(), index, 0x7875, ZIP_FL_LOCAL), c.fields)
                << name;
        }
        // A folder for each case, so the second reads back a file that unzip has just made and not
        // the one of the first.
        const QString unpacked = root() + (c.leaveOut ? "/uten" : "/med");
        ASSERT_EQ(zip_tests::UnzipInto(archive(), unpacked), 0);
        EXPECT_EQ(QFileInfo(unpacked + "/a.txt").lastModified(), c.restored) << c.leaveOut;
        EXPECT_EQ(readFile(unpacked + "/a.txt"), kText);
    }
}

} // namespace vbzip_bas_test
