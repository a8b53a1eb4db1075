#include "platform/ui/WindowPlace.h"

#include "platform/testing/FramedWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using platform::FramePosition;
using platform::PlaceWindow;

const QSize kInnside(300, 200);

void VisMedRamme(QWidget& vindu)
{
    EXPECT_TRUE(testing_support::ShowFramed(vindu)) << "the window got no frame";
}

QRect Skjerm()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The stored place is the frame's: a window placed there has its title bar there, and a
// place that leaves part of the window off the screen is brought back the least that shows
// the window whole.
TEST(WindowPlace, PutsTheFrameAtTheStoredPlaceWithTheWindowWholeOnTheScreen)
{
    const QRect s = Skjerm();
    const struct {
        const char* hva;
        QPoint lagret;
        std::optional<QPoint> ramme; // none: at the screen's far corner
    } tilfeller[] = {
        {"the screen's corner", s.topLeft(), s.topLeft()},
        {"inside the screen", s.topLeft() + QPoint(200, 150), s.topLeft() + QPoint(200, 150)},
        {"a title bar above the screen", s.topLeft() + QPoint(-1, -20), s.topLeft()},
        {"far above and left", s.topLeft() + QPoint(-2000, -2000), s.topLeft()},
        {"past the far corner", s.bottomRight() + QPoint(500, 500), std::nullopt},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        QWidget vindu;
        PlaceWindow(vindu, t.lagret, kInnside);
        VisMedRamme(vindu);
        const QRect ramme = vindu.frameGeometry();
        if (t.ramme) {
            EXPECT_EQ(ramme.topLeft(), *t.ramme);
        } else {
            // Placed before its frame was known, with room for a frame somewhat larger.
            EXPECT_GE(ramme.right(), s.right() - 20);
            EXPECT_GE(ramme.bottom(), s.bottom() - 40);
        }
        EXPECT_TRUE(s.contains(ramme))
            << ramme.x() << "," << ramme.y() << " " << ramme.width() << "x" << ramme.height();
        EXPECT_EQ(vindu.size(), kInnside);
        EXPECT_EQ(FramePosition(vindu), ramme.topLeft());
    }
}

// A window whose native window was made before it was placed, and a window placed again while
// it shows, stand with their frames at the place all the same.
TEST(WindowPlace, PlacesAWindowMadeBeforeAndAWindowThatShows)
{
    const QPoint sted = Skjerm().topLeft() + QPoint(40, 30);
    QWidget laget;
    laget.winId();
    PlaceWindow(laget, sted, kInnside);
    VisMedRamme(laget);
    EXPECT_EQ(laget.frameGeometry().topLeft(), sted);

    QWidget synlig;
    PlaceWindow(synlig, sted, kInnside);
    VisMedRamme(synlig);
    const QPoint nytt = sted + QPoint(120, 80);
    PlaceWindow(synlig, nytt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return synlig.frameGeometry().topLeft() == nytt; }, 3000))
        << synlig.frameGeometry().x() << "," << synlig.frameGeometry().y();
    EXPECT_EQ(synlig.size(), kInnside);
}

// Opened, closed with its place stored, opened at the stored place: again and again the
// window stands where it stood, not a frame's height lower or higher each time.
TEST(WindowPlace, AStoredPlaceDoesNotDriftFromOpeningToOpening)
{
    QPoint lagret = Skjerm().topLeft() + QPoint(10, 5);
    QSize storrelse = kInnside;
    for (int gang = 0; gang < 3; ++gang) {
        SCOPED_TRACE(gang);
        auto vindu = std::make_unique<QWidget>();
        PlaceWindow(*vindu, lagret, storrelse);
        VisMedRamme(*vindu);
        EXPECT_EQ(vindu->frameGeometry().topLeft(), Skjerm().topLeft() + QPoint(10, 5));
        lagret = FramePosition(*vindu);
        storrelse = vindu->size();
        vindu->close();
    }
    EXPECT_EQ(storrelse, kInnside);
}

// The arithmetic of the fit: a size no larger than the area less the frame (nor smaller than
// the window's least size), and the frame moved the least that puts it whole on the area.
TEST(WindowFit, FitsTheFrameToTheAvailableArea)
{
    const QRect omrade(0, 0, 800, 600);
    const QMargins ramme(1, 22, 1, 1);
    const struct {
        const char* hva;
        QPoint sted;
        QSize innside;
        QSize minst;
        QRect ventet;
    } tilfeller[] = {
        {"a window that fits stays", {40, 30}, {300, 200}, {}, {40, 30, 302, 223}},
        {"a new user's first Brisna window", {0, 0}, {1024, 600}, {}, {0, 0, 800, 600}},
        {"too high only", {100, 0}, {537, 612}, {}, {100, 0, 539, 600}},
        {"past the right and bottom edges", {700, 500}, {300, 200}, {}, {498, 377, 302, 223}},
        {"above and left of the area", {-50, -10}, {300, 200}, {}, {0, 0, 302, 223}},
        {"a least size wider than the area wins", {10, 10}, {900, 700}, {850, 400}, {0, 0, 852, 600}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        EXPECT_EQ(platform::FitFrame(t.sted, t.innside, ramme, omrade, t.minst), t.ventet);
    }
    const QRect flyttet(1000, 0, 800, 600);
    EXPECT_EQ(platform::FitFrame({900, 50}, {300, 200}, ramme, flyttet), QRect(1000, 50, 302, 223))
        << "an area away from the origin";
}

// On a screen of 800 x 600 (this suite's own) a window larger than the screen and a stored
// place that no longer fits both show whole: title bar, frame and the window's lowest line.
TEST(SmallScreenXvfbTest, AWindowLargerThanTheScreenAndAPlacePastItsEndShowWhole)
{
    const QRect s = Skjerm();
    ASSERT_LE(s.height(), 600);
    const struct {
        const char* hva;
        QPoint lagret;
        QSize innside;
    } tilfeller[] = {
        {"a new user's first Brisna window", {0, 0}, {1024, 600}},
        {"Vendra's full height", {100, 20}, {537, 612}},
        {"a place stored on a larger screen", {900, 700}, {400, 300}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        QWidget vindu;
        PlaceWindow(vindu, t.lagret, t.innside);
        VisMedRamme(vindu);
        const QRect ramme = vindu.frameGeometry();
        EXPECT_TRUE(s.contains(ramme)) << ramme.x() << "," << ramme.y() << " " << ramme.width() << "x"
                                       << ramme.height() << " on " << s.width() << "x" << s.height();
        EXPECT_LE(vindu.width(), t.innside.width());
        EXPECT_LE(vindu.height(), t.innside.height());
        EXPECT_GE(vindu.height(), std::min(t.innside.height(), s.height() - 60)) << "no smaller than it must";
    }
}

} // namespace
