#include "platform/zip/ZipDeflateAhead.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/FileJobPosix.h"
#include "platform/zip/ZipFileReading.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <system_error>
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
// How often the writer, waiting for a file, asks whether the run goes on.
constexpr std::chrono::milliseconds kAskEvery(40);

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
                                       const QString& path, qint64 size, const std::atomic<bool>& stop)
{
    ZipDeflated deflated;
    const int fd = files.openFile(path, deflated.status);
    if (fd < 0)
        return std::nullopt;
    const FileDescriptor closer(fd);
    deflater.begin(size);
    uLong crc = crc32(0, nullptr, 0);
    for (;;) {
        if (stop)
            return std::nullopt;
        const qint64 left = size - deflated.size;
        const ssize_t count =
            left > 0 ? ReadSome(fd, piece.data(), size_t(std::min<qint64>(piece.size(), left))) : 0;
        if (count < 0)
            return std::nullopt;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.constData()), uInt(count));
        deflated.size += count;
        if (!deflater.add(piece.constData(), count))
            return std::nullopt;
        if (count == 0)
            break;
    }
    deflated.crc = quint32(crc);
    deflated.data = deflater.take();
    return deflated;
}

} // namespace

std::optional<ZipDeflated> DeflateZipFile(ZipSourceFiles& files, const QString& path, qint64 size, char level)
{
    Deflater deflater(level - '0');
    QByteArray piece(kPiece, Qt::Uninitialized);
    const std::atomic<bool> going = false;
    return DeflateFile(deflater, files, piece, path, size, going);
}

bool ZipDeflated::stillThe(const struct stat& now) const
{
    // A write changes the modification time, a change of owner or permissions the change time.
    using filejob::SameTime;
    return filejob::SameFile(now, status) && now.st_mode == status.st_mode && now.st_size == status.st_size &&
           SameTime(now.st_mtim, status.st_mtim) && SameTime(now.st_ctim, status.st_ctim);
}

ZipDeflateAhead::ZipDeflateAhead(char level, int threads, const ZipSourceFiles::Root* root)
    : level_(level - '0'), threads_(threads), root_(root)
{
}

ZipDeflateAhead::~ZipDeflateAhead()
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void ZipDeflateAhead::start(QList<std::pair<QString, qint64>> files)
{
    files_.reserve(size_t(files.size()));
    for (auto& [path, size] : files)
        files_.push_back({std::move(path), size, State::Waiting, std::nullopt});
    const int threads = int(std::min<qsizetype>(threads_, files.size()));
    try {
        for (int i = 0; i < threads; ++i)
            workers_.emplace_back(&ZipDeflateAhead::work, this);
    } catch (const std::system_error&) {
        // Fewer threads, or none: the writer reads what is left itself.
    }
}

std::optional<ZipDeflated> ZipDeflateAhead::take(qsizetype number, const std::function<bool()>& stopAsked)
{
    std::unique_lock<std::mutex> guard(lock_);
    if (workers_.empty() || number < taken_ || number >= qsizetype(files_.size()))
        return std::nullopt;
    // Files the writer passed over are not waited for.
    dropUpTo(number);
    changed_.notify_all();
    File& file = files_[size_t(number)];
    if (!Ready(file)) {
        waitingFor_ = number;
        runEnd_ = std::min(number + kWaitForRun, qsizetype(files_.size())) - 1;
        while (!writer_.wait_for(guard, kAskEvery, [this] { return writerMayGo(); })) {
            // The writer's wait is part of the run: a stop asked for meanwhile ends it.
            guard.unlock();
            const bool stop = stopAsked && stopAsked();
            guard.lock();
            if (stop) {
                waitingFor_ = -1;
                return std::nullopt;
            }
        }
        waitingFor_ = -1;
    }
    std::optional<ZipDeflated> deflated = std::move(file.deflated);
    file.deflated.reset();
    bytesAhead_ -= file.size;
    taken_ = number + 1;
    changed_.notify_all();
    return deflated;
}

bool ZipDeflateAhead::writerMayGo() const
{
    return Ready(files_[size_t(waitingFor_)]) && (Ready(files_[size_t(runEnd_)]) || running_ == 0);
}

void ZipDeflateAhead::dropUpTo(qsizetype number)
{
    for (qsizetype i = taken_; i < number; ++i) {
        File& file = files_[size_t(i)];
        if (Ready(file)) {
            file.deflated.reset();
            bytesAhead_ -= file.size;
        }
    }
    taken_ = number;
}

qsizetype ZipDeflateAhead::nextFile() const
{
    const qsizetype next = std::max(next_, taken_);
    if (next >= qsizetype(files_.size()))
        return -2;
    // The file the writer waits for always goes; the others while there is room.
    const bool room =
        next - taken_ < kMostFilesAhead && bytesAhead_ + files_[size_t(next)].size <= kMostBytesAhead;
    return next == taken_ || room ? next : -1;
}

void ZipDeflateAhead::work()
{
    std::optional<Deflater> deflater;
    ZipSourceFiles files(root_);
    QByteArray piece(kPiece, Qt::Uninitialized);
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        qsizetype number = -1;
        changed_.wait(guard, [&] { return stop_ || (number = nextFile()) != -1; });
        if (stop_ || number == -2)
            return;
        File& file = files_[size_t(number)];
        next_ = number + 1;
        file.state = State::Running;
        bytesAhead_ += file.size;
        ++running_;
        guard.unlock();
        std::optional<ZipDeflated> deflated;
        try {
            if (!deflater)
                deflater.emplace(level_);
            deflated = DeflateFile(*deflater, files, piece, file.path, file.size, stop_);
        } catch (...) {
            // Short of memory: read again by the writer, which reports it when it is short too.
        }
        guard.lock();
        if (number < taken_) {
            // Passed over meanwhile: dropped.
            bytesAhead_ -= file.size;
        } else {
            file.deflated = std::move(deflated);
            file.state = file.deflated ? State::Done : State::Failed;
        }
        --running_;
        if (waitingFor_ >= 0 && writerMayGo())
            writer_.notify_one();
        changed_.notify_all();
    }
}

} // namespace platform
