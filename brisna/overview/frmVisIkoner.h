#pragma once

#include "brisna/core/Vinduer.h"

#include "platform/ui/WindowSubclass.h"

#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <array>

class QLabel;
class QMenu;
class QScrollBar;
class zqProgress;
class zqShadeBox;
class zqTButton;

namespace brisna {

class Ikonfil;
class Tegneflate;

// The icon viewer's opener: a new viewer for the active list's selected file at every
// opening, shown modeless over the main window. Closing closes every open viewer.
Vindusapner IkonviserApner();

// "Ikoner i filen <name>": every picture of one icon file as a grid of numbered tiles, in
// large (32 × 32) or small (16 × 16) size. One icon can be saved as an icon, BMP, grey GIF or
// PNG file or opened in the desktop's program for icon files; all of them can be saved at
// once into a folder, and the grid printed. Several viewers may be open; they are tiled or
// closed together from the window's popup menu.
class frmVisIkoner : public QWidget, private platform::iKrokla {
    Q_OBJECT
public:
    frmVisIkoner(iHovedvindu& hoved, const QString& sIkonFil, QWidget* eier = nullptr);
    ~frmVisIkoner() override;

    // Reads and draws every icon of the file: 32-pixel tiles when bStore, else 16-pixel ones.
    void ScanDLL(bool bStore);
    // Runs a toolbar command by its tag: "lagre", "skriv ut", "LargeSmall", "Hjelp".
    void Knapp(const QString& sTag);
    // Saves one icon through the save dialog, in the size the tiles show.
    void SaveAsIcon(int iIkon);
    // Writes one icon to the path as an icon file without asking: 32 bits over grey when
    // b32bit, else 24 bits over (255, 255, 254). False when nothing was written.
    bool SaveAsIcon(const QString& sMal, int iIkon, bool b32bit);
    // Saves every icon into a folder the user picks.
    void SaveAsIcons();
    // Prints the tiles.
    void UtskriftDLL();

    QString IkonFil() const { return ikonFil_; }
    bool StoreIkoner() const { return storeIkoner_; }
    int AntallIkoner() const { return antallIkoner_; }
    bool Leser() const { return leser_; }
    // The drawing surface of the tiles as it stands.
    QImage Flate() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LagKontroller();
    void LagVerktoylinje();
    void LagMeny();
    void Form_Load();
    void Plasser();
    void Tema();
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;

    // The reading: one tile drawn and its click target made, the clearing of the tiles and
    // the re-flow of the surface's height and grid lines after a read.
    void TegnRute(const Ikonfil& fil, int i, const QPoint& celle, int s, int o);
    void NyRad(int& hoyde);
    void Slutt();
    void FjernRuter();
    void LesPaNytt();
    void Juster();
    void VisRullefelt(int hoyde);
    void vsc1_Change(int verdi);
    void Hjul(int delta);

    void ApneIkon(int iIkon, bool bShift);
    void VisMeny(int iIkon, const QPoint& sted);
    void VisHjelpSide();
    // The icon in the viewer's size drawn over the colour, as an s × s picture.
    QImage IkonOver(int iIkon, const QColor& bakgrunn) const;
    void VisStatus(const QString& sTekst);
    void SettKnapper(bool bPa);
    bool AndreApne() const;
    void LagrePlassering();

    iHovedvindu& hoved_;
    QString ikonFil_;
    bool storeIkoner_ = true;
    int antallIkoner_ = 0;
    bool leser_ = false;
    bool stopp_ = false;
    bool shiftNede_ = false;
    int valgtIkon_ = -1;
    bool lukket_ = false;

    zqShadeBox* shbTopp_ = nullptr;
    std::array<zqTButton*, 4> zqbTopp_{};
    QWidget* picBoksUt_ = nullptr;
    Tegneflate* picBoksInn_ = nullptr;
    QScrollBar* vsc1_ = nullptr;
    QList<QWidget*> imgMini_;
    QList<QLabel*> lblTittel_;
    QImage pic1_;
    zqShadeBox* shbStatus_ = nullptr;
    // The status as the window gives it; the bar may show it shortened.
    QString statusTekst_;
    zqProgress* pgr1_ = nullptr;
    QTimer tmrScan_;
    QTimer tmrJuster_;
    QMenu* mnuFil_ = nullptr;
    platform::WindowSubclass krokla_{this,
                                     this,
                                     {platform::kroklamsg::WM_GETMINMAXINFO,
                                      platform::kroklamsg::WM_MOUSEWHEEL,
                                      platform::kroklamsg::WM_EXITSIZEMOVE}};
};

} // namespace brisna
