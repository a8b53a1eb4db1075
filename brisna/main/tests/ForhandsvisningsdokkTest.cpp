/*
 * Tests how the preview window is tied to its main window, at two levels. The first fixture starts
 * a real frmBrisna over a small folder, opens the real frmVis and reads the effect of clicks,
 * keys, deletions, a folder change and window moves from the preview's controls and the global
 * Tilstand(). The second builds a Forhandsvisningsdokk alone over a fake window and puts its own
 * three functions into the opener, so that a plain widget plays the preview. Both go through the
 * global Vinduer().Forhandsvisning, so it has to be filled before the preview button is pressed
 * and is closed or emptied again in TearDown.
 */
#include "brisna/main/Forhandsvisningsdokk.h"
#include "brisna/image/frmVis.h"
#include "brisna/main/Hovedmenyer.h"
#include "brisna/main/tests/Brisnastart.h"

#include "brisna/core/tests/FalskHovedvindu.h"
#include "controls/PersistentSurface.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/text/Format.h"

#include <QAbstractItemView>
#include <QAction>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace brisna {

// Brisna started in a folder of a text file, a picture and a web file, with its real preview.
class frmBrisnaForhandsvisningTest : public brisna_test::Brisnastart {
protected:
    void SetUp() override
    {
        Brisnastart::SetUp();
        mappe_ = root() + QStringLiteral("/filer");
        // The list shows these as row 1 b.jpg, row 2 the .log file and row 3 c.xml, since "b."
        // sorts before "bl". The keyboard test counts on that order, so a new or renamed file here
        // shifts its row numbers.
        filejob_tests::WriteTree(mappe_, {{Latin1 + QStringLiteral(".log"), "loggtekst\n"},
                                          {QStringLiteral("b.jpg"),
                                           image_fixtures::Encoded(image_fixtures::Quarters(80, 60), "jpeg")},
                                          {QStringLiteral("c.xml"), "<a>1</a>"}});
        // This folder stays empty, so going to it leaves the preview with no file to show.
        annen_ = root() + QStringLiteral("/annen");
        filejob_tests::MakeFolders(annen_);
    }
    void TearDown() override
    {
        // The preview is closed through its opener while the main window still stands. Some tests
        // have closed it themselves by now, so the call must also do with no open preview.
        Vinduer().Forhandsvisning.LukkOmApen();
        Brisnastart::TearDown();
    }

    // Fills the opener, starts in the folder, waits for the list and then presses the preview
    // button, in that order: the button needs a filled opener, and the rows are looked up by name
    // soon after. The wait is an EXPECT because an ASSERT can't be used in a function that returns
    // a value.
    frmBrisna& StartMedVisning()
    {
        Vinduer().Forhandsvisning = VisningApner();
        frmBrisna& v = Start(mappe_);
        zqFileList* liste = v.Faner().lsvRapportA(0);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return liste->Path() == platform::WithTrailingSeparator(mappe_); }, 5000));
        // Cleared before the button goes down, so the preview opens unpinned whatever the start
        // left in the state.
        Tilstand().VisningFeste = false;
        Knapp12(v)->setValue(true);
        return v;
    }
    // The main window's preview button and menu item, and a menu item by its name.
    static zqTButton* Knapp12(frmBrisna& v) { return v.findChild<zqTButton*>(QStringLiteral("zqbTopp(12)")); }
    static QAction* VisVisning(frmBrisna& v) { return v.Menyer().Meny("mnuVisVisning"); }
    static QAction* Meny(frmBrisna& v, const char* navn) { return v.Menyer().Meny(navn); }
    // Gives null both when no preview is open and when the open window is of another class, so the
    // tests can use it to check for either.
    static frmVis* Visning() { return qobject_cast<frmVis*>(Vinduer().Forhandsvisning.vindu()); }

    // The row of the file becomes the current one, and the list reports the click and the release.
    static void Klikk(frmBrisna& v, const QString& navn)
    {
        // Rows count from 1 in the list but from 0 in its Qt model, hence the rad - 1 below.
        // Path() ends with a separator, so the bare name can be appended to it for the comparison.
        zqFileList* liste = v.Faner().lsvRapportA(0);
        for (qint32 rad = 1; rad <= liste->GetCount(); ++rad) {
            if (liste->GetFile(rad) != liste->Path() + navn)
                continue;
            liste->hWnd()->setCurrentIndex(liste->hWnd()->model()->index(rad - 1, 0));
            // The handler is called directly, so the counter is put to the same value before each
            // click instead of keeping what an earlier one left.
            v.Listehendelsene().ItemClickTeller = -1;
            v.Listehendelsene().lsvRapportA_ItemClick(0, rad);
            // The release after the press counts the selection.
            v.Status().Merket();
            return;
        }
        // Marks the test as failed but doesn't stop it; the checks after the click then run
        // against the row that was current before.
        ADD_FAILURE() << "no row " << navn.toStdString();
    }
    // Deletes the marked rows for good, unasked, as the delete command does once it may.
    static void SlettMerkede(frmBrisna& v) { v.Filkommandoene().SlettFilerStart(-1, -1); }
    // Places agree up to the frame the off-screen platform gives a window and takes away.
    static bool Naer(const QPoint& a, const QPoint& b) { return (a - b).manhattanLength() <= 4; }
    // Needs an open preview, as Visning() is dereferenced without a check. Index 0 is the pin
    // button; 1 to 6 are the ones that depend on the file shown.
    static bool Knapp(int i) { return Visning()->zqbTopp(i)->isEnabled(); }

    // The single byte 0xE5 is å in Latin-1 but not valid UTF-8 here, so the log file carries a
    // name that has to survive decoding. What the preview shows is therefore compared through
    // DisplayName and not with the raw name.
    inline static const QString Latin1 = platform::DecodeFileName("bl\xe5");
    testing_support::QuietOffscreenNotices stille_;
    QString mappe_;
    QString annen_;
};

// One preview is kept open for the three clicks, so each step also checks that the control of the
// kind before has given way: text in rtfTekst, then the picture in picBilde, then the XML file in
// brw1.
TEST_F(frmBrisnaForhandsvisningTest, AClickedRowIsShownByItsKindInThePreview)
{
    frmBrisna& v = StartMedVisning();
    ASSERT_NE(Visning(), nullptr);
    EXPECT_TRUE(Tilstand().VisningApen);

    Klikk(v, Latin1 + QStringLiteral(".log"));
    EXPECT_TRUE(Visning()->rtfTekst()->isVisible());
    EXPECT_EQ(Visning()->rtfTekst()->toPlainText(), QStringLiteral("loggtekst\n"));
    EXPECT_TRUE(Tilstand().VisningTekst);
    // The edit command in the main window's menu follows the kind shown in the preview and is
    // there for text.
    EXPECT_TRUE(Meny(v, "mnuFilRediger")->isVisible());
    EXPECT_TRUE(
        Visning()->shbStatus()->Text().endsWith(platform::DisplayName(Latin1) + QStringLiteral(".log")));
    EXPECT_TRUE(Knapp(1));

    Klikk(v, QStringLiteral("b.jpg"));
    EXPECT_FALSE(Visning()->rtfTekst()->isVisible());
    EXPECT_FALSE(PersistentSurface::Kept(Visning()->picBilde()).isNull());
    EXPECT_FALSE(Tilstand().VisningTekst);
    for (int i : {1, 3, 4})
        EXPECT_TRUE(Knapp(i)) << i;

    Klikk(v, QStringLiteral("c.xml"));
    EXPECT_TRUE(Visning()->brw1()->isVisible());
    // Button 1 was on for both the text and the picture, so this shows it being switched off by
    // the change of kind.
    EXPECT_FALSE(Knapp(1));
}

// F4 on a file already chosen shows it at once, with the buttons its kind takes: printing,
// copying and the whole screen for both, editing for text, the print options for a picture.
TEST_F(frmBrisnaForhandsvisningTest, ThePreviewOpensOnTheFileAlreadyChosen)
{
    // StartMedVisning is not used here, because the preview has to stay closed until a row has
    // been chosen.
    Vinduer().Forhandsvisning = VisningApner();
    frmBrisna& v = Start(mappe_);
    zqFileList* liste = v.Faner().lsvRapportA(0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return liste->Path() == platform::WithTrailingSeparator(mappe_); }, 5000));
    Tilstand().VisningFeste = false;
    const auto knapper = [] {
        QList<bool> pa;
        for (int i = 1; i <= 6; ++i)
            pa << Knapp(i);
        return pa;
    };
    const struct {
        QString navn;
        // A function and not a value, since the preview doesn't exist yet when the table is built;
        // it is called after the opening.
        std::function<bool()> vist;
        QList<bool> knapper; // buttons 1 to 6
        bool tekst;
    } tilfeller[] = {
        {Latin1 + QStringLiteral(".log"),
         [] {
             return Visning()->rtfTekst()->isVisible() &&
                    Visning()->rtfTekst()->toPlainText() == QStringLiteral("loggtekst\n");
         },
         {true, false, true, true, true, false},
         true},
        {QStringLiteral("b.jpg"),
         [] { return !PersistentSurface::Kept(Visning()->picBilde()).isNull(); },
         {true, true, true, true, false, false},
         false},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn.toStdString());
        // With the preview closed this click just chooses the file. The trigger below then has to
        // find that file by itself.
        Klikk(v, t.navn);
        VisVisning(v)->trigger();
        ASSERT_NE(Visning(), nullptr);
        EXPECT_TRUE(t.vist());
        EXPECT_TRUE(Visning()->shbStatus()->Text().endsWith(platform::DisplayName(t.navn)));
        EXPECT_EQ(knapper(), t.knapper);
        EXPECT_EQ(Tilstand().VisningTekst, t.tekst);
        EXPECT_EQ(Meny(v, "mnuFilRediger")->isVisible(), t.tekst);
        // The same menu item closes the preview, so the next file again starts from a closed one.
        VisVisning(v)->trigger();
        ASSERT_EQ(Visning(), nullptr);
    }
}

// The keyboard moves the current row as a click does, and the preview follows it each way.
TEST_F(frmBrisnaForhandsvisningTest, ThePreviewFollowsTheRowTheKeyboardMovesTo)
{
    frmBrisna& v = StartMedVisning();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    QAbstractItemView* visning = liste->hWnd();
    ASSERT_EQ(liste->GetCount(), 3);
    Klikk(v, QStringLiteral("b.jpg"));
    // Checks the list's row and the active file itself and returns the check of the preview's
    // status text, so a failure tells which of the three fell behind.
    const auto radenVises = [&](qint32 rad) {
        EXPECT_EQ(liste->GetSelectedIndex(), rad);
        EXPECT_EQ(Tilstand().AktivFil, liste->GetFileName(rad));
        return Visning()->shbStatus()->Text().endsWith(platform::DisplayName(liste->GetFileName(rad)));
    };
    // The steps depend on their order, as each key starts from the row the last one reached: End
    // 3, Home 1, Down 2, Up 1, PageDown 3 with the three rows on one page, Home 1. The letter C
    // then jumps to c.xml in row 3.
    const struct {
        Qt::Key tast;
        qint32 rad;
    } tilfeller[] = {{Qt::Key_End, 3},      {Qt::Key_Home, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1},
                     {Qt::Key_PageDown, 3}, {Qt::Key_Home, 1}, {Qt::Key_C, 3}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(QKeySequence(t.tast).toString().toStdString());
        QTest::keyClick(visning, t.tast);
        EXPECT_TRUE(radenVises(t.rad));
    }
    // Going from row 3 up to row 2 changes the kind from XML to text, so the browser has to hide
    // and the log text has to come back.
    const QString xml = liste->Path() + QStringLiteral("c.xml");
    QTest::keyClick(visning, Qt::Key_End);
    ASSERT_EQ(liste->GetFile(), xml);
    EXPECT_TRUE(Visning()->brw1()->isVisible());
    QTest::keyClick(visning, Qt::Key_Up);
    EXPECT_FALSE(Visning()->brw1()->isVisible());
    EXPECT_TRUE(Visning()->rtfTekst()->isVisible());
    EXPECT_EQ(Visning()->rtfTekst()->toPlainText(), QStringLiteral("loggtekst\n"));
}

// A deleted file is no longer shown, as a picture or as text.
TEST_F(frmBrisnaForhandsvisningTest, ADeletedFileLeavesThePreview)
{
    frmBrisna& v = StartMedVisning();
    Klikk(v, Latin1 + QStringLiteral(".log"));
    ASSERT_TRUE(Visning()->rtfTekst()->isVisible());
    SlettMerkede(v);
    // The file must really be gone from the disk; otherwise an empty preview would prove nothing
    // about deletion.
    ASSERT_FALSE(platform::PathExists(mappe_ + u'/' + Latin1 + QStringLiteral(".log")));
    EXPECT_FALSE(Visning()->rtfTekst()->isVisible());
    EXPECT_TRUE(Visning()->shbStatus()->Text().isEmpty());

    // The row is looked up by name, so the shorter list after the first deletion doesn't matter.
    // The picture is deleted the same way because it lives in another control than the text.
    Klikk(v, QStringLiteral("b.jpg"));
    ASSERT_FALSE(PersistentSurface::Kept(Visning()->picBilde()).isNull());
    SlettMerkede(v);
    ASSERT_FALSE(platform::PathExists(mappe_ + QStringLiteral("/b.jpg")));
    EXPECT_TRUE(PersistentSurface::Kept(Visning()->picBilde()).isNull());
    EXPECT_TRUE(Visning()->shbStatus()->Text().isEmpty());
}

TEST_F(frmBrisnaForhandsvisningTest, AnotherFolderEmptiesThePreviewAndTheCommandsSwitchItsButtonsOff)
{
    frmBrisna& v = StartMedVisning();
    Klikk(v, QStringLiteral("b.jpg"));
    ASSERT_FALSE(PersistentSurface::Kept(Visning()->picBilde()).isNull());
    v.Hovedvindu().GaTilMappe(annen_);
    // The folder change is waited for, and startsWith is used because the list adds a separator to
    // its path.
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.Faner().lsvRapportA(0)->Path().startsWith(annen_); }, 5000));
    EXPECT_TRUE(PersistentSurface::Kept(Visning()->picBilde()).isNull());
    EXPECT_TRUE(Visning()->shbStatus()->Text().isEmpty());
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(Knapp(i)) << i;
}

// The key goes to the preview and not to the main window, so this covers the way back: the preview
// closes, and the button, the state and the menu item have to follow.
TEST_F(frmBrisnaForhandsvisningTest, F4InThePreviewReleasesThePreviewButton)
{
    frmBrisna& v = StartMedVisning();
    ASSERT_TRUE(Knapp12(v)->Value());
    QTest::keyClick(Visning(), Qt::Key_F4);
    EXPECT_FALSE(Knapp12(v)->Value());
    EXPECT_EQ(Visning(), nullptr);
    EXPECT_FALSE(Tilstand().VisningApen);
    EXPECT_FALSE(VisVisning(v)->isChecked());
}

TEST_F(frmBrisnaForhandsvisningTest, APinnedPreviewFollowsTheMainWindowAndAFreeOneKeepsItsOffset)
{
    frmBrisna& v = StartMedVisning();
    frmVis* vis = Visning();
    // Button 0 turns pinning over: this click sets VisningFeste and the same click further down
    // clears it.
    QTest::mouseClick(vis->zqbTopp(0), Qt::LeftButton);
    ASSERT_TRUE(Tilstand().VisningFeste);
    // Under the tool bar, as the pin put it: neither the title bar nor a button is covered.
    const QWidget* bar = v.findChild<QWidget*>(QStringLiteral("shbTopp"));
    // Worked out anew at each call, since the bar's place on the screen changes when the main
    // window moves.
    const auto underBaren = [&] { return bar->mapToGlobal(QPoint(0, bar->height())).y(); };
    // At 96 dots per inch a pixel is 15 twips, so 6700 twips put the left edge about 447 pixels in
    // from the window's right edge. With a width of 5150 twips the preview ends about 103 pixels
    // short of that edge. Naer takes a summed difference of 4 pixels: (3, 1) passes, (3, 2) fails.
    EXPECT_TRUE(Naer(vis->pos(), QPoint(v.x() + v.width() - platform::TwipsToPixels(6700), underBaren())));
    v.move(v.x() + 50, v.y() + 20);
    // The move has to be delivered as an event before the preview can have followed it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Naer(vis->pos(), QPoint(v.x() + v.width() - platform::TwipsToPixels(6700), underBaren())));
    EXPECT_EQ(vis->size(), QSize(platform::TwipsToPixels(5150), platform::TwipsToPixels(3300)));

    QTest::mouseClick(vis->zqbTopp(0), Qt::LeftButton);
    ASSERT_FALSE(Tilstand().VisningFeste);
    vis->move(v.x() + 30, v.y() + 40);
    // The sides are left, top, right and bottom, not width and height, as WM_MOVING hands them
    // over through its last parameter. The message tells the docking where a drag has put the free
    // preview.
    platform::KroklaRect plass{vis->x(), vis->y(), vis->x() + vis->width(), vis->y() + vis->height()};
    qint32 svar = 0;
    vis->After(svar, vis, platform::kroklamsg::WM_MOVING, 0, qintptr(&plass));
    v.move(v.x() + 70, v.y() + 10);
    QCoreApplication::processEvents();
    // The offset of 30 and 40 pixels is what must survive, not the place on the screen.
    EXPECT_TRUE(Naer(vis->pos(), QPoint(v.x() + 30, v.y() + 40)));
}

} // namespace brisna

namespace {

using brisna::Tilstand;

// The docking under a window of its own that is no main window, with a plain widget as the
// preview: what the docking asks of its window is written down.
class ForhandsvisningsdokkAleneTest : public ::testing::Test {
protected:
    // One object plays the main window, the menus and the docking's host. The two Styring methods
    // write a word each into hendelser, so a test can check both that they were called and in
    // which order.
    struct Vindu : brisna_test::FalskHovedvindu, brisna::iHovedmenyer, brisna::Forhandsvisningsdokk::iVert {
        QWidget* Eier() override { return &eier; }
        void KnappeStyring() override { hendelser << "knapper"; }
        void RedigerMenyStyring() override { hendelser << "rediger"; }
        QAction* Meny(const char* navn) const override
        {
            // Finds the item by object name among the children of eier and gives null when there
            // is none.
            return eier.findChild<QAction*>(QString::fromUtf8(navn));
        }
        void Koble(QAction* punkt, const std::function<void()>& kommando) override
        {
            punkt->setProperty("Tilkoblet", true);
            // With eier as the context object the connection ends when eier is destroyed.
            QObject::connect(punkt, &QAction::triggered, &eier, kommando);
        }
        QMenu* PopupMeny(const QString&) const override { return nullptr; }
        void VisPopupMeny(const brisna::PopupMenyInfo&) override {}

        QWidget eier;
        QStringList hendelser;
    };

    void SetUp() override
    {
        brisna::TilstandNullstill();
        // These functions capture the fixture but are stored in a global, so they must be taken
        // out again before the fixture goes; TearDown does that.
        auto& apner = brisna::Vinduer().Forhandsvisning;
        apner.apne = [this](brisna::iHovedvindu&) {
            // A second opening keeps the widget there is. The fixture owns it, and the vindu
            // function lends out a plain pointer.
            if (!visning_)
                visning_ = std::make_unique<QWidget>();
        };
        apner.vindu = [this] { return visning_.get(); };
        apner.lukk = [this] { visning_.reset(); };
        vindu_.eier.setGeometry(200, 100, 900, 600);
        // Owned by eier through Qt's parent and child rule, which is why the member is a plain
        // pointer.
        knapp_ = new zqTButton(&vindu_.eier);
        knapp_->setMode(zqTButton::ModeToggle);
        // Made last, when the opener and the button are ready. The window goes in three times,
        // once for each role it plays.
        dokk_ = std::make_unique<brisna::Forhandsvisningsdokk>(vindu_, vindu_, vindu_, knapp_);
    }

    void TearDown() override
    {
        // The docking goes first, while the window, the button and the preview it works with still
        // exist. The opener is then replaced by an empty one, which drops the functions that point
        // into this fixture.
        dokk_.reset();
        visning_.reset();
        brisna::Vinduer() = brisna::BrisnaVinduer();
        brisna::TilstandNullstill();
    }

    QAction* Punkt() const { return vindu_.Meny("mnuVisVisning"); }
    // True when the widget exists and the state agrees. Its opposite holds as soon as one of the
    // two is missing.
    bool Apen() const { return visning_ != nullptr && Tilstand().VisningApen; }

    Vindu vindu_;
    zqTButton* knapp_ = nullptr;
    std::unique_ptr<QWidget> visning_;
    std::unique_ptr<brisna::Forhandsvisningsdokk> dokk_;
};

TEST_F(ForhandsvisningsdokkAleneTest, TheButtonTheViewItemAndThePreviewsOwnClosingKeepOneState)
{
    // The fixture makes no such item, so finding it here shows that the docking put it under the
    // window.
    ASSERT_NE(Punkt(), nullptr);
    EXPECT_EQ(Punkt()->shortcut(), QKeySequence(Qt::Key_F4));

    knapp_->setValue(true);
    EXPECT_TRUE(Apen());
    EXPECT_TRUE(Punkt()->isChecked());
    // Opening refreshes the buttons and the edit menu once each, in this order.
    EXPECT_EQ(vindu_.hendelser, QStringList({"knapper", "rediger"}));

    // The item turns the button over and the preview follows the button.
    Punkt()->trigger();
    EXPECT_FALSE(Apen());
    EXPECT_FALSE(knapp_->Value());
    EXPECT_FALSE(Punkt()->isChecked());
    Punkt()->trigger();
    EXPECT_TRUE(Apen());
    EXPECT_TRUE(knapp_->Value());
    EXPECT_TRUE(Punkt()->isChecked());

    // The preview closed itself: the button comes up and the commands follow once more.
    vindu_.hendelser.clear();
    dokk_->VisningLukket();
    EXPECT_FALSE(Apen());
    EXPECT_FALSE(knapp_->Value());
    EXPECT_FALSE(Punkt()->isChecked());
    // The list was emptied just before, so the earlier openings and closings don't count.
    EXPECT_EQ(vindu_.hendelser, QStringList({"knapper", "rediger"}));
}

TEST_F(ForhandsvisningsdokkAleneTest, APinnedPreviewKeepsToTheOwnersRightEdgeAndAFreeOneToItsOffset)
{
    // At 96 dots per inch, 1500 and 450 twips place a free preview 100 pixels right of and 30
    // below the window's corner, and -300 places it 20 pixels to the left. For the pinned case the
    // offset isn't used.
    const struct {
        bool feste;
        int avstandX;
        int avstandY;
    } tilfeller[] = {{true, 0, 0}, {false, 1500, 450}, {false, -300, 0}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(testing::Message() << t.feste << ' ' << t.avstandX << ' ' << t.avstandY);
        Tilstand().VisningFeste = t.feste;
        Tilstand().VisningAvstandX = t.avstandX;
        Tilstand().VisningAvstandY = t.avstandY;
        // Called before and after the move, so it reads the window's place each time. The pinned
        // case starts at the top of the client area, under the title bar, while the free one
        // counts from the corner of the frame.
        const auto ventet = [&] {
            const QWidget& e = vindu_.eier;
            // Pinned under the title bar of this window without a tool bar.
            return t.feste ? QPoint(e.x() + e.width() - platform::TwipsToPixels(6700), e.geometry().top())
                           : e.pos() + QPoint(platform::TwipsToPixels(t.avstandX),
                                              platform::TwipsToPixels(t.avstandY));
        };
        knapp_->setValue(true);
        ASSERT_TRUE(Apen());
        EXPECT_EQ(visning_->pos(), ventet());
        vindu_.eier.move(vindu_.eier.pos() + QPoint(40, 25));
        // The docking is told of the move directly, without the real main window that would pass
        // it on.
        dokk_->FolgForhandsvisning();
        EXPECT_EQ(visning_->pos(), ventet());
        // Closing between the cases makes each one open with its own pin and offset.
        knapp_->setValue(false);
        ASSERT_FALSE(Apen());
    }
    // A closed preview is not followed, nor opened by the window's moves.
    dokk_->FolgForhandsvisning();
    EXPECT_EQ(visning_, nullptr);
}

} // namespace
