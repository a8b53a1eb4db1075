#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QMenu;
class QMenuBar;
class zqShadeBox;
class zqTButton;

namespace brisna {

class iHovedmenyer;
class iHovedvindu;
struct Vindusapner;

// The command surface above the panes: the View, Tools and Help menus, the desktop wallpaper
// items of the File menu and the toolbar's commands. Most commands open a window of another
// part of Brisna on the active list, or start one of the suite's other programs; two keep the
// thumbnail cache: Scan's list of images and the clean-up of thumbnails in vain.
class Verktoykommandoer : public QObject {
public:
    // What the commands need of the main window besides iHovedvindu and its menus: the
    // commands of its other areas that these menus and buttons also give.
    struct iVert {
        // The favourites read again, as they stood.
        virtual void FavoritterLesIgjen() = 0;
        // True while the drive buttons show the folders last visited.
        virtual bool HistorikkPa() = 0;
        // The status bar's volume space and the active list's counts.
        virtual void GetDiskSpaceInfo() = 0;
        virtual void KatalogInnhold() = 0;
        virtual void Merket() = 0;
        // Zips the list's marked rows, or the tree's folder.
        virtual void mnuMusZip_Click() = 0;
        virtual void mnuKatZip_Click() = 0;

    protected:
        ~iVert() = default;
    };

    // The window's menu bar, toolbar and timers the commands work with.
    struct Ruter {
        QMenuBar* menylinje = nullptr;
        zqShadeBox* shbTopp = nullptr;
        zqTButton* zqbTopp[13] = {};
        zqTButton* zqbRoter = nullptr;
        // The housekeeping timer, off while a modal window is open.
        QTimer* tmrOppdater = nullptr;
        // The spinner's timer, turning while the thumbnail cache is scanned.
        QTimer* tmrSeek = nullptr;
    };

    Verktoykommandoer(const Ruter& ruter, iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert);
    ~Verktoykommandoer() override;

    // The Tools menu with its system tools, before the window's own items join it.
    void LagVerktoymeny();
    // The View menu, the Tools menu's own items, the Help menu, the toolbar's commands and
    // the wallpaper items.
    void LagVisVerktoyHjelp();

    void zqbTopp_Click(int Index);
    // The refresh (F5) of the whole window: the favourites, the tree, the drive buttons and
    // the active list read again, its current row kept.
    void mnuVisOppdater_Click();
    // The slide show and the overview on the active list's files from the current row down,
    // or on the marked files when several are marked.
    void mnuVisAutoBilder();
    void mnuVisBildeOversikt();
    // Starts one of the suite's programs from the program folder without waiting; a missing
    // one is told with its command.
    void StartProgram(const QString& sProgram, const QStringList& argumenter = {});
    // Hands the active list's images (at least 10) to Scan through "ScanFile.tmp".
    void StartScan();
    // Fills KonverterFiler with the images the converter reads; false, after telling the
    // user, when there are none.
    bool KonverterFilerFyll();
    // Captions and enables the trash item by the number of items in every trash.
    void PapirkurvMeny();
    // Finds what the thumbnail cache below the folder holds in vain, tells it and deletes it
    // on OK; bAlle counts every thumbnail as superfluous.
    void MinibildeOpprydding(const QString& sMappe, bool bUndermapper, bool bAlle);
    void mnuVerktoyThumb_Click(int Index);
    void mnuVerktoyWindowsDrop_Click(int Index);
    void mnuHjelpA_Click(int Index);
    void mnuFilBrukBilde_Click();
    void mnuFilFjernBilde_Click();
    // Opens the window after the menu that asked for it has closed ("frmStasjon").
    void ApneSenere(const QString& sVindu);

private:
    void LagVismeny();
    void LagVerktoymenyer();
    void LagHjelpmeny();
    void KobleToppknapper();
    void shbTopp_Resize();
    void KobleBakgrunnsmeny();
    // Shows the window modally with the housekeeping timer and the active list's updating off.
    void VisModalt(const Vindusapner& apner);
    void tmrMeny_Timer();
    void FyllFilbuffer();
    void TekstredigererStart();
    void mnuVisUtvalg_Click();
    void mnuVerktoyKonverter_Click();
    void mnuVerktoyZip_Click();
    void mnuVerktoyMail_Click();
    QWidget* Eier() const;

    Ruter ruter_;
    iHovedvindu& hoved_;
    iHovedmenyer& menyer_;
    iVert& vert_;
    QMenu* mnuVerktoy_ = nullptr;
    QMenu* mnuVerktoyWindows_ = nullptr;
    QTimer tmrMeny;
    QString MenyVindu;
};

} // namespace brisna
