/*
 * Maps each answer number to the Norwegian sentence shown to the user. It keeps no state, and a
 * number outside the list still gets a text, so callers need not check it first.
 */
#include "platform/media/MciErrors.h"

namespace platform::mcierr {

QString Text(quint32 error)
{
    switch (error) {
    case None:
        return QStringLiteral("Kommandoen ble utført.");
    case InvalidDeviceId:
        return QStringLiteral("Ugyldig enhets-ID.");
    case UnrecognizedKeyword:
        return QStringLiteral("Kommandoen har et parameter som ikke er kjent.");
    case UnrecognizedCommand:
        return QStringLiteral("Kommandoen er ikke kjent.");
    case HardwareError:
        // The interpreter also answers this when no player could be created for a file.
        return QStringLiteral("Avspillingsenheten svarer ikke.");
    case InvalidDeviceName:
        return QStringLiteral("Enheten er ikke åpnet, eller navnet er ikke kjent.");
    case DeviceOpen:
        return QStringLiteral("Enheten er allerede åpnet.");
    case CannotLoadDriver:
        return QStringLiteral("Enhetstypen er ikke kjent.");
    case MissingParameter:
        return QStringLiteral("Kommandoen mangler et parameter.");
    case UnsupportedFunction:
        return QStringLiteral("Enheten kan ikke utføre denne kommandoen.");
    case FileNotFound:
        return QStringLiteral("Finner ikke filen.");
    case DeviceNotReady:
        // Asks about a disc because the CD commands give this answer when the device lists no
        // tracks.
        return QStringLiteral("Enheten er ikke klar. Ligger det en plate i spilleren?");
    case OutOfRange:
        return QStringLiteral("Verdien er utenfor det gyldige området.");
    case BadInteger:
        return QStringLiteral("Et parameter er ikke et gyldig heltall.");
    case DuplicateAlias:
        return QStringLiteral("Aliaset er allerede i bruk.");
    case BadTimeFormat:
        return QStringLiteral("Ugyldig tidsformat.");
    case InvalidFile:
        return QStringLiteral("Filen kan ikke spilles av med denne enhetstypen.");
    case NoWindow:
        // Given when the video's place is asked of a player that has no video.
        return QStringLiteral("Enheten har ikke noe bilde å vise.");
    default:
        // The number is put into the text, so an answer without a case of its own can still be
        // identified.
        return QStringLiteral("Ukjent feil i avspillingsenheten (%1).").arg(error);
    }
}

} // namespace platform::mcierr
