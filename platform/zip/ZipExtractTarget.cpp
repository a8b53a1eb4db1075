/*
 * Splits a member's stored name into folders and a leaf, and hands out descriptors of folders
 * below one target. SplitMemberPath comes first: folder() opens the components as they are given
 * and does not look for ".." itself. The open folders form a stack in path_ that lives between
 * calls, each opened relative to the one before it.
 */
#include "platform/zip/ZipExtractTarget.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// O_NOFOLLOW guards only the last component of a path, which is why folders are opened one name at
// a time.
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool IsDriveName(const QString& component)
{
    return component.size() == 2 && component[1] == u':' && component[0].isLetter();
}

QStringList SplitAtSeparators(const QString& name)
{
    QStringList parts;
    qsizetype start = 0;
    // The index runs one past the end so that the last part is added too: "a//b" gives "a", "" and
    // "b".
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == u'/' || name[i] == u'\\') {
            parts.append(name.mid(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

} // namespace

MemberPath SplitMemberPath(const QString& storedName)
{
    MemberPath path;
    if (storedName.startsWith(u'/') || storedName.startsWith(u'\\')) {
        path.fault = MemberPathFault::Absolute;
        return path;
    }
    QStringList components;
    for (const QString& component : SplitAtSeparators(storedName)) {
        if (component.isEmpty() || component == u".")
            continue;
        if (component == u"..") {
            path.fault = MemberPathFault::ParentStep;
            return path;
        }
        components.append(component);
    }
    // Tested once "." and empty parts are gone, so ".\C:\x" counts as absolute too.
    if (!components.isEmpty() && IsDriveName(components.first()))
        path.fault = MemberPathFault::Absolute;
    else if (components.isEmpty())
        path.fault = MemberPathFault::Empty;
    else {
        // "a/b/" and "a/b" both end as folder "a" and leaf "b", so the result does not tell
        // whether the member is a folder.
        path.leaf = components.takeLast();
        path.folders = components;
    }
    return path;
}

ZipExtractTarget::ZipExtractTarget(const QString& folder)
{
    const QByteArray path = EncodeFileName(folder);
    root_ = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root_ < 0 && errno == ENOENT) {
        // The user chose the target, so links on the way to it are taken.
        MakeFolderPath(folder);
        root_ = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (root_ < 0)
        throw VbError::fromErrno(errno);
}

ZipExtractTarget::~ZipExtractTarget()
{
    closeFrom(0);
    ::close(root_);
}

int ZipExtractTarget::folder(const QStringList& folders)
{
    // With a/b/c open, asking for a/d keeps "a", closes "c" and "b", and opens "d" below "a".
    qsizetype shared = 0;
    while (shared < path_.size() && shared < folders.size() && path_[shared].name == folders[shared])
        ++shared;
    closeFrom(shared);
    for (qsizetype depth = shared; depth < folders.size(); ++depth) {
        const int parent = depth == 0 ? root_ : path_.constLast().descriptor;
        // When openBelow throws, nothing is appended: path_ still lists exactly the folders that
        // are open, and the next call can build on them.
        path_.append({folders[depth], openBelow(parent, folders[depth])});
    }
    return path_.isEmpty() ? root_ : path_.constLast().descriptor;
}

void ZipExtractTarget::closeFrom(qsizetype depth)
{
    while (path_.size() > depth)
        ::close(path_.takeLast().descriptor);
}

int ZipExtractTarget::openBelow(int parent, const QString& name)
{
    const QByteArray bytes = EncodeFileName(name);
    int descriptor = ::openat(parent, bytes.constData(), FolderFlags);
    if (descriptor < 0 && errno == ENOENT) {
        // EEXIST means something took the name since the first open; the second open, with the
        // same flags, decides whether it is a real folder.
        if (::mkdirat(parent, bytes.constData(), 0777) != 0 && errno != EEXIST)
            throw VbError::fromErrno(errno);
        descriptor = ::openat(parent, bytes.constData(), FolderFlags);
    }
    if (descriptor >= 0)
        return descriptor;
    // A link (ELOOP) or a file (ENOTDIR) where a folder should be: the name is not ours to walk.
    if (errno == ELOOP || errno == ENOTDIR)
        throw VbError(75);
    throw VbError::fromErrno(errno);
}

std::optional<struct stat> ZipExtractTarget::status(int folder, const QString& name)
{
    struct stat result {};
    if (::fstatat(folder, EncodeFileName(name).constData(), &result, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return result;
}

} // namespace platform
