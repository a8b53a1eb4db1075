/*
 * Sends made-up drag events to the tree's viewport and checks what the tree accepts, highlights,
 * scrolls, opens and reports to its host. A test shows the tree, enters it and then moves over it,
 * because entering is reported to the host but the highlight comes with the first move. The answer
 * is read back from the event: its accepted flag and the drop action the tree left in it. The
 * fixture's clock is advanced by hand, so timers are tested to the millisecond. The last two tests
 * go the other way and try to drag a node out of the tree.
 */
#include "controls/tree/tests/zqTreeTestFixture.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {

// vol1/a/b, vol1/z and vol2/x; drags carry one file and offer copy and move.
class zqTreeDragDrop : public zqTreeTesting::TreeTest {
protected:
    void SetUp() override
    {
        zqTreeTesting::TreeTest::SetUp();
        folder("vol1/a/b");
        folder("vol1/z");
        folder("vol2/x");
        data.setUrls({QUrl::fromLocalFile(writeFile("fil.txt", "x"))});
    }

    void TearDown() override
    {
        // The application keeps the widget a drag entered until the drag leaves it.
        if (tree)
            leave();
        zqTreeTesting::TreeTest::TearDown();
    }

    // A shown tree with vol1 open, every drag-over it reports recorded.
    void showOpened()
    {
        // A tree the test has already made is kept, so that a mode set on it beforehand, such as
        // setOLEDropMode(0), still holds.
        if (!tree)
            makeTree();
        // The entry is written before hostEffect is applied, so it shows what the tree proposed
        // and not what the host chose. In the effect 1 is copy, 2 is move, 3 is both and 0 is no
        // drop.
        QObject::connect(tree.get(), &zqTree::OLEDragOver, tree.get(),
                         [this](const QMimeData*, qint32& effect, int button, int, float, float, int state) {
                             events << "OLEDragOver|" + QString::number(effect) + u'|' +
                                           QString::number(button) + u'|' + QString::number(state);
                             if (hostEffect >= 0)
                                 effect = hostEffect;
                         });
        showTree();
        tree->setGoToPath(vol1);
        // Whatever showing and opening the tree reported is dropped, so a test can compare the
        // whole list with what its drag caused.
        events.clear();
    }

    QPoint at(const QString& key) const { return onCaption(key); }

    // Sends one drag notification to the tree and tells whether it took the drop there.
    bool send(QDropEvent& event)
    {
        // sendEvent returns when the tree has handled the event, so the answer can be read from
        // the same object right after.
        QApplication::sendEvent(view().viewport(), &event);
        action = event.dropAction();
        return event.isAccepted();
    }
    // Has to come before over, drop and leave: QApplication hands those to the widget that the
    // last enter settled on.
    bool enter(QPoint where, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QDragEnterEvent event(where, actions, &data, buttons, Qt::NoModifier);
        return send(event);
    }
    bool over(QPoint where, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QDragMoveEvent event(where, actions, &data, buttons, Qt::NoModifier);
        return send(event);
    }
    bool drop(QPoint where)
    {
        // A drop happens as the button is released, so the event carries no pressed button.
        QDropEvent event(where, actions, &data, Qt::NoButton, Qt::NoModifier);
        return send(event);
    }
    void leave()
    {
        QDragLeaveEvent event;
        QApplication::sendEvent(view().viewport(), &event);
    }

    // The events hold just a pointer to this object, so it must outlive them; as a member it lasts
    // for the whole test.
    QMimeData data;
    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    Qt::DropAction action = Qt::IgnoreAction;
    // Zero is a real answer, refusing the drop, so "not set" has to be a negative number.
    qint32 hostEffect = -1; // what the host's handler sets, when not negative
};

} // namespace

TEST_F(zqTreeDragDrop, AFolderUnderTheDragIsHighlightedAndOffersCopy)
{
    showOpened();

    // Right of the caption, inside the node's row: the background, or the highlight.
    const QRect row = view().visualItemRect(node(vol1 + "/a"));
    // The smaller of the two widths keeps the point visible when the row is wider than the
    // viewport, and 20 pixels bring it in from the edge.
    const QPoint beside(std::min(row.right(), view().viewport()->width()) - 20, row.center().y());
    // Grabs the viewport anew at each call, so it gives the colour of that moment.
    const auto colourBeside = [&] { return view().viewport()->grab().toImage().pixelColor(beside); };
    const QColor plain = colourBeside();

    EXPECT_TRUE(enter(at(vol1 + "/a")));
    EXPECT_TRUE(tree->GetHighlightNode().isNull()) << "entering changes nothing yet";
    EXPECT_TRUE(over(at(vol1 + "/a")));
    EXPECT_EQ(action, Qt::CopyAction);
    EXPECT_EQ(tree->GetHighlightNode().Key, vol1 + "/a");
    EXPECT_EQ(colourBeside(), view().palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_NE(colourBeside(), plain);

    // The computer root takes no drop.
    EXPECT_FALSE(over(at("r1")));
    EXPECT_TRUE(tree->GetHighlightNode().isNull());

    // Nor does the space below the nodes, and the host hears nothing of it.
    EXPECT_FALSE(over(QPoint(40, view().viewport()->height() - 5)));
    EXPECT_TRUE(tree->GetHighlightNode().isNull());

    // The enter is reported with both effects and state 0, the move over a as copy with state 2,
    // and the move over the root as no drop, also with state 2. The fourth notification, below the
    // nodes, adds no entry.
    EXPECT_EQ(events, (QStringList{"OLEDragOver|3|1|0", "OLEDragOver|1|1|2", "OLEDragOver|0|1|2"}));
}

TEST_F(zqTreeDragDrop, TheHostDecidesTheEffect)
{
    showOpened();
    hostEffect = 2;
    enter(at(vol1 + "/z"));
    EXPECT_TRUE(over(at(vol1 + "/z")));
    EXPECT_EQ(action, Qt::MoveAction);

    // A refusal by the host differs from a place that takes no drop: here the node stays
    // highlighted, while over the root the highlight goes.
    hostEffect = 0;
    EXPECT_FALSE(over(at(vol1 + "/z")));
    EXPECT_EQ(tree->GetHighlightNode().Key, vol1 + "/z") << "the highlight is the tree's";
}

TEST_F(zqTreeDragDrop, LeavingTheTreeTakesTheHighlightAway)
{
    showOpened();
    enter(at(vol1 + "/a"));
    over(at(vol1 + "/a"));

    leave();
    EXPECT_TRUE(tree->GetHighlightNode().isNull());
    // Twice the second a closed folder needs, so a wait still running would have ended by now.
    clock.advance(2000);
    EXPECT_FALSE(node(vol1 + "/a")->isExpanded()) << "nothing opens once the drag left";
}

TEST_F(zqTreeDragDrop, RestingOnAClosedFolderOpensItAfterASecond)
{
    showOpened();
    enter(at(vol1 + "/a"));
    over(at(vol1 + "/a"));
    clock.advance(999);
    EXPECT_FALSE(node(vol1 + "/a")->isExpanded());
    clock.advance(1);
    EXPECT_TRUE(node(vol1 + "/a")->isExpanded());
    EXPECT_EQ(eventsNamed("Expand"), QStringList{"Expand|" + vol1 + "/a"});

    // Moving on to another node starts the wait again; moving within one does not.
    node(vol1 + "/a")->setExpanded(false);
    // Going to z first makes the return to a count as a new node, so its wait starts from zero.
    over(at(vol1 + "/z"));
    over(at(vol1 + "/a"));
    clock.advance(600);
    over(at(vol1 + "/z"));
    // Had the move to z not ended the wait on a, the folder would have opened 400 ms into this
    // second.
    clock.advance(1000);
    EXPECT_FALSE(node(vol1 + "/a")->isExpanded());
    over(at(vol1 + "/a"));
    clock.advance(600);
    // Five pixels along the same caption: the 600 ms already waited still count, and 400 more make
    // the second. A wait started again here would need 600 ms beyond that.
    over(at(vol1 + "/a") + QPoint(5, 0));
    clock.advance(400);
    EXPECT_TRUE(node(vol1 + "/a")->isExpanded());
}

TEST_F(zqTreeDragDrop, DraggingNearAnEdgeScrollsFiveStepsASecond)
{
    // Sixty rows overflow the viewport downwards and the caption of 200 letters sideways; without
    // overflow a scroll bar has no range and could not move.
    for (int i = 0; i < 60; ++i)
        folder(QStringLiteral("vol1/f%1").arg(i, 2, 10, QChar(u'0')));
    folder("vol1/" + QString(200, u'L'));
    showOpened();
    QScrollBar* vertical = view().verticalScrollBar();
    QScrollBar* horizontal = view().horizontalScrollBar();
    const int width = view().viewport()->width();
    const int height = view().viewport()->height();
    // The signs in down and right give the direction: -1 is up or left, 1 is down or right, and 0
    // means that bar must stand still.
    const struct {
        const char* name;
        QPoint at;
        Qt::MouseButtons buttons;
        int down;  // steps per tick
        int right; // steps per tick
    } cases[] = {
        {"top", {100, 10}, Qt::LeftButton, -1, 0},
        {"bottom", {100, height - 5}, Qt::LeftButton, 1, 0},
        {"left", {10, 100}, Qt::LeftButton, 0, -1},
        {"right", {width - 5, 100}, Qt::LeftButton, 0, 1},
        {"top left corner: the later edge wins", {10, 10}, Qt::LeftButton, 0, -1},
        {"middle", {100, 100}, Qt::LeftButton, 0, 0},
        {"no left button", {100, 10}, Qt::RightButton, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Room for five steps the way it scrolls.
        const auto startFor = [](const QScrollBar* bar, int steps) {
            // A bar that should not move starts halfway, where a step either way would show.
            return steps < 0 ? bar->maximum() : steps > 0 ? 0 : bar->maximum() / 2;
        };
        vertical->setValue(startFor(vertical, c.down));
        horizontal->setValue(startFor(horizontal, c.right));
        const int top = vertical->value();
        const int left = horizontal->value();
        enter(c.at, c.buttons);
        over(c.at, c.buttons);

        // One tick takes 200 ms: nothing at 199, one step at 200, and the 800 ms after that bring
        // four more, five steps in the second.
        clock.advance(199);
        EXPECT_EQ(vertical->value(), top);
        EXPECT_EQ(horizontal->value(), left);
        clock.advance(1);
        EXPECT_EQ(vertical->value(), top + c.down * vertical->singleStep());
        EXPECT_EQ(horizontal->value(), left + c.right * horizontal->singleStep());
        clock.advance(800);
        EXPECT_EQ(vertical->value(), top + 5 * c.down * vertical->singleStep());
        EXPECT_EQ(horizontal->value(), left + 5 * c.right * horizontal->singleStep());

        // Ends the scrolling before the next case; a timer still running would add five more steps
        // in the following second.
        leave();
        clock.advance(1000);
        EXPECT_EQ(vertical->value(), top + 5 * c.down * vertical->singleStep());
    }
}

TEST_F(zqTreeDragDrop, ADropIsTheHostsOnTheHighlightedNodeAndEndsTheHighlight)
{
    showOpened();
    QString target;
    QList<QUrl> dropped;
    QObject::connect(tree.get(), &zqTree::OLEDragDrop, tree.get(),
                     [&](const QMimeData* carried, qint32& effect, int, int, float, float) {
                         // Read inside the handler, while the drop is going on, because the
                         // highlight is gone once the drop has been handled.
                         target = tree->GetHighlightNode().Key;
                         dropped = carried->urls();
                         effect = 2;
                     });
    enter(at(vol1 + "/z"));
    over(at(vol1 + "/z"));

    EXPECT_TRUE(drop(at(vol1 + "/z")));
    EXPECT_EQ(action, Qt::MoveAction);
    EXPECT_EQ(target, vol1 + "/z");
    EXPECT_EQ(dropped, data.urls());
    EXPECT_TRUE(tree->GetHighlightNode().isNull());
}

TEST_F(zqTreeDragDrop, WithoutDropModeNothingCanBeDropped)
{
    makeTree().setOLEDropMode(0);
    showOpened();

    // Mode 0 turns dropping off for the viewport as a whole, so the host hears nothing, unlike
    // over the computer root, where a refused drop is still reported.
    EXPECT_FALSE(view().viewport()->acceptDrops());
    enter(at(vol1 + "/a"));
    EXPECT_FALSE(over(at(vol1 + "/a")));
    EXPECT_FALSE(drop(at(vol1 + "/a")));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(zqTreeDragDrop, DraggingANodeLetsTheHostFillTheDataAndTellsTheEnd)
{
    makeTree().setOLEDragMode(1);
    QStringList order;
    QList<QUrl> read;
    QObject::connect(tree.get(), &zqTree::OLEStartDrag, tree.get(), [&](QMimeData* started, qint32& allowed) {
        order << "OLEStartDrag|" + QString::number(allowed) + u'|' + tree->GetMouseDownNode().Key;
        // The file list is announced now and given only when a drop target reads it.
        started->setData("text/uri-list", QByteArray());
        // Two reads but a single OLESetData in the log: the second read gets what the host
        // supplied at the first.
        read = started->urls();
        read += started->urls();
        // QDrag::exec blocks in an event loop of its own, so the cancel is queued here to run
        // inside it; called directly it would find no drag to cancel.
        QTimer::singleShot(0, tree.get(), [] { QDrag::cancel(); });
    });
    QObject::connect(tree.get(), &zqTree::OLESetData, tree.get(), [&](QMimeData* asked, qint16& format) {
        order << "OLESetData|" + QString::number(format);
        asked->setUrls({QUrl::fromLocalFile(tree->GetMouseDownNode().Key)});
    });
    QObject::connect(tree.get(), &zqTree::OLECompleteDrag, tree.get(),
                     [&](qint32& effect) { order << "OLECompleteDrag|" + QString::number(effect); });
    showOpened();

    dragFrom(vol1 + "/a");

    // A cancelled drag still completes, with effect 0, and the mouse-down node is let go
    // afterwards.
    EXPECT_EQ(order, (QStringList{"OLEStartDrag|3|" + vol1 + "/a", "OLESetData|15", "OLECompleteDrag|0"}));
    EXPECT_EQ(read, (QList<QUrl>{QUrl::fromLocalFile(vol1 + "/a"), QUrl::fromLocalFile(vol1 + "/a")}));
    EXPECT_TRUE(tree->GetMouseDownNode().isNull());
}

TEST_F(zqTreeDragDrop, NodesAreNotDraggedWithoutDragMode)
{
    bool started = false;
    // No drag mode is set on this tree, so the same mouse movement as in the test above must not
    // begin a drag.
    makeTree();
    QObject::connect(tree.get(), &zqTree::OLEStartDrag, tree.get(),
                     [&](QMimeData*, qint32&) { started = true; });
    showOpened();

    dragFrom(vol1 + "/a");
    EXPECT_FALSE(started);
}
