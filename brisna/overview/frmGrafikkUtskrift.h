#pragma once

#include "brisna/core/Vinduer.h"

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class zqCheckBox;
class zqCommand;
class zqShadeBox;
class zqShadeForm;
class zqTButton;

namespace brisna {

// The print options' opener: "Grafikkutskrift" built afresh and shown modally over the main
// window each time the picture print asks for it.
Vindusapner GrafikkUtskriftApner();

// "Grafikkutskrift": how the pictures lie on the paper (orientation, fit to the sheet,
// centre, frame). It prints nothing; OK leaves the choices in Tilstand() for the rest of the
// run, Avbryt stops the print run, and closing the window otherwise changes nothing.
class frmGrafikkUtskrift : public QDialog {
    Q_OBJECT
public:
    frmGrafikkUtskrift(iHovedvindu& hoved, QWidget* eier = nullptr);

    // The sample state: 1 fit + 2 frame + 4 centre, as the boxes are ticked.
    int Eksempel() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LagKontroller();
    void LagRetning();
    void LagBilder();
    void Form_Load();
    void Tema();
    // The sample picture on the sheet, placed and framed by the sample state.
    void TegnEksempel();
    void cmdOk_Click();
    void cmdAvbryt_Click();
    void cmdHjelp_Click();

    iHovedvindu& hoved_;
    zqShadeForm* shfForm_ = nullptr;
    QWidget* fraTopp_ = nullptr;
    zqTButton* zqtLogo_ = nullptr;
    QLabel* lblTopp1_ = nullptr;
    QLabel* lblTopp2_ = nullptr;
    QWidget* lblStrek_ = nullptr;
    std::array<zqShadeBox*, 2> shbBoks_{};
    std::array<QLabel*, 2> Label1_{};
    std::array<zqTButton*, 3> zqtBilde_{};
    zqCheckBox* optAuto_ = nullptr;
    zqCheckBox* optStaende_ = nullptr;
    zqCheckBox* optLiggende_ = nullptr;
    zqTButton* zqtVis_ = nullptr;
    QFrame* pic1_ = nullptr;
    zqCheckBox* chkTilpassTilArket_ = nullptr;
    zqCheckBox* chkMidtplasser_ = nullptr;
    zqCheckBox* chkRamme_ = nullptr;
    zqCommand* cmdHjelp_ = nullptr;
    zqCommand* cmdOk_ = nullptr;
    zqCommand* cmdAvbryt_ = nullptr;
};

} // namespace brisna
