#include "platform/files/Attributes.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/VbError.h"

#include <QFile>
#include <QHash>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kAttributeName[] = "user.brisna.archive";
constexpr mode_t kAllWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// What a file looked like when its mark was cleared. A write changes the time or the size;
// a copy or a save through a new file changes the inode; a chmod changes none of them.
struct ArchiveRecord {
    qint64 modifiedNs = 0;
    qint64 size = 0;
    quint64 inode = 0;

    static ArchiveRecord of(const struct stat& status)
    {
        return {qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, qint64(status.st_size),
                quint64(status.st_ino)};
    }

    QByteArray text() const
    {
        return QByteArray::number(modifiedNs) + ' ' + QByteArray::number(size) + ' ' +
               QByteArray::number(inode);
    }

    // True when an attribute's value holds this record. A scan asks it of every file: the
    // value the clearing wrote is compared as it stands, and only another one is parsed.
    bool isIn(QByteArrayView value) const
    {
        char written[64];
        // Each number leaves room for the blank after it.
        const auto put = [&written](char* at, auto number) {
            return std::to_chars(at, std::end(written) - 1, number).ptr;
        };
        char* end = put(written, modifiedNs);
        *end++ = ' ';
        end = put(end, size);
        *end++ = ' ';
        end = put(end, inode);
        if (value == QByteArrayView(written, end - written))
            return true;
        return parse(value.toByteArray()) == *this;
    }

    static std::optional<ArchiveRecord> parse(const QByteArray& text)
    {
        const QList<QByteArray> fields = text.trimmed().split(' ');
        if (fields.size() != 3)
            return std::nullopt;
        bool ok[3] = {};
        const ArchiveRecord record{fields[0].toLongLong(&ok[0]), fields[1].toLongLong(&ok[1]),
                                   fields[2].toULongLong(&ok[2])};
        return ok[0] && ok[1] && ok[2] ? std::optional(record) : std::nullopt;
    }

    bool operator==(const ArchiveRecord&) const = default;
};

ArchiveMarkStore& ChosenStore()
{
    static ArchiveMarkStore store = ArchiveMarkStore::ExtendedAttribute;
    return store;
}

struct stat StatusOf(const QString& path)
{
    struct stat status {};
    if (path.isEmpty())
        throw VbError(53);
    if (::stat(EncodeFileName(path).constData(), &status) != 0)
        throw VbError::fromErrno(errno);
    return status;
}

QString EntryNameOf(const QString& path)
{
    return WithoutTrailingSeparator(path).section(u'/', -1);
}

// Writers of the index take this lock, so no line is lost to a rewrite by another program. The
// lock file stays; the kernel frees the lock with the descriptor, even when a program dies.
class WriterLock {
public:
    explicit WriterLock(const QString& file)
        : descriptor_(::open(EncodeFileName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (descriptor_ >= 0)
            ::flock(descriptor_, LOCK_EX);
    }
    ~WriterLock()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

private:
    int descriptor_;
};

// The index keeps the records of files whose file system refuses extended attributes. It is an
// append-only journal ("+ time size inode path" or "- path", paths percent-encoded), read once
// and then only from where it was last read, so a long run over a large tree stays fast and
// sees what other programs add. It is rewritten without dead lines once they outnumber the
// live ones. It is safe from any thread: a backup clears marks from several at once.
class ArchiveIndex {
public:
    static ArchiveIndex& instance()
    {
        static ArchiveIndex index;
        return index;
    }

    // Without `fresh` the records as last read are asked: the caller brought them up to date.
    std::optional<ArchiveRecord> find(const QString& path, bool fresh = true)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (fresh)
            sync();
        // Most indexes are empty: the file systems in use keep the attribute.
        if (records_.isEmpty())
            return std::nullopt;
        const auto found = records_.constFind(KeyOf(path));
        return found == records_.constEnd() ? std::nullopt : std::optional(*found);
    }

    void put(const QString& path, const ArchiveRecord& record)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        sync();
        const QString key = KeyOf(path);
        const auto found = records_.constFind(key);
        if (found == records_.constEnd() || *found != record)
            write("+ " + record.text() + ' ' + Encoded(key));
    }

    // True when the index holds any record.
    bool refresh()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        sync();
        return !records_.isEmpty();
    }

    void remove(const QString& path)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        sync();
        drop(path);
    }

    // Once the attribute holds a file's state, a record of it here is only clutter. Records
    // another program added since the last reading are left alone: each describes a state that
    // was backed up, so it can never say "cleared" wrongly, and a rewrite drops it in time.
    void removeStale(const QString& path)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (records_.isEmpty())
            return;
        sync();
        drop(path);
    }

private:
    static constexpr qint64 kMinimumLinesBeforeRewrite = 1024;

    // The exact bytes of the path, so a name that is not UTF-8 finds its record again.
    static QByteArray Encoded(const QString& key) { return EncodeFileName(key).toPercentEncoding("/"); }
    static QString Decoded(const QByteArray& field)
    {
        return DecodeFileName(QByteArray::fromPercentEncoding(field));
    }

    void drop(const QString& path)
    {
        if (records_.isEmpty())
            return;
        const QString key = KeyOf(path);
        if (records_.contains(key))
            write("- " + Encoded(key));
    }

    static QString FileName() { return DataFolderPath() + "/Arkivmerker.idx"; }

    static QString KeyOf(const QString& path)
    {
        return PathKey(path.startsWith(u'/') ? path : JoinPath(CurrentFolder(), path));
    }

    void forget(const QString& file)
    {
        file_ = file;
        device_ = 0;
        inode_ = 0;
        offset_ = 0;
        lines_ = 0;
        records_.clear();
    }

    // Brings the records up to the file: a new data folder or a rewritten file is read from the
    // start, a grown one from where the last reading stopped.
    void sync()
    {
        const QString name = FileName();
        struct stat seen {};
        // Most lookups find the journal as it was last read: one stat, nothing opened.
        if (::stat(EncodeFileName(name).constData(), &seen) != 0) {
            forget(name);
            return;
        }
        if (name == file_ && seen.st_dev == device_ && seen.st_ino == inode_ && seen.st_size == offset_)
            return;
        QFile file;
        struct stat status {};
        // The open file is asked, not the name, so a rewrite in between cannot mix two files.
        try {
            OpenFile(file, name, QIODevice::ReadOnly);
        } catch (const VbError&) {
            forget(name);
            return;
        }
        if (::fstat(file.handle(), &status) != 0) {
            forget(name);
            return;
        }
        if (name != file_ || status.st_dev != device_ || status.st_ino != inode_ ||
            status.st_size < offset_) {
            forget(name);
            device_ = status.st_dev;
            inode_ = status.st_ino;
        }
        if (status.st_size > offset_ && file.seek(offset_))
            readRest(file);
    }

    void readRest(QFile& file)
    {
        const QByteArray bytes = file.readAll();
        // A line still being written by another program is read next time, whole.
        const qsizetype complete = bytes.lastIndexOf('\n') + 1;
        for (const QByteArray& line : bytes.left(complete).split('\n'))
            replay(line);
        offset_ += complete;
    }

    void replay(const QByteArray& line)
    {
        if (line.startsWith("+ ")) {
            const qsizetype pathStart = line.lastIndexOf(' ') + 1;
            const auto record = ArchiveRecord::parse(line.mid(2, pathStart - 3));
            if (record)
                records_.insert(Decoded(line.mid(pathStart)), *record);
        } else if (line.startsWith("- ")) {
            records_.remove(Decoded(line.mid(2)));
        } else {
            return;
        }
        ++lines_;
    }

    void write(const QByteArray& line)
    {
        DataFolder();
        const WriterLock lock(file_ + ".lock");
        QFile file;
        OpenFile(file, file_, QIODevice::WriteOnly | QIODevice::Append);
        if (file.write(line + '\n') < 0)
            throw VbError::fromFileError(file.error(), errno);
        file.close();
        sync();
        if (lines_ >= kMinimumLinesBeforeRewrite && lines_ > 2 * records_.size())
            rewrite();
    }

    // Keeps only the records that still describe their files: any other one means "marked"
    // just as a missing record does.
    void rewrite()
    {
        QByteArray live;
        for (auto it = records_.constBegin(); it != records_.constEnd(); ++it) {
            struct stat status {};
            if (::stat(EncodeFileName(it.key()).constData(), &status) == 0 &&
                ArchiveRecord::of(status) == *it)
                live += "+ " + it->text() + ' ' + Encoded(it.key()) + '\n';
        }
        try {
            WriteFileAtomically(file_, live);
            forget(file_);
        } catch (const VbError&) {
            // The journal as it stands still says the same; it is rewritten another time.
        }
        sync();
    }

    QString file_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    qint64 offset_ = 0;
    qint64 lines_ = 0;
    QHash<QString, ArchiveRecord> records_;
    std::mutex mutex_;
};

bool UsesExtendedAttribute()
{
    return ChosenStore() == ArchiveMarkStore::ExtendedAttribute;
}

// Room for any value the clearing writes, with some to spare.
constexpr size_t kValueRoom = 96;

// True when the attribute of the file at `path` (its bytes) holds the record.
bool AttributeHolds(const char* path, const ArchiveRecord& record)
{
    char value[kValueRoom];
    const ssize_t length = ::getxattr(path, kAttributeName, value, sizeof value);
    return length >= 0 && record.isIn(QByteArrayView(value, length));
}

#ifdef SYS_getxattrat
constexpr long kGetxattrat = SYS_getxattrat;
#else
// The system call's number where the C library does not know it yet (kernels from 6.13).
constexpr long kGetxattrat = 464;
#endif

// The same for the file `name` of the open `folder` (a descriptor, or -1), looked up by the
// name alone where the kernel can, else along the path that `path()` gives as bytes.
template <class Path>
bool AttributeHoldsIn(int folder, const char* name, Path path, const ArchiveRecord& record)
{
    static std::atomic<bool> byName{true};
    if (folder < 0 || !byName.load(std::memory_order_relaxed))
        return AttributeHolds(path().constData(), record);
    struct Arguments {
        quint64 value;
        quint32 size;
        quint32 flags;
    };
    char value[kValueRoom];
    Arguments arguments{quint64(reinterpret_cast<quintptr>(value)), quint32(sizeof value), 0};
    const long length = ::syscall(kGetxattrat, folder, name, 0, kAttributeName, &arguments, sizeof arguments);
    if (length >= 0)
        return record.isIn(QByteArrayView(value, length));
    if (errno == ENODATA)
        return false;
    // A kernel without the call, or a sandbox that refuses it, is asked along the path from
    // now on; any other failure is asked that way once more, as it always was.
    if (errno == ENOSYS || errno == EPERM)
        byName.store(false, std::memory_order_relaxed);
    return AttributeHolds(path().constData(), record);
}

// Extended attributes follow the write permission even for the owner. The owner of a read-only
// file may lift it for the moment of the change, as any chmod of theirs could.
template <class Change> int WithOwnerWrite(const QByteArray& file, Change change)
{
    if (change() == 0)
        return 0;
    if (errno != EACCES)
        return -1;
    struct stat status {};
    if (::stat(file.constData(), &status) != 0 || status.st_uid != ::geteuid() ||
        (status.st_mode & S_IWUSR) != 0 ||
        ::chmod(file.constData(), (status.st_mode & 07777) | S_IWUSR) != 0) {
        errno = EACCES;
        return -1;
    }
    const int result = change();
    const int changeErrno = errno;
    ::chmod(file.constData(), status.st_mode & 07777);
    errno = changeErrno;
    return result;
}

// Errors that mean this file cannot carry the attribute, so the index must keep its record.
bool MeansNoAttributeHere(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP || error == EACCES || error == EPERM || error == EROFS;
}

bool IsMarkCleared(const QString& path, const struct stat& status)
{
    const ArchiveRecord now = ArchiveRecord::of(status);
    if (UsesExtendedAttribute() && AttributeHolds(EncodeFileName(path).constData(), now))
        return true;
    return ArchiveIndex::instance().find(path) == now;
}

// The record goes to the attribute where the file system keeps it, else to the index.
// `descriptor`, when there is one, writes the attribute without a look-up of the path.
void RecordClearedMark(const QString& path, const struct stat& status, int descriptor = -1)
{
    const ArchiveRecord record = ArchiveRecord::of(status);
    if (UsesExtendedAttribute()) {
        const QByteArray value = record.text();
        int result = -1;
        if (descriptor >= 0)
            result = ::fsetxattr(descriptor, kAttributeName, value.constData(), size_t(value.size()), 0);
        // A read-only file's owner lifts the protection for a moment through the path.
        if (descriptor < 0 || (result != 0 && errno == EACCES)) {
            const QByteArray file = EncodeFileName(path);
            result = WithOwnerWrite(file, [&] {
                return ::setxattr(file.constData(), kAttributeName, value.constData(), size_t(value.size()),
                                  0);
            });
        }
        if (result == 0) {
            ArchiveIndex::instance().removeStale(path);
            return;
        }
        if (!MeansNoAttributeHere(errno))
            throw VbError::fromErrno(errno);
    }
    ArchiveIndex::instance().put(path, record);
}

void DropClearedMark(const QString& path)
{
    const QByteArray file = EncodeFileName(path);
    // Only an attribute that is there is removed, so files on read-only media can be marked too.
    if (UsesExtendedAttribute() && ::getxattr(file.constData(), kAttributeName, nullptr, 0) >= 0) {
        if (WithOwnerWrite(file, [&] { return ::removexattr(file.constData(), kAttributeName); }) != 0 &&
            errno != ENODATA)
            throw VbError::fromErrno(errno);
    }
    ArchiveIndex::instance().remove(path);
}

void ApplyArchiveMark(const QString& path, const struct stat& status, bool marked)
{
    if (S_ISDIR(status.st_mode) || marked == !IsMarkCleared(path, status))
        return;
    if (marked)
        DropClearedMark(path);
    else
        RecordClearedMark(path, status);
}

} // namespace

int GetAttr(const QString& path)
{
    const struct stat status = StatusOf(path);
    int attributes = StatusAttributes(EntryNameOf(path), status);
    if (!S_ISDIR(status.st_mode) && !IsMarkCleared(path, status))
        attributes |= vbArchive;
    return attributes;
}

int GetAttrWithoutArchive(const QString& path)
{
    return StatusAttributes(EntryNameOf(path), StatusOf(path));
}

void SetAttr(const QString& path, int attributes)
{
    const struct stat status = StatusOf(path);
    ApplyArchiveMark(path, status, (attributes & vbArchive) != 0);
    // Read-only takes writing from everybody; lifting it gives it back to the owner only.
    const mode_t mode = status.st_mode & 07777;
    const mode_t wanted = (attributes & vbReadOnly) != 0 ? mode & ~kAllWriteBits : mode | S_IWUSR;
    if (wanted != mode && ::chmod(EncodeFileName(path).constData(), wanted) != 0)
        throw VbError::fromErrno(errno);
}

bool HasArchiveMark(const QString& path)
{
    return HasArchiveMark(path, StatusOf(path));
}

bool HasArchiveMark(const QString& path, const struct stat& status)
{
    return !S_ISDIR(status.st_mode) && !IsMarkCleared(path, status);
}

void ClearArchiveMark(const QString& path)
{
    ApplyArchiveMark(path, StatusOf(path), false);
}

void ClearArchiveMark(const QString& path, const struct stat& status)
{
    if (!S_ISDIR(status.st_mode))
        RecordClearedMark(path, status);
}

void ClearArchiveMark(int descriptor, const QString& path, const struct stat& status)
{
    if (!S_ISDIR(status.st_mode))
        RecordClearedMark(path, status, descriptor);
}

ArchiveMarkReading::ArchiveMarkReading(const QString& folder)
    : ArchiveMarkReading(folder, folder.isEmpty() ? -1
                                                  : ::open(EncodeFileName(folder).constData(),
                                                           O_PATH | O_DIRECTORY | O_CLOEXEC))
{
    ownsFolder_ = true;
}

ArchiveMarkReading::ArchiveMarkReading(const QString& folder, int descriptor)
    : folderPath_(folder.isEmpty() ? folder : WithTrailingSeparator(folder)), folder_(descriptor),
      indexHasRecords_(ArchiveIndex::instance().refresh())
{
}

ArchiveMarkReading::ArchiveMarkReading(const ArchiveMarkReading& start, const QString& folder, int descriptor)
    : folderPath_(folder.isEmpty() ? folder : WithTrailingSeparator(folder)), folder_(descriptor),
      indexHasRecords_(start.indexHasRecords_)
{
}

ArchiveMarkReading::~ArchiveMarkReading()
{
    if (ownsFolder_ && folder_ >= 0)
        ::close(folder_);
}

bool ArchiveMarkReading::hasMark(const QString& path, const struct stat& status) const
{
    if (S_ISDIR(status.st_mode))
        return false;
    const QByteArray file = EncodeFileName(path);
    return !isCleared(
        file.constData() + file.lastIndexOf('/') + 1, [&file] { return file; }, [&path] { return path; },
        status);
}

bool ArchiveMarkReading::hasMark(const char* name, const struct stat& status) const
{
    if (S_ISDIR(status.st_mode))
        return false;
    const auto path = [&] { return folderPath_ + DecodeFileName(name); };
    return !isCleared(
        name, [&] { return EncodeFileName(path()); }, path, status);
}

template <class NativePath, class Path>
bool ArchiveMarkReading::isCleared(const char* name, NativePath nativePath, Path path,
                                   const struct stat& status) const
{
    const ArchiveRecord now = ArchiveRecord::of(status);
    if (UsesExtendedAttribute() && AttributeHoldsIn(folder_, name, nativePath, now))
        return true;
    return indexHasRecords_ && ArchiveIndex::instance().find(path(), false) == now;
}

void SetArchiveMark(const QString& path)
{
    ApplyArchiveMark(path, StatusOf(path), true);
}

void SetArchiveMarkStore(ArchiveMarkStore store)
{
    ChosenStore() = store;
}

} // namespace platform
