#include "platform/files/FileJobCopyFile.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/FileJobPosix.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"
#include "platform/files/PendingFile.h"
#include "platform/text/VbError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>
#include <vector>

namespace platform::filejob {

namespace {

// Large blocks keep the number of system calls low; the stop flag is still tested a few
// times a second on a slow disk.
constexpr size_t kKernelBlock = size_t(16) << 20;
constexpr size_t kBufferBlock = size_t(1) << 20;
// Files up to this size are compared whole after a move's copy; larger ones at both ends.
constexpr qint64 kCompareWhole = 256 * 1024;
constexpr qint64 kCompareEnd = 64 * 1024;

// The native path of the folder of a native path, ending in "/"; nothing for a name alone.
QByteArray FolderPrefixOf(const QByteArray& target)
{
    return target.left(target.lastIndexOf('/') + 1);
}

// A name taken by a file its owner may not write is not copied over (75), as a read-only
// file is not.
void RefuseReadOnly(int taken)
{
    struct stat status {};
    if (::fstat(taken, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) == 0)
        throw VbError(75);
}

// A file's copy while it is written, as `name` in the folder open as `folder` (AT_FDCWD: a
// path). It is written as a PendingFile and takes its name only when complete, so a copy that
// fails, is stopped or is killed never leaves a file under that name that looks finished, and
// a file it replaces stays whole until then.
class NewFile {
public:
    NewFile(int folder, const QByteArray& name, TakenName taken) : name_(name), taken_(taken)
    {
        replaced_.reset(::openat(folder, name_.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (replaced_.get() >= 0 && taken_ == TakenName::Refuse)
            ThrowErrno(EEXIST);
        if (replaced_.get() >= 0 && taken_ == TakenName::ReplaceWritable)
            RefuseReadOnly(replaced_.get());
        file_.emplace(folder, FolderPrefixOf(name_));
    }

    int get() const { return file_->descriptor(); }

    // A name taken meanwhile is refused (58) unless the copy is to replace what is there.
    void putInPlace()
    {
        file_->putInPlace(name_, taken_ == TakenName::Refuse ? WriteMode::NoReplace : WriteMode::Replace);
    }

private:
    QByteArray name_;
    TakenName taken_;
    // The file being replaced, held open until its name is taken over: its blocks are then
    // given back when it is closed, outside the folder's lock, not inside the rename that
    // every copy into the folder waits for.
    FileDescriptor replaced_{-1};
    std::optional<PendingFile> file_;
};

void WriteAll(int out, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(out, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        data += written;
        size -= written;
    }
}

bool KernelCopyUnsupported(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF;
}

// One buffer for the whole thread: a fresh one per file would cost more than copying a
// small file.
char* Buffer()
{
    thread_local std::vector<char> buffer(kBufferBlock);
    return buffer.data();
}

enum class CopyWay { InPlace, Splice, Buffer };

ssize_t CopyBlock(CopyWay way, int in, int out)
{
    switch (way) {
    case CopyWay::InPlace:
        return ::copy_file_range(in, nullptr, out, nullptr, kKernelBlock, 0);
    case CopyWay::Splice:
        return ::sendfile(out, in, nullptr, kKernelBlock);
    case CopyWay::Buffer:
        break;
    }
    const ssize_t count = ::read(in, Buffer(), kBufferBlock);
    if (count > 0)
        WriteAll(out, Buffer(), count);
    return count;
}

// Copies from the current offsets to the end of the input: in place in the file system
// where it can, else through the kernel's pipe between two file systems, else through a
// buffer. Returns the bytes copied, or nothing when the report stopped it.
std::optional<qint64> CopyData(int in, int out, const BlockReport& onBlock)
{
    qint64 total = 0;
    CopyWay way = CopyWay::InPlace;
    for (;;) {
        const ssize_t count = CopyBlock(way, in, out);
        if (count < 0 && total == 0 && way != CopyWay::Buffer && KernelCopyUnsupported(errno)) {
            way = way == CopyWay::InPlace ? CopyWay::Splice : CopyWay::Buffer;
            continue;
        }
        if (count < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (count == 0)
            return total;
        total += count;
        if (onBlock && !onBlock(count))
            return std::nullopt;
    }
}

void ReadAt(int fd, char* data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t count = ::pread(fd, data, size_t(size), offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            ThrowErrno(errno);
        if (count == 0)
            throw VbError(62);
        data += count;
        size -= count;
        offset += count;
    }
}

bool SameBytes(int a, int b, qint64 offset, qint64 size)
{
    // The shared buffer holds both halves: compared pieces are at most half its size.
    char* left = Buffer();
    char* right = Buffer() + kBufferBlock / 2;
    for (qint64 done = 0; done < size; done += kCompareEnd) {
        const qint64 piece = qMin(kCompareEnd, size - done);
        ReadAt(a, left, piece, offset + done);
        ReadAt(b, right, piece, offset + done);
        if (!std::equal(left, left + piece, right))
            return false;
    }
    return true;
}

struct stat StatOf(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        ThrowErrno(errno);
    return status;
}

void VerifyCopy(int in, int out, const struct stat& before, qint64 copied)
{
    const struct stat now = StatOf(in);
    if (now.st_size != before.st_size || !SameTime(now.st_mtim, before.st_mtim) || copied != before.st_size)
        throw VbError(75, QStringLiteral("Filen ble endret mens den ble flyttet."));
    const qint64 size = StatOf(out).st_size;
    const bool same =
        size == copied && (size <= kCompareWhole ? SameBytes(in, out, 0, size)
                                                 : SameBytes(in, out, 0, kCompareEnd) &&
                                                       SameBytes(in, out, size - kCompareEnd, kCompareEnd));
    if (!same)
        throw VbError(57, QStringLiteral("Kopien er ikke lik originalen."));
}

// A new file belongs to us; only another owner needs changing, and only the superuser may
// give a file away: others keep their own ownership, as cp does.
bool OwnedByUs(const struct stat& source)
{
    // The process's ids do not change while it copies: read once, not for every file.
    static const uid_t user = ::geteuid();
    static const gid_t group = ::getegid();
    return source.st_uid == user && source.st_gid == group;
}

void ApplyFileMetadata(int out, const struct stat& source)
{
    // The owner first: changing it clears the set-user bits that the mode then restores.
    if (!OwnedByUs(source)) {
        [[maybe_unused]] const int owned = ::fchown(out, source.st_uid, source.st_gid);
    }
    if (::fchmod(out, source.st_mode & 07777) != 0)
        ThrowErrno(errno);
    const timespec times[2] = {source.st_atim, source.st_mtim};
    if (::futimens(out, times) != 0)
        ThrowErrno(errno);
}

} // namespace

bool CopyRegularFile(const QString& source, const QString& target, const FileCopyOptions& options,
                     const BlockReport& onBlock, struct stat* sourceStatus)
{
    // A name listed as a file may have become a FIFO or device since: that is refused (75)
    // instead of waiting for ever on it.
    FileDescriptor in(OpenRegularFileForReading(source, false));
    const struct stat before = StatOf(in.get());
    NewFile out(AT_FDCWD, Native(target), options.replace ? TakenName::Replace : TakenName::Refuse);
    const std::optional<qint64> copied = CopyData(in.get(), out.get(), onBlock);
    if (!copied)
        return false;
    if (options.verify)
        VerifyCopy(in.get(), out.get(), before, *copied);
    ApplyFileMetadata(out.get(), before);
    out.putInPlace();
    if (sourceStatus != nullptr)
        *sourceStatus = before;
    return true;
}

void CopyFileAt(int sourceFolder, const QByteArray& sourceName, int targetFolder,
                const QByteArray& targetName, TakenName taken,
                const std::function<void(int source, const struct stat& status)>& whenCopied)
{
    // Opened without blocking, so a name that has become a FIFO since it was listed cannot hang
    // the copy; a regular file's reads are not affected.
    FileDescriptor in(
        ::openat(sourceFolder, sourceName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) {
        const int error = errno;
        // A name gone from a folder that is gone too: the path, not the file, is missing.
        struct stat folder {};
        if (error == ENOENT && ::fstat(sourceFolder, &folder) == 0 && folder.st_nlink == 0)
            throw VbError(76);
        ThrowErrno(error);
    }
    const struct stat before = StatOf(in.get());
    if (!S_ISREG(before.st_mode))
        throw VbError(75);
    NewFile out(targetFolder, targetName, taken);
    CopyData(in.get(), out.get(), {});
    ApplyFileMetadata(out.get(), before);
    out.putInPlace();
    whenCopied(in.get(), before);
}

void CopySymlink(const QString& source, const QString& target, bool replace)
{
    const QByteArray link = Native(source);
    QByteArray text(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink(link.constData(), text.data(), size_t(text.size()));
        if (length < 0)
            ThrowErrno(errno);
        if (length < text.size()) {
            text.truncate(length);
            break;
        }
        text.resize(text.size() * 2);
    }
    const struct stat status = LstatExisting(source);
    const QByteArray native = Native(target);
    TemporaryItem partial(AT_FDCWD, FolderPrefixOf(native), [&text](int folder, const char* name) {
        return ::symlinkat(text.constData(), folder, name);
    });
    const QByteArray& made = partial.name();
    [[maybe_unused]] const int owned = ::lchown(made.constData(), status.st_uid, status.st_gid);
    const timespec times[2] = {status.st_atim, status.st_mtim};
    if (::utimensat(AT_FDCWD, made.constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        ThrowErrno(errno);
    partial.putInPlace(native, replace ? WriteMode::Replace : WriteMode::NoReplace);
}

void ApplyFolderMetadata(const QString& target, const struct stat& source)
{
    const QByteArray path = Native(target);
    [[maybe_unused]] const int owned = ::lchown(path.constData(), source.st_uid, source.st_gid);
    if (::chmod(path.constData(), source.st_mode & 07777) != 0)
        ThrowErrno(errno);
    const timespec times[2] = {source.st_atim, source.st_mtim};
    if (::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        ThrowErrno(errno);
}

} // namespace platform::filejob
