/*
 * A tree widget whose nodes are found by string key: nodes_ maps a key to its item, and adding,
 * removing and rekeying change map and items together. Several steps hold a key instead of an item
 * pointer, since the handling of a signal may alter the tree in between. Mouse, key, drag and edit
 * events become signals, with the base class's own handling run before them, after them or not at
 * all. A caption edit goes from edit through commitData to closeEditor, which share editingKey_
 * and confirmedCaption_.
 */
#include "controls/tree/zqTreeView.h"

#include "controls/tree/zqTreeImages.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Collation.h"

#include <QCollatorSortKey>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <memory>
#include <optional>

namespace {

// Data kept on column 0 of each item, numbered from Qt::UserRole because Qt uses the lower roles
// itself. KeyRole must match the item's entry in nodes_; SortedRole marks a parent whose children
// are kept in order.
enum NodeRole : int {
    KeyRole = Qt::UserRole,
    TagRole,
    ImageRole,
    SelectedImageRole,
    SortedRole,
};

class NodeItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        if (const auto* node = dynamic_cast<const NodeItem*>(&other))
            return orderKey().compare(node->orderKey()) < 0;
        return platform::NorwegianOrder().compare(text(0), other.text(0)) < 0;
    }

    void setData(int column, int role, const QVariant& value) override
    {
        // Qt stores the display and edit roles of a tree item as one value, so a write to either
        // makes the cached sort key stale.
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
            orderKey_.reset();
        QTreeWidgetItem::setData(column, role, value);
    }

private:
    // Sorting a folder's subfolders compares each caption with many others: its collation
    // key is made once, until the caption changes.
    const QCollatorSortKey& orderKey() const
    {
        if (!orderKey_)
            orderKey_.emplace(platform::NorwegianOrder().sortKey(text(0)));
        return *orderKey_;
    }

    // Empty until the first comparison; mutable because operator< is const and fills it.
    mutable std::optional<QCollatorSortKey> orderKey_;
};

constexpr QRgb TreeLineColour = qRgb(128, 128, 128);
// Room the view leaves around a caption: between picture and text, and after the text.
constexpr int CaptionPadding = 10;

// Every second pixel of a horizontal or vertical line, as the platform's tree lines are drawn.
void DottedLine(QPainter& painter, QPoint from, QPoint to)
{
    // The line must run downwards or to the right, as the loop only counts up: from (5, 0) to (5,
    // 8) it draws at y = 0, 2, 4, 6 and 8.
    const QPoint step = from.x() == to.x() ? QPoint(0, 1) : QPoint(1, 0);
    for (QPoint at = from; at.x() <= to.x() && at.y() <= to.y(); at += 2 * step)
        painter.drawPoint(at);
}

} // namespace

zqTreeView::zqTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    // Long captions widen the column and the view scrolls sideways, as the platform's tree does.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // F2 asks for a caption edit; the tree decides whether it may start.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    // The view never sorts by itself here; the order of children comes from setSorted and
    // insertChild.
    setSortingEnabled(false);
    setAnimated(false);
    setUniformRowHeights(true);
    setIndentation(19);
    setIconSize(QSize(zqTreeImages::Size, zqTreeImages::Size));
    setRootIsDecorated(false);
    // MouseMove is raised for every move over the tree, a button held or not.
    setMouseTracking(true);
    connect(this, &QTreeWidget::currentItemChanged, this, &zqTreeView::expandSingle);
}

QTreeWidgetItem* zqTreeView::node(const QString& key) const
{
    return nodes_.value(key, nullptr);
}

// A key names one node in the whole tree, so a key already in use adds nothing and gives null. The
// same holds for addChild.
QTreeWidgetItem* zqTreeView::addRoot(const QString& key, const QString& text, const QString& image)
{
    if (nodes_.contains(key))
        return nullptr;
    QTreeWidgetItem* item = makeNode(key, text, image);
    addTopLevelItem(item);
    return item;
}

QTreeWidgetItem* zqTreeView::addChild(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                      const QString& image)
{
    if (parent == nullptr || nodes_.contains(key))
        return nullptr;
    QTreeWidgetItem* item = makeNode(key, text, image);
    insertChild(parent, item);
    return item;
}

// Builds an item and enters it in nodes_ before it hangs in the tree, so a caller must attach it
// without fail, or the map would point to an item nobody owns.
QTreeWidgetItem* zqTreeView::makeNode(const QString& key, const QString& text, const QString& image)
{
    auto item = std::make_unique<NodeItem>();
    setCaption(item.get(), text);
    item->setData(0, KeyRole, key);
    item->setData(0, ImageRole, image);
    // Tree items are not editable by default, and without this flag the view would refuse to open
    // a caption editor.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    nodes_.insert(key, item.get());
    updateIcon(item.get());
    applyCheckBox(item.get());
    return item.release(); // the caller hands it to its parent at once
}

// Under a parent marked by setSorted the scan stops at the first child that sorts after the new
// one: B goes to position 1 between A and C, and an equal caption goes behind those already there.
// Under other parents the child is appended.
void zqTreeView::insertChild(QTreeWidgetItem* parent, QTreeWidgetItem* child)
{
    int position = parent->childCount();
    if (parent->data(0, SortedRole).toBool()) {
        position = 0;
        while (position < parent->childCount() && !(*child < *parent->child(position)))
            ++position;
    }
    parent->insertChild(position, child);
}

// The order matters: the selection leaves the branch while its siblings can still be found, the
// keys are dropped while the children still hang below the item, and only then is the item taken
// out. Taking it passes ownership here, and the unique_ptr deletes it with its whole branch.
void zqTreeView::removeNode(const QString& key)
{
    QTreeWidgetItem* item = node(key);
    if (item == nullptr)
        return;
    moveSelectionOutOf(item);
    forgetBelow(item);
    QTreeWidgetItem* parent = item->parent();
    const std::unique_ptr<QTreeWidgetItem> removed(parent != nullptr
                                                       ? parent->takeChild(parent->indexOfChild(item))
                                                       : takeTopLevelItem(indexOfTopLevelItem(item)));
}

// Picks the next current node before a branch goes: the following sibling, else the one before,
// else the parent. A top-level node leaves no current node at all.
void zqTreeView::moveSelectionOutOf(QTreeWidgetItem* item)
{
    const QTreeWidgetItem* selected = currentItem();
    bool inBranch = false;
    // The walk starts at the selected node itself, so the item counts as part of its own branch.
    for (const QTreeWidgetItem* at = selected; at != nullptr && !inBranch; at = at->parent())
        inBranch = at == item;
    if (!inBranch)
        return;
    QTreeWidgetItem* parent = item->parent();
    if (parent == nullptr) {
        setCurrentItem(nullptr);
        return;
    }
    const int index = parent->indexOfChild(item);
    if (index + 1 < parent->childCount())
        setCurrentItem(parent->child(index + 1));
    else if (index > 0)
        setCurrentItem(parent->child(index - 1));
    else
        setCurrentItem(parent);
}

// Does nothing when the new key is taken, even by this same node. Only this node's key changes;
// the nodes below keep theirs, so a caller that renames a folder has to rekey them one by one.
void zqTreeView::setKey(QTreeWidgetItem* item, const QString& key)
{
    if (item == nullptr || nodes_.contains(key))
        return;
    nodes_.remove(keyOf(item));
    item->setData(0, KeyRole, key);
    nodes_.insert(key, item);
}

// Drops the item's own key as well as those of all nodes below it; a key left behind would lead
// node() to a deleted item.
void zqTreeView::forgetBelow(QTreeWidgetItem* item)
{
    nodes_.remove(keyOf(item));
    for (int i = 0; i < item->childCount(); ++i)
        forgetBelow(item->child(i));
}

void zqTreeView::clearNodes()
{
    // Emptied first, so that a lookup made while the items are being deleted finds nothing instead
    // of a dead pointer.
    nodes_.clear();
    clear();
}

QString zqTreeView::keyOf(const QTreeWidgetItem* item)
{
    return item != nullptr ? item->data(0, KeyRole).toString() : QString();
}

QString zqTreeView::tagOf(const QTreeWidgetItem* item)
{
    return item != nullptr ? item->data(0, TagRole).toString() : QString();
}

QString zqTreeView::imageOf(const QTreeWidgetItem* item)
{
    return item != nullptr ? item->data(0, ImageRole).toString() : QString();
}

QString zqTreeView::selectedImageOf(const QTreeWidgetItem* item)
{
    return item != nullptr ? item->data(0, SelectedImageRole).toString() : QString();
}

zqTreeNode zqTreeView::info(const QTreeWidgetItem* item)
{
    if (item == nullptr)
        return {};
    return {keyOf(item), item->text(0), tagOf(item), imageOf(item), item->isExpanded(), item->childCount()};
}

// The caption is the display form of the text and may differ from the name in the key, so paths
// are taken from the key. A new caption does not move the node among its siblings.
void zqTreeView::setCaption(QTreeWidgetItem* item, const QString& text)
{
    item->setText(0, platform::DisplayName(text));
}

void zqTreeView::setTag(QTreeWidgetItem* item, const QString& tag)
{
    item->setData(0, TagRole, tag);
}

void zqTreeView::setImage(QTreeWidgetItem* item, const QString& image)
{
    item->setData(0, ImageRole, image);
    updateIcon(item);
}

void zqTreeView::setSelectedImage(QTreeWidgetItem* item, const QString& image)
{
    item->setData(0, SelectedImageRole, image);
    updateIcon(item);
}

// Without an image list the image keys are still stored on the node, but its icon is left as it
// is.
void zqTreeView::updateIcon(QTreeWidgetItem* item)
{
    if (images_ != nullptr)
        item->setIcon(0, images_->icon(imageOf(item), selectedImageOf(item)));
}

// Sorts the direct children now and leaves the mark by which insertChild puts later ones in their
// place.
void zqTreeView::setSorted(QTreeWidgetItem* item)
{
    item->setData(0, SortedRole, true);
    item->sortChildren(0, Qt::AscendingOrder);
}

void zqTreeView::selectNode(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    // By key: an expansion's handling may change the tree under us.
    const QString key = keyOf(item);
    QStringList ancestors;
    for (const QTreeWidgetItem* above = item->parent(); above != nullptr; above = above->parent())
        ancestors.prepend(keyOf(above));
    // Outermost first, because opening a node may fill or change the levels below it. If an
    // ancestor has gone by its turn, the selection stays where it was.
    for (const QString& ancestorKey : ancestors) {
        QTreeWidgetItem* ancestor = node(ancestorKey);
        if (ancestor == nullptr)
            return;
        if (!ancestor->isExpanded())
            ancestor->setExpanded(true);
    }
    if (QTreeWidgetItem* selected = node(key))
        setCurrentItem(selected);
}

bool zqTreeView::editCaption(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return false;
    scrollToItem(item);
    // Through the tree's own question, so a refused edit starts no editor at all.
    edit(indexFromItem(item), AllEditTriggers, nullptr);
    return isEditingCaption();
}

// The editor is looked up through the key, so null comes back when no edit runs, and also when the
// node was removed or rekeyed during the edit.
QLineEdit* zqTreeView::captionEditor() const
{
    const QTreeWidgetItem* item = node(editingKey_);
    return item != nullptr ? qobject_cast<QLineEdit*>(indexWidget(indexFromItem(item))) : nullptr;
}

bool zqTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The view asks on every press and key whether an edit starts; only the requests that
    // would really open an editor are put to the tree.
    const bool opens = index.isValid() && !isEditingCaption() &&
                       (trigger == AllEditTriggers || (editTriggers() & trigger) != 0);
    if (!opens)
        return QTreeWidget::edit(index, trigger, event);
    QTreeWidgetItem* item = itemFromIndex(index);
    const QString key = keyOf(item);
    bool cancel = false;
    emit captionEditStarting(item, &cancel);
    // The handling of the signal may have removed or rebuilt the node, so the item is fetched
    // again and the index below is made from it rather than from the one passed in.
    item = node(key);
    if (cancel || item == nullptr)
        return false;
    // Set before the editor opens, so that captionEditor can find the node at once, and cleared
    // again below if no editor came.
    editingKey_ = key;
    confirmedCaption_.reset();
    if (QTreeWidget::edit(indexFromItem(item), trigger, event))
        return true;
    editingKey_.clear();
    return false;
}

void zqTreeView::commitData(QWidget* editor)
{
    // Not written to the node: the tree renames the folder first and sets the caption itself.
    if (const auto* line = qobject_cast<QLineEdit*>(editor))
        confirmedCaption_ = line->text();
}

// Qt calls commitData before this when an edit is confirmed and skips it on Escape, so a cancelled
// edit reports an empty text. A field confirmed while empty reports the same.
void zqTreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint)
{
    // Both fields are copied and cleared before the base call and the signal. A second close then
    // finds no key and reports nothing, and an edit started by the signal's handling keeps its own
    // state.
    const QString key = editingKey_;
    const QString text = confirmedCaption_.value_or(QString());
    editingKey_.clear();
    confirmedCaption_.reset();
    // NoHint replaces the hint passed in, so that Tab does not go on to edit another node.
    QTreeWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!key.isEmpty())
        emit captionEditEnded(key, text);
}

// Null clears the highlight, as it has an empty key. The key is kept, not the item, so a node
// removed during a drag leaves no dead pointer.
void zqTreeView::setDropHighlight(QTreeWidgetItem* item)
{
    const QString key = keyOf(item);
    if (key == dropHighlightKey_)
        return;
    dropHighlightKey_ = key;
    viewport()->update();
}

void zqTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    QTreeWidgetItem* item = itemFromIndex(index);
    // Drawn as selected on a copy of the options only; the real selection does not move during a
    // drag.
    if (!dropHighlightKey_.isEmpty() && keyOf(item) == dropHighlightKey_)
        row.state |= QStyle::State_Selected;
    QTreeWidget::drawRow(painter, paintSwitchedRow(painter, row, item), index);
}

// The base class is not called, so Qt starts no drag of its own; that is left to whoever handles
// the signal.
void zqTreeView::startDrag(Qt::DropActions)
{
    emit dragStarting();
}

void zqTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    emit dragMovedOver(event, 0);
    // Taken whatever the tree decided here, so that the moves that follow still reach it.
    event->accept();
}

// Passes 2 where the enter event passes 0. Nothing is accepted here, so the decision made on the
// event by the signal's handling stands.
void zqTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    emit dragMovedOver(event, 2);
}

void zqTreeView::dragLeaveEvent(QDragLeaveEvent*)
{
    emit dragLeft();
}

void zqTreeView::dropEvent(QDropEvent* event)
{
    emit dropped(event);
}

void zqTreeView::setTreeLines(bool on)
{
    treeLines_ = on;
    viewport()->update();
}

// The area of picture and caption: a text 60 pixels wide with a 16 pixel icon gives 16 + 60 + 10 =
// 86, and a check box 13 wide adds 13 + 5 for 104.
QRect zqTreeView::bodyRect(QTreeWidgetItem* item) const
{
    const QRect row = visualItemRect(item);
    int width = iconSize().width() + fontMetrics().horizontalAdvance(item->text(0)) + CaptionPadding;
    if (checkBoxes_)
        width += style()->pixelMetric(QStyle::PM_IndicatorWidth) + CaptionPadding / 2;
    return QRect(row.left(), row.top(), width, row.height());
}

bool zqTreeView::onNodeBody(QTreeWidgetItem* item, const QPoint& at) const
{
    // With full row selection only the height is tested, so a press at any x in the row counts.
    // QRect's bottom is the last row inside, hence the inclusive comparison.
    if (fullRowSelect_) {
        const QRect row = visualItemRect(item);
        return at.y() >= row.top() && at.y() <= row.bottom();
    }
    return bodyRect(item).contains(at);
}

void zqTreeView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(at);
    emit mousePressed(event, item);
    item = itemAt(at); // the press handling may have changed the tree
    // Read after the signal, so that a selection changed by its handling is the one restored
    // below.
    QTreeWidgetItem* before = currentItem();
    const bool onBody = item != nullptr && onNodeBody(item, at);
    const bool wasExpanded = item != nullptr && item->isExpanded();
    // Shift and Ctrl select nothing more in a tree of one selection; the view would
    // take a Ctrl press on the selected node for clearing its selection.
    QMouseEvent plain(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), Qt::NoModifier);
    QTreeWidget::mousePressEvent(&plain);
    if (onBody) {
        // The base class decides by its own hit area; where that leaves the node unselected, it is
        // selected here before nodePressed goes out.
        if (currentItem() != item)
            setCurrentItem(item);
        emit nodePressed(item);
        return;
    }
    // A press beside a node's caption selects nothing; one on its plus or minus only
    // opens or closes it.
    const bool toggled = item != nullptr && item->isExpanded() != wasExpanded;
    // After a toggle the current node is left alone, since closing a branch can move the selection
    // up to the closed node.
    if (!toggled && currentItem() != before)
        setCurrentItem(before);
}

void zqTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    emit mouseReleased(event);
}

void zqTreeView::mouseMoveEvent(QMouseEvent* event)
{
    if (hotTracking_)
        setHotNode(itemAt(event->position().toPoint()));
    emit mouseMoved(event);
    QTreeWidget::mouseMoveEvent(event);
}

void zqTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit mouseDoubleClicked(event);
    QTreeWidget::mouseDoubleClickEvent(event);
}

// A listener can swallow the key by setting handled, and the view then never sees it.
void zqTreeView::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    emit keyPressed(event, &handled);
    if (handled)
        return;
    // Taken after the signal, so only a move made by the view's own key handling raises
    // nodeSelectedByKey; keys that leave the current node unchanged raise nothing.
    const QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (currentItem() != nullptr && currentItem() != before)
        emit nodeSelectedByKey(currentItem());
}

void zqTreeView::keyReleaseEvent(QKeyEvent* event)
{
    emit keyReleased(event);
    QTreeWidget::keyReleaseEvent(event);
}

void zqTreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // Drawn before the base class's part, so that the plus and minus signs lie over the lines.
    if (treeLines_)
        drawTreeLines(painter, rect, index);
    QTreeWidget::drawBranches(painter, rect, index);
}

void zqTreeView::drawTreeLines(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    QTreeWidgetItem* item = itemFromIndex(index);
    const int indent = indentation();
    // A row without even one indent column, such as a top-level node's when roots are undecorated,
    // has no room for lines.
    if (item == nullptr || rect.width() < indent)
        return;
    painter->save();
    painter->setPen(QColor::fromRgb(TreeLineColour));
    const int middle = rect.top() + rect.height() / 2;
    // The node's own column: a line in from the left, up to the node above and down to the next sibling.
    int column = rect.right() + 1 - indent;
    // With an indent of 19 and a rect from x = 0 to 56, the node's column starts at 57 - 19 = 38
    // and its line runs at 38 + 9 = 47; the ancestors' columns follow at 19 and 0.
    const int centre = column + indent / 2;
    const auto hasNextSibling = [this](QTreeWidgetItem* node) {
        // A top-level node has no parent item, so its place is asked of the widget instead.
        const QTreeWidgetItem* parent = node->parent();
        return parent != nullptr ? parent->indexOfChild(node) < parent->childCount() - 1
                                 : indexOfTopLevelItem(node) < topLevelItemCount() - 1;
    };
    DottedLine(*painter, QPoint(centre, middle), QPoint(column + indent - 1, middle));
    // For a last sibling the line ends at the middle of the row, which makes the corner; otherwise
    // it runs on into the row below.
    DottedLine(*painter, QPoint(centre, rect.top()),
               QPoint(centre, hasNextSibling(item) ? rect.bottom() : middle));
    // The columns of its ancestors: a line through the row where an ancestor has a sibling below.
    for (QTreeWidgetItem* above = item->parent(); above != nullptr; above = above->parent()) {
        column -= indent;
        // There can be more ancestors than columns, as undecorated roots get none; the walk ends
        // at the left edge.
        if (column < rect.left())
            break;
        if (hasNextSibling(above))
            DottedLine(*painter, QPoint(column + indent / 2, rect.top()),
                       QPoint(column + indent / 2, rect.bottom()));
    }
    painter->restore();
}
