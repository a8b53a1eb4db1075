/*
 * Tests the tab heads of a started main window: closing, scrolling, tooltips, the menu, focus and
 * drops. A test calls Start, opens tabs with FaneNy, whose first argument is the kind (0 folder, 1
 * search, 2 selection) and whose third tells whether the tab becomes active, then clicks or emits
 * the head's signals. Results are read from the head widgets, from the strip's x and from the
 * shared Tilstand, which the fixture resets around each test. Scroll steps are reckoned in twips,
 * 15 to a pixel.
 */
#include "brisna/main/tests/Brisnastart.h"
#include "platform/testing/OffscreenNotices.h"

#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <functional>

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;

class frmBrisnaFanehodeTest : public brisna_test::Brisnastart {
protected:
    void TearDown() override
    {
        // A menu still open is closed while its window exists; the base class destroys the window
        // next.
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        Brisnastart::TearDown();
    }

    // The strip holds the heads and slides inside the row: its x is 0 at the start and negative
    // once scrolled.
    static QWidget* Strimmel(frmBrisna& v) { return v.findChild<QWidget*>("shbFane3"); }
    static QWidget* Rad(frmBrisna& v) { return v.findChild<QWidget*>("shbFane2"); }
    // Button 0 scrolls towards the first tab, button 1 towards the last.
    static void Rull(frmBrisna& v, int knapp)
    {
        QTest::mouseClick(v.findChild<QWidget*>(QStringLiteral("zqbFaneknapp(%1)").arg(knapp)),
                          Qt::LeftButton);
    }

    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

TEST_F(frmBrisnaFanehodeTest, TheCloseMarkOfASearchingTabDoesNothingAndOfAnIdleOneClosesIt)
{
    frmBrisna& v = Start();
    v.Faner().FaneNy(1, {}, true, false);
    zqCheckBox* hode = v.Faner().chkFaneA(1);
    // Colour 255, red, is what marks a head as searching; no search runs here.
    hode->setForeColor(255);
    emit hode->Click2();
    EXPECT_FALSE(hode->isHidden()) << "a search runs in the tab";
    hode->setForeColor(0);
    emit hode->Click2();
    EXPECT_TRUE(hode->isHidden());
    EXPECT_EQ(Tilstand().AktivFane, 0);
}

TEST_F(frmBrisnaFanehodeTest, ADoubleClickOnTheEmptyTabRowOpensOneSearchTab)
{
    frmBrisna& v = Start();
    // The strip is made as wide as the row, so that 5 pixels past the only head is still inside it
    // and empty.
    Strimmel(v)->resize(Rad(v)->width(), Strimmel(v)->height());
    const zqCheckBox* hode = v.Faner().chkFaneA(0);
    const QPoint tomt(hode->x() + hode->width() + 5, Strimmel(v)->height() / 2);
    ASSERT_EQ(Strimmel(v)->childAt(tomt), nullptr) << "the point is beside the heads";
    QTest::mouseDClick(Strimmel(v), Qt::LeftButton, {}, tomt);
    ASSERT_EQ(v.Faner().AntallFaner(), 2);
    EXPECT_EQ(v.Faner().chkFaneA(1)->Caption(), QStringLiteral("Søk (1)"));
    EXPECT_EQ(v.Faner().ListeTag(1), QStringLiteral("søk"));
    EXPECT_FALSE(v.Faner().chkFaneA(0)->isHidden());
    EXPECT_FALSE(v.Faner().chkFaneA(1)->isHidden());
}

// The strip is wider than the row, and the first head's right edge lies `over` pixels
// beyond the row's right edge.
void FoersteHodeForbiKanten(frmBrisna& v, QWidget* rad, QWidget* strimmel, int over)
{
    strimmel->resize(rad->width() * 3, strimmel->height());
    zqCheckBox* hode = v.Faner().chkFaneA(0);
    // The right edge lands at row width plus `over`: with a row of 600, a head of 150 and `over`
    // 67, x is 517 and the edge 667.
    hode->setGeometry(rad->width() + over - hode->width(), hode->y(), hode->width(), hode->height());
}

TEST_F(frmBrisnaFanehodeTest, ScrollingTowardsTheFirstTabStopsAtTheStart)
{
    frmBrisna& v = Start();
    // 67 pixels are 1005 twips: less than one step from the start.
    FoersteHodeForbiKanten(v, Rad(v), Strimmel(v), 67);
    v.Faner().mnuFanerDrop_Click(QStringLiteral("0"));
    // Showing the first tab moves the strip just so far that the head's right edge meets the
    // row's.
    ASSERT_EQ(Strimmel(v)->x(), -67);
    // A step is 1125 twips, 75 pixels; from -67 it would end at 8, so it is cut to 0.
    Rull(v, 0);
    EXPECT_EQ(Strimmel(v)->x(), 0);
    Rull(v, 0);
    EXPECT_EQ(Strimmel(v)->x(), 0);
    Rull(v, 1);
    EXPECT_EQ(Strimmel(v)->x(), -1125 / 15);
}

TEST_F(frmBrisnaFanehodeTest, AfterShowingTheFirstTabOneStepTowardsTheLastMovesOneStep)
{
    frmBrisna& v = Start();
    for (int n = 0; n < 12; ++n)
        v.Faner().FaneNy(1, {}, true, false);
    ASSERT_LT(Strimmel(v)->x(), 0) << "the last tab was brought into view";
    // The menu choice moves the strip without the buttons; their next step must count from the new
    // place, giving -75, -150 and back to -75.
    v.Faner().mnuFanerDrop_Click(QStringLiteral("0"));
    EXPECT_EQ(Strimmel(v)->x(), 0);
    Rull(v, 1);
    EXPECT_EQ(Strimmel(v)->x(), -1125 / 15);
    Rull(v, 1);
    EXPECT_EQ(Strimmel(v)->x(), -2 * 1125 / 15);
    Rull(v, 0);
    EXPECT_EQ(Strimmel(v)->x(), -1125 / 15);
}

// A head cut by an edge of the row, at the scroll buttons' end or at the start, comes whole
// into view when it is clicked on the part that shows.
TEST_F(frmBrisnaFanehodeTest, AClickedHeadHalfOutOfTheRowIsScrolledIntoView)
{
    frmBrisna& v = Start();
    QWidget* rad = Rad(v);
    // Opened in the background, so a changed active tab later comes from the click.
    for (int n = 0; n < 12; ++n)
        v.Faner().FaneNy(1, {}, false, false);
    const auto synlig = [&](const zqCheckBox* hode) {
        return QRect(hode->mapTo(rad, QPoint(0, 0)), hode->size());
    };
    // Finds the first head lying across x = `kant` in the row, clicks its visible part and returns
    // its index, or -1 when no head crosses.
    const auto klikk = [&](int kant) {
        for (int n = 0; n < v.Faner().AntallFaner(); ++n) {
            zqCheckBox* hode = v.Faner().chkFaneA(n);
            const QRect r = synlig(hode);
            if (r.left() < kant && r.right() > kant) {
                // At the left edge the visible part ends at the head's right side; at the right
                // edge it ends at `kant`. Four pixels inward is the point clicked in both cases.
                const int x = kant == 0 ? r.right() - 4 : kant - 4;
                QTest::mouseClick(hode, Qt::LeftButton, {}, hode->mapFrom(rad, QPoint(x, r.center().y())));
                return n;
            }
        }
        return -1;
    };
    const struct {
        const char* hva;
        std::function<void()> forbered;
        int kant;
    } tilfeller[] = {
        {"cut at the row's right end", [&] { v.Faner().mnuFanerDrop_Click(QStringLiteral("0")); },
         rad->width() - 1},
        {"cut at the row's start", [&] { Rull(v, 1); }, 0},
    };
    // The order counts: the second case scrolls one step on from where the first click left the
    // strip.
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        t.forbered();
        const int n = klikk(t.kant);
        ASSERT_GE(n, 0) << "a head lies across the edge";
        EXPECT_EQ(Tilstand().AktivFane, n);
        EXPECT_TRUE(v.Faner().chkFaneA(n)->Value());
        EXPECT_TRUE(rad->rect().contains(synlig(v.Faner().chkFaneA(n))))
            << synlig(v.Faner().chkFaneA(n)).x() << " " << synlig(v.Faner().chkFaneA(n)).width() << " in "
            << rad->width();
    }
}

TEST_F(frmBrisnaFanehodeTest, AStripNarrowerThanTheRowGoesBackToTheStart)
{
    frmBrisna& v = Start();
    Strimmel(v)->setGeometry(-40, 0, Rad(v)->width() / 2, Strimmel(v)->height());
    Rull(v, 1);
    EXPECT_EQ(Strimmel(v)->x(), -40) << "nothing lies beyond the row";
    // A whole step of 75 would pass the start, so -40 ends at 0.
    Rull(v, 0);
    EXPECT_EQ(Strimmel(v)->x(), 0);
}

// The tooltip of a folder tab's head: its folder, then the counts that are not 0.
struct Fanetips {
    const char* navn;
    filejob_tests::Tree innhold;
    QString ventetHale;
};

class frmBrisnaFanetipsTest : public frmBrisnaFanehodeTest, public testing::WithParamInterface<Fanetips> {};

TEST_P(frmBrisnaFanetipsTest, TheHeadsTooltipNamesTheFolderAndCountsFilesAndFolders)
{
    // The single byte E5 is no valid UTF-8, so the folder checks that a name outside UTF-8 still
    // reaches the tooltip in its display form.
    const QString mappe = root() + QStringLiteral("/fane") + platform::DecodeFileName("\xe5");
    filejob_tests::MakeFolders(mappe);
    filejob_tests::WriteTree(mappe, GetParam().innhold);
    frmBrisna& v = Start();
    // Folders are switched on before the tab is opened, so that its list holds them and they can
    // be counted.
    v.findChild<zqTButton*>("zqbVisMapper(0)")->setValue(true);
    v.Listeverktoyet().zqbVisMapper_Click(0);
    v.Faner().FaneNy(0, mappe, true, false);
    zqCheckBox* hode = v.Faner().chkFaneA(1);
    emit hode->MouseMove(0, 0, 5, 5);
    EXPECT_EQ(hode->zqToolTipHeader(), hode->Caption());
    EXPECT_EQ(hode->zqToolTip(), platform::DisplayName(mappe) + QString(10, u' ') + GetParam().ventetHale);
}

// A name ending in / is a folder: a.txt, u/ and v/ give one file and two folders. A count of 0
// adds no line.
INSTANTIATE_TEST_SUITE_P(
    Innhold, frmBrisnaFanetipsTest,
    testing::Values(
        Fanetips{"Empty", {}, {}},
        Fanetips{"FilesOnly", {{"a.txt", "a"}, {"b.txt", "b"}}, QStringLiteral("\nFiler: 2")},
        Fanetips{"FoldersOnly", {{"u/", ""}}, QStringLiteral("\nMapper: 1")},
        Fanetips{"Both", {{"a.txt", "a"}, {"u/", ""}, {"v/", ""}}, QStringLiteral("\nFiler: 1\nMapper: 2")}),
    [](const testing::TestParamInfo<Fanetips>& info) { return std::string(info.param.navn); });

TEST_F(frmBrisnaFanehodeTest, TheTooltipIsMadeOncePerVisitOfTheHead)
{
    frmBrisna& v = Start();
    zqCheckBox* hode = v.Faner().chkFaneA(0);
    emit hode->MouseMove(0, 0, 5, 5);
    // A text of the test's own shows whether the next move makes the tooltip anew; leaving the
    // head must bring that about.
    hode->setzqToolTip(QStringLiteral("uendret"));
    emit hode->MouseMove(0, 0, 6, 5);
    EXPECT_EQ(hode->zqToolTip(), QStringLiteral("uendret"));
    emit hode->MouseLeave();
    emit hode->MouseMove(0, 0, 5, 5);
    EXPECT_NE(hode->zqToolTip(), QStringLiteral("uendret"));
}

TEST_F(frmBrisnaFanehodeTest, TheRightButtonOnAHeadShowsTheTabsMenuForThatTab)
{
    frmBrisna& v = Start();
    v.Faner().FaneNy(1, {}, true, false);
    v.Faner().chkFaneA(0)->setValue(true);

    // Button 2 is the right one. The clicked tab is published in Tilstand although the first head
    // stays checked.
    emit v.Faner().chkFaneA(1)->MouseUp(2, 0, 5, 5);
    auto* meny = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(meny, nullptr);
    EXPECT_EQ(meny->objectName(), QStringLiteral("mnuLister"));
    EXPECT_EQ(Tilstand().AktivFane, 1);
    EXPECT_EQ(Tilstand().ListeType, QStringLiteral("søk"));
    EXPECT_TRUE(v.Faner().chkFaneA(0)->Value()) << "the head clicked is not made the active tab";
    meny->close();

    v.Faner().chkFaneA(1)->setForeColor(255);
    emit v.Faner().chkFaneA(1)->MouseUp(2, 0, 5, 5);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "not while the tab searches";
    emit v.Faner().chkFaneA(0)->MouseUp(1, 0, 5, 5);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the left button is the click";
}

TEST_F(frmBrisnaFanehodeTest, AHeadWithTheFocusTakesTheWheelAndTheCommands)
{
    frmBrisna& v = Start();
    // Both are set first, so that finding them false shows the focus took the wheel from the
    // button columns.
    v.Knappekolonnene().DriveRulling = true;
    v.Knappekolonnene().SpesRulling = true;
    emit v.Faner().chkFaneA(0)->GotFocus();
    EXPECT_EQ(Tilstand().Fokuskontroll, 2);
    EXPECT_TRUE(v.Faner().FaneRulling);
    EXPECT_FALSE(v.Knappekolonnene().DriveRulling);
    EXPECT_FALSE(v.Knappekolonnene().SpesRulling);
    emit v.Faner().chkFaneA(0)->LostFocus();
    EXPECT_FALSE(v.Faner().FaneRulling);
}

TEST_F(frmBrisnaFanehodeTest, FilesDroppedOnTheTabRowMakeASelectionTabBehindTheActiveOne)
{
    const QString mappe = root() + QStringLiteral("/slipp");
    const QStringList navn = {QStringLiteral("a.txt"), platform::DecodeFileName("bl\xe5.txt"),
                              QStringLiteral("c d.txt")};
    for (const QString& n : navn)
        filejob_tests::WriteTree(mappe, {{n, "x"}});
    frmBrisna& v = Start();
    auto* rad = v.findChild<zqShadeBox*>("shbFane2");
    ASSERT_TRUE(rad->acceptDrops());

    QMimeData tekst;
    tekst.setText(QStringLiteral("bare tekst"));
    int effekt = 1;
    emit rad->OLEDragDrop(&tekst, &effekt, 1, 0, 0, 0);
    EXPECT_EQ(v.Faner().AntallFaner(), 1) << "data without files opens nothing";

    QMimeData data;
    QStringList stier;
    for (const QString& n : navn)
        stier << mappe + u'/' + n;
    DragFiles::Add(data, stier);
    emit rad->OLEDragDrop(&data, &effekt, 1, 0, 0, 0);
    ASSERT_EQ(v.Faner().AntallFaner(), 2);
    EXPECT_EQ(v.Faner().ListeTag(1), QStringLiteral("utvalg"));
    EXPECT_EQ(Tilstand().AktivFane, 0);
    zqFileList* liste = v.Faner().lsvRapportA(1);
    ASSERT_EQ(liste->GetCount(), 3);
    // Rows count from 1, the path list from 0.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(liste->GetFile(r), stier[r - 1]);
}

} // namespace
