/*
 * Walks a JPEG's segments in order from the start-of-image marker to its first scan header, and
 * works out the picture's size and the bytes of coefficients that go with it. A frame segment
 * fills in the layout and the sampling factors; the scan header then settles whether the
 * coefficients are kept whole, so a frame has to come before the scan. Nothing seeks, so after a
 * success the device stands just past the scan header. Bytes that break this order give a default
 * layout, which is not valid.
 */
#include "platform/image/JpegHeader.h"

#include "platform/files/NativeFiles.h"
#include "platform/text/VbError.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace platform {

namespace {

constexpr quint8 StartOfImage = 0xD8;
constexpr quint8 StartOfScan = 0xDA;
constexpr quint8 EndOfImage = 0xD9;
constexpr int MostJpegComponents = 4;
// The walk gives up on a file that has this many segments before its first scan.
constexpr int MostSegments = 1024;

// How many blocks a component has across and down in one unit; set against the frame's largest
// factors, they give the component's own resolution.
struct Sampling {
    int horizontal = 1;
    int vertical = 1;
};

// The frame markers: C0 to CF but for C4 (Huffman tables), C8 (reserved) and CC (arithmetic
// conditioning). C2, C6, CA and CE are the progressive ones.
bool IsFrame(quint8 marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsProgressive(quint8 marker)
{
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

// Rounds up for a value from 0 and a positive divisor: 17 by 8 is (17 + 7) / 8 = 3.
qint64 CeilDiv(qint64 value, qint64 by)
{
    return (value + by - 1) / by;
}

qint64 RoundUpToMultiple(qint64 value, qint64 to)
{
    return CeilDiv(value, to) * to;
}

// The next marker: any fill bytes before it are skipped.
bool ReadMarker(QIODevice& file, quint8& marker)
{
    char byte = 0;
    // A marker must stand exactly where the last segment ended; any other byte here ends the walk
    // instead of being searched past.
    if (!file.getChar(&byte) || quint8(byte) != 0xFF)
        return false;
    do
        if (!file.getChar(&byte))
            return false;
    while (quint8(byte) == 0xFF);
    marker = quint8(byte);
    return true;
}

QByteArray ReadSegment(QIODevice& file)
{
    const QByteArray length = file.read(2);
    if (length.size() < 2)
        return {};
    // The stated length counts its own two bytes: 17 leaves 15 of content, which is a frame of
    // three components (6 + 3 * 3).
    const int bytes = qFromBigEndian<quint16>(length.constData());
    if (bytes < 2)
        return {};
    const QByteArray content = file.read(bytes - 2);
    return content.size() == bytes - 2 ? content : QByteArray();
}

// The frame header: precision, height, width, the number of components and three bytes for
// each (identifier, sampling, quantisation table).
bool ReadFrame(const QByteArray& frame, JpegLayout& layout, Sampling (&sampling)[MostJpegComponents])
{
    if (frame.size() < 6)
        return false;
    const int height = qFromBigEndian<quint16>(frame.constData() + 1);
    const int width = qFromBigEndian<quint16>(frame.constData() + 3);
    const int components = quint8(frame[5]);
    // The limit on components keeps the loop below inside `sampling`, and the length check keeps
    // it inside the frame's bytes.
    if (width == 0 || height == 0 || components < 1 || components > MostJpegComponents ||
        frame.size() < 6 + 3 * components)
        return false;
    for (int c = 0; c < components; ++c) {
        const auto factors = quint8(frame[6 + 3 * c + 1]);
        // The high four bits are the horizontal factor, the low four the vertical: 0x21 gives 2
        // and 1. A factor of 0 must not pass, as CoefficientBytes divides by it.
        sampling[c] = {factors >> 4, factors & 0x0F};
        if (sampling[c].horizontal < 1 || sampling[c].horizontal > 4 || sampling[c].vertical < 1 ||
            sampling[c].vertical > 4)
            return false;
    }
    layout.size = QSize(width, height);
    layout.components = components;
    return true;
}

// For 100 x 100 with factors 2x2, 1x1 and 1x1, the first component takes 200 / 16, so 13 blocks
// each way, filled out to 14: 196. The others take 7 each way, 49 apiece. The 294 blocks come to
// 37632 bytes.
qint64 CoefficientBytes(const JpegLayout& layout, const Sampling (&sampling)[MostJpegComponents])
{
    int widest = 1;
    int tallest = 1;
    for (int c = 0; c < layout.components; ++c) {
        widest = std::max(widest, sampling[c].horizontal);
        tallest = std::max(tallest, sampling[c].vertical);
    }
    qint64 blocks = 0;
    for (int c = 0; c < layout.components; ++c) {
        const qint64 across = CeilDiv(qint64(layout.size.width()) * sampling[c].horizontal, 8 * widest);
        const qint64 down = CeilDiv(qint64(layout.size.height()) * sampling[c].vertical, 8 * tallest);
        blocks +=
            RoundUpToMultiple(across, sampling[c].horizontal) * RoundUpToMultiple(down, sampling[c].vertical);
    }
    return blocks * 64 * 2;
}

} // namespace

JpegLayout ReadJpegLayout(QIODevice& file)
{
    quint8 marker = 0;
    if (!ReadMarker(file, marker) || marker != StartOfImage)
        return {};
    JpegLayout layout;
    Sampling sampling[MostJpegComponents];
    bool progressive = false;
    for (int segment = 0; segment < MostSegments; ++segment) {
        if (!ReadMarker(file, marker) || marker == EndOfImage)
            return {};
        // Markers without a segment: the restart markers and the byte that stands for itself.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;
        // Segments of other kinds are read through too, which brings the file to the next marker.
        const QByteArray content = ReadSegment(file);
        if (content.isEmpty())
            return {};
        if (IsFrame(marker)) {
            if (!ReadFrame(content, layout, sampling))
                return {};
            progressive = IsProgressive(marker);
        } else if (marker == StartOfScan) {
            // The count stays 0 until ReadFrame has accepted a frame.
            if (layout.components == 0)
                return {};
            // The scan header's first byte is its number of components: 1 in a frame of three
            // means more scans follow, even if the file is not progressive.
            layout.wholeCoefficients = progressive || quint8(content[0]) < layout.components;
            layout.coefficientBytes = CoefficientBytes(layout, sampling);
            return layout;
        }
    }
    return {};
}

JpegLayout ReadJpegLayout(const QString& path)
{
    // A VbError from opening the file becomes an invalid layout, so callers have one failure to
    // check for.
    try {
        QFile file;
        OpenFile(file, path, QIODevice::ReadOnly);
        return ReadJpegLayout(file);
    } catch (const VbError&) {
        return {};
    }
}

} // namespace platform
