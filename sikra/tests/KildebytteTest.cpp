// Sources changed between the scan and the backup, in plain and zip backups: the source folder
// swapped for a link to a folder outside it or gone, a folder below it swapped for a link, a
// file gone. What changed is left out with why, and nothing of where a link leads is backed up.

#include "sikra/tests/Backuphjelp.h"

#include "sikra/BackupLogg.h"

#include "controls/zqShadeBox.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/zip/tests/ZipReadBack.h"

#include <functional>
#include <unistd.h>

namespace {

using platform::vbNo;
using platform::vbYes;
using sikra_test::Finn;
using sikra_test::ScopedKrokSvarer;
using sikra_test::SeLoggen;

class Kildebytte : public sikra_test::Backuptest {
protected:
    // A folder outside the source holding files of the source's names, which must never reach a
    // backup.
    void SetUp() override
    {
        Backuptest::SetUp();
        filejob_tests::WriteTree(utenfor(), {{"a.txt", "ikke din"},
                                             {"a-borte.txt", "ikke din"},
                                             {"b.txt", "ikke din"},
                                             {"under/c.txt", "ikke din"},
                                             {mappe() + "/b.txt", "ikke din"}});
    }

    QString utenfor() const { return root() + "/utenfor"; }
    // A source folder of its own for each case, with a Latin-1 folder in it.
    QString kilde(int nr) const { return root() + QStringLiteral("/kilde%1").arg(nr); }
    static QString mappe() { return platform::DecodeFileName("mappe\xe5"); }
    QStringList lagKilde(int nr) const
    {
        const QStringList filer{"a.txt", "a-borte.txt", mappe() + "/b.txt", mappe() + "/under/c.txt"};
        filejob_tests::Tree tre;
        for (const QString& fil : filer)
            tre[fil] = "eget " + platform::EncodeFileName(fil);
        filejob_tests::WriteTree(kilde(nr), tre);
        return filer;
    }

    // Puts a link to the outside folder in the place of `sti`, the folder itself moved aside.
    void byttMedLenke(const QString& sti) const
    {
        flyttBort(sti);
        ASSERT_EQ(::symlink(platform::EncodeFileName(utenfor()).constData(),
                            platform::EncodeFileName(sti).constData()),
                  0);
    }
    static void flyttBort(const QString& sti)
    {
        ASSERT_EQ(::rename(platform::EncodeFileName(sti).constData(),
                           platform::EncodeFileName(sti + ".gammel").constData()),
                  0);
    }

    // Runs the template shown with the answers given; `vedStart` changes the source when the
    // program asks whether to start. The messages asked.
    static QList<platform::DialogQuestion>
    kjor(sikra::frmBackup& vindu, const std::function<void()>& vedStart, const QList<int>& svarene)
    {
        ScopedKrokSvarer svar;
        svar->krok = [&](const QString& tekst) {
            if (tekst.startsWith("Fant "))
                vedStart();
        };
        for (const int ett : svarene)
            svar->answerMessage(ett);
        vindu.zqbStart_Click();
        return svar->questions();
    }
    static QStringList tekster(const QList<platform::DialogQuestion>& sporsmal)
    {
        QStringList tekster;
        for (const platform::DialogQuestion& ett : sporsmal)
            tekster.append(ett.text);
        return tekster;
    }

    // The log's list of what was left out.
    static QString utelatt(const QList<std::pair<QString, QString>>& linjer)
    {
        const QString strek = QString(49, u'-') + "\r\n";
        QString tekst = strek + "Utelatt fordi de er endret etter søket.\r\n" + strek;
        for (const auto& [sti, grunn] : linjer)
            tekst += platform::DisplayName(sti) + ": " + grunn + "\r\n";
        return tekst;
    }

    // The zip backups of a source folder in the target folder.
    QStringList arkiver(int nr) const
    {
        return QDir(mottaker()).entryList({QStringLiteral("Backup av kilde%1 *.zip").arg(nr)}, QDir::Files);
    }
};

// The source folder is looked at again as the backup starts: one swapped for a link, or gone,
// is told as missing, listed as left out, and nothing is backed up.
TEST_F(Kildebytte, TheSourceFolderSwappedForALinkOrGoneBacksUpNothing)
{
    struct Tilfelle {
        bool zip;
        bool lenke;
    };
    int nr = 0;
    for (const Tilfelle tilfelle :
         {Tilfelle{false, true}, Tilfelle{false, false}, Tilfelle{true, true}, Tilfelle{true, false}}) {
        SCOPED_TRACE(testing::Message() << "zip " << tilfelle.zip << ", link " << tilfelle.lenke);
        const QString fra = kilde(++nr);
        const QStringList filer = lagKilde(nr);
        skrivMaler({{"Mal", tilfelle.zip, tilfelle.zip, true, fra + "/"}});
        const auto vindu = apne("Mal");

        const QList<platform::DialogQuestion> sporsmal = kjor(*vindu,
                                                              [&] {
                                                                  if (tilfelle.lenke)
                                                                      byttMedLenke(fra);
                                                                  else
                                                                      flyttBort(fra);
                                                              },
                                                              {vbYes, platform::vbOK, vbNo});

        EXPECT_EQ(sporsmal.value(1).style, platform::vbExclamation);
        EXPECT_EQ(tekster(sporsmal), (QStringList{"Fant 4 fil(er) som det bør tas backup av.\n"
                                                  "Vil du starte sikkerhetskopiering nå?",
                                                  "Mappen du vil ta backup av eksisterer ikke.\n"
                                                  "Sørg for at det er valgt en gyldig mappe.",
                                                  "Backup ble ikke fullført." + SeLoggen}));
        EXPECT_TRUE(filerUnder(mottaker()).isEmpty());
        const QString tekst = logg(sikra::LoggEnkel);
        EXPECT_TRUE(tekst.contains("Ikke fullført: \tMappen du vil ta backup av eksisterer ikke.\r\n" +
                                   utelatt({{fra, "er ikke lenger en mappe"}})))
            << tekst.toStdString();
        EXPECT_TRUE(sikra_test::LoggedeFiler(tekst).isEmpty()) << tekst.toStdString();
        EXPECT_FALSE(tekst.contains("Fullført: ")) << tekst.toStdString();
        for (const QString& fil : filer)
            EXPECT_TRUE(platform::HasArchiveMark(fra + ".gammel/" + fil)) << qPrintable(fil);
        EXPECT_EQ(Finn<zqShadeBox>(*vindu, "shbStatus")->Text(),
                  tilfelle.zip ? "Sikkerhetskopiering til zip-fil avbrutt."
                               : "Sikkerhetskopiering ble ikke fullført.");
    }
}

// A source folder named through a link to it is the folder the scan saw: it is backed up, in
// plain and zip backups alike.
TEST_F(Kildebytte, ASourceFolderNamedThroughALinkIsBackedUp)
{
    int nr = 10;
    for (const bool zip : {false, true}) {
        SCOPED_TRACE(testing::Message() << "zip " << zip);
        lagKilde(++nr);
        const QString lenke = root() + QStringLiteral("/lenke%1").arg(nr);
        ASSERT_EQ(::symlink(platform::EncodeFileName(kilde(nr)).constData(),
                            platform::EncodeFileName(lenke).constData()),
                  0);
        skrivMaler({{"Mal", zip, zip, true, lenke + "/"}});
        const auto vindu = apne("Mal");

        const QList<platform::DialogQuestion> sporsmal = kjor(*vindu, [] {}, {vbYes, vbNo});

        EXPECT_EQ(tekster(sporsmal).constLast(), "Backup fullført." + SeLoggen);
        const QString tekst = logg(sikra::LoggEnkel);
        EXPECT_EQ(sikra_test::LoggedeFiler(tekst).size(), 4) << tekst.toStdString();
        EXPECT_FALSE(tekst.contains("Utelatt")) << tekst.toStdString();
    }
}

// Between the scan and the zip backup a folder is swapped for a link to a folder outside, or a
// file is removed: the archive holds the rest only, and the log names what it holds and lists
// what was left out with why.
TEST_F(Kildebytte, AZipBackupLeavesOutAFolderSwappedForALinkAndAVanishedFile)
{
    struct Tilfelle {
        bool byttMappe;
        QStringList med;
        QString ute;
        QString grunn;
    };
    const QList<Tilfelle> tilfeller{{true, {"a.txt", "a-borte.txt"}, mappe(), "er ikke lenger en mappe"},
                                    {false,
                                     {"a.txt", mappe() + "/b.txt", mappe() + "/under/c.txt"},
                                     "a-borte.txt",
                                     "finnes ikke lenger"}};
    int nr = 0;
    for (const Tilfelle& tilfelle : tilfeller) {
        SCOPED_TRACE(tilfelle.grunn.toStdString());
        const QString fra = kilde(++nr);
        lagKilde(nr);
        skrivMaler({{"Mal", true, true, true, fra + "/"}});
        const auto vindu = apne("Mal");

        const QList<platform::DialogQuestion> sporsmal =
            kjor(*vindu,
                 [&] {
                     if (tilfelle.byttMappe)
                         byttMedLenke(fra + "/" + mappe());
                     else
                         platform::RemoveFile(fra + "/a-borte.txt");
                 },
                 {vbYes, vbNo});

        EXPECT_EQ(tekster(sporsmal).constLast(), "Backup fullført." + SeLoggen);
        ASSERT_EQ(arkiver(nr).size(), 1);
        const QString arkiv = mottaker() + "/" + arkiver(nr).constFirst();
        const zip_tests::StoredArchive lest = zip_tests::ReadArchive(arkiv);
        QStringList navn;
        QList<QByteArray> unzipNavn;
        QStringList lagret;
        for (const QString& fil : tilfelle.med) {
            navn.append((fra + "/" + fil).mid(1));
            unzipNavn.append(platform::EncodeFileName(navn.constLast()));
            lagret.append(platform::DisplayName(fra + "/" + fil));
            EXPECT_EQ(lest.entries.value(navn.constLast()).data, "eget " + platform::EncodeFileName(fil));
        }
        navn.sort();
        std::sort(unzipNavn.begin(), unzipNavn.end());
        EXPECT_EQ(lest.entries.keys(), navn);
        QList<QByteArray> unzipListet = zip_tests::UnzipNames(arkiv);
        std::sort(unzipListet.begin(), unzipListet.end());
        EXPECT_EQ(unzipListet, unzipNavn);

        const QString tekst = logg(sikra::LoggEnkel);
        QStringList logget = sikra_test::LoggedeFiler(tekst);
        logget.sort();
        lagret.sort();
        EXPECT_EQ(logget, lagret) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains("Fullført: \t\t")) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(utelatt({{fra + "/" + tilfelle.ute, tilfelle.grunn}}) + QString(49, u'*')))
            << tekst.toStdString();
        EXPECT_FALSE(tekst.contains("tilgangsfeil")) << tekst.toStdString();
        for (const QString& fil : tilfelle.med)
            EXPECT_FALSE(platform::HasArchiveMark(fra + "/" + fil)) << qPrintable(fil);
    }
}

} // namespace
