#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

// EXIF blocks put together byte by byte in either byte order, so the reader's tests start from
// exactly the values they name (the fuzzer's EXIF seeds were made with them too).
namespace exif_fixtures {

enum Type : quint16 {
    Byte = 1,
    Ascii = 2,
    Short = 3,
    Long = 4,
    Rational = 5,
    Undefined = 7,
    SLong = 9,
    SRational = 10
};

struct Felt {
    quint16 tag;
    quint16 type;
    quint32 count;
    QByteArray data; // the values in the block's byte order
};

class Blokk {
public:
    explicit Blokk(bool intel) : intel_(intel) {}

    QByteArray u16(quint16 value) const
    {
        char b[2];
        intel_ ? qToLittleEndian(value, b) : qToBigEndian(value, b);
        return QByteArray(b, 2);
    }
    QByteArray u32(quint32 value) const
    {
        char b[4];
        intel_ ? qToLittleEndian(value, b) : qToBigEndian(value, b);
        return QByteArray(b, 4);
    }

    Felt ascii(quint16 tag, const QByteArray& text) const
    {
        return {tag, Ascii, quint32(text.size() + 1), text + '\0'};
    }
    Felt kort(quint16 tag, quint16 value) const { return {tag, Short, 1, u16(value)}; }
    Felt lang(quint16 tag, quint32 value) const { return {tag, Long, 1, u32(value)}; }
    Felt brok(quint16 tag, quint32 numerator, quint32 denominator) const
    {
        return {tag, Rational, 1, u32(numerator) + u32(denominator)};
    }
    Felt fortegnsbrok(quint16 tag, qint32 numerator, qint32 denominator) const
    {
        return {tag, SRational, 1, u32(quint32(numerator)) + u32(quint32(denominator))};
    }
    Felt udefinert(quint16 tag, const QByteArray& bytes) const
    {
        return {tag, Undefined, quint32(bytes.size()), bytes};
    }

    // The TIFF structure: header, IFD0 (with the Exif directory's offset added when there is
    // one), IFD0's long values, the Exif directory and its long values.
    QByteArray tiff(const QList<Felt>& ifd0, const QList<Felt>& exif = {}) const
    {
        QList<Felt> forste = ifd0;
        if (!exif.isEmpty())
            forste.append(lang(34665, 0));
        const quint32 ifd0Start = 8;
        const quint32 ifd0Data = ifd0Start + 2 + 12 * quint32(forste.size()) + 4;
        quint32 lengde = 0;
        for (const Felt& felt : forste)
            lengde += felt.data.size() > 4 ? quint32(felt.data.size() + felt.data.size() % 2) : 0;
        const quint32 exifStart = ifd0Data + lengde;
        if (!exif.isEmpty())
            forste.last().data = u32(exifStart);

        QByteArray bytes = intel_ ? QByteArray("II") : QByteArray("MM");
        bytes += u16(42) + u32(ifd0Start);
        bytes += katalog(forste, ifd0Data);
        if (!exif.isEmpty())
            bytes += katalog(exif, exifStart + 2 + 12 * quint32(exif.size()) + 4);
        return bytes;
    }

    // An APP1 segment's contents: the "Exif" header and the TIFF structure.
    QByteArray exif(const QList<Felt>& ifd0, const QList<Felt>& exif = {}) const
    {
        return QByteArray("Exif\0\0", 6) + tiff(ifd0, exif);
    }

    // A JPEG: its start marker, the APP1 segment, then the rest of a real JPEG (from its second
    // segment on).
    static QByteArray jpeg(const QByteArray& app1, const QByteArray& realJpeg)
    {
        QByteArray lengde(2, '\0');
        qToBigEndian<quint16>(quint16(app1.size() + 2), lengde.data());
        return QByteArray("\xFF\xD8\xFF\xE1", 4) + lengde + app1 + realJpeg.mid(2);
    }

private:
    // One directory: count, entries, a next offset of 0, then the values longer than 4 bytes
    // (each at an even offset), which start at `dataStart`.
    QByteArray katalog(const QList<Felt>& felter, quint32 dataStart) const
    {
        QByteArray entries = u16(quint16(felter.size()));
        QByteArray data;
        for (const Felt& felt : felter) {
            entries += u16(felt.tag) + u16(felt.type) + u32(felt.count);
            if (felt.data.size() <= 4) {
                entries += felt.data + QByteArray(4 - felt.data.size(), '\0');
            } else {
                entries += u32(dataStart + quint32(data.size()));
                data += felt.data;
                if (data.size() % 2)
                    data += '\0';
            }
        }
        return entries + u32(0) + data;
    }

    bool intel_;
};

} // namespace exif_fixtures
