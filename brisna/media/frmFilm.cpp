/*
 * Builds and runs the media player's window: hand-placed panels, sliders, menus and a file list
 * around a black video area, with playback left to motor_. The constructor makes and connects the
 * controls; Form_Load must follow, and reads the settings, shows the window and starts the first
 * file. Form_Unload stores the settings and closes the media, with lukkes_ keeping it to one run.
 * Plasser is the shared layout pass, so full screen and the splitter change panel sizes or the
 * list's width and then call it. Keys reach Tast through an application-wide event filter.
 */
#include "brisna/media/frmFilm.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/media/modVolume.h"
#include "controls/GdiPaint.h"
#include "controls/Verktoyoverflyt.h"
#include "controls/zqKontrollerFelles.h"
#include "controls/zqShadeBox.h"
#include "controls/zqSlider.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/media/MciInterpreter.h"
#include "platform/text/VbError.h"
#include "platform/ui/WindowPlace.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>
#include <algorithm>

namespace brisna {

namespace {

// Serves both as the window's object name and as the module name in error records.
const QString FilmModul = QStringLiteral("frmFilm");

// The panels' sizes in pixels outside full screen.
constexpr int TittelHoyde = 20;
// The title starts right of the menu button at the bar's left (2 + 18 pixels) and a gap.
constexpr int TittelTekstInnrykk = 24;
constexpr int HoyreBredde = 57;
constexpr int BunnHoyde = 85;
constexpr int TidboksHoyde = 41;
constexpr int VenstreBredde = 39;
constexpr int SplitterBredde = 3;
// The list keeps at least this much of the inner width for the rest of the window.
constexpr int ListeRom = 180;
// The splitter stays this far from the window's left edge and from the right panel.
constexpr int SplitterGrense = 80;
// Also the floor for the stored size in LesInnstillinger, so a smaller stored window opens at this
// size.
constexpr QSize MinsteStorrelse(353, 309);

// Whole pixels, cut toward zero: 5300 twips at 15 per pixel give 353. A factor of 0 counts as 1,
// which avoids a division by zero.
int Piksler(qint64 twips, int perPiksel)
{
    return int(twips / std::max(perPiksel, 1));
}

// The folder and the name are joined as they stand, so ResMappe must end with a separator.
QString Ikon(const QString& navn)
{
    return Tilstand().ResMappe + navn;
}

// The parent owns the button and deletes it. An empty icon name leaves the button without a
// picture instead of looking up the bare folder.
zqTButton* Knapp(QWidget* forelder, const QString& navn, const QString& tooltip, const QString& ikon,
                 int storrelse = KontrollIkon::DefaultSize)
{
    auto* knapp = new zqTButton(forelder);
    knapp->setObjectName(navn);
    knapp->setToolTip(tooltip);
    if (!ikon.isEmpty())
        knapp->IconFromPNG(Ikon(ikon), storrelse);
    return knapp;
}

zqShadeBox* Panel(QWidget* forelder, const QString& navn)
{
    auto* panel = new zqShadeBox(forelder);
    panel->setObjectName(navn);
    return panel;
}

// Sets the four gradient values together; Tema and TittelTema refresh the boxes once they have set
// the rest.
void Gradient(zqShadeBox* boks, OleColor a, OleColor b, bool dobbel, int fadeType)
{
    boks->setColorA(a);
    boks->setColorB(b);
    boks->setFadeDouble(dobbel);
    boks->setFadeType(fadeType);
}

} // namespace

// motor_ gets a reference to this window before any control exists, so its constructor must not
// touch them. The settings and the theme wait for Form_Load.
frmFilm::frmFilm(iHovedvindu& hoved, platform::MciSender& mci, QWidget* eier)
    : QWidget(eier, Qt::Window | Qt::FramelessWindowHint), hoved_(hoved), mci_(mci), motor_(*this, mci)
{
    setObjectName(FilmModul);
    setWindowTitle(QStringLiteral("ZQ's Media Player"));
    setMinimumSize(MinsteStorrelse);
    QPalette palett = palette();
    palett.setColor(QPalette::Window, QApplication::palette().color(QPalette::ButtonText));
    setPalette(palett);
    setAutoFillBackground(true);
    // Only the intervals are set here; neither the constructor nor Form_Load starts these three
    // timers.
    tmrTid_.setInterval(50);
    tmrMP3_.setInterval(2000);
    tmrHover_.setInterval(100);
    LagKontroller();
    KobleKontroller();
    // Installed on the application, not on the window, so that keys are seen whichever child has
    // the focus. It comes last, when the controls the filter compares against have been made.
    qApp->installEventFilter(this);
}

// A window destroyed without a close event still stores its settings and closes its media here.
// The filter goes first, so no event reaches Tast during the unloading.
frmFilm::~frmFilm()
{
    qApp->removeEventFilter(this);
    if (!lukkes_)
        Form_Unload();
}

// ---- Building ------------------------------------------------------------------------------

void frmFilm::LagKontroller()
{
    // The order of the build steps matters: LagListepanel sets the repeat on the volume buttons
    // that LagSidepaneler makes, and SettPaneler needs all four edge panels.
    picFilm = new QWidget(this);
    picFilm->setObjectName(QStringLiteral("picFilm"));
    picFilm->setAutoFillBackground(true);
    QPalette svart = picFilm->palette();
    svart.setColor(QPalette::Window, Qt::black);
    picFilm->setPalette(svart);
    // Presses on the video fall through to the window itself, whose mouse handlers move it, open
    // the menu and switch full screen.
    picFilm->setAttribute(Qt::WA_TransparentForMouseEvents);
    filmTekstFelt_ = new QLabel(picFilm);
    filmTekstFelt_->setObjectName(QStringLiteral("lblFilmTekst"));
    filmTekstFelt_->setStyleSheet(QStringLiteral("color: white"));
    filmTekstFelt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    filmTekstFelt_->hide();

    lblSplitter = new QLabel(this);
    lblSplitter->setObjectName(QStringLiteral("lblSplitter"));
    lblSplitter->setAutoFillBackground(true);
    lblSplitter->setCursor(Qt::SplitHCursor);

    LagTittellinje();
    LagSidepaneler();
    LagBunn();
    LagListepanel();
    LagMenyer();
    SettPaneler(TittelHoyde, HoyreBredde, BunnHoyde, VenstreBredde);
}

// These fixed sizes are the input to Plasser, which reads them back from the panels. Four zeros
// give the whole window to the video in full screen; the caller must run Plasser afterwards.
void frmFilm::SettPaneler(int tittel, int hoyre, int bunn, int venstre)
{
    shbTop->setFixedHeight(tittel);
    shbRight->setFixedWidth(hoyre);
    shbBunn->setFixedHeight(bunn);
    shbLeft->setFixedWidth(venstre);
}

// A button's index in imgButton is its meaning in imgButton_Click: 0 closes, 1 maximises, 2
// minimises, 3 fits the window to the film and 4 opens the control menu.
void frmFilm::LagTittellinje()
{
    shbTop = Panel(this, QStringLiteral("shbTop"));
    shbTop->setText(QStringLiteral("ZQs MediaPlayer"));
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(9.75);
    skrift.setBold(true);
    shbTop->setFont(skrift);
    // The title reads from the left, after the menu button, clear of the buttons at the right.
    shbTop->setTextAlign(0);
    shbTop->setTextFromEdge(TittelTekstInnrykk);
    imgButton[4] =
        Knapp(shbTop, QStringLiteral("imgButton4"), QString(), QStringLiteral("Multimedia4.png"), 18);
    // Made without a picture and hidden, but placed and connected like the others, so it only has
    // to be shown to work.
    imgButton[3] = Knapp(shbTop, QStringLiteral("imgButton3"), QString(), QString());
    imgButton[3]->hide();
    imgButton[2] =
        Knapp(shbTop, QStringLiteral("imgButton2"), QStringLiteral("Minimer"), QStringLiteral("minimer.png"));
    imgButton[1] = Knapp(shbTop, QStringLiteral("imgButton1"), QStringLiteral("Maksimer"),
                         QStringLiteral("maksimer.png"));
    imgButton[0] =
        Knapp(shbTop, QStringLiteral("imgButton0"), QStringLiteral("Lukk"), QStringLiteral("Cancel.png"), 10);
    for (int i = 0; i < 5; ++i) {
        imgButton[size_t(i)]->resize(18, 18);
        connect(imgButton[size_t(i)], &zqTButton::Click, this, [this, i] { imgButton_Click(i); });
    }
}

void frmFilm::LagSidepaneler()
{
    shbLeft = Panel(this, QStringLiteral("shbLeft"));
    shbLeftBox = Panel(shbLeft, QStringLiteral("shbLeftBox"));
    shbLeftBox->setText(QStringLiteral("Lyd"));
    imgLydJuster[0] = Knapp(shbLeftBox, QStringLiteral("imgLydJuster0"), QStringLiteral("Øk lydstyrken"),
                            QStringLiteral("vUp.png"), 14);
    imgLydJuster[1] = Knapp(shbLeftBox, QStringLiteral("imgLydJuster1"), QStringLiteral("Senk lydstyrken"),
                            QStringLiteral("vDown.png"), 14);
    // The slider's value is 100 minus the volume, as Form_Load sets it, so both ends of its range
    // must stay 0 and 100.
    sldVolume = new zqSlider(shbLeftBox);
    sldVolume->setObjectName(QStringLiteral("sldVolume"));
    sldVolume->setOrientation(zqSlider::Vertical);
    sldVolume->setMin(0);
    sldVolume->setMax(100);
    sldVolume->setLargeChange(1);
    sldVolume->setTickFrequency(10);

    shbRight = Panel(this, QStringLiteral("shbRight"));
    shbRightBox = Panel(shbRight, QStringLiteral("shbRightBox"));
    cmdSpor = Knapp(shbRightBox, QStringLiteral("cmdSpor"),
                    QStringLiteral("Vis innhold i valgt spilleliste/katalog."),
                    QStringLiteral("Media_vis_lister.png"), 32);
    cmdLister = Knapp(shbRightBox, QStringLiteral("cmdLister"), QStringLiteral("Spillelister"),
                      QStringLiteral("Down2.png"));
    zqbSpillelister = Knapp(shbRightBox, QStringLiteral("zqbSpillelister"),
                            QStringLiteral("Åpne spillelistevinduet"), QStringLiteral("Utvalg_b.png"));
    chkRepeatAB = Knapp(shbRightBox, QStringLiteral("chkRepeatAB"), QStringLiteral("Repeat fra A til B"),
                        QStringLiteral("Media_repeat_ab.png"), 22);
    chkRepeat = Knapp(shbRightBox, QStringLiteral("chkRepeat"), QStringLiteral("Repeat av aktiv mediafil"),
                      QStringLiteral("Media_repeat.png"), 22);
    zqbRepeatAlt =
        Knapp(shbRightBox, QStringLiteral("zqbRepeatAlt"), QStringLiteral("Repeat av hele spillelisten"),
              QStringLiteral("Media_repeat_all.png"), 22);
    cmdFullskjerm = Knapp(shbRightBox, QStringLiteral("cmdFullskjerm"), QStringLiteral("Vis i fullskjerm"),
                          QStringLiteral("Media_fullskjerm.png"));
    chkStrekkFilm = Knapp(shbRightBox, QStringLiteral("chkStrekkFilm"),
                          QStringLiteral("Strekk film etter vindu"), QStringLiteral("Media_strekk.png"));
    // These four keep an on or off state that is read through Value(). chkRepeatAB is left out,
    // since its presses go to motor_ on MouseDown.
    for (zqTButton* bryter : {cmdSpor, chkRepeat, zqbRepeatAlt, chkStrekkFilm})
        bryter->setMode(zqTButton::ModeToggle);
    // Stacks the buttons with 4 pixels between them. cmdSpor takes 8 to 48, the two small buttons
    // share the row at 52, and the rest follow from 78 in steps of 34. The small pair, 19 + 2 + 19
    // pixels, is as wide as one large button.
    const int x = 6;
    int y = 8;
    for (zqTButton* knapp : {cmdSpor, chkRepeatAB, chkRepeat, zqbRepeatAlt, cmdFullskjerm, chkStrekkFilm}) {
        knapp->setGeometry(x, y, 40, knapp == cmdSpor ? 40 : 30);
        y += knapp->height() + 4;
        if (knapp == cmdSpor) {
            cmdLister->setGeometry(x, y, 19, 22);
            zqbSpillelister->setGeometry(x + 21, y, 19, 22);
            y += 26;
        }
    }
    // In a low window the last buttons give way; the menu still has full screen and stretching.
    new Verktoyoverflyt(shbRightBox, {cmdSpor, cmdLister, zqbSpillelister, chkRepeatAB, chkRepeat,
                                      zqbRepeatAlt, cmdFullskjerm, chkStrekkFilm});
}

void frmFilm::LagBunn()
{
    shbBunn = Panel(this, QStringLiteral("shbBunn"));
    shbTimeBox = Panel(shbBunn, QStringLiteral("shbTimeBox"));
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(8.25);
    shbTimeBox->setFont(skrift);
    // Each label is sized to "0:00:00" at once, because PlasserBunn works out the seek bar's room
    // from the label widths.
    const auto etikett = [this](const QString& navn) {
        auto* lbl = new QLabel(shbTimeBox);
        lbl->setObjectName(navn);
        lbl->setText(QStringLiteral("0:00:00"));
        lbl->adjustSize();
        return lbl;
    };
    lblPos = etikett(QStringLiteral("lblPos"));
    lblTotal = etikett(QStringLiteral("lblTotal"));
    jsl1 = new zqSlider(shbTimeBox);
    jsl1->setObjectName(QStringLiteral("jsl1"));
    // A second position label that PlasserBunn puts exactly on top of lblPos; it starts hidden.
    lblPos2 = etikett(QStringLiteral("lblPos2"));
    lblPos2->setStyleSheet(QStringLiteral("color: white"));
    lblPos2->hide();

    shbButtonBox = Panel(shbBunn, QStringLiteral("shbButtonBox"));
    cmdPlay = Knapp(shbButtonBox, QStringLiteral("cmdPlay"), QString(), QStringLiteral("Media_pause.png"));
    cmdStopp = Knapp(shbButtonBox, QStringLiteral("cmdStopp"), QStringLiteral("Stopper og går til start"),
                     QStringLiteral("Media_stop.png"));
    cmdforrige = Knapp(shbButtonBox, QStringLiteral("cmdforrige"), QStringLiteral("Forrige"),
                       QStringLiteral("Media_forrige.png"));
    cmdNeste = Knapp(shbButtonBox, QStringLiteral("cmdNeste"), QStringLiteral("Neste"),
                     QStringLiteral("Media_neste.png"));
    cmdTilbake = Knapp(shbButtonBox, QStringLiteral("cmdTilbake"), QStringLiteral("Enkeltbilder tilbake"),
                       QStringLiteral("Media_tilbake_ett.png"), 21);
    cmdFrem = Knapp(shbButtonBox, QStringLiteral("cmdFrem"), QStringLiteral("Enkeltbilder frem"),
                    QStringLiteral("Media_frem_ett.png"), 21);
    cmdSpeed[0] = Knapp(shbButtonBox, QStringLiteral("cmdSpeed0"), QStringLiteral("Senk hastigheten med 10%"),
                        QStringLiteral("Media_hastighet_ned.png"), 13);
    cmdSpeed[1] = Knapp(shbButtonBox, QStringLiteral("cmdSpeed1"), QStringLiteral("Original hastighet"),
                        QStringLiteral("Media_1x.png"), 13);
    cmdSpeed[2] = Knapp(shbButtonBox, QStringLiteral("cmdSpeed2"), QStringLiteral("Øke hastigheten med 10%"),
                        QStringLiteral("Media_hastighet_opp.png"), 13);
    cmdSpeed[0]->setRepeat(true);
    cmdSpeed[2]->setRepeat(true);
    // Six buttons of 30 and three of 20 pixels, each followed by 3, bring x from 4 to 271. The box
    // becomes 272 wide, which leaves 4 pixels after the last button, as before the first. Tops of
    // 4 and 9 put both sizes on the same middle line.
    int x = 4;
    for (zqTButton* knapp : {cmdPlay, cmdStopp, cmdforrige, cmdNeste, cmdTilbake, cmdFrem, cmdSpeed[0],
                             cmdSpeed[1], cmdSpeed[2]}) {
        const bool liten = knapp == cmdSpeed[0] || knapp == cmdSpeed[1] || knapp == cmdSpeed[2];
        knapp->setGeometry(x, liten ? 9 : 4, liten ? 20 : 30, liten ? 20 : 30);
        x += knapp->width() + 3;
    }
    shbButtonBox->resize(x + 1, 38);
}

// Must run after LagSidepaneler, since the volume buttons get their repeat here together with the
// two move buttons.
void frmFilm::LagListepanel()
{
    picListe = new QWidget(this);
    picListe->setObjectName(QStringLiteral("picListe"));
    picListe->setAutoFillBackground(true);
    QPalette svart = picListe->palette();
    svart.setColor(QPalette::Window, Qt::black);
    picListe->setPalette(svart);
    shbListHeader = Panel(picListe, QStringLiteral("shbListHeader"));
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(8.25);
    skrift.setBold(true);
    shbListHeader->setFont(skrift);
    // The header reads from the left; its buttons stand at the right.
    shbListHeader->setTextAlign(0);
    zqbPos[0] = Knapp(shbListHeader, QStringLiteral("zqbPos0"), QStringLiteral("Flytt merket fil opp"),
                      QStringLiteral("Stigende.png"), 13);
    zqbPos[1] = Knapp(shbListHeader, QStringLiteral("zqbPos1"), QStringLiteral("Flytt merket fil ned"),
                      QStringLiteral("Synkende.png"), 13);
    for (zqTButton* knapp : zqbPos)
        knapp->setRepeat(true);
    imgLydJuster[0]->setRepeat(true);
    imgLydJuster[1]->setRepeat(true);
    LagListe();
}

// The key names after the tab are only shown: Qt makes no shortcut from an action's text. Ctrl+F
// and Ctrl+Q work because Tast handles them, so a change here needs the same change there.
void frmFilm::LagMenyer()
{
    const auto punkt = [](QMenu* meny, const QString& navn, const QString& tekst) {
        QAction* handling = meny->addAction(tekst);
        handling->setObjectName(navn);
        return handling;
    };
    mnuControl = new QMenu(QStringLiteral("Control"), this);
    mnuControlGjenopprett =
        punkt(mnuControl, QStringLiteral("mnuControlGjenopprett"), QStringLiteral("&Gjennopprett"));
    mnuControlMinimer = punkt(mnuControl, QStringLiteral("mnuControlMinimer"), QStringLiteral("Mi&nimer"));
    mnuControlMaksimer = punkt(mnuControl, QStringLiteral("mnuControlMaksimer"), QStringLiteral("&Maksimer"));
    mnuControl->addSeparator();
    mnuControlLukk = punkt(mnuControl, QStringLiteral("mnuControlLukk"), QStringLiteral("&Lukk"));
    mnuControl->setDefaultAction(mnuControlLukk);

    mnuMeny = new QMenu(QStringLiteral("Meny"), this);
    mnuMenyStart = punkt(mnuMeny, QStringLiteral("mnuMenyStart"), QStringLiteral("&Start"));
    mnuMenyStopp = punkt(mnuMeny, QStringLiteral("mnuMenyStopp"), QStringLiteral("St&opp"));
    // Start, stop and previous begin disabled, as nothing is loaded while the menus are built.
    mnuMenyStart->setEnabled(false);
    mnuMenyStopp->setEnabled(false);
    mnuMeny->addSeparator();
    mnuMenyNeste = punkt(mnuMeny, QStringLiteral("mnuMenyNeste"), QStringLiteral("&Neste"));
    mnuMenyForrige = punkt(mnuMeny, QStringLiteral("mnuMenyForrige"), QStringLiteral("Fo&rrige"));
    mnuMenyForrige->setEnabled(false);
    mnuMeny->addSeparator();
    mnuMenyAutoLukk =
        punkt(mnuMeny, QStringLiteral("mnuMenyAutoLukk"), QStringLiteral("&Lukk spiller ved slutt"));
    mnuMenyAutoLukk->setCheckable(true);
    mnuMeny->addSeparator();
    mnuMenyFullskjerm =
        punkt(mnuMeny, QStringLiteral("mnuMenyFullskjerm"), QStringLiteral("&Vis i fullskjerm\tCtrl+F"));
    mnuMenyFullskjerm->setCheckable(true);
    mnuMenyStrekk =
        punkt(mnuMeny, QStringLiteral("mnuMenyStrekk"), QStringLiteral("Stre&kk film etter vindu"));
    mnuMenyStrekk->setCheckable(true);

    mnuMeny2 = new QMenu(QStringLiteral("Meny2"), this);
    mnuMeny2Avspill = punkt(mnuMeny2, QStringLiteral("mnuMeny2Avspill"), QStringLiteral("Avspill"));
    mnuMeny2->addSeparator();
    mnuMeny2LeggTil =
        punkt(mnuMeny2, QStringLiteral("mnuMeny2LeggTil"), QStringLiteral("Legg til i spilleliste..."));
    mnuMeny2Fjern = punkt(mnuMeny2, QStringLiteral("mnuMeny2Fjern"), QStringLiteral("Fjern fra spilleliste"));
    mnuMeny2->addSeparator();
    mnuMeny2Opp = punkt(mnuMeny2, QStringLiteral("mnuMeny2Opp"), QStringLiteral("Flytt opp"));
    mnuMeny2Ned = punkt(mnuMeny2, QStringLiteral("mnuMeny2Ned"), QStringLiteral("Flytt ned"));
    mnuMeny2->addSeparator();
    mnuMeny2Utvalgsfane = punkt(mnuMeny2, QStringLiteral("mnuMeny2Utvalgsfane"),
                                QStringLiteral("Kopier til ny &utvalgsfane\tCtrl+Q"));
    mnuMeny2Fjern->setEnabled(false);
}

// Buttons and menu items for the same action share one handler. Connections with motor_ as
// receiver or context end when motor_ is destroyed, which happens before the QWidget base deletes
// the buttons, so no late signal can reach a dead engine.
void frmFilm::KobleKontroller()
{
    FilmMotor& m = motor_;
    connect(cmdPlay, &zqTButton::Click, &m, &FilmMotor::cmdPlay_Click);
    connect(cmdStopp, &zqTButton::Click, &m, &FilmMotor::cmdStopp_Click);
    connect(cmdNeste, &zqTButton::Click, &m, &FilmMotor::cmdNeste_Click);
    connect(cmdforrige, &zqTButton::Click, &m, &FilmMotor::cmdforrige_Click);
    connect(cmdTilbake, &zqTButton::MouseDown, &m, [&m] { m.cmdTilbake_MouseDown(); });
    connect(cmdFrem, &zqTButton::MouseDown, &m, [&m] { m.cmdFrem_MouseDown(); });
    // Both step buttons work while held: MouseDown starts one direction and this common release
    // ends either.
    connect(cmdTilbake, &zqTButton::MouseUp, &m, [&m] { m.Spole_MouseUp(); });
    connect(cmdFrem, &zqTButton::MouseUp, &m, [&m] { m.Spole_MouseUp(); });
    for (int i = 0; i < 3; ++i)
        connect(cmdSpeed[size_t(i)], &zqTButton::Click, &m, [&m, i] { m.cmdSpeed_Click(i); });
    connect(chkRepeatAB, &zqTButton::MouseDown, &m, [&m] { m.chkRepeatAB_MouseDown(); });
    connect(chkRepeat, &zqTButton::Click, &m, &FilmMotor::chkRepeat_Click);
    connect(zqbRepeatAlt, &zqTButton::Click, &m, &FilmMotor::zqbRepeatAlt_Click);
    connect(sldVolume, &zqSlider::Change, &m, &FilmMotor::sldVolume_Change);
    for (int i = 0; i < 2; ++i)
        connect(imgLydJuster[size_t(i)], &zqTButton::Click, &m, [&m, i] { m.imgLydJuster_Click(i); });
    connect(jsl1, &zqSlider::MouseDown, &m, [&m] { m.jsl1_MouseDown(); });
    // Moves count only while knapp is 1. The engine gets the x together with the bar's current
    // width, so it can judge the position as a share of the bar whatever the window's size.
    connect(jsl1, &zqSlider::MouseMove, &m, [this](int knapp, int, float x, float) {
        if (knapp == 1)
            motor_.jsl1_MouseMove(int(x), jsl1->width());
    });
    connect(jsl1, &zqSlider::MouseUp, &m,
            [this](int, int, float x, float) { motor_.jsl1_MouseUp(int(x), jsl1->width()); });

    // listeVist_ holds the user's choice, apart from what is on screen at the moment.
    // VisFullskjerm hides the list without changing it, and so knows whether to bring the list
    // back.
    connect(cmdSpor, &zqTButton::Click, this, [this] {
        listeVist_ = cmdSpor->Value();
        VisListe(listeVist_);
    });
    connect(cmdFullskjerm, &zqTButton::Click, this, [this] { VisFullskjerm(!fullskjerm_); });
    connect(chkStrekkFilm, &zqTButton::Click, this, [this] { StrekkFilm(chkStrekkFilm->Value()); });
    connect(zqbSpillelister, &zqTButton::Click, this, [this] { VisSpillelister(false); });
    connect(cmdLister, &zqTButton::Click, this, &frmFilm::cmdLister_Click);
    connect(zqbPos[0], &zqTButton::Click, this, [this] { Flytt(-1); });
    connect(zqbPos[1], &zqTButton::Click, this, [this] { Flytt(1); });

    connect(mnuControlGjenopprett, &QAction::triggered, this, &QWidget::showNormal);
    connect(mnuControlMinimer, &QAction::triggered, this, &QWidget::showMinimized);
    connect(mnuControlMaksimer, &QAction::triggered, this, &QWidget::showMaximized);
    connect(mnuControlLukk, &QAction::triggered, this, &QWidget::close);
    connect(mnuMenyStart, &QAction::triggered, &m, &FilmMotor::cmdPlay_Click);
    connect(mnuMenyStopp, &QAction::triggered, &m, &FilmMotor::cmdStopp_Click);
    connect(mnuMenyNeste, &QAction::triggered, &m, &FilmMotor::cmdNeste_Click);
    connect(mnuMenyForrige, &QAction::triggered, &m, &FilmMotor::cmdforrige_Click);
    // Stored as soon as it is chosen; Form_Unload does not write this setting.
    connect(mnuMenyAutoLukk, &QAction::triggered, this,
            [this](bool pa) { LagreBool(innstilling::AutoLukk, pa); });
    // The new state comes from fullskjerm_, not from the menu's own tick, which VisFullskjerm sets
    // afterwards. That keeps button, key and menu in step.
    connect(mnuMenyFullskjerm, &QAction::triggered, this, [this] { VisFullskjerm(!fullskjerm_); });
    // Goes by way of the button, because the button's value is what Form_Unload stores.
    connect(mnuMenyStrekk, &QAction::triggered, this, [this](bool pa) { chkStrekkFilm->setValue(pa); });
    connect(mnuMeny2Avspill, &QAction::triggered, &m, &FilmMotor::SpillValgt);
    connect(mnuMeny2LeggTil, &QAction::triggered, this, &frmFilm::mnuMeny2LeggTil_Click);
    connect(mnuMeny2Fjern, &QAction::triggered, this, &frmFilm::mnuMeny2Fjern_Click);
    connect(mnuMeny2Opp, &QAction::triggered, this, [this] { Flytt(-1); });
    connect(mnuMeny2Ned, &QAction::triggered, this, [this] { Flytt(1); });
    connect(mnuMeny2Utvalgsfane, &QAction::triggered, this, &frmFilm::mnuMeny2Utvalgsfane_Click);
}

// ---- Loading and unloading ----------------------------------------------------------------

void frmFilm::LesInnstillinger()
{
    // Position and size are stored in twips and turned into pixels here. At 15 twips per pixel a
    // stored width of 4500 gives 300, which is raised to 353.
    const BrisnaTilstand& t = Tilstand();
    platform::PlaceWindow(
        *this,
        QPoint(Piksler(LesTall(innstilling::FilmVenstre), t.TwipsPerPixelX),
               Piksler(LesTall(innstilling::FilmTopp), t.TwipsPerPixelY)),
        QSize(
            std::max(Piksler(LesTall(innstilling::FilmBredde), t.TwipsPerPixelX), MinsteStorrelse.width()),
            std::max(Piksler(LesTall(innstilling::FilmHoyde), t.TwipsPerPixelY), MinsteStorrelse.height())));
    // setChecked does not emit triggered, so restoring the ticks neither stores the setting again
    // nor runs the stretch handler. Form_Load reads the stretch tick afterwards.
    mnuMenyAutoLukk->setChecked(LesBool(innstilling::AutoLukk));
    mnuMenyStrekk->setChecked(LesBool(innstilling::StrekkFilm));
    // Parks the stored width on the panel, where Form_Load uses it only to tell whether the list
    // was showing; 0 means it was hidden.
    picListe->resize(int(LesTall(innstilling::VisListe)), picListe->height());
}

// The order is needed: the settings give the window's width that limits the list, and the window
// is shown before the file is opened so that the layout and the video have a visible area.
void frmFilm::Form_Load()
{
    try {
        LesInnstillinger();
        Tema();
        // Leaves at least 180 pixels for everything else. In a window 353 wide, a stored list
        // width of 300 is cut to 173.
        listeBredde_ = std::min(int(LesTall(innstilling::FilmSplitter)), width() - ListeRom);
        strekk_ = mnuMenyStrekk->isChecked();
        // The same pair of values is used wherever stretching or full screen changes: 0.001 when
        // the film fills the area, 1 when it does not.
        motor_.StartDivisor = strekk_ ? 0.001f : 1.0f;

        // An output that does not tell its volume leaves the player at full volume, not silent.
        const qint32 bolgevolum = GetWaveVolume();
        bool tall = false;
        const qint32 lagret = Les(innstilling::Lydstyrke).toInt(&tall);
        // The stored volume wins when it is a number, then the output's own, then 100. A stored
        // 140 becomes 100; a stored text that is no number, with the output at 65, gives 65.
        motor_.VolumProsent = std::clamp(tall ? lagret : (bolgevolum >= 0 ? bolgevolum : 100), 0, 100);
        // The slider runs opposite to the volume: 80 percent is the value 20.
        sldVolume->setValue(100 - motor_.VolumProsent);
        SetWaveVolume(QString::number(motor_.VolumProsent));

        // Must be read before VisListe, which resizes the panel to listeBredde_ or to 0.
        const bool vis = picListe->width() > 1;
        listeVist_ = vis;
        cmdSpor->setValue(vis);
        VisListe(vis);
        Tilstand().FilmVinduApent = true;

        mnuMenyStopp->setText(QStringLiteral("St&opp\t[Mellomrom]"));
        mnuMenyNeste->setText(QStringLiteral("&Neste\t[Pil ned]"));
        mnuMenyForrige->setText(QStringLiteral("&Forrige\t[Pil opp]"));

        const BrisnaTilstand& t = Tilstand();
        // Names the source of the files for the list; another ListeType leaves kildeTekst_ as it
        // was.
        if (t.ListeType == QLatin1String("filer"))
            kildeTekst_ = QStringLiteral("Mappen ") + platform::DisplayName(FinnMappenavn(t.AktivSti));
        else if (t.ListeType == QLatin1String("søk"))
            kildeTekst_ = QStringLiteral("Søkelisten ");
        else if (t.ListeType == QLatin1String("utvalg"))
            kildeTekst_ = QStringLiteral("Utvalglisten ");
        if (strekk_)
            chkStrekkFilm->setValue(true);
        // Plasser calls MCI_Put only in a visible window, so show() comes first. The explicit call
        // then settles the layout before the list is filled.
        show();
        Plasser();
        LesFilbuffer();
        if (lvw1->topLevelItemCount() > 0) {
            // Rows are counted from 1 here, and path and row number must be set together before
            // MCI_Open. An empty list opens nothing, and a failed open skips placing and playing.
            motor_.AktivFil = RadSti(1);
            motor_.AktivRad = 1;
            if (motor_.MCI_Open()) {
                motor_.MCI_Where();
                motor_.MCI_Put();
                motor_.cmdPlay_Click();
            }
        }
    } catch (const platform::VbError& feil) {
        // Number 91 passes without a record; other VbErrors are registered. In both cases loading
        // goes on below with what was set up so far.
        if (feil.number() != 91)
            FeilRegistrer(FilmModul, QStringLiteral("Form_Load"), feil);
    }
    // Stands after the catch, so the progress timer runs even when a VbError cut the loading
    // short.
    motor_.tmrProgress.start();
}

// The counterpart of Form_Load. It reads the settings back from the live controls, so it has to
// run while they still exist.
void frmFilm::Form_Unload()
{
    // Set first, so that neither closeEvent nor the destructor unloads again and the event filter
    // stops passing keys to Tast.
    lukkes_ = true;
    const BrisnaTilstand& t = Tilstand();
    // Only a normal window's place is worth keeping. Otherwise the four stored values stay, and
    // the next start uses the last normal place. The product is taken in 64 bits: 100 pixels at 15
    // become 1500 twips, which Piksler turns back into 100.
    if (!isMaximized() && !isMinimized() && !fullskjerm_) {
        const QPoint ramme = platform::FramePosition(*this);
        Lagre(innstilling::FilmVenstre, qint64(ramme.x()) * t.TwipsPerPixelX);
        Lagre(innstilling::FilmTopp, qint64(ramme.y()) * t.TwipsPerPixelY);
        Lagre(innstilling::FilmBredde, qint64(width()) * t.TwipsPerPixelX);
        Lagre(innstilling::FilmHoyde, qint64(height()) * t.TwipsPerPixelY);
    }
    LagreBool(innstilling::StrekkFilm, chkStrekkFilm->Value());
    Lagre(innstilling::Lydstyrke, qint64(motor_.VolumProsent));
    // isHidden asks for the panel's own hidden flag, which also holds when the whole window is off
    // the screen. The width itself is kept separately in FilmSplitter, so a hidden list does not
    // lose it.
    Lagre(innstilling::VisListe, qint64(picListe->isHidden() ? 0 : picListe->width()));
    Lagre(innstilling::FilmSplitter, qint64(listeBredde_));
    // The timers stop before MCI_Close, so that no tick can work on media that is being closed.
    tmrTid_.stop();
    tmrMP3_.stop();
    motor_.tmrProgress.stop();
    motor_.MCI_Close();
    Tilstand().FilmVinduApent = false;
}

// Closing is never refused. The test of lukkes_ lets a second close event pass without storing
// anything again.
void frmFilm::closeEvent(QCloseEvent* event)
{
    if (!lukkes_)
        Form_Unload();
    event->accept();
}

// Closes from the event loop, not inside the call, so the caller finishes its own work before
// Form_Unload closes the media. With the window as context, the pending close is dropped if the
// window is destroyed first.
void frmFilm::LukkVindu()
{
    QTimer::singleShot(0, this, &QWidget::close);
}

// ---- Theme -------------------------------------------------------------------------------

void frmFilm::Tema()
{
    // Copies the colours and styles of the current palette into each control, so it has to run
    // again for a changed palette to show.
    const FargeTemaPalett& p = FargeTemaPalettet();
    for (zqShadeBox* side : {shbLeft, shbRight})
        Gradient(side, p.TemaMediaColorA, p.TemaMediaColorB, false, 1);
    // The inner boxes use the side panels' two colours in reverse order, which makes them stand
    // out from the panel behind.
    for (zqShadeBox* boks : {shbLeftBox, shbRightBox}) {
        Gradient(boks, p.TemaMediaColorB, p.TemaMediaColorA, false, 1);
        boks->setBorder(true);
        boks->setBorderTopBottom(true);
        boks->setStyle(p.TemaMediaSideBoxStyle);
    }
    shbLeftBox->setTextColor(p.TemaTextColor);
    TittelTema(true);
    shbTop->setFadeDoublePoint(40);
    shbTop->setTextColor(p.TemaTextColor);
    Gradient(shbListHeader, p.TemaMediaColorA, p.TemaMediaColorB, true, 0);
    shbListHeader->setStyle(p.TemaMediaBarStyle);
    shbListHeader->setTextColor(p.TemaMediaTextColor);
    Gradient(shbBunn, p.TemaMediaColorB, p.TemaMediaColorA, false, 1);
    shbBunn->setStyle(p.TemaBoxStyle);
    Gradient(shbButtonBox, p.TemaMediaColorA, p.TemaMediaColorB, false, 1);
    shbButtonBox->setBorder(true);
    shbButtonBox->setStyle(p.TemaMediaBarStyle);
    Gradient(shbTimeBox, p.TemaMediaColorA, p.TemaMediaColorB, false, 1);
    shbTimeBox->setBorder(true);
    shbTimeBox->setBorderTopBottom(true);
    shbTimeBox->setStyle(p.TemaMediaTimeBoxStyle);
    shbTimeBox->setTextColor(p.TemaMediaTextColor);
    jsl1->setStyle(p.TemaSliderStyle);
    sldVolume->setForeColor(p.TemaTextColor);
    sldVolume->setStyle(p.TemaVolumeSliderStyle);
    for (zqTButton* knapp : {cmdPlay, cmdStopp, cmdforrige, cmdNeste, cmdTilbake, cmdFrem, cmdSpeed[0],
                             cmdSpeed[1], cmdSpeed[2]})
        knapp->setStyle(p.TemaMediaButtonStyle);
    for (zqTButton* knapp :
         {imgLydJuster[0], imgLydJuster[1], imgButton[0], imgButton[1], imgButton[2], imgButton[3],
          imgButton[4], cmdSpor, cmdLister, chkRepeatAB, chkRepeat, zqbRepeatAlt, cmdFullskjerm,
          chkStrekkFilm, zqbSpillelister, zqbPos[0], zqbPos[1]})
        knapp->setStyle(p.TemaSmallButtonStyle);
    QPalette splitter = lblSplitter->palette();
    splitter.setColor(QPalette::Window,
                      zqKontrollerFelles::OleToQColor(p.TemaMediaColorA));
    lblSplitter->setPalette(splitter);
    // The two time labels are plain QLabels and take the theme's text colour through a style
    // sheet. lblPos2 is left out and keeps its white.
    const QString tekst =
        QStringLiteral("color: %1")
            .arg(zqKontrollerFelles::OleToQColor(p.TemaTextColor).name());
    lblPos->setStyleSheet(tekst);
    lblTotal->setStyleSheet(tekst);
    // One refresh at the end covers every box, after all colours and styles are in place.
    for (zqShadeBox* boks : findChildren<zqShadeBox*>())
        boks->Refresh();
}

// An inactive window gets style 0, the inactive pair of colours and a single fade instead of a
// double one. The buttons on the bar are refreshed after the bar itself.
void frmFilm::TittelTema(bool bAktiv)
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    shbTop->setStyle(bAktiv ? p.TemaBoxStyle : 0);
    Gradient(shbTop, bAktiv ? p.TemaMediaColorA : p.TemaMediaInactiveColorA,
             bAktiv ? p.TemaMediaColorB : p.TemaMediaInactiveColorB, bAktiv, 1);
    shbTop->Refresh();
    for (zqTButton* knapp : imgButton)
        knapp->Refresh();
}

// Follows the window's activation, since a frameless window has no system title bar to show it.
// The null test covers an activation change that comes before shbTop is built.
void frmFilm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && shbTop != nullptr)
        TittelTema(isActiveWindow());
}

// ---- Layout ------------------------------------------------------------------------------

// The list keeps its width while the window leaves the video area the splitter's least room;
// a smaller window narrows it, and it takes its width back as the window grows.
int frmFilm::ListeBredde() const
{
    // isHidden and not isVisible, because Form_Load lays out the list before the window is shown,
    // when nothing is visible yet.
    if (picListe->isHidden())
        return 0;
    const int splitter = lblSplitter->isHidden() ? 0 : lblSplitter->width();
    // With a window of 500, a right panel of 57 and a splitter of 3, there is room for 360: a
    // wanted 400 gives 360, a wanted 200 stays 200. listeBredde_ must not be negative, as
    // std::clamp needs its upper bound at or above the lower.
    return std::clamp(width() - shbRight->width() - SplitterGrense - splitter, 0, listeBredde_);
}

// Places everything from the window's size, the panels' fixed sizes and ListeBredde, and changes
// none of these. It can therefore be called any number of times with the same result.
void frmFilm::Plasser()
{
    const int tittel = shbTop->height();
    const int venstre = shbLeft->width();
    const int hoyre = shbRight->width();
    const int bunn = shbBunn->height();
    const int hoyde = std::max(height() - tittel - bunn, 1);
    shbTop->setGeometry(0, 0, width(), tittel);
    shbLeft->setGeometry(0, tittel, venstre, hoyde);
    shbRight->setGeometry(width() - hoyre, tittel, hoyre, hoyde);
    shbBunn->setGeometry(0, height() - bunn, width(), bunn);
    // The inner boxes stand 3 pixels inside their panels. In full screen the panels are 0 wide,
    // and the floor keeps the sizes from going negative.
    shbLeftBox->setGeometry(3, 3, std::max(venstre - 6, 0), std::max(hoyde - 6, 0));
    shbRightBox->setGeometry(3, 3, std::max(hoyre - 6, 0), std::max(hoyde - 6, 0));
    imgLydJuster[0]->setGeometry(8, 18, 18, 18);
    // The slider takes the height the two buttons leave, at least 20 pixels, and the lower button
    // hangs from its bottom edge, so the slider must be placed first.
    sldVolume->setGeometry(4, 40, 26, std::max(hoyde - 90, 20));
    imgLydJuster[1]->setGeometry(8, sldVolume->geometry().bottom() + 4, 18, 18);

    const int liste = ListeBredde();
    const int splitter = lblSplitter->isHidden() ? 0 : lblSplitter->width();
    // The video gets what is left, never less than 1 pixel. In a window of 800 with a list of 200
    // that is 800 - 39 - 57 - 200 - 3 = 501, and the list runs from 543 to the right panel at 743.
    const int film = std::max(width() - venstre - hoyre - liste - splitter, 1);
    picFilm->setGeometry(venstre, tittel, film, hoyde);
    filmTekstFelt_->setGeometry(picFilm->rect());
    lblSplitter->setGeometry(venstre + film, tittel, splitter, hoyde);
    picListe->setGeometry(venstre + film + splitter, tittel, liste, hoyde);
    PlasserListe();
    PlasserTittelknapper();
    PlasserBunn();
    // The video must follow whenever picFilm may have moved or changed size; before the window is
    // shown there is nothing to place.
    if (isVisible())
        motor_.MCI_Put();
}

void frmFilm::PlasserBunn()
{
    // The distances below are in twips and divided by this, so it is held at 1 or more. At 15 the
    // time box spans 2 to 43, and the button box starts at 85 - 38 - 4 = 43, so they meet without
    // overlapping.
    const int tpp = std::max(Tilstand().TwipsPerPixelX, 1);
    shbButtonBox->move((shbBunn->width() - shbButtonBox->width()) / 2,
                       shbBunn->height() - shbButtonBox->height() - 4);
    // High enough for the thickest seek bar below its top of 195 twips, and clear of the buttons.
    shbTimeBox->setGeometry(630 / tpp, 30 / tpp, std::max(width() - 1715 / tpp, 1), TidboksHoyde);
    lblPos->move(90 / tpp, 285 / tpp);
    lblTotal->move(shbTimeBox->width() - lblTotal->width() - 90 / tpp, 285 / tpp);
    lblPos2->move(lblPos->pos());
    // The bar starts just after the position label and leaves room for both labels. With labels of
    // 40 in a box of 686 at 15 twips per pixel, it runs from 47 for 590 pixels to 637, just short
    // of the total at 640.
    const int venstre = lblPos->geometry().right() + 1 + 15 / tpp;
    jsl1->setGeometry(venstre, 195 / tpp,
                      std::max(shbTimeBox->width() - 2 * lblTotal->width() - 250 / tpp, 100 / tpp), 18);
    shbTimeBox->Refresh();
}

// Each button is measured from the one to its right, so the close button must be placed first. At
// 15 twips per pixel in a window of 800 they stand at 766, 747, 728 and 707.
void frmFilm::PlasserTittelknapper()
{
    const int tpp = std::max(Tilstand().TwipsPerPixelX, 1);
    imgButton[4]->move(2, 1);
    imgButton[0]->move(width() - imgButton[0]->width() - 240 / tpp, 15 / tpp);
    imgButton[1]->move(imgButton[0]->x() - 285 / tpp, 15 / tpp);
    imgButton[2]->move(imgButton[1]->x() - 285 / tpp, 15 / tpp);
    imgButton[3]->move(imgButton[2]->x() - 325 / tpp, 15 / tpp);
}

// A hidden list has width 0, and the subtractions below would give negative sizes, hence the early
// return. A list of 200 gets a header of 195 with the two move buttons at 156 and 175.
void frmFilm::PlasserListe()
{
    if (picListe->width() <= 1)
        return;
    shbListHeader->setGeometry(0, 0, picListe->width() - 5, 25);
    lvw1->setGeometry(0, 26, picListe->width() - 4, picListe->height() - 30);
    zqbPos[1]->setGeometry(shbListHeader->width() - 20, 4, 17, 17);
    zqbPos[0]->setGeometry(shbListHeader->width() - 39, 4, 17, 17);
}

void frmFilm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Plasser();
}

// A move lays out only the bottom bar again, with TwipsPerPixelX read afresh.
void frmFilm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    PlasserBunn();
}

// Visibility is set before Plasser, which reads it through isHidden. listeBredde_ is left alone,
// so the list returns with its old width, and so is listeVist_, because full screen also hides the
// list this way.
void frmFilm::VisListe(bool bVis)
{
    lblSplitter->setFixedWidth(bVis ? SplitterBredde : 0);
    lblSplitter->setVisible(bVis);
    lblSplitter->setEnabled(bVis);
    picListe->setVisible(bVis);
    picListe->resize(bVis ? listeBredde_ : 0, picListe->height());
    Plasser();
}

// x is in the window's coordinates. With the right panel at 743, x is held between 80 and 663, and
// x = 540 gives a list of 743 - 540 - 3 = 200. The result becomes the wanted width that
// ListeBredde works from and Form_Unload stores.
void frmFilm::FlyttSplitter(int x)
{
    const int hoyreKant = width() - shbRight->width();
    x = std::max(std::min(x, hoyreKant - SplitterGrense), SplitterGrense);
    listeBredde_ = std::max(hoyreKant - x - SplitterBredde, 0);
    picListe->resize(listeBredde_, picListe->height());
    Plasser();
}

// Setting the tick does not emit triggered, so the menu does not call back. strekk_ remembers the
// choice for when full screen ends.
void frmFilm::StrekkFilm(bool bPa)
{
    strekk_ = bPa;
    mnuMenyStrekk->setChecked(bPa);
    motor_.StartDivisor = bPa ? 0.001f : 1.0f;
    motor_.MCI_Put();
}

// Full screen is a maximised window without panels, not a window state of its own, so
// isMaximized() holds there too; Escape and the double click depend on that. The list is hidden
// before the panels shrink, and listeVist_ decides whether it returns. Leaving ends in a normal
// window, even if it was maximised before.
void frmFilm::VisFullskjerm(bool bPa)
{
    fullskjerm_ = bPa;
    mnuMenyFullskjerm->setChecked(bPa);
    if (bPa) {
        VisListe(false);
        SettPaneler(0, 0, 0, 0);
        showMaximized();
        motor_.StartDivisor = 0.001f;
    } else {
        // The panels get their sizes back before the window changes, so a layout caused by the
        // resize already counts them.
        SettPaneler(TittelHoyde, HoyreBredde, BunnHoyde, VenstreBredde);
        showNormal();
        motor_.StartDivisor = strekk_ ? 0.001f : 1.0f;
    }
    Plasser();
    if (!bPa && listeVist_)
        VisListe(true);
}

// Switches between maximised and normal; a minimised window is left as it is. The new state is
// noted before the change, so picture and tooltip can offer the opposite action.
void frmFilm::Maksimer()
{
    if (isMinimized())
        return;
    const bool maks = !isMaximized();
    if (maks)
        showMaximized();
    else
        showNormal();
    imgButton[1]->IconFromPNG(
        Ikon(maks ? QStringLiteral("gjenopprett.png") : QStringLiteral("maksimer.png")));
    imgButton[1]->setToolTip(maks ? QStringLiteral("Gjenopprett ned") : QStringLiteral("Maksimer"));
}

// The reverse of the sums in Plasser, so that picFilm gets the film's own size. A film of 640 by
// 480 with a list of 200 asks for 939 by 585. A hidden splitter has the fixed width 0 and adds
// nothing, and the window's minimum size still holds.
void frmFilm::PassTilFilm()
{
    resize(motor_.FilmBredde + shbRight->width() + shbLeft->width() + ListeBredde() + lblSplitter->width(),
           motor_.FilmHoyde + shbBunn->height() + shbTop->height());
}

// The index is the button's place in imgButton; the default branch takes number 4, the menu
// button.
void frmFilm::imgButton_Click(int index)
{
    switch (index) {
    case 0:
        close();
        break;
    case 1:
        Maksimer();
        break;
    case 2:
        showMinimized();
        break;
    case 3:
        PassTilFilm();
        break;
    default:
        mnuControl_Vis();
        break;
    }
}

// Adjusts the items to the window's state just before showing them, so nothing has to keep them up
// to date between openings. The menu opens at the menu button's lower edge.
void frmFilm::mnuControl_Vis()
{
    mnuControlGjenopprett->setEnabled(windowState() != Qt::WindowNoState);
    mnuControlMaksimer->setEnabled(!isMaximized());
    mnuControl->popup(mapToGlobal(QPoint(2, 18)));
}

// ---- Mouse and keys -----------------------------------------------------------------------

void frmFilm::mousePressEvent(QMouseEvent* event)
{
    // A frameless window has no system title bar to drag, so a press on the free surface or the
    // video starts the move. A maximised window stays where it is.
    if (event->button() == Qt::LeftButton && windowState() == Qt::WindowNoState)
        FlyttVindu(this);
}

void frmFilm::mouseReleaseEvent(QMouseEvent* event)
{
    // Opens on release, at the pointer. Clicks on the video arrive here as well, since picFilm
    // lets the mouse through.
    if (event->button() == Qt::RightButton)
        mnuMeny->popup(event->globalPosition().toPoint());
}

void frmFilm::mouseDoubleClickEvent(QMouseEvent*)
{
    // Works only while maximised, which includes full screen, so the same double click leads in
    // and out.
    if (isMaximized())
        VisFullskjerm(!fullskjerm_);
}

// True means the key is used up and the focused control never sees it; false lets it go on.
// Presses do the work, and releases matter only for the left and right arrows, which act while
// held.
bool frmFilm::Tast(QKeyEvent* tast)
{
    const bool ned = tast->type() == QEvent::KeyPress;
    const int kode = tast->key();
    if (!ned) {
        if ((kode == Qt::Key_Left && cmdTilbake->isEnabled()) ||
            (kode == Qt::Key_Right && cmdFrem->isEnabled())) {
            // A held key sends repeated releases with auto-repeat set. Only the real one may end
            // the stepping, or it would stop while the key is still down.
            if (!tast->isAutoRepeat())
                motor_.Spole_MouseUp();
            return true;
        }
        return false;
    }
    switch (kode) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Pause:
        motor_.cmdPlay_Click();
        return true;
    case Qt::Key_Space:
        motor_.cmdStopp_Click();
        return true;
    case Qt::Key_Escape:
        // In a maximised window Escape switches full screen on or off; only otherwise does it
        // close the player.
        if (isMaximized())
            VisFullskjerm(!fullskjerm_);
        else
            close();
        return true;
    case Qt::Key_F10:
        close();
        return true;
    // Up and down are used up even when the button is disabled, so they never move the selection
    // in the list instead.
    case Qt::Key_Up:
        if (cmdforrige->isEnabled())
            motor_.cmdforrige_Click();
        return true;
    case Qt::Key_Down:
        if (cmdNeste->isEnabled())
            motor_.cmdNeste_Click();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool bakover = kode == Qt::Key_Left;
        // Repeated presses are dropped, so holding the key starts the stepping once, as holding
        // the button does.
        if ((bakover ? cmdTilbake : cmdFrem)->isEnabled() && !tast->isAutoRepeat()) {
            if (bakover)
                motor_.cmdTilbake_MouseDown();
            else
                motor_.cmdFrem_MouseDown();
        }
        return true;
    }
    case Qt::Key_F:
        // An exact match: Ctrl+Shift+F is not taken and goes on to the focused control, as does a
        // plain F.
        if (tast->modifiers() == Qt::ControlModifier) {
            VisFullskjerm(!fullskjerm_);
            return true;
        }
        return false;
    case Qt::Key_Q:
        if (tast->modifiers() == Qt::ControlModifier) {
            mnuMeny2Utvalgsfane_Click();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool frmFilm::eventFilter(QObject* objekt, QEvent* hendelse)
{
    const QEvent::Type type = hendelse->type();
    // Keys are taken only for widgets in this window. An open menu is a window of its own, so its
    // arrows and Enter still work in the menu. After unloading, keys go their normal way.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && objekt->isWidgetType() &&
        static_cast<QWidget*>(objekt)->window() == this && !lukkes_)
        return Tast(static_cast<QKeyEvent*>(hendelse));
    // The title panel is a child that gets its own mouse events, so dragging and maximising are
    // picked up here. False lets the panel handle the event as well.
    if (objekt == shbTop) {
        auto* mus = static_cast<QMouseEvent*>(hendelse);
        if (type == QEvent::MouseButtonPress && mus->button() == Qt::LeftButton &&
            windowState() == Qt::WindowNoState)
            FlyttVindu(this);
        else if (type == QEvent::MouseButtonDblClick)
            Maksimer();
        return false;
    }
    // splitterStart_ serves as the drag flag: 0 or more while the left button holds the splitter,
    // -1 once it is let go. Moves outside a drag are ignored.
    if (objekt == lblSplitter) {
        auto* mus = static_cast<QMouseEvent*>(hendelse);
        if (type == QEvent::MouseButtonPress && mus->button() == Qt::LeftButton) {
            splitterStart_ = mus->position().toPoint().x();
        } else if (type == QEvent::MouseMove && splitterStart_ >= 0) {
            // Taken from the global position, because the splitter moves during the drag and its
            // own coordinates move with it.
            FlyttSplitter(mapFromGlobal(mus->globalPosition().toPoint()).x());
        } else if (type == QEvent::MouseButtonRelease && splitterStart_ >= 0) {
            splitterStart_ = -1;
            motor_.MCI_Put();
        }
        return false;
    }
    // What is left goes to the base class and then, if that does not stop it, to the list's own
    // filter.
    return QWidget::eventFilter(objekt, hendelse) || ListeFilter(objekt, hendelse);
}

// ---- The opener ----------------------------------------------------------------------------

Vindusapner MediaspillerApner()
{
    // Shared by the three functions below. A QPointer turns null when its window is deleted, so
    // after a close they find nothing instead of a dead pointer.
    static QPointer<frmFilm> apen;
    Vindusapner apner;
    apner.apne = [](iHovedvindu& hoved) {
        // The user's sound server or card, and the video in a widget of the video area.
        static platform::MciInterpreter mci(
            platform::MpvOutputs{QStringLiteral("libmpv"), QStringLiteral("pulse,alsa,null")});
        // The old window is closed first, so its Form_Unload stores the settings before the new
        // window reads them. Its deletion comes later from the event loop, and lukkes_ then keeps
        // its destructor from clearing FilmVinduApent under the new window.
        if (apen)
            apen->close();
        auto* vindu = new frmFilm(hoved, mci, hoved.Eier());
        vindu->setAttribute(Qt::WA_DeleteOnClose);
        // Set before Form_Load, so the window can already be found while it loads and starts the
        // first file.
        apen = vindu;
        vindu->Form_Load();
    };
    apner.lukk = [] {
        if (apen)
            apen->close();
    };
    // Null when no player is open, so the caller must test the result.
    apner.vindu = []() -> QWidget* { return apen.data(); };
    return apner;
}

} // namespace brisna
