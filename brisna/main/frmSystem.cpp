/*
 * Shows a list of system facts with the computer's name above it, and lets the user change the
 * name or print the list. The constructor makes the widgets, then Form_Load reads the name into
 * both PcNavn and the text box and has the list filled. OK compares the box with PcNavn, and only
 * a difference leads to a question and an attempt to rename. Mouse moves over the list are caught
 * by an event filter, which feeds the tooltip.
 */
#include "brisna/main/frmSystem.h"

#include "brisna/core/Bildeutskrift.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/ModalApner.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Systemliste.h"

#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "platform/print/VbPrinter.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>

namespace brisna {

namespace {

const QString kSystemModul = QStringLiteral("frmSystem");
constexpr int SystemBredde = 6915;
constexpr int SystemHoyde = 5325;
// A NetBIOS computer name has at most 15 characters, so the box takes no more.
constexpr int SystemLengsteNavn = 15;

} // namespace

Vindusapner SystemApner()
{
    return ModalApner<frmSystem>([](iHovedvindu& hoved) { return frmSystem(hoved); });
}

frmSystem::frmSystem(iHovedvindu& hoved)
    : Infovindu(
          hoved, kSystemModul, SystemBredde, SystemHoyde, QStringLiteral("Info48.png"),
          QStringLiteral("Systeminformasjon for denne datamaskin."),
          QStringLiteral("Her vises viktig systeminformasjon for denne pc og dens operativsystem. PC'ens "
                         "navn kan også endres her (krever omstart)."),
          QStringLiteral("Systeminformasjon.rtf"))
{
    setWindowTitle(QStringLiteral("Systeminformasjon"));
    // The widgets must exist before Form_Load, which writes into them.
    LagKontroller();
    Form_Load();
}

void frmSystem::LagKontroller()
{
    lblPcNavn1_ = new QLabel(QStringLiteral("NetBIOS-datamaskinnavn:"), this);
    lblPcNavn1_->setObjectName(QStringLiteral("lblPcNavn1"));
    lblPcNavn1_->setGeometry(platform::TwipsRect(120, 1080, 2220, 255));
    txtNyttPcNavn_ = new QLineEdit(this);
    txtNyttPcNavn_->setObjectName(QStringLiteral("txtNyttPcNavn"));
    txtNyttPcNavn_->setMaxLength(SystemLengsteNavn);
    txtNyttPcNavn_->setGeometry(platform::TwipsRect(2400, 1020, 2535, 315));
    // Typing turns on OK; the setText() in Form_Load does not emit textEdited.
    connect(txtNyttPcNavn_, &QLineEdit::textEdited, this, [this] { cmdOk()->setEnabled(true); });
    zqShadeBox2_ = LagBoks(QStringLiteral("zqShadeBox2"), 120, 1455, SystemBredde - 360, 3135);
    lst1_ = new QListWidget(zqShadeBox2_);
    lst1_->setObjectName(QStringLiteral("lst1"));
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(8.25);
    lst1_->setFont(skrift);
    lst1_->setGeometry(zqShadeBox2_->rect().adjusted(0, 0, -4, -4));
    // Without tracking, moves arrive only while a button is held. The filter sits on the viewport
    // because a list view's mouse events go there and not to the list itself.
    lst1_->setMouseTracking(true);
    lst1_->viewport()->installEventFilter(this);
}

void frmSystem::Form_Load()
{
    try {
        TemaFelles({lblPcNavn1_});
        PcNavn = GetPcName();
        txtNyttPcNavn_->setText(PcNavn);
        FyllSystemliste(lst1_);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kSystemModul, QStringLiteral("Form_Load"), feil);
    }
}

void frmSystem::showEvent(QShowEvent* event)
{
    Infovindu::showEvent(event);
    txtNyttPcNavn_->setFocus();
}

bool frmSystem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lst1_->viewport() && event->type() == QEvent::MouseMove) {
        const QPointF punkt = static_cast<QMouseEvent*>(event)->position();
        // ListBoxTooltip is given twips, not pixels: at 96 dpi, 10 pixels become 150.
        ListBoxTooltip(lst1_, float(platform::PixelsToTwips(int(punkt.x()))),
                       float(platform::PixelsToTwips(int(punkt.y()))));
    }
    return Infovindu::eventFilter(watched, event);
}

void frmSystem::cmdOk_Click()
{
    try {
        // Stays empty without a network, and then adds nothing to the question.
        QString advarsel;
        if (IsNetworkPresent())
            advarsel =
                QStringLiteral("OBS. Navneendring kan få negative følger da denne pc'en står i nettverk, "
                               "dette\nnavnet brukes ofte som identifikasjon av pc'er i nettverk.");
        const QString navn = txtNyttPcNavn_->text().trimmed();
        // Blanks around the name are trimmed first, so adding only those closes the window without
        // a question. A change of case alone counts as a new name.
        if (navn != PcNavn) {
            const QString sporsmal =
                QStringLiteral("Er du sikker på at du vil endre pc'ens navn fra\n") + PcNavn +
                QStringLiteral("  til  ") + navn +
                QStringLiteral(".\nDet nye navnet trer uansett ikke i kraft før PC'en er "
                               "startet på nytt.\n\n") +
                advarsel;
            // Cancel is the default button, so Enter alone does not rename. Any answer but OK
            // leaves this window open.
            if (platform::MsgBox(sporsmal,
                                 platform::vbQuestion | platform::vbOKCancel | platform::vbDefaultButton2, {},
                                 this) != platform::vbOK)
                return;
            if (!SettPCNavn(navn)) {
                platform::MsgBox(
                    QStringLiteral("Fikk ikke endret navnet, sjekk navnet for ulovlige tegn og prøv igjen."),
                    platform::vbExclamation, {}, this);
                // The window stays open with the typed name for another try.
                return;
            }
        }
        accept();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kSystemModul, QStringLiteral("cmdOk_Click"), feil);
    }
}

// The list as it stands, under a heading with the computer's name, in the printer's
// current scale.
void frmSystem::cmdUtskrift_Click()
{
    // Fetched outside the try so that the handler can reach it to drop the job.
    platform::VbPrinter& p = platform::Printer();
    try {
        if (!ShowPrinter(this, PD_NOSELECTION | PD_HIDEPRINTTOFILE))
            return;
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(16);
        p.setFontBold(false);
        p.setCurrentX(15);
        p.setCurrentY(15);
        p.Print(QStringLiteral("Systeminformasjon for pc med navn: ") + txtNyttPcNavn_->text());
        p.Print(QString());
        p.setFontSize(10);
        for (int n = 0; n < lst1_->count(); ++n) {
            // Set again for each line, because Print() moves the position.
            p.setCurrentX(15);
            p.Print(lst1_->item(n)->text());
        }
        p.EndDoc();
    } catch (const platform::VbError& feil) {
        // Dropped before anything is shown, so that no half-written job is left while a message
        // waits. Error 482 gets the printer message, and other errors go to FeilRegistrer.
        p.KillDoc();
        if (feil.number() == 482)
            VisSkriverfeil(this);
        else
            FeilRegistrer(kSystemModul, QStringLiteral("cmdUtskrift_Click"), feil);
    }
}

} // namespace brisna
