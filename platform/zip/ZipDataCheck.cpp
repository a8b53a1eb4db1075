#include "platform/zip/ZipDataCheck.h"

#include "platform/zip/ZipRecords.h"

#include <QByteArray>
#include <algorithm>
#include <zlib.h>

namespace platform {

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

ZipDataCheck::ZipDataCheck() : stream_(std::make_unique<Stream>())
{
}

ZipDataCheck::~ZipDataCheck() = default;

std::optional<ZipInflated> ZipDataCheck::inflatedStart(QByteArrayView data)
{
    return stream_->inflate(data);
}

} // namespace platform
