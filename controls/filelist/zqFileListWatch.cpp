// The change watch of the file list: while AutoUpdate is on, a change notification on the
// folder is polled every 2 seconds; when it has fired, rows of entries that are gone are
// removed, entries the listing would show and that have no row yet are appended (only while
// the folder is small), and the rows of the visible page are compared with their files.

#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"
#include "controls/filelist/zqFileListWildcard.h"

#include "controls/KontrollTimer.h"
#include "platform/files/Attributes.h"
#include "platform/files/Paths.h"
#include "platform/text/VbError.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QSet>
#include <algorithm>

namespace {

// Where the current row stands once the rows (ascending) are gone: on the row that took its
// place, or on itself when it stays.
int PlaceAfterLeaving(int current, const QList<int>& rows)
{
    return current -
           int(std::count_if(rows.begin(), rows.end(), [current](int row) { return row < current; }));
}

// Makes the row current for the keyboard without marking it (the last row when it is past
// the end).
void KeepCurrentAt(QAbstractItemView* view, int place)
{
    const int count = view->model()->rowCount();
    if (place < 0 || count == 0)
        return;
    view->selectionModel()->setCurrentIndex(view->model()->index(std::min(place, count - 1), 0),
                                            QItemSelectionModel::NoUpdate);
}

} // namespace

void zqFileList::tmr1_Timer()
{
    if (!autoUpdate_)
        return;
    tmr1_->setInterval(2000);
    if (!endringsVarsel_.fired())
        return;
    // Files that only changed inside leave the folder's entries as they were: the row check
    // is enough, and a large folder is not read again for each write into one of its files.
    const bool namesChanged = endringsVarsel_.namesChanged();
    openNotification();
    if (fillMode_ != 0 || !namesChanged) {
        zSjekkListe();
        fitColumnsAfterWatch();
        return;
    }
    path_ = platform::WithTrailingSeparator(path_);
    std::vector<zqFileListEntry> entries;
    try {
        entries = ReadFolder(path_);
    } catch (const platform::VbError&) {
        // A folder that is gone has no entries left.
    }
    // The entries are compared with the rows, so that a file renamed, or one removed and
    // another added between two ticks, is seen as well as a change of their number.
    removeVanishedRows(entries);
    addNewEntries(entries);
    zSjekkListe();
    fitColumnsAfterWatch();
}

// A row the watch brought or changed may hold a longer text than the fitted columns took.
void zqFileList::fitColumnsAfterWatch()
{
    if (autoColumnWidth_)
        AutoColWidth();
}

// Rows whose file is gone: it is not among the folder's entries, nor found where the row's
// path says (a row the host added from another folder).
void zqFileList::removeVanishedRows(const std::vector<zqFileListEntry>& entries)
{
    QSet<QString> names;
    names.reserve(qsizetype(entries.size()));
    for (const zqFileListEntry& entry : entries)
        names.insert(entry.name);
    QList<int> gone;
    for (int row = 0; row < model_->count(); ++row) {
        const zqFileListRow& facts = model_->row(row);
        if ((facts.folder == path_ && names.contains(facts.name)) || zFinnes(facts.tag()))
            continue;
        gone.append(row);
    }
    if (gone.isEmpty())
        return;
    // A row the user never chose must not become marked because a marked one went away under
    // it (the next delete would take it): the marks go with their rows, and the keyboard goes
    // on from where the current row was.
    const int place = PlaceAfterLeaving(currentRow(), gone);
    removeRows(gone);
    KeepCurrentAt(hWnd(), place);
    ikonStart_ = 0;
}

// The entries the listing would show that have no row, as long as the folder is small: each
// is appended at the end of the list.
void zqFileList::addNewEntries(const std::vector<zqFileListEntry>& entries)
{
    if (zTellFiler(path_, entries).entries >= WatchAddLimit)
        return;
    QSet<QString> tags;
    for (int row = 0; row < model_->count(); ++row)
        tags.insert(model_->tag(row));
    const Shown shown = shownEntries(entries, PatternPieces(pattern_));
    for (const zqFileListEntry* folder : shown.folders) {
        if (!tags.contains(path_ + folder->name))
            zFyllListeEnkle(*folder, true);
    }
    for (const zqFileListEntry* file : shown.files) {
        if (!tags.contains(path_ + file->name))
            zFyllListeEnkle(*file, false);
    }
}

// One row for an entry found by the watch, built as the listing builds it.
void zqFileList::zFyllListeEnkle(const zqFileListEntry& entry, bool folder)
{
    if (model_->columnCount() == 0)
        return;
    model_->sorted = false;
    QHash<QString, quint32> types;
    std::vector<zqFileListRow> rows;
    rows.push_back(folder ? folderRow(entry) : fileRow(path_, entry, types));
    model_->appendRows(std::move(rows));
    if (folder) {
        // The folder rows are counted apart from the files, also those that came later.
        ++antallMappeRader_;
        showLocalizedName(model_->count() - 1, entry);
    }
    iconsAfterAdding(false);
}

// The icons after a row was added: none, the deferred pass for a long report, else at once
// (the whole pass, or only the new last row).
void zqFileList::iconsAfterAdding(bool wholePass)
{
    if (loadFileIcons_ <= 0) {
        tmr2_.stop();
        return;
    }
    if (view_ >= ReportView && model_->count() > iconLimit()) {
        ikonStart_ = 0;
        startDeferredIcons();
        return;
    }
    tmr2_.stop();
    if (wholePass)
        zFyllBildelister();
    else
        zFyllBildelisterEnkle(model_->tag(model_->count() - 1), 0);
}

// The rows of the visible page (all rows outside the report view) compared with their
// files: rows of files that are gone are removed, the others show their present size, date
// and attributes.
void zqFileList::zSjekkListe()
{
    const int count = model_->count();
    if (count == 0 || model_->isDriveList())
        return;
    int first = 0;
    int last = count - 1;
    if (view_ >= ReportView) {
        const int top = std::max(1, firstVisibleRow());
        if (top != count) {
            first = top - 1;
            last = std::min(count, top - 1 + GetVisibleCount()) - 1;
        }
    }
    for (int row = first; row <= last && row < model_->count();) {
        if (checkRow(row)) {
            ++row;
            continue;
        }
        const int place = PlaceAfterLeaving(currentRow(), {row});
        removeRows({row});
        KeepCurrentAt(hWnd(), place);
        --last;
    }
}

// False when the row's file is gone; otherwise its texts are brought up to date, and a change
// of its attributes gives it the colour and icon they call for.
bool zqFileList::checkRow(int row)
{
    const QString tag = model_->tag(row);
    std::optional<zqFileListEntry> entry = zFilInfo(tag);
    if (!entry)
        return false;
    const bool folder = zErMappe(tag);
    try {
        if (!folder && platform::HasArchiveMark(tag))
            entry->attributes |= platform::vbArchive;
    } catch (const platform::VbError& error) {
        if (error.number() != 52 && error.number() != 53 && error.number() != 76)
            zFeilLogg(QStringLiteral("General_zSjekkListe"), error.number(), error.description(), false);
    }
    const int decimals = zqFileListTexts::SizeDecimals(fileDecimals_);
    const bool sizeChanged =
        !folder && zqFileListTexts::SizeText(entry->size, decimals) != model_->text(row, 2);
    const bool dateChanged = zqFileListTexts::DateText(entry->modified) != model_->text(row, 3);
    const bool attributesChanged = zqFileListTexts::AttributeText(entry->attributes) != model_->text(row, 4);
    if (sizeChanged || dateChanged || attributesChanged)
        model_->setFacts(row, *entry, decimals, !folder);
    if (attributesChanged) {
        const bool hidden = (entry->attributes & platform::vbHidden) != 0;
        model_->setColour(row, hidden ? zqFileListHiddenColour : zqFileListBlack);
        zFyllBildelisterEnkle(tag, row + 1);
    }
    return true;
}
