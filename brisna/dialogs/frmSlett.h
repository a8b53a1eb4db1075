#pragma once

#include "brisna/core/Vinduer.h"

#include <QDialog>
#include <array>

class QLabel;
class zqCheckBox;
class zqCommand;
class zqShadeBox;
class zqShadeForm;

namespace brisna {

// The delete dialog's opener: "Slett" shown modally over the main window about the items the
// request names; it hands back the user's choices.
Bestillingsapner<SlettForesporsel, SlettSvar> SlettApner();

// "Slett": asks whether the marked items go to the trash or are deleted for good, and
// whether the deletion's own questions are to be skipped. It deletes nothing itself; its
// opener's caller does, with the choices in its answer.
class frmSlett : public QDialog {
    Q_OBJECT
public:
    explicit frmSlett(const SlettForesporsel& foresporsel = {}, QWidget* eier = nullptr);

    // The choices made: OK is false until the user confirms.
    const SlettSvar& Svar() const { return svar_; }

    // The summary in the status bar for the option chosen.
    void Oppsummering();

private:
    void LagKontroller();
    void Form_Load();
    void Tema();
    void VisIkoner();
    void cmdOk_Click();

    zqShadeForm* bakgrunn_ = nullptr;
    QWidget* fraTopp_ = nullptr;
    QLabel* lblTopp1_ = nullptr;
    QLabel* lblTopp2_ = nullptr;
    QWidget* lblStrek_ = nullptr;
    std::array<zqCheckBox*, 2> chkSlett_{};
    std::array<QLabel*, 2> imgSlett_{};
    zqCheckBox* chkBekreftelser_ = nullptr;
    zqCommand* cmdOk_ = nullptr;
    zqCommand* cmdAvbryt_ = nullptr;
    zqShadeBox* shbStatus_ = nullptr;
    SlettForesporsel foresporsel_;
    SlettSvar svar_;
};

} // namespace brisna
