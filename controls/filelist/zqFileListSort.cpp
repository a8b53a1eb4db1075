// Sorting of the file list by a column, ascending or descending, with the arrow on the sorted
// column's header. While subfolders are listed, or the host fills the list by hand, folder
// rows stay above file rows, each group in the order of the column.

#include "controls/UpdatesLock.h"
#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"
#include "platform/files/ShellInfo.h"

#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace {

constexpr int Ascending = 0;
constexpr int Descending = 1;

} // namespace

// A click on a header sorts by its column: ascending, or descending when the same header
// was clicked into ascending order just before.
void zqFileList::headerClicked(int section)
{
    const zqFileListModel::Column& column = model_->columns().at(section);
    emit ColumnClick({section + 1, column.key, column.caption});
    const QString previous = forrigeKolonne_;
    forrigeKolonne_ = column.caption;
    int order = Ascending;
    if (previous == column.caption) {
        order = Descending;
        forrigeKolonne_.clear();
    }
    sortByHeader(section, order);
}

void zqFileList::sortByHeader(int column, int order)
{
    {
        const UpdatesLock freeze(this);
        ikonStart_ = 0;
        sortChosen_ = true;
        model_->sorted = true;
        model_->sortKey = column;
        model_->sortOrder = order;
        showSortArrow(column, order);
        const bool foldersFirst = keepsFoldersFirst();
        sortRows(foldersFirst && !model_->isDriveList());
        if (foldersFirst)
            model_->sorted = false;
    }
    zSjekkListe();
}

void zqFileList::SortColumn2(qint16 lColumnIndex, qint32 eDirection)
{
    if (lColumnIndex < 0 || lColumnIndex > 4)
        return;
    {
        const UpdatesLock freeze(this);
        ikonStart_ = 0;
        sortChosen_ = true;
        model_->sorted = true;
        model_->sortKey = lColumnIndex;
        const bool direction = eDirection == Ascending || eDirection == Descending;
        const bool foldersFirst = direction && keepsFoldersFirst();
        if (direction) {
            model_->sortOrder = eDirection;
            showSortArrow(lColumnIndex, eDirection);
        }
        sortRows(foldersFirst && !model_->isDriveList());
        if (foldersFirst)
            model_->sorted = false;
    }
    zSjekkListe();
}

// The older sort: without folders first, except that an ascending sort by name with the
// subfolders listed lists the folder anew, which puts its folders first by name.
void zqFileList::SortColumn(qint16 lColumnIndex, qint32 eDirection)
{
    if (lColumnIndex < 0 || lColumnIndex > 4)
        return;
    model_->sorted = true;
    model_->sortKey = lColumnIndex;
    if (eDirection == Ascending || eDirection == Descending) {
        model_->sortOrder = eDirection;
        showSortArrow(lColumnIndex, eDirection);
    }
    // Folders first by name is the listing's own order.
    sortChosen_ = !(eDirection == Ascending && lColumnIndex == 0 && showFolders_);
    if (!sortChosen_) {
        model_->sorted = false;
        zFyllListe();
        return;
    }
    sortRows(false);
}

bool zqFileList::keepsFoldersFirst() const
{
    return showFolders_ || fillMode_ == 1;
}

// The rows in the order of the sort column and order; with foldersFirst the folder rows
// (those of the folder type) come first, each group in that order. Selected rows stay
// selected and keep the colour they had.
void zqFileList::sortRows(bool foldersFirst)
{
    std::vector<int> order = model_->sortedOrder(model_->sortKey, model_->sortOrder == Descending);
    if (foldersFirst) {
        std::stable_partition(order.begin(), order.end(),
                              [this](int row) { return model_->text(row, 1) == platform::FolderTypeName(); });
    }
    model_->rearrange(order);
}

// Folders first in the present sort order. The rows that moved into the visible page get
// their icons from the deferred loading.
void zqFileList::zMapperForst()
{
    sortRows(true);
    ikonStart_ = 0;
    startDeferredIcons();
}

// The arrow of the sort order ("up" ascending, "down" descending) on one column's header.
void zqFileList::showSortArrow(int column, int order)
{
    QHeaderView* header = report_->header();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order == Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}
