#pragma once

#include "brisna/core/Vinduer.h"
#include "platform/files/NativeFiles.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;
class zqCheckBox;
class zqCommand;
class zqFileList;
class zqProgress;
class zqShadeBox;
class zqShadeForm;
class zqSlider;
class zqTButton;
class zqUpDown;

namespace brisna {

class iHovedvindu;

// The converter's opener: "Bildekonvertering" shown modally over the main window, on the files
// of KonverterFiler.
Vindusapner KonverterApner();

// "Bildekonvertering": converted copies of the images of KonverterFiler, never changing the
// images themselves. The options (format, JPEG quality, size box, turning, grey) are shown on
// the selected image as a preview with both file sizes; the selected image is converted to a
// file chosen in a save-as question, or every image of the list beside its original or into one
// chosen folder.
class frmKonverter : public QDialog {
    Q_OBJECT
public:
    // Reads KonverterFiler and the stored settings; the first image is shown at the first tick.
    explicit frmKonverter(iHovedvindu& hoved, QWidget* eier = nullptr);
    ~frmKonverter() override;

    // The converted preview: a file of this window's own in the writable folder.
    const QString& ForhandsvisningFil() const { return forhandsvisningFil_; }
    int MaalFormat() const { return maalFormat_; }
    qint32 NyBredde() const { return nyBredde_; }
    qint32 NyHoyde() const { return nyHoyde_; }
    const QString& EgenBane() const { return egenBane_; }

public slots:
    // Closing goes through "&Lukk" only: Esc and the window's close ask change nothing.
    void reject() override;

protected:
    void showEvent(QShowEvent* hendelse) override;
    void keyPressEvent(QKeyEvent* hendelse) override;
    void keyReleaseEvent(QKeyEvent* hendelse) override;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    void LagKontroller();
    void LagToppfelt();
    void LagVisning();
    void LagResultat();
    void LagSkalering();
    void LagMangeFiler();
    void LagKnapper();
    void LagStatus();
    zqShadeBox* LagOverskrift(int i, const QString& sTekst, const QRect& plass);
    void Koble();
    void Form_Load();
    void Tema();
    void VisEgenBane();
    void VelgForsteRad();

    void tmrVis_Timer();
    void VisBildet();
    void VisResultat();
    void PlasserResultat();
    // Converts with the window's choices; nothing when a FreeImage file could not be transcoded.
    std::optional<qint32> Konverter(const QString& sFil, const QString& sMal, int iFormat,
                                    platform::WriteMode mode = platform::WriteMode::Replace) const;
    void KonverterMerket();
    void KonverterAlle();
    bool OpprettEgenBane();
    bool KonverterRad(qint32 lRad, qint32 lAntall);
    QString Maalfil(const QString& sFil, const QString& sEndelse) const;
    std::optional<qint32> KonverterTilLedigNavn(const QString& sFil) const;
    void Oppsummer(bool bFeil);
    void AktiverKontroller(qint16 iTilstand);
    bool ResultatStorre(bool bBredde) const;

    void cmdKonverter_Click(int index);
    void cmdMappe_Click();
    void cmdLukk_Click();
    void cboSaveAs_Click();
    void cboRoter_Click();
    void optSkaler_Click(int index);
    void txtSkaler_Change(int index);
    void updSkaler_Change(int index);
    void sldKvalitet_Change();
    void VisFullskjermAv(const QString& sFil);
    void Form_Unload();

    iHovedvindu& hoved_;
    int maalFormat_ = 2;
    qint32 jpegKvalitet_ = 100;
    float rotasjon_ = 0;
    qint32 nyBredde_ = -1;
    qint32 nyHoyde_ = -1;
    bool graatone_ = false;
    QString egenBane_;
    qint16 avbrytKonvertering_ = 0;
    QString forhandsvisningFil_;
    bool lukket_ = false;

    zqShadeForm* shfForm_ = nullptr;
    QFrame* fraTopp_ = nullptr;
    zqTButton* zqtLogo_ = nullptr;
    zqFileList* lvw1_ = nullptr;
    std::array<zqShadeBox*, 5> shbSkalerTopp_{};
    zqCheckBox* chkVis_ = nullptr;
    zqSlider* sldKvalitet_ = nullptr;
    QLabel* lblKvalitet_ = nullptr;
    QLabel* lblByte_ = nullptr;
    QFrame* picVisBoks_ = nullptr;
    QWidget* picVis_ = nullptr;
    QFrame* picResultatBoks_ = nullptr;
    QWidget* picResultat_ = nullptr;
    QScrollBar* hsc1_ = nullptr;
    QScrollBar* vsc1_ = nullptr;
    std::array<zqCheckBox*, 5> optSkaler_{};
    std::array<QLineEdit*, 2> txtSkaler_{};
    std::array<zqUpDown*, 2> updSkaler_{};
    QLabel* lblGang_ = nullptr;
    std::array<QLabel*, 4> lblSize_{};
    QComboBox* cboRoter_ = nullptr;
    zqCheckBox* chkSH_ = nullptr;
    std::array<zqCheckBox*, 2> optBane_{};
    zqCommand* cmdMappe_ = nullptr;
    QComboBox* cboSaveAs_ = nullptr;
    std::array<zqCommand*, 4> cmdKonverter_{};
    zqCommand* cmdLukk_ = nullptr;
    zqShadeBox* shbStatus_ = nullptr;
    zqProgress* pgr1_ = nullptr;
    std::array<QLabel*, 3> lblStatus_{};
    QTimer* tmrVis_ = nullptr;
};

} // namespace brisna
