#include "platform/ui/WindowPlace.h"

#include "platform/testing/FramedWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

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
// place off the screen is brought back so that the title bar can be reached.
TEST(WindowPlace, PutsTheFrameAtTheStoredPlaceWithTheTitleBarOnTheScreen)
{
    const QRect s = Skjerm();
    const struct {
        const char* hva;
        QPoint lagret;
        QPoint ramme;
    } tilfeller[] = {
        {"the screen's corner", s.topLeft(), s.topLeft()},
        {"inside the screen", s.topLeft() + QPoint(200, 150), s.topLeft() + QPoint(200, 150)},
        {"a title bar above the screen", s.topLeft() + QPoint(-1, -20), s.topLeft() + QPoint(-1, 0)},
        {"far above and left", s.topLeft() + QPoint(-2000, -2000),
         s.topLeft() + QPoint(100 - kInnside.width(), 0)},
        {"past the far corner", s.bottomRight() + QPoint(500, 500),
         s.bottomRight() + QPoint(1 - 100, 1 - 24)},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        QWidget vindu;
        PlaceWindow(vindu, t.lagret, kInnside);
        VisMedRamme(vindu);
        EXPECT_EQ(vindu.frameGeometry().topLeft(), t.ramme);
        EXPECT_EQ(vindu.size(), kInnside);
        EXPECT_EQ(FramePosition(vindu), t.ramme);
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

} // namespace
