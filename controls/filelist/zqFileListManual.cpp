// Rows the host adds, changes and removes by hand (the search and selection tabs fill their
// lists this way), in either fill mode.

#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"

#include "platform/files/Attributes.h"
#include "platform/files/ShellInfo.h"
#include "platform/text/VbError.h"

#include <QItemSelectionModel>
#include <QTreeView>
#include <algorithm>

namespace {

// The size text of a row without one: an empty text padded as sizes are.
const QString NoSize(16, u' ');

// The text colour of a row: the hidden colour for a hidden entry, else the host's colour.
QRgb RowColour(zqKontrollerFelles::OleColor colour, bool hidden)
{
    if (hidden)
        return zqFileListHiddenColour;
    return zqKontrollerFelles::OleToQColor(colour).rgb();
}

void SetOwnText(zqFileListRow& row, int column, const QString& text)
{
    if (!row.own)
        row.own = std::make_unique<std::array<QString, 5>>();
    (*row.own)[size_t(column)] = text;
    row.ownTexts |= quint8(1 << column);
}

} // namespace

void zqFileList::AddFile(const QString& sFile, qint32, bool AutoRefresh,
                         zqKontrollerFelles::OleColor lItemColor)
{
    try {
        std::optional<zqFileListEntry> entry;
        // A drive ("C:") is added without looking it up.
        if (sFile.size() > 2) {
            entry = zFilInfo(sFile);
            if (!entry)
                return;
        }
        model_->sorted = false;
        QHash<QString, quint32> types;
        zqFileListRow row =
            entry ? fileRow(sFile.left(sFile.lastIndexOf(u'/') + 1), *entry, types) : zqFileListRow{};
        row.setTag(sFile);
        if (!entry) {
            row.type = model_->typeIndex(typeText(sFile));
            SetOwnText(row, 2, NoSize);
            SetOwnText(row, 3, {});
            SetOwnText(row, 4, {});
        } else if (zErMappe(sFile)) {
            row.type = model_->typeIndex(platform::FolderTypeName());
            row.facts &= quint8(~(zqFileListRow::HasSize | zqFileListRow::ArchivePending));
            SetOwnText(row, 2, NoSize);
        }
        row.colour = RowColour(lItemColor, entry && (entry->attributes & platform::vbHidden) != 0);
        std::vector<zqFileListRow> rows;
        rows.push_back(std::move(row));
        model_->appendRows(std::move(rows));
        if (AutoRefresh)
            iconsAfterAdding(true);
    } catch (const platform::VbError& error) {
        if (error.number() != 53 && error.number() != 76)
            zFeilLogg(QStringLiteral("General_AddFile"), error.number(), error.description(), true);
    }
}

bool zqFileList::AddItem(const QString& sFilnavn, const QString& sEgen, const QString& sStorrelse,
                         const QString& sDato, const QString& sAttr, zqKontrollerFelles::OleColor lItemColor)
{
    model_->sorted = false;
    zqFileListRow row;
    row.setTag(sFilnavn);
    row.type = model_->typeIndex(sEgen);
    SetOwnText(row, 2, sStorrelse);
    SetOwnText(row, 3, sDato);
    SetOwnText(row, 4, sAttr);
    row.colour = RowColour(lItemColor, sAttr.contains(u'h'));
    std::vector<zqFileListRow> rows;
    rows.push_back(std::move(row));
    model_->appendRows(std::move(rows));
    return false;
}

void zqFileList::AddItems(qsizetype count, const std::function<FoundFile(qsizetype)>& file)
{
    model_->sorted = false;
    std::vector<zqFileListRow> rows;
    rows.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const FoundFile found = file(i);
        zqFileListRow row;
        row.setTag(found.path);
        // Files of one folder come together: they share one copy of its path.
        if (!rows.empty() && rows.back().folder == row.folder)
            row.folder = rows.back().folder;
        row.type = model_->typeIndex(found.type);
        row.size = found.size;
        row.modified = found.modified;
        row.attributes = quint8(found.attributes);
        row.setDecimals(found.decimals);
        row.facts |= quint8(zqFileListRow::HasSize | zqFileListRow::HasDate);
        row.colour = RowColour(0, (found.attributes & platform::vbHidden) != 0);
        rows.push_back(std::move(row));
    }
    model_->appendRows(std::move(rows));
}

bool zqFileList::ChangeItem(qint32 Column, qint32 lIndex, const QString& sText, const QString& sTAG)
{
    if (Column < 0 || Column > 4 || !validRow(lIndex))
        return false;
    if (Column == 0) {
        if (sTAG.isEmpty())
            return false;
        model_->setTag(lIndex - 1, sTAG);
    }
    model_->setText(lIndex - 1, Column, sText);
    return true;
}

void zqFileList::Clear()
{
    model_->clearRows();
}

void zqFileList::RemoveFile(qint32 lIndex, bool SelectNextFile)
{
    if (!validRow(lIndex))
        return;
    const int position = removeRows({lIndex - 1});
    if (SelectNextFile)
        selectAfterRemoving(position);
}

void zqFileList::RemoveSelectedFiles()
{
    const QList<int> selected = selectedRows();
    if (selected.isEmpty())
        return;
    selectAfterRemoving(removeRows(selected));
    ikonStart_ = 0;
}

// Walked from the last row: the first selected row removed gives the position to select,
// each further selected one moves it up by one, so that the row after the last removed
// block is selected.
int zqFileList::removeRows(const QList<int>& rows)
{
    // A listed folder's rows count apart from its files: a folder row that goes leaves the
    // files' count as it was.
    if (fillMode_ == 0 && !model_->isDriveList()) {
        const auto folders =
            std::count_if(rows.begin(), rows.end(), [this](int row) { return isFolderRow(row); });
        antallMappeRader_ = std::max(0, antallMappeRader_ - qint32(folders));
    }
    std::vector<bool> selected(size_t(model_->count()), false);
    for (const int row : selectedRows())
        selected[size_t(row)] = true;
    int position = 0;
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (selected[size_t(*row)])
            position = position == 0 ? *row + 1 : position - 1;
    }
    if (rows.size() == 1) {
        model_->removeRowAt(rows.first());
        return position;
    }
    std::vector<int> kept;
    kept.reserve(size_t(model_->count() - rows.size()));
    qsizetype next = 0;
    for (int row = 0; row < model_->count(); ++row) {
        if (next < rows.size() && rows[next] == row)
            ++next;
        else
            kept.push_back(row);
    }
    model_->rearrange(kept);
    return position;
}

void zqFileList::selectAfterRemoving(int position)
{
    if (position <= 0 || model_->count() == 0)
        return;
    selectRow(std::min(position, model_->count()) - 1, false);
}

zqKontrollerFelles::RgbColor zqFileList::ItemColor(qint32 lIndex) const
{
    if (!validRow(lIndex))
        return 0;
    return GdiPaint::FromQColor(model_->colour(lIndex - 1));
}

void zqFileList::setItemColor(qint32 lIndex, zqKontrollerFelles::OleColor colour)
{
    if (validRow(lIndex))
        model_->setColour(lIndex - 1, RowColour(colour, false));
}
