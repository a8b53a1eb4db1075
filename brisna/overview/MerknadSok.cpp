/*
 * Decides which image notes fit a search text and keeps earlier search texts in the settings under
 * numbered keys. MerknadSokTreff puts each note through MerknadTreff, which either looks for the
 * text as one piece or lets OrdTeller judge its comma-separated words by the characters around
 * them. The history lives only in the settings, and its keys must run from 1 without gaps to be
 * read to the end.
 */
#include "brisna/overview/MerknadSok.h"

#include "brisna/core/BrisnaInnstillinger.h"

#include <algorithm>

namespace brisna {

namespace {

const QString EtterOrd = QStringLiteral(" .,;:!-_?/");

// The character at a place of the note; empty before its start and past its end.
QString TegnVed(const QString& sMerknad, qsizetype i)
{
    return i >= 0 && i < sMerknad.size() ? QString(sMerknad[i]) : QString();
}

// Whether the characters before and after a word's place make it a whole word.
bool HeltOrd(const QString& for_, const QString& etter)
{
    // In "min sol." the word "sol" has a blank before it and "." after it, so it counts; in
    // "solen" the "e" after it fails.
    if (for_.isEmpty() || for_ == u' ')
        return etter.isEmpty() || EtterOrd.contains(etter);
    if (for_ == u'(')
        return etter == u')';
    if (for_ == u'-')
        return etter == u' ';
    return false;
}

bool OrdTeller(const QString& sMerknad, const QString& sOrd)
{
    const qsizetype plass = sMerknad.indexOf(sOrd, 0, Qt::CaseInsensitive);
    return plass >= 0 && HeltOrd(TegnVed(sMerknad, plass - 1), TegnVed(sMerknad, plass + sOrd.size()));
}

} // namespace

bool MerknadTreff(const QString& sMerknad, const QString& sSok, bool bDelAvOrd, bool bAlleOrd)
{
    if (bDelAvOrd)
        return sSok == VisAlleMerknader || sMerknad.contains(sSok, Qt::CaseInsensitive);
    const QStringList ord = sSok.split(u',');
    const auto teller = [&sMerknad](const QString& o) { return OrdTeller(sMerknad, o); };
    return bAlleOrd ? std::all_of(ord.begin(), ord.end(), teller)
                    : std::any_of(ord.begin(), ord.end(), teller);
}

QList<qsizetype> MerknadSokTreff(const Bildemerknader& merknader, const QString& sSok, bool bDelAvOrd,
                                 bool bAlleOrd)
{
    QList<qsizetype> treff;
    for (qsizetype i = 0; i < merknader.size(); ++i)
        if (MerknadTreff(merknader[i].Merknad, sSok, bDelAvOrd, bAlleOrd))
            treff.append(i);
    return treff;
}

QStringList MerknadSokHistorikk()
{
    QStringList tekster;
    for (int n = 1;; ++n) {
        const QString tekst = Les(innstilling::MerknadSok(n));
        if (tekst.isEmpty())
            return tekster;
        tekster.append(tekst);
    }
}

bool MerknadSokLagre(const QString& sTekst, const QStringList& kjente, int iNesteNokkel)
{
    if (sTekst.isEmpty() || kjente.contains(sTekst, Qt::CaseInsensitive))
        return false;
    // The caller must pass the number after the last stored text, 4 when three are stored; a
    // higher one leaves a gap at which MerknadSokHistorikk stops.
    Lagre(innstilling::MerknadSok(iNesteNokkel), sTekst);
    return true;
}

void MerknadSokTom(int iAntall)
{
    for (int n = 1; n <= iAntall; ++n)
        Slett(innstilling::MerknadSok(n));
}

} // namespace brisna
