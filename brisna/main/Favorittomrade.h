#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QTimer>

class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QTreeWidgetItem;
class zqProgress;
class zqShadeBox;
class zqTButton;
class zqTreeView;

namespace common {
struct FavorittOppsett;
struct FavorittPost;
} // namespace common

namespace brisna {

class iHovedmenyer;
class iHovedvindu;

// The favourites: named groups of favourite folders, kept in the favourites file and shown
// in the favourites tree (tvw1) at the top of the left pane, with the quick-menu button
// (zqbFavoritt) in the pane's header. Reading and writing the file, the favourites menu of
// the main window and of the windows that borrow it, adding and renaming favourites,
// dragging them between groups, dropping folders and files on the tree, and opening
// favourites in tabs. A QObject so that the tree's signals stop reaching it once it is gone.
class Favorittomrade : public QObject {
public:
    // What the favourites need of the main window beyond iHovedvindu.
    struct iVert {
        // The help page at the part that explains the panel.
        virtual void mnuMusehjelpHva_Click(const QWidget* panel) = 0;
        // The tab strip, off while a favourite's folder is being listed.
        virtual zqShadeBox* shbFane1() = 0;
        // The progress bar that follows a group's folders opening in tabs.
        virtual zqProgress* pgrFane() = 0;

    protected:
        ~iVert() = default;
    };

    // Builds the tree in the left pane (shbTreeBox) and the button in its header (shbFavoritt).
    Favorittomrade(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert, zqShadeBox* shbTreeBox,
                   zqShadeBox* shbFavoritt);

    // Connects the tree's menu items and the favourites menu, once the window's menus are made.
    void KobleFavoritter();

    zqTreeView* tvw1() const { return tvw1_; }
    zqTButton* zqbFavoritt() const { return zqbFavoritt_; }

    void FavoritterLes();
    // Reads them again, the open branches and the current node kept where they stood.
    void FavoritterLesIgjen();
    // Adds a favourite to the selected group (to the top level when no group is selected);
    // bLagre -1 saves the file at once. -1 when it was added, 0 when it was refused.
    qint16 FavorittLeggTil(const QString& sNavn, const QString& sSti, qint16 bLagre);
    void FavoritterLagre();
    // Greys the favourites whose folder is gone, and ungreys those that are back.
    void FavoritterSjekk();
    // Closes every group but the one of the selection.
    void FavorittTreKollaps();
    // The favourites menu of the main window or of a window that borrows it (iHovedvindu).
    void FavoritterMeny(QWidget* frm, int Button);
    void mnuFavTreNyFane_Click();

private:
    QWidget* Eier() const;
    void KobleTre();
    void FavoritterSorterFil(const QList<common::FavorittPost>& poster);
    common::FavorittOppsett FavorittMenyOppsett() const;
    QTreeWidgetItem* FavorittGruppeNy(const QString& sNavn);
    QTreeWidgetItem* FavorittNodeNy(QTreeWidgetItem* gruppe, const QString& sNavn, const QString& sSti);
    void FavorittFraFil(const common::FavorittPost& post);
    void FavorittMerk(QTreeWidgetItem* node, bool bFinnes);
    void FavorittBilde(QTreeWidgetItem* node, const QString& sBilde);
    bool FavorittGruppeFinnes(const QString& sNavn) const;
    bool FavorittKanLagres(const QString& sNavn, const QString& sSti);
    void tvw1_AfterLabelEdit(const QString& sNokkel, const QString& NewString);
    void tvw1_OLEStartDrag();
    void tvw1_OLEDragOver(QDragMoveEvent* event, int State);
    void tvw1_OLEDragDrop(QDropEvent* event);
    void FavorittFlytt(QTreeWidgetItem* dratt, QTreeWidgetItem* mal);
    void FavorittSlipp(const QStringList& stier, QTreeWidgetItem* mal, bool bFlytt);
    void tvw1_MouseDown(QMouseEvent* event, QTreeWidgetItem* node);
    void tvw1_MouseMove(QMouseEvent* event);
    void tvw1_MouseUp(QMouseEvent* event);
    void tvw1_NodeClick(QTreeWidgetItem* Node);
    void tvw1_KeyDown(QKeyEvent* event, bool* handled);
    void tvw1_KeyUp(QKeyEvent* event);
    void zqbFavoritt_MouseUp(int Button);
    void mnuFavDrop_Click(const QString& sSti);
    void mnuFavTreEndre_Click();
    void mnuFavTreSti_Click();
    void mnuFavTreNyGruppe_Click();
    void mnuFavTreSlett_Click();
    void tmrNodeExpand_Timer();
    void tmrDragScroll_Timer();

    iHovedvindu& hoved_;
    iHovedmenyer& menyer_;
    iVert& vert_;
    zqShadeBox* shbTreeBox_;
    zqShadeBox* shbFavoritt_;
    zqTreeView* tvw1_ = nullptr;
    zqTButton* zqbFavoritt_ = nullptr;
    // The favourites tree's pictures: "favoritt", "favorittsted", "favorittsteddis".
    QHash<QString, QPixmap> imlDiverse16_;
    QTimer tmrNodeExpand;
    QTimer tmrDragScroll;
    // The button of the last press on the favourites tree, the node under it, and the
    // selection before it (a right press selects nothing new).
    int FavorittKnapp = 0;
    QString FavorittDraNode;
    QString FavorittForrigeValgt;
    QString SistOverNode;
    int DraRullRetning = 0;
    int NyFavorittTeller = 0;
};

} // namespace brisna
