#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/image/Bildevending.h"
#include "platform/ui/Timeglass.h"
#include "platform/ui/WindowSubclass.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QRubberBand;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class zqFileList;
class zqShadeBox;
class zqTButton;
class zqTree;

namespace brisna {

class Effekt;
class iHovedvindu;

// The slide show's opener: every opening makes a new viewer over the pictures of Filbuffer,
// shown beside (and owned by) the main window.
Vindusapner HelskjermApner();

// "Bildevisning": the pictures of a list one at a time on black, in a window or over the whole
// screen, stepped through by hand or as a timed show with transitions, turned by their EXIF
// orientation, with flips and turns, a frame, black and white, the file name, a zoom tool, edge
// masks and deletion. Every command of the toolbar, the menus, the keys and the wheel goes
// through Kommando.
class frmHelskjerm : public QWidget, private platform::iKrokla {
    Q_OBJECT
public:
    // Takes the existing pictures (image kinds 0 to 2) of Filbuffer, in order.
    frmHelskjerm(iHovedvindu& hoved, QWidget* eier);
    ~frmHelskjerm() override;

    void Kommando(const QString& sKommando);
    // One step of the show: the next picture, or the end of the list.
    void Aktiviser();

    // Loads, fits and shows Bildefil; with 0 the transition runs around it.
    void Fullskjerm(qint16 bUtenEffekt);
    // Fits the working picture into the display again without decoding.
    void Fullskjerm2();

    QString Bildefil() const { return bildefil_; }
    qint16 BildeNr() const { return bildeNr_; }
    qint32 AntallBilder() const;
    qint16 Marg() const { return marg_; }
    qint16 ToppHoyde() const { return toppHoyde_; }
    qint16 AutoVendt() const { return autoVendt_; }
    bool Zoomet() const { return zoomet_; }
    bool Maskering() const { return maskering_; }
    const Bildevending& Vending() const { return vending_; }
    QWidget* picVis() const { return picVis_; }
    QWidget* picSkyv() const { return picSkyv_; }
    QWidget* txtEffekt() const { return txtEffekt_; }
    QWidget* picMaske(int i) const { return picMaske_[size_t(i)]; }
    QWidget* shbTopp() const;
    QLabel* lblFilnavn() const { return lblFilnavn_; }
    zqTButton* zqbTopp(int i) const { return zqbTopp_[size_t(i)]; }
    zqFileList* lstListe() const { return lstListe_; }
    QTimer* tmr1() const { return tmr1_; }
    Effekt& Overgang() const { return *effekt_; }
    // A menu item by its object name ("mnuMenyStart", "mnuEffektRask", "mnuTid(3)", ...).
    QAction* Meny(const QString& sNavn) const;
    QMenu* mnuMeny() const { return mnuMeny_; }

    // The image-list side panel (frmHelskjermListe*.cpp): the list folders, the image lists of
    // the current one ticked when they hold the current picture, and the pictures of the show.
    // Lists the image lists of the folder, which becomes AktivUtvKatalog.
    void UtvFyllListe(const QString& sSti);
    // Ticks the rows whose lists hold the picture as a whole entry.
    void UtvFinnesAllerde(const QString& sBilde);
    // Asks for a name and makes an empty image list of it in AktivUtvKatalog.
    void UtvNyBildeliste();
    // The existing pictures of the list become the show.
    void LesMedialiste(const QString& sListe);
    // Fills the picture list from Filbuffer and shows the first picture.
    void FyllMedialisten();
    QString AktivUtvKatalog() const { return aktivUtvKatalog_; }
    // Splitter1 (the panel's width), Splitter2 (the tree's height), Splitter3 (the lists' height).
    qint32 Splitter(int iNr) const { return splitter_[iNr - 1]; }
    QWidget* picListe() const { return picListe_; }
    zqTree* tvw1() const { return tvw1_; }
    QTreeWidget* lsv1() const { return lsv1_; }
    zqShadeBox* shbToppB(int i) const { return shbToppB_[size_t(i)]; }
    zqTButton* zqbLukkUtvalg() const { return zqbLukkUtvalg_; }
    // The grips of the splitters: 0 between the picture and the panel, 1 below the tree, 2 below
    // the lists.
    QWidget* lblSplitter(int i) const { return lblSplitter_[size_t(i)]; }

protected:
    void keyPressEvent(QKeyEvent* hendelse) override;
    void keyReleaseEvent(QKeyEvent* hendelse) override;
    void resizeEvent(QResizeEvent* hendelse) override;
    void changeEvent(QEvent* hendelse) override;
    void closeEvent(QCloseEvent* hendelse) override;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    // The toolbar's height in pixels.
    static constexpr int VerktoyHoyde = 30;
    // Building and theming (frmHelskjerm.cpp).
    void LagKontroller();
    void LagVerktoylinje();
    void LagMenyer();
    QAction* LagPunkt(QMenu* meny, const QString& sNavn, const QString& sTekst, const QString& sTast = {});
    void Form_Load();
    void Tema();
    void LesInnstillinger();
    void LagreInnstillinger();
    void FyllVisningsliste();
    void Knappetilstand();
    void Unload();
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;

    // Commands, keys and the show (frmHelskjermKommando.cpp).
    void TrykkKnapp(int i);
    void VekslKnapp(int i);
    void VisBilde(qint16 iNr);
    void VisningSlutt();
    void Start();
    void Pause();
    void Stopp();
    void VisFullskjerm();
    void VisKnapper();
    void Masker();
    void Zoomknapp();
    void Vend(qint16 iKode);
    void VelgEffekt(int iNr);
    void VelgHastighet(int iSteg);
    void VelgTid(int iIndeks);
    void VisSortHvitt();
    void VisFilnavnBytt();
    void AutoRoterBytt();
    void SlettBilde();
    void DeaktiverAlle(const QString& sTekst);
    void SettTekst(const QString& sTekst);
    bool TastNed(int iTast, Qt::KeyboardModifiers modifiers);
    void VisVerktoylinjeOverBildet();
    void GlVerktoylinjeBort();

    // The picture display (frmHelskjermVisning.cpp).
    void PlasserBilde();
    void FullskjermBilde(const QString& sFil, qint16 iNr, qint16 bUtenEffekt);
    bool TegnBilde(const QString& sFil);
    void Ramme(qint32 w, qint32 h);
    void VisFilnavn(qint32 lHoyde);
    void SkjulFilnavn();
    void KjorEffekt(int iFase);

    // The zoom and the masks (frmHelskjermZoom.cpp).
    void ArmerZoom();
    void DesarmerZoom();
    void ZoomImage(float x0, float y0, float dx, float dy, int iShift);
    void SkjulMasker();
    void MusNed(QMouseEvent* mus);
    void MusFlytt(QMouseEvent* mus);
    void MusOpp(QMouseEvent* mus);
    void VelgMaske(float x, float y, bool bBareKant);
    void DraMaske(float x, float y);

    iHovedvindu& hoved_;
    // Where the window stood, frame and inside, before it went to full screen.
    QPoint vinduRamme_;
    QSize vinduStorrelse_;
    zqShadeBox* shbTopp_ = nullptr;
    std::array<zqTButton*, 21> zqbTopp_{};
    QWidget* picVis_ = nullptr;
    QWidget* picSkyv_ = nullptr;
    QWidget* txtEffekt_ = nullptr;
    QLabel* lblFilnavn_ = nullptr;
    std::array<QWidget*, 2> imgStrk_{};
    QRubberBand* shpZoom_ = nullptr;
    std::array<QWidget*, 4> picMaske_{};
    QWidget* picListe_ = nullptr;
    zqFileList* lstListe_ = nullptr;
    QTimer* tmr1_ = nullptr;
    QTimer* tmrJuster_ = nullptr;
    QTimer* tmrGli_ = nullptr;
    QMenu* mnuMeny_ = nullptr;
    QMenu* mnuEffekt_ = nullptr;
    QMenu* mnuTid_ = nullptr;
    std::unique_ptr<Effekt> effekt_;
    platform::WindowSubclass krokla_{
        this, this, {platform::kroklamsg::WM_MOUSEWHEEL, platform::kroklamsg::WM_EXITSIZEMOVE}};
    Bildevending vending_;
    std::optional<platform::Timeglass> timeglass_;

    QString bildefil_;
    qint16 bildeNr_ = 0;
    qint16 marg_ = 0;
    qint16 toppHoyde_ = 0;
    qint32 intervall_ = 2000;
    bool autoRoter_ = true;
    bool ramme_ = false;
    bool visFilnavn_ = false;
    bool sortHvitt_ = false;
    bool visListe_ = false;
    qint16 effektNr_ = 0;
    bool effektOn_ = false;
    qint16 effektStep_ = 20;
    qint16 timerTid_ = 2;
    qint16 timerForfra_ = 0;
    bool endretInnstilling_ = false;
    bool zoomKlar_ = false;
    bool zoomet_ = false;
    qint16 autoVendt_ = -1;
    QString aktivUtvKatalog_;
    qint32 splitter_[3] = {200, 80, 80};
    bool maskering_ = false;
    int maskeNr_ = 0;
    float startX_ = 0;
    float startY_ = 0;
    // A picture change asked for while a transition ran: it runs once the running one is done.
    std::optional<qint16> ventendeSkift_;
    bool lukket_ = false;

    // The image-list side panel (frmHelskjermListe*.cpp).
    void LagListepanel();
    void LagListemenyer();
    void StartListepanel();
    void Liste();
    void PlasserListe();
    void SplitterTrykk(int i, int iPunkt);
    void SplitterFlytt(int i, int iPunkt);
    void SplitterSlipp(int i);
    void UtvMerkAktivt();
    void UtvMerkRad(QTreeWidgetItem* rad, bool bMerket);
    QString UtvListesti(const QTreeWidgetItem* rad) const;
    void lsv1_ItemCheck(QTreeWidgetItem* rad);
    void UtvApneListe();
    void UtvEndreListenavn();
    void UtvSlettListe();
    void UtvRediger();
    void UtvMenyTilstand();
    void tvw1_PathChange(const QString& sSti);
    void tvw1_Collapse(const QString& sNokkel);
    void lstListe_MouseUp();

    std::array<zqShadeBox*, 3> shbToppB_{};
    zqTButton* zqbLukkUtvalg_ = nullptr;
    zqTree* tvw1_ = nullptr;
    QTreeWidget* lsv1_ = nullptr;
    std::array<QWidget*, 3> lblSplitter_{};
    std::array<QWidget*, 2> Line3_{};
    QMenu* mnuUtvalg1_ = nullptr;
    QMenu* mnuUtvalg2_ = nullptr;
    // Where the pointer took hold of a splitter, from the edge it moves.
    int grep_ = 0;
};

} // namespace brisna
