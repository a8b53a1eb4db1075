#include "platform/zip/ZipMemberFile.h"

#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

ZipMemberFile::ZipMemberFile(int folder, const QString& name, bool replacing)
    : folder_(folder), name_(EncodeFileName(name))
{
    if (replacing) {
        replacement_.emplace(folder);
        // As a new file would be made: what the old one allowed is not the archive's.
        replacement_->setPermissions(PermissionsReplacing(std::nullopt));
        return;
    }
    // Any name that is there already, a link included, is refused.
    fresh_.reset(
        ::openat(folder, name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fresh_.get() < 0)
        throw VbError::fromErrno(errno);
}

ZipMemberFile::~ZipMemberFile()
{
    if (!replacement_ && !kept_)
        ::unlinkat(folder_, name_.constData(), 0);
}

int ZipMemberFile::descriptor() const
{
    return replacement_ ? replacement_->descriptor() : fresh_.get();
}

void ZipMemberFile::close()
{
    if (replacement_)
        replacement_->close();
    else if (!fresh_.close())
        throw VbError::fromErrno(errno);
}

void ZipMemberFile::keep()
{
    if (replacement_)
        replacement_->putInPlace(name_, WriteMode::Replace);
    kept_ = true;
}

} // namespace platform
