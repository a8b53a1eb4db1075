#include "controls/Verktoyoverflyt.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A strip of four 30-pixel buttons, the last one after a wider gap, and a control of its own
// that the overflow leaves alone.
class VerktoyoverflytTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        strip = std::make_unique<QWidget>();
        strip->resize(200, 30);
        for (int x : {0, 31, 62, 100}) {
            auto* knapp = new QWidget(strip.get());
            knapp->setGeometry(x, 0, 30, 30);
            knapper.append(knapp);
        }
        egen = new QWidget(strip.get());
        egen->setGeometry(170, 0, 30, 30);
        egen->hide();
        overflyt = new Verktoyoverflyt(strip.get(), knapper);
        strip->show();
    }

    QList<bool> Synlige() const
    {
        QList<bool> synlige;
        for (const QWidget* knapp : knapper)
            synlige.append(knapp->isVisible());
        return synlige;
    }

    std::unique_ptr<QWidget> strip;
    QList<QWidget*> knapper;
    QWidget* egen = nullptr;
    Verktoyoverflyt* overflyt = nullptr;
};

TEST_F(VerktoyoverflytTest, HidesWhatReachesPastTheStripsEndAndShowsItAgainAsTheStripGrows)
{
    const struct {
        int bredde;
        QList<bool> synlige;
    } tilfeller[] = {
        {200, {true, true, true, true}},  {130, {true, true, true, true}},
        {129, {true, true, true, false}}, {92, {true, true, true, false}},
        {91, {true, true, false, false}}, {20, {false, false, false, false}},
        {61, {true, true, false, false}}, {300, {true, true, true, true}},
    };
    for (const auto& t : tilfeller) {
        strip->resize(t.bredde, 30);
        EXPECT_EQ(Synlige(), t.synlige) << "width " << t.bredde;
        EXPECT_FALSE(egen->isVisible()) << "width " << t.bredde;
    }
}

// A control moved out of room by its window is hidden as soon as the strip places again, and
// everything after a hidden control stays hidden even where it would fit.
TEST_F(VerktoyoverflytTest, AControlAfterOneWithoutRoomIsHiddenToo)
{
    knapper[1]->move(180, 0);
    overflyt->Plasser();
    EXPECT_EQ(Synlige(), (QList<bool>{true, false, false, false}));
}

// A column of buttons gives way at the strip's bottom in the same way.
TEST_F(VerktoyoverflytTest, AColumnHidesWhatReachesPastTheStripsBottom)
{
    QWidget kolonne;
    kolonne.resize(40, 100);
    QList<QWidget*> rad;
    for (int y : {0, 34, 68}) {
        auto* knapp = new QWidget(&kolonne);
        knapp->setGeometry(5, y, 30, 30);
        rad.append(knapp);
    }
    new Verktoyoverflyt(&kolonne, rad);
    kolonne.show();
    kolonne.resize(40, 98);
    EXPECT_TRUE(rad[2]->isVisible());
    kolonne.resize(40, 97);
    EXPECT_FALSE(rad[2]->isVisible());
    EXPECT_TRUE(rad[1]->isVisible());
    kolonne.resize(40, 60);
    EXPECT_FALSE(rad[1]->isVisible());
}

} // namespace
