#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/main/Infovindu.h"

class QLineEdit;
class QListWidget;

namespace brisna {

// The system information's opener: it shows the window modally, captioned "Systeminformasjon".
Vindusapner SystemApner();

// Facts about the computer, its processor, network, system, default printer, folders and
// memory in a list that can be printed, and the computer's name, which can be changed here
// (it takes effect after a restart).
class frmSystem : public Infovindu {
    Q_OBJECT
public:
    explicit frmSystem(iHovedvindu& hoved);

    QLineEdit* txtNyttPcNavn() const { return txtNyttPcNavn_; }
    QListWidget* lst1() const { return lst1_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LagKontroller();
    void Form_Load();
    void cmdOk_Click() override;
    void cmdUtskrift_Click() override;

    QLineEdit* txtNyttPcNavn_ = nullptr;
    QListWidget* lst1_ = nullptr;
    zqShadeBox* zqShadeBox2_ = nullptr;
    QLabel* lblPcNavn1_ = nullptr;
    // The computer's name as read at load.
    QString PcNavn;
};

} // namespace brisna
