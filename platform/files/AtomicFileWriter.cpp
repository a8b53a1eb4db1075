#include "platform/files/AtomicFileWriter.h"

#include "platform/files/PathCodec.h"
#include "platform/files/PendingFile.h"
#include "platform/text/VbError.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

// Written bytes that make it worth asking the system to start putting them on disk, and to sync
// them while more is written.
constexpr qint64 kWriteBackStep = 1 << 20;
constexpr qint64 kSyncStep = 4 << 20;

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path, WriteMode mode, std::optional<mode_t> permissions)
    : target_(EncodeFileName(path)), mode_(mode)
{
    const std::optional<struct stat> old = PathStatus(path, true);
    if (old && mode == WriteMode::NoReplace)
        throw VbError(58);
    if (old && S_ISDIR(old->st_mode))
        throw VbError(75);
    file_ = std::make_unique<PendingFile>(PathFolderPart(path));
    file_->setPermissions(permissions.value_or(PermissionsReplacing(old)));
}

AtomicFileWriter::~AtomicFileWriter()
{
    awaitSync();
}

void AtomicFileWriter::write(QByteArrayView piece)
{
    // Before the piece, so that contents written at once are synced once, by finish().
    if (written_ - syncedOnTheWay_ >= kSyncStep)
        syncWritten();
    file_->write(piece.data(), piece.size());
    written_ += piece.size();
    if (written_ - handedOver_ < kWriteBackStep)
        return;
    // Only a hint, which reports no failure of the writing itself: the syncs do.
    ::sync_file_range(file_->descriptor(), handedOver_, written_ - handedOver_, SYNC_FILE_RANGE_WRITE);
    handedOver_ = written_;
}

void AtomicFileWriter::syncWritten()
{
    if (syncing_.load(std::memory_order_acquire))
        return;
    awaitSync();
    syncedOnTheWay_ = written_;
    syncing_.store(true, std::memory_order_relaxed);
    try {
        syncer_ = std::thread([this, descriptor = file_->descriptor()] {
            if (::fdatasync(descriptor) != 0 && syncError_ == 0)
                syncError_ = errno;
            syncing_.store(false, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        // Without a thread, the sync in finish() does it all.
        syncing_.store(false, std::memory_order_relaxed);
    }
}

void AtomicFileWriter::awaitSync()
{
    if (syncer_.joinable())
        syncer_.join();
}

void AtomicFileWriter::finish()
{
    sync();
    putInPlace();
}

void AtomicFileWriter::sync()
{
    awaitSync();
    if (syncError_ != 0)
        throw VbError::fromErrno(syncError_);
    file_->sync();
}

void AtomicFileWriter::putInPlace()
{
    file_->putInPlace(target_, mode_);
}

} // namespace platform
