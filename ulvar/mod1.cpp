/*
 * Holds the path and name helpers the rest of the program leans on, together with its error log
 * and the ways it hands a file, an archive or an address to other programs. The path helpers are
 * plain text operations on "/" and ".", apart from the folder and type lookups, which ask the
 * disk. Failures end in a message box, in the log or in an empty text.
 */
#include "ulvar/mod1.h"

#include "common/CompactPath.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/ShellInfo.h"
#include "platform/system/Desktop.h"
#include "platform/system/OpenWithDialog.h"
#include "platform/system/Process.h"
#include "platform/system/PropertiesWindow.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QDesktopServices>
#include <QUrl>

namespace ulvar {

QString Versjon()
{
    return QStringLiteral("%1.%2.%3").arg(VersjonMajor).arg(VersjonMinor).arg(VersjonRevisjon);
}

// Builds a new log object at each call, so callers keep none; the version numbers go in with the
// folder.
platform::Feillogg FeilLogg()
{
    return platform::Feillogg(
        platform::UlvarVariant(platform::WritableFolder(), VersjonMajor, VersjonMinor, VersjonRevisjon));
}

void LoggAvvisteProgrammer()
{
    // The final false keeps this entry from raising a box, unlike FeilRegistrer, which leaves that
    // argument at its default.
    platform::SetRefusedEntrySink([](const platform::VbError& grunn) {
        FeilLogg().registrer(QStringLiteral("mod1"), QStringLiteral("ApneFil"), grunn.number(),
                             grunn.description(), false);
    });
}

void FeilRegistrer(const QString& sModul, const QString& sProsedyre, qint64 lFeilNr,
                   const QString& sBeskrivelse)
{
    FeilLogg().registrer(sModul, sProsedyre, lFeilNr, sBeskrivelse);
}

bool ErMappe(const QString& sSti)
{
    return !sSti.isEmpty() && platform::IsFolderPath(sSti);
}

QString GetTempFolder()
{
    return platform::PrivateTempFolder() + u'/';
}

QString FinnMappenavn(const QString& sSti)
{
    const QString sti = sSti.endsWith(u'/') ? sSti : sSti + u'/';
    // The search starts before the closing "/": "/a/bc" becomes "/a/bc/", the slash at 2 is found,
    // and "bc/" loses its last character. With no earlier slash the result is -1, and mid(0) takes
    // the whole text.
    const qsizetype forrige = sti.lastIndexOf(u'/', -2);
    return sti.mid(forrige + 1).chopped(1);
}

QString FinnFilendelsen(const QString& sFil)
{
    const qsizetype punkt = sFil.lastIndexOf(u'.');
    // A dot in a folder name does not count: "/a.b/c" has its last slash after the dot and gives
    // "".
    if (punkt < 0 || sFil.lastIndexOf(u'/') > punkt)
        return {};
    return TrimNull(sFil.mid(punkt + 1)).toUpper();
}

QString FinnFiltype(const QString& sFil)
{
    const std::optional<struct stat> status = platform::PathStatus(sFil, true);
    if (!status)
        return {};
    return TrimNull(platform::ShellTypeName(sFil, S_ISDIR(status->st_mode)));
}

QString TrimNull(const QString& sTekst)
{
    const qsizetype null = sTekst.indexOf(QChar(0));
    return null < 0 ? sTekst : sTekst.left(null);
}

QString StiUtenFilnavn(const QString& sSti)
{
    const qsizetype skille = sSti.lastIndexOf(u'/');
    return skille < 0 ? QString() : sSti.left(skille + 1);
}

QString FinnFilnavn(const QString& sSti)
{
    return sSti.mid(sSti.lastIndexOf(u'/') + 1);
}

QString CompactPath(const QFontMetrics& metrikk, const QString& sSti, int lBredde)
{
    return common::CompactPath(metrikk, sSti, lBredde);
}

void ApneFil(QWidget* hWnd, const QString& sMappe, const QString& sFil, bool bApneMed)
{
    // Plain joining, so sMappe must already end in "/".
    const QString sSti = sMappe + sFil;
    if (!bApneMed) {
        const std::optional<platform::DesktopEntry> program = platform::DefaultApplicationFor(sSti);
        // A failed launch falls through to the chooser, just as a missing default program does.
        if (program && platform::Desktop::current().launch(*program, {sSti}, sMappe))
            return;
    }
    platform::ChooseAndOpen(hWnd, sSti, sMappe);
}

void OpenInUlvar(const QString& sFil, QWidget* eier)
{
    try {
        platform::StartDetached(platform::SuiteProgramPath(Tittel), {sFil});
    } catch (const platform::VbError& feil) {
        // 53 is Visual Basic's "File not found"; other numbers go to the log.
        if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("Finner ikke programmet Ulvar."), platform::vbExclamation, Tittel,
                             eier);
        else
            FeilRegistrer(QStringLiteral("mod1"), QStringLiteral("OpenInUlvar"), feil.number(),
                          feil.description());
    }
}

void VisEgenskaper(const QString& sFil, QWidget* hWnd)
{
    platform::ShowPropertiesWindow(sFil, hWnd);
}

void SendEpost(QWidget* eier, const QString& sAdresse)
{
    if (!QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + sAdresse)))
        platform::MsgBox(QStringLiteral("Det oppstod en feil ved åpning av epost programmet."),
                         platform::vbExclamation, Tittel, eier);
}

} // namespace ulvar
