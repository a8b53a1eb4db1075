// Zip backups run through the backup window: the dated archive as libzip reads it back, the
// archive marks, the log, and the runs that make no archive.

#include "platform/files/PathCodec.h"
#include "sikra/tests/Backuphjelp.h"

#include "sikra/BackupLogg.h"
#include "sikra/ZipBackup.h"

#include "controls/zqShadeBox.h"
#include "platform/files/Volumes.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/zip/LibzipHandle.h"
#include "platform/zip/VBZipBas.h"
#include "platform/zip/tests/ZipReadBack.h"

#include <QMap>
#include <QRandomGenerator>
#include <sys/stat.h>

namespace {

using platform::vbNo;
using platform::vbYes;
using sikra_test::Finn;
using sikra_test::ScopedKrokSvarer;
using sikra_test::SeLoggen;

// Gives each test three source files with a purpose: 2000 equal bytes that deflate well, a hidden
// file, and an empty file in a subfolder. The template takes only new and changed files and writes
// them to a zip, as the log text in the first test shows.
class ZipBackup : public sikra_test::Backuptest {
protected:
    void SetUp() override
    {
        Backuptest::SetUp();
        skriv("a.txt", QByteArray(2000, 'a'));
        skriv(".skjult", "hemmelig");
        skriv("under/tom.txt", "");
        skrivMaler({{"Mal", true, true}});
    }

    // The archives in the target folder.
    QStringList arkiver() const { return QDir(mottaker()).entryList({"*.zip"}, QDir::Files | QDir::Hidden); }
    // An entry's name: the file's full path without its leading "/".
    QString navn(const QString& relativ) const { return (kilde() + "/" + relativ).mid(1); }
};

TEST_F(ZipBackup, TheDatedArchiveHoldsEveryFileUnderItsFullPath)
{
    const auto vindu = apne("Mal");
    // The archive name carries the minute, so the clock is read on both sides of the run. If the
    // run crosses into a new minute, one of the two names still fits.
    const QDateTime for_ = QDateTime::currentDateTime();
    ScopedKrokSvarer svar;
    // Answers are used in the order they are queued: Yes starts the backup, No declines the log at
    // the end.
    svar->answerMessage(vbYes).answerMessage(vbNo);
    vindu->zqbStart_Click();
    const QDateTime etter = QDateTime::currentDateTime();

    EXPECT_EQ(svar.tekster().constLast(), "Backup fullført." + SeLoggen);
    ASSERT_EQ(arkiver().size(), 1);
    const QString arkiv = mottaker() + "/" + arkiver().constFirst();
    EXPECT_TRUE(arkiv == sikra::ZipArkivSti(kilde() + "/", mottaker() + "/", for_) ||
                arkiv == sikra::ZipArkivSti(kilde() + "/", mottaker() + "/", etter))
        << qPrintable(arkiv);
    EXPECT_TRUE(
        QFileInfo(arkiv).fileName().startsWith("Backup av kilde " + for_.toString("yyyy_MM_dd") + "  kl_"));

    const zip_tests::StoredArchive lest = zip_tests::ReadArchive(arkiv);
    ASSERT_TRUE(lest.opened);
    // The complete set of names is compared, so an extra entry, for example one for the folder
    // "under" itself, fails as well.
    EXPECT_EQ(lest.entries.keys(), (QStringList{navn(".skjult"), navn("a.txt"), navn("under/tom.txt")}));
    EXPECT_EQ(lest.entries[navn("a.txt")].method, ZIP_CM_DEFLATE);
    EXPECT_EQ(lest.entries[navn("a.txt")].data, QByteArray(2000, 'a'));
    EXPECT_EQ(lest.entries[navn(".skjult")].data, "hemmelig");
    EXPECT_EQ(lest.entries[navn("under/tom.txt")].method, ZIP_CM_STORE) << "nothing to deflate";
    EXPECT_TRUE(lest.comment.isEmpty());

    // A successful run clears the archive mark of the files it stored; the failing runs below must
    // leave it.
    for (const QString& fil : listet(*vindu))
        EXPECT_FALSE(platform::HasArchiveMark(fil)) << qPrintable(fil);
    QString forventet = "Backup mal: \t\tMal\r\nBackup type: \t\tBare nye og endrede filer\r\nKilde: \t\t\t" +
                        kilde() + "/\r\nInkl. undermapper: \tJa\r\nDestinasjon: \t\t" + mottaker() +
                        "/\r\nTil zipfil: \t\tJa\r\nAntall filer: \t\t3\r\nStartet: \t\t<tid>\r\n";
    // The file lines are built from the window's own list, because the log must follow that order.
    for (const QString& fil : listet(*vindu))
        forventet += "  " + fil + "\r\n";
    forventet += "Fullført: \t\t<tid>\r\n" + QString(49, u'*') + "\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(loggUtenTid(sikra::LoggEnkel), forventet);
    EXPECT_EQ(Finn<zqShadeBox>(*vindu, "shbStatus")->Text(), "Sikkerhetskopiering til zip-fil fullført.");
}

TEST_F(ZipBackup, AVolumeRootNamesTheArchiveAfterTheVolume)
{
    // The fake volume is mounted at the source folder, which makes kilde() a volume root. The
    // former model is kept, to be put back further down.
    auto forrige = platform::VolumeModel::install(std::make_unique<platform::FakeVolumeModel>(
        QList<platform::Volume>{{1, kilde(), "Minnepinne", "vfat", platform::DriveType::Removable}}));
    const QDateTime tid(QDate(2018, 10, 12), QTime(20, 34));
    // 12 October 2018 at 20:34 becomes "2018_10_12  kl_2034", with two spaces before "kl".
    EXPECT_EQ(sikra::ZipArkivSti(kilde() + "/", mottaker() + "/", tid),
              mottaker() + "/Backup av disk Minnepinne 2018_10_12  kl_2034.zip");
    // With the former model back, the same path is an ordinary folder and gives its folder name.
    // The target is now passed without its closing slash, and the result must still have one.
    platform::VolumeModel::install(std::move(forrige));
    EXPECT_EQ(sikra::ZipArkivSti(kilde() + "/", mottaker(), tid),
              mottaker() + "/Backup av kilde 2018_10_12  kl_2034.zip");
}

TEST_F(ZipBackup, AnArchiveOfTheSameMinuteIsNotOverwritten)
{
    const QDateTime na = QDateTime::currentDateTime();
    // This minute's name and the next one's, so that the run finds its name taken whenever it
    // starts.
    for (const QDateTime& tid : {na, na.addSecs(60)})
        writeFile(QDir(root()).relativeFilePath(sikra::ZipArkivSti(kilde() + "/", mottaker() + "/", tid)),
                  "gammel");
    const auto vindu = apne("Mal");
    ScopedKrokSvarer svar;
    svar->answerMessage(vbYes).answerMessage(vbNo);
    vindu->zqbStart_Click();

    ASSERT_EQ(svar.tekster().size(), 3);
    EXPECT_EQ(svar.tekster().at(1), "Filen finnes fra før.");
    EXPECT_EQ(svar.tekster().at(2), "Backup ble ikke fullført." + SeLoggen);
    // Every zip in the folder must hold the old bytes. This also catches a new archive written
    // under another name.
    for (const QString& arkiv : arkiver())
        EXPECT_EQ(readFile(mottaker() + "/" + arkiv), "gammel");
    // Nothing was backed up, so the file must still be marked for the next run.
    EXPECT_TRUE(platform::HasArchiveMark(kilde() + "/a.txt"));
    EXPECT_EQ(Finn<zqShadeBox>(*vindu, "shbStatus")->Text(), "Sikkerhetskopiering til zip-fil avbrutt.");
}

TEST_F(ZipBackup, EscStopsTheArchiveAndLeavesNothing)
{
    // Enough files that the run still has some left when the event loop first turns, on a busy
    // machine and under the thread sanitizer's slowness too.
    for (int i = 0; i < 3000; ++i)
        skriv(QStringLiteral("mange/fil%1.txt").arg(i), QByteArray(256, 'm'));
    const auto vindu = apne("Mal");
    ScopedKrokSvarer svar;
    svar->answerMessage(vbYes).answerMessage(vbNo);
    // Armed before the start, because zqbStart_Click returns only when the run is over.
    const auto esc = escUnderZip(*vindu);
    vindu->zqbStart_Click();

    EXPECT_EQ(svar.tekster().constLast(), "Backup avbrutt av bruker." + SeLoggen);
    EXPECT_TRUE(arkiver().isEmpty());
    // arkiver() sees only names ending in .zip; this looks for files of any name, such as an
    // unfinished temporary one.
    EXPECT_TRUE(filerUnder(mottaker()).isEmpty()) << "no partial archive either";
    EXPECT_TRUE(logg(sikra::LoggEnkel)
                    .contains("Backup ble manuelt avbrutt, ingen zip-fil ble opprettet." + QString(49, u'*') +
                              "\r\n"));
    EXPECT_TRUE(platform::HasArchiveMark(kilde() + "/a.txt"));
    // The stop flag is reached through VBZipBas() and outlives the window's run, so it must be
    // back at zero.
    EXPECT_EQ(platform::VBZipBas().ZipAvbryt, 0) << "the next run starts clean";
}

// The window follows the run at a screen's pace, not file by file: its progress bar still
// ends at the full count.
TEST_F(ZipBackup, TheProgressBarEndsAtEveryFileAdded)
{
    for (int i = 0; i < 300; ++i)
        skriv(QStringLiteral("mange/fil%1.txt").arg(i), QByteArray(256, 'm'));
    const auto vindu = apne("Mal");
    ScopedKrokSvarer svar;
    svar->answerMessage(vbYes).answerMessage(vbNo);
    vindu->zqbStart_Click();

    EXPECT_EQ(svar.tekster().constLast(), "Backup fullført." + SeLoggen);
    const zqProgress* fremdrift = Finn<zqProgress>(*vindu, "pgr1");
    // The 300 files made here and the three from SetUp.
    EXPECT_EQ(fremdrift->MaxValue(), 303);
    EXPECT_EQ(fremdrift->Value(), 303);
}

TEST_F(ZipBackup, AnUnreadableFileIsAnAccessErrorAndTheOthersAreArchived)
{
    const QString ulesbar = skriv("lukket.txt", "x");
    ::chmod(platform::EncodeFileName(ulesbar).constData(), 0);
    const auto vindu = apne("Mal");
    ScopedKrokSvarer svar;
    svar->answerMessage(vbYes).answerMessage(vbNo);
    {
        // The guard covers the run alone; the archive and the log are read after it has ended.
        const filejob_tests::ScopedPermissionChecks sjekker;
        vindu->zqbStart_Click();
    }

    EXPECT_EQ(svar.tekster().constLast(),
              "Backup fullført, men en eller flere filer ble ikke kopiert pga. tilgangsfeil," + SeLoggen);
    ASSERT_EQ(arkiver().size(), 1);
    const zip_tests::StoredArchive lest = zip_tests::ReadArchive(mottaker() + "/" + arkiver().constFirst());
    // The three files from SetUp; the unreadable one must not leave an empty entry behind.
    EXPECT_EQ(lest.entries.size(), 3);
    EXPECT_FALSE(lest.entries.contains(navn("lukket.txt")));
    // The mark stays on the file that failed and goes from those that were stored, so the two are
    // told apart afterwards.
    EXPECT_TRUE(platform::HasArchiveMark(ulesbar));
    EXPECT_FALSE(platform::HasArchiveMark(kilde() + "/a.txt"));
    const QString tekst = logg(sikra::LoggEnkel);
    // The failed path stands without indent under its heading. The two-space indent belongs to
    // files that were backed up, and the path must not appear that way too.
    EXPECT_TRUE(tekst.contains("Filer som ikke ble kopiert pga. tilgangsfeil.\r\n" + QString(49, u'-') +
                               "\r\n" + ulesbar + "\r\n"));
    EXPECT_FALSE(tekst.contains("  " + ulesbar + "\r\n"));
}

// A file whose name a zip file cannot hold is left out of the archive, keeps its archive mark and
// is listed in the log with why; the backup of the others goes on: a control character, and a
// Latin-1 name that reads in the archive as the UTF-8 name beside it.
TEST_F(ZipBackup, AFileWhoseNameTheArchiveCannotHoldIsLeftOutWithItsReason)
{
    const QString styretegn = skriv(platform::DecodeFileName("styre\x01tegn.txt"), "s");
    // The bytes CF 83 are the Greek small sigma in UTF-8. A zip name not flagged as UTF-8 is read
    // as code page 437, where the single byte E5 is that same letter, so both files would carry
    // one name in the archive.
    skriv(platform::DecodeFileName("\xcf\x83.txt"), "utf-8");
    const QString dos = skriv(platform::DecodeFileName("\xe5.txt"), "dos");
    const auto vindu = apne("Mal");
    ScopedKrokSvarer svar;
    svar->answerMessage(vbYes).answerMessage(vbNo);
    vindu->zqbStart_Click();

    // Files left out because of their names do not change the closing message, unlike access
    // errors.
    EXPECT_EQ(svar.tekster().constLast(), "Backup fullført." + SeLoggen);
    ASSERT_EQ(arkiver().size(), 1);
    const zip_tests::StoredArchive lest = zip_tests::ReadArchive(mottaker() + "/" + arkiver().constFirst());
    // The three files from SetUp and the UTF-8 name; the control character and the lone E5 byte
    // are missing.
    EXPECT_EQ(lest.entries.size(), 4);
    EXPECT_FALSE(lest.entries.contains(navn(platform::DecodeFileName("styre\x01tegn.txt"))));
    EXPECT_FALSE(lest.entries.contains(navn(platform::DecodeFileName("\xe5.txt"))));
    EXPECT_TRUE(platform::HasArchiveMark(styretegn));
    EXPECT_TRUE(platform::HasArchiveMark(dos));
    EXPECT_FALSE(platform::HasArchiveMark(kilde() + "/a.txt"));
    const QString strek = QString(49, u'-') + "\r\n";
    const QString tekst = logg(sikra::LoggEnkel);
    EXPECT_TRUE(tekst.contains("Fullført: \t\t"));
    // Cut at the completion line, so the checks below also prove that the reasons come after it.
    const QString del = tekst.mid(tekst.indexOf("Fullført: \t\t"));
    EXPECT_TRUE(del.contains(strek + "Utelatt fordi navnet ikke kan lagres i zip-filen.\r\n" + strek))
        << qPrintable(del);
    EXPECT_TRUE(del.contains(platform::DisplayName(styretegn) +
                             ": navnet har et styretegn, som ikke kan lagres i en zip-fil\r\n"));
    EXPECT_TRUE(del.contains(platform::DisplayName(dos) +
                             ": navnet leses i zip-filen som navnet på en annen fil\r\n"));
    // There is a separate heading for files changed since the scan; a refused name must not be
    // reported there.
    EXPECT_FALSE(logg(sikra::LoggEnkel).contains("Utelatt fordi de er endret etter søket."));
}

TEST_F(ZipBackup, AnArchiveThatCannotBeWrittenIsAFailureWithoutAnArchive)
{
    // Noise does not compress, so 64 KiB stays far above the 16 KiB limit below. The fixed seed
    // gives the same bytes in every run, and the length is divided by 4 because fillRange counts
    // 32-bit numbers.
    QByteArray stoy(64 * 1024, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(stoy.data()), stoy.size() / 4);
    skriv("stoy.bin", stoy);
    const auto vindu = apne("Mal");
    ScopedKrokSvarer svar;
    {
        // The disk is full long before the archive holds the noise, yet leaves room for the log,
        // whose lines grow with the temporary folder's path.
        const testing_support::FileSizeLimit grense(16 * 1024);
        // Three answers this time: the start, the error message, and the offer to show the log.
        svar->answerMessage(vbYes).answerMessage(platform::vbOK).answerMessage(vbNo);
        vindu->zqbStart_Click();
    }

    ASSERT_EQ(svar.tekster().size(), 3) << svar.tekster().join(u'|').toStdString();
    EXPECT_EQ(svar.tekster().at(1), "Fikk ikke laget zip-fil da det oppstod en uventet feil!\nFeil nr. 14");
    EXPECT_EQ(svar->questions().at(1).style, platform::vbCritical);
    EXPECT_EQ(svar.tekster().at(2), "Backup ble ikke fullført." + SeLoggen);
    // The partly written archive must be removed, whatever name it had.
    EXPECT_TRUE(filerUnder(mottaker()).isEmpty());
    EXPECT_TRUE(
        logg(sikra::LoggEnkel).contains("Ikke fullført: \tFikk ikke laget zip-fil, feil nr. 14.\r\n"));
    EXPECT_TRUE(platform::HasArchiveMark(kilde() + "/a.txt"));
}

} // namespace
