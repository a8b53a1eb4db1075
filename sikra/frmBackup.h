#pragma once

#include "sikra/Malliste.h"
#include "sikra/UtelatListe.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class zqCheckBox;
class zqCommand;
class zqFileList;
class zqProgress;
class zqShadeBox;
class zqTButton;

namespace sikra {

// "ZQ Backup", Sikra's only window: its opening starts the program and its closing ends
// it. It shows one backup template at a time (source and target folder, subfolders, all
// or only new and changed files, zip, last run), and from here templates are saved,
// created and deleted, the excluded types edited and a backup started.
class frmBackup : public QMainWindow {
    Q_OBJECT
public:
    // `kommandolinje`: the program's command line; "/f" offers the favourites in the
    // folder picker.
    explicit frmBackup(const QString& kommandolinje, QWidget* parent = nullptr);
    ~frmBackup() override;

    // The shown template's folders, full paths ending in "/"; empty when not chosen.
    QString FraMappe() const { return fraMappe_; }
    QString TilMappe() const { return tilMappe_; }
    // The shown template was changed since it was shown or saved.
    bool MalEndret() const { return malEndret_; }
    const UtelatListe& Utelatt() const { return utelat_; }

public slots:
    // Shows the template at the picker's position, or the new-template state at 0.
    void cboMal_Click();
    // The new-template state: the picker at "[ Ny mal ]", no folders, default options.
    void KlargjorNyMal();
    // True locks every control and menu (while a backup runs); false switches on what
    // the shown template allows.
    void OppdaterKontroller(bool bLas);

    // The backup run of the shown template, or of all templates, and the showing of a run
    // log. Both are still empty: the button and the menu entries lead here already, the
    // run itself is not written yet.
    void zqbStart_Click();
    void VisLogg(const QString& sFil);

    void zqbNy_Click();
    void zqbLagre_Click();
    void zqbSlett_Click();
    void zqbUtelat_Click();
    void zqbAvslutt_Click();
    void zqbFra_Click();
    void zqbTil_Click();
    void chkAlleMaler_Click();
    void chkUnderkat_Click();
    void chkZip_Click();
    void optAlle_Click();
    void optEndrede_Click();
    void chkFullSti_Click();
    void mnuOmTekst_Click(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the window (frmBackup.cpp).
    void LagKontroller(QWidget* flate);
    void LagTopp(QWidget* flate);
    void LagMalvalg(QWidget* flate);
    void LagMappevalg(QWidget* flate);
    void LagAlternativer(QWidget* flate);
    void LagListe(QWidget* flate);
    void LagMenyer();
    void Form_Load();
    void LesPlassering();
    void LagrePlassering();
    void VisVersjon();

    // Templates and control states (frmBackupMal.cpp).
    void FyllMalvelger();
    void VisMal(const Backupmal& mal);
    void VisMappe(QLineEdit* boks, const QString& mappe);
    Backupmal VisteVerdier() const;
    // Runs the save dialogue and shows its outcome.
    Malliste::Utfall LagreMal();
    void VelgMappe(bool fra);
    // Refuses a target folder inside the source folder, or the reverse.
    void SjekkMapper();
    // A box changed the shown template.
    void MerkEndret();
    void SettStart(bool pa);
    void SettLagre(bool pa);
    void SettSlett(bool pa);
    void VisFilvalg(bool vis);

    QString kommandolinje_;
    Malliste maler_;
    UtelatListe utelat_;
    QString fraMappe_;
    QString tilMappe_;
    bool malEndret_ = false;
    // Set by an all-templates run while it walks the templates through the picker.
    bool alleMalerPagar_ = false;

    zqShadeBox* shbTopp_ = nullptr;
    zqCheckBox* chkAlleMaler_ = nullptr;
    zqTButton* zqbStart_ = nullptr;
    zqTButton* zqbNy_ = nullptr;
    zqTButton* zqbLagre_ = nullptr;
    zqTButton* zqbSlett_ = nullptr;
    zqTButton* zqbUtelat_ = nullptr;
    zqTButton* zqbAvslutt_ = nullptr;
    QComboBox* cboMal_ = nullptr;
    QLineEdit* txtSistKjort_ = nullptr;
    zqCommand* zqbFra_ = nullptr;
    QLineEdit* txtFra_ = nullptr;
    zqCheckBox* chkUnderkat_ = nullptr;
    zqCommand* zqbTil_ = nullptr;
    QLineEdit* txtTil_ = nullptr;
    QLabel* lblTaMed_ = nullptr;
    zqCheckBox* optAlle_ = nullptr;
    zqCheckBox* optEndrede_ = nullptr;
    zqCheckBox* chkZip_ = nullptr;
    zqCheckBox* chkFullSti_ = nullptr;
    zqFileList* lvw1_ = nullptr;
    zqProgress* pgr1_ = nullptr;
    zqShadeBox* shbStatus_ = nullptr;

    QMenu* mnuFil_ = nullptr;
    QMenu* mnuRediger_ = nullptr;
    QMenu* mnuOm_ = nullptr;
    QAction* mnuFilStart_ = nullptr;
    QAction* mnuRedigerLagreMal_ = nullptr;
    QAction* mnuRedigerSlettMal_ = nullptr;
    QAction* mnuOmVersjon_ = nullptr;
};

} // namespace sikra
