#pragma once

#include "sikra/Backupkjoring.h"
#include "sikra/Malliste.h"
#include "sikra/UtelatListe.h"
#include "sikra/modScan.h"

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
class frmBackup : public QMainWindow, private Backupvindu {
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

    // The backup run of the shown template, or of all templates one after the other when
    // "Alle maler" is ticked: scan, confirm, copy or zip, log and report.
    void zqbStart_Click();
    // Opens a run log in the desktop's text viewer; tells the user when no run wrote it yet.
    void VisLogg(const QString& sFil);
    // Esc asks a running backup to stop: the copy after its current file, the zip backup at
    // its next file.
    void Form_KeyDown(int KeyCode, int Shift);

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
    // Esc reaches the window whichever of its controls has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window (frmBackup.cpp).
    void LagKontroller(QWidget* flate);
    void LagTopp(QWidget* flate);
    void LagMalvalg(QWidget* flate);
    void LagMappevalg(QWidget* flate);
    void LagAlternativer(QWidget* flate);
    void LagListe(QWidget* flate);
    void TilpassKolonner();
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

    // The backup run (frmBackupKjor.cpp).
    void KjorEnMal();
    void KjorAlleMaler();
    // The scan of the shown template into the result list.
    void FinnFiler();
    // Fills the result list with the scan's files.
    void FyllListe();
    void VisListen();
    // Copies or zips the scanned files as the shown template says.
    void KjorMotor();
    void LoggHode();
    // Ends the template's log block; true when it listed access errors.
    bool LukkBlokk();
    // Reports how the run ended; true when the user wants to see the log.
    bool Rapporter(bool alleMaler, bool tilgangsfeil);
    // Writes the run's log to the data folder; false (the user told) when it could not.
    bool SkrivLogg(const QString& navn);

    // What the engines use of the window while they run.
    QWidget* Eier() override;
    void VisStatus(const QString& tekst) override;
    void VisFremgang(const QString& tekst, int verdi, bool kortSti) override;
    void StartFremdrift(int maks) override;
    void SkjulFremdrift() override;
    void GiPlass() override;
    void LagreSistKjort(const QString& tekst) override;

    QString kommandolinje_;
    Malliste maler_;
    UtelatListe utelat_;
    QString fraMappe_;
    QString tilMappe_;
    bool malEndret_ = false;
    // Set by an all-templates run while it walks the templates through the picker.
    bool alleMalerPagar_ = false;
    bool kjorer_ = false;
    Kjoretilstand kjoring_;
    Skanning skanning_;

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
