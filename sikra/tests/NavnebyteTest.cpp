// Backups of files whatever the bytes of their names (Latin-1 names from old disks, a name
// beside its U+FFFD twin, line breaks, a leading dash, "%", the longest name a folder allows),
// as a copy and as a zip archive read back by libzip and by Info-ZIP's unzip; and files that
// became pipes between the scan and the backup.

#include "sikra/tests/Backuphjelp.h"

#include "sikra/BackupLogg.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/zip/tests/ZipReadBack.h"

#include <sys/stat.h>

namespace {

using filejob_tests::ReadTree;
using filejob_tests::Tree;
using platform::vbNo;
using platform::vbYes;
using sikra_test::ScopedKrokSvarer;
using sikra_test::SeLoggen;

const QString kTilgangsfeil =
    QStringLiteral("Backup fullført, men en eller flere filer ble ikke kopiert pga. "
                   "tilgangsfeil,");

class Navnebyte : public sikra_test::Backuptest {
protected:
    void SetUp() override
    {
        Backuptest::SetUp();
        const QStringList navn = filejob_tests::HostileNames();
        for (const QString& ett : navn)
            tre_[ett] = platform::EncodeFileName(ett);
        const QString mappe = filejob_tests::HostileFolderName();
        tre_[mappe + "/" + navn.at(0)] = "i mappen";
        tre_[mappe + "/under/" + navn.at(1)] = "dypere";
        tre_[mappe + "/under/" + navn.at(2)] = "tvillingen";
        filejob_tests::WriteTree(kilde(), tre_);
        skrivMaler({{"Kopi"}, {"Zip", true, true}});
    }

    // A run of the template answered Yes to the start and No to the log; `underveis` acts
    // between the scan and the backup.
    QStringList kjor(const QString& mal, const std::function<void()>& underveis = {})
    {
        const auto vindu = apne(mal);
        ScopedKrokSvarer svar;
        svar->krok = [&](const QString& tekst) {
            if (tekst.startsWith("Fant ") && underveis)
                underveis();
        };
        svar->answerMessage(vbYes).answerMessage(vbNo);
        vindu->zqbStart_Click();
        listet_ = listet(*vindu);
        return svar.tekster();
    }

    QString arkiv() const
    {
        const QStringList arkiver = QDir(mottaker()).entryList({"*.zip"}, QDir::Files);
        return arkiver.size() == 1 ? mottaker() + "/" + arkiver.constFirst() : QString();
    }

    // The source tree as its full paths.
    QStringList kildestier() const
    {
        QStringList stier;
        for (auto it = tre_.cbegin(); it != tre_.cend(); ++it)
            stier.append(kilde() + "/" + it.key());
        stier.sort();
        return stier;
    }

    // Replaces a file of the source with a pipe.
    QString somRor(const QString& relativ) const
    {
        const QString sti = kilde() + "/" + relativ;
        platform::RemoveFile(sti);
        EXPECT_EQ(::mkfifo(platform::EncodeFileName(sti).constData(), 0600), 0);
        return sti;
    }

    // Each path's line in the log, as the log shows it.
    static void ventLogglinjer(const QString& logg, const QStringList& stier, const QString& innrykk)
    {
        for (const QString& sti : stier)
            EXPECT_TRUE(logg.contains(innrykk + platform::DisplayName(sti) + "\r\n")) << qPrintable(sti);
    }

    // The file the pipe tests swap: in the Latin-1 folder, with a Latin-1 name.
    static QString latin()
    {
        return filejob_tests::HostileFolderName() + "/" + filejob_tests::HostileNames().at(0);
    }
    // The source tree without the pipe.
    Tree utenRor() const
    {
        Tree tre = ReadTree(kilde());
        tre.remove(latin());
        return tre;
    }
    // The pipe is told with the access errors, and not as backed up.
    static void ventRorListet(const QString& ror)
    {
        const QString logg = loggUtenTid(sikra::LoggEnkel);
        ventLogglinjer(logg, {ror}, "tilgangsfeil.\r\n" + QString(49, u'-') + "\r\n");
        EXPECT_FALSE(logg.contains("  " + platform::DisplayName(ror) + "\r\n"));
    }

    Tree tre_;
    QStringList listet_;
};

TEST_F(Navnebyte, ACopyKeepsEveryNameAndEveryByte)
{
    const QStringList sporsmal = kjor("Kopi");

    EXPECT_EQ(sporsmal.constLast(), "Backup fullført." + SeLoggen);
    QStringList listet = listet_;
    listet.sort();
    EXPECT_EQ(listet, kildestier());
    EXPECT_EQ(ReadTree(kopi()), ReadTree(kilde()));
    const QString logg = loggUtenTid(sikra::LoggEnkel);
    ventLogglinjer(logg, kildestier(), "  ");
    EXPECT_FALSE(logg.contains("tilgangsfeil"));
}

TEST_F(Navnebyte, AZipKeepsEveryNameAndEveryByteForLibzipAndUnzip)
{
    const QStringList sporsmal = kjor("Zip");

    EXPECT_EQ(sporsmal.constLast(), "Backup fullført." + SeLoggen);
    ASSERT_FALSE(arkiv().isEmpty());
    const zip_tests::StoredArchive lest = zip_tests::ReadArchive(arkiv());
    ASSERT_TRUE(lest.opened);
    Tree arkivert;
    for (const QString& navn : lest.names)
        arkivert[navn] = lest.entries[navn].data;
    Tree ventet;
    for (auto it = tre_.cbegin(); it != tre_.cend(); ++it)
        ventet[(kilde() + "/" + it.key()).mid(1)] = it.value();
    EXPECT_EQ(arkivert, ventet);

    // Info-ZIP's unzip lists every name with its bytes and extracts every file's data.
    EXPECT_EQ(zip_tests::UnzipTest(arkiv()), 0);
    QList<QByteArray> ventetListe;
    for (const QString& navn : lest.names)
        ventetListe.append(zip_tests::AsUnzipLists(platform::EncodeFileName(navn)));
    EXPECT_EQ(zip_tests::UnzipNames(arkiv()), ventetListe);
    const QString utpakket = root() + "/utpakket";
    ASSERT_EQ(zip_tests::UnzipInto(arkiv(), utpakket), 0);
    EXPECT_EQ(ReadTree(utpakket + kilde()), zip_tests::AsUnzipExtracts(ReadTree(kilde())));
    ventLogglinjer(loggUtenTid(sikra::LoggEnkel), kildestier(), "  ");
}

// A file that became a pipe after the scan is never waited on: it is listed with the access
// errors, and every other file is backed up.
TEST_F(Navnebyte, AFileThatBecameAPipeIsListedAndTheCopyGoesOn)
{
    QString ror;
    const QStringList sporsmal = kjor("Kopi", [&] { ror = somRor(latin()); });

    EXPECT_EQ(sporsmal.constLast(), kTilgangsfeil + SeLoggen);
    EXPECT_EQ(ReadTree(kopi()), utenRor());
    ventRorListet(ror);
}

TEST_F(Navnebyte, AFileThatBecameAPipeIsListedAndTheZipGoesOn)
{
    QString ror;
    const QStringList sporsmal = kjor("Zip", [&] { ror = somRor(latin()); });

    EXPECT_EQ(sporsmal.constLast(), kTilgangsfeil + SeLoggen);
    ASSERT_FALSE(arkiv().isEmpty());
    const QString utpakket = root() + "/utpakket";
    ASSERT_EQ(zip_tests::UnzipInto(arkiv(), utpakket), 0);
    EXPECT_EQ(ReadTree(utpakket + kilde()), zip_tests::AsUnzipExtracts(utenRor()));
    ventRorListet(ror);
}

} // namespace
