#include "brisna/overview/Bildelistesjekk.h"

#include "platform/files/Paths.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace brisna::bildelistesjekk {

namespace {

QSet<QString> Nokler(const QStringList& liste)
{
    QSet<QString> nokler;
    nokler.reserve(liste.size());
    for (const QString& oppforing : liste)
        nokler.insert(platform::PathKey(oppforing));
    return nokler;
}

} // namespace

// One table for all the lists: each path of the first list with the number of lists, in their
// order, that hold it; a path kept is counted past the last list, so that it is kept once.
QStringList KryssSjekk(const QStringList& kandidater, const QList<QStringList>& lister)
{
    const qsizetype antall = lister.size();
    // Without lists, every candidate is in all of them.
    const QStringList& forste = antall > 0 ? lister.first() : kandidater;
    QHash<QString, qsizetype> holdes;
    holdes.reserve(forste.size());
    for (const QString& oppforing : forste)
        holdes.insert(platform::PathKey(oppforing), std::min<qsizetype>(antall, 1));
    for (qsizetype n = 1; n < antall; ++n) {
        for (const QString& oppforing : lister[n]) {
            const auto funnet = holdes.find(platform::PathKey(oppforing));
            if (funnet != holdes.end() && *funnet == n)
                *funnet = n + 1;
        }
    }
    QStringList felles;
    for (const QString& sti : kandidater) {
        const auto funnet = holdes.find(platform::PathKey(sti));
        if (funnet != holdes.end() && *funnet == antall) {
            *funnet = antall + 1;
            felles.append(sti);
        }
    }
    return felles;
}

QStringList Funnet(const QStringList& bilder, const QStringList& liste)
{
    const QSet<QString> nokler = Nokler(liste);
    QStringList funnet;
    for (const QString& sti : bilder)
        if (nokler.contains(platform::PathKey(sti)))
            funnet.append(sti);
    return funnet;
}

bool Inneholder(const QStringList& liste, const QString& sSti)
{
    const QString nokkel = platform::PathKey(sSti);
    return std::any_of(liste.cbegin(), liste.cend(), [&nokkel](const QString& oppforing) {
        return platform::PathKey(oppforing) == nokkel;
    });
}

bool FjernForste(QStringList& liste, const QString& sSti)
{
    const QString nokkel = platform::PathKey(sSti);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (platform::PathKey(liste[i]) == nokkel) {
            liste.removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace brisna::bildelistesjekk
