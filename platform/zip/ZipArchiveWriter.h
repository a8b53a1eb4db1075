#pragma once

#include "platform/files/FolderDescent.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// The results of a zip run: Info-ZIP's published numbers, which the callers branch on.
enum ZipResult : int {
    ZipOk = 0,
    ZipCutShort = 2,   // a repaired archive was written without the entries cut short or not found
    ZipBadArchive = 3, // the archive being added to is not a readable zip file
    ZipOutOfMemory = 4,
    ZipInternalError = 5,
    ZipStopped = 9,        // the caller asked to stop
    ZipTempFileError = 10, // the finished archive could not be put in place
    ZipReadError = 11,     // a file could no longer be read while the archive was written
    ZipNothingToDo = 12,   // no file found
    ZipWriteError = 14,    // a full disk among others
    ZipCannotCreate = 15,  // the archive cannot be written where it should be
    ZipBadParameters = 16,
    ZipCannotOpenFile = 18, // a file could not be read: the archive was written without it
};

// The folder the caller found the files it names below, as it found it. Each named file below it
// is reached from that folder by descriptor, every folder on the way opened without following a
// link; what is no longer there, or lies below a folder that is no longer a folder (the root
// included), is left out of the archive and reported (ZipLeftOut).
struct ZipSourceRoot {
    QString path;
    FolderIdentity identity;
};

// A named file, or the folder it lay in, that changed since the caller found it, left out; or a
// file whose entry name the archive cannot hold, refused.
struct ZipLeftOut {
    enum Reason {
        Vanished,
        NotAFolder,
        Changed,          // its size is no longer the one it had when it was found
        ControlCharacter, // its name holds one
        ReadsAsAnother,   // its name reads, in the archive, as one that went in before it
    };
    QString path;
    Reason reason = Vanished;
    bool operator==(const ZipLeftOut&) const = default;
};

// How the names handed over become entries.
struct ZipOptions {
    QString rootFolder;           // relative names are taken from here; empty: the current folder
    QString date;                 // for the date filters: "mmddyyyy" or "yyyy-mm-dd"
    QString tempFolder;           // where the archive is made when useTempFolder is set
    bool useTempFolder = false;   // make the archive in tempFolder and move it into place
    bool encrypt = false;         // ask the password callback once and encrypt every file with it
    bool includeHidden = false;   // take names beginning with "." found inside folders
    bool noFolderEntries = false; // folders give their contents but no entries of their own
    bool leaveOutExtra = false;   // no extra fields: time to the second and owner not kept
    bool onlyBeforeDate = false;  // leave out files modified on or after the date
    bool onlyFromDate = false;    // leave out files modified before the date
    bool verbose = false;         // after the run: each file written, its sizes and method; the totals
    bool quiet = false;           // no "adding", "deleting" or verbose lines; warnings still come
    bool crlfToLf = false;        // text files go in with each CR LF as LF
    bool lfToCrlf = false;        // text files go in with each bare LF as CR LF
    bool junkFolderNames = false; // store each file under its own name only, without folders
    bool forceShortNames = false; // DOS names (8.3, upper case) with DOS attributes alone
    bool move = false;            // delete the files once they are in the written archive
    bool deleteEntries = false;   // the names choose entries to take out of the archive; nothing goes in
    bool update = false;          // add new files and replace entries only with newer files
    bool freshen = false;         // replace entries with newer files, add nothing new
    bool latestTime = false;      // give the archive the time of its latest entry
    bool recurse = false;         // take the contents of folders, not only their own entries
    bool comment = false;         // ask the comment callback for the archive comment
    bool junkSfx = false;         // take away whatever precedes the archive's first entry (a program)
    bool fixSfxOffsets = false;   // correct the offsets of an archive a program was put in front of
    int repair = 0;               // 1: rebuild the central directory
    char level = '5';             // '0' stores, '1' to '9' deflate with that effort
    // Threads working ahead of the writer (deflating the next files while the archive is
    // written), the archive the same whatever their number: 0 as many as the processors the
    // program may use; 1 none.
    int deflateThreads = 0;
    // Set when the names are files found below this folder.
    std::optional<ZipSourceRoot> sourceRoot;
    // A file whose name the archive cannot hold is left out and reported (leftOut) rather than
    // ending the run with 16.
    bool leaveOutRefusedNames = false;
};

// The threads a run works with: deflateThreads, or as many as the processors the program may use.
int ZipThreads(const ZipOptions& options);

// The caller's side of a run; every callback is optional and runs on the calling thread.
struct ZipCallbacks {
    // Every message of the run: "  adding: " and the entry's name as each file goes in,
    // then warnings and errors.
    std::function<void(const QString& message)> print;
    // Asked for the archive comment when the options say so; left empty, the comment stays
    // as it was.
    std::function<void(QString& comment)> comment;
    // Asked once for the password when the options ask for encryption; false when none was
    // given, which ends the run with 16.
    std::function<bool(QByteArray& password)> password;
    // Asked as each file goes in, with its entry name and size; true stops the run.
    std::function<bool(const QString& name, qint64 size)> service;
    // Asked every tenth of a second of long work (a large folder, a large file), so the
    // caller can let its event loop run; true stops the run.
    std::function<bool()> progress;
};

// Writes one zip archive from a list of names (files, folders, symbolic links: full
// paths or names relative to the root folder). An existing archive is added to; entries
// of the same name are replaced. The archive is written under a temporary name beside
// its place (or in the temporary folder) and put there only when it is whole, so a stopped
// or failed run leaves nothing new behind and an existing archive as it was. A file that
// cannot be read is left out and reported: the archive is written without it and the result
// is 18. With deleteEntries the names choose entries of an existing archive instead ("*", "?"
// and "[...]" as wildcards), which are taken out of it; an archive left without entries stays,
// empty. Repair, junking a self-extractor's prefix and fixing its offsets work on the existing
// archive first (12 when there is none, 3 when it is no zip archive they can mend, 2 when a
// repair left out entries cut short); names given as well then go in as usual.
class ZipArchiveWriter {
public:
    ZipArchiveWriter(ZipOptions options, ZipCallbacks callbacks);

    // 0 when the archive was written, 18 when it was written without the unreadable files,
    // else one of the results above. Names not found are passed over with a warning.
    int write(const QString& archivePath, const QStringList& names);

    // Full paths of the files and folders the last run could not read.
    const QStringList& unreadable() const { return unreadable_; }
    // What the last run left out, each once, in the order met: below the source root what
    // changed since it was found, anywhere a file that changed size before its turn and the files
    // whose names were refused when the options leave them out.
    const QList<ZipLeftOut>& leftOut() const { return leftOut_; }
    // The file whose name ended the last run with 16, and why.
    const std::optional<ZipLeftOut>& refusedName() const { return refusedName_; }

private:
    ZipOptions options_;
    ZipCallbacks callbacks_;
    QStringList unreadable_;
    QList<ZipLeftOut> leftOut_;
    std::optional<ZipLeftOut> refusedName_;
};

} // namespace platform
