/*
 * Lists or extracts the members of a zip archive through libzip, telling the caller's callbacks
 * what happens and answering with one result code. ZipArchiveReader::run opens the archive and
 * hands it to an UnzipRun made for that one call. Both of its loops read an entry, decode its name
 * and ask selected() about it; extraction then goes on through the link and path checks, the
 * folder, the overwrite question, opening and writing. Trouble with a single member is noted in
 * result_ and the loop moves on, except for a full disk. finish() has to follow the loop, since it
 * looks for requested names that never turned up.
 */
#include "platform/zip/ZipArchiveReader.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/zip/LibzipHandle.h"
#include "platform/zip/ZipExtractTarget.h"
#include "platform/zip/ZipMemberFile.h"

#include <QSet>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// unique_ptr calls this only for a non-null handle, so a failed open needs no special care. The
// handle has to be closed before the archive is, which holds because it is local to extractMember.
struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileClose>;

// Counts the prompts for one member, not for the run; the try with the remembered password is not
// among them.
constexpr int PasswordAttempts = 3;

// How a member's stored name is read. libzip takes a name as UTF-8 when the archive flags it
// so, when a Unicode-path extra field that matches the name gives one (Info-ZIP's zip writes
// one), or when its bytes are valid UTF-8 (zip on Linux stores UTF-8 names unflagged), and as
// code page 437 only otherwise. Reading every unflagged name as code page 437 would turn
// Linux's "dikt_øy.txt" into "dikt_├╕y.txt".
constexpr zip_flags_t NameEncoding = ZIP_FL_ENC_GUESS;
// Both the size of buffer_ and the upper bound of a single read in copyData; the two must stay
// equal or a read could overrun the buffer.
constexpr qint64 CopyBufferSize = 256 * 1024;

// Codes without a case of their own count as a damaged archive. An inconsistent archive found
// while opening is told apart by OpenArchive before it gets here.
int ResultOfLibzip(int code)
{
    switch (code) {
    case ZIP_ER_MEMORY:
        return UnzipOutOfMemory;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
        return UnzipUnsupported;
    case ZIP_ER_NOZIP:
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
        return UnzipNoArchive;
    default:
        return UnzipFormatError;
    }
}

// An unknown method shows its number padded to three digits: 7 becomes "Unk:007".
QString MethodName(zip_uint16_t method)
{
    switch (method) {
    case ZIP_CM_STORE:
        return QStringLiteral("Stored");
    case ZIP_CM_DEFLATE:
        return QStringLiteral("Defl:N");
    case ZIP_CM_DEFLATE64:
        return QStringLiteral("Def64");
    case ZIP_CM_BZIP2:
        return QStringLiteral("BZip2");
    case ZIP_CM_LZMA:
        return QStringLiteral("LZMA");
    case ZIP_CM_XZ:
        return QStringLiteral("XZ");
    default:
        return QStringLiteral("Unk:%1").arg(method, 3, 10, QLatin1Char('0'));
    }
}

// Per cent saved, rounded half away from zero; negative when the member grew.
int Factor(qint64 size, qint64 compressedSize)
{
    // Keeps an empty member from dividing by zero; it shows 0 even where its compressed form takes
    // some bytes.
    if (size <= 0)
        return 0;
    // 200 bytes packed into 50 give 75; 8 bytes that grew to 9 give -12.5, which rounds to -13.
    return static_cast<int>(std::llround(100.0 * static_cast<double>(size - compressedSize) / size));
}

// The name alone decides whether a member is a folder; its size and attributes are not asked.
bool IsFolderName(const QString& name)
{
    return name.endsWith(u'/') || name.endsWith(u'\\');
}

// Opens the archive by its bytes; an empty file is no archive (libzip would take it for an
// empty one).
ZipHandle OpenArchive(const QString& path, int& result)
{
    int descriptor = -1;
    try {
        descriptor = OpenRegularFileForReading(path);
    } catch (const VbError&) {
        result = UnzipNoArchive;
        return {};
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || status.st_size == 0) {
        ::close(descriptor);
        result = UnzipNoArchive;
        return {};
    }
    // On success libzip owns the descriptor and closes it with the archive; on failure it is still
    // ours, hence the close below. Closing it in both cases would close it twice.
    int code = ZIP_ER_OK;
    ZipHandle archive(zip_fdopen(descriptor, ZIP_RDONLY, &code));
    if (!archive) {
        ::close(descriptor);
        result = code == ZIP_ER_INCONS ? UnzipSevereError : ResultOfLibzip(code);
    }
    return archive;
}

// One run over an open archive.
class UnzipRun {
public:
    UnzipRun(const UnzipOptions& options, const UnzipCallbacks& callbacks, zip_t* archive,
             const QStringList& include, const QStringList& exclude)
        : options_(options), callbacks_(callbacks), archive_(archive),
          include_(include.cbegin(), include.cend()), exclude_(exclude.cbegin(), exclude.cend())
    {
    }

    int list();
    int extract(ZipExtractTarget& target);

private:
    // The entry's facts; false (and a severe error noted) when the archive cannot give them.
    bool readEntry(zip_int64_t index, zip_stat_t& stat);
    bool selected(const QString& name);
    // The highest code wins, so a later warning cannot hide an earlier, worse result. This relies
    // on the Unzip result codes rising with gravity.
    void note(int result) { result_ = std::max(result_, result); }
    void print(const QString& text) const
    {
        if (callbacks_.print)
            callbacks_.print(text);
    }
    // Prints and notes the warning but does not call the skipped callback. Use refuse() where no
    // caller will report the member through leaveOut().
    void warnSkipped(const QString& name, const QString& why)
    {
        print(QStringLiteral("warning:  skipped \"%1\": %2").arg(name, why));
        note(UnzipWarning);
    }
    void leaveOut(const QString& name, UnzipSkip why) const
    {
        if (callbacks_.skipped)
            callbacks_.skipped(name, why);
    }
    void refuse(const QString& name, const QString& text, UnzipSkip why)
    {
        warnSkipped(name, text);
        leaveOut(name, why);
    }
    void reportExtracted(const QString& name) const
    {
        if (callbacks_.extracted)
            callbacks_.extracted(name);
    }
    void finish();

    bool isLink(zip_uint64_t index) const;
    bool extractMember(ZipExtractTarget& target, zip_uint64_t index, const zip_stat_t& stat,
                       const QString& name);
    bool mayOverwrite(const struct stat& existing, const zip_stat_t& stat, const QString& name);
    ZipFileHandle openMember(zip_uint64_t index, const zip_stat_t& stat, const QString& name);
    ZipFileHandle openEncrypted(zip_uint64_t index, const QString& name);
    bool writeMember(zip_file_t* file, int folder, const QString& leaf, bool exists, const zip_stat_t& stat,
                     const QString& name);
    std::optional<UnzipSkip> copyData(zip_file_t* file, int descriptor, qint64 size, const QString& name);
    std::optional<UnzipSkip> finishMember(ZipMemberFile& output, const QString& name);
    UnzipSkip wrongSize(const QString& name, const QString& how);

    // These two are references into the ZipArchiveReader, which therefore has to outlive the run.
    const UnzipOptions& options_;
    const UnzipCallbacks& callbacks_;
    zip_t* archive_;
    QSet<QString> include_;
    QSet<QString> exclude_;
    // The requested names that some entry had; finish() reports the rest of include_.
    QSet<QString> matched_;
    // The last password that opened a member, meaningful only while passwordKnown_ is true. The
    // separate flag lets an empty password be remembered too.
    QByteArray password_;
    bool passwordKnown_ = false;
    // Standing answers from the replace callback. Once either is set the callback is not asked
    // again in this run.
    bool replaceAll_ = false;
    bool replaceNone_ = false;
    // Counts files written whole; folders are left out, so that extract() can tell when passwords
    // kept it from writing a single file.
    int extracted_ = 0;
    int passwordSkips_ = 0;
    int result_ = UnzipOk;
    std::vector<char> buffer_;
};

// Names are compared whole and case-sensitively, with their folders and without wildcards.
// Exclusion is tested first, so a name on both lists is left out, never enters matched_ and is
// later reported by finish() as not matched.
bool UnzipRun::selected(const QString& name)
{
    if (exclude_.contains(name))
        return false;
    if (include_.isEmpty())
        return true;
    if (!include_.contains(name))
        return false;
    matched_.insert(name);
    return true;
}

// Works on a set, so a name requested twice is reported once, and the cautions come in no fixed
// order. With an empty include list there is nothing to report.
void UnzipRun::finish()
{
    for (const QString& name : std::as_const(include_)) {
        if (!matched_.contains(name)) {
            print(QStringLiteral("caution: filename not matched:  %1").arg(name));
            note(UnzipNoMatch);
        }
    }
}

bool UnzipRun::readEntry(zip_int64_t index, zip_stat_t& stat)
{
    // libzip wants the structure initialised before it is filled.
    zip_stat_init(&stat);
    // A failure here costs only this entry: both loops go on with the next one, while the severe
    // error stays in result_.
    if (zip_stat_index(archive_, index, NameEncoding, &stat) == 0)
        return true;
    note(UnzipSevereError);
    return false;
}

int UnzipRun::list()
{
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (!readEntry(index, stat))
            continue;
        UnzipMember member;
        member.name = DecodeFileName(stat.name);
        if (!selected(member.name))
            continue;
        member.size = static_cast<qint64>(stat.size);
        member.compressedSize = static_cast<qint64>(stat.comp_size);
        member.factor = Factor(member.size, member.compressedSize);
        // The time is shown in the local zone. tm_year counts from 1900 and tm_mon from 0, so
        // March 2024 arrives as 124 and 2.
        struct tm local {};
        localtime_r(&stat.mtime, &local);
        member.year = local.tm_year + 1900;
        member.month = local.tm_mon + 1;
        member.day = local.tm_mday;
        member.hour = local.tm_hour;
        member.minute = local.tm_min;
        member.method = MethodName(stat.comp_method);
        member.crc = stat.crc;
        member.encrypted = stat.encryption_method != ZIP_EM_NONE;
        if (callbacks_.message)
            callbacks_.message(member);
    }
    finish();
    return result_;
}

int UnzipRun::extract(ZipExtractTarget& target)
{
    // copyData reads straight into this buffer, so it must have its full size before the first
    // member; listing does without it.
    buffer_.resize(CopyBufferSize);
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (!readEntry(index, stat))
            continue;
        const QString name = DecodeFileName(stat.name);
        if (!selected(name))
            continue;
        // Asked for selected members only, before anything is done for them, folders and links
        // included. A non-zero answer ends the run at once: finish() is passed over, and
        // UnzipStopped replaces whatever was noted before.
        if (callbacks_.service && callbacks_.service(name, static_cast<qint64>(stat.size)) != 0)
            return UnzipStopped;
        if (!extractMember(target, index, stat, name))
            return result_;
    }
    finish();
    // A missing password is a mere warning while other files came out. If two encrypted files were
    // skipped and only folders were made, extracted_ is still 0 and the bad password is noted.
    if (extracted_ == 0 && passwordSkips_ > 0)
        note(UnzipBadPassword);
    return result_;
}

bool UnzipRun::isLink(zip_uint64_t index) const
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive_, index, 0, &system, &attributes) != 0)
        return false;
    // For entries made on Unix, the upper 16 bits of the attributes hold the file mode. 0xA1FF0000
    // shifted gives 0xA1FF, whose type bits 0xA000 are S_IFLNK. Other systems give those bits no
    // such meaning, so the system is checked first.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// False when the run must stop (a full disk).
bool UnzipRun::extractMember(ZipExtractTarget& target, zip_uint64_t index, const zip_stat_t& stat,
                             const QString& name)
{
    // Comes before the path checks, so a link is refused as a link whatever its name is. Without
    // this test its data, the link's target, would be written out as an ordinary file.
    if (isLink(index)) {
        refuse(name, QStringLiteral("links stored in an archive are not made"), UnzipSkip::Link);
        return true;
    }
    const MemberPath path = SplitMemberPath(name);
    switch (path.fault) {
    case MemberPathFault::Absolute:
        refuse(name, QStringLiteral("an absolute name would be written outside the target folder"),
               UnzipSkip::OutsideTarget);
        return true;
    case MemberPathFault::ParentStep:
        refuse(name, QStringLiteral("a \"..\" in the name would lead outside the target folder"),
               UnzipSkip::OutsideTarget);
        return true;
    // Passed over quietly: no message, no warning and no skipped callback.
    case MemberPathFault::Empty:
        return true;
    case MemberPathFault::None:
        break;
    }
    const bool folderMember = IsFolderName(name);
    if (folderMember && !options_.keepFolders)
        return true;
    // Without keepFolders every file goes straight into the target folder. Two members that differ
    // only in their folders then share a leaf, and the second meets the first as an existing file.
    QStringList folders = options_.keepFolders ? path.folders : QStringList();
    // For a folder member the leaf is itself a folder to be made, so it joins the list rather than
    // becoming a file.
    if (folderMember)
        folders.append(path.leaf);
    int folder = -1;
    try {
        folder = target.folder(folders);
    } catch (const VbError& error) {
        // 61 stands for a full disk here and in the other handlers. It is the one error that ends
        // the run, since later members would fail the same way.
        if (error.number() == 61) {
            print(QStringLiteral("error:  disk full"));
            note(UnzipDiskFull);
            leaveOut(name, UnzipSkip::DiskFull);
            return false;
        }
        if (error.number() == 75)
            refuse(name, QStringLiteral("a link or a file stands where its folder should be"),
                   UnzipSkip::FolderBlocked);
        else
            refuse(name, QStringLiteral("its folder cannot be made"), UnzipSkip::FolderNotMade);
        return true;
    }
    if (folderMember) {
        print(QStringLiteral("   creating: %1").arg(name));
        reportExtracted(name);
        return true;
    }
    const std::optional<struct stat> existing = ZipExtractTarget::status(folder, path.leaf);
    if (existing && !mayOverwrite(*existing, stat, name))
        return true;
    // Opened only after the overwrite question is settled, so nobody is asked for the password of
    // a member that will be skipped.
    const ZipFileHandle file = openMember(index, stat, name);
    if (!file)
        return result_ != UnzipDiskFull;
    return writeMember(file.get(), folder, path.leaf, existing.has_value(), stat, name);
}

// The order of the tests sets their rank: newerOnly decides alone, even when overwriteAll is set,
// and an equal time keeps the existing file. Apart from a folder in the way, a refusal is silent:
// nothing is printed, noted or sent to the skipped callback.
bool UnzipRun::mayOverwrite(const struct stat& existing, const zip_stat_t& stat, const QString& name)
{
    if (S_ISDIR(existing.st_mode)) {
        refuse(name, QStringLiteral("a folder of that name is in the way"), UnzipSkip::FolderInTheWay);
        return false;
    }
    if (options_.newerOnly)
        return stat.mtime > existing.st_mtime;
    if (options_.overwriteAll || replaceAll_)
        return true;
    // With nobody to ask, the existing file stays.
    if (replaceNone_ || !options_.askBeforeOverwrite || !callbacks_.replace)
        return false;
    switch (callbacks_.replace(name)) {
    case UnzipReplaceYes:
        return true;
    case UnzipReplaceAll:
        replaceAll_ = true;
        return true;
    case UnzipReplaceNone:
        replaceNone_ = true;
        return false;
    default:
        return false;
    }
}

// An empty handle means the failure has already been printed, noted and passed to leaveOut(), so
// the caller only has to move on. The same holds for openEncrypted().
ZipFileHandle UnzipRun::openMember(zip_uint64_t index, const zip_stat_t& stat, const QString& name)
{
    if (stat.encryption_method != ZIP_EM_NONE)
        return openEncrypted(index, name);
    ZipFileHandle file(zip_fopen_index(archive_, index, 0));
    if (!file) {
        print(QStringLiteral("error:  cannot read \"%1\": %2").arg(name, zip_strerror(archive_)));
        note(ResultOfLibzip(zip_error_code_zip(zip_get_error(archive_))));
        leaveOut(name, UnzipSkip::Unreadable);
    }
    return file;
}

// The run's last right password is tried first; then the password callback is asked, a few
// times, until it gives none.
ZipFileHandle UnzipRun::openEncrypted(zip_uint64_t index, const QString& name)
{
    // Failure here is not reported: the member may simply have another password, so the prompts
    // follow.
    if (passwordKnown_) {
        ZipFileHandle file(zip_fopen_index_encrypted(archive_, index, 0, password_.constData()));
        if (file)
            return file;
    }
    for (int attempt = 0; attempt < PasswordAttempts && callbacks_.password; ++attempt) {
        QByteArray buffer(UnzipPasswordBufferSize, '\0');
        const QString prompt = QStringLiteral("%1 password: ").arg(name);
        if (callbacks_.password(buffer, prompt, name) != 0)
            break;
        // The password ends at the first zero byte. If the callback filled the whole buffer, the
        // last byte is given up, as though it were the terminator.
        qsizetype end = buffer.indexOf('\0');
        if (end < 0 || end > UnzipPasswordBufferSize - 1)
            end = UnzipPasswordBufferSize - 1;
        const QByteArray password = buffer.left(end);
        ZipFileHandle file(zip_fopen_index_encrypted(archive_, index, 0, password.constData()));
        if (file) {
            password_ = password;
            passwordKnown_ = true;
            return file;
        }
        const int code = zip_error_code_zip(zip_get_error(archive_));
        // Any other error would come back with any password, so asking again is pointless and the
        // member is given up at once.
        if (code != ZIP_ER_WRONGPASSWD) {
            print(QStringLiteral("error:  cannot read \"%1\": %2").arg(name, zip_strerror(archive_)));
            note(ResultOfLibzip(code));
            leaveOut(name, UnzipSkip::Unreadable);
            return {};
        }
        print(QStringLiteral("incorrect password for \"%1\"").arg(name));
    }
    print(QStringLiteral("skipping: %1  no right password").arg(name));
    ++passwordSkips_;
    note(UnzipWarning);
    leaveOut(name, UnzipSkip::NoPassword);
    return {};
}

// An existing file is replaced only once its new content is whole (ZipMemberFile). A member
// that fails leaves no file of its own behind.
bool UnzipRun::writeMember(zip_file_t* file, int folder, const QString& leaf, bool exists,
                           const zip_stat_t& stat, const QString& name)
{
    // Held in an optional so that it can be destroyed early, on failure, instead of at the end of
    // the method.
    std::optional<ZipMemberFile> output;
    try {
        output.emplace(folder, leaf, exists);
    } catch (const VbError& error) {
        if (error.number() == 61) {
            note(UnzipDiskFull);
            leaveOut(name, UnzipSkip::DiskFull);
            return false;
        }
        refuse(name, QStringLiteral("the file cannot be made (%1)").arg(error.description()),
               UnzipSkip::FileNotMade);
        return true;
    }
    print((stat.comp_method == ZIP_CM_STORE ? QStringLiteral(" extracting: ")
                                            : QStringLiteral("  inflating: ")) +
          name);
    std::optional<UnzipSkip> failure =
        copyData(file, output->descriptor(), static_cast<qint64>(stat.size), name);
    if (!failure) {
        // Set after the last write, which would otherwise change the time again, and before
        // finishMember closes the descriptor. Access and modification time both get the member's
        // time.
        const struct timespec times[2] = {{stat.mtime, 0}, {stat.mtime, 0}};
        ::futimens(output->descriptor(), times);
        failure = finishMember(*output, name);
    }
    if (failure) {
        // The unfinished output is dropped before the callback runs, so the caller hears of the
        // failure once the clean-up has been done.
        output.reset();
        leaveOut(name, *failure);
        return *failure != UnzipSkip::DiskFull;
    }
    ++extracted_;
    reportExtracted(name);
    return true;
}

// Closes the member's file and keeps it; what went wrong when it cannot be.
std::optional<UnzipSkip> UnzipRun::finishMember(ZipMemberFile& output, const QString& name)
{
    // Closing comes before keep() because a write error can surface as late as the close; the new
    // content must not replace an existing file until that has passed.
    try {
        output.close();
    } catch (const VbError& error) {
        const bool full = error.number() == 61;
        note(full ? UnzipDiskFull : UnzipWarning);
        return full ? UnzipSkip::DiskFull : UnzipSkip::NotWritten;
    }
    try {
        output.keep();
    } catch (const VbError&) {
        // warnSkipped rather than refuse: writeMember calls leaveOut() with the returned reason,
        // and refuse would report the member twice.
        warnSkipped(name, QStringLiteral("the existing file cannot be replaced"));
        return UnzipSkip::NotReplaced;
    }
    return std::nullopt;
}

// Writes the member's data up to the size the archive states for it and no further: data
// that runs past that size, or stops short of it, is damaged whatever its CRC says, so the
// listing and the files on disk always agree. Nothing when the member was written whole.
std::optional<UnzipSkip> UnzipRun::copyData(zip_file_t* file, int descriptor, qint64 size,
                                            const QString& name)
{
    // For a size of 5 the first read asks for 6 bytes. If it gets 5, left drops to 0, the next
    // read asks for 1, and getting 0 means success. An empty member is thus read once as well.
    qint64 left = size;
    for (;;) {
        // One byte past what is left is enough to tell data that runs past its size.
        const auto wanted = static_cast<zip_uint64_t>(std::min<qint64>(CopyBufferSize, left + 1));
        const zip_int64_t read = zip_fread(file, buffer_.data(), wanted);
        if (read < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(file));
            print(QStringLiteral("error:  \"%1\" is damaged: %2").arg(name, zip_file_strerror(file)));
            note(code == ZIP_ER_CRC ? UnzipFormatError : ResultOfLibzip(code));
            return UnzipSkip::Damaged;
        }
        if (read == 0) {
            if (left == 0)
                return std::nullopt;
            return wrongSize(name,
                             QStringLiteral("its data ends %1 bytes before the %2 bytes the archive states")
                                 .arg(left)
                                 .arg(size));
        }
        // Checked before writing, so no part of the block that overruns reaches the file. Blocks
        // written earlier go away with the output in writeMember.
        if (read > left)
            return wrongSize(name,
                             QStringLiteral("its data runs past the %1 bytes the archive states").arg(size));
        left -= read;
        // write may take fewer bytes than offered, so the rest is offered again from where it
        // stopped; an interrupted call is simply repeated.
        for (zip_int64_t done = 0; done < read;) {
            const ssize_t written =
                ::write(descriptor, buffer_.data() + done, static_cast<size_t>(read - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0) {
                // A used-up quota is treated like a full disk and ends the run too.
                const bool full = errno == ENOSPC || errno == EDQUOT;
                print(full ? QStringLiteral("error:  disk full")
                           : QStringLiteral("error:  cannot write \"%1\"").arg(name));
                note(full ? UnzipDiskFull : UnzipWarning);
                return full ? UnzipSkip::DiskFull : UnzipSkip::NotWritten;
            }
            done += written;
        }
    }
}

// Prints and notes the damage but leaves the skipped callback to writeMember, which gets the
// reason back through copyData.
UnzipSkip UnzipRun::wrongSize(const QString& name, const QString& how)
{
    print(QStringLiteral("error:  \"%1\" is damaged: %2").arg(name, how));
    note(UnzipFormatError);
    return UnzipSkip::WrongSize;
}

} // namespace

ZipArchiveReader::ZipArchiveReader(UnzipOptions options, UnzipCallbacks callbacks)
    : options_(options), callbacks_(std::move(callbacks))
{
}

// The archive is opened before the target folder, so a bad archive returns its code without the
// target being touched. Listing never opens the target, and targetFolder is then ignored.
int ZipArchiveReader::run(const QString& archivePath, const QString& targetFolder, const QStringList& include,
                          const QStringList& exclude)
{
    int result = UnzipOk;
    const ZipHandle archive = OpenArchive(archivePath, result);
    if (!archive)
        return result;
    UnzipRun run(options_, callbacks_, archive.get(), include, exclude);
    if (options_.listOnly)
        return run.list();
    try {
        ZipExtractTarget target(targetFolder);
        return run.extract(target);
    } catch (const VbError& error) {
        if (callbacks_.print)
            callbacks_.print(
                QStringLiteral("error:  the target folder cannot be opened (%1)").arg(error.description()));
        return error.number() == 61 ? UnzipDiskFull : UnzipBadParameters;
    }
}

} // namespace platform
