#pragma once

#include <QDialog>
#include <array>

class zqCommand;
class zqShadeBox;
class zqShadeForm;
class zqTButton;
class zqTree;

namespace common {
class FavorittPopup;
}

namespace sikra {

// Sikra's folder picker: a folder tree with OK and cancel, the selected folder's path in
// the status bar, and on its header a new-folder button and (when Sikra was started with
// "/f") a favourites button. The backup window opens it modally to choose a template's
// source or target folder; each opening makes a fresh picker, and only its place and size
// outlive it.
class frmKatalog : public QDialog {
    Q_OBJECT
public:
    // `katalogValg`: the folder to start in (empty: the program folder).
    frmKatalog(const QString& katalogValg, bool visFavoritter, QWidget* eier);
    ~frmKatalog() override;

    // The new-folder button is left out when the source folder is chosen.
    void SkjulNyMappe();

    // After OK the picked folder ending in "/"; empty after cancel. While the picker is
    // open, the folder the tree showed once it was loaded.
    QString KatalogValg() const { return katalogValg_; }
    // OK picked another folder than the one the tree started in.
    bool MappeEndret() const { return mappeEndret_; }

public slots:
    void zqbOk_Click();
    void zqbAvbryt_Click();
    void zqbKatalog_MouseUp(int index, int button);
    void zqTree1_PathChange();
    void mnuFavDrop_Click(const QString& sti);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int resultat) override;

private:
    void LagKontroller(bool visFavoritter);
    void LesPlassering();
    void LagrePlassering();
    void VisStatus();
    void OppdaterOk();

    zqShadeForm* bakgrunn_;
    zqShadeBox* picKatTre_;
    std::array<zqTButton*, 2> zqbKatalog_{};
    zqTree* zqTree1_;
    zqCommand* zqbOk_;
    zqCommand* zqbAvbryt_;
    zqShadeBox* shbStatus_;
    common::FavorittPopup* mnuFav_ = nullptr;

    QString katalogValg_;
    QString startMappe_;
    bool lastet_ = false;
    bool mappeEndret_ = false;
};

} // namespace sikra
