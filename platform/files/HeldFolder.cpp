/*
 * Keeps the last folder used open as a descriptor, so that calls on files in one folder needn't
 * resolve its path each time. Both public calls split their paths into folder and name, get the
 * descriptor from open() and act on the name relative to it; paths that don't fit this go to the
 * whole-path functions.
 */
#include "platform/files/HeldFolder.h"

#include "platform/files/Attributes.h"
#include "platform/files/FileJobPosix.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// An absolute path's folder and name; no name for a path that ends in its folder or is not
// absolute, which is then left to the calls on whole paths.
struct Parts {
    QString folder;
    QString name;
};

Parts PartsOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (!path.startsWith(u'/') || slash == path.size() - 1)
        return {};
    // "/a/b" gives "/a" and "b"; for "/b" the text before the slash is empty, so "/" is set.
    return {slash == 0 ? QStringLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

} // namespace

HeldFolder::~HeldFolder()
{
    close();
}

int HeldFolder::attributes(const QString& path)
{
    const Parts parts = PartsOf(path);
    if (parts.name.isEmpty())
        return GetAttrWithoutArchive(path);
    struct stat status {};
    if (::fstatat(open(parts.folder), EncodeFileName(parts.name).constData(), &status, 0) != 0)
        throw VbError::fromErrno(errno);
    return StatusAttributes(parts.name, status);
}

void HeldFolder::renameNoReplace(const QString& from, const QString& to)
{
    const Parts source = PartsOf(from);
    const Parts target = PartsOf(to);
    // A single descriptor can only serve a rename within one folder.
    if (source.name.isEmpty() || target.name.isEmpty() || source.folder != target.folder)
        return filejob::RenameNoReplace(from, to);
    filejob::RenameNoReplaceAt(open(source.folder), EncodeFileName(source.name), EncodeFileName(target.name));
}

int HeldFolder::open(const QString& folder)
{
    // Only the path's text is compared: a held folder moved meanwhile stays in use under its old
    // path.
    if (descriptor_ >= 0 && folder == folder_)
        return descriptor_;
    // Closing first leaves nothing held if the open below throws.
    close();
    const int descriptor = ::open(EncodeFileName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw VbError::fromErrno(errno);
    descriptor_ = descriptor;
    folder_ = folder;
    return descriptor_;
}

void HeldFolder::close()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

} // namespace platform
