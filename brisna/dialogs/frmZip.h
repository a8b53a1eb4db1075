#pragma once

#include "brisna/core/Vinduer.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class zqCheckBox;
class zqCommand;
class zqShadeBox;
class zqShadeForm;
class zqTButton;

namespace brisna {

// The zip dialog's opener: "Lag ZIP-fil" shown modally over the main window, for what the
// request names.
Bestillingsapner<ZipBestilling> ZipApner();

// "Lag ZIP-fil": packs the marked files and folders of the main window's active list, or
// its whole folder, into one new zip archive, with a comment when one is typed, in the
// active folder or a folder of the user's own; the finished archive can go on to the mail
// window as its attachment. The main window's folder lists stop watching their folders
// while the dialog is open.
class frmZip : public QDialog {
    Q_OBJECT
public:
    frmZip(iHovedvindu& hoved, const ZipBestilling& bestilling, QWidget* eier = nullptr);
    ~frmZip() override;

    // The run behind Start: true when the archive was made.
    bool PakkFiler();
    // True disables the name, level, comment, mail box and Start; false enables them.
    void LasKontroller(bool bLas);

public slots:
    void done(int resultat) override;

protected:
    void keyReleaseEvent(QKeyEvent* hendelse) override;

private:
    void LagKontroller();
    void LagToppfelt();
    void LagInndata();
    void LagKnapper();
    void Form_Load();
    void Tema();
    void LesInnstillinger();
    bool ForMangeElementer(qint32 antall, qint32 merket);
    void VisSti(const QString& sti);
    void chkSti_Click(int index);
    void cmdSti_Click();
    void cmdKnapp_Click(int index);
    void cmdHjelp_Click();
    // The names handed to the library, and its root folder.
    QStringList Navneliste(qint32 antall, QString& rot) const;
    bool NavnGodtatt(const QString& arkiv);
    int KjorZip(const QString& arkiv, const QStringList& navn, const QString& rot);
    void VisResultat(int resultat);
    void VisFremdrift(const QString& tekst);

    iHovedvindu& hoved_;
    const ZipBestilling bestilling_;
    QString egenBane_;
    QString aktivMappe_;
    bool lastet_ = false;
    bool kjorer_ = false;
    bool lukkEtterKjoring_ = false;

    zqShadeForm* shfForm_ = nullptr;
    QWidget* fraTopp_ = nullptr;
    zqTButton* zqbLogo_ = nullptr;
    QLabel* lblTopp1_ = nullptr;
    QLabel* lblTopp2_ = nullptr;
    QWidget* lblStrek_ = nullptr;
    zqShadeBox* shbBoks_ = nullptr;
    std::array<QLabel*, 3> Label1_{};
    QLineEdit* txtFilnavn_ = nullptr;
    QComboBox* cboCompr_ = nullptr;
    QPlainTextEdit* txtKommentar_ = nullptr;
    zqCheckBox* chkMail_ = nullptr;
    std::array<zqCheckBox*, 2> chkSti_{};
    zqTButton* cmdSti_ = nullptr;
    std::array<zqCommand*, 2> cmdKnapp_{};
    zqCommand* cmdHjelp_ = nullptr;
    zqShadeBox* shbStatus_ = nullptr;
    QTimer* tmrUnload_ = nullptr;
};

} // namespace brisna
