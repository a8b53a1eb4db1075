/*
 * Wraps the file system calls and path handling that file jobs share. Paths go through Native() to
 * become the bytes the system calls take, and the renames by path hand over to the variants that
 * work relative to an open folder. Failures go through ThrowErrno() as a VbError, while the two
 * "Quietly" functions turn such an error into an empty result.
 */
#include "platform/files/FileJobPosix.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/VbError.h"

#include <QDir>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace platform::filejob {

QByteArray Native(const QString& path)
{
    return EncodeFileName(path);
}

struct stat LstatExisting(const QString& path)
{
    const std::optional<struct stat> status = PathStatus(path);
    // A missing path comes back as an empty status, not as an error, so it is turned into one
    // here.
    if (!status)
        ThrowErrno(ENOENT);
    return *status;
}

void ThrowErrno(int error)
{
    throw VbError(VbError::numberFromErrno(error));
}

void RenameNoReplace(const QString& from, const QString& to)
{
    RenameNoReplaceAt(AT_FDCWD, Native(from), Native(to));
}

void RenameReplacing(const QString& from, const QString& to)
{
    RenameReplacingAt(AT_FDCWD, Native(from), Native(to));
}

void RenameNoReplaceAt(int folder, const QByteArray& from, const QByteArray& to)
{
    // The kernel checks the target name and renames in one step, so no other process can take the
    // name in between.
    if (::renameat2(folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE) == 0)
        return;
    // Only these two errors lead to the fallbacks below; others, such as EEXIST for a taken name,
    // are final.
    if (errno != EINVAL && errno != ENOSYS)
        ThrowErrno(errno);
    // A file system without the no-replace rename: a second name, made only where none is,
    // then the first one removed.
    if (::linkat(folder, from.constData(), folder, to.constData(), 0) == 0) {
        ::unlinkat(folder, from.constData(), 0);
        return;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        ThrowErrno(errno);
    // A folder, or a file system without second names: look first, then rename.
    struct stat taken {};
    if (::fstatat(folder, to.constData(), &taken, AT_SYMLINK_NOFOLLOW) == 0)
        ThrowErrno(EEXIST);
    RenameReplacingAt(folder, from, to);
}

void RenameReplacingAt(int folder, const QByteArray& from, const QByteArray& to)
{
    if (::renameat(folder, from.constData(), folder, to.constData()) != 0)
        ThrowErrno(errno);
}

QStringList FolderEntries(const QString& folder)
{
    QStringList names;
    for (const FolderEntry& entry : ReadFolder(folder))
        names.append(entry.name);
    return names;
}

std::optional<struct stat> LstatQuietly(const QString& path)
{
    try {
        return PathStatus(path);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

QStringList FolderEntriesQuietly(const QString& folder)
{
    try {
        return FolderEntries(folder);
    } catch (const VbError&) {
        return {};
    }
}

QString NameCandidate(const QString& name, int n, bool isFolder)
{
    if (n <= 1)
        return name;
    // "a.tar.gz" with n = 2 splits at the last dot and gives "a.tar (2).gz". In ".profile" the dot
    // is at 0, so the number goes at the end: ".profile (2)".
    const qsizetype dot = isFolder ? -1 : name.lastIndexOf(u'.');
    const qsizetype split = dot > 0 ? dot : name.size();
    return name.left(split) + QStringLiteral(" (%1)").arg(n) + name.mid(split);
}

QString UniqueName(const QString& folder, const QString& name, bool isFolder)
{
    for (int n = 1;; ++n) {
        const QString candidate = NameCandidate(name, n, isFolder);
        // A link whose target is missing also counts as taken, since the link itself is looked at.
        if (!PathStatus(JoinPath(folder, candidate)))
            return candidate;
    }
}

QString FileNameOf(const QString& path)
{
    const QString clean = CleanPath(path);
    // For "/" nothing follows the slash, so the name is empty.
    return clean.mid(clean.lastIndexOf(u'/') + 1);
}

QString FolderOf(const QString& path)
{
    const QString clean = CleanPath(path);
    const qsizetype slash = clean.lastIndexOf(u'/');
    // "/a/b" gives "/a"; "/a" has its only slash at 0 and gives "/", as does "/" itself.
    return slash <= 0 ? QStringLiteral("/") : clean.left(slash);
}

QString CleanPath(const QString& path)
{
    // cleanPath only folds "//", "." and ".." in the text; the escaped bytes pass through it.
    return QDir::cleanPath(path.startsWith(u'/') ? path : JoinPath(CurrentFolder(), path));
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    // Inode numbers are unique only within one device, so both must match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool StillNamed(int descriptor, int folder, const char* name)
{
    struct stat opened {};
    struct stat named {};
    // A failed call gives false too, so a name that is gone counts as no longer naming the file.
    return ::fstat(descriptor, &opened) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(opened, named);
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool IsFolder(const struct stat& status)
{
    return S_ISDIR(status.st_mode);
}

} // namespace platform::filejob
