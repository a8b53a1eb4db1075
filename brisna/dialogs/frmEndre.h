#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/dialogs/EndreFilnavn.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QTimer;
class zqCheckBox;
class zqCommand;
class zqShadeBox;
class zqShadeForm;
class zqTimePicker;
class zqUpDown;

namespace brisna {

class iHovedvindu;

// The rename window's opener for Vinduer(): it renames the marked rows of the main window's
// active list, shown modally.
Vindusapner EndreApner();

// "Endre fil eller mappenavn": the eight renaming modes as tabs over the marked rows of the
// active list. One marked row offers only the single rename; several offer the batch modes.
// The window remembers its last mode and the blank choice across runs and its typed texts
// within a run, shows live examples, and runs the current mode on "&Ok".
class frmEndre : public QDialog {
    Q_OBJECT

public:
    explicit frmEndre(iHovedvindu& hoved, QWidget* eier = nullptr);
    ~frmEndre() override;

    // The current mode, 0 to 7.
    int Modus() const { return modus_; }

    // Closing by any route stores the settings and keeps the texts for the run.
    void done(int resultat) override;

private:
    void LagKontroller();
    void LagTopp();
    void LagFaner();
    void LagEnkel(QWidget* side);
    void LagInnsett(QWidget* side);
    void LagSerie(QWidget* side);
    void LagFilendelse(QWidget* side);
    void LagErstatt(QWidget* side);
    void LagCase(QWidget* side);
    void LagFjern(QWidget* side);
    void LagExif(QWidget* side);
    void Tema();

    void Form_Load();
    void VelgStartfane(bool mappeMerket);
    void VisForsteMerkede();
    void chkFane_Click(int index);
    void tmrFokus_Timer();
    void cmdOk_Click();
    void cmdHjelp_Click();
    void VisInnsettEks();
    void VisSifferEks();
    void VelgSiffer(int siffer);
    void txtNummer_Change();
    void updNr_Change();
    // Start point and count: the number the text holds, and never below "1".
    static void Minst1(QLineEdit* felt);
    EndreValg Valg() const;
    QLineEdit* Felt(EndreFelt felt) const;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

    iHovedvindu& hoved_;
    int modus_ = ModusEnkel;
    int siffer_ = 1;
    bool speiler_ = false;

    zqShadeForm* bakgrunn_ = nullptr;
    QWidget* shbTopp_ = nullptr;
    std::array<zqCheckBox*, 8> chkFane_{};
    std::array<zqShadeBox*, 8> shbBoks_{};
    zqCommand* cmdOk_ = nullptr;
    zqCommand* cmdLukk_ = nullptr;
    zqCommand* cmdHjelp_ = nullptr;
    QTimer* tmrFokus_ = nullptr;

    QLabel* imgIkon_ = nullptr;
    QLabel* lblFilnavn_ = nullptr;
    QLineEdit* txtNyttNavn_ = nullptr;
    QLineEdit* txtInnsett_ = nullptr;
    std::array<zqCheckBox*, 2> optInnsett_{};
    zqCheckBox* chkMellomrom_ = nullptr;
    QLabel* lblInnsettEks_ = nullptr;
    QLineEdit* txtSerieNavn_ = nullptr;
    zqTimePicker* txtNummer_ = nullptr;
    zqUpDown* updNr_ = nullptr;
    std::array<zqCheckBox*, 4> optSiffer_{};
    QLabel* lblSifferEks_ = nullptr;
    QLineEdit* txtFiltype_ = nullptr;
    QLineEdit* txtFinn_ = nullptr;
    QLineEdit* txtErstatt_ = nullptr;
    std::array<zqCheckBox*, 4> optNavn_{};
    std::array<zqCheckBox*, 3> optEndelse_{};
    std::array<zqCheckBox*, 2> optRetning_{};
    QLineEdit* txtStartpunkt_ = nullptr;
    QLineEdit* txtAntallTegn_ = nullptr;
    QList<QLabel*> etiketter_;
};

} // namespace brisna
