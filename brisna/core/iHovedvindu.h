#pragma once

#include <QString>

class QWidget;
class zqFileList;
class zqTree;

namespace brisna {

// What Brisna's other windows may ask of the main window. The main window implements it;
// a window is handed it when it is made, and tests hand a small fake instead.
class iHovedvindu {
public:
    // The window that owns the dialogs and windows opened from the main window.
    virtual QWidget* Eier() = 0;
    // Enables and disables the commands by the active list and its selection.
    virtual void KnappeStyring() = 0;
    // Sends the folder tree to a folder, which lists it in the active tab.
    virtual void GaTilMappe(const QString& sti) = 0;
    // Opens a tab: iType 0 folder, 1 search, 2 selection list; sSti its folder or list file;
    // bAktiver makes it the active tab; bSporNavn shows a new list as a picture list to be named.
    virtual void FaneNy(int iType, const QString& sSti, bool bAktiver, bool bSporNavn) = 0;
    // The file list of the active tab.
    virtual zqFileList* AktivListe() = 0;
    // Opens the help window at a help page ("" the start page).
    virtual void VisHjelp(const QString& sHjelpefil) = 0;
    // Rebuilds the drive buttons (after a theme change).
    virtual void DriveListClear() = 0;
    virtual void DriveListFill() = 0;
    // Applies the current palette to the main window.
    virtual void Tema() = 0;
    // Fills the favourites menu ("mnuFav") of a window that has a favourites button
    // ("zqbKatalog(0)") over a folder tree ("zqTree1") and pops it up; Button 1 lists the
    // folders' names, 2 their paths shortened.
    virtual void FavoritterMeny(QWidget* frm, int Button) = 0;
    // The main window's folder tree, whose options the other folder trees follow.
    virtual zqTree* Mappetre() = 0;
    // Checks the active list's rows against the disk (bBareFinnes -1: only whether they exist).
    virtual void SjekkListe(qint16 bBareFinnes) = 0;
    // Stops (false) and restarts (true) the housekeeping timer around another window's file work.
    virtual void Husholdning(bool bPa) = 0;
    // Switches the self-updating of the visible folder lists off (false) and on again (true).
    virtual void AutoOppdatering(bool bPa) = 0;
    // Rewrites the active list's content counts in the status bar.
    virtual void OppdaterInnhold() = 0;
    // Gives every file list and the folder tree the list options of Tilstand() (hide rules as
    // the tree has them, type text, column width, decimals, local names), refreshes them, the
    // content field and the command states.
    virtual void ListevalgBruk() = 0;
    // The active tab now shows the saved selection list sFil: its head takes the list's path,
    // name and kind icon, and the name bar the list's name.
    virtual void UtvalgLagret(const QString& sFil) = 0;
    // Rows were appended to the active list: its marked count and the status bar's content
    // field are brought up to date.
    virtual void RaderLagtTil() = 0;
    // The preview window closed itself: the preview button comes up and the commands follow.
    virtual void VisningLukket() = 0;
    // The file the open preview shows is gone: the preview lets go of it.
    virtual void ForhandsvisningTom() = 0;
    // The caption of the active tab's head (the heading of a contact sheet).
    virtual QString AktivFaneTekst() = 0;
    // A note search has filled an overview: the active tab is closed, unless it is the first
    // one or a selection tab whose rows are not saved to a list.
    virtual void FaneFjernAktiv() = 0;

protected:
    ~iHovedvindu() = default;
};

} // namespace brisna
