#include "platform/ui/NorwegianFileDetails.h"

#include <QFileSystemModel>
#include <QLocale>

namespace platform {

namespace {

// The file model's columns.
enum Column { SizeColumn = 1, DateColumn = 3 };

} // namespace

void NorwegianFileDetails::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto* files = qobject_cast<const QFileSystemModel*>(index.model());
    // A folder has no size; one whose details are not read yet shows nothing until they are.
    if (files == nullptr || option->text.isEmpty())
        return;
    const QLocale locale;
    if (index.column() == SizeColumn && !files->isDir(index))
        option->text = locale.formattedDataSize(files->size(index));
    else if (index.column() == DateColumn)
        option->text = locale.toString(files->lastModified(index), QLocale::ShortFormat);
}

} // namespace platform
