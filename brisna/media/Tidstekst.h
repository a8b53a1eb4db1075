#pragma once

#include <QString>

namespace brisna {

// The seconds as a time of day "h:Nn:Ss" (hours without a leading zero; 207 reads
// "0:03:27"); hours wrap at 24.
QString Tidstekst(qint64 sekunder);

// Milliseconds to the nearest whole second (halves to the even second).
qint64 SekunderAvMs(qint64 ms);

} // namespace brisna
