/*
 * Gives the mail window's account file and address book their paths, creates them, and shows the
 * messages about texts and entries that cannot be saved. The paths are built from DataMappe at
 * each call, so they follow a change of that folder. The account file goes through
 * MailKontoFilBeskytt both at creation and before each save in KontoLagre.
 */
#include "brisna/dialogs/MailFiler.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisna {

namespace {

constexpr mode_t kBareEier = 0600;

QString Filnavn(const QString& fil)
{
    // Only the part after the last slash is shown: a path ending in "/Mail_Konto.ini" gives
    // "Mail_Konto.ini".
    return platform::DisplayName(fil.section(u'/', -1));
}

} // namespace

QString MailKontoFil()
{
    return Tilstand().DataMappe + QStringLiteral("/Mail_Konto.ini");
}

QString MailAdressebokFil()
{
    return Tilstand().DataMappe + QStringLiteral("/Mail_Adressebok.dat");
}

void MailKontoFilBeskytt()
{
    const QByteArray sti = platform::EncodeFileName(MailKontoFil());
    // Without O_TRUNC the contents of an existing file are kept. O_NOFOLLOW makes the call fail
    // when the file name itself is a symbolic link.
    const int fil = ::open(sti.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kBareEier);
    if (fil < 0)
        throw platform::VbError::fromErrno(errno);
    // The mode given to open counts only for a new file, so an existing one is narrowed here.
    const int svar = ::fchmod(fil, kBareEier);
    // Kept now because close may overwrite errno.
    const int feil = errno;
    ::close(fil);
    if (svar != 0)
        throw platform::VbError::fromErrno(feil);
}

void MailFilerOpprett()
{
    MailKontoFilBeskytt();
    // An existing address book is not touched; only a missing one is written, with no contents.
    if (!platform::PathExists(MailAdressebokFil()))
        platform::WriteFileAtomically(MailAdressebokFil(), {});
}

QString MailNokkel()
{
    return Les(innstilling::KeyString);
}

bool MailTekstGodtatt(const QString& tekst)
{
    if (platform::DataTextCanHold(tekst))
        return true;
    platform::MsgBox(QStringLiteral("Teksten kan ikke inneholde anførselstegn (\") eller linjeskift."),
                     platform::vbExclamation);
    return false;
}

void MailLagringAvvist(const QString& fil)
{
    platform::MsgBox(QStringLiteral("%1 kunne ikke leses uten feil. Endringen er ikke lagret, og filen er "
                                    "som den var.")
                         .arg(Filnavn(fil)),
                     platform::vbExclamation);
}

void MailOppforingUtelatt(const QString& fil, const QString& oppforing)
{
    // Both texts go into one arg call, so a "%2" inside the entry's own name is not taken for a
    // placeholder.
    platform::MsgBox(QStringLiteral("«%1» inneholder tegn som ikke kan lagres i %2, og ble utelatt.")
                         .arg(oppforing, Filnavn(fil)),
                     platform::vbExclamation);
}

} // namespace brisna
