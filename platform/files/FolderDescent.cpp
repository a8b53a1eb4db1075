/*
 * Opens folders as O_PATH descriptors that the caller must close. One function compares a named
 * folder's identity after opening it, so the check holds for the very folder later look-ups start
 * from; the other walks down from an open folder, one part at a time.
 */
#include "platform/files/FolderDescent.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/PathCodec.h"

#include <cerrno>
#include <fcntl.h>

namespace platform {

namespace {

constexpr int kDescentFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// The folder a user named may be a link to the folder meant: it is followed, and what it leads
// to must be the folder found before.
constexpr int kNamedFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

} // namespace

FolderIdentity FolderIdentityOf(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

int OpenFolderAsFound(const QString& path, const FolderIdentity& found)
{
    FileDescriptor folder(::open(EncodeFileName(path).constData(), kNamedFolderFlags));
    if (folder.get() < 0)
        return -1;
    struct stat status {};
    if (::fstat(folder.get(), &status) != 0)
        return -1;
    if (FolderIdentityOf(status) != found) {
        errno = ENOTDIR;
        return -1;
    }
    return folder.release();
}

Descent DescendFolders(int from, QByteArrayView way)
{
    Descent descent;
    FileDescriptor reached;
    qsizetype start = 0;
    while (start < way.size()) {
        qsizetype end = way.indexOf('/', start);
        if (end < 0)
            end = way.size();
        // Empty parts are skipped, so "/a//b" opens a and then b below `from`.
        if (end > start) {
            const QByteArray part = way.sliced(start, end - start).toByteArray();
            const int next =
                ::openat(reached.get() < 0 ? from : reached.get(), part.constData(), kDescentFlags);
            if (next < 0) {
                descent.error = errno;
                // For "a/b/c" with b missing, `end` is 3: the first three bytes lead up to and
                // include the failed part.
                descent.failedPartEnd = end;
                return descent;
            }
            reached.reset(next);
        }
        start = end + 1;
    }
    // No part was opened, so `from` is opened anew: the caller gets a descriptor of its own to
    // close.
    if (reached.get() < 0)
        reached.reset(::openat(from, ".", kDescentFlags));
    if (reached.get() < 0)
        descent.error = errno;
    descent.descriptor = reached.release();
    return descent;
}

} // namespace platform
