#pragma once

#include "brisna/main/Ramme.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QMimeData>
#include <QPixmap>
#include <QTimer>
#include <memory>

class QComboBox;
class QLabel;
class zqFileList;
class zqProgress;
class zqShadeBox;
class zqShadeForm;
class zqTButton;

namespace brisna {

class Faneomrade;
class Favorittomrade;
class Filkommandoer;
class Forhandsvisningsdokk;
class frmOppstart;
class iHovedvindu;
class Hurtigfilteromrade;
class Knappekolonner;
class Listeverktoy;
class Listehendelser;
class Mappesummering;
class Mappetrerute;
class Menyomrade;
class Navigering;
class Omradekobling;
class SisteDokumentomrade;
class Sokeboks;
class Splittere;
class Statuslinje;
class Verktoykommandoer;
class Vindusokt;
class Vindusvakt;

// Brisna's main window: the toolbar, the navigation pane on the left (special-folder
// buttons and favourites above, drive buttons and the folder tree below), the tab strip
// and the file area on the right, the status bar, and the four splitters between them.
// Its loading reads what the last exit stored and advances the splash step by step; its
// exit stores it again. The window's areas live in classes of their own, which Omradekobling
// owns and connects; the window owns the frame's controls under their system names and
// routes their events.
class frmBrisna : public QMainWindow, private iRamme {
    Q_OBJECT
public:
    // Loads the window (Form_Load), advancing the splash's progress bar when there is one.
    // `kommandolinje`: the program's command line, the folder to open first.
    explicit frmBrisna(const QString& kommandolinje, frmOppstart* oppstart = nullptr,
                       QWidget* parent = nullptr);
    ~frmBrisna() override;

    // What Brisna's other windows ask of the main window; the areas' mediator answers it.
    iHovedvindu& Hovedvindu();
    // The window's areas.
    Faneomrade& Faner() const;
    Splittere& Splitterne() const;
    Vindusvakt& Vindusvakten() const;
    Vindusokt& Vindusokten() const;
    Listeverktoy& Listeverktoyet() const;
    Listehendelser& Listehendelsene() const;
    Favorittomrade& Favoritter() const;
    Hurtigfilteromrade& Hurtigfiltre() const;
    Statuslinje& Status() const;
    Verktoykommandoer& Verktoykommandoene() const;
    Navigering& Navigeringen() const;
    Mappetrerute& Mappetreruten() const;
    Menyomrade& Menyer() const;
    Filkommandoer& Filkommandoene() const;
    Knappekolonner& Knappekolonnene() const;
    Sokeboks& Soking() const;
    Mappesummering& Mappesummeringen() const;
    Forhandsvisningsdokk& Forhandsvisningen() const;
    SisteDokumentomrade& SisteDokumentene() const;

    // The window's inner area (ScaleWidth, ScaleHeight), in pixels.
    QSize Indre() const;

    // Draws the path's small icon alone into picDriveIcon16 (the folder report takes it from
    // there) on the background (the window's colour unless given); true when there was one to draw.
    bool TegnLiteIkon(const QString& sti, const QColor& bakgrunn = QColor()) override;
    const QPixmap& picDriveIcon16() const override { return picDriveIcon16_; }

public slots:
    void Form_Resize() override;
    void shbTreeBox_Resize() override;
    void shbFileBox_Resize();
    void shbToolbox_Resize(int Index);



    // The list toolbar's buttons (frmBrisnaFanemeny.cpp).

    // Applies the current palette to the window (frmBrisnaTema.cpp).
    void Tema() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab walk the window's stops (Tastaturkjede).
    bool focusNextPrevChild(bool next) override;

private:
    // Building the controls (frmBrisna.cpp).
    void LagKontroller();
    void LagTopp();
    void LagTreeBox();
    void LagFileBox();
    void LagNavigering();
    void LagSplittere();
    void LagMenyer();
    void LagVerktoykommandoer();
    zqTButton* zqbTopp(int Index) override { return zqbTopp_[Index]; }

    // What the loading reads and the exit stores (Vindusokt).
    void LagVindusokt(const QString& kommandolinje);

    // The folder tree pane (Mappetrerute.cpp); the tree's change of volume reaches the buttons.
    void LagDriveSpesKatTre();
    void zqTree1_DriveCountChange();

    // Favourites (Favorittomrade.cpp); the header over them and the special folders.
    void shbFavoritt_Resize();

    // The frame's panes (frmBrisnaRuter.cpp).

    int BunnReserve() const;

    void LagVindusvakt();

    // Routines whose work comes with the window's other areas.
    void zqTree1_DriveChange() override;
    // Help, the list options, and a saved selection list in the active tab.
    void VisHjelp(const QString& sHjelpefil) override;

    // The search tool box, the search and folder sizes (private).
    friend class frmBrisnaSokTest;
    void LagSokeboks();

    // The View, Tools and Help menus and the toolbar's commands; their tests watch the
    // housekeeping timer.
    friend class frmBrisnaVisTest;

    // The preview's docking and its feed from the lists; its tests drive the lists' events.
    friend class frmBrisnaForhandsvisningTest;

    // The list toolbar's buttons (frmBrisnaFanemeny.cpp).


    QWidget* flate_ = nullptr;
    zqShadeForm* shfForm_ = nullptr;
    zqShadeBox* shbTopp_ = nullptr;
    zqTButton* zqbTopp_[13] = {};
    zqTButton* zqbRoter_ = nullptr;

    zqShadeBox* shbTreeBox_ = nullptr;
    zqShadeBox* shbFavoritt_ = nullptr;


    zqShadeBox* shbFileBox_ = nullptr;
    zqShadeBox* shbToolbox_[3] = {};
    QComboBox* cbo1_ = nullptr;
    QComboBox* cboSok_ = nullptr;
    QComboBox* cboSok1_ = nullptr;
    QLabel* picSeekSkille_ = nullptr;

    // The areas and the calls between them, made first.
    std::unique_ptr<Omradekobling> kobling_;

    QPixmap picDriveIcon16_;


};

} // namespace brisna
