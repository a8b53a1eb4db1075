#pragma once

#include "controls/zqKontrollerFelles.h"

#include <QString>

// Brisna's four colour themes. The palette is filled once at start and again at each
// theme choice; every window applies its entries to its own controls when it loads.
class QColor;
class QWidget;
class zqShadeBox;

namespace brisna {

using OleColor = zqKontrollerFelles::OleColor;

// The system's colour for disabled text, translated at each paint.
inline constexpr OleColor GraTekstFarge = 0x80000011;

// One value per entry; every entry is 0 (black, False) before the first fill.
struct FargeTemaPalett {
    int TemaCheckBoxStyle = 0;
    int TemaOptionStyle = 0;
    int TemaSliderStyle = 0;
    int TemaVolumeSliderStyle = 0;
    int TemaUpDownStyle = 0;
    int TemaOverviewUpDownStyle = 0;
    int TemaCalendarButtonStyle = 0;
    int TemaCalendarStyle = 0;
    int TemaProgressStyle = 0;
    OleColor TemaProgressColorA = 0;
    OleColor TemaProgressColorB = 0;
    OleColor TemaProgressBackColor = 0;
    OleColor TemaInfoBoxColorA = 0;
    OleColor TemaInfoBoxColorB = 0;
    OleColor TemaBorderColor = 0;
    OleColor TemaTabBorderColor = 0;
    OleColor TemaTabSelectedColor = 0;
    OleColor TemaFormColorA = 0;
    OleColor TemaFormColorB = 0;
    OleColor TemaTextColor = 0;
    OleColor TemaToolButtonBackColor = 0;
    bool TemaBoxShadow = false;
    int TemaBoxStyle = 0;
    OleColor TemaBoxColorA = 0;
    OleColor TemaBoxColorB = 0;
    bool TemaBoxBorder = false;
    OleColor TemaBoxBorderColor = 0;
    int TemaBoxFadeType = 0;
    bool TemaBoxFadeDouble = false;
    int TemaBoxFadeDoublePoint = 0;
    OleColor TemaHeaderColorA = 0;
    OleColor TemaHeaderColorB = 0;
    bool TemaHeaderBorder = false;
    OleColor TemaHeaderBorderColor = 0;
    int TemaHeaderFadeType = 0;
    bool TemaHeaderFadeDouble = false;
    int TemaHeaderFadeDoublePoint = 0;
    OleColor TemaLinesColor = 0;
    OleColor TemaDisabledTextColor = 0;
    int TemaToolbarButtonStyle = 0;
    int TemaCommandStyle = 0;
    int TemaSmallButtonStyle = 0;
    OleColor TemaSmallButtonBackColor = 0;
    OleColor TemaShapeBorderColor = 0;
    OleColor TemaDiskIconBackColor = 0;
    OleColor TemaLabelBackColor = 0;
    OleColor TemaShrinkBoxBackColor = 0;
    OleColor TemaGridLineColor = 0;
    OleColor TemaPlayerColorA = 0;
    OleColor TemaPlayerColorB = 0;
    int TemaPlayerButtonStyle = 0;
    int TemaPlayerTimeBoxStyle = 0;
    int TemaPlayerSideBoxStyle = 0;
    int TemaPlayerHeaderStyle = 0;
    OleColor TemaPlayerTextColor = 0;
    OleColor TemaPlayerInactiveColorA = 0;
    OleColor TemaPlayerInactiveColorB = 0;
    OleColor TemaToolboxColorA = 0;
    OleColor TemaToolboxColorB = 0;
    // The media player window's own panels, buttons and inactive title bar.
    OleColor TemaMediaColorA = 0;
    OleColor TemaMediaColorB = 0;
    int TemaMediaButtonStyle = 0;
    int TemaMediaTimeBoxStyle = 0;
    int TemaMediaSideBoxStyle = 0;
    int TemaMediaBarStyle = 0;
    OleColor TemaMediaTextColor = 0;
    OleColor TemaMediaInactiveColorA = 0;
    OleColor TemaMediaInactiveColorB = 0;

    // Set once a theme has filled the palette; until then a theme that keeps entries as
    // they were takes theme 0's.
    bool fylt = false;
};

// The program's one palette; tests reset it with `FargeTemaPalettTom()`.
FargeTemaPalett& FargeTemaPalettet();
void FargeTemaPalettTom();

inline constexpr int AntallFargeTema = 4;

// Fills the palette with theme 0 "Blå (standard)", 1 "Sølvgrå", 2 "Blålilla" or 3
// "Windows 10"; any other number fills nothing. Theme 3 keeps the progress colours, the
// panels' fade settings and the small buttons' background of the theme before it; when
// no theme came before, it takes theme 0's, so bars and text are never black.
// It changes no window by itself.
void FargeTemaSett(int tema);
// The same on a given palette (what the program's palette is filled through).
void FargeTemaSett(FargeTemaPalett& palett, int tema);

// The theme a stored `Tilpass\FargeTema` value stands for: above 3 is 3, below 0 is 0.
int FargeTemaFraLagret(qint64 lagret);

// The theme's name as the options window shows it; "" outside 0 to 3.
QString FargeTemaNavn(int tema);

// Fills the widget's background with the colour.
void SettBakgrunn(QWidget* kontroll, const QColor& farge);
// The same with an OLE colour (a system colour index or RGB), as the theme's entries are.
void SettTemaBakgrunn(QWidget* kontroll, zqKontrollerFelles::OleColor farge);

// What a bar of the header family takes from the theme besides the box style and the header's
// colours and fade: the header's border (a toolbar's), and the point where a double fade turns
// (a status bar's; a bar without it keeps its own).
enum Hodedel { HodeKant = 1, HodeDelepunkt = 2 };
// Themes a window's toolbar or status bar as a header; `deler` holds the Hodedel parts it takes.
void TemaHodepanel(zqShadeBox* panel, int deler);

} // namespace brisna
