#include "platform/zip/ZipDeflateAhead.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/FileJobPosix.h"
#include "platform/zip/ZipFileReading.h"
#include "platform/zip/ZipRecords.h"

#include <algorithm>
#include <new>
#include <zlib.h>

namespace platform {

namespace {

constexpr qsizetype kPiece = 64 << 10;
// How far the threads may run ahead of the writer: the data waiting is held in memory. Tiny
// files take many to fill the time the writer spends handing the entries to libzip.
constexpr qsizetype kMostFilesAhead = 8192;
constexpr qint64 kMostBytesAhead = 64 << 20;
// Each time the writer wakes costs a switch of threads: faster than the threads, it waits for a
// run of files at once rather than for each of them.
constexpr qsizetype kWaitForRun = 64;

// libzip's own setting of zlib, so the data is the very data libzip would write: a raw stream
// (no zlib header), the largest window, the most memory, the default strategy. One stream
// serves file after file: zlib's tables are made once, not for every small file.
class Deflater {
public:
    explicit Deflater(int level)
    {
        if (deflateInit2(&stream_, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // A new stream, with room for that of `expectedSize` bytes; more only when the file grew
    // meanwhile.
    void begin(qint64 expectedSize)
    {
        deflateReset(&stream_);
        out_ = QByteArray(qsizetype(deflateBound(&stream_, uLong(expectedSize))), Qt::Uninitialized);
        used_ = 0;
    }

    // Deflates the piece; an empty piece ends the stream. False when zlib failed.
    bool add(const char* data, qsizetype size)
    {
        const int flush = size == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream_.avail_in = uInt(size);
        for (;;) {
            if (used_ == out_.size())
                out_.resize(used_ + std::max(used_, kPiece));
            stream_.next_out = reinterpret_cast<Bytef*>(out_.data() + used_);
            stream_.avail_out = uInt(out_.size() - used_);
            const int result = deflate(&stream_, flush);
            used_ = out_.size() - stream_.avail_out;
            if (result == Z_STREAM_ERROR)
                return false;
            if (flush == Z_FINISH ? result == Z_STREAM_END : stream_.avail_in == 0 && stream_.avail_out > 0)
                return true;
        }
    }

    QByteArray take()
    {
        out_.truncate(used_);
        return std::move(out_);
    }

private:
    z_stream stream_{};
    QByteArray out_;
    qsizetype used_ = 0;
};

// Nothing when the file cannot be read here, or when the threads are stopped. The file is read
// up to the size it was found with, never further, so no more than that is held: one that
// changed since is told by its status and its size read.
std::optional<ZipDeflated> DeflateFile(Deflater& deflater, ZipSourceFiles& files, QByteArray& piece,
                                       const QString& path, qint64 size, const std::stop_token& stop)
{
    ZipDeflated deflated;
    const int fd = files.openFile(path, deflated.status);
    if (fd < 0)
        return std::nullopt;
    const FileDescriptor closer(fd);
    deflater.begin(size);
    quint32 crc = 0;
    for (;;) {
        if (stop.stop_requested())
            return std::nullopt;
        const qint64 left = size - deflated.size;
        const ssize_t count =
            left > 0 ? ReadSome(fd, piece.data(), size_t(std::min<qint64>(piece.size(), left))) : 0;
        if (count < 0)
            return std::nullopt;
        crc = ZipCrc(QByteArrayView(piece.constData(), count), crc);
        deflated.size += count;
        if (!deflater.add(piece.constData(), count))
            return std::nullopt;
        if (count == 0)
            break;
    }
    deflated.crc = crc;
    deflated.data = deflater.take();
    return deflated;
}

} // namespace

std::optional<ZipDeflated> DeflateZipFile(ZipSourceFiles& files, const QString& path, qint64 size, char level)
{
    Deflater deflater(level - '0');
    QByteArray piece(kPiece, Qt::Uninitialized);
    return DeflateFile(deflater, files, piece, path, size, {});
}

bool ZipDeflated::stillThe(const struct stat& now) const
{
    // A write changes the modification time, a change of owner or permissions the change time.
    using filejob::SameTime;
    return filejob::SameFile(now, status) && now.st_mode == status.st_mode && now.st_size == status.st_size &&
           SameTime(now.st_mtim, status.st_mtim) && SameTime(now.st_ctim, status.st_ctim);
}

struct ZipDeflateAhead::Lane {
    explicit Lane(int level, const ZipSourceFiles::Root* root) : deflater(level), files(root) {}

    Deflater deflater;
    ZipSourceFiles files;
    QByteArray piece{kPiece, Qt::Uninitialized};
};

ZipDeflateAhead::ZipDeflateAhead(char level, int threads, const ZipSourceFiles::Root* root)
    : level_(level - '0'), threads_(threads), root_(root)
{
}

ZipDeflateAhead::~ZipDeflateAhead() = default;

void ZipDeflateAhead::start(QList<std::pair<QString, qint64>> files)
{
    files_ = std::move(files);
    std::vector<qint64> sizes;
    sizes.reserve(size_t(files_.size()));
    for (const auto& file : std::as_const(files_))
        sizes.push_back(file.second);
    const int threads = int(std::min<qsizetype>(threads_, files_.size()));
    lanes_.resize(size_t(threads) + 1);
    const WorkAheadBounds bounds{
        .items = kMostFilesAhead, .cost = kMostBytesAhead, .wakeForRun = kWaitForRun};
    work_.emplace(sizes, threads, bounds, [this](qsizetype number, int lane, std::stop_token stop) {
        return deflate(number, lane, stop);
    });
}

std::optional<ZipDeflated> ZipDeflateAhead::take(qsizetype number, const std::function<bool()>& stopAsked)
{
    if (!work_)
        return std::nullopt;
    try {
        return work_->take(number, stopAsked);
    } catch (const std::exception&) {
        // Short of memory on whichever thread, stopped, or passed over: the writer reads the file
        // itself, and reports it there when memory is short then too.
        return std::nullopt;
    }
}

std::optional<ZipDeflated> ZipDeflateAhead::deflate(qsizetype number, int lane, const std::stop_token& stop)
{
    std::unique_ptr<Lane>& own = lanes_[size_t(lane)];
    if (!own)
        own = std::make_unique<Lane>(level_, root_);
    const auto& [path, size] = files_.at(number);
    return DeflateFile(own->deflater, own->files, own->piece, path, size, stop);
}

} // namespace platform
