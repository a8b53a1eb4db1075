/*
 * Formats seconds by adding them to a fixed midnight, so only the clock part shows, and rounds
 * milliseconds to seconds.
 */
#include "brisna/media/Tidstekst.h"

#include "platform/text/Format.h"

#include <QDateTime>

namespace brisna {

QString Tidstekst(qint64 sekunder)
{
    const QDateTime midnatt(QDate(1899, 12, 30), QTime(0, 0));
    return platform::Format(midnatt.addSecs(sekunder), QStringLiteral("h:Nn:Ss"));
}

qint64 SekunderAvMs(qint64 ms)
{
    return platform::RoundHalfEven(double(ms) / 1000.0);
}

} // namespace brisna
