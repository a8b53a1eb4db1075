/*
 * Asks for a group, a name and an address and adds them to the address book it was given by
 * reference, which must outlive the dialog. The constructor builds the controls and then runs
 * Form_Load for theme and start state. OK goes through LeggTil, which checks the input and adds
 * the contact; a failure there leaves the dialog open for correction. The caller reads the outcome
 * from KontaktLagret after the dialog has closed.
 */
#include "brisna/dialogs/frmMailNyKontakt.h"

#include "brisna/core/modFargeTema.h"
#include "brisna/dialogs/MailAdressebok.h"
#include "brisna/dialogs/frmMailFelles.h"

#include "controls/zqCommand.h"
#include "controls/zqShadeForm.h"
#include "platform/mail/SmtpSender.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace brisna {

frmMailNyKontakt::frmMailNyKontakt(MailAdressebok& adressebok, const QStringList& grupper,
                                   const QString& gruppe, QWidget* eier)
    : QDialog(eier), adressebok_(adressebok)
{
    setObjectName(QStringLiteral("frmMailNyKontakt"));
    setWindowTitle(QStringLiteral("Ny kontakt"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Sizes are in twips: at 15 twips per pixel, 4800 by 2520 becomes 320 by 168 pixels.
    setFixedSize(platform::TwipsRect(0, 0, 4800, 2520).size());

    bakgrunn_ = new zqShadeForm(this);
    etiketter_ = {mailvindu::LagEtikett(this, QStringLiteral("lblGruppe"), QStringLiteral("Gruppe:"),
                                        platform::TwipsRect(120, 180, 900, 285)),
                  mailvindu::LagEtikett(this, QStringLiteral("lblNavn"), QStringLiteral("Navn:"),
                                        platform::TwipsRect(120, 600, 900, 285)),
                  mailvindu::LagEtikett(this, QStringLiteral("lblEpost"), QStringLiteral("Epost:"),
                                        platform::TwipsRect(120, 1020, 900, 285))};
    cboGruppe_ = new QComboBox(this);
    cboGruppe_->setObjectName(QStringLiteral("cboGruppe"));
    cboGruppe_->setEditable(true);
    cboGruppe_->setGeometry(platform::TwipsRect(1080, 150, 3495, 315));
    cboGruppe_->addItems(grupper);
    // Must follow both setEditable, since a combo box without an edit field ignores the text, and
    // addItems, which selects the first group when the box was empty.
    cboGruppe_->setEditText(gruppe);
    txtNavn_ = mailvindu::LagFelt(this, QStringLiteral("txtNavn"), platform::TwipsRect(1080, 570, 3495, 315));
    txtEpost_ =
        mailvindu::LagFelt(this, QStringLiteral("txtEpost"), platform::TwipsRect(1080, 990, 3495, 315));
    linje_ = new QWidget(this);
    linje_->setObjectName(QStringLiteral("linSkille"));
    linje_->setGeometry(platform::TwipsRect(120, 1500, 4455, 15));
    // A plain child widget does not paint its palette's Window colour unless this is on; the
    // separator would be invisible without it.
    linje_->setAutoFillBackground(true);
    for (int i = 0; i < 2; ++i) {
        // The left edges are 1920 and 3270 twips; with a width of 1260 that leaves 90 between the
        // buttons.
        cmdKnapp_[i] =
            mailvindu::LagDialogknapp(this, i, platform::TwipsRect(1920 + i * 1350, 1680, 1260, 420));
        connect(cmdKnapp_[i], &zqCommand::Click, this, [this, i] { cmdKnapp_Click(i); });
    }
    // Comes last because it uses the background, labels, line and buttons created above.
    Form_Load();
}

void frmMailNyKontakt::Form_Load()
{
    mailvindu::DialogTema(bakgrunn_, {cmdKnapp_[0], cmdKnapp_[1]}, etiketter_);
    QPalette palett = linje_->palette();
    palett.setColor(QPalette::Window,
                    zqKontrollerFelles::OleToQColor(FargeTemaPalettet().TemaHeaderBorderColor));
    linje_->setPalette(palett);
    kontaktLagret_ = 0;
}

void frmMailNyKontakt::cmdKnapp_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    // If LeggTil returns false, the dialog stays open with the typed values and kontaktLagret_
    // stays 0.
    if (LeggTil()) {
        kontaktLagret_ = -1;
        accept();
    }
}

// The group must be named and the address must pass the test before anything is added.
bool frmMailNyKontakt::LeggTil()
{
    const QString gruppe = cboGruppe_->currentText().trimmed();
    if (gruppe.isEmpty()) {
        platform::MsgBox(QStringLiteral("Du må oppgi et gruppenavn."), platform::vbExclamation, {}, this);
        cboGruppe_->setFocus();
        return false;
    }
    // The name is not tested here; just the group and the address can stop the contact.
    if (!platform::SmtpSender::IsValidEmailAddress(txtEpost_->text().trimmed())) {
        platform::MsgBox(QStringLiteral("Epostadressen du har oppgitt er ikke gyldig."),
                         platform::vbExclamation, {}, this);
        txtEpost_->setFocus();
        return false;
    }
    return adressebok_.KontaktLeggTil({gruppe, txtNavn_->text(), txtEpost_->text()});
}

} // namespace brisna
