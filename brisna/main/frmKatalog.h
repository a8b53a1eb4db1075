#pragma once

#include "brisna/core/Vinduer.h"

#include "platform/ui/WindowSubclass.h"

#include <QDialog>
#include <array>

class QMenu;
class zqCommand;
class zqShadeBox;
class zqShadeForm;
class zqTButton;
class zqTree;

namespace brisna {

// The folder picker's opener for Vinduer(): it shows a fresh picker modally over the
// window that is modal at the moment (else the main window) and returns when it closes.
// The caller puts the start folder into ValgtMappe first ("" for the main tree's folder)
// and reads the answer from it afterwards: the chosen folder ending in "/" after OK, ""
// after every other close.
Vindusapner KatalogApner();

// Brisna's folder picker "Velg mappe": a folder tree under a header with a favourites
// button and a new-folder button, OK and Avbryt, and a status bar that tells how many
// files and folders the selected folder holds. It keeps its place and size between
// showings and stays between 175 x 180 and 460 x 800 pixels.
class frmKatalog : public QDialog, private platform::iKrokla {
    Q_OBJECT

public:
    frmKatalog(iHovedvindu& hoved, QWidget* eier);
    ~frmKatalog() override;

    zqTree* zqTree1() const { return zqTree1_; }
    zqShadeBox* shbStatus() const { return shbStatus_; }
    zqTButton* zqbKatalog(int Index) const { return zqbKatalog_.at(size_t(Index)); }

    // The tracking bounds, in pixels.
    static constexpr QSize MinStorrelse{175, 180};
    static constexpr QSize MaxStorrelse{460, 800};

public slots:
    void cmdOk_Click();
    void cmdAvbryt_Click();
    void zqTree1_PathChange(const QString& Path, const QString& PreviousPath, int Shift);
    void zqbKatalog_MouseUp(int Index, int Button);
    void mnuFavDrop_Click(const QString& Tag);
    // Every close but OK answers "" (Avbryt, Esc, the window manager's close).
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LagKontroller();
    void Form_Load();
    void Tema();
    void Form_Resize();
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;
    void Unload();

    iHovedvindu& hoved_;
    zqShadeForm* shfForm_ = nullptr;
    zqShadeBox* shbTopp_ = nullptr;
    std::array<zqTButton*, 2> zqbKatalog_{};
    zqTree* zqTree1_ = nullptr;
    zqCommand* cmdOk_ = nullptr;
    zqCommand* cmdAvbryt_ = nullptr;
    zqShadeBox* shbStatus_ = nullptr;
    QMenu* mnuFav_ = nullptr;
    platform::WindowSubclass krokla_{this, this, {platform::kroklamsg::WM_GETMINMAXINFO}};
    bool utlastet_ = false;
};

} // namespace brisna
