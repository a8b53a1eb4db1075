#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"

#include "platform/ui/Dialogs.h"

#include <QPointer>

#include <memory>

namespace brisna {

// The opener of a modal window built afresh at every opening: `lag` builds it from the main
// window (returning it by value), the dialog service runs it, and closing it from elsewhere
// cancels it.
template <class Vindu, class Lag> Vindusapner ModalApner(Lag lag)
{
    auto apen = std::make_shared<QPointer<Vindu>>();
    Vindusapner apner;
    apner.apne = [apen, lag](iHovedvindu& hoved) {
        Vindu vindu = lag(hoved);
        *apen = &vindu;
        platform::DialogService::current().exec(vindu, vindu.windowTitle(), {});
    };
    apner.lukk = [apen] {
        if (*apen)
            (*apen)->reject();
    };
    apner.vindu = [apen]() -> QWidget* { return apen->data(); };
    return apner;
}

} // namespace brisna
