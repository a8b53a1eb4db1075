/*
 * Puts up an override pointer for each case, asks BusyPointer for its choice and takes the
 * override down again before comparing.
 */
#include "platform/ui/WaitPointer.h"

#include <QGuiApplication>
#include <QPixmap>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Work within work keeps the busy pointer showing; any other pointer showing gives way to
// Qt's wait pointer.
TEST(WaitPointer, BusyPointerKeepsABusyPointerShowing)
{
    QPixmap other(16, 16);
    other.fill(Qt::red);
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
    };
    for (const auto& c : cases) {
        // Overrides stack in Qt, so each one set needs its own restore or it would leak into the
        // next case.
        if (c.showing)
            QGuiApplication::setOverrideCursor(*c.showing);
        const QCursor busy = platform::BusyPointer();
        if (c.showing)
            QGuiApplication::restoreOverrideCursor();
        EXPECT_EQ(busy.shape(), c.expected.shape()) << c.what;
        // The shape alone would miss a wrong picture; built-in pointers have a null pixmap, whose
        // key is 0.
        EXPECT_EQ(busy.pixmap().cacheKey(), c.expected.pixmap().cacheKey()) << c.what;
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
