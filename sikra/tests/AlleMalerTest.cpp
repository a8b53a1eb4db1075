// The all-templates run, Esc, and the check of the source and target folders.

#include "sikra/tests/Backuphjelp.h"

#include "sikra/BackupLogg.h"

#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/zip/VBZipBas.h"

#include <QLineEdit>

namespace {

using platform::vbNo;
using platform::vbOK;
using platform::vbYes;
using sikra_test::Finn;
using sikra_test::Klikk;
using sikra_test::ScopedKrokSvarer;
using sikra_test::SeLoggen;

const QString kStart =
    "Du har valgt å ta backup av alle malene i en fortløpende prosess,\n"
    "trykk knappen OK for å starte.\n\n"
    "OBS: Om alle filer tas med, eller bare nye og endrede, bestemmes nå av hva som er lagret i "
    "hver enkelt mal.";
// Ends a template's block in the log; the log of a whole run has one more line end after the last
// block.
const QString kStjerner = QString(49, u'*') + "\r\n\r\n\r\n\r\n";

// Adds a second source folder with a file of its own, so that the file names tell which template
// ran: a.txt comes from the default source, b.txt from kilde2.
class AlleMaler : public sikra_test::Backuptest {
protected:
    void SetUp() override
    {
        Backuptest::SetUp();
        skriv("a.txt", "a");
        writeFile("kilde2/b.txt", "b");
    }
    QString kilde2() const { return root() + "/kilde2"; }

    // The window with "Alle maler" ticked, showing the template of that name.
    static std::unique_ptr<sikra::frmBackup> apneAlle(const QString& mal)
    {
        auto vindu = apne(mal);
        zqCheckBox* alle = Finn<zqCheckBox>(*vindu, "chkAlleMaler");
        // A click toggles the box, so one that is already ticked must be left alone.
        if (!alle->Value())
            Klikk(alle);
        EXPECT_TRUE(alle->Value());
        return vindu;
    }

    // The opening lines of a template's block as loggUtenTid gives them. Subfolders are fixed at
    // "Ja", so this fits only templates that include them. With antall 0 the text stops after the
    // count: B below goes from "Antall filer: 0" straight to the asterisks, with neither a start
    // nor a finish line.
    static QString hode(const QString& navn, const QString& type, const QString& fra, const QString& til,
                        const QString& zip, int antall)
    {
        QString tekst = "Backup mal: \t\t" + navn + "\r\nBackup type: \t\t" + type + "\r\nKilde: \t\t\t" +
                        fra + "\r\nInkl. undermapper: \tJa\r\nDestinasjon: \t\t" + til +
                        "\r\nTil zipfil: \t\t" + zip + "\r\nAntall filer: \t\t" + QString::number(antall) +
                        "\r\n";
        return antall > 0 ? tekst + "Startet: \t\t<tid>\r\n" : tekst;
    }
};

TEST_F(AlleMaler, RunsEveryTemplateInPickerOrderWithABlockEach)
{
    // B's source folder is never created, so a template with nothing to back up stands between two
    // that have a file each. B is also the one shown, neither first nor last, so that the picker's
    // return to it can be seen.
    skrivMaler(
        {{"A"}, {"B", false, false, true, root() + "/borte/"}, {"C", true, true, true, kilde2() + "/"}});
    const auto vindu = apneAlle("B");
    ScopedKrokSvarer svar;
    // The first answer starts the run, the second declines to see the log. Just two boxes are
    // expected: B's missing folder must not raise one of its own.
    svar->answerMessage(vbOK).answerMessage(vbNo);
    vindu->zqbStart_Click();

    ASSERT_EQ(svar.tekster().size(), 2) << qPrintable(svar.tekster().join(" | "));
    EXPECT_EQ(svar.tekster().at(0), kStart);
    EXPECT_EQ(svar->questions().at(0).style, platform::vbInformation + platform::vbOKCancel);
    EXPECT_EQ(svar.tekster().at(1), "Sikkerhetskopiering fullført." + SeLoggen);
    // Only A copies into this folder. C's file goes into an archive beside it, whose name varies
    // after the source folder's name, hence the wildcard.
    EXPECT_EQ(filerUnder(kopi()), QStringList{"a.txt"});
    EXPECT_EQ(QDir(mottaker()).entryList({"Backup av kilde2 *.zip"}).size(), 1);

    const QString forventet =
        hode("A", "Alle filer", kilde() + "/", mottaker() + "/", "Nei", 1) + "  " + kilde() + "/a.txt\r\n" +
        "Fullført: \t\t<tid>\r\n" + kStjerner +
        hode("B", "Alle filer", root() + "/borte/", mottaker() + "/", "Nei", 0) + kStjerner +
        hode("C", "Bare nye og endrede filer", kilde2() + "/", mottaker() + "/", "Ja", 1) + "  " + kilde2() +
        "/b.txt\r\nFullført: \t\t<tid>\r\n" + kStjerner + "\r\n";
    EXPECT_EQ(loggUtenTid(sikra::LoggAlle), forventet);

    EXPECT_EQ(Finn<QComboBox>(*vindu, "cboMal")->currentText(), "B") << "the picker goes back";
    EXPECT_TRUE(Finn<zqTButton>(*vindu, "zqbStart")->isEnabled());
    EXPECT_TRUE(Finn<QComboBox>(*vindu, "cboMal")->isEnabled());
}

TEST_F(AlleMaler, CancelAtTheStartRunsNothing)
{
    skrivMaler({{"A"}, {"C", true, true, true, kilde2() + "/"}});
    const auto vindu = apneAlle("A");
    ScopedKrokSvarer svar;
    svar->answerCancel();
    vindu->zqbStart_Click();
    EXPECT_EQ(svar.tekster(), QStringList{kStart});
    EXPECT_TRUE(filerUnder(mottaker()).isEmpty());
    EXPECT_FALSE(QFile::exists(sikra::DataMappe() + "/" + sikra::LoggAlle));
}

TEST_F(AlleMaler, AStoppedZipBackupEndsTheRunAfterItsTemplate)
{
    // Many files give the timer below time to see the zip library's status text and press Esc
    // before the archive is done.
    for (int i = 0; i < 200; ++i)
        writeFile(QStringLiteral("kilde2/mange/fil%1.txt").arg(i), QByteArray(256, 'm'));
    skrivMaler({{"A zip", true, true, true, kilde2() + "/"}, {"B"}});
    const auto vindu = apneAlle("A zip");
    ScopedKrokSvarer svar;
    svar->answerMessage(vbOK).answerMessage(vbNo);
    // Set up before the start, because the results are read as soon as the click returns. The
    // pointer must be kept until then: dropping it deletes the timer, and Esc is never pressed.
    const auto esc = escUnderZip(*vindu);
    vindu->zqbStart_Click();

    EXPECT_EQ(svar.tekster().constLast(), "Sikkerhetskopiering avbrutt." + SeLoggen);
    EXPECT_TRUE(filerUnder(mottaker()).isEmpty()) << "no archive, and B did not run";
    const QString tekst = logg(sikra::LoggAlle);
    EXPECT_TRUE(
        tekst.endsWith("Backup ble manuelt avbrutt, ingen zip-fil ble opprettet." + kStjerner + "\r\n"))
        << qPrintable(tekst.right(200));
    EXPECT_FALSE(tekst.contains("Backup mal: \t\tB\r\n"));
}

TEST_F(AlleMaler, EscReachesTheWindowWhicheverControlHasTheFocus)
{
    skrivMaler({{"A"}});
    const auto vindu = apne("A");
    // The stop flag is not part of the window, so it is cleared first, to show that the key set
    // it, and again at the end, so that no later test starts with a stop wish.
    platform::VBZipBas().ZipAvbryt = 0;
    QComboBox* velger = Finn<QComboBox>(*vindu, "cboMal");
    velger->setFocus();
    QTest::keyClick(velger, Qt::Key_Escape);
    EXPECT_EQ(platform::VBZipBas().ZipAvbryt, 1);
    platform::VBZipBas().ZipAvbryt = 0;
}

TEST_F(AlleMaler, FoldersAreComparedAsTheFileSystemResolvesThem)
{
    QDir().mkpath(root() + "/data");
    QDir().mkpath(root() + "/mnt/data");
    ASSERT_TRUE(QFile::link(kilde(), root() + "/lenke"));
    // The link leads to kilde, so lenke/kopi is really kilde/kopi, a target inside its source,
    // though the paths as written do not show it. The allowed pairs only look related: two folders
    // named data, and kilde beside kilde2.
    const struct {
        QString fra;
        QString til;
        bool nektet;
    } tilfeller[] = {
        {root() + "/data/", root() + "/mnt/data/", false}, {root() + "/mnt/data/", root() + "/data/", false},
        {kilde() + "/", root() + "/lenke/kopi/", true},    {root() + "/lenke/", kilde() + "/under/", true},
        {kilde() + "/", root() + "/kilde2/", false},
    };
    for (const auto& t : tilfeller) {
        skrivMaler({{"M", false, false, true, t.fra, t.til}});
        const auto vindu = apne("M");
        const QString tilfelle = t.fra + " -> " + t.til;
        EXPECT_EQ(Finn<QLineEdit>(*vindu, "txtTil")->text() == "Finn en gyldig mottaker-mappe.", t.nektet)
            << qPrintable(tilfelle);
        EXPECT_EQ(Finn<zqTButton>(*vindu, "zqbStart")->isEnabled(), !t.nektet) << qPrintable(tilfelle);
    }
}

} // namespace
