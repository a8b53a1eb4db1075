#pragma once

#include "brisna/main/Ramme.h"

#include <QMainWindow>
#include <QPixmap>
#include <memory>

class QComboBox;
class QLabel;
class zqShadeBox;
class zqShadeForm;

namespace brisna {

class Faneomrade;
class Favorittomrade;
class Filkommandoer;
class Forhandsvisningsdokk;
class frmOppstart;
class iHovedvindu;
class Hurtigfilteromrade;
class Knappekolonner;
class Listehendelser;
class Listeverktoy;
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
// The window builds this frame and lays out its panes; everything inside them lives in
// area classes of their own, which Omradekobling owns and connects. Loading and exit are
// the session's (Vindusokt).
class frmBrisna : public QMainWindow, private iRamme {
    Q_OBJECT
public:
    // Builds the window and loads it, advancing the splash's progress bar when there is one.
    // `kommandolinje`: the program's command line, the folder to open first.
    explicit frmBrisna(const QString& kommandolinje, frmOppstart* oppstart = nullptr,
                       QWidget* parent = nullptr);
    ~frmBrisna() override;

    // What Brisna's other windows ask of the main window; the areas' mediator answers it.
    iHovedvindu& Hovedvindu();
    // The window's areas.
    Faneomrade& Faner() const;
    Listehendelser& Listehendelsene() const;
    Listeverktoy& Listeverktoyet() const;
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
    Splittere& Splitterne() const;
    Vindusvakt& Vindusvakten() const;
    Vindusokt& Vindusokten() const;

    // The window's inner area (ScaleWidth, ScaleHeight), in pixels.
    QSize Indre() const;
    // Paints the frame's own panels and toolbar in the current palette, then each area its
    // own widgets (frmBrisnaTema.cpp).
    void Tema() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab walk the window's stops (Tastaturkjede).
    bool focusNextPrevChild(bool next) override;

private:
    // Building the frame and its areas, in the order their events connect (frmBrisna.cpp).
    void LagKontroller();
    void LagTopp();
    void LagTreeBox();
    void LagFileBox();
    void LagNavigering();
    void LagSokeboks();
    void LagSplittere();
    void LagMenyer();
    void LagVerktoykommandoer();
    void LagDriveSpesKatTre();
    void LagVindusvakt();
    void LagVindusokt(const QString& kommandolinje);

    // The panes' layout (frmBrisnaRuter.cpp).
    void Form_Resize() override;
    void shbTreeBox_Resize() override;
    void shbFileBox_Resize();
    void shbToolbox_Resize(int Index);
    void shbFavoritt_Resize();
    int BunnReserve() const;

    // iRamme: what the areas get from the frame itself.
    zqTButton* zqbTopp(int Index) override { return zqbTopp_[Index]; }
    // The folder tree's change of volume reaches the disk fields, the counts and the buttons.
    void zqTree1_DriveChange() override;
    void zqTree1_DriveCountChange();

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
    // The cover over the lists during a search or the first listing.
    QLabel* picSeekSkille_ = nullptr;

    // The areas and the calls between them, made first.
    std::unique_ptr<Omradekobling> kobling_;
};

} // namespace brisna
