#include "platform/zip/ZipDataCheck.h"

#include <QByteArray>
#include <algorithm>
#include <libdeflate.h>
#include <zlib.h>

namespace platform {

namespace {

// Data that unpacks to more is unpacked in pieces rather than into a buffer of its size, so that
// a thread holds no more than this however large an entry is or its header claims it is.
constexpr quint64 kWholeLimit = 8 << 20;
// More than libdeflate's fast loop writes in one step: a longest match and a few words.
constexpr size_t kRoomPastSize = 512;

} // namespace

// zlib's raw inflation, its state made once and reset for each stream.
class ZipDataCheck::Stream {
public:
    Stream() : ready_(inflateInit2(&stream_, -MAX_WBITS) == Z_OK) {}
    ~Stream()
    {
        if (ready_)
            inflateEnd(&stream_);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Feeds the data to zlib in pieces its counters can hold, up to the stream's end. Nothing when
    // the data ends before the stream does.
    std::optional<ZipInflated> inflate(QByteArrayView data);

private:
    z_stream stream_{};
    bool ready_;
    QByteArray output_{64 * 1024, Qt::Uninitialized};
};

std::optional<ZipInflated> ZipDataCheck::Stream::inflate(QByteArrayView data)
{
    if (!ready_ || inflateReset(&stream_) != Z_OK)
        return std::nullopt;
    constexpr qint64 kPiece = 1 << 30;
    stream_.avail_in = 0;
    qint64 fed = 0;
    ZipInflated inflated;
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream_.avail_in == 0 && fed < data.size()) {
            const qint64 piece = std::min(kPiece, data.size() - fed);
            stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + fed));
            stream_.avail_in = uInt(piece);
            fed += piece;
        }
        stream_.next_out = reinterpret_cast<Bytef*>(output_.data());
        stream_.avail_out = uInt(output_.size());
        status = ::inflate(&stream_, Z_NO_FLUSH);
        // Z_BUF_ERROR: the data ended before the stream did.
        const QByteArrayView piece(output_.constData(), output_.size() - stream_.avail_out);
        inflated.crc = ZipCrc(piece, inflated.crc);
        inflated.size += quint64(piece.size());
    }
    if (status != Z_STREAM_END)
        return std::nullopt;
    inflated.length = quint64(fed - qint64(stream_.avail_in));
    return inflated;
}

void ZipDataCheck::FreeDecompressor::operator()(libdeflate_decompressor* decompressor) const
{
    libdeflate_free_decompressor(decompressor);
}

ZipDataCheck::ZipDataCheck()
    : decompressor_(libdeflate_alloc_decompressor()), stream_(std::make_unique<Stream>())
{
}

ZipDataCheck::~ZipDataCheck() = default;

bool ZipDataCheck::checksOut(QByteArrayView data, quint16 method, bool encrypted, quint32 crc, quint64 size)
{
    if (encrypted || (method != kZipStored && method != kZipDeflated))
        return true;
    if (method == kZipStored)
        return quint64(data.size()) == size && ZipCrc(data) == crc;
    if (size <= kWholeLimit && decompressor_)
        return inflatesWhole(data, crc, size);
    const auto inflated = stream_->inflate(data);
    return inflated && inflated->length == quint64(data.size()) && inflated->size == size &&
           inflated->crc == crc;
}

std::optional<ZipInflated> ZipDataCheck::inflatedStart(QByteArrayView data)
{
    return stream_->inflate(data);
}

bool ZipDataCheck::inflatesWhole(QByteArrayView data, quint32 crc, quint64 size)
{
    // Room past the size lets libdeflate's fast loop run to the last byte rather than slow down
    // where the end nears; a stream that makes more than `size` then shows in the size it made.
    const size_t room = size_t(size) + kRoomPastSize;
    if (buffer_.size() < room)
        buffer_.resize(room);
    size_t taken = 0;
    size_t made = 0;
    const libdeflate_result result = libdeflate_deflate_decompress_ex(
        decompressor_.get(), data.data(), size_t(data.size()), buffer_.data(), room, &taken, &made);
    return result == LIBDEFLATE_SUCCESS && taken == size_t(data.size()) && made == size &&
           ZipCrc(QByteArrayView(buffer_.data(), qsizetype(size))) == crc;
}

} // namespace platform
