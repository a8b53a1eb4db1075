#pragma once

#include "platform/text/Settings.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testing_support {

// Waits until a shown top-level window stands in its frame: under a window manager the frame
// (title bar and border) comes a moment after the window is mapped, and the window manager's
// move of it right after. False when no frame came to a window that should have one.
inline bool WaitForFrame(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // A window without a frame stands where it was put as soon as it shows.
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return true;
    if (!QTest::qWaitFor([&] { return window.frameGeometry().top() < window.geometry().top(); }, 10000))
        return false;
    QTest::qWait(50);
    return true;
}

// Shows the window and waits for its frame.
inline bool ShowFramed(QWidget& window)
{
    window.show();
    return WaitForFrame(window);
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
        ASSERT_TRUE(window->isVisible() ? WaitForFrame(*window) : ShowFramed(*window));
        EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(40, 30));
        window->close();
        EXPECT_EQ(platform::GetSetting(place.title, place.section, place.left, {}), QStringLiteral("600"));
        EXPECT_EQ(platform::GetSetting(place.title, place.section, place.top, {}), QStringLiteral("450"));
    }
}

} // namespace testing_support
