/*
 * Runs the player as an active window on an X server, where focus, activation and maximizing go
 * through the window system. Tests either open the player through the fixture and send keys to the
 * focused widget, or open it through the shared opener in Vinduer(), which takes its files from
 * Filbuffer. The server answers in its own time, so changes of size and activation are waited for.
 * Tests that fill the shared opener close its window and empty it again at the end.
 */
#include "brisna/media/tests/FilmFixtur.h"

#include "brisna/core/Vinduer.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"

#include <QAction>
#include <QPointer>

namespace {

using film_test::FilmFixtur;

// The player as a real window of an X server: keys reach it before its list, and its own title
// bar maximizes it.
class frmFilmXvfbTest : public FilmFixtur {
protected:
    void SetUp() override
    {
        // The platform is checked before the base class sets anything up, so a skipped test leaves
        // nothing behind.
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs a real X server";
        FilmFixtur::SetUp();
        oppsatt_ = true;
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp has skipped the test, and then there is
        // nothing of the base class's to take down.
        if (oppsatt_)
            FilmFixtur::TearDown();
    }

private:
    bool oppsatt_ = false;

protected:
    // Opens a player with two sounds of three seconds, makes it the active window and gives its
    // list the focus, so that QApplication::focusWidget() has a target. The check is an EXPECT
    // because ASSERT can only stand in a function that returns void.
    brisna::frmFilm& AktivSpiller()
    {
        brisna::frmFilm& f = Apne({wav(QStringLiteral("a.wav"), 3000), wav(QStringLiteral("b.wav"), 3000)});
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.lvw1->setFocus();
        return f;
    }
};

TEST_P(frmFilmXvfbTest, KeysSwitchFullScreenAndClose)
{
    brisna::frmFilm& f = AktivSpiller();
    // The focused widget is looked up anew for each key, since the switch to and from full screen
    // may move the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(f.Fullskjerm());
    // Fullskjerm() changes at once, but the video area fills the window only when the new size has
    // come through.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.picFilm->width() == f.width(); }, 3000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(f.Fullskjerm());
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(brisna::Tilstand().FilmVinduApent);
}

TEST_P(frmFilmXvfbTest, DownPlaysTheNextRowAndTheTitleBarMaximizes)
{
    brisna::frmFilm& f = AktivSpiller();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.cmdNeste->isEnabled(); }, 5000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Motor().AktivRad == 2; }, 5000));
    EXPECT_EQ(f.Motor().AktivFil, f.RadSti(2));

    // The point lies halfway down the 20-pixel title bar. Afterwards the button's tooltip offers
    // to restore the window, which shows that the title bar follows the window's state.
    QTest::mouseDClick(f.shbTop, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.isMaximized(); }, 3000));
    EXPECT_EQ(f.imgButton[1]->toolTip(), QStringLiteral("Gjenopprett ned"));
}

// An inactive player swaps the theme's title style for style 0 with the palette's inactive colour,
// and gets the theme's style back when it is activated again.
TEST_P(frmFilmXvfbTest, TheTitleBarFadesWhileAnotherWindowIsActive)
{
    brisna::frmFilm& f = AktivSpiller();
    const brisna::FargeTemaPalett& p = brisna::FargeTemaPalettet();
    EXPECT_EQ(f.shbTop->Style(), p.TemaBoxStyle);
    QWidget annen;
    annen.resize(100, 100);
    annen.show();
    annen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&annen));
    EXPECT_EQ(f.shbTop->Style(), 0);
    EXPECT_EQ(f.shbTop->ColorA(), p.TemaMediaInactiveColorA);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.shbTop->Style(), p.TemaBoxStyle);
}

TEST_P(frmFilmXvfbTest, TheOpenerKeepsOnePlayerOpen)
{
    const QString video = media_fixtures::EncodeVideo(mappe + QStringLiteral("/film.avi"), 2);
    ASSERT_FALSE(video.isEmpty());
    // This is a reference to the shared slot, so the assignment on the next line sets the opener
    // for the whole program. The test therefore ends by emptying it.
    brisna::Vindusapner& apner = brisna::Vinduer().Mediaspiller;
    apner = brisna::MediaspillerApner();
    brisna::Tilstand().Filbuffer = {video};
    apner.apne(hoved);
    // QPointer turns null when the window is deleted, which is how the wait below sees that the
    // second opening got rid of the first player.
    QPointer<QWidget> forste = apner.vindu();
    ASSERT_NE(forste, nullptr);
    EXPECT_TRUE(brisna::Tilstand().FilmVinduApent);
    auto* spiller = static_cast<brisna::frmFilm*>(forste.data());
    EXPECT_TRUE(QTest::qWaitFor([&] { return spiller->Motor().MediaTilstede; }, 5000));

    apner.apne(hoved);
    EXPECT_TRUE(QTest::qWaitFor([&] { return forste.isNull(); }));
    ASSERT_NE(apner.vindu(), nullptr);
    // The old player's closing must not clear the flag that now belongs to the new one.
    EXPECT_TRUE(brisna::Tilstand().FilmVinduApent);
    apner.LukkOmApen();
    EXPECT_FALSE(brisna::Tilstand().FilmVinduApent);
    apner = {};
}

// The video drawn in the window, then a sound at full volume, whose fade before it is the
// longest: the sound plays on as the next item.
TEST_P(frmFilmXvfbTest, ASoundAfterAVideoPlaysInThePlayerWindow)
{
    const QString video = media_fixtures::EncodeVideo(filmappe + QStringLiteral("/film.avi"), 5);
    ASSERT_FALSE(video.isEmpty());
    const QString lyd = wav(QStringLiteral("etter.wav"), 4000);
    brisna::SetWaveVolume("100");
    brisna::Vindusapner& apner = brisna::Vinduer().Mediaspiller;
    apner = brisna::MediaspillerApner();
    brisna::Tilstand().Filbuffer = {video, lyd};
    apner.apne(hoved);
    auto* spiller = static_cast<brisna::frmFilm*>(apner.vindu());
    ASSERT_NE(spiller, nullptr);
    // The video has to play to its end before row 2 starts by itself, hence the long wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return spiller->Motor().AktivRad == 2; }, 20000));
    EXPECT_EQ(spiller->Motor().AktivFil, lyd);
    // Reaching one second of the four shows that the sound is really playing, not just chosen as
    // the active row. The result is kept so that a failure can tell how far it came.
    const bool gar = QTest::qWaitFor([&] { return spiller->Motor().MCI_Position() >= 1000; }, 10000);
    EXPECT_TRUE(gar) << "at " << spiller->Motor().MCI_Position();
    EXPECT_EQ(spiller->Motor().AktivRad, 2);
    apner.LukkOmApen();
    apner = {};
}

INSTANTIATE_TEST_SUITE_P(Mapper, frmFilmXvfbTest, testing::ValuesIn(utvalg_test::kListemapper));

} // namespace
