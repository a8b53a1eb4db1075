#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class zqCheckBox;
class zqCommand;
class zqShadeForm;
class zqTButton;

namespace brisna {

class OversiktMerknad;

// "Søk i bildemerknader": finds the images whose notes hold a search text and shows exactly
// those in the overview it serves. It stays open for further searches and keeps a history of
// the texts searched for.
class frmSok : public QDialog {
    Q_OBJECT
public:
    frmSok(OversiktMerknad& oversikt, QWidget* eier = nullptr);

    QComboBox* cboSok() const { return cboSok_; }
    zqTButton* zqbKriterie(int i) const { return zqbKriterie_[size_t(i)]; }
    zqCheckBox* chkAlle() const { return chkAlle_; }
    zqCommand* cmdSok() const { return cmdSok_; }
    zqCommand* cmdTomListen() const { return cmdTomListen_; }
    zqCommand* cmdLukk() const { return cmdLukk_; }

    void cmdSok_Click();
    void cmdTomListen_Click();
    void zqbKriterie_Click(int Index);

private:
    void LagKontroller();
    void Form_Load();
    void Tema();
    void FyllListen();
    void LagreListen();
    // Runs the search on the overview's notes and hands it the images found.
    void Sok(const QString& sTekst, bool bDelAvOrd);

    OversiktMerknad& oversikt_;
    zqShadeForm* shfForm_ = nullptr;
    QWidget* fraTopp_ = nullptr;
    zqTButton* zqtLogo_ = nullptr;
    QLabel* lblTopp1_ = nullptr;
    QLabel* lblTopp2_ = nullptr;
    QWidget* lblStrek_ = nullptr;
    QLabel* lblSok_ = nullptr;
    QComboBox* cboSok_ = nullptr;
    zqCommand* cmdSok_ = nullptr;
    QFrame* Shape1_ = nullptr;
    std::array<zqTButton*, 2> zqbKriterie_{};
    zqCheckBox* chkAlle_ = nullptr;
    zqCommand* cmdLukk_ = nullptr;
    zqCommand* cmdTomListen_ = nullptr;
    // The key the next new search text is stored under.
    int nesteNokkel_ = 1;
};

} // namespace brisna
