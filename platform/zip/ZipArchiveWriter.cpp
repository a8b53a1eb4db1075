#include "platform/zip/ZipArchiveWriter.h"

#include "platform/zip/LibzipHandle.h"
#include "platform/zip/ZipArchiveMender.h"
#include "platform/zip/ZipDeflateAhead.h"
#include "platform/zip/ZipEntryForm.h"
#include "platform/zip/ZipEntryList.h"
#include "platform/zip/ZipFileSource.h"
#include "platform/zip/ZipLineEnds.h"
#include "platform/zip/ZipNamePattern.h"
#include "platform/zip/ZipNewArchive.h"
#include "platform/zip/ZipRecords.h"
#include "platform/zip/ZipRun.h"

#include "platform/files/AtomicFileWriter.h"
#include "platform/files/FileJobCopyFile.h"
#include "platform/files/FileJobPosix.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/PendingFile.h"
#include "platform/text/VbError.h"

#include <QFile>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

namespace filejob = platform::filejob;

constexpr qsizetype kLongestComment = 0xFFFF;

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

// libzip's flag for the stored name's encoding.
zip_flags_t LibzipNameFlag(const ZipStoredName& name)
{
    return name.utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_RAW;
}

// Where libzip writes: a short name beside the archive, or a folder of its own in the
// temporary folder, from which the finished archive is put in place.
class WorkPlace {
public:
    WorkPlace(const ZipOptions& options, const QString& archivePath) : archivePath_(archivePath)
    {
        if (!options.useTempFolder) {
            workBeside();
            return;
        }
        QByteArray pattern = EncodeFileName(JoinPath(options.tempFolder, QStringLiteral("zipXXXXXX")));
        if (::mkdtemp(pattern.data()) == nullptr)
            throw VbError::fromErrno(errno);
        folder_ = DecodeFileName(pattern);
        path_ = JoinPath(folder_, QStringLiteral("arkiv.zip"));
        // An archive being added to is worked on as a copy.
        if (PathStatus(archivePath))
            filejob::CopyRegularFile(archivePath, path_, {}, {});
    }
    ~WorkPlace()
    {
        if (marker_ && !placed_)
            ::unlink(EncodeFileName(path_).constData());
        if (folder_.isEmpty())
            return;
        try {
            if (PathStatus(path_))
                RemoveFile(path_);
            RemoveFolder(folder_);
        } catch (const VbError&) {
            // What cannot be tidied stays in the temporary folder.
        }
    }
    WorkPlace(const WorkPlace&) = delete;
    WorkPlace& operator=(const WorkPlace&) = delete;

    const QString& path() const { return path_.isEmpty() ? archivePath_ : path_; }
    // Puts the archive written beside it or in the temporary folder in its place, whole or not
    // at all.
    void putInPlace()
    {
        if (marker_)
            putBesideInPlace();
        if (folder_.isEmpty())
            return;
        filejob::FileCopyOptions replace;
        replace.replace = true;
        filejob::CopyRegularFile(path_, archivePath_, replace, {});
    }

private:
    // libzip writes under the name it is given with six characters added, which would not fit
    // beside an archive whose own name is as long as a name can be: it is given a short name
    // beside the archive, named after a temporary file held for as long as the run lives. What
    // libzip leaves under such names when the run is killed is then told from what a living run
    // writes, and removed by the next writer in the folder. An existing archive gets the short
    // name as a second name, so libzip reads it from there and replaces only that name; a new
    // one is written there. Where the name cannot be made (no second names on the file system,
    // a folder that is missing or may not be written) libzip works at the archive itself and
    // tells why it cannot.
    void workBeside()
    {
        const QByteArray archive = EncodeFileName(archivePath_);
        try {
            marker_.emplace(AT_FDCWD, archive.left(archive.lastIndexOf('/') + 1));
            const QByteArray work = marker_->name() + ".zip";
            // Whatever holds the name already was left by a killed run: the temporary it is
            // named after is ours now.
            ::unlink(work.constData());
            if (PathStatus(archivePath_) && ::link(archive.constData(), work.constData()) != 0)
                throw VbError::fromErrno(errno);
            path_ = DecodeFileName(work);
        } catch (const VbError&) {
            marker_.reset();
        }
    }

    void putBesideInPlace()
    {
        filejob::RenameReplacingAt(AT_FDCWD, EncodeFileName(path_), EncodeFileName(archivePath_));
        placed_ = true;
        // Still the archive's second name when nothing was written: a rename between two names
        // of one file leaves both.
        if (PathStatus(path_))
            RemoveFile(path_);
    }

    const QString& archivePath_;
    // Held while libzip works beside the archive; goes after the work name is removed.
    std::optional<PendingFile> marker_;
    bool placed_ = false;
    QString folder_;
    QString path_;
};

// A file's bytes: mapped where the system can, read otherwise.
class ArchiveBytes {
public:
    explicit ArchiveBytes(const QString& path)
    {
        OpenFile(file_, path, QIODevice::ReadOnly);
        const qint64 size = file_.size();
        if (const uchar* mapped = size > 0 ? file_.map(0, size) : nullptr)
            view_ = QByteArrayView(reinterpret_cast<const char*>(mapped), size);
        else
            read_ = file_.readAll(), view_ = read_;
    }
    QByteArrayView view() const { return view_; }

private:
    QFile file_;
    QByteArray read_;
    QByteArrayView view_;
};

// An entry the archive being added to holds already.
struct ExistingEntry {
    zip_uint64_t index = 0;
    qint64 modified = 0;
};

std::optional<ZipLineEnds::Direction> LineEndsOf(const ZipOptions& options)
{
    if (options.crlfToLf)
        return ZipLineEnds::CrLfToLf;
    if (options.lfToCrlf)
        return ZipLineEnds::LfToCrLf;
    return std::nullopt;
}

// The threads deflating ahead of the writer; none when one thread is all the run may use.
std::optional<int> AheadThreads(const ZipOptions& options)
{
    const int threads = ZipThreads(options);
    return threads > 1 ? std::optional<int>(threads) : std::nullopt;
}

// Per cent saved by the compression, rounded; negative when the entry grew.
qint64 Savings(qint64 size, qint64 compressed)
{
    return size == 0 ? 0 : ((size - compressed) * 200 + (size > compressed ? size : -size)) / (2 * size);
}

QString WrittenMethodName(zip_uint16_t method)
{
    return method == ZIP_CM_STORE ? QStringLiteral("stored") : QStringLiteral("deflated");
}

// The Unix extra fields (the owner in the local header only); an entry being replaced loses
// its old ones first.
bool SetUnixExtraFields(zip_t* archive, zip_uint64_t at, const ZipEntry& entry)
{
    constexpr zip_flags_t kBoth = ZIP_FL_LOCAL | ZIP_FL_CENTRAL;
    zip_file_extra_field_delete_by_id(archive, at, kUnixTimeField, ZIP_EXTRA_FIELD_ALL, kBoth);
    zip_file_extra_field_delete_by_id(archive, at, kUnixOwnerField, ZIP_EXTRA_FIELD_ALL, kBoth);
    const QByteArray owner = UnixOwnerData(entry);
    if (zip_file_extra_field_set(archive, at, kUnixOwnerField, ZIP_EXTRA_FIELD_NEW,
                                 reinterpret_cast<const zip_uint8_t*>(owner.constData()),
                                 zip_uint16_t(owner.size()), ZIP_FL_LOCAL) != 0)
        return false;
    const std::optional<QByteArray> time = UnixTimeData(entry);
    return !time || zip_file_extra_field_set(archive, at, kUnixTimeField, ZIP_EXTRA_FIELD_NEW,
                                             reinterpret_cast<const zip_uint8_t*>(time->constData()),
                                             zip_uint16_t(time->size()), kBoth) == 0;
}

// The time an entry keeps in the archive: the format counts in steps of two seconds.
qint64 StoredTime(qint64 seconds)
{
    return seconds - (seconds & 1);
}

// One run of the writer: finds the entries, hands them to libzip and has it write them.
class WriteJob {
public:
    WriteJob(const ZipOptions& options, ZipRun& run) : options_(options), run_(run) {}

    int run(const QString& archivePath, const QStringList& names);

private:
    // Adds the names to the archive, or deletes the entries they choose.
    int change(const QString& archivePath, const QStringList& names);
    // Repairs the archive, or junks or fixes its self-extractor's prefix, as the options ask.
    int mend(const QString& archivePath);
    // The program in front of an existing self-extractor, unless the options junk it.
    QByteArray programInFront(const QString& archivePath) const;
    // Puts the program back in front of the archive libzip wrote without it.
    int keepProgram(const QString& path, const QByteArray& program) const;
    // Tells the caller when the archive to work on is not there.
    bool archiveMissing(const QString& archivePath) const;
    // Writes the entries through libzip, which adds to an existing archive too.
    int writeWithLibzip(const QString& archivePath, QList<ZipEntry>& entries);
    // Writes a new archive without libzip, where ZipNewArchive takes the run.
    int writeNew(const QString& archivePath, const QList<ZipEntry>& entries);
    int makePlace(std::optional<WorkPlace>& place, const QString& archivePath) const;
    int putInPlace(WorkPlace& place) const;
    int deleteEntries(const QString& archivePath, const QStringList& names);
    int deleteFrom(const QString& path, const QStringList& names);
    // The entries the names choose, in the archive's order; a name that chooses none is
    // reported.
    QList<zip_uint64_t> chooseEntries(zip_t* archive, const QStringList& names) const;
    // Verbose: each entry written with its sizes and method, then the archive's totals.
    void reportSizes(const QString& archivePath, const QList<ZipEntry>& written) const;
    int checkParameters(const QString& archivePath) const;
    int badParameter(const QString& message) const;
    int nothingToDo() const;
    int libzipFailure(const LibzipError& error) const;
    // The run's own failure when it has one, else what libzip reported.
    int failure(const LibzipError& error) const;
    int write(const QString& path, QList<ZipEntry>& entries);
    bool setComment(zip_t* archive) const;
    bool addEntry(zip_t* archive, const ZipEntry& entry);
    zip_int64_t addFolder(zip_t* archive, const ZipEntry& entry) const;
    zip_int64_t addData(zip_t* archive, const ZipEntry& entry);
    // Files whose data may be deflated on other threads: those deflated at all, unless
    // encrypted or translated (libzip does both around its deflating), and not too large to
    // wait in memory.
    bool deflatesAhead(const ZipEntry& entry) const;
    // A file deflated ahead: one of those deflated ahead at all, going in as a new entry (libzip
    // deflates an entry that replaces a deflated one with an effort of its own).
    bool deflatesAheadAsNew(const ZipEntry& entry) const;
    // Hands the files to be deflated ahead to the threads, in the order libzip writes them,
    // before they are handed to libzip: the threads work while the entries are added.
    void startDeflatingAhead(const QList<ZipEntry>& entries);
    void readExistingNames(zip_t* archive);
    // Update and freshen take only files newer than their entries; freshen adds no new ones.
    void keepWanted(QList<ZipEntry>& entries) const;
    void refuseRepeatedName(zip_t* archive, const ZipEntry& entry) const;
    void removeSources(const QList<ZipEntry>& entries) const;
    void giveLatestTime(const QString& archivePath) const;

    const ZipOptions& options_;
    ZipRun& run_;
    QByteArray password_;
    // The entries of the archive being added to, by the bytes of their names. libzip finds a
    // name by its reading in UTF-8, where a Latin-1 name may read as another file's name;
    // entries are replaced only when their bytes are the same.
    QHash<QByteArray, ExistingEntry> existing_;
    // Taken from by the sources while libzip writes.
    std::optional<ZipDeflateAhead> ahead_;
    // The files deflated ahead that have their sources so far: the number of the next one.
    qsizetype aheadSources_ = 0;
    // Read by libzip while it writes, so they live as long as the job.
    std::vector<std::unique_ptr<ZipFileSource>> sources_;
};

int WriteJob::run(const QString& archivePath, const QStringList& names)
{
    if (const int problem = checkParameters(archivePath); problem != ZipOk)
        return problem;
    if (!options_.junkSfx && !options_.fixSfxOffsets && options_.repair == 0)
        return change(archivePath, names);
    const int mended = mend(archivePath);
    if ((mended != ZipOk && mended != ZipCutShort) || names.isEmpty())
        return mended;
    const int changed = change(archivePath, names);
    return changed == ZipOk ? mended : changed;
}

int WriteJob::change(const QString& archivePath, const QStringList& names)
{
    if (options_.deleteEntries)
        return deleteEntries(archivePath, names);
    if (options_.encrypt && !run_.askPassword(password_))
        return badParameter(QStringLiteral("zip error: no password given"));
    QList<ZipEntry> entries = FindZipEntries(names, options_, archivePath, run_);
    if (run_.failure() != ZipOk)
        return run_.failure();
    if (entries.isEmpty())
        return nothingToDo();
    const int written = ZipNewArchive::Takes(options_, archivePath, entries)
                            ? writeNew(archivePath, entries)
                            : writeWithLibzip(archivePath, entries);
    if (written != ZipOk)
        return written;
    if (options_.move)
        removeSources(entries);
    if (options_.latestTime)
        giveLatestTime(archivePath);
    if (options_.verbose)
        reportSizes(archivePath, entries);
    if (run_.unreadable().isEmpty())
        return ZipOk;
    run_.print(QStringLiteral("zip warning: Not all files were readable"));
    return ZipCannotOpenFile;
}

int WriteJob::writeWithLibzip(const QString& archivePath, QList<ZipEntry>& entries)
{
    const QByteArray program = programInFront(archivePath);
    std::optional<WorkPlace> place;
    if (const int result = makePlace(place, archivePath); result != ZipOk)
        return result;
    if (const int result = write(place->path(), entries); result != ZipOk)
        return result;
    if (const int result = keepProgram(place->path(), program); result != ZipOk)
        return result;
    return putInPlace(*place);
}

int WriteJob::writeNew(const QString& archivePath, const QList<ZipEntry>& entries)
{
    startDeflatingAhead(entries);
    return ZipNewArchive(options_, run_, ahead_ ? &*ahead_ : nullptr).write(archivePath, entries);
}

int WriteJob::makePlace(std::optional<WorkPlace>& place, const QString& archivePath) const
{
    try {
        place.emplace(options_, archivePath);
    } catch (const VbError& error) {
        run_.print(QStringLiteral("zip error: Temporary file failure: ") + error.description());
        return ZipTempFileError;
    }
    return ZipOk;
}

int WriteJob::putInPlace(WorkPlace& place) const
{
    try {
        place.putInPlace();
    } catch (const VbError& error) {
        run_.print(QStringLiteral("zip error: Temporary file failure: ") + error.description());
        return ZipTempFileError;
    }
    return ZipOk;
}

bool WriteJob::archiveMissing(const QString& archivePath) const
{
    bool found = false;
    try {
        found = PathStatus(archivePath, true).has_value();
    } catch (const VbError&) {
        // Looked at as there; opening it tells why it cannot be read.
        found = true;
    }
    if (!found)
        run_.print(QStringLiteral("\tzip warning: ") + DisplayName(archivePath) +
                   QStringLiteral(" not found or empty"));
    return !found;
}

int WriteJob::mend(const QString& archivePath)
{
    if (archiveMissing(archivePath))
        return nothingToDo();
    std::optional<WorkPlace> place;
    if (const int result = makePlace(place, archivePath); result != ZipOk)
        return result;
    std::optional<ArchiveBytes> archive;
    std::optional<ZipMended> mended;
    // Written straight from the old archive's bytes, which stay readable while the new one
    // replaces it, as the mending settles them. The new file is made with the first bytes, so
    // that a mending that changes nothing makes none; a failed write is told once it is known
    // that the archive needed writing.
    std::optional<AtomicFileWriter> file;
    std::optional<VbError> writeError;
    const ZipMendedOut out = [&](QByteArrayView piece) {
        if (writeError)
            return;
        try {
            if (!file)
                file.emplace(place->path());
            file->write(piece);
        } catch (const VbError& error) {
            writeError = error;
            file.reset();
        }
    };
    int result = ZipOk;
    try {
        archive.emplace(place->path());
        result = ZipArchiveMender(run_, archivePath).mend(archive->view(), options_, mended, out);
    } catch (const VbError& error) {
        run_.print(QStringLiteral("zip error: could not read ") + DisplayName(archivePath) +
                   QStringLiteral(": ") + error.description());
        return ZipReadError;
    }
    if (!mended)
        return result;
    try {
        if (writeError)
            throw *writeError;
        file->finish();
    } catch (const VbError& error) {
        run_.print(QStringLiteral("zip error: ") + error.description());
        return ZipWriteError;
    }
    archive.reset();
    if (const int placed = putInPlace(*place); placed != ZipOk)
        return placed;
    return result;
}

QByteArray WriteJob::programInFront(const QString& archivePath) const
{
    if (options_.junkSfx)
        return {};
    try {
        if (!PathStatus(archivePath, true))
            return {};
        return ZipArchiveMender::ProgramInFront(ArchiveBytes(archivePath).view());
    } catch (const VbError&) {
        // An archive that cannot be read fails when libzip opens it, and tells why there.
        return {};
    }
}

int WriteJob::keepProgram(const QString& path, const QByteArray& program) const
{
    if (program.isEmpty())
        return ZipOk;
    QByteArray joined;
    try {
        ZipArchiveMender(run_, path).putInFront(program, ArchiveBytes(path).view(), joined);
        if (!joined.isNull())
            WriteFileAtomically(path, joined);
    } catch (const VbError& error) {
        run_.print(QStringLiteral("zip error: ") + error.description());
        return ZipWriteError;
    }
    return ZipOk;
}

int WriteJob::deleteEntries(const QString& archivePath, const QStringList& names)
{
    if (archiveMissing(archivePath))
        return nothingToDo();
    const QByteArray program = programInFront(archivePath);
    std::optional<WorkPlace> place;
    if (const int result = makePlace(place, archivePath); result != ZipOk)
        return result;
    if (const int result = deleteFrom(place->path(), names); result != ZipOk)
        return result;
    if (const int result = keepProgram(place->path(), program); result != ZipOk)
        return result;
    if (const int result = putInPlace(*place); result != ZipOk)
        return result;
    if (options_.latestTime)
        giveLatestTime(archivePath);
    if (options_.verbose)
        reportSizes(archivePath, {});
    return ZipOk;
}

int WriteJob::deleteFrom(const QString& path, const QStringList& names)
{
    LibzipError error;
    ZipHandle archive = OpenZipHandle(path, 0, error);
    if (!archive)
        return libzipFailure(error);
    const zip_int64_t before = zip_get_num_entries(archive.get(), 0);
    const QList<zip_uint64_t> chosen = chooseEntries(archive.get(), names);
    if (chosen.isEmpty())
        return nothingToDo();
    for (const zip_uint64_t index : chosen) {
        const QString name = DecodeFileName(zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW));
        run_.inform(QStringLiteral("deleting: ") + DisplayName(name));
        zip_stat_t status;
        const qint64 size = zip_stat_index(archive.get(), index, 0, &status) == 0 ? qint64(status.size) : 0;
        if (run_.serviceSaysStop(name, size) || run_.stopAsked())
            return run_.failure();
        if (zip_delete(archive.get(), index) != 0)
            return libzipFailure(LastLibzipError(archive.get()));
    }
    if (!setComment(archive.get()))
        return failure(LastLibzipError(archive.get()));
    const bool emptied = before == zip_int64_t(chosen.size());
    if (!CloseZipHandle(archive, error))
        return failure(error);
    if (!emptied)
        return ZipOk;
    // libzip removes an archive left without entries; the archive asked about stays, empty.
    run_.print(QStringLiteral("\tzip warning: zip file empty"));
    try {
        WriteFileAtomically(path, ZipEndRecords(0, 0, 0, {}, false));
    } catch (const VbError& writeError) {
        run_.print(QStringLiteral("zip error: ") + writeError.description());
        return ZipWriteError;
    }
    return ZipOk;
}

QList<zip_uint64_t> WriteJob::chooseEntries(zip_t* archive, const QStringList& names) const
{
    QList<QByteArray> stored;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        stored.append(QByteArray(zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW)));
    QList<bool> taken(stored.size(), false);
    for (const QString& name : names) {
        const QByteArray pattern = EncodeFileName(name);
        bool matched = false;
        for (qsizetype i = 0; i < stored.size(); ++i) {
            if (!pattern.isEmpty() && ZipNameMatches(pattern, stored.at(i)))
                matched = taken[i] = true;
        }
        if (!matched)
            run_.print(QStringLiteral("\tzip warning: name not matched: ") + DisplayName(name));
    }
    QList<zip_uint64_t> chosen;
    for (qsizetype i = 0; i < taken.size(); ++i) {
        if (taken.at(i))
            chosen.append(zip_uint64_t(i));
    }
    return chosen;
}

void WriteJob::reportSizes(const QString& archivePath, const QList<ZipEntry>& written) const
{
    LibzipError error;
    const ZipHandle archive = OpenZipHandle(archivePath, ZIP_RDONLY, error);
    if (!archive)
        return;
    // Found by the bytes each entry is stored under: libzip's own search by name reads a name
    // without the UTF-8 mark in the old DOS character set and misses a Latin-1 one.
    QHash<QByteArray, zip_uint64_t> indexOf;
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i)
        indexOf.insert(QByteArray(zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW)),
                       zip_uint64_t(i));
    for (const ZipEntry& entry : written) {
        const auto found = indexOf.constFind(StoredNameOf(entry.name).bytes);
        zip_stat_t status;
        if (found == indexOf.cend() || zip_stat_index(archive.get(), *found, 0, &status) != 0)
            continue;
        run_.inform(QStringLiteral("\t%1 (in=%2) (out=%3) (%4 %5%)")
                        .arg(DisplayName(entry.name))
                        .arg(status.size)
                        .arg(status.comp_size)
                        .arg(WrittenMethodName(status.comp_method))
                        .arg(Savings(qint64(status.size), qint64(status.comp_size))));
    }
    qint64 total = 0;
    qint64 compressed = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t status;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &status) == 0) {
            total += qint64(status.size);
            compressed += qint64(status.comp_size);
        }
    }
    run_.inform(QStringLiteral("total bytes=%1, compressed=%2 -> %3% savings")
                    .arg(total)
                    .arg(compressed)
                    .arg(Savings(total, compressed)));
}

int WriteJob::write(const QString& path, QList<ZipEntry>& entries)
{
    LibzipError error;
    ZipHandle archive = OpenZipHandle(path, ZIP_CREATE, error);
    if (!archive)
        return libzipFailure(error);
    readExistingNames(archive.get());
    keepWanted(entries);
    if (entries.isEmpty())
        return nothingToDo();
    if (!setComment(archive.get()))
        return failure(LastLibzipError(archive.get()));
    startDeflatingAhead(entries);
    for (const ZipEntry& entry : std::as_const(entries)) {
        if (!addEntry(archive.get(), entry))
            return failure(LastLibzipError(archive.get()));
    }
    return CloseZipHandle(archive, error) ? ZipOk : failure(error);
}

void WriteJob::startDeflatingAhead(const QList<ZipEntry>& entries)
{
    const std::optional<int> threads = AheadThreads(options_);
    if (!threads)
        return;
    ahead_.emplace(options_.level, *threads, run_.sourceRoot());
    QList<std::pair<QString, qint64>> files;
    for (const ZipEntry& entry : entries) {
        if (deflatesAheadAsNew(entry))
            files.append({entry.path, entry.size});
    }
    ahead_->start(std::move(files));
}

bool WriteJob::deflatesAheadAsNew(const ZipEntry& entry) const
{
    return deflatesAhead(entry) &&
           (existing_.isEmpty() || !existing_.contains(StoredNameOf(entry.name).bytes));
}

bool WriteJob::deflatesAhead(const ZipEntry& entry) const
{
    return ahead_ && Deflates(entry, options_) && !options_.encrypt && !LineEndsOf(options_) &&
           entry.size <= ZipDeflateAhead::kLargestFile;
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
    if ((options_.onlyBeforeDate || options_.onlyFromDate) && !ZipFilterDate(options_.date))
        return badParameter(QStringLiteral("zip error: invalid date: ") + options_.date);
    if (options_.update && options_.freshen)
        return badParameter(QStringLiteral("zip error: update and freshen exclude each other"));
    if (options_.repair < 0 || options_.repair > 1)
        return badParameter(QStringLiteral("zip error: the repair strength must be 0 or 1"));
    if (options_.crlfToLf && options_.lfToCrlf)
        return badParameter(QStringLiteral("zip error: the two line-end translations exclude each other"));
    return ZipOk;
}

int WriteJob::badParameter(const QString& message) const
{
    run_.print(message);
    return ZipBadParameters;
}

int WriteJob::nothingToDo() const
{
    run_.print(QStringLiteral("zip error: Nothing to do!"));
    return ZipNothingToDo;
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
    const bool deflate = Deflates(entry, options_);
    // Traditional encryption, which every unzip opens; a folder entry holds nothing to hide.
    const bool encrypt = options_.encrypt && !folder;
    const bool extraFields = KeepsExtraFields(options_);
    return zip_file_set_mtime(archive, at, static_cast<time_t>(entry.modified), 0) == 0 &&
           (!extraFields || SetUnixExtraFields(archive, at, entry)) &&
           zip_file_set_external_attributes(archive, at, 0, AttributeSystem(options_),
                                            ExternalAttributes(entry, options_)) == 0 &&
           zip_set_file_compression(archive, at, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                    deflate ? options_.level - '0' : 0) == 0 &&
           (!encrypt || zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, password_.constData()) == 0);
}

// A folder entry the archive holds already is kept (libzip takes no second one); its time
// and mode are brought up to date with the rest.
zip_int64_t WriteJob::addFolder(zip_t* archive, const ZipEntry& entry) const
{
    const ZipStoredName name = StoredNameOf(entry.name);
    const auto existing = existing_.constFind(name.bytes);
    if (existing != existing_.cend())
        return static_cast<zip_int64_t>(existing->index);
    return zip_dir_add(archive, name.bytes.constData(), LibzipNameFlag(name));
}

zip_int64_t WriteJob::addData(zip_t* archive, const ZipEntry& entry)
{
    zip_source_t* source = nullptr;
    if (entry.kind == ZipEntry::Link) {
        source = zip_source_buffer(archive, entry.linkTarget.constData(),
                                   static_cast<zip_uint64_t>(entry.linkTarget.size()), 0);
    } else {
        sources_.push_back(std::make_unique<ZipFileSource>(run_, entry, LineEndsOf(options_)));
        source = sources_.back()->create(nullptr);
    }
    if (!source)
        throw std::bad_alloc();
    const ZipStoredName name = StoredNameOf(entry.name);
    const auto existing = existing_.constFind(name.bytes);
    zip_int64_t index = -1;
    if (existing == existing_.cend())
        index = zip_file_add(archive, name.bytes.constData(), source, LibzipNameFlag(name));
    else if (zip_file_replace(archive, existing->index, source, 0) == 0)
        index = static_cast<zip_int64_t>(existing->index);
    if (index < 0)
        zip_source_free(source);
    else if (existing == existing_.cend() && deflatesAhead(entry))
        sources_.back()->deflatedAhead(*ahead_, aheadSources_++);
    return index;
}

void WriteJob::readExistingNames(zip_t* archive)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t status;
        if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &status) == 0 && (status.valid & ZIP_STAT_NAME))
            existing_.insert(QByteArray(status.name), {index, qint64(status.mtime)});
    }
}

void WriteJob::keepWanted(QList<ZipEntry>& entries) const
{
    if (!options_.update && !options_.freshen)
        return;
    entries.removeIf([this](const ZipEntry& entry) {
        const auto existing = existing_.constFind(StoredNameOf(entry.name).bytes);
        if (existing == existing_.cend())
            return options_.freshen;
        return entry.kind == ZipEntry::Folder || StoredTime(entry.modified) <= existing->modified;
    });
}

// Files first, then the folders that are empty now, deepest first; what cannot be removed
// stays, with a warning.
void WriteJob::removeSources(const QList<ZipEntry>& entries) const
{
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
        try {
            if (entry->kind == ZipEntry::Folder)
                RemoveFolder(entry->path);
            else
                RemoveFile(entry->path);
        } catch (const VbError&) {
            if (entry->kind != ZipEntry::Folder)
                run_.print(QStringLiteral("\tzip warning: could not delete: ") + DisplayName(entry->path));
        }
    }
}

void WriteJob::giveLatestTime(const QString& archivePath) const
{
    LibzipError error;
    const ZipHandle archive = OpenZipHandle(archivePath, ZIP_RDONLY, error);
    if (!archive)
        return;
    time_t latest = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t status;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &status) == 0 &&
            (status.valid & ZIP_STAT_MTIME))
            latest = std::max(latest, status.mtime);
    }
    const timespec times[2] = {{latest, 0}, {latest, 0}};
    ::utimensat(AT_FDCWD, EncodeFileName(archivePath).constData(), times, 0);
}

// A name that reads as that of an entry the archive holds already, in other bytes ("\x86" and
// "å"): an extractor would put both files in one place. The entries before it are in the
// archive's work already, so the run is refused.
void WriteJob::refuseRepeatedName(zip_t* archive, const ZipEntry& entry) const
{
    if (zip_error_code_zip(zip_get_error(archive)) == ZIP_ER_EXISTS)
        run_.refuseName(entry.path, entry.name, ZipLeftOut::ReadsAsAnother, false);
}

} // namespace

int ZipThreads(const ZipOptions& options)
{
    return options.deflateThreads > 0 ? options.deflateThreads : QThread::idealThreadCount();
}

ZipArchiveWriter::ZipArchiveWriter(ZipOptions options, ZipCallbacks callbacks)
    : options_(std::move(options)), callbacks_(std::move(callbacks))
{
}

int ZipArchiveWriter::write(const QString& archivePath, const QStringList& names)
{
    std::optional<ZipSourceFiles::Root> root;
    if (options_.sourceRoot)
        root.emplace(*options_.sourceRoot);
    ZipRun run(callbacks_, options_.quiet, root ? &*root : nullptr, options_.leaveOutRefusedNames);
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
    leftOut_ = run.leftOut();
    refusedName_ = run.refusedName();
    return result;
}

} // namespace platform
