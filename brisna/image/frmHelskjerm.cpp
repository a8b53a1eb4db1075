/*
 * Builds and runs a window that shows a list of pictures one by one, by hand or on a timer. The
 * constructor makes all controls and menus first, then the helpers for turning and transitions,
 * and last lets Form_Load read the settings, fill the list and bring up the first picture. Toolbar
 * clicks, many menu points and the mouse wheel meet in Kommando, which gets a button's tag as its
 * command text. Toolbar buttons are addressed by index and menu points by object name throughout,
 * so tables, names and indexes must agree. Unload saves the settings and lets go of the pictures
 * once, whether the window is closed or destroyed.
 */
#include "brisna/image/frmHelskjerm.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/Effekt.h"
#include "common/Bildetype.h"
#include "controls/GdiPaint.h"
#include "controls/PersistentSurface.h"
#include "controls/Verktoyoverflyt.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqKontrollerFelles.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/text/VbError.h"
#include "platform/ui/WindowPlace.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRubberBand>
#include <QTimer>
#include <algorithm>

namespace brisna {

namespace {

// Serves both as the window's object name and as the source named in error reports.
const QString Modul = QStringLiteral("frmHelskjerm");

constexpr int KnappSide = 26;
// Stored window places are in twips: they are divided by this on reading and multiplied on saving.
// The division is in whole numbers, so 550 twips become 36 pixels.
constexpr int Twips = 15;
// The close button's left edge lies this far from the toolbar's right end (550 twips).
constexpr int LukkFraHoyre = 550 / Twips;
constexpr int MinsteBredde = 270;
constexpr int MinsteHoyde = 210;

// One toolbar button. The tag is the command text a click sends to Kommando; the texts hold
// Norwegian letters and must be read as UTF-8.
struct Knapp {
    const char* tag;
    const char* ikon;
    const char* tips;
    int modus;
};

// The position in this table is the button's index in zqbTopp_, and other methods use fixed
// numbers such as 7, 10, 15, 18, 19 and 20, so a new entry in the middle shifts them all. Mind the
// tags of the navigation buttons: "forrige" goes to the first picture and "neste" to the last,
// while "tilbake" and "frem" move by one.
const Knapp Knapper[21] = {
    {"start", "Start.png", "Start automatisk bildevisning (Enter)", zqTButton::ModeOption},
    {"pause", "Pause.png", "Pause i automatisk bildevisning (Pause)", zqTButton::ModeOption},
    {"stopp", "Stopp.png", "Stopp automatisk bildevisning (Mellomrom)", zqTButton::ModePush},
    {"forrige", "Forste.png", "Gå til første bilde (Pil opp)", zqTButton::ModePush},
    {"tilbake", "Forrige.png", "Gå et bilde tilbake (Pil venstre)", zqTButton::ModePush},
    {"frem", "Neste.png", "Gå et bilde frem (Pil høyre)", zqTButton::ModePush},
    {"neste", "Siste.png", "Gå til siste bilde (Pil ned)", zqTButton::ModePush},
    {"begynn forfra", "StartForfra.png", "Begynn forfra etter siste bilde.", zqTButton::ModeToggle},
    {"refresh", "Refresh.png", "Last originalbildet på nytt (F5)", zqTButton::ModePush},
    {"fullskjerm", "Fullskjerm.png", "Vis bildet i fullskjerm", zqTButton::ModePush},
    {"masker", "Masker.png", "Maskeringsredskap (M)", zqTButton::ModeToggle},
    {"vendhor", "VendVannrett.png", "Vend bildet horisontalt (O)", zqTButton::ModePush},
    {"vendver", "VendLoddrett.png", "Vend bildet vertikalt (E)", zqTButton::ModePush},
    {"rotervenstre", "RoterMotVenstre.png", "Roter bildet 90° mot venstre (V)", zqTButton::ModePush},
    {"roterhoyre", "RoterMotHoyre.png", "Roter bildet 90° mot høyre (H)", zqTButton::ModePush},
    {"ramme", "Rammer.png", "Sett ramme på bildet.", zqTButton::ModeToggle},
    {"overganger", "Overgang.png", "Velg overgangseffekter ved bildeskift.", zqTButton::ModePush},
    {"tid", "Tid.png", "Velg antall sekunder bildet skal vises ved automatisk visning.", zqTButton::ModePush},
    {"liste", "Liste.png", "Vis utvalg og bildelister.", zqTButton::ModeToggle},
    {"zoom", "Zoom.png",
     "Forstørr et utglattet utsnitt av bildet (Z). Hold nede (SHIFT) for enkel pixelforstørrelse.",
     zqTButton::ModeToggle},
    {"lukk", "Cancel.png", "Lukk vinduet (Esc)", zqTButton::ModeToggle},
};

// The toolbar's groups end after these buttons, with a line 3 pixels to the right.
bool SlutterGruppe(int i)
{
    return i == 2 || i == 6 || i == 8 || i == 19;
}

// One choice of showing time. A null text stands for a separator. The index is what the settings
// store, so reordering the table changes the meaning of saved values.
struct Tid {
    const char* tekst;
    int ms;
};
// Index 1 is the separator.
const Tid Tider[11] = {{"Raskt", 1},       {nullptr, 0},       {"1 sek.", 1000},  {"2 sek.", 2000},
                       {"3 sek.", 3000},   {"4 sek.", 4000},   {"5 sek.", 5000},  {"8 sek.", 8000},
                       {"10 sek.", 10000}, {"15 sek.", 15000}, {"20 sek.", 20000}};

// Changes one colour role and keeps the others, so calls for background and text can follow each
// other on the same control. A plain widget does not paint its palette background unless automatic
// filling is on.
void SettFarge(QWidget* kontroll, QPalette::ColorRole rolle, const QColor& farge)
{
    QPalette palett = kontroll->palette();
    palett.setColor(rolle, farge);
    kontroll->setPalette(palett);
    kontroll->setAutoFillBackground(true);
}

// The parent owns the new widget and deletes it; callers keep a plain pointer.
QWidget* SvartFlate(QWidget* forelder, const QString& sNavn)
{
    auto* flate = new QWidget(forelder);
    flate->setObjectName(sNavn);
    SettFarge(flate, QPalette::Window, Qt::black);
    return flate;
}

} // namespace

// The three functions share one list of open windows through a shared pointer, so the list lives
// as long as any of them. Several windows can be open at once. The guarded pointers turn null when
// a window is deleted, and each function has to allow for that.
Vindusapner HelskjermApner()
{
    auto apne = std::make_shared<QList<QPointer<frmHelskjerm>>>();
    Vindusapner apner;
    apner.apne = [apne](iHovedvindu& hoved) {
        // Entries of windows deleted since the last opening are dropped here, so the list does not
        // grow with each show.
        apne->removeAll(nullptr);
        auto* vindu = new frmHelskjerm(hoved, hoved.Eier());
        vindu->setAttribute(Qt::WA_DeleteOnClose);
        apne->append(vindu);
        vindu->show();
    };
    apner.lukk = [apne] {
        // A window in the middle of a transition refuses this close and asks for it again by
        // itself, so it can still be open when the loop ends.
        for (const QPointer<frmHelskjerm>& vindu : *apne)
            if (vindu)
                vindu->close();
    };
    apner.vindu = [apne]() -> QWidget* {
        // Walks from the newest entry backwards, so the window opened last is the one returned
        // while several are open.
        for (auto i = apne->crbegin(); i != apne->crend(); ++i)
            if (*i)
                return i->data();
        return nullptr;
    };
    return apner;
}

// picVis_ does not exist until LagKontroller has run, so vending_ starts with a null picture
// surface and is replaced afterwards. Qt::Window keeps this a window of its own even though it has
// an owner. Form_Load must come last, when the controls and both helpers are in place.
frmHelskjerm::frmHelskjerm(iHovedvindu& hoved, QWidget* eier)
    : QWidget(eier, Qt::Window), hoved_(hoved), vending_(nullptr, Modul)
{
    setObjectName(Modul);
    setFocusPolicy(Qt::StrongFocus);
    LagKontroller();
    vending_ = Bildevending(picVis_, Modul);
    vending_.setVisningstrinn({[this] { Fullskjerm2(); }, [this](qint32 w, qint32 h) { Ramme(w, h); },
                               [this] {
                                   // Button 19 is the zoom toggle. It is released as well as
                                   // disabled, so it does not stay pressed in while it takes no
                                   // clicks.
                                   zqbTopp_[19]->setValue(false);
                                   zqbTopp_[19]->setEnabled(false);
                               }});
    effekt_ = std::make_unique<Effekt>(picVis_, picSkyv_, txtEffekt_, picListe_, Modul);
    Form_Load();
}

// Covers a window destroyed without a close event, for example together with its owner. After an
// ordinary close, Unload returns at once.
frmHelskjerm::~frmHelskjerm()
{
    Unload();
}

QWidget* frmHelskjerm::shbTopp() const
{
    return shbTopp_;
}

// The list control in the side panel holds the pictures of the show even while the panel is
// hidden, so its count is the count of the show.
qint32 frmHelskjerm::AntallBilder() const
{
    return lstListe_->GetCount();
}

// Searches all objects below the window by name. An unknown name gives null, and the callers here
// use the result without a test, so a name must match the one given in LagMenyer.
QAction* frmHelskjerm::Meny(const QString& sNavn) const
{
    return findChild<QAction*>(sNavn);
}

// Siblings made later start out on top of earlier ones, so the creation order matters: the masks,
// the list panel and the toolbar lie above the picture surface.
void frmHelskjerm::LagKontroller()
{
    // Small enough to sit beside other windows, large enough for the show's and the
    // navigation's buttons and a picture to see.
    setMinimumSize(MinsteBredde, MinsteHoyde);
    SettFarge(this, QPalette::Window, Qt::black);
    picVis_ = SvartFlate(this, QStringLiteral("picVis"));
    // Without tracking, pointer moves would arrive only while a button is held.
    picVis_->setMouseTracking(true);
    picVis_->installEventFilter(this);
    picSkyv_ = SvartFlate(this, QStringLiteral("picSkyv"));
    picSkyv_->hide();
    // The transition surface, file name label, arrows and zoom frame are children of picVis_, so
    // they move with it and are clipped to it.
    txtEffekt_ = SvartFlate(picVis_, QStringLiteral("txtEffekt"));
    txtEffekt_->hide();
    lblFilnavn_ = new QLabel(picVis_);
    lblFilnavn_->setObjectName(QStringLiteral("lblFilnavn"));
    lblFilnavn_->setFrameShape(QFrame::Box);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    tahoma.setBold(true);
    lblFilnavn_->setFont(tahoma);
    SettFarge(lblFilnavn_, QPalette::Window, QColor(65, 90, 170));
    SettFarge(lblFilnavn_, QPalette::WindowText, palette().color(QPalette::HighlightedText));
    lblFilnavn_->hide();
    for (size_t i = 0; i < imgStrk_.size(); ++i) {
        imgStrk_[i] = new QWidget(picVis_);
        imgStrk_[i]->setObjectName(QStringLiteral("imgStrk(%1)").arg(i));
        SettFarge(imgStrk_[i], QPalette::Window, QColor(65, 90, 170));
        imgStrk_[i]->hide();
    }
    shpZoom_ = new QRubberBand(QRubberBand::Rectangle, picVis_);
    shpZoom_->setObjectName(QStringLiteral("shpZoom"));
    shpZoom_->hide();
    for (size_t i = 0; i < picMaske_.size(); ++i) {
        picMaske_[i] = SvartFlate(this, QStringLiteral("picMaske(%1)").arg(i));
        picMaske_[i]->hide();
    }
    picMaske_[0]->setCursor(Qt::SizeVerCursor);
    picMaske_[1]->setCursor(Qt::SizeHorCursor);
    picMaske_[2]->setCursor(Qt::SizeHorCursor);
    picMaske_[3]->setCursor(Qt::SizeVerCursor);
    // The side panel with the pictures of the show; shown by the list command.
    picListe_ = new QWidget(this);
    picListe_->setObjectName(QStringLiteral("picListe"));
    picListe_->hide();
    lstListe_ = new zqFileList(picListe_);
    lstListe_->setObjectName(QStringLiteral("lstListe"));
    LagListepanel();
    tmr1_ = new QTimer(this);
    tmrJuster_ = new QTimer(this);
    // Fires once per start. The interval of 1 ms is the default; a start with its own number, as
    // in changeEvent, replaces it.
    tmrJuster_->setSingleShot(true);
    tmrJuster_->setInterval(1);
    connect(tmrJuster_, &QTimer::timeout, this, [this] { Fullskjerm(-1); });
    // This timer drives the show: each timeout calls Aktiviser, the same method Form_Load uses for
    // the first picture. Whether it is active also tells if the show is running.
    connect(tmr1_, &QTimer::timeout, this, &frmHelskjerm::Aktiviser);
    tmrGli_ = new QTimer(this);
    tmrGli_->setInterval(1);
    connect(tmrGli_, &QTimer::timeout, this, &frmHelskjerm::GlVerktoylinjeBort);
    LagVerktoylinje();
    LagMenyer();
}

// Lays the buttons out from left to right with a running x, and puts a thin line after each group.
// The icons and colours come later, from Tema.
void frmHelskjerm::LagVerktoylinje()
{
    shbTopp_ = new zqShadeBox(this);
    shbTopp_->setObjectName(QStringLiteral("shbTopp"));
    shbTopp_->setGeometry(0, 0, width(), VerktoyHoyde);
    int x = 4;
    QList<QWidget*> rekke;
    for (int i = 0; i < 21; ++i) {
        auto* knapp = new zqTButton(shbTopp_);
        knapp->setObjectName(QStringLiteral("zqbTopp(%1)").arg(i));
        knapp->setTag(QString::fromUtf8(Knapper[i].tag));
        knapp->setzqToolTip(QString::fromUtf8(Knapper[i].tips));
        knapp->setMode(Knapper[i].modus);
        // Keeps the keyboard focus away from the buttons, so a click does not take the keys from
        // the window.
        knapp->setFocusPolicy(Qt::NoFocus);
        // Start and pause are the option buttons, and both get the same group name.
        if (Knapper[i].modus == zqTButton::ModeOption)
            knapp->setGruppeID(QStringLiteral("hoved"));
        knapp->setGeometry(x, 2, KnappSide, KnappSide);
        if (i < 20)
            rekke.append(knapp);
        if (SlutterGruppe(i)) {
            auto* strek = new QWidget(shbTopp_);
            strek->setObjectName(QStringLiteral("linTopp"));
            strek->setGeometry(x + KnappSide + 3, 3, 1, VerktoyHoyde - 6);
            rekke.append(strek);
        }
        // Within a group the step is 26 + 1 = 27 pixels, after a group 26 + 8 = 34. Button 2
        // stands at x = 58, its line at 58 + 26 + 3 = 87 and button 3 at 92, which leaves 4 free
        // pixels after the line.
        x += KnappSide + (SlutterGruppe(i) ? 8 : 1);
        connect(knapp, &zqTButton::Click, this, [this, knapp] { Kommando(knapp->Tag()); });
        zqbTopp_[size_t(i)] = knapp;
    }
    // The close button starts hidden; changeEvent shows it while the window is maximized.
    zqbTopp_[20]->hide();
    // The close button keeps its own place at the strip's right end; the others give way to it.
    new Verktoyoverflyt(shbTopp_, rekke);
}

QAction* frmHelskjerm::LagPunkt(QMenu* meny, const QString& sNavn, const QString& sTekst,
                                const QString& sTast)
{
    // Qt draws the text after a tab in the menu's shortcut column, so "Siste" with "Pil ned" shows
    // [Pil ned] at the right. It is display text and registers no shortcut; the key itself must be
    // handled elsewhere.
    QAction* punkt = meny->addAction(sTast.isEmpty() ? sTekst : sTekst + u'\t' + u'[' + sTast + u']');
    punkt->setObjectName(sNavn);
    // The menu owns the point after addAction; here the window takes it over, directly under the
    // object that Meny searches.
    punkt->setParent(this);
    return punkt;
}

void frmHelskjerm::LagMenyer()
{
    mnuMeny_ = new QMenu(this);
    mnuMeny_->setObjectName(QStringLiteral("mnuMeny"));
    const auto punkt = [this](const char* navn, const char* tekst, const char* tast, auto handling) {
        QAction* a =
            LagPunkt(mnuMeny_, QString::fromUtf8(navn), QString::fromUtf8(tekst), QString::fromUtf8(tast));
        connect(a, &QAction::triggered, this, handling);
        return a;
    };
    // Start and pause set their option button instead of calling Kommando, so that the toolbar
    // shows the chosen state. Stop is a push button with no lasting state and goes straight to the
    // command.
    punkt("mnuMenyStart", "S&tart", "Enter", [this] { zqbTopp_[0]->setValue(true); });
    punkt("mnuMenyPause", "&Pause", "Pause", [this] { zqbTopp_[1]->setValue(true); });
    punkt("mnuMenyStopp", "St&opp", "Mellomrom", [this] { Kommando(QStringLiteral("stopp")); });
    mnuMeny_->addSeparator();
    punkt("mnuMenyNeste", "&Neste", "Pil høyre", [this] { Kommando(QStringLiteral("frem")); });
    punkt("mnuMenyForrige", "Fo&rrige", "Pil venstre", [this] { Kommando(QStringLiteral("tilbake")); });
    punkt("mnuMenySiste", "Siste", "Pil ned", [this] { Kommando(QStringLiteral("neste")); });
    punkt("mnuMenyForste", "Første", "Pil opp", [this] { Kommando(QStringLiteral("forrige")); });
    mnuMeny_->addSeparator();
    // The row number is passed to Vend as the turn code, so the rows must stay in this order.
    const char* vend[4][2] = {{"Vend horisontalt", "O"},
                              {"Vend vertikalt", "E"},
                              {"Roter 90° mot venstre", "V"},
                              {"Roter 90° mot høyre", "H"}};
    for (int i = 0; i < 4; ++i)
        connect(LagPunkt(mnuMeny_, QStringLiteral("mnuMenyVend(%1)").arg(i), QString::fromUtf8(vend[i][0]),
                         QString::fromUtf8(vend[i][1])),
                &QAction::triggered, this, [this, i] { Vend(qint16(i)); });
    punkt("mnuMenyAutoRoter", "Automatisk rotering", "", [this] { AutoRoterBytt(); })->setCheckable(true);
    mnuMeny_->addSeparator();
    punkt("mnuMenySortHvitt", "Vis i &sort/hvitt", "S", [this] { VisSortHvitt(); })->setCheckable(true);
    // The point's own data tells which way it works: while empty it asks for full screen,
    // otherwise it asks for the buttons back.
    punkt("mnuMenyFullskjerm", "Vis i f&ullskjerm", "Page Up", [this] {
        Kommando(Meny(QStringLiteral("mnuMenyFullskjerm"))->data().toString().isEmpty()
                     ? QStringLiteral("fullskjerm")
                     : QStringLiteral("vis knapper"));
    });
    // The numbers given to VekslKnapp are toolbar indexes: 18 is the list button and 10 the
    // masking button.
    punkt("mnuMenyListe", "Vis utvalg og bilde&lister", "L", [this] { VekslKnapp(18); })->setCheckable(true);
    punkt("mnuMenyFilnavn", "Vis &filnavn", "F", [this] { VisFilnavnBytt(); })->setCheckable(true);
    punkt("mnuMenyMasker", "Aktiviser &maskeringsredskap", "M", [this] {
        VekslKnapp(10);
    })->setCheckable(true);
    mnuMeny_->addSeparator();
    // Reads bildefil_ at the moment of the click, so it acts on the current picture. With no
    // folder or no file name it does nothing.
    const auto apne = [this](bool bApneMed) {
        const QString mappe = StiUtenFilnavn(bildefil_);
        const QString navn = FinnFilnavn(bildefil_);
        if (!mappe.isEmpty() && !navn.isEmpty())
            ApneFil(this, mappe, navn, bApneMed);
    };
    punkt("mnuMenyApne", "Åpne", "", [apne] { apne(false); });
    punkt("mnuMenyApneI", "Åpne i...", "", [apne] { apne(true); });
    punkt("mnuMenySlett", "Slett...", "DEL", [this] { SlettBilde(); });
    // Set anew on each opening, since the show may have started or stopped in the meantime:
    // deleting is off while the timer runs.
    connect(mnuMeny_, &QMenu::aboutToShow, this,
            [this] { Meny(QStringLiteral("mnuMenySlett"))->setEnabled(!tmr1_->isActive()); });

    mnuEffekt_ = new QMenu(this);
    mnuEffekt_->setObjectName(QStringLiteral("mnuEffekt"));
    QAction* bruk = LagPunkt(mnuEffekt_, QStringLiteral("mnuEffektBruk"), QStringLiteral("Bruk overganger"));
    bruk->setCheckable(true);
    // Qt has already flipped the check mark when this runs; setting it from effektOn_ makes the
    // member decide, so the two cannot drift apart.
    connect(bruk, &QAction::triggered, this, [this, bruk] {
        effektOn_ = !effektOn_;
        bruk->setChecked(effektOn_);
    });
    mnuEffekt_->addSeparator();
    QMenu* hastighet = mnuEffekt_->addMenu(QStringLiteral("Hastighet"));
    const char* hastigheter[3][2] = {
        {"mnuEffektSakte", "Sakte"}, {"mnuEffektNormal", "Normal"}, {"mnuEffektRask", "Rask"}};
    for (int i = 0; i < 3; ++i) {
        QAction* a =
            LagPunkt(hastighet, QString::fromUtf8(hastigheter[i][0]), QString::fromUtf8(hastigheter[i][1]));
        a->setCheckable(true);
        // The speeds are steps of 10, 20 and 30 for slow, normal and fast. LesInnstillinger uses
        // the same formula to find the point to mark.
        connect(a, &QAction::triggered, this, [this, i] { VelgHastighet((i + 1) * 10); });
    }
    mnuEffekt_->addSeparator();
    // The position is the effect number that VelgEffekt gets and the settings store, so the order
    // is fixed.
    const char* typer[4] = {"Rullegardin", "Skyv ned", "Tone ned/opp", "Myk overgang"};
    for (int i = 0; i < 4; ++i) {
        QAction* a =
            LagPunkt(mnuEffekt_, QStringLiteral("mnuEffektType(%1)").arg(i), QString::fromUtf8(typer[i]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { VelgEffekt(i); });
    }

    mnuTid_ = new QMenu(this);
    mnuTid_->setObjectName(QStringLiteral("mnuTid"));
    for (int i = 0; i < 11; ++i) {
        // The separator gets no name, so "mnuTid(1)" does not exist and a lookup of it would give
        // null.
        if (Tider[i].tekst == nullptr) {
            mnuTid_->addSeparator();
            continue;
        }
        QAction* a =
            LagPunkt(mnuTid_, QStringLiteral("mnuTid(%1)").arg(i), QString::fromUtf8(Tider[i].tekst));
        a->setCheckable(true);
        // The milliseconds travel with the point; LesInnstillinger reads them back as the show's
        // interval.
        a->setData(Tider[i].ms);
        connect(a, &QAction::triggered, this, [this, i] { VelgTid(i); });
    }
}

// The order matters: the settings place the window and choose the effect and time, the list must
// be filled before Aktiviser can show a picture, and the message hook goes on last, so no wheel
// message reaches a half-loaded window. An error is recorded and ends the loading, but the window
// stays.
void frmHelskjerm::Form_Load()
{
    try {
        Tema();
        LesInnstillinger();
        FyllVisningsliste();
        toppHoyde_ = VerktoyHoyde + 2;
        bildeNr_ = 0;
        // Pause and stop have nothing to act on until a show runs, so both the buttons and their
        // menu points start disabled.
        zqbTopp_[1]->setEnabled(false);
        zqbTopp_[2]->setEnabled(false);
        Meny(QStringLiteral("mnuMenyPause"))->setEnabled(false);
        Meny(QStringLiteral("mnuMenyStopp"))->setEnabled(false);
        PlasserBilde();
        Aktiviser();
        aktivUtvKatalog_ = Les(innstilling::HelskjermAktivUtvKatalog());
        StartListepanel();
        krokla_.SetSubclass(true);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Modul, QStringLiteral("Form_Load"), feil);
    }
    // Outside the try block, so the buttons are also set to match the list after a failed load.
    Knappetilstand();
}

void frmHelskjerm::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    TemaHodepanel(shbTopp_, HodeKant | HodeDelepunkt);
    shbTopp_->Refresh();
    const QString& res = Tilstand().ResMappe;
    for (int i = 0; i < 21; ++i) {
        zqTButton* knapp = zqbTopp_[size_t(i)];
        knapp->setStyle(p.TemaToolbarButtonStyle);
        knapp->setBackColor(p.TemaToolButtonBackColor);
        const QString ikon = QString::fromUtf8(Knapper[i].ikon);
        // The close picture lies directly in the resource folder and is loaded with an extra
        // argument; the others lie in the subfolder Bildevisning.
        if (i == 20)
            knapp->IconFromPNG(res + ikon, 10);
        else
            knapp->IconFromPNG(res + QStringLiteral("Bildevisning/") + ikon);
    }
    const QColor linjer = zqKontrollerFelles::OleToQColor(p.TemaLinesColor);
    // The group lines share one object name, which is how they are found again here.
    for (QWidget* strek : shbTopp_->findChildren<QWidget*>(QStringLiteral("linTopp")))
        SettFarge(strek, QPalette::Window, linjer);
}

void frmHelskjerm::LesInnstillinger()
{
    using namespace innstilling;
    // A stored 4050 twips becomes 270 pixels. The top is kept at zero or below the screen's upper
    // edge, so the title bar is not lost above it; the left may be negative, as on a screen to the
    // left of the main one.
    const int venstre = int(LesTall(HelskjermVenstre)) / Twips;
    const int topp = std::max(0, int(LesTall(HelskjermTopp)) / Twips);
    platform::PlaceWindow(*this, QPoint(venstre, topp),
                          QSize(int(LesTall(HelskjermBredde)) / Twips, int(LesTall(HelskjermHoyde)) / Twips));
    splitter_[0] = qint32(LesTall(HelskjermSplitter1));
    splitter_[1] = qint32(LesTall(HelskjermSplitter2));
    splitter_[2] = qint32(LesTall(HelskjermSplitter3));
    visListe_ = LesBool(HelskjermVisListe);
    ramme_ = LesBool(HelskjermRamme);
    visFilnavn_ = LesBool(HelskjermVisFilnavn);
    effektOn_ = LesBool(HelskjermEffektOn);
    // Kept within the known effects, because the number is used below to look up a menu point that
    // must exist.
    effektNr_ = qint16(std::clamp<qint64>(LesTall(HelskjermEffektNr), 0, Effekt::MykOvergang));
    effektStep_ = qint16(LesTall(HelskjermEffektStep));
    // Zero counts as not set and becomes 20, the normal speed. A value other than 10, 20 or 30 is
    // kept but leaves no speed marked.
    if (effektStep_ == 0)
        effektStep_ = 20;
    timerTid_ = qint16(LesTall(HelskjermTimerTid));
    // Index 1 is the separator, which has no menu point to look up. It becomes 2, which gives 1000
    // ms.
    if (timerTid_ == 1)
        timerTid_ = 2;
    // Limits the index to the table, since the menu point is used below without a null test.
    timerTid_ = qint16(std::clamp<int>(timerTid_, 0, 10));
    timerForfra_ = qint16(LesTall(HelskjermTimerForfra));
    autoRoter_ = LesBool(HelskjermAutoRoter);

    Meny(QStringLiteral("mnuEffektBruk"))->setChecked(effektOn_);
    Meny(QStringLiteral("mnuEffektType(%1)").arg(effektNr_))->setChecked(true);
    const QString hastighet[3] = {QStringLiteral("mnuEffektSakte"), QStringLiteral("mnuEffektNormal"),
                                  QStringLiteral("mnuEffektRask")};
    for (int i = 0; i < 3; ++i)
        Meny(hastighet[i])->setChecked(effektStep_ == (i + 1) * 10);
    QAction* tid = Meny(QStringLiteral("mnuTid(%1)").arg(timerTid_));
    tid->setChecked(true);
    intervall_ = tid->data().toInt();
    Meny(QStringLiteral("mnuMenyFilnavn"))->setChecked(visFilnavn_);
    Meny(QStringLiteral("mnuMenyAutoRoter"))->setChecked(autoRoter_);
    // Signals are held back so that restoring the button does not count as a click and run the
    // frame command.
    zqbTopp_[15]->blockSignals(true);
    zqbTopp_[15]->setValue(ramme_);
    zqbTopp_[15]->blockSignals(false);
}

// The existing pictures of the hand-over, in its order and with their names as they are.
void frmHelskjerm::FyllVisningsliste()
{
    lstListe_->Clear();
    for (const QString& sti : Tilstand().Filbuffer) {
        const int type = common::FinnBildetype(common::BildeEndelse(sti));
        // The type is tested before the disk, so files are looked up only for names with a known
        // picture ending.
        if (type >= 0 && type <= 2 && FilEllerMappeFinnes(sti))
            lstListe_->AddFile(sti, 0, false);
    }
    lstListe_->Refresh();
}

// With no pictures, the buttons go off and the title says so. With one, there is nothing to step
// through or run, so buttons 0 to 6 and the seven matching menu points go off while turning and
// zooming stay. With more, nothing is changed; this method does not switch anything back on.
void frmHelskjerm::Knappetilstand()
{
    const qint32 antall = AntallBilder();
    if (antall == 0) {
        DeaktiverAlle(QStringLiteral("Fant ingen bilder"));
    } else if (antall == 1) {
        for (int i = 0; i <= 6; ++i)
            zqbTopp_[size_t(i)]->setEnabled(false);
        for (const char* navn : {"mnuMenyStart", "mnuMenyPause", "mnuMenyStopp", "mnuMenyNeste",
                                 "mnuMenyForrige", "mnuMenySiste", "mnuMenyForste"})
            Meny(QString::fromUtf8(navn))->setEnabled(false);
    }
}

// Buttons 0 to 19 go off; the list button keeps its own state, so the lists stay reachable.
void frmHelskjerm::DeaktiverAlle(const QString& sTekst)
{
    for (int i = 0; i < 20; ++i)
        if (i != 18)
            zqbTopp_[size_t(i)]->setEnabled(false);
    SettTekst(sTekst);
}

void frmHelskjerm::SettTekst(const QString& sTekst)
{
    setWindowTitle(sTekst);
}

void frmHelskjerm::LagreInnstillinger()
{
    using namespace innstilling;
    // A maximized or minimized window has no useful size of its own, so the last normal place
    // stays stored.
    if (!isMaximized() && !isMinimized()) {
        const QPoint ramme = platform::FramePosition(*this);
        Lagre(HelskjermVenstre, qint64(ramme.x()) * Twips);
        Lagre(HelskjermTopp, qint64(ramme.y()) * Twips);
        Lagre(HelskjermBredde, qint64(width()) * Twips);
        Lagre(HelskjermHoyde, qint64(height()) * Twips);
    }
    // The window's place is saved at each normal close, the rest only when endretInnstilling_ is
    // set. Code that changes one of the settings below must set the flag, or the change is gone
    // with the window.
    if (!endretInnstilling_)
        return;
    Lagre(HelskjermSplitter1, splitter_[0]);
    Lagre(HelskjermSplitter2, splitter_[1]);
    Lagre(HelskjermSplitter3, splitter_[2]);
    LagreBool(HelskjermVisListe, visListe_);
    LagreBool(HelskjermRamme, ramme_);
    LagreBool(HelskjermVisFilnavn, visFilnavn_);
    LagreBool(HelskjermEffektOn, effektOn_);
    Lagre(HelskjermEffektNr, effektNr_);
    Lagre(HelskjermEffektStep, effektStep_);
    Lagre(HelskjermTimerTid, timerTid_);
    Lagre(HelskjermTimerForfra, timerForfra_);
    LagreBool(HelskjermAutoRoter, autoRoter_);
    Lagre(HelskjermAktivUtvKatalog(), aktivUtvKatalog_);
}

void frmHelskjerm::closeEvent(QCloseEvent* hendelse)
{
    // A transition under way ends first; the window closes once its steps have returned.
    if (effekt_->Kjorer()) {
        hendelse->ignore();
        effekt_->Fullfor();
        // The zero timer asks for the close again from the event loop. That close passes through
        // this method too, so a transition still running gives another round.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    Unload();
    QWidget::closeEvent(hendelse);
}

// Runs from both closeEvent and the destructor. The flag is set before any work, so a second call
// does nothing, and the settings are saved while the list and the window are still intact.
void frmHelskjerm::Unload()
{
    if (lukket_)
        return;
    lukket_ = true;
    LagreInnstillinger();
    tmr1_->stop();
    PersistentSurface::Clear(picVis_);
    vending_.picVend = QImage();
    lstListe_->Clear();
    krokla_.SetSubclass(false);
}

// Receives window messages from the hook that Form_Load turns on and Unload turns off. The high
// word of a wheel message is the signed turn: -120, towards the user, goes one picture forward,
// and 120 goes one back. WM_EXITSIZEMOVE comes when the user lets go of the border or title bar,
// so the final Fullskjerm(-1) runs once and not for each step of the drag.
void frmHelskjerm::After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam)
{
    Q_UNUSED(lReturn)
    Q_UNUSED(hWnd)
    Q_UNUSED(lParam)
    if (uMsg == platform::kroklamsg::WM_MOUSEWHEEL)
        Kommando(platform::HiWord(wParam) < 0 ? QStringLiteral("frem") : QStringLiteral("tilbake"));
    else if (uMsg == platform::kroklamsg::WM_EXITSIZEMOVE)
        Fullskjerm(-1);
}

// Qt holds resize events back until the window is shown, so the controls made in the constructor
// exist by the time this runs.
void frmHelskjerm::resizeEvent(QResizeEvent* hendelse)
{
    QWidget::resizeEvent(hendelse);
    // A negative y means the toolbar has slid up out of view; it is then left alone, or a resize
    // would pull it back in.
    if (shbTopp_->y() >= 0)
        shbTopp_->setGeometry(0, 0, width(), VerktoyHoyde);
    // In a window 800 pixels wide the button starts at 800 - 36 = 764 and ends at 790.
    zqbTopp_[20]->move(width() - LukkFraHoyre, 2);
    PlasserBilde();
    SkjulMasker();
}

void frmHelskjerm::changeEvent(QEvent* hendelse)
{
    QWidget::changeEvent(hendelse);
    if (hendelse->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The button shows whether this show begins again after its last picture.
        zqbTopp_[7]->blockSignals(true);
        // Signals are blocked because this only shows the state; a click signal here would be
        // taken for a command.
        zqbTopp_[7]->setValue(timerForfra_ == 1);
        zqbTopp_[7]->blockSignals(false);
    }
    if (hendelse->type() != QEvent::WindowStateChange)
        return;
    const auto* endring = static_cast<QWindowStateChangeEvent*>(hendelse);
    // The event also comes for minimizing and other state changes. Comparing with the old state
    // lets the picture be placed again only when the window goes into or out of maximized, and not
    // while it is minimized.
    const bool varMaks = endring->oldState().testFlag(Qt::WindowMaximized);
    zqbTopp_[20]->setVisible(isMaximized());
    if (varMaks != isMaximized() && !isMinimized()) {
        PlasserBilde();
        // Waits half a second before Fullskjerm(-1). A new change within that time restarts the
        // timer, so quick changes end in one call.
        tmrJuster_->start(500);
    }
}

} // namespace brisna
