/*
 * Feeds one entry's file to libzip through a source callback. The bytes come from one of three
 * places: data deflated ahead of time, the file as it is, or the file with its line ends
 * translated. stat() settles which, because libzip needs the size before the data; open() and
 * read() then have to follow that choice. Translation in particular happens only if stat() ran
 * before open(), since the scan it starts sets translatedSize_. Failures and stops go through
 * fail(), which tells both the run and libzip.
 */
#include "platform/zip/ZipFileSource.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/PathCodec.h"
#include "platform/zip/ZipEntryForm.h"
#include "platform/zip/ZipEntryList.h"
#include "platform/zip/ZipFileReading.h"
#include "platform/zip/ZipRecords.h"
#include "platform/zip/ZipRun.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <unistd.h>

namespace platform {

namespace {

constexpr qsizetype kSourcePiece = 64 << 10;

// The bits of an entry's flags that libzip takes from its sources.
constexpr zip_uint16_t kSourceFlagBits = 0x0836;

} // namespace

// An empty result can mean a stop, no data from ahead or a file that changed since. A caller that
// must tell a stop apart asks the run again, as stat() does.
std::optional<ZipDeflated> TakeDeflatedAhead(ZipRun& run, ZipDeflateAhead& ahead, qsizetype number,
                                             const ZipEntry& entry)
{
    std::optional<ZipDeflated> deflated = ahead.take(number, [&run] { return run.stopAsked(); });
    if (!deflated)
        return std::nullopt;
    // The file goes in as it is when its turn comes; one that cannot be looked at is read again,
    // which tells why it cannot be.
    struct stat now {};
    if (run.files().status(entry.path, now) == 0 && deflated->stillThe(now))
        return deflated;
    return std::nullopt;
}

std::optional<ZipDeflated> StoreZipFile(ZipSourceFiles& files, const QString& path, qint64 size)
{
    ZipDeflated stored;
    const int fd = files.openFile(path, stored.status);
    if (fd < 0)
        return std::nullopt;
    const FileDescriptor closer(fd);
    // The smaller of the listed and the present size: listed at 100 bytes, a file now 60 long gets
    // room for 60 and one grown to 150 gets 100.
    stored.data.resize(qsizetype(std::min<qint64>(size, stored.status.st_size)));
    while (stored.size < stored.data.size()) {
        const ssize_t count =
            ReadSome(fd, stored.data.data() + stored.size,
                     size_t(std::min<qint64>(stored.data.size() - stored.size, kSourcePiece)));
        if (count < 0)
            return std::nullopt;
        // The file shrank after it was opened; what was read so far is kept.
        if (count == 0)
            break;
        stored.size += count;
    }
    // Cut before the checksum is taken, so that it covers only bytes that were really read.
    stored.data.truncate(stored.size);
    stored.crc = ZipCrc(stored.data);
    return stored;
}

// Both tests are needed. A file grown from 100 to 150 bytes still reads as 100, and only its
// status shows the growth; one cut short after the open shows only in the count of bytes read.
bool ReadAsListed(const ZipDeflated& read, qint64 size)
{
    return read.status.st_size == size && read.size == size;
}

ZipFileSource::ZipFileSource(ZipRun& run, const ZipEntry& entry,
                             std::optional<ZipLineEnds::Direction> lineEnds)
    : run_(run), entry_(entry), lineEnds_(lineEnds)
{
    zip_error_init(&error_);
}

ZipFileSource::~ZipFileSource()
{
    closeFile();
    zip_error_fini(&error_);
}

// libzip holds this object as a bare pointer, so the object must outlive the source.
// ZIP_SOURCE_FREE closes the file but does not delete the object.
zip_source_t* ZipFileSource::create(zip_error_t* error)
{
    return zip_source_function_create(&ZipFileSource::callback, this, error);
}

// To be called before libzip first asks for the status, since the size and method told there must
// fit the data read later. Only the address of `ahead` is kept, so it must live as long as it may
// be asked.
void ZipFileSource::deflatedAhead(ZipDeflateAhead& ahead, qsizetype number)
{
    ahead_ = &ahead;
    aheadNumber_ = number;
}

zip_int64_t ZipFileSource::callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<ZipFileSource*>(self);
    // Nothing may be thrown through libzip: a failure of the caller's callbacks ends the run.
    try {
        return source->handle(data, length, command);
    } catch (const std::bad_alloc&) {
        return source->fail(ZipOutOfMemory, ZIP_ER_MEMORY);
    } catch (...) {
        return source->fail(ZipInternalError, ZIP_ER_INTERNAL);
    }
}

zip_int64_t ZipFileSource::handle(void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    switch (command) {
    case ZIP_SOURCE_OPEN:
        return open();
    case ZIP_SOURCE_READ:
        return read(data, length);
    case ZIP_SOURCE_CLOSE:
        // Only the bytes are dropped below. deflated_ itself stays set, so stat() and attributes()
        // still answer as for deflated data after the close.
        closeFile();
        // libzip reads a source once; what it wrote of the data need not stay in memory.
        if (deflated_)
            deflated_->data.clear();
        return 0;
    case ZIP_SOURCE_STAT:
        return stat(data, length);
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES:
        return attributes(data, length);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&error_, data, length);
    case ZIP_SOURCE_FREE:
        closeFile();
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The -1 ends the list. Seek and tell are not in it, so libzip can only read the source
        // forward.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_GET_FILE_ATTRIBUTES, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

zip_int64_t ZipFileSource::open()
{
    if (!announced_) {
        // Set before the calls below, so that a second open does not announce the entry or ask the
        // service again.
        announced_ = true;
        run_.announce(entry_.name);
        if (run_.serviceSaysStop(entry_.name, entry_.size))
            return fail(ZipStopped, ZIP_ER_CANCELLED);
    }
    // Deflated data needs no file: fd_ stays -1 and read() serves from memory.
    if (deflated()) {
        deflatedAt_ = 0;
        return 0;
    }
    // Not blocking and not following a link: the name may have been replaced by a pipe or
    // a link since it was found.
    struct stat status {};
    fd_ = run_.files().openFile(entry_.path, status);
    if (fd_ < 0) {
        // Found readable a moment ago: the archive can no longer be written without it.
        run_.addUnreadable(entry_.path);
        return fail(ZipReadError, ZIP_ER_OPEN);
    }
    // Reading stops at the listed size even if the file has grown, because that is the size the
    // line-end scan and stat() went by.
    left_ = entry_.size;
    if (translatedSize_)
        translator_.emplace(*lineEnds_);
    translated_.clear();
    translatedAt_ = 0;
    endOfFile_ = false;
    return 0;
}

zip_int64_t ZipFileSource::read(void* data, zip_uint64_t length)
{
    if (deflated_)
        return readDeflated(data, length);
    if (translator_)
        return readTranslated(data, length);
    const ssize_t count = readListed(fd_, data, length, left_);
    // errno is passed as an argument and so is read before fail() calls anything that could change
    // it.
    if (count < 0)
        return fail(ZipReadError, ZIP_ER_READ, errno);
    if (run_.stopAsked())
        return fail(ZipStopped, ZIP_ER_CANCELLED);
    return count;
}

zip_int64_t ZipFileSource::readTranslated(void* data, zip_uint64_t length)
{
    // Loops because a piece could translate to nothing while the translator holds something back,
    // and returning 0 would tell libzip that the file has ended.
    while (translatedAt_ == translated_.size() && !endOfFile_) {
        QByteArray piece(kSourcePiece, Qt::Uninitialized);
        const ssize_t count = readListed(fd_, piece.data(), size_t(piece.size()), left_);
        if (count < 0)
            return fail(ZipReadError, ZIP_ER_READ, errno);
        endOfFile_ = count == 0;
        // finish() runs once, at the end of the file, and hands over whatever was held back. Once
        // that is used up, the loop is skipped and the count below is 0.
        translated_ = endOfFile_ ? translator_->finish() : translator_->translate(piece.first(count));
        translatedAt_ = 0;
        if (run_.stopAsked())
            return fail(ZipStopped, ZIP_ER_CANCELLED);
    }
    // With 10 bytes translated, 7 of them given out and room for 8, the last 3 go out.
    const qsizetype count = std::min(qsizetype(length), translated_.size() - translatedAt_);
    std::copy_n(translated_.constData() + translatedAt_, count, static_cast<char*>(data));
    translatedAt_ += count;
    return count;
}

// Gives 0 both at the end of the file and once `left` is used up. With 100 left and room for 8192
// it asks for 100, and after those are read the next call returns 0 without touching the file. The
// scan and the real reading share it, so both cover the same range.
ssize_t ZipFileSource::readListed(int fd, void* data, size_t length, qint64& left) const
{
    const ssize_t count = left > 0 ? ReadSome(fd, data, size_t(std::min<qint64>(qint64(length), left))) : 0;
    if (count > 0)
        left -= count;
    return count;
}

zip_int64_t ZipFileSource::readDeflated(void* data, zip_uint64_t length)
{
    if (run_.stopAsked())
        return fail(ZipStopped, ZIP_ER_CANCELLED);
    const QByteArray& bytes = deflated_->data;
    const qsizetype count = std::min(qsizetype(length), bytes.size() - deflatedAt_);
    std::copy_n(bytes.constData() + deflatedAt_, count, static_cast<char*>(data));
    deflatedAt_ += count;
    return count;
}

const std::optional<ZipDeflated>& ZipFileSource::deflated()
{
    if (ahead_ && !aheadTaken_) {
        // Marked before the data is asked for, so it is asked for once. An empty answer is final:
        // the file is then read directly, and stat(), open() and read() agree on it.
        aheadTaken_ = true;
        deflated_ = TakeDeflatedAhead(run_, *ahead_, aheadNumber_, entry_);
    }
    return deflated_;
}

// False means only that a stop was asked for. True without a translatedSize_ means the file goes
// in with its line ends as they are.
bool ZipFileSource::scanLineEnds()
{
    if (scanned_ || !lineEnds_)
        return true;
    scanned_ = true;
    struct stat status {};
    const int fd = run_.files().openFile(entry_.path, status);
    // One that cannot be read fails the same way when it is read for the archive, and is
    // reported there.
    if (fd < 0)
        return true;
    const FileDescriptor closer(fd);
    // This pass only measures: its output is counted and thrown away, and open() starts a fresh
    // translator for the pass that is stored.
    ZipLineEnds translator(*lineEnds_);
    QByteArray piece(kSourcePiece, Qt::Uninitialized);
    qint64 size = 0;
    qint64 left = entry_.size;
    for (;;) {
        const ssize_t count = readListed(fd, piece.data(), size_t(piece.size()), left);
        if (count < 0)
            return true;
        if (count == 0)
            break;
        const QByteArrayView read = QByteArrayView(piece).first(count);
        // Binary bytes in a later piece count as much as in the first. Leaving before
        // translatedSize_ is set keeps the whole file untranslated, never just part of it.
        if (ZipLineEnds::HasBinaryBytes(read)) {
            run_.print(QStringLiteral("\tzip warning: binary file, line ends kept: ") +
                       DisplayName(entry_.name));
            return true;
        }
        size += translator.translate(read).size();
        if (run_.stopAsked())
            return false;
    }
    translatedSize_ = size + translator.finish().size();
    return true;
}

zip_int64_t ZipFileSource::stat(void* data, zip_uint64_t length)
{
    auto* status = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
    if (!status)
        return -1;
    if (!scanLineEnds())
        return fail(ZipStopped, ZIP_ER_CANCELLED);
    zip_stat_init(status);
    status->mtime = static_cast<time_t>(entry_.modified);
    if (const std::optional<ZipDeflated>& ahead = deflated()) {
        // Deflated already: libzip writes the data as it stands.
        status->size = static_cast<zip_uint64_t>(ahead->size);
        status->crc = ahead->crc;
        status->comp_method = ZIP_CM_DEFLATE;
        // `valid` names the fields that libzip may rely on; the plain case below has no checksum
        // or method to give.
        status->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
        return sizeof(zip_stat_t);
    }
    // Stopped while the data was awaited: the file is never announced.
    if (ahead_ && run_.stopAsked())
        return fail(ZipStopped, ZIP_ER_CANCELLED);
    // The translated size if the scan gave one, otherwise the listed size.
    status->size = static_cast<zip_uint64_t>(translatedSize_.value_or(entry_.size));
    status->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    return sizeof(zip_stat_t);
}

zip_int64_t ZipFileSource::attributes(void* data, zip_uint64_t length)
{
    auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &error_);
    if (!attributes)
        return -1;
    // Looks at the member instead of calling deflated(), so it never waits for data. deflated_ is
    // only ever filled through ahead_, so ahead_ is not null inside.
    if (deflated_) {
        attributes->valid |=
            ZIP_FILE_ATTRIBUTES_VERSION_NEEDED | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        attributes->version_needed = kZipDeflateVersion;
        attributes->general_purpose_bit_mask = kSourceFlagBits;
        attributes->general_purpose_bit_flags = DeflateEffortFlags(ahead_->level());
    }
    return sizeof(zip_file_attributes_t);
}

void ZipFileSource::closeFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Makes a second call harmless: close, free and the destructor each come through here.
    fd_ = -1;
}

// Returns -1, libzip's sign of failure, so that callers can return the call itself. libzip then
// fetches error_ through ZIP_SOURCE_ERROR.
zip_int64_t ZipFileSource::fail(int result, int libzipError, int systemError)
{
    run_.fail(result);
    zip_error_set(&error_, libzipError, systemError);
    return -1;
}

} // namespace platform
