/*
 * Shows the modal About box with the version, the program's date, the installation date, the maker
 * and links to web and mail. The constructor fixes the size, builds the controls from positions in
 * twips, and then fills them in Form_Load, which also stores the installation date if none is
 * stored yet. The link handlers use the captions of their own buttons as addresses, so the text
 * shown and the target are the same string. Errors while loading or opening a link are logged, and
 * the dialog stays open.
 */
#include "brisna/main/frmOm.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"

#include "controls/GdiPaint.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"

#include "platform/system/Desktop.h"
#include "platform/text/Format.h"
#include "platform/text/Maker.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QUrl>

namespace brisna {

namespace {

const QString kOmModul = QStringLiteral("frmOm");

// Most texts use the default size; the maker's name and the legal note ask for 9.75.
QFont OmTahoma(double punkt = 8.25)
{
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(punkt);
    return skrift;
}

// Changes one role in a copy of the control's palette, so its other colours stay. The colour is in
// OLE order, blue-green-red: 0xF7CAB3 means red B3, green CA and blue F7, a light blue.
void Farger(QWidget* kontroll, QPalette::ColorRole rolle, zqKontrollerFelles::OleColor farge)
{
    QPalette palett = kontroll->palette();
    palett.setColor(rolle, zqKontrollerFelles::OleToQColor(farge));
    kontroll->setPalette(palett);
}

// The QRect only carries four numbers in twips; TwipsRect turns them into pixels. The parent owns
// the label, so callers need not delete it.
QLabel* Etikett(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& twips)
{
    auto* etikett = new QLabel(tekst, forelder);
    etikett->setObjectName(navn);
    etikett->setGeometry(platform::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    etikett->setFont(OmTahoma());
    return etikett;
}

// A link: underlined blue text on white, left-aligned, with the hand pointer.
zqTButton* Lenke(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& twips)
{
    // In OLE order 0xFF0000 is pure blue. The caption given here is also what the click handlers
    // later read as the address.
    auto* lenke = new zqTButton(forelder);
    lenke->setObjectName(navn);
    lenke->setStyle(0);
    lenke->setCaption(tekst);
    lenke->setBackColor(0xFFFFFF);
    lenke->setForeColor(0xFF0000);
    lenke->setAlign(0);
    QFont skrift = OmTahoma();
    skrift.setUnderline(true);
    lenke->setFont(skrift);
    lenke->setCursor(Qt::PointingHandCursor);
    lenke->setGeometry(platform::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return lenke;
}

} // namespace

Vindusapner OmApner()
{
    Vindusapner apner;
    // Only apne is set. lukk and vindu stay empty, so code that uses this opener must test them
    // before a call.
    apner.apne = [](iHovedvindu& hoved) {
        frmOm vindu(hoved, hoved.Eier());
        platform::DialogService::current().exec(vindu, vindu.windowTitle(), QString());
    };
    return apner;
}

QString OmVersjonTekst(int major, int minor, int revisjon)
{
    // Minor is padded to two digits and revision to four: 3, 5 and 42 give "Versjon:   3.05.0042".
    // Longer numbers are not cut.
    return QStringLiteral("Versjon:   %1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revisjon, 4, 10, QLatin1Char('0'));
}

frmOm::frmOm(iHovedvindu& hoved, QWidget* eier)
    : QDialog(eier, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint),
      hoved_(hoved)
{
    setObjectName(kOmModul);
    setWindowTitle(QStringLiteral("Om ") + ProgramTittel);
    setFont(OmTahoma());
    // At 15 twips to the pixel the dialog is 363 x 278 pixels. It cannot be resized, so the
    // controls need no layout code after they are placed.
    setFixedSize(platform::TwipsRect(0, 0, 5445, 4170).size());
    Farger(this, QPalette::Window, 0xF7CAB3);
    // Form_Load writes into the controls and themes them, so they must be made first.
    LagKontroller();
    Form_Load();
}

void frmOm::LagKontroller()
{
    shfForm_ = new zqShadeForm(this);
    // The name band fills the window's top down to the strip under it; the name keeps its
    // place a little above the band's middle through the bottom margin.
    QLabel* lblLogo = Etikett(this, QStringLiteral("lblLogo"), ProgramTittel + QStringLiteral("   "),
                              QRect(0, 0, 5445, 1035));
    // At 15 twips to the pixel the margin is 4 pixels, which lifts the vertically centred name by
    // 2.
    lblLogo->setContentsMargins(0, 0, 0, platform::TwipsToPixels(60));
    lblLogo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont logo(QStringLiteral("Times New Roman"));
    logo.setPointSize(54);
    lblLogo->setFont(logo);
    // A QLabel does not fill its background by itself, so without this the white set below would
    // not show.
    lblLogo->setAutoFillBackground(true);
    Farger(lblLogo, QPalette::Window, 0xFFFFFF);
    Farger(lblLogo, QPalette::WindowText, 0xC00000);
    // The strip starts at 1035, exactly where the name band ends, and is 30 twips high, or 2
    // pixels at 15 twips each.
    Label1_ = Etikett(this, QStringLiteral("Label1"), {}, QRect(0, 1035, 5445, 30));
    Label1_->setAutoFillBackground(true);
    zqtLogo_ = new zqTButton(this);
    zqtLogo_->setObjectName(QStringLiteral("zqtLogo"));
    zqtLogo_->setStyle(1);
    zqtLogo_->setBackColor(0xFFFFFF);
    // 720 twips are 48 pixels at 15 twips each, the same size that Form_Load asks for when it
    // loads the logo. Made after the name band, the button lies on top of it.
    zqtLogo_->setGeometry(platform::TwipsRect(120, 180, 720, 720));

    lblFirma_ = Etikett(this, QStringLiteral("lblFirma"), Produsentnavn(), QRect(2325, 1170, 3000, 240));
    lblFirma_->setFont(OmTahoma(9.75));
    lblVersjon_ = Etikett(this, QStringLiteral("lblVersjon"), {}, QRect(870, 1575, 1740, 210));
    lblFildato_ = Etikett(this, QStringLiteral("lblFildato"), {}, QRect(870, 1785, 1710, 210));
    // An empty label, 10 pixels square at that scale, that serves as a hidden click target. QLabel
    // has no double-click signal, so the dialog watches it through eventFilter.
    AntStartet_ = Etikett(this, QStringLiteral("AntStartet"), {}, QRect(3015, 1815, 150, 150));
    AntStartet_->installEventFilter(this);
    lblInstallert_ = Etikett(this, QStringLiteral("lblInstallert"), {}, QRect(3165, 1785, 1680, 210));
    lblInstallert_->setToolTip(QStringLiteral("Første gang installert på denne maskin."));
    LagPanel();

    // Left to right: Viktig, Takk til, Systeminfo, Ok.
    const std::array<const char16_t*, 4> tekster = {u"&Viktig", u"&Systeminfo...", u"&Ok", u"&Takk til..."};
    // Matches tekster by index, which is not the order on screen: index 3 stands second from the
    // left. Each button is 1275 wide and 15 twips from the next, as 135 + 1275 + 15 = 1425.
    // cmdKnapp_Click relies on the same indices.
    const std::array<int, 4> venstre = {135, 2715, 4005, 1425};
    for (int i = 0; i < 4; ++i) {
        auto* knapp = new zqCommand(this);
        knapp->setObjectName(QStringLiteral("cmdKnapp(%1)").arg(i));
        knapp->setCaption(QString::fromUtf16(tekster[size_t(i)]));
        knapp->setFont(OmTahoma());
        knapp->setGeometry(platform::TwipsRect(venstre[size_t(i)], 3555, 1275, 480));
        connect(knapp, &zqCommand::Click, this, [this, i] { cmdKnapp_Click(i); });
        cmdKnapp_[size_t(i)] = knapp;
    }
}

void frmOm::LagPanel()
{
    zqShadeBox2_ = new zqShadeBox(this);
    zqShadeBox2_->setObjectName(QStringLiteral("zqShadeBox2"));
    // The labels and links below are children of this box, so their positions count from its
    // corner and not from the dialog's.
    zqShadeBox2_->setGeometry(platform::TwipsRect(135, 2040, 5205, 1245));
    QLabel* navn = Etikett(zqShadeBox2_, QStringLiteral("lblNavn"), Produsentnavn(), QRect(240, 60, 4800, 240));
    navn->setFont(OmTahoma(9.75));
    QLabel* merknad =
        Etikett(zqShadeBox2_, QStringLiteral("lblJuridisk"), JuridiskMerknad(), QRect(240, 315, 4800, 255));
    merknad->setFont(OmTahoma(9.75));
    Etikett(zqShadeBox2_, QStringLiteral("Label3"), QStringLiteral("Nettside:"), QRect(240, 645, 690, 210));
    Etikett(zqShadeBox2_, QStringLiteral("Label2"), QStringLiteral("Epost:"), QRect(240, 900, 690, 210));
    zqbWeb_ = Lenke(zqShadeBox2_, QStringLiteral("zqbWeb"), QString::fromUtf16(platform::HomePage),
                    QRect(930, 600, 3900, 255));
    zqbEpost_ = Lenke(zqShadeBox2_, QStringLiteral("zqbEpost"), QString::fromUtf16(platform::SupportAddress),
                      QRect(930, 855, 3900, 255));
    connect(zqbWeb_, &zqTButton::Click, this, &frmOm::zqbWeb_Click);
    connect(zqbEpost_, &zqTButton::Click, this, &frmOm::zqbEpost_Click);
}

// Loading: theme, icons, the installation date (stored at the first opening), the version,
// the program file's date.
void frmOm::Form_Load()
{
    // A VbError is logged and skips the steps that are left, so labels not yet reached stay empty
    // while the dialog still opens.
    try {
        Tema();
        const QString& res = Tilstand().ResMappe;
        cmdKnapp_[2]->IconFromPNG(res + QStringLiteral("Ok.png"));
        zqtLogo_->IconFromPNG(res + QStringLiteral("BrisnaLogo48.png"), 48);
        QString installert = Les(innstilling::Installeringsdato);
        // Only an empty setting is filled in, so later openings show the stored date. It is kept
        // as formatted text and is not parsed again.
        if (installert.isEmpty()) {
            installert =
                platform::Format(QDateTime(QDate::currentDate(), QTime()), QStringLiteral("dd/mm/yyyy"));
            Lagre(innstilling::Installeringsdato, installert);
        }
        lblInstallert_->setText(QStringLiteral("Installert: ") + installert);
        lblVersjon_->setText(
            OmVersjonTekst(BRISNA_VERSJON_MAJOR, BRISNA_VERSJON_MINOR, BRISNA_VERSJON_REVISJON));
        lblFildato_->setText(QStringLiteral("Dato    : ") + Programdato());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kOmModul, QStringLiteral("Form_Load"), feil);
    }
}

void frmOm::Tema()
{
    // Needs the controls from both LagKontroller and LagPanel. The name band and the link colours
    // are not touched, so they look the same in every theme.
    const FargeTemaPalett& p = FargeTemaPalettet();
    shfForm_->setColorA(p.TemaFormColorA);
    shfForm_->setColorB(p.TemaFormColorB);
    Farger(Label1_, QPalette::Window, p.TemaLabelBackColor);
    for (QLabel* etikett : {lblFirma_, lblVersjon_, lblFildato_, lblInstallert_})
        Farger(etikett, QPalette::WindowText, p.TemaTextColor);
    for (zqCommand* knapp : cmdKnapp_)
        knapp->setStyle(p.TemaCommandStyle);
    zqShadeBox2_->setShadow(p.TemaBoxShadow);
    zqShadeBox2_->setColorA(p.TemaInfoBoxColorA);
    zqShadeBox2_->setColorB(p.TemaInfoBoxColorB);
    zqShadeBox2_->setBorderColor(p.TemaBoxBorderColor);
    zqShadeBox2_->setBorder(true);
    zqShadeBox2_->Refresh();
    zqbEpost_->Refresh();
    zqbWeb_->Refresh();
    shfForm_->Refresh();
}

void frmOm::cmdKnapp_Click(int Index)
{
    const QString& hlp = Tilstand().HlpMappe;
    // The numbers are the indices from LagKontroller: 0 Viktig, 1 Systeminfo, 2 Ok, 3 Takk til.
    // Only Ok closes the dialog, through accept; the others leave it open.
    switch (Index) {
    case 0:
        VisHjelp(hoved_, this, hlp + QStringLiteral("Viktig.rtf"), true, {}, false);
        break;
    case 1:
        Vinduer().Systeminformasjon.apne(hoved_);
        break;
    case 2:
        accept();
        break;
    case 3:
        VisHjelp(hoved_, this, hlp + QStringLiteral("Takk.rtf"), true, {}, false);
        break;
    default:
        break;
    }
}

void frmOm::zqbWeb_Click()
{
    // Read once, so the message shows the same address that was tried.
    const QString adresse = zqbWeb_->Caption();
    try {
        // A false return gives the user a message, while a VbError is only logged.
        if (!platform::Desktop::current().openUrl(QUrl(adresse)))
            platform::MsgBox(QStringLiteral("Fikk ikke åpnet web området.\n") + adresse,
                             platform::vbInformation, {}, this);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kOmModul, QStringLiteral("zqbWeb_Click"), feil);
    }
}

void frmOm::zqbEpost_Click()
{
    try {
        OpenMailTo(zqbEpost_->Caption(), QStringLiteral("Melding fra Brisna bruker"), QString());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kOmModul, QStringLiteral("zqbEpost_Click"), feil);
    }
}

void frmOm::AntStartet_DblClick()
{
    // Writes the count over the maker's name in lblFirma_. The name returns at the next opening,
    // since each showing builds a new dialog.
    lblFirma_->setText(QStringLiteral("Startet %1 ganger.").arg(LesTall(innstilling::AGS)));
}

bool frmOm::eventFilter(QObject* watched, QEvent* event)
{
    // The double-click is handled but not swallowed: the event still goes to the base class, whose
    // answer decides whether the label gets it.
    if (watched == AntStartet_ && event->type() == QEvent::MouseButtonDblClick)
        AntStartet_DblClick();
    return QDialog::eventFilter(watched, event);
}

} // namespace brisna
