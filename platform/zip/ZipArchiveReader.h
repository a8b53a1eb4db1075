#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// The results of an unzip run: Info-ZIP's published numbers.
enum UnzipResult : int {
    UnzipOk = 0,
    UnzipWarning = 1,     // the run finished, but some member was skipped or refused
    UnzipFormatError = 2, // a member is damaged (bad CRC, unreadable data)
    UnzipSevereError = 3, // the archive's directory cannot be read
    UnzipOutOfMemory = 4,
    UnzipNoArchive = 9, // no file, or not a zip archive
    UnzipBadParameters = 10,
    UnzipNoMatch = 11, // a name asked for is not in the archive
    UnzipDiskFull = 50,
    UnzipStopped = 80,     // the service callback asked to stop
    UnzipUnsupported = 81, // a compression or encryption method that cannot be read
    UnzipBadPassword = 82, // nothing extracted: no right password for the encrypted members
};

// The answers of the replace callback, as the library publishes them.
enum UnzipReplaceAnswer : int {
    UnzipReplaceNo = 100,   // the existing file stays
    UnzipReplaceYes = 102,  // it is overwritten
    UnzipReplaceAll = 103,  // it and every later one are overwritten without asking
    UnzipReplaceNone = 104, // no further file of the run is overwritten
};

// The password buffer handed to the password callback: 80 characters and the closing zero.
constexpr int UnzipPasswordBufferSize = 81;

// The options a run honours (the library's option record; the others are always off).
struct UnzipOptions {
    bool newerOnly = false;          // only members newer than the file on disk, and new ones, unasked
    bool askBeforeOverwrite = false; // through the replace callback
    bool listOnly = false;           // report the members instead of extracting them
    bool keepFolders = true;         // false: every file goes directly into the target
    bool overwriteAll = false;       // overwrite existing files without asking
};

// Why an extraction left a member out, or could not write it whole.
enum class UnzipSkip {
    OutsideTarget,  // an absolute name, or a ".." in it
    Link,           // links stored in an archive are not made
    FolderBlocked,  // a link or a file stands where one of its folders should be
    FolderNotMade,  // one of its folders cannot be made
    FolderInTheWay, // a folder stands at its name
    FileNotMade,    // its file cannot be created
    NotReplaced,    // the existing file cannot be replaced
    NoPassword,     // encrypted, and no right password was given
    Unreadable,     // its data cannot be read (an unsupported method, a damaged header)
    Damaged,        // its data is damaged (a bad CRC)
    WrongSize,      // its data runs past, or stops short of, the size the archive states
    NotWritten,     // writing its file failed
    DiskFull,       // the disk filled while it was written: the run ends with it
};

// One member as the listing reports it.
struct UnzipMember {
    // The stored name: UTF-8 when flagged so, given by a Unicode-path extra field or valid
    // UTF-8, else code page 437; every run of the archive reads it alike.
    QString name;
    qint64 size = 0; // 64-bit: members past 4 GiB list whole
    qint64 compressedSize = 0;
    int factor = 0; // per cent saved by the compression, negative when it grew
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0; // local time of the member
    QString method;                                            // "Stored", "Defl:N", ...
    quint32 crc = 0;
    bool encrypted = false;
};

// The caller's side of a run; every callback is optional and runs on the calling thread.
struct UnzipCallbacks {
    // Each line the run prints: what it extracts, and every member it skips or refuses, why.
    std::function<void(const QString& text)> print;
    // An existing file would be overwritten: one of UnzipReplaceAnswer. Without it files stay.
    std::function<int(const QString& fileName)> replace;
    // A password for an encrypted member, written into the zero-filled buffer of
    // UnzipPasswordBufferSize bytes up to a zero byte: 0, or 1 when there is none.
    std::function<int(QByteArray& buffer, const QString& prompt, const QString& memberName)> password;
    // Each member of a list run.
    std::function<void(const UnzipMember& member)> message;
    // Asked before each member of an extraction: non-zero stops the run.
    std::function<int(const QString& memberName, qint64 size)> service;
    // Each member an extraction wrote whole (a folder record: its folder made). A member
    // left as it was (an existing file kept) is reported neither here nor as skipped.
    std::function<void(const QString& memberName)> extracted;
    // Each member an extraction refused or could not write whole, and why.
    std::function<void(const QString& memberName, UnzipSkip why)> skipped;
};

// Lists or extracts the members of one zip archive, as Info-ZIP's single-call entry does.
// Extraction never writes outside its target folder: absolute names and names with a ".."
// component are refused, links stored in the archive are not made, every folder below the
// target is entered without following a link and every file created without following one.
// A refused or skipped member is printed and makes the result a warning, never 0. A member
// is written up to the size the archive states for it and no further: data that runs past
// it, or stops short of it, fails the member as damaged.
class ZipArchiveReader {
public:
    ZipArchiveReader(UnzipOptions options, UnzipCallbacks callbacks);

    // `include` empty: every member; else the members of exactly these stored names.
    // Members named in `exclude` are left out. The result is one of UnzipResult.
    int run(const QString& archivePath, const QString& targetFolder, const QStringList& include = {},
            const QStringList& exclude = {});

private:
    UnzipOptions options_;
    UnzipCallbacks callbacks_;
};

} // namespace platform
