/*
 * Checks how an error logger turns one reported error into two outputs: a CR LF record added to a
 * log file, and a message box that repeats the error and says where the record went. A variant
 * holds what differs between programs, such as folder, log name, heading and version, and
 * registrer writes the record and shows the box. Tests that call registrer first put a
 * ScopedDialogAnswerer in place, which answers the box and keeps its text for questions(). Files
 * live under a temporary home and are read back for comparison.
 */
#include "platform/text/Feillogg.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <gtest/gtest.h>

using platform::FeilloggVariant;
using platform::ScopedDialogAnswerer;

namespace {

// The fixture shares its name with the class under test. Inside a test body a bare Feillogg is
// this fixture, so the logger is written platform::Feillogg throughout.
class Feillogg : public testing_support::TempHome {
protected:
    // Makes the folder as well as naming it. Tests call it several times and get the same path,
    // since mkpath also succeeds when the folder is already there.
    QString logFolder() const
    {
        const QString folder = root() + "/logg";
        QDir().mkpath(folder);
        return folder;
    }

    // Decodes the log as UTF-8, so the "på" of a heading compares equal only if the logger wrote
    // it in that encoding.
    static QString fileText(const QString& file) { return QString::fromUtf8(readFile(file)); }

    // The date in a written heading, checked to lie within the call, so the rest of the
    // record can be compared byte for byte.
    static QString headingDate(const QString& text, const QDateTime& before, const QDateTime& after)
    {
        // The date starts right after this prefix and takes 19 characters: 10 for dd.MM.yyyy, one
        // blank and 8 for HH:mm:ss. The checks are EXPECT because a gtest ASSERT cannot be used in
        // a function that returns a value.
        const QString prefix = QStringLiteral("*** Feil registrert ");
        EXPECT_TRUE(text.startsWith(prefix)) << text.toStdString();
        const QString date = text.mid(prefix.size(), 19);
        const QDateTime when = QDateTime::fromString(date, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        EXPECT_TRUE(when.isValid()) << date.toStdString();
        // Compared in whole seconds because the heading has no milliseconds. A call begun at
        // 12:00:00.700 writes 12:00:00, which would count as too early if milliseconds were
        // compared.
        EXPECT_GE(when.toSecsSinceEpoch(), before.toSecsSinceEpoch());
        EXPECT_LE(when.toSecsSinceEpoch(), after.toSecsSinceEpoch());
        return date;
    }
};

// One program's variant with the texts expected of it, spelled out by hand rather than built from
// the variant, so a changed wording or blank in the logger shows up as a difference.
struct VariantCase {
    const char* name;
    FeilloggVariant variant;
    const char* logName;
    QString heading; // "%1" stands for the date
    // A fixed length for each program, not the length of the heading above it: with the values
    // used here the Brisna heading has 64 characters over 69 hyphens, the Ulvar heading 59 over
    // 60.
    int hyphens;
    // Set when the record and the box carry an extra line from SystemName after the procedure.
    bool systemNameLine;
    QString boxTitle;
    QString boxLogLines; // from "Feilmeldingene" up to the support line
};

// Closes the box text when the log was written. It has no line break at its end, so the text
// before it must bring its own.
const QString SupportLines = QStringLiteral("Det hadde vært fint om du vil sende filen til\r\n"
                                            "e-post adressen, [support@brisna.example].\r\n"
                                            "På denne måten kan evt. feil utbedres.");

// The folder goes into each variant and also into four of the expected box texts, which name the
// path. The other three say in fixed words where the log lies, whatever folder they were given.
// Version 2.3.42 is the same for all, so differences in the results come from the variants.
QList<VariantCase> Variants(const QString& folder)
{
    // Stands for the number of starts; the two variants that take it show it in brackets after the
    // version, here as (7).
    const auto count = [] { return qint64(7); };
    const QString title = QStringLiteral("En feil har oppstått. Programversion: 2.3.0042");
    // The two control variants put a blank before a one-digit major and minor number, giving " 2.
    // 3.0042" where the other titles give "2.3.0042". The revision is filled to four digits in
    // both.
    const QString controlTitle = QStringLiteral("En feil har oppstått. Programversion:  2. 3.0042");
    const QString folderLines = QStringLiteral("denne ligger i mappen ") + folder + QStringLiteral(".\r\n");
    return {
        {"Brisna", platform::BrisnaVariant(folder, 2, 3, 42, count), "ERROR_Brisna.txt",
         QStringLiteral("*** Feil registrert %1 på Brisna 2.3.42 (7) ***"), 69, true, title,
         QStringLiteral("Feilmeldingene over er kopiert til filen ERROR_Brisna.txt,\r\n") + folderLines},
        {"Sikra", platform::SikraVariant(folder, 2, 3, 42), "Error_Backup.txt",
         QStringLiteral("*** Feil registrert %1 på Backup 2.3.42 ***"), 60, false, title,
         QStringLiteral("Feilmeldingene over er kopiert til filen \\Error_Backup.txt,\r\n"
                        "denne ligger i mappen til Brisna.\r\n")},
        {"Ulvar", platform::UlvarVariant(folder, 2, 3, 42), "Error_Ulvar.txt",
         QStringLiteral("*** Feil registrert %1 på Ulvar 2.3.42 ***"), 60, false, title,
         QStringLiteral("Feilmeldingene over er kopiert til filen Error_Ulvar.txt,\r\n"
                        "denne ligger i katalogen til Brisna.\r\n")},
        {"Rondel", platform::RondelVariant(folder, 2, 3, 42), "Error_Rondel.txt",
         QStringLiteral("*** Feil registrert %1 på Rondel 2.3.42 ***"), 63, false, title,
         QStringLiteral("Feilmeldingene over er kopiert til filen Error_Rondel.txt,\r\n"
                        "denne ligger i katalogen til Brisna.\r\n")},
        {"Scan", platform::ScanVariant(folder, 2, 3, 42, count), "ERROR_Scan.txt",
         QStringLiteral("*** Feil registrert %1 på Scan 2.3.42 (7) ***"), 69, false, title,
         QStringLiteral("Feilmeldingene over er kopiert til filen ERROR_Scan.txt,\r\n") + folderLines},
        {"zqFileList", platform::ZqFileListVariant(folder, QStringLiteral("Backup"), 2, 3, 42),
         "ERROR_zqFileList.txt", QStringLiteral("*** Feil registrert %1 på Backup 2.3.42 ***"), 60, false,
         controlTitle,
         QStringLiteral("Feilmeldingene over er kopiert til filen ERROR_zqFileList.txt,\r\n") +
             folderLines},
        {"zqTree", platform::ZqTreeVariant(folder, QStringLiteral("Ulvar"), 2, 3, 42), "ERROR_zqTree.txt",
         QStringLiteral("*** Feil registrert %1 på Ulvar 2.3.42 ***"), 60, false, controlTitle,
         QStringLiteral("Feilmeldingene over er kopiert til filen ERROR_zqTree.txt,\r\n") +
             folderLines},
    };
}

} // namespace

// Sends the same error through each variant and compares the whole file and the whole box text, so
// a single changed blank or line break fails. The log names all differ, so the variants can share
// one folder and each file still holds one record.
TEST_F(Feillogg, EachProgramWritesItsOwnBlock)
{
    for (const VariantCase& c : Variants(logFolder())) {
        SCOPED_TRACE(c.name);
        // Made anew in each turn, so questions() holds just this variant's box and the count of
        // one below stays right.
        ScopedDialogAnswerer answers;
        answers->answerMessage(platform::vbOK);
        // Taken on both sides of the call; headingDate needs them to check the clock time that
        // registrer put in the heading.
        const QDateTime before = QDateTime::currentDateTime();
        platform::Feillogg(c.variant).registrer("frmBrisna", "General_FyllListe", 53, "File not found");
        const QDateTime after = QDateTime::currentDateTime();

        const QString written = fileText(logFolder() + '/' + c.logName);
        const QString systemLine = c.systemNameLine ? platform::SystemName() + "\r\n" : QString();
        // The date is taken out of the file, checked, and put back into the expected heading,
        // after which the record can be compared as a whole. The two line breaks at the end make
        // the two empty lines that separate records.
        const QString expected = c.heading.arg(headingDate(written, before, after)) + "\r\n" +
                                 QString(c.hyphens, '-') + "\r\n" +
                                 "Feil nr: 53\r\n"
                                 "Beskrivelse: File not found\r\n"
                                 "Modul: frmBrisna\r\n"
                                 "Prosedyre: General_FyllListe\r\n" +
                                 systemLine + "\r\n\r\n";
        EXPECT_EQ(written, expected);

        // Must be ASSERT: first() on an empty list is undefined, so the test has to stop here if
        // no box was shown.
        ASSERT_EQ(answers->questions().size(), 1);
        const platform::DialogQuestion& box = answers->questions().first();
        EXPECT_EQ(box.kind, platform::DialogQuestion::Message);
        EXPECT_EQ(box.style, platform::vbCritical + platform::vbOKOnly);
        EXPECT_EQ(box.title, c.boxTitle);
        // The box and the file are laid out differently. The box has an empty line after the
        // description, and where there is a system name it is followed by two bare LF; elsewhere
        // one CR LF makes the empty line.
        const QString afterProcedure =
            c.systemNameLine ? platform::SystemName() + "\n\n" : QStringLiteral("\r\n");
        EXPECT_EQ(box.text, QStringLiteral("Feil nr: 53\r\n"
                                           "Beskrivelse: File not found\r\n"
                                           "\r\n"
                                           "Modul: frmBrisna\r\n"
                                           "Prosedyre: General_FyllListe\r\n") +
                                afterProcedure + c.boxLogLines + SupportLines);
    }
}

// One logger writes twice to the same file, and the second record must start after two empty lines
// without touching the first.
TEST_F(Feillogg, TwoErrorsAppendTwoRecordsSeparatedByTwoEmptyLines)
{
    ScopedDialogAnswerer answers;
    const platform::Feillogg logg(platform::SikraVariant(logFolder(), 1, 0, 3));
    logg.registrer("modBackup", "General_StiUtenFilnavn", 5, "Invalid procedure call or argument");
    logg.registrer("frmBackup", "zqbStart_Click", 61, "Disk full");

    const QString text = fileText(logFolder() + "/Error_Backup.txt");
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 17); // two records of eight lines and the empty rest after the last CR LF
    EXPECT_TRUE(lines[0].startsWith("*** Feil registrert "));
    EXPECT_EQ(lines[2], "Feil nr: 5");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");
    EXPECT_TRUE(lines[8].startsWith("*** Feil registrert "));
    EXPECT_EQ(lines[10], "Feil nr: 61");
    EXPECT_EQ(lines[13], "Prosedyre: zqbStart_Click");
    EXPECT_EQ(answers->questions().size(), 2);
}

// Text already in the log must stay, with the new record directly behind it.
TEST_F(Feillogg, AppendsToTheLogThatIsThere)
{
    ScopedDialogAnswerer answers;
    const QString file = writeFile("logg/ERROR_Brisna.txt", "tidligere\r\n");
    platform::Feillogg(platform::BrisnaVariant(logFolder(), 1, 0, 0, {}))
        .registrer("frmBrisna", "Form_Load", 5, "x");
    EXPECT_TRUE(readFile(file).startsWith("tidligere\r\n*** Feil registrert "));
}

// The byte F8 alone is not valid UTF-8, so this folder's name survives only if the logger opens
// the path through the same coding that DecodeFileName uses. Any other conversion would miss the
// existing log.
TEST_F(Feillogg, ALogInAFolderWhoseNameIsNotUtf8IsWrittenThere)
{
    ScopedDialogAnswerer answers;
    const QString folder = root() + "/" + platform::DecodeFileName("m\xf8");
    platform::MakeFolder(folder);
    const QString file = writeFile(platform::DecodeFileName("m\xf8") + "/Error_Rondel.txt", "tidligere\r\n");
    // The name also stands in the error description. There it must appear as DisplayName gives it,
    // not in the decoded form used for opening files.
    const QString name = folder + "/" + platform::DecodeFileName("bl\xe5.mp3");

    platform::Feillogg(platform::RondelVariant(folder, 1, 0, 0))
        .registrer("modSpill", "Spill", 53, name, false);

    const QString text = fileText(file);
    EXPECT_TRUE(text.startsWith("tidligere\r\n*** Feil registrert ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Beskrivelse: " + platform::DisplayName(name) + "\r\n")) << text.toStdString();
    // A log written under a differently spelled name in the same folder would make this two.
    EXPECT_EQ(platform::ReadFolder(folder).size(), 1);
}

// Two levels are missing, the folder with the Latin-1 name and Data below it, and both must be
// made before the log can be opened. The box must then report the log as written.
TEST_F(Feillogg, MissingFolderIsMadeAndTheLogWritten)
{
    ScopedDialogAnswerer answers;
    // Below a folder whose name is Latin-1 bytes, as an old disk brings it.
    const QString missing = root() + "/" + platform::DecodeFileName("m\xf8") + "/Data";
    platform::Feillogg(platform::BrisnaVariant(missing, 1, 0, 0, [] {
        return qint64(1);
    })).registrer("frmBrisna", "tmrOppdater", 71, "Device unavailable");
    EXPECT_TRUE(QString::fromUtf8(platform::ReadWholeFile(missing + "/ERROR_Brisna.txt"))
                    .contains("Prosedyre: tmrOppdater\r\n"));
    ASSERT_EQ(answers->questions().size(), 1);
    EXPECT_TRUE(answers->questions().first().text.startsWith("Feil nr: 71\r\n"));
    EXPECT_TRUE(answers->questions().first().text.contains("er kopiert til filen ERROR_Brisna.txt,"));
}

// A box that claimed a log nobody can find would send the user looking for nothing.
TEST_F(Feillogg, LogThatCannotBeWrittenIsPassedOverAndTheBoxSaysSo)
{
    struct Case {
        const char* name;
        FeilloggVariant variant;
        const char* logName;
    };
    // One variant that names the folder path in its box and one that uses fixed words, since both
    // kinds of location line have to disappear when writing fails.
    const QList<Case> cases{
        {"Brisna", platform::BrisnaVariant(logFolder(), 1, 0, 0, {}), "ERROR_Brisna.txt"},
        {"Ulvar", platform::UlvarVariant(logFolder(), 1, 0, 0), "Error_Ulvar.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDialogAnswerer answers;
        // A folder where the log file should be: it cannot be opened for writing.
        const QString logPath = logFolder() + '/' + c.logName;
        // mkpath makes a folder with the log's own name. That makes opening fail whatever rights
        // the test runs with, which taking away write permission would not do for root.
        QDir().mkpath(logPath);
        // The logger runs while another error is being handled, so its own failure must end in the
        // box and not in an exception.
        EXPECT_NO_THROW(platform::Feillogg(c.variant).registrer("mod1", "x", 5, "y"));
        EXPECT_TRUE(QFileInfo(logPath).isDir());
        ASSERT_EQ(answers->questions().size(), 1);
        const QString text = answers->questions().first().text;
        EXPECT_FALSE(text.contains("er kopiert til filen")) << text.toStdString();
        EXPECT_FALSE(text.contains("denne ligger i")) << text.toStdString();
        // The failure wording replaces the location lines and also changes the request: the user
        // is asked to send the messages ("dem") instead of the file.
        EXPECT_TRUE(text.contains(QStringLiteral("Feilmeldingene over kunne ikke skrives til filen ") +
                                  c.logName +
                                  ".\r\nDet hadde vært fint om du vil sende dem til\r\n"
                                  "e-post adressen, [support@brisna.example].\r\n"))
            << text.toStdString();
    }
}

// Here the folder itself cannot be made, because a path component is an ordinary file. The outcome
// must be the same box as for an unwritable log, and the blocking file must keep its content.
TEST_F(Feillogg, LogInAFolderThatCannotBeMadeIsPassedOver)
{
    ScopedDialogAnswerer answers;
    // A file where the log's folder should be.
    const QString blocked = writeFile("blokkert", "x");
    platform::Feillogg(platform::BrisnaVariant(blocked + "/Data", 1, 0, 0, {}))
        .registrer("frmBrisna", "Form_Load", 5, "x");
    EXPECT_EQ(readFile(blocked), "x");
    ASSERT_EQ(answers->questions().size(), 1);
    EXPECT_TRUE(answers->questions().first().text.contains("kunne ikke skrives til filen ERROR_Brisna.txt."));
}

// Four digits is a least width: 42 becomes 0042 in the title, while 12345 keeps its five digits.
// The heading in the log shows the bare 42.
TEST_F(Feillogg, RevisionIsPaddedInTheBoxTitleOnly)
{
    const platform::Feillogg logg(platform::UlvarVariant(logFolder(), 1, 0, 42));
    EXPECT_EQ(logg.boxTitle(), "En feil har oppstått. Programversion: 1.0.0042");
    // Passing the time to block fixes the heading, so it can be compared without headingDate.
    const QDateTime when(QDate(2026, 12, 13), QTime(18, 34, 1));
    EXPECT_TRUE(logg.block("mod1", "p", 1, "d", when)
                    .startsWith("*** Feil registrert 13.12.2026 18:34:01 på Ulvar 1.0.42 ***\r\n"));
    EXPECT_EQ(platform::Feillogg(platform::UlvarVariant(logFolder(), 1, 0, 12345)).boxTitle(),
              "En feil har oppstått. Programversion: 1.0.12345");
}

// The lambda holds a reference to starts, so raising it to 12 between the calls shows whether the
// logger asks again for each record or keeps the number from its construction.
TEST_F(Feillogg, StartCountIsReadAtTheMomentOfLogging)
{
    ScopedDialogAnswerer answers;
    qint64 starts = 0;
    const platform::Feillogg logg(
        platform::BrisnaVariant(logFolder(), 1, 0, 0, [&starts] { return starts; }));
    logg.registrer("frmBrisna", "a", 1, "x");
    starts = 12;
    logg.registrer("frmBrisna", "b", 1, "x");

    const QStringList lines = fileText(logFolder() + "/ERROR_Brisna.txt").split("\r\n");
    EXPECT_TRUE(lines[0].endsWith(" på Brisna 1.0.0 (0) ***"));
    // Index 9, not 8 as in a log without system name: this variant's record has nine lines.
    EXPECT_TRUE(lines[9].endsWith(" på Brisna 1.0.0 (12) ***"));
}

TEST_F(Feillogg, StartCountThatCannotBeReadCountsAsZero)
{
    // A counter that throws must not cost the user the error record. The return type is written
    // out because a lambda that only throws would otherwise return void and not fit as a counter.
    const platform::Feillogg logg(
        platform::ScanVariant(logFolder(), 1, 0, 0, []() -> qint64 { throw std::runtime_error("x"); }));
    EXPECT_TRUE(logg.block("frmMain", "General_Scan", 1, "x")
                    .split("\r\n")
                    .first()
                    .endsWith(" på Scan 1.0.0 (0) ***"));
}

// Line breaks within the description are not brought to CR LF: the bare LF after "linje en" stays
// bare. Such a record has more lines than usual, so line positions cannot be relied on when
// reading a log.
TEST_F(Feillogg, ErrorTextWithLineBreaksIsWrittenAsItComes)
{
    ScopedDialogAnswerer answers;
    platform::Feillogg(platform::RondelVariant(logFolder(), 1, 0, 0))
        .registrer("frmCD", "p", 5, "linje en\nlinje to\r\nslutt");
    EXPECT_TRUE(readFile(logFolder() + "/Error_Rondel.txt")
                    .contains("\r\nBeskrivelse: linje en\nlinje to\r\nslutt\r\nModul: frmCD\r\n"));
}

// The box can be left out in two ways: for one call, with false as the last argument, or for a
// whole variant, with showBox set to false before the logger is built. The log is written in both
// cases.
TEST_F(Feillogg, SilentLogsWriteWithoutAsking)
{
    ScopedDialogAnswerer answers;
    const platform::Feillogg tree(platform::ZqTreeVariant(logFolder(), "Brisna", 1, 0, 0));
    tree.registrer("zqTree", "tmr1", 5, "x", false);
    FeilloggVariant silent = platform::ZqFileListVariant(logFolder(), "Brisna", 1, 0, 0);
    silent.showBox = false;
    platform::Feillogg(silent).registrer("zqFileList", "General_zSjekkListe", 5, "x");

    EXPECT_TRUE(QFileInfo::exists(logFolder() + "/ERROR_zqTree.txt"));
    EXPECT_TRUE(QFileInfo::exists(logFolder() + "/ERROR_zqFileList.txt"));
    EXPECT_TRUE(answers->questions().isEmpty());
}

// The record gives the system name a line of its own, so a line break inside the name would shift
// every line after it.
TEST(SystemName, IsOneLineWithTheKernelVersion)
{
    const QString name = platform::SystemName();
    EXPECT_TRUE(name.contains(QSysInfo::kernelVersion())) << name.toStdString();
    EXPECT_FALSE(name.contains('\n'));
    EXPECT_FALSE(name.contains('"'));
}
