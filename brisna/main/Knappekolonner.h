#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QAction;
class QMenu;
class QMimeData;
class QScrollBar;
class zqShadeBox;
class zqShadeForm;
class zqTButton;

namespace brisna {

class iHovedmenyer;
class iHovedvindu;

// The two button columns of the navigation pane: the special-folder buttons beside the
// favourites and the drive buttons beside the folder tree, one per volume. They share their
// templates, the pressed state that follows the tree, drops of files, the drive menu, the
// scrolling of a column taller than its pane and the disk-space fields of the status bar.
class Knappekolonner : public QObject {
public:
    // What the columns need of the main window besides iHovedvindu.
    struct iVert {
        virtual void Statusfelt(int Index, const QString& sTekst) = 0;
        // The last folder visited on the volume with this mount point; the root itself when none.
        virtual QString SistBesokt(const QString& sRot) = 0;
        // Opens the disk overview once the menu that asked for it has closed.
        virtual void Diskoversikt() = 0;
        // The drive column changed its width: the headers above it and the tree follow.
        virtual void KolonneOverskrifter() = 0;

    protected:
        ~iVert() = default;
    };

    // Builds both columns in the navigation pane, each a pane with a scroll bar and a
    // gradient painter, and the hidden button templates; the drive menu is connected later
    // by KobleDriveMeny, once the window's menus exist.
    Knappekolonner(QWidget* shbTreeBox, iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert);
    ~Knappekolonner() override;

    void KobleDriveMeny();

    // The buttons of the columns as now loaded: element 0 is the hidden template.
    QList<zqTButton*> zqbDrive() const { return Lastet(zqbDrive_); }
    QList<zqTButton*> zqbSpes() const { return Lastet(zqbSpes_); }
    QWidget* picDrive() const { return picDrive_; }
    QWidget* picSpes() const { return picSpes_; }
    zqShadeBox* shbDrive() const { return shbDrive_; }
    zqShadeBox* shbSpes() const { return shbSpes_; }
    zqShadeForm* shfDrive() const { return shfDrive_; }
    zqShadeForm* shfSpes() const { return shfSpes_; }
    // One pass of tmrDrive_Timer after a change of folder, drive count or pane size.
    QTimer& tmrDrive() { return tmrDrive_; }

    // The wheel goes to the special-folder column or the drive column while the pointer is
    // over it or it was last used.
    bool SpesRulling = false;
    bool DriveRulling = false;
    // Neither column takes the wheel (a tab head took the focus).
    void KolonnerRullerIkke();

    void zqbDrive_Click(int Index);
    void zqbSpes_Click(int Index);
    void tmrDrive_Timer();
    void R1();
    void mnuDriveSpesialDrop_Click(int Index);
    void mnuDriveVisSub_Click(int Index);
    void mnuDriveReleaseDrive_Click();

    void DriveListClear();
    void DriveListFill();
    void SpesMenu();
    void SpesListFill();
    void DriveListJuster();
    void SpesListJuster();
    void DriveKnappBredde();
    void SpesKnappBredde();
    // The wheel over a column, up or down.
    void SpesScroll(bool bOpp);
    void DriveScroll(bool bOpp);
    // The tree's volume's space in the status bar's first three fields.
    void GetDiskSpaceInfo();
    // Opens the folder in the desktop's file manager; a missing one is told.
    void ApneIFilbehandler(const QString& sti);
    // The folder's action menu at the pointer.
    void VisUtforskerMeny(const QString& sti);

    // A button height in pixels, grown by the screen's extra percentage over 96 dpi.
    static int KnappHoyde(int hoyde, int twipsPerPixelY);
    // The stored size of each column's buttons (0 small, 1 large), read before the heights
    // are set from them.
    int SpesViewIndex() const { return SpesViewIndex_; }
    int DriveViewIndex() const { return DriveViewIndex_; }
    void setViewIndex(int spes, int drive);
    void SettKnappehoyder(int twipsPerPixelY);
    // The chosen special folders, each number followed by "-".
    const QString& ValgteSpesKnapper() const { return ValgteSpesKnapper_; }
    void setValgteSpesKnapper(const QString& valgte) { ValgteSpesKnapper_ = valgte; }

    // Its widgets in the colours of the current theme.
    void Tema();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A clearing of a column elsewhere unloads its buttons: the lists see them go.
    using Knapper = QList<QPointer<zqTButton>>;
    static QList<zqTButton*> Lastet(const Knapper& knapper);
    void LagKnappekolonne(QWidget* shbTreeBox, QWidget*& pic, zqShadeBox*& shb, QScrollBar*& vsc,
                          zqShadeForm*& shf, const QString& navn);
    zqTButton* LagKnappemal(zqShadeBox* panel, const QString& navn, const QString& gruppe);
    zqTButton* LastKnapp(Knapper& knapper, int topp);
    void KnappemalStorrelse(zqTButton* mal, int hoyde);
    void KobleKnapp(zqTButton* knapp, bool drive);
    void Knapp_MouseUp(zqTButton* knapp, bool drive, int Button);
    void Knapp_OLEDragDrop(zqTButton* knapp, const QMimeData* Data, int Shift, const QString& prosedyre);
    void KnappeBredde(const Knapper& knapper, zqShadeBox* panel);
    void DriveKnappTekst(zqTButton* knapp);
    void mnuDrive_Click();
    void SpesListClear();
    // The chooser's items as the special column's menu offers them.
    void SpesialvalgKlar();
    bool SpesValgt(int n) const;
    void Knappekolonne(QWidget* pic, zqShadeBox* shb, QScrollBar* vsc, zqShadeForm* shf);
    void vscKnapper_Change(QScrollBar* vsc);

    iHovedvindu& hoved_;
    iHovedmenyer& menyer_;
    iVert& vert_;

    QWidget* picSpes_ = nullptr;
    zqShadeBox* shbSpes_ = nullptr;
    QScrollBar* vscSpes_ = nullptr;
    zqShadeForm* shfSpes_ = nullptr;
    QWidget* picDrive_ = nullptr;
    zqShadeBox* shbDrive_ = nullptr;
    QScrollBar* vscDrive_ = nullptr;
    zqShadeForm* shfDrive_ = nullptr;
    Knapper zqbDrive_;
    Knapper zqbSpes_;
    QTimer tmrDrive_;
    QMenu* mnuDriveSpesial_ = nullptr;
    // The folder the drive menu acts on, and whether a drive button (not a special one) opened it.
    QString MenySti;
    bool MenyFraDrive = false;
    int DriveMusKnapp = 0;
    qint16 DriveIkkeKlarAvbrutt = 0;

    // Button heights and the pane view of the button columns.
    int KnappHoydeLiten = 34;
    int KnappHoydeStor = 52;
    int DriveKnappHoyde = 52;
    int SpesKnappHoyde = 34;
    int DriveViewIndex_ = 1;
    int SpesViewIndex_ = 0;
    QString ValgteSpesKnapper_;
};

} // namespace brisna
