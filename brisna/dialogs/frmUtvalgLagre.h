#pragma once

#include "brisna/core/Vinduer.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class zqCommand;
class zqShadeForm;

namespace brisna {

class iHovedvindu;
class UtvalgPanel;

// The save opener: it shows "Lagre filutvalg" modally over the main window.
Vindusapner UtvalgLagreApner();

// "Lagre filutvalg": saves the active tab's rows as a selection list of a chosen kind in one
// of the list folders. It opens at the list in UtvalgFil (its folder, name and kind), else at
// the last list folder used; after a save the active tab shows the saved list.
class frmUtvalgLagre : public QDialog {
    Q_OBJECT
public:
    explicit frmUtvalgLagre(iHovedvindu& hoved, QWidget* eier = nullptr);

    UtvalgPanel* Panel() const { return panel_; }
    QLineEdit* txtFilnavn() const { return txtFilnavn_; }
    QComboBox* cboType() const { return cboType_; }

    void cmdLagre_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LagKontroller();
    void Form_Load();
    void cboType_Click();

    iHovedvindu& hoved_;
    zqShadeForm* bakgrunn_ = nullptr;
    UtvalgPanel* panel_ = nullptr;
    QLabel* lblFilnavn_ = nullptr;
    QLineEdit* txtFilnavn_ = nullptr;
    QLabel* lblType_ = nullptr;
    QComboBox* cboType_ = nullptr;
    zqCommand* cmdLagre_ = nullptr;
    zqCommand* cmdLukk_ = nullptr;
};

} // namespace brisna
