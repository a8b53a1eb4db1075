/*
 * Checks how paths are presented: where the user's folders are, and which name, type and icon a
 * path gets. Configuration, folders and links are written below a temporary home, and drives come
 * from a fake volume model that replaces the process-wide one. Icons are compared as 16-pixel
 * images, since two QIcon objects cannot be compared directly. Names that are not UTF-8 go through
 * the same questions, to show that the real file is found behind the replacement marks.
 */
#include "platform/files/ShellInfo.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {

namespace {

class ShellInfo : public testing_support::TempHome {
protected:
    // The volume model belongs to the process, not to the fixture, so a fake left installed would
    // answer in later tests too.
    void TearDown() override
    {
        VolumeModel::install(nullptr);
        TempHome::TearDown();
    }

    // Replaces the whole file, so one call must hold all settings of a test. The lines are bytes,
    // not text, because some folder names in them are not UTF-8. A failed assertion here leaves
    // only this helper, not the test that called it.
    void writeUserDirs(const QByteArray& lines) const
    {
        QDir().mkpath(configHome());
        QFile file(configHome() + "/user-dirs.dirs");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# written by a test\n" + lines);
    }

    // Creates the folder as well as naming it, so some tests call it just for the effect.
    QString folder(const QString& relative) const
    {
        filejob_tests::MakeFolders(home() + '/' + relative);
        return home() + '/' + relative;
    }

    static void installVolumes(QList<Volume> volumes)
    {
        VolumeModel::install(std::make_unique<FakeVolumeModel>(std::move(volumes)));
    }
};

// Covers four states of a setting: an existing folder, none at all (the default counts), the home
// itself (switched off) and a folder that is missing. The last two give an empty path.
TEST_F(ShellInfo, UserFoldersComeFromUserDirsOrTheirDefaults)
{
    writeUserDirs(
        "XDG_DOCUMENTS_DIR=\"$HOME/Dok\"\nXDG_MUSIC_DIR=\"$HOME/\"\nXDG_VIDEOS_DIR=\"$HOME/Mangler\"\n");
    const QString documents = folder("Dok");
    const QString pictures = folder("Pictures");
    // The default music folder exists, so the empty answer below must come from the setting and
    // not from a missing folder.
    folder("Music");

    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Documents), documents);
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Pictures), pictures) << "the default below the home folder";
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Music), QString())
        << "a folder set to the home is switched off";
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Videos), QString()) << "a folder that does not exist";
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Home), QDir::homePath());
}

// A default place built on a user folder must never become "/" or a folder below wherever the
// program runs: a folder that is missing, switched off or written relative gives the home folder.
TEST_F(ShellInfo, AUserFolderThatIsNotThereFallsBackToTheHomeFolder)
{
    writeUserDirs("XDG_DOCUMENTS_DIR=\"Dok\"\nXDG_MUSIC_DIR=\"$HOME/\"\nXDG_VIDEOS_DIR=\"$HOME/Mangler\"\n"
                  "XDG_PICTURES_DIR=\"$HOME/Bilder \xe6\"\n");
    const QString pictures = folder(DecodeFileName("Bilder \xe6"));
    // The relative folder exists where the test runs, and is still not taken.
    const QString here = CurrentFolder();
    // From here "Dok" would resolve to an existing folder if it were taken relative to the current
    // one.
    ASSERT_EQ(::chdir(EncodeFileName(home()).constData()), 0);
    folder("Dok");
    const struct {
        SpecialFolder folder;
        QString expected;
    } cases[] = {
        {SpecialFolder::Pictures, pictures},
        {SpecialFolder::Documents, home()}, // relative: the default below home is missing too
        {SpecialFolder::Music, home()},     // switched off
        {SpecialFolder::Videos, home()},    // missing
        {SpecialFolder::Desktop, home()},   // not configured, default missing
        {SpecialFolder::Home, home()},
    };
    for (const auto& c : cases) {
        // The fallback applies where SpecialFolderPath gives an empty string; the second check
        // guards against a relative result.
        EXPECT_EQ(SpecialFolderOrHome(c.folder), c.expected) << int(c.folder);
        EXPECT_TRUE(SpecialFolderOrHome(c.folder).startsWith('/')) << int(c.folder);
    }
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Documents), QString());
    // Once the default exists it is used, so a relative setting is treated as if it were not
    // there.
    folder("Documents");
    EXPECT_EQ(SpecialFolderOrHome(SpecialFolder::Documents), home() + "/Documents");
    // Goes back before the temporary home is taken down, since the process stands inside it.
    ASSERT_EQ(::chdir(EncodeFileName(here).constData()), 0);
}

TEST_F(ShellInfo, WellKnownFoldersShowNorwegianNames)
{
    writeUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_DESKTOP_DIR=\"$HOME/Skrivebordet\"\n");
    // The name follows the role of the path, not its last part: home/Documents becomes
    // "Dokumenter", while Other/Documents keeps its own name. Downloads has no setting and is
    // recognised by its default place.
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {folder("Documents"), "Dokumenter"},      {folder("Documents") + '/', "Dokumenter"},
        {folder("Skrivebordet"), "Skrivebord"},   {folder("Downloads"), "Nedlastinger"},
        {folder("Other/Documents"), "Documents"}, {folder("Pictures/ferie"), "ferie"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShellDisplayName(c.path), c.expected) << c.path.toStdString();
    QDir().mkpath(dataHome() + "/Trash/files");
    EXPECT_EQ(ShellDisplayName(dataHome() + "/Trash/files"), "Papirkurv");
}

TEST_F(ShellInfo, TypeNamesAreNorwegianWithTheExtensionForUnknownTypes)
{
    const QString photos = folder("bilder");
    // None of these files is created, so the type comes from the name alone. Case does not matter
    // for known extensions. An unknown one is put in capitals before "-fil", so d.qqz gives
    // "QQZ-fil" and a name without extension just "-fil".
    const struct {
        QString path;
        bool isFolder;
        QString expected;
    } cases[] = {
        {photos + "/a.jpg", false, "JPEG-bilde"}, {photos + "/B.JPEG", false, "JPEG-bilde"},
        {photos + "/c.png", false, "PNG-bilde"},  {photos + "/d.qqz", false, "QQZ-fil"},
        {photos + "/utenendelse", false, "-fil"}, {photos, true, "Mappe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShellTypeName(c.path, c.isFolder), c.expected) << c.path.toStdString();
    // The lookup by MIME type has no name for this extension; the "QQZ-fil" above is made by
    // ShellTypeName itself.
    EXPECT_EQ(MimeTypeName("d.qqz"), QString());
}

TEST_F(ShellInfo, VolumeRootsAreNamedAsDrives)
{
    const QString stick = folder("media/PINNE");
    const QString disk = folder("media/disk2");
    Volume labelled;
    labelled.root = stick;
    labelled.label = "PINNE";
    labelled.type = DriveType::Removable;
    // Has no label, so the name of its drive type takes the label's place before the path.
    Volume bare;
    bare.root = disk;
    bare.type = DriveType::Fixed;
    installVolumes({labelled, bare});

    EXPECT_EQ(ShellDisplayName(stick), "PINNE (" + stick + ")");
    // The closing "/" in the question does not stop the root from being recognised, and it is not
    // repeated in the name.
    EXPECT_EQ(ShellDisplayName(disk + '/'), "Lokal disk (" + disk + ")");
    EXPECT_EQ(ShellTypeName(stick, true), "Flyttbar disk");
    EXPECT_EQ(ShellTypeName(disk, true), "Lokal disk");
    EXPECT_FALSE(ShellIcon(stick).isNull());
}

// A fixed drive and the home folder show the icon theme's own icons for them.
TEST_F(ShellInfo, DrivesAndWellKnownFoldersShowTheThemesIcons)
{
    const QString disk = folder("media/disk3");
    Volume fixed;
    fixed.root = disk;
    fixed.type = DriveType::Fixed;
    installVolumes({fixed});
    const QImage drive = ShellIcon(disk).pixmap(16).toImage();
    // Two null images compare equal, so without this the next check would also pass if neither
    // side had an icon.
    ASSERT_FALSE(drive.isNull());
    EXPECT_EQ(drive, QIcon::fromTheme("drive-harddisk").pixmap(16).toImage());
    // The local variable hides the fixture's method already in its own initializer, hence this->.
    const QImage home = ShellIcon(this->home()).pixmap(16).toImage();
    ASSERT_FALSE(home.isNull());
    EXPECT_EQ(home, QIcon::fromTheme("user-home").pixmap(16).toImage());
}

TEST_F(ShellInfo, IconsComeFromTheThemeWithLinkAndHiddenFacts)
{
    const QString place = folder("ikoner");
    // writeFile counts from the root and folder() from the home, so "home/ikoner" here is the same
    // place as "ikoner" above.
    const QString picture = writeFile("home/ikoner/bilde.jpg", "x");
    const QString hidden = writeFile("home/ikoner/.skjult.txt", "x");
    const QString link = place + "/lenke.jpg";
    ASSERT_TRUE(QFile::link(picture, link));

    const ShellIconInfo file = ShellIconWithAttributes(picture, true);
    EXPECT_TRUE(file.known);
    EXPECT_FALSE(file.icon.isNull());
    EXPECT_FALSE(file.link);
    EXPECT_FALSE(file.ghosted);
    EXPECT_TRUE(ShellIconWithAttributes(link, true).link);
    EXPECT_FALSE(ShellIconWithAttributes(link, false).link) << "without attributes only the icon is asked";
    // The leading dot is what makes the file hidden and its icon ghosted.
    EXPECT_TRUE(ShellIconWithAttributes(hidden, true).ghosted);

    const ShellIconInfo folderIcon = ShellIconWithAttributes(place, true);
    EXPECT_FALSE(folderIcon.icon.isNull());
    // A folder and a picture must differ, or one fallback icon for everything would pass.
    EXPECT_NE(folderIcon.icon.pixmap(16).toImage(), file.icon.pixmap(16).toImage());

    // A missing file gets the unknown icon even though its .jpg extension would be enough to pick
    // a picture icon.
    const ShellIconInfo missing = ShellIconWithAttributes(place + "/finnes-ikke.jpg", true);
    EXPECT_FALSE(missing.known);
    EXPECT_EQ(missing.icon.pixmap(16).toImage(), ShellUnknownIcon().pixmap(16).toImage());
    EXPECT_FALSE(ShellLinkOverlay().isNull());
}

TEST_F(ShellInfo, TheDocumentsFolderHasItsOwnIcon)
{
    writeUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    const QImage documents = ShellIcon(folder("Documents")).pixmap(16).toImage();
    const QImage plain = ShellIcon(folder("Vanlig")).pixmap(16).toImage();
    EXPECT_FALSE(documents.isNull());
    EXPECT_NE(documents, plain);
}

// A name that is not UTF-8 is shown with replacement marks, typed by its extension and given
// its own icon: the file behind it is the real one, not a missing one.
TEST_F(ShellInfo, NamesThatAreNotUtf8AreShownTypedAndGivenTheirIcons)
{
    const QString place = folder(DecodeFileName("bl\xe5"
                                                "b\xe6r"));
    const QString picture = writeFile("home/" + DecodeFileName("bl\xe5"
                                                               "b\xe6r/r\xf8"
                                                               "d.jpg"),
                                      "x");
    const QString plain = writeFile("home/vanlig.jpg", "x");
    const QString link = place + DecodeFileName("/l\xe6nke.jpg");
    // Made with the system call so that both names reach the disk as their exact bytes.
    ASSERT_EQ(::symlink(EncodeFileName(picture).constData(), EncodeFileName(link).constData()), 0);

    EXPECT_EQ(ShellDisplayName(place), QStringLiteral(u"bl\uFFFDb\uFFFDr"));
    EXPECT_EQ(ShellTypeName(picture, false), "JPEG-bilde");
    EXPECT_EQ(ShellTypeName(place, true), "Mappe");
    const ShellIconInfo file = ShellIconWithAttributes(picture, true);
    EXPECT_TRUE(file.known);
    // Compared with a picture whose name is plain ASCII: the same icon means that the odd bytes
    // did not turn the file into a missing one.
    EXPECT_EQ(file.icon.pixmap(16).toImage(), ShellIcon(plain).pixmap(16).toImage());
    EXPECT_TRUE(ShellIconWithAttributes(link, true).link);
    EXPECT_TRUE(ShellIconWithAttributes(place, true).known);

    // An icon file shows the picture it holds, whatever its name's bytes.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray ico;
    QBuffer buffer(&ico);
    buffer.open(QIODevice::WriteOnly);
    // Writing fails where Qt has no writer for the ico format; the check is then left out instead
    // of failing.
    if (QImageWriter(&buffer, "ico").write(red)) {
        const QString icon = writeFile("home/" + DecodeFileName("bl\xe5"
                                                                "b\xe6r/\xe6.ico"),
                                       ico);
        // Pixel (8, 8) lies in the middle of the 16 by 16 picture, away from its edges.
        EXPECT_EQ(ShellIcon(icon).pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
    }
}

TEST_F(ShellInfo, AUserFolderWhoseNameIsNotUtf8IsFoundByItsBytes)
{
    // The setting holds raw Latin-1 bytes, which must match the folder's name on disk byte for
    // byte.
    writeUserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder \xe6\xf8\xe5\"\n");
    const QString pictures = folder(DecodeFileName("Bilder \xe6\xf8\xe5"));

    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Pictures), pictures);
    // As the configured pictures folder it shows its well-known name, not its own name with
    // replacement marks.
    EXPECT_EQ(ShellDisplayName(pictures), "Bilder");
}

} // namespace

} // namespace platform
