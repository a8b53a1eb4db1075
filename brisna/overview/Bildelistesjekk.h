#pragma once

#include <QList>
#include <QStringList>

// The comparisons of image paths with the entries of image lists, on whole entries: a path is
// in a list when an entry is that very path (platform::PathKey), never when it is only the
// beginning or the end of an entry.
namespace brisna::bildelistesjekk {

// The images of kandidater that every one of the lists holds, in their order, with only the
// first of equal paths kept.
QStringList KryssSjekk(const QStringList& kandidater, const QList<QStringList>& lister);

// The images of bilder that the list holds, in their order.
QStringList Funnet(const QStringList& bilder, const QStringList& liste);

// True when the list holds the path.
bool Inneholder(const QStringList& liste, const QString& sSti);
// Takes the first entry that is the path out of the list; false when there was none.
bool FjernForste(QStringList& liste, const QString& sSti);

} // namespace brisna::bildelistesjekk
