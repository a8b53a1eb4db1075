/*
 * Keeps named patterns in a list where lookups are linear scans ignoring case, and splits a filter
 * text into wildcard patterns. LeggTil relies on FinnNavn to refuse a duplicate and only appends,
 * so Sorter has to run after it to restore the order.
 */
#include "brisna/main/Hurtigfilterliste.h"

#include <algorithm>

namespace brisna {

int Hurtigfilterliste::FinnNavn(const QString& sNavn) const
{
    for (int i = 0; i < Antall(); ++i)
        if (rader_[i].Navn.compare(sNavn, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Hurtigfilterliste::FinnFilter(const QString& sFilter) const
{
    for (int i = 0; i < Antall(); ++i)
        if (rader_[i].Filter.compare(sFilter, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Hurtigfilterliste::LeggTil(const QString& sNavn, const QString& sFilter)
{
    if (FinnNavn(sNavn) != -1)
        return false;
    rader_.append({sNavn, sFilter});
    return true;
}

void Hurtigfilterliste::Sorter()
{
    std::stable_sort(rader_.begin(), rader_.end(), [](const Hurtigfilter& a, const Hurtigfilter& b) {
        return a.Navn.compare(b.Navn, Qt::CaseInsensitive) < 0;
    });
}

QStringList SplittFilter(const QString& sTekst)
{
    QStringList monstre;
    if (sTekst.isEmpty())
        return monstre;
    // "abc;*.txt" gives "*abc*" and "*.txt"; an empty part, as after a trailing ";", becomes "**".
    for (const QString& del : sTekst.split(u';'))
        monstre.append(del.contains(u'*') ? del : u'*' + del + u'*');
    return monstre;
}

} // namespace brisna
