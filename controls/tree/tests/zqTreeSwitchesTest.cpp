/*
 * Checks the tree's look and selection switches at two levels: the flags on the inner view and the
 * pixels it really paints. Switches set before the tree is shown are kept and reach the view when
 * it is shown, while those set later act at once. Colours are read from a grabbed picture of the
 * view at the edges of a row, outside the caption, since only a full-row selection or light
 * reaches there.
 */
#include "controls/tree/tests/zqTreeTestFixture.h"

#include <QImage>

namespace {

// Opaque colours, so they compare equal to a pixel read from the grabbed picture with no allowance
// for rounding.
constexpr QRgb ExplorerSelection = qRgb(204, 232, 255);
constexpr QRgb ExplorerHot = qRgb(229, 243, 255);

// vol1/a/b and vol1/z; vol2/x.
class zqTreeSwitches : public zqTreeTesting::TreeTest {
protected:
    void SetUp() override
    {
        zqTreeTesting::TreeTest::SetUp();
        folder("vol1/a/b");
        folder("vol1/z");
        folder("vol2/x");
    }

    // Grabbing paints the view as it is now, so a change shows without waiting for the next
    // repaint.
    QImage face() const { return view().viewport()->grab().toImage(); }

    // The colour at the left edge of a node's row, in the indentation before its picture.
    QRgb rowStart(const QString& key) const
    {
        const QRect row = view().visualItemRect(node(key));
        return face().pixel(1, row.center().y());
    }

    // The colour at the right edge of a node's row, beyond the column of the captions.
    QRgb rowEnd(const QString& key) const
    {
        const QRect row = view().visualItemRect(node(key));
        return face().pixel(view().viewport()->width() - 2, row.center().y());
    }

    void hover(const QString& key) { QTest::mouseMove(view().viewport(), onCaption(key)); }

    // An item has a box only while it holds a check state. An unchecked box still counts, since
    // its value is valid.
    bool hasCheckBox(const QString& key) const { return node(key)->data(0, Qt::CheckStateRole).isValid(); }
};

} // namespace

TEST_F(zqTreeSwitches, AllOffByDefaultAndTheTreeWindowIsTheView)
{
    zqTree& t = makeTree();
    EXPECT_FALSE(t.CheckBoxes());
    EXPECT_FALSE(t.HotTracking());
    EXPECT_FALSE(t.FullRowSelect());
    EXPECT_FALSE(t.SingleSel());
    EXPECT_FALSE(t.ExplorerStyle());
    EXPECT_EQ(t.hWnd(), &view());
}

// As the extract dialog sets them: hot tracking, full-row select and the light look.
TEST_F(zqTreeSwitches, SwitchesSetBeforeShowingTakeEffectFromTheFirstPaint)
{
    zqTree& t = makeTree();
    t.setHotTracking(true);
    t.setFullRowSelect(true);
    t.setExplorerStyle(true);
    // The setters were called but the view still has its defaults. Only showing the tree hands the
    // values over.
    EXPECT_FALSE(view().hotTracking()) << "applied before the tree was shown";
    EXPECT_FALSE(view().fullRowSelect());

    showTree();
    EXPECT_TRUE(view().hotTracking());
    EXPECT_TRUE(view().fullRowSelect());
    EXPECT_TRUE(view().explorerTheme());
    EXPECT_FALSE(view().checkBoxes());
    EXPECT_FALSE(view().singleExpand());

    t.setGoToPath(vol1 + "/a");
    ASSERT_EQ(t.Path(), vol1 + "/a");
    EXPECT_EQ(rowStart(vol1 + "/a"), ExplorerSelection) << "the selection spans the row";
    EXPECT_EQ(rowEnd(vol1 + "/a"), ExplorerSelection);
    // An unselected row keeps the plain background, which proves that the colour above belongs to
    // the selection and not to the look as a whole.
    EXPECT_EQ(rowStart(vol1 + "/z"), view().palette().color(QPalette::Base).rgb());
    EXPECT_FALSE(hasCheckBox(vol1 + "/a"));

    hover(vol1 + "/z");
    EXPECT_EQ(view().hotNode(), node(vol1 + "/z"));
    EXPECT_EQ(rowStart(vol1 + "/z"), ExplorerHot);
}

TEST_F(zqTreeSwitches, SwitchesChangedWhileShownTakeEffectAtOnce)
{
    zqTree& t = showTree();
    t.setGoToPath(vol1 + "/a");
    const QRgb base = view().palette().color(QPalette::Base).rgb();
    hover(vol1 + "/z");
    EXPECT_EQ(view().hotNode(), nullptr) << "nothing is lit while hot tracking is off";
    EXPECT_EQ(rowStart(vol1 + "/z"), base);

    t.setFullRowSelect(true);
    EXPECT_TRUE(view().fullRowSelect());
    EXPECT_NE(rowEnd(vol1 + "/a"), base);

    // Lit across the row while full-row select is on, to see it beside the caption.
    t.setHotTracking(true);
    // The pointer already rests on z from before hot tracking was on. It goes to vol1 first, so
    // that coming back is a real move.
    hover(vol1);
    hover(vol1 + "/z");
    EXPECT_EQ(view().hotNode(), node(vol1 + "/z"));
    const QRgb lit = rowStart(vol1 + "/z");
    EXPECT_NE(lit, base);
    EXPECT_NE(lit, view().palette().color(QPalette::Highlight).rgb()) << "faint, not the selection's colour";

    t.setHotTracking(false);
    // Switching off must put out the lit row at once, without waiting for the pointer to move.
    EXPECT_EQ(view().hotNode(), nullptr);
    EXPECT_EQ(rowStart(vol1 + "/z"), base);
    t.setFullRowSelect(false);
    EXPECT_FALSE(view().fullRowSelect());
}

TEST_F(zqTreeSwitches, FullRowSelectTakesAPressBesideTheCaption)
{
    zqTree& t = showTree();
    node(vol1)->setExpanded(true);
    // Presses four pixels from the right edge of the view at the height of the row, where no
    // caption reaches.
    const auto pressFarRight = [&](const QString& key) {
        const QRect row = view().visualItemRect(node(key));
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {},
                          QPoint(view().viewport()->width() - 4, row.center().y()));
    };
    pressFarRight(vol1 + "/z");
    EXPECT_EQ(t.Path(), vol1) << "a press beside the caption selects nothing";

    t.setFullRowSelect(true);
    pressFarRight(vol1 + "/z");
    EXPECT_EQ(t.Path(), vol1 + "/z");
}

TEST_F(zqTreeSwitches, CheckBoxesComeAndGoWithTheirMarks)
{
    zqTree& t = showTree();
    t.setCheckBoxes(true);
    ASSERT_TRUE(hasCheckBox(vol1));
    EXPECT_EQ(node(vol1)->checkState(0), Qt::Unchecked);
    node(vol1)->setCheckState(0, Qt::Checked);

    // The mark set above must survive this: making the boxes again would clear it.
    t.setCheckBoxes(true);
    EXPECT_EQ(node(vol1)->checkState(0), Qt::Checked) << "setting the value it has changes nothing";

    // Folders added while the boxes are on get one too.
    node(vol1)->setExpanded(true);
    node(vol1 + "/a")->setExpanded(true);
    EXPECT_TRUE(hasCheckBox(vol1 + "/a/b"));

    t.setCheckBoxes(false);
    EXPECT_FALSE(hasCheckBox(vol1));
    EXPECT_FALSE(hasCheckBox(vol1 + "/a/b"));
    // Taking the value away hides the box. The flag must go too, so that the item can no longer be
    // ticked by the user.
    EXPECT_FALSE(node(vol1)->flags().testFlag(Qt::ItemIsUserCheckable));

    t.setCheckBoxes(true);
    // Off and on again makes new boxes, so a host that needs the marks must save them before
    // switching off.
    EXPECT_EQ(node(vol1)->checkState(0), Qt::Unchecked) << "new boxes, without the old mark";
}

TEST_F(zqTreeSwitches, SingleSelOpensTheSelectedBranchAndClosesThePreviousOne)
{
    zqTree& t = showTree();
    t.setSingleSel(true);
    t.setGoToPath(vol1 + "/a");
    click(vol1 + "/a");
    EXPECT_TRUE(node(vol1 + "/a")->isExpanded());

    // Moving from vol1/a to vol2 leaves the old branch, so both a and vol1 close. The computer
    // root lies above both and stays open.
    t.setGoToPath(vol2);
    click(vol2);
    EXPECT_TRUE(node(vol2)->isExpanded());
    EXPECT_FALSE(node(vol1 + "/a")->isExpanded());
    EXPECT_FALSE(node(vol1)->isExpanded());
    EXPECT_TRUE(node("r1")->isExpanded()) << "the node both branches share stays open";

    t.setSingleSel(false);
    click(vol2 + "/x");
    EXPECT_TRUE(node(vol2)->isExpanded());
    // With the switch on, this click would have closed vol2 as the branch left behind.
    click(vol1);
    EXPECT_TRUE(node(vol2)->isExpanded()) << "switched off, nothing closes";
}
