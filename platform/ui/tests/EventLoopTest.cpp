#include "platform/ui/EventLoop.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using platform::DoEvents;
using platform::InsideDoEvents;

TEST(DoEvents, RunsPendingEventsAndMarksItselfRunning)
{
    bool ran = false;
    bool insideDuringEvent = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        insideDuringEvent = InsideDoEvents();
    });
    EXPECT_TRUE(DoEvents());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(insideDuringEvent);
    EXPECT_FALSE(InsideDoEvents());
}

TEST(DoEvents, NestedCallReturnsAtOnceWithoutRunningEvents)
{
    bool nestedResult = false;
    bool laterRanInsideNested = false;
    bool laterRan = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { laterRan = true; });
        nestedResult = DoEvents();
        laterRanInsideNested = laterRan;
    });
    DoEvents();
    EXPECT_TRUE(nestedResult);
    EXPECT_FALSE(laterRanInsideNested);
    DoEvents();
    EXPECT_TRUE(laterRan);
}

TEST(DoEvents, TellsWhetherTheWindowSurvivedTheLoop)
{
    enum class During { Nothing, Close, Destroy };
    const struct {
        const char* name;
        bool shown;
        During during;
        bool expected;
    } cases[] = {
        {"open window", true, During::Nothing, true},
        {"window closed by a handler", true, During::Close, false},
        {"window destroyed by a handler", true, During::Destroy, false},
        {"window still loading", false, During::Nothing, true},
        {"window destroyed while loading", false, During::Destroy, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_unique<QWidget>();
        if (c.shown)
            window->show();
        QTimer::singleShot(0, [&] {
            if (c.during == During::Close)
                window->close();
            else if (c.during == During::Destroy)
                window.reset();
        });
        EXPECT_EQ(DoEvents(window.get()), c.expected);
    }
}
