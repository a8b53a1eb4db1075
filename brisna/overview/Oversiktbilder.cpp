/*
 * Keeps three collections in step: the whole list, the page on show and the marked paths. The page
 * is addressed by cell number, the marks by path, and the list by position with the path as
 * fallback, so a deletion or a new name has to be carried into each of them. A picture that went
 * away keeps its cell but loses its path, which is why Virker turns it down and the marking
 * methods pass it by.
 */
#include "brisna/overview/Oversiktbilder.h"

#include "brisna/core/modZQFunk.h"
#include "platform/files/PathCodec.h"

namespace brisna {

void Oversiktbilder::LeggTilSide(const QString& sOppforing)
{
    Bilde bilde;
    if (sOppforing == Slettet)
        bilde.borte = true;
    else
        bilde.sti = sOppforing;
    side_.push_back(bilde);
}

void Oversiktbilder::KortSide(int iFra)
{
    // Can only shorten: with five pictures, 3 keeps cells 0 to 2, while 5 or a negative number
    // changes nothing.
    if (iFra >= 0 && iFra < Sideantall())
        side_.resize(size_t(iFra));
}

QString Oversiktbilder::SideSti(int i) const
{
    if (!PaSiden(i))
        return {};
    return side_[size_t(i)].borte ? Slettet : side_[size_t(i)].sti;
}

QStringList Oversiktbilder::SideFiler() const
{
    QStringList filer;
    // Vanished pictures stay in as Slettet, so position in the result equals cell number.
    for (int i = 0; i < Sideantall(); ++i)
        filer << SideSti(i);
    return filer;
}

QString Oversiktbilder::Tittel(int i) const
{
    if (ErBorte(i))
        return Slettet;
    return PaSiden(i) ? platform::DisplayName(FinnFilnavn(side_[size_t(i)].sti)) : QString();
}

bool Oversiktbilder::VisesMerket(int i) const
{
    // Marks go by path, so two cells with the same path show marked together.
    return Virker(i) && (side_[size_t(i)].iRamme || Merket(side_[size_t(i)].sti));
}

void Oversiktbilder::SettMerknadmarkor(int i, int iMarkor)
{
    if (PaSiden(i))
        side_[size_t(i)].merknad = iMarkor;
}

void Oversiktbilder::Merk(const QString& sti)
{
    if (!sti.isEmpty() && sti != Slettet && !Merket(sti))
        merkede_.append(sti);
}

bool Oversiktbilder::Veksle(int i)
{
    if (!Virker(i))
        return false;
    Bilde& bilde = side_[size_t(i)];
    // A picture held only by the rubber band counts as marked here, so toggling it releases it
    // instead of adding a mark.
    if (VisesMerket(i)) {
        bilde.iRamme = false;
        Avmerk(bilde.sti);
        return false;
    }
    Merk(bilde.sti);
    return true;
}

void Oversiktbilder::MerkSiden()
{
    for (int i = 0; i < Sideantall(); ++i)
        if (Virker(i) && !VisesMerket(i))
            Merk(side_[size_t(i)].sti);
}

void Oversiktbilder::RammeInn(int i)
{
    if (Virker(i))
        side_[size_t(i)].iRamme = true;
}

void Oversiktbilder::RammeUt(int i)
{
    if (!VisesMerket(i))
        return;
    // A mark set before the band was drawn goes too, not just the hold.
    side_[size_t(i)].iRamme = false;
    Avmerk(side_[size_t(i)].sti);
}

void Oversiktbilder::RammeSlipp()
{
    // The marks are untouched: a picture that was held but never passed to Merk shows unmarked
    // from here on.
    for (Bilde& bilde : side_)
        bilde.iRamme = false;
}

void Oversiktbilder::GjorBorte(Bilde& bilde)
{
    // Resets the hold and the note marker along with the path.
    bilde = Bilde{};
    bilde.borte = true;
}

void Oversiktbilder::Borte(int i, int iPlass)
{
    if (!Virker(i))
        return;
    Bilde& bilde = side_[size_t(i)];
    // Copied first, since GjorBorte empties the path that the list still has to be searched for.
    const QString sti = bilde.sti;
    Avmerk(sti);
    GjorBorte(bilde);
    ByttIListen(iPlass, sti, Slettet);
}

QList<int> Oversiktbilder::Borte(const QString& sti)
{
    QList<int> borte;
    // An empty path would match the cells already gone, as their paths are empty.
    if (sti.isEmpty() || sti == Slettet)
        return borte;
    for (int i = 0; i < Sideantall(); ++i) {
        if (side_[size_t(i)].sti == sti) {
            GjorBorte(side_[size_t(i)]);
            borte << i;
        }
    }
    // Position -1 never matches a path, so every entry of it in the list is replaced.
    ByttIListen(-1, sti, Slettet);
    Avmerk(sti);
    return borte;
}

void Oversiktbilder::NyttNavn(int i, int iPlass, const QString& sGammel, const QString& sNy)
{
    if (!Virker(i))
        return;
    side_[size_t(i)].sti = sNy;
    ByttIListen(iPlass, sGammel, sNy);
    for (QString& merket : merkede_)
        if (merket == sGammel)
            merket = sNy;
    // Renaming in place keeps the marking order, but the new name may be marked already: a, b, c
    // with a renamed to c becomes c, b, c and then c, b.
    merkede_.removeDuplicates();
}

void Oversiktbilder::ByttIListen(int iPlass, const QString& sti, const QString& sNy)
{
    // value() gives an empty string outside the list, so a position out of range falls through to
    // the search. For a, b, a and the path a, position 2 changes the last entry alone, while
    // position 1 changes both.
    if (liste_.value(iPlass) == sti) {
        liste_[iPlass] = sNy;
        return;
    }
    for (QString& oppforing : liste_)
        if (oppforing == sti)
            oppforing = sNy;
}

} // namespace brisna
