/*
 * Checks the helpers that take paths, percentages and command lines apart, the file and folder
 * tests, the two ways of reporting an error, and the folder picker's settings. The pure text
 * functions run through tables of cases without a fixture, while whatever touches the disk or the
 * data folder runs on a temporary home. A test that makes a box appear holds a
 * ScopedDialogAnswerer from before the call, and then reads from it which questions were put.
 */
#include "sikra/modBackup.h"

#include "platform/files/Folders.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using platform::ScopedDialogAnswerer;

class modBackup : public testing_support::TempHome {};

TEST(modBackupNavn, FinnFilendelsenGivesTheLowerCaseTextAfterALastDotInTheName)
{
    // A dot counts only in the name itself, so the one in "/arkiv.gammel/notat" gives nothing, and
    // neither does a dot with no text after it. A zero character ends the extension: "b.do", zero,
    // "cx" gives "do".
    const struct {
        QString sti;
        const char* endelse;
    } tilfeller[] = {
        {"/bilder/ferie.JPG", "jpg"},
        {"/arkiv.gammel/notat", ""},
        {"/a/b.tar.Gz", "gz"},
        {"uten", ""},
        {"/mappe/slutt.", ""},
        {"/mappe/.profil", "profil"},
        {QStringLiteral("/a/b.do") + QChar(0) + QStringLiteral("cx"), "do"},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(sikra::FinnFilendelsen(t.sti), t.endelse) << t.sti.toStdString();
}

TEST(modBackupNavn, PathPartsSplitAtTheLastSeparator)
{
    // A path ending in "/" has an empty file name, yet FinnMappenavn still gives its last folder:
    // "/home/ola/Bilder/" gives "Bilder". The root has no name at all.
    const struct {
        const char* sti;
        const char* utenFilnavn;
        const char* filnavn;
        const char* mappenavn;
    } tilfeller[] = {
        {"/home/ola/Bilder/a.jpg", "/home/ola/Bilder/", "a.jpg", "a.jpg"},
        {"/home/ola/Bilder/", "/home/ola/Bilder/", "", "Bilder"},
        {"/home/ola/Bilder", "/home/ola/", "Bilder", "Bilder"},
        {"fil.txt", "", "fil.txt", "fil.txt"},
        {"/", "/", "", ""},
        {"", "", "", ""},
    };
    for (const auto& t : tilfeller) {
        EXPECT_EQ(sikra::StiUtenFilnavn(t.sti), t.utenFilnavn) << t.sti;
        EXPECT_EQ(sikra::FinnFilnavn(t.sti), t.filnavn) << t.sti;
        EXPECT_EQ(sikra::FinnMappenavn(t.sti), t.mappenavn) << t.sti;
    }
}

TEST(modBackupNavn, ProsentFerdigRoundsToWholePercentOrTenths)
{
    // 2 of 3 is 66.67 percent and must become "67%", which tells rounding from cutting. 0 of 0
    // counts as finished, so an empty job gives "100%" rather than a division by zero.
    const struct {
        qint64 ferdig, totalt;
        bool desimaler;
        const char* tekst;
    } tilfeller[] = {
        {1, 3, false, "33%"},   {1, 3, true, "33,3%"}, {2, 3, false, "67%"},  {0, 7, false, "0%"},
        {7, 7, true, "100,0%"}, {7, 7, false, "100%"}, {0, 0, false, "100%"},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(sikra::ProsentFerdig(t.ferdig, t.totalt, t.desimaler), t.tekst)
            << t.ferdig << "/" << t.totalt;
}

TEST(modBackupNavn, KommandolinjeLosesOnePairOfQuotesAndOnlySlashFShowsFavourites)
{
    // A leading quote takes the last character with it, whatever that is: a quote followed by /f
    // gives "/". The favourites need the whole line to be exactly "/f", so another case, a longer
    // word or a second argument turns them off.
    const struct {
        QStringList argumenter;
        const char* linje;
        bool favoritter;
    } tilfeller[] = {
        {{"/f"}, "/f", true},    {{"\"/f\""}, "/f", true},       {{}, "", false},
        {{"/F"}, "/F", false},   {{"/f", "/x"}, "/f /x", false}, {{"\"/f"}, "/", false},
        {{"/fx"}, "/fx", false},
    };
    for (const auto& t : tilfeller) {
        const QString linje = sikra::Kommandolinje(t.argumenter);
        EXPECT_EQ(linje, t.linje) << t.argumenter.join(u' ').toStdString();
        EXPECT_EQ(sikra::VisFavoritter(linje), t.favoritter) << t.argumenter.join(u' ').toStdString();
    }
}

TEST_F(modBackup, FileAndFolderTestsTellFilesFromFolders)
{
    const QString fil = writeFile("a/fil.txt", "x");
    const QString mappe = path("a/b/");
    QDir().mkpath(mappe);
    EXPECT_TRUE(sikra::FilFinnes(fil));
    EXPECT_FALSE(sikra::FilFinnes(mappe));
    EXPECT_FALSE(sikra::FilFinnes(root() + "/mangler"));
    EXPECT_TRUE(sikra::ErMappe(mappe));
    EXPECT_FALSE(sikra::ErMappe(fil));

    const QString dyp = root() + "/x/y/z/";
    EXPECT_TRUE(sikra::LagMappesti(dyp));
    EXPECT_TRUE(sikra::ErMappe(dyp));
    // Making a path that already exists counts as success, so callers need not test for it first.
    EXPECT_TRUE(sikra::LagMappesti(dyp));
    // A file stands where a folder is needed, so the path cannot be made.
    EXPECT_FALSE(sikra::LagMappesti(fil + "/under"));
}

TEST_F(modBackup, FeilRegistrerAppendsSikrasBlockInTheDataFolderAndShowsTheBox)
{
    // Must exist before the first error is registered, since each registration shows a box.
    ScopedDialogAnswerer svar;
    sikra::FeilRegistrer("frmBackup", "General_LesMal", 5, "Invalid procedure call or argument");
    sikra::FeilRegistrer("modBackup", "General_FinnFilendelsen", platform::VbError(13));

    const QString logg = QString::fromUtf8(readFile(platform::DataFolder() + "/Error_Backup.txt"));
    const QStringList linjer = logg.split("\r\n");
    // A block is eight lines: heading, dashes, four fields and two blank ones. Two blocks make 16,
    // and the split adds an empty piece after the last line break. The check stops the test here,
    // because the lines below are read by index.
    ASSERT_EQ(linjer.size(), 17) << logg.toStdString();
    const QString versjon = sikra::Versjon();
    EXPECT_TRUE(linjer[0].endsWith(" på Backup " + versjon + " ***")) << linjer[0].toStdString();
    EXPECT_EQ(linjer[1], QString(60, u'-'));
    EXPECT_EQ(linjer.mid(2, 6), QStringList({"Feil nr: 5", "Beskrivelse: Invalid procedure call or argument",
                                             "Modul: frmBackup", "Prosedyre: General_LesMal", "", ""}));
    EXPECT_EQ(linjer.mid(10, 4), QStringList({"Feil nr: 13", "Beskrivelse: Typene samsvarer ikke",
                                              "Modul: modBackup", "Prosedyre: General_FinnFilendelsen"}));

    ASSERT_EQ(svar->questions().size(), 2);
    const platform::DialogQuestion& boks = svar->questions()[0];
    EXPECT_EQ(boks.style, platform::vbCritical);
    // The revision is filled with zeros to four digits, so 7 would show as 0007.
    EXPECT_EQ(boks.title, QStringLiteral("En feil har oppstått. Programversion: %1.%2.%3")
                              .arg(sikra::VersjonMajor)
                              .arg(sikra::VersjonMinor)
                              .arg(sikra::VersjonRevisjon, 4, 10, QChar(u'0')));
    EXPECT_TRUE(boks.text.contains("Feilmeldingene over er kopiert til filen \\Error_Backup.txt,\r\n"
                                   "denne ligger i mappen til Brisna.\r\n"))
        << boks.text.toStdString();
}

TEST_F(modBackup, MeldLagringsfeilTellsMendableFailuresAndLogsTheRest)
{
    const QString logg = platform::DataFolder() + "/Error_Backup.txt";
    {
        // Lives only in this block, so the second case starts with its own empty list of
        // questions.
        ScopedDialogAnswerer svar;
        sikra::MeldLagringsfeil("frmBackup", "General_LagreMal", "/d/BackupMal.txt", platform::VbError(70),
                                nullptr);
        ASSERT_EQ(svar->questions().size(), 1);
        EXPECT_EQ(svar->questions()[0].title, "Backup");
        EXPECT_EQ(svar->questions()[0].style, platform::vbExclamation);
        EXPECT_EQ(svar->questions()[0].text,
                  "Kunne ikke lagre filen /d/BackupMal.txt.\r\nFeil nr: 70 (Ingen tilgang)");
        // Must be checked before the second call, which does write the log.
        EXPECT_FALSE(QFile::exists(logg));
    }
    ScopedDialogAnswerer svar;
    sikra::MeldLagringsfeil("frmBackup", "General_LagreMal", "/d/BackupMal.txt", platform::VbError(57),
                            nullptr);
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].style, platform::vbCritical);
    EXPECT_TRUE(QString::fromUtf8(readFile(logg))
                    .contains("Feil nr: 57\r\nBeskrivelse: I/U-feil på enheten\r\n"
                              "Modul: frmBackup\r\nProsedyre: General_LagreMal"));
}

TEST_F(modBackup, FolderPickerReadsBrisnasFavouritesOrTheOlderFileWithoutAUserName)
{
    // The environment belongs to the whole process, so the value is kept and put back before the
    // checks.
    const QByteArray gammelUser = qgetenv("USER");
    qputenv("USER", "ola");
    const common::FavorittOppsett medBruker = sikra::KatalogFavoritter();
    // A name of blanks only counts as no user name.
    qputenv("USER", "  ");
    const common::FavorittOppsett utenBruker = sikra::KatalogFavoritter();
    qputenv("USER", gammelUser);

    EXPECT_EQ(medBruker.fil, platform::DataFolder() + "/Favorittmapper.zot");
    EXPECT_EQ(utenBruker.fil, platform::WritableFolder() + "/Favoritter.zot");
    EXPECT_EQ(medBruker.tittel, "Backup");
    EXPECT_EQ(medBruker.modul, "frmKatalog");
    EXPECT_TRUE(medBruker.loggManglendeMappe);
    EXPECT_EQ(medBruker.logg.variant().logFile, platform::DataFolder() + "/Error_Backup.txt");
    EXPECT_EQ(medBruker.logg.variant().programTitle, "Backup");
}

} // namespace
