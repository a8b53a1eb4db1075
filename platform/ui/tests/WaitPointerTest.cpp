#include "platform/ui/WaitPointer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <optional>

namespace {

// On X11 the start's wait pointer is a picture of the pointer theme: square, at one of the
// theme's sizes, not blank, its hot spot on it. Without X11 it is Qt's own wait pointer.
TEST(WaitPointer, IsThePointerThemesPictureOnX11AndQtsOwnElsewhere)
{
    const QCursor pointer = platform::StartWaitPointer();
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        EXPECT_EQ(pointer.shape(), Qt::WaitCursor);
        return;
    }
    ASSERT_EQ(pointer.shape(), Qt::BitmapCursor);
    const QImage picture = pointer.pixmap().toImage();
    EXPECT_EQ(picture.width(), picture.height());
    EXPECT_GE(picture.width(), 16);
    EXPECT_LE(picture.width(), 96);
    bool drawn = false;
    for (int y = 0; y < picture.height() && !drawn; ++y)
        for (int x = 0; x < picture.width() && !drawn; ++x)
            drawn = qAlpha(picture.pixel(x, y)) == 255;
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(picture.rect().contains(pointer.hotSpot()));
}

// The size follows XCURSOR_SIZE where it is set and else the screen: a 48th of its smaller
// side, the nearest size the theme has (the test's screen is 1024 pixels high).
TEST(WaitPointerXvfbTest, TakesItsSizeFromTheEnvironmentOrTheScreen)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "the pointer theme is read on X11 only";
    const QByteArray before = qgetenv("XCURSOR_SIZE");
    qunsetenv("XCURSOR_SIZE");
    const int fromScreen = platform::StartWaitPointer().pixmap().width();
    qputenv("XCURSOR_SIZE", "48");
    const int asked = platform::StartWaitPointer().pixmap().width();
    if (before.isEmpty())
        qunsetenv("XCURSOR_SIZE");
    else
        qputenv("XCURSOR_SIZE", before);
    EXPECT_EQ(fromScreen, 24);
    EXPECT_EQ(asked, 48);
}

// Work within work keeps the busy pointer showing, the start's included; any other pointer
// showing gives way to Qt's wait pointer.
TEST(WaitPointer, BusyPointerKeepsABusyPointerShowing)
{
    QPixmap other(16, 16);
    other.fill(Qt::red);
    const QCursor start = platform::StartWaitPointer();
    const struct {
        const char* what;
        std::optional<QCursor> showing;
        QCursor expected;
    } cases[] = {
        {"nothing", std::nullopt, Qt::WaitCursor},
        {"the arrow", QCursor(Qt::ArrowCursor), Qt::WaitCursor},
        {"a picture of its own", QCursor(other), Qt::WaitCursor},
        {"Qt's wait pointer", QCursor(Qt::WaitCursor), Qt::WaitCursor},
        {"Qt's busy pointer", QCursor(Qt::BusyCursor), Qt::BusyCursor},
        {"the start's", start, start},
    };
    for (const auto& c : cases) {
        if (c.showing)
            QGuiApplication::setOverrideCursor(*c.showing);
        const QCursor busy = platform::BusyPointer();
        if (c.showing)
            QGuiApplication::restoreOverrideCursor();
        EXPECT_EQ(busy.shape(), c.expected.shape()) << c.what;
        EXPECT_EQ(busy.pixmap().cacheKey(), c.expected.pixmap().cacheKey()) << c.what;
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
