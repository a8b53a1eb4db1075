/*
 * Checks the path, name, date, volume and number helpers of brisna/core/modZQFunk.h against fixed
 * expectations. The pure string helpers run on literal paths that need not exist, while the
 * modZQFunkFiler fixture builds a small folder tree for the helpers that look at the disk. Names
 * with Latin-1 bytes, which are not valid UTF-8, recur through both groups to show that such bytes
 * survive. Tests that need volumes install a fake VolumeModel and put the previous one back before
 * they end.
 */
#include "brisna/core/modZQFunk.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"

#include <QFont>
#include <QFontMetrics>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::DecodeFileName;

namespace {

// "bl\xe5b\xe6r.jpg" and "m\xf8" as a Latin-1 disk brings them.
const QString Latin1Fil = DecodeFileName("bl\xe5"
                                         "b\xe6r.jpg");
const QString Latin1Mappe = DecodeFileName("m\xf8");

// The call is stored as a function, so rows that test different helpers with different arguments
// fit in one table and run first inside the loop, under their own trace text.
struct NavneCase {
    const char* hva;
    std::function<QString()> kall;
    QString forventet;
};

// The NUL is added as a QChar because a literal holding it would end there when read as a C
// string. MedNul("navn  ", "rest") gives eleven characters with the NUL in seventh place.
QString MedNul(const char* foran, const char* etter)
{
    return QString::fromUtf8(foran) + QChar(0) + QString::fromUtf8(etter);
}

} // namespace

// The helpers do not agree on a leading dot: for ".bashrc" FinnFilendelsen gives "BASHRC", yet
// FinnFilFornavn keeps the whole name. The root differs too: FinnMappenavn gives "/" for it, while
// FinnFilnavn and FinnForeldermappe give an empty string.
TEST(modZQFunk, PathsAndNamesFollowTheirRulesAtEveryEdge)
{
    using namespace brisna;
    // Upper-casing works on real letters only. The extension "æß" becomes "ÆSS", one character
    // longer, whereas the undecoded bytes E5 and DF after "bl" stay as they are. The rows with
    // "*?[" show that these characters are plain parts of a name here, not patterns.
    const QList<NavneCase> cases{
        // The extension: after the last dot that follows the last separator.
        {"endelse", [] { return FinnFilendelsen("/a/Bilde.jpg"); }, "JPG"},
        {"endelse, store og små beholdt", [] { return FinnFilendelsen("/a/Bilde.jpg", true); }, "jpg"},
        {"endelse, blandet", [] { return FinnFilendelsen("/a/B.Jpg", true); }, "Jpg"},
        {"endelse, to punktum", [] { return FinnFilendelsen("/a/arkiv.tar.gz"); }, "GZ"},
        {"endelse, punktum sist", [] { return FinnFilendelsen("/a/navn."); }, ""},
        {"endelse, punktum i mappen", [] { return FinnFilendelsen("/Mappe.1/Fil"); }, ""},
        {"endelse, mappe med punktum", [] { return FinnFilendelsen("/dir.x/"); }, ""},
        {"endelse, skjult navn", [] { return FinnFilendelsen(".bashrc"); }, "BASHRC"},
        {"endelse før NUL", [] { return FinnFilendelsen(MedNul("/a/fil.txt", "  ")); }, "TXT"},
        {"endelse, rot", [] { return FinnFilendelsen("/"); }, ""},
        {"endelse med *?[", [] { return FinnFilendelsen("/a/b*?[1].j?g"); }, "J?G"},
        {"endelse av Latin-1-navn", [] { return FinnFilendelsen("/a/" + Latin1Fil); }, "JPG"},
        {"Latin-1-endelse", [] { return FinnFilendelsen(DecodeFileName("/a/fil.bl\xe5\xdf")); },
         DecodeFileName("BL\xe5\xdf")},
        {"endelse, ß og æ", [] { return FinnFilendelsen("/a/fil.\u00e6\u00df"); }, "\u00c6SS"},
        // The name: after the last separator.
        {"filnavn", [] { return FinnFilnavn("/a/b.txt"); }, "b.txt"},
        {"filnavn, mappe", [] { return FinnFilnavn("/a/"); }, ""},
        {"filnavn, bart navn", [] { return FinnFilnavn("navn"); }, "navn"},
        {"filnavn, rot", [] { return FinnFilnavn("/"); }, ""},
        {"filnavn med *?[", [] { return FinnFilnavn("/a/*?[x]"); }, "*?[x]"},
        {"filnavn, Latin-1", [] { return FinnFilnavn("/" + Latin1Mappe + "/" + Latin1Fil); }, Latin1Fil},
        // The path without its extension keeps its folder.
        {"fornavn", [] { return FinnFilFornavn("/a/b.txt"); }, "/a/b"},
        {"fornavn, to punktum", [] { return FinnFilFornavn("/a/b.tar.gz"); }, "/a/b.tar"},
        {"fornavn, punktum i mappen", [] { return FinnFilFornavn("/a.b/c"); }, "/a.b/c"},
        {"fornavn, skjult bart navn", [] { return FinnFilFornavn(".bashrc"); }, ".bashrc"},
        {"fornavn, tomt", [] { return FinnFilFornavn(""); }, ""},
        {"fornavn, rot", [] { return FinnFilFornavn("/"); }, "/"},
        {"fornavn med *?[", [] { return FinnFilFornavn("/a/*?[.x"); }, "/a/*?["},
        {"fornavn, Latin-1", [] { return FinnFilFornavn("/" + Latin1Mappe + "/" + Latin1Fil); },
         "/" + Latin1Mappe +
             DecodeFileName("/bl\xe5"
                            "b\xe6r")},
        {"bart navn av fornavn", [] { return FinnFilnavn(FinnFilFornavn("/a/b.txt")); }, "b"},
        // The folder part, with its separator.
        {"sti", [] { return StiUtenFilnavn("/a/b"); }, "/a/"},
        {"sti, bart navn", [] { return StiUtenFilnavn("navn"); }, ""},
        {"sti, rot", [] { return StiUtenFilnavn("/"); }, "/"},
        {"sti, mappe", [] { return StiUtenFilnavn("/a/b/"); }, "/a/b/"},
        {"sti med *?[", [] { return StiUtenFilnavn("/[a]/*.jpg"); }, "/[a]/"},
        {"sti, Latin-1", [] { return StiUtenFilnavn("/" + Latin1Mappe + "/" + Latin1Fil); },
         "/" + Latin1Mappe + "/"},
        {"sti2", [] { return StiUtenFilnavn2("/a/b.txt"); }, "/a/"},
        {"sti2, bart navn", [] { return StiUtenFilnavn2("navn"); }, ""},
        // The last folder's name.
        {"mappenavn", [] { return FinnMappenavn("/a/b"); }, "b"},
        {"mappenavn, skilletegn sist", [] { return FinnMappenavn("/a/b/"); }, "b"},
        {"mappenavn, rot", [] { return FinnMappenavn("/"); }, "/"},
        {"mappenavn, tomt", [] { return FinnMappenavn(""); }, ""},
        {"mappenavn, monteringspunkt", [] { return FinnMappenavn("/media/usb/"); }, "usb"},
        {"mappenavn med *?[", [] { return FinnMappenavn("/a/[*?]/"); }, "[*?]"},
        {"mappenavn, Latin-1", [] { return FinnMappenavn("/a/" + Latin1Mappe); }, Latin1Mappe},
        // The parent folder.
        {"foreldermappe", [] { return FinnForeldermappe("/a/b"); }, "/a/"},
        {"foreldermappe, skilletegn sist", [] { return FinnForeldermappe("/a/b/"); }, "/a/"},
        {"foreldermappe av mappe i roten", [] { return FinnForeldermappe("/a/"); }, "/"},
        {"foreldermappe, rot", [] { return FinnForeldermappe("/"); }, ""},
        {"foreldermappe, Latin-1", [] { return FinnForeldermappe("/" + Latin1Mappe + "/b"); },
         "/" + Latin1Mappe + "/"},
        {"kort sti", [] { return GetShortPath("/a/" + Latin1Fil); }, "/a/" + Latin1Fil},
    };
    for (const NavneCase& c : cases) {
        // Puts the row's label into a failure message, as every row fails on the same line below.
        SCOPED_TRACE(c.hva);
        EXPECT_EQ(c.kall(), c.forventet);
    }
}

// The separator added is "/", whatever the name says, and a path that already ends in one, the
// root included, is returned unchanged.
TEST(modZQFunk, LeggTilBackslashAddsOneSeparator)
{
    EXPECT_EQ(brisna::LeggTilBackslash(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(brisna::LeggTilBackslash(QStringLiteral("/a/")), QStringLiteral("/a/"));
    EXPECT_EQ(brisna::LeggTilBackslash(QStringLiteral("/")), QStringLiteral("/"));
}

// Both functions take a reference and shorten the caller's string at the first NUL. Only the
// returned value of TrimNullRight loses its trailing blanks as well.
TEST(modZQFunk, TrimNullCutsTheArgumentAndTrimNullRightKeepsItsBlanks)
{
    QString tekst = MedNul("navn  ", "rest");
    EXPECT_EQ(brisna::TrimNullRight(tekst), "navn");
    EXPECT_EQ(tekst, "navn  ");
    // The argument was already cut two lines up, so this call meets a string without a NUL and
    // hands it back with both blanks.
    EXPECT_EQ(brisna::TrimNull(tekst), "navn  ");
    QString utenNul = QStringLiteral(" uendret ");
    EXPECT_EQ(brisna::TrimNull(utenNul), " uendret ");
    // A NUL in first place leaves nothing in front of it, so the result and the argument both end
    // up empty.
    QString bareNul = MedNul("", "x");
    EXPECT_EQ(brisna::TrimNullRight(bareNul), "");
    EXPECT_EQ(bareNul, "");
}

// The refused characters stand in the middle of a name, with blanks around them, so a check of the
// first or last character alone would not pass.
TEST(modZQFunk, GyldigFilnavnRefusesTenCharactersAmpersandIncluded)
{
    for (const QChar tegn : QStringLiteral("\\/:*?<>\"&|")) {
        SCOPED_TRACE(QString(tegn).toStdString());
        EXPECT_FALSE(brisna::GyldigFilnavn(QStringLiteral("Tom ") + tegn + QStringLiteral(" Jerry")));
    }
    // The empty string counts as valid. A caller that needs a name has to test for emptiness
    // itself, as EndreEnkel in EndreFilnavn.cpp does.
    for (const QString& navn :
         {QStringLiteral("Bilde 2024 nr 1"), QStringLiteral("[kopi] #2; (a)"), Latin1Fil, QString()}) {
        SCOPED_TRACE(navn.toStdString());
        EXPECT_TRUE(brisna::GyldigFilnavn(navn));
    }
}

TEST(modZQFunk, CompactPathShortensWhatIsShown)
{
    const QFontMetrics metrics{QFont()};
    const QString sti = "/home/ola/" + Latin1Mappe + "/en/lang/sti/til/" + Latin1Fil;
    // The width is measured from the shortened text itself plus two pixels, so the test holds for
    // whatever font the machine has. The full path is wider than this, which forces the middle
    // folders to give way to "..." while the file name still fits.
    const int bredde = metrics.horizontalAdvance("/home/.../" + platform::DisplayName(Latin1Fil)) + 2;
    const QString kort = brisna::CompactPath(metrics, sti, bredde);
    EXPECT_TRUE(kort.contains("...")) << kort.toStdString();
    EXPECT_TRUE(kort.endsWith(platform::DisplayName(Latin1Fil))) << kort.toStdString();
    // The result is meant for the screen: undecodable bytes have been replaced as in DisplayName,
    // so it cannot serve as a path to the file.
    EXPECT_FALSE(platform::HasEscapedBytes(kort));
    EXPECT_EQ(brisna::CompactPath(metrics, "/a/b", 1000), "/a/b");
}

TEST(modZQFunk, NumbersAndPercentages)
{
    // The first argument is the low 32 bits read as unsigned, so -1 counts as 4294967295; the
    // second is the high half, worth 4294967296 per unit.
    EXPECT_EQ(brisna::LargeIntToDouble(-1, 0), 4294967295.0);
    EXPECT_EQ(brisna::LargeIntToDouble(0, 1), 4294967296.0);
    EXPECT_EQ(brisna::LargeIntToDouble(5, 2), 2 * 4294967296.0 + 5);
    // A double cannot hold 2^64 - 1 exactly. The literal rounds to 2^64, and the computed value
    // has to round to the same double.
    EXPECT_EQ(brisna::LargeIntToDouble(-1, -1), 18446744073709551615.0);

    // ProsentAv takes the part first and the whole second: 25 of 200 is 12.5. Values above 100 are
    // not capped, and a whole of zero gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(brisna::ProsentAv(25, 200), 12.5f);
    EXPECT_FLOAT_EQ(brisna::ProsentAv(300, 200), 150.0f);
    EXPECT_FLOAT_EQ(brisna::ProsentAv(5, 0), 0.0f);
    // The flag asks for one decimal, written with a comma. Without it the number is rounded, not
    // cut: 2 of 3 is 66.67 and becomes "67%".
    EXPECT_EQ(brisna::ProsentTekst(1, 3, false), "33%");
    EXPECT_EQ(brisna::ProsentTekst(1, 3, true), "33,3%");
    EXPECT_EQ(brisna::ProsentTekst(2, 3, false), "67%");
    EXPECT_EQ(brisna::ProsentTekst(7, 0, false), "0%");
    EXPECT_EQ(brisna::ProsentTekst(0, 10, true), "0,0%");
    // ProsentVerdi goes the other way, from a percentage to an amount: 37 * 19 / 100 = 7.03, which
    // is 7.0 with one decimal. Without decimals 3.3 becomes 3.
    EXPECT_FLOAT_EQ(brisna::ProsentVerdi(37, 19, true), 7.0f);
    EXPECT_FLOAT_EQ(brisna::ProsentVerdi(33, 10, true), 3.3f);
    EXPECT_FLOAT_EQ(brisna::ProsentVerdi(33, 10, false), 3.0f);
    EXPECT_FLOAT_EQ(brisna::ProsentVerdi(60, 10, false), 6.0f);
}

namespace {

// Gives each test its own "bilder" folder with four files and two folders directly in it. Counts
// and matches in the tests below rest on exactly this content, so a new entry here changes their
// expected values.
class modZQFunkFiler : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, which therefore has to be called by hand.
        TempHome::SetUp();
        mappe_ = root() + "/bilder";
        // A name ending in "/" makes an empty folder. One file name contains "[1]*?" literally,
        // and "fil1.txt" beside it is what a character set "[1]" would have matched, so the pair
        // tells the two readings apart.
        filejob_tests::WriteTree(mappe_, {{"ferie.JPG", "jpeg"},
                                          {"fil[1]*?.txt", "rart navn"},
                                          {"fil1.txt", "1"},
                                          {Latin1Fil, "latin-1"},
                                          {"tom/", {}},
                                          {Latin1Mappe + "/inni.txt", "inni"}});
    }

    QString mappe_;
};

// One path with the answers expected from FilEllerMappeFinnes, ErMappe and FilFinnes, in that
// order.
struct FinnesCase {
    const char* sti; // below the fixture's folder; "/" alone is the computer root
    bool finnes;
    bool erMappe;
    bool filFinnes;
};

} // namespace

TEST_F(modZQFunkFiler, ExistenceTestsTryTheNameFirstThenItsWildcards)
{
    const QList<FinnesCase> cases{
        {"", true, true, false},
        {"/", true, true, false},
        {"/ferie.JPG", true, false, true},
        {"/ferie.JPG/", true, false, false},
        {"/mangler.txt", false, false, false},
        {"/tom", true, true, false},
        {"/tom/", true, true, false},
        // Wildcards: "*" and "?" only, letters without regard to case, "[" as itself.
        {"/*.jpg", true, false, true},
        {"/*.gif", false, false, false},
        {"/t?m", true, false, false},
        {"/fil[1]*?.txt", true, false, true},
        {"/fil[1]??.txt", true, false, true},
        {"/fil[1]x?.txt", false, false, false},
        {"/fil[0-9].txt", false, false, false},
        {"/bl\xe5*", true, false, true},
        {"/m\xf8", true, true, false},
        {"/m\xf8/inni.txt", true, false, true},
    };
    for (const FinnesCase& c : cases) {
        // The row is appended to the fixture's folder, so "/" means that folder with a trailing
        // separator. The computer's root is tested after the loop.
        const QString sti = mappe_ + DecodeFileName(c.sti);
        SCOPED_TRACE(c.sti);
        EXPECT_EQ(brisna::FilEllerMappeFinnes(sti), c.finnes);
        EXPECT_EQ(brisna::ErMappe(sti), c.erMappe);
        EXPECT_EQ(brisna::FilFinnes(sti), c.filFinnes);
    }
    // An empty path is nothing at all, not the current folder.
    EXPECT_FALSE(brisna::FilEllerMappeFinnes(""));
    EXPECT_FALSE(brisna::ErMappe(""));
    EXPECT_FALSE(brisna::FilFinnes(""));
    EXPECT_TRUE(brisna::FilEllerMappeFinnes("/"));
    EXPECT_TRUE(brisna::ErMappe("/"));
    EXPECT_FALSE(brisna::FilFinnes("/"));
}

// Two volumes are declared but only the first gets a folder on disk, so being listed in the model
// is not enough for a root to exist.
TEST_F(modZQFunkFiler, VolumeRootsExistWhenTheyCanBeRead)
{
    platform::Volume monteret;
    monteret.root = root() + "/mnt/usb";
    monteret.type = platform::DriveType::Removable;
    platform::Volume borte;
    borte.root = root() + "/mnt/borte";
    borte.type = platform::DriveType::CdRom;
    filejob_tests::MakeFolders(monteret.root);
    // install returns the model it replaces, which is kept for the last line of the test.
    auto forrige = platform::VolumeModel::install(
        std::make_unique<platform::FakeVolumeModel>(QList<platform::Volume>{monteret, borte}));
    EXPECT_TRUE(brisna::FilEllerMappeFinnes(monteret.root));
    EXPECT_TRUE(brisna::FilEllerMappeFinnes(monteret.root + "/"));
    EXPECT_FALSE(brisna::FilEllerMappeFinnes(borte.root));
    // The model is shared by the whole process, so later tests would see the fake volumes without
    // this. The checks above are EXPECTs, which let a failing test still reach this line; a
    // failing ASSERT would return before it.
    platform::VolumeModel::install(std::move(forrige));
}

// With the two hidden entries added there are five files and three folders. "inni.txt" lies one
// level further down and is not counted.
TEST_F(modZQFunkFiler, TellFilerCountsFilesAndFoldersOneLevelDeep)
{
    filejob_tests::WriteTree(mappe_, {{".skjult", "h"}, {".skjult-mappe/", {}}});
    for (const QString& sti : {mappe_, mappe_ + "/"}) {
        SCOPED_TRACE(sti.toStdString());
        // Starts at -1 so that the 3 expected below must have been written by the call.
        qint32 mapper = -1;
        QStringList navn;
        EXPECT_EQ(brisna::TellFiler(sti, &navn, false, mapper), 5);
        EXPECT_EQ(mapper, 3);
        QStringList forventet{".skjult", "ferie.JPG", "fil1.txt", "fil[1]*?.txt", Latin1Fil};
        // Both lists are sorted because the test makes no demand on the order in which names are
        // delivered.
        navn.sort();
        forventet.sort();
        EXPECT_EQ(navn, forventet);
    }
    qint32 mapper = 0;
    QStringList fulle;
    EXPECT_EQ(brisna::TellFiler(mappe_, &fulle, true, mapper), 5);
    EXPECT_TRUE(fulle.contains(mappe_ + "/" + Latin1Fil));
    // The list may be null when only the counts are wanted, even with full paths asked for.
    EXPECT_EQ(brisna::TellFiler(mappe_ + "/" + Latin1Mappe, nullptr, true, mapper), 1);
    EXPECT_EQ(mapper, 0);

    // For a folder that does not exist the folder count is reset, here from 7 to 0, while the
    // caller's list keeps its content.
    mapper = 7;
    QStringList uendret{"x"};
    EXPECT_EQ(brisna::TellFiler(mappe_ + "/mangler", &uendret, true, mapper), 0);
    EXPECT_EQ(mapper, 0);
    EXPECT_EQ(uendret, QStringList{"x"});
}

TEST_F(modZQFunkFiler, FileDatesAreSetAndReadToTheSecond)
{
    // The 789 milliseconds are there to be dropped: the file must end up at exactly 14:30:15 with
    // zero nanoseconds.
    const QDateTime dato(QDate(2019, 5, 17), QTime(14, 30, 15, 789));
    const QDateTime hel(QDate(2019, 5, 17), QTime(14, 30, 15));
    for (const QString& navn : {QStringLiteral("ferie.JPG"), Latin1Fil}) {
        SCOPED_TRACE(navn.toStdString());
        const QString fil = mappe_ + "/" + navn;
        ASSERT_TRUE(brisna::SettFilDato(fil, dato));
        const struct stat status = *platform::PathStatus(fil);
        EXPECT_EQ(status.st_mtim.tv_sec, hel.toSecsSinceEpoch());
        EXPECT_EQ(status.st_mtim.tv_nsec, 0);
        // The access time is set along with the modification time.
        EXPECT_EQ(status.st_atim.tv_sec, hel.toSecsSinceEpoch());
        // Setting the date must leave the content alone.
        EXPECT_EQ(platform::ReadWholeFile(fil), navn == Latin1Fil ? "latin-1" : "jpeg");
        QDateTime lest;
        ASSERT_TRUE(brisna::GetFileDate(fil, lest));
        EXPECT_EQ(lest, hel);
        EXPECT_EQ(lest.timeSpec(), Qt::LocalTime);
    }
    QDateTime lest;
    // Both files that "*.jpg" can match were given the same date in the loop, so it does not
    // matter which of them is found.
    EXPECT_TRUE(brisna::GetFileDate(mappe_ + "/*.jpg", lest));
    EXPECT_EQ(lest, hel);

    // A failed read leaves the output argument as it was, so callers may preset a fallback value.
    const QDateTime uendret(QDate(2001, 1, 1), QTime(0, 0));
    lest = uendret;
    EXPECT_FALSE(brisna::GetFileDate(mappe_ + "/mangler.txt", lest));
    EXPECT_EQ(lest, uendret);
    EXPECT_FALSE(brisna::SettFilDato(mappe_ + "/mangler.txt", dato));
    // Folders are refused, and so is an invalid QDateTime on the next line, though that file could
    // be dated a moment ago.
    EXPECT_FALSE(brisna::SettFilDato(mappe_ + "/tom", dato));
    EXPECT_FALSE(brisna::SettFilDato(mappe_ + "/ferie.JPG", QDateTime()));
}

TEST_F(modZQFunkFiler, SettFilDatoRefusesAFileTheUserMayNotWrite)
{
    const QString fil = mappe_ + "/fil1.txt";
    ASSERT_EQ(::chmod(platform::EncodeFileName(fil).constData(), 0444), 0);
    const struct stat for_ = *platform::PathStatus(fil);
    {
        // The inner block ends the lifetime of this object before the time is read back.
        filejob_tests::ScopedPermissionChecks permissions;
        EXPECT_FALSE(brisna::SettFilDato(fil, QDateTime(QDate(2010, 2, 3), QTime(4, 5, 6))));
    }
    EXPECT_EQ(platform::PathStatus(fil)->st_mtim.tv_sec, for_.st_mtim.tv_sec);
}

// A path belongs to the volume whose root lies above it, and the paths here need not exist. A path
// under no known volume gives "1" or its text, which is why the table has no row for 1.
TEST(modZQFunk, DriveTypeTextNamesTheKindOfThePathsVolume)
{
    struct Case {
        platform::DriveType type;
        const char* nummer;
        const char* tekst;
    };
    const QList<Case> cases{
        {platform::DriveType::Unknown, "0", "Disktype kan ikke fastslås"},
        {platform::DriveType::Removable, "2", "Flyttbar disk"},
        {platform::DriveType::Fixed, "3", "Lokal disk"},
        {platform::DriveType::Remote, "4", "Nettverkstilkobling"},
        {platform::DriveType::CdRom, "5", "CD-ROM"},
        {platform::DriveType::RamDisk, "6", "Ram-Disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tekst);
        platform::Volume volum;
        volum.root = "/media/v";
        volum.type = c.type;
        // Installed and put back on each round, so no case sees the volume of the one before.
        auto forrige = platform::VolumeModel::install(
            std::make_unique<platform::FakeVolumeModel>(QList<platform::Volume>{volum}));
        EXPECT_EQ(brisna::GetDriveTypeText("/media/v/" + Latin1Mappe + "/fil", false), c.nummer);
        EXPECT_EQ(brisna::GetDriveTypeText("/media/v", true), QString::fromUtf8(c.tekst));
        EXPECT_EQ(brisna::GetDriveTypeText("/annet/sted", false), "1");
        EXPECT_EQ(brisna::GetDriveTypeText("/annet/sted", true), "Rot-katalogen finnes ikke");
        platform::VolumeModel::install(std::move(forrige));
    }
}

// The extension is upper-cased in front of "-fil". Without an extension only the suffix remains.
TEST(modZQFunk, FileTypeNameFallsBackToTheExtensionForAMissingFile)
{
    EXPECT_EQ(brisna::GetFileTypeName("/finnes/ikke/x.abc"), "ABC-fil");
    EXPECT_EQ(brisna::GetFileTypeName("/finnes/ikke/uten"), "-fil");
}
