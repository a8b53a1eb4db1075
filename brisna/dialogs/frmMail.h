#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/dialogs/MailAdressebok.h"
#include "brisna/dialogs/MailKontoer.h"

#include "platform/ui/Timeglass.h"

#include <QDialog>
#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class zqCheckBox;
class zqFileList;
class zqProgress;
class zqShadeBox;
class zqShadeForm;
class zqTButton;

namespace platform {
class SmtpSender;
}

namespace brisna {

class iHovedvindu;

// The mail window's opener: it shows "Send epost" modally with the attachments in Vedlegg.
Vindusapner MailApner();

// "Send epost": one message with attachments, sent over SMTP with the chosen account, on
// three pages: the message ("Epost"), the address book ("Kontakter") and the sending
// accounts ("Innstillinger"). The toolbar above the pages runs its actions by their Tag.
class frmMail : public QDialog {
    Q_OBJECT
public:
    // Reads the attachments from Vedlegg, the accounts and the address book.
    explicit frmMail(iHovedvindu& hoved, QWidget* eier = nullptr);
    ~frmMail() override;

    // Runs the toolbar action named by a button's Tag, without regard to case.
    void Knapp(const QString& sTag);
    // Sends the message; the outcome arrives through the sender's events.
    void EpostSend();
    // The settings page's check of the save and delete buttons, every second while it shows.
    void tmrKonto_Timer();

    // The page shown: 0 message, 1 contacts, 2 accounts.
    int Side() const { return side_; }
    // The position of the account being edited; -1 for an account not saved yet.
    int AktivKonto() const { return aktivKonto_; }
    // The priority the last sending asked for: 1 high, 3 normal, 5 low.
    int Prioritet() const { return prioritet_; }
    platform::SmtpSender& Sender() { return *poSendMail_; }

public slots:
    void done(int resultat) override;

protected:
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    void LagKontroller();
    void LagVerktoylinje();
    void LagSidepanel();
    void LagEpostside(QWidget* side);
    void LagKontaktside(QWidget* side);
    void LagKontoside(QWidget* side);
    void Form_Load();
    void Tema();
    void LastIkoner();

    void zqbKnapp_Click(int index);
    void VisVerktoylinje(int index);
    void VisStatus();
    QString Vedleggsoversikt();
    void zqbTopp_Click(int index);
    void zqbTopp_MouseUp(int index);
    void zqbVedlegg_Click();
    void VedleggLeggTil(const QStringList& filer);
    void lvwAttach2_KeyDown(qint16& KeyCode, qint16& Shift);
    void zqbTil_Click(int index);
    void zqbHjelp_Click();

    // The sender's events.
    void poSendMail_Status(const QString& tekst);
    void poSendMail_Progress(int prosent);
    void poSendMail_SendSuccesful();
    void poSendMail_SendFailed(const QString& forklaring);
    void SendingFerdig();

    // Accounts.
    void KontoerVis();
    void cboKonto_Click(int posisjon);
    void ckLogin_Click();
    void ckPopLogin_Click();
    void LoginFelter();
    void SettFeltfarge(QLineEdit* felt, bool pa);
    void KontoLagreKnapp();
    bool KontoFelterGodtatt();
    QString KontonavnSpor();
    void KontoNy();
    void KontoSlett();

    // Contacts.
    void KontakterVis();
    void KontakterLagreOgLes();
    void KontaktNy();
    void KontaktRediger();
    bool KontaktDialog(const QString& tittel, const QString& navn, const QString& epost);
    QStringList Grupper() const;
    void lvwKontaktGrupper_Click();
    void lvwKontaktGrupper_AfterLabelEdit(const QString& gammelt, const QString& nytt);
    void lvwKontakt_KeyDown();
    void lvwKontaktGrupper_KeyDown();

    iHovedvindu& hoved_;
    platform::SmtpSender* poSendMail_ = nullptr;
    MailKontoer kontoer_;
    MailAdressebok adressebok_;
    int aktivKonto_ = -1;
    bool smtpLogin_ = false;
    bool popLogin_ = false;
    // Not changed by any control: a plain-text body with MIME attachments.
    const bool html_ = false;
    const int kodetype_ = 0;
    int prioritet_ = 3;
    bool kvittering_ = false;
    int side_ = 0;
    bool fyller_ = false;
    std::optional<platform::Timeglass> timeglass_;

    zqShadeForm* bakgrunn_ = nullptr;
    zqShadeBox* shbTopp_ = nullptr;
    std::array<zqTButton*, 9> zqbTopp_{};
    zqShadeBox* shb1_ = nullptr;
    std::array<zqTButton*, 3> zqbKnapp_{};
    zqTButton* zqbHjelp_ = nullptr;
    std::array<zqShadeBox*, 3> shbBoks_{};
    zqShadeBox* shbStatus_ = nullptr;
    zqProgress* pgr1_ = nullptr;

    QLineEdit* txtToName_ = nullptr;
    QLineEdit* txtTo_ = nullptr;
    QLineEdit* txtCc_ = nullptr;
    QLineEdit* txtBcc_ = nullptr;
    QLineEdit* txtSubject_ = nullptr;
    QPlainTextEdit* txtMsg_ = nullptr;
    std::array<zqTButton*, 3> zqbTil_{};
    zqTButton* zqbVedlegg_ = nullptr;
    zqFileList* lvwAttach2_ = nullptr;
    QListWidget* lstStatus_ = nullptr;

    QTreeWidget* lvwKontaktGrupper_ = nullptr;
    QTreeWidget* lvwKontakt_ = nullptr;

    QComboBox* cboKonto_ = nullptr;
    QLineEdit* txtFromName_ = nullptr;
    QLineEdit* txtFrom_ = nullptr;
    QLineEdit* txtServer_ = nullptr;
    zqCheckBox* ckLogin_ = nullptr;
    zqCheckBox* ckPopLogin_ = nullptr;
    QLineEdit* txtPopServer_ = nullptr;
    QLineEdit* txtUserName_ = nullptr;
    QLineEdit* txtPassword_ = nullptr;
    QLabel* lblPopServer_ = nullptr;
    QLabel* lblUserName_ = nullptr;
    QLabel* lblPassword_ = nullptr;
    std::array<QLabel*, 3> imgBilde_{};
    QList<QLabel*> etiketter_;
    QTimer* tmrKonto_ = nullptr;
};

} // namespace brisna
