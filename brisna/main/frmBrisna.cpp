/*
 * Builds Brisna's main window and wires together the areas that do its work. The constructor
 * creates the widgets, then the menus, then the remaining connections, gives the window its size
 * and ends by running the session's Form_Load. The areas live in kobling_, which the window hands
 * to them as their shared link and reaches through the accessors below. Many areas also receive a
 * Ruter struct of raw pointers copied at that moment, so a widget must exist before the area that
 * takes it is made. Later events, such as a drive change, a Tab press or closing, are passed on to
 * the area concerned.
 */
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "brisna/core/Tilstand.h"
#include "brisna/main/Knapptips.h"
#include "brisna/main/Omradekobling.h"
#include "brisna/main/Splitterbilde.h"

#include "controls/Verktoyoverflyt.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/files/ShellInfo.h"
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
#include <QPainter>

namespace brisna {

namespace {

// Design size of the window's inner area, in twips.
constexpr int DesignBredde = 12165;
// At 96 dpi a pixel is 15 twips, so the design size comes to 811 by 486 pixels.
constexpr int DesignHoyde = 7290;

// One row of the toolbar table. The row number is also the button's index in zqbTopp_, and other
// code picks buttons by fixed index (0, 1, 2, 7 and 12), so rows cannot be reordered freely. A
// delt button gets a down button and is 58 pixels wide instead of 46.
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
    // Counted from 0, this gives the groups 0-1, 2-4, 5-7, 8-10 and 11-12. LagTopp leaves 9 pixels
    // instead of 1 after these buttons, so the numbers must follow when rows are added or moved.
    return n == 1 || n == 4 || n == 7 || n == 10;
}

// Names one member of a numbered set of controls: "zqbTopp" and 3 give "zqbTopp(3)".
QString Navn(const QString& navn, int indeks)
{
    return navn + u'(' + QString::number(indeks) + u')';
}

// The panel belongs to its Qt parent, so the pointer returned is for use only and must not be
// deleted. No geometry is set here; the caller or the resize handling places it.
zqShadeBox* LagPanel(QWidget* forelder, const QString& navn)
{
    auto* panel = new zqShadeBox(forelder);
    panel->setObjectName(navn);
    return panel;
}

// As with LagPanel, the parent owns the result. The rectangle is in pixels, relative to the
// parent.
zqTButton* BrisnaLagKnapp(QWidget* forelder, const QString& navn, const QRect& plass)
{
    auto* knapp = new zqTButton(forelder);
    knapp->setObjectName(navn);
    knapp->setGeometry(plass);
    return knapp;
}

} // namespace

// kobling_ is made in the initializer list because Hovedvindu() dereferences it from the first Lag
// step on. The order of the steps matters: the menus connect to areas made by LagKontroller, and
// Form_Load comes last, when every accessor has an area behind it.
frmBrisna::frmBrisna(const QString& kommandolinje, frmOppstart* oppstart, QWidget* parent)
    : QMainWindow(parent), kobling_(std::make_unique<Omradekobling>(this, static_cast<iRamme&>(*this)))
{
    setObjectName(QStringLiteral("frmBrisna"));
    setWindowTitle(QStringLiteral("Brisna"));
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(8.25);
    setFont(skrift);
    LagKontroller();
    LagMenyer();
    LagDriveSpesKatTre();
    // This is the area's own LagNavigering; the window's method of the same name has already run
    // inside LagFileBox and created the area.
    Navigeringen().LagNavigering();
    resize(platform::TwipsToPixels(DesignBredde), platform::TwipsToPixels(DesignHoyde));
    // The panes take the design size now, as the loading reads it before the window shows.
    layout()->activate();
    // The watch and the session both collect widgets from the finished areas, so neither can move
    // ahead of LagKontroller.
    LagVindusvakt();
    LagVindusokt(kommandolinje);
    Vindusokten().Form_Load(oppstart);
}

// The window's widgets close after its areas are gone; the focus leaving them on the way must
// not reach the window's focus watch, which asks the areas.
frmBrisna::~frmBrisna() = default;

// Usable from the initializer list on, even while the areas inside are still empty; that is why it
// can be handed to each area under construction.
iHovedvindu& frmBrisna::Hovedvindu()
{
    return *kobling_;
}

// Like the accessors below, this dereferences the pointer in kobling_ unchecked, so it may be
// called only after the step that fills it. Being const protects only the window itself: the area
// comes back changeable.
Faneomrade& frmBrisna::Faner() const
{
    return *kobling_->faner;
}

Splittere& frmBrisna::Splitterne() const
{
    return *kobling_->splittere;
}

Vindusvakt& frmBrisna::Vindusvakten() const
{
    return *kobling_->vindusvakt;
}

// Filled by LagVindusokt, the last step before Form_Load.
Vindusokt& frmBrisna::Vindusokten() const
{
    return *kobling_->okt;
}

Listeverktoy& frmBrisna::Listeverktoyet() const
{
    return *kobling_->listeverktoy;
}

Listehendelser& frmBrisna::Listehendelsene() const
{
    return *kobling_->listehendelser;
}

Favorittomrade& frmBrisna::Favoritter() const
{
    return *kobling_->favoritter;
}

Hurtigfilteromrade& frmBrisna::Hurtigfiltre() const
{
    return *kobling_->hurtigfiltre;
}

Statuslinje& frmBrisna::Status() const
{
    return *kobling_->statuslinje;
}

// Filled during LagMenyer, not LagKontroller, so no step that creates controls can use it
// directly.
Verktoykommandoer& frmBrisna::Verktoykommandoene() const
{
    return *kobling_->verktoy;
}

Navigering& frmBrisna::Navigeringen() const
{
    return *kobling_->navigering;
}

Mappetrerute& frmBrisna::Mappetreruten() const
{
    return *kobling_->mappetrerute;
}

Menyomrade& frmBrisna::Menyer() const
{
    return *kobling_->menyer;
}

Filkommandoer& frmBrisna::Filkommandoene() const
{
    return *kobling_->filkommandoer;
}

Knappekolonner& frmBrisna::Knappekolonnene() const
{
    return *kobling_->knapper;
}

Sokeboks& frmBrisna::Soking() const
{
    return *kobling_->sokeboks;
}

Mappesummering& frmBrisna::Mappesummeringen() const
{
    return *kobling_->mappesummering;
}

// Also filled by LagMenyer, once the toolbar button it takes exists.
Forhandsvisningsdokk& frmBrisna::Forhandsvisningen() const
{
    return *kobling_->forhandsvisning;
}

SisteDokumentomrade& frmBrisna::SisteDokumentene() const
{
    return *kobling_->sisteDokumenter;
}

// The central widget's size in pixels, which leaves out the menu bar. It follows the window's size
// only once the layout has been activated.
QSize frmBrisna::Indre() const
{
    return flate_->size();
}

// The order follows what each area takes in. Menyer() is an argument to most of the others, the
// tree box needs the Zip button from LagTopp, the file box needs both the tabs and the tree, and
// Filkommandoer needs the list tools made in LagFileBox.
void frmBrisna::LagKontroller()
{
    flate_ = new QWidget(this);
    flate_->setObjectName(QStringLiteral("flate"));
    setCentralWidget(flate_);
    // Made before the panels on the same parent, so it lies beneath them in the stacking order.
    shfForm_ = new zqShadeForm(flate_);
    shfForm_->setObjectName(QStringLiteral("shfForm"));
    // Off while the load sizes and themes the window, so the window-sized gradient is
    // painted once, just before the window shows, instead of at every colour set.
    shfForm_->setEnabled(false);
    shfForm_->setFadeType(1);
    shfForm_->setColorA(16706265);
    shfForm_->setColorB(16239283);
    LagTopp();
    kobling_->menyer = std::make_unique<Menyomrade>(*this, Hovedvindu(), *kobling_);
    kobling_->statuslinje = std::make_unique<Statuslinje>(flate_, Hovedvindu(), *kobling_);
    LagTreeBox();
    kobling_->faner = std::make_unique<Faneomrade>(flate_, Hovedvindu(), Menyer(), *kobling_);
    kobling_->listehendelser = std::make_unique<Listehendelser>(Hovedvindu(), Menyer(), *kobling_);
    LagFileBox();
    kobling_->filkommandoer = std::make_unique<Filkommandoer>(Hovedvindu(), Menyer(), *kobling_,
                                                              shbToolbox_[2], Listeverktoyet().pgrFane());
    // Has to follow Filkommandoer, whose zqbUtvalg buttons the search box copies.
    LagSokeboks();
    LagSplittere();
    Listeverktoyet().LagListeknapper();
    Soking().Initialize();
    kobling_->tastaturkjede = std::make_unique<Tastaturkjede>(
        Tastaturkjede::Ruter{flate_, cbo1_, cboSok_, cboSok1_}, Hovedvindu(), *kobling_);
}

void frmBrisna::LagSokeboks()
{
    Sokeboks::Ruter ruter;
    ruter.shbFileBox = shbFileBox_;
    std::copy(std::begin(shbToolbox_), std::end(shbToolbox_), ruter.shbToolbox);
    ruter.cbo1 = cbo1_;
    ruter.cboSok = cboSok_;
    ruter.cboSok1 = cboSok1_;
    ruter.zqbFilFiltre = Hurtigfiltre().zqbFilFiltre();
    // Copies the whole source array and checks nothing about the target, so ruter.zqbUtvalg must
    // be at least as long as the area's own array.
    std::ranges::copy(Filkommandoene().zqbUtvalg(), ruter.zqbUtvalg);
    ruter.lblSeekTreff = Listeverktoyet().lblSeekTreff();
    ruter.picSeekSkille = picSeekSkille_;
    ruter.zqbRoter = zqbRoter_;
    kobling_->sokeboks = std::make_unique<Sokeboks>(ruter, Hovedvindu(), *kobling_);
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
        zqTButton* knapp = BrisnaLagKnapp(shbTopp_, Navn(QStringLiteral("zqbTopp"), n), QRect(x, 2, bredde, 44));
        knapp->setTag(QString::fromUtf8(k.tag));
        knapp->setzqToolTipHeader(QString::fromUtf8(k.overskrift));
        knapp->setDownButton(k.delt);
        knapp->setTransparentBG(true);
        zqbTopp_[n] = knapp;
        // The first button starts at 6 and is 58 wide, so the second starts at 6 + 58 + 1 = 65.
        // That one ends a group, so the third starts at 65 + 58 + 9 = 132. The last button starts
        // at 650 and ends at 696.
        x += bredde + (GruppeSlutt(n) ? 9 : 1);
    }
    zqbTopp_[0]->setEnabled(false);
    zqbTopp_[1]->setEnabled(false);
    zqbTopp_[12]->setMode(zqTButton::ModeToggle);
    // The x of 0 is only a starting value; the overflow helper below keeps this button at the
    // right end.
    zqbRoter_ = BrisnaLagKnapp(shbTopp_, QStringLiteral("zqbRoter"), QRect(0, 2, 44, 44));
    zqbRoter_->setTransparentBG(true);
    // The rotating picture keeps its place at the bar's right end; in a narrow window the last
    // buttons give way to it and are offered by the overflow button.
    new Verktoyoverflyt(shbTopp_, QList<QWidget*>(std::begin(zqbTopp_), std::end(zqbTopp_)), zqbRoter_);
}

// The button columns must be made before the tree pane, which takes their drive panel and picture.
void frmBrisna::LagTreeBox()
{
    shbTreeBox_ = LagPanel(flate_, QStringLiteral("shbTreeBox"));
    shbFavoritt_ = LagPanel(shbTreeBox_, QStringLiteral("shbFavoritt"));
    shbFavoritt_->setPrintTextAmount(2);
    shbFavoritt_->setTextAlpha(true);
    kobling_->favoritter =
        std::make_unique<Favorittomrade>(Hovedvindu(), Menyer(), *kobling_, shbTreeBox_, shbFavoritt_);
    connect(shbFavoritt_, &zqShadeBox::Resize, this, &frmBrisna::shbFavoritt_Resize);
    connect(shbFavoritt_, &zqShadeBox::MouseUp, this,
            [this](int Button) { Menyer().PanelHjelp(Button, shbFavoritt_); });
    kobling_->knapper = std::make_unique<Knappekolonner>(shbTreeBox_, Hovedvindu(), Menyer(), *kobling_);
    Mappetrerute::Ruter ruter;
    ruter.shbTreeBox = shbTreeBox_;
    ruter.shbDrive = Knappekolonnene().shbDrive();
    ruter.picDrive = Knappekolonnene().picDrive();
    ruter.zqbZip = zqbTopp_[7];
    kobling_->mappetrerute = std::make_unique<Mappetrerute>(ruter, Hovedvindu(), Menyer(), *kobling_);
    SettKnapptips(Mappetreruten().zqbGoto(),
                  {"Gå til mappe", "Sett mappetreet til samme mappe som merket fil befinner seg i."});
    // The tabs do not exist yet when this is connected. It works because the lambda calls Faner()
    // at the click, not now.
    connect(Mappetreruten().zqbGoto(), &zqTButton::Click, this,
            [this] { Faner().mnuListerMappetre_Click(); });
    connect(Mappetreruten().zqTree1(), &zqTree::DriveChange, this, &frmBrisna::zqTree1_DriveChange);
    connect(shbTreeBox_, &zqShadeBox::Resize, this, &frmBrisna::shbTreeBox_Resize);
}

// Creates the file box in dependency order: panels, combo boxes, quick filters, list tools, and
// then the areas that borrow the list tools' buttons.
void frmBrisna::LagFileBox()
{
    shbFileBox_ = LagPanel(flate_, QStringLiteral("shbFileBox"));
    for (int n = 0; n < 3; ++n) {
        shbToolbox_[n] = LagPanel(shbFileBox_, Navn(QStringLiteral("shbToolbox"), n));
        shbToolbox_[n]->setStyle(0);
        shbToolbox_[n]->setBorder(false);
        shbToolbox_[n]->setPrintTextAmount(2);
        // Only the first of the three toolboxes shows at the start.
        shbToolbox_[n]->setVisible(n == 0);
        // n is captured by value, since the loop variable is gone when the signal arrives.
        connect(shbToolbox_[n], &zqShadeBox::Resize, this, [this, n] { shbToolbox_Resize(n); });
    }
    connect(shbToolbox_[1], &zqShadeBox::MouseUp, this,
            [this](int Button) { Menyer().PanelHjelp(Button, shbToolbox_[1]); });
    const auto boks = [](QWidget* forelder, const QString& navn, bool redigerbar) {
        auto* c = new QComboBox(forelder);
        c->setObjectName(navn);
        c->setEditable(redigerbar);
        return c;
    };
    cbo1_ = boks(shbToolbox_[0], QStringLiteral("cbo1"), true);
    cboSok_ = boks(shbToolbox_[1], QStringLiteral("cboSok"), true);
    cboSok1_ = boks(shbToolbox_[1], QStringLiteral("cboSok1"), false);
    kobling_->hurtigfiltre = std::make_unique<Hurtigfilteromrade>(
        Hovedvindu(), Menyer(), *kobling_, shbFileBox_, shbToolbox_[0], cbo1_, cboSok_);
    kobling_->listeverktoy = std::make_unique<Listeverktoy>(shbFileBox_, Hovedvindu(), *kobling_);
    kobling_->sisteDokumenter = std::make_unique<SisteDokumentomrade>(
        Hovedvindu(), Menyer(), kobling_->liteIkon, Listeverktoyet().zqbLastDoc());
    // Needs buttons from both the list tools and the recent documents, so it cannot move above
    // them.
    LagNavigering();
    kobling_->mappesummering = std::make_unique<Mappesummering>(
        Hovedvindu(), *kobling_, Listeverktoyet().zqbVisMapper(1), Listeverktoyet().pgrFane());
    // The cover over the lists during a search or the first listing is raised whenever it shows.
    picSeekSkille_ = new QLabel(shbFileBox_);
    picSeekSkille_->setObjectName(QStringLiteral("picSeekSkille"));
    picSeekSkille_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label does not paint its background by itself; without this the lists would show through
    // the cover.
    picSeekSkille_->setAutoFillBackground(true);
    picSeekSkille_->hide();
    Faneomrade::Filboks filboks;
    filboks.shbFileBox = shbFileBox_;
    std::copy(std::begin(shbToolbox_), std::end(shbToolbox_), filboks.shbToolbox);
    filboks.cbo1 = cbo1_;
    filboks.cboSok = cboSok_;
    filboks.zqbFilFiltre = Hurtigfiltre().zqbFilFiltre();
    filboks.lblSeekTreff = Listeverktoyet().lblSeekTreff();
    filboks.picSeekSkille = picSeekSkille_;
    filboks.pgrFane = Listeverktoyet().pgrFane();
    filboks.zqbAutoKolonne = Listeverktoyet().zqbAutoKolonne();
    filboks.zqbParentFolder = Listeverktoyet().zqbParentFolder();
    filboks.zqbVisMapper[0] = Listeverktoyet().zqbVisMapper(0);
    filboks.zqbVisMapper[1] = Listeverktoyet().zqbVisMapper(1);
    filboks.shbTopp = shbTopp_;
    filboks.zqbUtskrift = zqbTopp_[2];
    // The tab area was made before the file box, with only flate_ to build on; this second step
    // gives it the widgets that were missing then.
    Faner().LagFilomrade(filboks);
    // Connected last, so a resize during the setup does not reach the slot before the areas above
    // exist.
    connect(shbFileBox_, &zqShadeBox::Resize, this, &frmBrisna::shbFileBox_Resize);
}

void frmBrisna::LagNavigering()
{
    Navigering::Ruter ruter;
    ruter.zqTree1 = Mappetreruten().zqTree1();
    ruter.shbTopp = shbTopp_;
    std::copy(std::begin(zqbTopp_), std::end(zqbTopp_), ruter.zqbTopp);
    ruter.shbBoksB = Listeverktoyet().shbBoksB();
    ruter.zqbVisMapper0 = Listeverktoyet().zqbVisMapper(0);
    ruter.zqbLastDoc = SisteDokumentene().zqbLastDoc();
    ruter.zqbParentFolder = Listeverktoyet().zqbParentFolder();
    ruter.zqbGoto = Mappetreruten().zqbGoto();
    // The timer belongs to the button columns; navigation only borrows its address, so it must not
    // be used after that area is gone.
    ruter.tmrDrive = &Knappekolonnene().tmrDrive();
    kobling_->navigering = std::make_unique<Navigering>(ruter, Hovedvindu(), Menyer(), *kobling_);
}

// Takes panes from both the tree box and the file box, so it runs after both.
void frmBrisna::LagSplittere()
{
    Splittere::Ruter ruter;
    ruter.flate = flate_;
    ruter.shbTreeBox = shbTreeBox_;
    ruter.shbFileBox = shbFileBox_;
    ruter.shbFane1 = Faner().shbFane1();
    ruter.shbFavoritt = shbFavoritt_;
    ruter.picSpes = Knappekolonnene().picSpes();
    ruter.shbSpes = Knappekolonnene().shbSpes();
    ruter.picDrive = Knappekolonnene().picDrive();
    ruter.shbDrive = Knappekolonnene().shbDrive();
    ruter.zqTree1 = Hovedvindu().Mappetre();
    kobling_->splittere = std::make_unique<Splittere>(ruter, *kobling_);
}

// The menu line comes first because the file commands build on its Fil menu and exit entry. The
// tool commands are made here too, since they need the menu bar along with timers from navigation
// and search.
void frmBrisna::LagMenyer()
{
    Menyer().LagMenylinje();
    Filkommandoene().LagFilmeny(Menyer().mnuFil(), Menyer().mnuFilAvslutt());
    kobling_->rapport = std::make_unique<Mapperapport>(Hovedvindu(), Menyer(), kobling_->liteIkon, Status());
    kobling_->rapport->KobleRapport();
    kobling_->forhandsvisning =
        std::make_unique<Forhandsvisningsdokk>(Hovedvindu(), Menyer(), *kobling_, zqbTopp_[12]);
    Faner().LagFanemeny(menuBar());
    Menyer().LagPopupmenyer();
    // The commands of the window's own areas; the others come with the areas that own them.
    Listehendelsene().KobleListemeny();
    // The tree's path is read when the command runs, so the new tab gets the folder current at
    // that moment. The mouse help below reads HjelpObjekt at the same late point.
    Menyer().Koble(Menyer().Meny("mnuKatNyFane"),
                   [this] { Faner().FaneNy(0, Mappetreruten().zqTree1()->Path(), true, false); });
    Menyer().Koble(Menyer().Meny("mnuMusehjelpHva"),
                   [this] { Menyer().mnuMusehjelpHva_Click(Menyer().HjelpObjekt); });
    Favoritter().KobleFavoritter();
    Filkommandoene().LagRedigermeny(menuBar(), Menyer().mnuFil());
    Filkommandoene().KobleMusmeny();
    LagVerktoykommandoer();
    Hurtigfiltre().KobleHurtigfilter();
    Menyer().MenylinjeBilder();
}

void frmBrisna::LagVerktoykommandoer()
{
    Verktoykommandoer::Ruter ruter;
    ruter.menylinje = menuBar();
    ruter.shbTopp = shbTopp_;
    std::copy(std::begin(zqbTopp_), std::end(zqbTopp_), ruter.zqbTopp);
    ruter.zqbRoter = zqbRoter_;
    // Both timers stay with their areas and are lent by address, so navigation and search must
    // already have been made.
    ruter.tmrOppdater = &Navigeringen().tmrOppdater();
    ruter.tmrSeek = &Soking().tmrSeek();
    kobling_->verktoy = std::make_unique<Verktoykommandoer>(ruter, Hovedvindu(), Menyer(), *kobling_);
    Verktoykommandoene().LagVerktoymeny();
    Verktoykommandoene().LagVisVerktoyHjelp();
}

void frmBrisna::LagDriveSpesKatTre()
{
    Knappekolonnene().KobleDriveMeny();
    Mappetreruten().KobleKatTre();
    connect(Mappetreruten().zqTree1(), &zqTree::DriveCountChange, this, &frmBrisna::zqTree1_DriveCountChange);
    // The count itself is ignored. The first list is redrawn only while subfolders are being
    // shown.
    connect(Mappetreruten().zqTree1(), &zqTree::SubFolderCountChange, this, [this](qint32) {
        if (Tilstand().VisUndermapper)
            Faner().lsvRapportA(0)->Refresh();
    });
    Mappetreruten().KobleKatMeny();
}

// The drive list is emptied before it is filled again, and adjusted only when its new contents are
// in place; the favourites are then checked against the changed drives.
void frmBrisna::zqTree1_DriveCountChange()
{
    Knappekolonnene().DriveListClear();
    Knappekolonnene().DriveListFill();
    Knappekolonnene().DriveListJuster();
    Favoritter().FavoritterSjekk();
    Knappekolonnene().R1();
}

// Each override pointer set must be matched by one restore, so a VbError is caught in between and
// control still reaches the last line. A failing step skips the rest of the block: if
// GetDiskSpaceInfo throws, the status line is not updated and the drive timer is not started.
void frmBrisna::zqTree1_DriveChange()
{
    QApplication::setOverrideCursor(platform::BusyPointer());
    try {
        Knappekolonnene().GetDiskSpaceInfo();
        Status().Merket();
        Status().KatalogInnhold();
        Knappekolonnene().tmrDrive().start();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("zqTree1_DriveChange"), feil);
    }
    QApplication::restoreOverrideCursor();
}

// The three Rulling values are passed by address, so the watch and the area that owns each one
// work on the same variable rather than on copies.
void frmBrisna::LagVindusvakt()
{
    Vindusvakt::Ruter ruter;
    ruter.flate = flate_;
    ruter.shbFane2 = Faner().shbFane2();
    ruter.FaneRulling = &Faner().FaneRulling;
    ruter.picSpes = Knappekolonnene().picSpes();
    ruter.SpesRulling = &Knappekolonnene().SpesRulling;
    ruter.picDrive = Knappekolonnene().picDrive();
    ruter.DriveRulling = &Knappekolonnene().DriveRulling;
    kobling_->vindusvakt = std::make_unique<Vindusvakt>(ruter, Hovedvindu(), *kobling_);
}

// The keyboard chain gets the first say; Qt's ordinary focus order is used only when Tabulator
// returns false. The chain is made at the end of LagKontroller and must exist before focus can be
// moved by Tab.
bool frmBrisna::focusNextPrevChild(bool next)
{
    return kobling_->tastaturkjede->Tabulator(next) || QMainWindow::focusNextPrevChild(next);
}

void frmBrisna::LagVindusokt(const QString& kommandolinje)
{
    Vindusokt::Ruter ruter;
    ruter.flate = flate_;
    ruter.shfForm = shfForm_;
    std::copy(std::begin(zqbTopp_), std::end(zqbTopp_), ruter.zqbTopp);
    ruter.zqbRoter = zqbRoter_;
    ruter.shfSpes = Knappekolonnene().shfSpes();
    ruter.picSpes = Knappekolonnene().picSpes();
    ruter.shfDrive = Knappekolonnene().shfDrive();
    ruter.picDrive = Knappekolonnene().picDrive();
    ruter.zqbFilFiltre = Hurtigfiltre().zqbFilFiltre();
    ruter.zqbVisMapper[0] = Listeverktoyet().zqbVisMapper(0);
    ruter.zqbVisMapper[1] = Listeverktoyet().zqbVisMapper(1);
    ruter.zqbKatalog = Mappetreruten().zqbKatalog();
    ruter.zqbAutoKolonne = Listeverktoyet().zqbAutoKolonne();
    ruter.zqbParentFolder = Listeverktoyet().zqbParentFolder();
    ruter.zqbGoto = Mappetreruten().zqbGoto();
    // The count comes from the receiving array, so the tab area must have a button for every index
    // in it.
    for (int i = 0; i < int(std::size(ruter.zqbFaneknapp)); ++i)
        ruter.zqbFaneknapp[i] = Faner().zqbFaneknapp(i);
    ruter.zqbLastDoc = SisteDokumentene().zqbLastDoc();
    // Begin and end come from two separate calls, which works only as long as zqbUtvalg() returns
    // a reference to the same array each time.
    std::copy(std::begin(Filkommandoene().zqbUtvalg()), std::end(Filkommandoene().zqbUtvalg()),
              ruter.zqbUtvalg);
    ruter.cboSok1 = cboSok1_;
    ruter.picSeekSkille = picSeekSkille_;
    ruter.tvw1 = Favoritter().tvw1();
    kobling_->okt = std::make_unique<Vindusokt>(Hovedvindu(), Menyer(), *kobling_, ruter, kommandolinje);
}

// The session decides through the event. A close event starts out accepted and the base class is
// not called, so the window closes unless Form_QueryUnload ignores it.
void frmBrisna::closeEvent(QCloseEvent* event)
{
    kobling_->okt->Form_QueryUnload(event);
}

} // namespace brisna
