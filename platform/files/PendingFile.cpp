#include "platform/files/PendingFile.h"

#include "platform/files/FileJobPosix.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <tuple>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kTemporaryPrefix[] = ".~lagrer-";
constexpr size_t kPrefixLength = sizeof(kTemporaryPrefix) - 1;
constexpr size_t kRandomLength = 6;

// The umask as the kernel reports it, read at each write so that a change the process makes
// is followed. umask() reads it only by setting another for a moment, and a file another thread
// creates in that moment would get permissions nobody chose. Where the kernel does not report
// it, a new file is its owner's alone.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Umask:"))
            return mode_t(std::stoul(line.substr(6), nullptr, 8));
    }
    return 077;
}

int LockWaiting(int descriptor)
{
    int locked = 0;
    do
        locked = ::flock(descriptor, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    return locked;
}

QByteArray FolderPrefix(const QString& folder)
{
    const QByteArray native = EncodeFileName(folder);
    return native.endsWith('/') ? native : native + '/';
}

} // namespace

int CreateExclusive(int folder, const char* name)
{
    return ::openat(folder, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// A leftover of a killed writer: a regular file of a temporary name that no one holds locked.
void RemoveTemporaryIfAbandoned(int folder, const char* name)
{
    const FileDescriptor file(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat opened {};
    if (file.get() >= 0 && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(file.get(), &opened) == 0 &&
        S_ISREG(opened.st_mode) && filejob::StillNamed(file.get(), folder, name))
        ::unlinkat(folder, name, 0);
}

bool IsCompanionName(const char* name)
{
    return ::strncmp(name, kTemporaryPrefix, kPrefixLength) == 0 &&
           ::strlen(name) > kPrefixLength + kRandomLength + 1 && name[kPrefixLength + kRandomLength] == '.';
}

// A file named after a temporary one is what a library wrote while the temporary's writer held
// it: left over when nobody holds that temporary any longer, or when it is gone. A temporary that
// cannot be looked at, or locked where the file system keeps no locks, keeps its companions.
void RemoveCompanionIfAbandoned(int folder, const char* name)
{
    const QByteArray temporary(name, qsizetype(kPrefixLength + kRandomLength));
    const FileDescriptor held(
        ::openat(folder, temporary.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (held.get() < 0 ? errno != ENOENT : ::flock(held.get(), LOCK_SH | LOCK_NB) != 0)
        return;
    const FileDescriptor file(::openat(folder, name, O_PATH | O_CLOEXEC | O_NOFOLLOW));
    struct stat opened {};
    if (file.get() >= 0 && ::fstat(file.get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
        filejob::StillNamed(file.get(), folder, name))
        ::unlinkat(folder, name, 0);
}

void RemoveAbandonedTemporariesIn(int folder, const QByteArray& prefix)
{
    const int readable = folder == AT_FDCWD ? ::open(prefix.isEmpty() ? "." : prefix.constData(),
                                                     O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                            : ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0)
        return;
    try {
        const FolderNames names(readable);
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (IsTemporaryName(names.name(i)))
                RemoveTemporaryIfAbandoned(names.descriptor(), names.name(i));
            else if (IsCompanionName(names.name(i)))
                RemoveCompanionIfAbandoned(names.descriptor(), names.name(i));
        }
    } catch (const VbError&) {
        // A folder that cannot be read keeps what it holds; the writes themselves do not
        // depend on it.
    }
}

namespace {

// Each folder is swept before the process makes its first temporary there. What a killed writer
// left is older than that sweep, or the work of another process that sweeps the folder when it
// is started again; a writer of this process that fails removes its own. A folder is known by its
// file and its birth, so one made again where a removed one was is swept anew.
void SweepOnce(int folder, const QByteArray& prefix)
{
    struct statx status {};
    const bool looked = folder == AT_FDCWD
                            ? ::statx(AT_FDCWD, prefix.isEmpty() ? "." : prefix.constData(), 0,
                                      STATX_INO | STATX_BTIME, &status) == 0
                            : ::statx(folder, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &status) == 0;
    if (!looked)
        return;
    using Folder = std::tuple<dev_t, ino_t, qint64, quint32>;
    static std::mutex mutex;
    static std::set<Folder> swept;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const Folder known{makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino,
                           status.stx_btime.tv_sec, status.stx_btime.tv_nsec};
        if (!swept.insert(known).second)
            return;
    }
    RemoveAbandonedTemporariesIn(folder, prefix);
}

} // namespace

QByteArray TemporaryName()
{
    static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name(kTemporaryPrefix);
    for (size_t i = 0; i < kRandomLength; ++i)
        name += kCharacters[QRandomGenerator::global()->bounded(int(sizeof(kCharacters) - 1))];
    return name;
}

bool IsTemporaryName(const char* name)
{
    return ::strncmp(name, kTemporaryPrefix, kPrefixLength) == 0 &&
           ::strlen(name) == kPrefixLength + kRandomLength;
}

TemporaryItem::TemporaryItem(int folder, const QByteArray& prefix, const Make& make) : folder_(folder)
{
    SweepOnce(folder, prefix);
    for (;;) {
        const QByteArray candidate = prefix + TemporaryName();
        made_ = make(folder, candidate.constData());
        if (made_ >= 0) {
            name_ = candidate;
            return;
        }
        if (errno == EEXIST)
            continue;
        // The folder has gone: the path, not a file, is missing.
        if (errno == ENOENT)
            throw VbError(76);
        throw VbError::fromErrno(errno);
    }
}

TemporaryItem::~TemporaryItem()
{
    if (!placed_)
        ::unlinkat(folder_, name_.constData(), 0);
}

void TemporaryItem::putInPlace(const QByteArray& target, WriteMode mode)
{
    if (mode == WriteMode::NoReplace)
        filejob::RenameNoReplaceAt(folder_, name_, target);
    else
        filejob::RenameReplacingAt(folder_, name_, target);
    placed_ = true;
}

PendingFile::PendingFile(const QString& folder) : PendingFile(AT_FDCWD, FolderPrefix(folder))
{
}

PendingFile::PendingFile(int folder, const QByteArray& prefix)
{
    for (;;) {
        item_.emplace(folder, prefix, CreateExclusive);
        out_.reset(item_->made());
        // Where the file system keeps no locks the file goes unmarked, and no clean-up can
        // take it for a leftover either.
        if (LockWaiting(out_.get()) != 0 ||
            filejob::StillNamed(out_.get(), folder, item_->name().constData()))
            break;
        item_->forget();
    }
    lock_.reset(::dup(out_.get()));
    if (lock_.get() < 0)
        throw VbError::fromErrno(errno);
}

void PendingFile::write(const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(out_.get(), data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw VbError::fromErrno(written < 0 ? errno : ENOSPC);
        data += written;
        size -= written;
    }
}

void PendingFile::setPermissions(mode_t mode)
{
    if (::fchmod(out_.get(), mode) != 0)
        throw VbError::fromErrno(errno);
}

void PendingFile::sync()
{
    if (::fsync(out_.get()) != 0)
        throw VbError::fromErrno(errno);
}

void PendingFile::close()
{
    // The lock holds on through the second descriptor.
    if (!out_.close())
        throw VbError::fromErrno(errno);
}

void PendingFile::putInPlace(const QByteArray& target, WriteMode mode)
{
    close();
    item_->putInPlace(target, mode);
    lock_.close();
}

mode_t PermissionsReplacing(const std::optional<struct stat>& replaced)
{
    return replaced ? (replaced->st_mode & 07777) : (0666 & ~CurrentUmask());
}

} // namespace platform
