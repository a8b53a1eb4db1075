#include "sikra/Kopier.h"

#include "sikra/modBackup.h"

#include "platform/Attributes.h"
#include "platform/Dialogs.h"
#include "platform/FileJobCopyFile.h"
#include "platform/FileJobPosix.h"
#include "platform/Paths.h"
#include "platform/VbError.h"
#include "platform/Volumes.h"
#include <QElapsedTimer>

namespace sikra {

namespace {

namespace filejob = platform::filejob;

const QString kModul = QStringLiteral("frmBackup");
const QString kProsedyre = QStringLiteral("General_Kopier");

// Errors that concern the one file: it is listed and the copy goes on.
bool ErTilgangsfeil(int feilNr)
{
    return feilNr == 5 || feilNr == 53 || feilNr == 70 || feilNr == 75 || feilNr == 35600;
}

// A destination file that its owner may not write is refused, as the copy of a file over a
// read-only one is refused (75).
void AvvisSkrivebeskyttet(const QString& mal)
{
    const std::optional<struct stat> status = filejob::Lstat(mal);
    if (status && S_ISREG(status->st_mode) && (status->st_mode & S_IWUSR) == 0)
        throw platform::VbError(75);
}

// Copies the file (a link as the link) over whatever the destination holds. Most files of a
// backup are new at the destination and are written there directly; one that replaces an
// older copy is written beside it and put in its place when whole.
void KopierFil(const FunnetFil& fil, const QString& mal)
{
    if (fil.lenke) {
        AvvisSkrivebeskyttet(mal);
        filejob::CopySymlink(fil.sti, mal, true);
        return;
    }
    try {
        filejob::CopyRegularFile(fil.sti, mal, {}, {});
        return;
    } catch (const platform::VbError& feil) {
        if (feil.number() != 58)
            throw;
    }
    AvvisSkrivebeskyttet(mal);
    filejob::FileCopyOptions erstatt;
    erstatt.replace = true;
    filejob::CopyRegularFile(fil.sti, mal, erstatt, {});
}

class Kopijobb {
public:
    Kopijobb(const QString& fraMappe, const QString& tilMappe, const QList<FunnetFil>& filer, Backupvindu& vindu,
             Kjoretilstand& tilstand)
        : fraMappe_(fraMappe), tilMappe_(tilMappe), filer_(filer), vindu_(vindu), tilstand_(tilstand)
    {
    }

    void kjor();

private:
    enum class Filutfall { Kopiert, Tilgangsfeil, Stopp };

    QStringList destinasjoner() const;
    bool sikreMappe(const QString& mal);
    Filutfall kopier(const FunnetFil& fil, const QString& mal);
    void fjernArkivmerke(const FunnetFil& fil) const;
    bool brukerenStopper(int ferdige);
    void avslutt();

    const QString& fraMappe_;
    const QString& tilMappe_;
    const QList<FunnetFil>& filer_;
    Backupvindu& vindu_;
    Kjoretilstand& tilstand_;
    // The files come folder by folder: a folder made once serves the files after it.
    QString sikretMappe_;
};

void Kopijobb::kjor()
{
    const Timeglass timeglass;
    const QStringList maler = destinasjoner();
    vindu_.VisStatus(QStringLiteral("Sikkerhetskopiering pågår..."));
    vindu_.StartFremdrift(int(filer_.size()));
    qint64 tg=0,tk=0,tm=0,tv=0; QElapsedTimer T; T.start();
    for (qsizetype i = 0; i < filer_.size(); ++i) {
        const FunnetFil& fil = filer_.at(i);
        T.restart();
        vindu_.GiPlass();
        tg += T.nsecsElapsed();
        if (!sikreMappe(maler.at(i)))
            break;
        vindu_.VisFremgang(QStringLiteral("Kopiering pågår, trykk (Esc) for å avbryte. Nå kopieres ") +
                               FinnFilnavn(fil.sti),
                           int(i + 1));
        tv += T.nsecsElapsed();
        const Filutfall utfall = kopier(fil, maler.at(i));
        tk += T.nsecsElapsed();
        if (utfall == Filutfall::Stopp)
            break;
        if (utfall == Filutfall::Kopiert) {
            fjernArkivmerke(fil);
            tm += T.nsecsElapsed();
            tilstand_.LoggTekst += QStringLiteral("  ") + fil.sti + Linjeslutt;
        }
        if (tilstand_.StoppOnsket && brukerenStopper(int(i + 1)))
            break;
    }
    fprintf(stderr, "giplass %lld fremgang %lld kopier %lld merke %lld\n", tg/1000000, (tv-tg)/1000000, (tk-tv)/1000000, (tm-tk)/1000000);
    avslutt();
}

QStringList Kopijobb::destinasjoner() const
{
    const QString backupMappe = platform::WithTrailingSeparator(platform::JoinPath(tilMappe_, BackupNavn(fraMappe_)));
    const qsizetype kildelengde = platform::WithTrailingSeparator(fraMappe_).size();
    QStringList maler;
    maler.reserve(filer_.size());
    for (const FunnetFil& fil : filer_)
        maler.append(backupMappe + fil.sti.mid(kildelengde));
    return maler;
}

bool Kopijobb::sikreMappe(const QString& mal)
{
    const QString mappe = StiUtenFilnavn(mal);
    if (mappe == sikretMappe_)
        return true;
    if (LagMappesti(mappe)) {
        sikretMappe_ = mappe;
        return true;
    }
    platform::MsgBox(QStringLiteral("Får ikke tilgang til å opprette nødvendige mapper på mottaker-disken.\n"
                                    "Sjekk at den finnes og at den ikke er full eller skrivebeskyttet og prøv "
                                    "igjen,\neventuelt kan du prøve å lagre kopiene et annet sted."),
                     platform::vbCritical, QStringLiteral("Kopiering avbrutt"), vindu_.Eier());
    LoggFeilet(tilstand_, QStringLiteral("Fikk ikke opprettet mappen ") + mappe);
    return false;
}

Kopijobb::Filutfall Kopijobb::kopier(const FunnetFil& fil, const QString& mal)
{
    for (;;) {
        try {
            KopierFil(fil, mal);
            return Filutfall::Kopiert;
        } catch (const platform::VbError& feil) {
            if (ErTilgangsfeil(feil.number())) {
                tilstand_.Tilgangsfeil.append(fil.sti);
                return Filutfall::Tilgangsfeil;
            }
            if (feil.number() != 61) {
                FeilRegistrer(kModul, kProsedyre, feil);
                LoggFeilet(tilstand_, QStringLiteral("Feil nr. %1 (%2) ved kopiering av %3")
                                          .arg(feil.number())
                                          .arg(feil.description(), fil.sti));
                return Filutfall::Stopp;
            }
        }
        const int svar = platform::MsgBox(
            QStringLiteral("Mottaker-disken er full,\nsett i ny disk og trykk OK om du vil fortsette."),
            platform::vbExclamation + platform::vbOKCancel, Tittel, vindu_.Eier());
        if (svar != platform::vbOK) {
            LoggFeilet(tilstand_, QStringLiteral("Mottaker-disken er full, ") + fil.sti + " ble ikke kopiert.");
            return Filutfall::Stopp;
        }
        sikretMappe_.clear();
        if (!sikreMappe(mal))
            return Filutfall::Stopp;
    }
}

void Kopijobb::fjernArkivmerke(const FunnetFil& fil) const
{
    if ((fil.attributter & platform::vbArchive) == 0 || fil.lenke || !Uendret(fil))
        return;
    try {
        platform::ClearArchiveMark(fil.sti);
    } catch (const platform::VbError&) {
        // The file is in the backup all the same; keeping its mark only takes it along
        // again next time.
    }
}

bool Kopijobb::brukerenStopper(int ferdige)
{
    tilstand_.StoppOnsket = false;
    if (platform::MsgBox(QStringLiteral("Vil du avbryte kopieringen?"), platform::vbQuestion + platform::vbYesNo,
                         Tittel, vindu_.Eier()) != platform::vbYes)
        return false;
    tilstand_.avslutning = Avslutning::Avbrutt;
    tilstand_.LoggTekst +=
        QStringLiteral("Manuelt avbrutt: \t%1 filer ble fullført.").arg(ferdige) + Linjeslutt;
    return true;
}

// A stopped copy still counts as a run; a failed one does not.
void Kopijobb::avslutt()
{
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

void Kopier(const QString& fraMappe, const QString& tilMappe, const QList<FunnetFil>& filer, Backupvindu& vindu,
            Kjoretilstand& tilstand)
{
    Kopijobb(fraMappe, tilMappe, filer, vindu, tilstand).kjor();
}

} // namespace sikra
