#pragma once

#include <QString>

namespace brisna {

// What the rest of Brisna asks of the open preview window.
class iForhandsvisning {
public:
    // The toolbar's buttons that follow the main window's current file, by their place.
    enum class Knapp { SkrivUt = 1, Innstill = 2, Kopier = 3, Fullskjerm = 4, Rediger = 5, Film = 6 };
    virtual void KnappPa(Knapp knapp, bool bPa) = 0;
    // Whether a web page is shown, which leaves the print button as it is.
    virtual bool ViserNettside() const = 0;
    // The picture cleared; a picture of image kind 0 to 2 is shown and copying and the print
    // options are offered, else they are not.
    virtual void UtklippstavleKnapp(const QString& Endelse) = 0;
    // A file that is no picture, by its upper-case extension, shown as text, as a web page or
    // as nothing.
    virtual void VisTekstvindu(const QString& Endelse) = 0;
    // The previewed file's path, shortened to the window's width, in the status bar.
    virtual void VisStatus(const QString& sFil) = 0;
    // The file previewed.
    virtual QString Gjeldende() const = 0;
    // Forgets what it shows: no picture, no text, no status text.
    virtual void Tom() = 0;

protected:
    ~iForhandsvisning() = default;
};

} // namespace brisna
