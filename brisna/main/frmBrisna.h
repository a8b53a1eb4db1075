#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/main/Favorittomrade.h"
#include "brisna/main/Hovedmenyer.h"
#include "brisna/main/Hurtigfilteromrade.h"
#include "brisna/main/Knappekolonner.h"
#include "brisna/main/Mappesummering.h"
#include "brisna/main/SisteDokumentomrade.h"
#include "brisna/main/Sokeboks.h"
#include "brisna/main/Statuslinje.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/files/FolderChangeNotification.h"
#include "platform/ui/Krokla.h"

#include <QHash>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class Splitterbilde;
class zqCheckBox;
class zqFileList;
class zqProgress;
class zqShadeBox;
class zqShadeForm;
class zqTButton;
class zqTree;

namespace brisna {

class frmOppstart;
struct Vindusapner;

// Brisna's main window: the toolbar, the navigation pane on the left (special-folder
// buttons and favourites above, drive buttons and the folder tree below), the tab strip
// and the file area on the right, the status bar, and the four splitters between them.
// Its loading reads what the last exit stored and advances the splash step by step; its
// exit stores it again. The window's areas live in classes of their own; the window owns
// the controls under their system names and routes their events.
class frmBrisna : public QMainWindow,
                  private iHovedvindu,
                  private platform::iKrokla,
                  private iHovedmenyer,
                  private Favorittomrade::iVert,
                  private Hurtigfilteromrade::iVert,
                  private SisteDokumentomrade::iVert,
                  private Sokeboks::iVert,
                  private Mappesummering::iVert,
                  private Knappekolonner::iVert {
    Q_OBJECT
public:
    // Loads the window (Form_Load), advancing the splash's progress bar when there is one.
    // `kommandolinje`: the program's command line, the folder to open first.
    explicit frmBrisna(const QString& kommandolinje, frmOppstart* oppstart = nullptr,
                       QWidget* parent = nullptr);
    ~frmBrisna() override;

    iHovedvindu& Hovedvindu() { return *this; }
    // The window's areas.
    Favorittomrade& Favoritter() { return *favoritter_; }
    Hurtigfilteromrade& Hurtigfiltre() { return *hurtigfiltre_; }
    Statuslinje& Status() { return *statuslinje_; }

    // The splitters' positions: the main one in pixels on the window, the others in twips
    // inside the left pane.
    int lblSplitter() const { return lblSplitter_; }
    int lblSplitSpes() const { return lblSplitSpes_; }
    int lblSplitterDrive() const { return lblSplitterDrive_; }
    int lblSplitterFav() const { return lblSplitterFav_; }
    // The window's inner area (ScaleWidth, ScaleHeight), in pixels.
    QSize Indre() const;

    zqFileList* lsvRapportA(int i) const { return lsvRapportA_.value(i); }
    zqCheckBox* chkFaneA(int i) const override { return chkFaneA_.value(i); }
    // Loaded tab heads, closed ones included.
    int AntallFaner() const { return int(chkFaneA_.size()); }
    int AntallSynligeFaner() const { return AntallSynligeFaner_; }
    // The kind of tab i's list: "filer", "søk" or "utvalg".
    QString ListeTag(int i) const;
    zqTree* zqTree1() const { return zqTree1_; }
    // The menus' pictures, read at the first menu shown (not at start: most are never seen).
    const QHash<QString, QPixmap>& imlMeny();

    // The wheel goes to the tab heads while the pointer is over them.
    bool FaneRulling = false;

    // Draws the path's small icon alone into picDriveIcon16 (the folder report takes it from
    // there) on the background (the window's colour unless given); true when there was one to draw.
    bool TegnLiteIkon(const QString& sti, const QColor& bakgrunn = QColor()) override;
    const QPixmap& picDriveIcon16() const override { return picDriveIcon16_; }

public slots:
    void Form_Resize();
    void shbTreeBox_Resize();
    void shbFane1_Resize();
    void shbFileBox_Resize();
    void shbToolbox_Resize(int Index);

    // The folder tree pane (frmBrisnaKatTre.cpp).
    void zqbKatalog_Click();
    void zqTree1_MouseUp(int Button, int Shift, float x, float y);
    void zqTree1_KeyUp(int KeyCode, int Shift);
    void mnuKatTerminal_Click();
    void mnuKatZip_Click();

public:
    // The drive and special-folder button columns.
    Knappekolonner& Knappekolonnene() { return *knapper_; }

public slots:
    void imgSplitter_MouseDown(int Button, int Shift, float X, float Y);
    void imgSplitter_MouseMove(int Button, int Shift, float X, float Y);
    void imgSplitter_MouseUp(int Button, int Shift, float X, float Y);
    void imgSplitterFav_MouseDown(int Button, int Shift, float X, float Y);
    void imgSplitterFav_MouseMove(int Button, int Shift, float X, float Y);
    void imgSplitterFav_MouseUp(int Button, int Shift, float X, float Y);
    void imgSplitterDrive_MouseDown(int Button, int Shift, float X, float Y);
    void imgSplitterDrive_MouseMove(int Button, int Shift, float X, float Y);
    void imgSplitterDrive_MouseUp(int Button, int Shift, float X, float Y);
    void imgSplitSpes_MouseDown(int Button, int Shift, float X, float Y);
    void imgSplitSpes_MouseMove(int Button, int Shift, float X, float Y);
    void imgSplitSpes_MouseUp(int Button, int Shift, float X, float Y);

    void mnuFilAvslutt_Click();
    void Vis();
    void SetSubclass(bool bPa);
    void Form_KeyUp(int KeyCode, int Shift);

    void zqTree1_PathChange(const QString& Path, const QString& PreviousPath, int Shift);
    void lsvRapportA_DblClick(int Index);
    void lsvRapportA_MouseUp(int Index, qint16 Button, qint16 Shift, float x, float y);
    void zqbVisMapper_Click(int Index);

    // Folder navigation and history, and the housekeeping timer (frmBrisnaNavigering.cpp,
    // frmBrisnaOppdater.cpp).
    void PathWalk(const QString& sRetning);
    void zqbTopp_DownClick(int Index, int Button);
    void mnuPathDrop_Click(const QString& sTag);
    void mnuSkanA_Click(int Index);
    void tmrOppdater_Timer();
    // The back (0) and forward (1) lists of visited folders, oldest first.
    const QStringList& Historikk(int Index) const { return Historikk_[Index]; }
    // The last folder visited on the volume with this mount point; the root itself when none.
    QString SisteStiPaVolum(const QString& sRot) const { return DriveSisteSti.value(sRot, sRot); }

    // The tabs (frmBrisnaFaner.cpp).
    void FaneNy(int iType, const QString& sSti, bool bAktiver, bool bSporNavn) override;
    void FaneFjern(int lIndex, qint16 FjernAlle);
    void FaneFyllMeny(int Button);
    void chkFaneA_Click(int Index);
    void chkFaneA_OLEDragDrop(int Index, const QMimeData* Data, qint32& Effect, int Button, int Shift,
                              float X, float Y);
    void UtvalgOpen(const QString& sFil);

    // Tab heads, list events, path bar and status fields (frmBrisnaFanehode.cpp,
    // frmBrisnaListe.cpp, frmBrisnaStilinje.cpp, frmBrisnaStatus.cpp).
    void chkFaneA_MouseMove(int Index);
    void chkFaneA_MouseLeave();
    void chkFaneA_MouseUp(int Index, int Button);
    void chkFaneA_GotFocus();
    void chkFaneA_LostFocus();
    void shbFane2_DblClick();
    void shbFane2_MouseUp(int Button);
    void shbFane2_OLEDragDrop(const QMimeData* Data);
    void lsvRapportA_GotFocus();
    void lsvRapportA_LostFocus();
    void lsvRapportA_BeforeLabelEdit(qint16& Cancel);
    void lsvRapportA_AfterLabelEdit(qint16& Cancel, QString& NewString);
    void lsvRapportA_KeyDown(int Index, qint16& KeyCode, qint16& Shift);
    void lsvRapportA_MouseDown();
    void lsvRapportA_MouseMove(int Index, float x, float y);
    void lsvRapportA_OLEStartDrag(QMimeData* Data, qint32& AllowedEffects);
    void lsvRapportA_OLESetData(QMimeData* Data);
    void lsvRapportA_OLECompleteDrag();
    void shbBoksB_DblClick();
    void shbBoksB_Resize();
    void txtPath_KeyUp(int KeyCode);
    void mnuListerEndreNavn_Click();
    void mnuMusNyFane_Click();

    // The tabs menu and the tab-strip buttons (frmBrisnaFanemeny.cpp).
    void mnuLister_Click();
    void mnuListerNy_Click(int Index);
    void mnuListerLock_Click();
    void mnuListerMappetre_Click();
    void mnuListerFjernAktiv_Click();
    void mnuListerFjernAlle_Click();
    void mnuFanerDrop_Click(const QString& sTag);
    void zqbParentFolder_Click();
    void zqbAutoKolonne_Click();
    void mnuMusehjelpHva_Click(const QWidget* panel) override;

    // File-list events (frmBrisnaFilhendelser.cpp, frmBrisnaSlipp.cpp, frmBrisnaEgenKolonne.cpp).
    void lsvRapportA_ItemClick(int Index, qint32 Item);
    void lsvRapportA_KeyUp(int Index, qint16 KeyCode, qint16 Shift);
    void lsvRapportA_OLEDragDrop(int Index, const QMimeData* Data, qint32& Effect, int Button, int Shift,
                                 float X, float Y);

    // Command state and popup menus (frmBrisnaKommandoer.cpp).
    void MenyStyring(qint16 BareSynlig);
    void VisPopupMeny(const PopupMenyInfo& info) override;
    void UtvalgMenu(int Button);
    // The menu of a key ("Mus", "Drive", "Kat", ...).
    QMenu* PopupMeny(const QString& sNokkel) const override;

public:
    // The file commands, the Edit menu and the selection toolbox (frmBrisnaFilmeny.cpp,
    // frmBrisnaRediger.cpp, frmBrisnaMus.cpp, frmBrisnaUtvalgboks.cpp).
    void zqbUtvalg_ButtonClick(int Index);
    zqTButton* zqbUtvalg(int i) const { return zqbUtvalg_[i]; }
    QMenu* mnuRediger() const { return mnuRediger_; }
    // Set by the thumbnail overview when its rename must keep the list's marking.
    bool BeholdMerking = false;

public slots:
    // The system tools (frmBrisnaVerktoy.cpp).
    void mnuVerktoyWindowsDrop_Click(int Index);

    // The search tool box and the search.
    Sokeboks& Soking() { return *sokeboks_; }

    // The View, Tools and Help menus and the toolbar (frmBrisnaVis.cpp, frmBrisnaVerktoymeny.cpp).
    void zqbTopp_Click(int Index);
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
    void mnuHjelpA_Click(int Index);
    void mnuFilBrukBilde_Click();
    void mnuFilFjernBilde_Click();

    // The folder report and the disk and system windows (frmBrisnaRapport.cpp).
    // Prints the active tab's list as a report, after the print dialog.
    void mnuFilRapport_Click();

    // iHovedvindu
    void Tema() override;
    void FavoritterMeny(QWidget* frm, int Button) override;
    zqTree* Mappetre() override { return zqTree1_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab walk the window's stops (frmBrisnaTastatur.cpp).
    bool focusNextPrevChild(bool next) override;

private:
    // The keyboard's way through the window: which controls are stops, in their order, and
    // which take no focus from the keyboard (frmBrisnaTastatur.cpp).
    void SettTastaturkjede();
    QList<QWidget*> Tabstopp();
    // The file commands, the Edit menu and the selection toolbox (frmBrisnaFilmeny.cpp,
    // frmBrisnaRediger.cpp, frmBrisnaMus.cpp, frmBrisnaUtvalgboks.cpp).
    void LagFilmeny();
    void LagRedigermeny();
    void KobleMusmeny();
    void LagUtvalgboks();
    void mnuFil_Click();
    void mnuRediger_Click();
    void mnuMus_Click();
    // Captions and enables a paste item by the clipboard's file count.
    void LimInnStyring(QAction* punkt);
    void mnuFilApne_Click();
    void mnuFilApneI_Click();
    void mnuFilApneUlvar_Click();
    void mnuFilVisIkoner_Click();
    void mnuFilEgenskaper_Click();
    void mnuMusEgenskaper_Click();
    void mnuMusMerk(bool bMotsatt);
    void mnuMusLimInn_Click();
    void mnuMusZip_Click();
    void mnuMusMail_Click();
    void mnuMusTypeInnhold_Click(int Index);
    void mnuUtforskerMeny_Click();
    void SlettFilerStart(qint16 bUtenBekreftelse, qint16 bPermanent);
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
    // The paths of the active list's marked rows, in list order.
    QStringList MerkedeFiler() const;
    QStringList KopierteMapper;
    QString KopiKildemappe;
    QMenu* mnuRediger_ = nullptr;
    zqTButton* zqbUtvalg_[5] = {};
    QTimer tmrOpenModalForm;

    // Building the controls (frmBrisna.cpp).
    void LagKontroller();
    void LagTopp();
    void LagTreeBox();
    void LagFane1();
    void LagFileBox();
    void LagBoksB();
    void LagSplittere();
    void LagMenyer();

    // Quick filters (Hurtigfilteromrade.cpp), recent documents (SisteDokumentomrade.cpp) and
    // the system tools (frmBrisnaVerktoy.cpp).
    std::unique_ptr<Hurtigfilteromrade> hurtigfiltre_;
    std::unique_ptr<SisteDokumentomrade> sisteDokumenter_;
    void LagVerktoymeny();
    void TekstredigererStart();

    // Loading (frmBrisnaLast.cpp).
    void Form_Load(frmOppstart* oppstart);
    void Steg(frmOppstart* oppstart, int n);
    void MenyBilderLag();
    void MenylinjeBilder();
    void MenyBilder(QMenu* meny);
    void LastKnappeikoner();
    void LesVindusplass();
    void LesValg();
    void LesSisteUtvalg();
    void GjemVolumer();
    void SettKnappehoyder();
    void SettSplittere();
    void SettSkjulte();
    void ForsteFane();
    void VisVenting(bool vis);
    void ApneForsteMappe();
    void ApneMappe(const QString& sti);

    // The folder tree pane (frmBrisnaKatTre.cpp).
    void LagDriveSpesKatTre();
    void KobleKatTre();
    void KobleKatMeny();
    void mnuKat_Click();
    void shbKatTre_Resize();
    void zqTree1_KeyDown(int& KeyCode, int Shift);
    void zqTree1_NodeClick();
    void zqTree1_DriveCountChange();
    void zqTree1_AfterLabelEdit(qint16& Cancel, QString& NewString);
    void zqTree1_OLEStartDrag(QMimeData* Data, qint32& AllowedEffects);
    void zqTree1_OLESetData(QMimeData* Data, qint16& DataFormat);
    void zqTree1_OLEDragDrop(const QMimeData* Data, qint32& Effect, int Shift);
    QString MusNedSti;
    // Knappekolonner::iVert
    QMenu* Drivemeny() override;
    QAction* Drivemenypunkt(const char* navn) override;
    void Menykommando(QAction* punkt, const std::function<void()>& kommando) override;
    void VisDrivemeny() override;
    void Statusfelt(int Index, const QString& sTekst) override;
    QString SistBesokt(const QString& sRot) override;
    void Diskoversikt() override;
    void KolonneOverskrifter() override;
    std::unique_ptr<Knappekolonner> knapper_;

    // Exit (frmBrisnaAvslutt.cpp).
    void LagreVedAvslutning();
    void LagreVindusplass();
    void LagreValg();
    void LagreLastPath();
    void LagreKolonnebredder();
    void LagreSisteUtvalg();
    void GjenopprettVolumer();

    // Favourites (Favorittomrade.cpp); the header over them and the special folders.
    std::unique_ptr<Favorittomrade> favoritter_;
    zqShadeBox* shbFane1() override { return shbFane1_; }
    zqProgress* pgrFane() override { return pgrFane_; }
    void shbFavoritt_Resize();

    // The frame's panes (frmBrisnaRuter.cpp).
    void FlyttHovedsplitter(int venstre);

    int BunnReserve() const;
    void FaneRull(int iRetning);

    // Krokla.
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;
    void FolgForhandsvisning();
    void HjulDreid(int avstand);
    bool SerTastenForst(QObject* watched) const;
    void VaktHendelser();
    void FokusByttet(QWidget* gammel, QWidget* ny);
    bool ErVaktet(const QWidget* w) const;

    // Routines whose work comes with the window's other areas.
    void KatalogInnhold() override;
    void RedigerMenyStyring();
    void Merket() override;
    void SjekkListe(qint16 bBareFinnes) override;
    void mnuVisOppdater_Click();
    void zqTree1_DriveChange();
    void mnuMusGaaTil_Click();
    void EgenKolonneFyll(int iInnhold);
    void mnuRedigerDrop_Click(int Index);
    void mnuFilSlett_Click();
    void mnuFilEndre_Click();
    void mnuMusKopiertilutvalg_Click();
    // Clears the marking of the active list.
    void Avmerk();

    // iHovedvindu
    QWidget* Eier() override { return this; }
    void KnappeStyring() override;
    void GaTilMappe(const QString& sti) override;
    zqFileList* AktivListe() override;
    void VisHjelp(const QString& sHjelpefil) override;
    void DriveListClear() override;
    void DriveListFill() override;
    void Husholdning(bool bPa) override;
    void AutoOppdatering(bool bPa) override;
    void OppdaterInnhold() override;
    void ListevalgBruk() override;
    void UtvalgLagret(const QString& sFil) override;
    void RaderLagtTil() override;
    void VisningLukket() override;
    QString AktivFaneTekst() override;
    void FaneFjernAktiv() override;

    // The search tool box, the search and folder sizes (private).
    friend class frmBrisnaSokTest;
    void LagSokeboks();
    // Sokeboks::iVert (Kolonnetilpasning also Mappesummering::iVert)
    zqFileList* Faneliste(int i) override;
    zqCheckBox* Fanehode(int i) override;
    void SokPagar(bool pagar) override;
    void Panelhjelp(int Button, QWidget* panel) override;
    void Hjelpmeny(int Button) override;
    void Kolonnetilpasning() override;
    std::unique_ptr<Sokeboks> sokeboks_;
    std::unique_ptr<Mappesummering> mappesummering_;

    // The View, Tools and Help menus and the toolbar (private).
    friend class frmBrisnaVisTest;
    void LagVisVerktoyHjelp();
    void LagVismeny();
    void LagVerktoymenyer();
    void LagHjelpmeny();
    void KobleToppknapper();
    void shbTopp_Resize();
    void KobleBakgrunnsmeny();
    // Shows the window modally with the housekeeping timer and the active list's updating off.
    void VisModalt(const Vindusapner& apner);
    // Opens the window after the menu that asked for it has closed ("frmStasjon").
    void ApneSenere(const QString& sVindu);
    void tmrMeny_Timer();
    void FyllFilbuffer();
    void mnuVisUtvalg_Click();
    void mnuVisVisning_Click();
    void mnuVerktoyKonverter_Click();
    void mnuVerktoyZip_Click();
    void mnuVerktoyMail_Click();
    QTimer tmrMeny;
    QString MenyVindu;

    // The folder report and the disk and system windows (private).
    void KobleRapport();
    void FilRapport();
    void RapportRad(zqFileList* liste, qint32 i, const double* w);

    // The preview's feed from the lists (private).
    friend class frmBrisnaForhandsvisningTest;
    // The current file shown in the open preview; true while it shows the file as text.
    bool ForhandsvisningMat();
    // The open preview lets go of what it showed (another folder is listed, the file is gone).
    void ForhandsvisningTom() override;
    // The open preview's buttons 1 to 6 off until the current file's handlers enable them.
    void ForhandsvisningKnapperAv();
    // The open preview's copy and full-screen buttons by the current file's kind (bTekst: a
    // text file the File menu edits).
    void ForhandsvisningRedigerKnapper(bool bTekst);

    // File-list events (frmBrisnaFilhendelser.cpp, frmBrisnaSlipp.cpp, frmBrisnaEgenKolonne.cpp).
    friend class frmBrisnaFilhendelserTest;
    void KobleFilhendelser(zqFileList* liste, int n);
    bool Forhandsvis();
    void RadFlyttetMedTast(int Index);
    void DobbeltklikkFil(int Index, const QString& sFil);
    void ListemenyVedTast(int Index);
    void FjernArkivmerke(zqFileList* liste);
    void SlippFiler(int Index, const QStringList& filer, const QString& sMal, bool bPaMappe, bool bFlytt);
    void VisAnkomne(zqFileList* liste, const QString& sMal, const QStringList& filer);
    void SlippBilde(const QMimeData& data, const QString& sMal);
    void SlippUrl(const QString& sUrl, const QString& sMal);
    QString EgenTekst(const QString& sFil, int iInnhold);

    // The tabs (frmBrisnaFaner.cpp).
    zqCheckBox* LagFanehode(int n);
    zqFileList* LagListe(int n);
    void FaneJuster();
    void FaneEnsureVisible(int lIndex);
    void FaneSkliUt(zqCheckBox* hode, int steg);
    void FaneVelgNabo(int lIndex);
    void FaneVerktoy(const QString& type);
    void FaneSokPagar(bool pagar);
    bool ErRod(const zqCheckBox* hode) const;
    void chkFaneA_Click2(int Index);
    void chkFaneA_DoubleClick(int Index);
    void LeggTilRader(zqFileList* liste, const QStringList& stier, zqKontrollerFelles::OleColor farge);

    // Tab heads, list events, path bar and status fields (frmBrisnaFanehode.cpp,
    // frmBrisnaListe.cpp, frmBrisnaStilinje.cpp, frmBrisnaStatus.cpp).
    void KobleFanehode(zqCheckBox* hode, int n);
    void KobleFanerad();
    void KobleListehendelser(zqFileList* liste, int n);
    void LagTxtPath();
    void EndreFilnavnFeilet(zqFileList* liste, qint32 rad);
    // True while the name of one of the list's rows is being edited.
    bool RedigererNavn(const zqFileList* liste) const;
    void ListemenyStyring();
    void VisListemeny(zqFileList* liste, qint16 Shift, float x, float y);
    // The item click does its full work only while this count, raised by each click, stays
    // below 2; -1 arms it again.
    qint16 ItemClickTeller = 0;
    // Set from the first move over a tab head until the pointer leaves it.
    bool FaneTipsSatt = false;
    // Set while a double click on the tab row opens a tab, so that no head closes meanwhile.
    // The panel last right-clicked for "Hva er dette?".
    QPointer<QWidget> HjelpPanel;
    // The control whose help "Hva er dette?" asks for, while its menu is up.
    QPointer<QWidget> HjelpObjekt;
    bool FaneLukkVakt = false;
    QLineEdit* txtPath_ = nullptr;
    // The path bar's text as given, whole, and the blanks after it (frmBrisnaStilinje.cpp).
    QString stitekst_;
    int stiblanke_ = 0;
    void VisStitekst(const QString& tekst, int blanke);
    void TilpassStitekst();
    int StilinjeKnapperSlutt() const;

    // The menus (frmBrisnaFanemeny.cpp, frmBrisnaKommandoer.cpp).
    void LagFanemeny();
    void LagFaneknapper();
    // A right-button release on a panel that explains itself: it becomes the panel the
    // "Og"/"Eller" boxes explain too, and the "Hva er dette?" menu pops up for it.
    void PanelHjelp(int Button, QWidget* panel);
    void LagPopupmenyer();
    void KnappeStyringMenyer();
    QAction* Meny(const char* navn) const override;
    // Connects an item to its command; an item without one stays disabled.
    void Koble(QAction* punkt, const std::function<void()>& kommando) override;
    QMenu* LagPopupmeny(const QString& navn, const QString& nokkel);

    // Folder navigation and history, and the housekeeping timer (frmBrisnaNavigering.cpp,
    // frmBrisnaOppdater.cpp).
    void LagNavigering();
    void LagSkanMeny();
    void KobleNavigering(zqFileList* liste, int n);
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

    QStringList Historikk_[2];
    qint16 HistorikkNavigering = 0;
    // Path changes are recorded once the first folder is open.
    bool HistorikkPa = false;
    bool KolonnebredderLest = false;
    // The change notification of the active list's folder, polled by the housekeeping timer.
    platform::FolderChangeNotification EndringsVarsel;

    // Theming (frmBrisnaTema.cpp).
    void TemaPanel(zqShadeBox* panel, bool kant, bool tekst);
    void TemaLinjer();

    QWidget* flate_ = nullptr;
    zqShadeForm* shfForm_ = nullptr;
    zqShadeBox* shbTopp_ = nullptr;
    zqTButton* zqbTopp_[13] = {};
    zqTButton* zqbRoter_ = nullptr;

    zqShadeBox* shbTreeBox_ = nullptr;
    zqShadeBox* shbFavoritt_ = nullptr;
    zqShadeBox* shbKatTre_ = nullptr;
    zqTButton* zqbGoto_ = nullptr;
    zqTButton* zqbKatalog_ = nullptr;
    zqTree* zqTree1_ = nullptr;

    Splitterbilde* imgSplitter_ = nullptr;
    Splitterbilde* imgSplitSpes_ = nullptr;
    Splitterbilde* imgSplitterFav_ = nullptr;
    Splitterbilde* imgSplitterDrive_ = nullptr;
    // The splitters' twin labels: where each splitter stands (see the accessors).
    int lblSplitter_ = 365;
    int lblSplitSpes_ = 1720;
    int lblSplitterDrive_ = 1720;
    int lblSplitterFav_ = 2700;
    qint16 SplitterDra = 0;
    int SplitterGrep = 0;

    zqShadeBox* shbFane1_ = nullptr;
    zqTButton* zqbFaneknapp_[6] = {};
    zqShadeBox* shbFane2_ = nullptr;
    zqShadeBox* shbFane3_ = nullptr;
    QList<zqCheckBox*> chkFaneA_;
    int FaneRullOffset = 0;
    int SokefaneTeller = 0;
    int UtvalgfaneTeller = 0;
    qint16 FaneOppdateres = 0;
    int AntallSynligeFaner_ = 0;

    zqShadeBox* shbFileBox_ = nullptr;
    zqShadeBox* shbToolbox_[3] = {};
    QComboBox* cbo1_ = nullptr;
    QComboBox* cboSok_ = nullptr;
    QComboBox* cboSok1_ = nullptr;
    zqShadeBox* shbBoksB_ = nullptr;
    zqTButton* zqbAutoKolonne_ = nullptr;
    zqTButton* zqbVisMapper_[2] = {};
    zqTButton* zqbParentFolder_ = nullptr;
    zqProgress* pgrFane_ = nullptr;
    QLabel* lblSeekTreff_ = nullptr;
    QList<zqFileList*> lsvRapportA_;
    QLabel* picSeekSkille_ = nullptr;

    std::unique_ptr<Statuslinje> statuslinje_;

    QMenu* mnuFil_ = nullptr;
    QAction* mnuFilAvslutt_ = nullptr;
    QAction* mnuVisVisning_ = nullptr;
    QMenu* mnuLister_ = nullptr;
    QHash<QString, QMenu*> popupmenyer_;

    QList<QPair<QString, QImage>> imlCopy_;
    QHash<QString, QPixmap> imlMeny_;
    mutable QHash<QByteArray, QPointer<QAction>> menypunkter_;
    bool menyBilderLaget_ = false;
    QPixmap picDriveIcon16_;

    QTimer tmrOppdater;
    // A Shift press in a list lets the next double click edit the file, for five seconds.
    QTimer tmrShift;
    bool RedigerVedDobbeltklikk = false;
    bool NavigererOpp = false;
    std::unique_ptr<platform::Krokla> krokla_;

    // The last folder visited on each volume, by its mount point.
    QHash<QString, QString> DriveSisteSti;
    // The player volumes in percent as found at start ("-1" when unreadable), put back at exit.
    QString GemtWaveVolum;
    QString GemtMidiVolum;
    bool avslutter_ = false;
    QString kommandolinje_;
};

} // namespace brisna
