/*
 * Packs each scanned file into a small fixed-size record and unpacks it on request. leggTil puts
 * folder paths, volume numbers and name bytes in shared tables and keeps only their positions in
 * the record; the readers join them again into names, paths and whole FunnetFil values. Records
 * are only appended, so a file's index stays valid as the list grows.
 */
#include "sikra/Funnliste.h"

#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <limits>

namespace sikra {

FilIdentitet IdentitetAv(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

void Funnliste::leggTil(const QString& mappe, QByteArrayView byte, const struct stat& status, int attributter)
{
    // Four thousand million bytes of names are more files than memory holds.
    if (navn_.size() + byte.size() > qsizetype(std::numeric_limits<quint32>::max()))
        throw platform::VbError(7);
    // Only the last folder is compared, so a folder's files must come in one run: A, A, B gives
    // folders 0, 0, 1, but A, B, A would list A twice.
    if (mapper_.isEmpty() || mapper_.constLast() != mappe)
        mapper_.append(mappe);
    const FilIdentitet identitet = IdentitetAv(status);
    qsizetype enhet = enheter_.indexOf(identitet.enhet);
    if (enhet < 0) {
        enhet = enheter_.size();
        enheter_.append(identitet.enhet);
    }
    Fil fil;
    fil.mappe = quint32(mapper_.size() - 1);
    fil.navnStart = quint32(navn_.size());
    fil.navnLengde = quint16(byte.size());
    fil.attributter = quint8(attributter);
    fil.lenke = S_ISLNK(status.st_mode);
    fil.enhet = quint32(enhet);
    fil.storrelse = identitet.storrelse;
    fil.endretNs = identitet.endretNs;
    fil.inode = identitet.inode;
    navn_ += byte;
    filer_.append(fil);
}

QString Funnliste::navn(qsizetype i) const
{
    return platform::DecodeFileName(navnBytes(i));
}

QByteArray Funnliste::navnBytes(qsizetype i) const
{
    const Fil& fil = filer_.at(i);
    return QByteArray(navn_.constData() + fil.navnStart, fil.navnLengde);
}

QString Funnliste::sti(qsizetype i) const
{
    return mappe(i) + navn(i);
}

// Rounds down instead of toward zero: -1 ns becomes -(1000000 / 1000000) = -1 ms, where a plain
// division would give 0.
qint64 Funnliste::endretMs(qsizetype i) const
{
    const qint64 ns = filer_.at(i).endretNs;
    // Times before 1970 count down to the millisecond below, as the seconds do.
    return ns >= 0 ? ns / 1000000 : -((-ns + 999999) / 1000000);
}

FunnetFil Funnliste::at(qsizetype i) const
{
    const Fil& fil = filer_.at(i);
    FunnetFil funnet;
    funnet.sti = sti(i);
    funnet.storrelse = fil.storrelse;
    funnet.endretMs = endretMs(i);
    funnet.attributter = fil.attributter;
    funnet.identitet = {enheter_.at(fil.enhet), fil.inode, fil.storrelse, fil.endretNs};
    funnet.lenke = fil.lenke;
    return funnet;
}

} // namespace sikra
