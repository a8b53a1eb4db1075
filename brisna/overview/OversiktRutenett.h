#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The grid of the thumbnail overview: where the cells, thumbnails, captions and note markers
// stand inside the inner area, how the thumbnail size follows the number of columns, and how
// far the two splitters may go. Pure arithmetic, so every rule can be checked on its own.
namespace brisna::oversiktrutenett {

// The smallest and largest thumbnail box, in pixels.
constexpr int MinsteStorrelse = 60;
constexpr int StorsteStorrelse = 300;
// The inner area never grows to this height: no further row is started there.
constexpr int Hoydetak = 16383;
// The narrowest the folder-tree pane may be, and the room the image-list pane always keeps.
constexpr int MinsteTrebredde = 50;
// The width of the grid's scroll bar and of a splitter strip.
constexpr int Rullebredde = 18;
constexpr int Splitterbredde = 5;
constexpr int MinsteUtvalgsplass = 50;

inline int Kolonneavstand(int iMini)
{
    return iMini + 7;
}
inline int Radavstand(int iMini)
{
    return iMini + 27;
}
int KlemStorrelse(int iStorrelse);

// How the three placing passes differ: the first row's height, the caption's offset, and
// whether the thumbnail's centring drops the remainder of its halving.
struct Plassregel {
    int forsteRad = 18;    // added to the box size for the first row
    int tittelInnrykk = 0; // the caption's left offset in the cell
    bool heltallsHalvering = true;
};
// While a page is read.
inline constexpr Plassregel Lesing{18, 0, true};
// The relayout at a new size.
inline constexpr Plassregel Omlegging{27, 1, true};
// The re-flow after a read.
inline constexpr Plassregel Omflyt{18, 1, false};

// Lays cells out one after the other: after a cell the next one moves a pitch to the right,
// and starts a new row when the outer width less the reserve is less than its left edge. A row
// that would bring the inner area to the height cap is not started.
class Celleplasserer {
public:
    Celleplasserer(int iYtreBredde, int iReserve, int iMini, const Plassregel& regel);
    // True while the next cell has room.
    bool HarPlass() const;
    // The next cell's origin (only while HarPlass), growing the inner height by a row when the
    // cell starts one.
    QPoint Neste();
    // True when the last cell given started a new row.
    bool NyRad() const { return nyRad_; }
    int IndreHoyde() const { return indreHoyde_; }

private:
    bool MaBryte() const;

    int ytreBredde_;
    int reserve_;
    int mini_;
    int x_ = 0;
    int y_ = 0;
    int indreHoyde_;
    bool forste_ = true;
    bool nyRad_ = false;
};

// Every cell of a page at once.
struct Celleplasser {
    QList<QPoint> celler;
    int indreHoyde = 0;
};
Celleplasser PlasserCeller(int iAntall, int iYtreBredde, int iReserve, int iMini, const Plassregel& regel);
// The reserve of the wrap test: the box size + 7, or + 22 in the re-flow when the scroll bar
// was showing.
inline int Reserve(int iMini, bool bRullefelt = false)
{
    return iMini + (bRullefelt ? 22 : 7);
}

// The width the relayout lays its columns in: the outer width, less the scroll bar's where the
// rows of that many cells run past the outer height, so that no column lies under the bar.
int Plassbredde(int iAntall, QSize ytre, int iRullebredde, int iMini);

// The thumbnail of a picture of that size in the cell at the origin: centred across, standing
// on the box's bottom edge.
QRect Minibildeplass(QPoint celle, int iMini, QSize bilde, const Plassregel& regel);
QRect Tittelplass(QPoint celle, int iMini, const Plassregel& regel);
QRect Merknadplass(QPoint celle, int iMini);

// The columns the size buttons and the size menu aim at: the whole part of the inner width
// over the pitch plus a step (+1.1 one more, -0.9 one fewer).
int Kolonner(double dIndreBredde, int iMini, double dSteg);
// The box size that gives that many columns, to the nearest whole number (halves to even).
// Throws VbError 11 when no column is left.
int StorrelseForKolonner(double dIndreBredde, double dKolonner);

// The columns the re-flow leaves: the whole part of inner width over the pitch.
int VisteKolonner(int iIndreBredde, int iMini);

// Where a dragged splitter may stand: the left one between the narrowest tree pane and one
// thumbnail width left of the right splitter; the right one between one thumbnail width right
// of the left splitter and 50 pixels before the window's right edge.
int VenstreSplitter(int iOnsket, int iHoyreSplitter, int iMini);
int HoyreSplitter(int iOnsket, int iVenstreSplitter, int iMini, int iIndreBredde);

} // namespace brisna::oversiktrutenett
