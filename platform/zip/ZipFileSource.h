#pragma once

#include "platform/zip/ZipDeflateAhead.h"
#include "platform/zip/ZipLineEnds.h"

#include <QByteArray>
#include <optional>
#include <zip.h>

namespace platform {

class ZipRun;
class ZipSourceFiles;
struct ZipEntry;

// How a file's data is taken for its entry, whichever writer writes it. A file is read up to
// the size it had when it was found, and never further: one that grew since goes in as it was
// then, or is left out, never as more than the run counted on.

// The data the threads deflated ahead as file `number`, while the file is still the one they
// read; nothing when it must be read again at its turn (changed since, or not deflated there).
std::optional<ZipDeflated> TakeDeflatedAhead(ZipRun& run, ZipDeflateAhead& ahead, qsizetype number,
                                             const ZipEntry& entry);
// The file's bytes as they are to be stored, up to `size`; nothing when it cannot be read.
std::optional<ZipDeflated> StoreZipFile(ZipSourceFiles& files, const QString& path, qint64 size);
// True when the file read had the size it was found with, and that much was read.
bool ReadAsListed(const ZipDeflated& read, qint64 size);

// One file's data for libzip, read only when libzip writes the entry. That is when the
// file is announced to the caller ("  adding: "), and where the caller may stop the run:
// before the file, or every tenth of a second inside a large one. No more is read than the
// file's size when it was found: libzip's checksum covers what it was given. With a line-end translation
// a text file goes in translated; a binary one keeps its bytes, with a warning. A file
// deflated ahead on other threads goes in as that data, which libzip writes as it stands,
// unless the file changed since it was read.
class ZipFileSource {
public:
    ZipFileSource(ZipRun& run, const ZipEntry& entry, std::optional<ZipLineEnds::Direction> lineEnds = {});
    ~ZipFileSource();
    ZipFileSource(const ZipFileSource&) = delete;
    ZipFileSource& operator=(const ZipFileSource&) = delete;

    // A libzip source reading this file. This object must outlive it: libzip's free only
    // closes the file.
    zip_source_t* create(zip_error_t* error);
    // The file's data comes deflated from `ahead`, where it is file `number`.
    void deflatedAhead(ZipDeflateAhead& ahead, qsizetype number);

private:
    static zip_int64_t callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t handle(void* data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t open();
    zip_int64_t read(void* data, zip_uint64_t length);
    zip_int64_t readTranslated(void* data, zip_uint64_t length);
    zip_int64_t stat(void* data, zip_uint64_t length);
    zip_int64_t attributes(void* data, zip_uint64_t length);
    // The data deflated ahead, taken at the first question about the file: nothing when the
    // file is read here.
    const std::optional<ZipDeflated>& deflated();
    zip_int64_t readDeflated(void* data, zip_uint64_t length);
    // What is left of the file's size when it was found, read from `fd`.
    ssize_t readListed(int fd, void* data, size_t length, qint64& left) const;
    // Reads the file once to learn whether it is text and its size once translated; false
    // when the caller asked to stop meanwhile.
    bool scanLineEnds();
    void closeFile();
    // Records the failure in the run and for libzip; libzip then ends the run.
    zip_int64_t fail(int result, int libzipError, int systemError = 0);

    ZipRun& run_;
    const ZipEntry& entry_;
    int fd_ = -1;
    qint64 left_ = 0; // what may still be read of the file
    bool announced_ = false;
    std::optional<ZipLineEnds::Direction> lineEnds_;
    bool scanned_ = false;
    std::optional<qint64> translatedSize_; // set when the file is text and is translated
    std::optional<ZipLineEnds> translator_;
    QByteArray translated_; // translated bytes not yet handed to libzip, from translatedAt_
    qsizetype translatedAt_ = 0;
    bool endOfFile_ = false;
    ZipDeflateAhead* ahead_ = nullptr;
    qsizetype aheadNumber_ = 0;
    bool aheadTaken_ = false;
    std::optional<ZipDeflated> deflated_;
    qsizetype deflatedAt_ = 0;
    zip_error_t error_{};
};

} // namespace platform
