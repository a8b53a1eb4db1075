// Plain-copy backups run through the backup window: what reaches the target, the archive
// marks, the run log, the questions and the report.

#include "platform/files/PathCodec.h"
#include "sikra/tests/Backuphjelp.h"

#include "sikra/BackupLogg.h"
#include "sikra/Kopierere.h"

#include "controls/zqShadeBox.h"
#include "platform/files/Volumes.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::vbNo;
using platform::vbOK;
using platform::vbYes;
using sikra_test::Finn;
using sikra_test::ScopedKrokSvarer;
using sikra_test::SeLoggen;

// A run of the template "Mal" in a process of its own, answered Yes to the start, whose files
// may not grow beyond the bytes given: the system ends it in the middle of the first copy that
// would, as a kill does, with none of its own clean-up run.
const bool kDreptKopi =
    platform_tests::RegisterChildJob("drept-kopi", [](const QStringList& argumenter, QFile& rapport) {
        // SIGXFSZ ends a process with a core dump by default. A core limit of zero keeps that file
        // from being written when the job is ended on purpose.
        const rlimit ingenKjerne{0, 0};
        ::setrlimit(RLIMIT_CORE, &ingenKjerne);
        // An ignored signal stays ignored in a child process. Were SIGXFSZ ignored here, the write
        // would fail with an error instead, and the run would go on as on a full disk rather than
        // end at once.
        std::signal(SIGXFSZ, SIG_DFL);
        const auto vindu = sikra_test::ApneMal(QStringLiteral("Mal"));
        ScopedKrokSvarer svar;
        // The Yes starts the run. The No is for the report at the end and is used only if the run
        // outlives the limit.
        svar->answerMessage(vbYes).answerMessage(vbNo);
        rlimit grense{};
        ::getrlimit(RLIMIT_FSIZE, &grense);
        // Only the soft limit is set, and only once the window is open, so that just the run is
        // under it. The test passes 1 << 20, which is 1048576 bytes. An argument that is missing
        // or no number becomes 0, and then no file could grow at all.
        grense.rlim_cur = argumenter.value(0).toULongLong();
        ::setrlimit(RLIMIT_FSIZE, &grense);
        vindu->zqbStart_Click();
        // Reached only when the run was not ended by the signal. The parent takes the absence of
        // this line as proof that the kill happened.
        rapport.write("ferdig\n");
        return 0;
    });

// Holds what the tests of plain copies share: the text the log must have after one run, and a run
// with the usual two answers. Tests that need other answers, or must act while a message is shown,
// set up a ScopedKrokSvarer themselves.
class Kopi : public sikra_test::Backuptest {
protected:
    // The block of a single run of "Mal" with all files, or only new and changed ones.
    static QString blokk(const QString& kilde, const QString& mottaker, bool endrede,
                         const QStringList& kopierte, const QString& slutt)
    {
        // The number of files is taken from the list of copied ones. A log that counts more files
        // than were copied needs that line changed by the caller, as the test of the unreadable
        // file does. Times stand as <tid>, to match what loggUtenTid gives, and both folders get
        // the slash the log ends them with.
        QString tekst = "Backup mal: \t\tMal\r\nBackup type: \t\t" +
                        QString(endrede ? "Bare nye og endrede filer" : "Alle filer") + "\r\nKilde: \t\t\t" +
                        kilde + "/\r\nInkl. undermapper: \tJa\r\nDestinasjon: \t\t" + mottaker +
                        "/\r\nTil zipfil: \t\tNei\r\nAntall filer: \t\t" + QString::number(kopierte.size()) +
                        "\r\nStartet: \t\t<tid>\r\n";
        for (const QString& fil : kopierte)
            tekst += "  " + fil + "\r\n";
        // What slutt holds comes after the files and before the closing row of stars, so sections
        // on files left out must be passed in it. The first line break ends the row of stars and
        // the other four make blank lines.
        return tekst + slutt + QString(49, u'*') + "\r\n\r\n\r\n\r\n\r\n";
    }

    // A run of the shown template answered Yes to the start and No to the log.
    static QStringList kjor(sikra::frmBackup& vindu)
    {
        // The answers last for this run only, so nothing is left over for a next one. The texts
        // come back in the order they were shown: the first is the question to start, the last the
        // report on how it went.
        ScopedKrokSvarer svar;
        svar->answerMessage(vbYes).answerMessage(vbNo);
        vindu.zqbStart_Click();
        return svar.tekster();
    }
};

// Follows one full run from the files to all it leaves: the copies with their times, the cleared
// marks, the log block, and the time of the run in the window, the log and the template file.
TEST_F(Kopi, AllFilesCopiesTheTreeClearsTheMarksAndLogsEachFile)
{
    skriv("a.txt", "alfa");
    skriv(".skjult", "h");
    skriv("under/dypere/b.txt", QByteArray(3000, 'b'));
    {
        // The time can only be set through an open file, and the block closes it again before the
        // run reads it. The old date tells a kept time from the time of copying.
        QFile fil(kilde() + "/a.txt");
        ASSERT_TRUE(fil.open(QIODevice::ReadWrite));
        fil.setFileTime(QDateTime(QDate(2020, 5, 6), QTime(7, 8)), QFileDevice::FileModificationTime);
    }
    skrivMaler({{"Mal"}});
    const auto vindu = apne("Mal");

    const QStringList sporsmal = kjor(*vindu);

    const QStringList filer = listet(*vindu);
    ASSERT_EQ(filer.size(), 3);
    EXPECT_EQ(sporsmal,
              (QStringList{"Fant 3 fil(er) som det bør tas backup av.\nVil du starte sikkerhetskopiering nå?",
                           "Backup fullført." + SeLoggen}));
    EXPECT_EQ(filerUnder(kopi()), (QStringList{".skjult", "a.txt", "under/dypere/b.txt"}));
    EXPECT_EQ(readFile(kopi() + "/under/dypere/b.txt"), QByteArray(3000, 'b'));
    EXPECT_EQ(QFileInfo(kopi() + "/a.txt").lastModified(), QDateTime(QDate(2020, 5, 6), QTime(7, 8)));
    // The marks are cleared on the source files, not on the copies. A later run of only new and
    // changed files goes by them.
    for (const QString& fil : filer)
        EXPECT_FALSE(platform::HasArchiveMark(fil)) << qPrintable(fil);
    EXPECT_EQ(loggUtenTid(sikra::LoggEnkel),
              blokk(kilde(), mottaker(), false, filer, "Fullført: \t\t<tid>\r\n"));
    // The comparison above has the times taken out, so the real one is checked here: the box, the
    // log and the template file must all hold the same text.
    const QString sistKjort = Finn<QLineEdit>(*vindu, "txtSistKjort")->text();
    EXPECT_TRUE(logg(sikra::LoggEnkel).contains("Fullført: \t\t" + sistKjort + "\r\n"));
    EXPECT_TRUE(QString::fromUtf8(readFile(sikra::BackupMalFil())).contains(sistKjort));
    EXPECT_EQ(Finn<zqShadeBox>(*vindu, "shbStatus")->Text(), "Sikkerhetskopiering fullført. ");
    EXPECT_TRUE(apnet().isEmpty()) << "No to the log shows nothing";
}

// Three runs of one template: the first takes both files, the second finds nothing, and the third
// takes one changed and one new file.
TEST_F(Kopi, ChangedOnlyTakesWhatWasWrittenSinceTheLastBackup)
{
    skriv("a.txt", "alfa");
    skriv("b.txt", "beta");
    skrivMaler({{"Mal", true}});
    const auto vindu = apne("Mal");
    kjor(*vindu);
    // Kept to show that the run that finds nothing leaves the log as it was, byte for byte.
    const QByteArray forsteLogg = readFile(sikra::DataMappe() + "/" + sikra::LoggEnkel);

    {
        // No answers are given, as the run is to end with a notice before it gets to the question
        // whether to start.
        ScopedKrokSvarer svar;
        vindu->zqbStart_Click();
        EXPECT_EQ(svar.tekster(), QStringList{"Fant ingen nye eller endrede filer i den valgte mappen."});
        EXPECT_EQ(svar->questions().constFirst().style, platform::vbInformation);
    }
    EXPECT_EQ(readFile(sikra::DataMappe() + "/" + sikra::LoggEnkel), forsteLogg)
        << "nothing run, nothing logged";

    // Writing b.txt again sets its mark and c.txt is new, while a.txt still has its mark cleared
    // by the first run. The list therefore holds two files, not three.
    skriv("b.txt", "beta, endret");
    skriv("c.txt", "ny");
    kjor(*vindu);
    EXPECT_EQ(listet(*vindu), (QStringList{kilde() + "/b.txt", kilde() + "/c.txt"}));
    EXPECT_EQ(readFile(kopi() + "/b.txt"), "beta, endret");
    // The whole log equals a single block, so this log holds the last run only and is replaced by
    // each run that copies something.
    EXPECT_EQ(loggUtenTid(sikra::LoggEnkel),
              blokk(kilde(), mottaker(), true, listet(*vindu), "Fullført: \t\t<tid>\r\n"));
}

TEST_F(Kopi, ExcludedTypesAndSubfoldersFollowTheTemplate)
{
    skriv("a.txt", "a");
    // The type is left out as "tmp" below, so this name also shows that upper and lower case count
    // as the same.
    skriv("Logg.TMP", "x");
    skriv("under/b.tmp", "x");
    skriv("under/c.txt", "c");
    QFile utelat(sikra::BackupUtelatFil());
    ASSERT_TRUE(utelat.open(QIODevice::WriteOnly));
    utelat.write("\"tmp\"\r\n");
    utelat.close();
    // The last value decides on subfolders: with it under/c.txt is copied, without it only a.txt.
    // Both templates take all files, so the marks cleared by the first run do not keep a.txt out
    // of the second.
    skrivMaler({{"Med", false, false, true}, {"Uten", false, false, false}});

    auto vindu = apne("Med");
    kjor(*vindu);
    EXPECT_EQ(filerUnder(kopi()), (QStringList{"a.txt", "under/c.txt"}));

    // The copies of the first run must go, or under/c.txt would still be there and hide whether
    // the second run left it out.
    QDir(kopi()).removeRecursively();
    vindu = apne("Uten");
    kjor(*vindu);
    EXPECT_EQ(filerUnder(kopi()), QStringList{"a.txt"});
}

TEST_F(Kopi, AVolumeRootIsBackedUpUnderTheVolumesName)
{
    skriv("a.txt", "a");
    skriv("under/b.txt", "b");
    // Makes the source folder the root of a volume called Minnepinne, so the backup folder is
    // named after the volume and not after the folder. The model that was there is kept and put
    // back after the run, as it is shared by the whole process.
    auto forrige = platform::VolumeModel::install(std::make_unique<platform::FakeVolumeModel>(
        QList<platform::Volume>{{0, "/", {}, "ext4", platform::DriveType::Fixed},
                                {1, kilde(), "Minnepinne", "vfat", platform::DriveType::Removable}}));
    skrivMaler({{"Mal"}});
    const auto vindu = apne("Mal");
    kjor(*vindu);
    platform::VolumeModel::install(std::move(forrige));

    EXPECT_EQ(filerUnder(mottaker()),
              (QStringList{"Backup av disk Minnepinne/a.txt", "Backup av disk Minnepinne/under/b.txt"}));
}

TEST_F(Kopi, AnUnreadableFileIsListedAsAnAccessErrorAndTheRestIsCopied)
{
    skriv("a.txt", "a");
    const QString ulesbar = skriv("hemmelig.txt", "h");
    skriv("under/b.txt", "b");
    ::chmod(platform::EncodeFileName(ulesbar).constData(), 0);
    skrivMaler({{"Mal"}});
    const auto vindu = apne("Mal");
    QStringList sporsmal;
    {
        // The scope covers the run alone. The expectations below read the files and marks after it
        // has ended.
        const filejob_tests::ScopedPermissionChecks sjekker;
        sporsmal = kjor(*vindu);
    }

    EXPECT_EQ(sporsmal.constLast(),
              "Backup fullført, men en eller flere filer ble ikke kopiert pga. tilgangsfeil," + SeLoggen);
    EXPECT_EQ(filerUnder(kopi()), (QStringList{"a.txt", "under/b.txt"}));
    EXPECT_TRUE(platform::HasArchiveMark(ulesbar)) << "not in the backup, so still new";
    // The list in the window still has the unreadable file, as it was found by the scan. It is
    // taken out here because the log names only copied files in its main part.
    QStringList kopierte = listet(*vindu);
    kopierte.removeAll(ulesbar);
    // The section has a row of 49 dashes on each side of its heading, then one path a line. It
    // comes after the line that says the run was completed, before the stars.
    const QString feil = QString(49, u'-') + "\r\nFiler som ikke ble kopiert pga. tilgangsfeil.\r\n" +
                         QString(49, u'-') + "\r\n" + ulesbar + "\r\n";
    QString forventet = blokk(kilde(), mottaker(), false, kopierte, "Fullført: \t\t<tid>\r\n" + feil);
    // The log counts the files found, not those copied: blokk was given two files and writes 2,
    // while the run found three.
    forventet.replace("Antall filer: \t\t2", "Antall filer: \t\t3");
    EXPECT_EQ(loggUtenTid(sikra::LoggEnkel), forventet);
}

// Between the scan and the copy a folder is swapped for a link to a folder outside the test's,
// and a file is removed: neither is followed or counted an access error, both are listed as
// left out with why, and the rest is copied.
TEST_F(Kopi, AFolderSwappedForALinkAndAVanishedFileAreLeftOutWithTheirReason)
{
    QTemporaryDir utenfor;
    ASSERT_TRUE(utenfor.isValid());
    // The lone byte E6 is not valid UTF-8, so the name must be put together as bytes and then
    // decoded. Joining it as ordinary text would not give the same name on disk.
    const QString hemmelig =
        platform::DecodeFileName(platform::EncodeFileName(utenfor.path()) + "/hemmelig\xe6.txt");
    platform::WriteFileAtomically(hemmelig, "ikke din");
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // split, the d of "dir" would be read as part of the escape.
    const QString etcdir = platform::DecodeFileName(platform::EncodeFileName(kilde()) + "/etc\xe5" "dir");
    const QString borte = skriv("a-borte.txt", "a");
    skriv("b.txt", "b");
    skriv(platform::DecodeFileName("etc\xe5" "dir/hemmelig\xe6.txt"), "eget");
    skriv(platform::DecodeFileName("etc\xe5" "dir/under/c.txt"), "c");
    skrivMaler({{"Mal"}});
    const auto vindu = apne("Mal");

    ScopedKrokSvarer svar;
    // The krok is called with the text of each message. The question that starts with "Fant "
    // comes after the scan and before the first copy, the only moment at which the swap tests what
    // it should; the later messages must not repeat it.
    svar->krok = [&](const QString& tekst) {
        if (!tekst.startsWith("Fant "))
            return;
        platform::RemoveFile(borte);
        // The folder has to be gone before the link is made, as symlink fails when the name is
        // taken.
        filejob_tests::RemoveTree(etcdir);
        ASSERT_EQ(::symlink(platform::EncodeFileName(utenfor.path()).constData(),
                            platform::EncodeFileName(etcdir).constData()),
                  0);
    };
    svar->answerMessage(vbYes).answerMessage(vbNo);
    vindu->zqbStart_Click();

    EXPECT_EQ(filerUnder(kopi()), QStringList{"b.txt"});
    EXPECT_EQ(svar.tekster().constLast(), "Backup fullført." + SeLoggen);
    const QString strek = QString(49, u'-') + "\r\n";
    // The folder is listed once, though two files were found in it, and with its display name
    // since the real one is not valid UTF-8. The vanished file is listed by its own path.
    const QString utelatt = strek + "Utelatt fordi de er endret etter søket.\r\n" + strek + borte +
                            ": finnes ikke lenger\r\n" + platform::DisplayName(etcdir) +
                            ": er ikke lenger en mappe\r\n";
    const QString tekst = logg(sikra::LoggEnkel);
    EXPECT_TRUE(tekst.contains(utelatt)) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains("tilgangsfeil")) << tekst.toStdString();
    // Both the file outside and the folder's own file have this word in their names, so neither
    // was logged as copied or as left out one by one.
    EXPECT_FALSE(tekst.contains("hemmelig")) << tekst.toStdString();
}

// A run killed in the middle of a copy leaves no half file under the file's name, as the file
// is written under a temporary name until it is whole. The next run into the folder removes
// what the killed one left and copies the file whole.
TEST_F(Kopi, AKilledRunLeavesNoHalfFileAndTheNextRunRemovesItsTemporaries)
{
    const QString navn = platform::DecodeFileName("st\xf8r.bin");
    // Eight times the limit of 1 MiB given to the child, so this copy is sure to be cut off, while
    // the one byte of a.txt is far below it.
    const QByteArray stor = filejob_tests::Bytes(qint64(8) << 20, 's');
    skriv("a.txt", "a");
    skriv(navn, stor);
    skrivMaler({{"Mal"}});
    {
        platform_tests::ChildProcess drept("drept-kopi", {QString::number(1 << 20)});
        ASSERT_TRUE(drept.waitForFinished(120000));
        EXPECT_FALSE(drept.reportLines().contains("ferdig")) << "the run was ended in its copy";
    }
    EXPECT_FALSE(platform::PathExists(kopi() + u'/' + navn));
    // Without a partial file here, the later check that none is left would pass without proving
    // anything, so the test stops.
    ASSERT_FALSE(filejob_tests::PartialFiles(kopi()).isEmpty());

    // This run is in the test's own process, where the limit on file size was never set.
    const auto vindu = apne("Mal");
    EXPECT_EQ(kjor(*vindu).constLast(), "Backup fullført." + SeLoggen);

    EXPECT_EQ(filejob_tests::PartialFiles(kopi()), QStringList());
    EXPECT_EQ(filejob_tests::SortedNames(kopi()), (QStringList{"a.txt", navn}));
    EXPECT_EQ(platform::ReadWholeFile(kopi() + u'/' + navn), stor);
}

TEST_F(Kopi, AReadOnlyCopyAtTheTargetIsAnAccessError)
{
    skriv("a.txt", "ny");
    skriv("b.txt", "b");
    writeFile("backup/Backup av kilde/a.txt", "gammel");
    ::chmod(platform::EncodeFileName(kopi() + "/a.txt").constData(), 0444);
    skrivMaler({{"Mal"}});
    const auto vindu = apne("Mal");
    QStringList sporsmal;
    {
        const filejob_tests::ScopedPermissionChecks sjekker;
        sporsmal = kjor(*vindu);
    }
    // Putting a new file in place by a rename needs only a folder that can be written to, whatever
    // the mode of the file replaced. That the old text stays shows that the read-only mode itself
    // is respected.
    EXPECT_EQ(readFile(kopi() + "/a.txt"), "gammel");
    EXPECT_EQ(readFile(kopi() + "/b.txt"), "b");
    EXPECT_TRUE(logg(sikra::LoggEnkel)
                    .contains("tilgangsfeil.\r\n" + QString(49, u'-') + "\r\n" + kilde() + "/a.txt\r\n"));
    EXPECT_TRUE(platform::HasArchiveMark(kilde() + "/a.txt"));
}

TEST_F(Kopi, AnOlderCopyIsReplacedWhole)
{
    skriv("a.txt", "ny tekst");
    // The old text has 26 bytes and the new one 8, so writing over it in place without cutting it
    // would leave 18 old bytes at the end.
    writeFile("backup/Backup av kilde/a.txt", "gammel tekst som er lengre");
    skrivMaler({{"Mal"}});
    const auto vindu = apne("Mal");
    kjor(*vindu);
    EXPECT_EQ(readFile(kopi() + "/a.txt"), "ny tekst");
    EXPECT_TRUE(filejob_tests::PartialFiles(kopi()).isEmpty());
}

// Files larger than the process may write fail as on a full disk.
class FullDisk : public Kopi {
protected:
    void SetUp() override
    {
        Kopi::SetUp();
        skriv("a.txt", "a");
        // 204800 bytes against the limit of 65536 the tests set, so only this file fails. The
        // small files on each side of it in the alphabet fit.
        skriv("stor.bin", QByteArray(200 * 1024, 's'));
        skriv("z.txt", "z");
        skrivMaler({{"Mal"}});
    }
};

TEST_F(FullDisk, OkAfterMakingRoomCopiesTheFileAgain)
{
    const auto vindu = apne("Mal");
    // Held in an optional so that the krok can lift the limit in the middle of the run. It is set
    // after the window is open, so that only the run is under it.
    std::optional<testing_support::FileSizeLimit> grense(std::in_place, 64 * 1024);
    ScopedKrokSvarer svar;
    svar->krok = [&grense](const QString& tekst) {
        if (tekst.startsWith("Mottaker-disken er full"))
            grense.reset();
    };
    // In order: start the run, try the file again, do not show the log. The limit is lifted before
    // the OK takes effect, so the second try succeeds.
    svar->answerMessage(vbYes).answerMessage(vbOK).answerMessage(vbNo);
    vindu->zqbStart_Click();
    // Does nothing if the krok has lifted the limit already. If the message never came, this keeps
    // the limit from affecting the checks.
    grense.reset();

    EXPECT_EQ(svar.tekster().at(1),
              "Mottaker-disken er full,\nsett i ny disk og trykk OK om du vil fortsette.");
    EXPECT_EQ(svar->questions().at(1).style, platform::vbExclamation + platform::vbOKCancel);
    EXPECT_EQ(svar.tekster().constLast(), "Backup fullført." + SeLoggen);
    EXPECT_EQ(readFile(kopi() + "/stor.bin").size(), 200 * 1024);
    EXPECT_FALSE(platform::HasArchiveMark(kilde() + "/stor.bin"));
}

TEST_F(FullDisk, CancelEndsTheRunAsNotCompletedWithoutAHalfFile)
{
    const auto vindu = apne("Mal");
    const QString forSistKjort = Finn<QLineEdit>(*vindu, "txtSistKjort")->text();
    ScopedKrokSvarer svar;
    {
        // The scope ends before the checks, so only the run is under the limit.
        const testing_support::FileSizeLimit grense(64 * 1024);
        svar->answerMessage(vbYes).answerCancel().answerMessage(vbNo);
        vindu->zqbStart_Click();
    }

    EXPECT_EQ(svar.tekster().constLast(), "Backup ble ikke fullført." + SeLoggen);
    EXPECT_EQ(svar->questions().constLast().style, platform::vbExclamation + platform::vbYesNo);
    EXPECT_FALSE(QFile::exists(kopi() + "/stor.bin"));
    EXPECT_TRUE(filejob_tests::PartialFiles(kopi()).isEmpty());
    EXPECT_TRUE(platform::HasArchiveMark(kilde() + "/stor.bin"));
    const QString tekst = logg(sikra::LoggEnkel);
    EXPECT_TRUE(tekst.contains("Ikke fullført: \tMottaker-disken er full, " + kilde() +
                               "/stor.bin ble ikke kopiert.\r\n"))
        << qPrintable(tekst);
    // Upper and lower case count in this search, so the line "Ikke fullført" is not taken for the
    // line of a completed run.
    EXPECT_FALSE(tekst.contains("Fullført: \t\t"));
    EXPECT_EQ(Finn<QLineEdit>(*vindu, "txtSistKjort")->text(), forSistKjort) << "a failed run is no last run";
    EXPECT_EQ(Finn<zqShadeBox>(*vindu, "shbStatus")->Text(), "Sikkerhetskopiering ble ikke fullført.");
}

TEST_F(Kopi, AFolderThatCannotBeMadeEndsTheRunAsNotCompleted)
{
    skriv("a.txt", "a");
    // A plain file has the name the backup folder needs, so the folder cannot be made, whatever
    // rights the test runs with.
    writeFile("backup/Backup av kilde", "en fil der mappen skulle stå");
    skrivMaler({{"Mal"}});
    const auto vindu = apne("Mal");
    const QStringList sporsmal = kjor(*vindu);

    ASSERT_EQ(sporsmal.size(), 3);
    EXPECT_TRUE(
        sporsmal.at(1).startsWith("Får ikke tilgang til å opprette nødvendige mapper på mottaker-disken.\n"));
    EXPECT_EQ(sporsmal.at(2), "Backup ble ikke fullført." + SeLoggen);
    EXPECT_TRUE(
        logg(sikra::LoggEnkel).contains("Ikke fullført: \tFikk ikke opprettet mappen " + kopi() + "/\r\n"));
    EXPECT_TRUE(platform::HasArchiveMark(kilde() + "/a.txt"));
}

TEST_F(Kopi, AnUnexpectedCopyErrorIsLoggedAndEndsTheRunAsNotCompleted)
{
    skriv("a.txt", "a");
    skrivMaler({{"Mal"}});
    const auto vindu = apne("Mal");
    ScopedKrokSvarer svar;
    rlimit gammel{};
    ::getrlimit(RLIMIT_NOFILE, &gammel);
    // No file may be opened during the copy: the error (too many files) is none the copy
    // knows. The error box gives the files back.
    svar->krok = [&gammel](const QString& tekst) {
        // Only the soft limit is lowered, so it can be raised again without special rights. Files
        // already open keep working, but opening another fails. Any later message restores the
        // limit, which the run needs to write its log.
        if (tekst.startsWith("Fant 1 fil(er)")) {
            rlimit ingen = gammel;
            ingen.rlim_cur = 0;
            ::setrlimit(RLIMIT_NOFILE, &ingen);
        } else {
            ::setrlimit(RLIMIT_NOFILE, &gammel);
        }
    };
    svar->answerMessage(vbYes).answerMessage(vbOK).answerMessage(vbNo);
    vindu->zqbStart_Click();
    ::setrlimit(RLIMIT_NOFILE, &gammel);

    ASSERT_EQ(svar.tekster().size(), 3);
    EXPECT_TRUE(svar.tekster().at(1).contains("Prosedyre: General_Kopier"))
        << qPrintable(svar.tekster().at(1));
    EXPECT_EQ(svar.tekster().at(2), "Backup ble ikke fullført." + SeLoggen);
    // 67 is the Visual Basic error number for too many files, here caused by the limit of zero.
    EXPECT_TRUE(logg(sikra::LoggEnkel).contains("Ikke fullført: \tFeil nr. 67"));
    EXPECT_TRUE(platform::HasArchiveMark(kilde() + "/a.txt"));
}

// Enough files that a stop leaves some of them for later.
class Stopp : public Kopi {
protected:
    void SetUp() override
    {
        Kopi::SetUp();
        // The files are spread over seven folders and filled with a letter by number: file 8 is
        // mappe1/fil8.txt with 512 times the letter i.
        for (int i = 0; i < 300; ++i)
            skriv(QStringLiteral("mappe%1/fil%2.txt").arg(i % 7).arg(i), QByteArray(512, char('a' + i % 26)));
        skrivMaler({{"Mal"}});
    }
};

TEST_F(Stopp, EscAndYesStopsAfterTheFilesUnderWayAndTellsHowMany)
{
    const auto vindu = apne("Mal");
    ScopedKrokSvarer svar;
    svar->answerMessage(vbYes).answerMessage(vbYes).answerMessage(vbNo);
    // Counts the files at the target when Esc is pressed, as the base for how many more may come.
    // It is -1 until then.
    qsizetype vedEsc = -1;
    const auto esc = escNar(
        *vindu, [&] { return Finn<zqProgress>(*vindu, "pgr1")->Value() >= 1; },
        [&] { vedEsc = filerUnder(kopi()).size(); });
    vindu->zqbStart_Click();

    ASSERT_EQ(svar.tekster().size(), 3);
    EXPECT_EQ(svar.tekster().at(1), "Vil du avbryte kopieringen?");
    EXPECT_EQ(svar->questions().at(1).style, platform::vbQuestion + platform::vbYesNo);
    EXPECT_EQ(svar.tekster().at(2), "Backup avbrutt av bruker." + SeLoggen);
    const QString tekst = logg(sikra::LoggEnkel);
    const QStringList kopierte = sikra_test::LoggedeFiler(tekst);
    const QStringList iMottaker = filerUnder(kopi());
    // If 40 files were at the target at Esc, at most 40 + MestePaaGang may be logged: each copy
    // under way may finish, but no new one may start.
    EXPECT_LE(kopierte.size(), vedEsc + sikra::Kopierere::MestePaaGang) << "only the files under way finish";
    EXPECT_EQ(iMottaker.size(), kopierte.size()) << "every file logged is in the backup, no other";
    EXPECT_TRUE(
        tekst.contains(QStringLiteral("Manuelt avbrutt: \t%1 filer ble fullført.\r\n").arg(kopierte.size()) +
                       QString(49, u'*')));
    EXPECT_FALSE(tekst.contains("Fullført: \t\t"));
    EXPECT_FALSE(Finn<QLineEdit>(*vindu, "txtSistKjort")->text().isEmpty()) << "a stopped copy is a run";
    // A mark is cleared exactly when the file was logged as copied. The files the stop left behind
    // keep theirs, so a later run of only changed files takes them.
    for (const QString& fil : listet(*vindu))
        EXPECT_EQ(platform::HasArchiveMark(fil), !kopierte.contains(fil)) << qPrintable(fil);
}

TEST_F(Stopp, EscAndNoGoesOn)
{
    const auto vindu = apne("Mal");
    ScopedKrokSvarer svar;
    // The first No is for the question whether to stop, the second for the log.
    svar->answerMessage(vbYes).answerMessage(vbNo).answerMessage(vbNo);
    const auto esc = escUnderKopien(*vindu);
    vindu->zqbStart_Click();

    EXPECT_EQ(svar.tekster().at(1), "Vil du avbryte kopieringen?");
    EXPECT_EQ(svar.tekster().constLast(), "Backup fullført." + SeLoggen);
    EXPECT_EQ(filerUnder(kopi()).size(), 300);
}

TEST_F(Stopp, ClosingTheWindowDuringACopyAsksToStopAndKeepsTheWindow)
{
    const auto vindu = apne("Mal");
    ScopedKrokSvarer svar;
    svar->answerMessage(vbYes).answerMessage(vbYes).answerMessage(vbNo);
    QTimer lukk;
    // An interval of zero fires whenever the event loop gets a turn, which during the click
    // happens only if the copy lets events through.
    lukk.setInterval(0);
    QObject::connect(&lukk, &QTimer::timeout, vindu.get(), [&] {
        if (Finn<zqProgress>(*vindu, "pgr1")->Value() < 1)
            return;
        // Stopped before the window is closed, or the next turn would try to close it again and
        // could ask once more.
        lukk.stop();
        EXPECT_FALSE(vindu->close());
    });
    lukk.start();
    vindu->zqbStart_Click();

    EXPECT_EQ(svar.tekster().at(1), "Vil du avbryte kopieringen?");
    EXPECT_TRUE(vindu->isVisible());
}

TEST_F(Stopp, AnEscBeforeTheRunDoesNotStopIt)
{
    const auto vindu = apne("Mal");
    QTest::keyClick(vindu.get(), Qt::Key_Escape);
    const QStringList sporsmal = kjor(*vindu);
    // Two texts are the question to start and the report. A third would mean that the early Esc
    // was remembered and asked about.
    EXPECT_EQ(sporsmal.size(), 2) << qPrintable(sporsmal.join(" | "));
    EXPECT_EQ(filerUnder(kopi()).size(), 300);
}

// Esc far into a large copy: no thread starts a file once it is pressed, so after Yes at most
// one file a thread is still finished, and the log, the count and the backup agree.
TEST_F(Kopi, EscOnALargeCopyLetsOnlyTheFilesUnderWayFinish)
{
    constexpr int antall = 4000;
    for (int i = 0; i < antall; ++i)
        skriv(QStringLiteral("m%1/f%2.txt").arg(i % 20).arg(i), QByteArray(64, char('a' + i % 26)));
    skrivMaler({{"Mal"}});
    const auto vindu = apne("Mal");
    ScopedKrokSvarer svar;
    svar->answerMessage(vbYes).answerMessage(vbYes).answerMessage(vbNo);
    qsizetype vedEsc = -1;
    const auto esc = escNar(
        *vindu, [&] { return Finn<zqProgress>(*vindu, "pgr1")->Value() >= antall / 4; },
        [&] { vedEsc = filerUnder(kopi()).size(); });
    // Looks at the target while the question is still open. Counting only after the run would not
    // show whether files were started while the user was deciding.
    svar->krok = [&](const QString& tekst) {
        if (tekst == "Vil du avbryte kopieringen?") {
            EXPECT_LE(filerUnder(kopi()).size(), vedEsc + sikra::Kopierere::MestePaaGang)
                << "no file starts while the question is open";
        }
    };
    vindu->zqbStart_Click();

    // Still -1 if Esc was never pressed, and then the limits on the number of files would mean
    // nothing.
    ASSERT_GE(vedEsc, 0);
    ASSERT_EQ(svar.tekster().size(), 3);
    EXPECT_EQ(svar.tekster().at(1), "Vil du avbryte kopieringen?");
    const QStringList kopierte = sikra_test::LoggedeFiler(logg(sikra::LoggEnkel));
    const QStringList iMottaker = filerUnder(kopi());
    EXPECT_LE(iMottaker.size(), vedEsc + sikra::Kopierere::MestePaaGang);
    EXPECT_EQ(iMottaker.size(), kopierte.size());
    EXPECT_TRUE(
        logg(sikra::LoggEnkel)
            .contains(QStringLiteral("Manuelt avbrutt: \t%1 filer ble fullført.\r\n").arg(kopierte.size())));
    qsizetype umerket = 0;
    for (const QString& fil : listet(*vindu))
        umerket += platform::HasArchiveMark(fil) ? 0 : 1;
    EXPECT_EQ(umerket, kopierte.size());
}

// The status bar names the file being copied whenever the window gets its turn: the files in
// the order of the list, from the first on. Files copied between two turns are not named, as
// the screen could not show them anyway.
TEST_F(Kopi, TheStatusBarNamesTheFileBeingCopiedInTurn)
{
    // The numbers are padded to two digits, f00 to f39, so that order by name is also order by
    // number. Without it f10 would come before f2.
    for (int i = 0; i < 40; ++i)
        skriv(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0')), "x");
    skrivMaler({{"Mal"}});
    const auto vindu = apne("Mal");
    QStringList vist;
    QTimer vakt;
    vakt.setInterval(0);
    QObject::connect(&vakt, &QTimer::timeout, vindu.get(), [&] {
        const QString tekst = Finn<zqShadeBox>(*vindu, "shbStatus")->Text();
        // The timer may see the same text many times in a row, so it is stored only when it
        // differs from the last one.
        if (tekst.contains("Nå kopieres ") && (vist.isEmpty() || vist.constLast() != tekst))
            vist.append(tekst);
    });
    vakt.start();
    kjor(*vindu);

    QStringList ventet;
    for (const QString& fil : listet(*vindu))
        ventet.append("Kopiering pågår, trykk (Esc) for å avbryte. Nå kopieres " + QFileInfo(fil).fileName());
    ASSERT_EQ(ventet.size(), 40);
    ASSERT_FALSE(vist.isEmpty());
    EXPECT_EQ(vist.constFirst(), ventet.constFirst()) << "the first file is named before it is done";
    // Each shown text is searched for from just after the one before. If files 0, 3 and 7 were
    // shown, neste becomes 1, 4 and 8: gaps are allowed, but a name that comes back or goes
    // backwards gives -1 and fails.
    qsizetype neste = 0;
    for (const QString& tekst : std::as_const(vist)) {
        const qsizetype plass = ventet.indexOf(tekst, neste);
        EXPECT_GE(plass, neste) << qPrintable(tekst) << ": named out of the list's order";
        neste = plass + 1;
    }
}

// A run whose time cannot be stored in the template file does not show it either: the box
// shows what the file holds.
TEST_F(Kopi, TheLastRunBoxShowsATimeOnlyWhenItWasStored)
{
    skriv("a.txt", "a");
    skrivMaler({{"Mal"}});
    const QByteArray maler = readFile(sikra::BackupMalFil());
    const auto vindu = apne("Mal");
    ASSERT_TRUE(Finn<QLineEdit>(*vindu, "txtSistKjort")->text().isEmpty());
    // The copy itself may be written by the identity the test takes on.
    ::chmod(platform::EncodeFileName(mottaker()).constData(), 0777);
    ScopedKrokSvarer svar;
    svar->answerMessage(vbYes);
    // The folder is read-only only during the click, so the template file can be read but the new
    // time cannot be saved in it. The copy goes to another folder and succeeds.
    testing_support::WithReadOnlyFolder(sikra::DataMappe(), [&] { vindu->zqbStart_Click(); });

    EXPECT_TRUE(QFile::exists(kopi() + "/a.txt"));
    // The texts are joined because the message may come at any place among those the run shows.
    EXPECT_TRUE(svar.tekster().join("\n").contains("Kunne ikke lagre filen " + sikra::BackupMalFil()))
        << qPrintable(svar.tekster().join(" | "));
    EXPECT_EQ(readFile(sikra::BackupMalFil()), maler);
    EXPECT_TRUE(Finn<QLineEdit>(*vindu, "txtSistKjort")->text().isEmpty());
}

TEST_F(Kopi, ReportYesShowsTheLogAndAMissingLogIsTold)
{
    skriv("a.txt", "a");
    skrivMaler({{"Mal"}});
    const auto vindu = apne("Mal");
    {
        ScopedKrokSvarer svar;
        // No backup has been run yet, so this log does not exist. The path is told in a message,
        // and nothing is asked.
        vindu->VisLogg(sikra::DataMappe() + "/" + sikra::LoggAlle);
        EXPECT_EQ(svar.tekster(), QStringList{sikra::DataMappe() + "/" + sikra::LoggAlle +
                                              "\nblir ikke opprettet før en backup er kjørt."});
    }
    ScopedKrokSvarer svar;
    // The second Yes is for the report, so the log is opened. A run of a single template shows
    // LoggEnkel, not LoggAlle.
    svar->answerMessage(vbYes).answerMessage(vbYes);
    vindu->zqbStart_Click();
    EXPECT_EQ(apnet(), QList<QUrl>{QUrl::fromLocalFile(sikra::DataMappe() + "/" + sikra::LoggEnkel)});
}

} // namespace
