/*
 * Moves real files and folders to the trash inside a temporary home and checks two things: what
 * lies on disk afterwards, and what the listing and the counts report. Which trash an item ends up
 * in depends on the installed volume model, so most tests first put in a model whose roots are the
 * temporary folders they use. Origins are worked out before the move, while the item is still
 * there to be resolved. Cases that need a second file system ask for a folder on one, and skip or
 * leave out that part when there is none.
 */
#include "platform/files/PathCodec.h"
#include "platform/files/Trash.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/files/Volumes.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

using platform::TrashEntry;
using namespace filejob_tests;

namespace {

// The volume model as the test sets it, for as long as the object lives.
class ScopedVolumes {
public:
    // Numbers the volumes by their place in the list, so {root(), volume.path()} gives the home
    // volume index 0 and the other one index 1.
    explicit ScopedVolumes(const QStringList& roots)
    {
        QList<platform::Volume> volumes;
        for (const QString& root : roots) {
            platform::Volume volume;
            volume.index = static_cast<int>(volumes.size());
            volume.root = root;
            volume.type = platform::DriveType::Fixed;
            volumes.append(volume);
        }
        // Installing hands back the model that was in place. It is held here because the
        // destructor has to return it.
        previous_ = platform::VolumeModel::install(std::make_unique<platform::FakeVolumeModel>(volumes));
    }
    // Puts the earlier model back, so a test that ends early through an ASSERT does not leave its
    // temporary folders behind as volumes for the next one.
    ~ScopedVolumes() { platform::VolumeModel::install(std::move(previous_)); }
    // The earlier model has one owner and must be put back once, so the object cannot be copied.
    ScopedVolumes(const ScopedVolumes&) = delete;
    ScopedVolumes& operator=(const ScopedVolumes&) = delete;

private:
    std::unique_ptr<platform::VolumeModel> previous_;
};

// Returns the value of the first "Path=" line as it is stored, still percent-encoded, so that
// tests can check the encoding itself. The result is empty if the file cannot be read or has no
// such line.
QString InfoPathLine(const QString& infoFile)
{
    QByteArray info;
    try {
        info = platform::ReadWholeFile(infoFile);
    } catch (const platform::VbError&) {
        // An empty answer lets the caller's comparison fail and show the values, where the
        // exception would end the test.
        return {};
    }
    for (const QByteArray& line : info.split('\n')) {
        if (line.startsWith("Path="))
            return QString::fromLatin1(line.mid(5));
    }
    return {};
}

} // namespace

class Trash : public testing_support::TempHome {
protected:
    QString homeTrash() const { return dataHome() + "/Trash"; }
    // Resolves links in the path. Qt gives an empty string for a path that does not exist, so this
    // has to be called before the item is moved.
    QString real(const QString& path) const { return QFileInfo(path).canonicalFilePath(); }
};

TEST_F(Trash, ItemGoesToTheHomeTrashWithAnInfoFileThatLeadsBack)
{
    const ScopedVolumes volumes({root()});
    const QString file = writeFile("bilder/ferie bilde æ.jpg", "jpg");
    const QString original = real(file);
    // One second of slack, for a deletion date kept in whole seconds: an item trashed at
    // 12:00:05.4 may be listed as 12:00:05, which is earlier than a start time taken at
    // 12:00:05.3.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    const QString trashed = platform::MoveToTrash(file);

    EXPECT_EQ(trashed, homeTrash() + "/files/ferie bilde æ.jpg");
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(readFile(trashed), "jpg");
    const QString info = homeTrash() + "/info/ferie bilde æ.jpg.trashinfo";
    EXPECT_TRUE(readFile(info).startsWith("[Trash Info]\nPath=/"));
    // Blanks and bytes outside ASCII are percent-encoded while slashes stay: the blank becomes
    // %20, and "æ", two bytes in UTF-8, becomes %C3%A6.
    EXPECT_TRUE(InfoPathLine(info).endsWith("/bilder/ferie%20bilde%20%C3%A6.jpg"));
    const QList<TrashEntry> entries = platform::TrashEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().originalPath, original);
    EXPECT_GE(entries.first().deletionDate, before);
    EXPECT_LE(entries.first().deletionDate, QDateTime::currentDateTime());
    // The trash may hold private files, so neither the group nor others may read the folder.
    EXPECT_EQ(QFileInfo(homeTrash()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // Putting an item back takes no more than a rename between the two paths the listing gives.
    ASSERT_TRUE(QFile::rename(entries.first().filesPath(), entries.first().originalPath));
    EXPECT_EQ(readFile(file), "jpg");
}

TEST_F(Trash, FreshHomeWithoutDataFolderGetsItsTrashThereNotInTheWorkingFolder)
{
    const QString freshHome = root() + "/nytt-hjem";
    QDir().mkpath(freshHome);
    // With XDG_DATA_HOME unset, the data folder falls back to .local/share under HOME. Neither
    // folder exists yet in this home, so the move has to create the whole chain.
    qputenv("HOME", platform::EncodeFileName(freshHome));
    qunsetenv("XDG_DATA_HOME");
    const QString work = root() + "/arbeid";
    const QString file = writeFile("arbeid/dokument.txt", "d");
    const QString previousFolder = QDir::currentPath();
    // The item's own folder becomes the working folder, so a trash built on a relative path would
    // turn up there and be caught by the last check.
    QDir::setCurrent(work);

    const QString trashed = platform::MoveToTrash(file);
    // The working folder belongs to the whole process, so it goes back before the checks.
    QDir::setCurrent(previousFolder);

    EXPECT_EQ(trashed, freshHome + "/.local/share/Trash/files/dokument.txt");
    EXPECT_EQ(readFile(trashed), "d");
    EXPECT_TRUE(QFileInfo::exists(freshHome + "/.local/share/Trash/info/dokument.txt.trashinfo"));
    // Hidden entries are included, since a misplaced ".local" or ".Trash" would not show up
    // otherwise.
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A home trash that is a link to a folder elsewhere is used as that folder.
TEST_F(Trash, AHomeTrashThatIsALinkToAFolderIsUsed)
{
    const ScopedVolumes volumes({root()});
    // The byte e5 on its own is not valid UTF-8. Both the link's target and the item carry it, so
    // the move has to keep raw bytes on both sides.
    const QString elsewhere = root() + u'/' + platform::DecodeFileName("kurv-bl\xe5");
    platform::MakeFolderPath(elsewhere + "/files", 0700);
    // symlink does not create parent folders, so the data folder has to exist before the link is
    // made in it.
    platform::MakeFolderPath(dataHome());
    ASSERT_EQ(::symlink(platform::EncodeFileName(elsewhere).constData(),
                        platform::EncodeFileName(homeTrash()).constData()),
              0);
    const QString file = writeFile(platform::DecodeFileName("bilder/bl\xe5.jpg"), "jpg");

    const QString trashed = platform::MoveToTrash(file);

    // The returned path goes through the link and is not resolved to the target; the next check
    // finds the same file in the folder the link points to.
    EXPECT_EQ(trashed, homeTrash() + u'/' + "files/" + platform::DecodeFileName("bl\xe5.jpg"));
    EXPECT_EQ(readFile(elsewhere + u'/' + "files/" + platform::DecodeFileName("bl\xe5.jpg")), "jpg");
    EXPECT_FALSE(platform::PathExists(file));
}

TEST_F(Trash, SameNameTwiceGetsASecondNameAndEachKeepsItsOrigin)
{
    const QString first = writeFile("a/rapport.txt", "1");
    const QString second = writeFile("b/rapport.txt", "2");
    const ScopedVolumes volumes({root()});
    // The third item is a folder whose name looks like a file name with an extension.
    writeFile("c/rapport.txt/inni.txt", "3");
    const QString thirdOriginal = real(root() + "/c/rapport.txt");
    // Resolved before the moves, because afterwards there is nothing left at these paths.
    const QString origins[] = {real(first), real(second), thirdOriginal};

    platform::MoveToTrash(first);
    platform::MoveToTrash(second);
    platform::MoveToTrash(root() + "/c/rapport.txt");

    // Keyed by name, so the check does not depend on the order of the listing.
    QMap<QString, QString> byName;
    for (const TrashEntry& entry : platform::TrashEntries())
        byName[entry.name] = entry.originalPath;
    // For a file the number goes before the extension, for a folder after the whole name. The
    // folder therefore gets (2) and not (3): "rapport.txt (2)" was still free.
    EXPECT_EQ(byName, (QMap<QString, QString>{{"rapport.txt", origins[0]},
                                              {"rapport (2).txt", origins[1]},
                                              {"rapport.txt (2)", origins[2]}}));
    EXPECT_EQ(readFile(homeTrash() + "/files/rapport (2).txt"), "2");
    EXPECT_EQ(platform::TrashCount(), 3);
}

TEST_F(Trash, ItemOnAnotherVolumeGoesToThatVolumesOwnTrash)
{
    const QString base = OtherVolumeBase(root());
    if (base.isEmpty())
        GTEST_SKIP() << "no second volume";
    const QString own = QStringLiteral("/.Trash-%1").arg(::getuid());
    const QString shared = QStringLiteral("/.Trash/%1").arg(::getuid());
    // The shared .Trash folder counts only with the sticky bit set, which keeps users from
    // removing each other's entries. With mode 01777 the item goes to .Trash/<uid>; with 0777, or
    // with no such folder, it goes to .Trash-<uid>.
    const struct {
        const char* name;
        int sharedMode; // 0: no shared .Trash folder
        QString trash;
    } cases[] = {
        {"own", 0, own}, {"shared with sticky bit", 01777, shared}, {"shared without sticky bit", 0777, own}};
    for (const auto& c : cases) {
        // A new folder for each case, so that the count of 1 below cannot include an item from the
        // case before.
        QTemporaryDir volume(base + "/papirkurv-XXXXXX");
        const ScopedVolumes volumes({root(), volume.path()});
        // The mode is set by chmod after the folder is made, because the mode given at creation is
        // cut by the umask.
        if (c.sharedMode) {
            QDir(volume.path()).mkdir(".Trash");
            ::chmod(platform::EncodeFileName(volume.path() + "/.Trash").constData(), mode_t(c.sharedMode));
        }
        WriteTree(volume.path(), {{"bilder/a.jpg", "a"}});

        const QString trashed = platform::MoveToTrash(volume.path() + "/bilder/a.jpg");

        EXPECT_EQ(trashed, volume.path() + c.trash + "/files/a.jpg") << c.name;
        // On a volume of its own the path is stored relative to the volume's top, without a
        // leading slash, so it still holds when the volume is mounted elsewhere.
        EXPECT_EQ(InfoPathLine(volume.path() + c.trash + "/info/a.jpg.trashinfo"), "bilder/a.jpg") << c.name;
        EXPECT_EQ(platform::TrashCount(volume.path()), 1) << c.name;
        EXPECT_EQ(platform::TrashCount(root()), 0) << c.name;
        EXPECT_FALSE(QFileInfo::exists(homeTrash() + "/files/a.jpg")) << c.name;
        const QList<TrashEntry> entries = platform::TrashEntries(volume.path());
        ASSERT_EQ(entries.size(), 1) << c.name;
        // The listing joins the relative path to the volume's top again and so gives a full path.
        EXPECT_EQ(entries.first().originalPath, volume.path() + "/bilder/a.jpg") << c.name;
    }
}

TEST_F(Trash, VolumeWithoutUsableTrashRefusesAndKeepsTheItem)
{
    const QString base = OtherVolumeBase(root());
    if (base.isEmpty())
        GTEST_SKIP() << "no second volume";
    QTemporaryDir volume(base + "/papirkurv-XXXXXX");
    const ScopedVolumes volumes({root(), volume.path()});
    WriteTree(volume.path(), {{"a.jpg", "a"}});
    ::chmod(platform::EncodeFileName(volume.path()).constData(), 0555);
    // The top of the volume is now read-only, so no trash folder can be made in it. The mode goes
    // back to 0755 before the checks, since the temporary folder could not be emptied and removed
    // otherwise.
    int number = 0;
    {
        const ScopedPermissionChecks checks;
        number = testing_support::ErrorNumberOf([&] { platform::MoveToTrash(volume.path() + "/a.jpg"); });
    }
    ::chmod(platform::EncodeFileName(volume.path()).constData(), 0755);

    EXPECT_EQ(number, 70);
    // A refusal must neither delete the item nor move it to the home trash instead.
    EXPECT_EQ(readFile(volume.path() + "/a.jpg"), "a");
}

TEST_F(Trash, MissingItemAndFolderHoldingTheTrashAreRefused)
{
    const ScopedVolumes volumes({root()});
    // "data" under the root is the data folder itself, as the read through dataHome() below shows.
    writeFile("data/annet.txt", "x");

    EXPECT_EQ(testing_support::ErrorNumberOf([&] { platform::MoveToTrash(root() + "/borte.txt"); }), 53);
    // The trash lies inside the data folder, so this move would put a folder into itself.
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { platform::MoveToTrash(dataHome()); }), 75);
    EXPECT_EQ(readFile(dataHome() + "/annet.txt"), "x");
    // A refused move leaves no entry behind, so an info file written ahead of it may not remain.
    EXPECT_EQ(platform::TrashCount(), 0);
}

TEST_F(Trash, EmptyingAsksFirstAndRemovesItemsWithTheirInfo)
{
    const ScopedVolumes volumes({root()});
    platform::MoveToTrash(writeFile("a.txt", "a"));
    // Dropping the last part of the path turns ".../album/b.txt" into ".../album", so the folder
    // is trashed with the file in it and counts as one item.
    platform::MoveToTrash(writeFile("album/b.txt", "b").section('/', 0, -2));
    platform::ScopedDialogAnswerer answerer;
    // The answers are used in order: No for the first call, Yes for the second. The third call
    // finds the trash empty and must succeed without a question, which is why two questions are
    // expected below.
    answerer->answerExec(platform::vbNo).answerExec(platform::vbYes);

    const platform::ShellResult refused = platform::EmptyTrash(nullptr);
    EXPECT_EQ(platform::TrashCount(root()), 2);
    const platform::ShellResult emptied = platform::EmptyTrash(nullptr);
    const platform::ShellResult again = platform::EmptyTrash(nullptr);

    EXPECT_TRUE(refused.anyOperationsAborted);
    EXPECT_FALSE(refused.succeeded());
    EXPECT_TRUE(emptied.succeeded());
    EXPECT_TRUE(again.succeeded());
    EXPECT_EQ(platform::TrashCount(), 0);
    // An info file left behind would describe an item that is gone, so the info folder has to be
    // empty too.
    EXPECT_TRUE(QDir(homeTrash() + "/info").isEmpty());
    ASSERT_EQ(answerer->questions().size(), 2);
    EXPECT_EQ(answerer->questions().at(0).title, "Tøm papirkurven");
    EXPECT_EQ(answerer->questions().at(0).text,
              "Er du sikker på at du vil slette alle disse 2 elementene permanent?");
}

TEST_F(Trash, EachVolumeIsCountedAndEmptiedApart)
{
    const QString base = OtherVolumeBase(root());
    if (base.isEmpty())
        GTEST_SKIP() << "no second volume";
    QTemporaryDir volume(base + "/papirkurv-XXXXXX");
    const ScopedVolumes volumes({root(), volume.path()});
    platform::MoveToTrash(writeFile("a.txt", "a"));
    platform::MoveToTrash(writeFile("b.txt", "b"));
    WriteTree(volume.path(), {{"c.txt", "c"}});
    platform::MoveToTrash(volume.path() + "/c.txt");
    platform::ScopedDialogAnswerer answerer;
    // One answer is enough, as only the other volume's trash is emptied.
    answerer->answerExec(platform::vbYes);

    EXPECT_EQ(platform::TrashCount(root()), 2);
    EXPECT_EQ(platform::TrashCount(volume.path()), 1);
    // Without a volume the count is the sum over the volumes: 2 + 1 = 3.
    EXPECT_EQ(platform::TrashCount(), 3);
    EXPECT_TRUE(platform::EmptyTrash(nullptr, volume.path()).succeeded());

    EXPECT_EQ(platform::TrashCount(volume.path()), 0);
    EXPECT_EQ(platform::TrashCount(root()), 2);
    ASSERT_EQ(answerer->questions().size(), 1);
    // A single item gets a wording of its own, without a number.
    EXPECT_EQ(answerer->questions().first().text,
              "Er du sikker på at du vil slette dette elementet permanent?");
}

// The info file keeps the exact bytes of the path, percent-encoded, so the listing leads back
// to the very file: "x\xff" and its UTF-8 twin "x\xef\xbf\xbd" stay two items, each with its own
// origin. On another volume the path is relative to the volume's top.
TEST_F(Trash, InfoFileNamesAnItemByTheExactBytesOfItsPath)
{
    const QString otherVolume = OtherVolumeBase(root());
    QTemporaryDir volume(otherVolume + "/papirkurv-XXXXXX");
    // Without a second volume the home part still runs, so the test is not skipped.
    QStringList bases{root()};
    if (!otherVolume.isEmpty())
        bases.append(volume.path());
    const ScopedVolumes volumes(bases);
    for (const QString& base : bases) {
        SCOPED_TRACE(base.toStdString());
        const QString folder = base + u'/' + HostileFolderName();
        const QString trash =
            base == root() ? homeTrash() : volume.path() + QStringLiteral("/.Trash-%1").arg(::getuid());
        for (const QString& name : HostileNames()) {
            SCOPED_TRACE(platform::DisplayName(name).toStdString());
            const QString item = folder + u'/' + name;
            // Each file holds the bytes of its own name, so two items that were swapped or merged
            // show up in the content as well.
            WriteTree(folder, {{name, platform::EncodeFileName(name)}});

            const QString trashed = platform::MoveToTrash(item);

            // Only the folder is checked, because the name inside the trash may differ from the
            // original. The info file is looked up by the name the item was given.
            EXPECT_EQ(trashed.left(trashed.lastIndexOf(u'/')), trash + "/files");
            EXPECT_EQ(readFile(trashed), platform::EncodeFileName(name));
            // Decoded to bytes and compared as bytes: a comparison of text could take two
            // different names for the same one.
            const QByteArray stored = QByteArray::fromPercentEncoding(
                InfoPathLine(trash + "/info/" + trashed.section(u'/', -1) + ".trashinfo").toLatin1());
            // The home trash stores the full path with links resolved, another volume the path
            // below its top.
            const QString expected = base == root() ? platform::CanonicalPath(folder) + u'/' + name
                                                    : HostileFolderName() + u'/' + name;
            EXPECT_EQ(stored, platform::EncodeFileName(expected));
        }
        QStringList origins;
        for (const TrashEntry& entry : platform::TrashEntries(base))
            origins.append(entry.originalPath);
        QStringList expected;
        for (const QString& name : HostileNames())
            expected.append((base == root() ? platform::CanonicalPath(folder) : folder) + u'/' + name);
        // Both lists are sorted, so the order of the listing does not matter.
        origins.sort();
        expected.sort();
        EXPECT_EQ(origins, expected);
        EXPECT_EQ(platform::TrashCount(base), HostileNames().size());

        // Put back by what the listing says, every file is where and what it was.
        for (const TrashEntry& entry : platform::TrashEntries(base))
            platform::RenamePath(entry.filesPath(), entry.originalPath);
        for (const QString& name : HostileNames())
            EXPECT_EQ(readFile(folder + u'/' + name), platform::EncodeFileName(name));
        // The renames above moved the files but left their info files. Purging removes those,
        // after which the count is 0 and the info folder empty.
        platform::PurgeTrashInfo(trash);
        EXPECT_EQ(platform::TrashCount(base), 0);
        EXPECT_TRUE(platform::ReadFolder(trash + "/info").isEmpty());
    }
    if (!otherVolume.isEmpty())
        RemoveTree(volume.path());
}

// A name as long as a folder allows leaves no room for ".trashinfo": the item takes a shorter
// name in the trash, its extension kept, and its info file still holds the whole path.
TEST_F(Trash, ItemWithTheLongestNameAFolderAllowsIsTrashedUnderAShorterName)
{
    const ScopedVolumes volumes({root()});
    // 251 letters and the 4 of ".jpg" make 255 bytes, the longest file name Linux allows.
    const QString longest = QString(251, u'n') + ".jpg";
    const QString first = writeFile("a/" + longest, "1");
    const QString second = writeFile("b/" + longest, "2");
    const QString firstOrigin = platform::CanonicalPath(first);
    const QString secondOrigin = platform::CanonicalPath(second);

    const QString trashedFirst = platform::MoveToTrash(first);
    const QString trashedSecond = platform::MoveToTrash(second);

    EXPECT_TRUE(trashedFirst.endsWith(".jpg"));
    // Both names are equal and both are shortened, so the second must still be told apart from the
    // first.
    EXPECT_NE(trashedFirst, trashedSecond);
    // ".trashinfo" takes 10 bytes, so the name in the trash may have at most 255 - 10 = 245.
    EXPECT_LE(platform::EncodeFileName(trashedFirst.section(u'/', -1)).size() + 10, NAME_MAX);
    EXPECT_EQ(readFile(trashedFirst), "1");
    EXPECT_EQ(readFile(trashedSecond), "2");
    QMap<QString, QString> origins;
    // Keyed by the path in the trash, since the shortened names are not known beforehand.
    for (const TrashEntry& entry : platform::TrashEntries())
        origins[entry.filesPath()] = entry.originalPath;
    EXPECT_EQ(origins, (QMap<QString, QString>{{trashedFirst, firstOrigin}, {trashedSecond, secondOrigin}}));
}
