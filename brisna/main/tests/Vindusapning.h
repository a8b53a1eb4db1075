#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/core/iForhandsvisning.h"
#include "brisna/core/iFullskjerm.h"

#include <QWidget>

#include <cstddef>
#include <functional>

namespace brisna_test {

// One opener of BrisnaVinduer as a table of every opener opens it: with the request it takes,
// if any.
struct Vindusapning {
    std::function<void(brisna::iHovedvindu&)> apne; // empty when the opener is not filled
    const brisna::Vinduslukker* lukker;
    std::size_t storrelse; // what the opener takes of BrisnaVinduer
    // The open window as its typed handle gives it; empty for an opener without one, and
    // nullptr from it when the handle is not filled.
    std::function<const QWidget*()> handtak;
};

namespace detalj {

template <class Apner> std::function<const QWidget*()> Handtak(const Apner& apner)
{
    if constexpr (requires { apner.handtak; })
        return [&apner]() -> const QWidget* {
            return apner.handtak ? dynamic_cast<const QWidget*>(apner.Apen()) : nullptr;
        };
    else
        return nullptr;
}

} // namespace detalj

template <class Apner> Vindusapning Av(const Apner& apner)
{
    std::function<void(brisna::iHovedvindu&)> apne;
    if (apner.apne)
        apne = [&apner](brisna::iHovedvindu& hoved) { apner.apne(hoved); };
    return {apne, &apner, sizeof apner, detalj::Handtak(apner)};
}

template <class Apner, class Foresporsel> Vindusapning Av(const Apner& apner, const Foresporsel& foresporsel)
{
    std::function<void(brisna::iHovedvindu&)> apne;
    if (apner.apne)
        apne = [&apner, foresporsel](brisna::iHovedvindu& hoved) { apner.apne(hoved, foresporsel); };
    return {apne, &apner, sizeof apner, detalj::Handtak(apner)};
}

} // namespace brisna_test
