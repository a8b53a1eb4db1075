#pragma once

#include "brisna/core/Vinduer.h"

#include <QDialog>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QScrollBar;
class zqCheckBox;
class zqCommand;
class zqShadeBox;
class zqShadeForm;
class zqTButton;

namespace brisna {

// The options window's opener for Vinduer(): a fresh window shown modally over the main
// window each time.
Vindusapner TilpassApner();

// "Tilpass Brisna": the options that are not set in the main window itself. The page
// "Generelt" holds the hiding of hidden and system files, the decimals of file sizes, the
// colour theme and five switches; the page "Bildeoversikt" the thumbnail overview's grid,
// pictures per reading cycle and cache folder. A chosen theme shows at once on the main
// window and here; OK stores everything and hands the list options to the main window's
// lists and tree; every other close takes a previewed theme back and stores nothing.
class frmTilpass : public QDialog {
    Q_OBJECT

public:
    frmTilpass(iHovedvindu& hoved, QWidget* eier);

    zqCheckBox* chkFane(int Index) const { return chkFane_.at(size_t(Index)); }
    zqShadeBox* shbBoks(int Index) const { return shbBoks_.at(size_t(Index)); }
    zqCheckBox* chkGenSkjult() const { return chkGenSkjult_; }
    zqCheckBox* chkGenSystem() const { return chkGenSystem_; }
    QComboBox* cboFilDesimaler() const { return cboFilDesimaler_; }
    QComboBox* cboTema() const { return cboTema_; }
    zqCheckBox* zqck1(int Index) const { return zqck1_.at(size_t(Index)); }
    QScrollBar* vsc1() const { return vsc1_; }
    zqShadeBox* zqsbDiverse() const { return zqsbDiverse_; }
    zqCheckBox* chkLines() const { return chkLines_; }
    QComboBox* cboThumb() const { return cboThumb_; }
    QLineEdit* txtPath() const { return txtPath_; }
    zqCommand* zqbEditPath() const { return zqbEditPath_; }
    zqCommand* cmdOk() const { return cmdOk_; }
    zqCommand* cmdAvbryt() const { return cmdAvbryt_; }
    zqCommand* cmdHjelp() const { return cmdHjelp_; }

public slots:
    void chkFane_Click(int Index);
    void chkGenSkjult_Click();
    void chkGenSystem_Click();
    void cboTema_Click();
    void chkLines_Click();
    void cboThumb_Click();
    void zqbEditPath_Click();
    void cmdHjelp_Click();
    void cmdOk_Click();
    void cmdAvbryt_Click();
    // Every close but OK is Avbryt's (Esc and the close box included).
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LagKontroller();
    void LagToppfelt();
    void LagGenerelt(zqShadeBox* side);
    void LagDiverse(zqShadeBox* side);
    void LagBildeoversikt(zqShadeBox* side);
    void LagKommandoer();
    void Form_Load();
    void DiverseFyll();
    void Tema();
    void OppdaterBokser();
    void TemaTilbake();
    void Lagre();

    iHovedvindu& hoved_;
    zqShadeForm* shfForm_ = nullptr;
    QLabel* lblStrek_ = nullptr;
    zqTButton* zqtLogo_ = nullptr;
    std::array<zqCheckBox*, 2> chkFane_{};
    std::array<zqShadeBox*, 2> shbBoks_{};
    QFrame* Shape1_ = nullptr;
    zqCheckBox* chkGenSkjult_ = nullptr;
    zqCheckBox* chkGenSystem_ = nullptr;
    QComboBox* cboFilDesimaler_ = nullptr;
    QComboBox* cboTema_ = nullptr;
    QScrollArea* picBox_ = nullptr;
    QScrollBar* vsc1_ = nullptr;
    zqShadeBox* zqsbDiverse_ = nullptr;
    std::array<zqCheckBox*, 5> zqck1_{};
    zqCheckBox* chkLines_ = nullptr;
    QComboBox* cboThumb_ = nullptr;
    QLineEdit* txtPath_ = nullptr;
    zqCommand* zqbEditPath_ = nullptr;
    zqCommand* cmdOk_ = nullptr;
    zqCommand* cmdAvbryt_ = nullptr;
    zqCommand* cmdHjelp_ = nullptr;

    // What the hide boxes stand for: True shows the kind (so a ticked box is False).
    bool SkjulSkjulte_ = true;
    bool SkjulSystem_ = true;
    // The choices as the loading left them, for Avbryt and for OK's comparisons.
    bool lastGenSkjult_ = false;
    bool lastGenSystem_ = false;
    int lastDesimaler_ = 2;
    int lastTema_ = 0;
    // Set by a choice the open lists and the tree must take over.
    bool listerEndret_ = false;
    bool lagret_ = false;
};

} // namespace brisna
