/*
 * Reads and writes a file's extended attributes through the l-forms of the xattr calls, which act
 * on a symbolic link itself. Reading lists the names and then fetches the value of each; both
 * steps ask for the length first and then fill a buffer of that size. Writing sets the pairs one
 * by one and leaves attributes outside the list as they were.
 */
#include "platform/files/ExtendedAttributes.h"

#include "platform/files/PathCodec.h"

#include <cerrno>
#include <sys/types.h>
#include <sys/xattr.h>

namespace platform {

namespace {

// The names, each ended by a zero byte, as the file system lists them.
QByteArray AttributeNames(const QByteArray& file)
{
    for (;;) {
        const ssize_t length = ::llistxattr(file.constData(), nullptr, 0);
        if (length <= 0)
            return {};
        QByteArray names(length, '\0');
        const ssize_t read = ::llistxattr(file.constData(), names.data(), size_t(names.size()));
        // The list grew between the two calls: it is asked for again.
        if (read >= 0)
            return names.left(read);
        if (errno != ERANGE)
            return {};
    }
}

// An empty value is a valid one: ok is true for length 0 and false only when a call failed, so the
// caller can tell the two apart.
QByteArray AttributeValue(const QByteArray& file, const char* name, bool& ok)
{
    for (;;) {
        const ssize_t length = ::lgetxattr(file.constData(), name, nullptr, 0);
        ok = length >= 0;
        if (length <= 0)
            return {};
        QByteArray value(length, '\0');
        const ssize_t read = ::lgetxattr(file.constData(), name, value.data(), size_t(value.size()));
        if (read >= 0)
            return value.left(read);
        if (errno != ERANGE) {
            ok = false;
            return {};
        }
    }
}

} // namespace

ExtendedAttributes ReadExtendedAttributes(const QString& path)
{
    const QByteArray file = EncodeFileName(path);
    ExtendedAttributes attributes;
    for (const QByteArray& name : AttributeNames(file).split('\0')) {
        // Each name ends in a zero byte, so two names split into three pieces, the last one empty.
        if (name.isEmpty())
            continue;
        bool ok = false;
        const QByteArray value = AttributeValue(file, name.constData(), ok);
        if (ok)
            attributes.append({name, value});
    }
    return attributes;
}

void WriteExtendedAttributes(const QString& path, const ExtendedAttributes& attributes)
{
    const QByteArray file = EncodeFileName(path);
    for (const auto& [name, value] : attributes)
        ::lsetxattr(file.constData(), name.constData(), value.constData(), size_t(value.size()), 0);
}

} // namespace platform
