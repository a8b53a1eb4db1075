#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/main/Faneomrade.h"
#include "brisna/main/Favorittomrade.h"
#include "brisna/main/Filkommandoer.h"
#include "brisna/main/Forhandsvisningsdokk.h"
#include "brisna/main/Hurtigfilteromrade.h"
#include "brisna/main/Knappekolonner.h"
#include "brisna/main/Listeverktoy.h"
#include "brisna/main/Mapperapport.h"
#include "brisna/main/Mappesummering.h"
#include "brisna/main/Mappetrerute.h"
#include "brisna/main/Menyomrade.h"
#include "brisna/main/Navigering.h"
#include "brisna/main/SisteDokumentomrade.h"
#include "brisna/main/Sokeboks.h"
#include "brisna/main/Statuslinje.h"
#include "brisna/main/Verktoykommandoer.h"
#include "controls/zqKontrollerFelles.h"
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

// Brisna's main window: the toolbar, the navigation pane on the left (special-folder
// buttons and favourites above, drive buttons and the folder tree below), the tab strip
// and the file area on the right, the status bar, and the four splitters between them.
// Its loading reads what the last exit stored and advances the splash step by step; its
// exit stores it again. The window's areas live in classes of their own; the window owns
// the controls under their system names and routes their events.
class frmBrisna : public QMainWindow,
                  private iHovedvindu,
                  private platform::iKrokla,
                  private Menyomrade::iVert,
                  private Filkommandoer::iVert,
                  private Favorittomrade::iVert,
                  private Hurtigfilteromrade::iVert,
                  private SisteDokumentomrade::iVert,
                  private Sokeboks::iVert,
                  private Mappesummering::iVert,
                  private Knappekolonner::iVert,
                  private Verktoykommandoer::iVert,
                  private Forhandsvisningsdokk::iVert,
                  private Navigering::iVert,
                  private Mappetrerute::iVert,
                  private Faneomrade::iVert,
                  private Listeverktoy::iVert,
                  private Statuslinje::iVert {
    Q_OBJECT
public:
    // Loads the window (Form_Load), advancing the splash's progress bar when there is one.
    // `kommandolinje`: the program's command line, the folder to open first.
    explicit frmBrisna(const QString& kommandolinje, frmOppstart* oppstart = nullptr,
                       QWidget* parent = nullptr);
    ~frmBrisna() override;

    iHovedvindu& Hovedvindu() { return *this; }
    // The window's areas.
    Faneomrade& Faner() { return *faner_; }
    Favorittomrade& Favoritter() { return *favoritter_; }
    Hurtigfilteromrade& Hurtigfiltre() { return *hurtigfiltre_; }
    Statuslinje& Status() { return *statuslinje_; }
    Verktoykommandoer& Verktoykommandoene() { return *verktoy_; }
    Navigering& Navigeringen() { return *navigering_; }
    Mappetrerute& Mappetreruten() { return *mappetrerute_; }
    Menyomrade& Menyer() { return *menyer_; }
    Filkommandoer& Filkommandoene() { return *filkommandoer_; }
    Knappekolonner& Knappekolonnene() { return *knapper_; }
    Sokeboks& Soking() { return *sokeboks_; }
    Listeverktoy& Listeverktoyet() { return *listeverktoy_; }

    // The splitters' positions: the main one in pixels on the window, the others in twips
    // inside the left pane.
    int lblSplitter() const { return lblSplitter_; }
    int lblSplitSpes() const { return lblSplitSpes_; }
    int lblSplitterDrive() const { return lblSplitterDrive_; }
    int lblSplitterFav() const { return lblSplitterFav_; }
    // The window's inner area (ScaleWidth, ScaleHeight), in pixels.
    QSize Indre() const;

    // Draws the path's small icon alone into picDriveIcon16 (the folder report takes it from
    // there) on the background (the window's colour unless given); true when there was one to draw.
    bool TegnLiteIkon(const QString& sti, const QColor& bakgrunn = QColor()) override;
    const QPixmap& picDriveIcon16() const override { return picDriveIcon16_; }

public slots:
    void Form_Resize();
    void shbTreeBox_Resize();
    void shbFileBox_Resize();
    void shbToolbox_Resize(int Index);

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
    void SetSubclass(bool bPa);
    void Form_KeyUp(int KeyCode, int Shift);

    void lsvRapportA_DblClick(int Index);
    void lsvRapportA_MouseUp(int Index, qint16 Button, qint16 Shift, float x, float y);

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
    void mnuListerEndreNavn_Click() override;
    void mnuMusNyFane_Click();

    // File-list events (frmBrisnaFilhendelser.cpp, frmBrisnaSlipp.cpp, frmBrisnaEgenKolonne.cpp).
    void lsvRapportA_ItemClick(int Index, qint32 Item);
    void lsvRapportA_KeyUp(int Index, qint16 KeyCode, qint16 Shift);
    void lsvRapportA_OLEDragDrop(int Index, const QMimeData* Data, qint32& Effect, int Button, int Shift,
                                 float X, float Y);

    // iHovedvindu
    void Tema() override;
    void FavoritterMeny(QWidget* frm, int Button) override;
    zqTree* Mappetre() override { return mappetrerute_->zqTree1(); }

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
    // Verktoykommandoer::iVert
    void mnuMusZip_Click() override;
    void mnuKatZip_Click() override;
    void FavoritterLesIgjen() override;
    bool HistorikkPa() override;
    // Filkommandoer::iVert
    QLabel* Innholdsfelt() override;
    QTimer& Husholdningstimer() override { return navigering_->tmrOppdater(); }
    void GetDiskSpaceInfo() override;
    // Navigering::iVert and Mappetrerute::iVert: commands of the other areas.
    void FaneFjern(int lIndex, qint16 FjernAlle) override;
    void UtvalgOpen(const QString& sFil) override;
    void UtvalgMenu(int Button) override;
    void mnuVisBildeOversikt() override;
    void mnuFilEgenskaper_Click() override;
    void mnuRedigerDrop_Click(int Index) override;
    void mnuFilSlett_Click() override;
    void mnuFilEndre_Click() override;

    // Building the controls (frmBrisna.cpp).
    void LagKontroller();
    void LagTopp();
    void LagTreeBox();
    void LagFileBox();
    void LagNavigering();
    void LagSplittere();
    void LagMenyer();
    void LagVerktoykommandoer();
    // Menyomrade::iVert
    zqTButton* zqbTopp(int Index) override { return zqbTopp_[Index]; }
    QPixmap SisteDokumentbilde(const QString& sNokkel) override;
    std::unique_ptr<Menyomrade> menyer_;
    std::unique_ptr<Filkommandoer> filkommandoer_;

    // Quick filters (Hurtigfilteromrade.cpp), recent documents (SisteDokumentomrade.cpp).
    std::unique_ptr<Hurtigfilteromrade> hurtigfiltre_;
    std::unique_ptr<SisteDokumentomrade> sisteDokumenter_;

    // Loading (frmBrisnaLast.cpp).
    void Form_Load(frmOppstart* oppstart);
    void Steg(frmOppstart* oppstart, int n);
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

    // The folder tree pane (Mappetrerute.cpp); the tree's change of volume reaches the buttons.
    void LagDriveSpesKatTre();
    void zqTree1_DriveCountChange();
    std::unique_ptr<Mappetrerute> mappetrerute_;
    // Mappetrerute::iVert
    void Stilinje(const QString& tekst, int blanke) override;
    void Filbehandler(const QString& sti) override;
    void Handlingsmeny(const QString& sti) override;
    void VisUndermapper() override;
    int DriveSplitter() const override;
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
    zqShadeBox* shbFane1() override { return faner_->shbFane1(); }
    zqProgress* pgrFane() override { return listeverktoy_->pgrFane(); }
    void mnuMusehjelpHva_Click(const QWidget* panel) override;
    void shbFavoritt_Resize();

    // The frame's panes (frmBrisnaRuter.cpp).
    void FlyttHovedsplitter(int venstre);

    int BunnReserve() const;

    // Krokla.
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;
    void HjulDreid(int avstand);
    bool SerTastenForst(QObject* watched) const;
    void VaktHendelser();
    void FokusByttet(QWidget* gammel, QWidget* ny);
    bool ErVaktet(const QWidget* w) const;

    // Routines whose work comes with the window's other areas.
    void KatalogInnhold() override;
    void RedigerMenyStyring() override;
    void Merket() override;
    void SjekkListe(qint16 bBareFinnes) override;
    void mnuVisOppdater_Click() override;
    void zqTree1_DriveChange();
    void EgenKolonneFyll(int iInnhold) override;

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
    void FaneNy(int iType, const QString& sSti, bool bAktiver, bool bSporNavn) override;
    zqCheckBox* chkFaneA(int i) const override;
    int AntallFaner() const override;
    QString ListeTag(int i) const override;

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

    // The View, Tools and Help menus and the toolbar's commands; their tests watch the
    // housekeeping timer.
    friend class frmBrisnaVisTest;
    std::unique_ptr<Verktoykommandoer> verktoy_;

    std::unique_ptr<Mapperapport> rapport_;

    // The preview's docking and its feed from the lists; its tests drive the lists' events.
    friend class frmBrisnaForhandsvisningTest;
    void ForhandsvisningTom() override;
    std::unique_ptr<Forhandsvisningsdokk> forhandsvisning_;
    // The open preview's buttons 1 to 6 off until the current file's handlers enable them.
    void ForhandsvisningKnapperAv() override;
    // The open preview's copy and full-screen buttons by the current file's kind (bTekst: a
    // text file the File menu edits).
    void ForhandsvisningRedigerKnapper(bool bTekst) override;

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

    // The tabs (Faneomrade.cpp); Faneomrade::iVert.
    std::unique_ptr<Faneomrade> faner_;
    void ListeLaget(zqFileList* liste, int n) override;
    void HusholdningStraks() override;
    void KolonnerRullerIkke() override;
    void FilterGjenopprett(const QString& sFilter) override;
    void SokeboksUtvalgknapper(bool sok) override;
    void FaneJuster() override;
    void FaneEnsureVisible(int lIndex) override;
    void KobleListehendelser(zqFileList* liste, int n);
    void EndreFilnavnFeilet(zqFileList* liste, qint32 rad);
    // True while the name of one of the list's rows is being edited.
    bool RedigererNavn(const zqFileList* liste) const;
    void ListemenyStyring();
    void VisListemeny(zqFileList* liste, qint16 Shift, float x, float y);
    // The item click does its full work only while this count, raised by each click, stays
    // below 2; -1 arms it again.
    qint16 ItemClickTeller = 0;
    void VisStitekst(const QString& tekst, int blanke) override;

    // Folder navigation and history, the path bar and the housekeeping timer (Navigering.cpp).
    std::unique_ptr<Navigering> navigering_;

    QWidget* flate_ = nullptr;
    zqShadeForm* shfForm_ = nullptr;
    zqShadeBox* shbTopp_ = nullptr;
    zqTButton* zqbTopp_[13] = {};
    zqTButton* zqbRoter_ = nullptr;

    zqShadeBox* shbTreeBox_ = nullptr;
    zqShadeBox* shbFavoritt_ = nullptr;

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

    zqShadeBox* shbFileBox_ = nullptr;
    zqShadeBox* shbToolbox_[3] = {};
    QComboBox* cbo1_ = nullptr;
    QComboBox* cboSok_ = nullptr;
    QComboBox* cboSok1_ = nullptr;
    QLabel* picSeekSkille_ = nullptr;

    std::unique_ptr<Statuslinje> statuslinje_;

    // The bar above the lists (Listeverktoy.cpp); Listeverktoy::iVert.
    std::unique_ptr<Listeverktoy> listeverktoy_;
    const QList<zqFileList*>& Fanelister() override;
    void NavigererOpp(bool bPa) override;
    void SummerMapper() override;

    QPixmap picDriveIcon16_;

    // A Shift press in a list lets the next double click edit the file, for five seconds.
    QTimer tmrShift;
    bool RedigerVedDobbeltklikk = false;
    std::unique_ptr<platform::Krokla> krokla_;

    // The player volumes in percent as found at start ("-1" when unreadable), put back at exit.
    QString GemtWaveVolum;
    QString GemtMidiVolum;
    bool avslutter_ = false;
    QString kommandolinje_;
};

} // namespace brisna
