#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QtEndian>

namespace ikon_test {

// A square picture of one colour; with a transparent top-left quarter when hull is set.
inline QImage Farget(int storrelse, const QColor& farge, bool hull = false)
{
    QImage bilde(storrelse, storrelse, QImage::Format_ARGB32);
    bilde.fill(farge);
    if (hull)
        for (int y = 0; y < storrelse / 2; ++y)
            for (int x = 0; x < storrelse / 2; ++x)
                bilde.setPixel(x, y, 0);
    return bilde;
}

// One picture as an icon entry: a PNG, or a 32-bit bitmap with its AND mask below its
// colours (the bitmap's height counts both).
inline QByteArray Post(const QImage& bilde, bool png)
{
    QByteArray data;
    if (png) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        bilde.save(&buffer, "PNG");
        return data;
    }
    const int w = bilde.width();
    const int h = bilde.height();
    const auto le32 = [&data](quint32 v) { data.append(reinterpret_cast<const char*>(&v), 4); };
    const auto le16 = [&data](quint16 v) { data.append(reinterpret_cast<const char*>(&v), 2); };
    le32(40);
    le32(quint32(w));
    le32(quint32(h * 2));
    le16(1);
    le16(32);
    le32(0);
    le32(0);
    le32(0);
    le32(0);
    le32(0);
    le32(0);
    const QImage argb = bilde.convertToFormat(QImage::Format_ARGB32);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x)
            le32(argb.pixel(x, y));
    const int maskeRad = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray rad(maskeRad, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(argb.pixel(x, y)) == 0)
                rad[x / 8] = char(rad[x / 8] | (0x80 >> (x % 8)));
        data.append(rad);
    }
    return data;
}

// An icon file holding the pictures, every other one stored as a PNG when blandet is set.
inline QByteArray Ikonfil(const QList<QImage>& bilder, bool blandet = true)
{
    QList<QByteArray> poster;
    for (int i = 0; i < bilder.size(); ++i)
        poster.append(Post(bilder[i], blandet && i % 2 == 1));
    QByteArray fil;
    const auto le16 = [&fil](quint16 v) { fil.append(reinterpret_cast<const char*>(&v), 2); };
    const auto le32 = [&fil](quint32 v) { fil.append(reinterpret_cast<const char*>(&v), 4); };
    le16(0);
    le16(1);
    le16(quint16(bilder.size()));
    quint32 sted = quint32(6 + 16 * bilder.size());
    for (int i = 0; i < bilder.size(); ++i) {
        const int w = bilder[i].width();
        fil.append(char(w >= 256 ? 0 : w));
        fil.append(char(w >= 256 ? 0 : bilder[i].height()));
        fil.append('\0');
        fil.append('\0');
        le16(1);
        le16(32);
        le32(quint32(poster[i].size()));
        le32(sted);
        sted += quint32(poster[i].size());
    }
    for (const QByteArray& post : poster)
        fil.append(post);
    return fil;
}

} // namespace ikon_test
