/*
 * Keeps the list of extensions a backup skips, in memory and in a text file of one-field records.
 * LesUtelat fills the list that ErUtelatt searches, so until a load or a successful save nothing
 * is excluded. LagreUtelat replaces file and list together, while KanTilfoye and NyOppforing vet
 * typed text without touching either.
 */
#include "sikra/UtelatListe.h"

#include "sikra/modBackup.h"

#include "platform/text/DataText.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

namespace sikra {

namespace {

// Reads entries until the file ends; an unclosed quote ends the reading and keeps what
// came before it (the error is passed on). An empty entry ("") stays: it stands for the
// files without an extension.
void LesOppforinger(platform::DataTextReader& leser, QStringList& liste)
{
    for (leser.skipBlankLines(); !leser.atEnd(); leser.skipBlankLines())
        liste.append(leser.input());
}

void VisUtelatte(const QStringList& utelatt, QWidget* eier)
{
    if (utelatt.isEmpty())
        return;
    platform::MsgBox(QStringLiteral("Disse filtypene inneholder anførselstegn og ble ikke lagret:\r\n") +
                         utelatt.join(QStringLiteral("\r\n")),
                     platform::vbExclamation, Tittel, eier);
}

} // namespace

QString BackupUtelatFil()
{
    return DataMappe() + QStringLiteral("/BackupUtelat.txt");
}

const QStringList& UtelatListe::LesUtelat()
{
    liste_.clear();
    try {
        platform::DataTextReader leser = platform::DataTextReader::fromFile(BackupUtelatFil());
        // Entries go straight into the member, so those read before an error survive the throw.
        LesOppforinger(leser, liste_);
    } catch (const platform::VbError& feil) {
        const int nr = feil.number();
        // File not found (53), path/file access error (75) and path not found (76) pass silently;
        // other errors are logged.
        if (nr != 53 && nr != 75 && nr != 76)
            FeilRegistrer(QStringLiteral("frmBackup"), QStringLiteral("General_LesUtelat"), feil);
    }
    return liste_;
}

bool UtelatListe::LagreUtelat(const QStringList& oppforinger, QWidget* eier)
{
    QList<platform::DataRecord> poster;
    for (const QString& oppforing : oppforinger)
        poster.append({oppforing});
    try {
        const QList<int> utelatt = platform::WriteDataRecords(BackupUtelatFil(), poster);
        QStringList lagret = oppforinger;
        QStringList utelatte;
        // Going from the highest index down keeps the remaining indices valid after each removal.
        // With a, b, c, d and refused 1 and 3, d goes first, then b; prepending gives b, d and
        // leaves a, c.
        for (auto i = utelatt.crbegin(); i != utelatt.crend(); ++i)
            utelatte.prepend(lagret.takeAt(*i));
        // Reached only once the write has returned, so a throw leaves the old list.
        liste_ = lagret;
        VisUtelatte(utelatte, eier);
        return true;
    } catch (const platform::VbError& feil) {
        MeldLagringsfeil(QStringLiteral("frmUtelat"), QStringLiteral("cmdKnapp_Click"), BackupUtelatFil(),
                         feil, eier);
        return false;
    }
}

bool UtelatListe::ErUtelatt(const QString& sFil) const
{
    const QString endelse = FinnFilendelsen(sFil);
    for (const QString& oppforing : liste_) {
        // Only the entry is lowered here; the match relies on FinnFilendelsen giving lower case.
        if (oppforing.toLower() == endelse)
            return true;
    }
    return false;
}

bool KanTilfoye(const QString& tekst)
{
    return !tekst.trimmed().isEmpty();
}

QString NyOppforing(const QString& tekst, const QStringList& liste)
{
    const QString oppforing = tekst.trimmed().toLower();
    if (oppforing.isEmpty() || liste.contains(oppforing, Qt::CaseInsensitive))
        return {};
    return oppforing;
}

} // namespace sikra
