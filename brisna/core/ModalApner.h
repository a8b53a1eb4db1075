#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"

#include "platform/ui/Dialogs.h"

#include <QPointer>

#include <memory>
#include <type_traits>

namespace brisna {

// Closing a modal window from elsewhere cancels it.
template <class Vindu> void ModalLukking(Vinduslukker& apner, const std::shared_ptr<QPointer<Vindu>>& apen)
{
    apner.lukk = [apen] {
        if (*apen)
            (*apen)->reject();
    };
    apner.vindu = [apen]() -> QWidget* { return apen->data(); };
}

// The opener of a modal window built afresh at every opening: `lag` builds it from the main
// window (returning it by value), the dialog service runs it, and closing it from elsewhere
// cancels it.
template <class Vindu, class Lag> Vindusapner ModalApner(Lag lag)
{
    auto apen = std::make_shared<QPointer<Vindu>>();
    Vindusapner apner;
    ModalLukking(apner, apen);
    apner.apne = [apen, lag](iHovedvindu& hoved) {
        Vindu vindu = lag(hoved);
        *apen = &vindu;
        platform::DialogService::current().exec(vindu, vindu.windowTitle(), {});
    };
    return apner;
}

// The same for a modal window that is asked something: `lag` builds it from the main window
// and the request, and its Svar() when it closes is the opener's answer, unless Svar is void.
template <class Vindu, class Foresporsel, class Svar, class Lag>
Bestillingsapner<Foresporsel, Svar> ModalSporsmalApner(Lag lag)
{
    auto apen = std::make_shared<QPointer<Vindu>>();
    Bestillingsapner<Foresporsel, Svar> apner;
    ModalLukking(apner, apen);
    apner.apne = [apen, lag](iHovedvindu& hoved, const Foresporsel& foresporsel) -> Svar {
        Vindu vindu = lag(hoved, foresporsel);
        *apen = &vindu;
        platform::DialogService::current().exec(vindu, vindu.windowTitle(), {});
        if constexpr (!std::is_void_v<Svar>)
            return vindu.Svar();
    };
    return apner;
}

} // namespace brisna
