/*
 * Drives Rondel's window by clicks, menu choices and polls, and checks the labels, the buttons and
 * the state of the device that follow. The tests on the fake disc move its playback forward by
 * hand and then call Update, because the window learns of a change by polling. Another fixture
 * runs the window on a cue image written to disk, and the last tests cover failing devices, the
 * error log and a second start of the program. The installed device is shared by the whole
 * process, so the fixtures destroy the window first, then the interpreter, and only then take the
 * device out.
 */
#include "rondel/frmCD.h"

#include "rondel/Module1.h"

#include "controls/PersistentSurface.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/media/CdDevice.h"
#include "platform/media/CdDrive.h"
#include "platform/media/CdioLog.h"
#include "platform/media/MciInterpreter.h"
#include "platform/media/MciRecorder.h"
#include "platform/system/Process.h"
#include "platform/system/SingleInstance.h"
#include "platform/testing/MediaFixtures.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Settings.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using platform::CdDevice;
using platform::FakeCdDevice;
using rondel::frmCD;

constexpr qint64 Minutt = 60000;
// An audio CD has 75 sectors a second, and 13500 / 75 = 180 seconds.
constexpr qint64 Spor3Min = 13500; // sectors of a three-minute track

// Rondel's window on a disc the test holds, through the real command-string interpreter.
class frmCDTest : public testing_support::TempHome {
protected:
    void TearDown() override
    {
        // The window refers to the interpreter, which talks to the device, so they are let go in
        // that order.
        vindu.reset();
        mci.reset();
        CdDevice::install(nullptr);
        // The answerer records the boxes that were opened. A test of this fixture expects none,
        // and an unexpected one fails it with the box's own text.
        EXPECT_TRUE(svar->questions().isEmpty()) << svar->questions().value(0).text.toStdString();
        TempHome::TearDown();
    }

    // A disc of tracks of three minutes each.
    static QList<platform::CdTrack> Plate(int spor, bool lyd = true)
    {
        QList<std::pair<qint64, bool>> liste;
        for (int i = 0; i < spor; ++i)
            liste.append({Spor3Min, lyd});
        return FakeCdDevice::Disc(liste);
    }

    // Builds the device, the interpreter and the window anew. A test may call it again for another
    // disc or command line; settings saved by the earlier window are still there for the next one.
    void start(const QList<platform::CdTrack>& plate, const QString& kommandolinje = {})
    {
        // The window and the interpreter let go of the device before another is installed.
        vindu.reset();
        mci.reset();
        auto eid = std::make_unique<FakeCdDevice>();
        // The tests steer the disc through this pointer after install has taken over the
        // ownership.
        fake = eid.get();
        CdDevice::install(std::move(eid));
        fake->insert(plate);
        mci = std::make_unique<platform::MciInterpreter>();
        vindu = std::make_unique<frmCD>(*mci, kommandolinje);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(vindu->Form_Load());
        // One poll by hand, so that a test need not wait for the window's timer.
        vindu->Update();
    }

    // Lets the lid's slide run to its end.
    bool lokkFerdig()
    {
        // Handles events for up to five seconds; false means that the lid was still moving when
        // the time ran out.
        return QTest::qWaitFor([this] { return !vindu->LokkGlir(); }, 5000);
    }

    // Playback runs on, then the window polls.
    void spill(qint64 ms)
    {
        // The disc jumps the whole stretch in one step, so the window sees the place at its end
        // and none of those between.
        fake->advance(ms);
        vindu->Update();
    }

    // Starts track n and lets it run to the place.
    void spillSpor(int n, qint64 ms)
    {
        vindu->GaTilSpor(n);
        // This poll lets the window take in the new track before the time moves on.
        vindu->Update();
        spill(ms);
    }

    // Tracks count from 1 and the list from 0. With tracks of three minutes, track 5 starts at 4 *
    // 180000 = 720000 ms.
    qint64 sporStart(int n) const { return fake->tracks()[n - 1].startMs(); }

    // Controls are found by their object names, so a control renamed in the window must be renamed
    // here too.
    QAbstractButton* knapp(const char* navn) const { return vindu->findChild<QAbstractButton*>(navn); }
    QString tekst(const char* navn) const { return vindu->findChild<QLabel*>(navn)->text(); }

    platform::ScopedDialogAnswerer svar;
    FakeCdDevice* fake = nullptr;
    // Declared before the window, so that the window is also destroyed first when the fixture
    // itself goes away.
    std::unique_ptr<platform::MciInterpreter> mci;
    std::unique_ptr<frmCD> vindu;
};

// The buttons that need a disc with sound. Eject is not among them, because it stays on for a data
// disc.
const char* const Transport[] = {"play", "pause", "stopbtn", "btrack", "ftrack", "lyd", "spor"};

TEST_F(frmCDTest, DataDiscOfOneTrackEnablesOnlyEjectAndOneTrackOfSoundPlays)
{
    // False makes the only track a data track, which leaves nothing to play.
    start(Plate(1, false));
    EXPECT_TRUE(knapp("eject")->isEnabled());
    for (const char* navn : Transport)
        EXPECT_FALSE(knapp(navn)->isEnabled()) << navn;
    EXPECT_FALSE(vindu->lastet());
    EXPECT_EQ(fake->mode(), "stopped");

    start(Plate(1));
    for (const char* navn : Transport)
        EXPECT_TRUE(knapp(navn)->isEnabled()) << navn;
    // No button was pressed: loading the window with a sound disc in the drive is enough to start
    // it.
    EXPECT_EQ(fake->mode(), "playing");
}

TEST_F(frmCDTest, StartTrackComesFromCharactersTenAndElevenOfTheCommandLine)
{
    // The opening quote counts as the first character: quote, D, colon, backslash and Track fill
    // places 1 to 9, so 0 and 5 stand at 10 and 11.
    start(Plate(12), QStringLiteral("\"/media/Track05.cda\"").replace(QLatin1String("/media/"), "D:\\"));
    EXPECT_EQ(vindu->aktivtSpor(), 5);
    EXPECT_EQ(fake->positionMs(), sporStart(5));
    EXPECT_EQ(fake->mode(), "playing");
    EXPECT_EQ(tekst("TrackWindow"), "Spor (05-12) ");
    EXPECT_EQ(tekst("TimeWindow"), "00:00");
    EXPECT_EQ(tekst("TrackTime"), "03:00");
    // Twelve tracks of three minutes make 36 minutes. The label checked next shows 12, the four
    // tracks that lie before track 5.
    EXPECT_EQ(tekst("TotalPlay"), "0:36:00");
    EXPECT_EQ(tekst("lblSpilletid"), "0:12:00");
    EXPECT_EQ(vindu->statusBilde(), "play");

    // With no command line there is no track number to read, and the disc starts at track 1.
    start(Plate(12));
    EXPECT_EQ(vindu->aktivtSpor(), 1);
    EXPECT_EQ(fake->positionMs(), 0);
}

TEST_F(frmCDTest, BackGoesToTheTracksStartThenToThePreviousAndFromTheFirstToTheLast)
{
    start(Plate(8));
    spillSpor(6, 10000);
    EXPECT_EQ(tekst("TimeWindow"), "00:10");
    vindu->btrack_Click();
    EXPECT_EQ(fake->positionMs(), sporStart(6));
    // The disc now stands exactly at the start of track 6, which is what makes this second click
    // go one track back.
    vindu->btrack_Click();
    EXPECT_EQ(fake->positionMs(), sporStart(5));
    // Zero milliseconds leave the disc at the very start of track 1, so the next click has no
    // earlier track and wraps to track 8.
    spillSpor(1, 0);
    vindu->btrack_Click();
    EXPECT_EQ(fake->positionMs(), sporStart(8));
    EXPECT_EQ(fake->mode(), "playing");
}

TEST_F(frmCDTest, TrackRepeatPlaysTheEndedTrackAgain)
{
    start(Plate(8));
    knapp("chkRepeat1")->click();
    EXPECT_EQ(vindu->repeatModus(), 2);
    EXPECT_EQ(vindu->repeatBilde(), "repeatspor");
    spillSpor(4, 2 * Minutt + 59000);
    // The track is 180 seconds long and 179 have run; two more carry the disc one second into
    // track 5, from where the poll must bring it back.
    spill(2000);
    EXPECT_EQ(fake->positionMs(), sporStart(4));
    EXPECT_EQ(fake->mode(), "playing");
    // A further poll must still find track 4, so the brief visit to track 5 has not become the
    // active track.
    vindu->Update();
    EXPECT_EQ(vindu->aktivtSpor(), 4);
}

TEST_F(frmCDTest, AtTheDiscsEndAlbumRepeatStartsOverAndNoRepeatStopsAtTrackOne)
{
    start(Plate(3));
    knapp("chkRepeat0")->click();
    EXPECT_EQ(vindu->repeatModus(), 1);
    // Track 3 starts at 360000 ms, and three minutes more reach exactly the end of the disc at
    // 540000 ms.
    spillSpor(3, 3 * Minutt);
    EXPECT_EQ(fake->positionMs(), 0);
    EXPECT_EQ(fake->mode(), "playing");

    // A second click on the same button turns the repeat off again, back to mode 0.
    knapp("chkRepeat0")->click();
    EXPECT_EQ(vindu->repeatModus(), 0);
    spillSpor(3, 3 * Minutt);
    EXPECT_EQ(fake->positionMs(), 0);
    EXPECT_EQ(fake->mode(), "stopped");
    EXPECT_EQ(vindu->statusBilde(), "stop");
    EXPECT_EQ(vindu->aktivtSpor(), 1);
}

TEST_F(frmCDTest, ABLoopsBetweenItsPointsUntilTheThirdPress)
{
    start(Plate(4));
    spillSpor(2, Minutt);
    // The first press marks point A one minute into track 2, at 180000 + 60000 = 240000 ms.
    vindu->cmdRepeatAB_Click();
    EXPECT_EQ(vindu->repeatBilde(), "repeata");
    // The ordinary repeat buttons are off while A-B is in use, and the third press turns them on
    // again.
    EXPECT_FALSE(knapp("chkRepeat0")->isEnabled());
    spill(20000);
    vindu->cmdRepeatAB_Click();
    EXPECT_EQ(vindu->repeatBilde(), "repeatab");
    // The loop's end is found by polling, so the timer runs every 10 ms instead of every 900 while
    // both points are set; a slow poll would overshoot B by far.
    EXPECT_EQ(vindu->timerIntervall(), 10);
    const qint64 a = sporStart(2) + Minutt, b = a + 20000;
    for (int runde = 0; runde < 3; ++runde) {
        // Thirty seconds from A pass B by ten, so each round must end back at A.
        spill(30000);
        EXPECT_EQ(fake->positionMs(), a) << runde;
    }
    vindu->cmdRepeatAB_Click();
    EXPECT_EQ(vindu->abStatus(), 0);
    EXPECT_EQ(vindu->timerIntervall(), 900);
    EXPECT_TRUE(knapp("chkRepeat1")->isEnabled());
    // The same stretch with the loop off runs straight on to 270000 ms, past B at 260000.
    spill(30000);
    EXPECT_EQ(fake->positionMs(), a + 30000);
    EXPECT_GT(fake->positionMs(), b);
}

TEST_F(frmCDTest, ABLoopMarkedFromTheDiscsStartRuns)
{
    start(Plate(2));
    // Point A is 0 ms here, so a place of zero has to count as a marked point and not as a missing
    // one.
    vindu->cmdRepeatAB_Click();
    spill(20000);
    vindu->cmdRepeatAB_Click();
    // B lies at 20000 ms and the disc reaches 25000, so this poll is the first to jump back.
    spill(5000);
    EXPECT_EQ(fake->positionMs(), 0);
    spill(25000);
    EXPECT_EQ(fake->positionMs(), 0);
}

TEST_F(frmCDTest, OpeningTheDoorWhilePlayingClearsTheDisplayAndTheButtons)
{
    start(Plate(5));
    spill(5000);
    vindu->eject_Click();
    for (const char* navn : {"TimeWindow", "TrackTime", "TrackWindow", "TotalPlay"})
        EXPECT_EQ(tekst(navn), "") << navn;
    EXPECT_EQ(tekst("lblSpilletid"), "Venter på CD...");
    EXPECT_EQ(vindu->statusBilde(), "");
    for (const char* navn : Transport)
        EXPECT_FALSE(knapp(navn)->isEnabled()) << navn;
    // This handle folds out the track list, and without a disc there are no tracks to list.
    EXPECT_FALSE(vindu->findChild<QLabel*>("imgLukk2")->isEnabled());
    EXPECT_FALSE(vindu->spiller());
}

TEST_F(frmCDTest, SeekBarShowsThePlaceWhileHeldAndGoesThereOnRelease)
{
    start(Plate(3));
    auto* graf = vindu->findChild<QWidget*>("picGraf");
    // The press below relies on this width: 36 of 72 pixels is half the track, and half of 180
    // seconds is 01:30.
    ASSERT_EQ(graf->width(), 72);
    QTest::mousePress(graf, Qt::LeftButton, {}, QPoint(36, 4));
    EXPECT_EQ(tekst("TimeWindow"), "01:30");
    QTest::mouseRelease(graf, Qt::LeftButton, {}, QPoint(36, 4));
    // The device counts from the start of the disc. That equals the place in the track here,
    // because track 1 is playing.
    EXPECT_EQ(fake->positionMs(), 90000);
    EXPECT_EQ(fake->mode(), "playing");
    EXPECT_EQ(tekst("TimeWindow"), "01:30");
}

TEST_F(frmCDTest, TrackListAndMenuNameEachTrackWithItsLength)
{
    // The length comes in with three fields, and the last one is dropped from the text.
    EXPECT_EQ(frmCD::SporTekst(3, QStringLiteral("04:12:40")), "Spor 03.  (04:12)");
    start(Plate(4));
    spillSpor(3, 0);
    vindu->imgLukk2_Click();
    // The window grows from 78 to 138 to make room for the list, and the second click folds it
    // back.
    EXPECT_EQ(vindu->height(), 138);
    auto* liste = vindu->findChild<QListWidget*>("lstSpor");
    ASSERT_EQ(liste->count(), 4);
    EXPECT_EQ(liste->item(2)->text(), "Spor 03.  (03:00)");
    // Rows count from 0, so row 2 is track 3, the one that plays.
    EXPECT_EQ(liste->currentRow(), 2);
    vindu->imgLukk2_Click();
    EXPECT_EQ(vindu->height(), 78);

    vindu->FyllSporMeny();
    ASSERT_NE(vindu->sporMeny(), nullptr);
    const QList<QAction*> punkter = vindu->sporMeny()->actions();
    ASSERT_EQ(punkter.size(), 4);
    // The menu marks the playing track as its default entry; triggering the entry at index 1 then
    // goes to track 2.
    EXPECT_EQ(vindu->sporMeny()->defaultAction(), punkter[2]);
    punkter[1]->trigger();
    EXPECT_EQ(fake->positionMs(), sporStart(2));
}

TEST_F(frmCDTest, WindowPaintsItsGradientAndTheLidSlidesOverTheButtons)
{
    start(Plate(2));
    const QImage bilde = vindu->grab().toImage();
    EXPECT_EQ(bilde.pixelColor(200, 0), QColor(211, 204, 195));
    // The gradient ends on the dark colour one row below the window's last.
    const QColor bunn = bilde.pixelColor(200, vindu->height() - 1);
    EXPECT_NEAR(bunn.red(), 151, 1);
    EXPECT_NEAR(bunn.green(), 137, 1);
    EXPECT_NEAR(bunn.blue(), 117, 1);

    auto* lokk = vindu->findChild<QLabel*>("picLokk");
    auto* handtak = vindu->findChild<QLabel*>("imgLukk");
    vindu->imgLukk_Click();
    ASSERT_TRUE(lokkFerdig());
    // The window is never shown in this test, so isVisible would be false for the lid at all
    // times; isVisibleTo tells whether it would show along with its window.
    EXPECT_TRUE(lokk->isVisibleTo(vindu.get()));
    EXPECT_EQ(lokk->geometry(), QRect(153, 6, 240, 54));
    // The tip names what the next click will do, so it changes once the lid has arrived.
    EXPECT_EQ(handtak->toolTip(), "Åpne knappedeksel");
    vindu->imgLukk_Click();
    ASSERT_TRUE(lokkFerdig());
    EXPECT_FALSE(lokk->isVisibleTo(vindu.get()));
    EXPECT_EQ(handtak->toolTip(), "Lukk knappedeksel");
}

// The slide runs on a timer: the click returns at once, the window handles its events while
// the lid moves, and a click meanwhile does not turn the lid back halfway.
TEST_F(frmCDTest, TheLidSlidesWhileTheWindowGoesOnWithItsEvents)
{
    start(Plate(2));
    auto* lokk = vindu->findChild<QLabel*>("picLokk");
    for (const bool ned : {true, false}) {
        SCOPED_TRACE(ned ? "over the buttons" : "off the buttons");
        vindu->imgLukk_Click();
        EXPECT_TRUE(vindu->LokkGlir()) << "the click waited for the slide";
        bool underveis = false;
        // The zero timer fires when lokkFerdig starts to handle events, which places the second
        // click in the middle of the slide.
        QTimer::singleShot(0, vindu.get(), [&] {
            underveis = vindu->LokkGlir();
            vindu->imgLukk_Click();
        });
        ASSERT_TRUE(lokkFerdig());
        EXPECT_TRUE(underveis) << "the window ran the event while the lid slid";
        // Had the second click been obeyed, the lid would have ended on the other side.
        EXPECT_EQ(lokk->isVisibleTo(vindu.get()), ned);
        if (ned) {
            EXPECT_EQ(lokk->geometry(), QRect(153, 6, 240, 54));
        }
    }
}

TEST_F(frmCDTest, MuteSwitchesTheSoundAndItsPicture)
{
    start(Plate(2));
    vindu->lyd_Click();
    EXPECT_TRUE(fake->muted());
    vindu->lyd_Click();
    EXPECT_FALSE(fake->muted());
}

TEST_F(frmCDTest, PlaceIsSavedAtCloseOnlyWhenNotMinimized)
{
    const auto plass = [] {
        return std::pair{platform::GetSetting("Rondel", "CDVindu", "Venstre"),
                         platform::GetSetting("Rondel", "CDVindu", "Topp")};
    };
    start(Plate(2));
    vindu->move(150, 90);
    vindu->close();
    // The place is stored with 15 units to a pixel: 150 * 15 = 2250 and 90 * 15 = 1350.
    EXPECT_EQ(plass(), (std::pair<QString, QString>{"2250", "1350"}));
    // Closing the window also closes the device.
    EXPECT_FALSE(fake->isOpen());

    start(Plate(2));
    // The new window reads the stored units back into the same pixels.
    EXPECT_EQ(vindu->pos(), QPoint(150, 90));
    vindu->show();
    vindu->move(300, 300);
    vindu->setWindowState(Qt::WindowMinimized);
    vindu->close();
    // Neither the move to 300, 300 nor the minimized state reaches the settings, so the place from
    // the first close is still there.
    EXPECT_EQ(plass(), (std::pair<QString, QString>{"2250", "1350"}));
}

TEST_F(frmCDTest, DraggingADisplayLabelMovesTheWindow)
{
    start(Plate(2));
    vindu->move(100, 100);
    QLabel* etikett = vindu->findChild<QLabel*>("lblSpilletid");
    // The label moves along with the window, so the drag is described in screen coordinates, and
    // each event works out its point in the label at the moment it is sent.
    const QPoint fra = etikett->mapToGlobal(QPoint(5, 5));
    const auto mus = [&](QEvent::Type type, QPoint globalt, Qt::MouseButtons knapper) {
        QMouseEvent hendelse(type, etikett->mapFromGlobal(globalt), globalt, Qt::RightButton, knapper, {});
        QApplication::sendEvent(etikett, &hendelse);
    };
    mus(QEvent::MouseButtonPress, fra, Qt::RightButton);
    mus(QEvent::MouseMove, fra + QPoint(30, 20), Qt::RightButton);
    mus(QEvent::MouseButtonRelease, fra + QPoint(30, 20), Qt::NoButton);
    // The window follows the pointer by the same distance: 100 + 30 and 100 + 20.
    EXPECT_EQ(vindu->pos(), QPoint(130, 120));
}

// Rondel on the real drive over a CD image the test writes: two tracks of five seconds.
class frmCDPlateTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // The byte e5 is not valid UTF-8 on its own here, so the name has to go through the
        // platform's file name coding. Each track has 375 sectors, 375 / 75 = 5 seconds.
        const QString cue = media_fixtures::WriteCdImage(path(platform::DecodeFileName("cd/pl\xe5te.cue")),
                                                         {{375, 440}, {375, 660}});
        CdDevice::install(std::make_unique<platform::CdDrive>(cue));
        mci = std::make_unique<platform::MciInterpreter>();
        vindu = std::make_unique<frmCD>(*mci, QString());
        ASSERT_TRUE(vindu->Form_Load());
        vindu->Update();
    }
    void TearDown() override
    {
        // The order is the same as for the fake disc: window, interpreter, device.
        vindu.reset();
        mci.reset();
        CdDevice::install(nullptr);
        TempHome::TearDown();
    }

    QString tekst(const char* navn) const { return vindu->findChild<QLabel*>(navn)->text(); }
    // The seek bar's middle column: yellow-ish red when filled, blue when not.
    bool sokelinjeHalvFull() const
    {
        return PersistentSurface::Picture(vindu->findChild<QWidget*>("picGraf")).pixelColor(36, 4).red() >
               200;
    }

    std::unique_ptr<platform::MciInterpreter> mci;
    std::unique_ptr<frmCD> vindu;
};

// A place at a track's start belongs to that track: after a stop on track 2 and after the
// next track is chosen while stopped the display shows track 2 at its start.
TEST_F(frmCDPlateTest, StopOnTrackTwoAndNextWhileStoppedStandAtTheStartOfTrackTwo)
{
    const struct {
        const char* navn;
        std::function<void(frmCD&)> handling;
    } tilfeller[] = {
        {"stop on track 2",
         [](frmCD& v) {
             v.GaTilSpor(2);
             v.Update();
             // Real time passes here, with events handled, so that the stop comes after track 2
             // has been under way for a moment.
             QTest::qWait(300);
             v.stopbtn_Click();
         }},
        {"next while stopped",
         [](frmCD& v) {
             v.stopbtn_Click();
             v.ftrack_Click();
             v.Update();
         }},
    };
    for (const auto& t : tilfeller) {
        // Each case runs three times from a playing track 1, so a state left behind by one round
        // would show in the next.
        for (int gang = 0; gang < 3; ++gang) {
            vindu->GaTilSpor(1);
            vindu->Play_Click();
            vindu->Update();
            t.handling(*vindu);
            EXPECT_EQ(vindu->aktivtSpor(), 2) << t.navn;
            EXPECT_EQ(tekst("TrackWindow"), "Spor (02-2) ") << t.navn;
            EXPECT_EQ(tekst("TimeWindow"), "00:00") << t.navn;
            EXPECT_EQ(tekst("TrackTime"), "00:05") << t.navn;
            // The elapsed time of the disc is the five seconds of track 1, while the time within
            // track 2 is zero.
            EXPECT_EQ(tekst("lblSpilletid"), "0:00:05") << t.navn;
            EXPECT_FALSE(sokelinjeHalvFull()) << t.navn;
        }
    }
}

// These tests set up their own device or recorder, because each needs another kind of failure.
class frmCDLogg : public testing_support::TempHome {};

// A device that keeps answering what cannot be read is asked three times, then left alone.
TEST_F(frmCDLogg, UnreadableRepliesAreRetriedThreeTimesThenLogged)
{
    platform::MciRecorder opptaker;
    // The recorder reports a disc in the drive but answers the question for the number of tracks
    // with text that is no number.
    opptaker.answer("status cd media present", 0, "true").answer("status cd number of tracks wait", 0, "??");
    platform::ScopedDialogAnswerer svar;
    // The answer has to be ready before the box for the error opens.
    svar->answerMessage(platform::vbOK);
    frmCD vindu(opptaker, {});
    ASSERT_TRUE(vindu.Form_Load());
    vindu.Update();
    // Every attempt sends one stop and one seek, so three of each show three attempts and no
    // fourth.
    EXPECT_EQ(opptaker.commands().count("stop cd wait"), 3);
    EXPECT_EQ(opptaker.commands().count("seek cd to 1"), 3);
    // After giving up, the window keeps the ordinary polling interval.
    EXPECT_EQ(vindu.timerIntervall(), 900);
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_TRUE(svar->questions()[0].title.startsWith("En feil har oppstått. Programversion: "));
    const QString logg =
        QString::fromUtf8(platform::ReadWholeFile(platform::WritableFolder() + "/Error_Rondel.txt"));
    EXPECT_TRUE(logg.contains("Modul: frmCD")) << logg.toStdString();
    EXPECT_TRUE(logg.contains("Prosedyre: General_Update"));
    EXPECT_TRUE(logg.contains("Feil nr: 13"));
}

// A cue sheet that cannot be read, or that names a file that is no regular file, neither ends
// the program nor holds the window: the drive shows as empty, and the error is logged once
// without a box, not at every look at the drive.
TEST_F(frmCDLogg, ABadCueSheetIsLoggedOnceAndTheDriveShowsAsEmpty)
{
    // Opening a FIFO for reading normally blocks until someone writes to it, so a drive that
    // simply opened it would hang the window.
    const auto fifo = [](const QString& sti) {
        ASSERT_EQ(::mkfifo(platform::EncodeFileName(sti).constData(), 0600), 0);
    };
    const struct {
        const char* hva;
        std::function<QString(const QString& mappe)> lag;
    } tilfeller[] = {
        {"random bytes",
         [](const QString& mappe) {
             QByteArray bytes(1 << 20, Qt::Uninitialized);
             // The fixed seed gives the same bytes on every run, so a failure can be repeated.
             QRandomGenerator(90).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
             const QString cue = mappe + platform::DecodeFileName("/tilfeldig\xe5.cue");
             platform::WriteFileAtomically(cue, bytes);
             return cue;
         }},
        {"short lines of random bytes",
         [](const QString& mappe) {
             QByteArray bytes(1 << 20, Qt::Uninitialized);
             QRandomGenerator(91).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
             // Every 64th byte becomes a line end. The others are mapped to 33 + 0..89, the
             // printable characters from ! to z, which gives lines of 63 characters.
             for (qsizetype i = 0; i < bytes.size(); ++i)
                 bytes[i] = i % 64 == 63 ? '\n' : char('!' + quint8(bytes[i]) % 90);
             const QString cue = mappe + "/linjer.cue";
             platform::WriteFileAtomically(cue, bytes);
             return cue;
         }},
        {"FILE names a FIFO",
         [&](const QString& mappe) {
             const QString cue = media_fixtures::WriteCdImage(mappe + "/plate.cue", {{375, 440}});
             const QString navn = platform::DecodeFileName("k\xf8.wav");
             fifo(mappe + u'/' + navn);
             // The sheet is replaced by one that is well formed but names the FIFO as its sound
             // file.
             platform::WriteFileAtomically(cue,
                                           "FILE \"" + platform::EncodeFileName(navn) +
                                               "\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n");
             return cue;
         }},
        {"a track numbered past the table",
         [](const QString& mappe) {
             const QString cue = media_fixtures::WriteCdImage(mappe + "/plate.cue", {{375, 440}});
             platform::WriteFileAtomically(
                 cue, "FILE \"plate.bin\" BINARY\r\n  TRACK 81 AUDIO\r\n    INDEX 01 00:00:00\r\n");
             return cue;
         }},
        {"the image beside is a FIFO",
         [&](const QString& mappe) {
             const QString cue = media_fixtures::WriteCdImage(mappe + "/plate.cue", {{375, 440}});
             // The sheet and the FIFO share the name ror, which puts the FIFO where the image
             // beside the sheet would lie.
             platform::RenamePath(cue, mappe + "/ror.cue");
             fifo(mappe + "/ror.bin");
             return mappe + "/ror.cue";
         }},
    };
    // Sends errors from the CD code to the log for the whole loop; the empty sink at the end of
    // the test undoes it for later tests.
    rondel::LoggCdFeil();
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        // The index of the case gives each one its own folder. The six characters cut off are
        // /.keep, which leaves a path ending in cd-0 for the first.
        const QString mappe = path(QStringLiteral("cd-%1/.keep").arg(&t - tilfeller)).chopped(6);
        const QString logg = platform::WritableFolder() + "/Error_Rondel.txt";
        // The log of the case before is removed, so that the count below covers this case alone.
        if (platform::PathExists(logg))
            platform::RemoveFile(logg);
        CdDevice::install(std::make_unique<platform::CdDrive>(t.lag(mappe)));
        {
            platform::MciInterpreter mci;
            platform::ScopedDialogAnswerer svar;
            frmCD vindu(mci, {});
            ASSERT_TRUE(vindu.Form_Load());
            vindu.Update();
            // The second poll looks at the same bad sheet again; an error logged at each look
            // would now be counted more than once.
            vindu.Update();
            EXPECT_EQ(vindu.findChild<QLabel*>("lblSpilletid")->text(), "Venter på CD...");
            EXPECT_TRUE(svar->questions().isEmpty());
        }
        // The inner block has ended the window and the interpreter, so the device can go.
        CdDevice::install(nullptr);
        const QString tekst = QString::fromUtf8(platform::ReadWholeFile(logg));
        EXPECT_EQ(tekst.count("Feil nr: 71"), 1) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains("Prosedyre: General_Update"));
    }
    platform::SetCdErrorSink({});
}

// The box keeps the device's reason and names, on the line after it, the drive or disc image
// that was tried, so the user knows what is missing.
TEST_F(frmCDLogg, WithoutADeviceTheUserIsToldWhichAndTheWindowDoesNotLoad)
{
    // Neither this image nor the drive below is created, so both are missing when the window asks
    // for them.
    const QString borte = path("cd/") + platform::DecodeFileName("borte-\xf8.cue");
    const QString stasjon = path("dev/sr9");
    const struct {
        const char* navn;
        QString enhet;
        QString tekst;
    } tilfeller[] = {
        {"image", borte, "Finner ikke filen.\nEnhet: " + borte},
        {"drive", stasjon, "Enhetstypen er ikke kjent.\nEnhet: " + stasjon},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        CdDevice::install(std::make_unique<platform::CdDrive>(t.enhet));
        platform::MciInterpreter mci;
        platform::ScopedDialogAnswerer svar;
        svar->answerMessage(platform::vbOK);
        frmCD vindu(mci, {});
        // On false, main ends the program with exit code 1 instead of showing the window.
        EXPECT_FALSE(vindu.Form_Load());
        ASSERT_EQ(svar->questions().size(), 1);
        EXPECT_EQ(svar->questions()[0].text, t.tekst);
        EXPECT_EQ(svar->questions()[0].title, "Rondel");
    }
    CdDevice::install(nullptr);
}

// Where the system knows no CD drive at all, the box says that the default drive was tried.
TEST_F(frmCDLogg, WithoutAnyDriveTheBoxSaysTheDefaultDriveWasNotFound)
{
    CdDevice::install(std::make_unique<platform::CdDrive>());
    // An empty source means that no drive was found. Where there is one, the message cannot come
    // up, so the test is skipped.
    if (!CdDevice::current().source().isEmpty())
        GTEST_SKIP() << "this machine has a CD drive";
    platform::MciInterpreter mci;
    platform::ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbOK);
    frmCD vindu(mci, {});
    EXPECT_FALSE(vindu.Form_Load());
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].text,
              "Enhetstypen er ikke kjent.\nEnhet: standard CD-stasjon (ingen funnet)");
    CdDevice::install(nullptr);
}

TEST_F(frmCDLogg, ASecondStartEndsAtOnce)
{
    const QString program = platform::SuiteProgramPath(QStringLiteral("Rondel"));
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    // The test itself holds the place of the first Rondel, so the process started below must find
    // it taken.
    platform::SingleInstance forste(QStringLiteral("Rondel"));
    ASSERT_TRUE(forste.isFirst());
    QProcess andre;
    QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
    // The started program needs no display with this Qt platform.
    miljo.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    andre.setProcessEnvironment(miljo);
    andre.start(program, {});
    // A program that went on would sit in its event loop and run into this limit of 20 seconds.
    ASSERT_TRUE(andre.waitForFinished(20000)) << "the second Rondel kept running";
    EXPECT_EQ(andre.exitStatus(), QProcess::NormalExit);
    // Code 0 tells this ending from that of a missing device, for which main returns 1.
    EXPECT_EQ(andre.exitCode(), 0);
}

} // namespace
