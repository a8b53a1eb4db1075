#pragma once

#include "controls/GdiPaint.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/text/Format.h"

#include <QFont>
#include <QRect>

class QWidget;
class zqShadeForm;

namespace sikra {

// What Sikra's windows share of their look.

// The two colours of every window's background gradient.
inline constexpr zqKontrollerFelles::OleColor BakgrunnFargeA = GdiPaint::RGB(156, 219, 248);
inline constexpr zqKontrollerFelles::OleColor BakgrunnFargeB = GdiPaint::RGB(118, 179, 240);
// The blue of the separator lines and rules.
inline constexpr zqKontrollerFelles::OleColor LinjeFarge = 0x00D78853;

// Paints the background gradient onto `flate` (a window's client area) now and after
// every later Refresh of the returned painter.
zqShadeForm* LagBakgrunn(QWidget* flate);

// The windows' font: Tahoma 8 where it is installed, else Liberation Sans 8. The font the
// platform puts in Tahoma's place is much wider, and the captions would no longer fit the
// places the windows give them; Liberation Sans keeps close to Tahoma's widths.
QFont Vindusskrift();

using platform::TwipsRect;

} // namespace sikra
