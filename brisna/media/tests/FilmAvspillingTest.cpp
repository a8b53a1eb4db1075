/*
 * Drives FilmMotor against generated WAV files and encoded videos through MciInterpreter, so the
 * checks see positions, modes and frames that come from playback rather than canned replies. Tests
 * set AktivFil and open it, or fill the fake view's rows and call SpillFil, then read the state
 * back from the engine, the view and the device. Fades, the poll in tmrProgress and the watch's
 * own timer run only while the event loop does, so progress is awaited with qWaitFor, not with
 * sleeps. A second fixture repeats a three-item list under two output setups, with a watch object
 * recording how the items end.
 */
#include "brisna/media/FilmMotor.h"

#include "brisna/core/modZQFunk.h"
#include "brisna/media/modVolume.h"
#include "brisna/media/tests/FakeFilmVisning.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/media/MciInterpreter.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/MediaFixtures.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using brisna::FilmMotor;
using K = brisna::FilmKontroll;

// The engine on a view of its own, playing real files through an interpreter with the outputs
// given, at a low volume.
class Filmoppsett : public testing_support::TempHome {
protected:
    explicit Filmoppsett(const platform::MpvOutputs& utganger = {}) : mci(utganger) {}
    void SetUp() override
    {
        TempHome::SetUp();
        // The view needs the engine and the engine is built from the view, so this half of the
        // link can be made only once both members exist.
        visning.motor = &motor;
        visning.omrade.resize(640, 480);
        // The volume is set through a free function and so outlives the fixture. A low start level
        // keeps fades short, and TearDown puts 100 back for whatever test runs next.
        brisna::SetWaveVolume("10");
    }
    void TearDown() override
    {
        brisna::SetWaveVolume("100");
        TempHome::TearDown();
    }

    platform::ScopedDialogAnswerer svar;
    FakeFilmVisning visning;
    platform::MciInterpreter mci;
    // Must stay declared after visning and mci: members are built in declaration order and the
    // engine takes both in its constructor. It is also destroyed before them.
    FilmMotor motor{visning, mci};
};

// The engine playing real files through the interpreter, with no sound or picture out.
class FilmAvspillingTest : public Filmoppsett {
protected:
    // Reads motor.Alias at the time of the call, so it asks about the device opened last, even
    // after the engine has moved to another file.
    QString status(const QString& hva)
    {
        QString svar;
        mci.sendString("status " + motor.Alias + " " + hva, &svar);
        return svar;
    }

    QString wav(const QString& navn, int ms) { return media_fixtures::WriteWav(path(navn), ms); }

    QString film(const QString& navn)
    {
        // The 2 is the length in seconds; the tests expect about 2000 ms. The check is an EXPECT
        // because a gtest ASSERT cannot be used in a function that returns a value.
        const QString fil = media_fixtures::EncodeVideo(path(navn), 2);
        EXPECT_FALSE(fil.isEmpty());
        return fil;
    }

    void ventPaFade()
    {
        // qWaitFor keeps the event loop turning, which lets the fade's steps run. On a timeout the
        // ASSERT marks the test failed but leaves only this helper; the calling test carries on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !motor.Fader(); }, 3000));
    }
};

TEST_F(FilmAvspillingTest, OpensSoundAndVideoWithWhatTheyHold)
{
    // The sound has no picture, yet MCI_Where still yields a size, 225 by 165. Both videos must
    // give the size they were encoded with.
    const struct {
        QString fil;
        bool bilder;
        qint32 lengde;
        QSize storrelse;
    } tilfeller[] = {
        {wav("tone.wav", 1500), false, 1500, {225, 165}},
        {film("film.avi"), true, 2000, {320, 240}},
        {film("film.mpg"), true, 2000, {320, 240}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.fil.toStdString());
        motor.MCI_Close();
        motor.AktivFil = t.fil;
        ASSERT_TRUE(motor.MCI_Open());
        EXPECT_EQ(motor.BilderFinnes, t.bilder);
        EXPECT_NEAR(motor.Lengde, t.lengde, 50);
        motor.MCI_Where();
        EXPECT_EQ(QSize(motor.FilmBredde, motor.FilmHoyde), t.storrelse);
        EXPECT_EQ(status("mode"), "stopped");
        // The first click sends the play at once, so the mode is checked without waiting. The
        // second is a pause, which reaches the device only after the fade-out, so its mode is
        // checked after ventPaFade.
        motor.cmdPlay_Click();
        EXPECT_EQ(status("mode"), "playing");
        ventPaFade();
        motor.cmdPlay_Click();
        ventPaFade();
        EXPECT_EQ(status("mode"), "paused");
        EXPECT_EQ(brisna::GetWaveVolume(), 10);
    }
    EXPECT_EQ(svar->questions().size(), 0);
}

TEST_F(FilmAvspillingTest, AnAviTheAviTypeRefusesPlaysAsMpegAndTextPlaysNot)
{
    const QString mpeg = film("egentlig-mpeg.mpg");
    const QString avi = path("egentlig-mpeg.avi");
    // The content stays MPEG while the extension says AVI, so opening has to fall back from the
    // type that the extension picks.
    platform::RenamePath(mpeg, avi);
    motor.AktivFil = avi;
    EXPECT_TRUE(motor.MCI_Open());
    EXPECT_TRUE(motor.BilderFinnes);

    motor.MCI_Close();
    motor.AktivFil = writeFile("notat.txt", "Bare tekst her.\n");
    EXPECT_FALSE(motor.MCI_Open());
    EXPECT_EQ(visning.filmLinjer.size(), 8);
    EXPECT_EQ(visning.filmLinjer.value(0), "notat.txtFikk ikke åpnet filen...  ");
    EXPECT_FALSE(visning.erAktiv(K::cmdPlay));
    // The poll is started by hand because no file is open: one Update must notice that there is no
    // device and stop the timer.
    motor.tmrProgress.start();
    motor.Update();
    EXPECT_FALSE(motor.tmrProgress.isActive());
    EXPECT_EQ(svar->questions().size(), 0);
}

TEST_F(FilmAvspillingTest, StepsSeeksAndShowsTheFrameOfThePlace)
{
    motor.AktivFil = film("film.avi");
    ASSERT_TRUE(motor.MCI_Open());
    // 45 of the 90 pixels that count: half the length.
    motor.jsl1_MouseUp(45, 100);
    ventPaFade();
    // 45 of 90 is 50 %, and half of the 2000 ms film is 1000 ms. The frame shown here is kept as
    // the reference for the steps below.
    EXPECT_EQ(motor.MCI_Position(), 1000);
    const QImage ettSekund = mci.currentFrame(motor.Alias);
    ASSERT_FALSE(ettSekund.isNull());

    // The press itself makes one step, and releasing at once stops the repeat before it can tick.
    // One frame here is 40 ms, so 1000 becomes 1040, and the label still shows whole seconds.
    motor.cmdFrem_MouseDown();
    motor.Spole_MouseUp();
    EXPECT_EQ(motor.MCI_Position(), 1040);
    EXPECT_NE(mci.currentFrame(motor.Alias), ettSekund);
    EXPECT_EQ(visning.Tekst(K::lblPos), "0:00:01");
    // Stepping back must land on the very same picture, not just the same position, which shows
    // that the device redraws for a reverse step too.
    motor.cmdTilbake_MouseDown();
    motor.Spole_MouseUp();
    EXPECT_EQ(motor.MCI_Position(), 1000);
    EXPECT_EQ(mci.currentFrame(motor.Alias), ettSekund);
    EXPECT_EQ(status("mode"), "paused");

    motor.cmdSpeed_Click(2);
    EXPECT_EQ(status("speed"), "1100");
    motor.cmdSpeed_Click(1);
    EXPECT_EQ(status("speed"), "1000");
}

TEST_F(FilmAvspillingTest, SoundHasNoFramesToStep)
{
    motor.AktivFil = wav("tone.wav", 1000);
    ASSERT_TRUE(motor.MCI_Open());
    EXPECT_FALSE(motor.BilderFinnes);
    // With BilderFinnes false the press must leave the position at 0 and raise no dialog.
    motor.cmdFrem_MouseDown();
    motor.Spole_MouseUp();
    EXPECT_EQ(motor.MCI_Position(), 0);
    EXPECT_EQ(svar->questions().size(), 0);
}

TEST_F(FilmAvspillingTest, AListPlaysToItsEndAndStopsPausedAtTheStart)
{
    visning.fyllRader({wav("1.wav", 300), wav("2.wav", 300), wav("3.wav", 300)});
    motor.SpillFil(1);
    motor.tmrProgress.start();
    // Row 3 alone would be reached as soon as the last file starts, so the stopped poll is needed
    // as the sign that the list has run out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return motor.AktivRad == 3 && !motor.tmrProgress.isActive(); }, 15000));
    EXPECT_EQ(visning.farger, QList<QColor>(3, brisna::RadHvit));
    EXPECT_EQ(visning.bilde[K::cmdPlay], "Media_play.png");
    EXPECT_EQ(status("mode"), "paused");
    // The engine rewinds to 1 rather than 0 when the last row ends, as its "seek to 1" command
    // shows in FilmMotorTest.
    EXPECT_EQ(motor.MCI_Position(), 1);
    EXPECT_EQ(brisna::GetWaveVolume(), 10);
}

// Whatever the kind of the item that ended, the next one starts playing.
TEST_F(FilmAvspillingTest, TheNextItemPlaysWhateverKindTheOneBeforeWas)
{
    const QString avi = film("forst.avi");
    const QString mpg = film("forst.mpg");
    const struct {
        const char* navn;
        QStringList rader;
    } tilfeller[] = {
        {"a sound after a video", {avi, wav("etter-avi.wav", 3000)}},
        {"a sound after an MPEG video", {mpg, wav("etter-mpg.wav", 3000)}},
        {"a video after a sound", {wav("forst.wav", 500), avi}},
        {"a video after a video", {mpg, avi}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        visning.fyllRader(t.rader);
        motor.SpillFil(1);
        motor.tmrProgress.start();
        // The case before also ended on row 2, so the row number is checked together with the file
        // that belongs to this case.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return motor.AktivRad == 2 && motor.AktivFil == t.rader[1]; }, 15000));
        ventPaFade();
        // A mode of "playing" could be read from a device that stands still; a position of 400 ms
        // or more shows that the item really advances.
        EXPECT_TRUE(QTest::qWaitFor([&] { return motor.MCI_Position() >= 400; }, 5000))
            << "at " << motor.MCI_Position();
        EXPECT_EQ(status("mode"), "playing");
        EXPECT_EQ(visning.bilde[K::cmdPlay], "Media_pause.png");
        // Stopped before closing so that no tick of this case's poll meets the closed device or
        // the rows of the next case.
        motor.tmrProgress.stop();
        motor.MCI_Close();
    }
    EXPECT_EQ(svar->questions().size(), 0);
}

// A volume output slow to answer (a busy machine, a video drawn in software) stretches the
// fade before the next item past the poll's interval: the poll that ticks meanwhile still finds
// the old item ended, and must not move on a second time.
TEST_F(FilmAvspillingTest, TheNextItemPlaysThoughThePollTicksWhileTheSoundFadesOut)
{
    brisna::SetWaveVolume("100");
    // Every volume set now blocks the thread for 25 ms, and starting from 100 gives the fade a
    // long way to go. The replacement lives in this test's own engine, so it needs no undoing.
    motor.SettVolum = [](const QString& prosent) {
        QThread::msleep(25);
        return brisna::SetWaveVolume(prosent);
    };
    const QStringList rader = {film("forst.avi"), wav("etter.wav", 4000)};
    visning.fyllRader(rader);
    motor.SpillFil(1);
    motor.tmrProgress.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return motor.AktivRad == 2; }, 15000));
    ventPaFade();
    // Row 2 is the last, so moving on twice would not show in AktivRad; it would rewind the sound
    // and pause it. Reaching 1200 ms while still playing rules that out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return motor.MCI_Position() >= 1200; }, 5000))
        << "at " << motor.MCI_Position();
    EXPECT_EQ(motor.AktivRad, 2);
    EXPECT_EQ(motor.AktivFil, rader[1]);
    EXPECT_EQ(status("mode"), "playing");
    EXPECT_EQ(brisna::GetWaveVolume(), 100);
    EXPECT_EQ(svar->questions().size(), 0);
}

TEST_F(FilmAvspillingTest, AnABLoopMarkedFromTheStartRepeats)
{
    visning.fyllRader({wav("lang.wav", 4000)});
    motor.AktivRad = 1;
    motor.AktivFil = visning.rader[0];
    ASSERT_TRUE(motor.MCI_Open());
    // The first press marks A where the sound stands, here 0. Zero must therefore count as a real
    // mark and not as "no mark".
    motor.chkRepeatAB_MouseDown();
    EXPECT_EQ(motor.PunktA, 0);
    motor.cmdPlay_Click();
    motor.tmrProgress.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return motor.MCI_Position() >= 500; }, 3000));
    motor.chkRepeatAB_MouseDown();
    const qint32 b = motor.PunktB;
    ASSERT_GE(b, 500);
    // The loop shows as a drop: the position first reaches B and then falls below half of it. With
    // B at 520 it must be seen under 260 while still playing, long before the 4000 ms file could
    // end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return motor.MCI_Position() >= b; }, 3000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return motor.MCI_Position() < b / 2 && status("mode") == "playing"; }, 3000));
}

TEST_F(FilmAvspillingTest, PlaysFilesWhateverTheirNames)
{
    // The first name holds quotes and words of the command language, which would alter an open
    // command if the path were pasted into it. The second holds Latin-1 bytes; its literal is
    // split because the "b" after \xe5 would otherwise be read as another hex digit.
    const QString navn[] = {
        QStringLiteral("\"sitat\" type aviVideo alias 1.wav"),
        platform::DecodeFileName("bl\xe5"
                                 "b\xe6r.wav"),
        filejob_tests::HostileFolderName() + ".wav",
    };
    for (const QString& n : navn) {
        SCOPED_TRACE(platform::EncodeFileName(n).toStdString());
        motor.MCI_Close();
        // The previous name was closed while playing. Clearing the flag makes the next click a
        // start and not a pause.
        motor.Spiller = false;
        motor.AktivFil = wav(n, 1000);
        ASSERT_TRUE(motor.MCI_Open());
        EXPECT_EQ(visning.Tekst(K::shbTimeBox), brisna::FinnFilnavn(motor.AktivFil));
        motor.cmdPlay_Click();
        EXPECT_EQ(status("mode"), "playing");
        ventPaFade();
    }
    EXPECT_EQ(svar->questions().size(), 0);
}

// ---- A play list run again and again ----------------------------------------------------------

// How an item of the list came to its end, as the test saw the device while it played.
struct Slutt {
    QString fil;
    QString grunn;   // "eof": played to its end; "kuttet": stopped before it; "hoppet": never played
    // An item recorded by Avslutt gets -1, as the watch did not see its end.
    qint64 spilteMs; // from its start to its end
    // In milliseconds, read when the item is first seen playing; 0 if that never happened.
    qint32 lengde;
};

// Watches the device the engine plays, every 10 ms: when an item starts playing, and when it
// stops, with where it stood against its length.
class Avspillingsvakt : public QObject {
public:
    Avspillingsvakt(FilmMotor& motor, platform::MciInterpreter& mci) : motor_(motor), mci_(mci)
    {
        tikk_.setInterval(10);
        connect(&tikk_, &QTimer::timeout, this, [this] { Se(); });
        tikk_.start();
    }

    QList<Slutt> slutter;

    // Records the item before a change of device that the watch did not see end.
    void Avslutt()
    {
        // An item already recorded by Se is skipped, so none is listed twice. A valid spilt_ means
        // that playing was seen, which separates "kuttet" from "hoppet".
        if (!alias_.isEmpty() && !ferdig_)
            slutter << Slutt{fil_, spilt_.isValid() ? QStringLiteral("kuttet") : QStringLiteral("hoppet"), -1,
                             lengde_};
        alias_.clear();
    }

private:
    QString Status(const QString& hva)
    {
        QString svar;
        mci_.sendString("status " + alias_ + " " + hva, &svar);
        return svar;
    }

    void Se()
    {
        // A new item may draw the alias of the one before it: the row tells them apart.
        if (motor_.Alias != alias_ || motor_.AktivRad != rad_) {
            // Must come before the assignments below, since it records the old item from the
            // fields they overwrite.
            Avslutt();
            alias_ = motor_.Alias;
            rad_ = motor_.AktivRad;
            fil_ = motor_.AktivFil;
            lengde_ = 0;
            ferdig_ = false;
            spilt_.invalidate();
        }
        if (alias_.isEmpty() || ferdig_)
            return;
        const QString modus = Status(QStringLiteral("mode"));
        if (modus == QLatin1String("playing")) {
            // The first tick that finds the item playing starts its clock, so the measured time
            // can begin a tick or so late.
            if (!spilt_.isValid()) {
                spilt_.start();
                lengde_ = Status(QStringLiteral("length")).toInt();
            }
            return;
        }
        // Not playing and never seen playing means that the item is still on its way to starting,
        // not that it has ended.
        if (!spilt_.isValid())
            return;
        const qint64 sted = Status(QStringLiteral("position")).toLongLong();
        ferdig_ = true;
        // The end may be missed by 60 ms: a 600 ms sound that stopped at 540 counts as "eof", one
        // at 500 as "kuttet". Setting ferdig_ keeps later ticks from recording it again.
        slutter << Slutt{fil_, sted >= lengde_ - 60 ? QStringLiteral("eof") : QStringLiteral("kuttet"),
                         spilt_.elapsed(), lengde_};
    }

    FilmMotor& motor_;
    platform::MciInterpreter& mci_;
    QTimer tikk_;
    QString alias_;
    qint16 rad_ = 0;
    QString fil_;
    qint32 lengde_ = 0;
    bool ferdig_ = false;
    QElapsedTimer spilt_;
};

struct Lydoppsett {
    const char* navn;
    platform::MpvOutputs utganger;
};

class SpillelisteLopTest : public Filmoppsett, public ::testing::WithParamInterface<Lydoppsett> {
protected:
    // GetParam is static and gtest sets the parameter before it builds the fixture, so it can be
    // read while the first base is still being constructed.
    SpillelisteLopTest() : Filmoppsett(GetParam().utganger) {}
    void TearDown() override
    {
        motor.tmrProgress.stop();
        motor.MCI_Close();
        Filmoppsett::TearDown();
    }
};

// A video, then two sounds, played as a list twenty times: each item plays from its start to
// its end, whether the sound goes nowhere or to a device that cannot be opened.
TEST_P(SpillelisteLopTest, EachItemOfTheListPlaysFromItsStartToItsEnd)
{
    const QStringList rader = {media_fixtures::EncodeVideo(path(QStringLiteral("klipp.avi")), 1),
                               media_fixtures::WriteWav(path(QStringLiteral("pip.wav")), 600),
                               media_fixtures::WriteWav(path(QStringLiteral("tone.wav")), 800)};
    ASSERT_FALSE(rader[0].isEmpty());
    visning.fyllRader(rader);
    // Failures are gathered as text instead of asserted, so one bad run does not hide what the
    // other nineteen did.
    QStringList feil;
    for (int lop = 0; lop < 20; ++lop) {
        // A new watch for each run, created before the list starts so that it sees the first item
        // begin, and destroyed with its timer when the pass ends.
        Avspillingsvakt vakt(motor, mci);
        motor.SpillFil(1);
        motor.tmrProgress.start();
        const bool slutt = QTest::qWaitFor(
            [&] { return motor.AktivRad == 3 && !motor.tmrProgress.isActive() && !motor.Fader(); }, 20000);
        vakt.Avslutt();
        if (!slutt)
            feil << QStringLiteral("run %1 did not reach the list's end").arg(lop);
        for (const Slutt& s : vakt.slutter) {
            const QString navn = platform::DisplayName(s.fil.section(u'/', -1));
            // Playing time must match the length within 300 ms: the 600 ms sound may take 300 to
            // 900. This catches an item that ends in the right place but stalled or jumped on its
            // way.
            if (s.grunn != QLatin1String("eof") || std::abs(s.spilteMs - s.lengde) > 300)
                feil << QStringLiteral("run %1: %2 %3 after %4 of %5 ms")
                            .arg(lop)
                            .arg(navn, s.grunn)
                            .arg(s.spilteMs)
                            .arg(s.lengde);
        }
        if (vakt.slutter.size() != 3)
            feil << QStringLiteral("run %1: %2 items ended").arg(lop).arg(vakt.slutter.size());
        motor.MCI_Close();
    }
    EXPECT_TRUE(feil.isEmpty()) << feil.join(u'\n').toStdString();
    EXPECT_EQ(svar->questions().size(), 0);
}

// The last argument turns navn into the test's suffix, so the names must differ and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lyd, SpillelisteLopTest,
    ::testing::Values(Lydoppsett{"NullOutput", platform::MpvOutputs{}},
                      Lydoppsett{"MissingAlsaDevice",
                                 platform::MpvOutputs{QStringLiteral("null"),
                                                      QStringLiteral("alsa"),
                                                      {},
                                                      QStringLiteral("alsa/finnes-ikke")}}),
    [](const ::testing::TestParamInfo<Lydoppsett>& info) { return std::string(info.param.navn); });

} // namespace
