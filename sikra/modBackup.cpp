/*
 * Gathers the helpers for error reports, paths and progress texts. Errors take one of two ways: a
 * write failure the user can mend ends in a message box, while the others pass through
 * FeilRegistrer to a log object built for that call. The path helpers split text at "/" and do not
 * touch the disk; only FilFinnes, ErMappe and LagMappesti look at it.
 */
#include "sikra/modBackup.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"
#include "platform/text/Feiltekst.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

namespace sikra {

namespace {

// Failures the user can mend and that need no report to the maker.
bool ErVentetSkrivefeil(int feilNr)
{
    // Visual Basic's run-time numbers: 61 disk full, 70 permission denied, 75 path/file access
    // error, 76 path not found.
    return feilNr == 61 || feilNr == 70 || feilNr == 75 || feilNr == 76;
}

} // namespace

QString Versjon()
{
    return QStringLiteral("%1.%2.%3").arg(VersjonMajor).arg(VersjonMinor).arg(VersjonRevisjon);
}

QString DataMappe()
{
    return platform::DataFolder();
}

platform::Feillogg FeilLogg()
{
    return platform::Feillogg(
        platform::SikraVariant(DataMappe(), VersjonMajor, VersjonMinor, VersjonRevisjon));
}

void FeilRegistrer(const QString& modul, const QString& prosedyre, qint64 feilNr, const QString& beskrivelse)
{
    FeilLogg().registrer(modul, prosedyre, feilNr, beskrivelse);
}

void FeilRegistrer(const QString& modul, const QString& prosedyre, const platform::VbError& feil)
{
    FeilRegistrer(modul, prosedyre, feil.number(), platform::Feiltekst(feil));
}

void MeldLagringsfeil(const QString& modul, const QString& prosedyre, const QString& sFil,
                      const platform::VbError& feil, QWidget* eier)
{
    if (!ErVentetSkrivefeil(feil.number())) {
        FeilRegistrer(modul, prosedyre, feil);
        return;
    }
    platform::MsgBox(QStringLiteral("Kunne ikke lagre filen %1.\r\nFeil nr: %2 (%3)")
                         .arg(sFil)
                         .arg(feil.number())
                         .arg(platform::Feiltekst(feil)),
                     platform::vbExclamation, Tittel, eier);
}

QString Kommandolinje(const QStringList& argumenter)
{
    const QString linje = argumenter.join(u' ');
    // The quotes are looked for after joining, so they may surround several arguments: "/f" in
    // quotes is four characters, and the middle two, /f, are kept.
    return linje.startsWith(u'"') ? linje.mid(1, linje.size() - 2) : linje;
}

bool VisFavoritter(const QString& kommandolinje)
{
    return kommandolinje == QStringLiteral("/f");
}

common::FavorittOppsett KatalogFavoritter()
{
    const QString fil = BrukerNavn().isEmpty()
                            ? platform::WritableFolder() + QStringLiteral("/Favoritter.zot")
                            : common::Favorittfil();
    return {fil, Tittel, QStringLiteral("frmKatalog"), true, FeilLogg()};
}

bool FilFinnes(const QString& sSti)
{
    // Both tests are needed, since a missing path is not a folder either.
    return platform::PathExists(sSti) && !platform::IsFolderPath(sSti);
}

bool ErMappe(const QString& sSti)
{
    return platform::IsFolderPath(sSti);
}

// Safe from several threads at once: a folder another one made meanwhile is as good.
bool LagMappesti(const QString& sMappe)
{
    // Works from the top down by calling itself for the parent first. For "/a/b/c" where only "/a"
    // exists, the calls go down to "/a", which returns true, and then "/a/b" and "/a/b/c" are made
    // on the way back.
    const QString mappe = platform::WithoutTrailingSeparator(sMappe);
    if (mappe.isEmpty())
        return false;
    if (platform::IsFolderPath(mappe))
        return true;
    const qsizetype skille = mappe.lastIndexOf(u'/');
    // A separator at position 0 means the parent is the root, and -1 means a relative name without
    // a parent; neither needs a further call.
    if (skille > 0 && !LagMappesti(mappe.left(skille)))
        return false;
    try {
        platform::MakeFolder(mappe);
    } catch (const platform::VbError&) {
        // Told by the check below.
    }
    // The folder's presence decides, not whether MakeFolder succeeded.
    return platform::IsFolderPath(mappe);
}

QString StiUtenFilnavn(const QString& sSti)
{
    // Without a "/" lastIndexOf gives -1, so the length becomes 0 and the result is empty.
    return sSti.left(sSti.lastIndexOf(u'/') + 1);
}

QString FinnFilnavn(const QString& sSti)
{
    return sSti.mid(sSti.lastIndexOf(u'/') + 1);
}

QString FinnMappenavn(const QString& sMappe)
{
    return FinnFilnavn(sMappe.endsWith(u'/') ? sMappe.chopped(1) : sMappe);
}

QString FinnFilendelsen(const QString& sFil)
{
    const qsizetype punkt = sFil.lastIndexOf(u'.');
    // A dot before the last "/" belongs to a folder: "/a.b/fil" has no extension, while
    // "/a/fil.TXT" gives "txt" and "/a/.profil" gives "profil".
    if (punkt < 0 || punkt < sFil.lastIndexOf(u'/'))
        return {};
    return TrimNull(sFil.mid(punkt + 1).toLower());
}

QString TrimNull(const QString& tekst)
{
    const qsizetype null = tekst.indexOf(QChar(0));
    return null < 0 ? tekst : tekst.left(null);
}

QString ProsentFerdig(qint64 ferdig, qint64 totalt, bool desimaler)
{
    // Nothing to do counts as done, rather than a division by zero.
    const double prosent =
        totalt <= 0 ? 100.0
                    : 100.0 - static_cast<double>(totalt - ferdig) / static_cast<double>(totalt) * 100.0;
    // With 1 of 3 done, 100 - 2/3 * 100 is 33.33, shown as "33%". The casts to double above keep
    // the division from being cut to whole numbers.
    return platform::Format(prosent, desimaler ? QStringLiteral("#0.0") : QStringLiteral("#0")) + u'%';
}

QString BrukerNavn()
{
    // A name of blanks only becomes empty, which is what KatalogFavoritter tests for.
    return platform::UserName().trimmed();
}

} // namespace sikra
