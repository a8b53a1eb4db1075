#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// The results of a zip run: Info-ZIP's published numbers, which the callers branch on.
enum ZipResult : int {
    ZipOk = 0,
    ZipBadArchive = 3, // the archive being added to is not a readable zip file
    ZipOutOfMemory = 4,
    ZipInternalError = 5,
    ZipStopped = 9,        // the caller asked to stop
    ZipTempFileError = 10, // the finished archive could not be put in place
    ZipReadError = 11,
    ZipNothingToDo = 12,  // no file found
    ZipWriteError = 14,   // a full disk among others
    ZipCannotCreate = 15, // the archive cannot be written where it should be
    ZipBadParameters = 16,
    ZipCannotOpenFile = 18, // a file to be added cannot be read
};

// How the names handed over become entries.
struct ZipOptions {
    QString rootFolder;         // relative names are taken from here; empty: the current folder
    bool includeHidden = false; // take names beginning with "." found inside folders
    bool recurse = false;       // take the contents of folders, not only their own entries
    bool comment = false;       // ask the comment callback for the archive comment
    char level = '5';           // '0' stores, '1' to '9' deflate with that effort
};

// The caller's side of a run; every callback is optional and runs on the calling thread.
struct ZipCallbacks {
    // Every message of the run: "  adding: " and the entry's name as each file goes in,
    // then warnings and errors.
    std::function<void(const QString& message)> print;
    // Asked for the archive comment when the options say so; left empty, the comment stays
    // as it was.
    std::function<void(QString& comment)> comment;
    // Asked as each file goes in, with its entry name and size; true stops the run.
    std::function<bool(const QString& name, qint64 size)> service;
    // Asked every tenth of a second of long work (a large folder, a large file), so the
    // caller can let its event loop run; true stops the run.
    std::function<bool()> progress;
};

// Writes one zip archive from a list of names (files, folders, symbolic links: full
// paths or names relative to the root folder). An existing archive is added to; entries
// of the same name are replaced. The archive is written under a temporary name beside
// its place and put there only when it is whole, so a stopped or failed run leaves
// nothing new behind and an existing archive as it was.
class ZipArchiveWriter {
public:
    ZipArchiveWriter(ZipOptions options, ZipCallbacks callbacks);

    // 0 when the archive was written, else one of the results above. Names not found are
    // passed over with a warning; a file that cannot be read fails the run with 18.
    int write(const QString& archivePath, const QStringList& names);

    // Full paths of the files and folders the last run could not read.
    const QStringList& unreadable() const { return unreadable_; }

private:
    ZipOptions options_;
    ZipCallbacks callbacks_;
    QStringList unreadable_;
};

} // namespace platform
