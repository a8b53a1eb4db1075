#pragma once

#include <QString>
#include <memory>
#include <zip.h>

namespace platform {

// An open libzip archive. Dropped without being closed it is discarded: nothing is written.
struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

// What libzip reported: its code and its text, with the system's reason where it has one.
struct LibzipError {
    int code = ZIP_ER_OK;
    QString text;
};

// Opens an archive with libzip's flags (ZIP_CREATE, ZIP_RDONLY, ...); empty when it cannot.
ZipHandle OpenZipHandle(const QString& path, int flags, LibzipError& error);
// Writes the archive's changes. True when libzip wrote it whole and put it in place: the
// handle is then gone. Otherwise the handle stays, to be discarded.
bool CloseZipHandle(ZipHandle& handle, LibzipError& error);
// The failure of the last call on an open archive.
LibzipError LastLibzipError(zip_t* archive);

} // namespace platform
