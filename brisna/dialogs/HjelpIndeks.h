#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The help's word index and full-text search. Both work on the plain text of the pages, in
// which every character, picture and paragraph end counts one position, as in the help
// window's page; so a position found here selects the same text there.
namespace brisna {

// Find options, added together: whole words only, and letter case as written.
enum HjelpFinnValg : int { HeleOrd = 2, SkillStoreSma = 4 };

// One index entry: the page's file name, the index words, and the mark ("{12}") that is
// the entry's key and is found in the page to show the entry.
struct HjelpMerke {
    QString side;
    QString ord;
    QString merke;
};

// One place where a search text occurs: the page's file name, the snippet shown in the
// result tree, and the position of the occurrence in the page's plain text.
struct HjelpTreff {
    QString side;
    QString utdrag;
    qint64 posisjon = 0;
};

// The help pages: "*.rtf" in the help folder without hidden ones, sorted by name.
QStringList HjelpSider(const QString& hlpMappe);
// The plain text of a page. Throws VbError when the page cannot be read.
QString HjelpSideTekst(const QString& sti);

// "HelpIndex.txt" and "SeekResult.txt", in the data folder (the program folder is read-only).
QString HjelpIndeksFil();
QString SokeResultatFil();

// The first occurrence of `sok` at or after `fra`, -1 when there is none. Without
// SkillStoreSma letter case is ignored; with HeleOrd the occurrence must not have a letter,
// digit or "_" right before or after it.
qint64 FinnTekst(const QString& tekst, const QString& sok, qint64 fra, int valg);

// The title between the page's first "#" (within its first 50 characters) and the next "#"
// (within its first 100); empty when either is missing.
QString FinnSideTittel(const QString& tekst);

// The index marks of one page's text, in text order.
QList<HjelpMerke> SideMerker(const QString& side, const QString& tekst);

// Rebuilds "HelpIndex.txt" when it is missing or a page is newer than it. True when it was
// rebuilt. Marks the file cannot hold (words with a double quote or a line break) are left
// out and returned in `utelatt`. A rebuild that fails writes nothing, so the next load
// tries again.
bool LagHjelpIndeks(const QString& hlpMappe, QList<HjelpMerke>* utelatt = nullptr);
// The records of "HelpIndex.txt"; none when it is missing. Throws VbError on a damaged file.
QList<HjelpMerke> LesHjelpIndeks();

// The occurrences of `sok` in one page's text with their snippets.
QList<HjelpTreff> SokISide(const QString& side, const QString& tekst, const QString& sok, int valg);
// Searches every page and writes "SeekResult.txt" anew, with the occurrences found before
// a page failed to read. False when the search text cannot be stored in the file (it holds
// a double quote or a line break): nothing is then written. Pages whose names the file
// cannot hold (bytes that are not UTF-8) are left out and returned in `utelatt`.
bool SokIHjelp(const QString& hlpMappe, const QString& sok, int valg, QStringList* utelatt = nullptr);
// The records of "SeekResult.txt"; none when it is missing. Throws VbError on a damaged file.
QList<HjelpTreff> LesSokeResultat();

} // namespace brisna
