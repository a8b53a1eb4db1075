#pragma once

#include "brisna/core/Vinduer.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QWidget;
class zqProgress;
class zqTButton;

namespace brisna {

class iHovedmenyer;
class iHovedvindu;

// The File, Edit and list menus' commands on the tree's folder or the active list's marked
// rows, whichever pane has the focus: opening, renaming, deleting, properties, cut, copy and
// paste through the clipboard's file list, and the selection tool box of a hand-filled list.
class Filkommandoer : public QObject {
public:
    // What the file commands need of the main window besides iHovedvindu.
    struct iVert {
        // The active list's marked count and content counts in the status bar.
        virtual void Merket() = 0;
        virtual void KatalogInnhold() = 0;
        // The active list's columns as wide as their contents.
        virtual void Kolonnetilpasning() = 0;
        // Fills the active list's "Egen" column with the content of the index.
        virtual void EgenKolonneFyll(int iInnhold) = 0;
        virtual void mnuVisOppdater_Click() = 0;
        // The tree's volume's space in the status bar.
        virtual void GetDiskSpaceInfo() = 0;
        // The status bar's content field, which counts a long removal down.
        virtual QLabel* Innholdsfelt() = 0;
        // The housekeeping timer, held off while files are deleted or pasted.
        virtual QTimer& Husholdningstimer() = 0;

    protected:
        ~iVert() = default;
    };

    // Builds the selection tool box's buttons in its pane; the progress bar counts rows added
    // to a list.
    Filkommandoer(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert, QWidget* shbToolbox2,
                  zqProgress* pgrFane);
    ~Filkommandoer() override;

    // Adds the File menu's items above its last one.
    void LagFilmeny(QMenu* mnuFil, QAction* mnuFilAvslutt);
    // Puts the Edit menu right after the File menu.
    void LagRedigermeny(QMenuBar* menylinje, QMenu* mnuFil);
    // Connects the list menu's items to their commands.
    void KobleMusmeny();

    QMenu* mnuRediger() const { return mnuRediger_; }
    // The selection tool box's buttons by index; the search tool box borrows them while a
    // search tab is active.
    zqTButton* zqbUtvalg(int i) const { return zqbUtvalg_[i]; }
    zqTButton* const (&zqbUtvalg() const)[5] { return zqbUtvalg_; }

    void zqbUtvalg_ButtonClick(int Index);
    void mnuRedigerDrop_Click(int Index);
    void mnuFilSlett_Click();
    void mnuFilEndre_Click();
    void mnuFilEgenskaper_Click();
    void mnuMusKopiertilutvalg_Click();
    void mnuMusZip_Click();
    void SlettFilerStart(qint16 bUtenBekreftelse, qint16 bPermanent);
    // The paths of the active list's marked rows, in list order.
    QStringList MerkedeFiler() const;
    // Clears the marking of the active list, unless a click in the thumbnail overview asked
    // to keep it this once.
    void Avmerk();

    // Its widgets in the colours of the current theme.
    void Tema();

private:
    QWidget* Eier() const;
    void LagUtvalgboks(QWidget* shbToolbox2);
    void mnuFil_Click();
    void mnuRediger_Click();
    void mnuMus_Click();
    // Captions and enables a paste item by the clipboard's file count.
    void LimInnStyring(QAction* punkt);
    void mnuFilApne_Click();
    void mnuFilApneI_Click();
    void mnuFilApneUlvar_Click();
    void mnuFilVisIkoner_Click();
    void mnuMusEgenskaper_Click();
    void mnuMusMerk(bool bMotsatt);
    void mnuMusLimInn_Click();
    void mnuMusMail_Click();
    void mnuMusTypeInnhold_Click(int Index);
    void mnuUtforskerMeny_Click();
    // Asks the delete dialog about the request's items unless the path lies off a fixed disk,
    // where the deletion's own question is the confirmation.
    SlettSvar SlettSporsmal(const QString& sSti, const SlettForesporsel& foresporsel);
    bool IsFileAndFolderSelected();
    void CopyBufferClear();
    void CopyBufferFill(bool bTre, bool bFlytt);
    void CopyBufferPaste(QString& sMaal);
    // The folder the focused pane's paste goes to: the tree's, or the active folder tab's;
    // empty on a search or selection tab, which takes the files as rows.
    QString LimInnMal();
    // The folder a paste into sMaal fills: the focused list's current row when that is a folder.
    QString LimInnMappe(const QString& sMaal);
    void LimInnRader();
    void UtvalgLagreSom();

    iHovedvindu& hoved_;
    iHovedmenyer& menyer_;
    iVert& vert_;
    zqProgress* pgrFane_;
    QStringList KopierteMapper;
    QString KopiKildemappe;
    QMenu* mnuRediger_ = nullptr;
    zqTButton* zqbUtvalg_[5] = {};
    QTimer tmrOpenModalForm;
};

} // namespace brisna
