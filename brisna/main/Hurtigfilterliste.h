#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace brisna {

// A saved quick filter: its name, which is its key, and its pattern, whose parts are
// separated by ";".
struct Hurtigfilter {
    QString Navn;
    QString Filter;
};

// The saved quick filters of the main window (lvwFilter), in the order the window keeps
// them. Names are unique without regard to case.
class Hurtigfilterliste {
public:
    int Antall() const { return int(rader_.size()); }
    const Hurtigfilter& Rad(int i) const { return rader_.at(i); }
    const QList<Hurtigfilter>& Rader() const { return rader_; }

    // The index of the filter of that name (the whole name, case ignored); -1 when none.
    int FinnNavn(const QString& sNavn) const;
    // The index of the first filter whose pattern is the text (case ignored); -1 when none.
    int FinnFilter(const QString& sFilter) const;

    // Adds the filter at the end; false when a filter of that name is there already.
    bool LeggTil(const QString& sNavn, const QString& sFilter);
    void SettNavn(int i, const QString& sNavn) { rader_[i].Navn = sNavn; }
    void SettFilter(int i, const QString& sFilter) { rader_[i].Filter = sFilter; }
    void Fjern(int i) { rader_.removeAt(i); }
    void Tom() { rader_.clear(); }
    // Ascending by name, case ignored.
    void Sorter();

private:
    QList<Hurtigfilter> rader_;
};

// The single patterns of a filter text: each part between ";" as it stands when it holds
// a "*", else "*" + part + "*", so that a plain word finds every name holding it. An
// empty text gives none.
QStringList SplittFilter(const QString& sTekst);

} // namespace brisna
