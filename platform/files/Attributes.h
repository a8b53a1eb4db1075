#pragma once

#include <QString>
#include <sys/stat.h>

namespace platform {

// File attributes as the system's bits.
enum FileAttribute : int {
    vbNormal = 0,
    vbReadOnly = 1,
    vbHidden = 2,
    vbSystem = 4,
    vbDirectory = 16,
    vbArchive = 32,
};

// The attribute bits of a file or folder. Throws VbError 53 when it does not exist.
int GetAttr(const QString& path);
// The same without the archive mark, which takes a look-up of its own: for a caller that asks
// only whether the file is read-only and the like.
int GetAttrWithoutArchive(const QString& path);
// Sets read-only and archive from the bits (hidden and system cannot be set here).
// Throws VbError on failure.
void SetAttr(const QString& path, int attributes);

// The archive mark: set while the file is new or changed since the mark was last cleared.
// Clearing it records the file's modification time, size and inode, so a write, a copy or a
// save that replaces the file sets it again; a change of permissions does not. Folders carry
// no mark: HasArchiveMark is false for them and clearing or setting leaves them alone.
// Each throws VbError 53 when the path does not exist.
bool HasArchiveMark(const QString& path);
void ClearArchiveMark(const QString& path);
void SetArchiveMark(const QString& path);
// The same for a file whose status the caller has just read (stat, or lstat of a regular
// file), so that a run over many files looks each up once. The clearing records that status:
// a file that has changed since keeps its mark. Both are safe from any thread.
bool HasArchiveMark(const QString& path, const struct stat& status);
void ClearArchiveMark(const QString& path, const struct stat& status);
// The same clearing for a regular file open as `descriptor` (its path names it where the index
// must keep the record): the attribute is written through the descriptor, with no look-up of
// the path.
void ClearArchiveMark(int descriptor, const QString& path, const struct stat& status);

// Reads the marks of many files in a row, as a scan of a folder does: the index of cleared
// marks is read once, when the reading starts, and the reading goes by what it held then. What
// another program records meanwhile is seen by the next reading.
// Given the folder the files are in, each file's attribute is looked up by its name in the open
// folder, where the kernel allows, instead of along its whole path. A reading may be asked from
// several threads at once.
class ArchiveMarkReading {
public:
    explicit ArchiveMarkReading(const QString& folder = {});
    // The folder held open by the caller as `descriptor` (O_PATH will do) while the reading lives.
    ArchiveMarkReading(const QString& folder, int descriptor);
    // The same, going by the index as `start` found it: a walk over many folders reads the index
    // once for all of them.
    ArchiveMarkReading(const ArchiveMarkReading& start, const QString& folder, int descriptor);
    ~ArchiveMarkReading();
    ArchiveMarkReading(const ArchiveMarkReading&) = delete;
    ArchiveMarkReading& operator=(const ArchiveMarkReading&) = delete;
    // As HasArchiveMark(path, status); `path` is in the reading's folder when it has one.
    bool hasMark(const QString& path, const struct stat& status) const;
    // The same for the file `name` (its bytes, ended by a zero byte) of the reading's folder:
    // its path is made only where the name alone cannot be asked.
    bool hasMark(const char* name, const struct stat& status) const;

private:
    template <class NativePath, class Path>
    bool isCleared(const char* name, NativePath nativePath, Path path, const struct stat& status) const;

    QString folderPath_;
    int folder_ = -1;
    bool ownsFolder_ = false;
    bool indexHasRecords_ = false;
};

// Where cleared marks are recorded: in the file's extended attribute, or, where the file system
// refuses one, in an index file in the data folder. Tests force the index to run that road on
// any file system.
enum class ArchiveMarkStore { ExtendedAttribute, Index };
void SetArchiveMarkStore(ArchiveMarkStore store);

} // namespace platform
