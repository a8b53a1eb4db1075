#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "brisna/core/Tilstand.h"
#include "brisna/main/Knappekolonner.h"
#include "brisna/main/Knapptips.h"
#include "brisna/main/Mappesummering.h"
#include "brisna/main/Sokeboks.h"
#include "brisna/main/Splitterbilde.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/WaitPointer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace brisna {

namespace {

// Design size of the window's inner area, in twips.
constexpr int DesignBredde = 12165;
constexpr int DesignHoyde = 7290;

struct Toppknapp {
    const char* tag;
    const char* overskrift;
    bool delt;
};

// The toolbar: the command word of each button and its tooltip header.
const Toppknapp Toppknapper[13] = {
    {"tilbake", "Tilbake", true},
    {"frem", "Frem", true},
    {"utskrift", "Utskrift av fillister", false},
    {"tilpass", "Tilpass Brisna", false},
    {"oppdater", "Oppdater (F5)", false},
    {"backup", "Sikra (F6)", false},
    {"jpg", "Bildekonvertering (F7)", false},
    {"zip", "Zipfil (CTRL+Z)", false},
    {"oversikt", "Bildeoversikt (F12)", true},
    {"visning", "Bildevisning (F11)", false},
    {"midi", "Mediaplayer (F9)", false},
    {"utvalg", "Utvalgslister", true},
    {"vis", "Visningsvindu (F4)", false},
};

// The buttons after which the toolbar draws a separator.
bool GruppeSlutt(int n)
{
    return n == 1 || n == 4 || n == 7 || n == 10;
}

QString Navn(const QString& navn, int indeks)
{
    return navn + u'(' + QString::number(indeks) + u')';
}

zqShadeBox* LagPanel(QWidget* forelder, const QString& navn)
{
    auto* panel = new zqShadeBox(forelder);
    panel->setObjectName(navn);
    return panel;
}

zqTButton* LagKnapp(QWidget* forelder, const QString& navn, const QRect& plass)
{
    auto* knapp = new zqTButton(forelder);
    knapp->setObjectName(navn);
    knapp->setGeometry(plass);
    return knapp;
}

} // namespace

frmBrisna::frmBrisna(const QString& kommandolinje, frmOppstart* oppstart, QWidget* parent)
    : QMainWindow(parent), kommandolinje_(kommandolinje)
{
    setObjectName(QStringLiteral("frmBrisna"));
    setWindowTitle(QStringLiteral("Brisna"));
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(8.25);
    setFont(skrift);
    LagKontroller();
    LagMenyer();
    LagDriveSpesKatTre();
    navigering_->LagNavigering();
    resize(platform::TwipsToPixels(DesignBredde), platform::TwipsToPixels(DesignHoyde));
    // The panes take the design size now, as the loading reads it before the window shows.
    layout()->activate();
    VaktHendelser();
    Form_Load(oppstart);
}

frmBrisna::~frmBrisna() = default;

QSize frmBrisna::Indre() const
{
    return flate_->size();
}

void frmBrisna::LagKontroller()
{
    flate_ = new QWidget(this);
    flate_->setObjectName(QStringLiteral("flate"));
    setCentralWidget(flate_);
    shfForm_ = new zqShadeForm(flate_);
    shfForm_->setObjectName(QStringLiteral("shfForm"));
    // Off while the load sizes and themes the window, so the window-sized gradient is
    // painted once, just before the window shows, instead of at every colour set.
    shfForm_->setEnabled(false);
    shfForm_->setFadeType(1);
    shfForm_->setColorA(16706265);
    shfForm_->setColorB(16239283);
    LagTopp();
    Menyomrade::iVert& menyvert = *this;
    menyer_ = std::make_unique<Menyomrade>(*this, Hovedvindu(), menyvert);
    Statuslinje::iVert& statusvert = *this;
    statuslinje_ = std::make_unique<Statuslinje>(flate_, Hovedvindu(), statusvert);
    LagTreeBox();
    faner_ = std::make_unique<Faneomrade>(flate_, Hovedvindu(), *menyer_,
                                          static_cast<Faneomrade::iVert&>(*this));
    LagFileBox();
    Filkommandoer::iVert& filvert = *this;
    filkommandoer_ = std::make_unique<Filkommandoer>(Hovedvindu(), *menyer_, filvert, shbToolbox_[2],
                                                     listeverktoy_->pgrFane());
    LagSokeboks();
    LagSplittere();
    listeverktoy_->LagListeknapper();
    tmrShift.setObjectName(QStringLiteral("tmrShift"));
    tmrShift.setSingleShot(true);
    tmrShift.setInterval(5000);
    connect(&tmrShift, &QTimer::timeout, this, [this] { RedigerVedDobbeltklikk = false; });
    sokeboks_->Initialize();
}

void frmBrisna::LagSokeboks()
{
    Sokeboks::Ruter ruter;
    ruter.shbFileBox = shbFileBox_;
    std::copy(std::begin(shbToolbox_), std::end(shbToolbox_), ruter.shbToolbox);
    ruter.cbo1 = cbo1_;
    ruter.cboSok = cboSok_;
    ruter.cboSok1 = cboSok1_;
    ruter.zqbFilFiltre = hurtigfiltre_->zqbFilFiltre();
    std::ranges::copy(filkommandoer_->zqbUtvalg(), ruter.zqbUtvalg);
    ruter.lblSeekTreff = listeverktoy_->lblSeekTreff();
    ruter.picSeekSkille = picSeekSkille_;
    ruter.zqbRoter = zqbRoter_;
    Sokeboks::iVert& vert = *this;
    sokeboks_ = std::make_unique<Sokeboks>(ruter, Hovedvindu(), vert);
}

zqFileList* frmBrisna::Faneliste(int i)
{
    return faner_->lsvRapportA(i);
}

zqCheckBox* frmBrisna::Fanehode(int i)
{
    return faner_->chkFaneA(i);
}

void frmBrisna::SokPagar(bool pagar)
{
    faner_->FaneSokPagar(pagar);
}

void frmBrisna::FaneNy(int iType, const QString& sSti, bool bAktiver, bool bSporNavn)
{
    faner_->FaneNy(iType, sSti, bAktiver, bSporNavn);
}

void frmBrisna::FaneFjernAktiv()
{
    faner_->FaneFjernAktiv();
}

QString frmBrisna::AktivFaneTekst()
{
    return faner_->AktivFaneTekst();
}

zqCheckBox* frmBrisna::chkFaneA(int i) const
{
    return faner_->chkFaneA(i);
}

int frmBrisna::AntallFaner() const
{
    return faner_->AntallFaner();
}

QString frmBrisna::ListeTag(int i) const
{
    return faner_->ListeTag(i);
}

void frmBrisna::FaneFjern(int lIndex, qint16 FjernAlle)
{
    faner_->FaneFjern(lIndex, FjernAlle);
}

void frmBrisna::FaneJuster()
{
    faner_->FaneJuster();
}

void frmBrisna::FaneEnsureVisible(int lIndex)
{
    faner_->FaneEnsureVisible(lIndex);
}

void frmBrisna::UtvalgOpen(const QString& sFil)
{
    faner_->UtvalgOpen(sFil);
}

void frmBrisna::VisStitekst(const QString& tekst, int blanke)
{
    navigering_->VisStitekst(tekst, blanke);
}

void frmBrisna::mnuListerEndreNavn_Click()
{
    navigering_->mnuListerEndreNavn_Click();
}

// The tabs menu shows for a moment; the housekeeping tick right after it puts the active tab
// back, then goes on at its own pace.
void frmBrisna::HusholdningStraks()
{
    navigering_->tmrOppdater().setInterval(1);
    navigering_->tmrOppdater().start();
}

void frmBrisna::KolonnerRullerIkke()
{
    knapper_->DriveRulling = false;
    knapper_->SpesRulling = false;
}

void frmBrisna::FilterGjenopprett(const QString& sFilter)
{
    hurtigfiltre_->FilterGjenopprett(sFilter);
}

void frmBrisna::SokeboksUtvalgknapper(bool sok)
{
    sokeboks_->SokeboksUtvalgknapper(sok);
}

void frmBrisna::Panelhjelp(int Button, QWidget* panel)
{
    menyer_->PanelHjelp(Button, panel);
}

void frmBrisna::Hjelpmeny(int Button)
{
    HvaErDette(qint16(Button), menyer_->HjelpPanel, menyer_->PopupMeny(QStringLiteral("Hjelp")),
               menyer_->HjelpObjekt);
}

void frmBrisna::Kolonnetilpasning()
{
    listeverktoy_->zqbAutoKolonne_Click();
}

void frmBrisna::LagTopp()
{
    shbTopp_ = LagPanel(flate_, QStringLiteral("shbTopp"));
    shbTopp_->setGeometry(0, 0, flate_->width(), platform::TwipsToPixels(735));
    shbTopp_->setShadow(true);
    shbTopp_->setAlign(zqShadeBox::AlignTop);
    int x = 6;
    for (int n = 0; n < 13; ++n) {
        const Toppknapp& k = Toppknapper[n];
        const int bredde = k.delt ? 58 : 46;
        zqTButton* knapp = LagKnapp(shbTopp_, Navn(QStringLiteral("zqbTopp"), n), QRect(x, 2, bredde, 44));
        knapp->setTag(QString::fromUtf8(k.tag));
        knapp->setzqToolTipHeader(QString::fromUtf8(k.overskrift));
        knapp->setDownButton(k.delt);
        knapp->setTransparentBG(true);
        zqbTopp_[n] = knapp;
        x += bredde + (GruppeSlutt(n) ? 9 : 1);
    }
    zqbTopp_[0]->setEnabled(false);
    zqbTopp_[1]->setEnabled(false);
    zqbTopp_[12]->setMode(zqTButton::ModeToggle);
    zqbRoter_ = LagKnapp(shbTopp_, QStringLiteral("zqbRoter"), QRect(0, 2, 44, 44));
    zqbRoter_->setTransparentBG(true);
}

void frmBrisna::LagTreeBox()
{
    shbTreeBox_ = LagPanel(flate_, QStringLiteral("shbTreeBox"));
    shbFavoritt_ = LagPanel(shbTreeBox_, QStringLiteral("shbFavoritt"));
    shbFavoritt_->setPrintTextAmount(2);
    shbFavoritt_->setTextAlpha(true);
    favoritter_ = std::make_unique<Favorittomrade>(
        Hovedvindu(), *menyer_, static_cast<Favorittomrade::iVert&>(*this), shbTreeBox_, shbFavoritt_);
    connect(shbFavoritt_, &zqShadeBox::Resize, this, &frmBrisna::shbFavoritt_Resize);
    connect(shbFavoritt_, &zqShadeBox::MouseUp, this,
            [this](int Button) { Panelhjelp(Button, shbFavoritt_); });
    Knappekolonner::iVert& vert = *this;
    knapper_ = std::make_unique<Knappekolonner>(shbTreeBox_, Hovedvindu(), vert);
    Mappetrerute::Ruter ruter;
    ruter.shbTreeBox = shbTreeBox_;
    ruter.shbDrive = knapper_->shbDrive();
    ruter.picDrive = knapper_->picDrive();
    ruter.zqbZip = zqbTopp_[7];
    Mappetrerute::iVert& treVert = *this;
    mappetrerute_ =
        std::make_unique<Mappetrerute>(ruter, Hovedvindu(), *menyer_, treVert);
    SettKnapptips(mappetrerute_->zqbGoto(),
                  {"Gå til mappe", "Sett mappetreet til samme mappe som merket fil befinner seg i."});
    connect(mappetrerute_->zqbGoto(), &zqTButton::Click, this, [this] { faner_->mnuListerMappetre_Click(); });
    connect(Mappetre(), &zqTree::DriveChange, this, &frmBrisna::zqTree1_DriveChange);
    connect(shbTreeBox_, &zqShadeBox::Resize, this, &frmBrisna::shbTreeBox_Resize);
}

void frmBrisna::LagFileBox()
{
    shbFileBox_ = LagPanel(flate_, QStringLiteral("shbFileBox"));
    for (int n = 0; n < 3; ++n) {
        shbToolbox_[n] = LagPanel(shbFileBox_, Navn(QStringLiteral("shbToolbox"), n));
        shbToolbox_[n]->setStyle(0);
        shbToolbox_[n]->setBorder(false);
        shbToolbox_[n]->setPrintTextAmount(2);
        shbToolbox_[n]->setVisible(n == 0);
        connect(shbToolbox_[n], &zqShadeBox::Resize, this, [this, n] { shbToolbox_Resize(n); });
    }
    connect(shbToolbox_[1], &zqShadeBox::MouseUp, this,
            [this](int Button) { Panelhjelp(Button, shbToolbox_[1]); });
    const auto boks = [](QWidget* forelder, const QString& navn, bool redigerbar) {
        auto* c = new QComboBox(forelder);
        c->setObjectName(navn);
        c->setEditable(redigerbar);
        return c;
    };
    cbo1_ = boks(shbToolbox_[0], QStringLiteral("cbo1"), true);
    cboSok_ = boks(shbToolbox_[1], QStringLiteral("cboSok"), true);
    cboSok1_ = boks(shbToolbox_[1], QStringLiteral("cboSok1"), false);
    hurtigfiltre_ = std::make_unique<Hurtigfilteromrade>(Hovedvindu(), *menyer_,
                                                         static_cast<Hurtigfilteromrade::iVert&>(*this),
                                                         shbFileBox_, shbToolbox_[0], cbo1_, cboSok_);
    Listeverktoy::iVert& listevert = *this;
    listeverktoy_ = std::make_unique<Listeverktoy>(shbFileBox_, Hovedvindu(), listevert);
    sisteDokumenter_ = std::make_unique<SisteDokumentomrade>(
        Hovedvindu(), *menyer_, static_cast<SisteDokumentomrade::iVert&>(*this), listeverktoy_->zqbLastDoc());
    LagNavigering();
    Mappesummering::iVert& vert = *this;
    mappesummering_ = std::make_unique<Mappesummering>(Hovedvindu(), vert, listeverktoy_->zqbVisMapper(1),
                                                       listeverktoy_->pgrFane());
    // The cover over the lists during a search or the first listing is raised whenever it shows.
    picSeekSkille_ = new QLabel(shbFileBox_);
    picSeekSkille_->setObjectName(QStringLiteral("picSeekSkille"));
    picSeekSkille_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picSeekSkille_->setAutoFillBackground(true);
    picSeekSkille_->hide();
    Faneomrade::Filboks filboks;
    filboks.shbFileBox = shbFileBox_;
    std::copy(std::begin(shbToolbox_), std::end(shbToolbox_), filboks.shbToolbox);
    filboks.cbo1 = cbo1_;
    filboks.cboSok = cboSok_;
    filboks.zqbFilFiltre = hurtigfiltre_->zqbFilFiltre();
    filboks.lblSeekTreff = listeverktoy_->lblSeekTreff();
    filboks.picSeekSkille = picSeekSkille_;
    filboks.pgrFane = listeverktoy_->pgrFane();
    filboks.zqbAutoKolonne = listeverktoy_->zqbAutoKolonne();
    filboks.zqbParentFolder = listeverktoy_->zqbParentFolder();
    filboks.zqbVisMapper[0] = listeverktoy_->zqbVisMapper(0);
    filboks.zqbVisMapper[1] = listeverktoy_->zqbVisMapper(1);
    filboks.shbTopp = shbTopp_;
    filboks.zqbUtskrift = zqbTopp_[2];
    faner_->LagFilomrade(filboks);
    connect(shbFileBox_, &zqShadeBox::Resize, this, &frmBrisna::shbFileBox_Resize);
}

void frmBrisna::LagNavigering()
{
    Navigering::Ruter ruter;
    ruter.zqTree1 = Mappetre();
    ruter.shbTopp = shbTopp_;
    std::copy(std::begin(zqbTopp_), std::end(zqbTopp_), ruter.zqbTopp);
    ruter.shbBoksB = listeverktoy_->shbBoksB();
    ruter.zqbVisMapper0 = listeverktoy_->zqbVisMapper(0);
    ruter.zqbLastDoc = sisteDokumenter_->zqbLastDoc();
    ruter.zqbParentFolder = listeverktoy_->zqbParentFolder();
    ruter.zqbGoto = mappetrerute_->zqbGoto();
    ruter.tmrDrive = &knapper_->tmrDrive();
    Navigering::iVert& vert = *this;
    navigering_ = std::make_unique<Navigering>(ruter, Hovedvindu(), *menyer_, vert);
}

void frmBrisna::GaTilMappe(const QString& sti)
{
    navigering_->GaTilMappe(sti);
}

void frmBrisna::Husholdning(bool bPa)
{
    navigering_->Husholdning(bPa);
}

void frmBrisna::AutoOppdatering(bool bPa)
{
    navigering_->AutoOppdatering(bPa);
}

void frmBrisna::OppdaterInnhold()
{
    statuslinje_->KatalogInnhold();
}

void frmBrisna::LagSplittere()
{
    imgSplitter_ = new Splitterbilde(QStringLiteral("imgSplitter"), Qt::SizeHorCursor, flate_);
    imgSplitSpes_ = new Splitterbilde(QStringLiteral("imgSplitSpes"), Qt::SizeHorCursor, shbTreeBox_);
    imgSplitterFav_ = new Splitterbilde(QStringLiteral("imgSplitterFav"), Qt::SizeVerCursor, shbTreeBox_);
    imgSplitterDrive_ = new Splitterbilde(QStringLiteral("imgSplitterDrive"), Qt::SizeHorCursor, shbTreeBox_);
    const struct {
        Splitterbilde* bilde;
        void (frmBrisna::*ned)(int, int, float, float);
        void (frmBrisna::*flytt)(int, int, float, float);
        void (frmBrisna::*opp)(int, int, float, float);
    } splittere[] = {
        {imgSplitter_, &frmBrisna::imgSplitter_MouseDown, &frmBrisna::imgSplitter_MouseMove,
         &frmBrisna::imgSplitter_MouseUp},
        {imgSplitSpes_, &frmBrisna::imgSplitSpes_MouseDown, &frmBrisna::imgSplitSpes_MouseMove,
         &frmBrisna::imgSplitSpes_MouseUp},
        {imgSplitterFav_, &frmBrisna::imgSplitterFav_MouseDown, &frmBrisna::imgSplitterFav_MouseMove,
         &frmBrisna::imgSplitterFav_MouseUp},
        {imgSplitterDrive_, &frmBrisna::imgSplitterDrive_MouseDown, &frmBrisna::imgSplitterDrive_MouseMove,
         &frmBrisna::imgSplitterDrive_MouseUp},
    };
    for (const auto& s : splittere) {
        connect(s.bilde, &Splitterbilde::MouseDown, this, s.ned);
        connect(s.bilde, &Splitterbilde::MouseMove, this, s.flytt);
        connect(s.bilde, &Splitterbilde::MouseUp, this, s.opp);
    }
}

void frmBrisna::LagMenyer()
{
    menyer_->LagMenylinje();
    connect(menyer_->mnuFilAvslutt(), &QAction::triggered, this, &frmBrisna::mnuFilAvslutt_Click);
    filkommandoer_->LagFilmeny(menyer_->mnuFil(), menyer_->mnuFilAvslutt());
    Mapperapport::iVert& rapportvert = *this;
    rapport_ = std::make_unique<Mapperapport>(Hovedvindu(), *menyer_, rapportvert, *statuslinje_);
    rapport_->KobleRapport();
    Forhandsvisningsdokk::iVert& dokkvert = *this;
    forhandsvisning_ = std::make_unique<Forhandsvisningsdokk>(Hovedvindu(), *menyer_, dokkvert, zqbTopp_[12]);
    faner_->LagFanemeny(menuBar());
    menyer_->LagPopupmenyer();
    // The commands of the window's own areas; the others come with the areas that own them.
    menyer_->Koble(menyer_->Meny("mnuMusNyFane"), [this] { mnuMusNyFane_Click(); });
    menyer_->Koble(menyer_->Meny("mnuKatNyFane"), [this] { FaneNy(0, Mappetre()->Path(), true, false); });
    menyer_->Koble(menyer_->Meny("mnuMusehjelpHva"),
                   [this] { menyer_->mnuMusehjelpHva_Click(menyer_->HjelpObjekt); });
    favoritter_->KobleFavoritter();
    filkommandoer_->LagRedigermeny(menuBar(), menyer_->mnuFil());
    filkommandoer_->KobleMusmeny();
    LagVerktoykommandoer();
    hurtigfiltre_->KobleHurtigfilter();
    menyer_->MenylinjeBilder();
}

void frmBrisna::KnappeStyring()
{
    menyer_->KnappeStyring();
}

void frmBrisna::RedigerMenyStyring()
{
    menyer_->RedigerMenyStyring();
}

void frmBrisna::mnuMusZip_Click()
{
    filkommandoer_->mnuMusZip_Click();
}

void frmBrisna::mnuKatZip_Click()
{
    mappetrerute_->mnuKatZip_Click();
}

void frmBrisna::UtvalgMenu(int Button)
{
    menyer_->UtvalgMenu(Button);
}

void frmBrisna::mnuVisBildeOversikt()
{
    verktoy_->mnuVisBildeOversikt();
}

void frmBrisna::mnuFilEgenskaper_Click()
{
    filkommandoer_->mnuFilEgenskaper_Click();
}

void frmBrisna::mnuRedigerDrop_Click(int Index)
{
    filkommandoer_->mnuRedigerDrop_Click(Index);
}

void frmBrisna::mnuFilSlett_Click()
{
    filkommandoer_->mnuFilSlett_Click();
}

void frmBrisna::mnuFilEndre_Click()
{
    filkommandoer_->mnuFilEndre_Click();
}

void frmBrisna::ForhandsvisningKnapperAv()
{
    forhandsvisning_->ForhandsvisningKnapperAv();
}

void frmBrisna::ForhandsvisningRedigerKnapper(bool bTekst)
{
    forhandsvisning_->ForhandsvisningRedigerKnapper(bTekst);
}

QLabel* frmBrisna::Innholdsfelt()
{
    return statuslinje_->lblStatus(3);
}

void frmBrisna::GetDiskSpaceInfo()
{
    knapper_->GetDiskSpaceInfo();
}

QPixmap frmBrisna::SisteDokumentbilde(const QString& sNokkel)
{
    return sisteDokumenter_->imlRecent().value(sNokkel);
}

void frmBrisna::LagVerktoykommandoer()
{
    Verktoykommandoer::Ruter ruter;
    ruter.menylinje = menuBar();
    ruter.shbTopp = shbTopp_;
    std::copy(std::begin(zqbTopp_), std::end(zqbTopp_), ruter.zqbTopp);
    ruter.zqbRoter = zqbRoter_;
    ruter.tmrOppdater = &navigering_->tmrOppdater();
    ruter.tmrSeek = &sokeboks_->tmrSeek();
    Verktoykommandoer::iVert& vert = *this;
    verktoy_ = std::make_unique<Verktoykommandoer>(ruter, Hovedvindu(), *menyer_, vert);
    verktoy_->LagVerktoymeny();
    verktoy_->LagVisVerktoyHjelp();
}

void frmBrisna::FavoritterMeny(QWidget* frm, int Button)
{
    favoritter_->FavoritterMeny(frm, Button);
}

void frmBrisna::LagDriveSpesKatTre()
{
    knapper_->KobleDriveMeny();
    mappetrerute_->KobleKatTre();
    connect(Mappetre(), &zqTree::DriveCountChange, this, &frmBrisna::zqTree1_DriveCountChange);
    connect(Mappetre(), &zqTree::SubFolderCountChange, this, [this](qint32) {
        if (Tilstand().VisUndermapper)
            faner_->lsvRapportA(0)->Refresh();
    });
    mappetrerute_->KobleKatMeny();
}

QMenu* frmBrisna::Drivemeny()
{
    return menyer_->PopupMeny(QStringLiteral("Drive"));
}

QAction* frmBrisna::Drivemenypunkt(const char* navn)
{
    return menyer_->Meny(navn);
}

void frmBrisna::Menykommando(QAction* punkt, const std::function<void()>& kommando)
{
    menyer_->Koble(punkt, kommando);
}

void frmBrisna::VisDrivemeny()
{
    PopupMenyInfo info;
    info.Eier = this;
    info.Meny = menyer_->PopupMeny(QStringLiteral("Drive"));
    menyer_->VisPopupMeny(info);
}

void frmBrisna::Statusfelt(int Index, const QString& sTekst)
{
    statuslinje_->SettStatus(Index, sTekst);
}

QString frmBrisna::SistBesokt(const QString& sRot)
{
    return navigering_->SisteStiPaVolum(sRot);
}

void frmBrisna::Diskoversikt()
{
    verktoy_->ApneSenere(QStringLiteral("frmStasjon"));
}

void frmBrisna::KolonneOverskrifter()
{
    mappetrerute_->shbKatTre_Resize();
}

void frmBrisna::DriveListClear()
{
    knapper_->DriveListClear();
}

void frmBrisna::DriveListFill()
{
    knapper_->DriveListFill();
}

void frmBrisna::zqTree1_DriveCountChange()
{
    DriveListClear();
    DriveListFill();
    knapper_->DriveListJuster();
    favoritter_->FavoritterSjekk();
    knapper_->R1();
}

void frmBrisna::zqTree1_DriveChange()
{
    QApplication::setOverrideCursor(platform::BusyPointer());
    try {
        knapper_->GetDiskSpaceInfo();
        Merket();
        KatalogInnhold();
        knapper_->tmrDrive().start();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("zqTree1_DriveChange"), feil);
    }
    QApplication::restoreOverrideCursor();
}

void frmBrisna::Stilinje(const QString& tekst, int blanke)
{
    navigering_->VisStitekst(tekst, blanke);
}

void frmBrisna::Filbehandler(const QString& sti)
{
    knapper_->ApneIFilbehandler(sti);
}

void frmBrisna::Handlingsmeny(const QString& sti)
{
    knapper_->VisUtforskerMeny(sti);
}

void frmBrisna::VisUndermapper()
{
    listeverktoy_->zqbVisMapper(0)->setValue(true);
}

int frmBrisna::DriveSplitter() const
{
    return imgSplitterDrive_->x();
}

// Listeverktoy::iVert
const QList<zqFileList*>& frmBrisna::Fanelister()
{
    return faner_->lsvRapportA();
}

void frmBrisna::NavigererOpp(bool bPa)
{
    navigering_->NavigererOpp = bPa;
}

void frmBrisna::SummerMapper()
{
    mappesummering_->SummerMapper();
}

void frmBrisna::Merket()
{
    statuslinje_->Merket();
}

void frmBrisna::KatalogInnhold()
{
    statuslinje_->KatalogInnhold();
}

void frmBrisna::RaderLagtTil()
{
    statuslinje_->RaderLagtTil();
}

void frmBrisna::mnuVisOppdater_Click()
{
    verktoy_->mnuVisOppdater_Click();
}

void frmBrisna::UtvalgLagret(const QString& sFil)
{
    faner_->UtvalgLagret(sFil);
}

void frmBrisna::ListevalgBruk()
{
    faner_->ListevalgBruk();
}

void frmBrisna::mnuMusehjelpHva_Click(const QWidget* panel)
{
    menyer_->mnuMusehjelpHva_Click(panel);
}

// Verktoykommandoer::iVert
void frmBrisna::FavoritterLesIgjen()
{
    favoritter_->FavoritterLesIgjen();
}

bool frmBrisna::HistorikkPa()
{
    return navigering_->HistorikkPa;
}

} // namespace brisna
