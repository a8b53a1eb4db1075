#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace brisna {

// The pictures of a thumbnail overview apart from the widgets that show them: the whole list
// the window pages through, the pictures of the page it shows, and the marked pictures. The
// cells only show what this holds; the commands change it and then redraw the cells.
class Oversiktbilder {
public:
    // The list entry and the caption of a picture that was deleted or moved away.
    static inline const QString Slettet = QStringLiteral("**** slettet/flyttet ****");

    // The whole list: paths, with Slettet where a picture went away.
    const QStringList& Liste() const { return liste_; }
    void SettListe(QStringList liste) { liste_ = std::move(liste); }
    void LeggTilListe(const QStringList& stier) { liste_ << stier; }

    // The page, picture by picture in cell order, from the entries of the list it is read from.
    void TomSide() { side_.clear(); }
    void LeggTilSide(const QString& sOppforing);
    // A page cut short: the pictures from the cell on leave it.
    void KortSide(int iFra);
    int Sideantall() const { return int(side_.size()); }
    // Page picture i's entry: its path, Slettet when it went away, "" beyond the page.
    QString SideSti(int i) const;
    QStringList SideFiler() const;
    bool ErBorte(int i) const { return PaSiden(i) && side_[size_t(i)].borte; }
    // A picture that answers the user: on the page, with a path, not gone.
    bool Virker(int i) const { return PaSiden(i) && !side_[size_t(i)].sti.isEmpty(); }
    // The caption: the file's name, or Slettet.
    QString Tittel(int i) const;
    // Marked, or held by the rubber band being drawn.
    bool VisesMerket(int i) const;
    // The note marker (0 to 6) the cell shows, -1 for none.
    int Merknadmarkor(int i) const { return PaSiden(i) ? side_[size_t(i)].merknad : -1; }
    void SettMerknadmarkor(int i, int iMarkor);

    // The marked paths in the order they were marked, over every page.
    const QStringList& Merkede() const { return merkede_; }
    bool Merket(const QString& sti) const { return merkede_.contains(sti); }
    // A path is marked once; marking it again changes nothing.
    void Merk(const QString& sti);
    void Avmerk(const QString& sti) { merkede_.removeAll(sti); }
    void FjernMerkene() { merkede_.clear(); }
    // Page picture i marked or unmarked as it shows now; true when it is marked after. A
    // picture that does not answer stays as it is.
    bool Veksle(int i);
    // Every picture of the page that answers and shows unmarked, in cell order.
    void MerkSiden();

    // The rubber band: a picture inside shows marked; one it leaves loses that and its mark;
    // when it is let go, no picture is held any more.
    void RammeInn(int i);
    void RammeUt(int i);
    void RammeSlipp();

    // Page picture i went away: its mark goes, and its entry at iPlass in the list (or, when
    // another picture stands there, every entry of its path) becomes Slettet.
    void Borte(int i, int iPlass);
    // The path went away: every picture of it on the page and in the list, and its mark. The
    // page pictures that went are returned.
    QList<int> Borte(const QString& sti);
    // Page picture i now bears the new name, as do its entry at iPlass in the list (or every
    // entry of the old path when another stands there) and its mark.
    void NyttNavn(int i, int iPlass, const QString& sGammel, const QString& sNy);

private:
    struct Bilde {
        QString sti;
        bool borte = false;
        bool iRamme = false;
        int merknad = -1;
    };

    bool PaSiden(int i) const { return i >= 0 && i < int(side_.size()); }
    void GjorBorte(Bilde& bilde);
    // The entry at iPlass when it is the path, else every entry of it, becomes sNy.
    void ByttIListen(int iPlass, const QString& sti, const QString& sNy);

    QStringList liste_;
    std::vector<Bilde> side_;
    QStringList merkede_;
};

} // namespace brisna
