/*
 * Drives CD audio through MCI command strings and compares error codes, reply texts and the track
 * table. CdAudioTest installs a CdDevice, builds an interpreter over it and opens the alias "cd";
 * commands then go through send(), or through reply() where success is expected. One group of
 * tests uses a FakeCdDevice whose disc and clock the test moves by hand. CdImageTest puts a real
 * CdDrive over cue images written to disk, so its playback runs in real time and has to be waited
 * for. The installed device is shared static state, so TearDown() resets it.
 */
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/media/CdDevice.h"
#include "platform/media/CdDrive.h"
#include "platform/media/CdReader.h"
#include "platform/media/CdioLog.h"
#include "platform/media/MciErrors.h"
#include "platform/media/MciInterpreter.h"
#include "platform/testing/MediaFixtures.h"
#include "platform/testing/MissingModule.h"
#include "platform/testing/TempHome.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::CdDevice;
using platform::FakeCdDevice;
using platform::MciInterpreter;
namespace mcierr = platform::mcierr;

// Commands go through the interpreter exactly as a player sends them.
class CdAudioTest : public testing_support::TempHome {
protected:
    struct Answer {
        quint32 error;
        QString reply;
    };

    // The interpreter goes first, while the device it was started with is still installed; the
    // base class tears down its home after both.
    void TearDown() override
    {
        mci.reset();
        CdDevice::install(nullptr);
        TempHome::TearDown();
    }

    // The device is installed before the interpreter exists and opens it. A failed ASSERT here
    // leaves this helper but not the test that called it. The tmsf format set last makes a
    // position read as track:minute:second:frame, which the tests rely on until they switch to ms.
    void start(std::unique_ptr<CdDevice> device, platform::MpvOutputs outputs = {})
    {
        CdDevice::install(std::move(device));
        mci = std::make_unique<MciInterpreter>(outputs);
        ASSERT_EQ(send("open cdaudio alias cd wait shareable").error, mcierr::None);
        ASSERT_EQ(send("set cd time format tmsf wait").error, mcierr::None);
    }

    // Judges nothing itself, so a test can look at the error of a command that is meant to be
    // refused.
    Answer send(const QString& command)
    {
        Answer answer{0, {}};
        answer.error = mci->sendString(command, &answer.reply);
        return answer;
    }

    // A refusal is recorded as a failure with the command's text, but the test goes on with
    // whatever reply there was.
    QString reply(const QString& command)
    {
        const Answer answer = send(command);
        EXPECT_EQ(answer.error, mcierr::None) << command.toStdString();
        return answer.reply;
    }

    std::unique_ptr<MciInterpreter> mci;
};

// Three tracks of 3:00, 2:30 and 0:45.
QList<platform::CdTrack> ThreeTracks()
{
    // Lengths are in sectors, 75 to the second: 180 s is 13500, 150 s is 11250 and 45 s is 3375.
    return FakeCdDevice::Disc({{13500, true}, {11250, true}, {3375, true}});
}

TEST_F(CdAudioTest, CdAudio_AnswersTheDiscsTableInBothTimeFormats)
{
    auto owned = std::make_unique<FakeCdDevice>();
    // The reference is taken before the pointer is moved into start(), so the test can still
    // change the disc and the clock behind the interpreter.
    FakeCdDevice& fake = *owned;
    start(std::move(owned));
    EXPECT_EQ(reply("status cd media present"), "false");
    EXPECT_EQ(send("status cd number of tracks wait").error, mcierr::DeviceNotReady);

    fake.insert(ThreeTracks());
    // The order of the rows matters, as a "set" row changes the unit for those after it. Track 3
    // starts after 180 s and 150 s, hence 330000 ms; the whole disc is 28125 sectors, which is 375
    // s or 06:15:00.
    const struct {
        const char* command;
        const char* reply;
    } cases[] = {
        {"status cd media present", "true"},      {"status cd number of tracks wait", "3"},
        {"status cd length wait", "06:15:00"},    {"status cd length track 2", "02:30:00"},
        {"status cd position", "01:00:00:00"},    {"status cd position track 3", "03:00:00:00"},
        {"status cd type track 3", "audio"},      {"status cd mode", "stopped"},
        {"set cd time format ms wait", ""},       {"status cd length track 2", "150000"},
        {"status cd position track 3", "330000"}, {"set cd time format milliseconds", ""},
        {"status cd length", "375000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reply(QString::fromUtf8(c.command)), QString::fromUtf8(c.reply)) << c.command;
    EXPECT_EQ(send("status cd length track 4").error, mcierr::OutOfRange);
    EXPECT_EQ(send("set cd time format frames").error, mcierr::BadTimeFormat);
}

TEST_F(CdAudioTest, CdAudio_PlaysSeeksAndLoopsByTrackOrMilliseconds)
{
    auto owned = std::make_unique<FakeCdDevice>();
    FakeCdDevice& fake = *owned;
    fake.insert(ThreeTracks());
    start(std::move(owned));

    EXPECT_EQ(reply("seek cd to 2"), "");
    EXPECT_EQ(reply("status cd position"), "02:00:00:00");
    // One number holds track, minutes, seconds and frames from its lowest byte up.
    EXPECT_EQ(reply(QStringLiteral("play cd from %1").arg(2 | 1 << 8 | 5 << 16)), "");
    // The number is track 2, minute 1, second 5, frame 0. Two seconds on the fake clock then bring
    // the place to 02:01:07:00.
    EXPECT_EQ(reply("status cd mode"), "playing");
    fake.advance(2000);
    EXPECT_EQ(reply("status cd position"), "02:01:07:00");
    EXPECT_EQ(reply("play cd from 3:0:10:0"), "");
    EXPECT_EQ(reply("status cd position"), "03:00:10:00");

    reply("set cd time format ms wait");
    reply("play cd from 60000 to 80000");
    // The clock goes 30 s on, but the range holds 20 s: playback must end at 80000 and not run on
    // to 90000.
    fake.advance(30000);
    EXPECT_EQ(reply("status cd position"), "80000");
    EXPECT_EQ(reply("status cd mode"), "stopped");
    EXPECT_EQ(send("play cd from 80000 to 60000").error, mcierr::OutOfRange);
    EXPECT_EQ(send("seek cd to 999999").error, mcierr::OutOfRange);

    reply("pause cd");
    EXPECT_EQ(reply("status cd mode"), "paused");
    reply("set cd audio all off");
    EXPECT_TRUE(fake.muted());
    reply("set cd audio all on");
    EXPECT_FALSE(fake.muted());
    reply("set cd door open");
    EXPECT_EQ(reply("status cd media present"), "false");
    EXPECT_EQ(reply("status cd mode"), "not ready");

    // Without a disc a stop is refused, yet the close after it must still succeed and release the
    // device.
    EXPECT_EQ(send("stop cd").error, mcierr::DeviceNotReady);
    EXPECT_EQ(reply("close cd"), "");
    EXPECT_FALSE(fake.isOpen());
}

TEST_F(CdAudioTest, CdAudio_RefusesASecondOpenAndUnknownWords)
{
    start(std::make_unique<FakeCdDevice>());
    EXPECT_EQ(send("open cdaudio alias cd").error, mcierr::DuplicateAlias);
    // A new alias gets past the duplicate check and is refused because the device itself is
    // already open.
    EXPECT_EQ(send("open cdaudio alias cd2").error, mcierr::DeviceOpen);
    EXPECT_EQ(send("set cd door sideways").error, mcierr::UnrecognizedKeyword);
    EXPECT_EQ(send("status cd colour").error, mcierr::UnrecognizedKeyword);
    EXPECT_EQ(send("step cd by 1").error, mcierr::UnrecognizedCommand);
}

// The real drive over an image the test writes: 2, 3 and 1 seconds of sine at exact
// sector counts (the last an odd count), and an image of one data track.
class CdImageTest : public CdAudioTest {
protected:
    // Sector count and tone in hertz. The tracks start at sectors 0, 150 and 375, which is 0, 2
    // and 5 seconds; 77 sectors are one second and two frames.
    const QList<media_fixtures::CdImageTrack> audio{{150, 440}, {225, 660}, {77, 880}};

    QString image(const QByteArray& name, const QList<media_fixtures::CdImageTrack>& tracks)
    {
        return media_fixtures::WriteCdImage(path("cd/") + platform::DecodeFileName(name), tracks);
    }

    // Gives up silently after about 10 seconds, leaving the caller's own checks to fail. qWait
    // keeps the event loop running, which MpvDevice needs for its queued libmpv events.
    void waitUntilStopped()
    {
        for (int i = 0; i < 500 && reply("status cd mode") == QLatin1String("playing"); ++i)
            QTest::qWait(20);
    }
};

TEST_F(CdImageTest, CdDrive_ReadsTheTableAndLengthsOfAnImageWithALatin1Name)
{
    start(std::make_unique<platform::CdDrive>(image("plate\xe5.cue", audio)));
    EXPECT_EQ(reply("status cd media present"), "true");
    EXPECT_EQ(reply("status cd number of tracks wait"), "3");
    EXPECT_EQ(reply("status cd length track 1"), "00:02:00");
    EXPECT_EQ(reply("status cd length track 2"), "00:03:00");
    EXPECT_EQ(reply("status cd length track 3"), "00:01:02");
    EXPECT_EQ(reply("status cd position track 3"), "03:00:00:00");
    reply("set cd time format ms wait");
    EXPECT_EQ(reply("status cd position track 2"), "2000");
    EXPECT_EQ(reply("status cd position track 3"), "5000");
    // The same table read past the interpreter, in plain sectors: track 3 starts at 150 + 225 =
    // 375.
    const QList<platform::CdTrack> table = CdDevice::current().tracks();
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table[2].start, 375);
    EXPECT_EQ(table[2].sectors, 77);
    EXPECT_TRUE(table[2].audio);
}

// libcdio comes with the CD module when a drive is opened: a module that cannot be loaded is told
// of with its name, the drive does not open, and once the module is back the same image opens.
TEST_F(CdImageTest, CdDrive_ACdModuleThatCannotBeLoadedIsNamedAndTheDriveStaysShut)
{
    QStringList told;
    platform::SetCdErrorSink([&](const QString& message) { told.append(message); });
    const QString cue = image("plate.cue", audio);
    {
        const testing_support::MissingModule missing(platform::CdModule(), path("modul"),
                                                     testing_support::MissingModule::Absent);
        platform::CdDrive drive(cue);
        EXPECT_EQ(drive.open({}), mcierr::CannotLoadDriver);
        EXPECT_FALSE(drive.mediaPresent());
        // Counted after both calls, so asking the shut drive for its disc must not tell of the
        // module a second time.
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.at(0).startsWith("Modulen cdmodule.so kan ikke lastes: "))
            << told.at(0).toStdString();
    }
    platform::CdDrive drive(cue);
    EXPECT_EQ(drive.open({}), mcierr::None);
    EXPECT_EQ(drive.tracks().size(), 3);
    // The sink refers to the local list, so it is replaced before that list goes.
    platform::SetCdErrorSink({});
}

TEST_F(CdImageTest, CdDrive_DataImageHasOneTrackThatDoesNotPlay)
{
    start(std::make_unique<platform::CdDrive>(image("data.cue", {{300, 0}})));
    EXPECT_EQ(reply("status cd number of tracks wait"), "1");
    EXPECT_EQ(reply("status cd type track 1"), "other");
    // The data track is listed in the table, so the refusal is about its kind and not about a
    // missing disc.
    EXPECT_EQ(send("play cd from 1").error, mcierr::UnsupportedFunction);
}

TEST_F(CdImageTest, CdDrive_PlayFromTrackTwoStartsAtItsFirstSample)
{
    const QString pcm = path("ut/lyd.raw");
    // The sound goes to a file instead of a sound card. MpvDevice turns the wave header off for
    // such a file, so its bytes can be compared with the image's samples directly.
    start(std::make_unique<platform::CdDrive>(image("plate.cue", audio)), {"null", "pcm", pcm});
    // In tmsf "to 3" means the start of track 3, so the range is exactly track 2.
    reply("play cd from 2 to 3");
    waitUntilStopped();
    reply("close cd");
    const QByteArray heard = platform::ReadWholeFile(pcm);
    const QByteArray track2 = media_fixtures::CdImageSamples(audio[1]);
    ASSERT_GE(heard.size(), 44100);
    // libmpv's file output keeps what it was handed before the seek took effect (a busy
    // machine hands it more); from the place track 2 begins it follows whole, from its
    // first sample on.
    const qsizetype first = heard.indexOf(track2.left(8192));
    ASSERT_GE(first, 0);
    EXPECT_LT(first, media_fixtures::CdImageSamples(audio[0]).size()) << "track 1 was not played whole";
    // The last sector is left out, so the exact sample at which playback halts at the range's end
    // does not matter.
    const qsizetype whole = track2.size() - 2352;
    EXPECT_EQ(heard.mid(first, whole), track2.left(whole));
}

// A seek after playback, as a stop or the next track while stopped sends it, stands at the
// track's start: the place reads as that track's first frame.
TEST_F(CdImageTest, CdDrive_ASeekAfterPlayingStandsAtTheTracksStart)
{
    start(std::make_unique<platform::CdDrive>(image("plate.cue", audio)));
    reply("play cd from 1");
    QTest::qWait(300);
    reply("stop cd wait");
    reply("seek cd to 2 wait");
    // An exact match is possible because MpvDevice reports the place sought until it plays again,
    // rather than libmpv's own reading.
    EXPECT_EQ(reply("status cd position"), "02:00:00:00");
    reply("set cd time format ms wait");
    EXPECT_EQ(reply("status cd position"), "2000");
    reply("play cd");
    QTest::qWait(300);
    // This seek comes while the disc is playing; it must stop playback and stand exactly at track
    // 3's start.
    reply("seek cd to 5000");
    EXPECT_EQ(reply("status cd position"), "5000");
}

TEST_F(CdImageTest, CdDrive_SeeksStopsAndEjectsTheImage)
{
    start(std::make_unique<platform::CdDrive>(image("plate.cue", audio)));
    reply("seek cd to 3");
    EXPECT_EQ(reply("status cd position"), "03:00:00:00");
    EXPECT_EQ(reply("status cd mode"), "stopped");
    reply("set cd time format ms wait");
    reply("seek cd to 3500");
    // 3500 ms is 262.5 frames of about 13.3 ms, so it falls between two frames and the check
    // allows 20 ms.
    EXPECT_NEAR(reply("status cd position").toLongLong(), 3500, 20);
    reply("play cd");
    EXPECT_EQ(reply("status cd mode"), "playing");
    reply("stop cd wait");
    EXPECT_EQ(reply("status cd mode"), "stopped");
    reply("set cd door open");
    EXPECT_EQ(reply("status cd media present"), "false");
}

// A sheet whose table puts a track before the disc's start, as libcdio reads a track given
// only the index of its pregap, is no disc: the drive shows as empty and plays nothing.
TEST_F(CdImageTest, CdDrive_ASheetWithATrackBeforeTheDiscShowsNoDisc)
{
    const QString cue = path("cd/") + platform::DecodeFileName("f\xf8r.cue");
    // The image beside the sheet does exist and holds two whole sectors, so it is the table that
    // leaves the drive empty.
    platform::WriteFileAtomically(path("cd/") + platform::DecodeFileName("f\xf8r.bin"),
                                  QByteArray(2 * 2352, '\x11'));
    platform::WriteFileAtomically(
        cue, "FILE \"spor\xe5.wam\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 00 00:00:00\r\n");
    start(std::make_unique<platform::CdDrive>(cue));
    EXPECT_EQ(reply("status cd media present"), "false");
    // CdioDisc gives back an empty table as soon as one start is negative, so no track with such a
    // start may come through here.
    const QList<platform::CdTrack> spor = CdDevice::current().tracks();
    EXPECT_TRUE(spor.isEmpty()) << spor.value(0).start;
    EXPECT_EQ(send("play cd").error, mcierr::DeviceNotReady);
}

TEST_F(CdImageTest, CdDrive_MissingImageDoesNotOpen)
{
    // start() is not used, as it asserts that the open succeeds; here the open itself must report
    // the missing file.
    CdDevice::install(std::make_unique<platform::CdDrive>(path("cd/") + "borte.cue"));
    MciInterpreter interpreter;
    EXPECT_EQ(interpreter.sendString(QStringLiteral("open cdaudio alias cd wait shareable")),
              mcierr::FileNotFound);
}

} // namespace
