#pragma once

#include "sikra/Backupkjoring.h"
#include "sikra/modScan.h"

#include "platform/system/WorkAhead.h"

#include <QHash>
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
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
// list order, a few dozen ahead of the window, and clear the marks of the files they copied,
// while the window's thread settles the files in that order (their log lines, their access
// errors, the questions). The window waits for a thread to begin the file whose turn has come,
// and copies it itself only when the system gave no thread. While the stop wish is set no
// thread starts a file but the one the window waits for, so a stop leaves at most one file a
// thread to finish. Every started file is left whole, copied or not.
class Kopierere {
public:
    // At most this many threads copy at once: the files a stop may still let finish.
    static constexpr int MestePaaGang = 4;
    // The number a failure of a copy that is none the copy knows is logged with.
    static constexpr int UventetFeil = 51;

    // `mal(i)`: the destination of file i; called from the copying threads before the file's
    // folders are opened. `kilde`: the source folder the scan listed, which the folders of the
    // files lie below, held open as `kildeFd` (ApneKilden) while the copy lasts.
    using Mal = std::function<QString(qsizetype)>;
    Kopierere(int kildeFd, const QString& kilde, const Funnliste& filer, Mal mal, const Stoppflagg& stopp);
    // Takes back what is not started and waits for what is.
    ~Kopierere();
    Kopierere(const Kopierere&) = delete;
    Kopierere& operator=(const Kopierere&) = delete;

    // The outcome of the file at `posisjon`, the files taken in list order (one passed over is
    // not settled); `giTur` is called now and then while a thread is at it. Throws what the
    // file's copy threw that is no failure a copy knows.
    Kopiutfall ta(qsizetype posisjon, const std::function<void()>& giTur);
    // The stop wish was taken back: the threads take up the files again.
    void fortsett();
    // Takes back the files not started yet and waits for the started ones: the outcomes of those
    // from `posisjon` on, in list order.
    std::vector<std::pair<qsizetype, Kopiutfall>> avslutt(qsizetype posisjon);

private:
    // What became of a file, as the threads hand it over: most files are simply copied, so only
    // the others keep their outcome whole, beside.
    enum class Kommet : quint8 { Kopiert, Annet, IkkeStartet };

    Kommet lag(qsizetype posisjon, int spor, const std::stop_token& stopp);
    bool avsluttet();
    // False when the file is not to be started: the copy ends.
    bool ventPaLov(qsizetype posisjon, const std::stop_token& stopp);
    Kommet lever(qsizetype posisjon, Kopiutfall utfall);
    Kopiutfall utfallAv(qsizetype posisjon, Kommet kommet);
    Kopiutfall kopier(qsizetype posisjon, Mappepar& mapper) const;

    const int kildeFd_;
    const QString kilde_;
    const Funnliste& filer_;
    const Mal mal_;
    const Stoppflagg& stopp_;
    std::mutex mutex_;
    std::condition_variable_any fortsett_;
    bool avsluttet_ = false;
    // The file the window waits for.
    qsizetype onsket_ = -1;
    QHash<qsizetype, Kopiutfall> andreUtfall_;
    // The folders each thread copies between; the window's first.
    std::vector<std::unique_ptr<Mappepar>> mapper_;
    // Last: its threads end before what they use goes.
    std::unique_ptr<platform::WorkAhead<Kommet>> arbeid_;
};

} // namespace sikra
