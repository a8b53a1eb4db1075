#pragma once

#include "common/Favorittmeny.h"

#include <QMenu>

namespace common {

// Fills a favourites menu with the entries: each folder's entry carries its path as its
// data, so the menu's owner knows from a chosen entry where to go.
void FavorittMenyFyll(QMenu& meny, const QList<FavorittMenyPost>& poster);

// The pop-up menu of favourite folders that a small folder picker opens from the
// favourites button on its header (Sikra's folder picker, Ulvar's extract dialog).
// Every opening reads the favourites anew; choosing a folder raises mnuFavDrop_Click
// with its path, and the picker sends its folder tree there.
class FavorittPopup : public QMenu {
    Q_OBJECT
public:
    // `picker` owns the menu: the boxes of the reading are shown over it, and the
    // shortened paths are measured with its font.
    FavorittPopup(FavorittOppsett oppsett, QWidget* picker);

    // Reads the favourites, builds the entries for the mouse button the favourites button
    // was released with, and shows the menu with its top-left corner at `plass` (in the
    // picker's coordinates). With no folder to offer nothing is shown.
    void FavoritterMeny(Qt::MouseButton knapp, const QPoint& plass);

signals:
    void mnuFavDrop_Click(const QString& sti);

private:
    FavorittOppsett oppsett_;
    QWidget* picker_;
};

} // namespace common
