#pragma once

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <functional>
#include <utility>

// The list view of the file list, the report or the icon view. It hands the start of a
// drag of its rows to the control, which raises the drag events and runs the drag.
template <class View> class zqFileListView : public View {
public:
    zqFileListView(QWidget* parent, std::function<void()> dragRows)
        : View(parent), dragRows_(std::move(dragRows))
    {
    }

    // Opens the row's editor as a key would, through the delegate's question: a refused
    // edit opens nothing and is no failure.
    void editRow(const QModelIndex& index) { View::edit(index, QAbstractItemView::AllEditTriggers, nullptr); }

protected:
    void startDrag(Qt::DropActions) override { dragRows_(); }

private:
    std::function<void()> dragRows_;
};

// The editor of a row's name. The control is asked before an edit starts (it raises
// BeforeLabelEdit and may refuse) and is handed the new text when the edit is taken (it
// raises AfterLabelEdit and decides what the row shows).
class zqFileListLabelEditor : public QStyledItemDelegate {
public:
    using Starting = std::function<bool()>;
    using Ended = std::function<void(int row, const QString& text)>;

    zqFileListLabelEditor(QObject* parent, Starting starting, Ended ended)
        : QStyledItemDelegate(parent), starting_(std::move(starting)), ended_(std::move(ended))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        if (!starting_())
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        ended_(index.row(), line != nullptr ? line->text() : QString());
    }

private:
    Starting starting_;
    Ended ended_;
};
