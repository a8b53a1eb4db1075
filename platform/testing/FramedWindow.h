#pragma once

#include "platform/text/Settings.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace testing_support {

// Waits until the window manager stops moving the window's frame: it places the frame a moment
// after mapping it, later still on a loaded machine, and a fixed pause cannot know how long.
inline void WaitUntilFrameStandsStill(QWidget& window)
{
    constexpr int kStillFor = 300;
    QPoint last = window.frameGeometry().topLeft();
    QElapsedTimer still;
    still.start();
    const QDeadlineTimer deadline(10000);
    while (still.elapsed() < kStillFor && !deadline.hasExpired()) {
        QTest::qWait(20);
        const QPoint now = window.frameGeometry().topLeft();
        if (now != last) {
            last = now;
            still.restart();
        }
    }
}

// Waits until a shown top-level window stands in its frame: under a window manager the frame
// (title bar and border) comes a moment after the window is mapped, and the window manager's
// move of it right after. With `expected`, until the frame's corner reaches it; without, until
// the frame stands still. False when no frame came to a window that should have one.
inline bool WaitForFrame(QWidget& window, std::optional<QPoint> expected = std::nullopt)
{
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // A window without a frame stands where it was put as soon as it shows.
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return true;
    if (!QTest::qWaitFor([&] { return window.frameGeometry().top() < window.geometry().top(); }, 10000))
        return false;
    // A frame that never reaches the expected place is the caller's to report, with where it stands.
    if (expected)
        (void)QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == *expected; }, 10000);
    else
        WaitUntilFrameStandsStill(window);
    return true;
}

// Shows the window and waits for its frame.
inline bool ShowFramed(QWidget& window, std::optional<QPoint> expected = std::nullopt)
{
    window.show();
    return WaitForFrame(window, expected);
}

// Where a program stores a window's place: its settings title, section and the keys of the
// left and top edges (twips).
struct StoredPlace {
    QString title;
    QString section;
    QString left;
    QString top;
};

// Opens the window `open` makes (shown, or shown here) twice from a stored place of 600, 450
// twips: each time its frame must stand at (40, 30) on the screen, and closing it must store
// 600, 450 again.
inline void ExpectFrameAtTheStoredPlace(const StoredPlace& place,
                                        const std::function<std::unique_ptr<QWidget>()>& open)
{
    platform::SaveSetting(place.title, place.section, place.left, QStringLiteral("600"));
    platform::SaveSetting(place.title, place.section, place.top, QStringLiteral("450"));
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time == 0 ? "first opening" : "opening at the place the first one stored");
        const std::unique_ptr<QWidget> window = open();
        const QPoint stored(40, 30);
        ASSERT_TRUE(window->isVisible() ? WaitForFrame(*window, stored) : ShowFramed(*window, stored));
        EXPECT_EQ(window->frameGeometry().topLeft(), stored);
        window->close();
        EXPECT_EQ(platform::GetSetting(place.title, place.section, place.left, {}), QStringLiteral("600"));
        EXPECT_EQ(platform::GetSetting(place.title, place.section, place.top, {}), QStringLiteral("450"));
    }
}

} // namespace testing_support
