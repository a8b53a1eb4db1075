#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/overview/OversiktMinibilde.h"
#include "brisna/overview/OversiktRutenett.h"
#include "brisna/overview/StillOpp.h"
#include "controls/CTooltip.h"
#include "platform/ui/Krokla.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <array>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QMenu;
class QAction;
class QScrollBar;
class zqShadeBox;
class zqTButton;
class zqUpDown;
class zqProgress;

namespace brisna {

class iHovedvindu;

// "Bildeoversikt": a list of images shown as pages of thumbnails. Any number may be open at
// once, each with its own list taken from Filbuffer when it opens; each stands in the register
// Tilstand().Oversikter at the slot it got. A page is read from the thumbnail cache, making the
// thumbnails that are missing or stale; the window pages through the list, sizes the
// thumbnails, keeps the marked images and hands them to the main window when it closes.
class frmOversikt : public QWidget, private platform::iKrokla {
    Q_OBJECT
public:
    // The tool buttons by index.
    enum Verktoy : int {
        Skan = 0,
        Forste,
        Neste,
        Jpeg,
        SkrivUt,
        Forhandsvis,
        Egenskaper,
        FjernMerkingKnapp,
        KrympKnapp,
        Vis,
        Mapper,
        Utvalg,
        Hjelp,
        Sammenlign,
        Roter,
        AntallVerktoy
    };

    // The caption, page entry and list entry of an image that was deleted or moved away.
    static const QString Slettet;

    frmOversikt(iHovedvindu& hoved, QWidget* eier);
    ~frmOversikt() override;

    // The tool command named by a tool button's Tag.
    void Knapp(const QString& sKommando);
    // Takes the images of Filbuffer into the shown list.
    void LesListe();
    void TomSiden();
    // Reads one page of the list (the shown list or the marked images) from StartNr on.
    void Scan(const QStringList& liste);
    // Fills KonverterFiler for the converter: the marked images, or the active one without
    // marks, never an icon, cursor or plain bitmap kind; true when any went in.
    bool FyllKonverterFiler();
    void MerkAlle();
    Q_INVOKABLE void FjernMerking();
    // Tiles (0, 1) or closes (2) every open overview.
    void StillOpp(qint16 iValg);
    // Relayout at a new thumbnail size (clamped to 60..300), from the kept copies.
    void JusterMinibilder(int lStorrelse);
    // Re-flow of the cells to the area's width, 250 ms after a read.
    void JusterRutenett();
    void updSize_DownClick();
    void updSize_UpClick();
    // The size menu of "Skan": items 2..10 are 60..300.
    void mnuSkanA_Click(int Index);
    // "Vis bare merkede bilder".
    void mnuVisMerkede_Click();

    // Read access for the window's users and tests.
    int OversiktNr() const { return oversiktNr_; }
    int MiniBredde() const { return miniBredde_; }
    int SideNr() const { return sideNr_; }
    int StartNr() const { return startNr_; }
    int SideAntall() const { return sideAntall_; }
    int LestNr() const { return lestNr_; }
    bool Leser() const { return leser_; }
    double Kolonner() const { return kolonner_; }
    const QStringList& Liste() const { return lstListe_; }
    const QStringList& Merkede() const { return lstMerkede_; }
    const QStringList& SideFiler() const { return sideFiler_; }
    QString AktivBildefil() const { return aktivBildefil_; }
    zqTButton* Verktoyknapp(int i) const { return zqbTopp_[size_t(i)]; }
    QString Statusfelt(int i) const;
    // Cell i: its shown thumbnail, its kept copy and its caption.
    int AntallCeller() const { return int(celler_.size()); }
    QLabel* Minibilde(int i) const { return celler_[size_t(i)].imgMini; }
    QLabel* Tittel(int i) const { return celler_[size_t(i)].lblTittel; }
    QImage Kopi(int i) const { return celler_[size_t(i)].imgThumb; }
    QWidget* picBoksInn() const { return picBoksInn_; }
    QWidget* picBoksUt() const { return picBoksUt_; }
    QScrollBar* vsc1() const { return vsc1_; }
    QMenu* mnuMeny() const { return mnuMeny_; }
    QMenu* mnuSkan() const { return mnuSkan_; }
    // An item of the thumbnail menu by its object name ("mnuMenyApne", ...).
    QAction* Menypunkt(const QString& sNavn) const;

    // Vanished images: the active one, or every marked one, shown as vanished when its file has
    // gone (after deletes, moves and drags).
    void MerkAktivSlettet();
    void MerkMerkedeSlettet();

    // Marking and the pointer on the thumbnails.

    // The comparison of the marked images.

    // Sorting the list and the thumbnail balloon.
    // Orders the whole list by a column (oversiktsortering::Kolonne), ascending (0) or
    // descending (1), and reads its first page.
    void SorterListe(int kolonne, int retning);
    const CTooltip& OversiktTooltip() const { return oversiktTooltip_; }
    bool TooltipVises() const { return tooltipVises_; }

    // Notes and the note search.

    // The image-list panel.

    // File commands and the folder tree.

    // Contact sheets.

signals:
    // A page read has ended (every way).
    void LestFerdig();

protected:
    void keyPressEvent(QKeyEvent* hendelse) override;
    void closeEvent(QCloseEvent* hendelse) override;
    void resizeEvent(QResizeEvent* hendelse) override;
    bool event(QEvent* hendelse) override;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    struct Celle {
        QLabel* imgMini = nullptr;
        QImage imgThumb;
        QLabel* lblTittel = nullptr;
        QLabel* imgMerknad = nullptr;
    };
    // One thumbnail on its way from a worker.
    struct Forsporsel {
        int posisjon = 0;
        std::future<oversiktminibilde::Minibilde> svar;
    };
    // What the page reader does after an image's error.
    enum class Feilvalg { Videre, Igjen, Slutt, MinneSlutt };
    static constexpr int StatusHoyde = 22;
    // False for the commands whose windows are not connected yet.
    static bool Tilkoblet(int i);

    // Building (frmOversikt.cpp).
    void LagKontroller();
    void LagVerktoylinje();
    void LagStatuslinje();
    void LagMenyer();
    void Form_Load();
    void Form_Unload();
    void SettPlassering();
    void LagreInnstillinger();
    void MerkedeTilFane();
    void NullstillSide();
    void VisMerkedeAntall();
    void Lagre();

    // The page reader (frmOversiktScan.cpp).
    void ScanStart();
    void ScanSlutt(int lAntall);
    void BestillFra(const QStringList& liste, int n, int lSiste);
    oversiktminibilde::Minibilde VentPa(int n);
    Feilvalg VedFeil(int feilNr, const QString& sTekst, const QString& sFil);
    void MinneTomt();
    Celle& LagCelle();
    void Storrelse2(Celle& celle, const QImage& kopi);
    void VisMerkene();
    void VelgCelle(int i);

    // Layout (frmOversiktLayout.cpp).
    void Tema();
    void Form_Resize();
    void Rullefelt(int lIndreHoyde);
    void vsc1_Change(int v);
    void PlasserCelle(Celle& celle, QPoint origo, bool bHeltall, int iInnrykk);
    void Aktivramme();
    void TegnRuter(QPainter& dc);
    void VisTrepanel(bool bVis);
    void VisUtvalgpanel(bool bVis);
    void SplitterFlytt(QObject* splitter, int x);
    void VisSkanMeny();
    void SetSubclass(bool bPaa);
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;

    // Vanished images (frmOversiktSlettet.cpp).
    void GjorSlettet(int i);
    // Every entry of the shown list that is the path becomes a vanished one.
    void SlettOppforinger(const QString& sti);
    void MerkedeEndret();

    // Marking and the pointer on the thumbnails (private).

    // Sorting the list and the thumbnail balloon (private).
    void LagSorteringsmenyer();
    void mnuMenySortStigA_Click(int Index);
    void mnuMenySortSynkA_Click(int Index);
    void LagOversiktTooltip();
    // Opens the balloon when the pointer comes onto a caption, and lets it go when the
    // pointer moves on the grid beside the captions.
    void OversiktTooltipFolg(QObject* objekt, QEvent* hendelse);
    void VisOversiktTooltip(int i);
    CTooltip oversiktTooltip_;
    bool tooltipVises_ = false;

    // Notes and the note search (private).

    // The image-list panel (private).

    // File commands and the folder tree (private).

    // Contact sheets (private).

    iHovedvindu& hoved_;
    int oversiktNr_ = 0;

    // Controls.
    zqShadeBox* shbTopp_ = nullptr;
    std::array<zqTButton*, AntallVerktoy> zqbTopp_{};
    zqUpDown* updSize_ = nullptr;
    QWidget* picBoksUt_ = nullptr;
    QWidget* picBoksInn_ = nullptr;
    QScrollBar* vsc1_ = nullptr;
    QFrame* shp1_ = nullptr;
    zqShadeBox* shbStatus_ = nullptr;
    std::array<QLabel*, 5> lblStatus_{};
    zqProgress* pgr1_ = nullptr;
    QWidget* picTree_ = nullptr;
    QWidget* picUtvalg_ = nullptr;
    QLabel* lblSplitterLeft_ = nullptr;
    QLabel* lblSplitterRight_ = nullptr;
    QMenu* mnuMeny_ = nullptr;
    QAction* mnuVisMerkede_ = nullptr;
    QMenu* mnuSkan_ = nullptr;
    QTimer tmrScan_;
    QTimer tmrJuster_;
    std::unique_ptr<platform::Krokla> krokla_;

    // The lists: the shown one and the marked images.
    QStringList lstListe_;
    QStringList lstMerkede_;
    std::vector<Celle> celler_;
    QStringList sideFiler_;

    // Paging.
    int sideNr_ = 0;
    int startNr_ = 1;
    int sideAntall_ = 0;
    int lestNr_ = 0;
    int listeAntall_ = 0;
    int aktivCelle_ = 0;
    QString aktivBildefil_;
    bool leser_ = false;
    bool stopp_ = false;
    bool visMerkede_ = false;

    // Layout.
    int miniBredde_ = 150;
    int miniHoyde_ = 150;
    double kolonner_ = 0;
    bool justerVedResize_ = false;
    int toppKant_ = 0;
    int omradeHoyde_ = 0;
    int treBredde_ = -5;
    int utvalgBredde_ = -5;
    int splitterLeft_ = 150;
    int splitterRight_ = 0;
    int splitterMid_ = 80;
    int splitterStart_ = 0;
    bool krympBildet_ = true;
    bool autoRoter_ = true;
    double faktor_ = 1.4;
    bool lastet_ = false;

    // The reader's workers and the thumbnails they are making.
    QThreadPool arbeidere_;
    std::vector<Forsporsel> forsporsler_;
    std::shared_ptr<std::atomic<bool>> avbrutt_;
    QString rot_;
    bool lagreFeilMeldt_ = false;
};

// The opener of the overview: a new window at every opening, owned by the main window.
Vindusapner OversiktApner();

} // namespace brisna
