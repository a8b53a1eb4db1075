/*
 * Lets the user rename the rows marked in the main window's active list by one of eight methods,
 * each with its own tab head and panel. The constructor builds the controls first and then loads
 * the theme, the start tab and the kept texts into them. The chosen tab's index is held in modus_
 * and also picks the head, the panel and the field to focus. "&Ok" gathers the controls into one
 * EndreValg and hands it with the mode to EndreFilnavn, whose outcome closes the window or names a
 * field to focus. When the window closes, done() stores the mode and the texts for next time.
 */
#include "brisna/dialogs/frmEndre.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/ModalApner.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/dialogs/frmMailFelles.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTimePicker.h"
#include "controls/zqUpDown.h"

#include "platform/files/ShellInfo.h"
#include "platform/image/ShippedPicture.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

namespace brisna {

using mailvindu::LagEtikett;
using mailvindu::LagFelt;

namespace {

// Serves both as the window's object name and as the module name in Form_Load's error report.
const QString kEndreModul = QStringLiteral("frmEndre");

// These measures are in twips and go through TwipsRect before use. kFaneMarg below is in pixels,
// as are the few geometries given as plain numbers.
constexpr int kEndreBredde = 7215;
constexpr int kEndreHoyde = 4260;
constexpr int kToppHoyde = 1020;
constexpr int kFaneTopp = 1080;
constexpr int kFaneHoyde = 330;
// The panels begin right where the tab heads end: 1080 + 330 = 1410.
constexpr int kBoksTopp = kFaneTopp + kFaneHoyde;
constexpr int kBoksHoyde = 1860;
constexpr int kBoksBredde = 6990;
constexpr int kVenstre = 105;
// The room a tab head keeps on either side of its caption, in pixels.
constexpr int kFaneMarg = 6;

// The tabs by mode: caption and tooltip.
struct Fane {
    const char16_t* caption;
    const char16_t* tips;
};
// The position in this table is the mode number. The builders in LagKontroller and the fields in
// tmrFokus_Timer are listed in the same order, and done() stores the number, so moving a row would
// also change what a stored mode means.
const Fane kFaner[8] = {
    {u"Enkel", u"Endre navn på en og en fil."},
    {u"Sett inn", u"Her kan man sette inn en valgfri tekst foran eller bak eksisterende filnavn på alle "
                  u"merkede filer."},
    {u"Serie", u"Her kan man gi alle merkede filer samme navn + et løpenummer."},
    {u"Filendelse", u"Her kan man endre filendelsen på alle merkede filer."},
    {u"Søk/erstatt", u"Søk og erstatt en valgt del av filnavnet med noe annet på alle merkede filer."},
    {u"STORE/små", u"Endre filnavnet/bokstaver i filnavnet til STORE/små tegn."},
    {u"Fjern", u"Her kan man fjerne et ønsket antall tegn i filnavnet."},
    {u"Exif", u"Sett eksponeringstidspunkt i JPG-bilder som filnavn."},
};

// The five texts kept for the run, in the order of EndreTekster.
enum Tekst { TekstInnsett, TekstSerie, TekstFiltype, TekstFinn, TekstErstatt };

// The number at the start of a text, as a number field reads it: blanks, a sign, digits;
// nothing readable gives 0.
qint64 Tall(const QString& tekst)
{
    // " -12abc" is trimmed to "-12abc", the scan stops after "-12", and the result is -12. "abc"
    // or a lone sign leaves nothing to convert and gives 0. The scan takes at most ten characters,
    // sign included, which fits well within a qint64.
    const QString t = tekst.trimmed();
    qsizetype slutt = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
    while (slutt < t.size() && t.at(slutt).isDigit() && slutt < 10)
        ++slutt;
    return t.left(slutt).toLongLong();
}

// Makes a box without style or mode, because the same control serves as tab head, option and check
// box. LagFaner sets the style of the heads and Tema that of the others. Boxes that form one
// choice share a gruppe; chkMellomrom_ stands alone and gets an empty one.
zqCheckBox* LagValg(QWidget* forelder, const QString& navn, const QString& caption, const QString& gruppe,
                    const QRect& sted)
{
    auto* valg = new zqCheckBox(forelder);
    valg->setObjectName(navn);
    valg->setCaption(caption);
    valg->setGruppeID(gruppe);
    valg->setGeometry(sted);
    return valg;
}

// For explanations longer than one line: a plain label that wraps and starts at the top of its
// area.
QLabel* LagInfo(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted)
{
    QLabel* info = LagEtikett(forelder, navn, tekst, sted);
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return info;
}

} // namespace

Vindusapner EndreApner()
{
    // The lambda builds the window from the main window it is handed, with that window's Eier() as
    // the Qt parent.
    return ModalApner<frmEndre>([](iHovedvindu& hoved) { return frmEndre(hoved, hoved.Eier()); });
}

// hoved_ is a reference, so the main window must outlive this one. The controls must all exist
// before Form_Load, which sets values in them without checking pointers.
frmEndre::frmEndre(iHovedvindu& hoved, QWidget* eier) : QDialog(eier), hoved_(hoved)
{
    setObjectName(kEndreModul);
    setWindowTitle(QStringLiteral("Endre fil eller mappenavn"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    LagKontroller();
    Form_Load();
}

frmEndre::~frmEndre() = default;

// ---- Building the window ----------------------------------------------------------------

void frmEndre::LagKontroller()
{
    bakgrunn_ = new zqShadeForm(this);
    LagTopp();
    LagFaner();
    using Bygg = void (frmEndre::*)(QWidget*);
    // Indexed by mode; each builder fills the panel of the same number.
    const Bygg sider[8] = {&frmEndre::LagEnkel,      &frmEndre::LagInnsett, &frmEndre::LagSerie,
                           &frmEndre::LagFilendelse, &frmEndre::LagErstatt, &frmEndre::LagCase,
                           &frmEndre::LagFjern,      &frmEndre::LagExif};
    for (int i = 0; i < 8; ++i) {
        auto* boks = new zqShadeBox(this);
        boks->setObjectName(QStringLiteral("shbBoks(%1)").arg(i));
        // All eight panels share one rectangle. chkFane_Click raises the chosen one above the rest
        // instead of showing and hiding them.
        boks->setGeometry(platform::TwipsRect(kVenstre, kBoksTopp, kBoksBredde, kBoksHoyde));
        shbBoks_[size_t(i)] = boks;
        (this->*sider[i])(boks);
    }

    // One button serves all the tabs. It gets no geometry here, since chkFane_Click moves it into
    // the chosen panel and places it there, and Form_Load makes such a call before the window is
    // shown.
    cmdOk_ = new zqCommand(shbBoks_[0]);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdOk_->setCaption(QStringLiteral("&Ok"));
    cmdOk_->setzqToolTip(QStringLiteral("Start navneendring"));
    cmdOk_->IconFromPNG(Tilstand().ResMappe + QStringLiteral("Ok.png"));
    connect(cmdOk_, &zqCommand::Click, this, &frmEndre::cmdOk_Click);
    cmdHjelp_ = new zqCommand(this);
    cmdHjelp_->setObjectName(QStringLiteral("cmdHjelp"));
    cmdHjelp_->setCaption(QStringLiteral("Hjelp"));
    cmdHjelp_->setGeometry(13, 221, 90, 27);
    connect(cmdHjelp_, &zqCommand::Click, this, &frmEndre::cmdHjelp_Click);
    cmdLukk_ = new zqCommand(this);
    cmdLukk_->setObjectName(QStringLiteral("cmdLukk"));
    cmdLukk_->setCaption(QStringLiteral("&Lukk"));
    cmdLukk_->setCancel(true);
    cmdLukk_->setGeometry(380, 221, 90, 27);
    // reject() ends in done(), so the texts and the mode are kept also when the user closes
    // without renaming.
    connect(cmdLukk_, &zqCommand::Click, this, &QDialog::reject);

    tmrFokus_ = new QTimer(this);
    tmrFokus_->setObjectName(QStringLiteral("tmrFokus"));
    // Starting a running QTimer begins its wait anew. The starts from chkFane_Click and Form_Load
    // therefore end in a single move of the focus.
    tmrFokus_->setSingleShot(true);
    tmrFokus_->setInterval(100);
    connect(tmrFokus_, &QTimer::timeout, this, &frmEndre::tmrFokus_Timer);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &frmEndre::cmdHjelp_Click);

    // Must come after the panels are built, because the search finds only fields that exist by
    // now. A field added later would miss the select-on-focus in eventFilter.
    for (QLineEdit* felt : findChildren<QLineEdit*>())
        felt->installEventFilter(this);

    setFixedSize(platform::TwipsRect(0, 0, kEndreBredde, kEndreHoyde).size());
    // rect() has its final size only after setFixedSize.
    bakgrunn_->setGeometry(rect());
    // Puts the background behind its sibling widgets, so it cannot cover the panels and heads.
    bakgrunn_->lower();
}

void frmEndre::LagTopp()
{
    shbTopp_ = new QWidget(this);
    shbTopp_->setObjectName(QStringLiteral("picTopp"));
    shbTopp_->setGeometry(platform::TwipsRect(0, 0, kEndreBredde, kToppHoyde));
    // Without this, Qt does not paint a child widget's own Window colour, and the white set below
    // would not show.
    shbTopp_->setAutoFillBackground(true);
    QPalette hvit = shbTopp_->palette();
    hvit.setColor(QPalette::Window, Qt::white);
    shbTopp_->setPalette(hvit);
    auto* logo = new QLabel(shbTopp_);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setGeometry(8, 8, 48, 48);
    logo->setPixmap(platform::ShippedPixmap(Tilstand().ResMappe + QStringLiteral("Endre.png")));
    QLabel* tittel = LagEtikett(shbTopp_, QStringLiteral("lblTittel"),
                                QStringLiteral("Masse-endring av fil og mappenavn."), QRect(66, 8, 400, 18));
    QFont fet = tittel->font();
    fet.setBold(true);
    tittel->setFont(fet);
    LagInfo(shbTopp_, QStringLiteral("lblInfo"),
            QStringLiteral("Her kan man endre filnavn på mange filer samtidig. Velg den mappefanen for "
                           "endringsmetode som passer best."),
            QRect(66, 28, 400, 34));
}

// The eight heads share the panel's width in proportion to their captions, so that each
// caption is read whole.
void frmEndre::LagFaner()
{
    const QRect rad = platform::TwipsRect(kVenstre, kFaneTopp, kBoksBredde, kFaneHoyde);
    for (int i = 0; i < 8; ++i) {
        // Each head is first given the whole row; its final place can be worked out only when all
        // eight captions have been measured.
        zqCheckBox* fane = LagValg(this, QStringLiteral("chkFane(%1)").arg(i),
                                   QString::fromUtf16(kFaner[i].caption), QStringLiteral("Fane"), rad);
        fane->setzqToolTip(QString::fromUtf16(kFaner[i].tips));
        fane->setStyle(zqCheckBox::StyleTabHorizontal);
        fane->setAlign(1);
        connect(fane, &zqCheckBox::Click, this, [this, i] { chkFane_Click(i); });
        chkFane_[size_t(i)] = fane;
    }
    std::array<int, 8> behov{};
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        const zqCheckBox* fane = chkFane_[size_t(i)];
        // A caption 40 pixels wide needs 40 + 2 * 6 = 52.
        behov[size_t(i)] = fane->fontMetrics().horizontalAdvance(fane->Caption()) + 2 * kFaneMarg;
        sum += behov[size_t(i)];
    }
    int venstre = rad.left();
    for (int i = 0; i < 8; ++i) {
        // With a row 466 pixels wide and a sum of 400, a need of 52 gives 52 * 466 / 400 = 60
        // pixels, rounded down. The last head runs to the edge of the row and takes up what the
        // rounding left over; the + 1 is there because QRect::right() is the last column inside
        // the rectangle.
        const int hoyre = i == 7 ? rad.right() + 1 : venstre + behov[size_t(i)] * rad.width() / sum;
        chkFane_[size_t(i)]->setGeometry(venstre, rad.top(), hoyre - venstre, rad.height());
        venstre = hoyre;
    }
}

void frmEndre::LagEnkel(QWidget* side)
{
    imgIkon_ = new QLabel(side);
    imgIkon_->setObjectName(QStringLiteral("imgIkon"));
    imgIkon_->setGeometry(platform::TwipsRect(150, 150, 480, 480));
    lblFilnavn_ = LagEtikett(side, QStringLiteral("lblFilnavn"), QStringLiteral("Filnavn"),
                             platform::TwipsRect(780, 270, 6000, 285));
    // Labels collected in etiketter_ are handed to DialogTema by Tema. A label left out of the
    // list does not get the theme's colours that way.
    etiketter_ << lblFilnavn_
               << LagEtikett(side, QStringLiteral("lblTil"), QStringLiteral("Endres &til."),
                             platform::TwipsRect(150, 840, 2000, 255));
    txtNyttNavn_ = LagFelt(side, QStringLiteral("txtNyttNavn"), platform::TwipsRect(150, 1110, 5100, 315));
    txtNyttNavn_->setMaxLength(251);
    // last() is the "Endres &til." label only as long as nothing is appended in between. The buddy
    // makes the label's access key lead to the field.
    etiketter_.last()->setBuddy(txtNyttNavn_);
}

void frmEndre::LagInnsett(QWidget* side)
{
    QLabel* tekst = LagEtikett(side, QStringLiteral("lblTekst"), QStringLiteral("Te&kst."),
                               platform::TwipsRect(150, 120, 2000, 255));
    txtInnsett_ = LagFelt(side, QStringLiteral("txtInnsett"), platform::TwipsRect(150, 390, 5100, 315));
    txtInnsett_->setMaxLength(100);
    tekst->setBuddy(txtInnsett_);
    etiketter_ << tekst
               << LagEtikett(side, QStringLiteral("lblSettInn"), QStringLiteral("Sett inn."),
                             platform::TwipsRect(150, 810, 2000, 255));
    const char16_t* captions[2] = {u"F&oran filnavn", u"Etter &filnavn"};
    const char16_t* tips[2] = {u"Navnet i boksen over blir satt foran filnavnet.",
                               u"Navnet i boksen over blir satt etter filnavnet."};
    for (int i = 0; i < 2; ++i) {
        zqCheckBox* valg =
            LagValg(side, QStringLiteral("optInnsett(%1)").arg(i), QString::fromUtf16(captions[i]),
                    QStringLiteral("Innsett"), platform::TwipsRect(150 + i * 1800, 1080, 1700, 285));
        valg->setzqToolTip(QString::fromUtf16(tips[i]));
        // Choosing a side redraws the example and sends the user back to the text, so typing can
        // go on at once.
        connect(valg, &zqCheckBox::Click, this, [this] {
            VisInnsettEks();
            txtInnsett_->setFocus();
        });
        optInnsett_[size_t(i)] = valg;
    }
    chkMellomrom_ = LagValg(side, QStringLiteral("chkMellomrom"), QStringLiteral("Mellomrom"), {},
                            platform::TwipsRect(3900, 1080, 1500, 285));
    chkMellomrom_->setzqToolTip(QStringLiteral("Legg til et mellomrom mellom filnavn og tekst."));
    connect(chkMellomrom_, &zqCheckBox::Click, this, &frmEndre::VisInnsettEks);
    lblInnsettEks_ =
        LagEtikett(side, QStringLiteral("lblInnsettEks"), {}, platform::TwipsRect(150, 1440, 6600, 285));
    etiketter_ << lblInnsettEks_;
    // Connected before Form_Load fills in the kept text, so the example follows that text too.
    connect(txtInnsett_, &QLineEdit::textChanged, this, &frmEndre::VisInnsettEks);
}

void frmEndre::LagSerie(QWidget* side)
{
    QLabel* navn = LagEtikett(side, QStringLiteral("lblSerieNavn"), QStringLiteral("Serie&navn."),
                              platform::TwipsRect(150, 120, 2000, 255));
    txtSerieNavn_ = LagFelt(side, QStringLiteral("txtSerieNavn"), platform::TwipsRect(150, 390, 5100, 315));
    txtSerieNavn_->setMaxLength(100);
    navn->setBuddy(txtSerieNavn_);
    // VisSifferEks uses updNr_ and lblSifferEks_, which are made further down, so the series name
    // must not be given a text inside this builder before they exist.
    connect(txtSerieNavn_, &QLineEdit::textChanged, this, &frmEndre::VisSifferEks);
    etiketter_ << navn
               << LagEtikett(side, QStringLiteral("lblStart"), QStringLiteral("Start l&øpenummer på nr."),
                             platform::TwipsRect(150, 840, 2500, 255));
    txtNummer_ = new zqTimePicker(side);
    txtNummer_->setObjectName(QStringLiteral("txtNummer"));
    txtNummer_->setTimeDate(zqTimePicker::ModeNumber);
    txtNummer_->setMaxLength(4);
    txtNummer_->setMin(QStringLiteral("0"));
    txtNummer_->setMax(QStringLiteral("9999"));
    // Set before Change is connected, because txtNummer_Change writes to updNr_, which has not
    // been created yet.
    txtNummer_->setValue(QStringLiteral("1"));
    txtNummer_->setGeometry(platform::TwipsRect(2700, 810, 720, 315));
    // The number field is a compound control, so the label's buddy is the inner field that takes
    // the typing.
    etiketter_.last()->setBuddy(txtNummer_->txtData(0));
    connect(txtNummer_, &zqTimePicker::Change, this, &frmEndre::txtNummer_Change);
    updNr_ = new zqUpDown(side);
    updNr_->setObjectName(QStringLiteral("updNr"));
    updNr_->setMin(0);
    // Same range as the number field, 0 to 9999, since the two copy their values to each other.
    updNr_->setMax(9999);
    updNr_->setRepeat(true);
    updNr_->setValue(1);
    updNr_->setGeometry(platform::TwipsRect(3435, 810, 255, 315));
    connect(updNr_, &zqUpDown::Change, this, &frmEndre::updNr_Change);
    etiketter_ << LagEtikett(side, QStringLiteral("lblSiffer"), QStringLiteral("Ant. siffer i løpenummer."),
                             platform::TwipsRect(150, 1230, 2500, 255));
    for (int i = 0; i < 4; ++i) {
        zqCheckBox* valg =
            LagValg(side, QStringLiteral("optSiffer(%1)").arg(i), QString::number(i + 1),
                    QStringLiteral("Siffer"), platform::TwipsRect(2700 + i * 600, 1215, 540, 285));
        // Button i stands for i + 1 digits, so the first button means one digit and the fourth
        // means four.
        connect(valg, &zqCheckBox::Click, this, [this, i] {
            VelgSiffer(i + 1);
            txtSerieNavn_->setFocus();
        });
        optSiffer_[size_t(i)] = valg;
    }
    lblSifferEks_ =
        LagEtikett(side, QStringLiteral("lblSifferEks"), {}, platform::TwipsRect(150, 1530, 6600, 285));
    etiketter_ << lblSifferEks_;
}

// The tab for this panel is shut off by VelgStartfane when a folder is among the marked rows.
void frmEndre::LagFilendelse(QWidget* side)
{
    etiketter_ << LagInfo(
        side, QStringLiteral("lblFilendelseInfo"),
        QStringLiteral("Endre filendelsen på alle merkede filer til det du skriver i boksen "
                       "under. NB; er feltet tomt blir filendelsen fjernet."),
        platform::TwipsRect(150, 120, 6600, 510));
    QLabel* ny = LagEtikett(side, QStringLiteral("lblNyFilendelse"), QStringLiteral("&Ny filendelse."),
                            platform::TwipsRect(150, 810, 2000, 255));
    txtFiltype_ = LagFelt(side, QStringLiteral("txtFiltype"), platform::TwipsRect(150, 1080, 2000, 315));
    txtFiltype_->setMaxLength(25);
    ny->setBuddy(txtFiltype_);
    etiketter_ << ny;
}

void frmEndre::LagErstatt(QWidget* side)
{
    etiketter_ << LagInfo(
        side, QStringLiteral("lblErstattInfo"),
        QStringLiteral("Finn en tekst i filnavnet og erstatt den med annen tekst på alle valgte "
                       "filer. NB; søket skiller mellom STORE og små bokstaver."),
        platform::TwipsRect(150, 120, 6600, 510));
    QLabel* finn = LagEtikett(side, QStringLiteral("lblFinn"), QStringLiteral("&Finn."),
                              platform::TwipsRect(150, 780, 1500, 255));
    // Of the two fields, this is the one tmrFokus_Timer goes to when the tab opens.
    txtFinn_ = LagFelt(side, QStringLiteral("txtFinn"), platform::TwipsRect(1800, 750, 4500, 315));
    txtFinn_->setMaxLength(251);
    finn->setBuddy(txtFinn_);
    QLabel* erstatt = LagEtikett(side, QStringLiteral("lblErstatt"), QStringLiteral("&Erstatt med."),
                                 platform::TwipsRect(150, 1200, 1500, 255));
    txtErstatt_ = LagFelt(side, QStringLiteral("txtErstatt"), platform::TwipsRect(1800, 1170, 4500, 315));
    txtErstatt_->setMaxLength(251);
    erstatt->setBuddy(txtErstatt_);
    etiketter_ << finn << erstatt;
}

void frmEndre::LagCase(QWidget* side)
{
    etiketter_ << LagInfo(
                      side, QStringLiteral("lblCaseInfo"),
                      QStringLiteral("Her kan du endre filnavnet og/eller filendelsen til STORE eller små "
                                     "bokstaver, eller bare stor forbokstav på filnavnet."),
                      platform::TwipsRect(150, 120, 6600, 510))
               << LagEtikett(side, QStringLiteral("lblNavnCase"), QStringLiteral("&Filnavn."),
                             platform::TwipsRect(150, 810, 1200, 255))
               << LagEtikett(side, QStringLiteral("lblEndelseCase"), QStringLiteral("Filendelse."),
                             platform::TwipsRect(150, 1230, 1200, 255));
    // Both rows draw on these captions, the extension's on the first three only. Valg passes the
    // index on as the choice, so the order carries meaning beyond the display.
    const char16_t* navn[4] = {u"Uendret", u"STORE", u"små", u"Stor forb."};
    for (int i = 0; i < 4; ++i)
        optNavn_[size_t(i)] =
            LagValg(side, QStringLiteral("optNavn(%1)").arg(i), QString::fromUtf16(navn[i]),
                    QStringLiteral("NavnCase"), platform::TwipsRect(1500 + i * 1300, 795, 1250, 285));
    for (int i = 0; i < 3; ++i)
        optEndelse_[size_t(i)] =
            LagValg(side, QStringLiteral("optEndelse(%1)").arg(i), QString::fromUtf16(navn[i]),
                    QStringLiteral("EndelseCase"), platform::TwipsRect(1500 + i * 1300, 1215, 1250, 285));
}

void frmEndre::LagFjern(QWidget* side)
{
    etiketter_ << LagInfo(
                      side, QStringLiteral("lblFjernInfo"),
                      QStringLiteral("Her kan du fjerne et ønsket antall tegn fra filnavnet. Velg retning, "
                                     "startpunkt og antall tegn du vil fjerne."),
                      platform::TwipsRect(150, 120, 6600, 510))
               << LagEtikett(side, QStringLiteral("lblRetning"), QStringLiteral("Retning."),
                             platform::TwipsRect(150, 750, 1500, 255));
    const char16_t* retning[2] = {u"Fra begynnelsen", u"Fra slutten"};
    for (int i = 0; i < 2; ++i)
        optRetning_[size_t(i)] =
            LagValg(side, QStringLiteral("optRetning(%1)").arg(i), QString::fromUtf16(retning[i]),
                    QStringLiteral("Retning"), platform::TwipsRect(1800 + i * 2000, 735, 1900, 285));
    QLabel* start = LagEtikett(side, QStringLiteral("lblStartpunkt"), QStringLiteral("Startpunkt."),
                               platform::TwipsRect(150, 1140, 1600, 255));
    QLabel* antall = LagEtikett(side, QStringLiteral("lblAntallTegn"), QStringLiteral("Fjern antall tegn."),
                                platform::TwipsRect(150, 1500, 1600, 255));
    txtStartpunkt_ =
        LagFelt(side, QStringLiteral("txtStartpunkt"), platform::TwipsRect(1800, 1110, 600, 315));
    txtAntallTegn_ =
        LagFelt(side, QStringLiteral("txtAntallTegn"), platform::TwipsRect(1800, 1470, 600, 315));
    // Both fields hold a count from 1 to 999: three characters at most, and Minst1 corrects each
    // change. The starting "1" is set before the connection is made and needs no correction.
    for (QLineEdit* felt : {txtStartpunkt_, txtAntallTegn_}) {
        felt->setMaxLength(3);
        felt->setText(QStringLiteral("1"));
        connect(felt, &QLineEdit::textChanged, this, [felt] { Minst1(felt); });
    }
    etiketter_ << start << antall;
}

void frmEndre::LagExif(QWidget* side)
{
    etiketter_ << LagInfo(
        side, QStringLiteral("lblExifInfo"),
        QStringLiteral("Eksponeringstidspunktet som ofte finnes i EXIF informasjonen i digitale "
                       "JPG-bilder blir hentet ut fra bildefilen og brukt som filnavn. Bilder "
                       "uten denne informasjonen forblir urørt."),
        platform::TwipsRect(150, 120, 6600, 765));
    // The example is kept out of etiketter_ and disabled, so it is drawn greyed beside the themed
    // explanation.
    QLabel* eksempel = LagEtikett(side, QStringLiteral("lblExifEks"),
                                  QStringLiteral("Eks.  Img_1901.jpg   kan bli til   20040709_163902.jpg"),
                                  platform::TwipsRect(150, 1080, 6600, 285));
    eksempel->setEnabled(false);
}

// Gives the theme to controls that already exist, and also sets the mode that turns the boxes from
// LagValg into options or a check box. Form_Load therefore calls it before setting any of their
// values.
void frmEndre::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    mailvindu::DialogTema(bakgrunn_, {cmdOk_, cmdLukk_, cmdHjelp_}, etiketter_);
    for (zqShadeBox* boks : shbBoks_) {
        boks->setShadow(p.TemaBoxShadow);
        boks->setBorder(true);
        boks->setBorderColor(p.TemaBorderColor);
        boks->setColorA(p.TemaBoxColorA);
        boks->setColorB(p.TemaBoxColorB);
        // Every panel is enabled here; chkFane_Click later decides which of them take input.
        boks->setEnabled(true);
    }
    for (zqCheckBox* fane : chkFane_) {
        fane->setTabBorderColor(p.TemaTabBorderColor);
        fane->setTabSelectedColor(p.TemaTabSelectedColor);
        fane->setForeColor(p.TemaTextColor);
    }
    // Gathers the options of all the panels so they get the same style and mode in one loop. The
    // tab heads and chkMellomrom_ are left out, as they are styled separately.
    QList<zqCheckBox*> valg{optInnsett_[0], optInnsett_[1]};
    valg << QList<zqCheckBox*>(optSiffer_.begin(), optSiffer_.end())
         << QList<zqCheckBox*>(optNavn_.begin(), optNavn_.end())
         << QList<zqCheckBox*>(optEndelse_.begin(), optEndelse_.end()) << optRetning_[0] << optRetning_[1];
    for (zqCheckBox* knapp : valg) {
        knapp->setStyle(p.TemaOptionStyle);
        knapp->setMode(zqCheckBox::ModeOption);
        knapp->setForeColor(p.TemaTextColor);
    }
    chkMellomrom_->setStyle(p.TemaCheckBoxStyle);
    chkMellomrom_->setMode(zqCheckBox::ModeCheck);
    chkMellomrom_->setForeColor(p.TemaTextColor);
    updNr_->setStyle(p.TemaUpDownStyle);
    txtNummer_->setBorderColor(p.TemaBorderColor);
}

// ---- Loading ----------------------------------------------------------------------------

void frmEndre::Form_Load()
{
    try {
        // First, so the boxes have their modes before they get values.
        Tema();
        chkMellomrom_->setValue(LesBool(innstilling::MellomromOn));
        optInnsett_[0]->setValue(true);
        optNavn_[0]->setValue(true);
        optEndelse_[0]->setValue(true);
        optRetning_[0]->setValue(true);

        zqFileList* liste = hoved_.AktivListe();
        // No active list counts as nothing marked, which leads to the single rename below.
        const qint32 merket = liste != nullptr ? liste->GetSelectedCount() : 0;
        bool mappeMerket = false;
        // Rows are counted from 1. The null test in the condition skips the loop when there is no
        // list, and the search ends at the first marked folder, since one is enough.
        for (qint32 i = 1; liste != nullptr && i <= liste->GetCount() && !mappeMerket; ++i)
            mappeMerket = liste->IsSelected(i) && ErMappe(liste->GetItem(0, i, true));
        if (merket > 1) {
            VelgStartfane(mappeMerket);
        } else {
            // With one marked row or none, only the single rename can be chosen.
            for (int i = 1; i < 8; ++i)
                chkFane_[size_t(i)]->setEnabled(false);
            chkFane_[0]->setValue(true);
            // The handler is called directly so that the panel is set up without relying on
            // setValue to raise Click.
            chkFane_Click(ModusEnkel);
        }
        // Enough digits for the last number when the series starts at 1: 9 rows give 1, 10 give 2,
        // 150 give 3, and from 1000 on it is 4, the widest choice there is.
        VelgSiffer(merket < 10 ? 1 : merket < 100 ? 2 : merket < 1000 ? 3 : 4);
        VisInnsettEks();
        VisForsteMerkede();

        // A reference to the program-wide texts, not a copy. done() writes the fields back in the
        // same order, which is how they survive from one opening of the window to the next.
        const QString(&tekster)[5] = Tilstand().EndreTekster;
        txtInnsett_->setText(tekster[TekstInnsett]);
        txtSerieNavn_->setText(tekster[TekstSerie]);
        txtFiltype_->setText(tekster[TekstFiltype]);
        txtFinn_->setText(tekster[TekstFinn]);
        txtErstatt_->setText(tekster[TekstErstatt]);
        SetCueBanner(txtNyttNavn_, QStringLiteral("Nytt filnavn"));
        SetCueBanner(txtInnsett_, QStringLiteral("Tekst som skal settes inn i filnavnet"));
        SetCueBanner(txtSerieNavn_, QStringLiteral("Skriv navnet på filserien"));
        SetCueBanner(txtFinn_, QStringLiteral("Søketekst"));
        SetCueBanner(txtErstatt_, QStringLiteral("Erstatningstekst"));
        // The constructor is still running, so the focus is left to the timer, which fires from
        // the event loop.
        tmrFokus_->start();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kEndreModul, QStringLiteral("Form_Load"), feil);
    }
}

// Several marked rows: the batch tabs, without the extension's where a folder is marked.
void frmEndre::VelgStartfane(bool mappeMerket)
{
    chkFane_[ModusEnkel]->setEnabled(false);
    for (int i : {ModusInnsett, ModusSerie, ModusErstatt, ModusCase, ModusFjern})
        chkFane_[size_t(i)]->setEnabled(true);
    chkFane_[ModusFilendelse]->setEnabled(!mappeMerket);
    chkFane_[ModusExif]->setEnabled(!mappeMerket);
    // A disabled extension option is also passed over by Valg, so a choice of case for the
    // extension cannot reach a folder's name.
    for (zqCheckBox* valg : optEndelse_)
        valg->setEnabled(!mappeMerket);

    int modus = int(LesTall(innstilling::SistBrukt));
    // The Exif tab is not reopened, and the extension tab only when no folder is marked; both give
    // way to the series tab.
    if (modus == ModusExif || (modus == ModusFilendelse && mappeMerket))
        modus = ModusSerie;
    // After a single rename the stored mode points to a tab that is disabled for several rows, so
    // the insert tab is taken.
    if (modus == ModusEnkel)
        modus = ModusInnsett;
    if (modus < 0 || modus > 7) {
        // A stored mode that names no tab: the search and replace panel, no tab head marked.
        chkFane_Click(ModusErstatt);
        return;
    }
    // Past the range test above, the number is a valid index into chkFane_.
    chkFane_[size_t(modus)]->setValue(true);
    chkFane_Click(modus);
}

// The first marked row's name and icon in the single rename.
void frmEndre::VisForsteMerkede()
{
    zqFileList* liste = hoved_.AktivListe();
    // Without a list, or without a marked row, the label keeps its caption from LagEnkel and the
    // name box stays empty.
    if (liste == nullptr)
        return;
    for (qint32 i = 1; i <= liste->GetCount(); ++i) {
        if (!liste->IsSelected(i))
            continue;
        const QString sti = liste->GetItem(0, i, true);
        lblFilnavn_->setText(FinnFilnavn(sti));
        // The present name is the starting point for the new one, so the user can edit it instead
        // of typing it all.
        txtNyttNavn_->setText(FinnFilnavn(sti));
        imgIkon_->setPixmap(platform::ShellIcon(sti).pixmap(32, 32));
        return;
    }
}

// ---- Tabs, focus and examples -----------------------------------------------------------

void frmEndre::chkFane_Click(int index)
{
    // Set first, because the focus timer, "&Ok" and done() all go by modus_.
    modus_ = index;
    for (int i = 0; i < 7; ++i)
        shbBoks_[size_t(i)]->setEnabled(false);
    zqShadeBox* boks = shbBoks_[size_t(index)];
    boks->setEnabled(true);
    // In the single rename the button starts disabled, as the box still holds the old name.
    // eventFilter enables it when a key is released there.
    cmdOk_->setEnabled(index != ModusEnkel);
    cmdOk_->setParent(boks);
    cmdOk_->setGeometry(platform::TwipsRect(kBoksBredde - 1500, kBoksHoyde - 555, 1350, 405));
    // QWidget::setParent hides the widget it moves, so the button must be shown again each time.
    cmdOk_->show();
    boks->raise();
    chkFane_[size_t(index)]->raise();
    tmrFokus_->start();
}

void frmEndre::tmrFokus_Timer()
{
    tmrFokus_->stop();
    // One entry per mode. Ingen marks the case and Exif tabs, which have no text field; Felt gives
    // null for it and the focus stays where it is.
    const EndreFelt felt[8] = {EndreFelt::NyttNavn,   EndreFelt::Innsett, EndreFelt::SerieNavn,
                               EndreFelt::Filtype,    EndreFelt::Finn,    EndreFelt::Ingen,
                               EndreFelt::Startpunkt, EndreFelt::Ingen};
    if (QLineEdit* boks = Felt(felt[modus_]))
        boks->setFocus();
}

void frmEndre::VisInnsettEks()
{
    // With the text "Ferie" and the blank switched on, the label reads "Eks.: Ferie Filnavn.txt"
    // or "Eks.: Filnavn Ferie.txt". The text goes in ahead of the extension, not after it.
    const QString skille = chkMellomrom_->Value() ? QStringLiteral(" ") : QString();
    const QString tekst = txtInnsett_->text();
    lblInnsettEks_->setText(optInnsett_[0]->Value()
                                ? QStringLiteral("Eks.: ") + tekst + skille + QStringLiteral("Filnavn.txt")
                                : QStringLiteral("Eks.: Filnavn") + skille + tekst + QStringLiteral(".txt"));
}

void frmEndre::VisSifferEks()
{
    // The number is made by EndreFilnavn, the class that cmdOk_Click runs, so the digits need no
    // second formatting routine here.
    lblSifferEks_->setText(QStringLiteral("Eks.: ") + txtSerieNavn_->text() +
                           EndreFilnavn::Lopenummer(int(updNr_->Value()), siffer_));
}

// siffer must lie between 1 and 4, since it picks a button by siffer - 1. The member is set before
// the example is drawn, which reads it.
void frmEndre::VelgSiffer(int siffer)
{
    siffer_ = siffer;
    optSiffer_[size_t(siffer - 1)]->setValue(true);
    VisSifferEks();
}

// The number field and the spin buttons mirror each other.
void frmEndre::txtNummer_Change()
{
    // A change that comes from the mirroring itself is ignored. Without speiler_, the two controls
    // could keep setting each other.
    if (speiler_)
        return;
    speiler_ = true;
    // Tall turns an emptied field into 0, so the spin button has a value while the user is typing.
    updNr_->setValue(double(Tall(txtNummer_->Value())));
    speiler_ = false;
    VisSifferEks();
}

void frmEndre::updNr_Change()
{
    if (speiler_)
        return;
    speiler_ = true;
    txtNummer_->setValue(QString::number(qint64(updNr_->Value())));
    speiler_ = false;
    // Only the handler that started the change gets this far, by which time both controls agree.
    VisSifferEks();
}

void frmEndre::Minst1(QLineEdit* felt)
{
    // An empty field gives "0" and becomes "1", "-5" becomes "1" and "007" becomes "7". Comparing
    // as text works because a number written without leading zeros is at least "1" whenever it is
    // positive, while "0" and the minus sign sort before it.
    QString tekst = QString::number(Tall(felt->text()));
    if (tekst.compare(QStringLiteral("1")) < 0)
        tekst = QStringLiteral("1");
    // setText raises textChanged and brings the field back here. The second time the text is
    // already in its final form, so the chain ends.
    if (tekst != felt->text())
        felt->setText(tekst);
}

bool frmEndre::eventFilter(QObject* objekt, QEvent* hendelse)
{
    // In the single rename, "&Ok" waits until a key has been released in the name box.
    if (objekt == txtNyttNavn_ && hendelse->type() == QEvent::KeyRelease)
        cmdOk_->setEnabled(true);
    // The selection waits for the next turn of the event loop, because a mouse click that gives
    // the focus goes on to place the cursor and would undo it. With the field as context, the call
    // is dropped if the field is gone by then.
    if (hendelse->type() == QEvent::FocusIn)
        if (auto* felt = qobject_cast<QLineEdit*>(objekt))
            QTimer::singleShot(0, felt, &QLineEdit::selectAll);
    return QDialog::eventFilter(objekt, hendelse);
}

// ---- Running and closing ----------------------------------------------------------------

EndreValg frmEndre::Valg() const
{
    // Takes a copy of the values on all the panels, whatever the mode; the mode is given to Kjor
    // separately.
    EndreValg v;
    v.NyttNavn = txtNyttNavn_->text();
    v.Innsett = txtInnsett_->text();
    v.Foran = optInnsett_[0]->Value();
    v.Mellomrom = chkMellomrom_->Value();
    v.SerieNavn = txtSerieNavn_->text();
    v.Start = int(updNr_->Value());
    v.Siffer = siffer_;
    v.Filtype = txtFiltype_->text();
    v.Finn = txtFinn_->text();
    v.Erstatt = txtErstatt_->text();
    // The number of the chosen box is the value itself. If none is chosen, the default in
    // EndreValg stands.
    for (int i = 0; i < 4; ++i)
        if (optNavn_[size_t(i)]->Value())
            v.NavnCase = i;
    // The options are disabled when a folder is marked, and then EndelseCase keeps its default
    // even though a box is still chosen.
    for (int i = 0; i < 3; ++i)
        if (optEndelse_[size_t(i)]->Value() && optEndelse_[size_t(i)]->isEnabled())
            v.EndelseCase = i;
    v.FraBegynnelsen = optRetning_[0]->Value();
    // Minst1 has kept both fields at whole numbers from 1 up, so the conversion has digits to
    // read.
    v.Startpunkt = txtStartpunkt_->text().toInt();
    v.AntallTegn = txtAntallTegn_->text().toInt();
    return v;
}

// Turns a field's tag into its box, for the focus timer and for the outcome of a run. The result
// may be null, and both callers test for it.
QLineEdit* frmEndre::Felt(EndreFelt felt) const
{
    switch (felt) {
    case EndreFelt::NyttNavn:
        return txtNyttNavn_;
    case EndreFelt::Innsett:
        return txtInnsett_;
    case EndreFelt::SerieNavn:
        return txtSerieNavn_;
    case EndreFelt::Filtype:
        return txtFiltype_;
    case EndreFelt::Finn:
        return txtFinn_;
    case EndreFelt::Erstatt:
        return txtErstatt_;
    case EndreFelt::Startpunkt:
        return txtStartpunkt_;
    default:
        return nullptr;
    }
}

void frmEndre::cmdOk_Click()
{
    zqFileList* liste = hoved_.AktivListe();
    if (liste == nullptr)
        return;
    if (modus_ == ModusSerie) {
        // The series name loses its leading blanks in its box too.
        const QString navn = txtSerieNavn_->text();
        // "  Ferie" stops at i = 2 and becomes "Ferie", while a name of blanks only becomes empty.
        // This is done before Valg reads the box, so the run gets the shortened name. Trailing
        // blanks stay.
        qsizetype i = 0;
        while (i < navn.size() && navn.at(i) == u' ')
            ++i;
        if (i > 0)
            txtSerieNavn_->setText(navn.mid(i));
    }
    // "class": the program module's routine of the same name hides the type wherever both are seen.
    class EndreFilnavn endre(*liste, this);
    // Runs on the choices as they stand at this moment. The outcome tells whether to close; if
    // not, the window stays open with its choices intact and the focus goes to the field the
    // outcome names.
    const EndreUtfall utfall = endre.Kjor(modus_, Valg());
    if (utfall.lukk) {
        accept();
        return;
    }
    if (QLineEdit* boks = Felt(utfall.fokus))
        boks->setFocus();
}

void frmEndre::cmdHjelp_Click()
{
    // Reached from both the help button and F1.
    VisHjelp(hoved_, this, Tilstand().HlpMappe + QStringLiteral("Endre filnavn.rtf"), true, {}, false);
}

// accept() and reject() both pass through here, so this is the one place where state is saved. It
// is read from the controls before QDialog::done ends the dialog.
void frmEndre::done(int resultat)
{
    // Read back by VelgStartfane the next time several rows are marked.
    Lagre(innstilling::SistBrukt, qint64(modus_));
    LagreBool(innstilling::MellomromOn, chkMellomrom_->Value());
    // A reference that can be written through, so the assignments below change the shared texts
    // and not a local copy. The indexes must match those in Form_Load.
    QString(&tekster)[5] = Tilstand().EndreTekster;
    tekster[TekstInnsett] = txtInnsett_->text();
    tekster[TekstSerie] = txtSerieNavn_->text();
    tekster[TekstFiltype] = txtFiltype_->text();
    tekster[TekstFinn] = txtFinn_->text();
    tekster[TekstErstatt] = txtErstatt_->text();
    hoved_.KnappeStyring();
    QDialog::done(resultat);
}

} // namespace brisna
