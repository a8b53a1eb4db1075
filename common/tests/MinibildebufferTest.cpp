/*
 * Tests the thumbnail cache in two ways. The mapping tests compare path strings alone: an image
 * path becomes a path below the cache root and is turned back again, with an empty string as the
 * answer when there is no valid mapping. The fixture tests work on real files under a temporary
 * home and check freshness, writing, permissions and the information file. Names made by
 * Minibildenavn are handed on to Skriv, so the write tests lean on the rule the mapping tests pin
 * down. Names holding bytes that are not UTF-8 recur, since the cache must carry them through
 * unchanged.
 */
#include "common/Minibildebuffer.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ImageFileReader.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace Minibildebuffer = common::Minibildebuffer;
using namespace image_fixtures;

// Sets a file's last write to a whole second plus a part of one.
void SettTid(const QString& fil, qint64 sekunder, long nanosekunder = 0)
{
    // The first entry is the access time and the second the write time, both set alike.
    const timespec tider[2] = {{sekunder, nanosekunder}, {sekunder, nanosekunder}};
    // ASSERT_EQ returns from this helper only, so a failure is recorded while the calling test
    // runs on.
    ASSERT_EQ(::utimensat(AT_FDCWD, platform::EncodeFileName(fil).constData(), tider, 0), 0);
}

// The permission bits of the folder or file at the path, a link followed.
mode_t Modus(const QString& sti)
{
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so a comparison
    // with 0700 also demands that those are clear. The status is dereferenced at once, so the path
    // must exist.
    return platform::PathStatus(sti, true)->st_mode & 07777;
}

class MinibildebufferTest : public testing_support::TempHome {
protected:
    static QStringList navn(const QString& mappe) { return filejob_tests::SortedNames(mappe); }
};

} // namespace

TEST(Minibildenavn, IsTheRootAndTheWholePathInItsOwnCase)
{
    // The bytes F8 and E5 are ø and å in Latin-1 and do not form UTF-8 here. The expected value
    // uses mid(1) to drop the path's leading slash, because the root already ends in one.
    const QString latin1 = platform::DecodeFileName("/m\xf8/bl\xe5.JPG");
    const struct {
        QString rot, bilde, ventet;
    } tilfeller[] = {
        {"/h/.ZOLK/", "/bilder/ferie/a.jpg", "/h/.ZOLK/bilder/ferie/a.jpg.ZOLK"},
        {"/h/.ZOLK", "/bilder/a.jpg", "/h/.ZOLK/bilder/a.jpg.ZOLK"}, // a root without its "/"
        {"/h/.ZOLK/", "/Bilder/Ferie 2024/Strand Øst.JPG", "/h/.ZOLK/Bilder/Ferie 2024/Strand Øst.JPG.ZOLK"},
        {"/h/.ZOLK/", latin1, "/h/.ZOLK/" + latin1.mid(1) + ".ZOLK"},
        {"/h/.ZOLK/", "/bilder//./ferie/a.jpg", "/h/.ZOLK/bilder/ferie/a.jpg.ZOLK"},
        {"/h/.ZOLK/", "bilder/a.jpg", ""},            // relative
        {"/h/.ZOLK/", "/bilder/../../etc/a.jpg", ""}, // could leave the root
        {"/h/.ZOLK/", "/bilder/..", ""},
        {"/h/.ZOLK/", "/", ""},
        {"", "/bilder/a.jpg", ""},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(Minibildebuffer::Minibildenavn(t.rot, t.bilde), t.ventet) << qPrintable(t.bilde);
}

TEST(Minibildenavn, MapsBackToTheImage)
{
    const QString rot = "/h/.ZOLK/";
    for (const QString& bilde : {QString("/bilder/ferie/a.jpg"), QString("/a b/Øst.JPG"),
                                 platform::DecodeFileName("/m\xf8/bl\xe5.jpg")}) {
        // Going there and back must give the very same string, including upper case, blanks and
        // bytes that are not UTF-8.
        EXPECT_EQ(Minibildebuffer::Bildefil(rot, Minibildebuffer::Minibildenavn(rot, bilde)), bilde);
    }
    // The ending is matched without regard to case on the way back, although Minibildenavn writes
    // it in capitals.
    EXPECT_EQ(Minibildebuffer::Bildefil(rot, "/h/.ZOLK/a/b.jpg.zolk"), "/a/b.jpg");
    // A file in the cache without the thumbnail ending belongs to no image, and so gives an empty
    // string.
    EXPECT_EQ(Minibildebuffer::Bildefil(rot, "/h/.ZOLK/Info.txt"), "");
    EXPECT_EQ(Minibildebuffer::Bildefil(rot, "/annet/a.jpg.ZOLK"), "");
    // The cache root itself stands for the root of the file system.
    EXPECT_EQ(Minibildebuffer::Bildemappe(rot, "/h/.ZOLK/"), "/");
    EXPECT_EQ(Minibildebuffer::Bildemappe(rot, "/h/.ZOLK/bilder/ferie"), "/bilder/ferie/");
    // The root must match as a whole folder name: "/h/.ZOLKX/" begins with the letters of
    // "/h/.ZOLK" but is another folder.
    EXPECT_EQ(Minibildebuffer::Bildemappe(rot, "/h/.ZOLKX/bilder/"), "");
}

TEST(Minibildemappe, IsTheFoldersCacheFolderByTheSameRuleAsTheNames)
{
    const QString latin1 = platform::DecodeFileName("/m\xf8/bl\xe5");
    const struct {
        QString rot, mappe, ventet;
    } tilfeller[] = {
        {"/h/.ZOLK/", "/bilder/ferie", "/h/.ZOLK/bilder/ferie/"},
        {"/h/.ZOLK", "/bilder/ferie/", "/h/.ZOLK/bilder/ferie/"},
        {"/h/.ZOLK/", latin1, "/h/.ZOLK/" + latin1.mid(1) + "/"},
        {"/h/.ZOLK/", "/bilder//./ferie", "/h/.ZOLK/bilder/ferie/"},
        {"/h/.ZOLK/", "/", "/h/.ZOLK/"},
        {"/h/.ZOLK/", "bilder", ""},
        {"/h/.ZOLK/", "/bilder/..", ""},
        {"", "/bilder", ""},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(Minibildebuffer::Minibildemappe(t.rot, t.mappe), t.ventet) << qPrintable(t.mappe);
    // A thumbnail of an image in the folder lies straight in the folder's cache folder.
    EXPECT_EQ(Minibildebuffer::Minibildenavn("/h/.ZOLK/", latin1 + "/a.jpg"),
              Minibildebuffer::Minibildemappe("/h/.ZOLK/", latin1) + "a.jpg.ZOLK");
}

TEST_F(MinibildebufferTest, ValidWhenNotOlderToTheSecond)
{
    const QString bilde = writeFile(platform::DecodeFileName("bilder/bl\xe5.jpg"), "bilde");
    const QString minibilde = writeFile("cache/bilde.ZOLK", "minibilde");
    const qint64 t = 1700000000;
    const struct {
        qint64 bildeSek;
        long bildeNs;
        qint64 miniSek;
        long miniNs;
        bool gyldig;
    } tilfeller[] = {
        {t, 0, t, 0, true},                 // the same second
        {t, 900000000, t, 100000000, true}, // the same second, parts of it differ
        {t + 1, 0, t, 900000000, false},    // the image one second newer
        {t, 0, t + 1, 0, true},             // the thumbnail newer
    };
    // Only whole seconds count. In the second row the image is 0.8 s newer and the thumbnail still
    // holds; in the third it is just 0.1 s newer, but 1700000001 is above 1700000000, so the
    // thumbnail is stale.
    for (const auto& c : tilfeller) {
        SettTid(bilde, c.bildeSek, c.bildeNs);
        SettTid(minibilde, c.miniSek, c.miniNs);
        EXPECT_EQ(Minibildebuffer::ErGyldig(minibilde, bilde), c.gyldig)
            << c.bildeSek - t << " " << c.miniSek - t;
    }
    // This relies on the last row of the table having left the thumbnail at t + 1.
    EXPECT_EQ(*Minibildebuffer::FilDato(minibilde), QDateTime::fromSecsSinceEpoch(t + 1));
    // A thumbnail that does not exist is not valid, whatever the image's date.
    EXPECT_FALSE(Minibildebuffer::ErGyldig(root() + "/borte.ZOLK", bilde));
    // An image that is gone counts as older than any thumbnail.
    EXPECT_TRUE(Minibildebuffer::ErGyldig(minibilde, root() + "/borte.jpg"));
    EXPECT_FALSE(Minibildebuffer::FilDato(root() + "/borte.jpg"));
}

TEST_F(MinibildebufferTest, WritesAJpegMakingItsFolders)
{
    const QString rot = path(".ZOLK");
    // The path needs three new folders, one with a byte that is not UTF-8 and two with blanks in
    // their names.
    const QString minibilde =
        Minibildebuffer::Minibildenavn(rot, platform::DecodeFileName("/d\xe5/b i/l d/e.jpg"));
    Minibildebuffer::Skriv(minibilde, Quarters(300, 225), 85);
    const QImage lest = platform::ImageFileReader(minibilde).read();
    EXPECT_EQ(lest.size(), QSize(300, 225));
    // FF D8 opens every JPEG stream. The bytes are checked because the ending .ZOLK tells nothing
    // of the format.
    EXPECT_EQ(platform::ReadWholeFile(minibilde).left(2), QByteArray("\xFF\xD8"));
    // A new thumbnail replaces the old one whole.
    Minibildebuffer::Skriv(minibilde, Quarters(100, 100), 85);
    EXPECT_EQ(platform::ImageFileReader(minibilde).size(), QSize(100, 100));
    // The thumbnail must be the only name listed, so a leftover from either write would fail here.
    EXPECT_EQ(navn(platform::DecodeFileName(platform::EncodeFileName(rot) + "/d\xe5/b i/l d")),
              QStringList{"e.jpg.ZOLK"});
}

// Thumbnails show what private pictures hold: the root is opened for its user alone, also when
// it was there already, and every thumbnail is its user's alone whatever the umask or the file
// it replaces allowed.
TEST_F(MinibildebufferTest, TheRootAndTheThumbnailsAreTheUsersAlone)
{
    // Neither this folder nor its parents exist yet, so ApneRot has to make the whole path.
    const QString ny = root() + platform::DecodeFileName("/ny/bl\xe5/.ZOLK/");
    Minibildebuffer::ApneRot(ny);
    EXPECT_EQ(Modus(ny), 0700u);

    const QString gammel = path(platform::DecodeFileName("h\xf8y/.ZOLK"));
    platform::MakeFolderPath(gammel);
    // An explicit chmod gives 0755 whatever the umask, so the narrowing below has something to
    // take away.
    ASSERT_EQ(::chmod(platform::EncodeFileName(gammel).constData(), 0755), 0);
    Minibildebuffer::ApneRot(gammel + '/');
    EXPECT_EQ(Modus(gammel), 0700u);

    const QString minibilde =
        Minibildebuffer::Minibildenavn(gammel, platform::DecodeFileName("/d\xe5/e.jpg"));
    Minibildebuffer::Skriv(minibilde, Quarters(30, 20), 85);
    EXPECT_EQ(Modus(minibilde), 0600u);
    // The thumbnail is opened up by hand to show that a replacement does not take over the old
    // file's mode.
    ASSERT_EQ(::chmod(platform::EncodeFileName(minibilde).constData(), 0644), 0);
    Minibildebuffer::Skriv(minibilde, Quarters(30, 20), 85);
    EXPECT_EQ(Modus(minibilde), 0600u);
}

// Only the cache's own folder is narrowed: a root that is the home folder, a folder above it,
// a shared folder or a link is used as it stands.
TEST_F(MinibildebufferTest, ARootThatIsNotTheCachesOwnKeepsItsPermissions)
{
    const QString mal = path("mal");
    platform::MakeFolderPath(mal);
    const QString lenke = root() + "/lenke";
    ASSERT_EQ(
        ::symlink(platform::EncodeFileName(mal).constData(), platform::EncodeFileName(lenke).constData()), 0);
    // The trailing slash matters most for the link, where it makes the path name the target
    // folder. Both chmod and Modus follow the link, so the mode checked is that of the folder it
    // points to.
    for (const QString& mappe : {home(), home() + '/', root(), temp(), lenke, lenke + '/'}) {
        SCOPED_TRACE(qPrintable(mappe));
        // Set anew on each turn, as several of these paths name the same folder.
        ASSERT_EQ(::chmod(platform::EncodeFileName(mappe).constData(), 0755), 0);
        Minibildebuffer::ApneRot(mappe);
        EXPECT_EQ(Modus(mappe), 0755u);
    }
    EXPECT_FALSE(Minibildebuffer::ErEgenRot(home()));
    EXPECT_TRUE(Minibildebuffer::ErEgenRot(home() + "/.ZOLK/"));
}

TEST_F(MinibildebufferTest, AFailedWriteLeavesNoPartialFile)
{
    const QString rot = path(".ZOLK");
    const QString mappe = path(".ZOLK/bilder");
    const QString gammel = writeFile(".ZOLK/bilder/gammel.jpg.ZOLK", "gammel");

    // Error 70 is expected both for a file straight in the locked folder and for one whose own
    // subfolder would first have to be made there.
    testing_support::WithReadOnlyFolder(mappe, [&] {
        EXPECT_EQ(testing_support::ErrorNumberOf(
                      [&] { Minibildebuffer::Skriv(mappe + "/ny.jpg.ZOLK", Quarters(300, 200), 85); }),
                  70);
        EXPECT_EQ(testing_support::ErrorNumberOf(
                      [&] { Minibildebuffer::Skriv(mappe + "/under/ny.jpg.ZOLK", Quarters(300, 200), 85); }),
                  70);
    });
    {
        // A thumbnail of 300 x 200 needs more than 200 bytes, so the write over the old file
        // breaks off partway.
        const testing_support::FileSizeLimit full(200);
        EXPECT_EQ(
            testing_support::ErrorNumberOf([&] { Minibildebuffer::Skriv(gammel, Quarters(300, 200), 85); }),
            61);
    }
    // Checked after all three failures: no new file, no subfolder "under" and no half-written file
    // may be listed.
    EXPECT_EQ(navn(mappe), QStringList{"gammel.jpg.ZOLK"});
    EXPECT_EQ(readFile(gammel), "gammel");
    // The parent in this path is a file, not a folder, so the path cannot be made.
    EXPECT_EQ(testing_support::ErrorNumberOf(
                  [&] { Minibildebuffer::Skriv(gammel + "/under.ZOLK", Quarters(3, 3), 85); }),
              76);
    // The root is listed too, in case a failed write left something above the thumbnail's own
    // folder.
    EXPECT_EQ(navn(rot), QStringList{"bilder"});
}

TEST_F(MinibildebufferTest, InfoIsWrittenOnce)
{
    const QString rot = path(".ZOLK");
    platform::MakeFolderPath(rot);
    Minibildebuffer::SkrivInfo(rot);
    const QByteArray info = readFile(rot + "/Info.txt");
    // The bytes are compared whole, which fixes the UTF-8 encoding and the CR LF line ends as well
    // as the words.
    EXPECT_EQ(info,
              QString("Alle filene som ligger i denne mappen med undermapper brukes av programmet Brisna,\r\n"
                      "dette er thumbnails som modulen bildeoversikt oppretter for at denne skal lese bilder "
                      "fortere.\r\n"
                      "Man kan når som helst slette dette innholdet, men programmet vil da opprette "
                      "nødvendige filer på nytt.\r\n")
                  .toUtf8());
    // Different content is put in place so that a second write would show; an existing file must
    // be left alone.
    writeFile(".ZOLK/Info.txt", "brukerens egen");
    Minibildebuffer::SkrivInfo(rot);
    EXPECT_EQ(readFile(rot + "/Info.txt"), "brukerens egen");
}
