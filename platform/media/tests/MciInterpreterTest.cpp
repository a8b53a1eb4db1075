/*
 * Drives a media command interpreter through its text commands and checks the error codes, the
 * reply strings and the decoded frames. The tests share one fixture, whose send() returns error
 * and reply together; reply() and number() build on it and also expect success. The media files
 * are made on the spot, so their lengths are known beforehand and the expected positions follow
 * from them. A file is opened under an alias first, and later commands address that alias.
 * Playback needs time, so changes it brings about are polled with qWaitFor, which keeps Qt events
 * running meanwhile.
 */
#include "platform/media/MciInterpreter.h"

#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/MediaFixtures.h"
#include "platform/testing/TempHome.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::MciInterpreter;
namespace mcierr = platform::mcierr;

class MciInterpreterTest : public testing_support::TempHome {
protected:
    struct Answer {
        quint32 error;
        QString reply;
    };

    // The file travels beside the command text, not inside it. A refusal is no test failure here;
    // the caller compares the error itself.
    Answer send(const QString& command, const QString& file = {})
    {
        Answer answer{0, {}};
        answer.error = mci.sendString(command, &answer.reply, file);
        return answer;
    }

    // A refused command is reported with its text but does not end the test: the reply is handed
    // back all the same.
    QString reply(const QString& command)
    {
        const Answer answer = send(command);
        EXPECT_EQ(answer.error, mcierr::None) << command.toStdString();
        return answer.reply;
    }

    // A reply that is not a number counts as 0, which is what toLongLong gives when it fails.
    qint64 number(const QString& command) { return reply(command).toLongLong(); }

    QString wav(const QString& name = QStringLiteral("tone.wav"), int ms = 3000)
    {
        return media_fixtures::WriteWav(path(name), ms);
    }

    // ASSERT would not compile in a function that returns a value, so a failed encoding is
    // reported here and the empty name still goes to the caller.
    QString video(const QString& name = QStringLiteral("film.avi"), int seconds = 2)
    {
        const QString file = media_fixtures::EncodeVideo(path(name), seconds);
        EXPECT_FALSE(file.isEmpty()) << "libmpv could not encode " << name.toStdString();
        return file;
    }

    // A failed ASSERT returns from this helper only; the calling test runs on.
    void openAs(const QString& file, const QString& alias = QStringLiteral("m"))
    {
        ASSERT_EQ(send("open type MPEGVideo alias " + alias + " wait", file).error, mcierr::None);
    }

    // Asks about alias m, the default of openAs(). Each poll goes through reply(), so a refused
    // status fails the test as well; a timeout merely returns false.
    bool waitForMode(const QString& mode, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return reply("status m mode") == mode; }, timeoutMs);
    }

    // gtest builds a new fixture object for each test, so each one starts with an interpreter of
    // its own.
    MciInterpreter mci;
};

TEST_F(MciInterpreterTest, OpensAFileOnlyWithATypeThatPlaysIt)
{
    const QString tone = wav();
    const QString avi = video();
    const QString mpeg = video("film.mpg");
    const QString text = writeFile("notes.txt", "Dette er bare tekst.\nIngen lyd her.\n");
    const QString picture = path("bilde.png");
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));

    // The refusals differ by cause: contents that do not fit the type, a file that is not there,
    // and a type without a driver. "AVIVIDEO" ends in InvalidFile, not CannotLoadDriver, so the
    // type is recognised whatever its case.
    const struct {
        QString file;
        const char* type;
        quint32 error;
    } cases[] = {
        {tone, "MPEGVideo", mcierr::None},
        {avi, "MPEGVideo", mcierr::None},
        {avi, "aviVideo", mcierr::None},
        {mpeg, "MPEGVideo", mcierr::None},
        {mpeg, "aviVideo", mcierr::InvalidFile},     // not a RIFF AVI file
        {tone, "AVIVIDEO", mcierr::InvalidFile},     // RIFF, but a WAVE
        {text, "MPEGVideo", mcierr::InvalidFile},    // nothing to play
        {picture, "MPEGVideo", mcierr::InvalidFile}, // a still picture is no video
        {path("borte.wav"), "MPEGVideo", mcierr::FileNotFound},
        {tone, "cdaudio", mcierr::CannotLoadDriver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.file + " as " + c.type).toStdString());
        EXPECT_EQ(
            send(QStringLiteral("Open type %1 alias 7 parent 0 Style 1073741824 wait").arg(c.type), c.file)
                .error,
            c.error);
        // Frees alias 7 for the next row, which would otherwise meet DuplicateAlias. The answer is
        // ignored because refused rows have nothing to close.
        send("close 7 wait");
    }
}

// The media player shows pictures through libmpv's own output in its window; a file it
// opens apart, without a window, to read its length still tells its length.
TEST_F(MciInterpreterTest, AFileOpenedWithoutAWindowTellsItsLengthThroughThePlayersOutputs)
{
    MciInterpreter player(platform::MpvOutputs{QStringLiteral("libmpv"), QStringLiteral("null")});
    const QString files[] = {video(platform::DecodeFileName("film\xe5.avi")), video("film.mpg"), wav()};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // The alias is itself the word "alias": what follows the keyword is taken as a name even
        // when it is a keyword too.
        ASSERT_EQ(player.sendString("open type MPEGVideo alias alias", nullptr, file), mcierr::None);
        player.sendString("set alias time format milliseconds");
        QString length;
        EXPECT_EQ(player.sendString("status alias length", &length), mcierr::None);
        // The wave lasts 3000 ms and both films 2 seconds; containers may round, so 100 ms either
        // way will do.
        EXPECT_NEAR(length.toLongLong(), file.endsWith(".wav") ? 3000 : 2000, 100);
        player.sendString("Close alias wait");
    }
}

TEST_F(MciInterpreterTest, AnswersCommandsToAliasesThatAreOpenOnly)
{
    const QString tone = wav();
    // An open needs both an alias and a file; leaving out either one gives the same error.
    EXPECT_EQ(send("open type MPEGVideo wait", tone).error, mcierr::MissingParameter);
    EXPECT_EQ(send("open type MPEGVideo alias a").error, mcierr::MissingParameter);
    // Opened as "Lyd", refused again as "LYD" and answered as "lyd": aliases ignore case.
    openAs(tone, "Lyd");
    EXPECT_EQ(send("open type MPEGVideo alias LYD", tone).error, mcierr::DuplicateAlias);
    EXPECT_EQ(reply("status lyd mode"), "stopped");
    // Three different refusals: an unknown status item, an unknown verb, and a known verb without
    // its alias.
    EXPECT_EQ(send("status lyd colour").error, mcierr::UnrecognizedKeyword);
    EXPECT_EQ(send("jump lyd").error, mcierr::UnrecognizedCommand);
    EXPECT_EQ(send("play").error, mcierr::MissingParameter);
    EXPECT_EQ(send("Close Lyd wait").error, mcierr::None);
    // Once closed, the alias is unknown to every command tried here, a second close included.
    EXPECT_EQ(send("status lyd mode").error, mcierr::InvalidDeviceName);
    EXPECT_EQ(send("close lyd").error, mcierr::InvalidDeviceName);
}

TEST_F(MciInterpreterTest, PlaysPausesAndStopsWithTheModeToMatch)
{
    openAs(wav());
    EXPECT_EQ(number("status m length"), 3000);
    EXPECT_EQ(reply("status m media present"), "true");
    EXPECT_EQ(send("Play m").error, mcierr::None);
    EXPECT_EQ(reply("status m mode"), "playing");
    // The mode says "playing" at once, but the position moves only when playback is under way,
    // hence the polling.
    EXPECT_TRUE(QTest::qWaitFor([&] { return number("status m position") > 0; }, 3000));
    EXPECT_EQ(send("Pause m").error, mcierr::None);
    EXPECT_EQ(reply("status m mode"), "paused");
    const qint64 paused = number("status m position");
    // A clock still running after the pause would have moved on by about 200 ms here.
    QTest::qWait(200);
    EXPECT_EQ(number("status m position"), paused);
    EXPECT_EQ(send("Stop m wait").error, mcierr::None);
    EXPECT_EQ(reply("status m mode"), "stopped");
}

TEST_F(MciInterpreterTest, SeeksToTheGivenPlaceAndStopsThere)
{
    openAs(wav());
    // The rows run in order on one open file. The length itself, 3000, is a valid place and 3001
    // is not. The refused rows expect 0 because "seek m to start" came just before them and a
    // refused seek leaves the position alone.
    const struct {
        const char* command;
        quint32 error;
        qint64 position;
    } cases[] = {
        {"seek m to 1500", mcierr::None, 1500},    {"seek m to 1 wait", mcierr::None, 1},
        {"seek m to 3000", mcierr::None, 3000},    {"seek m to start wait", mcierr::None, 0},
        {"seek m to 3001", mcierr::OutOfRange, 0}, {"seek m to -5", mcierr::OutOfRange, 0},
        {"seek m to soon", mcierr::BadInteger, 0}, {"seek m", mcierr::MissingParameter, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(send(c.command).error, c.error);
        EXPECT_NEAR(number("status m position"), c.position, 2);
    }
    // A seek during playback ends it: the mode is "stopped" and not "playing" from the new place.
    send("play m");
    send("seek m to 2000");
    EXPECT_EQ(reply("status m mode"), "stopped");
}

TEST_F(MciInterpreterTest, KeepsTheFileOpenAtItsEndSoItCanPlayAgain)
{
    openAs(wav("kort.wav", 800));
    // From 500 in a sound of 800 ms some 300 ms remain, after which the mode turns to "stopped"
    // without a command.
    send("play m from 500");
    ASSERT_TRUE(waitForMode("stopped"));
    EXPECT_NEAR(number("status m position"), 800, 60);
    // Would be refused if reaching the end had closed the alias.
    EXPECT_EQ(send("seek m to 1 wait").error, mcierr::None);
    send("play m");
    EXPECT_EQ(reply("status m mode"), "playing");
    EXPECT_TRUE(waitForMode("stopped"));
}

TEST_F(MciInterpreterTest, PlaysARangeAndStopsAtItsEnd)
{
    openAs(wav());
    EXPECT_EQ(send("play m from 1000 to 500").error, mcierr::OutOfRange);
    EXPECT_EQ(send("play m from 200 to 600").error, mcierr::None);
    ASSERT_TRUE(waitForMode("stopped"));
    // The margin allows 480 to 720 ms, far from the 3000 ms where playback would end if the "to"
    // part were ignored.
    EXPECT_NEAR(number("status m position"), 600, 120);
}

TEST_F(MciInterpreterTest, SetsTheSpeedInThousandths)
{
    openAs(wav());
    // 1300 means 1.3 times the normal speed. The order of the rows matters: after a refused
    // command the speed must still be the last one accepted, so "0" and "fast" both expect the 300
    // set before them.
    const struct {
        const char* command;
        quint32 error;
        qint64 speed;
    } cases[] = {
        {"set m speed 1300", mcierr::None, 1300},   {"set m speed 300", mcierr::None, 300},
        {"set m speed 0", mcierr::OutOfRange, 300}, {"set m speed fast", mcierr::BadInteger, 300},
        {"set m speed 1000", mcierr::None, 1000},   {"set m colour 3", mcierr::UnrecognizedKeyword, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(send(c.command).error, c.error);
        EXPECT_EQ(number("status m speed"), c.speed);
    }
}

TEST_F(MciInterpreterTest, CountsFramesOnlyInMovingPictures)
{
    const QString tone = wav();
    // The sound stays open as "lyd" while the film is opened as "m" below, so two devices live
    // side by side in one interpreter.
    openAs(tone, "lyd");
    EXPECT_EQ(send("set lyd time format frames wait").error, mcierr::BadTimeFormat);
    EXPECT_EQ(send("step lyd by 1 wait").error, mcierr::UnsupportedFunction);
    EXPECT_EQ(send("where lyd destination wait").error, mcierr::NoWindow);
    EXPECT_EQ(send("put lyd window at 0 0 10 10 wait").error, mcierr::NoWindow);

    openAs(video());
    // Before any "put" the picture stands at the origin in its own size, 320 by 240.
    EXPECT_EQ(reply("where m destination wait"), "0 0 320 240");
    EXPECT_EQ(reply("where m source"), "0 0 320 240");
    EXPECT_EQ(send("put m window at 340 280 316 236 wait").error, mcierr::None);
    EXPECT_EQ(send("put m window at 1 2 three 4").error, mcierr::BadInteger);
    EXPECT_EQ(send("put m window at 1 2").error, mcierr::MissingParameter);
    ASSERT_EQ(send("set m time format frames wait").error, mcierr::None);
    // 50 frames in 2 seconds make 25 a second, or 40 ms each; frame 10 is therefore expected at
    // 400 ms once the format is milliseconds again.
    EXPECT_EQ(number("status m length"), 50);
    EXPECT_EQ(send("seek m to 10").error, mcierr::None);
    EXPECT_EQ(number("status m position"), 10);
    EXPECT_EQ(send("step m by 1 wait").error, mcierr::None);
    EXPECT_EQ(number("status m position"), 11);
    EXPECT_EQ(send("step m by 1 reverse wait").error, mcierr::None);
    EXPECT_EQ(number("status m position"), 10);
    EXPECT_EQ(send("set m time format milliseconds").error, mcierr::None);
    EXPECT_EQ(number("status m position"), 400);
    // After stepping the mode is "paused", unlike the "stopped" that follows a seek in the sound
    // test.
    EXPECT_EQ(reply("status m mode"), "paused");
}

TEST_F(MciInterpreterTest, ShowsTheFrameOfThePlaceSoughtAndStepped)
{
    openAs(video("film.avi", 3));
    send("seek m to 2000");
    const QImage atTwo = mci.currentFrame("m");
    ASSERT_EQ(atTwo.size(), QSize(320, 240));
    send("seek m to 0");
    const QImage atStart = mci.currentFrame("m");
    EXPECT_NE(atStart, atTwo);
    send("set m time format frames");
    // At 25 frames a second frame 50 is the one at 2000 ms, so both time formats must lead to the
    // same picture.
    send("seek m to 50");
    EXPECT_EQ(mci.currentFrame("m"), atTwo);
    // Goes to frame 53 and back to 50, both inside the 75 frames of a 3-second film.
    send("step m by 3");
    EXPECT_NE(mci.currentFrame("m"), atTwo);
    send("step m by 3 reverse");
    EXPECT_EQ(mci.currentFrame("m"), atTwo);
    EXPECT_TRUE(mci.currentFrame("none").isNull());
}

TEST_F(MciInterpreterTest, PlaysFilesWhateverTheirNames)
{
    // The first name holds quotes and the words "alias" and "type", which would change the command
    // if the name were part of its text. The second literal is cut in two because the hex escape
    // would otherwise swallow the "b" after it.
    const QString names[] = {
        QStringLiteral("sang \"med\" anførsel\" alias x type aviVideo.wav"),
        platform::DecodeFileName("bl\xe5"
                                 "b\xe6r.wav"),
        filejob_tests::HostileFolderName() + ".wav",
    };
    for (const QString& name : names) {
        SCOPED_TRACE(platform::EncodeFileName(name).toStdString());
        const QString file = wav(name, 1000);
        openAs(file);
        EXPECT_EQ(number("status m length"), 1000);
        send("play m");
        EXPECT_EQ(reply("status m mode"), "playing");
        // The next name is opened under the same alias m, so it has to be free again.
        send("close m");
    }
}

} // namespace
