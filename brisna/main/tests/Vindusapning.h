#pragma once

#include "brisna/core/Vinduer.h"

#include <cstddef>
#include <functional>

namespace brisna_test {

// One opener of BrisnaVinduer as a table of every opener opens it: with the request it takes,
// if any.
struct Vindusapning {
    std::function<void(brisna::iHovedvindu&)> apne; // empty when the opener is not filled
    const brisna::Vinduslukker* lukker;
    std::size_t storrelse; // what the opener takes of BrisnaVinduer
};

inline Vindusapning Av(const brisna::Vindusapner& apner)
{
    return {apner.apne ? std::function<void(brisna::iHovedvindu&)>(apner.apne) : nullptr, &apner,
            sizeof apner};
}

template <class Foresporsel, class Svar>
Vindusapning Av(const brisna::Bestillingsapner<Foresporsel, Svar>& apner, const Foresporsel& foresporsel)
{
    std::function<void(brisna::iHovedvindu&)> apne;
    if (apner.apne)
        apne = [&apner, foresporsel](brisna::iHovedvindu& hoved) { apner.apne(hoved, foresporsel); };
    return {apne, &apner, sizeof apner};
}

} // namespace brisna_test
