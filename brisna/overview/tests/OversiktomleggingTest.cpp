// The grid's layout on its own: a plain outer and inner area with a scroll bar, and cells that
// only tell where they were put.
#include "brisna/overview/Oversiktomlegging.h"
#include "brisna/overview/tests/Nakneflater.h"

#include "brisna/core/Tilstand.h"
#include "brisna/overview/Oversiktflater.h"
#include "platform/files/NativeFiles.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QMap>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using brisna::Oversiktomlegging;

// The row pitch: a box and its caption.
constexpr int kRad = 27;
constexpr int kHoydetak = 16383;

// A grid that takes its time over each painting.
class Treg : public QObject {
public:
    bool eventFilter(QObject*, QEvent* hendelse) override
    {
        if (hendelse->type() == QEvent::Paint)
            QThread::msleep(3);
        return false;
    }
};

class OversiktomleggingTest : public testing_support::TempHome, protected Oversiktomlegging::iVert {
protected:
    Oversiktomlegging::iVert& Vert() { return *this; }

    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::Tilstand().DataMappe = path(QStringLiteral("data"));
        vindu_.resize(1000, 900);
        oversikt_test::Nakneflater(flater_, vindu_);
        Ytre(700, 800);
        omlegging_ = std::make_unique<Oversiktomlegging>(Vert(), flater_);
        vindu_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vindu_));
    }

    void TearDown() override
    {
        omlegging_.reset();
        TempHome::TearDown();
    }

    // The outer area at that size, the inner one filling it and the scroll bar at its right.
    void Ytre(int bredde, int hoyde)
    {
        flater_.picBoksUt->setGeometry(0, 50, bredde, hoyde);
        flater_.picBoksInn->setGeometry(0, 0, bredde, hoyde);
        flater_.vsc1->setGeometry(bredde - 18, 0, 18, hoyde);
    }

    int AntallCeller() const override { return antall_; }
    int MiniBredde() const override { return mini_; }
    int MiniHoyde() const override { return mini_; }
    void SettStorrelse(int iBredde, int iHoyde) override
    {
        EXPECT_EQ(iBredde, iHoyde);
        mini_ = iBredde;
    }
    void VisKopi(int i) override { kopier_ << i; }
    void SkjulCelle(int i) override
    {
        skjult_ << i;
        iOmlegging_ = iOmlegging_ && omlegging_->LeggerOm();
    }
    void PlasserCelle(int i, QPoint origo, bool, int) override
    {
        plassert_[i] = origo;
        iOmlegging_ = iOmlegging_ && omlegging_->LeggerOm();
    }
    void Aktivramme() override {}
    void MerknadMarker() override {}
    void Form_Resize() override { ++resizer_; }

    // What the cells were told, forgotten before the next layout.
    void Glem()
    {
        plassert_.clear();
        skjult_.clear();
        kopier_.clear();
        resizer_ = 0;
    }

    // The cells of the first row.
    int ForsteRad() const
    {
        return int(std::count_if(plassert_.cbegin(), plassert_.cend(), [](QPoint p) { return p.y() == 0; }));
    }

    QList<int> Alle() const
    {
        QList<int> alle;
        for (int i = 0; i < antall_; ++i)
            alle << i;
        return alle;
    }

    QString Logg() const { return path(QStringLiteral("data/ERROR_Brisna.txt")); }

    testing_support::QuietOffscreenNotices stille_;
    platform::ScopedDialogAnswerer svar_;
    QWidget vindu_;
    brisna::Oversiktflater flater_;
    std::unique_ptr<Oversiktomlegging> omlegging_;
    int antall_ = 7;
    int mini_ = 150;
    QMap<int, QPoint> plassert_;
    QList<int> skjult_;
    QList<int> kopier_;
    int resizer_ = 0;
    bool iOmlegging_ = true;
};

// Seven cells in an area 700 wide: four columns of 150. The buttons aim at one column fewer
// (up) or more (down), within 60..300, and every cell is drawn again from its copy in its new
// place.
TEST_F(OversiktomleggingTest, TheSizeButtonsGiveOneColumnFewerOrMore)
{
    const struct {
        const char* navn;
        int storrelse;
        bool opp;
        int antall;
        int ny;
        int kolonner;
    } tilfeller[] = {
        {"up: three columns", 150, true, 7, 226, 3},
        {"down: five columns", 150, false, 7, 133, 5},
        {"up at the largest size", 290, true, 7, 300, 2},
        {"down at the smallest size", 62, false, 12, 60, 10},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        mini_ = t.storrelse;
        antall_ = t.antall;
        flater_.vsc1->hide();
        Ytre(700, 800);
        Glem();
        if (t.opp)
            omlegging_->updSize_UpClick();
        else
            omlegging_->updSize_DownClick();
        EXPECT_EQ(mini_, t.ny);
        EXPECT_EQ(ForsteRad(), t.kolonner);
        EXPECT_EQ(plassert_.keys(), Alle());
        EXPECT_EQ(kopier_, Alle());
        EXPECT_TRUE(skjult_.isEmpty());
        EXPECT_EQ(plassert_.value(1), QPoint(t.ny + 7, 0));
    }
    EXPECT_FALSE(platform::PathExists(Logg()));
}

// With no column to take away the size stays: nothing moves and nothing is logged.
TEST_F(OversiktomleggingTest, TheUpButtonWithNoColumnLeftChangesNothing)
{
    Ytre(100, 800);
    omlegging_->updSize_UpClick();
    EXPECT_EQ(mini_, 150);
    EXPECT_TRUE(plassert_.isEmpty());
    EXPECT_FALSE(platform::PathExists(Logg()));
    EXPECT_TRUE(svar_->questions().isEmpty());
}

// The size menu's items 2..10 are 60..300 and lay the window out; the caption and the
// separator above them, and any other index, do nothing.
TEST_F(OversiktomleggingTest, TheSizeMenuAsksThirtyTimesItsItem)
{
    const struct {
        int punkt;
        int storrelse;
        int resizer;
    } tilfeller[] = {{0, 150, 0}, {1, 150, 0},  {2, 60, 1},  {5, 150, 1},
                     {7, 210, 1}, {10, 300, 1}, {11, 150, 0}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.punkt);
        mini_ = 150;
        Glem();
        omlegging_->mnuSkanA_Click(t.punkt);
        EXPECT_EQ(mini_, t.storrelse);
        EXPECT_EQ(resizer_, t.resizer);
    }
}

// The relayout takes a size between 60 and 300, whatever it is asked.
TEST_F(OversiktomleggingTest, TheRelayoutKeepsTheSizeBetweenItsLimits)
{
    const struct {
        int onsket;
        int storrelse;
    } tilfeller[] = {{30, 60}, {59, 60}, {60, 60}, {185, 185}, {300, 300}, {301, 300}, {900, 300}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.onsket);
        Glem();
        omlegging_->JusterMinibilder(t.onsket);
        EXPECT_EQ(mini_, t.storrelse);
        EXPECT_EQ(plassert_.value(1), QPoint(t.storrelse + 7, 0)) << "the cells stand at that size's pitch";
        EXPECT_EQ(plassert_.keys(), Alle());
    }
}

// A column of 300 cells of 60 cannot all stand under the height cap: the rows that fit are laid
// out, the cells after them are hidden, and the inner area stops short of the cap.
TEST_F(OversiktomleggingTest, CellsPastTheHeightCapAreHidden)
{
    Ytre(100, 800);
    antall_ = 300;
    omlegging_->JusterMinibilder(60);
    ASSERT_FALSE(skjult_.isEmpty());
    const int forsteSkjulte = skjult_.first();
    EXPECT_EQ(plassert_.size(), forsteSkjulte);
    EXPECT_EQ(plassert_.lastKey(), forsteSkjulte - 1);
    for (int i = 0; i < skjult_.size(); ++i)
        EXPECT_EQ(skjult_[i], forsteSkjulte + i);
    const int indre = flater_.picBoksInn->height();
    EXPECT_LT(indre, kHoydetak);
    EXPECT_GE(indre + 60 + kRad, kHoydetak) << "no further row would have fitted";
    EXPECT_GE(indre, plassert_.last().y() + 60 + kRad);
    EXPECT_TRUE(flater_.vsc1->isVisible());
    EXPECT_EQ(flater_.vsc1->maximum(), indre - 800);
}

// The scroll bar shows while the rows run past the outer height, and moves the inner area and
// the position field; once the rows fit it goes, the inner area back at the top.
TEST_F(OversiktomleggingTest, TheScrollBarShowsWhileTheRowsRunPastTheOuterHeight)
{
    antall_ = 40;
    omlegging_->JusterMinibilder(150);
    const int indre = flater_.picBoksInn->height();
    ASSERT_TRUE(flater_.vsc1->isVisible());
    EXPECT_EQ(indre, 10 * (150 + kRad)) << "four columns beside the scroll bar";
    EXPECT_EQ(flater_.vsc1->maximum(), indre - 800);
    EXPECT_EQ(flater_.vsc1->pageStep(), 800);
    EXPECT_EQ(flater_.picBoksInn->width(), 700 - 18);

    flater_.vsc1->setValue(300);
    EXPECT_EQ(flater_.picBoksInn->pos(), QPoint(0, -300));
    EXPECT_EQ(flater_.lblStatus[3]->text(), QStringLiteral("Pos: 300"));

    antall_ = 6;
    omlegging_->JusterMinibilder(150);
    EXPECT_FALSE(flater_.vsc1->isVisible());
    EXPECT_EQ(flater_.vsc1->value(), 0);
    EXPECT_EQ(flater_.picBoksInn->geometry(), QRect(0, 0, 700, 2 * (150 + kRad)));
    EXPECT_EQ(flater_.lblStatus[3]->text(), QStringLiteral("Pos: 0"));
}

// A wheel notch is one row of the size shown, in either direction, as long as the scroll bar
// lets it; without a scroll bar the grid stays where it is.
TEST_F(OversiktomleggingTest, AWheelNotchScrollsExactlyOneRow)
{
    antall_ = 60;
    omlegging_->JusterMinibilder(133);
    ASSERT_TRUE(flater_.vsc1->isVisible());
    const int rad = 133 + kRad;
    const struct {
        int bOpp;
        int verdi;
    } hakk[] = {{0, rad}, {0, 2 * rad}, {-1, rad}, {-1, 0}, {-1, 0}};
    for (const auto& h : hakk) {
        omlegging_->HjulRull(h.bOpp);
        EXPECT_EQ(flater_.vsc1->value(), h.verdi);
        EXPECT_EQ(flater_.picBoksInn->y(), -h.verdi);
    }

    antall_ = 6;
    omlegging_->JusterMinibilder(133);
    ASSERT_FALSE(flater_.vsc1->isVisible());
    omlegging_->HjulRull(0);
    EXPECT_EQ(flater_.vsc1->value(), 0);
    EXPECT_EQ(flater_.picBoksInn->y(), 0);
}

// On a grid slow to paint the wheel takes bigger steps, of half pixels: a notch still ends on
// the next row, the halves never adding up to more or less.
TEST_F(OversiktomleggingTest, AWheelNotchIsOneRowWhateverTheStep)
{
    antall_ = 60;
    omlegging_->JusterMinibilder(133);
    ASSERT_TRUE(flater_.vsc1->isVisible());
    Treg treg;
    flater_.picBoksUt->installEventFilter(&treg);
    const int rad = 133 + kRad;
    for (int n = 1; n <= 3; ++n) {
        omlegging_->HjulRull(0);
        ASSERT_EQ(flater_.vsc1->value(), n * rad);
        ASSERT_GT(omlegging_->HjulSteg(), 1.0) << "a row took longer than the wheel allows";
    }
}

// The relayout counts as a read while it lasts, and only then.
TEST_F(OversiktomleggingTest, LeggerOmOnlyWhileTheCellsAreLaidOut)
{
    Ytre(100, 800);
    antall_ = 300;
    EXPECT_FALSE(omlegging_->LeggerOm());
    omlegging_->JusterMinibilder(60);
    ASSERT_FALSE(plassert_.isEmpty());
    ASSERT_FALSE(skjult_.isEmpty());
    EXPECT_TRUE(iOmlegging_);
    EXPECT_FALSE(omlegging_->LeggerOm());
}

} // namespace
