#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

// The words a program and its decoding process (Bildetolk) exchange over the socket between
// them, declared once for both sides. A request is answered by a header first: what the file
// states and what decoding it will cost. A request for pixels then waits for the program's word
// to go on (given once it holds the cost of its picture budget) and is answered by the pixels.
// Every number is little-endian and of a fixed width, and every message starts with a mark of
// its own, so an answer out of step is seen as nonsense rather than read as a picture.
namespace platform::decoding {

enum class Wanted : quint8 {
    Header = 0, // size, depth and resolution, without the pixels
    Pixels = 1, // the picture as 32-bit pixels
    Format = 2, // the format alone, found from the file's content
};

struct Request {
    QByteArray path;        // the file's absolute name as the file system has it
    int format = -1;        // FreeImage's format
    bool recognise = false; // the format is found from the file's content instead
    int flags = 0;          // FreeImage's load flags
    Wanted wanted = Wanted::Header;
    // The pixels fitted into this box by the suite's fitting rule and smooth scaling; their own
    // size when it is empty.
    QSize box;
};

// The first answer to every request.
struct Header {
    bool readable = false; // false: no pixels follow, nor are they waited for
    int format = -1;       // the format read with
    QSize stated;          // the size the file states; invalid when unknown
    QSize decoded;         // the size the decode allocates
    int bitsPerPixel = 0;  // of a header request
    int dotsPerMeterX = 0; // of a header request
    int dotsPerMeterY = 0;
    qint64 cost = 0; // the bytes the decode will take at its peak
};

// The program's word after the header of a readable pixel request.
enum class Go : quint8 {
    Abandon = 0,
    Decode = 1,
};

// The answer to a pixel request that went on.
struct Pixels {
    QImage image;          // null when the picture could not be decoded
    QSize native;          // the size it was decoded at, before any fitting
    int bitsPerPixel = 0;  // the depth it was decoded at
    int dotsPerMeterX = 0; // the file's resolution; 0 when it gives none
    int dotsPerMeterY = 0;
};

// The longest name a request may carry.
constexpr int LongestPath = 64 * 1024;

// Each writer is false when the other side is gone; each reader gives nothing when the other
// side is gone or wrote what is not the awaited message.
bool WriteRequest(int fd, const Request& request);
std::optional<Request> ReadRequest(int fd);
bool WriteHeader(int fd, const Header& header);
std::optional<Header> ReadHeader(int fd);
bool WriteGo(int fd, Go go);
std::optional<Go> ReadGo(int fd);
bool WritePixels(int fd, const Pixels& pixels);
// Pixels larger than `most` in either direction are nonsense.
std::optional<Pixels> ReadPixels(int fd, const QSize& most);

} // namespace platform::decoding
