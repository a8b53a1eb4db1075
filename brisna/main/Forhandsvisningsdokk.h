#pragma once

#include <QObject>

class QAction;
class zqTButton;

namespace brisna {

class iHovedmenyer;
class iHovedvindu;

// The preview window as the main window docks it: the toolbar's preview button and the View
// menu's item open and close it, a pinned preview moves along with the main window, and the
// lists feed it the current file, whose kind decides which of its buttons apply.
class Forhandsvisningsdokk : public QObject {
public:
    // What the docking needs of the main window besides iHovedvindu and its menus.
    struct iVert {
        // The Edit menu's items follow the preview's opening and closing.
        virtual void RedigerMenyStyring() = 0;

    protected:
        ~iVert() = default;
    };

    // zqbVis: the toolbar's preview button (zqbTopp(12)); the dock makes the View menu's item
    // "Forhåndsvis&ning" (mnuVisVisning) that the View menu takes in.
    Forhandsvisningsdokk(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert, zqTButton* zqbVis);

    // Opens or closes the preview by the preview button's state.
    void Vis();
    // The open preview moves along with the main window: pinned, to the place its pin button
    // gives it (Festeplass); free, to the offset it was left at.
    void FolgForhandsvisning();
    // The current file shown in the open preview; true while it shows the file as text.
    bool ForhandsvisningMat();
    // The open preview lets go of what it showed (another folder is listed, the file is gone).
    void ForhandsvisningTom();
    // The open preview's buttons 1 to 6 off until the current file's handlers enable them.
    void ForhandsvisningKnapperAv();
    // The open preview's copy and full-screen buttons by the current file's kind (bTekst: a
    // text file the File menu edits).
    void ForhandsvisningRedigerKnapper(bool bTekst);
    // The preview closed itself (its F4): the preview button comes up.
    void VisningLukket();

private:
    void mnuVisVisning_Click();
    void VisGjeldende();

    iHovedvindu& hoved_;
    iHovedmenyer& menyer_;
    iVert& vert_;
    zqTButton* zqbVis_;
    QAction* mnuVisVisning_;
};

} // namespace brisna
