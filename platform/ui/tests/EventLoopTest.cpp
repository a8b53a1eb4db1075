/*
 * Checks DoEvents by posting zero-delay timers whose handlers record what they saw in locals the
 * test reads afterwards. A handler that calls DoEvents again makes a nested call, and the tests
 * tell apart nested calls that run events from those that return at once, depending on which
 * LongLoop objects are alive. Two helpers build that nesting: one runs a lambda inside an outer
 * call, the other posts a probe event and reports whether a further call ran it.
 */
#include "platform/ui/EventLoop.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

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
        // Posted before the nested call so that it is pending then; had that call run events,
        // laterRan would already be true when copied.
        QTimer::singleShot(0, [&] { laterRan = true; });
        nestedResult = DoEvents();
        laterRanInsideNested = laterRan;
    });
    DoEvents();
    EXPECT_TRUE(nestedResult);
    EXPECT_FALSE(laterRanInsideNested);
    // The skipped event is delayed, not lost: by the end of this second outermost call it must
    // have run.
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
        // Held by pointer so that the handler can destroy it while DoEvents still runs with its
        // raw address.
        auto window = std::make_unique<QWidget>();
        if (c.shown)
            window->show();
        QTimer::singleShot(0, [&] {
            if (c.during == During::Close)
                window->close();
            else if (c.during == During::Destroy)
                window.reset();
        });
        // A window never shown still gives true, so being hidden does not by itself count as
        // closed.
        EXPECT_EQ(DoEvents(window.get()), c.expected);
    }
}

// Runs `inner` from a handler that an outer DoEvents is running, as a handler started by a
// key or a click during another loop runs.
template <typename Inner> void FromAHandlerOfAnOuterLoop(Inner inner)
{
    QTimer::singleShot(0, inner);
    DoEvents();
}

// Whether a DoEvents call made now runs an event posted just before it.
bool CallRunsEvents()
{
    // The event may run only later, from an outer call.
    const auto ran = std::make_shared<bool>(false);
    QTimer::singleShot(0, [ran] { *ran = true; });
    DoEvents();
    return *ran;
}

TEST(DoEvents, ALongLoopStartedInsideAnotherLoopsHandlerRunsEvents)
{
    const struct {
        const char* name;
        const char* outerLoop;
        const char* innerLoop;
        bool expected;
    } cases[] = {
        {"a long loop", nullptr, "inner", true},
        {"a long loop inside another long loop", "outer", "inner", true},
        {"a plain call", nullptr, nullptr, false},
        {"a loop started again inside its own run", "same", "same", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<platform::LongLoop> outer;
        if (c.outerLoop)
            outer.emplace(c.outerLoop);
        // Starts as the wrong answer, so a handler that never ran fails the case.
        bool runs = !c.expected;
        FromAHandlerOfAnOuterLoop([&] {
            std::optional<platform::LongLoop> inner;
            if (c.innerLoop)
                inner.emplace(c.innerLoop);
            runs = CallRunsEvents();
        });
        EXPECT_EQ(runs, c.expected);
    }
}

TEST(DoEvents, InsideALongLoopsOwnCallOtherCallsStillReturnAtOnce)
{
    bool plainRuns = true;
    bool afterTheLoopRuns = true;
    FromAHandlerOfAnOuterLoop([&] {
        {
            const platform::LongLoop loop("inner");
            // Runs within the long loop's own call, so its plain call is nested once more and
            // refused.
            QTimer::singleShot(0, [&] { plainRuns = CallRunsEvents(); });
            DoEvents();
        }
        afterTheLoopRuns = CallRunsEvents();
    });
    EXPECT_FALSE(plainRuns) << "a handler the long loop's call runs";
    EXPECT_FALSE(afterTheLoopRuns) << "the outer handler, once the long loop ended";
}
