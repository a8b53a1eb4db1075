#include "controls/UpdatesLock.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A panel with one child, as a window's pane holds the area a step rebuilds.
struct Panel {
    QWidget forelder;
    QWidget* barn = new QWidget(&forelder);
};

// A lock on a child taken inside a lock on its parent finds the child dark only because the
// parent is: once both have ended, the child draws again.
TEST(UpdatesLockTest, AChildLockedInsideItsParentsLockDrawsAgainAfterBoth)
{
    Panel panel;
    {
        const UpdatesLock ytre(&panel.forelder);
        {
            const UpdatesLock indre(panel.barn);
            EXPECT_FALSE(panel.barn->updatesEnabled());
        }
        EXPECT_FALSE(panel.barn->updatesEnabled());
    }
    EXPECT_TRUE(panel.forelder.updatesEnabled());
    EXPECT_TRUE(panel.barn->updatesEnabled());
}

TEST(UpdatesLockTest, LocksOnOneWidgetNestAndTheOutermostGivesTheDrawingBack)
{
    QWidget flate;
    {
        const UpdatesLock ytre(&flate);
        {
            const UpdatesLock indre(&flate);
        }
        EXPECT_FALSE(flate.updatesEnabled());
    }
    EXPECT_TRUE(flate.updatesEnabled());
}

// A child the program switched off itself stays off, whatever lock its parent had.
TEST(UpdatesLockTest, AChildSwitchedOffByTheProgramStaysOff)
{
    Panel panel;
    panel.barn->setUpdatesEnabled(false);
    {
        const UpdatesLock ytre(&panel.forelder);
        const UpdatesLock indre(panel.barn);
    }
    EXPECT_TRUE(panel.forelder.updatesEnabled());
    EXPECT_FALSE(panel.barn->updatesEnabled());
}

TEST(UpdatesLockTest, AWidgetDeletedDuringTheLockIsLeftAlone)
{
    auto flate = std::make_unique<QWidget>();
    const UpdatesLock las(flate.get());
    flate.reset();
}

} // namespace
