/*
 * Checks that the frame a seek asks for really appears on an X11 screen, at the place given by
 * "put". main() prepares the environment and its folders before Qt starts; the test then opens a
 * film inside a child widget, seeks, and compares a grab of the screen with the frame the
 * interpreter itself returns.
 */
#include "platform/files/Folders.h"
#include "platform/media/MciInterpreter.h"
#include "platform/media/MciWindows.h"
#include "platform/testing/MediaFixtures.h"
#include "platform/testing/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// How far two pictures of the same size are apart: the mean difference per colour channel.
double MeanDifference(const QImage& a, const QImage& b)
{
    // Runs from 0 for equal pictures to 255; pure red against black gives 255 / 3 = 85. The first
    // picture must not be empty, and the second must cover its size.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

TEST(MpvVideoWidget, ShowsTheFrameSoughtInTheVideoArea)
{
    QTemporaryDir folder;
    const QString film = media_fixtures::EncodeVideo(folder.path() + "/film.avi", 3);
    ASSERT_FALSE(film.isEmpty());

    QWidget window;
    window.setStyleSheet("background: black");
    window.resize(480, 360);
    QWidget picFilm(&window);
    picFilm.setGeometry(40, 40, 400, 280);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Declared after the window, so it is destroyed before the widget whose handle it was given.
    platform::MciInterpreter mci({QStringLiteral("libmpv"), QStringLiteral("null")});
    const QString open = QStringLiteral("Open type aviVideo alias 5 parent %1 Style 1073741824 wait")
                             .arg(platform::MciWindowHandle(&picFilm));
    ASSERT_EQ(mci.sendString(open, nullptr, film), 0u);
    ASSERT_EQ(mci.sendString("put 5 window at 40 20 320 240 wait"), 0u);
    ASSERT_EQ(mci.sendString("seek 5 to 2000"), 0u);
    const QImage expected = mci.currentFrame("5");
    ASSERT_EQ(expected.size(), QSize(320, 240));

    QImage shown;
    // The picture reaches the screen some time after the seek, so the grab is repeated for up to
    // 20 seconds. The area starts at 80, 60: the widget's 40, 40 plus the 40, 20 of "put". Sizes
    // are compared first, since the difference reads both pictures at the same coordinates.
    const bool matches = QTest::qWaitFor(
        [&] {
            shown = window.screen()->grabWindow(window.winId()).toImage().copy(80, 60, 320, 240);
            return shown.size() == expected.size() && MeanDifference(shown, expected) < 12;
        },
        20000);
    // Window 0 stands for the whole screen. The picture is saved before the verdict, whether the
    // test passes or not.
    const QImage screen = window.screen()->grabWindow(0).toImage();
    QDir().mkpath(QFileInfo(QStringLiteral(SCREENSHOT_PATH)).path());
    screen.save(QStringLiteral(SCREENSHOT_PATH));
    EXPECT_TRUE(matches) << "the widget shows a picture " << MeanDifference(shown, expected)
                         << " apart from the frame sought";
    mci.sendString("close 5");
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads these variables when QApplication is built, so they must be set before it. A scale
    // factor of 1 keeps widget units equal to grabbed pixels.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_SCALE_FACTOR", "1");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    QDir(home.path()).mkpath("runtime");
    QFile::setPermissions(home.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/runtime").toUtf8());
    QApplication app(argc, argv);
    // The media module lies in the built program folder, not beside this test.
    platform::SetProgramFolder(testing_support::BuiltProgramFolder());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
