/*
 * Opens and closes tabs in a started main window with Ctrl keys, then clicks the tab-strip button
 * and reads the menu it opens. Tabs are numbered from 0, and the window starts with one. Key
 * presses need the window active, so the test waits for that first.
 */
#include "platform/testing/OffscreenNotices.h"
#include "brisna/main/tests/Brisnastart.h"

#include "controls/zqCheckBox.h"
#include "controls/zqTButton.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;

// The tabs driven by their keys and the tab-strip button, as a user does it; the same
// cases run once more on a real X server.
class frmBrisnaFanetasterTest : public brisna_test::Brisnastart {
protected:
    void TearDown() override
    {
        // A menu left open by a failed check would keep hold of mouse and keyboard, so it goes
        // before the window does.
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        Brisnastart::TearDown();
    }

    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

TEST_F(frmBrisnaFanetasterTest, CtrlTSAndUOpenThreeTabsCtrlWClosesOneAndTheTabMenuListsThem)
{
    frmBrisna& v = Start();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    for (const Qt::Key tast : {Qt::Key_T, Qt::Key_S, Qt::Key_U})
        QTest::keyClick(&v, tast, Qt::ControlModifier);
    ASSERT_EQ(v.Faner().AntallFaner(), 4);
    EXPECT_EQ(v.Faner().chkFaneA(1)->Caption(), v.Faner().chkFaneA(0)->Caption())
        << "a new folder tab shows the active folder";
    EXPECT_EQ(v.Faner().chkFaneA(2)->Caption(), QStringLiteral("Søk (1)"));
    EXPECT_EQ(v.Faner().chkFaneA(3)->Caption(), QStringLiteral("Utvalg (1)"));
    EXPECT_EQ(Tilstand().AktivFane, 3);

    QTest::keyClick(&v, Qt::Key_W, Qt::ControlModifier);
    // The closed tab's check box stays as a hidden control, and the active tab moves from 3 to its
    // neighbour 2.
    EXPECT_TRUE(v.Faner().chkFaneA(3)->isHidden());
    EXPECT_EQ(Tilstand().AktivFane, 2);
    EXPECT_EQ(Tilstand().ListeType, QStringLiteral("søk"));

    auto* knapp = v.findChild<zqTButton*>("zqbFaneknapp(2)");
    // Five pixels from the right edge, measured from the button's own width, so the click hits the
    // same end whatever the width.
    QTest::mouseClick(knapp, Qt::LeftButton, {}, QPoint(knapp->width() - 5, knapp->height() / 2));
    auto* meny = v.findChild<QMenu*>("mnuFaner");
    ASSERT_TRUE(QTest::qWaitFor([&] { return meny->isVisible(); }, 2000));
    QStringList tekster;
    for (QAction* punkt : meny->actions())
        tekster << (punkt->isSeparator() ? QStringLiteral("-") : punkt->text());
    const QString forste = v.Faner().chkFaneA(0)->Caption();
    EXPECT_EQ(tekster, QStringList({forste, forste, "<< Søk (1) >>", "-", "Lukk alle faner"}));
    meny->close();
}

} // namespace
