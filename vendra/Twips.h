#pragma once

#include "platform/text/Format.h"

#include <QRect>

namespace vendra {

// A control's place given in twips, as the windows are laid out.
inline QRect TwipsRekt(int venstre, int topp, int bredde, int hoyde)
{
    return {platform::TwipsToPixels(venstre), platform::TwipsToPixels(topp), platform::TwipsToPixels(bredde),
            platform::TwipsToPixels(hoyde)};
}

} // namespace vendra
