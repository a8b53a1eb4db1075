// The automatic filling of the file list: a folder's entries through the pieces of the
// pattern, the hidden and system rules and the thumbnail-cache rule, subfolders first when
// asked, and the path and file routines the other parts of the control use.

#include "controls/UpdatesLock.h"
#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"
#include "controls/filelist/zqFileListWildcard.h"

#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"
#include "platform/files/ShellInfo.h"
#include "platform/files/Volumes.h"
#include "platform/text/VbError.h"

#include <QHeaderView>
#include <QTreeView>
#include <algorithm>
#include <sys/stat.h>

namespace {

// Folder names the shell shows by a localized name.
const QStringList LocalizedFolderNames = {
    QStringLiteral("recycled"),    QStringLiteral("$recycle.bin"), QStringLiteral("papirkurv"),
    QStringLiteral("users"),       QStringLiteral("searches"),     QStringLiteral("fonts"),
    QStringLiteral("music"),       QStringLiteral("desktop"),      QStringLiteral("documents"),
    QStringLiteral("pictures"),    QStringLiteral("favorites"),    QStringLiteral("recent"),
    QStringLiteral("contacts"),    QStringLiteral("downloads"),    QStringLiteral("links"),
    QStringLiteral("saved games"), QStringLiteral("videos")};

// The entry of a name whose status is read (a link's target's, where the target is there).
zqFileListEntry EntryOf(const QString& name, const struct stat& status, bool link)
{
    zqFileListEntry entry;
    entry.name = name;
    entry.size = S_ISDIR(status.st_mode) ? 0 : qint64(status.st_size);
    entry.modified = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
    entry.attributes = platform::StatusAttributes(name, status);
    entry.link = link;
    return entry;
}

// The status of a path; nothing when it is not there or cannot be looked at.
std::optional<struct stat> StatusOf(const QString& path, bool followLinks)
{
    try {
        return platform::PathStatus(path, followLinks);
    } catch (const platform::VbError&) {
        return std::nullopt;
    }
}

bool IsFolder(const zqFileListEntry& entry)
{
    return (entry.attributes & platform::vbDirectory) != 0;
}

} // namespace

// The entries of a folder in the order the file system hands them out: by name, without
// regard to case. A folder that cannot be read gives none; a missing one raises error 76.
// Each entry keeps the exact bytes of its name (PathCodec), whatever they are.
std::vector<zqFileListEntry> zqFileList::ReadFolder(const QString& folder)
{
    if (!platform::IsFolderPath(folder))
        throw platform::VbError(76);
    QList<platform::FolderEntryStatus> found;
    try {
        found = platform::ReadFolderStatus(folder);
    } catch (const platform::VbError&) {
        // Not readable: nothing to list.
    }
    std::vector<zqFileListEntry> entries;
    entries.reserve(size_t(found.size()));
    for (const platform::FolderEntryStatus& entry : found)
        entries.push_back(EntryOf(entry.name, entry.status, entry.link));
    std::sort(entries.begin(), entries.end(), [](const zqFileListEntry& a, const zqFileListEntry& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

// The pieces of the pattern: every piece before a ";", then the rest after the last one;
// empty pieces stay (they match nothing); an empty pattern is "*.*".
QList<zqFileListWildcard> zqFileList::PatternPieces(const QString& pattern)
{
    QList<zqFileListWildcard> pieces;
    for (const QString& piece : pattern.isEmpty() ? QStringList{QStringLiteral("*.*")} : pattern.split(u';'))
        pieces.append(zqFileListWildcard(piece));
    return pieces;
}

bool zqFileList::isEntryVisible(int attributes) const
{
    if ((attributes & platform::vbSystem) != 0)
        return showSystem_;
    return (attributes & platform::vbHidden) == 0 || showHidden_;
}

void zqFileList::zFyllListe()
{
    if (model_->columnCount() == 0)
        return;
    if (fillMode_ != 0) {
        hWnd()->viewport()->update();
        return;
    }
    if (path_ == QLatin1String("r1")) {
        AddAllDrives();
        return;
    }
    const UpdatesLock freeze(this);
    const bool wasSorted = model_->sorted;
    const int sortKey = model_->sortKey;
    model_->sorted = false;
    model_->clearRows();
    path_ = platform::WithTrailingSeparator(path_);
    ikonStart_ = 0;
    // Folders first by name is the order the listing gives by itself.
    if (showFolders_ && sortKey == 0 && !sortChosen_)
        showSortArrow(0, 0);
    bool listed = false;
    try {
        sisteTelling_ = {};
        const std::vector<zqFileListEntry> entries = ReadFolder(path_);
        sisteTelling_ = zTellFiler(path_, entries);
        const Shown shown = shownEntries(entries, PatternPieces(pattern_));
        antallMappeRader_ = showFolders_ ? zFindSubFolders(shown.folders) : 0;
        model_->appendRows(zFilRader(shown.files));
        zLastIkoner();
        if (autoColumnWidth_)
            AutoColWidth();
        listed = true;
    } catch (const platform::VbError& error) {
        if (error.number() != 68 && error.number() != 76 && error.number() != 380)
            zFeilLogg(QStringLiteral("General_zFyllListe"), error.number(), error.description(), true);
    } catch (const std::bad_alloc&) {
        zFeilLogg(QStringLiteral("General_zFyllListe"), OutOfMemory,
                  platform::VbError::standardText(OutOfMemory), true);
    }
    if (!listed) {
        // The next listing sorts as this one would have.
        model_->sorted = wasSorted;
        return;
    }
    restoreSort(wasSorted, sortKey);
    hWnd()->viewport()->update();
    if (model_->count() > 1)
        selectFirstRow();
}

// The rows follow the order chosen before, under the arrow that stayed on its column: a list
// sorted by date is sorted again as a click on the date header sorts it (the host sees the
// ColumnClick), in the direction it had; any other by its column, the folders first while
// they are listed. The sorted flag itself goes off while folders are kept first, so it alone
// would leave the rows in name order.
void zqFileList::restoreSort(bool sorted, int sortKey)
{
    model_->sorted = sorted;
    if (sortKey == 3) {
        const zqFileListModel::Column& column = model_->columns().at(3);
        emit ColumnClick({4, column.key, column.caption});
        sortByHeader(3, model_->sortOrder);
    } else if (sortChosen_) {
        sortRows(keepsFoldersFirst());
    }
}

// For each piece in order the entries it matches that no earlier piece took: the subfolders
// when they are listed, and the files but the thumbnail-cache files when those are hidden.
zqFileList::Shown zqFileList::shownEntries(const std::vector<zqFileListEntry>& entries,
                                           const QList<zqFileListWildcard>& pieces) const
{
    Shown shown;
    std::vector<bool> taken(entries.size(), false);
    for (const zqFileListWildcard& piece : pieces) {
        for (size_t i = 0; i < entries.size(); ++i) {
            const zqFileListEntry& entry = entries[i];
            if (taken[i] || !isEntryVisible(entry.attributes) || !piece.matches(entry.name))
                continue;
            const bool folder = IsFolder(entry);
            if (folder ? !showFolders_
                       : hideZOLKfiles_ && zFinnFilendelsen(entry.name) == QLatin1String("ZOLK"))
                continue;
            taken[i] = true;
            (folder ? shown.folders : shown.files).push_back(&entry);
        }
    }
    return shown;
}

std::vector<zqFileListRow> zqFileList::zFilRader(const std::vector<const zqFileListEntry*>& files)
{
    std::vector<zqFileListRow> rows;
    rows.reserve(files.size());
    QHash<QString, quint32> types;
    for (const zqFileListEntry* entry : files)
        rows.push_back(fileRow(path_, *entry, types));
    return rows;
}

zqFileListRow zqFileList::fileRow(const QString& folder, const zqFileListEntry& entry,
                                  QHash<QString, quint32>& types)
{
    zqFileListRow row;
    row.folder = folder;
    row.name = entry.name;
    row.size = entry.size;
    row.modified = entry.modified;
    row.attributes = quint8(entry.attributes);
    row.facts = zqFileListRow::HasSize | zqFileListRow::HasDate | zqFileListRow::ArchivePending |
                (entry.link ? zqFileListRow::IsLink : 0);
    row.setDecimals(zqFileListTexts::SizeDecimals(fileDecimals_));
    row.colour = (entry.attributes & platform::vbHidden) != 0 ? zqFileListHiddenColour : zqFileListBlack;
    // One type text per extension; with the shell's type names the name of a file without
    // an extension is asked on its own.
    const QString extension = zFinnFilendelsen(entry.name);
    const QString typeKey = extension.isEmpty() ? u'/' + entry.name : extension;
    auto known = types.constFind(typeKey);
    if (known == types.constEnd())
        known = types.insert(typeKey, model_->typeIndex(typeText(folder + entry.name)));
    row.type = *known;
    return row;
}

// The type column of a file: its extension, or the shell's type name with ShowFileType.
QString zqFileList::typeText(const QString& path) const
{
    return showFileType_ ? zFilTypenavn(path) : zFinnFilendelsen(path);
}

// The subfolders' full paths go to Mappeliste and their rows to the list.
qint32 zqFileList::zFindSubFolders(const std::vector<const zqFileListEntry*>& folders)
{
    mappeliste_.clear();
    for (const zqFileListEntry* entry : folders)
        mappeliste_.append(path_ + entry->name);
    return zFyllListeDir(folders);
}

// Folders shown by their localized names are put in the order of those names.
qint32 zqFileList::zFyllListeDir(const std::vector<const zqFileListEntry*>& folders)
{
    std::vector<zqFileListRow> rows;
    rows.reserve(folders.size());
    for (const zqFileListEntry* entry : folders)
        rows.push_back(folderRow(*entry));
    model_->appendRows(std::move(rows));
    bool localized = false;
    for (size_t i = 0; i < folders.size(); ++i)
        localized |= showLocalizedName(int(i), *folders[i]);
    if (localized)
        zMapperForst();
    return qint32(folders.size());
}

zqFileListRow zqFileList::folderRow(const zqFileListEntry& entry)
{
    zqFileListRow row;
    row.folder = path_;
    row.name = entry.name;
    row.modified = entry.modified;
    row.attributes = quint8(entry.attributes);
    row.facts = zqFileListRow::HasDate | (entry.link ? zqFileListRow::IsLink : 0);
    row.colour = (entry.attributes & platform::vbHidden) != 0 ? zqFileListHiddenColour : zqFileListBlack;
    row.type = model_->typeIndex(platform::FolderTypeName());
    return row;
}

// A well-known folder's row shows its localized name; true when it does.
bool zqFileList::showLocalizedName(int row, const zqFileListEntry& entry)
{
    const QString shown = localizedName(entry);
    if (shown.isEmpty())
        return false;
    model_->setText(row, 0, model_->showFullPath() ? path_ + shown : shown);
    return true;
}

// The shell's display name of a well-known folder when the list shows those; else empty.
QString zqFileList::localizedName(const zqFileListEntry& entry) const
{
    if (!showLocaleName_ || build_ == Build::Sikra || !LocalizedFolderNames.contains(entry.name.toLower()))
        return {};
    return platform::ShellDisplayName(path_ + entry.name);
}

zqFileList::Telling zqFileList::zTellFiler(const QString& folder,
                                           const std::vector<zqFileListEntry>& entries) const
{
    Telling telling;
    telling.folder = folder;
    for (const zqFileListEntry& entry : entries) {
        if (!isEntryVisible(entry.attributes) || (IsFolder(entry) && !showFolders_))
            continue;
        ++telling.entries;
        ++(IsFolder(entry) ? telling.folders : telling.files);
        telling.names.append(entry.name);
    }
    return telling;
}

QString zqFileList::GetParentFolder() const
{
    try {
        if (path_ == QLatin1String("r1") || platform::VolumeModel::current().isRoot(path_))
            return QStringLiteral("r1");
        const QString inner = platform::WithoutTrailingSeparator(path_);
        const QString parent = inner.left(inner.lastIndexOf(u'/') + 1);
        return zErMappe(parent) ? parent : QString();
    } catch (const std::exception&) {
        return {};
    }
}

// ---- Path and file routines ----------------------------------------------------------------

// The text after the last "." of the name (cut at a NUL), in upper case; empty when there is
// no "." after the last "/".
QString zqFileList::zFinnFilendelsen(const QString& path)
{
    const QString text = path.left(path.indexOf(QChar(0)));
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot < 0 || dot < text.lastIndexOf(u'/'))
        return {};
    return text.mid(dot + 1).toUpper();
}

QString zqFileList::zFilTypenavn(const QString& path) const
{
    return platform::ShellTypeName(path, zErMappe(path));
}

bool zqFileList::zErMappe(const QString& path)
{
    return platform::IsFolderPath(path);
}

// A dangling link is found too: it is an entry of its folder.
bool zqFileList::zFinnes(const QString& path)
{
    return platform::PathExists(path);
}

std::optional<zqFileListEntry> zqFileList::zFilInfo(const QString& path)
{
    const std::optional<struct stat> own = StatusOf(path, false);
    if (!own)
        return std::nullopt;
    const bool link = S_ISLNK(own->st_mode);
    const std::optional<struct stat> target = link ? StatusOf(path, true) : own;
    const QString name = platform::WithoutTrailingSeparator(path);
    return EntryOf(name.mid(name.lastIndexOf(u'/') + 1), target.value_or(*own), link);
}
