#pragma once

#include "controls/zqKontrollerFelles.h"

#include <QList>
#include <QObject>

class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QMimeData;
class zqCheckBox;
class zqFileList;
class zqProgress;
class zqShadeBox;
class zqTButton;

namespace brisna {

class iHovedmenyer;
class iHovedvindu;

// The tabs of file lists: a head in the tab strip and a list stacked in the file box, of one
// of three kinds ("filer" a folder, "søk" search hits, "utvalg" a selection list). The strip
// with its scroll, menu and new-tab buttons, the heads' events, the tabs menu "F&aner", and
// opening, activating and closing tabs. Indexes are never used twice while the window lives,
// so windows holding AktivFane keep pointing at their tab; closing all tabs is the one time
// they start again from 1.
class Faneomrade : public QObject {
public:
    // What the tabs need of the main window besides iHovedvindu and its menus.
    struct iVert {
        // Tab n's list is made: the window connects the list's events.
        virtual void ListeLaget(zqFileList* liste, int n) = 0;
        // The path bar's text, with the blanks that follow it.
        virtual void VisStitekst(const QString& tekst, int blanke) = 0;
        // A folder's path in the path bar.
        virtual void VisMappesti(const QString& sti) = 0;
        // The housekeeping timer ticks at once, then goes on at its own pace.
        virtual void HusholdningStraks() = 0;
        // A tab head took the focus: the wheel no longer goes to the button columns.
        virtual void KolonnerRullerIkke() = 0;
        // The quick filter a folder tab's head keeps comes back with the tab.
        virtual void FilterGjenopprett(const QString& sFilter) = 0;
        // The filter button shows whether the pattern box of the tab shown holds a pattern.
        virtual void FilterKnappBilde() = 0;
        // The search tool box shows the search's buttons (true) or the selection's (false).
        virtual void SokeboksUtvalgknapper(bool sok) = 0;
        // The active list read again (F5).
        virtual void mnuVisOppdater_Click() = 0;
        // The active tab's caption edited in the path bar.
        virtual void mnuListerEndreNavn_Click() = 0;

    protected:
        ~iVert() = default;
    };

    // The window's controls in and around the file box that the tabs work with.
    struct Filboks {
        zqShadeBox* shbFileBox = nullptr;
        // The folder (0), search (1) and selection (2) tool boxes, and their pattern boxes.
        zqShadeBox* shbToolbox[3] = {};
        QComboBox* cbo1 = nullptr;
        QComboBox* cboSok = nullptr;
        zqTButton* zqbFilFiltre = nullptr;
        QLabel* lblSeekTreff = nullptr;
        QLabel* picSeekSkille = nullptr;
        zqProgress* pgrFane = nullptr;
        zqTButton* zqbAutoKolonne = nullptr;
        zqTButton* zqbParentFolder = nullptr;
        zqTButton* zqbVisMapper[2] = {};
        // The toolbar, and its print button whose tip names the active tab's kind.
        zqShadeBox* shbTopp = nullptr;
        zqTButton* zqbUtskrift = nullptr;
    };

    // Builds the tab strip in the window's face (flate) with its buttons and the first head;
    // the lists wait for LagFilomrade.
    Faneomrade(QWidget* flate, iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert);
    ~Faneomrade() override;

    // Takes the file box's controls and builds the first tab's list.
    void LagFilomrade(const Filboks& filboks);
    // A selection list was saved from the active tab: its head takes the list's name, kind
    // and path, and the path bar the name.
    void UtvalgLagret(const QString& sFil);
    // The options window's OK hands every list, the closed tabs' too, the options it stored.
    void ListevalgBruk();
    // The tabs menu "F&aner" on the menu bar.
    void LagFanemeny(QMenuBar* menylinje);

    zqShadeBox* shbFane1() const { return shbFane1_; }
    zqShadeBox* shbFane2() const { return shbFane2_; }
    zqShadeBox* shbFane3() const { return shbFane3_; }
    zqTButton* zqbFaneknapp(int i) const { return zqbFaneknapp_[i]; }
    zqCheckBox* chkFaneA(int i) const { return chkFaneA_.value(i); }
    zqFileList* lsvRapportA(int i) const { return lsvRapportA_.value(i); }
    const QList<zqFileList*>& lsvRapportA() const { return lsvRapportA_; }
    // The active tab's list; the first one while no tab is active.
    zqFileList* AktivListe() const;
    // Loaded tab heads, closed ones included.
    int AntallFaner() const { return int(chkFaneA_.size()); }
    int AntallSynligeFaner() const { return AntallSynligeFaner_; }
    // The kind of tab i's list: "filer", "søk" or "utvalg".
    QString ListeTag(int i) const;
    // The caption of the active tab's head.
    QString AktivFaneTekst() const;

    // The wheel goes to the tab heads while the pointer is over them.
    bool FaneRulling = false;

    void FaneNy(int iType, const QString& sSti, bool bAktiver, bool bSporNavn);
    void FaneFjern(int lIndex, qint16 FjernAlle);
    // Closes the active tab, unless it is the first one or a selection tab whose rows are not
    // saved to a list.
    void FaneFjernAktiv();
    void FaneFyllMeny(int Button);
    void FaneJuster();
    void FaneEnsureVisible(int lIndex);
    // Scrolls the heads left (0) or right (1).
    void FaneRull(int iRetning);
    void FaneSokPagar(bool pagar);
    void UtvalgOpen(const QString& sFil);
    void LeggTilRader(zqFileList* liste, const QStringList& stier, zqKontrollerFelles::OleColor farge);
    // The strip's dividing lines in the theme's colour.
    void TemaLinjer();

    void chkFaneA_Click(int Index);
    void chkFaneA_OLEDragDrop(int Index, const QMimeData* Data, qint32& Effect, int Button, int Shift,
                              float X, float Y);
    void chkFaneA_MouseMove(int Index);
    void chkFaneA_MouseLeave();
    void chkFaneA_MouseUp(int Index, int Button);
    void chkFaneA_GotFocus();
    void chkFaneA_LostFocus();
    void shbFane1_Resize();
    void shbFane2_DblClick();
    void shbFane2_MouseUp(int Button);
    void shbFane2_OLEDragDrop(const QMimeData* Data);

    void mnuLister_Click();
    void mnuListerNy_Click(int Index);
    void mnuListerLock_Click();
    void mnuListerMappetre_Click();
    void mnuListerFjernAktiv_Click();
    void mnuListerFjernAlle_Click();
    void mnuFanerDrop_Click(const QString& sTag);

    // Its widgets in the colours of the current theme.
    void Tema();

private:
    void LagFaneknapper();
    void KobleFanerad();
    zqCheckBox* LagFanehode(int n);
    // Tab n's list in the file box, with the first list's options.
    zqFileList* LagListe(int n);
    void KobleFanehode(zqCheckBox* hode, int n);
    void FaneSkliUt(zqCheckBox* hode, int steg);
    bool HodeHeltISyn(const zqCheckBox& hode) const;
    void FaneVelgNabo(int lIndex);
    void FaneVerktoy(const QString& type);
    bool ErRod(const zqCheckBox* hode) const;
    void chkFaneA_Click2(int Index);
    void chkFaneA_DoubleClick(int Index);

    iHovedvindu& hoved_;
    iHovedmenyer& menyer_;
    iVert& vert_;
    Filboks filboks_;

    zqShadeBox* shbFane1_ = nullptr;
    zqTButton* zqbFaneknapp_[6] = {};
    zqShadeBox* shbFane2_ = nullptr;
    zqShadeBox* shbFane3_ = nullptr;
    QList<zqCheckBox*> chkFaneA_;
    QList<zqFileList*> lsvRapportA_;
    QMenu* mnuLister_ = nullptr;

    int FaneRullOffset = 0;
    int SokefaneTeller = 0;
    int UtvalgfaneTeller = 0;
    qint16 FaneOppdateres = 0;
    int AntallSynligeFaner_ = 0;
    // Set from the first move over a tab head until the pointer leaves it.
    bool FaneTipsSatt = false;
    // Set while a double click on the tab row opens a tab, so that no head closes meanwhile.
    bool FaneLukkVakt = false;
};

} // namespace brisna
