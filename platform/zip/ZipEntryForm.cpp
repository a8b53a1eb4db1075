/*
 * Works out, from an entry and the options alone, the stored name, method, flags, attributes and
 * extra-field data an archive needs for that entry. The functions keep no state and can be called
 * in any order. The forceShortNames option ties several of them together: it turns the attributes
 * into DOS ones and rules out the extra fields.
 */
#include "platform/zip/ZipEntryForm.h"

#include "platform/files/PathCodec.h"
#include "platform/zip/ZipArchiveWriter.h"
#include "platform/zip/ZipEntryList.h"
#include "platform/zip/ZipRecords.h"

#include <sys/stat.h>

namespace platform {

namespace {
constexpr quint32 kFolderAttribute = 0x10; // what readers on other systems look for
constexpr quint32 kReadOnlyAttribute = 0x01;
} // namespace

ZipStoredName StoredNameOf(const QString& name)
{
    return {EncodeFileName(name), !HasEscapedBytes(name)};
}

bool Deflates(const ZipEntry& entry, const ZipOptions& options)
{
    return entry.kind == ZipEntry::File && entry.size > 0 && options.level != '0';
}

quint16 DeflateEffortFlags(int level)
{
    // Levels 1 and 2 give 4, levels 3 to 7 give 0, and 8 and 9 give 2.
    if (level < 3)
        return 2 << 1;
    if (level > 7)
        return 1 << 1;
    return 0;
}

quint8 AttributeSystem(const ZipOptions& options)
{
    return options.forceShortNames ? kZipSystemDos : kZipSystemUnix;
}

quint32 ExternalAttributes(const ZipEntry& entry, const ZipOptions& options)
{
    const quint32 dosAttributes =
        (entry.kind == ZipEntry::Folder ? kFolderAttribute : 0) |
        (options.forceShortNames && !(entry.mode & S_IWUSR) ? kReadOnlyAttribute : 0);
    // A file of mode 0100644 gives 0x81A40000 and a folder of mode 040755 gives 0x41ED0010.
    return options.forceShortNames ? dosAttributes : entry.mode << 16 | dosAttributes;
}

bool KeepsExtraFields(const ZipOptions& options)
{
    return !options.leaveOutExtra && !options.forceShortNames;
}

QByteArray UnixOwnerData(const ZipEntry& entry)
{
    QByteArray owner("\x01\x04", 2); // version 1, a 4-byte owner
    AppendLittle(owner, entry.owner, 4);
    // The group has a length byte of its own, so the data comes to 2 + 4 + 1 + 4 = 11 bytes.
    owner += '\x04';
    AppendLittle(owner, entry.group, 4);
    return owner;
}

std::optional<QByteArray> UnixTimeData(const ZipEntry& entry)
{
    if (entry.modified < 0 || entry.modified > 0x7FFFFFFF)
        return std::nullopt;
    QByteArray time(1, '\x01'); // the modification time follows
    AppendLittle(time, quint64(entry.modified), 4);
    return time;
}

} // namespace platform
