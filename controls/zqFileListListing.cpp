// The automatic filling of the file list: a folder's entries through the pieces of the
// pattern, the hidden and system rules and the thumbnail-cache rule, subfolders first when
// asked, and the path and file routines the other parts of the control use.

#include "controls/zqFileList.h"
#include "controls/zqFileListRows.h"
#include "controls/zqFileListWildcard.h"

#include "platform/Attributes.h"
#include "platform/Paths.h"
#include "platform/ShellInfo.h"
#include "platform/VbError.h"
#include "platform/Volumes.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

// One entry of a folder as one read of the folder gives it.
struct zqFileListEntry {
    QString name;
    qint64 size = 0;
    qint64 modified = 0; // ms since the epoch
    int attributes = 0;  // read-only, hidden and folder; the archive mark is read when shown
    bool link = false;
};

namespace {

// Folder names the shell shows by a localized name.
const QStringList LocalizedFolderNames = {
    QStringLiteral("recycled"),    QStringLiteral("$recycle.bin"), QStringLiteral("papirkurv"),
    QStringLiteral("users"),       QStringLiteral("searches"),     QStringLiteral("fonts"),
    QStringLiteral("music"),       QStringLiteral("desktop"),      QStringLiteral("documents"),
    QStringLiteral("pictures"),    QStringLiteral("favorites"),    QStringLiteral("recent"),
    QStringLiteral("contacts"),    QStringLiteral("downloads"),    QStringLiteral("links"),
    QStringLiteral("saved games"), QStringLiteral("videos")};

int AttributesOf(const QString& name, const QFileInfo& info)
{
    int attributes = platform::vbNormal;
    if (name.startsWith(u'.'))
        attributes |= platform::vbHidden;
    if (!info.permission(QFile::WriteOwner))
        attributes |= platform::vbReadOnly;
    if (info.isDir())
        attributes |= platform::vbDirectory;
    return attributes;
}

// The entries of a folder in the order the file system hands them out: by name, without
// regard to case. A folder that cannot be read gives none; a missing one raises error 76.
std::vector<zqFileListEntry> ReadFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        throw platform::VbError(76);
    std::vector<zqFileListEntry> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // An entry gone between reading the folder and looking at it is not listed.
        if (!info.exists() && !info.isSymLink())
            continue;
        zqFileListEntry entry;
        entry.name = it.fileName();
        entry.size = info.isDir() ? 0 : info.size();
        entry.modified = info.lastModified().toMSecsSinceEpoch();
        entry.attributes = AttributesOf(entry.name, info);
        entry.link = info.isSymLink();
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const zqFileListEntry& a, const zqFileListEntry& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

bool IsFolder(const zqFileListEntry& entry)
{
    return (entry.attributes & platform::vbDirectory) != 0;
}

// The pieces of the pattern: every piece before a ";", then the rest after the last one;
// empty pieces stay (they match nothing); an empty pattern is "*.*".
QList<zqFileListWildcard> PatternPieces(const QString& pattern)
{
    QList<zqFileListWildcard> pieces;
    for (const QString& piece : pattern.isEmpty() ? QStringList{QStringLiteral("*.*")} : pattern.split(u';'))
        pieces.append(zqFileListWildcard(piece));
    return pieces;
}

} // namespace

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
    const WindowFreeze freeze(this);
    model_->clearRows();
    path_ = platform::WithTrailingSeparator(path_);
    IkonStart_ = 0;
    if (showFolders_ && model_->sortKey == 0) {
        report_->header()->setSortIndicatorShown(true);
        report_->header()->setSortIndicator(0, Qt::AscendingOrder);
    }
    try {
        SisteTelling_ = {};
        const std::vector<zqFileListEntry> entries = ReadFolder(path_);
        SisteTelling_ = zTellFiler(path_, entries);
        const QList<zqFileListWildcard> pieces = PatternPieces(pattern_);
        AntallMappeRader_ = showFolders_ ? zFindSubFolders(entries, pieces) : 0;
        model_->appendRows(zFilRader(entries, pieces));
        zLastIkoner();
        if (autoColumnWidth_)
            AutoColWidth();
        hWnd()->viewport()->update();
        if (model_->count() > 1)
            selectFirstRow();
    } catch (const platform::VbError& error) {
        if (error.number() != 68 && error.number() != 76 && error.number() != 380)
            zFeilLogg(QStringLiteral("General_zFyllListe"), error.number(), error.description(), true);
    } catch (const std::bad_alloc&) {
        zFeilLogg(QStringLiteral("General_zFyllListe"), OutOfMemory,
                  platform::VbError::standardText(OutOfMemory), true);
    }
}

// The file rows: for each piece in order the files it matches that no earlier piece took.
std::vector<zqFileListRow> zqFileList::zFilRader(const std::vector<zqFileListEntry>& entries,
                                                 const QList<zqFileListWildcard>& pieces)
{
    std::vector<zqFileListRow> rows;
    rows.reserve(entries.size());
    std::vector<bool> taken(entries.size(), false);
    QHash<QString, quint32> types;
    for (const zqFileListWildcard& piece : pieces) {
        for (size_t i = 0; i < entries.size(); ++i) {
            const zqFileListEntry& entry = entries[i];
            if (taken[i] || IsFolder(entry) || !isEntryVisible(entry.attributes) ||
                !piece.matches(entry.name))
                continue;
            if (hideZOLKfiles_ && zFinnFilendelsen(entry.name) == QLatin1String("ZOLK"))
                continue;
            taken[i] = true;
            rows.push_back(fileRow(entry, types));
        }
    }
    rows.shrink_to_fit();
    return rows;
}

zqFileListRow zqFileList::fileRow(const zqFileListEntry& entry, QHash<QString, quint32>& types)
{
    zqFileListRow row;
    row.folder = path_;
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
        known = types.insert(typeKey,
                             model_->typeIndex(showFileType_ ? zFilTypenavn(path_ + entry.name) : extension));
    row.type = *known;
    return row;
}

// The subfolders, for each piece in order the folders it matches that no earlier piece
// took; their full paths go to Mappeliste and their rows to the list.
qint32 zqFileList::zFindSubFolders(const std::vector<zqFileListEntry>& entries,
                                   const QList<zqFileListWildcard>& pieces)
{
    Mappeliste_.clear();
    std::vector<const zqFileListEntry*> found;
    std::vector<bool> taken(entries.size(), false);
    for (const zqFileListWildcard& piece : pieces) {
        for (size_t i = 0; i < entries.size(); ++i) {
            const zqFileListEntry& entry = entries[i];
            if (taken[i] || !IsFolder(entry) || !isEntryVisible(entry.attributes) ||
                !piece.matches(entry.name))
                continue;
            taken[i] = true;
            Mappeliste_.append(path_ + entry.name);
            found.push_back(&entry);
        }
    }
    return zFyllListeDir(found);
}

qint32 zqFileList::zFyllListeDir(const std::vector<const zqFileListEntry*>& folders)
{
    std::vector<zqFileListRow> rows;
    rows.reserve(folders.size());
    for (const zqFileListEntry* entry : folders)
        rows.push_back(folderRow(*entry));
    model_->appendRows(std::move(rows));
    for (size_t i = 0; i < folders.size(); ++i) {
        const QString shown = localizedName(*folders[i]);
        if (!shown.isEmpty())
            model_->setText(int(i), 0, model_->showFullPath() ? path_ + shown : shown);
    }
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
    row.type = model_->typeIndex(MappeTypenavn_);
    return row;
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
    return QFileInfo(path).isDir();
}
