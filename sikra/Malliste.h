#pragma once

#include "sikra/Backupmal.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace sikra {

// The template picker's fixed first entry: no template, the new-template state.
inline const QString NyMal = QStringLiteral("[ Ny mal ]");

// "BackupMal.txt" in the data folder: one template per line, seven fields. A new template is
// added as a line with its flags written as bare numbers; a rewrite quotes every field. Older
// files hold six fields per line, without Zip.
QString BackupMalFil();

// The backup templates in picker order: position 0 is NyMal, position k the k-th template.
//
// A file that does not read cleanly line by line is never written: it could only be written
// from what was read, and every template lost or shifted would go with it. The user is told,
// and the file stays as it is until it is mended by hand. Every write replaces the file in one
// step, so a failed save leaves the old file.
class Malliste {
public:
    enum class Utfall {
        Avbrutt,     // the user cancelled, or there was nothing to do
        Lagret,      // a new template was added; `posisjon` is its place after the reload
        Overskrevet, // the template at `posisjon` took the shown values
        Slettet,     // the template at `posisjon` was removed
        Feilet,      // nothing was stored; the user has been told
    };
    struct Resultat {
        Utfall utfall = Utfall::Avbrutt;
        int posisjon = -1;
    };

    // Reloads the templates from the file, sorted by name without regard to case. Six-field
    // lines get Zip off, and a file holding any is rewritten in seven fields at once. A
    // damaged file is told to the user; the templates of its clean lines are listed.
    void LesMal(QWidget* eier = nullptr);

    // The picker's entries: NyMal, then the templates' names.
    QStringList Valg() const;
    int Antall() const { return static_cast<int>(maler_.size()); }
    // The template at a picker position, 1 to Antall().
    const Backupmal& Mal(int posisjon) const { return maler_.at(posisjon - 1); }
    // The picker position of the template of that name (without regard to case); -1 when none.
    int Posisjon(const QString& navn) const;

    // The save dialogue for the shown values: asks for a name (the picker's text proposed),
    // then adds a new template or, when the name is listed, asks to overwrite that one, which
    // keeps its listed name.
    Resultat LagreMal(const Backupmal& vist, const QString& valgtTekst, QWidget* eier = nullptr);
    // Asks, then removes the template at the picker position.
    Resultat SlettMal(int posisjon, const QString& valgtTekst, QWidget* eier = nullptr);
    // The run's last-run text of the template at the picker position, stored in the file.
    // False (the user told) when it could not be stored; the list then keeps the old text.
    bool LagreSistKjort(int posisjon, const QString& tekst, const QString& prosedyre,
                        QWidget* eier = nullptr);

private:
    Resultat LagreNy(const Backupmal& mal, QWidget* eier);
    Resultat Overskriv(int posisjon, const Backupmal& vist, QWidget* eier);
    // Rewrites the whole file from the templates; true when stored.
    bool LagreMaler(const QList<Backupmal>& maler, const QString& prosedyre, QWidget* eier) const;
    void Sorter();

    QList<Backupmal> maler_;
};

// The picker position stored at the last close ("Tilpass", "BackupIndex"), lowered to the last
// of `antallValg` entries; -1 (nothing selected) when the stored value is negative.
int LesBackupIndex(int antallValg);
void LagreBackupIndex(int posisjon);

} // namespace sikra
