#include "platform/image/IconPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace platform {

namespace {

// The directory's header: reserved 0, type 1 (icon) or 2 (cursor), the number of entries;
// each entry of 16 bytes ends in the picture's length and its offset in the file.
constexpr qsizetype HeaderLength = 6;
constexpr qsizetype EntryLength = 16;
constexpr qsizetype OffsetInEntry = 12;

} // namespace

QImage ReadIconPicture(const QByteArray& file, int index)
{
    if (file.size() < HeaderLength || index < 0)
        return {};
    const auto word = [&file](qsizetype at) { return qFromLittleEndian<quint16>(file.constData() + at); };
    const quint16 type = word(2);
    if (word(0) != 0 || (type != 1 && type != 2) || index >= word(4))
        return {};
    const qsizetype entry = HeaderLength + qsizetype(index) * EntryLength;
    if (entry + EntryLength > file.size())
        return {};
    if (qFromLittleEndian<quint32>(file.constData() + entry + OffsetInEntry) >= quint64(file.size()))
        return {};
    // A cursor is an icon file with another type word: Qt reads it as an icon.
    QByteArray asIcon = file;
    asIcon[2] = 1;
    QBuffer buffer(&asIcon);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    if (!reader.jumpToImage(index))
        return {};
    return reader.read();
}

} // namespace platform
