#pragma once

#include "platform/files/FileDescriptor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace platform {

// The file-system calls of the suite, made on the exact bytes of each name (PathCodec).
// Qt's own QDir, QFileInfo and QFile-by-name decode names lossily; code that meets the
// user's files calls these instead. Failures throw VbError with the system's number.

// One name in a folder, with its kind as the folder reports it (DT_DIR, DT_REG, DT_LNK, ...;
// DT_UNKNOWN where the file system does not tell, and the caller must look).
struct FolderEntry {
    QString name;
    unsigned char type = 0;
};

// The names in a folder, without "." and "..", in the order the folder gives them.
QList<FolderEntry> ReadFolder(const QString& folder);

// One name in a folder with the status of what it names, read in the same pass as the names
// (the folder is opened once and each name looked up beside it, not through its full path).
struct FolderEntryStatus {
    QString name;
    struct stat status {};
    // A symbolic link: `status` is its target's, or the link's own when the target is missing.
    bool link = false;
};

// The names in a folder with their status, as ReadFolder gives the names; a name gone before
// its status was read is left out.
QList<FolderEntryStatus> ReadFolderStatus(const QString& folder);
// The subfolders of a folder, links to folders among them, as ReadFolderStatus gives them, and
// the count of all its names. Only a name the folder does not report as something else
// (a file, a device, ...) is looked up, so a folder of many files is read as fast as its names.
struct SubfolderListing {
    QList<FolderEntryStatus> folders;
    int names = 0;
};
SubfolderListing ReadSubfolders(const QString& folder);
// One name in a folder with its own status (a link's own, never its target's), read beside
// the folder. `error` is the errno when the status could not be read; then only the kind the
// folder reported (`type`, as in FolderEntry) is known.
struct FolderEntryOwnStatus {
    QString name;
    unsigned char type = 0;
    int error = 0;
    struct stat status {};
};

// The names in a folder with their own status, in the order the folder gives them, one look
// a name; a name gone before its status was read is left out. Throws VbError when the folder
// cannot be read.
QList<FolderEntryOwnStatus> ReadFolderOwnStatus(const QString& folder);
// The own status (a link not followed) of `name` in the open folder `folder`: 0, or the
// system's error when it could not be read (ENOENT: the name is gone).
int OwnStatusInFolder(int folder, const char* name, struct stat& status);
// The names of a folder read in one go, each as its bytes with the kind the folder tells
// (FolderEntry's `type`), in the order the folder gives them, "." and ".." left out. The folder
// stays open while the object lives, so that each name can be looked at beside it (fstatat and
// the like on `descriptor()`), from any thread: a reader that spreads those looks over several
// threads lists the folder once.
class FolderNames {
public:
    // Throws VbError when the folder cannot be opened or read.
    explicit FolderNames(const QString& folder);
    // The folder open for reading as `descriptor`, which the object takes over: it is closed
    // with the object, or at once when the folder cannot be read (VbError).
    explicit FolderNames(int descriptor);
    ~FolderNames();
    FolderNames(const FolderNames&) = delete;
    FolderNames& operator=(const FolderNames&) = delete;

    int descriptor() const;
    qsizetype size() const { return qsizetype(entries_.size()); }
    // Name i, ended by a zero byte.
    const char* name(qsizetype i) const { return names_.constData() + entries_[size_t(i)].start; }
    QByteArrayView nameBytes(qsizetype i) const { return {name(i), qsizetype(entries_[size_t(i)].length)}; }
    unsigned char type(qsizetype i) const { return entries_[size_t(i)].type; }

private:
    struct Entry {
        qsizetype start = 0;
        quint16 length = 0;
        unsigned char type = 0;
    };

    void readNames();
    unsigned short addName(const char* record);

    int folder_ = -1;
    QByteArray names_;
    std::vector<Entry> entries_;
};
// The attribute bits (Attributes.h) that a name and its status tell without another look:
// hidden, read-only and folder. The archive mark is looked up apart.
int StatusAttributes(const QString& name, const struct stat& status);

// The path's status; nothing when it does not exist. A link is followed only when asked.
std::optional<struct stat> PathStatus(const QString& path, bool followLinks = false);
bool PathExists(const QString& path);
// When the file was made: its birth time where the file system keeps one, else its last
// write; nothing when it does not exist. A link is followed.
std::optional<QDateTime> CreationTime(const QString& path);
// True for a folder or a link to one.
bool IsFolderPath(const QString& path);
// The folder part of a path as it is written: all before its last slash, "/" for a name in the
// root folder.
QString PathFolderPart(const QString& path);
// True for a regular file or a link to one.
bool IsFilePath(const QString& path);

// Opens a file for QFile's reading and writing through its descriptor. WriteOnly creates or
// truncates, Append appends, NewOnly refuses an existing file (58). Reading never blocks:
// a FIFO, socket or device is refused with 75, so a file swapped for one cannot hang a run.
void OpenFile(QFile& file, const QString& path, QIODevice::OpenMode mode);
// The descriptor of a regular file opened for reading (same rules); the caller closes it.
// Without `followLinks` a link at the path is refused too (the name may have been replaced
// by one since it was listed).
int OpenRegularFileForReading(const QString& path, bool followLinks = true);
// As above, with the status of the file opened.
int OpenRegularFileForReading(const QString& path, bool followLinks, struct stat& status);

// The absolute path with links resolved; empty when the path does not exist.
QString CanonicalPath(const QString& path);
// The target of a symbolic link as it is stored.
QString LinkTarget(const QString& path);

// Folders are made, and files copied or moved into, only at a full path: a relative one would
// land below whatever folder the program happens to run in. Throws VbError 76, with the
// reason, for a path that does not begin with "/".
void RequireAbsolutePath(const QString& path);

void MakeFolder(const QString& path, mode_t mode = 0777);
void RemoveFile(const QString& path);
void RemoveFolder(const QString& path);
void RenamePath(const QString& from, const QString& to);

// How WriteFileAtomically puts the finished file in place.
enum class WriteMode {
    // Over whatever file has the name: settings and data files, which are always rewritten whole.
    Replace,
    // Only where no file has the name at that moment, also one that appeared while the file
    // was being written: then VbError 58, the other file untouched and nothing written.
    NoReplace,
};

// Writes the file whole under a temporary name beside it (".~lagrer-" and six characters),
// then gives it the path's name, so a failed write leaves the old file as it was. Replacing,
// the new file keeps the old one's permissions. The temporary file is locked while its writer
// lives, so a writer killed during its write leaves one that nobody holds.
void WriteFileAtomically(const QString& path, const QByteArray& contents,
                         WriteMode mode = WriteMode::Replace);
// WriteFileAtomically for a file only its owner may read or write (0600), whatever the umask
// or the file it replaces allowed.
void WritePrivateFileAtomically(const QString& path, const QByteArray& contents);
// WriteFileAtomically with the contents given as pieces, written one after another as they lie,
// so that a file made of parts of others needs no copy of itself in memory.
void WritePiecesAtomically(const QString& path, const QList<QByteArrayView>& pieces,
                           WriteMode mode = WriteMode::Replace);

// Removes from the folder the temporary files of WriteFileAtomically that no living writer
// holds: what writers killed during their write left behind. A folder that cannot be read is
// left as it is.
void RemoveAbandonedWriteTemporaries(const QString& folder);
// The whole file.
QByteArray ReadWholeFile(const QString& path);

// The process's current folder, whatever the bytes of its name; empty when it is gone.
QString CurrentFolder();
// The path an environment variable holds, by its bytes; empty when it is not set.
QString PathFromEnvironment(const char* variable);
// True when the folder holds nothing but "." and ".." (also when it cannot be read or is
// missing: it then holds nothing the caller could reach).
bool IsEmptyFolder(const QString& folder);

// Makes the folder and every missing folder above it; a folder that is already there is fine.
// Throws 76 when a part of the path is a file.
void MakeFolderPath(const QString& path, mode_t mode = 0777);

// An exclusive lock shared by the processes of one user, held on a lock file (flock). The
// kernel releases it when its holder ends, however it ends, so a holder killed with the lock
// never delays the next one. The lock file is removed on release.
class FileLock {
public:
    // Waits up to `timeoutMs` while another holds the lock: then throws VbError 75. A lock file
    // that cannot be made throws the system's number (70 in a folder the user may not write).
    FileLock(const QString& path, int timeoutMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    QString path_;
    FileDescriptor descriptor_;
};

// Qt's own file dialogs and models decode names lossily: a byte that is not UTF-8 comes back
// as U+FFFD. This gives the path of the real file such a path stands for, found part by part
// among the names of each folder; a part that matches no name, or several, stays as it is.
QString ResolveLossyPath(const QString& path);

} // namespace platform
