#pragma once

#include "platform/files/AtomicFileWriter.h"
#include "platform/zip/ZipDeflateAhead.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

class ZipRun;
struct ZipEntry;
struct ZipOptions;

// Writes a new archive itself, for a run where each entry's data, sizes and checksum are at hand
// before its local header: files deflated (ahead on other threads, or here at their turn) or
// stored, folders and symbolic links. A file is read up to the size it had when it was found,
// never further; one whose size changed meanwhile is left out and reported. Each local header is written
// once, with its sizes in place and the data after it, all through one large buffer; the central directory
// waits in memory and follows the last entry, with the zip64 end records when the entries or the offsets
// outgrow the end record. The bytes are those libzip writes for the same entries, without its work per entry.
// The archive is made under a temporary name beside its place, put on disk as it grows and only then given
// its name, so a run that fails or is stopped leaves nothing behind.
class ZipNewArchive {
public:
    // True when the run's archive can be written so: a new archive, in its own folder, with no
    // comment, encryption, line-end translation, DOS names or update, at an effort that
    // deflates, and files small enough to be held deflated in memory. The number of threads
    // has no say: the same files give the same archive on any machine.
    static bool Takes(const ZipOptions& options, const QString& archivePath, const QList<ZipEntry>& entries);

    // `ahead`, when threads deflate ahead, was given the files that are deflated, in the
    // entries' order; without it each file is deflated here when its turn comes.
    ZipNewArchive(const ZipOptions& options, ZipRun& run, ZipDeflateAhead* ahead);
    ZipNewArchive(const ZipNewArchive&) = delete;
    ZipNewArchive& operator=(const ZipNewArchive&) = delete;

    // 0 once the archive is in place; else the run's result, with nothing left behind.
    int write(const QString& archivePath, const QList<ZipEntry>& entries);

private:
    // An entry's data as it goes in.
    struct Data {
        QByteArray bytes;
        quint32 crc = 0;
        qint64 size = 0;
        bool deflated = false;
    };

    int writeEntries(const QList<ZipEntry>& entries);
    // Nothing when the run ends at this entry, or when the file is left out.
    std::optional<Data> dataOf(const ZipEntry& entry);
    std::optional<Data> fileData(const ZipEntry& entry);
    void append(const ZipEntry& entry, const Data& data);
    // Flushes the buffer unless it has room for the bytes.
    void makeRoom(qsizetype bytes);
    void appendData(const QByteArray& bytes);
    void flush();

    const ZipOptions& options_;
    ZipRun& run_;
    ZipDeflateAhead* ahead_;
    qsizetype aheadNumber_ = 0; // the next file deflated ahead
    std::optional<AtomicFileWriter> file_;
    QByteArray out_;       // what goes to the file next
    quint64 written_ = 0;  // what went to the file so far
    QByteArray directory_; // the central directory so far
    quint64 entries_ = 0;
};

} // namespace platform
