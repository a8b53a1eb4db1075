/*
 * Checks the film player window itself: its layout, how its place and choices survive a close and
 * a new opening, full screen, keys, theme colours and the room its texts have. The usual path is
 * to store settings if needed, open with Apne(), change something, close with Lukk() and then read
 * the settings or open again. Settings are the state that carries over between the two windows of
 * one test, so the close has to come before they are compared. Window sizes are stored in units of
 * 15 to a pixel, while the list's width is stored in pixels.
 */
#include "brisna/media/tests/FilmFixtur.h"

#include "brisna/core/modFargeTema.h"
#include "controls/GdiPaint.h"
#include "controls/zqShadeBox.h"
#include "controls/zqSlider.h"
#include "controls/zqTButton.h"
#include "platform/ui/DrawnTexts.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

using film_test::FilmFixtur;
namespace inn = brisna::innstilling;

// Packs the stored place into one rectangle so it can be compared in one go. The numbers are in
// stored units, not pixels: a window of 640 x 480 reads as 9600 x 7200.
QRect Lagret()
{
    return {int(brisna::LesTall(inn::FilmVenstre)), int(brisna::LesTall(inn::FilmTopp)),
            int(brisna::LesTall(inn::FilmBredde)), int(brisna::LesTall(inn::FilmHoyde))};
}

class frmFilmTest : public FilmFixtur {};

// With nothing stored, the window opens at 640 x 480 in the corner with the list shown. The volume
// slider runs the opposite way to the volume, so 10 percent puts it at 90.
TEST_P(frmFilmTest, OpensWithoutSettingsAtTheDefaultsAndTheWaveVolume)
{
    brisna::frmFilm& f = Apne({wav("a.wav")});
    EXPECT_EQ(f.geometry(), QRect(0, 0, 640, 480));
    EXPECT_TRUE(f.picListe->isVisibleTo(&f));
    EXPECT_EQ(f.picListe->width(), 385);
    EXPECT_TRUE(f.cmdSpor->Value());
    EXPECT_FALSE(f.chkStrekkFilm->Value());
    EXPECT_FLOAT_EQ(f.Motor().StartDivisor, 1.0f);
    EXPECT_EQ(f.Motor().VolumProsent, 10);
    EXPECT_EQ(f.sldVolume->Value(), 90);
    EXPECT_TRUE(brisna::Tilstand().FilmVinduApent);
    // The video area takes what the panels and the list leave.
    EXPECT_EQ(f.picFilm->geometry(), QRect(39, 20, 640 - 39 - 57 - 385 - 3, 480 - 20 - 85));
    EXPECT_EQ(f.mnuMenyNeste->text(), QStringLiteral("&Neste\t[Pil ned]"));

    Lukk();
    EXPECT_FALSE(brisna::Tilstand().FilmVinduApent);
    EXPECT_EQ(Lagret(), QRect(0, 0, 9600, 7200));
    // While the list is shown this setting holds its width; a hidden list is stored as 0.
    EXPECT_EQ(brisna::LesTall(inn::VisListe), 385);
    EXPECT_EQ(brisna::LesTall(inn::Lydstyrke), 10);
    EXPECT_EQ(brisna::Les(inn::StrekkFilm), QStringLiteral("False"));
}

// A stored list width of 2000 cannot fit a window of 9000 / 15 = 600 pixels, so it is cut to 420
// on opening.
TEST_P(frmFilmTest, KeepsTheListNarrowerThanTheWindowLeavesRoomFor)
{
    brisna::Lagre(inn::FilmBredde, 9000);
    brisna::Lagre(inn::FilmSplitter, 2000);
    brisna::frmFilm& f = Apne();
    ASSERT_EQ(f.width(), 600);
    EXPECT_EQ(f.picListe->width(), 420);

    // The splitter keeps 80 pixels on either side.
    f.FlyttSplitter(10);
    EXPECT_EQ(f.lblSplitter->x(), 80);
    f.FlyttSplitter(590);
    // The right-hand limit is counted from the tool panel: 600 - 57 - 80 = 463. The list then gets
    // the 80 pixels less the splitter's own 3, and the resulting 77 is what the close stores.
    EXPECT_EQ(f.lblSplitter->x(), 600 - 57 - 80);
    EXPECT_EQ(f.picListe->width(), 80 - 3);
    Lukk();
    EXPECT_EQ(brisna::LesTall(inn::FilmSplitter), 77);
}

// A smaller window narrows the list down to the splitter's 80 pixels of video and cuts the
// tool column short; both come back as the window grows.
TEST_P(frmFilmTest, ASmallWindowNarrowsTheListAndHidesTheToolsItHasNoRoomFor)
{
    brisna::frmFilm& f = Apne();
    ASSERT_EQ(f.picListe->width(), 385);
    f.resize(f.minimumSize());
    ASSERT_EQ(f.size(), QSize(353, 309));
    // At the least width of 353 the list gets 213 pixels, since the tools, the least video width
    // and the splitter are taken off first.
    EXPECT_EQ(f.picListe->width(), 353 - 57 - 80 - 3);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1.
    EXPECT_EQ(f.picListe->geometry().right(), 353 - 57 - 1);
    EXPECT_EQ(f.lvw1->geometry().right(), f.picListe->width() - 5);
    EXPECT_TRUE(f.zqbRepeatAlt->isVisibleTo(&f));
    EXPECT_FALSE(f.cmdFullskjerm->isVisibleTo(&f));
    EXPECT_FALSE(f.chkStrekkFilm->isVisibleTo(&f));

    f.resize(640, 480);
    EXPECT_EQ(f.picListe->width(), 385);
    EXPECT_TRUE(f.cmdFullskjerm->isVisibleTo(&f));
    EXPECT_TRUE(f.chkStrekkFilm->isVisibleTo(&f));
    Lukk();
    // The narrowing was only for show: the width of 385 was remembered throughout, and that is
    // what gets stored.
    EXPECT_EQ(brisna::LesTall(inn::FilmSplitter), 385);
}

// Closing from a maximized or full-screen window leaves the stored place alone. The move to (200,
// 100) would have been stored as 3000 and 1500, but 1500 and 750 remain. The second round depends
// on this, since it opens from what the first one left.
TEST_P(frmFilmTest, ClosedMaximizedOrInFullScreenKeepsTheNormalPlace)
{
    brisna::Lagre(inn::FilmVenstre, 1500);
    brisna::Lagre(inn::FilmTopp, 750);
    for (const bool fullskjerm : {false, true}) {
        SCOPED_TRACE(fullskjerm);
        brisna::frmFilm& f = Apne();
        EXPECT_EQ(f.pos(), QPoint(100, 50));
        f.move(200, 100);
        if (fullskjerm)
            f.VisFullskjerm(true);
        else
            f.Maksimer();
        // Full screen also reports itself as maximized, so one check serves both rounds.
        EXPECT_TRUE(f.isMaximized());
        Lukk();
        EXPECT_EQ(Lagret(), QRect(1500, 750, 9600, 7200));
    }
}

// A hidden list is stored as width 0, yet showing it in the next window brings back 385, so the
// width to return to does not come from that 0.
TEST_P(frmFilmTest, ClosedWithTheListHiddenOpensWithItHidden)
{
    brisna::frmFilm& f = Apne();
    f.cmdSpor->setValue(false);
    EXPECT_TRUE(f.picListe->isHidden());
    EXPECT_EQ(f.picFilm->width(), 640 - 39 - 57);
    Lukk();
    EXPECT_EQ(brisna::LesTall(inn::VisListe), 0);

    brisna::frmFilm& igjen = Apne();
    EXPECT_FALSE(igjen.cmdSpor->Value());
    EXPECT_TRUE(igjen.picListe->isHidden());
    igjen.cmdSpor->setValue(true);
    EXPECT_FALSE(igjen.picListe->isHidden());
    EXPECT_EQ(igjen.picListe->width(), 385);
}

// Leaving full screen restores the panels to their fixed sizes, but the list only if it was shown
// on the way in. The two rounds differ in nothing else.
TEST_P(frmFilmTest, FullScreenHidesThePanelsAndBringsBackOnlyAShownList)
{
    for (const bool vist : {true, false}) {
        SCOPED_TRACE(vist);
        brisna::frmFilm& f = Apne();
        f.cmdSpor->setValue(vist);
        f.VisFullskjerm(true);
        EXPECT_TRUE(f.mnuMenyFullskjerm->isChecked());
        EXPECT_EQ(f.shbTop->height(), 0);
        EXPECT_EQ(f.shbBunn->height(), 0);
        EXPECT_TRUE(f.picListe->isHidden());
        // Full screen uses the same small divisor as the stretch button, and leaving it goes back
        // to 1 because stretching is off.
        EXPECT_FLOAT_EQ(f.Motor().StartDivisor, 0.001f);
        EXPECT_EQ(f.picFilm->size(), f.size());
        f.VisFullskjerm(false);
        EXPECT_EQ(f.shbTop->height(), 20);
        EXPECT_EQ(f.shbRight->width(), 57);
        EXPECT_EQ(f.shbBunn->height(), 85);
        EXPECT_EQ(f.shbLeft->width(), 39);
        EXPECT_EQ(f.picListe->isHidden(), !vist);
        EXPECT_FLOAT_EQ(f.Motor().StartDivisor, 1.0f);
        Lukk();
    }
}

// The first Esc is used up by leaving full screen and the window stays open; a second one, now in
// a normal window, closes it.
TEST_P(frmFilmTest, EscClosesANormalWindowAndOnlyLeavesFullScreen)
{
    brisna::frmFilm& f = Apne({wav("a.wav")});
    f.VisFullskjerm(true);
    QTest::keyClick(f.lvw1, Qt::Key_Escape);
    EXPECT_FALSE(f.Fullskjerm());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(brisna::Tilstand().FilmVinduApent);

    QTest::keyClick(f.lvw1, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(brisna::Tilstand().FilmVinduApent);
}

// Holding Left on a video stops playback and runs the stepping timer until the key is let go. On a
// sound the same key does nothing, and playback goes on.
TEST_P(frmFilmTest, ArrowKeysStepFramesOnlyWhereThereAreFrames)
{
    const QString video = media_fixtures::EncodeVideo(mappe + QStringLiteral("/film.avi"), 2);
    ASSERT_FALSE(video.isEmpty());
    const struct {
        QString fil;
        bool spoler;
    } tilfeller[] = {{wav("lyd.wav", 1500), false}, {video, true}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.fil.toStdString());
        brisna::frmFilm& f = Apne({t.fil});
        ventPaSpill();
        // The back button is enabled only for the video, once it is known to have frames, so the
        // key is not sent before that.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.cmdTilbake->isEnabled() == t.spoler; }, 3000));
        // Press and release are sent apart, because the timer can be seen running only while the
        // key is down.
        QTest::keyPress(f.lvw1, Qt::Key_Left);
        EXPECT_EQ(f.Motor().tmrSpole.isActive(), t.spoler);
        EXPECT_EQ(f.Motor().Spiller, !t.spoler);
        QTest::keyRelease(f.lvw1, Qt::Key_Left);
        EXPECT_FALSE(f.Motor().tmrSpole.isActive());
        // The size button gives the video area the video's own size.
        if (t.spoler) {
            EXPECT_TRUE(f.imgButton[3]->isVisibleTo(&f));
            QTest::mouseClick(f.imgButton[3], Qt::LeftButton);
            EXPECT_EQ(f.picFilm->size(), QSize(320, 240));
        }
        Lukk();
    }
}

// The theme is chosen before the window opens. The small button's style is compared with the
// palette rather than with a fixed number, so it follows the palette if that changes.
TEST_P(frmFilmTest, TakesItsColoursFromTheTheme)
{
    brisna::FargeTemaSett(2);
    brisna::frmFilm& f = Apne();
    EXPECT_EQ(f.cmdPlay->Style(), 7);
    EXPECT_EQ(f.cmdSpeed[2]->Style(), 7);
    EXPECT_EQ(f.shbTimeBox->Style(), 1);
    EXPECT_EQ(f.shbRightBox->Style(), 2);
    EXPECT_EQ(f.shbListHeader->Style(), 2);
    EXPECT_EQ(f.cmdSpor->Style(), brisna::FargeTemaPalettet().TemaSmallButtonStyle);
    EXPECT_EQ(f.shbLeft->ColorB(), GdiPaint::RGB(95, 106, 135));
}

// The menu item and the button mirror each other in both directions, and either one changes the
// divisor: 0.001 when stretching, 1 when not. The choice is stored at the close and read by the
// next window.
TEST_P(frmFilmTest, StretchingFollowsTheButtonAndTheMenuAndIsRemembered)
{
    brisna::frmFilm& f = Apne();
    f.mnuMenyStrekk->trigger();
    EXPECT_TRUE(f.chkStrekkFilm->Value());
    EXPECT_FLOAT_EQ(f.Motor().StartDivisor, 0.001f);
    Lukk();
    brisna::frmFilm& igjen = Apne();
    EXPECT_TRUE(igjen.chkStrekkFilm->Value());
    EXPECT_TRUE(igjen.mnuMenyStrekk->isChecked());
    igjen.chkStrekkFilm->setValue(false);
    EXPECT_FALSE(igjen.mnuMenyStrekk->isChecked());
    EXPECT_FLOAT_EQ(igjen.Motor().StartDivisor, 1.0f);
}

TEST_P(frmFilmTest, CannotBeMadeSmallerThanItsLeastSize)
{
    brisna::frmFilm& f = Apne();
    f.resize(100, 100);
    EXPECT_EQ(f.size(), QSize(353, 309));
}

// The text a panel paints, where it stands, must not lie under one of the panel's buttons.
void ExpectTextClearOfButtons(const zqShadeBox& panel)
{
    // The panel reports its own texts with font, room and alignment, and exactly one is expected.
    // A failed ASSERT here leaves this helper only, so the calling test goes on with its next
    // panel.
    const QList<platform::DrawnText> tekster =
        static_cast<const platform::DrawsOwnTexts&>(panel).DrawnTexts();
    ASSERT_EQ(tekster.size(), 1) << panel.objectName().toStdString();
    const platform::DrawnText& t = tekster.first();
    // Laying the text out in its room gives the rectangle the words really fill, which is smaller
    // than the room itself. It is in the panel's coordinates, as is the geometry of its child
    // widgets, so the two can be compared directly.
    const QRect tekst =
        QFontMetrics(t.font).boundingRect(t.room, int(t.alignment) | Qt::TextWordWrap, t.text);
    for (const QObject* barn : panel.children()) {
        const auto* knapp = qobject_cast<const QWidget*>(barn);
        // Children can be plain objects, for which the cast gives null, and a hidden button covers
        // nothing.
        if (knapp != nullptr && knapp->isVisible()) {
            EXPECT_FALSE(knapp->geometry().intersects(tekst))
                << knapp->objectName().toStdString() << " over " << t.text.toStdString();
        }
    }
}

// The title and the list's header read clear of their buttons, at the opening size and
// maximised; every title button shows its picture.
TEST_P(frmFilmTest, TheTitleAndTheListHeaderReadClearOfTheirButtons)
{
    brisna::frmFilm& f = Apne();
    for (zqTButton* knapp : f.imgButton) {
        if (knapp->isVisibleTo(&f)) {
            EXPECT_FALSE(knapp->iconRect().isEmpty()) << knapp->objectName().toStdString();
        }
    }
    // The player was opened without files, so a header of realistic length is put in by hand.
    f.shbListHeader->setText(QStringLiteral("Mappen pics (3 filer, 0:01:23)"));
    for (const bool maksimert : {false, true}) {
        if (maksimert)
            f.showMaximized();
        // The pause lets the new size reach the panels, and grab() then makes the window paint.
        // The picture itself is not used.
        QTest::qWait(50);
        f.grab();
        ExpectTextClearOfButtons(*f.shbTop);
        ExpectTextClearOfButtons(*f.shbListHeader);
    }
}

INSTANTIATE_TEST_SUITE_P(Mapper, frmFilmTest, testing::ValuesIn(utvalg_test::kListemapper));

} // namespace
