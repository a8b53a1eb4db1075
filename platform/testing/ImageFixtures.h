#pragma once

#include "platform/files/NativeFiles.h"
#include "platform/image/freeimage/FreeImageBitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QtEndian>

// Picture files the image tests write themselves: real files of each kind, a few of them
// put together byte by byte where no writer here makes the format.
namespace image_fixtures {

// A picture with four coloured quarters (red, green / blue, yellow), so orientation and
// scaling show in its pixels.
inline QImage Quarters(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

inline int DotsPerMetre(double dpi)
{
    return qRound(dpi / 0.0254);
}

// The picture encoded by Qt's writer of the format ("jpeg", "png", "tiff", "bmp", "ico").
inline QByteArray Encoded(const QImage& image, const char* format, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        qFatal("cannot encode %s: %s", format, qPrintable(writer.errorString()));
    return bytes;
}

inline QImage WithDpi(QImage image, double dpi)
{
    image.setDotsPerMeterX(DotsPerMetre(dpi));
    image.setDotsPerMeterY(DotsPerMetre(dpi));
    return image;
}

// The JPEG with its JFIF density unit set to 0: the file then gives an aspect, no resolution.
inline QByteArray WithoutResolution(QByteArray jpeg)
{
    if (jpeg.mid(6, 5) == QByteArray("JFIF\0", 5))
        jpeg[13] = 0;
    return jpeg;
}

// A cursor file: an icon file whose type says cursor, hot spot at the top left.
inline QByteArray Cursor(const QImage& image)
{
    QByteArray bytes = Encoded(image, "ico");
    qToLittleEndian<quint16>(2, bytes.data() + 2);
    qToLittleEndian<quint16>(0, bytes.data() + 6 + 4);
    qToLittleEndian<quint16>(0, bytes.data() + 6 + 6);
    return bytes;
}

// A file written by FreeImage in its format; false when FreeImage could not write it.
inline bool WriteWithFreeImage(const QImage& image, int format, const QString& path, bool palette = false)
{
    platform::FreeImageBitmap bitmap = platform::FreeImageBitmap::FromImage(image);
    platform::FreeImageBitmap rgb(FreeImage_ConvertTo24Bits(bitmap.handle()));
    if (!palette)
        return rgb.Save(format, path);
    platform::FreeImageBitmap indexed(FreeImage_ColorQuantize(rgb.handle(), FIQ_WUQUANT));
    return indexed.Save(format, path);
}

// A 24-bit PCX file: three planes a line, run-length coded.
inline QByteArray Pcx(const QImage& image, int dpi = 150)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int bytesPerLine = rgb.width() + rgb.width() % 2;
    QByteArray bytes(128, '\0');
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    qToLittleEndian<quint16>(quint16(rgb.width() - 1), bytes.data() + 8);
    qToLittleEndian<quint16>(quint16(rgb.height() - 1), bytes.data() + 10);
    qToLittleEndian<quint16>(quint16(dpi), bytes.data() + 12);
    qToLittleEndian<quint16>(quint16(dpi), bytes.data() + 14);
    bytes[65] = 3;
    qToLittleEndian<quint16>(quint16(bytesPerLine), bytes.data() + 66);
    qToLittleEndian<quint16>(1, bytes.data() + 68);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int plane = 0; plane < 3; ++plane) {
            QByteArray line(bytesPerLine, '\0');
            for (int x = 0; x < rgb.width(); ++x)
                line[x] = char(plane == 0 ? qRed(row[x]) : plane == 1 ? qGreen(row[x]) : qBlue(row[x]));
            for (int x = 0; x < bytesPerLine;) {
                int run = 1;
                while (x + run < bytesPerLine && run < 63 && line[x + run] == line[x])
                    ++run;
                if (run > 1 || quint8(line[x]) >= 0xC0)
                    bytes += char(0xC0 | run);
                bytes += line[x];
                x += run;
            }
        }
    }
    return bytes;
}

// An XMP packet as image programs write it into a Photoshop file.
inline QByteArray Xmp(const QByteArray& tags)
{
    return "<?xpacket begin=\"\xef\xbb\xbf\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF><rdf:Description rdf:about=\"\">\n" +
           tags + "\n</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

// A Photoshop file of the picture (RGB, 8 bits, uncompressed), with the XMP packet as its
// image resource 1060 when one is given.
inline QByteArray Psd(const QImage& image, const QByteArray& xmp = {})
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    auto u16 = [](QByteArray& to, quint16 value) {
        char b[2];
        qToBigEndian(value, b);
        to.append(b, 2);
    };
    auto u32 = [](QByteArray& to, quint32 value) {
        char b[4];
        qToBigEndian(value, b);
        to.append(b, 4);
    };
    QByteArray bytes("8BPS");
    u16(bytes, 1);
    bytes.append(6, '\0');
    u16(bytes, 3);
    u32(bytes, quint32(rgb.height()));
    u32(bytes, quint32(rgb.width()));
    u16(bytes, 8);
    u16(bytes, 3);
    u32(bytes, 0);
    QByteArray resources;
    if (!xmp.isEmpty()) {
        resources += "8BIM";
        u16(resources, 1060);
        u16(resources, 0);
        u32(resources, quint32(xmp.size()));
        resources += xmp;
        if (xmp.size() % 2)
            resources += '\0';
    }
    u32(bytes, quint32(resources.size()));
    bytes += resources;
    u32(bytes, 0);
    u16(bytes, 0);
    for (int plane = 0; plane < 3; ++plane)
        for (int y = 0; y < rgb.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                bytes += char(plane == 0 ? qRed(row[x]) : plane == 1 ? qGreen(row[x]) : qBlue(row[x]));
        }
    return bytes;
}

// A placeable Windows metafile of width × height units at 96 to the inch, white, with one
// rectangle filled in the colour and no border: (left, top) to (right, bottom).
inline QByteArray Wmf(int width, int height, const QRect& rectangle, const QColor& colour)
{
    QByteArray records;
    auto u16 = [](QByteArray& to, quint16 value) {
        char b[2];
        qToLittleEndian(value, b);
        to.append(b, 2);
    };
    auto u32 = [](QByteArray& to, quint32 value) {
        char b[4];
        qToLittleEndian(value, b);
        to.append(b, 4);
    };
    auto record = [&](quint16 function, const QList<quint16>& params) {
        u32(records, quint32(3 + params.size()));
        u16(records, function);
        for (quint16 p : params)
            u16(records, p);
    };
    const quint32 colorref =
        quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
    record(0x020B, {0, 0});                                                      // window origin
    record(0x020C, {quint16(height), quint16(width)});                           // window extent
    record(0x02FC, {0, quint16(colorref & 0xFFFF), quint16(colorref >> 16), 0}); // solid brush
    record(0x012D, {0});
    record(0x02FA, {5, 0, 0, 0, 0}); // null pen
    record(0x012D, {1});
    record(0x041B, {quint16(rectangle.bottom() + 1), quint16(rectangle.right() + 1), quint16(rectangle.top()),
                    quint16(rectangle.left())});
    record(0x0000, {});

    QByteArray bytes;
    u32(bytes, 0x9AC6CDD7);
    u16(bytes, 0);
    for (quint16 v : {quint16(0), quint16(0), quint16(width), quint16(height)})
        u16(bytes, v);
    u16(bytes, 96);
    u32(bytes, 0);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= qFromLittleEndian<quint16>(bytes.constData() + i);
    u16(bytes, checksum);
    const quint32 words = quint32(9 + records.size() / 2);
    u16(bytes, 1);
    u16(bytes, 9);
    u16(bytes, 0x0300);
    u32(bytes, words);
    u16(bytes, 2);
    u32(bytes, 8);
    u16(bytes, 0);
    return bytes + records;
}

namespace tiff {

// A TIFF directory entry, little-endian; a value longer than four bytes goes after the
// directory.
struct Entry {
    quint16 tag;
    quint16 type;
    quint32 count;
    QByteArray value;
};

inline QByteArray Le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray Le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
inline Entry Short(quint16 tag, std::initializer_list<quint16> values)
{
    QByteArray b;
    for (quint16 v : values)
        b += Le16(v);
    return {tag, 3, quint32(values.size()), b};
}
inline Entry Long(quint16 tag, quint32 v)
{
    return {tag, 4, 1, Le32(v)};
}
inline Entry Ascii(quint16 tag, const QByteArray& text)
{
    return {tag, 2, quint32(text.size() + 1), text + '\0'};
}

// The directory written at `start`, with its long values after it.
inline QByteArray Directory(const QList<Entry>& entries, quint32 start)
{
    QByteArray directory = Le16(quint16(entries.size()));
    QByteArray extra;
    const quint32 extraStart = start + 2 + 12 * quint32(entries.size()) + 4;
    for (const Entry& e : entries) {
        directory += Le16(e.tag) + Le16(e.type) + Le32(e.count);
        if (e.value.size() <= 4) {
            directory += e.value + QByteArray(4 - e.value.size(), '\0');
        } else {
            directory += Le32(extraStart + quint32(extra.size()));
            extra += e.value;
            if (extra.size() % 2)
                extra += '\0';
        }
    }
    return directory + Le32(0) + extra;
}

} // namespace tiff

// A camera file in the DNG form: the picture as its uncompressed preview in the first
// directory, and a grey sensor mosaic of twice its size as the raw image below it.
inline QByteArray Dng(const QImage& preview)
{
    using namespace tiff;
    const QImage rgb = preview.convertToFormat(QImage::Format_RGB888);
    const quint32 w = quint32(rgb.width());
    const quint32 h = quint32(rgb.height());
    QByteArray pixels;
    for (int y = 0; y < rgb.height(); ++y)
        pixels += QByteArray(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    const quint32 rw = 2 * w;
    const quint32 rh = 2 * h;
    QByteArray raw;
    for (quint32 i = 0; i < rw * rh; ++i)
        raw += Le16(0x4000);

    auto first = [&](quint32 pixelStart, quint32 subStart) {
        return QList<Entry>{Long(254, 1),
                            Long(256, w),
                            Long(257, h),
                            Short(258, {8, 8, 8}),
                            Short(259, {1}),
                            Short(262, {2}),
                            Ascii(271, "Brisna"),
                            Ascii(272, "Prove"),
                            Long(273, pixelStart),
                            Short(277, {3}),
                            Long(278, h),
                            Long(279, quint32(pixels.size())),
                            Short(284, {1}),
                            Long(330, subStart),
                            {50706, 1, 4, QByteArray("\x01\x04\x00\x00", 4)},
                            Ascii(50708, "Brisna Prove")};
    };
    auto sub = [&](quint32 rawStart) {
        return QList<Entry>{Long(254, 0),
                            Long(256, rw),
                            Long(257, rh),
                            Short(258, {16}),
                            Short(259, {1}),
                            Short(262, {32803}),
                            Long(273, rawStart),
                            Short(277, {1}),
                            Long(278, rh),
                            Long(279, quint32(raw.size())),
                            Short(284, {1}),
                            Short(33421, {2, 2}),
                            {33422, 1, 4, QByteArray("\x00\x01\x01\x02", 4)},
                            Long(50717, 65535)};
    };
    const quint32 ifd0 = 8;
    const quint32 ifd0Size = quint32(Directory(first(0, 0), ifd0).size());
    const quint32 ifd1 = ifd0 + ifd0Size;
    const quint32 ifd1Size = quint32(Directory(sub(0), ifd1).size());
    const quint32 pixelStart = ifd1 + ifd1Size;
    const quint32 rawStart = pixelStart + quint32(pixels.size());
    return QByteArray("II") + Le16(42) + Le32(ifd0) + Directory(first(pixelStart, ifd1), ifd0) +
           Directory(sub(rawStart), ifd1) + pixels + raw;
}

// Small files that state a huge picture: each is a real file of its kind whose header claims
// width × height, with the bytes of a tiny picture behind it (or none). A decoder that trusts
// the header allocates the whole claimed picture before it finds the pixels missing.
namespace liars {

inline void PutBigEndian32(QByteArray& bytes, int at, quint32 value)
{
    qToBigEndian(value, bytes.data() + at);
}

inline quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// A BMP header of 24 (or `bits`) bits a pixel and 64 bytes of pixels: 118 bytes.
inline QByteArray Bmp(int width, int height, int bits = 24)
{
    QByteArray bytes = Encoded(Quarters(4, 4), "bmp").left(54) + QByteArray(64, '\x7f');
    qToLittleEndian<quint32>(quint32(bytes.size()), bytes.data() + 2);
    qToLittleEndian<qint32>(width, bytes.data() + 18);
    qToLittleEndian<qint32>(height, bytes.data() + 22);
    qToLittleEndian<quint16>(quint16(bits), bytes.data() + 28);
    qToLittleEndian<quint32>(0, bytes.data() + 30);
    qToLittleEndian<quint32>(0, bytes.data() + 34);
    return bytes;
}

// A PNG whose header chunk states the size (its check sum made right), with the data of 2 × 2.
inline QByteArray Png(int width, int height)
{
    QByteArray bytes = Encoded(Quarters(2, 2), "png");
    PutBigEndian32(bytes, 16, quint32(width));
    PutBigEndian32(bytes, 20, quint32(height));
    PutBigEndian32(bytes, 29, Crc32(bytes.mid(12, 17)));
    return bytes;
}

// A TIFF of one strip of 16 bytes, uncompressed: grey of 8 bits, or of `samples` samples of
// `bits` each (RGB from three), whole numbers or (`floating`) IEEE floating point.
inline QByteArray Tiff(int width, int height, int bits = 8, int samples = 1, bool floating = false)
{
    using namespace tiff;
    const quint32 directory = 8;
    auto each = [&](quint16 tag, quint16 value) {
        Entry entry{tag, 3, quint32(samples), {}};
        for (int s = 0; s < samples; ++s)
            entry.value += Le16(value);
        return entry;
    };
    auto entries = [&](quint32 pixels) {
        return QList<Entry>{Long(256, quint32(width)),
                            Long(257, quint32(height)),
                            each(258, quint16(bits)),
                            Short(259, {1}),
                            Short(262, {quint16(samples >= 3 ? 2 : 1)}),
                            Long(273, pixels),
                            Short(277, {quint16(samples)}),
                            Long(278, quint32(height)),
                            Long(279, 16),
                            each(339, floating ? 3 : 1)};
    };
    const quint32 pixels = directory + quint32(Directory(entries(0), directory).size());
    return QByteArray("II") + Le16(42) + Le32(directory) + Directory(entries(pixels), directory) +
           QByteArray(16, '\x40');
}

// A Photoshop file of one pixel's data under a header that states the size, and the channels
// and their bits where given.
inline QByteArray Psd(int width, int height, int channels = 3, int bits = 8)
{
    QByteArray bytes = image_fixtures::Psd(Quarters(1, 1));
    qToBigEndian<quint16>(quint16(channels), bytes.data() + 12);
    PutBigEndian32(bytes, 14, quint32(height));
    PutBigEndian32(bytes, 18, quint32(width));
    qToBigEndian<quint16>(quint16(bits), bytes.data() + 22);
    return bytes;
}

// A PCX file (at most 65536 a side) of a 2 × 2 picture's data.
inline QByteArray Pcx(int width, int height)
{
    QByteArray bytes = image_fixtures::Pcx(Quarters(2, 2));
    qToLittleEndian<quint16>(quint16(width - 1), bytes.data() + 8);
    qToLittleEndian<quint16>(quint16(height - 1), bytes.data() + 10);
    return bytes;
}

// A JPEG 2000 file (JP2 boxes round a code stream of one grey component of 8, or `bits`, bits)
// that states the size in its header box and its code stream's size segment, with no tile data
// behind them.
inline QByteArray Jp2(int width, int height, int bits = 8)
{
    auto be16 = [](quint16 v) {
        QByteArray b(2, '\0');
        qToBigEndian(v, b.data());
        return b;
    };
    auto be32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToBigEndian(v, b.data());
        return b;
    };
    auto box = [&](const char* type, const QByteArray& content) {
        return be32(quint32(8 + content.size())) + type + content;
    };
    const quint32 w = quint32(width);
    const quint32 h = quint32(height);
    const QByteArray siz = QByteArray("\xff\x51", 2) + be16(41) + be16(0) + be32(w) + be32(h) + be32(0) +
                           be32(0) + be32(w) + be32(h) + be32(0) + be32(0) + be16(1) +
                           QByteArray(1, char(bits - 1)) + QByteArray("\x01\x01", 2);
    const QByteArray cod =
        QByteArray("\xff\x52", 2) + be16(12) + QByteArray("\x00\x00\x00\x01\x00\x05\x04\x04\x00\x01", 10);
    const QByteArray qcd =
        QByteArray("\xff\x5c", 2) + be16(19) + QByteArray(1, '\x40') + QByteArray(16, '\x48');
    const QByteArray kodestrom = QByteArray("\xff\x4f", 2) + siz + cod + qcd + QByteArray("\xff\xd9", 2);
    const QByteArray ihdr = box("ihdr", be32(h) + be32(w) + be16(1) + QByteArray(1, char(bits - 1)) +
                                            QByteArray("\x07\x00\x00", 3));
    const QByteArray colr = box("colr", QByteArray("\x01\x00\x00", 3) + be32(17));
    return box("jP  ", QByteArray("\r\n\x87\n", 4)) + box("ftyp", QByteArray("jp2 ") + be32(0) + "jp2 ") +
           box("jp2h", ihdr + colr) + box("jp2c", kodestrom);
}

// A JPEG whose frame header states the size (at most 65535 a side), with the data of 8 × 8;
// baseline, or progressive in several scans.
inline QByteArray Jpeg(int width, int height, bool progressive = false)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(progressive);
        if (!writer.write(Quarters(8, 8)))
            qFatal("cannot encode a JPEG: %s", qPrintable(writer.errorString()));
    }
    for (qsizetype at = bytes.indexOf('\xff'); at >= 0 && at + 9 < bytes.size();
         at = bytes.indexOf('\xff', at + 1))
        if (quint8(bytes[at + 1]) == 0xC0 || quint8(bytes[at + 1]) == 0xC2) {
            qToBigEndian<quint16>(quint16(height), bytes.data() + at + 5);
            qToBigEndian<quint16>(quint16(width), bytes.data() + at + 7);
            break;
        }
    return bytes;
}

// A placeable metafile whose frame is the size (at most 32767 a side): 80 bytes or so.
inline QByteArray Wmf(int width, int height)
{
    return image_fixtures::Wmf(width, height, QRect(0, 0, 10, 10), Qt::red);
}

} // namespace liars

} // namespace image_fixtures
