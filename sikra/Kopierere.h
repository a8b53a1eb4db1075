#pragma once

#include "sikra/Backupkjoring.h"
#include "sikra/modScan.h"

#include <QHash>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace sikra {

class Mappepar;

// What became of one file's copy.
struct Kopiutfall {
    enum Type {
        Kopiert,   // the file is at its destination
        MappeFeil, // its destination's folder could not be made
        Feil,      // the copy failed with `feilNr`; nothing of it is left at the destination
        IkkeMed,   // the file, or its folder `sti`, changed since the scan: `beskrivelse` tells how
    };
    Type type = Kopiert;
    int feilNr = 0;
    QString beskrivelse;
    // The folder left out with its files; empty when only the file is.
    QString sti{};
};

// Copies one file (a link as the link) over whatever its destination holds; throws VbError.
// A destination file that may not be written is refused with 75. Gives the status of a
// regular file as it was copied.
std::optional<struct stat> KopierFil(const FunnetFil& fil, const QString& mal);

// Copies the file to its destination. A file that reached it loses its archive mark when it
// is still the file the scan saw; one that is not there has no outcome but a failure.
Kopiutfall KopierOgFjernMerke(const FunnetFil& fil, const QString& mal);

// Copies ahead of the window. Creating and writing many small files keeps the file system
// busy far longer than the processor, so a few threads copy at once: they take the files in
// list order, as far as the window has ordered them, and clear the marks of the files they
// copied, while the window's thread settles the files in that order (their log lines, their
// access errors, the questions), as many as have come in at a time. The window orders only a
// few files beyond the one it settles, so a failure takes effect after a short while; while the stop wish is
// set no thread starts a file, so a stop leaves at most one file a thread to finish. Every started file is
// left whole, copied or not.
class Kopierere {
public:
    // At most this many threads copy at once: the files a stop may still let finish.
    static constexpr int MestePaaGang = 4;

    // `mal(i)`: the destination of file i; called from the copying threads before the file's
    // folders are opened. `kilde`: the source folder the scan listed, which the folders of the
    // files lie below, held open as `kildeFd` (ApneKilden) while the copy lasts.
    using Mal = std::function<QString(qsizetype)>;
    Kopierere(int kildeFd, const QString& kilde, const Funnliste& filer, Mal mal, const Stoppflagg& stopp);
    // Takes back what is not started and waits for what is.
    ~Kopierere();
    Kopierere(const Kopierere&) = delete;
    Kopierere& operator=(const Kopierere&) = delete;

    // How many files the window should have ordered beyond the one it settles.
    qsizetype forsprang() const { return qsizetype(trader_.size()) * 16; }
    // Orders the files before position `grense` (list order).
    void bestillTil(qsizetype grense);
    // The stop wish was taken back: the threads take up the ordered files again.
    void fortsett();
    // The outcome of the file at `posisjon` once it is there; waits at most `ventMs`.
    std::optional<Kopiutfall> utfall(qsizetype posisjon, int ventMs);
    // The outcomes that are there from `posisjon` on, in list order up to the first missing
    // one; waits at most `ventMs` for the first. The window settles them in one go.
    std::vector<Kopiutfall> utfallFra(qsizetype posisjon, int ventMs);
    // Takes back the ordered files not started yet, waits for the started ones and returns
    // how many were started: their outcomes are all there.
    qsizetype stopp();

private:
    Kopiutfall utfallVed(qsizetype posisjon) const;
    void arbeid();
    // Takes in the outcome of a file under the lock; true when the window is to be woken.
    bool leverer(qsizetype posisjon, Kopiutfall resultat);
    Kopiutfall kopier(qsizetype posisjon, Mappepar& mapper) const;

    const int kildeFd_;
    const QString kilde_;
    const Funnliste& filer_;
    const Mal mal_;
    const Stoppflagg& stopp_;
    std::mutex mutex_;
    std::condition_variable arbeidKlar_;
    std::condition_variable utfallKlar_;
    qsizetype bestilt_ = 0;
    qsizetype startet_ = 0;
    qsizetype ferdige_ = 0;
    // The position the window waits for: only its outcome wakes the window.
    qsizetype ventetPaa_ = -1;
    bool slutt_ = false;
    // Each file's outcome as it comes in: most files are simply copied, so only the others
    // keep their outcome whole.
    enum class Kommet : quint8 { Nei, Kopiert, Annet };
    std::vector<Kommet> kommet_;
    QHash<qsizetype, Kopiutfall> andreUtfall_;
    std::vector<std::thread> trader_;
};

} // namespace sikra
