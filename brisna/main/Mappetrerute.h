#pragma once

#include <QObject>
#include <QString>

class QMimeData;
class zqCheckBox;
class zqShadeBox;
class zqTButton;
class zqTree;

namespace brisna {

class iHovedmenyer;
class iHovedvindu;

// The folder-tree pane in the lower left: the folder tree (zqTree1) under its header
// (shbKatTre), which names the drive column and the tree and holds the new-folder and
// go-to-folder buttons. The tree's keys, clicks and renames, its context menu, and folders
// dragged out of the tree and files dropped into it. Its change of folder is the
// navigation's, its change of volume the window's.
class Mappetrerute : public QObject {
public:
    // What the pane needs of the main window besides iHovedvindu and its menus.
    struct iVert {
        // The head of tab i (null past the last).
        virtual zqCheckBox* chkFaneA(int i) const = 0;
        // A folder's path in the path bar.
        virtual void VisMappesti(const QString& sti) = 0;
        // The folder in the desktop's file manager, and the folder's action menu at the pointer.
        virtual void Filbehandler(const QString& sti) = 0;
        virtual void Handlingsmeny(const QString& sti) = 0;
        // The Edit menu's commands by index (0 cut, 1 copy, 2 paste, 4 copy to, 5 move to), the
        // File menu's delete, rename and properties, and the View menu's refresh.
        virtual void mnuRedigerDrop_Click(int Index) = 0;
        virtual void mnuFilSlett_Click() = 0;
        virtual void mnuFilEndre_Click() = 0;
        virtual void mnuFilEgenskaper_Click() = 0;
        virtual void mnuVisOppdater_Click() = 0;
        // The lists show the subfolders too.
        virtual void VisUndermapper() = 0;
        // The drive splitter's left edge in the left pane, in pixels: the tree's column starts there.
        virtual int DriveSplitter() const = 0;

    protected:
        ~iVert() = default;
    };

    // The window's controls the pane stands among.
    struct Ruter {
        zqShadeBox* shbTreeBox = nullptr;
        // The drive column beside the tree, whose heading the header draws over it.
        QWidget* shbDrive = nullptr;
        QWidget* picDrive = nullptr;
        // The toolbar's zip button, enabled with the tree's zip item.
        zqTButton* zqbZip = nullptr;
    };

    // Builds the header with its buttons and the tree in the left pane; KobleKatTre and
    // KobleKatMeny connect them once the window's menus exist.
    Mappetrerute(const Ruter& ruter, iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert);
    ~Mappetrerute() override;

    void KobleKatTre();
    void KobleKatMeny();

    zqTree* zqTree1() const { return zqTree1_; }
    zqShadeBox* shbKatTre() const { return shbKatTre_; }
    zqTButton* zqbGoto() const { return zqbGoto_; }
    zqTButton* zqbKatalog() const { return zqbKatalog_; }

    void zqbKatalog_Click();
    void zqTree1_MouseUp(int Button, int Shift, float x, float y);
    void zqTree1_KeyUp(int KeyCode, int Shift);
    void mnuKatTerminal_Click();
    void mnuKatZip_Click();
    // "Disker" over the drive column and "Mappetre" over the tree, the buttons at the right end.
    void shbKatTre_Resize();

    // Its widgets in the colours of the current theme.
    void Tema();

private:
    void mnuKat_Click();
    void zqTree1_KeyDown(int& KeyCode, int Shift);
    void zqTree1_NodeClick();
    void zqTree1_AfterLabelEdit(qint16& Cancel, QString& NewString);
    void zqTree1_OLEStartDrag(QMimeData* Data, qint32& AllowedEffects);
    void zqTree1_OLESetData(QMimeData* Data, qint16& DataFormat);
    void zqTree1_OLEDragDrop(const QMimeData* Data, qint32& Effect, int Shift);

    Ruter ruter_;
    iHovedvindu& hoved_;
    iHovedmenyer& menyer_;
    iVert& vert_;

    zqShadeBox* shbKatTre_ = nullptr;
    zqTButton* zqbKatalog_ = nullptr;
    zqTButton* zqbGoto_ = nullptr;
    zqTree* zqTree1_ = nullptr;
    // The tree's folder at the last mouse press: a right click that did not move it may zip it.
    QString MusNedSti;
};

} // namespace brisna
