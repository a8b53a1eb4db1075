/*
 * Holds the panel, background and button colours and two style numbers as inline constants, so
 * every file that includes them shares one definition.
 */
#pragma once

#include "controls/GdiPaint.h"

namespace ulvar {

// The colours and looks Ulvar's windows share.
inline constexpr auto PanelFargeA = GdiPaint::RGB(217, 234, 254);
inline constexpr auto PanelFargeB = GdiPaint::RGB(118, 161, 223);
inline constexpr auto BakgrunnFargeA = GdiPaint::RGB(156, 219, 248);
inline constexpr auto BakgrunnFargeB = GdiPaint::RGB(118, 179, 240);
inline constexpr auto KnappFarge = GdiPaint::RGB(235, 233, 237);
inline constexpr int PanelStil = 3;
inline constexpr int KnappStil = 9;

} // namespace ulvar
