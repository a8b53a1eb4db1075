#include "platform/image/Jpeg2000Header.h"

#include <limits>

namespace platform {

namespace {

constexpr quint32 CodeStreamBox = 0x6A703263; // "jp2c"
constexpr quint16 StartOfCodeStream = 0xFF4F;
constexpr quint16 SizeSegment = 0xFF51;
// The walk gives up on a file that has this many boxes before its code stream.
constexpr int MostBoxes = 64;

bool ReadBigEndian(QIODevice& file, quint64& value, int bytes)
{
    uchar buffer[8];
    if (file.read(reinterpret_cast<char*>(buffer), bytes) != bytes)
        return false;
    value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | buffer[i];
    return true;
}

// From the code stream's first byte: its marker, the size segment's marker and length, the
// capabilities, then the grid's width and height and the picture's offset on it.
QSize CodeStreamSize(QIODevice& file)
{
    quint64 start = 0;
    quint64 marker = 0;
    quint64 ignored = 0;
    quint64 grid[4] = {};
    if (!ReadBigEndian(file, start, 2) || start != StartOfCodeStream || !ReadBigEndian(file, marker, 2) ||
        marker != SizeSegment || !ReadBigEndian(file, ignored, 4))
        return {};
    for (quint64& value : grid)
        if (!ReadBigEndian(file, value, 4))
            return {};
    const quint64 width = grid[0] > grid[2] ? grid[0] - grid[2] : 0;
    const quint64 height = grid[1] > grid[3] ? grid[1] - grid[3] : 0;
    constexpr quint64 most = std::numeric_limits<int>::max();
    if (width == 0 || height == 0 || width > most || height > most)
        return {};
    return QSize(int(width), int(height));
}

} // namespace

QSize Jpeg2000Size(QIODevice& file)
{
    const qint64 begin = file.pos();
    quint64 first = 0;
    if (!ReadBigEndian(file, first, 2) || !file.seek(begin))
        return {};
    if (first == StartOfCodeStream)
        return CodeStreamSize(file);
    qint64 at = begin;
    for (int box = 0; box < MostBoxes; ++box) {
        quint64 length = 0;
        quint64 type = 0;
        if (at > file.size() - 8 || !file.seek(at) || !ReadBigEndian(file, length, 4) ||
            !ReadBigEndian(file, type, 4))
            return {};
        int header = 8;
        if (length == 1) {
            if (!ReadBigEndian(file, length, 8))
                return {};
            header = 16;
        }
        if (type == CodeStreamBox)
            return CodeStreamSize(file);
        // A length of 0 runs to the file's end, so no box can follow it.
        if (length < quint64(header) || length > quint64(std::numeric_limits<qint64>::max() - at))
            return {};
        at += qint64(length);
    }
    return {};
}

} // namespace platform
