#pragma once

#include <functional>

class QWidget;

namespace brisna {

class iHovedvindu;

// How one window is opened and closed from elsewhere in Brisna.
struct Vindusapner {
    std::function<void(iHovedvindu&)> apne;
    std::function<void()> lukk;
    // The window while it is open, else nullptr.
    std::function<QWidget*()> vindu;
    // Closes the window when it is open; nothing when it is not.
    void LukkOmApen() const
    {
        if (lukk && vindu && vindu() != nullptr)
            lukk();
    }
};

// Every window another part of Brisna opens, filled by main.cpp from the library that
// holds the window. A window that takes hand-over values reads them from Tilstand() when
// it opens (the help window: HjelpSide and the rest); asked to show modally while it is
// open modeless, the help opener throws VbError 400.
struct BrisnaVinduer {
    Vindusapner Forhandsvisning; // the preview window
    Vindusapner Lysbildevisning;
    Vindusapner Fullskjerm; // the single-image full-screen view
    Vindusapner Bildeoversikt;
    Vindusapner Konverter;
    Vindusapner Sammenligning;
    Vindusapner Ikonviser;
    Vindusapner KopierFlytt;
    Vindusapner Slett;
    Vindusapner Egenskaper;
    Vindusapner Masseomdoping;
    Vindusapner Zip;
    Vindusapner Mail;
    Vindusapner Utvalgsliste;
    Vindusapner UtvalgLagre;
    Vindusapner Hjelp;
    Vindusapner Mediaspiller;
    Vindusapner Utskriftsvalg;
    Vindusapner Diskoversikt;
    Vindusapner Systeminformasjon;
    Vindusapner Tilpass;
    Vindusapner Om;
    Vindusapner Katalog;
};

BrisnaVinduer& Vinduer();

} // namespace brisna
