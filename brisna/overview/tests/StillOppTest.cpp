/*
 * Checks how brisna::StillOpp arranges or closes a register of windows, by handing it real widgets
 * and reading back their frames or visibility. Register builds the list, null slots included,
 * while the fixture keeps the widgets, so the raw pointers hold until the test is over. Flate
 * gives the screen area from which the expected rectangles are computed.
 */
#include "brisna/overview/StillOpp.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class StillOppTest : public ::testing::Test {
protected:
    // A register of `antall` shown windows, with nullptr in the plasser named in `tomme`.
    QList<QWidget*> Register(int antall, const std::vector<int>& tomme = {})
    {
        QList<QWidget*> plasser;
        for (int i = 0; i < antall; ++i) {
            if (std::find(tomme.begin(), tomme.end(), i) != tomme.end()) {
                plasser.append(nullptr);
                continue;
            }
            // The fixture owns the window and the list gets a bare pointer. The vector may move
            // its unique_ptrs as it grows, but the widgets stay where they are.
            vinduer_.push_back(std::make_unique<QWidget>());
            vinduer_.back()->setGeometry(10, 10, 100, 100);
            vinduer_.back()->show();
            plasser.append(vinduer_.back().get());
        }
        return plasser;
    }

    static QRect Flate() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    std::vector<std::unique_ptr<QWidget>> vinduer_;
};

TEST_F(StillOppTest, VerticalTilingGivesEachOfThreeWindowsAThirdOfTheWidth)
{
    const QList<QWidget*> plasser = Register(3);
    brisna::StillOpp(brisna::StillOppVertikalt, plasser);
    const QRect flate = Flate();
    // Whole-number division: a width of 800 gives thirds of 266, starting 0, 266 and 532 from the
    // left, with two pixels left over.
    const int tredel = flate.width() / 3;
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(plasser[k]->frameGeometry(),
                  QRect(flate.left() + tredel * k, flate.top(), tredel, flate.height()))
            << "window " << k;
}

TEST_F(StillOppTest, HorizontalTilingShareTheHeightAmongTheOpenWindowsOnly)
{
    // Slot 1 is empty: the two open windows take half each, in register order.
    const QList<QWidget*> plasser = Register(3, {1});
    brisna::StillOpp(brisna::StillOppHorisontalt, plasser);
    const QRect flate = Flate();
    const int halv = flate.height() / 2;
    EXPECT_EQ(plasser[0]->frameGeometry(), QRect(flate.left(), flate.top(), flate.width(), halv));
    EXPECT_EQ(plasser[2]->frameGeometry(), QRect(flate.left(), flate.top() + halv, flate.width(), halv));
}

TEST_F(StillOppTest, CloseAllClosesEveryOpenWindowPastEmptySlots)
{
    const QList<QWidget*> plasser = Register(4, {0, 2});
    brisna::StillOpp(brisna::StillOppLukkAlle, plasser);
    EXPECT_FALSE(plasser[1]->isVisible());
    EXPECT_FALSE(plasser[3]->isVisible());
}

TEST_F(StillOppTest, AnEmptyRegisterOrAnUnknownChoiceChangesNothing)
{
    brisna::StillOpp(brisna::StillOppVertikalt, {});
    const QList<QWidget*> plasser = Register(2);
    brisna::StillOpp(7, plasser);
    // This is the rectangle set in Register, so the two must be changed together.
    EXPECT_EQ(plasser[0]->geometry(), QRect(10, 10, 100, 100));
    EXPECT_TRUE(plasser[1]->isVisible());
}

} // namespace
