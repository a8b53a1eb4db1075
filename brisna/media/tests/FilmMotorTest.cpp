/*
 * Checks the exact commands FilmMotor sends and what it shows in the view, with MciRecorder
 * standing in for the device. A test plants answers by command pattern, puts the engine in a state
 * through its public fields, then calls a handler or runs the poll once through Update. Afterwards
 * it compares the recorded commands and the fake view's texts, colours and enabled controls.
 * Volume changes go through the real SetWaveVolume, and fades run on the event loop, so results
 * that come after a fade are read once ventPaFade returns.
 */
#include "brisna/media/FilmMotor.h"

#include "brisna/core/modZQFunk.h"
#include "brisna/media/modVolume.h"
#include "brisna/media/tests/FakeFilmVisning.h"
#include "platform/media/MciRecorder.h"
#include "platform/media/MciWindows.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using brisna::FilmMotor;
using K = brisna::FilmKontroll;
namespace mcierr = platform::mcierr;

class FilmMotorTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // Lets the view pass changes of its controls on to the engine. The tests that call
        // SettVerdi rely on this link.
        visning.motor = &motor;
        visning.omrade.resize(1000, 800);
        // A low volume keeps the fades short.
        brisna::SetWaveVolume("10");
    }
    void TearDown() override
    {
        brisna::SetWaveVolume("100");
        TempHome::TearDown();
    }

    // The commands sent, with the device's alias written as "A".
    QStringList sendt() const
    {
        QStringList tekster;
        for (const QString& tekst : mci.commands()) {
            QStringList ord = tekst.split(' ');
            // The alias is replaced only where one can stand: as the word after the verb, or after
            // "alias". The same text elsewhere is left alone. The engine's current alias is used,
            // so commands sent under an earlier one keep that name.
            for (qsizetype i = 1; i < ord.size(); ++i) {
                if (ord[i] == motor.Alias && (i == 1 || ord[i - 1] == "alias"))
                    ord[i] = "A";
            }
            tekster << ord.join(' ');
        }
        return tekster;
    }

    void ventPaFade()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !motor.Fader(); }, 3000));
    }

    // A device that is open and playing the given row of the list.
    void spillerRad(int rad, const QStringList& stier)
    {
        // Rows count from 1, hence stier[rad - 1] for the file. The state is written directly and
        // nothing is opened, so the command record starts empty and the alias is known to be "A"
        // when answers are planted.
        visning.fyllRader(stier);
        motor.Alias = "A";
        motor.AktivRad = qint16(rad);
        motor.AktivFil = stier[rad - 1];
        motor.MediaTilstede = true;
        // Update asks for this on every poll; without a "true" here it would not treat the medium
        // as present.
        mci.answer("status A media present", 0, "true");
    }

    platform::ScopedDialogAnswerer svar;
    FakeFilmVisning visning;
    platform::MciRecorder mci;
    FilmMotor motor{visning, mci};
};

QString Apne(const char* type)
{
    // Only %1 is filled here. The %2 is left in the text for the caller, who fills it with the
    // handle of the view's area.
    return QStringLiteral("Open type %1 alias A parent %2 Style 1073741824 wait").arg(type);
}

TEST_F(FilmMotorTest, OpensByTheTypeTheExtensionCallsFor)
{
    const quint32 omrade = platform::MciWindowHandle(&visning.omrade);
    const auto apne = [&](const char* type) { return Apne(type).arg(omrade); };
    // These four follow a successful open whichever type was accepted, so the expected record is
    // the case's opens plus this list.
    const QStringList etterApning{"set A speed 1000", "set A time format frames wait",
                                  "set A time format milliseconds", "status A length"};
    const struct {
        const char* fil;
        bool aviNekter;
        QStringList apninger;
        bool hastighet;
    } tilfeller[] = {
        {"/musikk/film.avi", false, {apne("aviVideo")}, true},
        {"/musikk/gammel.AVI", true, {apne("aviVideo"), apne("MPEGVideo")}, true},
        {"/musikk/sang.mp3", false, {apne("MPEGVideo")}, true},
        {"/musikk/klipp.wmv", false, {apne("MPEGVideo")}, false},
        {"/musikk/lyd.WMA", false, {apne("MPEGVideo")}, false},
        {"/musikk/liste.asx", false, {apne("MPEGVideo")}, false},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.fil);
        mci.clear();
        // Refusing aviVideo makes the engine try MPEGVideo next, so that case expects two opens.
        // The pattern ends in a wildcard because the alias is not known until the engine has
        // chosen it.
        if (t.aviNekter)
            mci.answer("Open type aviVideo *", mcierr::InvalidFile);
        mci.answer("status * length", 0, "207000");
        motor.AktivFil = t.fil;
        ASSERT_TRUE(motor.MCI_Open());
        EXPECT_EQ(sendt(), t.apninger + etterApning);
        // The path travels beside the command in its own field and is not part of the text, so its
        // characters cannot change how the command reads.
        for (const auto& sendt : mci.sent()) {
            if (sendt.command.startsWith("Open")) {
                EXPECT_EQ(sendt.file, t.fil);
            }
        }
        EXPECT_EQ(visning.Tekst(K::shbTimeBox), brisna::FinnFilnavn(t.fil));
        // 207000 ms is 207 seconds, or 3 minutes and 27 seconds; the seek bar counts in whole
        // seconds.
        EXPECT_EQ(visning.Tekst(K::lblTotal), "0:03:27");
        EXPECT_EQ(visning.maks[K::jsl1], 207);
        // The .wmv, .WMA and .asx cases leave the speed buttons disabled, although the speed
        // command is still sent. The upper-case names show that the extension is matched without
        // regard to case.
        for (const K knapp : {K::cmdSpeed0, K::cmdSpeed1, K::cmdSpeed2})
            EXPECT_EQ(visning.erAktiv(knapp), t.hastighet);
        EXPECT_EQ(visning.tagFil, QString(t.fil).endsWith(".mp3") ? t.fil : "");
        // Takes back the refusal so that it cannot carry over into the next case.
        mci.answer("Open type aviVideo *", mcierr::None);
    }
}

TEST_F(FilmMotorTest, SendsTheSpeedKeptFromTheLastFileAtEveryOpen)
{
    // Hastighet is an offset from the normal 1000, so 300 is sent as 1300. It goes out even for a
    // file whose speed buttons are disabled.
    motor.Hastighet = 300;
    motor.AktivFil = "/musikk/lyd.wma";
    ASSERT_TRUE(motor.MCI_Open());
    EXPECT_TRUE(sendt().contains("set A speed 1300"));
    EXPECT_FALSE(visning.erAktiv(K::cmdSpeed2));
}

TEST_F(FilmMotorTest, AFileThatOpensWithNeitherTypeExplainsWhyAndDisablesTheButtons)
{
    mci.answer("Open *", mcierr::InvalidFile);
    // Enabled first, as a control that began disabled would pass the check below without the
    // engine doing anything. The two flags likewise imitate a file that was playing before.
    for (const K knapp : {K::cmdPlay, K::cmdStopp, K::jsl1, K::chkRepeat, K::cmdSpeed1})
        visning.Aktiver(knapp, true);
    motor.Spiller = true;
    motor.MediaTilstede = true;
    motor.AktivFil = "/dokumenter/notat.txt";
    EXPECT_FALSE(motor.MCI_Open());
    EXPECT_EQ(visning.filmLinjer, (QStringList{
                                      "notat.txtFikk ikke åpnet filen...  ",
                                      "Det kan være flere grunner til dette...",
                                      "-Formatet støttes ikke.",
                                      "-Det kan være feil på filen.",
                                      "-Manglende lisensnøkkel for beskyttet melodi.",
                                      "",
                                      "NB. Avspilleren bruker kodekene i mediebiblioteket (libmpv med FFmpeg);",
                                      "et format den ikke har kodek for, kan ikke spilles av.",
                                  }));
    for (const K knapp : {K::cmdPlay, K::cmdStopp, K::cmdNeste, K::cmdforrige, K::cmdTilbake, K::cmdFrem,
                          K::cmdSpeed0, K::cmdSpeed1, K::cmdSpeed2, K::cmdFullskjerm, K::chkStrekkFilm,
                          K::chkRepeatAB, K::chkRepeat, K::zqbRepeatAlt, K::jsl1})
        EXPECT_FALSE(visning.erAktiv(knapp)) << int(knapp);
    EXPECT_FALSE(motor.Spiller);
    EXPECT_FALSE(motor.MediaTilstede);
    EXPECT_EQ(visning.Tekst(K::lblPos), "0:00:00");
    EXPECT_EQ(visning.Tekst(K::lblTotal), "0:00:00");
    EXPECT_EQ(svar->questions().size(), 0);

    // An empty path also fails to open, but it is no faulty file: the explanation from the attempt
    // before must be cleared.
    motor.AktivFil.clear();
    EXPECT_FALSE(motor.MCI_Open());
    EXPECT_TRUE(visning.filmLinjer.isEmpty());
}

TEST_F(FilmMotorTest, PlacesTheVideoCentredInTheArea)
{
    motor.Alias = "A";
    // In the first case the film keeps its size: left is (1000 - 320) / 2 = 340, top is (800 -
    // 240) / 2 = 280, and the window is 4 less each way, 316 by 236. The indicator is "sizea" in
    // the case where film and area are equally large and "sizeb" in the others.
    const struct {
        QString hvor;
        QSize omrade;
        float divisor;
        QString plassering;
        QString indikator;
    } tilfeller[] = {
        {"0 0 320 240", {1000, 800}, 1.0f, "put A window at 340 280 316 236 wait", "sizeb"},
        {"0 0 320 240", {320, 240}, 1.0f, "put A window at 0 0 316 236 wait", "sizea"},
        // Shrunk in steps of 0.005 until it fits: by 1.205.
        {"0 0 320 240", {300, 200}, 1.0f, "put A window at 17 0 262 195 wait", "sizeb"},
        {"0 0 320 240", {1000, 800}, 0.001f, "put A window at 2 26 993 744 wait", "sizeb"},
        {"", {1000, 800}, 1.0f, "put A window at 388 318 221 161 wait", "sizeb"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.plassering.toStdString());
        mci.clear();
        // An empty answer stands for a device with no window. The size then falls back to 225 by
        // 165, which gives 221 by 161 once the 4 is taken off.
        mci.answer("Where *", t.hvor.isEmpty() ? mcierr::NoWindow : 0, t.hvor);
        visning.omrade.resize(t.omrade);
        // The search for a fitting size starts from this divisor. From 0.001, 64 steps of 0.005
        // reach 0.321: 320 / 0.321 is about 997 and 240 / 0.321 about 748, so the window becomes
        // 993 by 744. A small start thus enlarges the film to fill the area.
        motor.StartDivisor = t.divisor;
        motor.MCI_Where();
        motor.MCI_Put();
        EXPECT_EQ(sendt().last(), t.plassering);
        EXPECT_TRUE(visning.erSynlig(K::imgButton3));
        EXPECT_EQ(visning.bilde[K::imgButton3], t.indikator);
    }
    // When the device refuses the placement, the size indicator must disappear.
    mci.answer("put *", mcierr::NoWindow);
    motor.MCI_Put();
    EXPECT_FALSE(visning.erSynlig(K::imgButton3));
}

TEST_F(FilmMotorTest, SpeedButtonsStepByATenthAndStopAtTheirEnds)
{
    motor.Alias = "A";
    QStringList raskere;
    // The ninth press reaches 1.9x with the button still enabled. The tenth finds the limit,
    // changes nothing and disables it, which is why 1.9x stands twice in the expected list.
    for (int trykk = 0; trykk < 10; ++trykk) {
        motor.cmdSpeed_Click(2);
        raskere << visning.Tekst(K::lblPos2);
        EXPECT_EQ(visning.erAktiv(K::cmdSpeed2), trykk < 9) << trykk;
    }
    EXPECT_EQ(raskere, QString("1.1x 1.2x 1.3x 1.4x 1.5x 1.6x 1.7x 1.8x 1.9x 1.9x").split(' '));
    EXPECT_EQ(sendt().last(), "set A speed 1900");
    // The middle button returns to normal speed, hides the label and enables the faster button
    // again.
    motor.cmdSpeed_Click(1);
    EXPECT_FALSE(visning.erSynlig(K::lblPos2));
    EXPECT_EQ(visning.Tekst(K::lblPos2), "");
    EXPECT_EQ(sendt().last(), "set A speed 1000");
    EXPECT_TRUE(visning.erAktiv(K::cmdSpeed2));

    QStringList saktere;
    for (int trykk = 0; trykk < 8; ++trykk) {
        motor.cmdSpeed_Click(0);
        saktere << visning.Tekst(K::lblPos2);
        EXPECT_EQ(visning.erAktiv(K::cmdSpeed0), trykk < 7) << trykk;
    }
    EXPECT_EQ(saktere, QString("0.9x 0.8x 0.7x 0.6x 0.5x 0.4x 0.3x 0.3x").split(' '));
    EXPECT_EQ(sendt().last(), "set A speed 300");
    // Seven steps up from 300 give 1000. Arriving there by steps shows "1.0x" and keeps the label
    // visible, unlike the middle button.
    for (int trykk = 0; trykk < 7; ++trykk)
        motor.cmdSpeed_Click(2);
    EXPECT_EQ(visning.Tekst(K::lblPos2), "1.0x");
    EXPECT_TRUE(visning.erSynlig(K::lblPos2));
    EXPECT_EQ(sendt().last(), "set A speed 1000");
}

TEST_F(FilmMotorTest, TheLastRowEndingGoesBackToTheStartPausedWithEveryRowWhite)
{
    spillerRad(3, {"/m/a.wav", "/m/b.wav", "/m/c.wav"});
    mci.answer("status A mode", 0, "stopped").answer("status A position", 0, "1");
    motor.tmrProgress.start();
    motor.Update();
    // The slice starts at the seek because the poll's own status queries come before it and are
    // not what is tested. The rewind has to come before the pause.
    EXPECT_EQ(sendt().mid(sendt().indexOf("seek A to 1 wait")),
              (QStringList{"seek A to 1 wait", "Pause A", "status A position"}));
    EXPECT_EQ(visning.bilde[K::cmdPlay], "Media_play.png");
    EXPECT_EQ(visning.tooltip[K::cmdPlay], "Start");
    EXPECT_EQ(visning.Tekst(K::mnuMenyStart), "&Start\t[Enter]");
    EXPECT_EQ(visning.farger, QList<QColor>(3, brisna::RadHvit));
    EXPECT_FALSE(motor.tmrProgress.isActive());
    EXPECT_EQ(visning.lukket, 0);
}

TEST_F(FilmMotorTest, TheOnlyRowEndingPausesAtTheStartAndStaysGreen)
{
    spillerRad(1, {"/m/a.wav"});
    mci.answer("status A mode", 0, "stopped");
    motor.Update();
    EXPECT_TRUE(sendt().contains("seek A to 1 wait"));
    EXPECT_TRUE(sendt().contains("Pause A"));
    // With a single row there is nothing to move to, so the row keeps its colour as the current
    // one and both neighbour buttons are off.
    EXPECT_EQ(visning.farger, QList<QColor>{brisna::RadGronn});
    EXPECT_FALSE(visning.erAktiv(K::cmdNeste));
    EXPECT_FALSE(visning.erAktiv(K::cmdforrige));
}

TEST_F(FilmMotorTest, AutoCloseUnloadsAtTheEndOfTheLastOrOnlyRowOnly)
{
    visning.verdi[K::mnuMenyAutoLukk] = 1;
    // The third case is the one that must not close: row 1 of 3 has a successor, so the engine
    // moves on instead.
    const struct {
        int rad;
        int rader;
        int lukket;
    } tilfeller[] = {{1, 1, 1}, {3, 3, 1}, {1, 3, 0}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.rad);
        visning.lukket = 0;
        QStringList stier;
        for (int i = 1; i <= t.rader; ++i)
            stier << QString("/m/%1.wav").arg(i);
        spillerRad(t.rad, stier);
        mci.answer("status A mode", 0, "stopped");
        motor.Update();
        // The case that moves on starts a fade, which must be over before the next case replaces
        // the rows and the alias.
        ventPaFade();
        EXPECT_EQ(visning.lukket, t.lukket);
    }
}

TEST_F(FilmMotorTest, AnEarlierRowEndingMovesOnToTheNext)
{
    spillerRad(1, {"/m/a.wav", "/m/b.wav", "/m/c.wav"});
    mci.answer("status A mode", 0, "stopped");
    motor.Update();
    ventPaFade();
    EXPECT_EQ(motor.AktivRad, 2);
    EXPECT_EQ(motor.AktivFil, "/m/b.wav");
    // Moving on opens a new device under an alias the engine picks, so the expected command is
    // built from motor.Alias and not from "A".
    EXPECT_EQ(mci.sent().last().command, "Play " + motor.Alias);
    EXPECT_EQ(visning.bilde[K::cmdPlay], "Media_pause.png");
    // The test never started the poll; moving to the next row did.
    EXPECT_TRUE(motor.tmrProgress.isActive());
    EXPECT_EQ(brisna::GetWaveVolume(), 10);
}

TEST_F(FilmMotorTest, RepeatsOneFileOrTheWholeList)
{
    spillerRad(2, {"/m/a.wav", "/m/b.wav"});
    mci.answer("status A mode", 0, "stopped");
    motor.RepeatEn = true;
    motor.Update();
    // Repeating one file reuses the open device: back to the start, then play, with no new open.
    EXPECT_EQ(sendt().mid(sendt().size() - 2), (QStringList{"seek A to start wait", "Play A"}));

    motor.RepeatEn = false;
    // The ended row is the last of two, so repeating the list has to wrap round to row 1, select
    // it and open its file.
    visning.verdi[K::zqbRepeatAlt] = 1;
    motor.Update();
    ventPaFade();
    EXPECT_EQ(visning.valgt, 1);
    EXPECT_EQ(motor.AktivRad, 1);
    EXPECT_EQ(motor.AktivFil, "/m/a.wav");
    EXPECT_TRUE(motor.Spiller);
}

TEST_F(FilmMotorTest, AnABLoopRepeatsAlsoFromTheStart)
{
    spillerRad(1, {"/m/a.wav"});
    // The three cases are A at zero, an ordinary stretch, and B marked before A. The last must not
    // loop: the poll at 1500 is past B at 1000, but "from 2000 to 1000" is no stretch to play.
    const struct {
        const char* a;
        const char* b;
        bool gjentar;
    } tilfeller[] = {{"0", "1500", true}, {"700", "1500", true}, {"2000", "1000", false}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.a);
        mci.answer("status A position", 0, t.a);
        motor.chkRepeatAB_MouseDown();
        EXPECT_EQ(visning.bilde[K::chkRepeatAB], "Media_repeat_a.png");
        mci.answer("status A position", 0, t.b);
        motor.chkRepeatAB_MouseDown();
        EXPECT_EQ(motor.ABFase, 2);
        EXPECT_EQ(visning.Verdi(K::chkRepeatAB), 1);
        EXPECT_EQ(visning.modus[K::chkRepeatAB], 1);

        // Empties the record so that the check below sees only what this one Update sends.
        mci.clear();
        mci.answer("status A mode", 0, "playing").answer("status A position", 0, "1500");
        motor.Update();
        EXPECT_EQ(sendt().contains(QString("play A from %1 to %2").arg(t.a, t.b)), t.gjentar);

        mci.answer("status A position", 0, "900");
        // The third press drops both marks. Play is sent again from the current position without a
        // "to", which frees the device from the end point it was given.
        motor.chkRepeatAB_MouseDown();
        EXPECT_EQ(motor.ABFase, 0);
        EXPECT_EQ(sendt().last(), "play A from 900");
        EXPECT_EQ(visning.Verdi(K::chkRepeatAB), 0);
    }
}

TEST_F(FilmMotorTest, RepeatOneAndRepeatAllReleaseEachOther)
{
    motor.Alias = "A";
    // An A mark is already set. Repeating one file must drop it and lock the A-B button, and
    // choosing to repeat the list must unlock that button again.
    motor.ABFase = 1;
    visning.SettVerdi(K::chkRepeat, 1);
    EXPECT_TRUE(motor.RepeatEn);
    EXPECT_EQ(motor.ABFase, 0);
    EXPECT_FALSE(visning.erAktiv(K::chkRepeatAB));
    visning.SettVerdi(K::zqbRepeatAlt, 1);
    EXPECT_EQ(visning.Verdi(K::chkRepeat), 0);
    EXPECT_FALSE(motor.RepeatEn);
    EXPECT_TRUE(visning.erAktiv(K::chkRepeatAB));
    visning.SettVerdi(K::chkRepeat, 1);
    EXPECT_EQ(visning.Verdi(K::zqbRepeatAlt), 0);
}

TEST_F(FilmMotorTest, PollFollowsThePresenceOfTheMedium)
{
    spillerRad(1, {"/m/a.wav", "/m/b.wav"});
    // The engine believes that the medium is absent while the device says it is present. It is
    // this change, seen by the poll, that enables the controls and colours the row.
    motor.MediaTilstede = false;
    mci.answer("status A mode", 0, "playing").answer("status A position", 0, "61400");
    motor.BilderFinnes = true;
    motor.tmrProgress.start();
    motor.Update();
    EXPECT_TRUE(motor.MediaTilstede);
    EXPECT_TRUE(motor.Spiller);
    for (const K k :
         {K::cmdPlay, K::cmdStopp, K::cmdNeste, K::mnuMenyNeste, K::cmdFrem, K::cmdTilbake, K::jsl1})
        EXPECT_TRUE(visning.erAktiv(k)) << int(k);
    // Row 1 has a next row but none before it.
    EXPECT_FALSE(visning.erAktiv(K::cmdforrige));
    EXPECT_EQ(visning.farger, (QList<QColor>{brisna::RadGronn, brisna::RadHvit}));
    // 61400 ms is cut to 61 whole seconds, shown as 0:01:01 on the label and 61 on the bar.
    EXPECT_EQ(visning.Tekst(K::lblPos), "0:01:01");
    EXPECT_EQ(visning.Verdi(K::jsl1), 61);

    // While the user drags the bar the poll must not pull it away: it stays at 61 while the label
    // follows the device to 75 seconds.
    motor.SokeDrag = true;
    mci.answer("status A position", 0, "75000");
    motor.Update();
    EXPECT_EQ(visning.Verdi(K::jsl1), 61);
    EXPECT_EQ(visning.Tekst(K::lblPos), "0:01:15");

    // A missing medium disables the controls but leaves the poll running, so its return can be
    // noticed. A device name that is no longer known, tested next, stops the poll.
    mci.answer("status A media present", 0, "false");
    motor.Update();
    EXPECT_FALSE(motor.MediaTilstede);
    EXPECT_FALSE(visning.erAktiv(K::cmdPlay));
    EXPECT_EQ(visning.farger, QList<QColor>(2, brisna::RadHvit));
    EXPECT_TRUE(motor.tmrProgress.isActive());

    mci.answer("status A media present", mcierr::InvalidDeviceName);
    motor.Update();
    EXPECT_FALSE(motor.tmrProgress.isActive());
}

TEST_F(FilmMotorTest, PauseFadesOutThenPausesAndPutsTheVolumeBack)
{
    motor.Alias = "A";
    // Each volume set, with the number of commands sent before it.
    QList<QPair<QString, qsizetype>> volumer;
    // Storing the command count with each volume tells which levels were set before "Pause A" went
    // out, since nothing else is sent here.
    motor.SettVolum = [&](const QString& prosent) {
        volumer.append({prosent, mci.commands().size()});
        return brisna::SetWaveVolume(prosent);
    };
    motor.Spiller = true;
    motor.cmdPlay_Click();
    ventPaFade();
    QStringList forPause;
    for (const auto& [prosent, sendtFor] : volumer) {
        if (sendtFor == 0)
            forPause << prosent;
    }
    // From 10 the fade goes down to 0 before the pause is sent. The old level comes back only
    // after that one command, so the jump in volume is not heard.
    EXPECT_EQ(forPause, QString("10 8 6 4 2 0 0").split(' '));
    EXPECT_EQ(sendt(), QStringList{"Pause A"});
    EXPECT_EQ(volumer.last(), qMakePair(QString("10"), qsizetype(1)));
    EXPECT_FALSE(motor.Spiller);
    EXPECT_EQ(brisna::GetWaveVolume(), 10);

    // Starting works the other way round: Play goes out at once with the volume at 0, and the fade
    // then raises it to 10.
    motor.cmdPlay_Click();
    EXPECT_TRUE(motor.Spiller);
    EXPECT_EQ(sendt().last(), "Play A");
    EXPECT_EQ(brisna::GetWaveVolume(), 0);
    // The replaced SettVolum holds a reference to the local volumer, so the fade must also be
    // finished before the test body ends.
    ventPaFade();
    EXPECT_EQ(brisna::GetWaveVolume(), 10);
    EXPECT_EQ(visning.bilde[K::cmdPlay], "Media_pause.png");
    EXPECT_EQ(visning.Tekst(K::mnuMenyStart), "&Pause\t[Pause]");
}

TEST_F(FilmMotorTest, WithoutAReadableVolumePlaybackKeepsTheVolumeItHas)
{
    spillerRad(1, {"/m/a.wav", "/m/b.wav"});
    brisna::SetWaveVolume("70");
    // A reading of -1 means that the level is unknown, so there is nothing to fade from or return
    // to. The actions then take effect within the call, which is why Fader is checked without
    // waiting.
    motor.LesVolum = [] { return -1; };
    const std::function<void()> handlinger[] = {
        [&] { motor.cmdPlay_Click(); }, // play
        [&] { motor.cmdPlay_Click(); }, // pause
        [&] { motor.cmdStopp_Click(); }, [&] { motor.cmdNeste_Click(); }, [&] { motor.cmdforrige_Click(); },
    };
    for (const auto& handling : handlinger) {
        handling();
        EXPECT_FALSE(motor.Fader());
        EXPECT_EQ(brisna::GetWaveVolume(), 70);
    }
    EXPECT_TRUE(sendt().contains("Pause A"));
    EXPECT_TRUE(sendt().contains("Stop A wait"));
    EXPECT_EQ(motor.AktivRad, 1);
}

TEST_F(FilmMotorTest, MovingToAFileThatWillNotOpenStillPutsTheVolumeBack)
{
    spillerRad(1, {"/m/a.wav", "/m/ødelagt.wav"});
    mci.answer("Open *", mcierr::InvalidFile);
    motor.cmdNeste_Click();
    // The failed open has already happened when the click returns, while the volume comes back
    // only through the fade that follows.
    EXPECT_FALSE(visning.erAktiv(K::cmdNeste));
    ventPaFade();
    EXPECT_EQ(brisna::GetWaveVolume(), 10);
    EXPECT_EQ(visning.filmLinjer.value(0), "ødelagt.wavFikk ikke åpnet filen...  ");
    EXPECT_FALSE(motor.tmrProgress.isActive());
}

TEST_F(FilmMotorTest, StopGoesBackToTheStartAndClearsTheABPoints)
{
    spillerRad(1, {"/m/a.wav"});
    // Coloured by hand, so that the change back to white is visible. The flag and the A-B values
    // below are set for the same reason.
    visning.farger[0] = brisna::RadGronn;
    motor.Spiller = true;
    motor.ABFase = 2;
    motor.PunktB = 4000;
    mci.answer("status A position", 0, "1");
    motor.cmdStopp_Click();
    ventPaFade();
    // The seek comes before the stop. The position answer of 1 ms shows as 0:00:00.
    EXPECT_EQ(sendt().mid(0, 2), (QStringList{"seek A to 1 wait", "Stop A wait"}));
    EXPECT_EQ(visning.farger, QList<QColor>{brisna::RadHvit});
    EXPECT_EQ(motor.ABFase, 0);
    EXPECT_EQ(motor.PunktB, 0);
    EXPECT_FALSE(motor.Spiller);
    EXPECT_EQ(visning.Tekst(K::lblPos), "0:00:00");
    EXPECT_EQ(brisna::GetWaveVolume(), 10);
}

TEST_F(FilmMotorTest, TheSeekBarSeeksInWholePercentsOfTheLength)
{
    motor.Alias = "A";
    motor.Lengde = 200000;
    motor.jsl1_MouseDown();
    EXPECT_TRUE(motor.SokeDrag);
    // Moving takes the pixel as a share of the full width: 50 of 100 is half of 200 seconds, 1:40.
    // A pixel beyond the bar, such as 400, is held at the full length, 3:20.
    motor.jsl1_MouseMove(50, 100);
    EXPECT_EQ(visning.Tekst(K::lblPos2), "0:01:40");
    EXPECT_TRUE(visning.erSynlig(K::lblPos2));
    motor.jsl1_MouseMove(400, 100);
    EXPECT_EQ(visning.Tekst(K::lblPos2), "0:03:20");
    motor.jsl1_MouseMove(50, 100);

    // A file that was playing goes on from the new place, so a Play follows the seek; a paused
    // one, tested below, gets the seek alone. A release left of the bar is held at 0.
    motor.Spiller = true;
    motor.jsl1_MouseUp(50, 100);
    EXPECT_FALSE(motor.SokeDrag);
    EXPECT_EQ(visning.Tekst(K::lblPos), "0:01:40");
    EXPECT_FALSE(visning.erSynlig(K::lblPos2));
    ventPaFade();
    // 50 of the 90 pixels that count: 56 %.
    EXPECT_EQ(sendt(), (QStringList{"seek A to 112000", "Play A from 112000"}));

    mci.clear();
    motor.Spiller = false;
    motor.jsl1_MouseUp(-30, 100);
    ventPaFade();
    EXPECT_EQ(sendt(), QStringList{"seek A to 0"});
}

TEST_F(FilmMotorTest, FrameStepsRepeatWhileTheButtonIsHeld)
{
    motor.Alias = "A";
    motor.Spiller = true;
    motor.tmrProgress.start();
    mci.answer("status A position", 0, "2040");
    motor.cmdFrem_MouseDown();
    // The step is counted in frames, so the time format is switched for it and must be switched
    // back before the position is read in milliseconds.
    EXPECT_EQ(sendt(), (QStringList{"set A time format frames", "step A by 1 wait",
                                    "set A time format milliseconds", "status A position"}));
    EXPECT_FALSE(motor.tmrProgress.isActive());
    EXPECT_FALSE(motor.Spiller);
    EXPECT_EQ(visning.bilde[K::cmdPlay], "Media_play.png");
    EXPECT_EQ(visning.Verdi(K::jsl1), 2);
    EXPECT_TRUE(motor.tmrSpole.isActive());
    EXPECT_EQ(motor.tmrSpole.interval(), 50);
    // One step sends four commands, so eight mean that the timer has repeated the step at least
    // once. Releasing stops it and puts the interval back to 300.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mci.commands().size() >= 8; }, 1000));
    motor.Spole_MouseUp();
    EXPECT_FALSE(motor.tmrSpole.isActive());
    EXPECT_EQ(motor.tmrSpole.interval(), 300);

    mci.clear();
    motor.cmdTilbake_MouseDown();
    motor.Spole_MouseUp();
    EXPECT_EQ(sendt().value(1), "step A by 1 reverse wait");
}

TEST_F(FilmMotorTest, TheVolumeSliderAndButtonsSetThePlayersVolume)
{
    // The slider runs upside down: its value is 100 minus the volume, so 30 gives 70 %.
    visning.SettVerdi(K::sldVolume, 30);
    EXPECT_EQ(motor.VolumProsent, 70);
    EXPECT_EQ(brisna::GetWaveVolume(), 70);
    EXPECT_EQ(visning.tooltip[K::sldVolume], "Lydstyrken er satt til 70%");
    motor.imgLydJuster_Click(0);
    EXPECT_EQ(visning.Verdi(K::sldVolume), 29);
    EXPECT_EQ(brisna::GetWaveVolume(), 71);
    // The slider at 0 is full volume. Pressing louder there must stay at 100 and not run past the
    // end.
    visning.SettVerdi(K::sldVolume, 0);
    motor.imgLydJuster_Click(0);
    EXPECT_EQ(motor.VolumProsent, 100);
    EXPECT_EQ(brisna::GetWaveVolume(), 100);
    motor.imgLydJuster_Click(1);
    EXPECT_EQ(brisna::GetWaveVolume(), 99);
}

TEST_F(FilmMotorTest, CommandsThatFailShowTheDevicesTextWhereTheyAskForIt)
{
    motor.Alias = "A";
    mci.answer("Play *", mcierr::InvalidDeviceName).answer("Stop *", mcierr::InvalidDeviceName);
    // The second argument decides whether a failure is shown. Both calls return false, but only
    // the first may raise a dialog, so exactly one question is expected.
    EXPECT_FALSE(motor.MCI_Send("Play A", true));
    EXPECT_FALSE(motor.MCI_Send("Stop A wait", false));
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].text, mcierr::Text(mcierr::InvalidDeviceName));
    EXPECT_EQ(svar->questions()[0].style, platform::vbOKOnly);
}

} // namespace
