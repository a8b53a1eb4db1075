#include "brisna/overview/Bildelistesjekk.h"

#include "platform/files/Paths.h"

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

QStringList KryssSjekk(const QStringList& kandidater, const QList<QStringList>& lister)
{
    QList<QSet<QString>> mengder;
    mengder.reserve(lister.size());
    for (const QStringList& liste : lister)
        mengder.append(Nokler(liste));
    QStringList felles;
    QSet<QString> sett;
    for (const QString& sti : kandidater) {
        const QString nokkel = platform::PathKey(sti);
        if (sett.contains(nokkel))
            continue;
        const bool iAlle =
            std::all_of(mengder.cbegin(), mengder.cend(),
                        [&nokkel](const QSet<QString>& mengde) { return mengde.contains(nokkel); });
        if (iAlle) {
            sett.insert(nokkel);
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
