#pragma once

#include "common/Favorittfil.h"
#include "platform/text/Feillogg.h"

#include <QList>
#include <QString>

class QFontMetrics;
class QWidget;

namespace common {

// The favourite-folder menu of the small folder pickers (Sikra's folder picker and Ulvar's
// extract dialog) and of Brisna's own windows, over the records of Brisna's favourites
// file (Favorittfil.h): only its favourite folders are offered.

// One favourite folder offered by the menu.
struct Favoritt {
    QString gruppe;
    QString sti;
    QString navn; // the display name Brisna shows
};

// How one program reads the file: where it lies, and how failures are told.
struct FavorittOppsett {
    QString fil;                     // full path of the favourites file
    QString tittel;                  // the program's title, on the box that says no favourites exist yet
    QString modul;                   // the window named in the error log
    bool loggManglendeMappe = false; // a missing folder of the file: logged (Sikra) or passed over (Ulvar)
    platform::Feillogg logg;
    // The box shown when the file is missing, and the routine named in the error log.
    QString ingenFavoritter =
        QStringLiteral("Det er ikke opprettet noen favorittmapper ennå, dette gjøres i Brisna.");
    QString prosedyre = QStringLiteral("General_FavoritterLes");
};

// The favourite folders that exist, ordered by group (without regard to case); the folders
// of one group keep the file's order. A missing file tells the user that no favourites exist
// yet (a box titled with the program's title) and gives none; a damaged end of the file keeps
// what was read before it; other failures go to the program's error log.
QList<Favoritt> FavoritterLes(const FavorittOppsett& oppsett, QWidget* eier = nullptr);

// One entry of the pop-up menu.
struct FavorittMenyPost {
    enum class Slag {
        Gruppe, // a disabled heading with the group's name
        Mappe,  // a folder: choosing it sends the picker's tree to `sti`
        Skille, // a separator between two groups
    };
    Slag slag;
    QString tekst;
    QString sti;
};

// The menu's entries: each group's heading followed by its folders, a separator between
// groups. A folder entry shows four blanks and its display name's last part, or, when the
// menu was opened with the right button, its path shortened to 500 pixels.
QList<FavorittMenyPost> FavorittMenyPoster(const QList<Favoritt>& favoritter, Qt::MouseButton knapp,
                                           const QFontMetrics& metrics);

} // namespace common
