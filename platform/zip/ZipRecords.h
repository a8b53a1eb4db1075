#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace platform {

// The records of a zip archive as they lie in its bytes, read without libzip so that an archive
// with a program in front of it, or a damaged one, can be read and written anew. Every length
// and offset read is checked against the bytes at hand: a record that does not fit reads as
// missing, never as a read outside the archive.

// The signatures that begin each kind of record.
constexpr QByteArrayView kZipLocalSignature("PK\x03\x04", 4);
constexpr QByteArrayView kZipCentralSignature("PK\x01\x02", 4);
constexpr QByteArrayView kZipDescriptorSignature("PK\x07\x08", 4);
constexpr QByteArrayView kZipEndSignature("PK\x05\x06", 4);
constexpr QByteArrayView kZip64EndSignature("PK\x06\x06", 4);
constexpr QByteArrayView kZip64LocatorSignature("PK\x06\x07", 4);

// The two methods an entry's data is written with.
constexpr quint16 kZipStored = 0;
constexpr quint16 kZipDeflated = 8;

// The checksum the format records of the bytes, going on from `crc` (that of the bytes before
// them); any length, however large.
quint32 ZipCrc(QByteArrayView bytes, quint32 crc = 0);

// A 32-bit field holding this value says the real value is in the entry's zip64 field.
constexpr quint64 kZip64Mark = 0xFFFFFFFF;
// The zip64 extra field's id, and the version needed to read an entry or an end that uses it.
constexpr quint16 kZip64Field = 0x0001;
constexpr quint16 kZip64Version = 45;

quint64 ReadLittle(QByteArrayView bytes, qint64 at, int size);
void AppendLittle(QByteArray& bytes, quint64 value, int size);

// The end of an archive: its end record, and the zip64 end record and locator where the
// numbers outgrew the end record's fields.
struct ZipEnd {
    qint64 at = 0;       // where the end record begins
    qint64 zip64At = -1; // where the zip64 end record begins; -1 when there is none
    quint64 entries = 0;
    quint64 directorySize = 0;
    quint64 directoryOffset = 0; // where the archive says its central directory begins
    QByteArray comment;

    // Where the central directory really begins: right before the end records.
    qint64 directoryAt() const { return (zip64At >= 0 ? zip64At : at) - qint64(directorySize); }
    // How much further on the archive lies than its own offsets say: the length of a program
    // put in front of it after it was made.
    qint64 shift() const { return directoryAt() - qint64(directoryOffset); }
};

// The last end record whose comment fits the file; nothing when there is none or its numbers
// point outside the file.
std::optional<ZipEnd> FindZipEnd(QByteArrayView archive);

// One entry of the central directory, its values read from its zip64 field where the 32-bit
// fields say so.
struct ZipCentralEntry {
    QByteArray fixed; // the record's first 46 bytes
    QByteArray name;
    QByteArray extra;
    QByteArray comment;
    quint16 flags = 0;
    quint16 method = 0;
    quint32 crc = 0;
    quint64 compressedSize = 0;
    quint64 size = 0;
    quint64 localOffset = 0; // as the archive states it
    // The values the record keeps in its zip64 field, which a copy keeps there too.
    bool wideSize = false;
    bool wideCompressedSize = false;
    bool wideOffset = false;
};

// The central directory where the end says it is; nothing when a record cannot be read there
// or the records do not fill it exactly.
std::optional<QList<ZipCentralEntry>> ReadCentralDirectory(QByteArrayView archive, const ZipEnd& end);

// An entry's local header, its sizes read from its zip64 field where the 32-bit fields say so.
struct ZipLocalEntry {
    qint64 at = 0;
    qint64 dataAt = 0; // where the entry's data begins
    QByteArray fixed;  // the header's first 30 bytes
    QByteArray name;
    quint16 flags = 0;
    quint16 method = 0;
    quint32 crc = 0;
    quint64 compressedSize = 0;
    quint64 size = 0;
    bool zip64 = false; // the sizes are in the zip64 field (and in a data descriptor's 8-byte fields)

    bool encrypted() const { return flags & 0x1; }
    // The sizes and checksum follow the data, in a data descriptor.
    bool sizesFollow() const { return flags & 0x8; }
};

std::optional<ZipLocalEntry> ReadLocalHeader(QByteArrayView archive, qint64 at);

// A central entry for an entry known only by its local header: made on Unix, with the mode a
// new file or folder gets, its extra fields left behind.
ZipCentralEntry CentralEntryFor(const ZipLocalEntry& local);

// The entry's central record with its local header at `offset`. A value goes into the zip64
// field when it was there before or no longer fits 32 bits.
QByteArray CentralRecord(const ZipCentralEntry& entry, quint64 offset);
// The same record put at the end of `records`.
void AppendCentralRecord(QByteArray& records, const ZipCentralEntry& entry, quint64 offset);

// The end records of a central directory of `entries` records, `size` bytes long at `offset`;
// the zip64 end record and locator come first when a number needs them or `zip64` asks for them.
QByteArray ZipEndRecords(quint64 entries, quint64 offset, quint64 size, const QByteArray& comment,
                         bool zip64);

} // namespace platform
