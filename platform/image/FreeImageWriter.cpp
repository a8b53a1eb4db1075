/*
 * Encodes a picture through a function fetched from a separately loaded module; saving passes
 * those bytes on to a file and turns a VbError into false.
 */
#include "platform/image/FreeImageWriter.h"

#include "platform/files/NativeFiles.h"
#include "platform/text/VbError.h"

namespace platform {

ProgramModule& FreeImageModule()
{
    static ProgramModule module("freeimagemodule.so", "EncodeWithFreeImageEntry");
    return module;
}

QByteArray EncodeWithFreeImage(const QImage& picture, int format, FreeImageDepth depth, int flags)
{
    const auto encode = FreeImageModule().entry<EncodeWithFreeImageFunction>();
    if (!encode)
        throw VbError(VbError::InvalidPicture, FreeImageModule().failure());
    // A null picture skips the module and ends in the same error as an empty result.
    const QByteArray bytes = picture.isNull() ? QByteArray() : encode(picture, format, int(depth), flags);
    if (bytes.isEmpty())
        throw VbError(VbError::InvalidPicture);
    return bytes;
}

bool SaveWithFreeImage(const QImage& picture, int format, FreeImageDepth depth, const QString& path,
                       QString* failure)
{
    try {
        // The argument is encoded before the write begins, so a picture that fails to encode
        // leaves the file at `path` untouched.
        WriteFileAtomically(path, EncodeWithFreeImage(picture, format, depth));
        return true;
    } catch (const VbError& error) {
        if (failure)
            *failure =
                error.description().isEmpty() ? VbError::standardText(error.number()) : error.description();
        return false;
    }
}

} // namespace platform
