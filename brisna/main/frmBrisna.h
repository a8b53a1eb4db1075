#pragma once

#include "brisna/core/iHovedvindu.h"
#include "platform/ui/Krokla.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
class QTreeWidget;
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
class frmBrisna : public QMainWindow, private iHovedvindu, private platform::iKrokla {
    Q_OBJECT
public:
    // Loads the window (Form_Load), advancing the splash's progress bar when there is one.
    // `kommandolinje`: the program's command line, the folder to open first.
    explicit frmBrisna(const QString& kommandolinje, frmOppstart* oppstart = nullptr,
                       QWidget* parent = nullptr);
    ~frmBrisna() override;

    iHovedvindu& Hovedvindu() { return *this; }

    // The splitters' positions: the main one in pixels on the window, the others in twips
    // inside the left pane.
    int lblSplitter() const { return lblSplitter_; }
    int lblSplitSpes() const { return lblSplitSpes_; }
    int lblSplitterDrive() const { return lblSplitterDrive_; }
    int lblSplitterFav() const { return lblSplitterFav_; }
    // The window's inner area (ScaleWidth, ScaleHeight), in pixels.
    QSize Indre() const;

    zqFileList* lsvRapportA(int i) const { return lsvRapportA_.value(i); }
    zqTree* zqTree1() const { return zqTree1_; }
    QHash<QString, QPixmap> imlMeny() const { return imlMeny_; }
    QHash<QString, QPixmap> imlRecent() const { return imlRecent_; }

    // The wheel goes to the tab heads, the special-folder column or the drive column while
    // the pointer is over them.
    bool FaneRulling = false;
    bool SpesRulling = false;
    bool DriveRulling = false;

    // True (-1) when a search criterion is ticked.
    bool KriterierValgt() const;
    static QString LeggTilBackslash(const QString& sti);
    // A button height in pixels, grown by the screen's extra percentage over 96 dpi.
    static int KnappHoyde(int hoyde, int twipsPerPixelY);
    // Puts the file's small icon into imlRecent under the path; true when the file has one.
    bool FilIkonTilMeny(const QString& sti);

public slots:
    void Form_Resize();
    void shbTreeBox_Resize();
    void shbFane1_Resize();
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
    void Vis();
    void SetSubclass(bool bPa);
    void Form_KeyUp(int KeyCode, int Shift);

    void zqTree1_PathChange(const QString& Path, const QString& PreviousPath, int Shift);
    void lsvRapportA_DblClick(int Index);
    void lsvRapportA_MouseUp(int Index, qint16 Button, qint16 Shift, float x, float y);
    void zqbVisMapper_Click(int Index);

    // iHovedvindu
    void Tema() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the controls (frmBrisna.cpp).
    void LagKontroller();
    void LagTopp();
    void LagTreeBox();
    void LagKnappekolonne(QWidget*& pic, zqShadeBox*& shb, QScrollBar*& vsc, zqShadeForm*& shf,
                          const QString& navn);
    void LagFane1();
    void LagFileBox();
    void LagBoksB();
    void LagStatus();
    void LagSplittere();
    void LagMenyer();

    // Loading (frmBrisnaLast.cpp).
    void Form_Load(frmOppstart* oppstart);
    void Steg(frmOppstart* oppstart, int n);
    void MenyBilderLag();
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

    // Exit (frmBrisnaAvslutt.cpp).
    void LagreVedAvslutning();
    void LagreVindusplass();
    void LagreValg();
    void LagreLastPath();
    void LagreKolonnebredder();
    void LagreSisteUtvalg();
    void GjenopprettVolumer();

    // The frame's panes (frmBrisnaRuter.cpp).
    void FlyttHovedsplitter(int venstre);

    int BunnReserve() const;
    void FaneRull(int iRetning);
    void SpesScroll(bool bOpp);
    void DriveScroll(bool bOpp);
    void Knappekolonne(QWidget* pic, zqShadeBox* shb, QScrollBar* vsc);
    void DriveListJuster();
    void SpesListJuster();
    void DriveKnappBredde();
    void SpesKnappBredde();

    // Krokla.
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;
    void FolgForhandsvisning();
    void HjulDreid(int avstand);
    bool SerTastenForst(QObject* watched) const;

    // Routines whose work comes with the window's other areas.
    void GetDiskSpaceInfo();
    void FavoritterLes();
    void HurtigFilterMenyLes();
    void SisteDokumenterLes();
    void LastDocLagre();
    void SpesMenu();
    void SpesListFill();
    void KatalogInnhold();
    void FaneJuster();
    void RedigerMenyStyring();
    void zqTree1_DriveChange();

    // iHovedvindu
    QWidget* Eier() override { return this; }
    void KnappeStyring() override;
    void GaTilMappe(const QString& sti) override;
    void FaneNy(int iType, const QString& sSti, bool bAktiver) override;
    zqFileList* AktivListe() override;
    void VisHjelp(const QString& sHjelpefil) override;
    void DriveListClear() override;
    void DriveListFill() override;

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
    QWidget* picSpes_ = nullptr;
    zqShadeBox* shbSpes_ = nullptr;
    QScrollBar* vscSpes_ = nullptr;
    zqShadeForm* shfSpes_ = nullptr;
    QTreeWidget* tvw1_ = nullptr;
    zqShadeBox* shbKatTre_ = nullptr;
    zqTButton* zqbGoto_ = nullptr;
    zqTButton* zqbKatalog_ = nullptr;
    QWidget* picDrive_ = nullptr;
    zqShadeBox* shbDrive_ = nullptr;
    QScrollBar* vscDrive_ = nullptr;
    zqShadeForm* shfDrive_ = nullptr;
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

    zqShadeBox* shbFileBox_ = nullptr;
    zqShadeBox* shbToolbox_[3] = {};
    QComboBox* cbo1_ = nullptr;
    QComboBox* cboSok_ = nullptr;
    QComboBox* cboSok1_ = nullptr;
    zqTButton* zqbFilFiltre_ = nullptr;
    zqShadeBox* shbBoksB_ = nullptr;
    zqTButton* zqbAutoKolonne_ = nullptr;
    zqTButton* zqbVisMapper_[2] = {};
    zqTButton* zqbLastDoc_ = nullptr;
    zqTButton* zqbParentFolder_ = nullptr;
    zqProgress* pgrFane_ = nullptr;
    QLabel* lblSeekTreff_ = nullptr;
    QList<zqFileList*> lsvRapportA_;
    QLabel* picSeekSkille_ = nullptr;

    zqShadeBox* shbStatus_ = nullptr;
    QLabel* lblStatus_[5] = {};

    QMenu* mnuFil_ = nullptr;
    QAction* mnuFilAvslutt_ = nullptr;
    QAction* mnuVisVisning_ = nullptr;

    QList<QPair<QString, QImage>> imlCopy_;
    QHash<QString, QPixmap> imlMeny_;
    QHash<QString, QPixmap> imlRecent_;

    QTimer tmrOppdater;
    std::unique_ptr<platform::Krokla> krokla_;

    // Button heights and the pane view of the button columns.
    int KnappHoydeLiten = 34;
    int KnappHoydeStor = 52;
    int DriveKnappHoyde = 52;
    int SpesKnappHoyde = 34;
    int DriveViewIndex = 1;
    int SpesViewIndex = 0;
    QString ValgteSpesKnapper;
    QString SpesMappenavn[8];
    QString DriveSisteSti[27];
    QString MappeTypenavn;
    // The player volumes in percent as found at start ("-1" when unreadable), put back at exit.
    QString GemtWaveVolum;
    QString GemtMidiVolum;
    bool SisteDokumenterEndret = false;
    bool avslutter_ = false;
    QString kommandolinje_;
};

} // namespace brisna
