/*
 * Checks the list of excluded file extensions against its file on disk. The loading tests write
 * raw bytes, read them with LesUtelat and compare the entries or the answers of ErUtelatt. Saves
 * go the other way through LagreUtelat and are judged both by the file's bytes and by the list
 * held in memory. A ScopedDialogAnswerer takes the place of the message boxes, so a test can read
 * what was told or require that nothing was. The last test covers the dialog's text functions and
 * touches no file.
 */
#include "sikra/UtelatListe.h"

#include "platform/files/Folders.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using platform::ScopedDialogAnswerer;

class UtelatListe : public testing_support::TempHome {
protected:
    // WriteOnly truncates, so each call replaces the whole file, and the QFile destructor closes
    // it before the test reads on. A failing ASSERT_TRUE returns from this helper only; the
    // calling test continues.
    static void skrivUtelatfil(const QByteArray& bytes)
    {
        QFile fil(sikra::BackupUtelatFil());
        ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
        fil.write(bytes);
    }
    static QByteArray utelatfil() { return readFile(sikra::BackupUtelatFil()); }
};

TEST_F(UtelatListe, ReadsOneEntryPerLineAndKeepsDuplicates)
{
    // In the fourth row the blank line and the line of two spaces give nothing, "" gives an empty
    // entry, and "bak" counts although no line end follows it.
    const struct {
        const char* navn;
        QByteArray fil;
        QStringList liste;
    } tilfeller[] = {
        {"entries in file order", "\"tmp\"\r\n\"bak\"\r\n\"exe\"\r\n", {"tmp", "bak", "exe"}},
        {"duplicates written by other means stay",
         "\"tmp\"\r\n\"TMP\"\r\n\"tmp\"\r\n",
         {"tmp", "TMP", "tmp"}},
        {"a comma inside a quoted entry", "\"a,b\"\r\n", {"a,b"}},
        {"empty lines are passed over, an empty entry stays",
         "\"tmp\"\r\n\r\n\"\"\r\n  \n\"bak\"",
         {"tmp", "", "bak"}},
        {"bare entries and line feeds", "log\nold\n", {"log", "old"}},
        {"empty file", "", {}},
    };
    for (const auto& t : tilfeller) {
        skrivUtelatfil(t.fil);
        // A new list for each row, so that nothing loaded from the previous row can hide a wrong
        // result.
        sikra::UtelatListe liste;
        // The returned list and the one the object keeps must agree.
        EXPECT_EQ(liste.LesUtelat(), t.liste) << t.navn;
        EXPECT_EQ(liste.Oppforinger(), t.liste) << t.navn;
    }
}

TEST_F(UtelatListe, MissingFileIsAnEmptyListAndExcludesNothing)
{
    ScopedDialogAnswerer svar;
    sikra::UtelatListe liste;
    EXPECT_TRUE(liste.LesUtelat().isEmpty());
    EXPECT_FALSE(liste.ErUtelatt("/a/b.exe"));
    EXPECT_FALSE(liste.ErUtelatt("/a/uten"));
    EXPECT_TRUE(svar->questions().isEmpty());
}

TEST_F(UtelatListe, DamagedEndKeepsTheEntriesBeforeItAndIsLogged)
{
    // The third entry opens a quote that is never closed, so reading runs out of file inside it;
    // the two entries before it are kept.
    skrivUtelatfil("\"tmp\"\r\n\"bak\"\r\n\"exe\r\n");
    ScopedDialogAnswerer svar;
    sikra::UtelatListe liste;
    EXPECT_EQ(liste.LesUtelat(), QStringList({"tmp", "bak"}));
    // ASSERT, because the next line indexes the first question.
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].style, platform::vbCritical);
    const QString logg = QString::fromUtf8(readFile(platform::DataFolder() + "/Error_Backup.txt"));
    EXPECT_TRUE(logg.contains("Feil nr: 62\r\n")) << logg.toStdString();
    EXPECT_TRUE(logg.contains("Modul: frmBackup\r\nProsedyre: General_LesUtelat\r\n")) << logg.toStdString();
}

TEST_F(UtelatListe, ReloadingNeverDuplicatesAnEntry)
{
    skrivUtelatfil("\"tmp\"\r\n\"bak\"\r\n");
    sikra::UtelatListe liste;
    liste.LesUtelat();
    // The second load must replace the entries of the first; appending would give four.
    liste.LesUtelat();
    EXPECT_EQ(liste.Oppforinger(), QStringList({"tmp", "bak"}));
}

TEST_F(UtelatListe, SavingRewritesTheFileAndTakesTheEntries)
{
    skrivUtelatfil("\"tmp\"\r\n");
    sikra::UtelatListe liste;
    liste.LesUtelat();
    ScopedDialogAnswerer svar;
    // The new entries replace "tmp" instead of joining it, and they keep the given order and the
    // dot of ".jpg".
    EXPECT_TRUE(liste.LagreUtelat({"exe", ".jpg", "bak"}));
    EXPECT_EQ(utelatfil(), "\"exe\"\r\n\".jpg\"\r\n\"bak\"\r\n");
    EXPECT_EQ(liste.Oppforinger(), QStringList({"exe", ".jpg", "bak"}));

    // Saving no entries leaves a file of zero bytes; the file is not deleted.
    EXPECT_TRUE(liste.LagreUtelat({}));
    EXPECT_EQ(utelatfil(), "");
    EXPECT_TRUE(QFile::exists(sikra::BackupUtelatFil()));
    EXPECT_TRUE(liste.Oppforinger().isEmpty());
    EXPECT_TRUE(svar->questions().isEmpty());
}

TEST_F(UtelatListe, EntryTheFileCannotHoldIsLeftOutAndTold)
{
    sikra::UtelatListe liste;
    ScopedDialogAnswerer svar;
    // An entry is written between quotes, so a quote inside it would end it early when read back.
    // Such an entry is dropped, yet the save counts as successful.
    EXPECT_TRUE(liste.LagreUtelat({"exe", "a\"b", "bak"}));
    EXPECT_EQ(utelatfil(), "\"exe\"\r\n\"bak\"\r\n");
    EXPECT_EQ(liste.Oppforinger(), QStringList({"exe", "bak"}));
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_TRUE(svar->questions()[0].text.endsWith("\r\na\"b")) << svar->questions()[0].text.toStdString();
    EXPECT_EQ(svar->questions()[0].title, "Backup");
}

TEST_F(UtelatListe, FailedSaveIsToldAndKeepsFileAndList)
{
    skrivUtelatfil("\"tmp\"\r\n");
    sikra::UtelatListe liste;
    liste.LesUtelat();
    // The folder is read-only just for this callback; the file is compared after it.
    testing_support::WithReadOnlyFolder(platform::DataFolder(), [&] {
        ScopedDialogAnswerer svar;
        EXPECT_FALSE(liste.LagreUtelat({"tmp", "exe"}));
        ASSERT_EQ(svar->questions().size(), 1);
        EXPECT_EQ(svar->questions()[0].style, platform::vbExclamation);
        EXPECT_TRUE(
            svar->questions()[0].text.startsWith("Kunne ikke lagre filen " + sikra::BackupUtelatFil()));
    });
    EXPECT_EQ(utelatfil(), "\"tmp\"\r\n");
    // The list in memory must not take the new entries when the write failed, or it would differ
    // from the file.
    EXPECT_EQ(liste.Oppforinger(), QStringList{"tmp"});
}

TEST_F(UtelatListe, AnEmptyEntryExcludesTheFilesWithoutAnExtension)
{
    skrivUtelatfil("\"tmp\"\r\n\"\"\r\n");
    sikra::UtelatListe liste;
    liste.LesUtelat();
    // No dot in the file name, or nothing after the last one, counts as an empty extension. The
    // dot in "/a.d/" belongs to the folder, and ".skjult.txt" has the extension txt.
    const struct {
        const char* fil;
        bool utelatt;
    } tilfeller[] = {
        {"/a/Makefile", true}, {"/a/x.tmp", true},  {"/a.d/LESMEG", true},
        {"/a/punkt.", true},   {"/a/x.txt", false}, {"/a/.skjult.txt", false},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(liste.ErUtelatt(t.fil), t.utelatt) << t.fil;
    ScopedDialogAnswerer svar;
    ASSERT_TRUE(liste.LagreUtelat(liste.Oppforinger()));
    EXPECT_EQ(utelatfil(), "\"tmp\"\r\n\"\"\r\n") << "the empty entry survives a save";
}

TEST_F(UtelatListe, FileIsExcludedWhenItsLowerCaseExtensionIsAnEntry)
{
    skrivUtelatfil("\"exe\"\r\n\"TMP\"\r\n\".jpg\"\r\n\"*.bak\"\r\n");
    sikra::UtelatListe liste;
    liste.LesUtelat();
    // Case matters on neither side: PROG.EXE meets "exe" and x.tmp meets "TMP". The extension is
    // compared without its dot, so ".jpg" and "*.bak" match nothing, and arkiv.exe.gz counts as
    // gz.
    const struct {
        const char* fil;
        bool utelatt;
    } tilfeller[] = {
        {"/a/prog.exe", true},  {"/a/PROG.EXE", true}, {"/a/x.tmp", true}, {"/a/bilde.jpg", false},
        {"/a/kopi.bak", false}, {"/a.exe/les", false}, {"/a/exe", false},  {"/a/arkiv.exe.gz", false},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(liste.ErUtelatt(t.fil), t.utelatt) << t.fil;
}

TEST(UtelatListeDialog, TilfoyTakesTheTrimmedLowerCaseTextOnce)
{
    const QStringList liste = {"exe", "tmp"};
    // KanTilfoye looks only for text that is not blank, while NyOppforing also looks in the list.
    // "  EXE  " may therefore be added, but gives an empty string because "exe" is already there.
    const struct {
        const char* tekst;
        bool kanTilfoye;
        const char* ny;
    } tilfeller[] = {
        {"  EXE  ", true, ""}, {" Bak ", true, "bak"}, {"Exe", true, ""},        {"   ", false, ""},
        {"", false, ""},       {".jpg", true, ".jpg"}, {"*.Log", true, "*.log"},
    };
    for (const auto& t : tilfeller) {
        EXPECT_EQ(sikra::KanTilfoye(t.tekst), t.kanTilfoye) << t.tekst;
        EXPECT_EQ(sikra::NyOppforing(t.tekst, liste), t.ny) << t.tekst;
    }
    EXPECT_EQ(sikra::NyOppforing(" EXE ", {}), "exe");
}

} // namespace
