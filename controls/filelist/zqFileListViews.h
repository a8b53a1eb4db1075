#pragma once

#include <QAbstractItemView>
#include <QHash>
#include <QLineEdit>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>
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

    // While the columns are fitted to their texts, rows of one column that show the same text
    // beside a picture of the same size (or none) take the same room: each such look is
    // measured once. A date, a size or a type repeats over many rows, and laying out a text
    // is the costly part of the fit.
    class SameLookMeasuredOnce {
    public:
        explicit SameLookMeasuredOnce(zqFileListLabelEditor& editor) : editor_(editor)
        {
            editor_.measured_.emplace();
        }
        ~SameLookMeasuredOnce() { editor_.measured_.reset(); }
        SameLookMeasuredOnce(const SameLookMeasuredOnce&) = delete;
        SameLookMeasuredOnce& operator=(const SameLookMeasuredOnce&) = delete;

    private:
        zqFileListLabelEditor& editor_;
    };

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!measured_)
            return QStyledItemDelegate::sizeHint(option, index);
        const QVariant picture = index.data(Qt::DecorationRole);
        const Look look{index.column(), index.data(Qt::DisplayRole).toString(),
                        picture.isNull() ? QSize()
                                         : picture.value<QPixmap>().deviceIndependentSize().toSize()};
        const auto known = measured_->constFind(look);
        if (known != measured_->cend())
            return *known;
        return *measured_->insert(look, QStyledItemDelegate::sizeHint(option, index));
    }

private:
    struct Look {
        int column;
        QString text;
        QSize picture;
        bool operator==(const Look&) const = default;
        friend size_t qHash(const Look& look, size_t seed = 0)
        {
            return qHashMulti(seed, look.column, look.text, look.picture.width(), look.picture.height());
        }
    };

    Starting starting_;
    Ended ended_;
    // The looks measured in the fit under way; none outside a fit.
    mutable std::optional<QHash<Look, QSize>> measured_;
};
