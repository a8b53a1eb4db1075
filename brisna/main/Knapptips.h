#pragma once

class zqTButton;

namespace brisna {

// A small button's balloon: a header over its text, with the information icon.
struct Knapptips {
    const char* overskrift;
    const char* tekst;
};

// Shown for ten seconds after 800 ms.
void SettKnapptips(zqTButton* knapp, const Knapptips& tips);

} // namespace brisna
