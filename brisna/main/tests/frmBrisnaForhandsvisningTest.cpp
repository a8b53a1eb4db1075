/*
 * Drives a started main window with a live preview window and checks that the preview follows the
 * file list, the keyboard, deletion, folder changes and window moves. A test begins with
 * StartMedVisning, which waits for the folder to be listed and then presses the preview button.
 * Klikk or a key press then moves the current row, and the checks read the preview's own widgets
 * together with the flags in the shared Tilstand(). That state and the preview live outside the
 * fixture, so the fixture sets the pin flag before opening and closes the preview before the base
 * class tears down.
 */
#include "brisna/image/frmVis.h"
#include "brisna/main/tests/Brisnastart.h"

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
#include <gtest/gtest.h>

namespace brisna {

// Brisna started in a folder of a text file, a picture and a web file, with its real preview.
class frmBrisnaForhandsvisningTest : public brisna_test::Brisnastart {
protected:
    void SetUp() override
    {
        Brisnastart::SetUp();
        mappe_ = root() + QStringLiteral("/filer");
        filejob_tests::WriteTree(mappe_, {{Latin1 + QStringLiteral(".log"), "loggtekst\n"},
                                          {QStringLiteral("b.jpg"),
                                           image_fixtures::Encoded(image_fixtures::Quarters(80, 60), "jpeg")},
                                          {QStringLiteral("c.xml"), "<a>1</a>"}});
        annen_ = root() + QStringLiteral("/annen");
        filejob_tests::MakeFolders(annen_);
    }
    void TearDown() override
    {
        // The F4 test gets here with its preview already closed, so this call has to cope with
        // both cases.
        Vinduer().Forhandsvisning.LukkOmApen();
        Brisnastart::TearDown();
    }

    frmBrisna& StartMedVisning()
    {
        Vinduer().Forhandsvisning = VisningApner();
        frmBrisna& v = Start(mappe_);
        zqFileList* liste = v.lsvRapportA(0);
        // The list reports its path with a trailing separator, so the expected path gets one too.
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return liste->Path() == platform::WithTrailingSeparator(mappe_); }, 5000));
        // Cleared before the preview opens, so that the first click on its button 0 pins it and
        // the second frees it.
        Tilstand().VisningFeste = false;
        Knapp12(v)->setValue(true);
        return v;
    }
    // The main window's preview button and menu item, and a menu item by its name.
    static zqTButton* Knapp12(frmBrisna& v) { return v.zqbTopp_[12]; }
    static QAction* VisVisning(frmBrisna& v) { return v.mnuVisVisning_; }
    static QAction* Meny(frmBrisna& v, const char* navn) { return v.Meny(navn); }
    // Null when no preview is open, which the F4 test relies on. The window is looked up at each
    // call, so a closed one is not reached through an old pointer.
    static frmVis* Visning() { return qobject_cast<frmVis*>(Vinduer().Forhandsvisning.vindu()); }

    // The row of the file becomes the current one, and the list reports the click and the release.
    static void Klikk(frmBrisna& v, const QString& navn)
    {
        zqFileList* liste = v.lsvRapportA(0);
        for (qint32 rad = 1; rad <= liste->GetCount(); ++rad) {
            if (liste->GetFile(rad) != liste->Path() + navn)
                continue;
            // List rows count from 1 and model rows from 0: list row 3 is model row 2.
            liste->hWnd()->setCurrentIndex(liste->hWnd()->model()->index(rad - 1, 0));
            v.ItemClickTeller = -1;
            v.lsvRapportA_ItemClick(0, rad);
            // The release after the press counts the selection.
            v.Merket();
            return;
        }
        // This failure does not stop the test, which goes on with the row that was current before.
        ADD_FAILURE() << "no row " << navn.toStdString();
    }
    // Deletes the marked rows for good, unasked, as the delete command does once it may.
    static void SlettMerkede(frmBrisna& v) { v.SlettFilerStart(-1, -1); }
    // Places agree up to the frame the off-screen platform gives a window and takes away.
    static bool Naer(const QPoint& a, const QPoint& b) { return (a - b).manhattanLength() <= 4; }
    static bool Knapp(int i) { return Visning()->zqbTopp(i)->isEnabled(); }

    // The byte E5 alone is not valid UTF-8, so this name also tests the path coding. Files are
    // found by the decoded form, while the status text is compared through DisplayName.
    inline static const QString Latin1 = platform::DecodeFileName("bl\xe5");
    testing_support::QuietOffscreenNotices stille_;
    QString mappe_;
    QString annen_;
};

TEST_F(frmBrisnaForhandsvisningTest, AClickedRowIsShownByItsKindInThePreview)
{
    frmBrisna& v = StartMedVisning();
    ASSERT_NE(Visning(), nullptr);
    EXPECT_TRUE(Tilstand().VisningApen);

    Klikk(v, Latin1 + QStringLiteral(".log"));
    EXPECT_TRUE(Visning()->rtfTekst()->isVisible());
    EXPECT_EQ(Visning()->rtfTekst()->toPlainText(), QStringLiteral("loggtekst\n"));
    EXPECT_TRUE(Tilstand().VisningTekst);
    EXPECT_TRUE(Meny(v, "mnuFilRediger")->isVisible());
    EXPECT_TRUE(
        Visning()->shbStatus()->Text().endsWith(platform::DisplayName(Latin1) + QStringLiteral(".log")));
    EXPECT_TRUE(Knapp(1));

    // Coming after the text file, the picture must also hide the text box and clear the text flag.
    Klikk(v, QStringLiteral("b.jpg"));
    EXPECT_FALSE(Visning()->rtfTekst()->isVisible());
    EXPECT_FALSE(PersistentSurface::Kept(Visning()->picBilde()).isNull());
    EXPECT_FALSE(Tilstand().VisningTekst);
    for (int i : {1, 3, 4})
        EXPECT_TRUE(Knapp(i)) << i;

    Klikk(v, QStringLiteral("c.xml"));
    EXPECT_TRUE(Visning()->brw1()->isVisible());
    EXPECT_FALSE(Knapp(1));
}

// The keyboard moves the current row as a click does, and the preview follows it each way.
TEST_F(frmBrisnaForhandsvisningTest, ThePreviewFollowsTheRowTheKeyboardMovesTo)
{
    frmBrisna& v = StartMedVisning();
    zqFileList* liste = v.lsvRapportA(0);
    QAbstractItemView* visning = liste->hWnd();
    ASSERT_EQ(liste->GetCount(), 3);
    Klikk(v, QStringLiteral("b.jpg"));
    // The expected name is taken from the expected row, so the list, the shared state and the
    // status text must all agree on it.
    const auto radenVises = [&](qint32 rad) {
        EXPECT_EQ(liste->GetSelectedIndex(), rad);
        EXPECT_EQ(Tilstand().AktivFil, liste->GetFileName(rad));
        return Visning()->shbStatus()->Text().endsWith(platform::DisplayName(liste->GetFileName(rad)));
    };
    // Each step starts where the last one ended: Up goes from row 2 to row 1. Home comes before
    // the letter C so that the key has to move from row 1 to c.xml in row 3.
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
    const QString xml = liste->Path() + QStringLiteral("c.xml");
    QTest::keyClick(visning, Qt::Key_End);
    ASSERT_EQ(liste->GetFile(), xml);
    EXPECT_TRUE(Visning()->brw1()->isVisible());
    // Up from row 3 lands on row 2, the text file, so the web view has to give way to the text
    // box.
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
    // Checked first, since an empty preview proves nothing if the file is still there.
    ASSERT_FALSE(platform::PathExists(mappe_ + u'/' + Latin1 + QStringLiteral(".log")));
    EXPECT_FALSE(Visning()->rtfTekst()->isVisible());
    EXPECT_TRUE(Visning()->shbStatus()->Text().isEmpty());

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
    // The new folder is empty, so no row there can fill the preview again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.lsvRapportA(0)->Path().startsWith(annen_); }, 5000));
    EXPECT_TRUE(PersistentSurface::Kept(Visning()->picBilde()).isNull());
    EXPECT_TRUE(Visning()->shbStatus()->Text().isEmpty());
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(Knapp(i)) << i;
}

TEST_F(frmBrisnaForhandsvisningTest, F4InThePreviewReleasesThePreviewButton)
{
    frmBrisna& v = StartMedVisning();
    ASSERT_TRUE(Knapp12(v)->Value());
    // The key goes to the preview, yet the main window's button and menu item must change with it.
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
    QTest::mouseClick(vis->zqbTopp(0), Qt::LeftButton);
    ASSERT_TRUE(Tilstand().VisningFeste);
    v.move(v.x() + 50, v.y() + 20);
    QCoreApplication::processEvents();
    // Pinned, the left edge lies 6700 twips inside the main window's right edge. With a width of
    // 5150, the preview ends 1550 twips short of that edge.
    EXPECT_TRUE(Naer(vis->pos(), QPoint(v.x() + v.width() - platform::TwipsToPixels(6700), v.y())));
    EXPECT_EQ(vis->size(), QSize(platform::TwipsToPixels(5150), platform::TwipsToPixels(3300)));

    QTest::mouseClick(vis->zqbTopp(0), Qt::LeftButton);
    ASSERT_FALSE(Tilstand().VisningFeste);
    vis->move(v.x() + 30, v.y() + 40);
    platform::KroklaRect plass{vis->x(), vis->y(), vis->x() + vis->width(), vis->y() + vis->height()};
    qint32 svar = 0;
    // The moving message is handed over directly, with the address of the window's rectangle as
    // its last argument, as a drag would send it.
    vis->After(svar, vis, platform::kroklamsg::WM_MOVING, 0, qintptr(&plass));
    v.move(v.x() + 70, v.y() + 10);
    QCoreApplication::processEvents();
    // The main window's position is read after its move. From 100,100 with the preview at 130,140,
    // it goes to 170,110 and the preview should be at 200,150.
    EXPECT_TRUE(Naer(vis->pos(), QPoint(v.x() + 30, v.y() + 40)));
}

} // namespace brisna
