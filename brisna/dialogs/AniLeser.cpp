/*
 * Takes the images out of an animated cursor by walking RIFF chunks at two levels with the same
 * routine: LesBiter first splits the file body, then the content of each "fram" list. Faulty chunk
 * structure at either level gives an empty result.
 */
#include "brisna/dialogs/AniLeser.h"

#include "platform/files/NativeFiles.h"
#include "platform/image/IconPicture.h"
#include "platform/text/VbError.h"

#include <QtEndian>

namespace brisna {

namespace {

// One chunk: its four-character id and its data, without the length field and padding.
struct Bit {
    QByteArray id;
    QByteArray data;
};

// The chunks in `data` from `start`, each padded to an even length; nothing when one runs
// past the end.
std::optional<QList<Bit>> LesBiter(const QByteArray& data, qsizetype start)
{
    QList<Bit> biter;
    qsizetype plass = start;
    while (plass + 8 <= data.size()) {
        const quint32 lengde = qFromLittleEndian<quint32>(data.constData() + plass + 4);
        // The length is compared with what remains, so a huge value cannot overflow a sum.
        if (lengde > quint32(data.size() - plass - 8))
            return std::nullopt;
        biter.append({data.mid(plass, 4), data.mid(plass + 8, qsizetype(lengde))});
        // A chunk of length 5 takes 8 + 5 + 1 = 14 bytes.
        plass += 8 + qsizetype(lengde) + (lengde & 1);
    }
    return biter;
}

} // namespace

QList<QImage> LesAniBilder(const QByteArray& innhold)
{
    if (innhold.size() < 12 || !innhold.startsWith("RIFF") || innhold.mid(8, 4) != "ACON")
        return {};
    // The stated length leaves out the first 8 bytes; anything after it is ignored.
    const qsizetype riffLengde = qFromLittleEndian<quint32>(innhold.constData() + 4);
    const std::optional<QList<Bit>> biter =
        LesBiter(innhold.left(std::min(innhold.size(), riffLengde + 8)), 12);
    if (!biter)
        return {};
    QList<QImage> bilder;
    for (const Bit& bit : *biter) {
        if (bit.id != "LIST" || !bit.data.startsWith("fram"))
            continue;
        // Starts after the four letters "fram".
        const std::optional<QList<Bit>> rammer = LesBiter(bit.data, 4);
        if (!rammer)
            return {};
        for (const Bit& ramme : *rammer) {
            if (ramme.id != "icon")
                continue;
            const QImage bilde = platform::ReadIconPicture(ramme.data);
            if (!bilde.isNull())
                bilder.append(bilde);
        }
    }
    return bilder;
}

QList<QImage> LesAniFil(const QString& sFil)
{
    try {
        return LesAniBilder(platform::ReadWholeFile(sFil));
    } catch (const platform::VbError&) {
        return {};
    }
}

} // namespace brisna
