#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace brisna {

class iForhandsvisning;
class iFullskjerm;
class iHovedvindu;

// How a window opened from elsewhere in Brisna is found and closed.
struct Vinduslukker {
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

// How one window is opened and closed from elsewhere in Brisna.
struct Vindusapner : Vinduslukker {
    std::function<void(iHovedvindu&)> apne;
};

// The opener of a window that is handed a request when it opens; a modal one hands back its
// answer when it closes.
template <class Foresporsel, class Svar = void> struct Bestillingsapner : Vinduslukker {
    std::function<Svar(iHovedvindu&, const Foresporsel&)> apne;
};

// An opener that also hands out its window, while it is open, through the interface the rest
// of Brisna drives it by.
template <class I, class Apner = Vindusapner> struct Handtaksapner : Apner {
    std::function<I*()> handtak;
    // The open window's handle, else nullptr.
    I* Apen() const { return handtak ? handtak() : nullptr; }
};

// What the help window is to show: a page, the word or "{mark}" to find on it, whether the
// topics panel opens, and how the window is shown.
struct HjelpBestilling {
    QString side;
    QString finnOrd;
    bool visIndeks = false;
    bool modal = false;
    QWidget* eier = nullptr; // nullptr: the main window
};

// What the single-image full-screen view shows: the picture, modally over the window that
// asks or modeless without an owner, at full size for panning or fitted to the screen, and
// turned by its EXIF orientation or not.
struct FullskjermBestilling {
    QString Fil;
    bool Modal = false;
    bool Panorer = false;
    bool AutoRoter = false;
};

// What the copy and move dialog is handed: the files and folders to copy or move (the main
// tree's folder when HeleMappen), and whether it opens on moving rather than copying.
struct KopiBestilling {
    QStringList Filer;
    bool Flytt = false;
    bool HeleMappen = false;
};

// What the zip dialog packs: the marked items of the main window's active list, or with
// HeleMappen the whole folder it shows.
struct ZipBestilling {
    bool HeleMappen = false;
};

// What the delete question is asked about: the one item's name when Antall is 1.
struct SlettForesporsel {
    QString Navn;
    qint32 Antall = 1;
};

// The delete question's answer: whether to delete, for good rather than to the trash, and
// without the deletion's own questions.
struct SlettSvar {
    bool OK = false;
    bool Permanent = false;
    bool UtenBekreftelse = false;
};

// Every window another part of Brisna opens, filled by main.cpp from the library that
// holds the window. A window that is asked something takes it as its opener's request;
// asked to show modally while it is open modeless, the help opener throws VbError 400.
struct BrisnaVinduer {
    Handtaksapner<iForhandsvisning> Forhandsvisning; // the preview window
    Vindusapner Lysbildevisning;
    Handtaksapner<iFullskjerm, Bestillingsapner<FullskjermBestilling>> Fullskjerm; // the full-screen view
    Vindusapner Bildeoversikt;
    Vindusapner Konverter;
    Vindusapner Sammenligning;
    Vindusapner Ikonviser;
    Bestillingsapner<KopiBestilling> KopierFlytt;
    Bestillingsapner<SlettForesporsel, SlettSvar> Slett;
    Vindusapner Egenskaper;
    Vindusapner Masseomdoping;
    Bestillingsapner<ZipBestilling> Zip;
    Vindusapner Mail;
    Vindusapner Utvalgsliste;
    Vindusapner UtvalgLagre;
    Bestillingsapner<HjelpBestilling> Hjelp;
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
