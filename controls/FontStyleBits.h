#pragma once

#include <QFont>

namespace GDIplusDraw {

// The style bits GDI+ takes for a font: bold 1, italic 2, underline 4, strike-out 8.
inline int FontStyleBits(const QFont& font)
{
    return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
           (font.strikeOut() ? 8 : 0);
}

} // namespace GDIplusDraw
