// Selection and the questions the host asks of the rows: paths, texts, counts and sizes.

#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"

#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/WaitPointer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTreeView>
#include <algorithm>
#include <numeric>

namespace {

// Without a "/" lastIndexOf gives -1, so the cut starts at 0 and the whole text comes back; a path
// that ends in "/" gives an empty name.
QString NamePart(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// Keeps the closing "/", so this and NamePart add up to the path again: "/a/b.txt" splits into
// "/a/" and "b.txt".
QString FolderPart(const QString& path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

// Error 13: a size text that is no number.
constexpr int TypeMismatch = 13;

} // namespace

// The host counts rows from 1 and the model from 0, so callers check here first and then subtract
// 1. Row 0 is refused; a method that gives 0 a meaning must handle it before this check.
bool zqFileList::validRow(qint32 lIndex) const
{
    return lIndex >= 1 && lIndex <= model_->count();
}

int zqFileList::currentRow() const
{
    const QModelIndex current = report_->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Three outcomes: row 0 stands for the current row and gives an empty text when there is none, a
// valid row gives its path, and a number out of range gives no value. GetFile turns just the last
// case into "-1".
std::optional<QString> zqFileList::tagOf(qint32 lIndex) const
{
    if (lIndex == 0) {
        const int row = currentRow();
        return row < 0 ? QString() : model_->tag(row);
    }
    if (!validRow(lIndex))
        return std::nullopt;
    return model_->tag(lIndex - 1);
}

// The first row whose path begins with the text; paths compare with regard to case.
int zqFileList::findTag(const QString& start) const
{
    for (int row = 0; row < model_->count(); ++row) {
        // A prefix is enough: "/a/b" also finds "/a/bc.txt" if that row comes first, and an empty
        // text matches the first row.
        if (model_->tag(row).startsWith(start))
            return row;
    }
    return -1;
}

// The rows come back ascending and without duplicates. removeRows relies on both, as it steps
// through this list in parallel with the model's rows.
QList<int> zqFileList::selectedRows() const
{
    QList<int> rows;
    // The selection is a set of ranges in no promised order, and one row can lie in several of
    // them.
    for (const QItemSelectionRange& range : report_->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    }
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Selects the row and makes it the current one.
void zqFileList::selectRow(int row, bool ensureVisible)
{
    const QModelIndex index = model_->index(row, 0);
    // Select without Clear adds this row to those already marked.
    report_->selectionModel()->setCurrentIndex(index,
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (ensureVisible)
        hWnd()->scrollTo(index);
}

// ---- Selection -------------------------------------------------------------------------------

bool zqFileList::ListSelect(qint32 lIndex, bool bSelect, bool bEnsureVisible)
{
    if (!MultiSelect() || !validRow(lIndex))
        return false;
    // The mark alone: the current row stays where it is.
    const auto mark = bSelect ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    report_->selectionModel()->select(model_->index(lIndex - 1, 0), mark | QItemSelectionModel::Rows);
    if (bEnsureVisible)
        hWnd()->scrollTo(model_->index(lIndex - 1, 0));
    return true;
}

bool zqFileList::ListSelectAll(bool SelectReverse)
{
    if (!MultiSelect())
        return false;
    QApplication::setOverrideCursor(platform::BusyPointer());
    if (model_->count() > 0) {
        // With no rows the last index would be row -1, hence the check on the count. Column 0 is
        // enough for the range because the Rows flag widens it to whole rows.
        const QItemSelection all(model_->index(0, 0), model_->index(model_->count() - 1, 0));
        report_->selectionModel()->select(
            all, (SelectReverse ? QItemSelectionModel::Toggle : QItemSelectionModel::Select) |
                     QItemSelectionModel::Rows);
    }
    // Override cursors form a stack, so each one set must be restored; a return added between the
    // two calls would leave the busy pointer on.
    QApplication::restoreOverrideCursor();
    return true;
}

bool zqFileList::ListSelectClear()
{
    // The current row survives this, so GetSelectedIndex and row 0 in tagOf still answer with it.
    report_->selectionModel()->clearSelection();
    return true;
}

bool zqFileList::ListFind(const QString& sFile, bool bEnsureVisible)
{
    const int row = findTag(sFile);
    // If the first match has no name text the search fails; later matches are not tried.
    if (row < 0 || model_->text(row, 0).isEmpty())
        return false;
    selectRow(row, bEnsureVisible);
    return true;
}

bool zqFileList::IsSelected(qint32 lIndex) const
{
    return validRow(lIndex) && report_->selectionModel()->isRowSelected(lIndex - 1, {});
}

qint32 zqFileList::GetSelectedIndex() const
{
    // This is the current row, which need not be marked; no current row (-1) becomes 0.
    return currentRow() + 1;
}

// ---- Paths and texts -------------------------------------------------------------------------

QString zqFileList::GetFile(qint32 lIndex) const
{
    return tagOf(lIndex).value_or(QStringLiteral("-1"));
}

QString zqFileList::GetFileName(qint32 lIndex) const
{
    return NamePart(tagOf(lIndex).value_or(QString()));
}

QString zqFileList::GetFilePath(qint32 lIndex) const
{
    return FolderPart(tagOf(lIndex).value_or(QString()));
}

QString zqFileList::GetItem(qint32 Column, qint32 lIndex, bool ReturnFilenameWithPath) const
{
    // Unlike GetFile, row 0 does not mean the current row here and gives an empty text.
    if (Column < 0 || Column > 4 || !validRow(lIndex))
        return {};
    if (Column == 0 && ReturnFilenameWithPath)
        return model_->tag(lIndex - 1);
    return model_->text(lIndex - 1, Column);
}

qint32 zqFileList::GetFileIndex(const QString& sFile) const
{
    const int row = findTag(sFile);
    return row < 0 || model_->text(row, 0).isEmpty() ? 0 : row + 1;
}

// Names compare with regard to case, as the file system compares them.
bool zqFileList::ListItemExist(const QString& sFile) const
{
    for (int row = 0; row < model_->count(); ++row) {
        // The comparison uses the text shown in column 0, so a folder under its localized name is
        // found by that name and not by its name on disk.
        if (model_->text(row, 0) == sFile)
            return true;
    }
    return false;
}

qint32 zqFileList::HitTest(float x, float y) const
{
    // The host passes twips; fractions are cut off before the conversion to pixels.
    const QPoint at(platform::TwipsToPixels(int(x)), platform::TwipsToPixels(int(y)));
    const QModelIndex index = hWnd()->indexAt(at);
    return index.isValid() ? index.row() + 1 : 0;
}

qint32 zqFileList::GetHighlightItem() const
{
    return model_->dropHighlight() + 1;
}

// ---- Counts and sizes ------------------------------------------------------------------------

qint32 zqFileList::GetSelectedFilesString(QString& SelectedFiles) const
{
    for (const int row : selectedRows())
        SelectedFiles += model_->tag(row) + QChar(0);
    // A NUL closes each path and one more closes the list. Starting from an empty text, no
    // selection leaves length 1 and gives -1, while "/a" leaves length 4 and gives 1.
    SelectedFiles += QChar(0);
    return SelectedFiles.size() > 2 ? 1 : -1;
}

qint32 zqFileList::GetSelectedFilesCollection(QStringList& SelectedFiles, bool OnlyFilename) const
{
    SelectedFiles.clear();
    for (const int row : selectedRows())
        SelectedFiles.append(OnlyFilename ? NamePart(model_->tag(row)) : model_->tag(row));
    return SelectedFiles.isEmpty() ? -1 : 1;
}

// Include picks all rows (0), files (1) or folders (2); other values give -1. A listed folder uses
// the folder count kept by zFyllListe and removeRows, while a list filled by hand tells the two
// apart by their size text. The size total covers all rows whatever Include says.
qint32 zqFileList::GetCount(qint32 Include, QString* TotalFileSize, bool TotalFileSizeByte)
{
    const int rows = model_->count();
    qint32 count = -1;
    const auto sized = [&](bool withSize) {
        qint32 found = 0;
        for (int row = 0; row < rows; ++row)
            found += hasSizeText(row) == withSize ? 1 : 0;
        return found;
    };
    try {
        if (Include == 0)
            count = rows;
        else if (Include == 1)
            count = fillMode_ != 0 ? sized(true) : rows - antallMappeRader_;
        else if (Include == 2)
            count = fillMode_ != 0 ? sized(false) : antallMappeRader_;
        // The text is input as well as output: a single space passed in means that no total is
        // wanted.
        if (TotalFileSize != nullptr && *TotalFileSize != QLatin1String(" ")) {
            QList<int> all(rows);
            std::iota(all.begin(), all.end(), 0);
            *TotalFileSize = sizeTotal(all, TotalFileSizeByte);
        }
    } catch (const platform::VbError& error) {
        // The count is set before the total is added up, so a size text that is no number still
        // leaves a valid count, and the caller's text stays unchanged.
        zFeilLogg(QStringLiteral("General_GetCount"), error.number(), error.description(), false);
    }
    return count;
}

qint32 zqFileList::GetSelectedCount(QString* SelectedFileSize, bool TotalFileSizeByte)
{
    const QList<int> selected = selectedRows();
    try {
        if (SelectedFileSize != nullptr && *SelectedFileSize != QLatin1String(" "))
            *SelectedFileSize = sizeTotal(selected, TotalFileSizeByte);
    } catch (const platform::VbError& error) {
        zFeilLogg(QStringLiteral("General_GetSelectedCount"), error.number(), error.description(), true);
    }
    return qint32(selected.size());
}

// A row shows a size unless its size text is blank (a folder's).
bool zqFileList::hasSizeText(int row) const
{
    const zqFileListRow& facts = model_->row(row);
    // Bit 2 marks an own text in column 2 and goes before the HasSize fact. It also guards the
    // pointer: SetOwnText creates the array before it sets the bit.
    if ((facts.ownTexts & (1 << 2)) != 0)
        return !(*facts.own)[2].trimmed().isEmpty();
    return (facts.facts & zqFileListRow::HasSize) != 0;
}

// The size of the rows: a size the list made from a file counts with its bytes, a size text
// the host gave with the kilobytes it reads as; an empty one counts as nothing. Raises
// error 13 for a size text that is no number.
QString zqFileList::sizeTotal(const QList<int>& rows, bool inBytes) const
{
    double bytes = 0;
    for (const int row : rows) {
        const zqFileListRow& facts = model_->row(row);
        if ((facts.ownTexts & (1 << 2)) == 0) {
            // Folder rows of a listing lack HasSize and add nothing.
            bytes += (facts.facts & zqFileListRow::HasSize) != 0 ? double(facts.size) : 0.0;
            continue;
        }
        const std::optional<double> kilobytes = zqFileListTexts::Kilobytes((*facts.own)[2]);
        if (!kilobytes)
            throw platform::VbError(TypeMismatch);
        // A text read as 1.5 adds 1536 bytes.
        bytes += *kilobytes * 1024.0;
    }
    // Fractions are dropped once, after the sum: two rows of 0.3 kilobytes make 614.4 and give
    // 614, not twice 307.2 cut down separately.
    const auto whole = qint64(bytes);
    return inBytes ? QString::number(whole) : platform::FormatByteSize(whole);
}
