/*
 * Shows the members of a zip archive in a list and starts the opening, marking, dragging and
 * extraction of them. The constructor builds controls and menus, then Form_Load restores the
 * window's place and queues any archive from the command line. The command line, the open dialog
 * and a drop on the list all end in the same ApneArkiv, which lists the archive and refills the
 * rows. It also leaves the archive's path and folder in the shared Ulvar() state, where the
 * extraction dialog finds them. Requests to extract from the button and the menus go through one
 * short timer. Positions are stored in twips, while the layout in Ordne works in pixels.
 */
#include "ulvar/frmUlvar.h"

#include "ulvar/Utseende.h"
#include "ulvar/mod1.h"
#include "ulvar/modUlvar.h"

#include "controls/GdiPaint.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"
#include "platform/text/Maker.h"
#include "platform/text/Settings.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NyttValg.h"
#include "platform/ui/Timeglass.h"
#include "platform/ui/WindowPlace.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <functional>

namespace ulvar {

namespace {

// The window's stored settings: key and default.
struct Innstilling {
    // The name under which the value is stored in the settings.
    QString nokkel;
    // Used when nothing is stored or the stored text is not a number; for the window's place and
    // size it is in twips.
    double standard;
};
const Innstilling kVenstre{QStringLiteral("Venstre"), 0};
const Innstilling kTopp{QStringLiteral("Topp"), 0};
const Innstilling kBredde{QStringLiteral("Bredde"), 10860};
const Innstilling kHoyde{QStringLiteral("Hoyde"), 8000};
const QString kApneKatalog = QStringLiteral("ÅpneKatalog");

// A further instance opens this far right of and below the last stored place, in twips.
constexpr int kForskyvning = 400;

constexpr auto kLinjeFarge = GdiPaint::RGB(106, 140, 203);
constexpr int kKnappBilde = 26;

double LesTall(const Innstilling& innstilling)
{
    bool ok = false;
    const double verdi =
        platform::GetSetting(Tittel, Seksjon, innstilling.nokkel, QString::number(innstilling.standard))
            .toDouble(&ok);
    return ok ? verdi : innstilling.standard;
}

// QString::number writes six significant digits, so whole twip values below a million are stored
// exactly: 10860 becomes "10860".
void LagreTall(const Innstilling& innstilling, double verdi)
{
    platform::SaveSetting(Tittel, Seksjon, innstilling.nokkel, QString::number(static_cast<float>(verdi)));
}

// The member list: a drag of its marked rows goes to the window.
class Medlemsliste : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // Set by the window in LagListe, so the list itself needs to know nothing about archives.
    std::function<void()> OLEStartDrag;

protected:
    // The base class is not called, so Qt's own drag of the row data never starts. Without a
    // callback a drag does nothing.
    void startDrag(Qt::DropActions) override
    {
        if (OLEStartDrag)
            OLEStartDrag();
    }
};

// The rows' texts aligned as their column's caption: one alignment per column, not one
// stored in each of a long list's rows.
class Kolonnejustering : public QStyledItemDelegate {
public:
    // The list becomes the delegate's parent and so owns it.
    explicit Kolonnejustering(QTreeWidget* liste) : QStyledItemDelegate(liste), liste_(liste) {}

protected:
    void initStyleOption(QStyleOptionViewItem* valg, const QModelIndex& indeks) const override
    {
        // The base class fills in the alignment from the row's data, so it must run before the
        // line that replaces it.
        QStyledItemDelegate::initStyleOption(valg, indeks);
        // The alignment is read from the header at each call, so a change to a caption's alignment
        // also reaches the rows.
        valg->displayAlignment = Qt::Alignment::fromInt(liste_->headerItem()->textAlignment(indeks.column()));
    }

private:
    // Not owned; it stays valid because the list is also the parent that deletes the delegate.
    const QTreeWidget* liste_;
};

// The local file a dropped URL names, every byte of its path kept.
QString LokalSti(const QUrl& url)
{
    // Addresses that are not local files give an empty path.
    if (!url.isLocalFile())
        return {};
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing, and undoing the percent
    // signs gives back the file name's bytes. A name with the byte "%E6", which is not valid UTF-8
    // on its own, thus survives until DecodeFileName receives it.
    return platform::DecodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

} // namespace

// The controls must come first: placing the window in Form_Load can cause a resize, and
// resizeEvent leads to Ordne, which uses the controls without testing for null.
frmUlvar::frmUlvar(const QString& kommandolinje, bool forsteInstans, QWidget* parent)
    : QMainWindow(parent), kommandolinje_(kommandolinje)
{
    setObjectName(QStringLiteral("frmUlvar"));
    LagKontroller();
    LagMenyer();
    Form_Load(forsteInstans);
}

frmUlvar::~frmUlvar() = default;

QString frmUlvar::ArkivFraKommandolinje(const QString& kommandolinje)
{
    // An argument in quotes loses its first and last character, so "/a/b c.zip" in quotes becomes
    // the bare path. A lone quote is already empty after the first cut, so nothing more is chopped
    // off and the result is empty.
    if (kommandolinje.startsWith(u'"'))
        return kommandolinje.mid(1).chopped(kommandolinje.size() > 1 ? 1 : 0);
    return kommandolinje;
}

void frmUlvar::LagKontroller()
{
    // The controls are children of this surface and not of the window, so their positions count
    // from below the menu bar.
    flate_ = new QWidget(this);
    flate_->setObjectName(QStringLiteral("flate"));
    setCentralWidget(flate_);
    zqShadeForm1_ = new zqShadeForm(flate_);
    zqShadeForm1_->setObjectName(QStringLiteral("zqShadeForm1"));
    zqShadeForm1_->setDestinasjon(1);
    zqShadeForm1_->setBoxName(flate_);
    zqShadeForm1_->setFadeType(1);
    LagTopp();
    LagListe();
    LagStatus();
    tmrRefresh_ = new QTimer(this);
    tmrRefresh_->setObjectName(QStringLiteral("tmrRefresh"));
    tmrRefresh_->setInterval(50);
    connect(tmrRefresh_, &QTimer::timeout, this, [this] {
        // The timer stops itself at its first tick, so each start gives one delayed repaint of
        // background and header.
        tmrRefresh_->stop();
        zqShadeForm1_->Refresh();
        shbTopp_->Refresh();
    });
    tmrMerket_ = new QTimer(this);
    tmrMerket_->setObjectName(QStringLiteral("tmrMerket"));
    tmrMerket_->setInterval(1000);
    connect(tmrMerket_, &QTimer::timeout, this, &frmUlvar::Merket);
    // The extraction starts once the menu or button that asked for it is done.
    tmrPakkUt_ = new QTimer(this);
    tmrPakkUt_->setObjectName(QStringLiteral("tmrPakkUt"));
    tmrPakkUt_->setSingleShot(true);
    tmrPakkUt_->setInterval(10);
    // Starting a timer that already runs only restarts it, so two requests within the 10
    // milliseconds give one extraction.
    connect(tmrPakkUt_, &QTimer::timeout, this, &frmUlvar::PakkUt);
}

void frmUlvar::LagTopp()
{
    shbTopp_ = new zqShadeBox(flate_);
    shbTopp_->setObjectName(QStringLiteral("shbTopp"));
    shbTopp_->setColorA(PanelFargeA);
    shbTopp_->setColorB(PanelFargeB);
    shbTopp_->setStyle(PanelStil);
    shbTopp_->setShadow(true);
    shbTopp_->setFont(QFont(QStringLiteral("Tahoma"), 8));
    const struct {
        // A reference to the window's own member: the loop below stores each new button in
        // zqbApne_, zqbPakkUt_ or zqbAvslutt_ through it.
        zqTButton*& knapp;
        const char* navn;
        QRect plass;
        const char* tekst;
        const char* tips;
    } knapper[] = {
        {zqbApne_, "zqbApne", platform::TwipsRect(135, 60, 1395, 555), "Åpn&e zip-fil",
         "åpne en ZIP fil fra disk."},
        {zqbPakkUt_, "zqbPakkUt", platform::TwipsRect(1530, 60, 1230, 555), "&Pakk ut",
         "Pakk ut valgte filer."},
        {zqbAvslutt_, "zqbAvslutt", platform::TwipsRect(2865, 60, 1230, 555), "&Avslutt", ""},
    };
    for (const auto& k : knapper) {
        k.knapp = new zqTButton(shbTopp_);
        k.knapp->setObjectName(QLatin1String(k.navn));
        k.knapp->setGeometry(k.plass);
        k.knapp->setCaption(QString::fromUtf8(k.tekst));
        k.knapp->setzqToolTip(QString::fromUtf8(k.tips));
        k.knapp->setStyle(KnappStil);
        k.knapp->setBackColor(KnappFarge);
    }
    // Nothing is listed when the window is new, so there is nothing to extract yet.
    zqbPakkUt_->setEnabled(false);
    connect(zqbApne_, &zqTButton::Click, this, &frmUlvar::ApneZipfil);
    // Starts the timer and does not call PakkUt directly, so the click is finished before the
    // extraction begins.
    connect(zqbPakkUt_, &zqTButton::Click, this, [this] { tmrPakkUt_->start(); });
    connect(zqbAvslutt_, &zqTButton::Click, this, &QWidget::close);
}

void frmUlvar::LagListe()
{
    auto* liste = new Medlemsliste(flate_);
    liste->OLEStartDrag = [this] { StartUtdrag(); };
    lvw1_ = liste;
    lvw1_->setObjectName(QStringLiteral("lvw1"));
    lvw1_->setDragEnabled(true);
    lvw1_->setRootIsDecorated(false);
    // Lets the view take all rows to be equally high and skip measuring each one, which counts
    // with very long lists.
    lvw1_->setUniformRowHeights(true);
    lvw1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvw1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvw1_->setAcceptDrops(true);
    lvw1_->viewport()->setAcceptDrops(true);
    // Qt delivers mouse and drop events of an item view to its viewport, so a filter on the list
    // itself would not see them.
    lvw1_->viewport()->installEventFilter(this);
    // The order here is the column numbering: entry 0 describes column 0, and so on. Moving an
    // entry means changing the column constants, such as KolNavn, to match. Widths are in pixels.
    const struct {
        const char* tekst;
        int bredde;
        Qt::Alignment justering;
    } kolonner[] = {
        {"Navn", 200, Qt::AlignLeft},       {"Type", 190, Qt::AlignLeft},
        {"Endret", 120, Qt::AlignRight},    {"Størrelse", 95, Qt::AlignRight},
        {"Pakket til", 90, Qt::AlignRight}, {"Kompr.", 55, Qt::AlignRight},
        {"Sti", 100, Qt::AlignLeft},
    };
    QStringList overskrifter;
    for (const auto& kolonne : kolonner)
        overskrifter.append(QString::fromUtf8(kolonne.tekst));
    // Also raises the column count to the number of captions, seven, which the loop below relies
    // on.
    lvw1_->setHeaderLabels(overskrifter);
    for (int i = 0; i < lvw1_->columnCount(); ++i) {
        lvw1_->setColumnWidth(i, kolonner[i].bredde);
        lvw1_->headerItem()->setTextAlignment(i, kolonner[i].justering | Qt::AlignVCenter);
    }
    lvw1_->setItemDelegate(new Kolonnejustering(lvw1_));
    lvw1_->header()->setSectionsClickable(true);
    lvw1_->header()->setSortIndicatorShown(true);
    // This only places the arrow. The view's own sorting is not turned on here; clicks on a
    // caption go to lvw1_ColumnClick.
    lvw1_->header()->setSortIndicator(KolNavn, Qt::AscendingOrder);
    connect(lvw1_->header(), &QHeaderView::sectionClicked, this, &frmUlvar::lvw1_ColumnClick);
    SettFont();
}

// The bar has three parts, divided by the lines Form_Load draws at 2265 and 4560 twips. The
// progress bar runs from 2325 to 4530 and so fits between them, and the label starts after the
// second at 4620.
void frmUlvar::LagStatus()
{
    shbStatus_ = new zqShadeBox(flate_);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setStatusBar(true);
    shbStatus_->setColorA(PanelFargeA);
    shbStatus_->setColorB(PanelFargeB);
    shbStatus_->setStyle(PanelStil);
    shbStatus_->setTextAlign(0);
    shbStatus_->setFont(QFont(QStringLiteral("Tahoma"), 8));
    pgr1_ = new zqProgress(shbStatus_);
    pgr1_->setObjectName(QStringLiteral("pgr1"));
    pgr1_->setGeometry(platform::TwipsRect(2325, 45, 2205, 240));
    pgr1_->setColorB(GdiPaint::RGB(255, 128, 0));
    pgr1_->setStyle(4);
    pgr1_->hide();
    lblStatus_ = new QLabel(shbStatus_);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    // The width is only a starting value; Ordne fits it to the window at each resize.
    lblStatus_->setGeometry(platform::TwipsRect(4620, 45, 2000, 240));
}

void frmUlvar::LagMenyer()
{
    mnuFil_ = menuBar()->addMenu(QStringLiteral("&Fil"));
    mnuFil_->setObjectName(QStringLiteral("mnuFil"));
    mnuFilApne_ =
        platform::NyttValg(mnuFil_, QStringLiteral("&Åpne zip-fil..."), QStringLiteral("mnuFilApne"));
    mnuFilApne_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(mnuFilApne_, &QAction::triggered, this, &frmUlvar::ApneZipfil);
    mnuFilPakkUt_ =
        platform::NyttValg(mnuFil_, QStringLiteral("&Pakk ut..."), QStringLiteral("mnuFilPakkUt"));
    connect(mnuFilPakkUt_, &QAction::triggered, this, [this] { tmrPakkUt_->start(); });
    mnuFil_->addSeparator();
    mnuFilMerkAlt_ =
        platform::NyttValg(mnuFil_, QStringLiteral("&Merk alt"), QStringLiteral("mnuFilMerkAlt"));
    mnuFilMerkAlt_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // MerkAlle serves both commands: false marks every row, true inverts the marking. The context
    // menu uses it in the same way.
    connect(mnuFilMerkAlt_, &QAction::triggered, this, [this] { MerkAlle(false); });
    mnuFilInverter_ =
        platform::NyttValg(mnuFil_, QStringLiteral("&Inverter merking"), QStringLiteral("mnuFilInverter"));
    connect(mnuFilInverter_, &QAction::triggered, this, [this] { MerkAlle(true); });
    mnuFil_->addSeparator();
    connect(platform::NyttValg(mnuFil_, QStringLiteral("&Avslutt"), QStringLiteral("mnuFilAvslutt")),
            &QAction::triggered, this, &QWidget::close);
    // The entries are enabled or disabled just before the menu appears, so filling the list need
    // not update them.
    connect(mnuFil_, &QMenu::aboutToShow, this, &frmUlvar::mnuFil_Click);

    mnuHjelpOm_ = menuBar()->addMenu(QStringLiteral("&Om"));
    mnuHjelpOm_->setObjectName(QStringLiteral("mnuHjelpOm"));
    mnuOmUlvar_ =
        platform::NyttValg(mnuHjelpOm_, QStringLiteral("Versjon ") + Versjon(), QStringLiteral("mnuOmUlvar"));
    platform::NyttValg(mnuHjelpOm_, QStringLiteral("Laget av ZQ Software"), QStringLiteral("mnuHjelpOmA"));
    platform::NyttValg(mnuHjelpOm_, QStringLiteral("Copyright © ZQ Software"), QStringLiteral("mnuHjelpOmC"));
    // Disables only what the menu holds so far, the version and the two lines about the maker. The
    // mail and home page entries must be added after this loop, or they would be disabled too.
    for (QAction* valg : mnuHjelpOm_->actions())
        valg->setEnabled(false);
    mnuHjelpOm_->addSeparator();
    connect(platform::NyttValg(mnuHjelpOm_, QStringLiteral("Send &e-post til ZQ Software"),
                               QStringLiteral("mnuHjelpOmG")),
            &QAction::triggered, this,
            [this] { SendEpost(this, QString::fromUtf16(platform::SupportAddress)); });
    connect(platform::NyttValg(mnuHjelpOm_, QStringLiteral("Gå til ZQ &Softwares hjemmeside"),
                               QStringLiteral("mnuHjelpHjemmeside")),
            &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromUtf16(platform::HomePage))); });

    // The list's context menu; it has no place in the menu bar.
    mnuMus_ = new QMenu(QStringLiteral("Mus"), this);
    mnuMus_->setObjectName(QStringLiteral("mnuMus"));
    mnuMusApne_ = platform::NyttValg(mnuMus_, QStringLiteral("Åpne"), QStringLiteral("mnuMusApne"));
    connect(mnuMusApne_, &QAction::triggered, this, &frmUlvar::mnuMusApne_Click);
    mnuMusApneI_ = platform::NyttValg(mnuMus_, QStringLiteral("Åpne i..."), QStringLiteral("mnuMusApneI"));
    connect(mnuMusApneI_, &QAction::triggered, this, &frmUlvar::mnuMusApneI_Click);
    mnuMusPakkUt_ =
        platform::NyttValg(mnuMus_, QStringLiteral("&Pakk ut..."), QStringLiteral("mnuMusPakkUt"));
    connect(mnuMusPakkUt_, &QAction::triggered, this, [this] { tmrPakkUt_->start(); });
    mnuMus_->addSeparator();
    mnuMusMerkAlt_ =
        platform::NyttValg(mnuMus_, QStringLiteral("&Merk alt"), QStringLiteral("mnuMusMerkAlt"));
    connect(mnuMusMerkAlt_, &QAction::triggered, this, [this] { MerkAlle(false); });
    mnuMusInverter_ =
        platform::NyttValg(mnuMus_, QStringLiteral("&Inverter merking"), QStringLiteral("mnuMusInverter"));
    connect(mnuMusInverter_, &QAction::triggered, this, [this] { MerkAlle(true); });
    mnuMus_->addSeparator();
    // Whether this entry can be used is decided in lvw1_MouseUp and not in mnuMus_Click, as it
    // depends on how many rows are marked.
    mnuMusEgenskaper_ =
        platform::NyttValg(mnuMus_, QStringLiteral("Egenskaper"), QStringLiteral("mnuMusEgenskaper"));
    connect(mnuMusEgenskaper_, &QAction::triggered, this, &frmUlvar::mnuMusEgenskaper_Click);
    connect(mnuMus_, &QMenu::aboutToShow, this, &frmUlvar::mnuMus_Click);
}

void frmUlvar::Form_Load(bool forsteInstans)
{
    // Narrower, the status text would start past the window's edge; lower, the list would vanish.
    setMinimumSize(platform::TwipsRect(0, 0, 4935, 2400).size());
    LesPlassering(forsteInstans);
    // Must be set before the icons are loaded below, and needs the closing slash because file
    // names are simply added to it.
    Ulvar().ResMappe = platform::ResFolder() + u'/';
    try {
        // If the temporary folder cannot be found, the error is logged and the window still opens
        // with TempMappe unchanged.
        Ulvar().TempMappe = GetTempFolder() + QStringLiteral("Ulvar/");
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kModul, QStringLiteral("Form_Load"), feil.number(), feil.description());
    }
    zqbApne_->IconFromPNG(Ulvar().ResMappe + QStringLiteral("FolderOpen.png"), kKnappBilde);
    zqbPakkUt_->IconFromPNG(Ulvar().ResMappe + QStringLiteral("PakkeUt.png"), kKnappBilde);
    zqbAvslutt_->IconFromPNG(Ulvar().ResMappe + QStringLiteral("Exit.png"), kKnappBilde);
    // The line stands three pixels right of the extract button, in the gap before the exit button.
    // The geometry is in pixels and Lines takes twips, hence the factor.
    shbTopp_->Lines({zqbPakkUt_->geometry().right() * platform::TwipsPerPixel + 3 * platform::TwipsPerPixel},
                    kLinjeFarge);
    shbStatus_->Lines({2265, 4560}, kLinjeFarge);
    zqShadeForm1_->setColorA(BakgrunnFargeA);
    zqShadeForm1_->setColorB(BakgrunnFargeB);
    // Started after the colours are set, so the delayed repaint uses them.
    tmrRefresh_->start();
    setWindowTitle(Tittel);

    const QString arkiv = ArkivFraKommandolinje(kommandolinje_);
    if (!kommandolinje_.isEmpty())
        Ulvar().ZipMappe = StiUtenFilnavn(arkiv);
    // A zero timer fires only when events are next handled, after the constructor has returned, so
    // the caller can show the window before the work starts. The path is captured by copy because
    // the local variable is gone by then, and the timer is dropped if the window is destroyed
    // first.
    if (!arkiv.isEmpty())
        QTimer::singleShot(0, this, [this, arkiv] { ApneArkiv(arkiv, true, true); });
}

void frmUlvar::LesPlassering(bool forsteInstans)
{
    // A further instance moves the stored place before reading it, so windows opened one after
    // another form a staircase: a stored left edge of 1000 becomes 1400 for the second and 1800
    // for the third.
    if (!forsteInstans) {
        try {
            const qint64 venstre = platform::GetSettingLong(Tittel, Seksjon, kVenstre.nokkel, 0);
            const qint64 topp = platform::GetSettingLong(Tittel, Seksjon, kTopp.nokkel, 0);
            platform::SaveSetting(Tittel, Seksjon, kVenstre.nokkel, QString::number(venstre + kForskyvning));
            platform::SaveSetting(Tittel, Seksjon, kTopp.nokkel, QString::number(topp + kForskyvning));
        } catch (const platform::VbError& feil) {
            FeilRegistrer(kModul, QStringLiteral("Form_Load"), feil.number(), feil.description());
        }
    }
    // Reads the settings again, so the moved place from above takes effect. If moving it failed,
    // the window opens at whatever is stored.
    platform::PlaceWindow(*this,
                          QPoint(platform::TwipsToPixels(qRound(LesTall(kVenstre))),
                                 platform::TwipsToPixels(qRound(LesTall(kTopp)))),
                          QSize(platform::TwipsToPixels(qRound(LesTall(kBredde))),
                                platform::TwipsToPixels(qRound(LesTall(kHoyde)))));
}

void frmUlvar::LagrePlassering()
{
    // A maximized, minimized or full-screen window keeps the place stored earlier; otherwise the
    // next start would take over a size the user did not set by hand.
    if (windowState() != Qt::WindowNoState)
        return;
    try {
        // The position is that of the frame, while width() and height() leave the frame out;
        // reading and writing must keep to the same pairing or the window would drift at each
        // start.
        const QPoint ramme = platform::FramePosition(*this);
        LagreTall(kVenstre, platform::PixelsToTwips(ramme.x()));
        LagreTall(kTopp, platform::PixelsToTwips(ramme.y()));
        LagreTall(kBredde, platform::PixelsToTwips(width()));
        LagreTall(kHoyde, platform::PixelsToTwips(height()));
    } catch (const platform::VbError&) {
        // The end ignores errors: a place that cannot be stored is not worth a box at exit.
    }
}

void frmUlvar::closeEvent(QCloseEvent* event)
{
    tempFiler_.clear();
    // The place is read here, before the event is accepted and the window is hidden.
    LagrePlassering();
    event->accept();
}

void frmUlvar::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Ordne();
}

// There is no layout manager, so everything that follows the window's size is placed here. A new
// control on the surface that should do so needs a line of its own.
void frmUlvar::Ordne()
{
    const int bredde = flate_->width();
    const int hoyde = flate_->height();
    zqShadeForm1_->Refresh();
    shbTopp_->setGeometry(0, 0, bredde, platform::TwipsToPixels(720));
    // The list starts 55 pixels down and ends 25 above the lower edge: with a surface 480 high it
    // is 400 high and ends at 455. The lower limit of zero prevents negative sizes in a very small
    // window.
    lvw1_->setGeometry(4, 55, std::max(0, bredde - 8), std::max(0, hoyde - 80));
    const int statusHoyde = platform::TwipsToPixels(300);
    shbStatus_->setGeometry(0, hoyde - statusHoyde, bredde, statusHoyde);
    const int venstre = platform::TwipsToPixels(4620);
    // The same start as in LagStatus, so the text stays right of the dividing line while its width
    // follows the window, less 230 twips at the right edge.
    lblStatus_->setGeometry(venstre, platform::TwipsToPixels(45),
                            std::max(0, bredde - venstre - platform::TwipsToPixels(230)),
                            platform::TwipsToPixels(240));
}

// Returning true keeps the event from the list; returning false lets the list handle it as well,
// so clicks still mark rows.
bool frmUlvar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lvw1_->viewport())
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The cast fits both cases, since QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
        return false;
    }
    case QEvent::Drop:
        return lvw1_OLEDragDrop(static_cast<QDropEvent*>(event));
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            mnuMusApne_Click();
        // The list gets the double click too, after the member has been opened.
        return false;
    case QEvent::MouseButtonRelease: {
        auto* mus = static_cast<QMouseEvent*>(event);
        lvw1_MouseUp(mus->button(), mus->globalPosition().toPoint());
        return false;
    }
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

bool frmUlvar::lvw1_OLEDragDrop(QDropEvent* slipp)
{
    if (!slipp->mimeData()->hasUrls())
        return false;
    slipp->acceptProposedAction();
    try {
        // Only the first archive among the dropped files is opened: of a.txt, b.zip and c.zip it
        // is b.zip, and c.zip is ignored.
        for (const QUrl& url : slipp->mimeData()->urls()) {
            const QString sti = LokalSti(url);
            if (FinnFilendelsen(sti) == u"ZIP") {
                // Without the wait text, unlike an archive chosen in the dialog.
                ApneArkiv(sti, false, false);
                break;
            }
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kModul, QStringLiteral("lvw1_OLEDragDrop"), feil.number(), feil.description());
    }
    // True even when no archive was among the files or opening failed, so the list does not try to
    // handle the drop itself.
    return true;
}

void frmUlvar::ApneZipfil()
{
    platform::FileDialogRequest sporsmal;
    sporsmal.title = QStringLiteral("Velg filen du vil åpne");
    // Starts in the folder of the archive last chosen here, or in the program's folder when none
    // is stored.
    sporsmal.folder = platform::GetSetting(Tittel, Seksjon, kApneKatalog, platform::ProgramFolder());
    sporsmal.filter = QStringLiteral("Zip filer (*.zip)|*.zip");
    // One archive at a time: several chosen files would name no archive at all.
    sporsmal.multiSelect = false;
    const platform::FileDialogAnswer svar = platform::DialogService::current().openFile(this, sporsmal);
    // An empty name stands for a cancelled dialog, and the test further down then leaves the
    // current archive as it is.
    const QString fil = svar.accepted && !svar.files.isEmpty() ? svar.files.constFirst() : QString();
    try {
        platform::SaveSetting(Tittel, Seksjon, kApneKatalog, StiUtenFilnavn(fil));
    } catch (const platform::VbError&) {
        // Any error ends the action without a message; the archive still opens.
    }
    if (!fil.isEmpty())
        ApneArkiv(fil, false, true);
}

// The short form behaves as a choice in the open dialog: wait text shown, no forced painting
// first.
void frmUlvar::ApneArkiv(const QString& sti)
{
    ApneArkiv(sti, false, true);
}

void frmUlvar::ApneArkiv(const QString& sti, bool fraKommandolinje, bool visVent)
{
    // Lives until the end of the method, so the hourglass also covers the filling of the list and
    // the icons.
    const platform::Timeglass timeglass;
    setWindowTitle(QStringLiteral("Ulvar - ") + platform::DisplayName(FinnFilnavn(sti)));
    // Set before anything is read; the extraction dialog later takes the archive's path from here.
    Ulvar().ZipFil = sti;
    if (visVent)
        shbStatus_->setText(QStringLiteral("Vent litt, arbeider..."));
    // At start-up the window may not have been painted yet, so the text has to be brought onto the
    // screen before the listing occupies the thread.
    if (fraKommandolinje)
        VisVenteTekst();
    // Tells KjorUnzip to list and not extract, so the two calls must stay together and in this
    // order.
    ForberedListing(sti);
    KjorUnzip(this);
    // Also the folder that the extraction dialog's button for the source folder leads to.
    Ulvar().ZipMappe = StiUtenFilnavn(sti);
    FyllListe();
    HentIkoner();
}

void frmUlvar::VisVenteTekst()
{
    shbStatus_->Refresh();
    // Painting goes through, but clicks and keys wait in the queue, so the user cannot start
    // another action in the middle of this opening.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmUlvar::mnuFil_Click()
{
    // Extracting and marking need rows, so all three entries follow whether the list has any.
    const bool medlemmer = lvw1_->topLevelItemCount() > 0;
    for (QAction* valg : {mnuFilPakkUt_, mnuFilMerkAlt_, mnuFilInverter_})
        valg->setEnabled(medlemmer);
}

void frmUlvar::mnuMus_Click()
{
    // The same rule as in the file menu. Open, open with and properties are not touched here.
    const bool medlemmer = lvw1_->topLevelItemCount() > 0;
    for (QAction* valg : {mnuMusPakkUt_, mnuMusMerkAlt_, mnuMusInverter_})
        valg->setEnabled(medlemmer);
}

void frmUlvar::lvw1_MouseUp(Qt::MouseButton knapp, const QPoint& plass)
{
    // With an empty list there is no context menu at all.
    if (lvw1_->topLevelItemCount() == 0)
        return;
    // Properties are offered for exactly one marked row. This is set before the menu is shown, at
    // the release of any mouse button.
    mnuMusEgenskaper_->setEnabled(Merket2() == 1);
    if (knapp == Qt::RightButton)
        mnuMus_->popup(plass);
}

} // namespace ulvar
