#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/overview/Kontaktark.h"
#include "brisna/overview/OversiktBallong.h"
#include "brisna/overview/OversiktFil.h"
#include "brisna/overview/OversiktKontaktark.h"
#include "brisna/overview/Bildemerknad.h"
#include "brisna/overview/OversiktMappetre.h"
#include "brisna/overview/OversiktMerknad.h"
#include "brisna/overview/OversiktMinibilde.h"
#include "brisna/overview/OversiktRutenett.h"
#include "brisna/overview/OversiktSorter.h"
#include "brisna/overview/OversiktUtvalg.h"
#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/StillOpp.h"
#include "platform/ui/Krokla.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <array>
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QMenu;
class QAction;
class QScrollBar;
class QMouseEvent;
class QRubberBand;
class zqShadeBox;
class zqTButton;
class zqUpDown;
class zqProgress;
class zqTree;

namespace brisna {

class iHovedvindu;

// "Bildeoversikt": a list of images shown as pages of thumbnails. Any number may be open at
// once, each with its own list taken from Filbuffer when it opens; each keeps its own slot in
// the register Tilstand().Oversikter while it is open. A page is read from the thumbnail cache, making the
// thumbnails that are missing or stale; the window pages through the list, sizes the
// thumbnails, keeps the marked images and hands them to the main window when it closes.
class frmOversikt : public QWidget,
                    private platform::iKrokla,
                    private iMappetreEier,
                    private iMerknadEier,
                    private iKontaktarkEier,
                    private iUtvalgEier,
                    private iSorterEier,
                    private iBallongEier,
                    private iFilEier {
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
    static inline const QString& Slettet = Oversiktbilder::Slettet;

    frmOversikt(iHovedvindu& hoved, QWidget* eier);
    ~frmOversikt() override;

    // The tool command named by a tool button's Tag.
    void Knapp(const QString& sKommando);
    // Takes the images of Filbuffer into the shown list.
    void LesListe();
    void TomSiden();
    // Reads one page of the list (the shown list or the marked images) from StartNr on. The
    // read works on its own copy: marks may change while it runs.
    void Scan(QStringList liste) override;
    // Fills KonverterFiler for the converter: the marked images, or the active one without
    // marks, never an icon, cursor or plain bitmap kind; true when any went in.
    bool FyllKonverterFiler();
    void MerkAlle();
    Q_INVOKABLE void FjernMerking() override;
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
    int MiniBredde() const override { return miniBredde_; }
    int SideNr() const { return sideNr_; }
    int StartNr() const override { return startNr_; }
    int SideAntall() const { return sideAntall_; }
    int LestNr() const { return lestNr_; }
    bool Leser() const override { return leser_; }
    double Kolonner() const { return kolonner_; }
    const QStringList& Liste() const { return bilder_.Liste(); }
    const QStringList& Merkede() const override { return bilder_.Merkede(); }
    QStringList SideFiler() const override { return bilder_.SideFiler(); }
    QString AktivBildefil() const override { return aktivBildefil_; }
    zqTButton* Verktoyknapp(int i) const { return zqbTopp_[size_t(i)]; }
    QString Statusfelt(int i) const;
    // Cell i: its shown thumbnail, its kept copy and its caption.
    int AntallCeller() const override { return int(celler_.size()); }
    QLabel* Minibilde(int i) const override { return celler_[size_t(i)].imgMini; }
    QLabel* Tittel(int i) const override { return celler_[size_t(i)].lblTittel; }
    QImage Kopi(int i) const { return celler_[size_t(i)].imgThumb; }
    QWidget* picBoksInn() const override { return picBoksInn_; }
    QWidget* picBoksUt() const override { return picBoksUt_; }
    QScrollBar* vsc1() const { return vsc1_; }
    QMenu* mnuMeny() const override { return mnuMeny_; }
    QMenu* mnuSkan() const { return mnuSkan_; }
    // An item of the thumbnail menu by its object name ("mnuMenyApne", ...).
    QAction* Menypunkt(const QString& sNavn) const override;

    // Vanished images: the active one, or every marked one, shown as vanished when its file has
    // gone (after deletes, moves and drags).
    void MerkAktivSlettet() override;
    void MerkMerkedeSlettet() override;

    // Marking and the pointer on the thumbnails.
    // A click on cell i's caption: the left button toggles its mark, the right one opens the
    // thumbnail menu.
    void lblTittel_MouseUp(int i, Qt::MouseButton Button);
    // The rubber band while it is drawn (inner-area pixels): the cells whose thumbnail centre
    // it covers take the marked colours; the cells it covered before and has left lose them
    // and their mark.
    void RammeVelg(const QRect& Ramme);
    // The rubber band released: the cells inside are marked.
    void MerkRamme(const QList<int>& celler);
    // A wheel notch: the thumbnails scroll one row (bOpp -1 up, 0 down) in small steps whose
    // size adapts so that a row takes between 0.2 and 0.3 seconds.
    void HjulRull(int bOpp);
    void VisStatustekst();
    bool KrympBildet() const { return krympBildet_; }
    double HjulSteg() const { return hjulSteg_; }

    // The comparison of the marked images.

    // Sorting the list and the thumbnail balloon.
    OversiktSorter& Sortering() const { return *sortering_; }
    OversiktBallong& Ballong() const { return *ballong_; }

    // Notes and the note search.
    OversiktMerknad& Merknad() const override { return *merknad_; }
    // Shows the images the note search left in Filbuffer.
    void ScanMerknadSok() override;
    // The marker of cell i.
    QLabel* Merknadmarkor(int i) const { return celler_[size_t(i)].imgMerknad; }

    // The image-list panel.
    OversiktUtvalg* picUtvalg() const { return picUtvalg_; }

    // File commands and the folder tree.
    OversiktFil& Fil() const { return *fil_; }
    // The shown list becomes the pictures of the folder (ending in "/"), in name order, and
    // its first page is read.
    void LesMappe(const QString& sMappe) override;
    zqTree* zqTree1() const { return picTree_->zqTree1(); }

    // The contact sheets, whose preview is laid over the grid.
    OversiktKontaktark* picPrintBoks() const { return picPrintBoks_; }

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
    void KobleKopierTilUtvalg();
    void mnuMenyKopierTilUtvalg_Click();
    void NullstillSide();
    void VisMerkedeAntall();
    void Lagre() override;

    // The page reader (frmOversiktScan.cpp).
    void ScanStart();
    void ScanSlutt(int lAntall);
    void BestillFra(const QStringList& liste, int n, int lSiste);
    oversiktminibilde::Minibilde VentPa(int n);
    Feilvalg VedFeil(int feilNr, const QString& sTekst, const QString& sFil);
    void MinneTomt();
    Celle& LagCelle();
    void Storrelse2(Celle& celle, const QImage& kopi);
    // The captions and note markers of the cells show the pictures' state.
    void VisMerkene();
    void VisCelle(int i) override;
    void VelgCelle(int i);

    // Layout (frmOversiktLayout.cpp).
    void Tema();
    void Form_Resize();
    void PlasserStatusfelt();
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
    // The vanished cell keeps its place on the page but shows nothing and answers no mouse.
    void GjorSlettet(int i);
    void MerkedeEndret();

    // Marking and the pointer on the thumbnails (private).
    void KobleMerking();
    void KobleCelle(Celle& celle);
    bool MerkingFilter(QObject* objekt, QEvent* hendelse);
    // The cell a thumbnail or caption belongs to, -1 for any other object.
    int CelleAv(const QObject* objekt) const;
    // A cell that answers the mouse: on the page and not vanished.
    bool Virker(int i) const override;
    QRect Minibildeflate(int i) const;
    void imgMini_MouseDown(int i, const QMouseEvent& mus);
    void imgMini_MouseMove(int i, const QMouseEvent& mus);
    void imgMini_MouseUp(int i, Qt::MouseButton Button);
    void VisFullskjermTrykk(int i, QPoint punkt);
    void Panorer(QPoint punkt);
    void picBoksInn_Mus(const QMouseEvent& mus);
    void VeksleMerke(int i);
    // The tool buttons that follow the number of marks.
    void MerkingKnapper();
    void SammenlignKnapp();
    void TomForhandsvisning();
    void tmrMrk_Timer();
    void SammenlignBilder();
    void mnuMeny_Apnes();
    void mnuMenyKrymp_Click();
    static void FargTittel(QLabel* tittel, bool bMerket);

    QTimer tmrMrk_;
    QColor rammeFarge_{Qt::red};
    QRubberBand* shpSelect_ = nullptr;
    QPoint rammeStart_;
    QList<int> rammeTreff_;
    QList<int> rammeTreffForrige_;
    QPoint trykkPunkt_;
    QPoint panStart_;
    bool panorerer_ = false;
    double hjulSteg_ = 1;

    // Sorting the list and the thumbnail balloon (private).
    void NyListeFraFilbuffer() override;
    OversiktSorter* sortering_ = nullptr;
    QString MerknadFinnes(const QString& sFil) const override { return merknad_->MerknadFinnes(sFil); }
    OversiktBallong* ballong_ = nullptr;

    // Notes and the note search (private).
    void MerknadMenyer();
    void MerknadMenyVises();
    // Shows the marker of every cell whose image has a note.
    void MerknadMarker() override;
    // A double-click on a cell's marker edits its note.
    bool MerknadHendelse(QObject* objekt, QEvent* hendelse);

    OversiktMerknad* merknad_ = nullptr;
    std::array<QPixmap, AntallMerknadmarkorer> imgMerkn_;

    // What the image-list panel asks of the window.
    void SettMerkede(const QStringList& stier) override;
    void VisListe(const QStringList& liste, const QString& sTittel) override;
    void MerknadSok() override { merknad_->MerknadSok(); }

    // File commands and the folder tree (private).
    friend class OversiktFilTilgang;
    bool EndreFilnavn(const QString& sGammel, const QString& sNy) override
    {
        return fil_->EndreFilnavn(sGammel, sNy);
    }
    void LesMappeINyttVindu(const QString& sMappe) override { fil_->LesMappeINyttVindu(sMappe); }
    void SettAktivBildefil(const QString& sSti) override { aktivBildefil_ = sSti; }
    int AktivCelle() const override { return aktivCelle_; }
    OversiktFil* fil_ = nullptr;

    // What the contact sheets are made from, and where they show.
    QList<kontaktark::Celle> Kontaktarkceller(bool bMerkede) const override;
    QRect Arbeidsflate() const override;
    void Statustekst(const QString& sTekst) override;
    zqProgress& Fremdrift() override { return *pgr1_; }

    OversiktKontaktark* picPrintBoks_ = nullptr;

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
    std::array<QFrame*, 4> linStatus_{};
    zqProgress* pgr1_ = nullptr;
    OversiktMappetre* picTree_ = nullptr;
    OversiktUtvalg* picUtvalg_ = nullptr;
    QLabel* lblSplitterLeft_ = nullptr;
    QLabel* lblSplitterRight_ = nullptr;
    QMenu* mnuMeny_ = nullptr;
    QAction* mnuVisMerkede_ = nullptr;
    QMenu* mnuSkan_ = nullptr;
    QTimer tmrScan_;
    QTimer tmrJuster_;
    std::unique_ptr<platform::Krokla> krokla_;

    // The pictures: the shown list, the page and the marks; the cells show them.
    Oversiktbilder bilder_;
    std::vector<Celle> celler_;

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
    int splitterStart_ = 0;
    bool krympBildet_ = true;
    bool autoRoter_ = true;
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
