#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

struct ZipEntry;
struct ZipOptions;

// How an entry goes into an archive whoever writes it, libzip or the writer of new archives:
// its name's bytes, its method, its attributes and its extra fields.

// An entry's name as the archive stores it: the bytes of the file's name. A name that is valid
// UTF-8 is marked as such; one that is not (a Latin-1 name from an old disk) keeps its bytes
// without the mark, so that it extracts under the very name it had.
struct ZipStoredName {
    QByteArray bytes;
    bool utf8 = true;
};
ZipStoredName StoredNameOf(const QString& name);

// Empty files are stored: deflating nothing only adds bytes.
bool Deflates(const ZipEntry& entry, const ZipOptions& options);

// What a deflated entry records of its deflating: the version needed to extract it, and the
// effort in bits 1 and 2 of its flags.
constexpr quint16 kZipDeflateVersion = 20;
quint16 DeflateEffortFlags(int level);

// The system the entry's attributes are of, as the central directory's "made by" tells it.
constexpr quint8 kZipSystemDos = 0;
constexpr quint8 kZipSystemUnix = 3;
quint8 AttributeSystem(const ZipOptions& options);
// The external attributes: the Unix mode above the DOS bits; DOS names carry DOS bits alone.
quint32 ExternalAttributes(const ZipEntry& entry, const ZipOptions& options);

// The extra fields Info-ZIP's unzip reads from an entry made on Unix: the modification time to
// the second in UTC ("UT", where the format's own time is local and counts in steps of two
// seconds) and the owner and group ("ux", local header only).
constexpr quint16 kUnixTimeField = 0x5455;
constexpr quint16 kUnixOwnerField = 0x7875;
bool KeepsExtraFields(const ZipOptions& options);
// The data of each field, without its header; no time where it does not fit the field's
// signed 32 bits, which leaves the format's own alone.
QByteArray UnixOwnerData(const ZipEntry& entry);
std::optional<QByteArray> UnixTimeData(const ZipEntry& entry);

} // namespace platform
