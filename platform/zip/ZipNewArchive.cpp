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
constexpr quint16 kMethodDeflated = 8;
constexpr quint16 kMethodStored = 0;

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

bool AllAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char byte) { return quint8(byte) < 0x80; });
}

quint32 ChecksumOf(const QByteArray& bytes)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// The format's own time, local and in steps of two seconds. The format's years begin with
// 1980: an earlier time keeps its month, day and hour in 1980, as libzip has it.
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

constexpr quint32 kLocalHeaderMark = 0x04034b50;   // "PK\3\4"
constexpr quint32 kCentralRecordMark = 0x02014b50; // "PK\1\2"

// The fields of a header or record gathered in place, least significant byte first, and put
// in a buffer at once.
class Fields {
public:
    Fields& put(quint64 value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes_[used_++] = char(value >> (8 * i));
        return *this;
    }
    // An extra field: its id, its length and its data.
    Fields& field(quint16 id, const QByteArray& data)
    {
        put(id, 2).put(quint64(data.size()), 2);
        std::copy(data.cbegin(), data.cend(), bytes_ + used_);
        used_ += data.size();
        return *this;
    }
    qsizetype size() const { return used_; }
    void appendTo(QByteArray& to) const { to.append(bytes_, used_); }

private:
    char bytes_[64];
    qsizetype used_ = 0;
};

// The file's bytes as they are now, for an entry that is stored; nothing when it cannot be read.
std::optional<QByteArray> ReadStoredFile(ZipSourceFiles& files, const QString& path)
{
    struct stat status {};
    const int fd = files.openFile(path, status);
    if (fd < 0)
        return std::nullopt;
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
    try {
        file_.emplace(archivePath, WriteMode::NoReplace);
    } catch (const VbError& error) {
        run_.print(QStringLiteral("zip error: Could not create the archive: ") + error.description());
        return ZipCannotCreate;
    }
    if (const int result = writeEntries(entries); result != ZipOk)
        return result;
    try {
        file_->putInPlace();
    } catch (const VbError& error) {
        run_.print(QStringLiteral("zip error: Temporary file failure: ") + error.description());
        return ZipTempFileError;
    }
    return ZipOk;
}

int ZipNewArchive::writeEntries(const QList<ZipEntry>& entries)
{
    QList<ZipStoredName> names;
    names.reserve(entries.size());
    for (const ZipEntry& entry : entries)
        names.append(StoredNameOf(entry.name));
    // Only a name without the UTF-8 mark can read as another name.
    checksReadings_ =
        std::any_of(names.cbegin(), names.cend(), [](const ZipStoredName& name) { return !name.utf8; });
    out_.reserve(kOutBuffer);
    try {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const ZipEntry& entry = entries.at(i);
            const ZipStoredName& name = names.at(i);
            if (refusesName(entry, name) || run_.stopAsked())
                return run_.failure();
            const std::optional<Data> data = dataOf(entry);
            if (!data)
                return run_.failure();
            append(entry, name, *data);
        }
        const quint64 directoryAt = written_ + quint64(out_.size());
        flush();
        directory_ += ZipEndRecords(entries_, directoryAt, quint64(directory_.size()), {}, false);
        file_->write(directory_);
        file_->sync();
    } catch (const VbError& error) {
        run_.print(QStringLiteral("zip error: Write error: ") + error.description());
        return ZipWriteError;
    }
    return ZipOk;
}

bool ZipNewArchive::refusesName(const ZipEntry& entry, const ZipStoredName& name)
{
    if (!checksReadings_ || AllAscii(name.bytes))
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
        return Data{entry.linkTarget, ChecksumOf(entry.linkTarget), entry.linkTarget.size(), false};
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
        deflated = DeflateZipFile(run_.files(), entry.path, entry.size, options_.level);
    if (deflated)
        return Data{std::move(deflated->data), deflated->crc, deflated->size, true};
    if (!deflates) {
        if (std::optional<QByteArray> bytes = ReadStoredFile(run_.files(), entry.path))
            return Data{*bytes, ChecksumOf(*bytes), bytes->size(), false};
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
    // One that cannot be looked at is read again, which tells why it cannot be.
    struct stat now {};
    if (run_.files().status(entry.path, now) == 0 && deflated->stillThe(now))
        return deflated;
    return std::nullopt;
}

void ZipNewArchive::append(const ZipEntry& entry, const ZipStoredName& name, const Data& data)
{
    const quint64 offset = written_ + quint64(out_.size());
    const quint64 compressedSize = quint64(data.bytes.size());
    const quint64 size = quint64(data.size);
    // Only a file that grew past 4 GiB while the run went on has sizes the header cannot hold.
    const bool wideSizes = compressedSize >= kZip64Mark || size >= kZip64Mark;
    const quint16 version = wideSizes                        ? kZip64Version
                            : data.deflated                  ? kZipDeflateVersion
                            : entry.kind == ZipEntry::Folder ? kFolderVersion
                                                             : kStoredVersion;
    const quint16 flags = (data.deflated ? DeflateEffortFlags(options_.level - '0') : 0) |
                          (name.utf8 && !AllAscii(name.bytes) ? kUtf8NameFlag : 0);
    const auto [time, date] = DosTimeAndDate(entry.modified);
    const auto putShared = [&](Fields& fields, bool wide) {
        fields.put(version, 2).put(flags, 2).put(data.deflated ? kMethodDeflated : kMethodStored, 2);
        fields.put(time, 2).put(date, 2).put(data.crc, 4);
        fields.put(wide ? kZip64Mark : compressedSize, 4).put(wide ? kZip64Mark : size, 4);
    };
    Fields extra;
    if (wideSizes)
        extra.put(kZip64Field, 2).put(16, 2).put(size, 8).put(compressedSize, 8);
    const bool extraFields = KeepsExtraFields(options_);
    if (extraFields)
        extra.field(kUnixOwnerField, UnixOwnerData(entry));
    const std::optional<QByteArray> unixTime = extraFields ? UnixTimeData(entry) : std::nullopt;
    Fields centralExtra;
    if (unixTime) {
        extra.field(kUnixTimeField, *unixTime);
        centralExtra.field(kUnixTimeField, *unixTime);
    }

    Fields header;
    header.put(kLocalHeaderMark, 4);
    putShared(header, wideSizes);
    header.put(quint64(name.bytes.size()), 2).put(quint64(extra.size()), 2);
    makeRoom(header.size() + name.bytes.size() + extra.size() +
             (data.bytes.size() < kOutBuffer / 2 ? data.bytes.size() : 0));
    header.appendTo(out_);
    out_ += name.bytes;
    extra.appendTo(out_);
    appendData(data.bytes);

    const quint64 madeBy = quint64(AttributeSystem(options_)) << 8 | kMadeByVersion;
    Fields record;
    record.put(kCentralRecordMark, 4).put(madeBy, 2);
    putShared(record, false);
    if (wideSizes || offset >= kZip64Mark) {
        // The values go into the zip64 field, as the records of a mended archive do.
        ZipCentralEntry wide;
        record.put(0, 10).put(ExternalAttributes(entry, options_), 4).put(0, 4);
        record.appendTo(wide.fixed);
        wide.name = name.bytes;
        centralExtra.appendTo(wide.extra);
        wide.flags = flags;
        wide.crc = data.crc;
        wide.compressedSize = compressedSize;
        wide.size = size;
        AppendCentralRecord(directory_, wide, offset);
    } else {
        record.put(quint64(name.bytes.size()), 2).put(quint64(centralExtra.size()), 2);
        record.put(0, 6); // no comment, the first disk, no internal attributes
        record.put(ExternalAttributes(entry, options_), 4).put(offset, 4);
        record.appendTo(directory_);
        directory_ += name.bytes;
        centralExtra.appendTo(directory_);
    }
    ++entries_;
}

void ZipNewArchive::makeRoom(qsizetype bytes)
{
    if (out_.size() + bytes > kOutBuffer)
        flush();
}

// Large data goes to the file as it stands rather than through the buffer.
void ZipNewArchive::appendData(const QByteArray& bytes)
{
    if (bytes.size() < kOutBuffer / 2) {
        out_ += bytes;
        return;
    }
    flush();
    file_->write(bytes);
    written_ += quint64(bytes.size());
}

void ZipNewArchive::flush()
{
    file_->write(out_);
    written_ += quint64(out_.size());
    out_.truncate(0);
}

} // namespace platform
