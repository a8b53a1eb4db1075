/*
 * Opens and closes libzip archives and turns libzip's failures into a LibzipError with its own
 * copy of the text.
 */
#include "platform/zip/LibzipHandle.h"

#include "platform/files/PathCodec.h"

namespace platform {

namespace {

LibzipError ErrorFrom(zip_error_t* error)
{
    return {zip_error_code_zip(error), QString::fromLocal8Bit(zip_error_strerror(error))};
}

} // namespace

ZipHandle OpenZipHandle(const QString& path, int flags, LibzipError& error)
{
    int code = ZIP_ER_OK;
    ZipHandle handle(zip_open(EncodeFileName(path).constData(), flags, &code));
    if (!handle) {
        // A failed open leaves only a code, so a record is built from it; the text must be copied
        // before fini.
        zip_error_t details;
        zip_error_init_with_code(&details, code);
        error = ErrorFrom(&details);
        zip_error_fini(&details);
    }
    return handle;
}

bool CloseZipHandle(ZipHandle& handle, LibzipError& error)
{
    if (zip_close(handle.get()) != 0) {
        error = LastLibzipError(handle.get());
        return false;
    }
    // zip_close has already freed the archive, so the deleter must not run on it.
    static_cast<void>(handle.release());
    return true;
}

LibzipError LastLibzipError(zip_t* archive)
{
    return ErrorFrom(zip_get_error(archive));
}

} // namespace platform
