#pragma once

#include "platform/files/FolderChangeNotification.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

class QLineEdit;
class QMenu;
class zqCheckBox;
class zqFileList;
class zqShadeBox;
class zqTButton;
class zqTree;

namespace brisna {

class iHovedmenyer;
class iHovedvindu;

// Folder navigation: which tab shows the folder the tree moved to, the back and forward
// history of visited folders with the toolbar's split-button menus, "Gå til mappe", the path
// bar over the lists, and the housekeeping timer that keeps the tabs, the go-to commands and
// the active folder's change notification in step every two seconds.
class Navigering : public QObject {
public:
    // What the navigation needs of the main window besides iHovedvindu and its menus.
    struct iVert {
        // The head and the list of tab i (null past the last); loaded heads, closed ones
        // included; the kind of tab i's list ("filer", "søk" or "utvalg").
        virtual zqCheckBox* chkFaneA(int i) const = 0;
        virtual zqFileList* Faneliste(int i) = 0;
        virtual int AntallFaner() const = 0;
        virtual QString ListeTag(int i) const = 0;
        virtual void FaneJuster() = 0;
        virtual void FaneEnsureVisible(int lIndex) = 0;
        virtual void FaneFjern(int lIndex, qint16 FjernAlle) = 0;
        // The active list's marked count, and its content field in the status bar.
        virtual void Merket() = 0;
        virtual void KatalogInnhold() = 0;
        // The thumbnail overview on the active list's files.
        virtual void mnuVisBildeOversikt() = 0;
        // Fills the recent selection lists' menu.
        virtual void UtvalgMenu(int Button) = 0;

    protected:
        ~iVert() = default;
    };

    // The window's controls the navigation works with.
    struct Ruter {
        zqTree* zqTree1 = nullptr;
        zqShadeBox* shbTopp = nullptr;
        // The toolbar: back (0), forward (1), the overview (8) and the selection lists (11).
        zqTButton* zqbTopp[13] = {};
        // The path bar and the buttons at its left end.
        zqShadeBox* shbBoksB = nullptr;
        zqTButton* zqbVisMapper0 = nullptr;
        zqTButton* zqbLastDoc = nullptr;
        zqTButton* zqbParentFolder = nullptr;
        zqTButton* zqbGoto = nullptr;
        // The drive buttons' timer, one pass after every change of folder.
        QTimer* tmrDrive = nullptr;
    };

    // Builds the path bar's edit box and the housekeeping timer, and follows the tree's
    // change of folder; the menus are connected later by LagNavigering, once they exist.
    Navigering(const Ruter& ruter, iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert);
    ~Navigering() override;

    void LagNavigering();
    // Follows the change of folder of a new tab's list.
    void KobleNavigering(zqFileList* liste, int n);

    void zqTree1_PathChange(const QString& Path, const QString& PreviousPath, int Shift);
    void PathWalk(const QString& sRetning);
    void zqbTopp_DownClick(int Index, int Button);
    void mnuPathDrop_Click(const QString& sTag);
    void mnuSkanA_Click(int Index);
    void mnuMusGaaTil_Click();
    // Sends the tree to a folder, which lists it in the active tab.
    void GaTilMappe(const QString& sti);
    void tmrOppdater_Timer();
    // The back (0) and forward (1) lists of visited folders, oldest first.
    const QStringList& Historikk(int Index) const { return Historikk_[Index]; }
    // The last folder visited on the volume with this mount point; the root itself when none.
    QString SisteStiPaVolum(const QString& sRot) const { return DriveSisteSti.value(sRot, sRot); }

    // The housekeeping timer, stopped around the window's own file work.
    QTimer& tmrOppdater() { return tmrOppdater_; }
    // Stops (false) and restarts (true) the housekeeping timer.
    void Husholdning(bool bPa);
    // The tabs menu shows for a moment; the housekeeping tick right after it puts the active
    // tab back, then goes on at its own pace.
    void HusholdningStraks();
    // Switches the self-updating of the lists off (false), or on again for the active one.
    void AutoOppdatering(bool bPa);

    // Path changes are recorded once the first folder is open.
    bool HistorikkPa = false;
    // The parent-folder button: the tree goes one folder up and the active tab follows it, even
    // where another tab shows the parent.
    void MappeOpp();

    // The path bar's text, whole, and the blanks after it as room allows.
    void VisStitekst(const QString& tekst, int blanke);
    // A folder's path in the path bar, in one form wherever it comes from: without a final
    // "/" ("/" itself stays). The bar shows its name as it reads; its box for typing a path
    // starts from the path itself.
    void VisMappesti(const QString& sti);
    void shbBoksB_DblClick();
    void txtPath_KeyUp(int KeyCode);
    void mnuListerEndreNavn_Click();

private:
    void LagSkanMeny();
    void LagTxtPath();
    void lsvRapportA_PathChange();
    void HistorikkRegistrer(const QString& PreviousPath, const QString& Path);
    static void HistorikkRyddes(QStringList& liste);
    void HistorikkMeny(int Index);
    bool AktiverFaneMedMappe(const QString& sSti);
    void NyMappefane(const QString& Path);
    void VisMappeIAktivFane(const QString& Path);
    QString Mappetekst(const QString& Path) const;
    void KolonnebredderLes();
    void PopupUnderKnapp(int Index, QMenu* meny);
    bool GaTilMappeNadd(const QString& sMaal);
    void LukkFanerUtenMappe();
    void FanetekstEtterTreet();
    void GaTilKnapper();
    void UtvalgKnapper();
    void EndringsVarselSjekk();
    void TilpassStitekst();
    int StilinjeKnapperSlutt() const;
    void shbBoksB_Resize();

    Ruter ruter_;
    iHovedvindu& hoved_;
    iHovedmenyer& menyer_;
    iVert& vert_;

    QStringList Historikk_[2];
    qint16 HistorikkNavigering = 0;
    bool KolonnebredderLest = false;
    // The last folder visited on each volume, by its mount point.
    QHash<QString, QString> DriveSisteSti;
    QTimer tmrOppdater_;
    // The change notification of the active list's folder, polled by the housekeeping timer.
    platform::FolderChangeNotification EndringsVarsel;
    QLineEdit* txtPath_ = nullptr;
    QString stitekst_;
    // Set while MappeOpp moves the tree.
    bool navigererOpp_ = false;
    int stiblanke_ = 0;
};

} // namespace brisna
