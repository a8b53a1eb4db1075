/*
 * Drives an open overview window with made-up mouse and wheel events and checks what marks, drags,
 * the full-screen view, the comparison and scrolling make of them. Each test writes small
 * pictures, opens the window on their paths and then compares what the user would see, such as
 * caption colours, status fields and buttons, with the lists behind it. The ways out to full
 * screen, comparison and system drag are global hooks; the tests swap in functions that record
 * what they were handed. The fixture puts those hooks back afterwards, since they outlive a single
 * test. Message boxes are answered from a queue that has to be filled before the action that asks.
 */
#include "brisna/overview/frmOversikt.h"
#include "brisna/overview/tests/OversiktFixtur.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/frmTooltip.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/image/frmSkjermSpar.h"
#include "controls/filelist/DragFiles.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_oversikt_merking_test {

namespace {

using brisna::frmOversikt;

// The text a vanished picture gets both as its caption and as its entry in the list. The checks
// compare it whole, so it must match the window's own text character by character.
const QString Slettet = QStringLiteral("**** slettet/flyttet ****");
// The caption background of a marked cell. Merket compares it exactly, so a changed shade in the
// window reads here as unmarked.
const QColor Merkefarge(253, 180, 89);

class frmOversiktMerkingTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        // The base goes first, because the cache and data folders below are paths inside the
        // temporary home.
        TempHome::SetUp();
        oversikt_test::OversiktStart(path(QStringLiteral("cache/")), path(QStringLiteral("data")));
        // Kept so that TearDown can put it back; a test may replace this global with a lambda over
        // its own locals.
        draUtforer_ = brisna::OversiktFil::DraUtforer;
        // The lambda captures the fixture, so it must be gone from the global before the fixture
        // is. It opens no window, which means a plain click returns at once and leaves its request
        // in fullskjerm_.
        brisna::Vinduer().Fullskjerm.apne = [this](brisna::iHovedvindu&,
                                                   const brisna::FullskjermBestilling& b) {
            ++fullskjermApnet_;
            fullskjerm_ = b;
        };
    }

    void TearDown() override
    {
        // The window goes before the hooks and the home it works with. A test that opened none
        // leaves a null pointer here, and deleting that does nothing.
        delete vindu_.data();
        brisna::OversiktFil::DraUtforer = draUtforer_;
        // Emptied, not restored: the openers set here and in the tests hold references to the
        // fixture or to locals of a finished test.
        brisna::Vinduer().Fullskjerm = {};
        brisna::Vinduer().Sammenligning = {};
        brisna::FargeTemaPalettTom();
        TempHome::TearDown();
    }

    // Small pictures in a folder of the test; the last one has a Latin-1 name.
    QStringList Bilder(int antall)
    {
        QStringList filer;
        for (int i = 0; i < antall; ++i) {
            // Bilder(3) gives bilde0.png, bilde1.png and then the Latin-1 name, while Bilder(1)
            // gives the Latin-1 name alone. The literal is split after \xe5 because the b that
            // follows is a hex digit and would otherwise be read as part of the escape.
            const QString navn = i == antall - 1 ? platform::DecodeFileName("bl\xe5"
                                                                            "b\xe6r.png")
                                                 : QStringLiteral("bilde%1.png").arg(i);
            filer << Bilde(navn, QSize(40, 30));
        }
        return filer;
    }

    // Returns the full path, the form in which the tests later compare marks and lists. The folder
    // is asked for at each call, so the method can also be used without Bilder.
    QString Bilde(const QString& navn, QSize storrelse)
    {
        const QString mappe = path(QStringLiteral("bilder"));
        platform::MakeFolderPath(mappe);
        const QString fil = mappe + u'/' + navn;
        platform::WriteFileAtomically(
            fil,
            image_fixtures::Encoded(image_fixtures::Quarters(storrelse.width(), storrelse.height()), "png"));
        return fil;
    }

    // The fixture remembers one window, and TearDown deletes the one opened last, so a test should
    // call this once.
    frmOversikt& Apne(const QStringList& filer)
    {
        vindu_ = oversikt_test::ApneOversikt(hoved_, filer);
        return *vindu_;
    }

    // Sends one event straight to the widget. Delivery is synchronous, so its direct effects can
    // be checked on the next line, without waiting.
    static void Mus(QWidget* mal, QEvent::Type type, Qt::MouseButton knapp, Qt::KeyboardModifiers taster,
                    QPoint punkt = {5, 5})
    {
        // The held buttons follow Qt's convention: a press includes its own button, a release no
        // longer does. A move counts as made with the left button down whatever knapp says, which
        // is what drags, the band and panning need; Sveve is for moves with nothing held.
        const Qt::MouseButtons knapper = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                         : type == QEvent::MouseMove        ? Qt::MouseButtons(Qt::LeftButton)
                                                                            : Qt::MouseButtons(knapp);
        QMouseEvent hendelse(type, punkt, mal->mapToGlobal(QPointF(punkt)), knapp, knapper, taster);
        QApplication::sendEvent(mal, &hendelse);
    }

    // The pointer over the widget with no button down.
    static void Sveve(QWidget* mal, QPoint punkt)
    {
        QMouseEvent hendelse(QEvent::MouseMove, punkt, mal->mapToGlobal(QPointF(punkt)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(mal, &hendelse);
    }

    // A press and a release on cell i's thumbnail.
    static void Klikk(frmOversikt& vindu, int i, Qt::KeyboardModifiers taster = Qt::NoModifier,
                      Qt::MouseButton knapp = Qt::LeftButton)
    {
        Mus(vindu.Cellene().Minibilde(i), QEvent::MouseButtonPress, knapp, taster);
        Mus(vindu.Cellene().Minibilde(i), QEvent::MouseButtonRelease, knapp, taster);
    }

    // Reads the mark from the caption's colour and not from the list of marked files, so a test
    // that checks both notices when the two drift apart.
    static bool Merket(frmOversikt& vindu, int i)
    {
        return vindu.Cellene().Tittel(i)->palette().color(QPalette::Window) == Merkefarge;
    }

    static bool Pa(frmOversikt& vindu, int knapp) { return vindu.Verktoyknapp(knapp)->isEnabled(); }
    // What the open full-screen view was asked to show.
    static const brisna::FullskjermBestilling& Bestilling(QWidget* visning)
    {
        // The cast to a reference throws if the window is of another type. It needs a view opened
        // by the real opener; the counting one makes no window to ask.
        return dynamic_cast<brisna::frmSkjermSpar&>(*visning).Bestilling();
    }

    testing_support::QuietOffscreenNotices stille_;
    // Keeps the questions of the whole test, so checks after the first box compare with a count
    // taken beforehand.
    platform::ScopedDialogAnswerer svar_;
    // The window is opened on this object, so it has to be deleted in TearDown, before the members
    // are destroyed.
    brisna_test::FalskHovedvindu hoved_;
    // Turns null by itself if the window is destroyed earlier, which keeps TearDown from deleting
    // it twice.
    QPointer<frmOversikt> vindu_;
    std::function<Qt::DropAction(QDrag&)> draUtforer_;
    int fullskjermApnet_ = 0;
    // The request of the last opening through the counting opener.
    brisna::FullskjermBestilling fullskjerm_;
};

// Ctrl marks and unmarks without the full-screen view; Shift alone shows nothing; a plain
// click shows it and makes the cell active.
TEST_F(frmOversiktMerkingTest, CtrlClickTogglesTheMarkAndOnlyAPlainPressShowsFullScreen)
{
    const QStringList filer = Bilder(3);
    frmOversikt& vindu = Apne(filer);
    // Marked in rising order, so the newest mark is the last entry whether the list follows the
    // clicks or the page.
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        Klikk(vindu, i, Qt::ControlModifier);
        EXPECT_EQ(vindu.Bildene().Merkede().last(), filer[i]);
        EXPECT_TRUE(Merket(vindu, i));
        EXPECT_EQ(vindu.Cellene().AktivBildefil(), filer[i]);
    }
    EXPECT_EQ(vindu.Statusfelt(4), QStringLiteral("2 merket"));
    EXPECT_TRUE(Pa(vindu, frmOversikt::FjernMerkingKnapp));
    Klikk(vindu, 0, Qt::ControlModifier);
    EXPECT_EQ(vindu.Bildene().Merkede(), QStringList{filer[2]});
    EXPECT_FALSE(Merket(vindu, 0));
    Klikk(vindu, 1, Qt::ShiftModifier);
    // Still zero after the three Ctrl clicks above as well as the Shift click.
    EXPECT_EQ(fullskjermApnet_, 0);

    Klikk(vindu, 1);
    EXPECT_EQ(fullskjermApnet_, 1);
    EXPECT_TRUE(fullskjerm_.Modal);
    EXPECT_EQ(fullskjerm_.Fil, filer[1]);
    EXPECT_EQ(vindu.Cellene().AktivBildefil(), filer[1]);
    EXPECT_TRUE(brisna::Tilstand().IkkeAvmerk);
    // A plain click neither marks its own cell nor clears the mark on another.
    EXPECT_EQ(vindu.Bildene().Merkede(), QStringList{filer[2]});

    // Over a thumbnail the status bar shows its path and size; over the background, the hint.
    Sveve(vindu.Cellene().Minibilde(2), {3, 3});
    // Picture 2 has the Latin-1 name. Its ASCII tail is compared, so the check does not depend on
    // how the bytes before it are displayed.
    EXPECT_TRUE(vindu.Statusfelt(0).endsWith(platform::DisplayName(QStringLiteral("r.png"))))
        << vindu.Statusfelt(0).toStdString();
    EXPECT_TRUE(vindu.Statusfelt(3).endsWith(QStringLiteral(" KB"))) << vindu.Statusfelt(3).toStdString();
    // The point has to miss the cells, hence the far corner of the surface, three pixels in.
    Sveve(vindu.picBoksInn(), {vindu.picBoksInn()->width() - 3, vindu.picBoksInn()->height() - 3});
    EXPECT_EQ(vindu.Statusfelt(0), QStringLiteral("Trykk og hold på bildet som vil sees i fullskjerm."));
    EXPECT_TRUE(vindu.Statusfelt(3).isEmpty());

    // The caption toggles the mark with the left button.
    Mus(vindu.Cellene().Tittel(1), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier);
    // The release alone was sent, so the caption must act on the release and not wait for a press.
    EXPECT_TRUE(Merket(vindu, 1));

    // The active frame blinks between red and yellow.
    const QFrame* ramme = vindu.findChild<QFrame*>(QStringLiteral("shp1"));
    ASSERT_NE(ramme, nullptr);
    EXPECT_TRUE(ramme->isVisible());
    // Yellow first and then red: whichever colour the frame has at the start, passing both waits
    // takes at least one change of colour.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ramme->styleSheet().contains(QStringLiteral("#ffff00")); }, 3000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ramme->styleSheet().contains(QStringLiteral("#ff0000")); }, 3000));
}

// The right button opens the menu whose first item tells what it will do with the image.
TEST_F(frmOversiktMerkingTest, RightButtonMenuOffersToMarkOrUnmark)
{
    const QStringList filer = Bilder(2);
    frmOversikt& vindu = Apne(filer);
    QAction* merk = vindu.Menypunkt(QStringLiteral("mnuMenyMerk"));
    Klikk(vindu, 1, Qt::NoModifier, Qt::RightButton);
    // The menu may come up after the click has returned, hence the wait. The file it acts on is
    // checked next, since the menu item works on the cell that was clicked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return vindu.mnuMeny()->isVisible(); }, 2000));
    EXPECT_EQ(merk->text(), QStringLiteral("&Merk bildet"));
    EXPECT_EQ(brisna::Tilstand().AktivFil, filer[1]);
    EXPECT_TRUE(merk->isEnabled());
    merk->trigger();
    vindu.mnuMeny()->hide();
    EXPECT_EQ(vindu.Bildene().Merkede(), QStringList{filer[1]});
    EXPECT_EQ(fullskjermApnet_, 0);

    Klikk(vindu, 1, Qt::NoModifier, Qt::RightButton);
    // Read without waiting, so the text must be set before the click returns. It has changed
    // because the trigger above marked this picture.
    EXPECT_EQ(merk->text(), QStringLiteral("&Avmerk bildet"));
    vindu.mnuMeny()->hide();
}

// A drag with Shift carries the marked files, or the unmarked cell's own file; the drag window
// names at most five and counts them all. Files moved away leave vanished, inert cells.
TEST_F(frmOversiktMerkingTest, ShiftDragCarriesTheMarkedFilesAndMovedOnesVanish)
{
    const QStringList filer = Bilder(8);
    frmOversikt& vindu = Apne(filer);
    QStringList data;
    QStringList linjer;
    QStringList buffer;
    // Empty during the first drag, so that one leaves its file in place; the second drag fills it
    // with the move.
    std::function<void()> slipp;
    // Takes the place of the system's drag loop and runs while the drag is on. Buffer and window
    // lines are copied here because the drag window is closed again once the drag returns.
    brisna::OversiktFil::DraUtforer = [&](QDrag& dra) {
        data = DragFiles::Files(*dra.mimeData());
        buffer = brisna::Tilstand().Filbuffer;
        linjer.clear();
        if (const brisna::frmTooltip* tips = brisna::frmTooltip::Apent())
            for (const QLabel* linje : tips->lblFile())
                linjer << linje->text();
        if (slipp)
            slipp();
        // Both drags report a move, though the first moves nothing. Cell 3 can still be marked
        // afterwards, so a vanished cell must come from the file being gone and not from this
        // answer.
        return Qt::MoveAction;
    };
    // The pointer goes 20 pixels each way between press and release, far enough to count as a drag
    // and not as a click.
    const auto dra = [&](int i) {
        Mus(vindu.Cellene().Minibilde(i), QEvent::MouseButtonPress, Qt::LeftButton, Qt::ShiftModifier,
            {5, 5});
        Mus(vindu.Cellene().Minibilde(i), QEvent::MouseMove, Qt::NoButton, Qt::ShiftModifier, {25, 25});
        Mus(vindu.Cellene().Minibilde(i), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::ShiftModifier,
            {25, 25});
    };

    dra(3);
    EXPECT_EQ(data, QStringList{filer[3]});
    // One path, then the count in the singular with its trailing spaces. The drag window has one
    // line more than the buffer, placed first: 1 + 1 entries give three lines with the name at
    // index 1.
    EXPECT_EQ(buffer, (QStringList{filer[3], QStringLiteral("1 element     ")}));
    ASSERT_EQ(linjer.size(), 3);
    EXPECT_TRUE(linjer[1].contains(QStringLiteral("bilde3.png")));
    EXPECT_EQ(brisna::frmTooltip::Apent(), nullptr);
    EXPECT_EQ(fullskjermApnet_, 0);

    // Cell 0 stays unmarked, so that marking everything at the end has something to add.
    for (int i = 1; i < 8; ++i)
        Klikk(vindu, i, Qt::ControlModifier);
    const QStringList merkede = filer.mid(1);
    ASSERT_EQ(vindu.Bildene().Merkede(), merkede);
    const QString annen = path(QStringLiteral("annen"));
    platform::MakeFolderPath(annen);
    // The files go while the drag is still running, as when a drop target moves them. Number 7 is
    // the Latin-1 name, so the vanished check has to cope with that one too.
    slipp = [&] {
        for (int i : {2, 7})
            platform::RenamePath(filer[i], annen + u'/' + filer[i].mid(filer[i].lastIndexOf(u'/') + 1));
    };
    dra(7);
    EXPECT_EQ(data, merkede);
    EXPECT_EQ(buffer, merkede.mid(0, 5) + QStringList{QStringLiteral("7 elementer     ")});
    ASSERT_EQ(linjer.size(), 7);
    EXPECT_TRUE(linjer[6].contains(QStringLiteral("7 elementer")));

    for (int i : {2, 7}) {
        EXPECT_EQ(vindu.Cellene().Tittel(i)->text(), Slettet);
        EXPECT_FALSE(vindu.Bildene().Merkede().contains(filer[i]));
        // The entry is overwritten and not removed, so list positions still match cell numbers.
        EXPECT_EQ(vindu.Bildene().Liste()[i], Slettet);
    }
    EXPECT_EQ(vindu.Bildene().Merkede().size(), 5);
    EXPECT_EQ(vindu.Statusfelt(4), QStringLiteral("5 merket"));

    // A vanished cell answers nothing, and "Merk alt" passes it by.
    Klikk(vindu, 2, Qt::ControlModifier);
    EXPECT_EQ(vindu.Bildene().Merkede().size(), 5);
    vindu.Merkingen().MerkAlle();
    // Eight cells less the two vanished ones: cell 0 joins the five that were left.
    EXPECT_EQ(vindu.Bildene().Merkede().size(), 6);
    EXPECT_FALSE(vindu.Bildene().Merkede().contains(Slettet));
    EXPECT_FALSE(Merket(vindu, 2));
}

// The band catches a thumbnail whose centre it covers, not one it only grazes; a band that
// moves off thumbnails it had caught unmarks them.
TEST_F(frmOversiktMerkingTest, RubberBandMarksByTheThumbnailsMiddle)
{
    const QStringList filer = Bilder(3);
    frmOversikt& vindu = Apne(filer);
    QWidget* flate = vindu.picBoksInn();
    const QRect bilde = vindu.Cellene().Minibilde(1)->geometry();
    // The moves are sent one by one, since the marks follow the band while it is being drawn; the
    // release comes at the last point.
    const auto band = [&](QPoint fra, const QList<QPoint>& til) {
        Mus(flate, QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, fra);
        for (const QPoint& punkt : til)
            Mus(flate, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, punkt);
        Mus(flate, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, til.last());
    };
    // Three pixels outside the picture's corner, so the band starts on the background and not on a
    // thumbnail.
    const QPoint over = bilde.topLeft() - QPoint(3, 3);

    // Covers the full height but just four pixels of the width, so the centre stays outside. The
    // next band ends two pixels past the centre, which is enough.
    band(over, {bilde.topLeft() + QPoint(4, bilde.height() + 2)});
    EXPECT_TRUE(vindu.Bildene().Merkede().isEmpty());
    band(over, {bilde.center() + QPoint(2, 2)});
    EXPECT_EQ(vindu.Bildene().Merkede(), QStringList{filer[1]});
    EXPECT_TRUE(Merket(vindu, 1));
    EXPECT_EQ(vindu.Statusfelt(4), QStringLiteral("1 merket"));

    // Over cells 0 and 1 and back to nothing: both lose their marks before the release.
    const QRect forste = vindu.Cellene().Minibilde(0)->geometry();
    // Picture 1 still carries its mark from the band before; the empty list further down shows
    // that this mark goes too.
    const QPoint start = forste.topLeft() - QPoint(3, 3);
    Mus(flate, QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, start);
    Mus(flate, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, bilde.center() + QPoint(2, 2));
    EXPECT_TRUE(Merket(vindu, 0));
    EXPECT_TRUE(Merket(vindu, 1));
    // Two pixels from the start is still one pixel short of picture 0, so the band now covers no
    // centre.
    Mus(flate, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, start + QPoint(2, 2));
    EXPECT_FALSE(Merket(vindu, 0));
    EXPECT_FALSE(Merket(vindu, 1));
    EXPECT_TRUE(vindu.Bildene().Merkede().isEmpty());
    Mus(flate, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, start + QPoint(2, 2));
    // The release must not bring back marks the band had already given up.
    EXPECT_TRUE(vindu.Bildene().Merkede().isEmpty());
    EXPECT_FALSE(Pa(vindu, frmOversikt::FjernMerkingKnapp));
}

// A caption clicked while the view of the marked pictures is being read takes that mark away,
// and the page still shows every picture that was marked when the read began, in order.
TEST_F(frmOversiktMerkingTest, UnmarkingDuringTheReadOfTheMarkedViewKeepsThePageWhole)
{
    const QStringList filer = Bilder(12);
    frmOversikt& vindu = Apne(filer);
    vindu.Merkingen().MerkAlle();
    // Nothing would be proved if the view were read from fewer pictures than the page is later
    // compared with.
    ASSERT_EQ(vindu.Bildene().Merkede(), filer);
    // Without cached thumbnails the read lets the event loop run at every picture.
    QDir(path(QStringLiteral("cache"))).removeRecursively();
    bool avmerket = false;
    // Runs from the event loop inside the read and posts itself again until the page is far enough
    // along. It is a std::function so that it can name itself. If the read ends first it gives up,
    // and the assertion on avmerket fails.
    std::function<void()> avmerk = [&] {
        if (!vindu.Leseren().Leser())
            return;
        // The first cell must be filled and a second one exist, so that the click lands in the
        // middle of the read and not before or after it.
        if (vindu.Cellene().AntallCeller() < 2 || vindu.Bildene().SideFiler().value(0).isEmpty()) {
            QMetaObject::invokeMethod(&vindu, avmerk, Qt::QueuedConnection);
            return;
        }
        Mus(vindu.Cellene().Tittel(0), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier);
        avmerket = true;
    };
    // Posted before the command starts, because the command does not return until the read is over
    // and the click has to happen within it.
    QMetaObject::invokeMethod(&vindu, avmerk, Qt::QueuedConnection);
    vindu.Kommandoene().mnuVisMerkede_Click();
    ASSERT_TRUE(avmerket);
    // The mark goes at once, leaving eleven, while the page keeps all twelve: it must be filled
    // from the list as it was when the read began.
    EXPECT_EQ(vindu.Bildene().Merkede(), filer.mid(1));
    ASSERT_EQ(vindu.Cellene().AntallCeller(), filer.size());
    for (int i = 0; i < int(filer.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vindu.Bildene().SideFiler().value(i), filer[i]);
        EXPECT_EQ(vindu.Cellene().Tittel(i)->text(),
                  platform::DisplayName(filer[i].mid(filer[i].lastIndexOf(u'/') + 1)));
        EXPECT_EQ(Merket(vindu, i), i > 0);
    }
}

// "Avmerk" asks before it takes more than six marks away.
TEST_F(frmOversiktMerkingTest, UnmarkingAllAsksAboveSixMarks)
{
    const QStringList filer = Bilder(7);
    frmOversikt& vindu = Apne(filer);
    const struct {
        int antall;
        bool sporsmal;
    } tilfeller[] = {{6, false}, {7, true}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.antall);
        // Ctrl clicks toggle, so this relies on the round before having ended with no marks.
        for (int i = 0; i < t.antall; ++i)
            Klikk(vindu, i, Qt::ControlModifier);
        ASSERT_EQ(vindu.Bildene().Merkede().size(), t.antall);
        const qsizetype spurt = svar_->questions().size();
        if (t.sporsmal) {
            // No is tried first and must leave the marks alone; the Yes queued after it answers
            // the press that both cases share.
            svar_->answerMessage(platform::vbNo);
            vindu.Knapp(QStringLiteral("fjern merking"));
            ASSERT_EQ(svar_->questions().size(), spurt + 1);
            EXPECT_EQ(svar_->questions().last().text, QStringLiteral("Vil du avmerke alle merkede bilder?"));
            EXPECT_EQ(vindu.Bildene().Merkede().size(), t.antall);
            svar_->answerMessage(platform::vbYes);
        }
        vindu.Knapp(QStringLiteral("fjern merking"));
        // Six marks go without a question; seven have asked twice by now, once for No and once for
        // Yes.
        EXPECT_EQ(svar_->questions().size(), spurt + (t.sporsmal ? 2 : 0));
        EXPECT_TRUE(vindu.Bildene().Merkede().isEmpty());
        EXPECT_EQ(vindu.Statusfelt(4), QStringLiteral("0 merket"));
        for (int i = 0; i < t.antall; ++i)
            EXPECT_FALSE(Merket(vindu, i)) << i;
        EXPECT_FALSE(Pa(vindu, frmOversikt::FjernMerkingKnapp));
    }
}

// "2 - 6" follows the number of marks and hands the page's marked pictures to the comparison.
TEST_F(frmOversiktMerkingTest, CompareIsOnForTwoToSixMarks)
{
    QStringList sammenlignet;
    // Copies the buffer at the moment of the call, which is how the chosen files reach the
    // comparison.
    brisna::Vinduer().Sammenligning.apne = [&](brisna::iHovedvindu&) {
        sammenlignet = brisna::Tilstand().Filbuffer;
    };
    const QStringList filer = Bilder(7);
    frmOversikt& vindu = Apne(filer);
    EXPECT_FALSE(Pa(vindu, frmOversikt::Sammenlign));
    for (int i = 0; i < 7; ++i) {
        Klikk(vindu, i, Qt::ControlModifier);
        // After click i there are i + 1 marks: off at 1, on from 2 to 6, off again at 7.
        EXPECT_EQ(Pa(vindu, frmOversikt::Sammenlign), i >= 1 && i <= 5) << i + 1;
    }
    // Takes the seven marks down to cells 1, 2 and 3, so the button has to come back on when the
    // number falls as well.
    for (int i : {6, 5, 4, 0})
        Klikk(vindu, i, Qt::ControlModifier);
    ASSERT_TRUE(Pa(vindu, frmOversikt::Sammenlign));
    vindu.Knapp(QStringLiteral("compare"));
    EXPECT_EQ(sammenlignet, filer.mid(1, 3));
}

// A thumbnail whose file has gone answers with the message and reads the page again.
TEST_F(frmOversiktMerkingTest, PressOnAFileThatWentReadsThePageAgain)
{
    const QStringList filer = Bilder(3);
    frmOversikt& vindu = Apne(filer);
    // Removed after the page was read, so the cell still looks whole and the press is what finds
    // out.
    platform::RemoveFile(filer[2]);
    QSignalSpy lest(&vindu, &frmOversikt::LestFerdig);
    Mus(vindu.Cellene().Minibilde(2), QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier);
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(
        svar_->questions().first().text,
        QStringLiteral("Finner ikke valgt bilde! Listen vil nå bli lest på nytt for å oppdatere innholdet."));
    EXPECT_EQ(fullskjermApnet_, 0);
    // The wait counts signals sent after it begins, so the new read has to finish after the press
    // has returned, not inside it.
    EXPECT_TRUE(lest.wait(20000));
}

// Without "Krymp" a picture larger than the screen is shown at full size while the button is
// held and follows the pointer ten pixels per pixel; letting go closes it. A smaller one is
// fitted and shown modeless; with "Krymp" the fitted view is modal.
TEST_F(frmOversiktMerkingTest, HeldPressPansALargePictureTenPixelsPerPixel)
{
    // The real opener, because this test looks at the view's own request and at where its picture
    // stands.
    brisna::Vinduer().Fullskjerm = brisna::SkjermSparApner();
    const QSize skjerm = QGuiApplication::primaryScreen()->geometry().size();
    // Sized from the screen, so it is larger in both directions whatever screen the test runs on.
    const QString stort = Bilde(QStringLiteral("stort.png"), skjerm + QSize(300, 200));
    const QString lite = Bilde(QStringLiteral("lite.png"), QSize(40, 30));
    frmOversikt& vindu = Apne({lite, stort});
    ASSERT_TRUE(vindu.Merkingen().KrympBildet());
    vindu.mnuMeny()->popup(QPoint(0, 0));
    vindu.Menypunkt(QStringLiteral("mnuMenyKrymp"))->trigger();
    vindu.mnuMeny()->hide();
    EXPECT_FALSE(vindu.Merkingen().KrympBildet());
    // The menu item and the tool button show one shared state. Here the menu changes it and the
    // button follows; further down the button changes it.
    EXPECT_FALSE(vindu.Verktoyknapp(frmOversikt::KrympKnapp)->Value());

    QWidget* bilde = vindu.Cellene().Minibilde(1);
    Mus(bilde, QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, {5, 5});
    QWidget* visning = brisna::Vinduer().Fullskjerm.vindu();
    ASSERT_NE(visning, nullptr);
    EXPECT_TRUE(Bestilling(visning).Panorer);
    EXPECT_FALSE(Bestilling(visning).Modal);
    QWidget* picFull = visning->findChild<QWidget*>(QStringLiteral("picFull"));
    // The starting place is read back and not worked out here. Its x is negative because a picture
    // wider than the screen sticks out past the left edge.
    const QPoint start(brisna::Tilstand().FullskjermVenstre, brisna::Tilstand().FullskjermTopp);
    EXPECT_EQ(picFull->pos(), start);
    EXPECT_LT(start.x(), 0);
    Mus(bilde, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, {8, 7});
    // From the press at (5, 5) to (8, 7) is 3 and 2 pixels, so 30 and 20. The next point, (4, 9),
    // lies -1 and 4 from the press, so -10 and 40 in total.
    EXPECT_EQ(picFull->pos(), start + QPoint(30, 20));
    Mus(bilde, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, {4, 9});
    EXPECT_EQ(picFull->pos(), start + QPoint(-10, 40));
    Mus(bilde, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, {4, 9});
    // The view may be destroyed some time after the release, so its disappearance is waited for.
    EXPECT_TRUE(QTest::qWaitFor([] { return brisna::Vinduer().Fullskjerm.vindu() == nullptr; }, 3000));

    Mus(vindu.Cellene().Minibilde(0), QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier);
    ASSERT_NE(brisna::Vinduer().Fullskjerm.vindu(), nullptr);
    EXPECT_FALSE(Bestilling(brisna::Vinduer().Fullskjerm.vindu()).Panorer);
    // Modeless is what lets the press return while the view is up, so that the release can close
    // it.
    EXPECT_FALSE(Bestilling(brisna::Vinduer().Fullskjerm.vindu()).Modal);
    Mus(vindu.Cellene().Minibilde(0), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return brisna::Vinduer().Fullskjerm.vindu() == nullptr; }, 3000));

    vindu.Verktoyknapp(frmOversikt::KrympKnapp)->setValue(true);
    EXPECT_TRUE(vindu.Merkingen().KrympBildet());
    brisna::FullskjermBestilling krympet;
    // A modal view would hold the click until closed, so the answer is queued first. It copies the
    // request, since the dialog may not be there afterwards, and then ends it. The empty queue at
    // the end proves that it ran.
    svar_->answerExec([&krympet](QDialog& dialog) {
        krympet = dynamic_cast<brisna::frmSkjermSpar&>(dialog).Bestilling();
        dialog.done(0);
    });
    Klikk(vindu, 1);
    EXPECT_FALSE(krympet.Panorer);
    EXPECT_TRUE(krympet.Modal);
    EXPECT_EQ(svar_->remaining(), 0);
}

// A wheel notch scrolls exactly one row however the step has adapted; without a scroll bar
// nothing moves.
TEST_F(frmOversiktMerkingTest, WheelMovesByRows)
{
    frmOversikt& vindu = Apne(Bilder(30));
    vindu.resize(1800, 1200);
    vindu.Omleggingen().JusterMinibilder(60);
    ASSERT_FALSE(vindu.vsc1()->isVisible());
    // 120 is one notch in Qt's units; a negative value turns the wheel towards the user and
    // scrolls down.
    const auto hjul = [&](int avstand) {
        QWheelEvent hendelse(QPointF(50, 100), vindu.mapToGlobal(QPointF(50, 100)), QPoint(),
                             QPoint(0, avstand), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&vindu, &hendelse);
    };
    hjul(-120);
    EXPECT_EQ(vindu.vsc1()->value(), 0);
    // A notch with nothing to scroll must not adapt the step either.
    EXPECT_EQ(vindu.Omleggingen().HjulSteg(), 1.0);

    vindu.resize(330, 260);
    vindu.Omleggingen().JusterMinibilder(60);
    ASSERT_TRUE(vindu.vsc1()->isVisible());
    // A row is the 60 pixels of the thumbnail plus 27 below it, 87 in all.
    const int rad = 60 + 27;
    // Two notches need 174 pixels of travel; with less the bar would stop at its end and the row
    // check would fail for the wrong reason.
    ASSERT_GE(vindu.vsc1()->maximum(), 2 * rad);
    for (int k = 1; k <= 2; ++k) {
        hjul(-120);
        EXPECT_EQ(vindu.vsc1()->value(), k * rad);
        // The step may have adapted between the notches, but the distance is still a whole row.
        EXPECT_GE(vindu.Omleggingen().HjulSteg(), 0.5);
    }
    hjul(120);
    EXPECT_EQ(vindu.vsc1()->value(), rad);
    // Back from 174 to 87, and the surface sits as far above its frame as the bar's value says.
    EXPECT_EQ(vindu.picBoksInn()->y(), -rad);
}

} // namespace

} // namespace frm_oversikt_merking_test
