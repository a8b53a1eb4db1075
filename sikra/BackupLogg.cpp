/*
 * Builds the texts of a backup run: the head and the end of a template's log block, and the
 * message that reports how the run went. The functions keep no state and only return what they
 * build; nothing here writes a file or opens a dialog. Paths go through `platform::DisplayName`
 * before they enter a text, and log lines end in `Linjeslutt`.
 */
#include "sikra/BackupLogg.h"

#include "platform/files/PathCodec.h"
#include "platform/ui/Dialogs.h"

namespace sikra {

namespace {

QString JaNei(bool ja)
{
    return ja ? QStringLiteral("Ja") : QStringLiteral("Nei");
}

// The section of the files left out for their names (`navn`) or for changes, when there are any.
QString UtelattDel(const QString& overskrift, const QList<Utelatt>& utelatte, bool navn)
{
    // The lines are gathered before the heading, so a section without entries leaves no trace in
    // the log. `LoggSlutt` calls this once with `navn` false and once with true, which puts each
    // entry in exactly one section.
    QString tekst;
    for (const Utelatt& utelatt : utelatte) {
        if (utelatt.navn == navn)
            tekst += platform::DisplayName(utelatt.sti) + QStringLiteral(": ") + utelatt.grunn + Linjeslutt;
    }
    if (tekst.isEmpty())
        return {};
    const QString strek = QString(49, u'-') + Linjeslutt;
    return strek + overskrift + Linjeslutt + strek + tekst;
}

} // namespace

QString LoggHodeTekst(const Logghode& hode, const QString& startet)
{
    // The number of tabs follows the length of each label, so that with tab stops of eight all
    // values start in column 24: "Kilde: " is 7 characters and needs three tabs, "Inkl.
    // undermapper: " is 19 and needs one.
    QString tekst = QStringLiteral("Backup mal: \t\t") + hode.mal + Linjeslutt;
    tekst += QStringLiteral("Backup type: \t\t") +
             (hode.bareEndrede ? QStringLiteral("Bare nye og endrede filer") : QStringLiteral("Alle filer")) +
             Linjeslutt;
    tekst += QStringLiteral("Kilde: \t\t\t") + platform::DisplayName(hode.fraMappe) + Linjeslutt;
    tekst += QStringLiteral("Inkl. undermapper: \t") + JaNei(hode.underkat) + Linjeslutt;
    tekst += QStringLiteral("Destinasjon: \t\t") + platform::DisplayName(hode.tilMappe) + Linjeslutt;
    // The zip choice counts only together with `bareEndrede`: a run of all files is logged as
    // "Nei" even when `zip` is set.
    tekst += QStringLiteral("Til zipfil: \t\t") + JaNei(hode.bareEndrede && hode.zip) + Linjeslutt;
    tekst += QStringLiteral("Antall filer: \t\t") + QString::number(hode.antall) + Linjeslutt;
    if (hode.antall > 0)
        tekst += QStringLiteral("Startet: \t\t") + startet + Linjeslutt;
    return tekst;
}

QString LoggSlutt(const QStringList& tilgangsfeil, const QList<Utelatt>& utelatte)
{
    QString tekst;
    const QString strek = QString(49, u'-') + Linjeslutt;
    if (!tilgangsfeil.isEmpty()) {
        tekst += strek + QStringLiteral("Filer som ikke ble kopiert pga. tilgangsfeil.") + Linjeslutt + strek;
        for (const QString& sti : tilgangsfeil)
            tekst += platform::DisplayName(sti) + Linjeslutt;
    }
    tekst += UtelattDel(QStringLiteral("Utelatt fordi de er endret etter søket."), utelatte, false);
    tekst += UtelattDel(QStringLiteral("Utelatt fordi navnet ikke kan lagres i zip-filen."), utelatte, true);
    return tekst + QString(49, u'*') + Linjeslutt + Linjeslutt + Linjeslutt + Linjeslutt;
}

// A run that was stopped or failed is told so before anything else: access errors only
// qualify a backup that went to its end.
Kjorerapport KjoreRapport(Avslutning avslutning, bool tilgangsfeil, bool alleMaler)
{
    const QString sporsmal = QStringLiteral("\nVil du se loggfilen for detaljer?");
    // Icon and buttons are added into one style number; with Visual Basic's values this is 48 + 4
    // = 52.
    const int advarsel = platform::vbExclamation + platform::vbYesNo;
    const int sporre = platform::vbQuestion + platform::vbYesNo;
    switch (avslutning) {
    case Avslutning::Feilet:
        return {(alleMaler ? QStringLiteral("Sikkerhetskopiering ble ikke fullført.")
                           : QStringLiteral("Backup ble ikke fullført.")) +
                    sporsmal,
                advarsel};
    case Avslutning::Avbrutt:
        return {(alleMaler ? QStringLiteral("Sikkerhetskopiering avbrutt.")
                           : QStringLiteral("Backup avbrutt av bruker.")) +
                    sporsmal,
                advarsel};
    // Leaves the switch instead of returning, since the text of a completed run also depends on
    // `tilgangsfeil`.
    case Avslutning::Fullfort:
        break;
    }
    // This text is the same for one template and for all, so `alleMaler` is not looked at here.
    if (tilgangsfeil)
        return {
            QStringLiteral("Backup fullført, men en eller flere filer ble ikke kopiert pga. tilgangsfeil,") +
                sporsmal,
            sporre};
    return {
        (alleMaler ? QStringLiteral("Sikkerhetskopiering fullført.") : QStringLiteral("Backup fullført.")) +
            sporsmal,
        sporre};
}

} // namespace sikra
