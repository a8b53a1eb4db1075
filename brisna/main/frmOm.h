#pragma once

#include "brisna/core/Vinduer.h"

#include <QDialog>
#include <array>

class QLabel;
class zqCommand;
class zqShadeBox;
class zqShadeForm;
class zqTButton;

namespace brisna {

// The about window's opener for Vinduer(): a fresh window shown modally over the main window.
Vindusapner OmApner();

// The version as the about window shows it: "Versjon:   " and major.minor.revision with
// the minor number in two digits and the revision in four ("Versjon:   6.03.0090").
QString OmVersjonTekst(int major, int minor, int revisjon);

// "Om Brisna": the program's name, logo and version, the program file's date, the day it
// was first opened on this machine, the maker with the legal notice and links to the
// home page and the support address, and buttons for the important notes, the thanks,
// the system information and OK. A double click on a hidden spot beside the date shows
// how many times Brisna has been started.
class frmOm : public QDialog {
    Q_OBJECT

public:
    frmOm(iHovedvindu& hoved, QWidget* eier);

    QLabel* lblFirma() const { return lblFirma_; }
    QLabel* lblVersjon() const { return lblVersjon_; }
    QLabel* lblFildato() const { return lblFildato_; }
    QLabel* lblInstallert() const { return lblInstallert_; }
    QLabel* AntStartet() const { return AntStartet_; }
    zqTButton* zqbWeb() const { return zqbWeb_; }
    zqTButton* zqbEpost() const { return zqbEpost_; }
    zqCommand* cmdKnapp(int Index) const { return cmdKnapp_.at(size_t(Index)); }

public slots:
    void cmdKnapp_Click(int Index);
    void zqbWeb_Click();
    void zqbEpost_Click();
    void AntStartet_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LagKontroller();
    void LagPanel();
    void Form_Load();
    void Tema();

    iHovedvindu& hoved_;
    zqShadeForm* shfForm_ = nullptr;
    QLabel* Label1_ = nullptr;
    zqTButton* zqtLogo_ = nullptr;
    QLabel* lblFirma_ = nullptr;
    QLabel* lblVersjon_ = nullptr;
    QLabel* lblFildato_ = nullptr;
    QLabel* AntStartet_ = nullptr;
    QLabel* lblInstallert_ = nullptr;
    zqShadeBox* zqShadeBox2_ = nullptr;
    zqTButton* zqbWeb_ = nullptr;
    zqTButton* zqbEpost_ = nullptr;
    std::array<zqCommand*, 4> cmdKnapp_{};
};

} // namespace brisna
