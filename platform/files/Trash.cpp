#include "platform/files/Trash.h"

#include "platform/files/FileJobPosix.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/Volumes.h"
#include "platform/text/VbError.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

using namespace filejob;

namespace {

const QString kInfoSuffix = QStringLiteral(".trashinfo");

QString OwnTrashName()
{
    return QStringLiteral(".Trash-%1").arg(::getuid());
}

// The device a path lives on, or that of the nearest folder above it that exists.
dev_t DeviceOf(QString path)
{
    for (;;) {
        struct stat status {};
        if (::stat(Native(path).constData(), &status) == 0)
            return status.st_dev;
        if (errno != ENOENT || path == "/")
            ThrowErrno(errno);
        path = FolderOf(path);
    }
}

bool IsRealFolder(const QString& path)
{
    const std::optional<struct stat> status = LstatQuietly(path);
    return status && S_ISDIR(status->st_mode);
}

// The top folder of the item's volume: the volume model's root when the item really lies
// on it, else the highest folder above the item on the item's own device.
QString TopFolder(const QString& item, dev_t device)
{
    const QString root = VolumeModel::current().volumeOf(item).root;
    if (!root.isEmpty() && IsSameOrBelow(item, root) && DeviceOf(root) == device)
        return CleanPath(root);
    QString top = item;
    while (top != "/" && DeviceOf(FolderOf(top)) == device)
        top = FolderOf(top);
    return top;
}

void MakeTrashFolders(const QString& trash)
{
    MakeFolderPath(trash, 0700);
    MakeFolderPath(trash + "/files", 0700);
    MakeFolderPath(trash + "/info", 0700);
}

// A shared $topdir/.Trash must be a real folder with the sticky bit, or it is not used.
QString SharedTrash(const QString& top)
{
    const QString shared = top + "/.Trash";
    const std::optional<struct stat> status = PathStatus(shared);
    if (!status || !S_ISDIR(status->st_mode) || !(status->st_mode & S_ISVTX))
        return {};
    const QString own = shared + QStringLiteral("/%1").arg(::getuid());
    if (::mkdir(Native(own).constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsRealFolder(own) ? own : QString();
}

[[noreturn]] void ThrowNoTrash()
{
    throw VbError(70, QStringLiteral("Stasjonen har ingen papirkurv som kan brukes."));
}

QString VolumeTrash(const QString& top)
{
    const QString shared = SharedTrash(top);
    if (!shared.isEmpty())
        return shared;
    const QString own = top + "/" + OwnTrashName();
    if (::mkdir(Native(own).constData(), 0700) != 0 && errno != EEXIST)
        ThrowNoTrash();
    // Someone else's folder, or a link, under our name is not our trash.
    const std::optional<struct stat> status = PathStatus(own);
    if (!status || !S_ISDIR(status->st_mode) || status->st_uid != ::getuid())
        ThrowNoTrash();
    return own;
}

QString TrashFolderFor(const QString& item, dev_t device)
{
    const QString home = HomeTrashFolder();
    if (DeviceOf(home) == device) {
        MakeTrashFolders(home);
        return home;
    }
    const QString trash = VolumeTrash(TopFolder(item, device));
    MakeTrashFolders(trash);
    return trash;
}

// The folder a relative Path= of the trash counts from: the volume's top folder.
QString BaseOf(const QString& trash)
{
    const QString parent = FolderOf(trash);
    return FileNameOf(parent) == ".Trash" ? FolderOf(parent) : parent;
}

QByteArray InfoText(const QString& trash, const QString& item)
{
    // The home trash keeps absolute paths; a volume's trash keeps them relative to the
    // volume's top, so they stay right wherever the volume is mounted next time.
    const QString base = BaseOf(trash);
    const bool relative = trash != HomeTrashFolder() && IsSameOrBelow(item, base) && item != base;
    const QString path = relative ? item.mid(WithTrailingSeparator(base).size()) : item;
    // The exact bytes of the name, percent-encoded: a name that is not UTF-8 comes back whole.
    return "[Trash Info]\nPath=" + Native(path).toPercentEncoding("/") +
           "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + "\n";
}

void WriteWhole(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            ThrowErrno(errno);
        done += written;
    }
}

// The name an item takes in the trash. Its info file adds ".trashinfo" and a second item of
// the same name " (n)": a name near the longest a folder allows is shortened before its
// extension so both still fit (the info file keeps the whole original path).
QString TrashNameOf(const QString& item, bool isFolder)
{
    constexpr qsizetype kLongestName = NAME_MAX - 10 - 12; // ".trashinfo", " (nnnnnnnnnn)"
    QString name = FileNameOf(item);
    if (EncodeFileName(name).size() <= kLongestName)
        return name;
    const qsizetype dot = isFolder ? -1 : name.lastIndexOf(u'.');
    const QString extension = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QString();
    QString stem = name.left(name.size() - extension.size());
    while (!stem.isEmpty() && EncodeFileName(QString(stem + extension)).size() > kLongestName)
        stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() &&
                          stem.at(stem.size() - 2).isHighSurrogate()
                      ? 2
                      : 1);
    return stem + extension;
}

// Claims a name in the trash by creating its info file exclusively, so that two programs
// trashing items of the same name never share one.
QString ClaimName(const QString& trash, const QString& item, bool isFolder, const QByteArray& info)
{
    const QString name = TrashNameOf(item, isFolder);
    for (int n = 1;; ++n) {
        const QString candidate = NameCandidate(name, n, isFolder);
        const QString infoPath = trash + "/info/" + candidate + kInfoSuffix;
        const int fd = ::open(Native(infoPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            ThrowErrno(errno);
        try {
            WriteWhole(fd, info);
            if (::close(fd) != 0)
                ThrowErrno(errno);
            // An item left in files/ without its info still owns its name.
            if (!PathStatus(trash + "/files/" + candidate))
                return candidate;
        } catch (const VbError&) {
            ::unlink(Native(infoPath).constData());
            throw;
        }
        ::unlink(Native(infoPath).constData());
    }
}

QStringList VolumeTrashFolders(const QString& root)
{
    const QString top = CleanPath(root);
    QStringList folders;
    for (const QString& candidate :
         {top + "/.Trash/" + QString::number(::getuid()), top + "/" + OwnTrashName()}) {
        if (IsRealFolder(candidate))
            folders.append(candidate);
    }
    return folders;
}

// The path a Path= value names; a relative one counts from the trash's volume top.
QString OriginalPath(const QString& trash, const QByteArray& value)
{
    const QString path = DecodeFileName(QByteArray::fromPercentEncoding(value));
    return path.startsWith(u'/') ? path : JoinPath(BaseOf(trash), path);
}

TrashEntry ReadEntry(const QString& trash, const QString& name)
{
    TrashEntry entry{trash, name, {}, {}};
    QByteArray info;
    try {
        info = ReadWholeFile(entry.infoPath());
    } catch (const VbError&) {
        return entry;
    }
    bool inGroup = false;
    for (const QByteArray& rawLine : info.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('['))
            inGroup = line == "[Trash Info]";
        else if (inGroup && line.startsWith("Path="))
            entry.originalPath = OriginalPath(trash, line.mid(5));
        else if (inGroup && line.startsWith("DeletionDate="))
            entry.deletionDate = QDateTime::fromString(QString::fromLatin1(line.mid(13)), Qt::ISODate);
    }
    return entry;
}

} // namespace

QString TrashEntry::filesPath() const
{
    return trashFolder + "/files/" + name;
}

QString TrashEntry::infoPath() const
{
    return trashFolder + "/info/" + name + kInfoSuffix;
}

QString HomeTrashFolder()
{
    return CleanPath(DataHomeFolder() + "/Trash");
}

QString MoveToTrash(const QString& path)
{
    const QString given = CleanPath(path);
    const struct stat status = LstatExisting(given);
    // The item's folder by its real path, so a link on the way leads to the right volume.
    const QString item = JoinPath(CanonicalPath(FolderOf(given)), FileNameOf(given));
    if (item == "/" || FileNameOf(item).isEmpty())
        ThrowNoTrash();
    const QString trash = TrashFolderFor(item, status.st_dev);
    if (IsSameOrBelow(trash, item))
        throw VbError(75, QStringLiteral("Papirkurven ligger inne i mappen som skal slettes."));
    const QString name = ClaimName(trash, item, IsFolder(status), InfoText(trash, item));
    const TrashEntry entry{trash, name, item, {}};
    try {
        RenameNoReplace(item, entry.filesPath());
    } catch (const VbError&) {
        ::unlink(Native(entry.infoPath()).constData());
        throw;
    }
    // Make sure the item arrived where the info file says, and left where it was.
    const std::optional<struct stat> arrived = PathStatus(entry.filesPath());
    if (!arrived || !SameFile(*arrived, status) || PathStatus(item))
        throw VbError(75, QStringLiteral("Elementet kom ikke fram til papirkurven."));
    return entry.filesPath();
}

QStringList TrashFolders(const QString& volumeRoot)
{
    QStringList folders;
    const QString home = HomeTrashFolder();
    const bool homeCounts =
        volumeRoot.isEmpty() || PathKey(VolumeModel::current().volumeOf(home).root) == PathKey(volumeRoot);
    if (homeCounts && IsRealFolder(home))
        folders.append(home);
    if (!volumeRoot.isEmpty()) {
        folders += VolumeTrashFolders(volumeRoot);
        return folders;
    }
    for (const Volume& volume : VolumeModel::current().volumes()) {
        for (const QString& folder : VolumeTrashFolders(volume.root)) {
            if (!folders.contains(folder))
                folders.append(folder);
        }
    }
    return folders;
}

QList<TrashEntry> TrashEntries(const QString& volumeRoot)
{
    QList<TrashEntry> entries;
    for (const QString& trash : TrashFolders(volumeRoot)) {
        for (const QString& name : FolderEntriesQuietly(trash + "/files"))
            entries.append(ReadEntry(trash, name));
    }
    return entries;
}

int TrashCount(const QString& volumeRoot)
{
    int count = 0;
    for (const QString& trash : TrashFolders(volumeRoot))
        count += static_cast<int>(FolderEntriesQuietly(trash + "/files").size());
    return count;
}

void PurgeTrashInfo(const QString& trashFolder)
{
    for (const QString& info : FolderEntriesQuietly(trashFolder + "/info")) {
        if (!info.endsWith(kInfoSuffix))
            continue;
        const QString item = trashFolder + "/files/" + info.chopped(kInfoSuffix.size());
        // Only a missing item lets its info go; one that cannot be looked at keeps it.
        struct stat status {};
        if (::lstat(Native(item).constData(), &status) != 0 && errno == ENOENT)
            ::unlink(Native(trashFolder + "/info/" + info).constData());
    }
    ::unlink(Native(trashFolder + "/directorysizes").constData());
}

} // namespace platform
