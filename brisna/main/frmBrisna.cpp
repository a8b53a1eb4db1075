#include "brisna/main/frmBrisna.h"

#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "brisna/core/Tilstand.h"
#include "brisna/main/Knappekolonner.h"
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
    LagNavigering();
    resize(platform::TwipsToPixels(DesignBredde), platform::TwipsToPixels(DesignHoyde));
    // The panes take the design size now, as the loading reads it before the window shows.
    layout()->activate();
    tmrOppdater.setObjectName(QStringLiteral("tmrOppdater"));
    tmrOppdater.setInterval(2000);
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
    statuslinje_ = std::make_unique<Statuslinje>(flate_);
    LagTreeBox();
    LagFane1();
    LagFileBox();
    LagUtvalgboks();
    LagSokeboks();
    LagSplittere();
    LagFaneknapper();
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
    std::copy(std::begin(zqbUtvalg_), std::end(zqbUtvalg_), ruter.zqbUtvalg);
    ruter.lblSeekTreff = lblSeekTreff_;
    ruter.picSeekSkille = picSeekSkille_;
    ruter.zqbRoter = zqbRoter_;
    Sokeboks::iVert& vert = *this;
    sokeboks_ = std::make_unique<Sokeboks>(ruter, Hovedvindu(), vert);
}

zqFileList* frmBrisna::Faneliste(int i)
{
    return lsvRapportA_.value(i);
}

zqCheckBox* frmBrisna::Fanehode(int i)
{
    return chkFaneA_[i];
}

void frmBrisna::SokPagar(bool pagar)
{
    FaneSokPagar(pagar);
}

void frmBrisna::Panelhjelp(int Button, QWidget* panel)
{
    PanelHjelp(Button, panel);
}

void frmBrisna::Hjelpmeny(int Button)
{
    HvaErDette(qint16(Button), HjelpPanel, PopupMeny(QStringLiteral("Hjelp")), HjelpObjekt);
}

void frmBrisna::Kolonnetilpasning()
{
    zqbAutoKolonne_Click();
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
    connect(zqbTopp_[12], &zqTButton::Click, this, &frmBrisna::Vis);
    zqbRoter_ = LagKnapp(shbTopp_, QStringLiteral("zqbRoter"), QRect(0, 2, 44, 44));
    zqbRoter_->setTransparentBG(true);
}

void frmBrisna::LagTreeBox()
{
    shbTreeBox_ = LagPanel(flate_, QStringLiteral("shbTreeBox"));
    shbFavoritt_ = LagPanel(shbTreeBox_, QStringLiteral("shbFavoritt"));
    shbFavoritt_->setPrintTextAmount(2);
    shbFavoritt_->setTextAlpha(true);
    favoritter_ = std::make_unique<Favorittomrade>(Hovedvindu(), static_cast<iHovedmenyer&>(*this),
                                                   static_cast<Favorittomrade::iVert&>(*this), shbTreeBox_,
                                                   shbFavoritt_);
    connect(shbFavoritt_, &zqShadeBox::Resize, this, &frmBrisna::shbFavoritt_Resize);
    shbKatTre_ = LagPanel(shbTreeBox_, QStringLiteral("shbKatTre"));
    shbKatTre_->setText(QStringLiteral("Mapper"));
    shbKatTre_->setTextAlign(0);
    zqbKatalog_ = LagKnapp(shbKatTre_, QStringLiteral("zqbKatalog"), QRect(0, 2, 21, 21));
    zqbGoto_ = LagKnapp(shbKatTre_, QStringLiteral("zqbGoto"), QRect(0, 2, 21, 21));
    Knappekolonner::iVert& vert = *this;
    knapper_ = std::make_unique<Knappekolonner>(shbTreeBox_, Hovedvindu(), vert);
    zqTree1_ = new zqTree(shbTreeBox_);
    zqTree1_->setObjectName(QStringLiteral("zqTree1"));
    connect(zqTree1_, &zqTree::PathChange, this, &frmBrisna::zqTree1_PathChange);
    connect(zqTree1_, &zqTree::DriveChange, this, &frmBrisna::zqTree1_DriveChange);
    connect(shbTreeBox_, &zqShadeBox::Resize, this, &frmBrisna::shbTreeBox_Resize);
}

void frmBrisna::LagFane1()
{
    shbFane1_ = LagPanel(flate_, QStringLiteral("shbFane1"));
    for (int n = 0; n < 6; ++n) {
        zqbFaneknapp_[n] = LagKnapp(shbFane1_, Navn(QStringLiteral("zqbFaneknapp"), n), QRect(0, 7, 21, 21));
        zqbFaneknapp_[n]->setTransparentBG(true);
    }
    for (int n = 3; n < 6; ++n)
        zqbFaneknapp_[n]->move(1 + 21 * (n - 3), 7);
    connect(zqbFaneknapp_[0], &zqTButton::Click, this, [this] { FaneRull(0); });
    connect(zqbFaneknapp_[1], &zqTButton::Click, this, [this] { FaneRull(1); });
    shbFane2_ = LagPanel(shbFane1_, QStringLiteral("shbFane2"));
    shbFane3_ = LagPanel(shbFane2_, QStringLiteral("shbFane3"));
    zqCheckBox* fane = LagFanehode(0);
    fane->setCaption(QStringLiteral("Filer"));
    fane->setGeometry(0, 4, 150, 31);
    chkFaneA_ << fane;
    connect(shbFane1_, &zqShadeBox::Resize, this, &frmBrisna::shbFane1_Resize);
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
    const auto boks = [](QWidget* forelder, const QString& navn, bool redigerbar) {
        auto* c = new QComboBox(forelder);
        c->setObjectName(navn);
        c->setEditable(redigerbar);
        return c;
    };
    cbo1_ = boks(shbToolbox_[0], QStringLiteral("cbo1"), true);
    cboSok_ = boks(shbToolbox_[1], QStringLiteral("cboSok"), true);
    cboSok1_ = boks(shbToolbox_[1], QStringLiteral("cboSok1"), false);
    hurtigfiltre_ = std::make_unique<Hurtigfilteromrade>(Hovedvindu(), static_cast<iHovedmenyer&>(*this),
                                                         static_cast<Hurtigfilteromrade::iVert&>(*this),
                                                         shbFileBox_, shbToolbox_[0], cbo1_, cboSok_);
    LagBoksB();
    Mappesummering::iVert& vert = *this;
    mappesummering_ = std::make_unique<Mappesummering>(Hovedvindu(), vert, zqbVisMapper_[1], pgrFane_);
    zqFileList* liste = LagListe(0);
    liste->setProperty("Tag", QStringLiteral("filer"));
    lsvRapportA_ << liste;
    picSeekSkille_ = new QLabel(shbFileBox_);
    picSeekSkille_->setObjectName(QStringLiteral("picSeekSkille"));
    picSeekSkille_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picSeekSkille_->setAutoFillBackground(true);
    picSeekSkille_->hide();
    connect(shbFileBox_, &zqShadeBox::Resize, this, &frmBrisna::shbFileBox_Resize);
}

void frmBrisna::LagBoksB()
{
    shbBoksB_ = LagPanel(shbFileBox_, QStringLiteral("shbBoksB"));
    // The path stands at the bar's right end, clear of the buttons and of the hit count that
    // follows them during a search; 5 pixels from the top and the end.
    shbBoksB_->setTextAlign(2);
    shbBoksB_->setTextFromTop(5);
    shbBoksB_->setTextFromEdge(5);
    int x = 3;
    const auto knapp = [&](const QString& navn) {
        zqTButton* k = LagKnapp(shbBoksB_, navn, QRect(x, 2, 22, 21));
        k->setTransparentBG(true);
        x += 23;
        return k;
    };
    zqbAutoKolonne_ = knapp(QStringLiteral("zqbAutoKolonne"));
    zqbVisMapper_[1] = knapp(Navn(QStringLiteral("zqbVisMapper"), 1));
    sisteDokumenter_ = std::make_unique<SisteDokumentomrade>(Hovedvindu(), static_cast<iHovedmenyer&>(*this),
                                                             static_cast<SisteDokumentomrade::iVert&>(*this),
                                                             knapp(QStringLiteral("zqbLastDoc")));
    zqbParentFolder_ = knapp(QStringLiteral("zqbParentFolder"));
    zqbVisMapper_[0] = knapp(Navn(QStringLiteral("zqbVisMapper"), 0));
    zqbVisMapper_[0]->setMode(zqTButton::ModeToggle);
    connect(zqbVisMapper_[0], &zqTButton::Click, this, [this] { zqbVisMapper_Click(0); });
    connect(zqbVisMapper_[1], &zqTButton::Click, this, [this] { zqbVisMapper_Click(1); });
    pgrFane_ = new zqProgress(shbBoksB_);
    pgrFane_->setObjectName(QStringLiteral("pgrFane"));
    pgrFane_->setGeometry(x + 6, 7, 100, 11);
    pgrFane_->hide();
    lblSeekTreff_ = new QLabel(shbBoksB_);
    lblSeekTreff_->setObjectName(QStringLiteral("lblSeekTreff"));
    lblSeekTreff_->setGeometry(x + 112, 5, 120, 15);
    LagTxtPath();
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
    mnuFil_ = menuBar()->addMenu(QStringLiteral("&Fil"));
    mnuFil_->setObjectName(QStringLiteral("mnuFil"));
    mnuFilAvslutt_ = mnuFil_->addAction(QStringLiteral("&Avslutt"));
    mnuFilAvslutt_->setObjectName(QStringLiteral("mnuFilAvslutt"));
    connect(mnuFilAvslutt_, &QAction::triggered, this, &frmBrisna::mnuFilAvslutt_Click);
    LagFilmeny();
    KobleRapport();
    mnuVisVisning_ = new QAction(QStringLiteral("Forhåndsvis&ning"), this);
    mnuVisVisning_->setObjectName(QStringLiteral("mnuVisVisning"));
    mnuVisVisning_->setCheckable(true);
    LagFanemeny();
    LagPopupmenyer();
    favoritter_->KobleFavoritter();
    LagRedigermeny();
    KobleMusmeny();
    LagVerktoymeny();
    LagVisVerktoyHjelp();
    hurtigfiltre_->KobleHurtigfilter();
    MenylinjeBilder();
}

void frmBrisna::FavoritterMeny(QWidget* frm, int Button)
{
    favoritter_->FavoritterMeny(frm, Button);
}

} // namespace brisna
