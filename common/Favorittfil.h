#pragma once

#include <QList>
#include <QString>

namespace common {

// Brisna's favourites file, "Favorittmapper.zot" in the data folder: one record a line of
// four quoted fields, type, group, name and path. A group is a record of type "1" with an
// empty name and path; a favourite folder one of type "2", its group empty at the top
// level. Brisna reads and writes it; the small folder pickers of Sikra and Ulvar read it.

inline const QString FavorittGruppepost = QStringLiteral("1");
inline const QString FavorittMappepost = QStringLiteral("2");

struct FavorittPost {
    QString type;
    QString gruppe;
    QString navn;
    QString sti;

    bool operator==(const FavorittPost&) const = default;
};

// Brisna's favourites file in the data folder.
QString Favorittfil();

// Every record, in the file's order. A last record short of fields ends the reading and
// keeps what came before it. Throws VbError: 53 when the file is missing, 76 when its
// folder is, the system's number for other failures.
QList<FavorittPost> FavorittfilLes(const QString& fil);

// Puts the records in the file's order: ascending by the whole record line, letter case
// aside, so the groups come first by name, then the folders by group, name and path.
void FavorittfilSorter(QList<FavorittPost>& poster);

// Writes the records in the file's order, the whole file at once: a failed write leaves
// the old file. A record holding what the format cannot carry (a double quote, a line
// break, a path whose bytes are not UTF-8) is left out and returned, so the caller can
// tell the user. Throws VbError when the file cannot be written.
QList<FavorittPost> FavorittfilSkriv(const QString& fil, QList<FavorittPost> poster);

} // namespace common
