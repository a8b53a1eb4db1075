#pragma once

#include <QString>
#include <QStringList>

namespace brisna {

// The documents last opened from a list, newest first, as full paths: at most 21, kept in
// "SistAktiveFiler.txt" of the data folder, one quoted path a line.
class SisteDokumentliste {
public:
    static constexpr int Maks = 21;

    bool isEmpty() const { return stier_.isEmpty(); }
    qsizetype size() const { return stier_.size(); }
    void clear() { stier_.clear(); }
    QStringList::const_iterator begin() const { return stier_.cbegin(); }
    QStringList::const_iterator end() const { return stier_.cend(); }
    const QStringList& Stier() const { return stier_; }

    // The document was opened: a full list loses its oldest entry, entries whose file is
    // gone are dropped, and the path comes first (once).
    void LeggTil(const QString& sSti);
    // Appends the paths of the file, each once; a missing or broken file adds what it
    // could read.
    void Les(const QString& sFil);
    // Writes the list whole and returns the paths the file cannot carry (a double quote,
    // a line break, a name that is not UTF-8), which are left out. Throws VbError when the
    // file cannot be written; the old one then stays.
    QStringList Lagre(const QString& sFil) const;

private:
    QStringList stier_;
};

} // namespace brisna
