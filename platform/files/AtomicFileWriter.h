#pragma once

#include "platform/files/NativeFiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <thread>

namespace platform {

class PendingFile;

// WritePiecesAtomically for contents handed over while they are still being made: the same
// temporary name beside the path, the same sync and rename, done by finish(). The pieces are
// written as they come; the system is asked to start putting each large stretch of them on disk
// at once, and what was written is synced on a thread of its own while more is made, so that the
// sync at the end waits for little. A writer that goes unfinished removes its temporary file and
// leaves the old file as it was. Throws VbError as WriteFileAtomically does, also for a sync
// made on the way; `permissions` are the new file's, by default those of the file it replaces.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path, WriteMode mode = WriteMode::Replace,
                              std::optional<mode_t> permissions = std::nullopt);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void write(QByteArrayView piece);
    // sync() then putInPlace(). A caller that tells a failed write from a failed rename calls
    // the two itself.
    void finish();
    // Everything written is on disk; a failure of a sync made on the way is thrown here too.
    void sync();
    // The new file takes its name.
    void putInPlace();

private:
    // Syncs what was written so far on a thread of its own, unless the last such sync still runs.
    void syncWritten();
    void awaitSync();

    QByteArray target_;
    WriteMode mode_;
    std::unique_ptr<PendingFile> file_;
    qint64 written_ = 0;
    // The bytes the system was asked to put on disk so far, and those written when the last sync
    // on the way began.
    qint64 handedOver_ = 0;
    qint64 syncedOnTheWay_ = 0;
    std::thread syncer_;
    std::atomic<bool> syncing_ = false;
    // What the syncs on the way failed with: a failure is reported to one sync only, and so must
    // fail finish() too.
    int syncError_ = 0;
};

} // namespace platform
