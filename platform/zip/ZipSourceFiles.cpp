/*
 * Reaches source files through a descriptor of their folder, which stays open so that files of one
 * folder in a row share it. The methods that look at a file split its path with folderOf and then
 * name the file relative to that descriptor. Folders below the source root are reached from the
 * root's held descriptor, others by their path. Since the open folder is shared state, one object
 * must not serve two threads at once.
 */
#include "platform/zip/ZipSourceFiles.h"

#include "platform/files/FolderDescent.h"
#include "platform/files/PathCodec.h"
#include "platform/zip/ZipArchiveWriter.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

ZipSourceFiles::Root::Root(const ZipSourceRoot& root)
    : path_(EncodeFileName(QDir::cleanPath(root.path))),
      descriptor_(OpenFolderAsFound(DecodeFileName(path_), root.identity))
{
    // open() relies on this slash when it cuts the root off a folder's path or drops the last
    // character to name the root.
    if (!path_.endsWith('/'))
        path_ += '/';
}

bool ZipSourceFiles::belowRoot(const QString& path) const
{
    return root_ && root_->holds(EncodeFileName(path));
}

// "/a/b/c.txt" gives the folder "/a/b/" and the name "c.txt". The descriptor stays owned by
// `folder_` and lasts until another folder is asked for. A failed folder is remembered too and not
// tried again until then.
int ZipSourceFiles::folderOf(const QString& path, QByteArray& name)
{
    const QByteArray native = EncodeFileName(path);
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArrayView folder = QByteArrayView(native).first(slash + 1);
    if (folder != folderName_)
        open(folder);
    name = native.mid(slash + 1);
    return folder_.get();
}

void ZipSourceFiles::open(QByteArrayView folder)
{
    folderName_ = folder.toByteArray();
    error_ = 0;
    failed_.clear();
    if (root_ && root_->holds(folder)) {
        if (!root_->held()) {
            folder_.reset(-1);
            error_ = ENOTDIR;
            failed_ = root_->path().chopped(1);
            return;
        }
        const Descent descent = DescendFolders(root_->descriptor(), folder.sliced(root_->path().size()));
        folder_.reset(descent.descriptor);
        // A link met on the way is no folder to go through.
        error_ = descent.error == ELOOP ? ENOTDIR : descent.error;
        failed_ = folder.first(root_->path().size() + descent.failedPartEnd).toByteArray();
        return;
    }
    // O_PATH needs no permission to read the folder, which is only used to reach names inside it.
    folder_.reset(::open(folderName_.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    error_ = folder_.get() < 0 ? errno : 0;
    failed_ = folderName_;
}

int ZipSourceFiles::status(const QString& path, struct stat& status, QString* where)
{
    QByteArray name;
    const int folder = folderOf(path, name);
    int error = error_;
    if (folder >= 0)
        error = ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    // If the folder could not be opened, the part recorded in `failed_` is reported instead of the
    // file.
    if (where && error != 0)
        *where = folder >= 0 ? path : DecodeFileName(failed_);
    return error;
}

int ZipSourceFiles::openFile(const QString& path, struct stat& status)
{
    QByteArray name;
    const int folder = folderOf(path, name);
    if (folder < 0)
        return -1;
    // O_NONBLOCK keeps the open from waiting on a named pipe without a writer; the type is then
    // checked on the opened file itself, so a swap in between cannot matter.
    FileDescriptor file(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    // Reads from a regular file block as usual.
    ::fcntl(file.get(), F_SETFL, O_RDONLY);
    return file.release();
}

bool ZipSourceFiles::canRead(const QString& path)
{
    QByteArray name;
    const int folder = folderOf(path, name);
    // AT_EACCESS asks for the effective user, the one that opening the file goes by.
    return folder >= 0 && ::faccessat(folder, name.constData(), R_OK, AT_EACCESS) == 0;
}

QByteArray ZipSourceFiles::linkTarget(const QString& path)
{
    QByteArray name;
    const int folder = folderOf(path, name);
    if (folder < 0)
        return {};
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(folder, name.constData(), target.data(), size_t(target.size()));
    // readlinkat adds no closing zero, so its result sets the length; a failure gives -1 and thus
    // an empty target.
    target.truncate(std::max<ssize_t>(length, 0));
    return target;
}

} // namespace platform
