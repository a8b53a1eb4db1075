/*
 * Checks when zqShadeBox repaints, how its settings limit one another, and how it reacts to
 * docking, the mouse and drops. Repainting is tested by copying the picture from hDC(), making one
 * change and comparing, with tables of DeferredCase entries feeding the loops. One table holds
 * settings that wait for Refresh(), another those that show at once. The docking and mouse tests
 * use a window that is really on the screen and compare its geometry, the pointer and the signals
 * before and after simulated events.
 */
#include "controls/zqShadeBox.h"

#include "platform/testing/QtPrinters.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using GdiPaint::RGB;

namespace {

struct DeferredCase {
    const char* name;
    // May be empty, which the loops test before calling it. It brings the panel into a state where
    // the change can be seen at all.
    std::function<void(zqShadeBox&)> prepare;
    std::function<void(zqShadeBox&)> change;
};

// A shown window with one panel on it.
class ShadeBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->setGeometry(100, 100, 400, 300);
        panel = new zqShadeBox(host.get());
        panel->setGeometry(20, 30, 200, 100);
        host->show();
        // A failed ASSERT in SetUp() makes GoogleTest skip the test's body, so no test runs on a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }

    // A move without any button held, as the pointer passing over the panel.
    void Hover(const QPoint& at)
    {
        // The event is built by hand to be certain that it carries no pressed button, and
        // sendEvent() delivers it before returning, so results can be checked right away.
        QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
    }

    // A status bar along the bottom of the window.
    void DockStatusBar()
    {
        panel->setAlign(zqShadeBox::AlignBottom);
        panel->setStatusBar(true);
        // An ASSERT in a helper only leaves the helper. The calling test is marked as failed but
        // still runs on.
        ASSERT_TRUE(panel->StatusBar());
    }

    // Lies 5 pixels in from the right and bottom edges. It is worked out at each call, because
    // docking and resizing change the panel's size.
    QPoint GripPoint() const { return QPoint(panel->width() - 5, panel->height() - 5); }

    // A second panel on the window, set up and repainted as the case needs.
    zqShadeBox* Prepared(const DeferredCase& c)
    {
        // The window already shows, so this child needs its own show(). The window owns it, but
        // callers delete it after each case so that panels do not pile up in the same place.
        auto* fresh = new zqShadeBox(host.get());
        fresh->setGeometry(20, 30, 200, 100);
        fresh->show();
        if (c.prepare) {
            c.prepare(*fresh);
            // Only a case with a preparation is refreshed here. Callers that need the look settled
            // in every case must call Refresh() themselves.
            fresh->Refresh();
        }
        return fresh;
    }

    std::unique_ptr<QWidget> host;
    zqShadeBox* panel = nullptr;
};

// The settings that wait for the next Refresh, each with what it needs to show.
std::vector<DeferredCase> LookSettingCases()
{
    const auto red = [](zqShadeBox& p) { p.setColorA(RGB(255, 0, 0)); };
    // The corner colours take part only in the four-corner gradient. With another fade type the
    // change would leave the picture as it is, and the check after Refresh() would fail.
    const auto fourCorners = [](zqShadeBox& p) { p.setFadeType(2); };
    const auto text = [](zqShadeBox& p) { p.setText(QStringLiteral("Disker")); };
    return {
        {"FadeType", {}, [](zqShadeBox& p) { p.setFadeType(0); }},
        {"ColorA", {}, red},
        {"ColorB", {}, [](zqShadeBox& p) { p.setColorB(RGB(0, 255, 0)); }},
        {"TriColorTL", fourCorners, [](zqShadeBox& p) { p.setTriColorTL(0); }},
        {"TriColorTR", fourCorners, [](zqShadeBox& p) { p.setTriColorTR(0); }},
        {"TriColorBL", fourCorners, [](zqShadeBox& p) { p.setTriColorBL(0); }},
        {"TriColorBR", fourCorners, [](zqShadeBox& p) { p.setTriColorBR(0); }},
        {"FadeDouble", {}, [](zqShadeBox& p) { p.setFadeDouble(true); }},
        {"FadeDoublePoint", [](zqShadeBox& p) { p.setFadeDouble(true); },
         [](zqShadeBox& p) { p.setFadeDoublePoint(20); }},
        {"Border", {}, [](zqShadeBox& p) { p.setBorder(false); }},
        {"BorderColor", {}, [](zqShadeBox& p) { p.setBorderColor(RGB(255, 0, 0)); }},
        {"BorderTopBottom", [](zqShadeBox& p) { p.setStyle(3); },
         [](zqShadeBox& p) { p.setBorderTopBottom(false); }},
        {"Style", {}, [](zqShadeBox& p) { p.setStyle(5); }},
        {"TextFromTop", text, [](zqShadeBox& p) { p.setTextFromTop(30); }},
        {"TextFromEdge", text, [](zqShadeBox& p) { p.setTextFromEdge(40); }},
        {"TextAlpha", text, [](zqShadeBox& p) { p.setTextAlpha(true); }},
        {"TextHoldAtTop",
         [](zqShadeBox& p) {
             // Holding the text at the top makes a visible difference here only together with a
             // text, text alpha and this alignment, so all three are set first.
             p.setText(QStringLiteral("Disker"));
             p.setTextAlpha(true);
             p.setTextAlign(1);
         },
         [](zqShadeBox& p) { p.setTextHoldAtTop(true); }},
        {"Font", text, [](zqShadeBox& p) { p.setFont(QFont(QStringLiteral("DejaVu Serif"), 16)); }},
        {"ShadowPressure", [](zqShadeBox& p) { p.setShadow(true); },
         [](zqShadeBox& p) { p.setShadowPressure(1); }},
        {"StatusBar", [](zqShadeBox& p) { p.setAlign(zqShadeBox::AlignBottom); },
         [](zqShadeBox& p) { p.setStatusBar(true); }},
        {"Lines", {}, [](zqShadeBox& p) { p.Lines({1500}, RGB(255, 0, 0), 255); }},
        {"PrintText", {}, [](zqShadeBox& p) { p.PrintText(0, 10, 10, 80, 40, QStringLiteral("HH")); }},
    };
}

} // namespace

TEST_F(ShadeBox, LookSettingsWaitForRefresh)
{
    for (const auto& c : LookSettingCases()) {
        auto* fresh = Prepared(c);
        // A copy, not a reference, since the panel's own image is repainted later. Reading it here
        // also means that the panel has a picture before the change.
        const QImage before = fresh->hDC();
        c.change(*fresh);
        EXPECT_EQ(fresh->hDC(), before) << c.name << " repainted before Refresh";
        // QImage treats images of different formats as unequal, so the grabbed picture is first
        // brought into the format of the other.
        EXPECT_EQ(fresh->grab().toImage().convertToFormat(before.format()), before) << c.name;
        fresh->Refresh();
        EXPECT_NE(fresh->hDC(), before) << c.name << " does not show after Refresh";
        delete fresh;
    }
}

TEST_F(ShadeBox, LookSettingsWaitForRefreshThoughThePictureIsPaintedAfterThem)
{
    for (const auto& c : LookSettingCases()) {
        // The expected picture comes from a second panel with the same preparation. Reading it
        // from the panel under test would paint its picture too early, and the test needs it still
        // unread when the setting changes.
        std::unique_ptr<zqShadeBox> twin(Prepared(c));
        const QImage unchanged = twin->hDC();
        twin.reset();
        // Refreshed, then changed before anything showed or read the picture.
        std::unique_ptr<zqShadeBox> fresh(Prepared(c));
        // Settles the look without reading it. For ColorA, this refresh fixes the default colour,
        // the change to red comes after it, and the later paint must still show the default.
        fresh->Refresh();
        c.change(*fresh);
        // The grab comes first, so the panel has to paint through its paint event before anything
        // has asked for its picture. Only then is the picture itself read.
        EXPECT_EQ(fresh->grab().toImage().convertToFormat(unchanged.format()), unchanged) << c.name;
        EXPECT_EQ(fresh->hDC(), unchanged) << c.name;
        fresh->Refresh();
        EXPECT_NE(fresh->hDC(), unchanged) << c.name << " does not show after Refresh";
    }
}

TEST_F(ShadeBox, ATextChangeShowsTheOtherSettingsAsTheyAreThen)
{
    panel->Refresh();
    panel->setColorA(RGB(255, 0, 0));
    // The text repaints at once and takes the waiting red ColorA with it. The following Refresh()
    // must therefore find nothing left to change.
    panel->setText(QStringLiteral("Disker"));
    const QImage shown = panel->hDC();
    panel->Refresh();
    EXPECT_EQ(panel->hDC(), shown);
}

TEST_F(ShadeBox, TextAndEnabledRepaintAtOnce)
{
    // A change of text colour, alignment or enabled state can only be seen with some text, so
    // those cases prepare one.
    const DeferredCase cases[] = {
        {"Text", {}, [](zqShadeBox& p) { p.setText(QStringLiteral("Hurtigfilter:")); }},
        {"TextColor", [](zqShadeBox& p) { p.setText(QStringLiteral("Disker")); },
         [](zqShadeBox& p) { p.setTextColor(RGB(255, 0, 0)); }},
        {"TextAlign", [](zqShadeBox& p) { p.setText(QStringLiteral("Disker")); },
         [](zqShadeBox& p) { p.setTextAlign(0); }},
        {"Enabled", [](zqShadeBox& p) { p.setText(QStringLiteral("Disker")); },
         [](zqShadeBox& p) { p.setEnabled(false); }},
        {"AlphaValue", {}, [](zqShadeBox& p) { p.setAlphaValue(200); }},
    };
    for (const auto& c : cases) {
        auto* fresh = new zqShadeBox(host.get());
        fresh->setGeometry(20, 30, 200, 100);
        fresh->show();
        if (c.prepare)
            c.prepare(*fresh);
        // No Refresh() has been called on this panel, neither here nor after the change, so any
        // difference below is the setter's own doing.
        const QImage before = fresh->hDC();
        c.change(*fresh);
        EXPECT_NE(fresh->hDC(), before) << c.name;
        // The screen shows at its next paint what the picture holds.
        EXPECT_EQ(fresh->grab().toImage().convertToFormat(before.format()), fresh->hDC()) << c.name;
        delete fresh;
    }
}

TEST_F(ShadeBox, RefreshingRepaintsThroughTheResizeStepAfterTheDelay)
{
    QSignalSpy resized(panel, &zqShadeBox::Resize);
    // The red waits for a repaint, which gives the delayed repaint something to show.
    panel->setColorA(RGB(255, 0, 0));
    const QImage before = panel->hDC();
    panel->Refreshing(5);
    EXPECT_EQ(panel->hDC(), before);
    // wait() runs the event loop until the signal comes or a second has passed. The picture was
    // still the old one just above, so Refreshing() itself returns without repainting.
    EXPECT_TRUE(resized.wait(1000));
    EXPECT_NE(panel->hDC(), before);
    EXPECT_EQ(resized.count(), 1);
}

TEST_F(ShadeBox, SettersKeepTheirRanges)
{
    // Values outside a range are moved to its nearest end and not refused: 5 becomes 10 and 95
    // becomes 90, while 300 for AlphaValue becomes 255. The lower end of AlphaValue and
    // ShadowPressure is 1, so 0 is never stored.
    const struct {
        const char* name;
        std::function<void(int)> set;
        std::function<int()> get;
        int given;
        int stored;
    } cases[] = {
        {"FadeDoublePoint", [&](int v) { panel->setFadeDoublePoint(v); },
         [&] { return panel->FadeDoublePoint(); }, 5, 10},
        {"FadeDoublePoint", [&](int v) { panel->setFadeDoublePoint(v); },
         [&] { return panel->FadeDoublePoint(); }, 95, 90},
        {"AlphaValue", [&](int v) { panel->setAlphaValue(v); }, [&] { return panel->AlphaValue(); }, 0, 1},
        {"AlphaValue", [&](int v) { panel->setAlphaValue(v); }, [&] { return panel->AlphaValue(); }, 300,
         255},
        {"ShadowPressure", [&](int v) { panel->setShadowPressure(v); },
         [&] { return panel->ShadowPressure(); }, 0, 1},
        {"ShadowPressure", [&](int v) { panel->setShadowPressure(v); },
         [&] { return panel->ShadowPressure(); }, 20, 10},
    };
    for (const auto& c : cases) {
        c.set(c.given);
        EXPECT_EQ(c.get(), c.stored) << c.name << " " << c.given;
    }
}

TEST_F(ShadeBox, StatusBarStaysOnlyOnAPanelDockedAtTheBottom)
{
    panel->setAlign(zqShadeBox::AlignTop);
    panel->setStatusBar(true);
    EXPECT_FALSE(panel->StatusBar());
    panel->setAlign(zqShadeBox::AlignBottom);
    panel->setStatusBar(true);
    EXPECT_TRUE(panel->StatusBar());
    // Leaving the bottom edge turns the status bar off by itself, so callers that move a panel
    // must not count on the earlier setting.
    panel->setAlign(zqShadeBox::AlignNone);
    EXPECT_FALSE(panel->StatusBar());
}

TEST_F(ShadeBox, ShadowOnAndOffAgainRestoresTheSize)
{
    panel->setShadow(true);
    EXPECT_EQ(panel->size(), QSize(204, 104));
    // Were the shadow's 4 pixels added on every call, a second one would give 208 × 108, and
    // turning it off would no longer restore the first size.
    panel->setShadow(true);
    EXPECT_EQ(panel->size(), QSize(204, 104)) << "the same value changes nothing";
    panel->setShadow(false);
    EXPECT_EQ(panel->size(), QSize(200, 100));
}

TEST_F(ShadeBox, DockedPanelsFollowTheWindowsEdges)
{
    auto* bottom = new zqShadeBox(host.get());
    bottom->resize(50, 22);
    bottom->show();
    panel->resize(50, 40);
    panel->setAlign(zqShadeBox::AlignTop);
    bottom->setAlign(zqShadeBox::AlignBottom);
    // Docking replaces the position and the width but keeps the height. The bottom panel's top is
    // the window's height less its own: 300 - 22 = 278, and 350 - 22 = 328 after the resize.
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 400, 40));
    EXPECT_EQ(bottom->geometry(), QRect(0, 278, 400, 22));
    host->resize(500, 350);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 500, 40));
    EXPECT_EQ(bottom->geometry(), QRect(0, 328, 500, 22));
}

TEST_F(ShadeBox, GripDragResizesTheWindowFromItsCorner)
{
    DockStatusBar();
    const QSize before = host->size();
    const QPoint topLeft = host->pos();
    QTest::mousePress(panel, Qt::LeftButton, {}, GripPoint());
    QTest::mouseMove(panel, GripPoint() + QPoint(30, 20));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, GripPoint() + QPoint(30, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(host->size(), before + QSize(30, 20));
    // Only the bottom right corner may follow the pointer, so the window grows by the drag's 30 ×
    // 20 while its top left corner stays.
    EXPECT_EQ(host->pos(), topLeft);
}

TEST_F(ShadeBox, GripShowsTheSizingPointerOnlyInItsCornerOfANormalWindow)
{
    DockStatusBar();
    Hover(GripPoint());
    // The panel's own pointer number and Qt's cursor shape are both checked, as they must change
    // together: 8 goes with the diagonal sizing arrows, 0 with the plain arrow.
    EXPECT_EQ(panel->MousePointer(), 8);
    EXPECT_EQ(panel->cursor().shape(), Qt::SizeFDiagCursor);
    Hover(QPoint(50, 5));
    EXPECT_EQ(panel->MousePointer(), 0);
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ShadeBox, GripDoesNothingInAMaximizedWindow)
{
    DockStatusBar();
    host->setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    // Taken after the events of maximizing have been handled, so a change found later can only
    // stem from the drag.
    const QSize before = host->size();
    Hover(GripPoint());
    EXPECT_EQ(panel->MousePointer(), 0);
    QTest::mousePress(panel, Qt::LeftButton, {}, GripPoint());
    QTest::mouseMove(panel, GripPoint() + QPoint(30, 20));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, GripPoint() + QPoint(30, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(host->size(), before);
    EXPECT_EQ(panel->MousePointer(), 0);
}

TEST_F(ShadeBox, AllowMoveLetsThePanelFollowThePointerInItsWindow)
{
    // The move is started from inside the MouseDown handler, while the button is still down.
    QObject::connect(panel, &zqShadeBox::MouseDown, panel, [this] { panel->AllowMove(true); });
    QSignalSpy ups(panel, &zqShadeBox::MouseUp);
    QSignalSpy moves(panel, &zqShadeBox::MouseMove);
    const QPoint windowBefore = host->pos();
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(panel, QPoint(40, 25));
    // The pointer went from (10, 10) to (40, 25) within the panel, a step of (30, 15), which is
    // added to the old position (20, 30).
    EXPECT_EQ(panel->pos(), QPoint(50, 45));
    // Points are relative to the panel, which has moved along. Its (10, 10) is now the same spot
    // in the window, (60, 55), that the pointer reached before.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(ups.count(), 0) << "the move consumes the release";
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(host->pos(), windowBefore);

    QTest::mouseMove(panel, QPoint(60, 60));
    Hover(QPoint(60, 60));
    EXPECT_EQ(panel->pos(), QPoint(50, 45)) << "the move ends with the release";
}

TEST_F(ShadeBox, MouseEventsCarryButtonShiftAndPosition)
{
    QSignalSpy downs(panel, &zqShadeBox::MouseDown);
    QSignalSpy ups(panel, &zqShadeBox::MouseUp);
    QSignalSpy clicks(panel, &zqShadeBox::Click);
    QSignalSpy doubles(panel, &zqShadeBox::DblClick);
    QTest::mouseClick(panel, Qt::RightButton, Qt::ShiftModifier, QPoint(12, 7));
    ASSERT_EQ(downs.count(), 1);
    // Signal arguments come as button, shift state, x and y. The right button is 2 and the Shift
    // key is 1, and the position is in pixels.
    EXPECT_EQ(downs[0][0].toInt(), 2);
    EXPECT_EQ(downs[0][1].toInt(), 1);
    EXPECT_EQ(downs[0][2].toFloat(), 12.0f);
    EXPECT_EQ(downs[0][3].toFloat(), 7.0f);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(clicks.count(), 1);

    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(12, 7));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(12, 7));
    EXPECT_EQ(doubles.count(), 1);
    // The one click counted is still that of the right button above.
    EXPECT_EQ(clicks.count(), 1) << "the double click's release is no click";
}

TEST_F(ShadeBox, DropsRaiseOLEDragDropInManualDropMode)
{
    EXPECT_FALSE(panel->acceptDrops());
    panel->setOLEDropMode(1);
    EXPECT_TRUE(panel->acceptDrops());
    QMimeData data;
    data.setText(QStringLiteral("/tmp/a.jpg"));
    const QMimeData* seen = nullptr;
    QPointF at;
    QObject::connect(panel, &zqShadeBox::OLEDragDrop, panel,
                     [&](const QMimeData* dropped, int* effect, int, int, float x, float y) {
                         // The handler gets the very object that was dropped, not a copy, which
                         // the address comparison below proves. Its effect argument is an output:
                         // what it writes there decides the drop action.
                         seen = dropped;
                         at = QPointF(x, y);
                         *effect = 0;
                     });
    // Events are sent straight to the panel, so no real drag is needed. The mode was set before,
    // because without it the panel does not accept drops.
    QDragEnterEvent enter(QPoint(15, 25), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(panel, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(15, 25), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &drop);
    EXPECT_EQ(seen, &data);
    EXPECT_EQ(at, QPointF(15, 25));
    EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction) << "the handler's effect 0 refuses the drop";
}
