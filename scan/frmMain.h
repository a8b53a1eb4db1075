#pragma once

#include "platform/text/VbError.h"
#include "scan/Arbeidslag.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

// Scan's one window, never shown: it reads the list Brisna left, makes every missing or
// outdated thumbnail of the cache for it, and ends.
namespace scan {

class frmMain {
public:
    // The start: an empty command line ends at once; otherwise the cache root is taken from it
    // (a leading double quote drops its first and last characters), the list is read and
    // worked through.
    void Form_Load(const QString& sKommandolinje);

    // Reads "ScanFile.tmp" from the data folder into the list, then deletes it. A missing file
    // leaves the list empty.
    void LesListe();
    // Opens the cache root (made where missing, private to its user), then makes the
    // thumbnail of every path of the list whose cache file is missing or older than
    // the image, on as many threads as the machine has cores, each thumbnail written as soon
    // as it is made. Ends at the list's end, or when a failure stops the run once the items
    // under way have ended.
    void Scan();

    const QString& MinibildeMappe() const { return MinibildeMappe_; }
    void setMinibildeMappe(const QString& sMappe) { MinibildeMappe_ = sMappe; }
    const QString& DataMappe() const { return DataMappe_; }
    void setDataMappe(const QString& sMappe) { DataMappe_ = sMappe; }
    const QStringList& Liste() const { return Liste_; }
    void setListe(const QStringList& liste) { Liste_ = liste; }

private:
    enum class Handling { Hopp, Spor, Stopp, Logg };
    static Handling HandlingFor(int feilNr);
    // One path of the list, on a worker: its thumbnail drawn when its cache file is missing or
    // older than the image, and its writing left in `skriving`. False when the run is to
    // stop.
    bool LagMinibilde(const QString& sti, Arbeidslag& lag, Arbeidslag::Rest& skriving) const;
    // Runs one step of the scan under its error table; false when the run is to stop. A
    // failure that needs a question or the log is handed to the window thread through `lag`.
    static bool Steg(const std::function<void()>& steg, Arbeidslag& lag);
    // On the window thread: the question or the log entry of a failure; true when the step is
    // to run again.
    static bool Avgjor(Handling handling, const platform::VbError& feil);
    // On the window thread: the log entry, without a box, of a picture refused for a stated
    // size over the pixel budget; the run goes on.
    static bool LoggForStort(const QString& sti, const QSize& oppgitt);
    // Logs an image whose decoding process died on it, without a box; the run goes on.
    static bool LoggUlesbart(const QString& sti, const QString& tolkfeil);

    QString MinibildeMappe_;
    QString DataMappe_;
    QStringList Liste_;
};

} // namespace scan
