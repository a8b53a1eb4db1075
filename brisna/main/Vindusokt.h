#pragma once

#include <QString>

class QCloseEvent;
class QTimer;
class zqFileList;
class zqTButton;

namespace brisna {

class iHovedmenyer;
class iHovedvindu;

// The main window's session: the exit stores everything the next start reads (the window's
// place, the options, the last folder, the column widths, the recent selection lists, the
// recent documents), puts back the player volumes found at start, and closes the windows
// hanging on the main window.
class Vindusokt {
public:
    // Where the window's four splitters stand: the main one in pixels on the window, the
    // others in twips inside the left pane.
    struct Splitterplass {
        int lblSplitter = 0;
        int lblSplitSpes = 0;
        int lblSplitterDrive = 0;
        int lblSplitterFav = 0;
    };

    // What the session needs of the main window besides iHovedvindu and its menus.
    struct iVert {
        // The housekeeping timer, stopped once the exit begins.
        virtual QTimer& Husholdningstimer() = 0;
        // The file list of tab i (null past the last).
        virtual zqFileList* Faneliste(int i) = 0;
        virtual Splitterplass Splitterne() const = 0;
        // The special-folder and drive buttons' view (0 small, 1 large) and the chosen
        // special-folder buttons.
        virtual int SpesViewIndex() const = 0;
        virtual int DriveViewIndex() const = 0;
        virtual QString ValgteSpesKnapper() const = 0;
        // The recent documents written to their file.
        virtual void LastDocLagre() = 0;

    protected:
        ~iVert() = default;
    };

    // The window's controls the session reads.
    struct Ruter {
        // The toolbar's preview button (zqbTopp(12)): whether the preview shows.
        zqTButton* zqbVis = nullptr;
    };

    // Connects the File menu's "&Avslutt" to the exit.
    Vindusokt(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert, const Ruter& ruter);

    // The player volumes in percent as found at start, put back at exit.
    void GjemVolumer();
    // The exit: stores what the next start reads and closes the window.
    void mnuFilAvslutt_Click();
    // The window's close request: refused once while a search runs, which it stops instead;
    // otherwise the exit, unless it already ran.
    void Form_QueryUnload(QCloseEvent* event);

private:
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
    // The volumes as text ("-1" when unreadable).
    QString GemtWaveVolum;
    QString GemtMidiVolum;
    bool avslutter_ = false;
};

} // namespace brisna
