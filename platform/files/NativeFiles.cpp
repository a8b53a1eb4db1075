#include "platform/files/NativeFiles.h"

#include "platform/files/AtomicFileWriter.h"
#include "platform/files/Attributes.h"
#include "platform/files/FileJobPosix.h"
#include "platform/files/PathCodec.h"
#include "platform/files/PendingFile.h"
#include "platform/text/VbError.h"

#include <QElapsedTimer>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <time.h>
#include <type_traits>
#include <unistd.h>

namespace platform {

QString PathFolderPart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

namespace {

[[noreturn]] void ThrowFromErrno(int error)
{
    throw VbError::fromErrno(error);
}

bool IsDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// A missing folder is "path not found" (76), a missing file in a folder that is there 53.
[[noreturn]] void ThrowOpenFailure(int error, const QString& path)
{
    if (error == ENOENT && !IsFolderPath(PathFolderPart(path)))
        throw VbError(76);
    ThrowFromErrno(error);
}

int OpenFlags(QIODevice::OpenMode mode)
{
    const bool reads = mode.testFlag(QIODevice::ReadOnly);
    const bool writes = mode.testFlag(QIODevice::WriteOnly) || mode.testFlag(QIODevice::Append);
    int flags = O_CLOEXEC;
    flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    if (writes && !mode.testFlag(QIODevice::ExistingOnly))
        flags |= O_CREAT;
    if (mode.testFlag(QIODevice::NewOnly))
        flags |= O_EXCL;
    if (mode.testFlag(QIODevice::Append))
        flags |= O_APPEND;
    else if (mode.testFlag(QIODevice::Truncate) || (writes && !reads))
        flags |= O_TRUNC;
    if (!writes)
        flags |= O_NONBLOCK;
    return flags;
}

// A descriptor opened for reading alone, with `flags`, was opened without blocking; it must be a
// regular file, whose status is left in `status`, and reads from it then block as usual.
int CheckedReadDescriptor(int descriptor, int flags, struct stat& status)
{
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        ::close(descriptor);
        ThrowFromErrno(error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        throw VbError(75);
    }
    // The status flags a descriptor may change are those it was opened with.
    ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return descriptor;
}

int OpenDescriptor(const QString& path, QIODevice::OpenMode mode, int extraFlags, struct stat& status)
{
    const int flags = OpenFlags(mode) | extraFlags;
    const int descriptor = ::open(EncodeFileName(path).constData(), flags, 0666);
    if (descriptor < 0)
        ThrowOpenFailure(errno, path);
    return (flags & O_NONBLOCK) ? CheckedReadDescriptor(descriptor, flags, status) : descriptor;
}

int OpenDescriptor(const QString& path, QIODevice::OpenMode mode, int extraFlags = 0)
{
    struct stat status {};
    return OpenDescriptor(path, mode, extraFlags, status);
}

// Hands each entry of the open folder but "." and ".." to `visit` with the folder's
// descriptor, until a `visit` that tells whether to go on gives false; a folder that cannot be
// read throws its system error.
template <typename Visit> void ForEachEntryOf(DIR* dir, Visit visit)
{
    const int descriptor = ::dirfd(dir);
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if constexpr (std::is_same_v<decltype(visit(descriptor, *entry)), bool>) {
            if (!IsDotEntry(entry->d_name) && !visit(descriptor, *entry))
                return;
        } else if (!IsDotEntry(entry->d_name)) {
            visit(descriptor, *entry);
        }
        errno = 0;
    }
    if (errno != 0)
        ThrowFromErrno(errno);
}

DIR* OpenFolder(const QString& folder)
{
    DIR* dir = ::opendir(EncodeFileName(folder).constData());
    if (dir == nullptr)
        ThrowFromErrno(errno);
    return dir;
}

// As ForEachEntryOf, the folder opened by its path and closed again; one that cannot be opened
// throws its system error too.
template <typename Visit> void ForEachEntry(const QString& folder, Visit visit)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(OpenFolder(folder), ::closedir);
    ForEachEntryOf(dir.get(), visit);
}

} // namespace

QList<FolderEntry> ReadFolder(const QString& folder)
{
    QList<FolderEntry> entries;
    ForEachEntry(folder, [&](int, const dirent& entry) {
        entries.append({DecodeFileName(entry.d_name), entry.d_type});
    });
    return entries;
}

namespace {

// The status of a name in an open folder, a link followed where its target is there; false
// when the name is gone.
bool StatusInFolder(int folder, const dirent& entry, FolderEntryStatus& found)
{
    // Where the folder tells the kind and it is no link, one look gives the status.
    const bool maybeLink = entry.d_type == DT_LNK || entry.d_type == DT_UNKNOWN;
    if (::fstatat(folder, entry.d_name, &found.status, maybeLink ? AT_SYMLINK_NOFOLLOW : 0) != 0)
        return false;
    found.link = S_ISLNK(found.status.st_mode);
    struct stat target {};
    if (found.link && ::fstatat(folder, entry.d_name, &target, 0) == 0)
        found.status = target;
    return true;
}

} // namespace

QList<FolderEntryStatus> ReadFolderStatus(const QString& folder)
{
    QList<FolderEntryStatus> entries;
    ForEachEntry(folder, [&](int descriptor, const dirent& entry) {
        FolderEntryStatus found;
        if (StatusInFolder(descriptor, entry, found)) {
            found.name = DecodeFileName(entry.d_name);
            entries.append(std::move(found));
        }
    });
    return entries;
}

SubfolderListing ReadSubfolders(const QString& folder)
{
    SubfolderListing listing;
    ForEachEntry(folder, [&](int descriptor, const dirent& entry) {
        ++listing.names;
        if (entry.d_type != DT_DIR && entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
            return;
        FolderEntryStatus found;
        if (StatusInFolder(descriptor, entry, found) && S_ISDIR(found.status.st_mode)) {
            found.name = DecodeFileName(entry.d_name);
            listing.folders.append(std::move(found));
        }
    });
    return listing;
}

QList<FolderEntryOwnStatus> ReadFolderOwnStatus(const QString& folder)
{
    QList<FolderEntryOwnStatus> entries;
    ForEachEntry(folder, [&](int descriptor, const dirent& entry) {
        FolderEntryOwnStatus found;
        found.type = entry.d_type;
        found.error = OwnStatusInFolder(descriptor, entry.d_name, found.status);
        if (found.error != ENOENT) {
            found.name = DecodeFileName(entry.d_name);
            entries.append(std::move(found));
        }
    });
    return entries;
}

int OwnStatusInFolder(int folder, const char* name, struct stat& status)
{
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

FolderNames::FolderNames(const QString& folder)
    : folder_(::open(EncodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (folder_ < 0)
        ThrowFromErrno(errno);
    readNames();
}

FolderNames::FolderNames(int descriptor) : folder_(descriptor)
{
    if (folder_ < 0)
        ThrowFromErrno(EBADF);
    readNames();
}

// The names come straight from the system into one buffer per thread: a walk that lists
// thousands of folders spares each one a directory stream, with its own checks and buffer.
void FolderNames::readNames()
{
    thread_local std::vector<char> buffer(32768);
    try {
        ssize_t got = 0;
        while ((got = ::getdents64(folder_, buffer.data(), buffer.size())) > 0) {
            // Room for every name of the listing at once: a record takes at least 24 bytes.
            entries_.reserve(entries_.size() + size_t(got) / 24);
            names_.reserve(names_.size() + got);
            for (ssize_t at = 0; at < got;)
                at += addName(buffer.data() + at);
        }
        if (got < 0)
            ThrowFromErrno(errno);
    } catch (...) {
        ::close(folder_);
        throw;
    }
}

// Keeps the name of one record of the system's listing unless it is "." or ".."; returns the
// record's length. The record's fields are read by their places, as the buffer holds bytes.
unsigned short FolderNames::addName(const char* record)
{
    unsigned short recordLength = 0;
    std::memcpy(&recordLength, record + offsetof(dirent64, d_reclen), sizeof recordLength);
    const char* name = record + offsetof(dirent64, d_name);
    if (!IsDotEntry(name)) {
        const size_t length = ::strlen(name);
        entries_.push_back(
            {names_.size(), quint16(length), static_cast<unsigned char>(record[offsetof(dirent64, d_type)])});
        names_.append(name, qsizetype(length + 1));
    }
    return recordLength;
}

FolderNames::~FolderNames()
{
    ::close(folder_);
}

int FolderNames::descriptor() const
{
    return folder_;
}

int StatusAttributes(const QString& name, const struct stat& status)
{
    int attributes = vbNormal;
    if (name.startsWith(u'.'))
        attributes |= vbHidden;
    if ((status.st_mode & S_IWUSR) == 0)
        attributes |= vbReadOnly;
    if (S_ISDIR(status.st_mode))
        attributes |= vbDirectory;
    return attributes;
}

std::optional<struct stat> PathStatus(const QString& path, bool followLinks)
{
    struct stat status {};
    const QByteArray native = EncodeFileName(path);
    const int result =
        followLinks ? ::stat(native.constData(), &status) : ::lstat(native.constData(), &status);
    if (result == 0)
        return status;
    if (errno == ENOENT || errno == ENOTDIR)
        return std::nullopt;
    ThrowFromErrno(errno);
}

std::optional<QDateTime> CreationTime(const QString& path)
{
    struct statx status {};
    if (::statx(AT_FDCWD, EncodeFileName(path).constData(), 0, STATX_BTIME | STATX_MTIME, &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        ThrowFromErrno(errno);
    }
    const struct statx_timestamp& tid = (status.stx_mask & STATX_BTIME) ? status.stx_btime : status.stx_mtime;
    return QDateTime::fromMSecsSinceEpoch(tid.tv_sec * 1000 + tid.tv_nsec / 1000000);
}

bool PathExists(const QString& path)
{
    struct stat status {};
    return ::lstat(EncodeFileName(path).constData(), &status) == 0;
}

bool IsFolderPath(const QString& path)
{
    struct stat status {};
    return ::stat(EncodeFileName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsFilePath(const QString& path)
{
    struct stat status {};
    return ::stat(EncodeFileName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

void OpenFile(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    const int descriptor = OpenDescriptor(path, mode);
    if (!file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw VbError::fromFileError(file.error());
    }
}

int OpenRegularFileForReading(const QString& path, bool followLinks)
{
    struct stat status {};
    return OpenRegularFileForReading(path, followLinks, status);
}

int OpenRegularFileForReading(const QString& path, bool followLinks, struct stat& status)
{
    return OpenDescriptor(path, QIODevice::ReadOnly, followLinks ? 0 : O_NOFOLLOW, status);
}

QString CanonicalPath(const QString& path)
{
    char resolved[PATH_MAX];
    if (::realpath(EncodeFileName(path).constData(), resolved) == nullptr)
        return {};
    return DecodeFileName(resolved);
}

QString LinkTarget(const QString& path)
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(EncodeFileName(path).constData(), target.data(), target.size());
    if (length < 0)
        ThrowFromErrno(errno);
    target.truncate(length);
    return DecodeFileName(target);
}

void RequireAbsolutePath(const QString& path)
{
    if (!path.startsWith(u'/'))
        throw VbError(76, QStringLiteral("«%1» er ingen fullstendig sti.").arg(DisplayName(path)));
}

void MakeFolder(const QString& path, mode_t mode)
{
    RequireAbsolutePath(path);
    if (::mkdir(EncodeFileName(path).constData(), mode) != 0)
        ThrowFromErrno(errno);
}

void RemoveFile(const QString& path)
{
    if (::unlink(EncodeFileName(path).constData()) != 0)
        ThrowFromErrno(errno);
}

void RemoveFolder(const QString& path)
{
    if (::rmdir(EncodeFileName(path).constData()) != 0)
        ThrowFromErrno(errno);
}

void RenamePath(const QString& from, const QString& to)
{
    if (::rename(EncodeFileName(from).constData(), EncodeFileName(to).constData()) != 0)
        ThrowFromErrno(errno);
}

namespace {

void Pause(long milliseconds)
{
    const timespec pause{0, milliseconds * 1000000L};
    ::nanosleep(&pause, nullptr);
}

// The write of WritePiecesAtomically, the new file given `permissions` where they are set.
void WritePieces(const QString& path, const QList<QByteArrayView>& pieces, WriteMode mode,
                 std::optional<mode_t> permissions)
{
    AtomicFileWriter file(path, mode, permissions);
    for (const QByteArrayView piece : pieces)
        file.write(piece);
    file.finish();
}

} // namespace

void WriteFileAtomically(const QString& path, const QByteArray& contents, WriteMode mode)
{
    WritePieces(path, {contents}, mode, std::nullopt);
}

void WritePrivateFileAtomically(const QString& path, const QByteArray& contents)
{
    WritePieces(path, {contents}, WriteMode::Replace, S_IRUSR | S_IWUSR);
}

void WritePiecesAtomically(const QString& path, const QList<QByteArrayView>& pieces, WriteMode mode)
{
    WritePieces(path, pieces, mode, std::nullopt);
}

void RemoveAbandonedWriteTemporaries(const QString& folder)
{
    RemoveAbandonedTemporariesIn(AT_FDCWD, EncodeFileName(folder));
}

QByteArray ReadWholeFile(const QString& path)
{
    QFile file;
    OpenFile(file, path, QIODevice::ReadOnly);
    errno = 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw VbError::fromFileError(file.error(), errno);
    return bytes;
}

QString CurrentFolder()
{
    const std::unique_ptr<char, void (*)(void*)> folder(::getcwd(nullptr, 0), ::free);
    return folder ? DecodeFileName(folder.get()) : QString();
}

QString PathFromEnvironment(const char* variable)
{
    return DecodeFileName(qgetenv(variable));
}

bool IsEmptyFolder(const QString& folder)
{
    bool empty = true;
    try {
        ForEachEntry(folder, [&empty](int, const dirent&) {
            empty = false;
            return false;
        });
    } catch (const VbError&) {
        // A folder that cannot be read holds nothing the caller could reach.
    }
    return empty;
}

namespace {

// Makes one folder; false when its parent is missing. One made at the same time by
// another process counts as made.
bool MakeOneFolder(const QString& path, mode_t mode)
{
    if (::mkdir(EncodeFileName(path).constData(), mode) == 0)
        return true;
    const int error = errno;
    if (error == EEXIST) {
        if (!IsFolderPath(path))
            throw VbError(76);
        return true;
    }
    if (error != ENOENT)
        ThrowFromErrno(error);
    return false;
}

} // namespace

void MakeFolderPath(const QString& path, mode_t mode)
{
    RequireAbsolutePath(path);
    if (MakeOneFolder(path, mode))
        return;
    const QString parent = PathFolderPart(path);
    if (parent == path || parent == u"/")
        throw VbError(76);
    MakeFolderPath(parent, mode);
    if (!MakeOneFolder(path, mode))
        throw VbError(76);
}

FileLock::FileLock(const QString& path, int timeoutMs) : path_(path)
{
    const QByteArray native = EncodeFileName(path);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        descriptor_.reset(::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        const int descriptor = descriptor_.get();
        if (descriptor < 0)
            ThrowOpenFailure(errno, path);
        while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                ThrowFromErrno(errno);
            if (waited.hasExpired(timeoutMs))
                throw VbError(75,
                              QStringLiteral("Path/File access error: another process holds %1").arg(path));
            Pause(5);
        }
        // A holder that was before may have removed the lock file between our opening it
        // and our lock coming through.
        if (filejob::StillNamed(descriptor, AT_FDCWD, native.constData()))
            return;
    }
}

FileLock::~FileLock()
{
    // Removed while still held, so that no one can lock the name in between.
    ::unlink(EncodeFileName(path_).constData());
}

QString ResolveLossyPath(const QString& path)
{
    constexpr QChar kReplacement(0xFFFD);
    if (!path.contains(kReplacement) || !path.startsWith(u'/'))
        return path;
    const QStringList parts = path.split(u'/');
    QString resolved;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString folder = resolved.isEmpty() ? QStringLiteral("/") : resolved;
        QString chosen = part;
        if (part.contains(kReplacement)) {
            QStringList matches;
            try {
                for (const FolderEntry& entry : ReadFolder(folder)) {
                    if (DisplayName(entry.name) == part)
                        matches.append(entry.name);
                }
            } catch (const VbError&) {
            }
            if (matches.size() == 1)
                chosen = matches.first();
        }
        resolved += u'/' + chosen;
    }
    return resolved;
}

} // namespace platform
