/*
 * Builds the search tool box and the panel of advanced criteria, starts and stops a file search,
 * and puts its hits into the list of the active tab. The inputs write their values to the shared
 * state from Tilstand(), and a search takes its criteria from there when it starts. Clicks on the
 * two search buttons meet in SeekButtons. A search then runs through SokForbered, the walk in Sok
 * and SokGjenopprett within one call, while the event loop keeps turning so that a second click
 * can stop it. The panel is made apart from the constructor, by LagKriteriepanel, which must have
 * run before the panel or a search is used.
 */
#include "brisna/main/Sokeboks.h"
#include "brisna/main/Fargetema.h"
#include "brisna/main/Knappebredde.h"
#include "brisna/main/Utvalgknapper.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Hurtigfilterliste.h"
#include "brisna/main/Sok.h"

#include "controls/GdiPaint.h"
#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCalendar.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "controls/zqTimePicker.h"
#include "controls/zqUpDown.h"
#include "platform/files/ShellInfo.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace brisna {

namespace {

constexpr OleColor Knappetekst = 0x80000012;
// An OLE colour keeps red in its lowest byte, so 255 is full red without green or blue.
constexpr OleColor Rod = 255;
// Below this height (twips) a release in a calendar lands in its day grid.
constexpr float Dagrutenett = 670;
// The spinner's cycle: twelve pictures and a tick that leaves the last one standing.
constexpr int RoterSteg = 13;
// Room in the search tool box, in pixels: between the buttons of a group, between groups,
// at the box's edges.
constexpr int Mellom = 2;
constexpr int Gruppeluft = 6;
constexpr int Venstrekant = 5;
constexpr int Hoyrekant = 4;
// The pattern box keeps at least this width before the search buttons leave its row.
constexpr int MinSokbredde = 120;
// What a check box needs beside its caption: the box, its spaces and margins.
constexpr int Avkryssingsbredde = 26;

// Each control as wide as its whole caption needs: a button with an icon with room for the
// 16-pixel icon beside it.
void Tilpass(zqTButton* knapp, const QString& tekst, bool ikon)
{
    // The text comes apart from the button's own caption, so that a caller can reserve room for a
    // text that is not showing at the moment. The height is kept.
    knapp->resize(Knappebredde(knapp, tekst, ikon), knapp->height());
}

void Tilpass(zqCheckBox* boks)
{
    boks->resize(Avkryssingsbredde + Tekstbredde(boks, boks->Caption()), boks->height());
}

QString Ressursfil(const QString& fil)
{
    return Tilstand().ResMappe + fil;
}

// A picture that is missing leaves the button as it was.
template <typename Kontroll> void Ikon(Kontroll* kontroll, const QString& fil, int storrelse = 16)
{
    try {
        kontroll->IconFromPNG(Ressursfil(fil), storrelse);
    } catch (const std::exception&) {
    }
}

void Avbrytmerke(zqCheckBox* hode, const QString& fil)
{
    // A picture that fails to load is passed over here too, so it cannot break off the setting up
    // or the restoring of a search halfway.
    try {
        hode->CancelIconFromPNG(Ressursfil(fil), 10);
    } catch (const std::exception&) {
    }
}

QString Datotekst(const QDate& dato)
{
    // Year first and with leading zeros, so that the order of the texts is the order of the dates.
    // An invalid date gives an empty text.
    return dato.toString(QStringLiteral("yyyy/MM/dd"));
}

QDate Dato(const zqTimePicker* felt)
{
    // Fields that form no real date, such as 31 February, give an invalid QDate and thereby an
    // empty text from Datotekst.
    return QDate(felt->cYear(), felt->cMonth(), felt->cDay());
}

void SettDato(zqTimePicker* felt, const QDate& dato)
{
    // The three parts are set one by one. Callers that need the new date in the shared state call
    // tmpSeekFrom_Change themselves afterwards, and so depend on no signal from the setters.
    felt->setcYear(qint16(dato.year()));
    felt->setcMonth(qint16(dato.month()));
    felt->setcDay(qint16(dato.day()));
}

// A control of the search tool box with the room it keeps from the one before it in a row.
struct Sokeboksbit {
    QWidget* kontroll;
    int foran;
};

// The pieces in order, each row as many as it holds from `start` to `bredde`.
QList<QList<Sokeboksbit>> Sokeboksrader(const QList<Sokeboksbit>& biter, int start, int bredde)
{
    // With start 5, width 200 and pieces of 100, 80 and 60 that each want 6 before them, the first
    // ends at 105 and the second at 191; the third would end at 257 and so opens a new row, ending
    // at 65. A piece that ends exactly at the width still fits.
    QList<QList<Sokeboksbit>> rader;
    int x = bredde;
    for (const Sokeboksbit& bit : biter) {
        const int slutt = x + bit.foran + bit.kontroll->width();
        if (rader.isEmpty() || slutt > bredde) {
            // The first piece of a row drops the room it wants before it. A piece wider than the
            // whole row gets a row of its own, so no row is ever empty.
            rader.append(QList<Sokeboksbit>{bit});
            x = start + bit.kontroll->width();
        } else {
            rader.last().append(bit);
            x = slutt;
        }
    }
    return rader;
}

} // namespace

// Makes the buttons and boxes of the tool box only. SeekIkon and SokeboksPlasser at the end
// therefore run before the criteria panel exists, and rely on the null tests in KriterierValgt and
// HoldKriteriepanelInne. The layout comes last because it measures controls that must have their
// captions by then.
Sokeboks::Sokeboks(const Ruter& ruter, iHovedvindu& hoved, iVert& vert)
    : ruter_(ruter), hoved_(hoved), vert_(vert)
{
    zqShadeBox* boks = ruter_.shbToolbox[1];
    const auto knapp = [&](int n, const char* tag, const char* tekst, const char* tips) {
        zqTButton* k = new zqTButton(boks);
        k->setObjectName(QStringLiteral("zqbSok(%1)").arg(n));
        k->setTag(QString::fromUtf8(tag));
        k->setCaption(QString::fromUtf8(tekst));
        k->setzqToolTip(QString::fromUtf8(tips));
        k->setTransparentBG(true);
        k->resize(84, 22);
        // The tag is read when the button is clicked, and SeekButtons chooses what to do by it.
        // The caption plays no part, so it can change to "Stopp" without changing what the click
        // leads to.
        connect(k, &zqTButton::Click, this, [this, k] { SeekButtons(k->Tag()); });
        return k;
    };
    zqbSok_[0] = knapp(0, "start", "Start søk", "Start søk");
    zqbSok_[1] = knapp(1, "kriterier", "Avansert", "Avanserte søkekriterier");
    // As a toggle the button remembers whether the panel is wanted. SeekButtons and SokGjenopprett
    // read its value to decide whether to show the panel.
    zqbSok_[1]->setMode(zqTButton::ModeToggle);
    Ikon(zqbSok_[0], QStringLiteral("Find.png"));
    const auto boksSok = [&](int n, const char* tekst, const char* tips) {
        auto* c = new zqCheckBox(boks);
        c->setObjectName(QStringLiteral("chkSok(%1)").arg(n));
        c->setMode(zqCheckBox::ModeCheck);
        c->setCaption(QString::fromUtf8(tekst));
        c->setzqToolTip(QString::fromUtf8(tips));
        c->setTransparentBG(true);
        c->resize(170, 18);
        connect(c, &zqCheckBox::Click, this, [this, n] { chkSok_Click(n); });
        return c;
    };
    chkSok_[0] = boksSok(0, "Søk i undermapper", "Søk også i alle undermapper til aktiv mappe");
    chkSok_[1] = boksSok(1, "Søk på alle harddisker", "Søk på alle lokale harddisker fra rotnivå");
    chkSok_[0]->setValue(true);
    ruter_.cboSok->setToolTip(QStringLiteral("Flere filtre må skilles med semikolon(;)."));
    connect(ruter_.cboSok->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        hoved_.AktivListe()->hWnd()->setFocus();
        SeekButtons(QStringLiteral("start"));
    });
    // The shared kind counts from 1 and the list from 0: the first item is stored as 1, and a list
    // without a selection, index -1, as 0.
    connect(ruter_.cboSok1, &QComboBox::currentIndexChanged, this,
            [](int indeks) { Tilstand().Soketype = indeks + 1; });
    tmrSeek_.setInterval(100);
    connect(&tmrSeek_, &QTimer::timeout, this, &Sokeboks::tmrSeek_Timer);
    SeekIkon();
    SokeboksPlasser();
}

Sokeboks::~Sokeboks() = default;

void Sokeboks::Initialize()
{
    SetComboCueBanner(ruter_.cbo1,
                      QStringLiteral("Flere filtre skilles med semikolon(;). Brukes * erstattes alle tegn "
                                     "etter det."));
    SetComboCueBanner(ruter_.cboSok, QStringLiteral("Flere filtre skilles med semikolon(;)"));
}

// The search tool box in rows, each control as wide as its caption. The first row holds the
// pattern box, the filter button and the kind box, and the two search buttons after them
// while the pattern box keeps its least width; the pattern box gives up the room they take.
// The scope boxes and, in a search tab, the selection buttons follow in a row of their own
// below the pattern box. Where one row cannot hold them, the search buttons lead and all
// flow from the box's left edge over two rows, and the first row moves to the top so that
// the three rows fit the box's height.
// The panel, where it was put or dragged, stays whole inside the file pane as the pane shrinks.
void Sokeboks::HoldKriteriepanelInne()
{
    // The layout also runs from the constructor, before there is a panel to move.
    if (shbSeekBox_ == nullptr)
        return;
    // The room is negative when the panel is larger than the pane. The inner max lifts the upper
    // bound to 0 then, since std::clamp is undefined when its upper bound lies below its lower. A
    // panel of 280 in a pane of 200 gives -80, so it stands at 0 and is cut off at the right.
    const QSize rom = ruter_.shbFileBox->size() - shbSeekBox_->size();
    shbSeekBox_->move(std::clamp(shbSeekBox_->x(), 0, std::max(0, rom.width())),
                      std::clamp(shbSeekBox_->y(), 0, std::max(0, rom.height())));
}

// Works in three stages that must keep their order: fit the widths to the captions, decide from
// those widths what goes in which row, then place everything. It has to run again when the box
// changes width or a selection button changes parent.
void Sokeboks::SokeboksPlasser()
{
    HoldKriteriepanelInne();
    zqShadeBox* boks = ruter_.shbToolbox[1];
    // The start button keeps its width while it reads "Stopp".
    Tilpass(zqbSok_[0], QStringLiteral("Start søk"), true);
    Tilpass(zqbSok_[1], zqbSok_[1]->Caption(), true);
    for (zqCheckBox* valg : chkSok_)
        Tilpass(valg);
    QList<Sokeboksbit> utvalg;
    // The parent tells which tool box the button stands in now, so the same layout serves both
    // search tabs and selection tabs.
    for (const int n : {0, 3, 4})
        if (ruter_.zqbUtvalg[n]->parent() == boks) {
            Tilpass(ruter_.zqbUtvalg[n], ruter_.zqbUtvalg[n]->Caption(), false);
            utvalg << Sokeboksbit{ruter_.zqbUtvalg[n], Mellom};
        }
    const int bredde = boks->width() - Hoyrekant;
    const int venstre = platform::TwipsToPixels(1125);
    const int typeBredde = platform::TwipsToPixels(1650);
    // In a narrow box the type list gives up its caption "Søk etter:" before the pattern box
    // gets less than its least width: the list's own items say what it chooses.
    const int utenEtikett = venstre + ruter_.zqbFilFiltre->width() + Gruppeluft + typeBredde;
    // utenEtikett already counts one group gap, which the caption's room replaces; hence the gap
    // is added back. At 15 twips to the pixel and with a filter button of 24, utenEtikett is 75 +
    // 24 + 6 + 110 = 215, and the caption stays as long as the width is at least 215 + 80 - 6 +
    // 120 = 409.
    const int foranType = bredde - utenEtikett - platform::TwipsToPixels(1200) + Gruppeluft >= MinSokbredde
                              ? platform::TwipsToPixels(1200)
                              : Gruppeluft;
    const int faste = venstre + ruter_.zqbFilFiltre->width() + foranType + typeBredde;
    const int knapper = Gruppeluft + zqbSok_[0]->width() + Mellom + zqbSok_[1]->width();
    // With the same numbers the fixed part is 75 + 24 + 80 + 110 = 289. Search buttons of 90 and
    // 100 take 6 + 90 + 2 + 100 = 198, so they stay in the first row from a width of 289 + 120 +
    // 198 = 607 upwards.
    const bool knapperForst = faste + MinSokbredde + knapper > bredde;
    const QList<Sokeboksbit> scope{{chkSok_[0], Gruppeluft}, {chkSok_[1], Gruppeluft}};
    QList<Sokeboksbit> resten = scope + utvalg;
    if (knapperForst)
        resten = QList<Sokeboksbit>{{zqbSok_[0], Gruppeluft}, {zqbSok_[1], Mellom}} + utvalg + scope;
    QList<QList<Sokeboksbit>> rader = Sokeboksrader(resten, venstre, bredde);
    // The first attempt lines the pieces up with the pattern box. Only if that takes more than one
    // row are they laid out again from the box's left edge. That wider row may then hold them all
    // after all; radStart keeps the left edge even so, while the heights below go by the final
    // number of rows.
    const int radStart = rader.size() > 1 ? Venstrekant : venstre;
    if (rader.size() > 1)
        rader = Sokeboksrader(resten, radStart, bredde);

    const int y = rader.size() > 1 ? Mellom : platform::TwipsToPixels(135);
    const int sokBredde = bredde - faste - (knapperForst ? 0 : knapper);
    const int hoyde = ruter_.cboSok->sizeHint().height();
    // The pattern box takes whatever is left, which may be less than its least width in a very
    // narrow tool box, but not less than zero.
    ruter_.cboSok->setGeometry(venstre, y, std::max(0, sokBredde), hoyde);
    // Between the pattern box and the kind box the width of the filter button is left free. The
    // button itself is not moved here.
    const int typeVenstre =
        ruter_.cboSok->x() + ruter_.cboSok->width() + ruter_.zqbFilFiltre->width() + foranType;
    ruter_.cboSok1->setGeometry(typeVenstre, y, typeBredde, ruter_.cboSok1->sizeHint().height());
    if (!knapperForst) {
        zqbSok_[0]->move(ruter_.cboSok1->x() + ruter_.cboSok1->width() + Gruppeluft, y);
        zqbSok_[1]->move(zqbSok_[0]->x() + zqbSok_[0]->width() + Mellom, y);
    }
    // The next row starts below the taller of the pattern box and the start button, so that
    // neither is covered whichever row the buttons are in.
    int radY = y + std::max(hoyde, zqbSok_[0]->height()) + (rader.size() > 1 ? Mellom : 6);
    for (const QList<Sokeboksbit>& rad : std::as_const(rader)) {
        int x = radStart;
        int radHoyde = 0;
        for (const Sokeboksbit& bit : rad) {
            // The first piece stands at the row's start without its gap, just as Sokeboksrader
            // counted it. It is recognised by its address, which holds because the row is read
            // through a const reference and is not copied.
            x += &bit == &rad.first() ? 0 : bit.foran;
            bit.kontroll->move(x, radY);
            x += bit.kontroll->width();
            radHoyde = std::max(radHoyde, bit.kontroll->height());
        }
        radY += radHoyde + Mellom;
    }
}

// While a search tab is active, "Tøm", "Lagre" and "Skjul sti" of the selection tool box
// stand in the search tool box; a selection tab takes them back.
void Sokeboks::SokeboksUtvalgknapper(bool sok)
{
    UtvalgknappBilder(ruter_.zqbUtvalg, sok);
    if (sok) {
        for (const int n : {0, 3, 4}) {
            // Qt hides a widget when it gets a new parent and forgets its place, so each button
            // must be shown again and the layout run afterwards.
            ruter_.zqbUtvalg[n]->setParent(ruter_.shbToolbox[1]);
            ruter_.zqbUtvalg[n]->show();
        }
        SokeboksPlasser();
        return;
    }
    // Back in the selection tool box each is as wide as the one that never leaves it.
    const auto etter = [this](int n, int forrige) {
        // Each button is placed from the one before it, so the calls below must keep their order:
        // 3 beside 2, then 1, 0 and 4. With button 2 at 100 and 60 wide, 3 lands at 162 and 1 at
        // 224. Button 1 has not been away, but is placed anew because it follows 3.
        ruter_.zqbUtvalg[n]->setParent(ruter_.shbToolbox[2]);
        ruter_.zqbUtvalg[n]->resize(ruter_.zqbUtvalg[2]->width(), ruter_.zqbUtvalg[n]->height());
        ruter_.zqbUtvalg[n]->move(ruter_.zqbUtvalg[forrige]->x() + ruter_.zqbUtvalg[forrige]->width() + 2,
                                  ruter_.zqbUtvalg[2]->y());
        ruter_.zqbUtvalg[n]->show();
    };
    etter(3, 2);
    etter(1, 3);
    etter(0, 1);
    etter(4, 0);
}

// Makes the panel hidden, with its controls as children of the panel and the two calendars as
// children of the file pane, so that these can reach beyond the panel's edges. Must run before the
// panel button or a search is used, as SkjulSokeboks and SokForbered use the pointers made here
// directly.
void Sokeboks::LagKriteriepanel()
{
    shbSeekBox_ = new zqShadeBox(ruter_.shbFileBox);
    shbSeekBox_->setObjectName(QStringLiteral("shbSeekBox"));
    shbSeekBox_->resize(platform::TwipsToPixels(4200), platform::TwipsToPixels(2250));
    QFont overskrift(QStringLiteral("Arial"), 12, QFont::Bold);
    shbSeekBox_->setFont(overskrift);
    shbSeekBox_->setText(QStringLiteral("Avanserte søkekriterier"));
    // The heading starts at the left, clear of the close button at the right end.
    shbSeekBox_->setTextAlign(0);
    shbSeekBox_->hide();
    connect(shbSeekBox_, &zqShadeBox::MouseDown, this, [this] {
        // The calendars are not children of the panel and get their place only when they are
        // opened. Left open, they would stay behind when the panel is dragged.
        calSeekFrom_[0]->hide();
        calSeekFrom_[1]->hide();
        shbSeekBox_->AllowMove(true);
    });
    connect(shbSeekBox_, &zqShadeBox::MouseUp, this,
            [this](int Button) { vert_.Panelhjelp(Button, shbSeekBox_); });
    // The heading's large bold type is the panel's own; its controls write as the tool box's.
    const QFont skrift = ruter_.shbToolbox[1]->font();
    const auto avkryssing = [this, skrift](const QString& navn, const QString& tekst, const QString& tips,
                                           QRect sted) {
        auto* c = new zqCheckBox(shbSeekBox_);
        c->setObjectName(navn);
        c->setFont(skrift);
        c->setMode(zqCheckBox::ModeCheck);
        c->setCaption(tekst);
        c->setzqToolTip(tips);
        c->setTransparentBG(true);
        c->setGeometry(sted);
        return c;
    };
    const auto etikett = [this, skrift](int n, const QString& tekst, int x, int y, int bredde) {
        lblSeek_[n] = new QLabel(tekst, shbSeekBox_);
        lblSeek_[n]->setObjectName(QStringLiteral("lblSeek(%1)").arg(n));
        lblSeek_[n]->setFont(skrift);
        lblSeek_[n]->setGeometry(x, y, bredde, 18);
    };
    const auto lukk = [this](int n, const QString& tips, QRect sted, const QString& bilde) {
        zqbLukk_[n] = new zqTButton(shbSeekBox_);
        zqbLukk_[n]->setObjectName(QStringLiteral("zqbLukk(%1)").arg(n));
        zqbLukk_[n]->setzqToolTip(tips);
        zqbLukk_[n]->setTransparentBG(true);
        zqbLukk_[n]->setGeometry(sted);
        Ikon(zqbLukk_[n], bilde);
        connect(zqbLukk_[n], &zqTButton::Click, this, [this, n] { zqbLukk_Click(n); });
    };

    chkAndOr_[0] =
        avkryssing(QStringLiteral("chkAndOr(0)"), QStringLiteral("Og"),
                   QStringLiteral("Alle kriteriene som settes må oppfylles."), QRect(8, 26, 50, 18));
    chkAndOr_[1] =
        avkryssing(QStringLiteral("chkAndOr(1)"), QStringLiteral("Eller"),
                   QStringLiteral("Et av kriteriene som settes må oppfylles."), QRect(64, 26, 60, 18));
    for (zqCheckBox* valg : chkAndOr_) {
        // Overrides the plain check mode given by avkryssing, and the common group ID ties the two
        // boxes together as one choice.
        valg->setMode(zqCheckBox::ModeOption);
        valg->setGruppeID(QStringLiteral("AndOr"));
        // Both boxes store the value of the first one, so the flag has a single source whichever
        // of them was clicked.
        connect(valg, &zqCheckBox::Click, this, [this] { Tilstand().KriterierOg = chkAndOr_[0]->Value(); });
        // The boxes explain the panel last asked about.
        connect(valg, &zqCheckBox::MouseUp, this, [this](int Button) { vert_.Hjelpmeny(Button); });
    }
    chkAndOr_[0]->setValue(true);
    lukk(0, QStringLiteral("Skjul"), QRect(258, 3, 18, 18), QStringLiteral("Remove.png"));

    // The date row.
    chkSeekDate_ = avkryssing(QStringLiteral("chkSeekDate"), QStringLiteral("Mellom"),
                              QStringLiteral("Søk etter filer som har datostempling mellom valgt tidsrom"),
                              QRect(4, 52, 62, 18));
    connect(chkSeekDate_, &zqCheckBox::Click, this, &Sokeboks::chkSeekDate_Click);
    const QDate idag = QDate::currentDate();
    for (int i = 0; i < 2; ++i) {
        tmpSeekFrom_[i] = new zqTimePicker(shbSeekBox_);
        tmpSeekFrom_[i]->setObjectName(QStringLiteral("tmpSeekFrom(%1)").arg(i));
        tmpSeekFrom_[i]->setTimeDate(zqTimePicker::ModeDate);
        tmpSeekFrom_[i]->setGeometry(68 + 106 * i, 51, 70, 20);
        SettDato(tmpSeekFrom_[i], idag);
        // Connected after the date is set, since the handler reads both pickers and the today
        // button, and these do not all exist yet. A signal from SettDato during the building
        // therefore reaches nobody.
        connect(tmpSeekFrom_[i], &zqTimePicker::Change, this, &Sokeboks::tmpSeekFrom_Change);
        cmdSeekDate_[i] = new zqCommand(shbSeekBox_);
        cmdSeekDate_[i]->setObjectName(QStringLiteral("cmdSeekDate(%1)").arg(i));
        cmdSeekDate_[i]->setFont(QFont(QStringLiteral("Marlett"), 8));
        cmdSeekDate_[i]->setCaption(QStringLiteral("6"));
        cmdSeekDate_[i]->setGeometry(138 + 106 * i, 51, 16, 20);
        connect(cmdSeekDate_[i], &zqCommand::Click, this, [this, i] { cmdSeekDate_Click(i); });
        calSeekFrom_[i] = new zqCalendar(ruter_.shbFileBox);
        calSeekFrom_[i]->setObjectName(QStringLiteral("calSeekFrom(%1)").arg(i));
        calSeekFrom_[i]->setShowWeekNumber(1);
        calSeekFrom_[i]->resize(220, 160);
        calSeekFrom_[i]->hide();
        connect(calSeekFrom_[i], &zqCalendar::GotFocus, this,
                [this, i] { calSeekFrom_[i]->setValue(Dato(tmpSeekFrom_[i])); });
        connect(calSeekFrom_[i], &zqCalendar::SelChanged, this, [this, i] {
            (i == 0 ? Tilstand().DatoFra : Tilstand().DatoTil) = Datotekst(calSeekFrom_[i]->Value());
        });
        connect(calSeekFrom_[i], &zqCalendar::MouseUp, this,
                [this, i](int, int, float, float y) { calSeekFrom_MouseUp(i, y); });
        connect(calSeekFrom_[i], &zqCalendar::LostFocus, calSeekFrom_[i], &QWidget::hide);
    }
    etikett(0, QStringLiteral("og"), 157, 52, 17);
    lukk(1, QStringLiteral("Setter dagens dato i begge datoboksene."), QRect(260, 52, 18, 18),
         QStringLiteral("DagensDato.png"));

    // The size row.
    chkSeekSize_ = avkryssing(QStringLiteral("chkSeekSize"), QStringLiteral("Mellom"),
                              QStringLiteral("Søk etter filer som ligger mellom en gitt størrelse"),
                              QRect(4, 80, 62, 18));
    connect(chkSeekSize_, &zqCheckBox::Click, this, &Sokeboks::chkSeekSize_Click);
    for (int i = 0; i < 2; ++i) {
        tmpSeekSizeFrom_[i] = new zqTimePicker(shbSeekBox_);
        tmpSeekSizeFrom_[i]->setObjectName(QStringLiteral("tmpSeekSizeFrom(%1)").arg(i));
        tmpSeekSizeFrom_[i]->setTimeDate(zqTimePicker::ModeNumber);
        tmpSeekSizeFrom_[i]->setMaxLength(7);
        tmpSeekSizeFrom_[i]->setMin(QStringLiteral("0"));
        tmpSeekSizeFrom_[i]->setMax(QStringLiteral("9999999"));
        tmpSeekSizeFrom_[i]->setGeometry(68 + 90 * i, 79, 56, 20);
        tmpSeekSizeFrom_[i]->setcNumeric(i == 0 ? 0 : 10);
        // Connected after the first value for the same reason as in the date row: the handler uses
        // both fields and both spinners, which do not exist until the loop is done.
        connect(tmpSeekSizeFrom_[i], &zqTimePicker::Change, this, &Sokeboks::tmpSeekSizeFrom_Change);
        updSeekSizeFrom_[i] = new zqUpDown(shbSeekBox_);
        updSeekSizeFrom_[i]->setObjectName(QStringLiteral("updSeekSizeFrom(%1)").arg(i));
        updSeekSizeFrom_[i]->setMax(9999999);
        updSeekSizeFrom_[i]->setRepeat(true);
        updSeekSizeFrom_[i]->setGeometry(124 + 90 * i, 79, 14, 20);
        updSeekSizeFrom_[i]->setValue(i == 0 ? 0 : 10);
        connect(updSeekSizeFrom_[i], &zqUpDown::Change, this, [this, i] {
            // The cast drops any fraction, so the field is given a whole number as its text.
            tmpSeekSizeFrom_[i]->setValue(QString::number(qint64(updSeekSizeFrom_[i]->Value())));
        });
    }
    etikett(1, QStringLiteral("og"), 141, 81, 17);
    etikett(2, QStringLiteral("kb."), 231, 81, 22);
    lukk(2, QStringLiteral("Uendelig"), QRect(256, 80, 18, 18), QStringLiteral("Uendelig.png"));

    // The text row.
    chkSeekString_ = avkryssing(QStringLiteral("chkSeekString"), QStringLiteral("Tekst i fil"),
                                QStringLiteral("Søk etter valgt tekst i filer"), QRect(4, 106, 82, 18));
    connect(chkSeekString_, &zqCheckBox::Click, this, &Sokeboks::chkSeekString_Click);
    txtSeekString_ = new QLineEdit(shbSeekBox_);
    txtSeekString_->setObjectName(QStringLiteral("txtSeekString"));
    txtSeekString_->setFont(skrift);
    txtSeekString_->setToolTip(QStringLiteral("Tekst det skal søkes etter inni filer."));
    txtSeekString_->setGeometry(88, 105, 186, 20);
    SetCueBanner(txtSeekString_, QStringLiteral("Søketekst"));
    connect(txtSeekString_, &QLineEdit::textChanged, this,
            [](const QString& tekst) { Tilstand().SokTekst = tekst.toLower(); });

    // The attribute row.
    chkSeekAttr_ =
        avkryssing(QStringLiteral("chkSeekAttr"), QStringLiteral("Attributter"),
                   QStringLiteral("Søk etter filer som har valgte filattributter"), QRect(4, 128, 82, 18));
    connect(chkSeekAttr_, &zqCheckBox::Click, this, &Sokeboks::chkSeekAttr_Click);
    const char* const bokstaver[4] = {"A", "R", "H", "S"};
    const char* const tips[4] = {"Arkiv(archive). Nye eller endrede filer",
                                 "Skrivebeskyttede filer(read only)", "Skjulte filer(hidden)", "Systemfiler"};
    for (int i = 0; i < 4; ++i) {
        chkSeekAttrValg_[i] =
            avkryssing(QStringLiteral("chkSeekAttrValg(%1)").arg(i), QString::fromUtf8(bokstaver[i]),
                       QString::fromUtf8(tips[i]), QRect(88 + 40 * i, 128, 36, 18));
        connect(chkSeekAttrValg_[i], &zqCheckBox::Click, this, [this, i] { chkSeekAttrValg_Click(i); });
    }

    // The pickers were set before their handlers were connected, so the starting dates are stored
    // here directly.
    Tilstand().DatoFra = Datotekst(idag);
    Tilstand().DatoTil = Datotekst(idag);
    // Puts every row in its off state and takes the four criteria out of the shared state. This
    // must come last, because Kriterierad reaches into the rows' labels, buttons and inputs.
    Kriterierad(1, false);
    Kriterierad(2, false);
    Kriterierad(4, false);
    Kriterierad(8, false);
}

// Enables the inputs of a criterion's row, or disables them, and adds its bit to the
// criteria or takes it away.
void Sokeboks::Kriterierad(int bit, bool pa)
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    const OleColor farge = pa ? p.TemaTextColor : p.TemaDisabledTextColor;
    BrisnaTilstand& t = Tilstand();
    // Only the row's own bit is touched: with date and text on the value is 1 | 4 = 5, and
    // switching the date off leaves 4.
    t.Kriterier = pa ? t.Kriterier | bit : t.Kriterier & ~bit;
    switch (bit) {
    case 1:
        for (int i = 0; i < 2; ++i) {
            tmpSeekFrom_[i]->setEnabled(pa);
            cmdSeekDate_[i]->setEnabled(pa);
        }
        Tekstfarge(lblSeek_[0], farge);
        // The today button is of use only while the row is on and at least one of the dates
        // differs from today.
        zqbLukk_[1]->setEnabled(pa && IkkeIdag());
        break;
    case 2:
        for (int i = 0; i < 2; ++i) {
            tmpSeekSizeFrom_[i]->setEnabled(pa);
            updSeekSizeFrom_[i]->setEnabled(pa);
        }
        zqbLukk_[2]->setEnabled(pa);
        Tekstfarge(lblSeek_[1], farge);
        Tekstfarge(lblSeek_[2], farge);
        break;
    case 4:
        txtSeekString_->setEnabled(pa);
        break;
    // The attribute row, bit 8. Any other value would end here too, so callers must keep to 1, 2,
    // 4 and 8.
    default:
        for (zqCheckBox* valg : chkSeekAttrValg_)
            valg->setEnabled(pa);
        break;
    }
    SeekIkon();
}

bool Sokeboks::IkkeIdag() const
{
    // Today is asked for anew at each call, so dates that were today's when chosen count as
    // different once midnight has passed.
    const QString idag = Datotekst(QDate::currentDate());
    return Tilstand().DatoFra != idag || Tilstand().DatoTil != idag;
}

bool Sokeboks::KriterierValgt() const
{
    // The date box stands for the whole panel in the null test. LagKriteriepanel makes the other
    // three after it, and reaches this method only when all four exist.
    return chkSeekDate_ != nullptr && (chkSeekDate_->Value() || chkSeekSize_->Value() ||
                                       chkSeekString_->Value() || chkSeekAttr_->Value());
}

void Sokeboks::SeekIkon()
{
    Ikon(zqbSok_[1],
         KriterierValgt() ? QStringLiteral("SeekExtraChecked.png") : QStringLiteral("SeekExtra.png"));
}

void Sokeboks::chkSeekDate_Click()
{
    Kriterierad(1, chkSeekDate_->Value());
}

void Sokeboks::chkSeekSize_Click()
{
    Kriterierad(2, chkSeekSize_->Value());
    // LagKriteriepanel stores dates but no sizes, so the shared limits are taken from the fields
    // when the criterion is switched on.
    if (chkSeekSize_->Value())
        tmpSeekSizeFrom_Change();
}

void Sokeboks::chkSeekString_Click()
{
    const bool pa = chkSeekString_->Value();
    Kriterierad(4, pa);
    // Switching off empties the shared text but leaves the field as it is. Switching on must
    // therefore fetch the text again, since the field has not changed and sends no signal.
    Tilstand().SokTekst = pa ? txtSeekString_->text().toLower() : QString();
    if (pa) {
        txtSeekString_->setFocus();
        txtSeekString_->selectAll();
    }
}

void Sokeboks::chkSeekAttr_Click()
{
    Kriterierad(8, chkSeekAttr_->Value());
}

void Sokeboks::chkSeekAttrValg_Click(int Index)
{
    // In the order of the boxes A, R, H and S, with the bits they have in the attribute word. A
    // and R together give 32 | 1 = 33.
    static const int biter[4] = {32, 1, 2, 4};
    BrisnaTilstand& t = Tilstand();
    t.Attributter =
        chkSeekAttrValg_[Index]->Value() ? t.Attributter | biter[Index] : t.Attributter & ~biter[Index];
    chkSeekAttr_->setFocus();
}

void Sokeboks::chkSok_Click(int Index)
{
    // The subfolder box stores nothing when clicked; its value is read when a search starts.
    if (Index != 1)
        return;
    BrisnaTilstand& t = Tilstand();
    t.AlleDisker = chkSok_[1]->Value();
    // A search over all disks includes the subfolders, so that box is ticked along with this one.
    // Unticking this one does not take it back.
    if (t.AlleDisker)
        chkSok_[0]->setValue(true);
    // The walk over the disks looks at SeekStopp before it goes on to the next one, so the flag
    // must be down when all disks are to be searched.
    t.SeekStopp = !t.AlleDisker;
}

void Sokeboks::tmpSeekFrom_Change()
{
    Tilstand().DatoFra = Datotekst(Dato(tmpSeekFrom_[0]));
    Tilstand().DatoTil = Datotekst(Dato(tmpSeekFrom_[1]));
    zqbLukk_[1]->setEnabled(chkSeekDate_->Value() && IkkeIdag());
}

void Sokeboks::tmpSeekSizeFrom_Change()
{
    BrisnaTilstand& t = Tilstand();
    // The numbers are stored as the fields show them, in kb; they are not turned into bytes here.
    t.StorrelseFra = tmpSeekSizeFrom_[0]->cNumeric();
    t.StorrelseTil = tmpSeekSizeFrom_[1]->cNumeric();
    // The spinners get the typed numbers back, so that their arrows count on from what the field
    // shows.
    updSeekSizeFrom_[0]->setValue(t.StorrelseFra);
    updSeekSizeFrom_[1]->setValue(t.StorrelseTil);
}

void Sokeboks::zqbLukk_Click(int Index)
{
    if (Index == 0) {
        // SeekButtons takes the toggle's value as what the user wants, so the value must be false
        // before the call; otherwise the panel would be opened instead of hidden.
        zqbSok_[1]->setValue(false);
        SeekButtons(QStringLiteral("kriterier"));
    } else if (Index == 1) {
        for (zqTimePicker* felt : tmpSeekFrom_)
            SettDato(felt, QDate::currentDate());
        tmpSeekFrom_Change();
        zqbLukk_[1]->setEnabled(false);
    } else {
        // The upper limit goes to the largest number the field accepts. The lower limit is left as
        // it was.
        tmpSeekSizeFrom_[1]->setValue(QStringLiteral("9999999"));
        tmpSeekSizeFrom_Change();
    }
}

void Sokeboks::cmdSeekDate_Click(int Index)
{
    zqCalendar* kalender = calSeekFrom_[Index];
    // The picker's place is relative to the panel, the calendar's to the file pane, so the two are
    // added, and 20 is the picker's height. With the panel at (100, 60), the second picker at
    // (174, 51) gives (274, 131).
    kalender->move(shbSeekBox_->x() + tmpSeekFrom_[Index]->x(),
                   shbSeekBox_->y() + tmpSeekFrom_[Index]->y() + 20);
    kalender->raise();
    kalender->show();
    kalender->setFocus();
    // Set here as well as on GotFocus, since a calendar that already has the focus gets no new
    // focus signal.
    kalender->setValue(Dato(tmpSeekFrom_[Index]));
}

void Sokeboks::calSeekFrom_MouseUp(int Index, float y)
{
    // A release above the day grid chooses no date: the picker keeps its value and the calendar
    // stays open.
    if (y <= Dagrutenett)
        return;
    // The picker must have the new date before tmpSeekFrom_Change runs, since that reads both
    // shared dates from the pickers.
    SettDato(tmpSeekFrom_[Index], calSeekFrom_[Index]->Value());
    tmpSeekFrom_Change();
    calSeekFrom_[Index]->hide();
}

void Sokeboks::SkjulSokeboks()
{
    // The calendars belong to the file pane and would stay visible if only the panel were hidden.
    shbSeekBox_->hide();
    calSeekFrom_[0]->hide();
    calSeekFrom_[1]->hide();
}

void Sokeboks::SeekButtons(const QString& sTag)
{
    try {
        BrisnaTilstand& t = Tilstand();
        if (sTag == QStringLiteral("start")) {
            // This click arrives while SeekStartVanligSok is still running further down the stack.
            // It only sets the flags and returns; the walk sees them, ends, and the call that
            // started it restores the window.
            if (t.SeekPagar) {
                t.SeekPagar = false;
                t.SeekStopp = true;
                return;
            }
            SeekStartVanligSok();
        } else if (sTag == QStringLiteral("kriterier")) {
            // The toggle has already changed when the click gets here, so its value is the new
            // state: off means hide.
            if (!zqbSok_[1]->Value()) {
                SkjulSokeboks();
                return;
            }
            // At the right of the pane with 12 pixels to spare: a panel of 280 in a pane of 800
            // stands at 508. A narrower pane gives 0, and HoldKriteriepanelInne then bounds the
            // height too.
            shbSeekBox_->move(std::max(0, ruter_.shbFileBox->width() - shbSeekBox_->width() - 12),
                              ruter_.shbToolbox[1]->y() + ruter_.shbToolbox[1]->height());
            HoldKriteriepanelInne();
            shbSeekBox_->raise();
            shbSeekBox_->show();
        }
    } catch (const platform::VbError& feil) {
        // Error 5, Visual Basic's invalid procedure call, is passed over without a trace; other
        // VbErrors are registered. Exceptions of other types are not caught here.
        if (feil.number() != 5)
            FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_SeekButtons"), feil);
    }
}

void Sokeboks::tmrSeek_Timer()
{
    // Counts 1 to 13 and round again: 12 becomes 13, and 13 % 13 + 1 is 1. Steps 1 to 12 load
    // Roter01.png to Roter12.png, and at 100 ms a tick the round takes 1.3 seconds. The ticks come
    // only as often as the walk yields to the event loop.
    RoterTeller = RoterTeller % RoterSteg + 1;
    if (RoterTeller < RoterSteg)
        Ikon(ruter_.zqbRoter, QStringLiteral("Roter%1.png").arg(RoterTeller, 2, 10, QChar(u'0')), 32);
}

void Sokeboks::SeekStartVanligSok()
{
    BrisnaTilstand& t = Tilstand();
    // The tab is remembered because another one may be active by the time the search ends; the
    // restoring must reach the tab that was searched.
    SeekFane_ = t.AktivFane;
    zqFileList* liste = vert_.Faneliste(SeekFane_);
    if (liste == nullptr)
        return;
    // Both ways out up to here come before SokForbered, so nothing has been switched off and
    // nothing needs restoring.
    if (liste->GetCount() > 0 &&
        platform::MsgBox(
            QStringLiteral("Ved nytt søk vil du miste innholdet i denne listen,\nvil du starte et "
                           "nytt søk nå?\n\nTips: Trykk Avbryt og velg <Ny søkefane> under menyen "
                           "Faner om du vil beholde denne listen urørt."),
            platform::vbQuestion | platform::vbOKCancel, {}, hoved_.Eier()) == platform::vbCancel)
        return;
    const platform::LongLoop sokeloop("SeekStartVanligSok");
    SokForbered(liste);
    // Lets the window show its changed state before the walk takes over the thread.
    platform::DoEvents();
    // Read once before the walk, so that all rows of one search are written alike and the settings
    // are not looked up for each hit.
    const QString typeMappe = platform::FolderTypeName();
    const bool langType = t.LangFiltypeBeskrivelse;
    const int desimaler = t.FilDesimaler;
    // The files of a folder go in together, their texts made when they are shown; a folder
    // comes in its place between them.
    std::vector<zqFileList::FoundFile> filer;
    // Moves the gathered files to the list and empties the buffer. It is called before a folder's
    // row, after each folder of the walk and once at the end, so no file is left behind. With an
    // empty buffer it adds nothing.
    const auto legg = [&] {
        liste->AddItems(qsizetype(filer.size()), [&](qsizetype i) { return filer[size_t(i)]; });
        filer.clear();
    };
    // The functions given to the search refer to local variables here, so it must not outlive this
    // call. They run on this thread, even for hits found by the helper, and may therefore touch
    // the list and the label.
    Sok sok(
        SplittFilter(ruter_.cboSok->currentText()), chkSok_[0]->Value(), Sokekriterier::FraTilstand(),
        [&](const SeekFilInfo& info) {
            if (!info.MappeFlagg) {
                filer.push_back({info.Sti,
                                 langType ? GetFileTypeName(info.Sti) : FinnFilendelsen(info.Sti).toUpper(),
                                 info.Storrelse, info.Dato, info.Attributter, desimaler});
                return;
            }
            // The files waiting were found before this folder and must go in ahead of it: a, b,
            // folder C, d comes out in that order.
            legg();
            SeekFyllListeNy(liste, info, typeMappe, langType, desimaler);
        },
        [&](qint32 treff) {
            legg();
            Tilstand().Treff = treff;
            ruter_.lblSeekTreff->setText(QStringLiteral("Treff: ") + QString::number(treff));
        });
    QString start = hoved_.Mappetre()->Path();
    // Only the first character changes, so c:/x becomes C:/x. An empty path has no first character
    // to take hold of.
    if (!start.isEmpty())
        start[0] = start[0].toUpper();
    sok.SeekFindFiles(start, t.AlleDisker);
    // A stopped search comes this way too, so the hits found until then stay in the list and are
    // counted.
    legg();
    t.Treff = sok.Treff();
    SokGjenopprett(liste);
}

// The window waits while the search runs: its commands off, the tab's head red, the list
// hidden behind the cover so that adding rows costs no painting.
void Sokeboks::SokForbered(zqFileList* liste)
{
    BrisnaTilstand& t = Tilstand();
    tmrSeek_.start();
    vert_.SokPagar(true);
    for (const int n : {0, 3, 4})
        ruter_.zqbUtvalg[n]->setEnabled(false);
    zqbSok_[0]->setCaption(QStringLiteral("Stopp"));
    // The start button is not among these: it is now the way to stop the search and must stay
    // enabled. SokGjenopprett enables the same six again, so the two lists must be kept alike.
    for (QWidget* w : std::initializer_list<QWidget*>{zqbSok_[1], chkSok_[0], chkSok_[1], shbSeekBox_,
                                                      ruter_.cboSok, ruter_.cboSok1})
        w->setEnabled(false);
    zqCheckBox* hode = vert_.chkFaneA(SeekFane_);
    // A copy of the head's own font, so that only the weight changes and not the family or the
    // size.
    QFont fet = hode->font();
    fet.setBold(true);
    hode->setFont(fet);
    hode->setForeColor(Rod);
    hode->setCaption(QStringLiteral("Søker (") + QString::number(SeekFane_) + u')');
    Avbrytmerke(hode, QStringLiteral("CancelGrey.png"));
    t.Treff = 0;
    liste->Clear();
    ruter_.lblSeekTreff->setText(QStringLiteral("Treff:"));
    ruter_.lblSeekTreff->show();
    liste->hide();
    ruter_.picSeekSkille->show();
    ruter_.picSeekSkille->raise();
    // The panel goes away, but its toggle button keeps its value; by that SokGjenopprett knows
    // whether to show it again.
    SkjulSokeboks();
}

void Sokeboks::SokGjenopprett(zqFileList* liste)
{
    BrisnaTilstand& t = Tilstand();
    // Cleared before the calls below, so that whatever they ask of the shared state sees no search
    // under way.
    t.SeekPagar = false;
    vert_.SokPagar(false);
    if (zqbSok_[1]->Value())
        shbSeekBox_->show();
    hoved_.Husholdning(true);
    zqbSok_[0]->setCaption(QStringLiteral("Start søk"));
    for (QWidget* w : std::initializer_list<QWidget*>{zqbSok_[1], chkSok_[0], chkSok_[1], shbSeekBox_,
                                                      ruter_.cboSok, ruter_.cboSok1})
        w->setEnabled(true);
    zqCheckBox* hode = vert_.chkFaneA(SeekFane_);
    QFont normal = hode->font();
    normal.setBold(false);
    hode->setFont(normal);
    hode->setForeColor(Knappetekst);
    hode->setCaption(QStringLiteral("Søkeresultat (") + QString::number(SeekFane_) + u')');
    Avbrytmerke(hode, QStringLiteral("Cancel.png"));
    liste->show();
    ruter_.picSeekSkille->lower();
    ruter_.picSeekSkille->hide();
    liste->Refresh();
    ruter_.lblSeekTreff->hide();
    // The file count belongs to the active tab, so it is left alone if the user has moved to
    // another one during the search.
    if (t.AktivFane == SeekFane_)
        t.AntallFiler = liste->GetCount();
    hoved_.OppdaterInnhold();
    hoved_.KnappeStyring();
    if (t.AutoKolonne)
        vert_.Kolonnetilpasning();
    tmrSeek_.stop();
    // Roter00.png is outside the cycle of 1 to 12 and is the picture at rest. The timer is stopped
    // first, so no tick replaces it. RoterTeller keeps its value, and the next search turns on
    // from there.
    Ikon(ruter_.zqbRoter, QStringLiteral("Roter00.png"), 32);
}

// One hit's row with its texts made at once.
void Sokeboks::SeekFyllListeNy(zqFileList* liste, const SeekFilInfo& info, const QString& mappeType,
                               bool langType, int desimaler)
{
    // SeekStartVanligSok sends only folders here. The type of a file is formed just as for the
    // rows it gathers itself, and the two places must be changed together.
    QString type;
    if (info.MappeFlagg)
        type = mappeType;
    else
        type = langType ? GetFileTypeName(info.Sti) : FinnFilendelsen(info.Sti).toUpper();
    // A folder's size is 0 in the hit, so its column is left empty rather than showing a size of
    // nothing.
    liste->AddItem(info.Sti, type,
                   info.MappeFlagg ? QString() : zqFileListTexts::SizeText(info.Storrelse, desimaler),
                   zqFileListTexts::DateText(info.Dato), zqFileListTexts::AttributeText(info.Attributter));
}

void Sokeboks::Tema()
{
    for (zqTButton* knapp : zqbSok_)
        TemaLitenKnapp(knapp);
}

} // namespace brisna
