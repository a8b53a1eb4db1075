/*
 * Writes and reads the messages passed between the program and its decoding process over a file
 * descriptor: the request, the header, the one-byte go, and the pixels. Fields have no names on
 * the wire, so each Write function and its Read counterpart must list the same fields in the same
 * order and width. Writers gather the fields and send them in one go. Readers take them one by
 * one, check them afterwards, and return nothing if the stream breaks or a value is out of range.
 */
#include "platform/image/DecodingProtocol.h"

#include "platform/image/PixelBudget.h"

#include <QtEndian>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::decoding {

namespace {

// Numbers are sent low byte first, so 0x51544942 goes out as 42 49 54 51, which reads "BITQ".
constexpr quint32 WireRequestMark = 0x51544942; // "BITQ"
constexpr quint32 WireHeaderMark = 0x48544942;  // "BITH"
constexpr quint32 WirePixelsMark = 0x50544942;  // "BITP"

// Without a signal when the other side is gone: a dead decoding process must not end the
// program that writes to it.
bool WireSendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        // send works on sockets only. For a pipe it fails with ENOTSOCK, and the same bytes go
        // through write.
        if (sent < 0 && errno == ENOTSOCK)
            sent = ::write(fd, data, size);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        // A call may take just part of the data, so the loop goes on with what is left.
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

// Reads exactly the given number of bytes, since one read may bring fewer. The end of the stream
// before that counts as a failure; a size of 0 succeeds without reading.
bool WireReceiveAll(int fd, char* data, size_t size)
{
    while (size > 0) {
        const ssize_t got = ::read(fd, data, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= size_t(got);
    }
    return true;
}

class WireMessage {
public:
    explicit WireMessage(quint32 mark) { put(mark); }
    // The type sets the width on the wire, so callers name it outright instead of leaving it to
    // the argument.
    template <typename T> void put(T value)
    {
        const T little = qToLittleEndian(value);
        bytes_.append(reinterpret_cast<const char*>(&little), sizeof little);
    }
    // Adds the bare bytes with no length; the caller has to put the length first.
    void put(const QByteArray& bytes) { bytes_.append(bytes); }
    bool send(int fd) const { return WireSendAll(fd, bytes_.constData(), size_t(bytes_.size())); }

private:
    QByteArray bytes_;
};

// Remembers the first failure. Later takes then read nothing and return 0, so a reader can take
// all its fields and ask ok() once. Until ok() has been asked, no value taken may be relied on.
class WireReading {
public:
    explicit WireReading(int fd) : fd_(fd) {}
    template <typename T> T take()
    {
        T value{};
        if (ok_)
            ok_ = WireReceiveAll(fd_, reinterpret_cast<char*>(&value), sizeof value);
        return qFromLittleEndian(value);
    }
    bool expect(quint32 mark) { return take<quint32>() == mark && ok_; }
    bool fill(char* data, size_t size)
    {
        ok_ = ok_ && WireReceiveAll(fd_, data, size);
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    int fd_;
    bool ok_ = true;
};

void WirePutSize(WireMessage& m, const QSize& size)
{
    m.put<qint32>(size.width());
    m.put<qint32>(size.height());
}

QSize WireTakeSize(WireReading& r)
{
    // Two statements, because C++ does not fix the order in which arguments are evaluated, and the
    // width comes first on the wire.
    const qint32 width = r.take<qint32>();
    const qint32 height = r.take<qint32>();
    return QSize(width, height);
}

} // namespace

bool WriteRequest(int fd, const Request& request)
{
    WireMessage m(WireRequestMark);
    m.put<quint8>(quint8(request.wanted));
    m.put<quint8>(request.recognise ? 1 : 0);
    m.put<qint32>(request.format);
    m.put<qint32>(request.flags);
    WirePutSize(m, request.box);
    m.put<quint32>(quint32(request.path.size()));
    m.put(request.path);
    // The length is checked before sending, so a path that is too long puts nothing on the wire
    // and the stream stays in step.
    return request.path.size() <= LongestPath && m.send(fd);
}

std::optional<Request> ReadRequest(int fd)
{
    WireReading r(fd);
    if (!r.expect(WireRequestMark))
        return std::nullopt;
    Request request;
    const auto wanted = r.take<quint8>();
    request.recognise = r.take<quint8>() != 0;
    request.format = r.take<qint32>();
    request.flags = r.take<qint32>();
    request.box = WireTakeSize(r);
    const auto length = r.take<quint32>();
    // Checked before the number is turned into the enum and before the path is given its size, so
    // a damaged length cannot ask for a huge buffer.
    if (!r.ok() || wanted > quint8(Wanted::Format) || length > quint32(LongestPath))
        return std::nullopt;
    request.wanted = Wanted(wanted);
    request.path.resize(qsizetype(length));
    if (!r.fill(request.path.data(), length))
        return std::nullopt;
    return request;
}

bool WriteHeader(int fd, const Header& header)
{
    WireMessage m(WireHeaderMark);
    m.put<quint8>(header.readable ? 1 : 0);
    m.put<qint32>(header.format);
    WirePutSize(m, header.stated);
    WirePutSize(m, header.decoded);
    m.put<qint32>(header.bitsPerPixel);
    m.put<qint32>(header.dotsPerMeterX);
    m.put<qint32>(header.dotsPerMeterY);
    m.put<qint64>(header.cost);
    return m.send(fd);
}

std::optional<Header> ReadHeader(int fd)
{
    WireReading r(fd);
    if (!r.expect(WireHeaderMark))
        return std::nullopt;
    Header header;
    const auto readable = r.take<quint8>();
    header.format = r.take<qint32>();
    header.stated = WireTakeSize(r);
    header.decoded = WireTakeSize(r);
    header.bitsPerPixel = r.take<qint32>();
    header.dotsPerMeterX = r.take<qint32>();
    header.dotsPerMeterY = r.take<qint32>();
    header.cost = r.take<qint64>();
    // The flag must be exactly 0 or 1. Another value, like a negative cost, means the stream is
    // not what it should be.
    if (!r.ok() || readable > 1 || header.cost < 0)
        return std::nullopt;
    header.readable = readable == 1;
    return header;
}

bool WriteGo(int fd, Go go)
{
    // A single byte without a mark, unlike the other messages.
    const auto word = char(go);
    return WireSendAll(fd, &word, 1);
}

std::optional<Go> ReadGo(int fd)
{
    WireReading r(fd);
    const auto word = r.take<quint8>();
    if (!r.ok() || word > quint8(Go::Decode))
        return std::nullopt;
    return Go(word);
}

bool WritePixels(int fd, const Pixels& pixels)
{
    const QImage& image = pixels.image;
    const bool alpha = image.hasAlphaChannel();
    // Both formats take 4 bytes a pixel, so the reader can work out the row length from the width.
    // A null image stays null and is sent as size 0 x 0 with no rows after it.
    const QImage rows =
        image.isNull() ? image : image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    WireMessage m(WirePixelsMark);
    WirePutSize(m, rows.size());
    m.put<quint8>(alpha ? 1 : 0);
    m.put<qint32>(pixels.dotsPerMeterX);
    m.put<qint32>(pixels.dotsPerMeterY);
    WirePutSize(m, pixels.native);
    m.put<qint32>(pixels.bitsPerPixel);
    if (!m.send(fd))
        return false;
    // Rows are sent straight from the image, without a second copy of the picture in memory. A row
    // of 100 pixels is 400 bytes. Their bytes keep the machine's own order, unlike the fields, so
    // both ends have to share it.
    for (int y = 0; y < rows.height(); ++y)
        if (!WireSendAll(fd, reinterpret_cast<const char*>(rows.constScanLine(y)), size_t(rows.width()) * 4))
            return false;
    return true;
}

// Reads what WritePixels sends and refuses a picture wider or higher than most.
std::optional<Pixels> ReadPixels(int fd, const QSize& most)
{
    WireReading r(fd);
    if (!r.expect(WirePixelsMark))
        return std::nullopt;
    Pixels pixels;
    const QSize size = WireTakeSize(r);
    const auto alpha = r.take<quint8>();
    pixels.dotsPerMeterX = r.take<qint32>();
    pixels.dotsPerMeterY = r.take<qint32>();
    pixels.native = WireTakeSize(r);
    pixels.bitsPerPixel = r.take<qint32>();
    if (!r.ok() || alpha > 1)
        return std::nullopt;
    // Exactly 0 x 0 means there is no picture: the other fields are returned with a null image.
    // Sizes such as 0 x 5 or -1 x 3 are also empty to Qt, but are refused.
    if (size.isEmpty())
        return size == QSize(0, 0) ? std::optional<Pixels>(pixels) : std::nullopt;
    // Comes before the image is created, so a false size costs no memory. With most at 800 x 600,
    // a picture of 801 x 10 is refused.
    if (size.width() > most.width() || size.height() > most.height() || !WithinPixelBudget(size))
        return std::nullopt;
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Qt gives a null image when it cannot get the memory.
    if (image.isNull())
        return std::nullopt;
    // If the stream ends in the middle of the rows, the half-filled picture is dropped.
    for (int y = 0; y < size.height(); ++y)
        if (!r.fill(reinterpret_cast<char*>(image.scanLine(y)), size_t(size.width()) * 4))
            return std::nullopt;
    // Set only when both values are positive; otherwise the image keeps the resolution Qt gave it,
    // while the fields still hold what was read.
    if (pixels.dotsPerMeterX > 0 && pixels.dotsPerMeterY > 0) {
        image.setDotsPerMeterX(pixels.dotsPerMeterX);
        image.setDotsPerMeterY(pixels.dotsPerMeterY);
    }
    pixels.image = std::move(image);
    return pixels;
}

} // namespace platform::decoding
