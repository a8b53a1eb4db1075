#pragma once

#include <QString>
#include <QTreeWidget>
#include <optional>

class QLineEdit;
class zqTreeImages;

// A node of the folder tree as the tree's events and queries hand it out: a copy, so a
// host may keep it after the node is gone.
struct zqTreeNode {
    QString Key;
    QString Text;
    QString Tag;
    QString Image;
    bool Expanded = false;
    int Children = 0;

    bool isNull() const { return Key.isEmpty(); }
};

// The folder tree's inner tree view (`tvwDir`): one column of nodes, each found again by
// its unique key, carrying a tag and an image and a selected image from the tree's image
// list by key. It reports the user's mouse presses, releases and key presses around its
// own handling, so that the tree can raise its events in the order its hosts rely on, and
// it tells a node click (by mouse, or a selection moved by the keyboard) apart from a
// selection made in code, which is never a click. Caption edits and drags are reported to
// the tree, which decides them: the view itself renames, moves and drops nothing.
class zqTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit zqTreeView(QWidget* parent);
    using QTreeWidget::edit;

    void setImageList(const zqTreeImages* images) { images_ = images; }

    // The nodes collection. Adding under a key that is present, or under a missing
    // parent, adds nothing and gives nullptr.
    QTreeWidgetItem* node(const QString& key) const;
    QTreeWidgetItem* addRoot(const QString& key, const QString& text, const QString& image);
    QTreeWidgetItem* addChild(QTreeWidgetItem* parent, const QString& key, const QString& text,
                              const QString& image);
    // Removes the node and everything below it; an unknown key removes nothing. When the
    // selection was in the branch, it moves to the node's next sibling, else its previous
    // one, else its parent.
    void removeNode(const QString& key);
    // Files the node under another key; the keys of its children stay as they are.
    void setKey(QTreeWidgetItem* item, const QString& key);
    void clearNodes();
    int nodeCount() const { return int(nodes_.size()); }

    static QString keyOf(const QTreeWidgetItem* item);
    static QString tagOf(const QTreeWidgetItem* item);
    static QString imageOf(const QTreeWidgetItem* item);
    static QString selectedImageOf(const QTreeWidgetItem* item);
    static zqTreeNode info(const QTreeWidgetItem* item);
    zqTreeNode info(const QString& key) const { return info(node(key)); }
    // The caption shown for a text that may be a file name: bytes that are not UTF-8 show
    // as U+FFFD. The node's key keeps the exact name.
    static void setCaption(QTreeWidgetItem* item, const QString& text);
    static void setTag(QTreeWidgetItem* item, const QString& tag);
    void setImage(QTreeWidgetItem* item, const QString& image);
    void setSelectedImage(QTreeWidgetItem* item, const QString& image);
    // The node keeps its children in caption order from now on, the ones it has included.
    void setSorted(QTreeWidgetItem* item);

    // The selected node, or nullptr.
    QTreeWidgetItem* selectedNode() const { return currentItem(); }
    QString selectedKey() const { return keyOf(currentItem()); }
    // Selects a node in code, expanding its collapsed ancestors from the top down first (each
    // expansion reaches the tree's expand handling). Not a node click.
    void selectNode(QTreeWidgetItem* item);

    // Starts editing the node's caption; false when the edit was refused or could not start.
    bool editCaption(QTreeWidgetItem* item);
    bool isEditingCaption() const { return state() == EditingState; }
    // The editor of the caption being edited, or nullptr.
    QLineEdit* captionEditor() const;

    // The node drawn as the drop target while something is dragged over the tree.
    QTreeWidgetItem* dropHighlight() const { return node(dropHighlightKey_); }
    void setDropHighlight(QTreeWidgetItem* item);

    // Dotted lines joining the nodes, and lines at the root level.
    void setTreeLines(bool on);
    bool treeLines() const { return treeLines_; }

    // The look-and-behaviour switches of the tree window, all off at first (zqTreeViewStyles.cpp).
    // A switch set to the value it has changes nothing.
    // A check box before every node; switched off, the boxes and their marks are dropped.
    void setCheckBoxes(bool on);
    bool checkBoxes() const { return checkBoxes_; }
    // The node under the pointer is lit.
    void setHotTracking(bool on);
    bool hotTracking() const { return hotTracking_; }
    // The selection and the lit node span the whole row, and a press anywhere on a row is on its node.
    void setFullRowSelect(bool on);
    bool fullRowSelect() const { return fullRowSelect_; }
    // Selecting a node opens it and closes the branch of the node selected before.
    void setSingleExpand(bool on);
    bool singleExpand() const { return singleExpand_; }
    // The file manager's light look: pale blue selection and lit node, the captions in their own colour.
    void setExplorerTheme(bool on);
    bool explorerTheme() const { return explorerTheme_; }
    // The node lit under the pointer, or nullptr.
    QTreeWidgetItem* hotNode() const { return hotTracking_ ? node(hotKey_) : nullptr; }

signals:
    // Before the view handles the press; `item` is the node under the pointer, or nullptr.
    void mousePressed(QMouseEvent* event, QTreeWidgetItem* item);
    // A press that landed on a node's picture or caption, after the view selected it.
    void nodePressed(QTreeWidgetItem* item);
    // After the view handled the release.
    void mouseReleased(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseDoubleClicked(QMouseEvent* event);
    // Before the view handles the key; setting *handled keeps the key from the view.
    void keyPressed(QKeyEvent* event, bool* handled);
    void keyReleased(QKeyEvent* event);
    // The keyboard moved the selection to this node.
    void nodeSelectedByKey(QTreeWidgetItem* item);
    // A caption edit is about to start; setting *cancel refuses it.
    void captionEditStarting(QTreeWidgetItem* item, bool* cancel);
    // A caption edit ended: the text the user confirmed, or an empty text when it was
    // abandoned with Esc. The caption itself is left for the receiver to set.
    void captionEditEnded(const QString& key, const QString& text);
    // The user started dragging a node.
    void dragStarting();
    // A drag entered the view (state 0) or moved over it (state 2). The receiver accepts or
    // ignores the event with the drop action it chose.
    void dragMovedOver(QDragMoveEvent* event, int state);
    void dragLeft();
    void dropped(QDropEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QTreeWidgetItem* makeNode(const QString& key, const QString& text, const QString& image);
    void insertChild(QTreeWidgetItem* parent, QTreeWidgetItem* child);
    void forgetBelow(QTreeWidgetItem* item);
    void moveSelectionOutOf(QTreeWidgetItem* item);
    void updateIcon(QTreeWidgetItem* item);
    bool onNodeBody(QTreeWidgetItem* item, const QPoint& at) const;
    // The node's picture and caption.
    QRect bodyRect(QTreeWidgetItem* item) const;
    void setHotNode(QTreeWidgetItem* item);
    void applyCheckBox(QTreeWidgetItem* item) const;
    void expandSingle(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    // Paints the selection and the lit node the switches ask for under the row; the row
    // then drawn selected or not.
    QStyleOptionViewItem paintSwitchedRow(QPainter* painter, const QStyleOptionViewItem& option,
                                          QTreeWidgetItem* item) const;
    void drawTreeLines(QPainter* painter, const QRect& rect, const QModelIndex& index) const;

    QHash<QString, QTreeWidgetItem*> nodes_;
    const zqTreeImages* images_ = nullptr;
    bool treeLines_ = false;
    bool checkBoxes_ = false;
    bool hotTracking_ = false;
    bool fullRowSelect_ = false;
    bool singleExpand_ = false;
    bool explorerTheme_ = false;
    QString hotKey_;
    QString dropHighlightKey_;
    // The caption edit under way: its node, and the text once the user confirmed it.
    QString editingKey_;
    std::optional<QString> confirmedCaption_;
};
