/*
 * Runs a small memory monitor: a repeating timer reads a sample, splits it into three groups of
 * figures, writes them to labels, feeds the graph and refreshes the tray icon. The constructor
 * builds the groups, menus and graph before it reads the settings, because applying a setting
 * touches the check marks and the graph. The menu handlers for topmost, graph and interval use the
 * same setters as the settings reading, so check mark and live state change together. Closing
 * stops the timers and the memory fill before it stores what is left to save.
 */
#include "holtra/frmHoltra.h"

#include "holtra/MinneGraf.h"
#include "holtra/modAutostart.h"
#include "holtra/modIkoner.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/system/Process.h"
#include "platform/text/Format.h"
#include "platform/text/Maker.h"
#include "platform/text/Settings.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NyttValg.h"
#include "platform/ui/WindowPlace.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>
#include <cmath>
#include <limits>

namespace holtra {

namespace {

const QString Tittel = QStringLiteral("Holtra");
const QString Seksjon = QStringLiteral("Tilpass");

// The window's stored settings and their defaults.
struct Innstilling {
    const char* nokkel;
    // Must itself parse as the setting's type: LesHeltall and LesSannhet dereference the parsed
    // default unchecked, and they do so on every call, even when the stored text is good, because
    // the argument of value_or is evaluated first.
    const char* standard;
};
constexpr Innstilling Left{"Left", "0"};
constexpr Innstilling Top{"Top", "0"};
constexpr Innstilling HideWhenStarted{"HideWhenStarted", "False"};
constexpr Innstilling Zorder{"Zorder", "-2"};
constexpr Innstilling VisGrafVindu{"VisGrafVindu", "False"};
constexpr Innstilling Oppdatering{"Oppdatering", "1000"};

// ZorderSett applies only these two values to the window.
constexpr int Overst = -1;
constexpr int IkkeOverst = -2;
// Milliseconds in menu order: entry i belongs to mnuSek_[i], so the texts in LagAlternativMeny
// must keep the same order and number.
constexpr std::array<int, 4> Intervaller = {500, 1000, 3000, 5000};
constexpr int TrayForsinkelseMs = 20000;

// The window's size in twips: its width, and its height without the graph.
constexpr int BreddeTwips = 4485;
// At 15 twips per pixel the window is 299 pixels wide and 259 high.
constexpr int HoydeTwips = 3885;
// The graph's own 100 pixels with its scale, frame and legend around them.
constexpr int GrafFlateHoyde = 140;

const QString Kundestotte = QString::fromUtf16(platform::SupportAddress);
const QString Hjemmeside = QString::fromUtf16(platform::HomePage);
const QString Hjelpeside = QStringLiteral("Emner.rtf");

const QColor Vindusfarge(118, 161, 223);
const QColor Gruppefarge(217, 234, 254);
const QColor Linjefarge(160, 188, 226);

// Returns the raw text; LesHeltall and LesSannhet convert it and use the same default when it does
// not parse.
QString Les(const Innstilling& innstilling)
{
    return platform::GetSetting(Tittel, Seksjon, QLatin1String(innstilling.nokkel),
                                QLatin1String(innstilling.standard));
}

// Holtra reports no failure of its settings: a value that cannot be saved stays unsaved.
void Lagre(const Innstilling& innstilling, const QString& verdi)
{
    // Only VbError is swallowed; other exceptions still reach the caller.
    try {
        platform::SaveSetting(Tittel, Seksjon, QLatin1String(innstilling.nokkel), verdi);
    } catch (const platform::VbError&) {
    }
}

// Accepts a comma or a point as the decimal sign, so "1,000" reads as 1 and not as a thousand.
// Text that is not a number, is not finite or does not fit gives nothing, which leaves the choice
// of a fallback to the caller.
std::optional<int> SomHeltall(QString tekst)
{
    bool ok = false;
    const double verdi = tekst.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // Converting a double outside the range of int is undefined, so the range is checked before
    // the cast. The test is symmetric, so the lowest int, -2147483648, is refused too.
    if (!ok || !std::isfinite(verdi) || std::fabs(verdi) > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(platform::RoundHalfEven(verdi));
}

// A stored number; a value that does not read as one gives the default.
int LesHeltall(const Innstilling& innstilling)
{
    return SomHeltall(Les(innstilling)).value_or(*SomHeltall(QLatin1String(innstilling.standard)));
}

// Takes the two words in any letter case, otherwise a number where nonzero means true: "-1" is
// true and "0" is false. Only the number branch trims, so " True" with a leading space gives
// nothing and the caller falls back to the default.
std::optional<bool> SomSannhet(const QString& tekst)
{
    if (tekst.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (tekst.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const std::optional<int> tall = SomHeltall(tekst))
        return *tall != 0;
    return std::nullopt;
}

bool LesSannhet(const Innstilling& innstilling)
{
    return SomSannhet(Les(innstilling)).value_or(*SomSannhet(QLatin1String(innstilling.standard)));
}

// Writes the fixed words that SomSannhet reads back, whatever the system's language.
QString Sannhet(bool verdi)
{
    return verdi ? QStringLiteral("True") : QStringLiteral("False");
}

QFont Gruppeskrift()
{
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSize(8);
    return skrift;
}

// The caller gives only the horizontal alignment; vertical centring is added here. The parent
// widget owns the label.
QLabel* NyEtikett(QWidget* forelder, const QString& tekst, const QRect& plass, Qt::Alignment justering)
{
    auto* etikett = new QLabel(tekst, forelder);
    etikett->setGeometry(plass);
    etikett->setAlignment(justering | Qt::AlignVCenter);
    return etikett;
}

// The label gets exactly the image's size, so nothing is cropped; the parent owns it.
void NyttBilde(QWidget* forelder, const QImage& bilde, const QPoint& plass)
{
    auto* etikett = new QLabel(forelder);
    etikett->setPixmap(QPixmap::fromImage(bilde));
    etikett->setGeometry(QRect(plass, bilde.size()));
}

} // namespace

frmHoltra::frmHoltra(const HoltraOppsett& oppsett, QWidget* parent)
    : QMainWindow(parent), meminfo_(oppsett.meminfo), frigjoring_(oppsett.frigjoring)
{
    setWindowTitle(Tittel);
    setWindowIcon(ProgramIkon());
    auto* flate = new QWidget(this);
    // A child widget paints its palette's window colour only when this is on.
    flate->setAutoFillBackground(true);
    QPalette palett = flate->palette();
    palett.setColor(QPalette::Window, Vindusfarge);
    flate->setPalette(palett);
    setCentralWidget(flate);
    LagGrupper(flate);
    LagMenyer();
    // The graph lies just below the part of the window that shows without it.
    graf_ = new MinneGraf(flate);
    // The graph's position counts from below the menu bar, while the form height includes it, so
    // the bar's height is taken off. With a bar of 22 pixels that is 259 - 22 = 237, below the
    // last group, which ends at 228. The menus must exist by now, or the size hint would be too
    // small.
    graf_->setGeometry(0, platform::TwipsToPixels(HoydeTwips) - menuBar()->sizeHint().height(),
                       platform::TwipsToPixels(BreddeTwips), GrafFlateHoyde);
    LagHjelp();

    // Needs the menus and the graph, and sets the sampling interval before the timer starts below.
    LesInnstillinger();
    connect(&tmrMinneEx_, &QTimer::timeout, this, &frmHoltra::tmrMinneEx_Timer);
    // Takes a first sample at once, so the labels need not wait for the first tick and the tray
    // icon made next starts from a measured level.
    tmrMinneEx_Timer();
    LagTrayIkon();
    tmrMinneEx_.start();
    tmrTray_.setSingleShot(true);
    tmrTray_.setInterval(TrayForsinkelseMs);
    connect(&tmrTray_, &QTimer::timeout, this, &frmHoltra::tmrTray_Timer);
    tmrTray_.start();
    // Ferdig comes however a fill ends, so this one place is enough to undo the disabling in
    // mnuAltDefrag_Click.
    connect(&frigjoring_, &MinneFrigjoring::Ferdig, this, [this] {
        mnuAltDefrag_->setEnabled(true);
        mnuTaskOptimer_->setEnabled(true);
    });
}

frmHoltra::~frmHoltra() = default;

void frmHoltra::LagGrupper(QWidget* flate)
{
    LagGruppe(flate, GruppeFysisk, QStringLiteral("Fysisk minne"), QColor(192, 0, 0));
    LagGruppe(flate, GruppeSide, QStringLiteral("Sidevekslingsfil"), QColor(0, 128, 0));
    LagGruppe(flate, GruppeTotal, QStringLiteral("Totalt virtuelt minne"), QColor(0, 0, 255));
}

// Builds one box with its three rows and stores the labels that VisGruppe fills later. Both enum
// values index the name arrays, so the enums and the arrays must keep the same order.
void frmHoltra::LagGruppe(QWidget* flate, Gruppe gruppe, const QString& tittel, const QColor& prosentFarge)
{
    static const char* const gruppenavn[] = {"Fysisk", "Side", "Total"};
    static const char* const radnavn[] = {"Totalt", "Ledig", "Brukt"};
    static const QString radtekst[] = {QStringLiteral("Totalt:"), QStringLiteral("Ledig:"),
                                       QStringLiteral("Brukt:")};
    auto* boks = new QGroupBox(tittel, flate);
    // The boxes start 76 pixels apart and are 72 high, which leaves a gap of 4: the tops lie at 4,
    // 80 and 156.
    boks->setGeometry(5, 4 + gruppe * 76, 289, 72);
    boks->setFont(Gruppeskrift());
    // arg replaces both %1 markers, so the strip behind the title has the same colour as the box.
    boks->setStyleSheet(QStringLiteral("QGroupBox { background: %1; border: 1px solid rgb(90,125,180);"
                                       " border-radius: 3px; margin-top: 6px; }"
                                       "QGroupBox::title { subcontrol-origin: margin; left: 8px;"
                                       " padding: 0 3px; background: %1; }")
                            .arg(Gruppefarge.name()));
    const QString stil = QStringLiteral("color: %1; background: transparent;");
    for (int rad = RadTotalt; rad <= RadBrukt; ++rad) {
        const int y = 15 + rad * 17;
        NyEtikett(boks, radtekst[rad], QRect(10, y, 48, 16), Qt::AlignLeft);
        // The asterisks stay until a sample has been read.
        QLabel* verdi = NyEtikett(boks, QStringLiteral("***"), QRect(58, y, 130, 16), Qt::AlignRight);
        // Gives names such as lblSideLedig; the percentage label beside it adds Prosent to that.
        verdi->setObjectName(QStringLiteral("lbl%1%2").arg(gruppenavn[gruppe], radnavn[rad]));
        lblVerdi_[gruppe][rad] = verdi;
        auto* linje = new QFrame(boks);
        // A row is 16 pixels high and the next starts 17 further down, so the line takes the one
        // pixel between them.
        linje->setGeometry(10, y + 16, 264, 1);
        linje->setStyleSheet(QStringLiteral("background: %1;").arg(Linjefarge.name()));
        // The total has no percentage, so its slot in lblProsent_ gets no label here and must not
        // be used; VisGruppe touches only the other two rows.
        if (rad == RadTotalt)
            continue;
        QLabel* prosent = NyEtikett(boks, QString(), QRect(208, y, 64, 16), Qt::AlignRight);
        prosent->setObjectName(verdi->objectName() + QStringLiteral("Prosent"));
        prosent->setStyleSheet(stil.arg(prosentFarge.name()));
        lblProsent_[gruppe][rad] = prosent;
    }
    // The pictures show the total as memory plus disk, in the space that the missing percentage
    // leaves in the top row.
    if (gruppe == GruppeTotal) {
        NyttBilde(boks, MinneBilde(), QPoint(224, 15));
        NyEtikett(boks, QStringLiteral("+"), QRect(240, 15, 12, 16), Qt::AlignHCenter);
        NyttBilde(boks, DiskBilde(), QPoint(253, 15));
    }
}

// The call order is the order of the menus in the menu bar.
void frmHoltra::LagMenyer()
{
    LagVisMeny();
    LagAlternativMeny();
    LagOmMeny();
    LagTaskMeny();
}

void frmHoltra::LagVisMeny()
{
    QMenu* meny = menuBar()->addMenu(QStringLiteral("&Vis"));
    mnuVisOverst_ =
        platform::NyttValg(meny, QStringLiteral("Alltid &øverst"), QStringLiteral("mnuVisOverst"), true);
    // triggered comes from the user's choice and not from setChecked, so ZorderSett can set the
    // check mark without calling this handler again. The other checkable entries rely on the same.
    connect(mnuVisOverst_, &QAction::triggered, this, &frmHoltra::mnuVisOverst_Click);
    // Has no handler: VisVedStart reads the check mark and closeEvent stores it.
    mnuVisHide_ =
        platform::NyttValg(meny, QStringLiteral("&Skjul når startet"), QStringLiteral("mnuVisHide"), true);
    mnuVisAutostart_ = platform::NyttValg(meny, QStringLiteral("Start ved &pålogging"),
                                          QStringLiteral("mnuVisAutostart"), true);
    connect(mnuVisAutostart_, &QAction::triggered, this, &frmHoltra::mnuVisAutostart_Click);
    meny->addSeparator();
    mnuVisGraf_ = platform::NyttValg(meny, QStringLiteral("&Vis brukt minne grafisk"),
                                     QStringLiteral("mnuVisGraf"), true);
    connect(mnuVisGraf_, &QAction::triggered, this, &frmHoltra::mnuVisGraf_Click);
    QAction* tom = platform::NyttValg(meny, QStringLiteral("&Tøm graf"), QStringLiteral("mnuVisTom"));
    connect(tom, &QAction::triggered, this, &frmHoltra::mnuVisTom_Click);
    meny->addSeparator();
    QAction* avslutt = platform::NyttValg(meny, QStringLiteral("&Avslutt"), QStringLiteral("mnuVisAvslutt"));
    connect(avslutt, &QAction::triggered, this, &QWidget::close);
}

void frmHoltra::LagAlternativMeny()
{
    QMenu* meny = menuBar()->addMenu(QStringLiteral("&Alternativer"));
    mnuAltDefrag_ =
        platform::NyttValg(meny, QStringLiteral("Optimer fysisk &minne"), QStringLiteral("mnuAltDefrag"));
    connect(mnuAltDefrag_, &QAction::triggered, this, &frmHoltra::mnuAltDefrag_Click);
    QMenu* oppdatering = meny->addMenu(QStringLiteral("&Oppdateringsfrekvens"));
    oppdatering->setObjectName(QStringLiteral("mnuAltOppd"));
    const QString tekster[] = {QStringLiteral("&0,5 sek."), QStringLiteral("&1 sek."),
                               QStringLiteral("&3 sek."), QStringLiteral("&5 sek.")};
    for (int i = 0; i < int(mnuSek_.size()); ++i) {
        mnuSek_[i] = platform::NyttValg(oppdatering, tekster[i], QStringLiteral("mnuSek%1").arg(i), true);
        // The index is captured by value, because the handler runs long after the loop variable is
        // gone.
        connect(mnuSek_[i], &QAction::triggered, this, [this, i] { mnuSek_Click(i); });
    }
}

void frmHoltra::LagOmMeny()
{
    QMenu* meny = menuBar()->addMenu(QStringLiteral("&Om"));
    const QString tekster[] = {QStringLiteral("Versjon 3.8.1"), QStringLiteral("Laget av ZQ Software"),
                               QStringLiteral("Minneovervåker for Brisna")};
    // Disabled entries serve as plain text lines.
    for (const QString& tekst : tekster)
        meny->addAction(tekst)->setEnabled(false);
    meny->addSeparator();
    const QString lenker[] = {QStringLiteral("Send &e-post til ZQ Software"),
                              QStringLiteral("Gå til ZQ &Softwares hjemmeside")};
    for (int i = 0; i < 2; ++i) {
        // Three text lines and a separator take positions 0 to 3, so the links are 4 and 5;
        // mnuHjelpOmTekst_Click tells them apart by these numbers.
        const int indeks = 4 + i;
        QAction* valg = platform::NyttValg(meny, lenker[i], QStringLiteral("mnuHjelpOmTekst%1").arg(indeks));
        connect(valg, &QAction::triggered, this, [this, indeks] { mnuHjelpOmTekst_Click(indeks); });
    }
}

// The tray's menu; it never shows in the window's menu bar.
void frmHoltra::LagTaskMeny()
{
    // Made even when there is no tray, since LagTrayIkon may attach it later. The window owns it.
    mnuTask_ = new QMenu(QStringLiteral("Task"), this);
    mnuTask_->setObjectName(QStringLiteral("mnuTask"));
    QAction* apne = platform::NyttValg(mnuTask_, QStringLiteral("Åpne"), QStringLiteral("mnuTaskOpen"));
    connect(apne, &QAction::triggered, this, &frmHoltra::VisVindu);
    mnuTaskOptimer_ = platform::NyttValg(mnuTask_, QStringLiteral("Optimer fysisk minne"),
                                         QStringLiteral("mnuTaskOptimer"));
    // Shares the handler of the window's own menu entry, so both are disabled and enabled
    // together.
    connect(mnuTaskOptimer_, &QAction::triggered, this, &frmHoltra::mnuAltDefrag_Click);
    mnuTask_->addSeparator();
    QAction* avslutt =
        platform::NyttValg(mnuTask_, QStringLiteral("Avslutt Holtra"), QStringLiteral("mnuTaskAvslutt"));
    connect(avslutt, &QAction::triggered, this, &QWidget::close);
}

// F1 opens Brisna's help pages with the desktop's viewer; without them there is no help.
void frmHoltra::LagHjelp()
{
    auto* hjelp = new QAction(this);
    hjelp->setObjectName(QStringLiteral("Hjelp"));
    hjelp->setShortcut(QKeySequence::HelpContents);
    const QString side = platform::HlpFolder() + QStringLiteral("/") + Hjelpeside;
    // Tested once, while the window is built; help pages added later count from the next start.
    hjelp->setEnabled(platform::IsFilePath(side));
    connect(hjelp, &QAction::triggered, this,
            [side] { QDesktopServices::openUrl(QUrl::fromLocalFile(side)); });
    // The action is in no menu, so the window must hold it for the shortcut to work.
    addAction(hjelp);
}

// ZorderSett and VisGraf also store what they apply, so a first start writes their defaults.
// SettIntervall does not store; that is left to mnuSek_Click.
void frmHoltra::LesInnstillinger()
{
    platform::PlaceWindow(
        *this, QPoint(platform::TwipsToPixels(LesHeltall(Left)), platform::TwipsToPixels(LesHeltall(Top))));
    mnuVisHide_->setChecked(LesSannhet(HideWhenStarted));
    // This mark comes from the autostart entry itself and not from a stored setting.
    mnuVisAutostart_->setChecked(!AutostartLes().isEmpty());
    ZorderSett(LesHeltall(Zorder));
    VisGraf(LesSannhet(VisGrafVindu));
    const int intervall = LesHeltall(Oppdatering);
    // A timer without a positive interval would spin; such a value gives the default.
    SettIntervall(intervall > 0 ? intervall : *SomHeltall(QLatin1String(Oppdatering.standard)));
}

// When starting hidden is chosen and a tray icon exists, nothing is shown and the icon is the way
// in. Without an icon the window starts minimized instead, so the user can still reach it.
void frmHoltra::VisVedStart()
{
    if (!mnuVisHide_->isChecked())
        show();
    else if (!tray_)
        showMinimized();
}

void frmHoltra::VisVindu()
{
    // showNormal undoes both the minimized state and the hiding that changeEvent adds to it; a
    // window already on screen is only brought forward.
    if (isMinimized() || !isVisible())
        showNormal();
    raise();
    activateWindow();
}

void frmHoltra::tmrMinneEx_Timer()
{
    // A sample that cannot be read leaves every figure as it was.
    const std::optional<Minneprove> prove = platform::ReadMemoryStatus(meminfo_);
    if (!prove)
        return;
    const std::array<MinneGruppe, 3> grupper = Grupper(*prove);
    for (int gruppe = GruppeFysisk; gruppe <= GruppeTotal; ++gruppe)
        VisGruppe(Gruppe(gruppe), grupper[gruppe]);
    const std::optional<double> fysisk = grupper[GruppeFysisk].ProsentBrukt();
    const std::optional<double> side = grupper[GruppeSide].ProsentBrukt();
    // A share that cannot be worked out keeps its last value for the tray. The physical share is
    // stored through TilTidel, while the graph below gets the unchanged figure.
    if (fysisk)
        bruktFysisk_ = TilTidel(*fysisk);
    if (side)
        bruktSide_ = *side;
    // The graph takes free percentages and draws its bars in pairs, so both shares must be known;
    // the labels have been updated either way.
    if (fysisk && side)
        graf_->LeggTil(100.0 - *fysisk, 100.0 - *side);
    OppdaterTrayIkon();
}

void frmHoltra::VisGruppe(Gruppe gruppe, const MinneGruppe& tall)
{
    for (int rad = RadTotalt; rad <= RadBrukt; ++rad) {
        const qint64 mengde = tall.Mengde(Rad(rad));
        lblVerdi_[gruppe][rad]->setText(KilobyteTekst(mengde));
        lblVerdi_[gruppe][rad]->setToolTip(ByteTooltip(mengde));
    }
    // The free share is derived from the used one, so the two add up to 100: 37.5 used gives 62.5
    // free. Without a share the old texts stay.
    if (const std::optional<double> brukt = tall.ProsentBrukt()) {
        lblProsent_[gruppe][RadBrukt]->setText(ProsentTekst(*brukt));
        lblProsent_[gruppe][RadLedig]->setText(ProsentTekst(100.0 - *brukt));
    }
}

QString frmHoltra::TrayTooltip() const
{
    return TrayTekst(bruktFysisk_, bruktSide_);
}

// The gauge changes only when its level does. The tray has no hover message here, so
// the tooltip is kept current at every tick instead.
void frmHoltra::OppdaterTrayIkon()
{
    if (tray_)
        tray_->setToolTip(TrayTooltip().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const int prosent = HelProsent(bruktFysisk_);
    const int nivaa = IkonNivaa(prosent);
    if (nivaa == sisteNivaa_)
        return;
    // Recorded even when there is no tray icon; nothing is lost by that, because LagTrayIkon picks
    // its picture from the current percentage.
    sisteNivaa_ = nivaa;
    if (tray_)
        tray_->setIcon(SelectIcon(prosent));
}

// Without a notification area the window works alone; the tray icon comes when one appears.
void frmHoltra::LagTrayIkon()
{
    // The test of tray_ makes a repeated call harmless and keeps a second icon from appearing.
    if (tray_ || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    tray_ = new QSystemTrayIcon(SelectIcon(HelProsent(bruktFysisk_)), this);
    // Stands only until the next sample, when OppdaterTrayIkon replaces it with the figures.
    tray_->setToolTip(windowTitle());
    // The tray icon does not take ownership of the menu, which stays a child of the window.
    tray_->setContextMenu(mnuTask_);
    connect(tray_, &QSystemTrayIcon::activated, this, &frmHoltra::Tray_Activated);
    tray_->show();
}

void frmHoltra::tmrTray_Timer()
{
    // The timer fires once, 20 seconds after the start. If the constructor found no notification
    // area, this is another try.
    if (!tray_) {
        LagTrayIkon();
        return;
    }
    // Hiding and showing again registers an existing icon anew with the notification area.
    tray_->hide();
    tray_->setIcon(SelectIcon(HelProsent(bruktFysisk_)));
    tray_->show();
}

void frmHoltra::Tray_Activated(QSystemTrayIcon::ActivationReason reason)
{
    // Trigger is a plain click; other reasons, such as the request for the context menu, are left
    // alone.
    if (reason == QSystemTrayIcon::Trigger)
        VisVindu();
}

// Any other value leaves the flag and the check mark as they are but is still stored.
void frmHoltra::ZorderSett(int verdi)
{
    if (verdi == Overst || verdi == IkkeOverst) {
        const bool overst = verdi == Overst;
        // Must be read before the flag changes, since the change hides the window. While the
        // settings are read the window is not yet visible, so it is not shown too early and
        // VisVedStart decides.
        const bool synlig = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, overst);
        // Changing the flag hides a shown window.
        if (synlig)
            show();
        mnuVisOverst_->setChecked(overst);
    }
    Lagre(Zorder, QString::number(verdi));
}

void frmHoltra::mnuVisOverst_Click(bool checked)
{
    ZorderSett(checked ? Overst : IkkeOverst);
}

void frmHoltra::VisGraf(bool vis)
{
    // The window grows by the graph's whole panel, its legend included; the title bar that
    // the stored form height counts lies outside the window here. Hidden, the graph is not
    // left lying past the window's edge.
    const int tillegg = vis ? GrafFlateHoyde : 0;
    // The fixed size also keeps the user from resizing. At 15 twips per pixel the height is 259
    // without the graph and 259 + 140 = 399 with it.
    setFixedSize(platform::TwipsToPixels(BreddeTwips), platform::TwipsToPixels(HoydeTwips) + tillegg);
    graf_->setVisible(vis);
    mnuVisGraf_->setChecked(vis);
    // Draws the grid over the bars already there without clearing them; samples are added even
    // while the graph is hidden.
    graf_->TegnRutenett();
    Lagre(VisGrafVindu, Sannhet(vis));
}

void frmHoltra::mnuVisGraf_Click(bool checked)
{
    VisGraf(checked);
}

void frmHoltra::mnuVisTom_Click()
{
    graf_->Tom();
}

// The check mark shows what is really there: it changes only when the entry was
// written or removed, and a failure is told.
void frmHoltra::mnuVisAutostart_Click()
{
    // Goes by the entry that exists and not by the check mark, which the click has already
    // flipped: an entry that is there is removed, a missing one is written.
    const bool fjern = !AutostartLes().isEmpty();
    const bool ok = AutostartSkriv(fjern);
    // Read again after the attempt, so a failure puts the mark back.
    mnuVisAutostart_->setChecked(!AutostartLes().isEmpty());
    if (ok)
        return;
    const QString tekst = fjern ? QStringLiteral("Kunne ikke fjerne oppstartsfilen ")
                                : QStringLiteral("Kunne ikke lagre oppstartsfilen ");
    const QString program = platform::SuiteCommandPath(QStringLiteral("Holtra"));
    // The extra reason is given only when writing failed and the program's path holds bytes that
    // are not valid UTF-8; otherwise it is empty.
    const QString grunn =
        !fjern && platform::HasEscapedBytes(program)
            ? QStringLiteral("\nNavnet på programmets mappe er ikke gyldig UTF-8 og kan ikke "
                             "stå i den: ") +
                  platform::DisplayName(program)
            : QString();
    platform::MsgBox(tekst + platform::DisplayName(AutostartFil()) + QStringLiteral(".") + grunn,
                     platform::vbExclamation, Tittel, this);
}

void frmHoltra::SettIntervall(int ms)
{
    // An interval outside the menu, such as a stored 2000, still works but leaves all four entries
    // unchecked. Setting each mark here also restores it when the user clicks the entry already
    // chosen, which Qt would otherwise uncheck.
    tmrMinneEx_.setInterval(ms);
    for (int i = 0; i < int(mnuSek_.size()); ++i)
        mnuSek_[i]->setChecked(Intervaller[i] == ms);
}

void frmHoltra::mnuSek_Click(int index)
{
    SettIntervall(Intervaller[index]);
    Lagre(Oppdatering, QString::number(Intervaller[index]));
}

// Both freeing commands rest while a fill runs.
void frmHoltra::mnuAltDefrag_Click()
{
    // Both come back with Ferdig. That holds even when the fill has no budget: its first step then
    // finds no room and ends it.
    mnuAltDefrag_->setEnabled(false);
    mnuTaskOptimer_->setEnabled(false);
    frigjoring_.Start();
}

void frmHoltra::mnuHjelpOmTekst_Click(int index)
{
    if (index == 5) {
        QDesktopServices::openUrl(QUrl(Hjemmeside));
        return;
    }
    // openUrl returns false when the desktop cannot open the address, for example when no mail
    // program is set up.
    if (!QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + Kundestotte)))
        platform::MsgBox(QStringLiteral("Det oppstod en feil ved åpning av epost programmet."),
                         platform::vbExclamation, Tittel, this);
}

void frmHoltra::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A minimized window lives in the tray only; without a tray it stays a normal minimized window.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_)
        QTimer::singleShot(0, this, &QWidget::hide);
}

void frmHoltra::closeEvent(QCloseEvent* event)
{
    // Gives the memory back now and emits Ferdig at once if a fill was running; the menu actions
    // that it enables still exist here.
    frigjoring_.Stopp();
    tmrMinneEx_.stop();
    tmrTray_.stop();
    if (tray_)
        tray_->hide();
    // A hidden, minimized or maximized window has no normal position to keep, so the one stored
    // earlier stays.
    if (isVisible() && !isMinimized() && !isMaximized()) {
        const QPoint ramme = platform::FramePosition(*this);
        // Stored in twips, the unit that LesInnstillinger converts back to pixels.
        Lagre(Left, QString::number(platform::PixelsToTwips(ramme.x())));
        Lagre(Top, QString::number(platform::PixelsToTwips(ramme.y())));
    }
    // Stored only here, since the entry has no handler; the other choices are stored when they
    // change.
    Lagre(HideWhenStarted, Sannhet(mnuVisHide_->isChecked()));
    event->accept();
    // Sent last, when the timers are stopped and the settings have been handled.
    emit Avsluttet();
}

} // namespace holtra
