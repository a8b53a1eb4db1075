#pragma once

#include "brisna/main/Splittere.h"

#include <QString>

class QCloseEvent;
class QComboBox;
class QLabel;
class QTimer;
class QWidget;
class zqCheckBox;
class zqFileList;
class zqShadeForm;
class zqTButton;

namespace brisna {

class frmOppstart;
class iHovedmenyer;
class iHovedvindu;

// The main window's session: the loading reads what the last exit stored and advances the
// splash step by step, each step skipped when it fails so the next one still runs; the exit
// stores everything the next start reads (the window's place, the options, the last folder,
// the column widths, the recent selection lists, the recent documents), puts back the player
// volumes found at start, and closes the windows hanging on the main window.
class Vindusokt {
public:
    // What the session needs of the main window besides iHovedvindu and its menus.
    struct iVert {
        // The window's own: its layout, its event watch and its keyboard chain.
        virtual void Form_Resize() = 0;
        virtual void SetSubclass(bool bPa) = 0;
        virtual void SettTastaturkjede() = 0;
        // Where the window's four splitters stand.
        virtual Splittere::Plass Splitterne() const = 0;
        virtual void SettSplitterne(const Splittere::Plass& plass) = 0;
        // The housekeeping timer, started once the first folder is listed and stopped at exit.
        virtual QTimer& Husholdningstimer() = 0;
        // The file list and the head of tab i (null past the last), the content field, the
        // tab strip's layout.
        virtual zqFileList* Faneliste(int i) = 0;
        virtual zqCheckBox* chkFaneA(int i) const = 0;
        virtual void KatalogInnhold() = 0;
        virtual void FaneJuster() = 0;
        // The special-folder and drive buttons: their view (0 small, 1 large), the chosen
        // special-folder buttons, their heights, menu and widths, and the status bar's disk
        // fields.
        virtual int SpesViewIndex() const = 0;
        virtual int DriveViewIndex() const = 0;
        virtual void setViewIndex(int spes, int drive) = 0;
        virtual QString ValgteSpesKnapper() const = 0;
        virtual void setValgteSpesKnapper(const QString& valgte) = 0;
        virtual void SettKnappehoyder(int twipsPerPixelY) = 0;
        virtual void SpesMenu() = 0;
        virtual void SpesListFill() = 0;
        virtual void SpesKnappBredde() = 0;
        virtual void DriveKnappBredde() = 0;
        virtual void GetDiskSpaceInfo() = 0;
        // The favourites, the quick filters and the recent documents read from their files;
        // the recent documents written back.
        virtual void FavoritterLes() = 0;
        virtual void HurtigFilterMenyLes() = 0;
        virtual void LastDocLes() = 0;
        virtual void LastDocLagre() = 0;
        // The search criteria panel, built once the window is on the screen.
        virtual void LagKriteriepanel() = 0;
        // The tree's change of folder and of volume, and the history that starts recording
        // once the first folder is open.
        virtual void zqTree1_PathChange(const QString& Path, const QString& PreviousPath, int Shift) = 0;
        virtual void zqTree1_DriveChange() = 0;
        virtual void HistorikkStart() = 0;

    protected:
        ~iVert() = default;
    };

    // The window's controls the session fills and reads.
    struct Ruter {
        // The window's inner area and the gradient behind it, enabled once the loading ends.
        QWidget* flate = nullptr;
        QWidget* shfForm = nullptr;
        zqTButton* zqbTopp[13] = {};
        zqTButton* zqbRoter = nullptr;
        // The button columns' gradient painters and the boxes they paint.
        zqShadeForm* shfSpes = nullptr;
        QWidget* picSpes = nullptr;
        zqShadeForm* shfDrive = nullptr;
        QWidget* picDrive = nullptr;
        // The buttons given their pictures at start.
        zqTButton* zqbFilFiltre = nullptr;
        zqTButton* zqbVisMapper[2] = {};
        zqTButton* zqbKatalog = nullptr;
        zqTButton* zqbAutoKolonne = nullptr;
        zqTButton* zqbParentFolder = nullptr;
        zqTButton* zqbGoto = nullptr;
        zqTButton* zqbFaneknapp[6] = {};
        zqTButton* zqbLastDoc = nullptr;
        zqTButton* zqbUtvalg[5] = {};
        // The search tool box's kind of search.
        QComboBox* cboSok1 = nullptr;
        // The waiting text over the file area, and the favourites tree repainted under it.
        QLabel* picSeekSkille = nullptr;
        QWidget* tvw1 = nullptr;
    };

    // `kommandolinje`: the program's command line, the folder to open first. Connects the
    // File menu's "&Avslutt" to the exit.
    Vindusokt(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert, const Ruter& ruter,
              const QString& kommandolinje);

    // Loads the window, advancing the splash's progress bar when there is one.
    void Form_Load(frmOppstart* oppstart);
    // The exit: stores what the next start reads and closes the window.
    void mnuFilAvslutt_Click();
    // The window's close request: refused once while a search runs, which it stops instead;
    // otherwise the exit, unless it already ran.
    void Form_QueryUnload(QCloseEvent* event);

private:
    void Steg(frmOppstart* oppstart, int n);
    void GjemVolumer();
    void LastKnappeikoner();
    void LesVindusplass();
    void LesValg();
    void LesSisteUtvalg();
    void SettKnappehoyder();
    void SettSplittere();
    void SettSkjulte();
    void ForsteFane();
    // The waiting text, the disabled tree and the wait pointer while the first folder is read.
    void VisVenting();
    void SluttVenting();
    // Opens the first folder; true when that listed it in the first list.
    bool ApneForsteMappe();
    void VelgForsteMappe();
    void ApneMappe(const QString& sti);

    void LagreVedAvslutning();
    void LagreVindusplass();
    void LagreValg();
    void LagreLastPath();
    void LagreKolonnebredder();
    void LagreSisteUtvalg();
    void GjenopprettVolumer();

    iHovedvindu& hoved_;
    iVert& vert_;
    Ruter ruter_;
    QString kommandolinje_;
    // The player volumes in percent as found at start ("-1" when unreadable), put back at exit.
    QString GemtWaveVolum;
    QString GemtMidiVolum;
    bool avslutter_ = false;
    // The loading's wait pointer is on Qt's stack of pointers.
    bool ventepeker_ = false;
};

} // namespace brisna
