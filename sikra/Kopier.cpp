#include "sikra/Kopier.h"

#include "sikra/Kopierere.h"
#include "sikra/modBackup.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/Volumes.h"
#include "platform/text/Feiltekst.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QElapsedTimer>

namespace sikra {

namespace {

// How often the window lets the event loop run: often enough that Esc and the status bar feel
// immediate.
constexpr qint64 kTurMs = 10;

// Errors that concern the one file: it is listed and the copy goes on.
bool ErTilgangsfeil(int feilNr)
{
    return feilNr == 5 || feilNr == 53 || feilNr == 70 || feilNr == 75 || feilNr == 35600;
}

class Kopijobb {
public:
    Kopijobb(const QString& fraMappe, const QString& tilMappe, const Skanning& skanning, Backupvindu& vindu,
             Kjoretilstand& tilstand)
        : fraMappe_(fraMappe), tilMappe_(tilMappe), skanning_(skanning), filer_(skanning.filer),
          vindu_(vindu), tilstand_(tilstand)
    {
    }

    void kjor();

private:
    QStringList destinasjoner() const;
    QString mal(qsizetype posisjon) const;
    qsizetype kopierAlle(Kopierere& kopierere);
    void giTur(qsizetype posisjon);
    bool stoppes(Kopierere& kopierere);
    bool gjorFerdig(qsizetype posisjon, Kopiutfall utfall);
    Kopiutfall provIgjen(qsizetype posisjon);
    // An error the copy does not know, met at `sti`: registered and logged; false.
    bool uventet(const QString& sti, int feilNr, const QString& beskrivelse);
    bool mappeFeil(const QString& mappe);
    void kopiert(qsizetype posisjon);
    void ikkeMed(qsizetype posisjon, const Kopiutfall& utfall);
    bool brukerenStopper();
    void avslutt(qsizetype ferdige);

    const QString& fraMappe_;
    const QString& tilMappe_;
    const Skanning& skanning_;
    const Funnliste& filer_;
    Backupvindu& vindu_;
    Kjoretilstand& tilstand_;
    // The destination folder of each of the scan's folders, by its number.
    QStringList malmapper_;
};

void Kopijobb::kjor()
{
    platform::FileDescriptor kilde;
    try {
        kilde.reset(ApneKilden(fraMappe_, skanning_.rot, vindu_, tilstand_));
    } catch (const platform::VbError& feil) {
        uventet(fraMappe_, feil.number(), platform::Feiltekst(feil));
    }
    if (kilde.get() < 0) {
        vindu_.VisStatus(QStringLiteral("Sikkerhetskopiering ble ikke fullført."));
        return;
    }
    const platform::Timeglass timeglass;
    malmapper_ = destinasjoner();
    vindu_.VisStatus(QStringLiteral("Sikkerhetskopiering pågår..."));
    vindu_.StartFremdrift(int(filer_.size()));
    Kopierere kopierere(
        kilde.get(), fraMappe_, filer_, [this](qsizetype i) { return mal(i); }, tilstand_.StoppOnsket);
    const qsizetype ferdige = kopierAlle(kopierere);
    // What was under way when the copy ended is settled too: a file that reached the backup
    // is logged and loses its mark, whatever ended the copy.
    const std::vector<std::pair<qsizetype, Kopiutfall>> underVeis = kopierere.avslutt(ferdige);
    tilstand_.StoppOnsket = false;
    for (const auto& [i, utfall] : underVeis) {
        if (utfall.type == Kopiutfall::Kopiert)
            kopiert(i);
        else if (utfall.type == Kopiutfall::IkkeMed)
            ikkeMed(i, utfall);
        else if (utfall.type == Kopiutfall::Feil && ErTilgangsfeil(utfall.feilNr))
            tilstand_.Tilgangsfeil.append(filer_.sti(i));
    }
    const qsizetype startet = ferdige + qsizetype(underVeis.size());
    avslutt(startet);
}

// The scan list itself is the source list. A file keeps its path below the source folder, so
// the files of one folder share their destination folder: that is made once for each folder,
// while the status bar counts the files, and a file's destination when it is copied.
QStringList Kopijobb::destinasjoner() const
{
    const QString backupMappe =
        platform::WithTrailingSeparator(platform::JoinPath(tilMappe_, BackupNavn(fraMappe_)));
    const qsizetype kildelengde = platform::WithTrailingSeparator(fraMappe_).size();
    QStringList mapper;
    mapper.reserve(filer_.antallMapper());
    VisArbeidsgang(vindu_, QStringLiteral("Klargjør destinasjonsbuffer. "), filer_.size(), [&](qsizetype i) {
        if (filer_.mappeNr(i) == mapper.size())
            mapper.append(backupMappe + filer_.mappe(i).mid(kildelengde));
    });
    return mapper;
}

QString Kopijobb::mal(qsizetype posisjon) const
{
    return malmapper_.at(filer_.mappeNr(posisjon)) + filer_.navn(posisjon);
}

// Settles the files in list order as their copies come in; returns how many were settled
// before the copy ended. The window gets its turn every few milliseconds, with the status bar
// naming the file now copied: settling and painting file by file would take the copy's
// processor for itself. Esc is asked about at once: the threads start no file meanwhile.
qsizetype Kopijobb::kopierAlle(Kopierere& kopierere)
{
    QElapsedTimer sidenTur;
    const auto tur = [&](qsizetype i) {
        giTur(i);
        sidenTur.start();
    };
    for (qsizetype i = 0; i < filer_.size(); ++i) {
        if (!sidenTur.isValid() || sidenTur.elapsed() >= kTurMs)
            tur(i);
        if (tilstand_.StoppOnsket && stoppes(kopierere))
            return i;
        Kopiutfall utfall;
        try {
            utfall = kopierere.ta(i, [&] { tur(i); });
        } catch (const std::exception& feil) {
            uventet(filer_.sti(i), Kopierere::UventetFeil, QString::fromLocal8Bit(feil.what()));
            return i + 1;
        }
        if (!gjorFerdig(i, std::move(utfall)))
            return i + 1;
    }
    return filer_.size();
}

void Kopijobb::giTur(qsizetype posisjon)
{
    vindu_.VisFremgang(QStringLiteral("Kopiering pågår, trykk (Esc) for å avbryte. Nå kopieres ") +
                           platform::DisplayName(filer_.navn(posisjon)),
                       int(posisjon + 1));
    vindu_.GiPlass();
}

// True when the user stops the copy; after No the threads go on.
bool Kopijobb::stoppes(Kopierere& kopierere)
{
    if (brukerenStopper())
        return true;
    kopierere.fortsett();
    return false;
}

// False when the copy must end.
bool Kopijobb::gjorFerdig(qsizetype posisjon, Kopiutfall utfall)
{
    for (;;) {
        if (utfall.type == Kopiutfall::Kopiert) {
            kopiert(posisjon);
            return true;
        }
        if (utfall.type == Kopiutfall::MappeFeil)
            return mappeFeil(utfall.beskrivelse);
        if (utfall.type == Kopiutfall::IkkeMed) {
            ikkeMed(posisjon, utfall);
            return true;
        }
        if (ErTilgangsfeil(utfall.feilNr)) {
            tilstand_.Tilgangsfeil.append(filer_.sti(posisjon));
            return true;
        }
        if (utfall.feilNr != 61)
            return uventet(filer_.sti(posisjon), utfall.feilNr, utfall.beskrivelse);
        // Room may have been made since this copy was tried: it is tried once more before
        // the user is asked.
        utfall = provIgjen(posisjon);
        if (utfall.type != Kopiutfall::Feil || utfall.feilNr != 61)
            continue;
        const int svar = platform::MsgBox(
            QStringLiteral("Mottaker-disken er full,\nsett i ny disk og trykk OK om du vil fortsette."),
            platform::vbExclamation + platform::vbOKCancel, Tittel, vindu_.Eier());
        if (svar != platform::vbOK) {
            LoggFeilet(tilstand_, QStringLiteral("Mottaker-disken er full, ") +
                                      platform::DisplayName(filer_.sti(posisjon)) + " ble ikke kopiert.");
            return false;
        }
        utfall = provIgjen(posisjon);
    }
}

Kopiutfall Kopijobb::provIgjen(qsizetype posisjon)
{
    const QString sti = mal(posisjon);
    if (!LagMappesti(StiUtenFilnavn(sti)))
        return {Kopiutfall::MappeFeil, 0, StiUtenFilnavn(sti)};
    return KopierOgFjernMerke(filer_.at(posisjon), sti);
}

bool Kopijobb::uventet(const QString& sti, int feilNr, const QString& beskrivelse)
{
    FeilRegistrer(kBackupModul, QStringLiteral("General_Kopier"), feilNr, beskrivelse);
    LoggFeilet(tilstand_, UkjentFeil(feilNr, beskrivelse, sti));
    return false;
}

bool Kopijobb::mappeFeil(const QString& mappe)
{
    platform::MsgBox(
        QStringLiteral("Får ikke tilgang til å opprette nødvendige mapper på mottaker-disken.\n"
                       "Sjekk at den finnes og at den ikke er full eller skrivebeskyttet og prøv "
                       "igjen,\neventuelt kan du prøve å lagre kopiene et annet sted."),
        platform::vbCritical, QStringLiteral("Kopiering avbrutt"), vindu_.Eier());
    LoggFeilet(tilstand_, QStringLiteral("Fikk ikke opprettet mappen ") + platform::DisplayName(mappe));
    return false;
}

void Kopijobb::kopiert(qsizetype posisjon)
{
    tilstand_.LoggTekst += QStringLiteral("  ") + platform::DisplayName(filer_.sti(posisjon)) + Linjeslutt;
}

// A folder left out is listed once for all its files: they come one after another.
void Kopijobb::ikkeMed(qsizetype posisjon, const Kopiutfall& utfall)
{
    const Utelatt utelatt{utfall.sti.isEmpty() ? filer_.sti(posisjon) : utfall.sti, utfall.beskrivelse};
    if (tilstand_.Utelatte.isEmpty() || tilstand_.Utelatte.last() != utelatt)
        tilstand_.Utelatte.append(utelatt);
}

// The wish stays set while the user is asked, so no thread starts a file meanwhile; after Yes
// it stays set until the files under way are in.
bool Kopijobb::brukerenStopper()
{
    const bool stopp =
        platform::MsgBox(QStringLiteral("Vil du avbryte kopieringen?"),
                         platform::vbQuestion + platform::vbYesNo, Tittel, vindu_.Eier()) == platform::vbYes;
    if (stopp)
        tilstand_.avslutning = Avslutning::Avbrutt;
    else
        tilstand_.StoppOnsket = false;
    return stopp;
}

// A stopped copy still counts as a run; a failed one does not.
void Kopijobb::avslutt(qsizetype ferdige)
{
    if (tilstand_.avslutning == Avslutning::Avbrutt)
        tilstand_.LoggTekst +=
            QStringLiteral("Manuelt avbrutt: \t%1 filer ble fullført.").arg(ferdige) + Linjeslutt;
    const bool feilet = tilstand_.avslutning == Avslutning::Feilet;
    if (!feilet) {
        const QString tid = KjoreTidspunkt();
        vindu_.LagreSistKjort(tid);
        if (tilstand_.avslutning != Avslutning::Avbrutt)
            tilstand_.LoggTekst += QStringLiteral("Fullført: \t\t") + tid + Linjeslutt;
    }
    vindu_.SkjulFremdrift();
    vindu_.VisStatus(feilet ? QStringLiteral("Sikkerhetskopiering ble ikke fullført.")
                            : QStringLiteral("Sikkerhetskopiering fullført. "));
}

} // namespace

QString BackupNavn(const QString& fraMappe)
{
    const platform::VolumeModel& volumer = platform::VolumeModel::current();
    if (volumer.isRoot(fraMappe))
        return QStringLiteral("Backup av disk ") + volumer.volumeOf(fraMappe).displayName();
    return QStringLiteral("Backup av ") + FinnMappenavn(fraMappe);
}

void Kopier(const QString& fraMappe, const QString& tilMappe, const Skanning& skanning, Backupvindu& vindu,
            Kjoretilstand& tilstand)
{
    Kopijobb(fraMappe, tilMappe, skanning, vindu, tilstand).kjor();
}

} // namespace sikra
