#include "sikra/Funnliste.h"

namespace sikra {

FilIdentitet IdentitetAv(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

void Funnliste::leggTil(const QString& mappe, QStringView navn, const struct stat& status, int attributter)
{
    if (mapper_.isEmpty() || mapper_.constLast() != mappe)
        mapper_.append(mappe);
    Fil fil;
    fil.mappe = quint32(mapper_.size() - 1);
    fil.navnStart = navn_.size();
    fil.navnLengde = quint16(navn.size());
    fil.attributter = quint8(attributter);
    fil.lenke = S_ISLNK(status.st_mode);
    const FilIdentitet identitet = IdentitetAv(status);
    fil.storrelse = identitet.storrelse;
    fil.endretNs = identitet.endretNs;
    fil.inode = identitet.inode;
    fil.enhet = identitet.enhet;
    navn_ += navn;
    filer_.append(fil);
}

QStringView Funnliste::navn(qsizetype i) const
{
    const Fil& fil = filer_.at(i);
    return QStringView(navn_).mid(fil.navnStart, fil.navnLengde);
}

QString Funnliste::sti(qsizetype i) const
{
    const QString& mappe = this->mappe(i);
    const QStringView navn = this->navn(i);
    QString sti;
    sti.reserve(mappe.size() + navn.size());
    return sti.append(mappe).append(navn);
}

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
    funnet.identitet = {fil.enhet, fil.inode, fil.storrelse, fil.endretNs};
    funnet.lenke = fil.lenke;
    return funnet;
}

} // namespace sikra
