#include "platform/image/Jpeg2000Header.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

constexpr quint32 CodeStreamBox = 0x6A703263; // "jp2c"
constexpr quint16 StartOfCodeStream = 0xFF4F;
constexpr quint16 SizeSegment = 0xFF51;
// The walk gives up on a file that has this many boxes before its code stream.
constexpr int MostBoxes = 64;
// The code stream allows no more.
constexpr quint64 MostCodeStreamComponents = 16384;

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

// The components after the tiling: their number, then a byte for each whose low seven bits are
// its sample's bits less one.
bool ReadComponents(QIODevice& file, Jpeg2000Layout& layout)
{
    quint64 tiling[4] = {};
    for (quint64& value : tiling)
        if (!ReadBigEndian(file, value, 4))
            return false;
    quint64 components = 0;
    if (!ReadBigEndian(file, components, 2) || components == 0 || components > MostCodeStreamComponents)
        return false;
    for (quint64 c = 0; c < components; ++c) {
        quint64 depth = 0;
        quint64 subsampling = 0;
        if (!ReadBigEndian(file, depth, 1) || !ReadBigEndian(file, subsampling, 2))
            return false;
        layout.bits = std::max(layout.bits, int(depth & 0x7F) + 1);
    }
    layout.components = int(components);
    return true;
}

// From the code stream's first byte: its marker, the size segment's marker and length, the
// capabilities, then the grid's width and height and the picture's offset on it.
Jpeg2000Layout CodeStreamLayout(QIODevice& file, bool withComponents)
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
    Jpeg2000Layout layout;
    if (withComponents && !ReadComponents(file, layout))
        return {};
    layout.size = QSize(int(width), int(height));
    return layout;
}

// The code stream's layout, its boxes walked first in the JP2 form.
Jpeg2000Layout Layout(QIODevice& file, bool withComponents)
{
    const qint64 begin = file.pos();
    quint64 first = 0;
    if (!ReadBigEndian(file, first, 2) || !file.seek(begin))
        return {};
    if (first == StartOfCodeStream)
        return CodeStreamLayout(file, withComponents);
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
            return CodeStreamLayout(file, withComponents);
        // A length of 0 runs to the file's end, so no box can follow it.
        if (length < quint64(header) || length > quint64(std::numeric_limits<qint64>::max() - at))
            return {};
        at += qint64(length);
    }
    return {};
}

} // namespace

QSize Jpeg2000Size(QIODevice& file)
{
    return Layout(file, false).size;
}

Jpeg2000Layout ReadJpeg2000Layout(QIODevice& file)
{
    return Layout(file, true);
}

} // namespace platform
