#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class zqCommand;
class zqShadeForm;

namespace brisna {

class MailAdressebok;

// "Ny kontakt" ("Rediger kontakt" when a contact is edited): a group, a name and an address,
// checked and added to the mail window's address table on OK.
class frmMailNyKontakt : public QDialog {
    Q_OBJECT
public:
    // The contact is added to `adressebok`; the group box lists `grupper` and shows `gruppe`.
    frmMailNyKontakt(MailAdressebok& adressebok, const QStringList& grupper, const QString& gruppe,
                     QWidget* eier);

    // -1 once a contact was added, else 0.
    qint16 KontaktLagret() const { return kontaktLagret_; }

    QComboBox* cboGruppe() const { return cboGruppe_; }
    QLineEdit* txtNavn() const { return txtNavn_; }
    QLineEdit* txtEpost() const { return txtEpost_; }
    zqCommand* cmdKnapp(int index) const { return cmdKnapp_[index]; }

private:
    void Form_Load();
    void cmdKnapp_Click(int index);
    bool LeggTil();

    MailAdressebok& adressebok_;
    zqShadeForm* bakgrunn_ = nullptr;
    QComboBox* cboGruppe_ = nullptr;
    QLineEdit* txtNavn_ = nullptr;
    QLineEdit* txtEpost_ = nullptr;
    QList<QLabel*> etiketter_;
    QWidget* linje_ = nullptr;
    zqCommand* cmdKnapp_[2] = {};
    qint16 kontaktLagret_ = 0;
};

} // namespace brisna
