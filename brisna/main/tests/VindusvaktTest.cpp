/*
 * Sends wheel, enter, leave and key events to a plain widget under a Vindusvakt and checks what
 * the watch makes of them. The fixture itself is both the main window and the host handed to the
 * watch, and its overrides write a word in hendelser_, which the tests compare and clear between
 * steps. The pointer's place travels through three flags that the fixture owns and the watch gets
 * by address. The wheel test must first switch the watch on with SetSubclass.
 */
#include "brisna/main/Vindusvakt.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/tests/FalskHovedvindu.h"

#include <QApplication>
#include <QEnterEvent>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// The watch over a plain window of its own: what it asks of its window is written down.
class VindusvaktAleneTest : public ::testing::Test,
                            protected brisna_test::FalskHovedvindu,
                            protected brisna::Vindusvakt::iVert {
protected:
    void SetUp() override
    {
        brisna::TilstandNullstill();
        vindu_.resize(400, 300);
        for (QWidget** w : {&flate_, &faner_, &spes_, &drive_})
            *w = new QWidget(&vindu_);
        // The field lies two levels below the window, so a key it leaves unhandled climbs through
        // flate_ to vindu_.
        felt_ = new QWidget(flate_);
        felt_->setFocusPolicy(Qt::StrongFocus);
        brisna::Vindusvakt::Ruter ruter;
        ruter.flate = flate_;
        ruter.shbFane2 = faner_;
        ruter.FaneRulling = &faneRulling_;
        ruter.picSpes = spes_;
        ruter.SpesRulling = &spesRulling_;
        ruter.picDrive = drive_;
        ruter.DriveRulling = &driveRulling_;
        // Both bases are inherited as protected, so the conversions have to be made here, inside
        // the class; make_unique could not make them itself.
        vakt_ = std::make_unique<brisna::Vindusvakt>(ruter, static_cast<brisna_test::FalskHovedvindu&>(*this),
                                                     static_cast<brisna::Vindusvakt::iVert&>(*this));
    }

    QWidget* Eier() override { return &vindu_; }
    void Form_Resize() override { hendelser_ << "resize"; }
    void FolgForhandsvisning() override { hendelser_ << "folg"; }
    void SpesListJuster() override { hendelser_ << "spesjuster"; }
    void DriveListJuster() override { hendelser_ << "drivejuster"; }
    void FaneRull(int iRetning) override { hendelser_ << QStringLiteral("fane %1").arg(iRetning); }
    void SpesScroll(bool bOpp) override { hendelser_ << QStringLiteral("spes %1").arg(int(bOpp)); }
    void DriveScroll(bool bOpp) override { hendelser_ << QStringLiteral("drive %1").arg(int(bOpp)); }
    void mnuFilEgenskaper_Click() override { hendelser_ << "egenskaper"; }

    void Hjul(int avstand)
    {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, avstand), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&vindu_, &e);
    }
    // Qt expects an Enter event to be a real QEnterEvent, while a Leave is a bare QEvent.
    // sendEvent delivers before it returns, so the flag can be read straight afterwards.
    static void Peker(QWidget* w, QEvent::Type type)
    {
        if (type == QEvent::Enter) {
            QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(w, &e);
        } else {
            QEvent e(QEvent::Leave);
            QCoreApplication::sendEvent(w, &e);
        }
    }

    QWidget vindu_;
    QWidget* flate_ = nullptr;
    QWidget* faner_ = nullptr;
    QWidget* spes_ = nullptr;
    QWidget* drive_ = nullptr;
    QWidget* felt_ = nullptr;
    bool faneRulling_ = false;
    bool spesRulling_ = false;
    bool driveRulling_ = false;
    // Declared after the window and the flags, so it is destroyed before what it points to.
    std::unique_ptr<brisna::Vindusvakt> vakt_;
    QStringList hendelser_;
};

// The wheel's sign reaches the columns in two forms: -120, one notch towards the user, gives the
// tabs direction 1 but the other two columns bOpp = 0. The wheel events are alike in each case;
// what differs is which column last got an Enter.
TEST_F(VindusvaktAleneTest, TheWheelGoesToTheColumnThePointerIsOver)
{
    vakt_->SetSubclass(true);
    hendelser_.clear();
    const struct {
        QWidget* flate;
        bool* flagg;
        const char* mot;
        const char* bort;
    } tilfeller[] = {
        {faner_, &faneRulling_, "fane 1", "fane 0"},
        {spes_, &spesRulling_, "spes 0", "spes 1"},
        {drive_, &driveRulling_, "drive 0", "drive 1"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.mot);
        Peker(t.flate, QEvent::Enter);
        EXPECT_TRUE(*t.flagg);
        Hjul(-120);
        Hjul(120);
        EXPECT_EQ(hendelser_, QStringList({t.mot, t.bort}));
        Peker(t.flate, QEvent::Leave);
        EXPECT_FALSE(*t.flagg);
        hendelser_.clear();
        Hjul(-120);
        EXPECT_TRUE(hendelser_.isEmpty()) << "the pointer is over none of them";
    }
}

// SetSubclass is not called here: the keys are watched without it.
TEST_F(VindusvaktAleneTest, AKeyReleasedInTheFocusedControlCountsOnceAndOnlyInTheActiveWindow)
{
    vindu_.show();
    vindu_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&vindu_));
    felt_->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), felt_);
    hendelser_.clear();
    // The control passes Alt+Enter on to its parents: the window sees it once.
    QTest::keyRelease(felt_, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(hendelser_, QStringList({"egenskaper"}));

    brisna::Tilstand().SeekPagar = true;
    QTest::keyRelease(felt_, Qt::Key_Escape);
    EXPECT_FALSE(brisna::Tilstand().SeekPagar);
    EXPECT_TRUE(brisna::Tilstand().Avbryt);

    // Another window has the keyboard: this one's keys are not its.
    QWidget annet;
    // This window has no control to focus, so the application's focus widget becomes null. The
    // release still goes to felt_, which shows that it is the active window that decides, not the
    // receiver.
    annet.show();
    annet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&annet));
    ASSERT_FALSE(vindu_.isActiveWindow());
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    hendelser_.clear();
    QTest::keyRelease(felt_, Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(hendelser_.isEmpty());
}

} // namespace
