#include "platform/zip/ZipNewArchive.h"

#include "platform/files/NativeFiles.h"
#include "platform/text/VbError.h"
#include "platform/zip/ZipArchiveWriter.h"
#include "platform/zip/ZipEntryForm.h"
#include "platform/zip/ZipEntryList.h"
#include "platform/zip/ZipFileSource.h"
#include "platform/zip/ZipNameCheck.h"
#include "platform/zip/ZipRecords.h"
#include "platform/zip/ZipRun.h"

#include <algorithm>
#include <ctime>

namespace platform {

namespace {

// Enough entries between two writes that a run of tiny files costs few system calls.
constexpr qsizetype kOutBuffer = 4 << 20;
constexpr quint16 kStoredVersion = 10;
constexpr quint16 kFolderVersion = 20;
constexpr quint16 kUtf8NameFlag = 0x0800;
constexpr quint16 kMadeByVersion = 63;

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
    Fields& put(QByteArrayView bytes)
    {
        std::copy(bytes.cbegin(), bytes.cend(), bytes_ + used_);
        used_ += bytes.size();
        return *this;
    }
    // An extra field: its id, its length and its data.
    Fields& field(quint16 id, const QByteArray& data)
    {
        put(id, 2).put(quint64(data.size()), 2);
        return put(data);
    }
    qsizetype size() const { return used_; }
    void appendTo(QByteArray& to) const { to.append(bytes_, used_); }

private:
    char bytes_[64];
    qsizetype used_ = 0;
};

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
                       options.level != '0';
    return plain &&
           std::all_of(entries.cbegin(), entries.cend(),
                       [](const ZipEntry& entry) {
                           return entry.kind != ZipEntry::File || entry.size <= ZipDeflateAhead::kLargestFile;
                       }) &&
           IsNew(archivePath);
}

ZipNewArchive::ZipNewArchive(const ZipOptions& options, ZipRun& run, ZipDeflateAhead* ahead)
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
    out_.reserve(kOutBuffer);
    try {
        for (const ZipEntry& entry : entries) {
            if (run_.stopAsked())
                return run_.failure();
            const std::optional<Data> data = dataOf(entry);
            if (run_.failure() != ZipOk)
                return run_.failure();
            // Nothing without a failure: the file was left out.
            if (data)
                append(entry, *data);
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

std::optional<ZipNewArchive::Data> ZipNewArchive::dataOf(const ZipEntry& entry)
{
    switch (entry.kind) {
    case ZipEntry::Folder:
        return Data{};
    case ZipEntry::Link:
        return Data{entry.linkTarget, ZipCrc(entry.linkTarget), entry.linkTarget.size(), false};
    case ZipEntry::File:
        break;
    }
    return fileData(entry);
}

// As libzip has it: the data deflated ahead is awaited first, and a run stopped meanwhile never
// announces the file; then the file is announced and the caller may stop the run before it.
// Without threads, or when the file changed since it was read ahead, it is read here.
std::optional<ZipNewArchive::Data> ZipNewArchive::fileData(const ZipEntry& entry)
{
    const bool deflates = Deflates(entry, options_);
    const bool ahead = deflates && ahead_;
    std::optional<ZipDeflated> read =
        ahead ? TakeDeflatedAhead(run_, *ahead_, aheadNumber_++, entry) : std::nullopt;
    if (ahead && !read && run_.stopAsked())
        return std::nullopt;
    run_.announce(entry.name);
    if (run_.serviceSaysStop(entry.name, entry.size))
        return std::nullopt;
    if (!read)
        read = deflates ? DeflateZipFile(run_.files(), entry.path, entry.size, options_.level)
                        : StoreZipFile(run_.files(), entry.path, entry.size);
    if (!read) {
        // Found readable a moment ago: the archive can no longer be written without it.
        run_.addUnreadable(entry.path);
        run_.fail(ZipReadError);
        return std::nullopt;
    }
    if (!ReadAsListed(*read, entry.size)) {
        run_.leaveOut(entry.path, ZipLeftOut::Changed);
        return std::nullopt;
    }
    return Data{std::move(read->data), read->crc, read->size, deflates};
}

void ZipNewArchive::append(const ZipEntry& entry, const Data& data)
{
    const ZipStoredName name = StoredNameOf(entry.name);
    const quint64 offset = written_ + quint64(out_.size());
    const quint64 compressedSize = quint64(data.bytes.size());
    const quint64 size = quint64(data.size);
    // Only a file larger than the largest one deflated ahead could have sizes the header cannot
    // hold.
    const bool wideSizes = compressedSize >= kZip64Mark || size >= kZip64Mark;
    const quint16 version = wideSizes                        ? kZip64Version
                            : data.deflated                  ? kZipDeflateVersion
                            : entry.kind == ZipEntry::Folder ? kFolderVersion
                                                             : kStoredVersion;
    const quint16 flags = (data.deflated ? DeflateEffortFlags(options_.level - '0') : 0) |
                          (name.utf8 && !ZipNameIsAscii(name.bytes) ? kUtf8NameFlag : 0);
    const auto [time, date] = DosTimeAndDate(entry.modified);
    const auto putShared = [&](Fields& fields, bool wide) {
        fields.put(version, 2).put(flags, 2).put(data.deflated ? kZipDeflated : kZipStored, 2);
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
    header.put(kZipLocalSignature);
    putShared(header, wideSizes);
    header.put(quint64(name.bytes.size()), 2).put(quint64(extra.size()), 2);
    makeRoom(header.size() + name.bytes.size() + extra.size() +
             (data.bytes.size() < kOutBuffer / 2 ? data.bytes.size() : 0));
    header.appendTo(out_);
    out_ += name.bytes;
    extra.appendTo(out_);
    appendData(data.bytes);

    // The record's sizes, name, extra fields and offset are the central directory's to place.
    const quint64 madeBy = quint64(AttributeSystem(options_)) << 8 | kMadeByVersion;
    Fields record;
    record.put(kZipCentralSignature).put(madeBy, 2);
    putShared(record, false);
    record.put(0, 10).put(ExternalAttributes(entry, options_), 4).put(0, 4);
    ZipCentralEntry central;
    record.appendTo(central.fixed);
    central.name = name.bytes;
    centralExtra.appendTo(central.extra);
    central.flags = flags;
    central.crc = data.crc;
    central.compressedSize = compressedSize;
    central.size = size;
    AppendCentralRecord(directory_, central, offset);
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
