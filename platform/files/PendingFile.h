#pragma once

#include "platform/files/FileDescriptor.h"
#include "platform/files/NativeFiles.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace platform {

// The name of an item made beside its target before it takes the target's name: ".~lagrer-"
// and six random characters. It never holds the target's own name, which may already be as
// long as a name can be (255 bytes).
QByteArray TemporaryName();
// True for a name that TemporaryName gives.
bool IsTemporaryName(const char* name);
// True for a name that begins with one TemporaryName gives, followed by a dot and more: the
// companion of that temporary, written by a library that adds to the name it is given while
// the temporary's writer holds the temporary (PendingFile::name).
bool IsCompanionName(const char* name);

// Makes a new file of the name in the folder, open for reading and writing and for its owner
// only; a name that is taken, by a link too, is EEXIST. Returns the descriptor, or -1 and errno.
int CreateExclusive(int folder, const char* name);

// An item made under a temporary name, removed again unless it was put in place. Before the
// first item a process makes in a folder, the temporaries there that no living writer holds
// are removed: a writer killed during its write leaves one behind in the folder it writes to. `make` is
// given the folder and a fresh name and returns what it made (>= 0), or -1 with errno set; a
// name that is taken (EEXIST) is tried again with another. The folder is a descriptor with the
// names inside it, or AT_FDCWD with `prefix` the folder's native path ending in "/". Throws
// VbError: 76 when the folder is gone, the system's number otherwise.
class TemporaryItem {
public:
    using Make = std::function<int(int folder, const char* name)>;
    TemporaryItem(int folder, const QByteArray& prefix, const Make& make);
    ~TemporaryItem();
    TemporaryItem(const TemporaryItem&) = delete;
    TemporaryItem& operator=(const TemporaryItem&) = delete;

    // What `make` returned.
    int made() const { return made_; }
    // The item's name in its folder (its native path with AT_FDCWD).
    const QByteArray& name() const { return name_; }
    // Renames the item to `target` (a name in the same folder, or a native path with AT_FDCWD).
    // Throws VbError, the item left as it is: 58 when NoReplace finds the name taken.
    void putInPlace(const QByteArray& target, WriteMode mode);
    // The item is no longer ours to remove (someone else already removed it).
    void forget() { placed_ = true; }

private:
    int folder_;
    QByteArray name_;
    int made_ = -1;
    bool placed_ = false;
};

// A file written under a temporary name beside its target and given the target's name only
// once it is whole, so a write that fails or is stopped never leaves a half file under that
// name, and a file it replaces stays as it was until then. The temporary file is locked for as
// long as its writer has it, however the writer ends: one that nobody holds is what a killed
// writer left, and RemoveAbandonedWriteTemporaries clears it away. Unless it was put in place,
// the temporary file is removed when the object goes.
class PendingFile {
public:
    // In the folder at the path. Throws VbError (76 when the folder is missing).
    explicit PendingFile(const QString& folder);
    // In the folder open as the descriptor (O_PATH will do), or with AT_FDCWD in the folder
    // whose native path, ending in "/", is `prefix`.
    explicit PendingFile(int folder, const QByteArray& prefix = {});
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    int descriptor() const { return out_.get(); }
    // The temporary file's name in its folder (its native path with AT_FDCWD). Files named
    // after it (IsCompanionName) are kept by the clean-up for as long as this object holds it.
    const QByteArray& name() const { return item_->name(); }
    // Writes all the bytes at the file's offset. Throws VbError (61 when the disk is full).
    void write(const char* data, qint64 size);
    void write(const QByteArray& data) { write(data.constData(), data.size()); }
    void setPermissions(mode_t mode);
    // Puts the data on disk: after a crash the name holds either the old file or the whole new one.
    void sync();
    // Closes the file for writing: a write the file system could not finish is thrown as VbError.
    void close();
    // Closes the file where it is still open and gives it the name `target`: a name in the folder given as a
    // descriptor, a native path otherwise. Throws VbError, and the temporary file goes with the object.
    void putInPlace(const QByteArray& target, WriteMode mode);

private:
    FileDescriptor out_;
    // A second descriptor of the same open file: the lock stays held through it after the file
    // is closed for writing, until the file has its name.
    FileDescriptor lock_;
    // Last, so that a file not put in place is removed while it is still locked.
    std::optional<TemporaryItem> item_;
};

// The permission bits of a file written in place of `replaced`: the old file's own, or a new
// file's under the umask where there was none.
mode_t PermissionsReplacing(const std::optional<struct stat>& replaced);

// Removes the temporary file `name` in the folder open as `folder` when no living writer holds
// it: what a writer killed during its write left (RemoveAbandonedWriteTemporaries).
void RemoveTemporaryIfAbandoned(int folder, const char* name);
// Removes every such file from the folder open as `folder` (O_PATH will do), or with AT_FDCWD
// from the folder whose native path is `prefix`, and every companion of a temporary that no
// living writer holds. A folder that cannot be read is left as it is.
void RemoveAbandonedTemporariesIn(int folder, const QByteArray& prefix);

} // namespace platform
