#include "platform/zip/ZipEntryList.h"

#include "platform/files/Paths.h"
#include "platform/zip/ZipArchiveWriter.h"
#include "platform/zip/ZipRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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

bool LinkStatus(const QString& path, struct stat& status)
{
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// The archive as it stands on disk, when it does.
std::optional<FileId> ArchiveId(const QString& archivePath)
{
    struct stat status {};
    if (::stat(QFile::encodeName(archivePath).constData(), &status) != 0)
        return std::nullopt;
    return IdOf(status);
}

// Readable for the identity the file system checks (the effective one).
bool CanRead(const QString& path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK, AT_EACCESS) == 0;
}

// The names in a folder in byte order, so archives come out the same every time;
// false when the folder cannot be read.
bool ReadFolder(const QString& folder, QList<QByteArray>& names)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(QFile::encodeName(folder).constData()),
                                                  ::closedir);
    if (!dir)
        return false;
    for (;;) {
        errno = 0;
        const dirent* item = ::readdir(dir.get());
        if (!item)
            break;
        const QByteArray name(item->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    if (errno != 0)
        return false;
    std::sort(names.begin(), names.end());
    return true;
}

QByteArray LinkTarget(const QString& path, qint64 size)
{
    QByteArray target(qMax<qint64>(size, 1) + 1, Qt::Uninitialized);
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target.data(), target.size());
    if (length < 0 || length >= target.size())
        return {};
    target.truncate(length);
    return target;
}

class EntryFinder {
public:
    EntryFinder(const ZipOptions& options, const QString& archivePath, ZipRun& run);

    void addName(const QString& name);
    QList<ZipEntry> take() { return std::move(entries_); }

private:
    void addItem(const QString& path, const QString& entryName, const struct stat& status);
    void addFolder(const QString& path, const QString& entryName, const struct stat& status);
    void walk(const QString& folder, const QString& prefix);
    // False when the name is taken already: by the same file (passed over) or by another
    // (the run fails).
    bool claim(const QString& entryName, const struct stat& status);
    void append(ZipEntry::Kind kind, const QString& path, const QString& entryName, const struct stat& status,
                const QByteArray& linkTarget = {});
    bool insideBase(const QString& path) const;
    void refuse(const QString& name);
    void notMatched(const QString& name);

    const ZipOptions& options_;
    ZipRun& run_;
    QString base_; // relative names start here
    QString canonicalBase_;
    std::optional<FileId> archive_;
    QHash<QString, FileId> taken_;
    QList<ZipEntry> entries_;
};

EntryFinder::EntryFinder(const ZipOptions& options, const QString& archivePath, ZipRun& run)
    : options_(options), run_(run),
      base_(options.rootFolder.isEmpty() ? QDir::currentPath() : options.rootFolder),
      canonicalBase_(QFileInfo(base_).canonicalFilePath()), archive_(ArchiveId(archivePath))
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
        return refuse(name);
    const QString path = !relative ? cleaned : entryName.isEmpty() ? base_ : JoinPath(base_, cleaned);
    if (relative && !entryName.isEmpty() && !insideBase(path))
        return refuse(name);
    struct stat status {};
    if (!LinkStatus(path, status))
        return errno == ENOENT || errno == ENOTDIR ? notMatched(name) : run_.addUnreadable(path);
    addItem(path, entryName, status);
}

void EntryFinder::notMatched(const QString& name)
{
    run_.print(QStringLiteral("\tzip warning: name not matched: ") + name);
}

// The folder holding the item must lie in the base when its links are resolved; the
// item itself is never followed.
bool EntryFinder::insideBase(const QString& path) const
{
    const QString folder = QFileInfo(QFileInfo(path).path()).canonicalFilePath();
    return folder.isEmpty() || IsSameOrBelow(folder, canonicalBase_);
}

void EntryFinder::refuse(const QString& name)
{
    run_.print(QStringLiteral("zip error: name leads out of the root folder: ") + name);
    run_.fail(ZipBadParameters);
}

void EntryFinder::addItem(const QString& path, const QString& entryName, const struct stat& status)
{
    if (archive_ && *archive_ == IdOf(status))
        return;
    if (S_ISDIR(status.st_mode))
        return addFolder(path, entryName, status);
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        run_.print(QStringLiteral("\tzip warning: ignoring special file: ") + path);
        return;
    }
    if (!claim(entryName, status))
        return;
    if (S_ISLNK(status.st_mode)) {
        const QByteArray target = LinkTarget(path, status.st_size);
        if (target.isEmpty())
            return run_.addUnreadable(path);
        return append(ZipEntry::Link, path, entryName, status, target);
    }
    if (!CanRead(path))
        return run_.addUnreadable(path);
    append(ZipEntry::File, path, entryName, status);
}

void EntryFinder::addFolder(const QString& path, const QString& entryName, const struct stat& status)
{
    if (!entryName.isEmpty()) {
        const QString folderName = entryName + u'/';
        if (!claim(folderName, status))
            return;
        append(ZipEntry::Folder, path, folderName, status);
    }
    if (options_.recurse)
        walk(path, entryName);
}

void EntryFinder::walk(const QString& folder, const QString& prefix)
{
    QList<QByteArray> names;
    if (!ReadFolder(folder, names))
        return run_.addUnreadable(folder);
    for (const QByteArray& raw : names) {
        if (run_.stopAsked())
            return;
        if (!options_.includeHidden && raw.startsWith('.'))
            continue;
        const QString name = QFile::decodeName(raw);
        const QString path = JoinPath(folder, name);
        struct stat status {};
        if (!LinkStatus(path, status)) {
            // A file removed since the folder was read is simply no longer there.
            if (errno != ENOENT)
                run_.addUnreadable(path);
            continue;
        }
        addItem(path, prefix.isEmpty() ? name : prefix + u'/' + name, status);
    }
}

bool EntryFinder::claim(const QString& entryName, const struct stat& status)
{
    const auto found = taken_.constFind(entryName);
    if (found == taken_.cend()) {
        taken_.insert(entryName, IdOf(status));
        return true;
    }
    if (!(*found == IdOf(status))) {
        run_.print(QStringLiteral("zip error: name repeated in the archive: ") + entryName);
        run_.fail(ZipBadParameters);
    }
    return false;
}

void EntryFinder::append(ZipEntry::Kind kind, const QString& path, const QString& entryName,
                         const struct stat& status, const QByteArray& linkTarget)
{
    ZipEntry entry;
    entry.kind = kind;
    entry.name = entryName;
    entry.path = path;
    entry.mode = status.st_mode;
    entry.size = kind == ZipEntry::Folder ? 0 : status.st_size;
    entry.modified = status.st_mtime;
    entry.linkTarget = linkTarget;
    entries_.append(std::move(entry));
}

} // namespace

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
