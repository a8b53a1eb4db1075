/*
 * Drives a tooltip with synthetic mouse events sent to an owner widget and judges it by its
 * window's visibility and painted pixels. The fixture gives each test a shown owner and a tip with
 * red text on white, so lines of text can be counted as runs of reddish rows. Tests set the
 * properties, create the tip, send pointer events and then poll, because the tip comes and goes
 * while the event loop runs. Tearing down destroys the tip first and then flushes deferred
 * deletions, so no window carries over into the next test.
 */
#include "controls/CTooltip.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPalette>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr quint32 RedText = 0x0000FF; // red in the low byte
constexpr quint32 WhiteBack = 0xFFFFFF;

// The condition is tested before the clock, so one that already holds succeeds at once. Sleeping
// through qWait keeps the event loop running; a plain sleep would stop the timers that show and
// hide the tip.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// sendEvent delivers synchronously, so the owner's handlers have run when this returns. Only a
// press reports its button as held; a move goes out with no buttons down.
void SendMouse(QWidget& target, QEvent::Type type, Qt::MouseButton button = Qt::NoButton)
{
    const QPoint at(20, 10);
    QMouseEvent event(type, QPointF(at), QPointF(target.mapToGlobal(at)), button,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons(),
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

void SendLeave(QWidget& target)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&target, &leave);
}

bool Visible(const CTooltip& tip)
{
    return tip.tipWindow() != nullptr && tip.tipWindow()->isVisible();
}

// Needs an existing tip window, since the pointer is used unchecked. The conversion gives plain,
// not premultiplied, alpha, so colour and transparency can be tested separately.
QImage Grab(const CTooltip& tip)
{
    return tip.tipWindow()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The runs of pixel rows that hold at least one pixel the predicate accepts (the test
// texts have no dotted letters, so each line of text is one run).
QList<QPair<int, int>> Bands(const QImage& image, const std::function<bool(QRgb)>& ink)
{
    QList<QPair<int, int>> bands;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool rowHasInk = false;
        // The scan of a row ends at its first accepted pixel, as one is enough to mark it.
        for (int x = 0; x < image.width() && !rowHasInk; ++x)
            rowHasInk = ink(image.pixel(x, y));
        // Ink in rows 3 to 5 and in row 9 gives {3, 5} and {9, 9}: a run opens on the first inked
        // row after a blank one, and later rows only move its end.
        if (rowHasInk && !inBand)
            bands.append({y, y});
        if (rowHasInk)
            bands.last().second = y;
        inBand = rowHasInk;
    }
    return bands;
}

// The limits are loose enough to take in the darker antialiased edges of red glyphs, while white
// fails on green and blue and transparent corners fail on alpha.
bool Reddish(QRgb pixel)
{
    return qAlpha(pixel) > 200 && qRed(pixel) > 150 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

class CTooltipFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QApplication withholds a move with no button held from a widget that does not track the
        // mouse, even when it is sent directly.
        owner.setMouseTracking(true);
        owner.resize(120, 40);
        owner.move(100, 100);
        owner.show();
        tip.setTTForeColor(RedText);
        tip.setTTBackColor(WhiteBack);
    }

    void TearDown() override
    {
        tip.TTDestroy();
        // Deferred deletions normally wait for the event loop, which may not run again before the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Creates the tip and rests the pointer on the owner until the tip shows.
    void ShowTip()
    {
        // Overrides any delay the test set before, so tests about timing call TTCreate themselves.
        tip.setTTDelayTime(10);
        tip.TTCreate(&owner);
        SendMouse(owner, QEvent::MouseMove);
        ASSERT_TRUE(WaitFor([this] { return Visible(tip); }));
    }

    // Declared before the tip, so the tip is destroyed first, while its owner still exists.
    QWidget owner;
    CTooltip tip;
};

} // namespace

TEST_F(CTooltipFixture, TipShowsAfterTheDelayAndGoesAfterTheVisibleTime)
{
    tip.setTTTipText(QStringLiteral("Lagre utvalget"));
    tip.setTTDelayTime(300);
    tip.setTTVisibleTime(600);
    // False is the expected result of a create that works: the same tip shows further down.
    EXPECT_FALSE(tip.TTCreate(&owner));
    QElapsedTimer clock;
    clock.start();
    SendMouse(owner, QEvent::MouseMove);
    QTest::qWait(120);
    // A loaded machine may oversleep past the delay; only an early look proves anything.
    if (clock.elapsed() < 270) {
        EXPECT_FALSE(Visible(tip)) << "the pointer has not rested long enough";
    }

    ASSERT_TRUE(WaitFor([this] { return Visible(tip); }));
    const qint64 shownAt = clock.elapsed();
    // The lower bounds lie ten percent under the set times, 270 for 300 and 540 for 600, to allow
    // for a timer that fires slightly early. A loaded machine can only be late, so there is no
    // tight upper bound.
    EXPECT_GE(shownAt, 270);
    ASSERT_TRUE(WaitFor([this] { return !Visible(tip); }));
    EXPECT_GE(clock.elapsed() - shownAt, 540);

    // Longer than the 300 ms delay, so a wait started again by the hiding would have run out by
    // now.
    QTest::qWait(400);
    EXPECT_FALSE(Visible(tip)) << "it stays away while the pointer stays";
}

TEST_F(CTooltipFixture, EachMoveRestartsTheWait)
{
    tip.setTTTipText(QStringLiteral("Slett"));
    // Far longer than the moves' spacing, so a loaded machine's late wake-up does not end the wait.
    tip.setTTDelayTime(1000);
    tip.TTCreate(&owner);
    // Fifteen moves 100 ms apart take 1500 ms, past the 1000 ms delay, so a wait counted from the
    // first move would already have ended.
    for (int i = 0; i < 15; ++i) {
        SendMouse(owner, QEvent::MouseMove);
        QTest::qWait(100);
    }
    EXPECT_FALSE(Visible(tip));
    EXPECT_TRUE(WaitFor([this] { return Visible(tip); }));
}

TEST_F(CTooltipFixture, HashesBreakTheTextIntoLines)
{
    tip.setTTTipText(QStringLiteral("Første#Andre"));
    EXPECT_EQ(tip.TTTipText(), QStringLiteral("Første\nAndre"));
    ShowTip();
    EXPECT_EQ(Bands(Grab(tip), Reddish).size(), 2);

    tip.setTTTipText(QStringLiteral("Lagre utvalget"));
    EXPECT_EQ(Bands(Grab(tip), Reddish).size(), 1) << "a visible tip changes at once";

    tip.setTTTipText(QStringLiteral("Første##Andre"));
    const auto bands = Bands(Grab(tip), Reddish);
    ASSERT_EQ(bands.size(), 2);
    // Both ends of a run are inclusive, hence the added 1.
    const int lineHeight = bands[0].second - bands[0].first + 1;
    EXPECT_GT(bands[1].first - bands[0].second, lineHeight) << "the empty line between them";
}

TEST_F(CTooltipFixture, BalloonShowsIconAndBoldTitleAboveTheText)
{
    tip.setTTStyle(1);
    tip.setTTTitle(QStringLiteral("Info"));
    tip.setTTIcon(1);
    tip.setTTTipText(QStringLiteral("Kopler sammen"));
    ShowTip();
    const QImage image = Grab(tip);
    const auto bands = Bands(image, Reddish);
    ASSERT_EQ(bands.size(), 2) << "title and text";
    // Neither the red text nor the white ground passes this, so the rows found belong to the icon.
    const auto informationBlue = [](QRgb p) {
        return qBlue(p) > 180 && qRed(p) < 60 && qGreen(p) > 70 && qGreen(p) < 140;
    };
    const auto iconRows = Bands(image, informationBlue);
    ASSERT_FALSE(iconRows.isEmpty());
    EXPECT_LT(iconRows.first().first, bands[1].first) << "the icon sits on the title line";
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "a balloon has no square corner";

    tip.setTTStyle(0);
    // The new style is checked after a fresh create. QWidget::grab renders a window that is not on
    // screen too, so no pointer move is needed.
    tip.TTCreate(&owner);
    EXPECT_EQ(qAlpha(Grab(tip).pixel(0, 0)), 255) << "the rectangle fills its corners";
}

TEST_F(CTooltipFixture, TitleWithoutIconWaitsForTheNextCreate)
{
    tip.setTTTipText(QStringLiteral("Tekst"));
    ShowTip();
    tip.setTTTitle(QStringLiteral("Overskrevet"));
    // Still one run: the title set on the live tip is not drawn until TTCreate runs again.
    EXPECT_EQ(Bands(Grab(tip), Reddish).size(), 1);
    tip.TTCreate(&owner);
    EXPECT_EQ(Bands(Grab(tip), Reddish).size(), 2);
}

TEST_F(CTooltipFixture, ForeColourZeroMeansDefaultAtCreateButBlackWhenSent)
{
    // The palette belongs to the whole application, so it is put back at the end for the tests
    // that follow.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::ToolTipText, QColor(0, 0, 255));
    QApplication::setPalette(palette);
    tip.setTTForeColor(0);
    tip.setTTTipText(QStringLiteral("Tekst"));
    ShowTip();
    const auto blue = [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 90 && qGreen(p) < 90; };
    const auto black = [](QRgb p) {
        return qAlpha(p) > 200 && qRed(p) < 50 && qGreen(p) < 50 && qBlue(p) < 50;
    };
    // Trimming two pixels from each side keeps the tip's border from counting as black ink.
    const auto inside = [](const QImage& image) { return image.copy(image.rect().adjusted(2, 2, -2, -2)); };
    EXPECT_FALSE(Bands(inside(Grab(tip)), blue).isEmpty());
    EXPECT_TRUE(Bands(inside(Grab(tip)), black).isEmpty());

    // The same value as before the create, now set on a live tip, must give black and not the
    // palette's blue.
    tip.setTTForeColor(0);
    EXPECT_FALSE(Bands(inside(Grab(tip)), black).isEmpty());
    QApplication::setPalette(saved);
}

TEST_F(CTooltipFixture, AtMostOneTipWindowPerOwner)
{
    const auto windows = [this] {
        // Windows already given up but awaiting deletion would otherwise be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int count = 0;
        for (QWidget* child : owner.findChildren<QWidget*>())
            count += child->isWindow() ? 1 : 0;
        return count;
    };
    tip.setTTTipText(QStringLiteral("Tekst"));
    tip.TTCreate(&owner);
    tip.TTCreate(&owner);
    EXPECT_EQ(windows(), 1);
    tip.TTDestroy();
    tip.TTDestroy();
    EXPECT_EQ(windows(), 0);
    EXPECT_EQ(tip.tipWindow(), nullptr);
    EXPECT_EQ(tip.TTTipText(), QStringLiteral("Tekst")) << "settings survive TTDestroy";
}

TEST_F(CTooltipFixture, DestroyLeaveAndPressTakeTheTipDown)
{
    tip.setTTTipText(QStringLiteral("Tekst"));
    ShowTip();
    // Read again after TTDestroy, so this relies on the window being deleted later and not inside
    // that call.
    QWidget* shown = tip.tipWindow();
    tip.TTDestroy();
    EXPECT_FALSE(shown->isVisible());

    ShowTip();
    SendLeave(owner);
    EXPECT_FALSE(Visible(tip));
    SendMouse(owner, QEvent::MouseMove);
    EXPECT_TRUE(WaitFor([this] { return Visible(tip); })) << "back after the pointer returns";

    SendMouse(owner, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(Visible(tip));
    SendMouse(owner, QEvent::MouseMove);
    // Ten times the 10 ms delay, so a wait started by the move would have shown the tip.
    QTest::qWait(100);
    EXPECT_FALSE(Visible(tip)) << "a press keeps it down until the pointer leaves";
}

TEST_F(CTooltipFixture, EmptyTextShowsNoTip)
{
    tip.setTTDelayTime(10);
    tip.TTCreate(&owner);
    SendMouse(owner, QEvent::MouseMove);
    QTest::qWait(100);
    EXPECT_FALSE(Visible(tip));
}
