/*
 * Builds the image overview window, applies the stored settings and routes buttons, keys and menu
 * items to the areas held by Oversiktkobling. The constructor makes the widgets first, then the
 * areas that work in them, and then runs Form_Load, which registers the window and lays it out.
 * Widgets are shared through flater_, and the areas are reached through kobling_. On the way out
 * closeEvent either stops a running read or lets Form_Unload store the settings and give up the
 * window's slot in Tilstand().Oversikter.
 */
#include "brisna/overview/frmOversikt.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/overview/OversiktRutenett.h"
#include "brisna/overview/Oversiktkobling.h"
#include "brisna/overview/StillOpp.h"
#include "controls/Verktoyoverflyt.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "controls/zqUpDown.h"
#include "platform/ui/WindowPlace.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>

namespace brisna {

namespace {

// The size of a window opened where no size was stored, in twips.
constexpr int kOversiktBredde = 12855;
// At 15 twips a pixel the two sizes give 857 by 451 pixels.
constexpr int kOversiktHoyde = 6765;

// One tool button. tag is the command that Knapp receives, veksle makes the button a toggle, pa is
// its enabled state at the start, and lite picks an 18-pixel icon instead of 24. The texts are
// UTF-8 and are converted when the button is made.
struct Verktoybeskrivelse {
    const char* tag;
    const char* tekst;
    bool veksle;
    bool pa;
    const char* ikon;
    bool lite;
    const char* tips;
};

// A row's position is its button number, and the code compares that number with the Verktoy values
// (Skan, Neste, KrympKnapp), so the order here must follow that enum. The four toggles and the
// help button start enabled; the others wait until something turns them on.
const std::array<Verktoybeskrivelse, oversiktverktoy::AntallVerktoy> Verktoyknapper = {{
    {"skan", "Skan", false, false, "Bildeoversikt.png", false,
     "Les siste scanning på nytt, eller trykk pil ned for å velge thumbnailstørrelse"},
    {"forste", "Første", false, false, "LeftArrow.png", false, "Første"},
    {"neste", "Neste", false, false, "RightArrow2.png", false, "Neste"},
    {"lagre", "JPEG", false, false, "FileSave.png", true, "Åpne bildekonverteringsmodulen."},
    {"skriv ut", "Skriv ut", false, false, "FilePrint.png", true, "Skriv ut minibildene."},
    {"forhandsvis", "Forh.", false, false, "Vis1.png", true, "Fohåndsvisning av alle / merkede bilder."},
    {"egenskaper", "Egensk.", false, false, "Egenskaper.png", false, "Egenskaper for merkede filer."},
    {"fjern merking", "Avmerk", false, false, "FjernMerking.png", false, "Fjern all merking."},
    {"krymp", "Krymp", true, true, "Krymp.png", false,
     "Krymper bilder større enn skjermen ved klikk på thumbnail."},
    {"vis", "Visning", false, false, "Bildevisning.png", true, "Åpne bildevisningsvindu."},
    {"mapper", "Mapper", true, true, "Tree.png", false, "Vis mappetreet."},
    {"utvalg", "Utvalg", true, true, "Utvalg_c.png", false, "Vis utvalg / bildelister og exif informasjon."},
    {"hjelp", "Hjelp", false, true, "Help.png", true, "Hjelp"},
    {"compare", "2 - 6", false, false, "ToFire.png", true, "Åpne sammenligningsvindu, merk 2-6 bilder."},
    {"roter", "Rotér", true, true, "Window.png", true,
     "Roterer JPG-bilder etter EXIF info ved klikk på thumbnail."},
}};

// The inverse of Piksler, used when the place and size are stored.
int Twips(int piksler)
{
    return piksler * Tilstand().TwipsPerPixelX;
}

// Cuts the fraction off: at 15 twips a pixel, 100 twips become 6 pixels, and Twips would turn
// those into 90. The horizontal scale serves heights and vertical positions too, in both
// directions, so a stored height comes back unchanged.
int Piksler(qint64 twips)
{
    return int(twips / Tilstand().TwipsPerPixelX);
}

} // namespace

// The lambdas share one QPointer through siste, so it lives as long as any of them does. It names
// the newest window opened here and turns null by itself when that window is deleted.
Vindusapner OversiktApner()
{
    auto siste = std::make_shared<QPointer<frmOversikt>>();
    Vindusapner apner;
    apner.apne = [siste](iHovedvindu& hoved) {
        auto* vindu = new frmOversikt(hoved, hoved.Eier());
        // An accepted close deletes the window, so nobody has to keep or delete the raw pointer.
        vindu->setAttribute(Qt::WA_DeleteOnClose);
        *siste = vindu;
        vindu->show();
    };
    // Works on the whole register, not on siste, because several overviews can be open at once.
    apner.lukk = [] { StillOpp(StillOppLukkAlle, Tilstand().Oversikter.Plasser()); };
    apner.vindu = [siste]() -> QWidget* { return siste->data(); };
    return apner;
}

// iOversiktramme is a private base, so the conversion has to be made here, inside the class;
// make_unique could not do it from outside. kobling_ is the last member, which means flater_
// already exists when it is passed on, though its widget pointers are not yet filled.
frmOversikt::frmOversikt(iHovedvindu& hoved, QWidget* eier)
    : QWidget(eier, Qt::Window), hoved_(hoved),
      kobling_(std::make_unique<Oversiktkobling>(static_cast<iOversiktramme&>(*this), flater_))
{
    setObjectName(Oversiktmodul);
    setWindowTitle(QStringLiteral("Bildeoversikt"));
    resize(Piksler(kOversiktBredde), Piksler(kOversiktHoyde));
    flater_.vindu = this;
    // The order is fixed: LagOmrader dereferences the panes that LagKontroller makes, and
    // Form_Load calls into the areas.
    LagKontroller();
    LagOmrader();
    Form_Load();
}

// The areas go before the widgets they work in; an event meanwhile finds none.
frmOversikt::~frmOversikt()
{
    // reset() stores null first and then deletes the old object, so kobling_ already reads null
    // while the areas go. The child widgets follow later, in the QWidget destructor.
    kobling_.reset();
}

// The panes made here receive kobling_ while its areas are still missing. Their constructors may
// keep the reference, but the areas can be used only after LagOmrader.
void frmOversikt::LagKontroller()
{
    LagVerktoylinje();
    LagRutenett();
    picTree_ = new OversiktMappetre(hoved_, *kobling_, this);
    picUtvalg_ = new OversiktUtvalg(hoved_, *kobling_, this);
    // The loop runs over the addresses of the two fields, so each new label lands in flater_
    // itself. The window filters their events because a plain QLabel has no dragging of its own.
    for (QLabel** splitter : {&flater_.lblSplitterLeft, &flater_.lblSplitterRight}) {
        *splitter = new QLabel(this);
        (*splitter)->setAutoFillBackground(true);
        (*splitter)->setCursor(Qt::SizeHorCursor);
        (*splitter)->installEventFilter(this);
        (*splitter)->hide();
    }
    flater_.lblSplitterLeft->setObjectName(QStringLiteral("lblSplitterLeft"));
    flater_.lblSplitterRight->setObjectName(QStringLiteral("lblSplitterRight"));
    LagStatuslinje();
    LagMenyer();
    picPrintBoks_ = new OversiktKontaktark(hoved_, *kobling_, this);
}

// picBoksInn and the scroll bar are both children of picBoksUt. The bar is made later and so lies
// on top where the two overlap. Events of both surfaces pass through eventFilter first.
void frmOversikt::LagRutenett()
{
    auto* ut = new QWidget(this);
    ut->setObjectName(QStringLiteral("picBoksUt"));
    ut->setAutoFillBackground(true);
    ut->setPalette(QPalette(Qt::white));
    ut->installEventFilter(this);
    auto* inn = new QWidget(ut);
    inn->setObjectName(QStringLiteral("picBoksInn"));
    inn->setAutoFillBackground(true);
    inn->setPalette(QPalette(Qt::white));
    // Lets the inner surface take the keyboard focus by click and by Tab; event() also gives it
    // the focus when the window is activated.
    inn->setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a mouse button is held.
    inn->setMouseTracking(true);
    ut->setMouseTracking(true);
    inn->installEventFilter(this);
    flater_.picBoksUt = ut;
    flater_.picBoksInn = inn;
    flater_.vsc1 = new QScrollBar(Qt::Vertical, ut);
    flater_.vsc1->setObjectName(QStringLiteral("vsc1"));
    flater_.vsc1->setSingleStep(10);
    flater_.vsc1->hide();
    flater_.shp1 = new QFrame(inn);
    flater_.shp1->setObjectName(QStringLiteral("shp1"));
    flater_.shp1->setStyleSheet(QStringLiteral("border: 2px solid red; background: transparent;"));
    // The red frame lies over the grid; without this attribute it would take the clicks and moves
    // meant for the surface below it.
    flater_.shp1->setAttribute(Qt::WA_TransparentForMouseEvents);
    flater_.shp1->hide();
}

// The areas, in the order their menu items and events connect.
void frmOversikt::LagOmrader()
{
    // The three panes are children of the window and only lent to kobling_, while the areas after
    // them are owned by it. The panes are set first, so an area can find them from its constructor
    // on.
    Oversiktkobling& k = *kobling_;
    k.tre = picTree_;
    k.utvalg = picUtvalg_;
    k.kontaktark = picPrintBoks_;
    k.ballong = std::make_unique<OversiktBallong>(k, k.bilder);
    k.celler = std::make_unique<Oversiktceller>(k, k.bilder, flater_, this);
    k.omlegging = std::make_unique<Oversiktomlegging>(k, flater_);
    k.merking = std::make_unique<OversiktMerking>(k, hoved_, k.bilder, flater_);
    k.merknad = std::make_unique<OversiktMerknad>(hoved_, k, flater_);
    k.fil = std::make_unique<OversiktFil>(hoved_, k, k.bilder, this);
    k.fil->LagFilkommandoer();
    k.sortering = std::make_unique<OversiktSorter>(k, k.bilder);
    k.sortering->LagSorteringsmenyer();
    k.kommandoer = std::make_unique<Oversiktkommandoer>(k, hoved_, k.bilder, flater_);
    k.paneler = std::make_unique<Oversiktpaneler>(k, flater_, *picTree_, *picUtvalg_);
    k.leser = std::make_unique<OversiktLeser>(k, hoved_, k.bilder, flater_);
    // Signal is tied to signal, so listeners need to know the window only and not the reader
    // behind it.
    connect(k.leser.get(), &OversiktLeser::LestFerdig, this, &frmOversikt::LestFerdig);
}

void frmOversikt::LagVerktoylinje()
{
    flater_.shbTopp = new zqShadeBox(this);
    flater_.shbTopp->setObjectName(QStringLiteral("shbTopp"));
    const QString res = Tilstand().ResMappe;
    int x = 2;
    for (int i = 0; i < AntallVerktoy; ++i) {
        const Verktoybeskrivelse& v = Verktoyknapper[size_t(i)];
        auto* knapp = new zqTButton(flater_.shbTopp);
        knapp->setObjectName(QStringLiteral("zqbTopp(%1)").arg(i));
        knapp->setTag(QString::fromUtf8(v.tag));
        knapp->setCaption(QString::fromUtf8(v.tekst));
        knapp->setMode(v.veksle ? zqTButton::ModeToggle : zqTButton::ModePush);
        knapp->setIconAlign(1);
        knapp->setzqToolTip(QString::fromUtf8(v.tips));
        knapp->IconFromPNG(res + QString::fromUtf8(v.ikon), v.lite ? 18 : 24);
        if (i == Skan)
            knapp->setDownButton(true);
        // Caption width plus 14 pixels, or 28 for Skan, which also carries the drop-down part, and
        // never below 44. A caption of 50 pixels gives 64; one of 20 would give 34 and is raised
        // to 44.
        const int bredde =
            std::max(44, knapp->fontMetrics().horizontalAdvance(knapp->Caption()) + (i == Skan ? 28 : 14));
        knapp->setGeometry(x, 2, bredde, 44);
        // Buttons in a group stand 1 pixel apart, and the listed ones end a group with 8. A button
        // at x = 2 that is 60 wide puts the next one at 63, or at 70 after a group's end.
        x += bredde + (i == Neste || i == Jpeg || i == Forhandsvis || i == FjernMerkingKnapp ||
                               i == KrympKnapp || i == Sammenlign || i == Utvalg
                           ? 8
                           : 1);
        knapp->setEnabled(v.pa);
        flater_.zqbTopp[size_t(i)] = knapp;
        // The whole bar is off while the command runs, so a second click cannot start another
        // command in the middle of it. If the command has left a read running, the bar stays off
        // when it returns.
        connect(knapp, &zqTButton::Click, this, [this, knapp] {
            flater_.shbTopp->setEnabled(false);
            Knapp(knapp->Tag());
            flater_.shbTopp->setEnabled(!kobling_->Leser());
        });
    }
    connect(flater_.zqbTopp[Skan], &zqTButton::DownClick, this, [this](int Button, int, float, float) {
        if (Button == 1)
            kobling_->omlegging->VisSkanMeny();
    });
    flater_.updSize = new zqUpDown(flater_.shbTopp);
    flater_.updSize->setObjectName(QStringLiteral("updSize"));
    flater_.updSize->setRepeat(true);
    flater_.updSize->setzqToolTip(
        QStringLiteral("Øker eller reduserer størrelsen på thumbnail med ett bilde i bredden pr klikk."));
    flater_.updSize->setGeometry(x + 4, 6, 18, 36);
    flater_.updSize->setEnabled(false);
    connect(flater_.updSize, &zqUpDown::UpClick, this, [this] { kobling_->omlegging->updSize_UpClick(); });
    connect(flater_.updSize, &zqUpDown::DownClick, this,
            [this] { kobling_->omlegging->updSize_DownClick(); });
    flater_.shbTopp->setMinimumHeight(48);
    // The buttons in their order from left to right, with the spin button last, as it stands on
    // the bar.
    QList<QWidget*> rekke(flater_.zqbTopp.begin(), flater_.zqbTopp.end());
    rekke.append(flater_.updSize);
    auto* overflyt = new Verktoyoverflyt(flater_.shbTopp, rekke);
    // The spin button's two halves are two commands: the menu offers each of them.
    overflyt->SettKommandoer(
        flater_.updSize,
        {{QStringLiteral("Større thumbnail"), [this] { kobling_->omlegging->updSize_UpClick(); }},
         {QStringLiteral("Mindre thumbnail"), [this] { kobling_->omlegging->updSize_DownClick(); }}});
    // The buttons show the tool bar's gradient through them: at every new size of the bar they
    // take it again from the bar's picture of that size.
    connect(flater_.shbTopp, &zqShadeBox::Resize, this, [this] {
        // The bar comes first: the buttons take their background from its picture and would
        // otherwise copy the old one.
        flater_.shbTopp->Refresh();
        for (zqTButton* knapp : flater_.zqbTopp)
            knapp->Refresh();
        flater_.updSize->Refresh();
    });
}

// Makes the fields without placing them; they get no geometry here. The number in each object name
// is the index in its array.
void frmOversikt::LagStatuslinje()
{
    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    for (size_t i = 0; i < flater_.lblStatus.size(); ++i) {
        flater_.lblStatus[i] = new QLabel(shbStatus_);
        flater_.lblStatus[i]->setObjectName(QStringLiteral("lblStatus(%1)").arg(i));
    }
    for (size_t i = 0; i < linStatus_.size(); ++i) {
        linStatus_[i] = new QFrame(shbStatus_);
        linStatus_[i]->setObjectName(QStringLiteral("linStatus(%1)").arg(i));
        linStatus_[i]->setAutoFillBackground(true);
    }
    flater_.pgr1 = new zqProgress(shbStatus_);
    flater_.pgr1->hide();
}

namespace {

// The thumbnail menu's items, in their order ("-" a separator). Each stays off until the
// command behind it is connected; the two sorting items are sub-menus.
const struct {
    // The name decides what LagMenyer makes: an empty one gives a separator whatever the text
    // says, one that begins with mnuMenySort gives a sub-menu, and the others give plain items. It
    // also becomes the object name by which Menypunkt finds the item.
    const char* navn;
    const char* tekst;
} Menypunkter[] = {
    {"mnuMenyMerk", "&Merk bildet"},
    {"mnuMenyMerkAlle", "Merk alt"},
    {"mnuVisMerkede", "Vis bare merkede bilder"},
    {"mnuMenyKopierTilUtvalg", "Overfør merkede bilder til ny &utvalgsfane"},
    {"", "-"},
    {"mnuMenyApne", "Åpne"},
    {"mnuMenyApneI", "Åpne i..."},
    {"mnuMenyGaaTil", "Les dette bildets mappe i nytt vindu"},
    {"", "-"},
    {"mnuMenyKopierTilUtklipst", "K&opier bildet til utklippstavlen"},
    {"mnuMenyUtskrift", "Skriv ut &bildet..."},
    {"mnuMenyKonverter", "Konverter til annet format..."},
    {"", "-"},
    {"mnuMenyKopi", "&Kopier til mappe..."},
    {"mnuMenyFlytt", "Flytt til mappe..."},
    {"mnuMenySlett", "&Slett..."},
    {"mnuMenyEndreNavn", "End&re navn..."},
    {"", "-"},
    {"mnuMenySettMerknad", "Sett inn merknad..."},
    {"mnuMenyRedigerMerknad", "Rediger merknad..."},
    {"mnuMenySlettMerknad", "Fjern merknad..."},
    {"mnuMenySok", "Søk i merknader..."},
    {"", "-"},
    {"mnuMenySortStig", "Sorter stigende etter"},
    {"mnuMenySortSynk", "Sorter synkende etter"},
    {"", "-"},
    {"mnuMenyKrymp", "Krymp bilder st&ørre enn skjermen"},
    {"", "-"},
    {"mnuMenyEgenskaper", "&Egenskaper..."},
};

} // namespace

void frmOversikt::LagMenyer()
{
    flater_.mnuMeny = new QMenu(this);
    flater_.mnuMeny->setObjectName(QStringLiteral("mnuMeny"));
    for (const auto& p : Menypunkter) {
        const QString navn = QString::fromUtf8(p.navn);
        QAction* punkt = nullptr;
        if (navn.isEmpty()) {
            punkt = flater_.mnuMeny->addSeparator();
        } else if (navn.startsWith(QStringLiteral("mnuMenySort"))) {
            QMenu* under = flater_.mnuMeny->addMenu(QString::fromUtf8(p.tekst));
            under->setObjectName(navn);
            // A sub-menu is shown in its parent through its menuAction. That action gets the name
            // and the disabled state below, so it can be looked up and switched on like a plain
            // item.
            punkt = under->menuAction();
        } else {
            punkt = flater_.mnuMeny->addAction(QString::fromUtf8(p.tekst));
        }
        punkt->setObjectName(navn);
        punkt->setEnabled(false);
    }
    // Found by object name, so this must come after the loop, and the name must match a row in
    // Menypunkter.
    flater_.mnuVisMerkede = Menypunkt(QStringLiteral("mnuVisMerkede"));
    flater_.mnuVisMerkede->setCheckable(true);
    // Linux windows have no system menu: the window commands close the grid's own menu.
    flater_.mnuMeny->addSeparator();
    // These items are connected right here and therefore stay enabled from the start, unlike those
    // from Menypunkter.
    const struct {
        const char* navn;
        const char* tekst;
        qint16 valg;
    } kommandoer[] = {{"mnuStillOppH", "Still opp horisontalt", StillOppHorisontalt},
                      {"mnuStillOppV", "Still opp vertikalt", StillOppVertikalt},
                      {"mnuLukkAlle", "Lukk alle", StillOppLukkAlle}};
    for (const auto& k : kommandoer) {
        if (k.valg == StillOppLukkAlle)
            flater_.mnuMeny->addSeparator();
        QAction* punkt = flater_.mnuMeny->addAction(QString::fromUtf8(k.tekst));
        punkt->setObjectName(QString::fromUtf8(k.navn));
        // The value is copied for the lambda, since k refers to a local array that is gone when
        // the item is chosen.
        const qint16 valg = k.valg;
        connect(punkt, &QAction::triggered, this,
                [valg] { StillOpp(valg, Tilstand().Oversikter.Plasser()); });
    }

    flater_.mnuSkan = new QMenu(this);
    flater_.mnuSkan->setObjectName(QStringLiteral("mnuSkan"));
    // Entry 0 starts blank and disabled, and entry 1 is the separator, which is why the sizes
    // start at 2.
    QAction* topp = flater_.mnuSkan->addAction(QString());
    topp->setObjectName(QStringLiteral("mnuSkanA(0)"));
    topp->setEnabled(false);
    flater_.mnuSkan->addSeparator()->setObjectName(QStringLiteral("mnuSkanA(1)"));
    // n is both the entry's number and its size in steps of 30: 2 gives "60 x 60" and 10 gives
    // "300 x 300". The same n goes to mnuSkanA_Click.
    for (int n = 2; n <= 10; ++n) {
        QAction* punkt = flater_.mnuSkan->addAction(QStringLiteral("%1 x %1").arg(n * 30));
        punkt->setObjectName(QStringLiteral("mnuSkanA(%1)").arg(n));
        punkt->setCheckable(true);
        connect(punkt, &QAction::triggered, this, [this, n] { kobling_->omlegging->mnuSkanA_Click(n); });
    }
}

// The tool buttons come here with their Tag and the F1 key with "hjelp", so both take the same
// path.
void frmOversikt::Knapp(const QString& sKommando)
{
    kobling_->kommandoer->Knapp(sKommando);
}

void frmOversikt::FjernMerking()
{
    kobling_->merking->FjernMerking();
}

Oversiktbilder& frmOversikt::Bildene() const
{
    return kobling_->bilder;
}
// This getter and those for the other areas below dereference without a check. They hold from the
// end of LagOmrader until the destructor resets kobling_.
Oversiktceller& frmOversikt::Cellene() const
{
    return *kobling_->celler;
}
OversiktLeser& frmOversikt::Leseren() const
{
    return *kobling_->leser;
}
OversiktMerking& frmOversikt::Merkingen() const
{
    return *kobling_->merking;
}
Oversiktomlegging& frmOversikt::Omleggingen() const
{
    return *kobling_->omlegging;
}
Oversiktkommandoer& frmOversikt::Kommandoene() const
{
    return *kobling_->kommandoer;
}
Oversiktpaneler& frmOversikt::Panelene() const
{
    return *kobling_->paneler;
}
OversiktMerknad& frmOversikt::Merknad() const
{
    return *kobling_->merknad;
}
OversiktFil& frmOversikt::Fil() const
{
    return *kobling_->fil;
}
OversiktSorter& frmOversikt::Sortering() const
{
    return *kobling_->sortering;
}
OversiktBallong& frmOversikt::Ballong() const
{
    return *kobling_->ballong;
}
zqTree* frmOversikt::zqTree1() const
{
    return picTree_->zqTree1();
}

// i goes unchecked into lblStatus, so it must be from 0 up to one less than the number of fields.
QString frmOversikt::Statusfelt(int i) const
{
    return flater_.lblStatus[size_t(i)]->text();
}

// Every step of loading goes on past a failing one.
void frmOversikt::Form_Load()
{
    BrisnaTilstand& t = Tilstand();
    Oversiktkobling& k = *kobling_;
    // A slot of its own at the end of the register: no open window is ever displaced.
    oversiktNr_ = t.Oversikter.Registrer(this);
    t.AktivOversikt = oversiktNr_;
    // Must come after Registrer, because SettPlassering takes a count of 1 to mean that this
    // window is alone.
    SettPlassering();
    Tema();
    k.ballong->LagOversiktTooltip();
    hoved_.KnappeStyring();
    k.leser->ForberedMinibildemappe();
    k.merking->VisMerkedeAntall();
    // The area gets the stored value first and the button is then set from the area, so the two
    // start out alike. Roter is handled the same way below.
    k.merking->SettKrympBildet(LesBool(innstilling::OversiktKrympBildet));
    flater_.zqbTopp[KrympKnapp]->setValue(k.merking->KrympBildet());
    k.merking->SettAutoRoter(LesBool(innstilling::OversiktAutoRoter));
    flater_.zqbTopp[Roter]->setValue(k.merking->AutoRoter());
    t.MaxThumbnails = qint32(LesTall(innstilling::MaxThumbnails));
    t.Ruter = LesBool(innstilling::Ruter);
    // A factor never stored leaves the sheets' own.
    if (const double faktor = Les(innstilling::OversiktFaktor).toDouble(); faktor > 0)
        picPrintBoks_->setFaktor(faktor);
    k.paneler->LesInnstillinger();
    // For Mapper and Utvalg the button's own value is what LagreInnstillinger writes back.
    flater_.zqbTopp[Mapper]->setValue(LesBool(innstilling::OversiktVisMappetre));
    flater_.zqbTopp[Utvalg]->setValue(LesBool(innstilling::OversiktVisUtvalg));
    picUtvalg_->UtvalgLast();
    // Form_Unload writes these two sizes to Tilstand, so a new window takes over the cell size of
    // one closed before it. Both go through KlemStorrelse before they reach the cells.
    k.celler->SettStorrelse(oversiktrutenett::KlemStorrelse(t.StanderMinibilde),
                            oversiktrutenett::KlemStorrelse(t.MinibildeHoyde));
    krokla_.SetSubclass(true);
    // Set once the settings and the cell size are in place, just ahead of the layout call.
    lastet_ = true;
    Form_Resize();
    k.merknad->MerknadLes();
    k.kommandoer->LesSnart();
}

// The first window opens where the last one closed; the others at the stored size only.
void frmOversikt::SettPlassering()
{
    // The settings hold twips, as Form_Unload writes them: 9000 becomes 600 pixels at 15 twips a
    // pixel.
    const QSize storrelse(Piksler(LesTall(innstilling::OversiktBredde)),
                          Piksler(LesTall(innstilling::OversiktHoyde)));
    if (Tilstand().Oversikter.Antall() == 1) // this one alone
        platform::PlaceWindow(*this,
                              QPoint(Piksler(LesTall(innstilling::OversiktVenstre)),
                                     Piksler(LesTall(innstilling::OversiktTopp))),
                              storrelse);
    else
        resize(storrelse);
}

// Escape does one thing at each press. During a read it stops the read; otherwise it closes the
// preview if LukkForhandsvisning answers true, and if not, the window. The reading state is
// fetched once at the top, so both Escape tests see the same answer.
void frmOversikt::keyPressEvent(QKeyEvent* hendelse)
{
    const bool leser = kobling_->Leser();
    if (hendelse->key() == Qt::Key_Escape && !leser && picPrintBoks_->LukkForhandsvisning())
        return;
    if (hendelse->key() == Qt::Key_Escape) {
        if (leser) {
            kobling_->leser->Stopp();
            flater_.zqbTopp[Neste]->setEnabled(true);
        } else {
            close();
        }
    } else if (hendelse->key() == Qt::Key_Delete) {
        kobling_->fil->mnuMenySlett_Click();
    } else if (hendelse->key() == Qt::Key_A && hendelse->modifiers() == Qt::ControlModifier) {
        // Reached with Ctrl as the only modifier; Ctrl+Shift+A goes on to QWidget.
        kobling_->merking->MerkAlle();
    } else if (hendelse->key() == Qt::Key_F1) {
        Knapp(QStringLiteral("hjelp"));
    } else {
        QWidget::keyPressEvent(hendelse);
    }
}

// Activation makes this window the current one in Tilstand, which matters when several are open,
// and moves the focus to the grid.
bool frmOversikt::event(QEvent* hendelse)
{
    if (hendelse->type() == QEvent::WindowActivate) {
        Tilstand().AktivOversikt = oversiktNr_;
        flater_.picBoksInn->setFocus();
    }
    // Activation is passed on as well. The base also hands key and close events to their handlers,
    // so nothing may return before this.
    return QWidget::event(hendelse);
}

// A close asked for during a read stops the read instead.
void frmOversikt::closeEvent(QCloseEvent* hendelse)
{
    if (kobling_->Leser()) {
        // Ignoring the event keeps the window open, and so WA_DeleteOnClose does not delete it.
        // The user has to close once more when the read has stopped.
        kobling_->leser->Stopp();
        hendelse->ignore();
        return;
    }
    // Comes before the event is accepted, since the accepted close lets Qt delete the window.
    Form_Unload();
    hendelse->accept();
}

// Every step of closing goes on past a failing one.
void frmOversikt::Form_Unload()
{
    Oversiktkobling& k = *kobling_;
    k.leser->Stopp();
    BrisnaTilstand& t = Tilstand();
    // Only the last open window stores its place, as only a first window is opened there. The
    // count still includes this one because Avregistrer comes further down. A minimized or
    // maximized window is left out, so the earlier stored place stays.
    if (t.Oversikter.Antall() == 1 && !isMinimized() && !isMaximized()) {
        const QRect flate = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint ramme = platform::FramePosition(*this);
        // A frame that begins beyond the right edge is stored at 0, so the next window opens on
        // the screen. With right() at 1919, x = 2000 gives 0, while x = 100 gives 1500 at 15 twips
        // a pixel. Negative positions are stored as they are.
        brisna::Lagre(innstilling::OversiktVenstre, ramme.x() > flate.right() ? 0 : Twips(ramme.x()));
        brisna::Lagre(innstilling::OversiktTopp, ramme.y() > flate.bottom() ? 0 : Twips(ramme.y()));
        // width() and height() leave out the window frame, which matches the resize() that uses
        // them again.
        brisna::Lagre(innstilling::OversiktBredde, Twips(width()));
        brisna::Lagre(innstilling::OversiktHoyde, Twips(height()));
    }
    LagreInnstillinger();
    picUtvalg_->UtvalgLukk();
    // Has to be done before SettListe({}) below empties the image list.
    if (!k.bilder.Merkede().isEmpty())
        k.kommandoer->MerkedeTilFane();
    hoved_.Husholdning(true);
    t.AktivFil.clear();
    k.bilder.SettListe({});
    t.StanderMinibilde = k.celler->MiniBredde();
    t.MinibildeHoyde = k.celler->MiniHoyde();
    t.Oversikter.Avregistrer(this);
    // The counterpart of SetSubclass(true) in Form_Load.
    krokla_.SetSubclass(false);
}

// Runs for each window that closes, not just the last, so the settings hold the choices of the one
// closed most recently.
void frmOversikt::LagreInnstillinger()
{
    brisna::LagreBool(innstilling::OversiktAutoRoter, kobling_->merking->AutoRoter());
    brisna::LagreBool(innstilling::OversiktKrympBildet, kobling_->merking->KrympBildet());
    brisna::LagreBool(innstilling::OversiktVisMappetre, flater_.zqbTopp[Mapper]->Value());
    brisna::LagreBool(innstilling::OversiktVisUtvalg, flater_.zqbTopp[Utvalg]->Value());
    kobling_->paneler->LagreInnstillinger();
    brisna::Lagre(innstilling::OversiktFaktor, QString::number(picPrintBoks_->Faktor()));
}

// The window without its status bar; the tool bar's height is not taken off. A height of 451
// leaves 429, and a window lower than the 22 pixels of the bar gives 0 instead of a negative
// height.
QRect frmOversikt::Arbeidsflate() const
{
    return {0, 0, width(), std::max(0, height() - StatusHoyde)};
}

} // namespace brisna
