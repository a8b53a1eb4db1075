#pragma once

#include "brisna/overview/Bildemerknad.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace brisna {

// The first entry of the search history: it finds every note and is never stored.
inline const QString VisAlleMerknader = QStringLiteral("[ Vis alle bilder med merknad ]");

// Whether a note matches the search text, without regard to case.
// Part of words (bDelAvOrd): the whole text, commas included, stands somewhere in the note; the
// special entry matches every note.
// Whole words: the text is cut at every comma into words kept exactly as typed (blanks and
// empty words included). Only a word's first place in the note is tested, and it counts when
// the characters around it fit: at the start or after a blank, a blank, ".", ",", ";", ":",
// "!", "-", "_", "?", "/" or the end; after "(", a ")"; after "-", a blank. With bAlleOrd every
// word must count, else one is enough.
bool MerknadTreff(const QString& sMerknad, const QString& sSok, bool bDelAvOrd, bool bAlleOrd);
// The places of the matching notes, in table order.
QList<qsizetype> MerknadSokTreff(const Bildemerknader& merknader, const QString& sSok, bool bDelAvOrd,
                                 bool bAlleOrd);

// The stored search texts, oldest first: keys "1", "2", ... up to the first missing or empty one.
QStringList MerknadSokHistorikk();
// Stores the text under the next free key unless it is empty or equals one of the known
// entries without regard to case; true when it was stored.
bool MerknadSokLagre(const QString& sTekst, const QStringList& kjente, int iNesteNokkel);
// Deletes the keys "1" up to the number given.
void MerknadSokTom(int iAntall);

} // namespace brisna
