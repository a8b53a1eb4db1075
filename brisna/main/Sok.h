#pragma once

#include "brisna/main/Sokemonster.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace platform {
class ArchiveMarkReading;
}

namespace brisna {

class Forhandslesing;

// One entry that matched a pattern: what a hit row is made from.
struct SeekFilInfo {
    // Bytes; 0 for a folder.
    qint64 Storrelse = 0;
    // Last write, ms since the epoch.
    qint64 Dato = 0;
    // The attribute word: the bits of the letters, 16 for a folder, 128 for a file that has none.
    int Attributter = 0;
    QString Sti;
    bool MappeFlagg = false;
};

// The criteria of one search, taken from the shared state when it starts, with its ranges
// put in order.
struct Sokekriterier {
    int Kriterier = 0;
    bool Og = true;
    // Dates as yyyymmdd, so that they compare as the "yyyy/mm/dd" texts do.
    int DatoFra = 0;
    int DatoTil = 0;
    double StorrelseFra = 0;
    double StorrelseTil = 0;
    int Attributter = 0;
    // The text sought, as the UTF-8 of its lower case.
    QByteArray Tekst;
    int Soketype = 1;

    static Sokekriterier FraTilstand();
};

// The search engine: walks the start folders depth first, tests every entry of a folder
// against the name patterns and the criteria, and hands each hit on. Names are matched
// character by character without regard to case, "*" and "?" as wildcards, a name's byte that
// is no UTF-8 as a character of its own; an entry is listed once however many
// patterns it matches. Folders behind symbolic links are never entered, so a link loop
// ends. The walk yields to the event loop as it goes and stops once SeekPagar is cleared:
// each level ends after the folder in hand; the walk over the disks sees SeekStopp before
// the next disk. Where the machine has a second processor, a helper thread reads ahead of the
// walk the folders next in turn, and on below those it has read; their hits are handed on, on
// the calling thread, when their turn comes, so they come in the walk's order all the same.
class Sok {
public:
    using Treffmottaker = std::function<void(const SeekFilInfo&)>;

    // `filtre`: the patterns (none searches with "*"); `underMapper`: whether subfolders are
    // walked; `treffVist` is told the hit count after each folder of the walk.
    Sok(const QStringList& filtre, bool underMapper, Sokekriterier kriterier, Treffmottaker mottaker,
        std::function<void(qint32)> treffVist = {});

    // Searches the folder, or, with `alleDisker`, every fixed volume from its root. Sets
    // SeekPagar while it runs; clears SeekStopp at the end.
    void SeekFindFiles(const QString& startmappe, bool alleDisker);
    qint32 Treff() const { return treff_; }

    // "*" any run of characters, "?" one character (a UTF-8 sequence counts as one); the
    // pattern's letters match either case, those beyond ASCII too.
    static bool Jokertegn(const char* navn, qsizetype navnLengde, const QByteArray& monster);

private:
    struct Mappe;
    struct Mappefunn;
    struct Oppforing;
    // What one thread reads files into for their text.
    struct Lesebuffer {
        QByteArray blokk;
        QByteArray brettet;
    };
    bool PasserNavn(QByteArrayView navn) const;
    Mappefunn SeekDirDiverNy(const QString& mappe);
    bool LesUndermappe(Mappefunn& funn, int forelder, dev_t enhet, const QByteArray& navn, bool forut,
                       bool paHjelper);
    bool Les(Mappefunn& funn, bool forut, bool paHjelper);
    void Bestill(Mappefunn& funn);
    void Undermapper(Mappefunn& forelder);
    void TaImot(Mappefunn& funn);
    std::optional<bool> GarInn(const QByteArray& sti, dev_t enhet, dev_t forelder) const;
    void Test(const Mappe& mappe, Oppforing& oppforing, QByteArrayView navn);
    void Vis(const SeekFilInfo& info);
    bool Status(const Mappe& mappe, Oppforing& oppforing) const;
    bool ErTreff(const Mappe& mappe, Oppforing& oppforing);
    bool Holder(int bit, const Mappe& mappe, Oppforing& oppforing);
    // The text sought in one encoding, with how far the search moves on after each byte and
    // how a byte of the file is folded before it is compared.
    struct Nal {
        QByteArray tegn;
        std::array<qsizetype, 256> hopp{};
        const std::array<unsigned char, 256>* bretting = nullptr;
        Nal() = default;
        Nal(QByteArray tekst, const std::array<unsigned char, 256>& brett);
    };
    enum class Utfall { Funnet, IkkeFunnet, IkkeUtf8 };
    struct Lesing;
    bool TekstIFil(const Mappe& mappe, Oppforing& oppforing);
    static bool FinnIStrom(Lesing lesing, const Nal& nal);
    Utfall FinnUtf8(Lesing lesing) const;
    static bool Finn(const unsigned char* data, qsizetype lengde, const Nal& nal);
    // The attribute word of the entry; the archive mark is looked up for files only, once.
    static int Attributtord(const Mappe& mappe, Oppforing& oppforing);
    // Lets the event loop run: after each folder, and now and then between the files read.
    void Gi(bool hverGang);

    std::vector<Sokemonster> monstre_;
    bool underMapper_;
    Sokekriterier k_;
    Treffmottaker mottaker_;
    std::function<void(qint32)> treffVist_;
    qint32 treff_ = 0;
    bool krysserIkke_ = false;
    // Over all disks: the roots of the volumes, each walked from its own root only.
    QList<QByteArray> rotter_;
    QElapsedTimer sidenGi_;
    // The read-ahead of the walk under way.
    Forhandslesing* forhand_ = nullptr;
    // The archive marks as the walk under way found them when it started.
    const platform::ArchiveMarkReading* merker_ = nullptr;
    // One for the calling thread, one for the helper.
    std::array<Lesebuffer, 2> buffere_;
    // The text as UTF-8 (sought in files that are valid UTF-8, and in any file when the text is
    // all ASCII) and as Windows-1252 (sought in the others; none when the text has a letter
    // that code page lacks).
    Nal utf8_;
    std::optional<Nal> ansi_;
    bool ascii_ = true;
};

} // namespace brisna
