/*
 * Parses and builds zip records directly on bytes in memory. Reading starts at the back:
 * FindZipEnd locates the end record and lets the zip64 one override its numbers,
 * ReadCentralDirectory walks the records those numbers describe, and ReadLocalHeader reads the
 * header at a given position. Writing runs the other way: AppendCentralRecord takes an entry that
 * was read, or made by CentralEntryFor, and patches its fixed bytes, and ZipEndRecords closes the
 * directory. ReadLittle checks no range itself, so the readers test with Fits or SignatureAt
 * before they take numbers from the archive.
 */
#include "platform/zip/ZipRecords.h"

#include <zlib.h>

#include <algorithm>

namespace platform {

namespace {

// The lengths of the fixed parts alone; names, extra fields and comments come on top of them.
constexpr qint64 kEndLength = 22;
constexpr qint64 kLocatorLength = 20;
constexpr qint64 kZip64EndLength = 56;
constexpr qint64 kCentralLength = 46;
constexpr qint64 kLocalLength = 30;
// No archive reaches this far. An offset beyond it is damage, and every offset within it can be
// moved by an archive's shift without leaving the numbers that can be counted.
constexpr quint64 kFarthestOffset = quint64(1) << 62;

// The length is compared with what remains after `at`, since at + length could overflow on numbers
// taken from a damaged archive. With 100 bytes, at 90 a length of 10 fits and 11 does not; a
// length of 0 fits even at 100.
bool Fits(QByteArrayView bytes, qint64 at, qint64 length)
{
    return at >= 0 && length >= 0 && at <= bytes.size() && length <= bytes.size() - at;
}

// A position before the start or too near the end gives false, so callers may pass one they
// computed without checking it first.
bool SignatureAt(QByteArrayView bytes, qint64 at, QByteArrayView signature)
{
    return Fits(bytes, at, signature.size()) && bytes.sliced(at, signature.size()) == signature;
}

// Overwrites bytes that must already be there, lowest first, and drops what lies above `size`
// bytes: 0x0314 in two bytes becomes 14 03.
void PutLittle(QByteArray& bytes, qint64 at, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i) & 0xFF);
}

// `data` is a view into the block given to ExtraFields, so a field must not outlive that block.
struct ExtraField {
    quint16 id;
    QByteArrayView data;
};

// The extra fields in order; nothing when one runs past the end.
std::optional<QList<ExtraField>> ExtraFields(QByteArrayView extra)
{
    QList<ExtraField> fields;
    qint64 at = 0;
    // Each turn moves on by at least the four bytes of id and length, so the loop ends even on
    // fields without data. One to three bytes left over count as damage.
    while (at < extra.size()) {
        if (!Fits(extra, at, 4))
            return std::nullopt;
        const auto id = quint16(ReadLittle(extra, at, 2));
        const auto length = qint64(ReadLittle(extra, at + 2, 2));
        if (!Fits(extra, at + 4, length))
            return std::nullopt;
        fields.append({id, extra.sliced(at + 4, length)});
        at += 4 + length;
    }
    return fields;
}

// Has three outcomes: nothing for a damaged block, a null view when there is no zip64 field, and
// otherwise the first such field's data. ReadLocalHeader tells the last two apart with isNull(),
// so an absent field must stay a null view and not just an empty one.
std::optional<QByteArrayView> Zip64Field(QByteArrayView extra)
{
    const auto fields = ExtraFields(extra);
    if (!fields)
        return std::nullopt;
    for (const ExtraField& field : *fields) {
        if (field.id == kZip64Field)
            return field.data;
    }
    return QByteArrayView();
}

// Reads the values the 32-bit fields left to the zip64 field, in the format's order; false
// when the field lacks one.
bool ReadWideValues(QByteArrayView extra, const QList<quint64*>& values)
{
    // An entry whose 32-bit fields hold all its values is read even when its extra block is
    // damaged.
    if (values.isEmpty())
        return true;
    const auto field = Zip64Field(extra);
    // An absent field has size 0 and fails here as well, because at least one value is wanted.
    if (!field || field->size() < 8 * values.size())
        return false;
    // The field holds only the values that were marked, packed without gaps. If the compressed
    // size and the offset are marked but the size is not, they lie at bytes 0 and 8.
    for (qsizetype i = 0; i < values.size(); ++i)
        *values.at(i) = ReadLittle(*field, 8 * i, 8);
    return true;
}

// The extra fields without the zip64 one. A damaged extra block is left out: readers refuse an
// archive whose extra fields run past their block.
QByteArray WithoutZip64Field(const QByteArray& extra)
{
    const auto fields = ExtraFields(extra);
    if (!fields)
        return {};
    QByteArray kept;
    for (const ExtraField& field : *fields) {
        // AppendCentralRecord puts a new zip64 field behind the kept ones; an old one left here
        // would come first, and Zip64Field would read its outdated values.
        if (field.id == kZip64Field)
            continue;
        AppendLittle(kept, field.id, 2);
        AppendLittle(kept, quint64(field.data.size()), 2);
        kept.append(field.data);
    }
    return kept;
}

// The zip64 end record and locator that precede the end record at `at`, when there are.
void ReadZip64End(QByteArrayView archive, ZipEnd& end)
{
    // Negative when the end record lies within the first 20 bytes; SignatureAt then refuses it.
    const qint64 locatorAt = end.at - kLocatorLength;
    if (!SignatureAt(archive, locatorAt, kZip64LocatorSignature))
        return;
    // The record lies where the locator says, or, in an archive that has moved, right before it.
    const auto stated = qint64(std::min<quint64>(ReadLittle(archive, locatorAt + 8, 8), quint64(locatorAt)));
    for (const qint64 at : {stated, locatorAt - kZip64EndLength}) {
        if (!SignatureAt(archive, at, kZip64EndSignature) || !Fits(archive, at, kZip64EndLength))
            continue;
        // The record's length field leaves out the 12 bytes up to its own end: a plain record of
        // 56 bytes states 44, and at + 12 + 44 must be where the locator begins. If neither
        // position passes, the end record's own numbers stand.
        if (at + 12 + qint64(ReadLittle(archive, at + 4, 8)) != locatorAt)
            continue;
        // From here on directoryAt() counts back from this record instead of from the end record.
        end.zip64At = at;
        end.entries = ReadLittle(archive, at + 32, 8);
        end.directorySize = ReadLittle(archive, at + 40, 8);
        end.directoryOffset = ReadLittle(archive, at + 48, 8);
        return;
    }
}

} // namespace

// crc32_z takes its length as size_t, where zlib's crc32 takes a uInt, so long data needs no
// splitting.
quint32 ZipCrc(QByteArrayView bytes, quint32 crc)
{
    return quint32(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), size_t(bytes.size())));
}

// The caller must have made sure that `size` bytes, at most 8, lie at `at`. Starting from the
// highest byte, 14 03 gives 3 and then 0x0314.
quint64 ReadLittle(QByteArrayView bytes, qint64 at, int size)
{
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

void AppendLittle(QByteArray& bytes, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char(value >> (8 * i) & 0xFF));
}

std::optional<ZipEnd> FindZipEnd(QByteArrayView archive)
{
    constexpr qint64 kLongestComment = 0xFFFF;
    const qint64 last = archive.size() - kEndLength;
    // Goes backwards from the last place a record fits, over no more than 65,536 positions, since
    // a comment's length has two bytes. An archive shorter than 22 bytes makes `last` negative and
    // the loop never starts.
    for (qint64 at = last; at >= 0 && at >= last - kLongestComment; --at) {
        if (!SignatureAt(archive, at, kZipEndSignature))
            continue;
        const auto commentLength = qint64(ReadLittle(archive, at + 20, 2));
        // The comment has to fit but need not reach the end of the archive, so bytes after it are
        // allowed.
        if (!Fits(archive, at + kEndLength, commentLength))
            continue;
        ZipEnd end;
        end.at = at;
        end.entries = ReadLittle(archive, at + 10, 2);
        end.directorySize = ReadLittle(archive, at + 12, 4);
        end.directoryOffset = ReadLittle(archive, at + 16, 4);
        end.comment = archive.sliced(at + kEndLength, commentLength).toByteArray();
        // Must follow the reads above, whose values it replaces, and precede the check below,
        // which has to see the final numbers.
        ReadZip64End(archive, end);
        // The size is tested first so that directoryAt() can turn it into a signed number. The
        // last test still matters with a zip64 record: with the end record at 1000 and the zip64
        // one at 924, a size of 950 passes the first test but puts the directory at -26. A refusal
        // here ends the search; earlier positions are not tried.
        if (end.directorySize > quint64(end.at) || end.directoryOffset > kFarthestOffset ||
            end.directoryAt() < 0)
            return std::nullopt;
        return end;
    }
    return std::nullopt;
}

// Expects an `end` from FindZipEnd, which has checked that the directory begins inside the
// archive. The entry count is not used to reserve memory: an excessive count fails at the first
// record that is missing.
std::optional<QList<ZipCentralEntry>> ReadCentralDirectory(QByteArrayView archive, const ZipEnd& end)
{
    QList<ZipCentralEntry> entries;
    const qint64 directoryEnd = end.directoryAt() + qint64(end.directorySize);
    qint64 at = end.directoryAt();
    for (quint64 i = 0; i < end.entries; ++i) {
        if (!SignatureAt(archive, at, kZipCentralSignature) || !Fits(archive, at, kCentralLength))
            return std::nullopt;
        const auto nameLength = qint64(ReadLittle(archive, at + 28, 2));
        const auto extraLength = qint64(ReadLittle(archive, at + 30, 2));
        const auto commentLength = qint64(ReadLittle(archive, at + 32, 2));
        const qint64 length = kCentralLength + nameLength + extraLength + commentLength;
        // The directory ends where the end records begin, so a record that passes this lies inside
        // the archive and can be sliced without further checks.
        if (at + length > directoryEnd)
            return std::nullopt;
        ZipCentralEntry entry;
        entry.fixed = archive.sliced(at, kCentralLength).toByteArray();
        entry.name = archive.sliced(at + kCentralLength, nameLength).toByteArray();
        entry.extra = archive.sliced(at + kCentralLength + nameLength, extraLength).toByteArray();
        entry.comment =
            archive.sliced(at + kCentralLength + nameLength + extraLength, commentLength).toByteArray();
        entry.flags = quint16(ReadLittle(archive, at + 8, 2));
        entry.method = quint16(ReadLittle(archive, at + 10, 2));
        entry.crc = quint32(ReadLittle(archive, at + 16, 4));
        entry.compressedSize = ReadLittle(archive, at + 20, 4);
        entry.size = ReadLittle(archive, at + 24, 4);
        entry.localOffset = ReadLittle(archive, at + 42, 4);
        // The marks must be noted now, because ReadWideValues overwrites the very values they are
        // recognised by.
        entry.wideSize = entry.size == kZip64Mark;
        entry.wideCompressedSize = entry.compressedSize == kZip64Mark;
        entry.wideOffset = entry.localOffset == kZip64Mark;
        // These point into `entry`, so it may be appended to the list only after they are filled
        // in. The order of size, compressed size and offset is the one the zip64 field keeps.
        QList<quint64*> wide;
        if (entry.wideSize)
            wide.append(&entry.size);
        if (entry.wideCompressedSize)
            wide.append(&entry.compressedSize);
        if (entry.wideOffset)
            wide.append(&entry.localOffset);
        if (!ReadWideValues(entry.extra, wide) || entry.localOffset > kFarthestOffset)
            return std::nullopt;
        entries.append(entry);
        at += length;
    }
    // A count that is too low leaves bytes over, and the directory is refused rather than cut
    // short. No entries and a size of 0 give an empty list.
    if (at != directoryEnd)
        return std::nullopt;
    return entries;
}

// Checks that the header, name and extra fields lie in the archive, but not the data: `dataAt` may
// equal the archive's size, and the caller has to test the compressed size against what is left.
std::optional<ZipLocalEntry> ReadLocalHeader(QByteArrayView archive, qint64 at)
{
    if (!SignatureAt(archive, at, kZipLocalSignature) || !Fits(archive, at, kLocalLength))
        return std::nullopt;
    const auto nameLength = qint64(ReadLittle(archive, at + 26, 2));
    const auto extraLength = qint64(ReadLittle(archive, at + 28, 2));
    if (!Fits(archive, at + kLocalLength, nameLength + extraLength))
        return std::nullopt;
    ZipLocalEntry local;
    local.at = at;
    local.dataAt = at + kLocalLength + nameLength + extraLength;
    local.fixed = archive.sliced(at, kLocalLength).toByteArray();
    local.name = archive.sliced(at + kLocalLength, nameLength).toByteArray();
    local.flags = quint16(ReadLittle(archive, at + 6, 2));
    local.method = quint16(ReadLittle(archive, at + 8, 2));
    local.crc = quint32(ReadLittle(archive, at + 14, 4));
    local.compressedSize = ReadLittle(archive, at + 18, 4);
    local.size = ReadLittle(archive, at + 22, 4);
    const QByteArrayView extra = archive.sliced(at + kLocalLength + nameLength, extraLength);
    QList<quint64*> wide;
    if (local.size == kZip64Mark)
        wide.append(&local.size);
    if (local.compressedSize == kZip64Mark)
        wide.append(&local.compressedSize);
    if (!ReadWideValues(extra, wide))
        return std::nullopt;
    const auto zip64 = Zip64Field(extra);
    // Tells that the field is present, even if neither size was marked. A damaged extra block
    // gives false here when no value was needed from it.
    local.zip64 = zip64 && !zip64->isNull();
    return local;
}

ZipCentralEntry CentralEntryFor(const ZipLocalEntry& local)
{
    ZipCentralEntry entry;
    // Checksum, sizes and name length can stay zero, as AppendCentralRecord fills them in from the
    // entry's members.
    entry.fixed = QByteArray(kCentralLength, '\0');
    std::copy_n(kZipCentralSignature.data(), kZipCentralSignature.size(), entry.fixed.data());
    // Made on Unix, so that readers take the name's bytes as they are.
    PutLittle(entry.fixed, 4, 0x0314, 2);
    // Version needed, flags, method, time, date.
    std::copy_n(local.fixed.constData() + 4, 10, entry.fixed.data() + 6);
    entry.name = local.name;
    entry.flags = local.flags;
    entry.method = local.method;
    entry.crc = local.crc;
    entry.compressedSize = local.compressedSize;
    entry.size = local.size;
    entry.wideSize = entry.wideCompressedSize = local.zip64;
    // The owner's mode is not in the local header: a file or folder anyone may read, and what
    // readers on other systems look for in a folder.
    constexpr quint32 kFileMode = 0100644;
    constexpr quint32 kFolderMode = 040755;
    constexpr quint32 kFolderAttribute = 0x10;
    const bool folder = local.name.endsWith('/');
    // The Unix mode takes the upper 16 bits of the attributes: a file gets 0x81A40000, a folder
    // 0x41ED0010.
    PutLittle(entry.fixed, 38, folder ? kFolderMode << 16 | kFolderAttribute : kFileMode << 16, 4);
    return entry;
}

QByteArray CentralRecord(const ZipCentralEntry& entry, quint64 offset)
{
    QByteArray record;
    AppendCentralRecord(record, entry, offset);
    return record;
}

// `entry.fixed` must hold all 46 bytes and serves as the template. Flags, checksum, sizes, lengths
// and offset are written over it, but method, time and attributes go out as they stand there, so
// changing `entry.method` alone has no effect. `entry.localOffset` is ignored in favour of
// `offset`.
void AppendCentralRecord(QByteArray& records, const ZipCentralEntry& entry, quint64 offset)
{
    // A value equal to the mark has to go wide too, or a reader would take it for the mark.
    const bool wideSize = entry.wideSize || entry.size >= kZip64Mark;
    const bool wideCompressed = entry.wideCompressedSize || entry.compressedSize >= kZip64Mark;
    const bool wideOffset = entry.wideOffset || offset >= kZip64Mark;
    // Most entries have no extra field to sift.
    QByteArray extra = entry.extra.isEmpty() ? QByteArray() : WithoutZip64Field(entry.extra);
    if (wideSize || wideCompressed || wideOffset) {
        // For 5 GiB deflated to 1 GiB at offset 0, only the size goes in: the extra field grows by
        // 4 + 8 bytes, and the other two values stay in their 32-bit fields.
        QByteArray values;
        if (wideSize)
            AppendLittle(values, entry.size, 8);
        if (wideCompressed)
            AppendLittle(values, entry.compressedSize, 8);
        if (wideOffset)
            AppendLittle(values, offset, 8);
        AppendLittle(extra, kZip64Field, 2);
        AppendLittle(extra, quint64(values.size()), 2);
        extra += values;
    }
    // `records` may already hold earlier records, so the patches below count from where this one
    // begins.
    const qsizetype at = records.size();
    records.append(entry.fixed);
    PutLittle(records, at + 8, entry.flags, 2);
    PutLittle(records, at + 16, entry.crc, 4);
    PutLittle(records, at + 20, wideCompressed ? kZip64Mark : entry.compressedSize, 4);
    PutLittle(records, at + 24, wideSize ? kZip64Mark : entry.size, 4);
    PutLittle(records, at + 34, 0, 2); // one disk
    PutLittle(records, at + 42, wideOffset ? kZip64Mark : offset, 4);
    // The version is only raised, so an entry that needs a higher one keeps it.
    if ((wideSize || wideCompressed || wideOffset) && ReadLittle(records, at + 6, 2) < kZip64Version)
        PutLittle(records, at + 6, kZip64Version, 2);
    PutLittle(records, at + 28, quint64(entry.name.size()), 2);
    PutLittle(records, at + 30, quint64(extra.size()), 2);
    PutLittle(records, at + 32, quint64(entry.comment.size()), 2);
    records.append(entry.name);
    records.append(extra);
    records.append(entry.comment);
}

// The result must be written directly behind the directory, since the locator gives offset + size
// as the zip64 record's place.
QByteArray ZipEndRecords(quint64 entries, quint64 offset, quint64 size, const QByteArray& comment, bool zip64)
{
    constexpr quint64 kMostEntries = 0xFFFF;
    // 65,535 entries already need the zip64 record, because that number is itself the mark in the
    // two-byte field.
    const bool wide = zip64 || entries >= kMostEntries || offset >= kZip64Mark || size >= kZip64Mark;
    QByteArray records;
    if (wide) {
        const quint64 recordAt = offset + size;
        records.append(kZip64EndSignature);
        AppendLittle(records, kZip64EndLength - 12, 8);
        AppendLittle(records, 0x0300 | kZip64Version, 2); // made on Unix
        AppendLittle(records, kZip64Version, 2);
        AppendLittle(records, 0, 4); // this disk
        AppendLittle(records, 0, 4); // the directory's disk
        AppendLittle(records, entries, 8);
        AppendLittle(records, entries, 8);
        AppendLittle(records, size, 8);
        AppendLittle(records, offset, 8);
        records.append(kZip64LocatorSignature);
        AppendLittle(records, 0, 4);
        AppendLittle(records, recordAt, 8);
        AppendLittle(records, 1, 4); // disks in all
    }
    records.append(kZipEndSignature);
    AppendLittle(records, 0, 4); // this disk, the directory's disk
    // 70,000 entries are stated as 65,535 here and in full in the zip64 record. When `zip64` alone
    // asked for that record, smaller numbers stand in both.
    AppendLittle(records, std::min(entries, kMostEntries), 2);
    AppendLittle(records, std::min(entries, kMostEntries), 2);
    AppendLittle(records, std::min(size, kZip64Mark), 4);
    AppendLittle(records, std::min(offset, kZip64Mark), 4);
    // The field has two bytes, so the comment may be at most 65,535 bytes long.
    AppendLittle(records, quint64(comment.size()), 2);
    return records + comment;
}

} // namespace platform
