#include "brisna/main/Splittere.h"
#include "brisna/core/Tilstand.h"
#include "brisna/main/Splitterbilde.h"

#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The splitters in a face of their own, with no main window: what they ask of their window
// is written down, and the mouse reaches them through their strips as the user's does.
class SplittereAleneTest : public ::testing::Test, protected brisna::Splittere::iVert {
protected:
    void SetUp() override
    {
        brisna::TilstandNullstill();
        flate_.resize(1000, 600);
        const auto panel = [this](QWidget* forelder) { return new zqShadeBox(forelder); };
        ruter_.flate = &flate_;
        ruter_.shbTreeBox = panel(&flate_);
        ruter_.shbTreeBox->setGeometry(7, 61, 358, 500);
        ruter_.shbFileBox = panel(&flate_);
        ruter_.shbFileBox->setGeometry(372, 95, 421, 450);
        ruter_.shbFane1 = panel(&flate_);
        ruter_.shbFavoritt = panel(ruter_.shbTreeBox);
        ruter_.picSpes = new QWidget(ruter_.shbTreeBox);
        ruter_.picSpes->setGeometry(7, 36, 100, 100);
        ruter_.shbSpes = panel(ruter_.picSpes);
        ruter_.picDrive = new QWidget(ruter_.shbTreeBox);
        ruter_.picDrive->setGeometry(7, 200, 100, 200);
        ruter_.shbDrive = panel(ruter_.picDrive);
        ruter_.zqTree1 = new zqTree(ruter_.shbTreeBox);
        splittere_ =
            std::make_unique<brisna::Splittere>(ruter_, static_cast<brisna::Splittere::iVert&>(*this));
        splittere_->imgSplitterDrive()->setGeometry(107, 200, 7, 200);
    }

    void shbTreeBox_Resize() override { hendelser_ << "tre"; }
    void SpesListJuster() override { hendelser_ << "spes"; }
    void DriveListJuster() override { hendelser_ << "drive"; }
    void SpesKnappBredde() override { hendelser_ << "spesbredde"; }
    void DriveKnappBredde() override { hendelser_ << "drivebredde"; }

    // A press, a move and a release of a mouse button on the strip, x in its pixels.
    static void Dra(QWidget* strip, Qt::MouseButton knapp, int fra, int til)
    {
        const auto send = [strip](QEvent::Type type, int x, Qt::MouseButton b, Qt::MouseButtons holdt) {
            QMouseEvent e(type, QPointF(x, 3), strip->mapToGlobal(QPointF(x, 3)), b, holdt, Qt::NoModifier);
            QApplication::sendEvent(strip, &e);
        };
        send(QEvent::MouseButtonPress, fra, knapp, knapp);
        send(QEvent::MouseMove, til, Qt::NoButton, knapp);
        send(QEvent::MouseButtonRelease, til, knapp, Qt::NoButton);
    }

    QWidget flate_;
    brisna::Splittere::Ruter ruter_;
    std::unique_ptr<brisna::Splittere> splittere_;
    QStringList hendelser_;
};

TEST_F(SplittereAleneTest, TheDriveStripDraggedWithTheLeftButtonMovesTheSplitterAndLaysOutThePane)
{
    // 20 pixels right of where it was taken: the column's 100 pixels, the strip and the 20.
    Dra(splittere_->imgSplitterDrive(), Qt::LeftButton, 2, 22);
    EXPECT_EQ(splittere_->lblSplitterDrive(), (100 + 20) * 15 + 105);
    EXPECT_EQ(hendelser_, QStringList({"tre", "drive"}));

    // Far left it stops at its least place; the right button moves nothing.
    Dra(splittere_->imgSplitterDrive(), Qt::LeftButton, 2, -1000);
    EXPECT_EQ(splittere_->lblSplitterDrive(), 840);
    hendelser_.clear();
    Dra(splittere_->imgSplitterDrive(), Qt::RightButton, 2, 60);
    EXPECT_EQ(splittere_->lblSplitterDrive(), 840);
    EXPECT_EQ(hendelser_, QStringList({"drive"}));
}

TEST_F(SplittereAleneTest, TheMainStripMovesThePanesOnBothSides)
{
    Dra(splittere_->imgSplitter(), Qt::LeftButton, 3, 43);
    EXPECT_EQ(splittere_->lblSplitter(), 365 + 40);
    EXPECT_EQ(splittere_->imgSplitter()->x(), 365 + 40);
    EXPECT_EQ(ruter_.shbTreeBox->x() + ruter_.shbTreeBox->width(), 365 + 40);
    EXPECT_EQ(ruter_.shbFileBox->x(), 365 + 40 + 7);
    EXPECT_EQ(ruter_.shbFileBox->x() + ruter_.shbFileBox->width(), 1000 - 7);
    EXPECT_EQ(ruter_.shbFane1->x(), 365 + 40 + 7);
    EXPECT_TRUE(hendelser_.isEmpty()) << "the main splitter lays out the panes itself";
}

} // namespace
