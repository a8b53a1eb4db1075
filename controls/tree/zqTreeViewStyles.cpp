#include "controls/tree/zqTreeView.h"

#include <QEvent>
#include <QPainter>
#include <utility>

namespace {

// The light look of the file manager: a pale blue selection and a paler lit node.
constexpr QRgb ExplorerSelection = qRgb(204, 232, 255);
constexpr QRgb ExplorerHot = qRgb(229, 243, 255);
// The classic lit node: the selection colour, faint.
constexpr int ClassicHotAlpha = 64;

} // namespace

void zqTreeView::setCheckBoxes(bool on)
{
    if (on == checkBoxes_)
        return;
    checkBoxes_ = on;
    for (QTreeWidgetItem* item : std::as_const(nodes_))
        applyCheckBox(item);
}

// A node gets an empty box while the switch is on; switched off, its box and mark go.
void zqTreeView::applyCheckBox(QTreeWidgetItem* item) const
{
    if (checkBoxes_) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    } else if (item->data(0, Qt::CheckStateRole).isValid()) {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setData(0, Qt::CheckStateRole, QVariant());
    }
}

void zqTreeView::setHotTracking(bool on)
{
    if (on == hotTracking_)
        return;
    hotTracking_ = on;
    hotKey_.clear();
    viewport()->update();
}

void zqTreeView::setFullRowSelect(bool on)
{
    if (on == fullRowSelect_)
        return;
    fullRowSelect_ = on;
    viewport()->update();
}

void zqTreeView::setSingleExpand(bool on)
{
    singleExpand_ = on;
}

void zqTreeView::setExplorerTheme(bool on)
{
    if (on == explorerTheme_)
        return;
    explorerTheme_ = on;
    viewport()->update();
}

void zqTreeView::setHotNode(QTreeWidgetItem* item)
{
    const QString key = keyOf(item);
    if (key == hotKey_)
        return;
    hotKey_ = key;
    viewport()->update();
}

bool zqTreeView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave && hotTracking_)
        setHotNode(nullptr);
    return QTreeWidget::viewportEvent(event);
}

// Closes the branch of the node selected before, up to the first node it shares with the new
// selection, and opens the new one.
void zqTreeView::expandSingle(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (!singleExpand_ || current == nullptr)
        return;
    const QString currentKey = keyOf(current);
    QStringList toClose;
    for (QTreeWidgetItem* above = previous; above != nullptr; above = above->parent()) {
        bool shared = false;
        for (QTreeWidgetItem* mine = current; mine != nullptr && !shared; mine = mine->parent())
            shared = mine == above;
        if (shared)
            break;
        toClose.append(keyOf(above));
    }
    // By key: each collapse and expansion reaches the tree, which may change the nodes.
    for (const QString& key : std::as_const(toClose))
        if (QTreeWidgetItem* item = node(key))
            item->setExpanded(false);
    if (QTreeWidgetItem* item = node(currentKey))
        item->setExpanded(true);
}

QStyleOptionViewItem zqTreeView::paintSwitchedRow(QPainter* painter, const QStyleOptionViewItem& option,
                                                  QTreeWidgetItem* item) const
{
    QStyleOptionViewItem row = option;
    if (item == nullptr)
        return row;
    // The light look keeps the caption's colour on its pale selection.
    if (explorerTheme_) {
        row.palette.setColor(QPalette::Highlight, QColor::fromRgb(ExplorerSelection));
        row.palette.setColor(QPalette::HighlightedText, row.palette.color(QPalette::Text));
    }
    const QRect area = fullRowSelect_ ? option.rect : bodyRect(item);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (selected && fullRowSelect_) {
        painter->fillRect(area, row.palette.color(QPalette::Highlight));
    } else if (!selected && hotTracking_ && keyOf(item) == hotKey_) {
        QColor hot = palette().color(QPalette::Highlight);
        hot.setAlpha(ClassicHotAlpha);
        painter->fillRect(area, explorerTheme_ ? QColor::fromRgb(ExplorerHot) : hot);
    }
    return row;
}
