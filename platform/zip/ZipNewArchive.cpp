#include "platform/zip/ZipNewArchive.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/zip/ZipArchiveWriter.h"
#include "platform/zip/ZipEntryForm.h"
#include "platform/zip/ZipEntryList.h"
#include "platform/zip/ZipFileReading.h"
#include "platform/zip/ZipRecords.h"
#include "platform/zip/ZipRun.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <zlib.h>

namespace platform {

namespace {

// Enough entries between two writes that a run of tiny files costs few system calls.
constexpr qsizetype kOutBuffer = 4 << 20;
constexpr qsizetype kReadPiece = 64 << 10;
constexpr quint16 kStoredVersion = 10;
constexpr quint16 kFolderVersion = 20;
constexpr quint16 kUtf8NameFlag = 0x0800;
constexpr quint16 kMadeByVersion = 63;
constexpr quint16 kDeflated = 8;
constexpr quint16 kStored = 0;

// The upper half of the old DOS character set, in which readers take a name without the UTF-8
// mark; its lower half is ASCII.
constexpr char16_t kDosUpperHalf[128] = {
    u'Ç', u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç', u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä', u'Å',
    u'É', u'æ', u'Æ', u'ô', u'ö', u'ò', u'û', u'ù', u'ÿ', u'Ö', u'Ü', u'¢', u'£', u'¥', u'₧', u'ƒ',
    u'á', u'í', u'ó', u'ú', u'ñ', u'Ñ', u'ª', u'º', u'¿', u'⌐', u'¬', u'½', u'¼', u'¡', u'«', u'»',
    u'░', u'▒', u'▓', u'│', u'┤', u'╡', u'╢', u'╖', u'╕', u'╣', u'║', u'╗', u'╝', u'╜', u'╛', u'┐',
    u'└', u'┴', u'┬', u'├', u'─', u'┼', u'╞', u'╟', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'╧',
    u'╨', u'╤', u'╥', u'╙', u'╘', u'╒', u'╓', u'╫', u'╪', u'┘', u'┌', u'█', u'▄', u'▌', u'▐', u'▀',
    u'α', u'ß', u'Γ', u'π', u'Σ', u'σ', u'µ', u'τ', u'Φ', u'Θ', u'Ω', u'δ', u'∞', u'φ', u'ε', u'∩',
    u'≡', u'±', u'≥', u'≤', u'⌠', u'⌡', u'÷', u'≈', u'°', u'∙', u'·', u'√', u'ⁿ', u'²', u'■', u'\u00A0',
};

QByteArray DosReading(const QByteArray& bytes)
{
    QString reading;
    reading.reserve(bytes.size());
    for (const char byte : bytes)
        reading += quint8(byte) < 0x80 ? QChar(byte) : QChar(kDosUpperHalf[quint8(byte) - 0x80]);
    return reading.toUtf8();
}

bool IsAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char byte) { return quint8(byte) < 0x80; });
}

quint32 Crc(const QByteArray& bytes)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// The format's own time, local and in steps of two seconds; a time before 1980 counts from
// the start of that year's date, as libzip has it.
std::pair<quint16, quint16> DosTimeAndDate(qint64 seconds)
{
    const time_t time = time_t(seconds);
    struct tm local {};
    if (localtime_r(&time, &local) == nullptr)
        return {0, (1 << 5) | 1};
    const int year = std::max(local.tm_year, 80);
    return {quint16((local.tm_hour << 11) + (local.tm_min << 5) + (local.tm_sec >> 1)),
            quint16(((year - 80) << 9) + ((local.tm_mon + 1) << 5) + local.tm_mday)};
}

void AppendExtraField(QByteArray& extra, quint16 id, const QByteArray& data)
{
    AppendLittle(extra, id, 2);
    AppendLittle(extra, quint64(data.size()), 2);
    extra += data;
}

// The file's bytes as they are now, for an entry that is stored; nothing when it cannot be read.
std::optional<QByteArray> ReadWhole(const QString& path)
{
    int fd = -1;
    try {
        fd = OpenRegularFileForReading(path, false);
    } catch (const VbError&) {
        return std::nullopt;
    }
    const FileDescriptor closer(fd);
    QByteArray bytes;
    for (;;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + kReadPiece);
        const ssize_t count = ReadSome(fd, bytes.data() + at, size_t(kReadPiece));
        if (count < 0)
            return std::nullopt;
        bytes.truncate(at + count);
        if (count == 0)
            return bytes;
    }
}

bool IsNew(const QString& archivePath)
{
    try {
        return !PathStatus(archivePath, false);
    } catch (const VbError&) {
        return false;
    }
}

} // namespace

bool ZipNewArchive::Takes(const ZipOptions& options, const QString& archivePath,
                          const QList<ZipEntry>& entries)
{
    const bool plain = !options.useTempFolder && !options.encrypt && !options.crlfToLf && !options.lfToCrlf &&
                       !options.comment && !options.forceShortNames && !options.update && !options.freshen &&
                       options.level != '0' && ZipThreads(options) > 1;
    return plain &&
           std::all_of(entries.cbegin(), entries.cend(),
                       [](const ZipEntry& entry) {
                           return entry.kind != ZipEntry::File || entry.size <= ZipDeflateAhead::kLargestFile;
                       }) &&
           IsNew(archivePath);
}

ZipNewArchive::ZipNewArchive(const ZipOptions& options, ZipRun& run, ZipDeflateAhead& ahead)
    : options_(options), run_(run), ahead_(ahead)
{
}

int ZipNewArchive::write(const QString& archivePath, const QList<ZipEntry>& entries)
{
    const QByteArray target = EncodeFileName(archivePath);
    try {
        file_.emplace(AT_FDCWD, target.left(target.lastIndexOf('/') + 1));
        file_->setPermissions(PermissionsReplacing(std::nullopt));
    } catch (const VbError& error) {
        run_.print(QStringLiteral("zip error: Could not create the archive: ") + error.description());
        return ZipCannotCreate;
    }
    if (const int result = writeEntries(entries); result != ZipOk)
        return result;
    try {
        file_->putInPlace(target, WriteMode::NoReplace);
    } catch (const VbError& error) {
        run_.print(QStringLiteral("zip error: Temporary file failure: ") + error.description());
        return ZipTempFileError;
    }
    return ZipOk;
}

int ZipNewArchive::writeEntries(const QList<ZipEntry>& entries)
{
    checksReadings_ = std::any_of(entries.cbegin(), entries.cend(),
                                  [](const ZipEntry& entry) { return HasEscapedBytes(entry.name); });
    out_.reserve(kOutBuffer);
    try {
        for (const ZipEntry& entry : entries) {
            const ZipStoredName name = StoredNameOf(entry.name);
            if (refusesName(entry, name) || run_.stopAsked())
                return run_.failure();
            const std::optional<Data> data = dataOf(entry);
            if (!data)
                return run_.failure();
            append(entry, name, *data);
        }
        const quint64 directoryAt = written_ + quint64(out_.size());
        appendOut(directory_);
        appendOut(ZipEndRecords(entries_, directoryAt, quint64(directory_.size()), {}, false));
        flush();
        file_->sync();
    } catch (const VbError& error) {
        run_.print(QStringLiteral("zip error: Write error: ") + error.description());
        return ZipWriteError;
    }
    return ZipOk;
}

bool ZipNewArchive::refusesName(const ZipEntry& entry, const ZipStoredName& name)
{
    if (!checksReadings_ || IsAscii(name.bytes))
        return false;
    const QByteArray reading = name.utf8 ? name.bytes : DosReading(name.bytes);
    if (!readings_.contains(reading)) {
        readings_.insert(reading);
        return false;
    }
    run_.print(QStringLiteral("zip error: name repeated in the archive: ") + DisplayName(entry.name));
    run_.fail(ZipBadParameters);
    return true;
}

std::optional<ZipNewArchive::Data> ZipNewArchive::dataOf(const ZipEntry& entry)
{
    switch (entry.kind) {
    case ZipEntry::Folder:
        return Data{};
    case ZipEntry::Link:
        return Data{entry.linkTarget, Crc(entry.linkTarget), entry.linkTarget.size(), false};
    case ZipEntry::File:
        break;
    }
    return fileData(entry);
}

// As libzip has it: the data deflated ahead is awaited first, and a run stopped meanwhile never
// announces the file; then the file is announced and the caller may stop the run before it.
std::optional<ZipNewArchive::Data> ZipNewArchive::fileData(const ZipEntry& entry)
{
    const bool deflates = Deflates(entry, options_);
    std::optional<ZipDeflated> deflated = deflates ? deflatedAhead(entry) : std::nullopt;
    if (deflates && !deflated && run_.stopAsked())
        return std::nullopt;
    run_.announce(entry.name);
    if (run_.serviceSaysStop(entry.name, entry.size))
        return std::nullopt;
    if (deflates && !deflated)
        deflated = DeflateZipFile(entry.path, entry.size, options_.level);
    if (deflated)
        return Data{std::move(deflated->data), deflated->crc, deflated->size, true};
    if (!deflates) {
        if (std::optional<QByteArray> bytes = ReadWhole(entry.path))
            return Data{*bytes, Crc(*bytes), bytes->size(), false};
    }
    // Found readable a moment ago: the archive can no longer be written without it.
    run_.addUnreadable(entry.path);
    run_.fail(ZipReadError);
    return std::nullopt;
}

// The file goes in as it is when its turn comes: one changed or replaced since it was read
// ahead is read again.
std::optional<ZipDeflated> ZipNewArchive::deflatedAhead(const ZipEntry& entry)
{
    std::optional<ZipDeflated> deflated = ahead_.take(aheadNumber_++, [this] { return run_.stopAsked(); });
    if (!deflated)
        return std::nullopt;
    try {
        const std::optional<struct stat> now = PathStatus(entry.path, false);
        if (now && deflated->stillThe(*now))
            return deflated;
    } catch (const VbError&) {
        // Read again, which tells why it cannot be.
    }
    return std::nullopt;
}

void ZipNewArchive::append(const ZipEntry& entry, const ZipStoredName& name, const Data& data)
{
    const quint64 offset = written_ + quint64(out_.size());
    const quint16 version = data.deflated                    ? kZipDeflateVersion
                            : entry.kind == ZipEntry::Folder ? kFolderVersion
                                                             : kStoredVersion;
    const quint16 flags = (data.deflated ? DeflateEffortFlags(options_.level - '0') : 0) |
                          (name.utf8 && !IsAscii(name.bytes) ? kUtf8NameFlag : 0);
    const auto [time, date] = DosTimeAndDate(entry.modified);
    QByteArray local;
    QByteArray central;
    if (KeepsExtraFields(options_)) {
        AppendExtraField(local, kUnixOwnerField, UnixOwnerData(entry));
        if (const std::optional<QByteArray> unixTime = UnixTimeData(entry)) {
            AppendExtraField(local, kUnixTimeField, *unixTime);
            AppendExtraField(central, kUnixTimeField, *unixTime);
        }
    }
    // What the local header and the central record share, from the version needed on.
    QByteArray shared;
    AppendLittle(shared, version, 2);
    AppendLittle(shared, flags, 2);
    AppendLittle(shared, data.deflated ? kDeflated : kStored, 2);
    AppendLittle(shared, time, 2);
    AppendLittle(shared, date, 2);
    AppendLittle(shared, data.crc, 4);
    AppendLittle(shared, quint64(data.bytes.size()), 4);
    AppendLittle(shared, quint64(data.size), 4);

    QByteArray header("PK\x03\x04", 4);
    header += shared;
    AppendLittle(header, quint64(name.bytes.size()), 2);
    AppendLittle(header, quint64(local.size()), 2);
    header += name.bytes;
    header += local;
    appendOut(header);
    appendOut(data.bytes);

    ZipCentralEntry record;
    record.fixed = QByteArray("PK\x01\x02", 4);
    AppendLittle(record.fixed, quint64(AttributeSystem(options_)) << 8 | kMadeByVersion, 2);
    record.fixed += shared;
    record.fixed += QByteArray(10, '\0'); // the lengths, the disk and the internal attributes
    AppendLittle(record.fixed, ExternalAttributes(entry, options_), 4);
    record.fixed += QByteArray(4, '\0'); // the offset
    record.name = name.bytes;
    record.extra = central;
    record.flags = flags;
    record.crc = data.crc;
    record.compressedSize = quint64(data.bytes.size());
    record.size = quint64(data.size);
    AppendCentralRecord(directory_, record, offset);
    ++entries_;
}

void ZipNewArchive::appendOut(const QByteArray& bytes)
{
    if (out_.size() + bytes.size() <= kOutBuffer) {
        out_ += bytes;
        return;
    }
    flush();
    if (bytes.size() >= kOutBuffer / 2) {
        file_->write(bytes);
        written_ += quint64(bytes.size());
    } else {
        out_ += bytes;
    }
}

void ZipNewArchive::flush()
{
    file_->write(out_);
    written_ += quint64(out_.size());
    out_.truncate(0);
}

} // namespace platform
