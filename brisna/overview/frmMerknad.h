#pragma once

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPlainTextEdit;
class zqCommand;
class zqShadeForm;
class zqTButton;

namespace brisna {

class OversiktMerknad;
class iHovedvindu;

// "Sett merknader på bilder": edits one note (text and marker) handed over in
// Tilstand().MerknadInfo, for the active image or for every marked image of the overview it
// works on, and cleans the notes file of notes whose images are gone. It empties MerknadInfo
// when it closes.
class frmMerknad : public QDialog {
    Q_OBJECT
public:
    frmMerknad(OversiktMerknad& oversikt, iHovedvindu& hoved, QWidget* eier = nullptr);

    QLabel* lblToppTekst() const { return lblToppTekst_; }
    QLabel* lblBilde() const { return lblBilde_; }
    QPlainTextEdit* txtMerknad() const { return txtMerknad_; }
    zqTButton* zqbFarge(int i) const { return zqbFarge_[size_t(i)]; }
    zqCommand* cmdOk() const { return cmdOk_; }
    zqCommand* cmdAvbryt() const { return cmdAvbryt_; }
    zqCommand* cmdRydd() const { return cmdRydd_; }
    zqCommand* cmdHjelp() const { return cmdHjelp_; }

    void cmdOk_Click();
    void cmdRydd_Click();
    void cmdHjelp_Click();

    void done(int resultat) override;

protected:
    void keyPressEvent(QKeyEvent* hendelse) override;

private:
    void LagKontroller();
    void LagMarkorer();
    void Form_Load();
    void Tema();
    void txtMerknad_Change();
    // The note goes to the paths: every marked image, or the active one.
    void MerknadEndreMerkede();
    void MerknadEndreAktivt(const QString& sFil);
    void MerknadEndre(const QStringList& stier);
    void MerknadRydd();

    OversiktMerknad& oversikt_;
    iHovedvindu& hoved_;
    zqShadeForm* shfForm_ = nullptr;
    QWidget* fraTopp_ = nullptr;
    zqTButton* zqtLogo_ = nullptr;
    QLabel* lblToppTekst_ = nullptr;
    QLabel* lblListe_ = nullptr;
    QWidget* lblStrek_ = nullptr;
    std::array<QLabel*, 3> Label1_{};
    QLabel* lblBilde_ = nullptr;
    QPlainTextEdit* txtMerknad_ = nullptr;
    std::array<zqTButton*, 7> zqbFarge_{};
    std::array<QFrame*, 2> Shape1_{};
    QFrame* Line1_ = nullptr;
    zqCommand* cmdHjelp_ = nullptr;
    zqCommand* cmdRydd_ = nullptr;
    zqCommand* cmdOk_ = nullptr;
    zqCommand* cmdAvbryt_ = nullptr;
};

} // namespace brisna
