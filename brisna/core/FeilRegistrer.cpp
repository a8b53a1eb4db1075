/*
 * Builds a fresh log object for each record and brings errors to it by two routes. Callers that
 * caught an error use FeilRegistrer, whose overloads end in the same registrer call, while the two
 * Logg functions install sinks that the platform layer calls with failures of its own. The sinks
 * pass false as the last argument, for a record without a box.
 */
#include "brisna/core/FeilRegistrer.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "platform/files/Folders.h"
#include "platform/image/PictureDecoder.h"
#include "platform/system/Desktop.h"
#include "platform/text/VbError.h"

#include <QCoreApplication>

namespace brisna {

namespace {

// The splash fixes the data folder; before it has, the log still goes to the same place.
QString LoggMappe()
{
    // Asked again for each record, so the log follows DataMappe as soon as it is filled in.
    const QString dataMappe = Tilstand().DataMappe;
    return dataMappe.isEmpty() ? platform::DataFolderPath() : dataMappe;
}

} // namespace

platform::Feillogg BrisnaFeillogg()
{
    return platform::Feillogg(platform::BrisnaVariant(LoggMappe(), BRISNA_VERSJON_MAJOR, BRISNA_VERSJON_MINOR,
                                                      BRISNA_VERSJON_REVISJON,
                                                      [] { return LesTall(innstilling::AGS); }));
}

void FeilRegistrer(const QString& sModul, const QString& sProsedyre, qint64 lFeilNr,
                   const QString& sBeskrivelse)
{
    BrisnaFeillogg().registrer(sModul, sProsedyre, lFeilNr, sBeskrivelse);
}

void FeilRegistrer(const QString& sModul, const QString& sProsedyre, const platform::VbError& feil)
{
    FeilRegistrer(sModul, sProsedyre, feil.number(), feil.description());
}

void LoggAvvisteProgrammer()
{
    platform::SetRefusedEntrySink([](const platform::VbError& grunn) {
        BrisnaFeillogg().registrer(QStringLiteral("modZQFunkSkall"), QStringLiteral("General_ApneFil"),
                                   grunn.number(), grunn.description(), false);
    });
}

void LoggUlesteBilder()
{
    // The text is joined before the call is queued and captured by value, because sti and tolkfeil
    // are references that may be gone when the window thread runs the inner lambda. The record
    // waits until that thread's event loop reaches it.
    platform::SetDecodeFailureSink([](const QString& sti, const QString& tolkfeil) {
        const QString tekst = QStringLiteral("Bildet kan ikke leses (%1): %2").arg(tolkfeil, sti);
        QMetaObject::invokeMethod(
            qApp,
            [tekst] {
                BrisnaFeillogg().registrer(QStringLiteral("modFreeImage"), QStringLiteral("General_LoadDib"),
                                           platform::VbError::InvalidPicture, tekst, false);
            },
            Qt::QueuedConnection);
    });
}

} // namespace brisna
