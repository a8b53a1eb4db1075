#include "holtra/frmHoltra.h"

#include "holtra/MinneGraf.h"
#include "holtra/modAutostart.h"
#include "holtra/tests/MeminfoFixture.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Settings.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <unistd.h>

namespace holtra {
using holtra_test::GiB;
using holtra_test::Meminfo;
using holtra_test::MiB;
using holtra_test::Tusen;

class frmHoltraTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        // The base comes first, since writeFile() below needs the temporary home.
        TempHome::SetUp();
        // 8 GiB with 2 GiB free; a commit limit of 4 GiB with 1 GiB committed.
        oppsett_.meminfo = writeFile("meminfo", Meminfo(8388608, 2097152, 4194304, 1048576));
    }

    // Each call builds a new window from oppsett_ as it stands, which is how some tests imitate a
    // new start of the program.
    std::unique_ptr<frmHoltra> Vindu() { return std::make_unique<frmHoltra>(oppsett_); }

    static QString Tekst(const frmHoltra& vindu, const char* navn)
    {
        const QLabel* etikett = vindu.findChild<QLabel*>(QLatin1String(navn));
        // A missing label gives a text with its name instead of a null pointer, so the comparison
        // fails and tells which one it was.
        return etikett ? etikett->text() : QStringLiteral("<mangler %1>").arg(QLatin1String(navn));
    }
    static QAction* Valg(const frmHoltra& vindu, const char* navn)
    {
        // The name has to match the action's object name in the window; otherwise the result is
        // null.
        return vindu.findChild<QAction*>(QLatin1String(navn));
    }
    static QString Innstilling(const char* nokkel)
    {
        // The fallback text tells a key that was never written from one stored with an empty
        // value.
        return platform::GetSetting("Holtra", "Tilpass", QLatin1String(nokkel), "<ingen>");
    }
    static void Sett(const char* nokkel, const QString& verdi)
    {
        platform::SaveSetting("Holtra", "Tilpass", QLatin1String(nokkel), verdi);
    }

    HoltraOppsett oppsett_;
};

TEST_F(frmHoltraTest, TheGroupsShowTheSampleInKilobytesAndPercent)
{
    const auto vindu = Vindu();
    // In kilobytes, physical memory uses 8388608 - 2097152 = 6291456, or 75 percent. The page
    // file's total is the commit limit and its use is what is committed. The last group adds the
    // two: 5242880 free of 12582912 gives 41,7 percent.
    const struct {
        const char* navn;
        QString tekst;
    } etiketter[] = {
        {"lblFysiskTotalt", Tusen("8 388 608") + " KB."},
        {"lblFysiskLedig", Tusen("2 097 152") + " KB."},
        {"lblFysiskBrukt", Tusen("6 291 456") + " KB."},
        {"lblFysiskLedigProsent", "25,0%"},
        {"lblFysiskBruktProsent", "75,0%"},
        {"lblSideTotalt", Tusen("4 194 304") + " KB."},
        {"lblSideLedig", Tusen("3 145 728") + " KB."},
        {"lblSideBrukt", Tusen("1 048 576") + " KB."},
        {"lblSideLedigProsent", "75,0%"},
        {"lblSideBruktProsent", "25,0%"},
        {"lblTotalTotalt", Tusen("12 582 912") + " KB."},
        {"lblTotalLedig", Tusen("5 242 880") + " KB."},
        {"lblTotalBrukt", Tusen("7 340 032") + " KB."},
        {"lblTotalLedigProsent", "41,7%"},
        {"lblTotalBruktProsent", "58,3%"},
    };
    for (const auto& e : etiketter)
        EXPECT_EQ(Tekst(*vindu, e.navn), e.tekst) << e.navn;
    EXPECT_EQ(vindu->findChild<QLabel*>("lblFysiskTotalt")->toolTip(),
              "8589 934 592 Byte.    8192,00 MB.    8,000 GB.");
}

TEST_F(frmHoltraTest, EachTickFollowsTheSampleInLabelsGraphAndTrayGauge)
{
    const auto vindu = Vindu();
    EXPECT_EQ(vindu->IkonNivaaVist(), 10) << "75 % used: 10.5 goes to the even 10";
    EXPECT_EQ(vindu->TrayTooltip(), "Brukt minne: 75%\r\nBrukt vekslefil: 25%");
    // The first sample is already drawn when the window has been built, and it took two columns.
    EXPECT_EQ(vindu->Graf().X(), 2);

    // Three quarters of the physical memory are now free, and half of the page file is used.
    writeFile("meminfo", Meminfo(8388608, 8388608 / 4 * 3, 4194304, 2097152));
    // The timer's handler is called directly, so the test need not wait for a tick.
    vindu->tmrMinneEx_Timer();
    EXPECT_EQ(Tekst(*vindu, "lblFysiskBruktProsent"), "25,0%");
    EXPECT_EQ(vindu->IkonNivaaVist(), 4) << "25 % used: 3.5 goes to the even 4";
    EXPECT_EQ(vindu->TrayTooltip(), "Brukt minne: 25%\r\nBrukt vekslefil: 50%");
    EXPECT_EQ(vindu->Graf().X(), 4);
    EXPECT_EQ(vindu->Graf().Bilde().pixel(2, 99), qRgb(255, 0, 0));
    // The second sample begins in column 2. Its bar fills rows 99 up to 75, so row 74 is the first
    // with the background.
    EXPECT_EQ(vindu->Graf().Bilde().pixel(2, 74), qRgb(0, 0, 64)) << "a 25-pixel bar for 25 %";

    // With the file gone the tick has no sample to show; the labels keep their text, and the graph
    // does not move on either.
    QFile::remove(oppsett_.meminfo);
    vindu->tmrMinneEx_Timer();
    EXPECT_EQ(Tekst(*vindu, "lblFysiskBruktProsent"), "25,0%") << "an unreadable sample changes nothing";
    EXPECT_EQ(vindu->Graf().X(), 4);
}

TEST_F(frmHoltraTest, WithoutStoredSettingsTheDefaultsApplyAndAreWritten)
{
    const auto vindu = Vindu();
    EXPECT_EQ(vindu->pos(), QPoint(0, 0));
    EXPECT_FALSE(vindu->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(Valg(*vindu, "mnuVisOverst")->isChecked());
    EXPECT_FALSE(Valg(*vindu, "mnuVisGraf")->isChecked());
    EXPECT_FALSE(Valg(*vindu, "mnuVisHide")->isChecked());
    EXPECT_EQ(vindu->Intervall(), 1000);
    EXPECT_TRUE(Valg(*vindu, "mnuSek1")->isChecked());
    EXPECT_EQ(vindu->width(), 299);
    EXPECT_EQ(vindu->height(), 259);
    // The defaults are stored as soon as the window is built, without waiting for it to close.
    EXPECT_EQ(Innstilling("Zorder"), "-2");
    EXPECT_EQ(Innstilling("VisGrafVindu"), "False");
}

TEST_F(frmHoltraTest, StoredSettingsAreAppliedAndOddValuesHandled)
{
    // Places are stored in twips, 15 to a pixel: 1500 and 750 give 100 and 50, and 15,4 with its
    // comma gives 1. Text that is no number falls back to the default. True, 1 and -1 switch a
    // choice on. An interval of 0 or below becomes 1000, while 2000 is used though no menu item
    // stands for it.
    const struct {
        QString left, top, zorder, graf, oppdatering, skjul;
        QPoint plass;
        bool overst, visGraf;
        int intervall;
        int avkrysset; // the interval item ticked, -1 none
        bool skjult;
        // What Zorder holds after the start. A number is kept even when it means nothing special,
        // like 7; the text x is replaced by -2. Of these values, -1 is the one that puts the
        // window on top.
        QString zorderEtter;
    } tilfeller[] = {
        {"1500", "750", "-1", "True", "3000", "True", {100, 50}, true, true, 3000, 2, true, "-1"},
        {"0", "0", "0", "False", "2000", "False", {0, 0}, false, false, 2000, -1, false, "0"},
        {"abc", "", "x", "ja", "abc", "kanskje", {0, 0}, false, false, 1000, 1, false, "-2"},
        // A place off the screen's edge is moved onto it.
        {"-300", "15,4", "-2", "1", "0", "-1", {0, 1}, false, true, 1000, 1, true, "-2"},
        {"30", "45", "7", "0", "-500", "0", {2, 3}, false, false, 1000, 1, false, "7"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.left.toStdString() + " " + t.zorder.toStdString() + " " + t.oppdatering.toStdString());
        // The settings go in before the window is built, and each round overwrites those left by
        // the round before.
        Sett("Left", t.left);
        Sett("Top", t.top);
        Sett("Zorder", t.zorder);
        Sett("VisGrafVindu", t.graf);
        Sett("Oppdatering", t.oppdatering);
        Sett("HideWhenStarted", t.skjul);
        const auto vindu = Vindu();
        EXPECT_EQ(vindu->pos(), t.plass);
        EXPECT_EQ(bool(vindu->windowFlags() & Qt::WindowStaysOnTopHint), t.overst);
        EXPECT_EQ(Valg(*vindu, "mnuVisOverst")->isChecked(), t.overst);
        EXPECT_EQ(Valg(*vindu, "mnuVisGraf")->isChecked(), t.visGraf);
        EXPECT_EQ(vindu->height() > 259, t.visGraf);
        EXPECT_EQ(vindu->Intervall(), t.intervall);
        // The four items are checked one by one, so a second tick beside the right one would be
        // noticed.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Valg(*vindu, QString("mnuSek%1").arg(i).toLatin1())->isChecked(), i == t.avkrysset)
                << i;
        EXPECT_EQ(Valg(*vindu, "mnuVisHide")->isChecked(), t.skjult);
        EXPECT_EQ(Innstilling("Zorder"), t.zorderEtter);
        EXPECT_EQ(Innstilling("VisGrafVindu"), t.visGraf ? "True" : "False");
    }
}

TEST_F(frmHoltraTest, MenuChoicesApplyAndAreStored)
{
    const auto vindu = Vindu();
    vindu->show();
    Valg(*vindu, "mnuVisOverst")->trigger();
    EXPECT_TRUE(vindu->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a window when its flags change, so it has to be shown again after the switch.
    EXPECT_TRUE(vindu->isVisible());
    EXPECT_EQ(Innstilling("Zorder"), "-1");
    Valg(*vindu, "mnuVisOverst")->trigger();
    EXPECT_FALSE(vindu->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Innstilling("Zorder"), "-2");

    Valg(*vindu, "mnuVisGraf")->trigger();
    EXPECT_TRUE(Valg(*vindu, "mnuVisGraf")->isChecked());
    // The window grows by more than the graph's own height, and hiding the graph brings it back to
    // exactly 259.
    EXPECT_GT(vindu->height(), 259 + MinneGraf::Hoyde);
    EXPECT_EQ(Innstilling("VisGrafVindu"), "True");
    Valg(*vindu, "mnuVisGraf")->trigger();
    EXPECT_EQ(vindu->height(), 259);
    EXPECT_EQ(Innstilling("VisGrafVindu"), "False");

    Valg(*vindu, "mnuSek0")->trigger();
    EXPECT_EQ(vindu->Intervall(), 500);
    EXPECT_EQ(Innstilling("Oppdatering"), "500");
    Valg(*vindu, "mnuSek3")->trigger();
    EXPECT_EQ(vindu->Intervall(), 5000);
    // The intervals exclude each other: choosing one takes the tick from the one before.
    EXPECT_FALSE(Valg(*vindu, "mnuSek0")->isChecked());
    EXPECT_TRUE(Valg(*vindu, "mnuSek3")->isChecked());

    vindu->tmrMinneEx_Timer();
    // Makes sure that something has been drawn; otherwise the 0 after the clearing would prove
    // nothing.
    ASSERT_GT(vindu->Graf().X(), 0);
    Valg(*vindu, "mnuVisTom")->trigger();
    EXPECT_EQ(vindu->Graf().X(), 0);
}

TEST_F(frmHoltraTest, ClosingStoresThePlaceInTwipsAndTheStartHiddenMark)
{
    {
        // The window lives in a scope of its own, so the settings are read after it has been
        // closed and destroyed.
        const auto vindu = Vindu();
        vindu->show();
        // At 15 twips to a pixel, 40 and 30 are stored as 600 and 450.
        vindu->move(40, 30);
        Valg(*vindu, "mnuVisHide")->trigger();
        vindu->close();
    }
    EXPECT_EQ(Innstilling("Left"), "600");
    EXPECT_EQ(Innstilling("Top"), "450");
    EXPECT_EQ(Innstilling("HideWhenStarted"), "True");
}

TEST_F(frmHoltraTest, AMinimizedWindowKeepsThePlaceStoredBefore)
{
    Sett("Left", "150");
    Sett("Top", "300");
    const auto vindu = Vindu();
    vindu->show();
    // Were this place stored, both values would be 70 * 15 = 1050. The window is minimized when it
    // ends, so the earlier values must stand.
    vindu->move(70, 70);
    vindu->showMinimized();
    QSignalSpy avsluttet(vindu.get(), &frmHoltra::Avsluttet);
    Valg(*vindu, "mnuTaskAvslutt")->trigger();
    EXPECT_EQ(avsluttet.count(), 1);
    EXPECT_EQ(Innstilling("Left"), "150");
    EXPECT_EQ(Innstilling("Top"), "300");
}

TEST_F(frmHoltraTest, WithoutATrayAHiddenStartIsAMinimizedWindow)
{
    // The test rests on there being no tray, so it stops here if one is found.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has no tray";
    Sett("HideWhenStarted", "True");
    const auto vindu = Vindu();
    vindu->VisVedStart();
    EXPECT_EQ(vindu->TrayIkon(), nullptr);
    EXPECT_TRUE(vindu->isVisible());
    // Without a tray icon a hidden window could not be brought back, so it starts minimized
    // instead.
    EXPECT_TRUE(vindu->isMinimized());

    vindu->VisVindu();
    EXPECT_TRUE(vindu->isVisible());
    EXPECT_FALSE(vindu->isMinimized());
}

TEST_F(frmHoltraTest, OpenFromTheTrayMenuShowsAHiddenWindowNormally)
{
    const auto vindu = Vindu();
    // Building the window does not show it; that is left to the caller.
    EXPECT_FALSE(vindu->isVisible());
    Valg(*vindu, "mnuTaskOpen")->trigger();
    EXPECT_TRUE(vindu->isVisible());
    EXPECT_EQ(vindu->windowState() & Qt::WindowMinimized, 0);
}

TEST_F(frmHoltraTest, ALeftClickOnTheTrayIconRestoresAMinimizedWindowAndOnlyActivatesAShownOne)
{
    const auto vindu = Vindu();
    vindu->showMinimized();
    // Trigger is the reason Qt gives for a plain click on the icon.
    vindu->Tray_Activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(vindu->isVisible());
    EXPECT_FALSE(vindu->isMinimized());
    vindu->move(20, 40);
    const QRect plass = vindu->geometry();
    // The second click meets a window that is already shown, and must neither move, resize,
    // minimize nor maximize it.
    vindu->Tray_Activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(vindu->geometry(), plass);
    EXPECT_EQ(vindu->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), 0);
}

TEST_F(frmHoltraTest, EndingFromTheTrayWhileHiddenEndsTheProgramAndKeepsTheStoredPlace)
{
    Sett("Left", "150");
    Sett("HideWhenStarted", "True");
    const auto vindu = Vindu();
    QSignalSpy avsluttet(vindu.get(), &frmHoltra::Avsluttet);
    // The window was never shown, so ending the program must not store its place: Left keeps its
    // value, and Top, which was never set, is still absent.
    Valg(*vindu, "mnuTaskAvslutt")->trigger();
    EXPECT_EQ(avsluttet.count(), 1);
    EXPECT_EQ(Innstilling("Left"), "150");
    EXPECT_EQ(Innstilling("Top"), "<ingen>");
    EXPECT_EQ(Innstilling("HideWhenStarted"), "True");
}

TEST_F(frmHoltraTest, TheAutostartMarkShowsWhatIsReallyThere)
{
    const auto vindu = Vindu();
    QAction* autostart = Valg(*vindu, "mnuVisAutostart");
    EXPECT_FALSE(autostart->isChecked());
    autostart->trigger();
    EXPECT_TRUE(autostart->isChecked());
    EXPECT_TRUE(QFileInfo::exists(AutostartFil()));
    // A second window is built beside the first, and its mark can come from nowhere but the file
    // on disk.
    EXPECT_TRUE(Vindu()->findChild<QAction*>("mnuVisAutostart")->isChecked())
        << "a new start reads the entry";
    autostart->trigger();
    EXPECT_FALSE(autostart->isChecked());
    EXPECT_FALSE(QFileInfo::exists(AutostartFil()));
}

TEST_F(frmHoltraTest, AnAutostartEntryThatCannotBeWrittenIsToldAndLeftUnchecked)
{
    // A plain file takes the autostart folder's place, so the entry cannot be written.
    writeFile("config/autostart", "not a folder");
    const auto vindu = Vindu();
    // Set up before the choice is made, as the message would otherwise wait for someone to answer
    // it.
    platform::ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbOK);
    Valg(*vindu, "mnuVisAutostart")->trigger();
    // A triggered checkable action changes its mark by itself, so after the failure the window has
    // to set it back to what is on disk.
    EXPECT_FALSE(Valg(*vindu, "mnuVisAutostart")->isChecked());
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].title, "Holtra");
    EXPECT_TRUE(svar->questions()[0].text.startsWith("Kunne ikke lagre oppstartsfilen "));
}

TEST_F(frmHoltraTest, AnAutostartEntryThatCannotBeRemovedIsToldAndStaysChecked)
{
    writeFile("config/autostart/Holtra.desktop", "[Desktop Entry]\nExec=\"/x/Holtra\"\n");
    const auto vindu = Vindu();
    // The entry under the old name counts as autostart being on, so the choice below tries to
    // remove it.
    ASSERT_TRUE(Valg(*vindu, "mnuVisAutostart")->isChecked());
    platform::ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbOK);
    // Deleting a file takes write access to its folder. The folder is read-only just while the
    // choice runs.
    testing_support::WithReadOnlyFolder(configHome() + "/autostart",
                                        [&] { Valg(*vindu, "mnuVisAutostart")->trigger(); });
    EXPECT_TRUE(Valg(*vindu, "mnuVisAutostart")->isChecked());
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_TRUE(svar->questions()[0].text.startsWith("Kunne ikke fjerne oppstartsfilen "));
}

// The entry is UTF-8 text: it cannot name a program whose folder's name is not.
TEST_F(frmHoltraTest, AProgramFolderWhoseNameIsNotUtf8IsToldInsteadOfWrittenWrong)
{
    // This fixture does not restore the program folder as the autostart tests' does, so the test
    // keeps the old value itself.
    const QString programmappe = platform::ProgramFolder();
    const QString mappe = root() + "/" + platform::DecodeFileName("m\xf8");
    platform::SetProgramFolder(mappe);
    const auto vindu = Vindu();
    platform::ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbOK);
    Valg(*vindu, "mnuVisAutostart")->trigger();
    // Put back before the checks, since a failed ASSERT leaves the test at once and would carry
    // the changed folder into later tests.
    platform::SetProgramFolder(programmappe);

    EXPECT_FALSE(Valg(*vindu, "mnuVisAutostart")->isChecked());
    EXPECT_FALSE(platform::PathExists(AutostartFil()));
    ASSERT_EQ(svar->questions().size(), 1);
    const QString melding = svar->questions()[0].text;
    EXPECT_TRUE(melding.startsWith("Kunne ikke lagre oppstartsfilen ")) << melding.toStdString();
    EXPECT_TRUE(melding.contains("ikke gyldig UTF-8")) << melding.toStdString();
    // The message shows the folder by its display name, as the raw name has no valid text form.
    EXPECT_TRUE(melding.endsWith(platform::DisplayName(mappe) + "/Holtra")) << melding.toStdString();
}

TEST_F(frmHoltraTest, ClosingDuringTheFillGivesTheMemoryBack)
{
    // The file claims 20 GiB free on a machine of 1 GiB, so the margin does not end the fill, and
    // the cap of 1 GiB set below leaves time to close the window midway. Both must be in place
    // before the window is built.
    oppsett_.meminfo = writeFile("stor", Meminfo(GiB / 1024, 20 * GiB / 1024, GiB / 1024, 0));
    oppsett_.frigjoring = {60000, GiB, oppsett_.meminfo};
    const auto vindu = Vindu();
    vindu->show();
    QSignalSpy fylt(&vindu->Frigjoring(), &MinneFrigjoring::BlokkFylt);
    Valg(*vindu, "mnuAltDefrag")->trigger();
    EXPECT_FALSE(Valg(*vindu, "mnuAltDefrag")->isEnabled());
    // The same action is offered in two menus, and both items are off while the fill runs, so it
    // cannot be started twice.
    EXPECT_FALSE(Valg(*vindu, "mnuTaskOptimer")->isEnabled());
    ASSERT_TRUE(fylt.wait(20000));
    EXPECT_GT(vindu->Frigjoring().HoldtBytes(), 0);
    vindu->close();
    // Checked without a wait, so close() itself has to stop the fill. The window object lives on
    // after closing, which is why it can still be asked.
    EXPECT_EQ(vindu->Frigjoring().HoldtBytes(), 0);
    EXPECT_FALSE(vindu->Frigjoring().Aktiv());
    EXPECT_TRUE(Valg(*vindu, "mnuAltDefrag")->isEnabled());
}

TEST_F(frmHoltraTest, HelpIsThereOnlyWithBrisnasHelpPages)
{
    const QString programmappe = platform::ProgramFolder();
    platform::SetProgramFolder(root() + "/prog");
    // Whether help is available is settled as the window is built, so a new window is made for
    // each check.
    EXPECT_FALSE(Vindu()->findChild<QAction*>("Hjelp")->isEnabled());
    writeFile("prog/Hlp/Emner.rtf", "{\\rtf1 }");
    EXPECT_TRUE(Vindu()->findChild<QAction*>("Hjelp")->isEnabled());
    platform::SetProgramFolder(programmappe);
}

} // namespace holtra
