#pragma once

#include <QString>

#include <array>
#include <initializer_list>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QWidget;
class zqProgress;
class zqShadeBox;
class zqTButton;
class zqUpDown;

namespace brisna {

namespace oversiktverktoy {

// The overview's tool buttons by index.
enum Verktoy : int {
    Skan = 0,
    Forste,
    Neste,
    Jpeg,
    SkrivUt,
    Forhandsvis,
    Egenskaper,
    FjernMerkingKnapp,
    KrympKnapp,
    Vis,
    Mapper,
    Utvalg,
    Hjelp,
    Sammenlign,
    Roter,
    AntallVerktoy
};

} // namespace oversiktverktoy

// The module the overview's errors are logged under.
inline const QString Oversiktmodul = QStringLiteral("frmOversikt");

// The overview window's widgets that its areas work in: the window builds and lays them out,
// the areas fill, enable and move what belongs to their work.
struct Oversiktflater {
    QWidget* vindu = nullptr;
    zqShadeBox* shbTopp = nullptr;
    std::array<zqTButton*, oversiktverktoy::AntallVerktoy> zqbTopp{};
    zqUpDown* updSize = nullptr;
    // The grid: the inner area the cells stand on scrolls in the outer one.
    QWidget* picBoksUt = nullptr;
    QWidget* picBoksInn = nullptr;
    QScrollBar* vsc1 = nullptr;
    // The blinking frame round the active thumbnail.
    QFrame* shp1 = nullptr;
    std::array<QLabel*, 5> lblStatus{};
    zqProgress* pgr1 = nullptr;
    QLabel* lblSplitterLeft = nullptr;
    QLabel* lblSplitterRight = nullptr;
    QMenu* mnuMeny = nullptr;
    QAction* mnuVisMerkede = nullptr;
    QMenu* mnuSkan = nullptr;

    // An item of the thumbnail menu by its object name ("mnuMenyApne", ...).
    QAction* Menypunkt(const QString& sNavn) const;
    // Enables or disables the tool buttons of the indexes.
    void Knapper(std::initializer_list<int> knapper, bool bPa) const;
};

} // namespace brisna
