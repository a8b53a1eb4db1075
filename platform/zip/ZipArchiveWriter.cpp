#include "platform/zip/ZipArchiveWriter.h"

#include "platform/zip/LibzipHandle.h"
#include "platform/zip/ZipEntryList.h"
#include "platform/zip/ZipFileSource.h"
#include "platform/zip/ZipRun.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"

#include <QHash>
#include <memory>
#include <new>
#include <vector>

namespace platform {

namespace {

constexpr qsizetype kLongestComment = 0xFFFF;
constexpr quint32 kFolderAttribute = 0x10; // what readers on other systems look for

int ResultForLibzipError(int code)
{
    switch (code) {
    case ZIP_ER_MEMORY:
        return ZipOutOfMemory;
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_MULTIDISK:
    case ZIP_ER_CRC:
    case ZIP_ER_EOF:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
        return ZipBadArchive;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return ZipReadError;
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
        return ZipWriteError;
    case ZIP_ER_OPEN:
    case ZIP_ER_TMPOPEN:
        return ZipCannotCreate;
    case ZIP_ER_RENAME:
    case ZIP_ER_REMOVE:
        return ZipTempFileError;
    case ZIP_ER_CANCELLED:
        return ZipStopped;
    case ZIP_ER_INVAL:
        return ZipBadParameters;
    default:
        return ZipInternalError;
    }
}

// An entry's name as the archive stores it: the bytes of the file's name. A name that is valid
// UTF-8 is marked as such; one that is not (a Latin-1 name from an old disk) keeps its bytes
// without the mark, so that it extracts under the very name it had.
struct StoredName {
    QByteArray bytes;
    zip_flags_t encoding;
};

StoredName StoredNameOf(const QString& name)
{
    return {EncodeFileName(name), zip_flags_t(HasEscapedBytes(name) ? ZIP_FL_ENC_RAW : ZIP_FL_ENC_UTF_8)};
}

// One run of the writer: finds the entries, hands them to libzip and has it write them.
class WriteJob {
public:
    WriteJob(const ZipOptions& options, ZipRun& run) : options_(options), run_(run) {}

    int run(const QString& archivePath, const QStringList& names);

private:
    int checkParameters(const QString& archivePath) const;
    int badParameter(const QString& message) const;
    int libzipFailure(const LibzipError& error) const;
    // The run's own failure when it has one, else what libzip reported.
    int failure(const LibzipError& error) const;
    bool setComment(zip_t* archive) const;
    bool addEntry(zip_t* archive, const ZipEntry& entry);
    zip_int64_t addFolder(zip_t* archive, const ZipEntry& entry) const;
    zip_int64_t addData(zip_t* archive, const ZipEntry& entry);
    void readExistingNames(zip_t* archive);
    void refuseRepeatedName(zip_t* archive, const ZipEntry& entry) const;

    const ZipOptions& options_;
    ZipRun& run_;
    // The entries of the archive being added to, by the bytes of their names. libzip finds a
    // name by its reading in UTF-8, where a Latin-1 name may read as another file's name;
    // entries are replaced only when their bytes are the same.
    QHash<QByteArray, zip_uint64_t> existing_;
    // Read by libzip while it writes, so they live as long as the job.
    std::vector<std::unique_ptr<ZipFileSource>> sources_;
};

int WriteJob::run(const QString& archivePath, const QStringList& names)
{
    if (const int problem = checkParameters(archivePath); problem != ZipOk)
        return problem;
    const QList<ZipEntry> entries = FindZipEntries(names, options_, archivePath, run_);
    if (run_.failure() != ZipOk)
        return run_.failure();
    // An archive without some of the files asked for is no success: nothing is written.
    if (!run_.unreadable().isEmpty())
        return ZipCannotOpenFile;
    if (entries.isEmpty()) {
        run_.print(QStringLiteral("zip error: Nothing to do!"));
        return ZipNothingToDo;
    }
    LibzipError error;
    ZipHandle archive = OpenZipHandle(archivePath, ZIP_CREATE, error);
    if (!archive)
        return libzipFailure(error);
    if (!setComment(archive.get()))
        return failure(LastLibzipError(archive.get()));
    readExistingNames(archive.get());
    for (const ZipEntry& entry : entries) {
        if (!addEntry(archive.get(), entry))
            return failure(LastLibzipError(archive.get()));
    }
    return CloseZipHandle(archive, error) ? ZipOk : failure(error);
}

int WriteJob::checkParameters(const QString& archivePath) const
{
    if (archivePath.isEmpty())
        return badParameter(QStringLiteral("zip error: no archive name"));
    if (options_.level < '0' || options_.level > '9')
        return badParameter(QStringLiteral("zip error: the level must be 0 to 9"));
    if (!options_.rootFolder.isEmpty() && !IsFolderPath(options_.rootFolder))
        return badParameter(QStringLiteral("zip error: root folder not found: ") +
                            DisplayName(options_.rootFolder));
    return ZipOk;
}

int WriteJob::badParameter(const QString& message) const
{
    run_.print(message);
    return ZipBadParameters;
}

int WriteJob::libzipFailure(const LibzipError& error) const
{
    run_.print(QStringLiteral("zip error: ") + error.text);
    return ResultForLibzipError(error.code);
}

int WriteJob::failure(const LibzipError& error) const
{
    return run_.failure() != ZipOk ? run_.failure() : libzipFailure(error);
}

bool WriteJob::setComment(zip_t* archive) const
{
    if (!options_.comment)
        return true;
    QString comment;
    run_.askComment(comment);
    if (comment.isEmpty())
        return true;
    const QByteArray bytes = comment.toUtf8();
    if (bytes.size() > kLongestComment) {
        run_.fail(badParameter(QStringLiteral("zip error: the comment is longer than 65535 bytes")));
        return false;
    }
    return zip_set_archive_comment(archive, bytes.constData(), static_cast<zip_uint16_t>(bytes.size())) == 0;
}

bool WriteJob::addEntry(zip_t* archive, const ZipEntry& entry)
{
    const bool folder = entry.kind == ZipEntry::Folder;
    const zip_int64_t index = folder ? addFolder(archive, entry) : addData(archive, entry);
    if (index < 0) {
        refuseRepeatedName(archive, entry);
        return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // Empty files are stored: deflating nothing only adds bytes.
    const bool deflate = entry.kind == ZipEntry::File && entry.size > 0 && options_.level != '0';
    const quint32 attributes = entry.mode << 16 | (folder ? kFolderAttribute : 0);
    return zip_file_set_mtime(archive, at, static_cast<time_t>(entry.modified), 0) == 0 &&
           zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, attributes) == 0 &&
           zip_set_file_compression(archive, at, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                    deflate ? options_.level - '0' : 0) == 0;
}

// A folder entry the archive holds already is kept (libzip takes no second one); its time
// and mode are brought up to date with the rest.
zip_int64_t WriteJob::addFolder(zip_t* archive, const ZipEntry& entry) const
{
    const StoredName name = StoredNameOf(entry.name);
    const auto existing = existing_.constFind(name.bytes);
    if (existing != existing_.cend())
        return static_cast<zip_int64_t>(*existing);
    return zip_dir_add(archive, name.bytes.constData(), name.encoding);
}

zip_int64_t WriteJob::addData(zip_t* archive, const ZipEntry& entry)
{
    zip_source_t* source = nullptr;
    if (entry.kind == ZipEntry::Link) {
        source = zip_source_buffer(archive, entry.linkTarget.constData(),
                                   static_cast<zip_uint64_t>(entry.linkTarget.size()), 0);
    } else {
        sources_.push_back(std::make_unique<ZipFileSource>(run_, entry));
        source = sources_.back()->create(nullptr);
    }
    if (!source)
        throw std::bad_alloc();
    const StoredName name = StoredNameOf(entry.name);
    const auto existing = existing_.constFind(name.bytes);
    zip_int64_t index = -1;
    if (existing == existing_.cend())
        index = zip_file_add(archive, name.bytes.constData(), source, name.encoding);
    else if (zip_file_replace(archive, *existing, source, 0) == 0)
        index = static_cast<zip_int64_t>(*existing);
    if (index < 0)
        zip_source_free(source);
    return index;
}

void WriteJob::readExistingNames(zip_t* archive)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        if (const char* name = zip_get_name(archive, index, ZIP_FL_ENC_RAW))
            existing_.insert(QByteArray(name), index);
    }
}

// Two names that differ in their bytes yet read alike where names without the UTF-8 mark are
// read in the old DOS character set ("\x86" and "å"): an extractor would put both files in
// one place, so the run is refused as for any other name taken twice.
void WriteJob::refuseRepeatedName(zip_t* archive, const ZipEntry& entry) const
{
    if (zip_error_code_zip(zip_get_error(archive)) != ZIP_ER_EXISTS)
        return;
    run_.print(QStringLiteral("zip error: name repeated in the archive: ") + DisplayName(entry.name));
    run_.fail(ZipBadParameters);
}

} // namespace

ZipArchiveWriter::ZipArchiveWriter(ZipOptions options, ZipCallbacks callbacks)
    : options_(std::move(options)), callbacks_(std::move(callbacks))
{
}

int ZipArchiveWriter::write(const QString& archivePath, const QStringList& names)
{
    ZipRun run(callbacks_);
    int result = ZipInternalError;
    try {
        result = WriteJob(options_, run).run(archivePath, names);
    } catch (const std::bad_alloc&) {
        result = ZipOutOfMemory;
    } catch (...) {
        // A callback of the caller failed: the run ends without an archive, as any failure.
        result = ZipInternalError;
    }
    unreadable_ = run.unreadable();
    return result;
}

} // namespace platform
