#pragma once

#include "brisna/core/Vinduer.h"

#include "platform/ui/WindowSubclass.h"

#include <QDialog>
#include <array>

class QMenu;
class QMimeData;
class zqFileList;
class zqShadeBox;
class zqShadeForm;
class zqTButton;
class zqTree;

namespace brisna {

// The copy and move dialog's opener: the window shown modeless over the main window with
// what the request hands over; a window hidden with Esc or minimized is shown again as it was
// left, with the new request.
Bestillingsapner<KopiBestilling> KopiApner();

// The copy and move dialog: the destination is picked in a folder tree (with the folder's
// files below it on request), and Start copies or moves the handed-over files or folder
// there through the shell's file operation. Files dropped on the tree or on the file list
// go there too. The window keeps its place and size; its last destination and whether it
// showed the files last for the program's run.
class frmKopi : public QDialog, private platform::iKrokla {
    Q_OBJECT
public:
    explicit frmKopi(iHovedvindu& hoved, QWidget* eier = nullptr);
    ~frmKopi() override;

    // What Start copies or moves, and the option the window presses when it is activated.
    void Bestill(const KopiBestilling& bestilling) { bestilling_ = bestilling; }
    // Presses the option that the request asks for, as the window does when it is activated.
    void Form_Activate();
    // Copies or moves into the tree's folder and releases the window.
    void Start();
    // True once the window was closed: it goes at the next turn of the event loop.
    bool Utlastet() const { return utlastet_; }

public slots:
    void done(int resultat) override;

protected:
    bool event(QEvent* hendelse) override;
    void keyPressEvent(QKeyEvent* hendelse) override;
    void resizeEvent(QResizeEvent* hendelse) override;

private:
    void LagKontroller();
    void LagVerktoylinje();
    void LagHode();
    void Form_Load();
    void Tema();
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;
    void Form_Resize();
    void VisStatus();
    void Oppdater();
    void zqbTopp_Click(int index);
    void VelgHandling(bool bFlytt);
    void VisFiler();
    void zqTree1_PathChange();
    void zqbKatalog_MouseUp(int index, int Button);
    void mnuFavDrop_Click(const QString& sti);
    void DraOver(int Shift);
    void zqTree1_OLEDragDrop(const QMimeData* Data, int Shift);
    void zqFileList1_OLEDragDrop(const QMimeData* Data);
    void EtterFlytting();
    void VisHjelpSide();
    void Form_Unload();

    iHovedvindu& hoved_;
    // Flytt follows the option the user presses.
    KopiBestilling bestilling_;
    platform::WindowSubclass krokla_{this, this, {platform::kroklamsg::WM_GETMINMAXINFO}};
    bool utlastet_ = false;

    zqShadeForm* bakgrunn_ = nullptr;
    zqShadeBox* shbTopp_ = nullptr;
    std::array<zqTButton*, 6> zqbTopp_{};
    zqShadeBox* shbTopp2_ = nullptr;
    std::array<zqTButton*, 2> zqbKatalog_{};
    zqTree* zqTree1_ = nullptr;
    zqFileList* zqFileList1_ = nullptr;
    zqShadeBox* shbStatus_ = nullptr;
    QMenu* mnuFav_ = nullptr;
};

} // namespace brisna
