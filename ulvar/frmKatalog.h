#pragma once

#include <QDialog>
#include <QStringList>

class zqCheckBox;
class zqCommand;
class zqShadeBox;
class zqShadeForm;
class zqTButton;
class zqTree;

namespace common {
class FavorittPopup;
}

namespace ulvar {

// "Velg utpakkingsmappe": the archive window's dialog for extracting to a folder. The user
// picks the target in a folder tree, all or only the marked members, and how existing files
// and stored folders are treated; "&Pakk ut" extracts and closes. Only the target folder
// outlives it, offered again at the next opening.
class frmKatalog : public QDialog {
    Q_OBJECT
public:
    // `merkede`: the stored names of the marked members, in the list's order.
    frmKatalog(const QStringList& merkede, QWidget* eier);
    ~frmKatalog() override;

    zqTree* zqTree1() const { return zqTree1_; }
    zqCheckBox* optFiler(int indeks) const { return optFiler_[indeks]; }
    zqCheckBox* chkOverskriv() const { return chkOverskriv_; }
    zqCheckBox* chkKatalog() const { return chkKatalog_; }
    zqCheckBox* chkSkip() const { return chkSkip_; }
    zqCommand* cmdOk() const { return cmdOk_; }
    zqShadeBox* stb1() const { return stb1_; }
    // The target: the folder shown at the start, after "&Pakk ut" the folder ending in "/".
    QString UtpakkMappe() const { return utpakkMappe_; }

public slots:
    void cmdOk_Click();
    void zqbKildemappe_Click();
    void zqbFavoritt_MouseUp(int knapp);
    void zqbNyMappe_MouseUp(int knapp);
    void mnuFavDrop_Click(const QString& sti);
    void zqTree1_Change(const QString& sti);

private:
    void LagKontroller();
    void LagTopp();
    void LagValg();
    void Form_Load();
    void VisStatus();
    // Extracts with the dialog's choices; the library's result.
    int PakkUt();

    QStringList merkede_;
    QString utpakkMappe_;

    zqShadeForm* zqShadeForm1_ = nullptr;
    zqShadeBox* shbTopp_ = nullptr;
    zqTButton* zqbKildemappe_ = nullptr;
    zqTButton* zqbFavoritt_ = nullptr;
    zqTButton* zqbNyMappe_ = nullptr;
    zqTree* zqTree1_ = nullptr;
    zqShadeBox* shbFiler_ = nullptr;
    zqCheckBox* optFiler_[2] = {};
    zqCheckBox* chkOverskriv_ = nullptr;
    zqCheckBox* chkKatalog_ = nullptr;
    zqCheckBox* chkSkip_ = nullptr;
    zqCommand* cmdOk_ = nullptr;
    zqCommand* cmdAvbryt_ = nullptr;
    zqShadeBox* stb1_ = nullptr;
    common::FavorittPopup* mnuFav_ = nullptr;
};

} // namespace ulvar
