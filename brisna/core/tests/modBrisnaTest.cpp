/*
 * Checks how a folder is taken from the command line, how settings are stored and read with their
 * defaults, and what the recent lists, the system version and the selection folder leave in the
 * global state. The settings tests run in a temporary home, where the default folders can be tried
 * both missing and present. SisteUtvalgTest only resets the global state, so a test there that
 * touches the disk must bring its own folder.
 */
#include "brisna/core/modBrisna.h"
#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"

#include "platform/files/Folders.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Settings.h"

#include <gtest/gtest.h>

namespace {

struct Kommandolinje {
    const char* inn;
    const char* mappe;
};

class KommandolinjeMappeTest : public testing::TestWithParam<Kommandolinje> {};

TEST_P(KommandolinjeMappeTest, QuotesAroundTheFolderAreDroppedAndNothingElse)
{
    EXPECT_EQ(brisna::KommandolinjeMappe(QString::fromUtf8(GetParam().inn)),
              QString::fromUtf8(GetParam().mappe));
}

// A quote at the end is dropped only when there is one at the start as well: the path ending in
// "sitat" begins with a slash and keeps both of its quotes. A lone quote leaves an empty folder.
INSTANTIATE_TEST_SUITE_P(Former, KommandolinjeMappeTest,
                         testing::Values(Kommandolinje{"", ""}, Kommandolinje{"/home/a b", "/home/a b"},
                                         Kommandolinje{"\"/home/a b\"", "/home/a b"},
                                         // An opening quote without a closing one keeps the last character.
                                         Kommandolinje{"\"/home/a b", "/home/a b"}, Kommandolinje{"\"", ""},
                                         Kommandolinje{"\"\"", ""},
                                         Kommandolinje{"/home/\"sitat\"", "/home/\"sitat\""}));

class BrisnaInnstillingerTest : public testing_support::TempHome {};

TEST_F(BrisnaInnstillingerTest, BooleansReadAsStoredOrAsNumbersElseTheDefault)
{
    // Words and numbers both count, and any stored text that is neither falls back: "tull" reads
    // as true because that is the default of AutoKolonne.
    const struct {
        const char* lagret;
        bool ventet;
    } tilfeller[] = {{"True", true}, {"false", false}, {"-1", true}, {"0", false}, {"tull", true}};
    for (const auto& tilfelle : tilfeller) {
        brisna::Lagre(brisna::innstilling::AutoKolonne, QString::fromUtf8(tilfelle.lagret));
        EXPECT_EQ(brisna::LesBool(brisna::innstilling::AutoKolonne), tilfelle.ventet) << tilfelle.lagret;
    }
    brisna::LagreBool(brisna::innstilling::OpenLastPath, false);
    // Read past LesBool, to pin the word that is really stored and the section and key it lies
    // under.
    EXPECT_EQ(platform::GetSetting(QStringLiteral("Brisna"), QStringLiteral("Tilpass"),
                                   QStringLiteral("OpenLastPath")),
              QStringLiteral("False"));
}

TEST_F(BrisnaInnstillingerTest, NumbersFallBackToTheDefault)
{
    // Nothing is stored yet, so this is the default. The text "bred" below is no number and must
    // give the same.
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::Bredde), 15360);
    brisna::Lagre(brisna::innstilling::Bredde, QStringLiteral("bred"));
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::Bredde), 15360);
    // A negative number is still a number, so it is read back as it is and not replaced by the
    // default.
    brisna::Lagre(brisna::innstilling::Bredde, qint64(-3));
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::Bredde), -3);
    EXPECT_EQ(brisna::Les(brisna::innstilling::UtvalgRecent(15)), QStringLiteral("#"));
    EXPECT_EQ(brisna::Les(brisna::innstilling::LastPath()), platform::ProgramFolder());
}

// The converter's and the zip window's own target folders start in the user's pictures and
// documents, and in the home folder where those are missing: never "/" nor a relative path.
TEST_F(BrisnaInnstillingerTest, OwnTargetFoldersStartInTheUserFolderOrAtHome)
{
    // The converter's folder ends with a separator and the zip window's does not, so code that
    // adds a file name must treat the two differently.
    EXPECT_EQ(brisna::Les(brisna::innstilling::EgenBane()), home() + u'/');
    EXPECT_EQ(brisna::Les(brisna::innstilling::ZipEgenBane()), home());
    const QString bilder = home() + QStringLiteral("/Pictures");
    const QString dokumenter = home() + QStringLiteral("/Documents");
    // The default is worked out at each read: once these folders exist the answers change, though
    // no setting was stored in between.
    filejob_tests::MakeFolders(bilder);
    filejob_tests::MakeFolders(dokumenter);
    EXPECT_EQ(brisna::Les(brisna::innstilling::EgenBane()), bilder + u'/');
    EXPECT_EQ(brisna::Les(brisna::innstilling::ZipEgenBane()), dokumenter);
}

class SisteUtvalgTest : public testing::Test {
protected:
    void SetUp() override { brisna::TilstandNullstill(); }
};

TEST_F(SisteUtvalgTest, TheNewestListComesFirstOnceAndFifteenAreKept)
{
    // One more than the list holds, so /l1.zut drops out and /l2.zut is the oldest left.
    for (int n = 1; n <= 16; ++n)
        brisna::SisteUtvalgLeggTil(QStringLiteral("/l%1.zut").arg(n));
    QStringList& liste = brisna::Tilstand().SisteUtvalg;
    ASSERT_EQ(liste.size(), 15);
    EXPECT_EQ(liste.first(), QStringLiteral("/l16.zut"));
    EXPECT_EQ(liste.last(), QStringLiteral("/l2.zut"));
    brisna::SisteUtvalgLeggTil(QStringLiteral("/l9.zut"));
    EXPECT_EQ(liste.size(), 15);
    EXPECT_EQ(liste.first(), QStringLiteral("/l9.zut"));
    EXPECT_EQ(liste.count(QStringLiteral("/l9.zut")), 1);
    // A new entry and not a move, so /l9.zut stays in the list behind it.
    brisna::SisteUtvalgLeggTil(QStringLiteral("/L9.zut"));
    EXPECT_EQ(liste.count(QStringLiteral("/l9.zut")), 1) << "paths differing in case are two lists";
    EXPECT_EQ(liste.first(), QStringLiteral("/L9.zut"));
}

TEST_F(SisteUtvalgTest, FinnOSNamesTheSystemAndPassesEveryVersionTest)
{
    // The release is cut after its three numbers, and missing ones are filled with zeros, so "5"
    // gives 5.0.0. The call also fills OSInfo, which the next lines read.
    EXPECT_EQ(brisna::FinnOS(QStringLiteral("6.1.0-13-amd64")), QStringLiteral("6.1.0"));
    EXPECT_EQ(brisna::Tilstand().OSInfo[0], QStringLiteral("3"));
    EXPECT_EQ(brisna::Tilstand().OSInfo[2], QStringLiteral("1"));
    EXPECT_FALSE(brisna::Tilstand().OSInfo[1].isEmpty());
    EXPECT_EQ(brisna::FinnOS(QStringLiteral("5")), QStringLiteral("5.0.0"));
}

TEST_F(SisteUtvalgTest, TheSelectionListFolderIsCreatedBelowTheDataFolder)
{
    QTemporaryDir mappe;
    brisna::Tilstand().DataMappe = mappe.path() + QStringLiteral("/Data");
    // The data folder is made first; OpprettUtvalgMappen then adds Utvalg below it and leaves the
    // path in UtvalgMappe.
    QDir().mkpath(brisna::Tilstand().DataMappe);
    brisna::OpprettUtvalgMappen();
    EXPECT_EQ(brisna::Tilstand().UtvalgMappe, mappe.path() + QStringLiteral("/Data/Utvalg"));
    EXPECT_TRUE(QFileInfo(brisna::Tilstand().UtvalgMappe).isDir());
}

} // namespace
