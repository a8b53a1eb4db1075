/*
 * Builds the main window of the backup program, restores its saved state and decides when it may
 * close. The constructor sets the font and a fixed-size surface, lays out the controls from top to
 * bottom, adds the menus, and then lets Form_Load read the settings, the templates and the button
 * images into what now exists. Header buttons and menu entries lead to the same handlers, so both
 * routes behave alike. The template chooser's current index ties start and end together: it is
 * restored in Form_Load and stored in closeEvent, beside the window position. Geometry is written
 * in twips and turned into pixels as each control is placed.
 */
#include "sikra/frmBackup.h"

#include "sikra/BackupLogg.h"
#include "sikra/Utseende.h"
#include "sikra/frmUtelat.h"
#include "sikra/modBackup.h"
#include "sikra/modScan.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/text/Format.h"
#include "platform/text/Maker.h"
#include "platform/text/Settings.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NyttValg.h"
#include "platform/ui/WindowPlace.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QUrl>
#include <algorithm>

namespace sikra {

namespace {

// The settings section for the window position. LesPlassering and LagrePlassering must use the
// same one, or a stored position is not found again.
const QString kVindu = QStringLiteral("Vindu");
const QString kKundestotte = QString::fromUtf16(platform::SupportAddress);
const QString kHjemmeside = QString::fromUtf16(platform::HomePage);

// The client area, in twips.
constexpr int kBreddeTwips = 7800;
// The status box in LagListe ends exactly here, 6900 + 300 = 7200, so a new height means moving
// that box too. At 96 dpi, 15 twips to the pixel, the surface is 520 by 480 pixels.
constexpr int kHoydeTwips = 7200;

// How far the header's buttons and separators stand right of their first places, in twips:
// "Alle maler" needs the room.
constexpr int Knappeflytt = 90;

// Where the header's separators stand, in twips.
const QList<int> kToppSkiller = {1860 + Knappeflytt, 5370 + Knappeflytt, 6465 + Knappeflytt};
constexpr int kToppSkillerAlfa = 180;
constexpr int kKnappBildeStorrelse = 24;

constexpr int kInformasjon = 1;
constexpr int kLangTips = 8000;

// The rectangle has no size because only its corner is used; adjustSize then fits the label to its
// text in the font it has at that moment. The label belongs to the surface, so a caller may drop
// the pointer and find it again by its object name.
QLabel* LagEtikett(QWidget* flate, const QString& navn, const QString& tekst, int venstre, int topp)
{
    auto* etikett = new QLabel(tekst, flate);
    etikett->setObjectName(navn);
    etikett->move(TwipsRect(venstre, topp, 0, 0).topLeft());
    etikett->adjustSize();
    return etikett;
}

// Read-only stops typing but not setText, so code can still fill the box and the user can still
// select and copy its text.
QLineEdit* LagTekstboks(QWidget* flate, const QString& navn, const QRect& plass)
{
    auto* boks = new QLineEdit(flate);
    boks->setObjectName(navn);
    boks->setGeometry(plass);
    boks->setReadOnly(true);
    return boks;
}

// A read-only folder box on a grey ground.
QLineEdit* LagMappeboks(QWidget* flate, const QString& navn, const QRect& plass)
{
    // The palette is copied, changed in its base colour alone and put back, so the text and
    // selection colours stay as they were. The grey has E0 (224) in all three channels, so it
    // reads the same in red-green-blue and blue-green-red order.
    QLineEdit* boks = LagTekstboks(flate, navn, plass);
    QPalette gra = boks->palette();
    gra.setColor(QPalette::Base, GdiPaint::ToQColor(0x00E0E0E0));
    boks->setPalette(gra);
    return boks;
}

struct Tips {
    QString overskrift;
    QString tekst;
};

// The boxes' and folder buttons' tips: a heading with the information icon, shown long.
template <typename Kontroll> void SettTips(Kontroll* kontroll, const Tips& tips)
{
    // A template lets this serve both zqCheckBox and zqCommand: it needs only that the control has
    // these four setters.
    kontroll->setzqToolTipIcon(kInformasjon);
    kontroll->setzqToolTipHeader(tips.overskrift);
    kontroll->setzqToolTip(tips.tekst);
    kontroll->setzqToolTipTime(kLangTips);
}

// Makes tick boxes and option buttons alike; the style passed in decides which. Captions go grey
// when disabled, which matters for boxes such as chkZip_ that start out disabled.
zqCheckBox* LagAvkrysning(QWidget* flate, const QString& navn, const QString& tekst, const QRect& plass,
                          qint32 stil)
{
    auto* boks = new zqCheckBox(flate);
    boks->setObjectName(navn);
    boks->setStyle(stil);
    boks->setCaption(tekst);
    boks->setGrayWhenDisabled(true);
    boks->setGeometry(plass);
    return boks;
}

zqCommand* LagMappeknapp(QWidget* flate, const QString& navn, const QString& tekst, const QRect& plass,
                         const Tips& tips)
{
    auto* knapp = new zqCommand(flate);
    knapp->setObjectName(navn);
    knapp->setCaption(tekst);
    knapp->setGeometry(plass);
    SettTips(knapp, tips);
    return knapp;
}

// One of the etched separators across the window: a line of one pixel.
void LagStrek(QWidget* flate, int indeks, int topp, QColor farge)
{
    auto* strek = new QWidget(flate);
    strek->setObjectName(QStringLiteral("Line1(%1)").arg(indeks));
    // The line takes the surface's width at this moment, so the surface must have its fixed size
    // before the controls are made. The height is one pixel rather than a number of twips, so it
    // cannot round down to nothing.
    strek->setGeometry(0, platform::TwipsToPixels(topp), flate->width(), 1);
    // A plain QWidget child does not paint its palette's window colour by itself; without this the
    // line would not show.
    strek->setAutoFillBackground(true);
    QPalette palett = strek->palette();
    palett.setColor(QPalette::Window, farge);
    strek->setPalette(palett);
}

} // namespace

frmBackup::frmBackup(const QString& kommandolinje, QWidget* parent)
    : QMainWindow(parent), kommandolinje_(kommandolinje)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("ZQ Backup"));
    // The font must be set before any control is made. The children inherit it, and both
    // LagEtikett and TilpassKolonner measure text while the window is being built.
    setFont(Vindusskrift());
    auto* flate = new QWidget(this);
    flate->setObjectName(QStringLiteral("flate"));
    // Sized before LagKontroller runs, since LagStrek reads the surface's width.
    flate->setFixedSize(TwipsRect(0, 0, kBreddeTwips, kHoydeTwips).size());
    setCentralWidget(flate);
    LagKontroller(flate);
    LagMenyer();
    // Ties the window to the size its layout asks for, the fixed surface plus the menu bar, so the
    // user cannot resize it and the absolute positions hold.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // A filter on the application object sees events for all widgets, not just this window, before
    // they reach their targets. Qt drops the filter when the window is destroyed.
    qApp->installEventFilter(this);
    // Comes last because it uses the controls and menu entries made above, such as cboMal_ and
    // mnuOmVersjon_.
    Form_Load();
}

// The controls need no deleting here: they sit under the surface or the header box, and Qt deletes
// children along with their parent.
frmBackup::~frmBackup() = default;

void frmBackup::LagKontroller(QWidget* flate)
{
    // The order of these calls is also the default tab order, since Qt moves focus through widgets
    // in the order they were made.
    LagTopp(flate);
    LagMalvalg(flate);
    LagMappevalg(flate);
    LagAlternativer(flate);
    LagListe(flate);
}

void frmBackup::LagTopp(QWidget* flate)
{
    shbTopp_ = new zqShadeBox(flate);
    shbTopp_->setObjectName(QStringLiteral("shbTopp"));
    shbTopp_->setGeometry(TwipsRect(0, 0, 7800, 705));

    // The box is 90 twips wider than its old place and the buttons stand 90 twips further right,
    // into the room left after "Avslutt": the caption is whole and keeps clear of "Start".
    chkAlleMaler_ = LagAvkrysning(shbTopp_, QStringLiteral("chkAlleMaler"), QStringLiteral("Alle maler"),
                                  TwipsRect(60, 210, 975 + Knappeflytt, 210), zqCheckBox::StyleCheckClassic);
    chkAlleMaler_->setzqToolTip(
        QStringLiteral("Sett kryss for å ta backup av alle maler i en fortøpende prosess."));
    connect(chkAlleMaler_, &zqCheckBox::Click, this, &frmBackup::chkAlleMaler_Click);

    // One row per header button. The first member is a reference to the window's own pointer
    // field, so the loop both creates the button and fills in that field, even though it walks the
    // rows as const.
    const struct {
        zqTButton*& knapp;
        const char* navn;
        QRect plass;
        const char* tekst;
        const char* tips;
        void (frmBackup::*handling)();
    } knapper[] = {
        {zqbStart_, "zqbStart", TwipsRect(1035 + Knappeflytt, 60, 780, 540), "Start", "Start backup.",
         &frmBackup::zqbStart_Click},
        {zqbNy_, "zqbNy", TwipsRect(1920 + Knappeflytt, 60, 1125, 540), "Ny mal", "Klargjør for ny mal.",
         &frmBackup::zqbNy_Click},
        {zqbLagre_, "zqbLagre", TwipsRect(3045 + Knappeflytt, 60, 1140, 540), "Lagre mal",
         "Lagre valgene som ny mal.", &frmBackup::zqbLagre_Click},
        {zqbSlett_, "zqbSlett", TwipsRect(4185 + Knappeflytt, 60, 1140, 540), "Slett mal",
         "Slett den valgte malen fra listen.", &frmBackup::zqbSlett_Click},
        {zqbUtelat_, "zqbUtelat", TwipsRect(5430 + Knappeflytt, 60, 990, 540), "Utelat",
         "Legg inn filtyper som du ikke vil ta backup av.", &frmBackup::zqbUtelat_Click},
        {zqbAvslutt_, "zqbAvslutt", TwipsRect(6525 + Knappeflytt, 60, 1140, 540), "Avslutt", "",
         &frmBackup::zqbAvslutt_Click},
    };
    for (const auto& k : knapper) {
        k.knapp = new zqTButton(shbTopp_);
        k.knapp->setObjectName(QLatin1String(k.navn));
        k.knapp->setGeometry(k.plass);
        // Captions and tips hold Norwegian letters as UTF-8 bytes and must be read as such; the
        // object names are plain ASCII, so Latin-1 is enough for them.
        k.knapp->setCaption(QString::fromUtf8(k.tekst));
        // Narrow margins: the 24-pixel images leave little room for the captions.
        k.knapp->setIconEdgeSpace(1);
        k.knapp->setIconTextSpace(1);
        k.knapp->setAlignSpace(0);
        k.knapp->setzqToolTip(QString::fromUtf8(k.tips));
        connect(k.knapp, &zqTButton::Click, this, k.handling);
    }
    // Saving and deleting start out disabled; LagMenyer gives the matching entries in the edit
    // menu the same start, so button and menu agree.
    zqbLagre_->setEnabled(false);
    zqbSlett_->setEnabled(false);
}

void frmBackup::LagMalvalg(QWidget* flate)
{
    LagEtikett(flate, QStringLiteral("lblMal"), QStringLiteral("&Velg backupmal:"), 156, 780);
    cboMal_ = new QComboBox(flate);
    cboMal_->setObjectName(QStringLiteral("cboMal"));
    cboMal_->setGeometry(TwipsRect(135, 1020, 3405, 315));
    cboMal_->setToolTip(QStringLiteral("Velg mal som skal kjøres. "));
    // The ampersand in the label's text gives Alt+V, but a label cannot take focus itself; the
    // buddy makes the shortcut land in the chooser.
    flate->findChild<QLabel*>(QStringLiteral("lblMal"))->setBuddy(cboMal_);
    // This signal comes from changes made by code as well as by the user, so setCurrentIndex in
    // Form_Load and chkAlleMaler_Click also runs cboMal_Click. Setting the index the chooser
    // already has sends nothing.
    connect(cboMal_, &QComboBox::currentIndexChanged, this, &frmBackup::cboMal_Click);

    LagEtikett(flate, QStringLiteral("lblSistKjort1"), QStringLiteral("Sist kjørt:"), 3876, 780);
    txtSistKjort_ = LagTekstboks(flate, QStringLiteral("txtSistKjort"), TwipsRect(3852, 1020, 2076, 315));

    // Each separator is a dark line with a white one 15 twips below, one pixel at 96 dpi; together
    // they look engraved. The first pair closes the template area, the second the folder and file
    // choices.
    LagStrek(flate, 0, 1470, GdiPaint::ToQColor(LinjeFarge));
    LagStrek(flate, 1, 1485, Qt::white);
    LagStrek(flate, 2, 3570, GdiPaint::ToQColor(LinjeFarge));
    LagStrek(flate, 3, 3585, Qt::white);
}

void frmBackup::LagMappevalg(QWidget* flate)
{
    LagEtikett(flate, QStringLiteral("Label1"), QStringLiteral("Sett innstillinger for ønsket backup:"), 150,
               1545);

    zqbFra_ = LagMappeknapp(
        flate, QStringLiteral("zqbFra"), QStringLiteral("F&ra mappe"), TwipsRect(132, 1824, 1236, 420),
        {QStringLiteral("Backup av mappe"), QStringLiteral("Velg mappen det skal tas backup av.")});
    connect(zqbFra_, &zqCommand::Click, this, &frmBackup::zqbFra_Click);
    txtFra_ = LagMappeboks(flate, QStringLiteral("txtFra"), TwipsRect(1455, 1950, 4350, 285));

    chkUnderkat_ = LagAvkrysning(flate, QStringLiteral("chkUnderkat"), QStringLiteral("In&kl. undermapper."),
                                 TwipsRect(5955, 2025, 1725, 210), zqCheckBox::StyleCheckClassic);
    SettTips(chkUnderkat_, {QStringLiteral("Søk i undermapper"),
                            QStringLiteral("Sett kryss for å ta med alle undermapper.")});
    // Both signals lead to the same handler, here and for the two option boxes below, so those
    // handlers must bear being run more than once for one action by the user.
    connect(chkUnderkat_, &zqCheckBox::Click, this, &frmBackup::chkUnderkat_Click);
    connect(chkUnderkat_, &zqCheckBox::MouseUp, this, &frmBackup::chkUnderkat_Click);

    zqbTil_ = LagMappeknapp(flate, QStringLiteral("zqbTil"), QStringLiteral("&Til mappe"),
                            TwipsRect(132, 2364, 1236, 420),
                            {QStringLiteral("Plasser backup i mappe"),
                             QStringLiteral("Velg mappe hvor backup skal kopieres til.")});
    connect(zqbTil_, &zqCommand::Click, this, &frmBackup::zqbTil_Click);
    txtTil_ = LagMappeboks(flate, QStringLiteral("txtTil"), TwipsRect(1455, 2490, 6210, 285));
}

void frmBackup::LagAlternativer(QWidget* flate)
{
    lblTaMed_ = LagEtikett(flate, QStringLiteral("lblTaMed"), QStringLiteral("Ta backup av:"), 156, 2988);
    const Tips filerTips{QStringLiteral("Filer som skal tas med"), {}};

    optAlle_ = LagAvkrysning(flate, QStringLiteral("optAlle"), QStringLiteral("Alle &filer "),
                             TwipsRect(1476, 2988, 996, 216), zqCheckBox::StyleOptionClassic);
    SettTips(optAlle_,
             {filerTips.overskrift,
              QStringLiteral("Ta med alle filer utenom filtyper som er lagt inn i utelat listen.")});
    optEndrede_ =
        LagAvkrysning(flate, QStringLiteral("optEndrede"), QStringLiteral("Bare nye og &endrede filer."),
                      TwipsRect(2580, 2988, 2280, 216), zqCheckBox::StyleOptionClassic);
    SettTips(optEndrede_,
             {filerTips.overskrift, QStringLiteral("Ta med bare nye og endrede filer siden forrige "
                                                   "gang backup ble kjørt.")});
    // The shared group ID is what ties the two option boxes together as one choice; an option
    // added here needs the same ID.
    for (zqCheckBox* valg : {optAlle_, optEndrede_})
        valg->setGruppeID(QStringLiteral("Backup av"));
    connect(optAlle_, &zqCheckBox::Click, this, &frmBackup::optAlle_Click);
    connect(optAlle_, &zqCheckBox::MouseUp, this, &frmBackup::optAlle_Click);
    connect(optEndrede_, &zqCheckBox::Click, this, &frmBackup::optEndrede_Click);
    connect(optEndrede_, &zqCheckBox::MouseUp, this, &frmBackup::optEndrede_Click);

    chkZip_ = LagAvkrysning(flate, QStringLiteral("chkZip"), QStringLiteral("&Lag zipfil."),
                            TwipsRect(2592, 3288, 1092, 216), zqCheckBox::StyleCheckClassic);
    // Starts disabled. Its tip is set in Form_Load, unlike those of the other boxes.
    chkZip_->setEnabled(false);
    connect(chkZip_, &zqCheckBox::Click, this, &frmBackup::chkZip_Click);

    chkFullSti_ = LagAvkrysning(flate, QStringLiteral("chkFullSti"), QStringLiteral("&Vis full sti."),
                                TwipsRect(150, 3645, 1095, 210), zqCheckBox::StyleCheckClassic);
    chkFullSti_->setzqToolTipIcon(kInformasjon);
    chkFullSti_->setzqToolTipHeader(QStringLiteral("Vis sti"));
    chkFullSti_->setzqToolTip(QStringLiteral("Viser/skjuler stien til filene i listen under."));
    connect(chkFullSti_, &zqCheckBox::Click, this, &frmBackup::chkFullSti_Click);
}

void frmBackup::LagListe(QWidget* flate)
{
    lvw1_ = new zqFileList(flate, zqFileList::Build::Sikra);
    lvw1_->setObjectName(QStringLiteral("lvw1"));
    lvw1_->setGeometry(TwipsRect(135, 3900, 7530, 2790));
    lvw1_->setFillMode(1);
    lvw1_->setFullRowSelect(true);
    lvw1_->setHideColumnHeaders(false);
    // Must follow setGeometry, since the file column is worked out from the list's width.
    TilpassKolonner();

    pgr1_ = new zqProgress(flate);
    pgr1_->setObjectName(QStringLiteral("pgr1"));
    pgr1_->setGeometry(TwipsRect(135, 6705, 7530, 180));
    // Hidden at first. Its place is kept free between the list, which ends at 6690, and the status
    // box, which starts at 6900.
    pgr1_->setVisible(false);

    shbStatus_ = new zqShadeBox(flate);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setGeometry(TwipsRect(0, 6900, 7800, 300));
    shbStatus_->setTextAlign(0);
}

// The columns fit the list at its first size, without sideways scrolling: the type, size, date
// and attribute columns as wide as their widest texts or headings, the file column the rest.
void frmBackup::TilpassKolonner()
{
    const QFontMetrics skrift(lvw1_->font());
    // Room on both sides of a text, plus a little extra: with a header margin of 4 pixels this is
    // 2 * 4 + 8 = 16.
    const int marg = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    // Gives the width of the widest text in the list plus the margin. Headings are measured with
    // the samples, so a short column still shows its whole heading.
    const auto bredde = [&](const QStringList& tekster) {
        int storst = 0;
        for (const QString& tekst : tekster)
            storst = std::max(storst, skrift.horizontalAdvance(tekst));
        return storst + marg;
    };
    // Day, month, hour and minute all have two digits, so the sample is as long as a date in this
    // format gets. In the format string, Nn means minutes.
    const QDateTime eksempel(QDate(2024, 12, 28), QTime(23, 59));
    // Entry 0 is a placeholder for the file column, so that the indexes 1 to 4 match the columns
    // measured here. The size sample is 999999 * 1024 = 1,023,998,976 bytes.
    const int kolonner[] = {
        0,
        bredde({QStringLiteral("Egen"), QStringLiteral("jpeg")}),
        bredde({QStringLiteral("Størrelse"), StorrelseTekst(qint64(999999) * 1024)}),
        bredde({QStringLiteral("Endret"), platform::Format(eksempel, QStringLiteral("dd/mm/yyyy  Hh:Nn"))}),
        bredde({QStringLiteral("Attr."), QStringLiteral("ahrs")}),
    };
    // The scroll bar's width is taken off in advance, so its arrival does not push the columns
    // into sideways scrolling. Suppose the list is 502 pixels wide, the bar 17 and the four
    // columns 300 together: 502 - 17 - 8 - 300 leaves 177 for the file column. With large fonts
    // the result could fall below zero, hence the floor of 0 further down.
    int rest = lvw1_->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 8;
    for (int kolonne = 1; kolonne < 5; ++kolonne)
        rest -= kolonner[kolonne];
    // The list takes these widths when it makes its columns, as it is first shown.
    lvw1_->setColumnWidth1(std::max(rest, 0));
    lvw1_->setColumnWidth2(kolonner[1]);
    lvw1_->setColumnWidth3(kolonner[2]);
    lvw1_->setColumnWidth4(kolonner[3]);
    lvw1_->setColumnWidth5(kolonner[4]);
}

void frmBackup::LagMenyer()
{
    mnuFil_ = menuBar()->addMenu(QStringLiteral("&Fil"));
    mnuFil_->setObjectName(QStringLiteral("mnuFil"));
    mnuFilStart_ =
        platform::NyttValg(mnuFil_, QStringLiteral("&Start backup"), QStringLiteral("mnuFilStart"));
    connect(mnuFilStart_, &QAction::triggered, this, &frmBackup::zqbStart_Click);
    mnuFil_->addSeparator();
    // The entry is connected on the spot and no pointer is kept, as its state is not changed later
    // here. Entries that are switched on and off or renamed are held in fields instead.
    connect(platform::NyttValg(mnuFil_, QStringLiteral("&Utelat filer..."), QStringLiteral("mnuFilUtelat")),
            &QAction::triggered, this, &frmBackup::zqbUtelat_Click);
    mnuFil_->addSeparator();
    // The path is put together when the entry is chosen, not when the menu is built.
    connect(platform::NyttValg(mnuFil_, QStringLiteral("Vis siste loggfil (en mal)"),
                               QStringLiteral("mnuFilLoggEn")),
            &QAction::triggered, this, [this] { VisLogg(DataMappe() + u'/' + LoggEnkel); });
    connect(platform::NyttValg(mnuFil_, QStringLiteral("Vis siste loggfil (alle maler)"),
                               QStringLiteral("mnuFilLoggAlle")),
            &QAction::triggered, this, [this] { VisLogg(DataMappe() + u'/' + LoggAlle); });
    mnuFil_->addSeparator();
    // Goes to close() just as zqbAvslutt_Click does, so closeEvent asks its questions either way.
    connect(platform::NyttValg(mnuFil_, QStringLiteral("&Avslutt"), QStringLiteral("mnuFilAvslutt")),
            &QAction::triggered, this, &QWidget::close);

    mnuRediger_ = menuBar()->addMenu(QStringLiteral("&Rediger"));
    mnuRediger_->setObjectName(QStringLiteral("mnuRediger"));
    connect(platform::NyttValg(mnuRediger_, QStringLiteral("&Ny mal"), QStringLiteral("mnuRedigerNyMal")),
            &QAction::triggered, this, &frmBackup::zqbNy_Click);
    mnuRedigerLagreMal_ = platform::NyttValg(mnuRediger_, QStringLiteral("Lagre &mal..."),
                                             QStringLiteral("mnuRedigerLagreMal"));
    connect(mnuRedigerLagreMal_, &QAction::triggered, this, &frmBackup::zqbLagre_Click);
    mnuRedigerSlettMal_ =
        platform::NyttValg(mnuRediger_, QStringLiteral("S&lett mal"), QStringLiteral("mnuRedigerSlettMal"));
    connect(mnuRedigerSlettMal_, &QAction::triggered, this, &frmBackup::zqbSlett_Click);
    mnuRedigerLagreMal_->setEnabled(false);
    mnuRedigerSlettMal_->setEnabled(false);

    mnuOm_ = menuBar()->addMenu(QStringLiteral("&Om"));
    mnuOm_->setObjectName(QStringLiteral("mnuOm"));
    // The first text is left blank because VisVersjon writes it once Form_Load runs.
    const QString tekster[] = {QString(), QStringLiteral("Laget av ZQ Software"),
                               QStringLiteral("Copyright © ZQ Software")};
    for (int i = 0; i < 3; ++i)
        platform::NyttValg(mnuOm_, tekster[i], QStringLiteral("mnuOmTekst(%1)").arg(i));
    // Relies on the version entry being the first one added; anything put before it would have its
    // text replaced by the version.
    mnuOmVersjon_ = mnuOm_->actions().constFirst();
    mnuOm_->addSeparator();
    const QString lenker[] = {QStringLiteral("Send &e-post til ZQ Software"),
                              QStringLiteral("Gå til ZQ &Softwares hjemmeside")};
    for (int i = 0; i < 2; ++i) {
        // Three texts and a separator take places 0 to 3, so the links get 4 and 5, the numbers
        // mnuOmTekst_Click tests for.
        const int indeks = 4 + i;
        connect(platform::NyttValg(mnuOm_, lenker[i], QStringLiteral("mnuOmTekst(%1)").arg(indeks)),
                &QAction::triggered, this, [this, indeks] { mnuOmTekst_Click(indeks); });
    }
}

void frmBackup::Form_Load()
{
    // A VbError is recorded and ends the loading there: the window still opens, but the steps
    // after the failing one are skipped. Failing to read the templates, for instance, would leave
    // the buttons without images. Other exceptions pass on out of the constructor.
    try {
        VisVersjon();
        LagBakgrunn(centralWidget());
        LesPlassering();
        // The order matters: the templates are read, the chooser is filled, and only then is the
        // stored index fetched, because LesBackupIndex is given the number of entries. Selecting
        // it runs cboMal_Click if the index changes.
        maler_.LesMal(this);
        FyllMalvelger();
        cboMal_->setCurrentIndex(LesBackupIndex(int(cboMal_->count())));
        if (cboMal_->count() > 1)
            chkAlleMaler_->setEnabled(true);
        utelat_.LesUtelat();
        const QString resMappe = platform::ResFolder() + u'/';
        const QPair<zqTButton*, const char*> bilder[] = {
            {zqbStart_, "Start.png"},    {zqbNy_, "NyMal.png"},      {zqbLagre_, "FileSave.png"},
            {zqbSlett_, "SlettMal.png"}, {zqbUtelat_, "Utelat.png"}, {zqbAvslutt_, "Exit.png"},
        };
        for (const auto& [knapp, bilde] : bilder)
            knapp->IconFromPNG(resMappe + QLatin1String(bilde), kKnappBildeStorrelse);
        // The separators fall in the gaps between the buttons. The first stands at 1860 + 90 =
        // 1950, between "Start", which ends at 1125 + 780 = 1905, and "Ny mal", which begins at
        // 2010. Moving a button means checking these places too.
        shbTopp_->Lines(kToppSkiller, LinjeFarge, kToppSkillerAlfa);
        shbTopp_->Refresh();
        chkZip_->setzqToolTipStyle(0);
        chkZip_->setzqToolTipIcon(kInformasjon);
        // Far longer than kLangTips, as this tip has four lines to read.
        chkZip_->setzqToolTipTime(20000);
        chkZip_->setzqToolTipHeader(QStringLiteral("Info om lagring til zip-fil"));
        chkZip_->setzqToolTip(QStringLiteral(
            "Ved å sette kryss her vil alle filer i backupen bli lagt inn i en datert zip-fil.\r\n"
            "Denne blir lagret i mappen som er valgt som mottakermappe (til mappe).\r\n"
            "Ved å bruke dette valget slipper du problemet med at filer fra en tidligere\r\n"
            "backup blir overskrevet når det tas backup på nytt av nye og endrede filer."));
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kBackupModul, QStringLiteral("Form_Load"), feil);
    }
}

void frmBackup::VisVersjon()
{
    mnuOmVersjon_->setText(QStringLiteral("Versjon ") + Versjon());
}

void frmBackup::LesPlassering()
{
    // Positions are stored in twips and used in pixels, the reverse of LagrePlassering: at 96 dpi,
    // 300 pixels are stored as 4500 and come back as 300. A missing value counts as 0.
    const auto les = [](const char* nokkel) {
        return platform::TwipsToPixels(
            int(platform::GetSettingLong(Tittel, kVindu, QLatin1String(nokkel), 0)));
    };
    platform::PlaceWindow(*this, QPoint(les("Venstre"), les("Topp")));
}

void frmBackup::LagrePlassering()
{
    // A minimized window has no position worth keeping, so the one stored earlier is left alone.
    if (isMinimized())
        return;
    // A failure to store is recorded but does not stop the window from closing.
    try {
        const QPoint ramme = platform::FramePosition(*this);
        platform::SaveSetting(Tittel, kVindu, QStringLiteral("Venstre"),
                              QString::number(platform::PixelsToTwips(ramme.x())));
        platform::SaveSetting(Tittel, kVindu, QStringLiteral("Topp"),
                              QString::number(platform::PixelsToTwips(ramme.y())));
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kBackupModul, QStringLiteral("Form_Unload"), feil);
    }
}

void frmBackup::closeEvent(QCloseEvent* event)
{
    // The window stays while a backup runs: closing asks the run to stop, as Esc does.
    if (kjorer_) {
        // Goes through the key handler so that stopping a run has one path. The event is then
        // ignored, since Qt would otherwise close the window under the running backup.
        Form_KeyDown(Qt::Key_Escape, 0);
        event->ignore();
        return;
    }
    // The question comes only when both folders are chosen and the template has changed; otherwise
    // the window closes without asking.
    if (!fraMappe_.isEmpty() && !tilMappe_.isEmpty() && malEndret_) {
        const int svar =
            platform::MsgBox(QStringLiteral("Vil du lagre endringene som er gjort på aktiv mal?"),
                             platform::vbQuestion + platform::vbYesNoCancel, Tittel, this);
        // The window closes only once the changes are stored or the user let them go: a
        // cancelled or failed save keeps it open with the changes shown.
        bool lukk = svar == platform::vbNo;
        if (svar == platform::vbYes) {
            const Malliste::Utfall utfall = LagreMal();
            lukk = utfall == Malliste::Utfall::Lagret || utfall == Malliste::Utfall::Overskrevet;
        }
        if (!lukk) {
            event->ignore();
            return;
        }
    }
    // Placed after the last early return, so nothing is stored when the window stays open.
    LagrePlassering();
    // Form_Load reads this index back at the next start to select the same entry.
    LagreBackupIndex(cboMal_->currentIndex());
    event->accept();
}

void frmBackup::zqbAvslutt_Click()
{
    close();
}

void frmBackup::zqbUtelat_Click()
{
    // The dialog lives on the stack, so it must be finished by the time exec returns. It is
    // destroyed at the end of this method and leaves its parent's list of children then, so the
    // window does not delete it again.
    frmUtelat dialog(utelat_, this);
    platform::DialogService::current().exec(dialog, dialog.windowTitle(), {});
}

void frmBackup::chkAlleMaler_Click()
{
    const bool alle = chkAlleMaler_->Value();
    // Entry 0 does not serve when all templates are to run, so the choice moves to entry 1 if
    // there is one. The move sets off cboMal_Click, which is done before VisFilvalg is called
    // below.
    if (alle && cboMal_->count() >= 2 && cboMal_->currentIndex() == 0)
        cboMal_->setCurrentIndex(1);
    VisFilvalg(!alle);
}

void frmBackup::chkFullSti_Click()
{
    // The mode is switched before the columns are fitted, because the texts to be measured change
    // with it.
    lvw1_->setShowFullPath(chkFullSti_->Value());
    lvw1_->AutoColWidth();
}

void frmBackup::mnuOmTekst_Click(int index)
{
    if (index == 5) {
        QDesktopServices::openUrl(QUrl(kHjemmeside));
        return;
    }
    // The index is tested first, so the mail program is started for entry 4 alone, and the message
    // appears only if that start fails. Other indexes do nothing.
    if (index == 4 && !QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + kKundestotte)))
        platform::MsgBox(QStringLiteral("Det oppstod en feil ved åpning av epostprogrammet."),
                         platform::vbExclamation, Tittel, this);
}

} // namespace sikra
