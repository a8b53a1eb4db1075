#include "platform/zip/ZipEntryList.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/VbError.h"
#include "platform/zip/ZipArchiveWriter.h"
#include "platform/zip/ZipNameCheck.h"
#include "platform/zip/ZipRun.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace platform {

namespace {

struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

FileId IdOf(const struct stat& status)
{
    return {status.st_dev, status.st_ino};
}

// A look that found nothing there: the item, or a folder on its way, is gone or no folder.
bool IsGone(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

// The archive as it stands on disk, when it does.
std::optional<FileId> ArchiveId(const QString& archivePath)
{
    try {
        if (const std::optional<struct stat> status = PathStatus(archivePath, true))
            return IdOf(*status);
    } catch (const VbError&) {
        // An archive that cannot be looked at is not found among the files either.
    }
    return std::nullopt;
}

struct FolderName {
    QByteArray bytes;
    QString name;
};

// The names in a folder in byte order, so archives come out the same every time; nothing
// when the folder cannot be read.
std::optional<QList<FolderName>> SortedFolder(const QString& folder)
{
    QList<FolderName> names;
    try {
        for (const FolderEntry& entry : ReadFolder(folder))
            names.append({EncodeFileName(entry.name), entry.name});
    } catch (const VbError&) {
        return std::nullopt;
    }
    std::sort(names.begin(), names.end(),
              [](const FolderName& a, const FolderName& b) { return a.bytes < b.bytes; });
    return names;
}

// The folder holding a path: everything before its last separator.
QString FolderPart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Extractors on other systems read "\" as a separator too: there "..\x" climbs out of the
// target folder and "\x" starts at the root of the volume.
bool LeadsOutWithBackslashes(const QString& entryName)
{
    if (entryName.startsWith(u'\\'))
        return true;
    int depth = 0;
    qsizetype start = 0;
    while (start <= entryName.size()) {
        qsizetype end = start;
        while (end < entryName.size() && entryName[end] != u'/' && entryName[end] != u'\\')
            ++end;
        const QStringView part = QStringView(entryName).mid(start, end - start);
        if (part == u"..") {
            if (--depth < 0)
                return true;
        } else if (!part.isEmpty() && part != u".") {
            ++depth;
        }
        start = end + 1;
    }
    return false;
}

// The last part of an entry name: the file's own name.
QString OwnName(const QString& entryName)
{
    return entryName.mid(entryName.lastIndexOf(u'/') + 1);
}

// A part of a name as old DOS systems take it: up to eight characters, a dot and up to three,
// in upper case, without leading dots; a character DOS does not allow in a name becomes "_".
QString DosPart(QStringView part)
{
    while (part.startsWith(u'.'))
        part = part.sliced(1);
    const qsizetype dot = part.lastIndexOf(u'.');
    QString base = (dot < 0 ? part : part.first(dot)).toString();
    base.remove(u'.');
    const auto dos = [](QStringView text, qsizetype length) {
        static const QString allowed = QStringLiteral("!#$%&'()-@^_`{}~");
        QString kept;
        for (const QChar c : text.first(std::min(length, text.size()))) {
            const bool fits = c.unicode() < 0x80 && (c.isLetterOrNumber() || allowed.contains(c));
            kept += fits ? c.toUpper() : QChar(u'_');
        }
        return kept;
    };
    QString name = dos(base, 8);
    if (name.isEmpty())
        name = QStringLiteral("_");
    if (dot >= 0 && dot + 1 < part.size())
        name += u'.' + dos(part.sliced(dot + 1), 3);
    return name;
}

QString DosName(const QString& entryName)
{
    QStringList parts = entryName.split(u'/');
    for (QString& part : parts)
        part = DosPart(part);
    return parts.join(u'/');
}

class EntryFinder {
public:
    EntryFinder(const ZipOptions& options, const QString& archivePath, ZipRun& run);

    void addName(const QString& name);
    QList<ZipEntry> take() { return std::move(entries_); }

private:
    // `named`: the caller named the item itself, rather than a folder it lies in.
    void addItem(const QString& path, const QString& entryName, const struct stat& status, bool named);
    void addFolder(const QString& path, const QString& entryName, const struct stat& status);
    void walk(const QString& folder, const QString& prefix);
    // False when the name is taken already: by the same file (passed over) or by another; or
    // when the archive cannot hold it (refused).
    bool claim(const QString& path, const QString& entryName, const struct stat& status);
    void append(ZipEntry::Kind kind, const QString& path, const QString& entryName, const struct stat& status,
                const QByteArray& linkTarget = {});
    bool insideBase(const QString& path) const;
    void refuse(const QString& message, const QString& name);
    // Refuses an entry name that leads out of the target for an extractor on another system.
    bool leadsOutElsewhere(const QString& entryName);
    void notMatched(const QString& name);
    // False when the date filters leave the item out.
    bool dateAllows(const struct stat& status) const;

    const ZipOptions& options_;
    ZipRun& run_;
    QString base_; // relative names start here
    QString canonicalBase_;
    std::optional<FileId> archive_;
    std::optional<qint64> date_;
    QHash<QString, FileId> taken_;
    ZipNameCheck names_;
    QList<ZipEntry> entries_;
};

EntryFinder::EntryFinder(const ZipOptions& options, const QString& archivePath, ZipRun& run)
    : options_(options), run_(run),
      base_(options.rootFolder.isEmpty() ? CanonicalPath(QStringLiteral(".")) : options.rootFolder),
      canonicalBase_(CanonicalPath(base_)), archive_(ArchiveId(archivePath)),
      date_(options.onlyBeforeDate || options.onlyFromDate ? ZipFilterDate(options.date) : std::nullopt)
{
}

void EntryFinder::addName(const QString& name)
{
    if (name.isEmpty())
        return notMatched(name);
    const QString cleaned = QDir::cleanPath(name);
    const bool relative = QDir::isRelativePath(cleaned);
    // Entry names never start with "/": a full path goes in without its leading separator.
    QString entryName = relative ? cleaned : cleaned.mid(1);
    if (entryName == QLatin1String("."))
        entryName.clear();
    if (entryName == QLatin1String("..") || entryName.startsWith(QLatin1String("../")))
        return refuse(QStringLiteral("zip error: name leads out of the root folder: "), name);
    const QString path = !relative ? cleaned : entryName.isEmpty() ? base_ : JoinPath(base_, cleaned);
    if (relative && !entryName.isEmpty() && !insideBase(path))
        return refuse(QStringLiteral("zip error: name leads out of the root folder: "), name);
    if (leadsOutElsewhere(entryName))
        return;
    struct stat status {};
    QString where;
    const int error = run_.files().status(path, status, &where);
    if (error == 0)
        return addItem(path, entryName, status, true);
    if (!IsGone(error))
        return run_.addUnreadable(path);
    // Below the source root, what changed since the caller found it is told as left out.
    if (!run_.files().belowRoot(path))
        return notMatched(name);
    run_.leaveOut(where, error == ENOENT ? ZipLeftOut::Vanished : ZipLeftOut::NotAFolder);
}

void EntryFinder::notMatched(const QString& name)
{
    run_.print(QStringLiteral("\tzip warning: name not matched: ") + DisplayName(name));
}

// The folder holding the item must lie in the base when its links are resolved; the
// item itself is never followed.
bool EntryFinder::insideBase(const QString& path) const
{
    const QString folder = CanonicalPath(FolderPart(path));
    return folder.isEmpty() || IsSameOrBelow(folder, canonicalBase_);
}

void EntryFinder::refuse(const QString& message, const QString& name)
{
    run_.print(message + DisplayName(name));
    run_.fail(ZipBadParameters);
}

bool EntryFinder::leadsOutElsewhere(const QString& entryName)
{
    if (!LeadsOutWithBackslashes(entryName))
        return false;
    refuse(QStringLiteral("zip error: name leads out of the target where \\ separates folders: "), entryName);
    return true;
}

void EntryFinder::addItem(const QString& path, const QString& entryName, const struct stat& status,
                          bool named)
{
    if (archive_ && *archive_ == IdOf(status))
        return;
    if (S_ISDIR(status.st_mode))
        return addFolder(path, entryName, status);
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        // A pipe, socket or device has no data to store. Met in a folder it is passed over;
        // named, it is a file that cannot be read (it may have been swapped for one since the
        // caller listed it), never waited on.
        if (named)
            return run_.addUnreadable(path);
        run_.print(QStringLiteral("\tzip warning: ignoring special file: ") + DisplayName(path));
        return;
    }
    if (!dateAllows(status))
        return;
    if (options_.forceShortNames && S_ISLNK(status.st_mode)) {
        // DOS has no links, and a link's text would be taken for a file's.
        run_.print(QStringLiteral("\tzip warning: link left out of DOS names: ") + DisplayName(path));
        return;
    }
    QString storedName = options_.junkFolderNames ? OwnName(entryName) : entryName;
    if (options_.forceShortNames)
        storedName = DosName(storedName);
    if (!claim(path, storedName, status))
        return;
    if (S_ISLNK(status.st_mode)) {
        const QByteArray target = run_.files().linkTarget(path);
        if (target.isEmpty())
            return run_.addUnreadable(path);
        return append(ZipEntry::Link, path, storedName, status, target);
    }
    if (!run_.files().canRead(path))
        return run_.addUnreadable(path);
    append(ZipEntry::File, path, storedName, status);
}

bool EntryFinder::dateAllows(const struct stat& status) const
{
    if (!date_)
        return true;
    const bool before = qint64(status.st_mtime) < *date_;
    return options_.onlyBeforeDate ? before : !before;
}

void EntryFinder::addFolder(const QString& path, const QString& entryName, const struct stat& status)
{
    // Without folder names a folder's files go in under their own names, and the folder
    // itself has nothing to store.
    const bool ownEntry = !entryName.isEmpty() && !options_.noFolderEntries && !options_.junkFolderNames;
    if (ownEntry && dateAllows(status)) {
        const QString folderName = (options_.forceShortNames ? DosName(entryName) : entryName) + u'/';
        if (!claim(path, folderName, status))
            return;
        append(ZipEntry::Folder, path, folderName, status);
    }
    if (options_.recurse)
        walk(path, entryName);
}

void EntryFinder::walk(const QString& folder, const QString& prefix)
{
    const std::optional<QList<FolderName>> names = SortedFolder(folder);
    if (!names)
        return run_.addUnreadable(folder);
    for (const FolderName& item : *names) {
        if (run_.stopAsked())
            return;
        if (!options_.includeHidden && item.bytes.startsWith('.'))
            continue;
        const QString path = JoinPath(folder, item.name);
        struct stat status {};
        const int error = run_.files().status(path, status);
        if (error != 0 && !IsGone(error)) {
            run_.addUnreadable(path);
            continue;
        }
        const QString entryName = prefix.isEmpty() ? item.name : prefix + u'/' + item.name;
        // A file removed since the folder was read is simply no longer there.
        if (error == 0 && !leadsOutElsewhere(entryName))
            addItem(path, entryName, status, false);
    }
}

bool EntryFinder::claim(const QString& path, const QString& entryName, const struct stat& status)
{
    const auto found = taken_.constFind(entryName);
    if (found != taken_.cend()) {
        if (!(*found == IdOf(status)))
            run_.refuseName(path, entryName, ZipLeftOut::ReadsAsAnother);
        return false;
    }
    if (const std::optional<ZipLeftOut::Reason> refused = names_.add(entryName)) {
        run_.refuseName(path, entryName, *refused);
        return false;
    }
    taken_.insert(entryName, IdOf(status));
    return true;
}

void EntryFinder::append(ZipEntry::Kind kind, const QString& path, const QString& entryName,
                         const struct stat& status, const QByteArray& linkTarget)
{
    ZipEntry entry;
    entry.kind = kind;
    entry.name = entryName;
    entry.path = path;
    entry.mode = status.st_mode;
    entry.owner = status.st_uid;
    entry.group = status.st_gid;
    entry.size = kind == ZipEntry::Folder ? 0 : status.st_size;
    entry.modified = status.st_mtime;
    entry.linkTarget = linkTarget;
    entries_.append(std::move(entry));
}

} // namespace

std::optional<qint64> ZipFilterDate(const QString& date)
{
    const QString text = date.trimmed();
    const QDate day = QDate::fromString(text, text.contains(u'-') ? QStringLiteral("yyyy-MM-dd")
                                                                  : QStringLiteral("MMddyyyy"));
    if (!day.isValid())
        return std::nullopt;
    return day.startOfDay().toSecsSinceEpoch();
}

QList<ZipEntry> FindZipEntries(const QStringList& names, const ZipOptions& options,
                               const QString& archivePath, ZipRun& run)
{
    EntryFinder finder(options, archivePath, run);
    for (const QString& name : names) {
        if (run.stopAsked())
            break;
        finder.addName(name);
    }
    return finder.take();
}

} // namespace platform
