#pragma once

#include "brisna/dialogs/MailVelgAdressebok.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class zqCommand;
class zqShadeForm;

namespace brisna {

// The mail window's recipient fields the picker appends to.
struct Mottakerfelt {
    QLineEdit* txtToName = nullptr;
    QLineEdit* txtTo = nullptr;
    QLineEdit* txtCc = nullptr;
    QLineEdit* txtBcc = nullptr;
};

// "Velg navn": the contacts of one address-book group; OK appends the chosen contacts'
// addresses (and, for the "Til..." field, their names) to a recipient field of the mail window.
class frmMailVelg : public QDialog {
    Q_OBJECT
public:
    // MottakerFelt: 0 the "Til..." fields, 1 "Kopi...", 2 "Blindkopi...".
    frmMailVelg(const Mottakerfelt& felt, int MottakerFelt, QWidget* eier);

    QComboBox* cbo1() const { return cbo1_; }
    QTreeWidget* lvw1() const { return lvw1_; }
    zqCommand* cmdKnapp(int index) const { return cmdKnapp_[index]; }

public slots:
    void done(int resultat) override;

private:
    void Form_Load();
    void VisGrupper();
    void VisKontakter();
    void cbo1_Click(int posisjon);
    void cmdKnapp_Click(int index);
    void LeggTilValgte();

    Mottakerfelt felt_;
    int mottakerFelt_;
    MailVelgAdressebok adressebok_;
    zqShadeForm* bakgrunn_ = nullptr;
    QComboBox* cbo1_ = nullptr;
    QTreeWidget* lvw1_ = nullptr;
    QList<QLabel*> etiketter_;
    QWidget* linje_ = nullptr;
    zqCommand* cmdKnapp_[2] = {};
    bool fyller_ = false;
};

} // namespace brisna
