/*
 * Makes the missing and outdated thumbnails for a list of image paths, then ends. Form_Load takes
 * the cache root from the command line, LesListe fills Liste_, and Scan shares the list out among
 * worker threads that each call LagMinibilde. Steps that may fail run through Steg, which turns an
 * error number into going on, asking, or stopping the run. Root and list must be set before Scan,
 * since the workers read both without a lock.
 */
#include "scan/frmMain.h"

#include "common/Minibildebuffer.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "scan/Tegneflater.h"
#include "scan/modScan.h"

#include <memory>
#include <new>

namespace scan {

namespace {

constexpr qint32 Kvalitet = 85;

// The cache root from the command line: a leading double quote takes the first and the last
// character with it. The root always ends in "/".
QString RotFraKommandolinje(const QString& sKommandolinje)
{
    QString rot = sKommandolinje;
    // A lone quote has no second character to drop and gives an empty root, while "/a b" in quotes
    // gives /a b/ once the separator is added.
    if (rot.startsWith(QLatin1Char('"')))
        rot = rot.size() < 2 ? QString() : rot.mid(1, rot.size() - 2);
    return rot.isEmpty() ? QString() : platform::WithTrailingSeparator(rot);
}

} // namespace

void frmMain::Form_Load(const QString& sKommandolinje)
{
    // Returning before LesListe keeps the list file, which a read would delete.
    if (sKommandolinje.isEmpty())
        return;
    MinibildeMappe_ = RotFraKommandolinje(sKommandolinje);
    DataMappe_ = platform::DataFolderPath();
    LesListe();
    Scan();
}

void frmMain::LesListe()
{
    const QString fil = DataMappe_ + QStringLiteral("/ScanFile.tmp");
    if (!platform::IsFilePath(fil))
        return;
    try {
        platform::DataTextReader leser = platform::DataTextReader::fromFile(fil);
        while (!leser.atEnd()) {
            const QString sti = leser.input();
            if (!sti.isEmpty())
                Liste_.append(sti);
        }
        // Reached only when the whole list was read. An error before this leaves the file in
        // place, but the paths already appended stay in Liste_ and are still scanned.
        platform::RemoveFile(fil);
    } catch (const platform::VbError& feil) {
        if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("En ugyldig fil stoppet innlesning."), platform::vbCritical);
        else
            FeilRegistrer(QStringLiteral("frmMain"), QStringLiteral("General_LesListe"), feil);
    }
}

void frmMain::Scan()
{
    try {
        common::Minibildebuffer::ApneRot(MinibildeMappe_);
    } catch (const platform::VbError&) {
        // Each thumbnail then meets the same fault when it is written, and is handled there.
    }
    Arbeidslag lag;
    // kjor returns only when every item and its rest have ended, so the reference to lag holds
    // throughout. at() reads the shared list without detaching it.
    lag.kjor(Liste_.size(), Arbeidslag::Trader(Liste_.size()),
             [this, &lag](qsizetype i, Arbeidslag::Rest& skriving) {
                 return LagMinibilde(Liste_.at(i), lag, skriving);
             });
}

bool frmMain::LagMinibilde(const QString& sti, Arbeidslag& lag, Arbeidslag::Rest& skriving) const
{
    const auto steg = [&lag](const std::function<void()>& trinn) { return Steg(trinn, lag); };
    // The starting values count, because Steg also returns true for a skipped error: a skipped
    // name step leaves this empty and passes the path over, and a skipped check leaves gyldig
    // false, so the thumbnail is made.
    QString minibilde;
    bool gyldig = false;
    if (!steg([&] { minibilde = common::Minibildebuffer::Minibildenavn(MinibildeMappe_, sti); }))
        return false;
    // A path that gives no cache name (relative, or with ".." in it) gets no thumbnail.
    if (minibilde.isEmpty())
        return true;
    if (!steg([&] { gyldig = common::Minibildebuffer::ErGyldig(minibilde, sti); }))
        return false;
    if (gyldig)
        return true;
    // The outdated thumbnail goes before the drawing, so an image that can no longer be drawn or
    // written does not keep an old one.
    const bool gammel = platform::PathExists(minibilde);
    if (gammel && !steg([&] { platform::RemoveFile(minibilde); }))
        return false;
    // Shared, because the writing runs after this method has returned.
    auto flater = std::make_shared<Tegneflater>();
    if (!steg([&] { flater->TomFlatene(); }) || !steg([&] { flater->Tegn(sti); }))
        return false;
    // No picture and no stopping error means there is nothing to write, so the run goes on after
    // any log entry.
    if (flater->picKrymp().isNull()) {
        if (flater->ForStort().isValid())
            lag.spor([&] { return LoggForStort(sti, flater->ForStort()); });
        if (!flater->Tolkfeil().isEmpty())
            lag.spor([&] { return LoggUlesbart(sti, flater->Tolkfeil()); });
        return true;
    }
    // The name and the surfaces are captured by value to outlive this call. The surfaces are
    // emptied only after the write step, and not when that step stops the run.
    skriving = [minibilde, flater, &lag] {
        return Steg([&] { common::Minibildebuffer::Skriv(minibilde, flater->picKrymp(), Kvalitet); }, lag) &&
               Steg([&] { flater->TomFlatene(); }, lag);
    };
    return true;
}

// Hopp counts the step as done, Spor asks whether to retry, Stopp ends the run silently, and Logg
// logs with a box and ends it. An unlisted number, such as 61, falls to Logg.
frmMain::Handling frmMain::HandlingFor(int feilNr)
{
    switch (feilNr) {
    case 52:
    case 53:
    case 75:
    case 380:
    case 481:
        return Handling::Hopp;
    case 70:
        return Handling::Spor;
    case 9:
    case 340:
    case 480:
    case 50003:
        return Handling::Stopp;
    default:
        return Handling::Logg;
    }
}

bool frmMain::Steg(const std::function<void()>& steg, Arbeidslag& lag)
{
    // Only a Retry answer comes round again, and it runs the step from its beginning, so a step
    // must bear being repeated.
    for (;;) {
        int feilNr = 0;
        QString tekst;
        try {
            steg();
            return true;
        } catch (const platform::VbError& feil) {
            feilNr = feil.number();
            tekst = feil.description();
        } catch (const std::bad_alloc&) {
            feilNr = 7;
        }
        const Handling handling = HandlingFor(feilNr);
        if (handling == Handling::Hopp)
            return true;
        if (handling == Handling::Stopp)
            return false;
        const platform::VbError feil(feilNr, tekst);
        // spor waits for the window thread's answer, so the local feil can be passed by reference.
        if (!lag.spor([handling, &feil] { return Avgjor(handling, feil); }))
            return false;
    }
}

bool frmMain::LoggForStort(const QString& sti, const QSize& oppgitt)
{
    LoggFeil(QStringLiteral("frmMain"), QStringLiteral("General_Scan"), platform::VbError::InvalidPicture,
             QStringLiteral("Bildet er for stort (%1 × %2 bildepunkter): %3")
                 .arg(oppgitt.width())
                 .arg(oppgitt.height())
                 .arg(sti));
    return true;
}

bool frmMain::LoggUlesbart(const QString& sti, const QString& tolkfeil)
{
    // Both texts go in with one arg call, so a "%2" inside the first is not taken for a marker.
    LoggFeil(QStringLiteral("frmMain"), QStringLiteral("General_Scan"), platform::VbError::InvalidPicture,
             QStringLiteral("Bildet kan ikke leses (%1): %2").arg(tolkfeil, sti));
    // False here would stop the run.
    return true;
}

bool frmMain::Avgjor(Handling handling, const platform::VbError& feil)
{
    if (handling == Handling::Spor)
        return platform::MsgBox(QStringLiteral("Enheten er kanskje skrivebeskyttet,\nvil du prøve på nytt?"),
                                platform::vbRetryCancel + platform::vbInformation,
                                QStringLiteral("Nektet tilgang")) == platform::vbRetry;
    FeilRegistrer(QStringLiteral("frmMain"), QStringLiteral("General_Scan"), feil);
    return false;
}

} // namespace scan
