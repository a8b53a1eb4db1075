#pragma once

#include "brisna/core/Vinduer.h"

#include <functional>

namespace brisna {

// The command of an item that leads to a window: none (the item stays disabled) while the
// window is not built.
inline std::function<void()> NarVinduFinnes(const Vindusapner& apner, std::function<void()> kommando)
{
    return apner.finnes() ? std::move(kommando) : std::function<void()>();
}

} // namespace brisna
