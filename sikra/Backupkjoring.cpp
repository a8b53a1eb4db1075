/*
 * Holds steps of a backup run: opening the source folder, recording a failure and showing progress
 * through a counted piece of work. `ApneKilden` reports a lost source through `LoggFeilet`, which
 * leaves the outcome and its reason in the `Kjoretilstand`. `LagArbeidsliste` builds its list on
 * top of `VisArbeidsgang`.
 */
#include "sikra/Backupkjoring.h"

#include "sikra/modBackup.h"

#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <cerrno>

namespace sikra {

QString KjoreTidspunkt()
{
    return platform::Format(QDateTime::currentDateTime(), QStringLiteral("dd/mm/yyyy   kl. Hh:Nn:Ss"));
}

// Returns -1 only after the user has been told and the failure logged; other errors are thrown.
// Without an identity in `skannet` no opening is tried.
int ApneKilden(const QString& fraMappe, const std::optional<platform::FolderIdentity>& skannet,
               Backupvindu& vindu, Kjoretilstand& tilstand)
{
    if (skannet) {
        if (const int kilde = platform::OpenFolderAsFound(fraMappe, *skannet); kilde >= 0)
            return kilde;
        // These three mean that the path no longer leads to a folder.
        if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP)
            throw platform::VbError::fromErrno(errno);
    }
    platform::MsgBox(KildeManglerMelding, platform::vbExclamation, Tittel, vindu.Eier());
    tilstand.Utelatte.append({platform::WithoutTrailingSeparator(fraMappe), ErIkkeLengerEnMappe});
    LoggFeilet(tilstand, KildeMangler);
    return -1;
}

QString UkjentFeil(int feilNr, const QString& beskrivelse, const QString& sti)
{
    // The two texts are filled in by one call, so a "%3" inside `beskrivelse` is not taken for a
    // place marker.
    return QStringLiteral("Feil nr. %1 (%2) ved kopiering av %3")
        .arg(feilNr)
        .arg(beskrivelse, platform::DisplayName(sti));
}

void LoggFeilet(Kjoretilstand& tilstand, const QString& grunn)
{
    tilstand.avslutning = Avslutning::Feilet;
    tilstand.LoggTekst += QStringLiteral("Ikke fullført: \t") + grunn + Linjeslutt;
}

void VisArbeidsgang(Backupvindu& vindu, const QString& tekst, qsizetype antall,
                    const std::function<void(qsizetype)>& gjor)
{
    // Starts at -1 so that the first part is shown even at 0 percent. With 1000 parts the next
    // update comes at the tenth, when 10 * 100 / 1000 reaches 1.
    qsizetype vistProsent = -1;
    for (qsizetype i = 0; i < antall; ++i) {
        gjor(i);
        const qsizetype prosent = (i + 1) * 100 / antall;
        if (prosent != vistProsent) {
            vistProsent = prosent;
            vindu.VisFremgang(tekst + ProsentFerdig(i + 1, antall, false), 0);
        }
    }
}

QStringList LagArbeidsliste(Backupvindu& vindu, const QString& tekst, qsizetype antall,
                            const std::function<QString(qsizetype)>& lag)
{
    QStringList liste;
    liste.reserve(antall);
    // Parts run in order, so entry i of the list is `lag(i)`.
    VisArbeidsgang(vindu, tekst, antall, [&](qsizetype i) { liste.append(lag(i)); });
    return liste;
}

} // namespace sikra
