// The date and size texts of a file, as the tooltips, the property windows and the overview
// show them.
#include "brisna/core/modBrisna.h"

#include "platform/files/NativeFiles.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <cmath>

namespace brisna {

namespace {

// Gives no value when the time can't be found. Creation time has its own reader, while the other
// two come from the file's status; any iType but 0 and 1 means last read, so callers check the
// range.
std::optional<QDateTime> Tidsstempel(const QString& sFil, int iType)
{
    if (iType == 0)
        return platform::CreationTime(sFil);
    const std::optional<struct stat> status = platform::PathStatus(sFil, true);
    if (!status)
        return std::nullopt;
    const struct timespec& tid = iType == 1 ? status->st_mtim : status->st_atim;
    // Seconds are widened to 64 bits before the multiplication, and nanoseconds are cut to
    // milliseconds: 10 s and 250000000 ns give 10250.
    return QDateTime::fromMSecsSinceEpoch(qint64(tid.tv_sec) * 1000 + tid.tv_nsec / 1000000);
}

qint64 Storrelse(const QString& sFil)
{
    const std::optional<struct stat> status = platform::PathStatus(sFil, true);
    return status ? qint64(status->st_size) : 0;
}

// Kilobytes from 1024 on become megabytes: the kilobytes as shown, two decimals, decide.
QString KbEllerMb(qint64 byte, bool bEnhet)
{
    // Rounding comes before the comparison so that "1,024.00 KB" can't appear: 1048571 bytes is
    // 1023.995 KB, rounds to 1024.00 and is shown as 1.00 MB, while 1048570 bytes stays at 1023.99
    // KB.
    const double kb = std::round(double(byte) / 1024.0 * 100.0) / 100.0;
    if (kb < 1024.0)
        return platform::Format(kb, QStringLiteral("###,##0.00")) +
               (bEnhet ? QStringLiteral(" KB") : QString());
    return platform::Format(kb / 1024.0, QStringLiteral("###,##0.00")) +
           (bEnhet ? QStringLiteral(" MB") : QString());
}

} // namespace

QString FinnFilDato(const QString& sFil, int iType, QDateTime* dDato)
{
    if (iType < 0 || iType > 2)
        return {};
    std::optional<QDateTime> tid;
    try {
        tid = Tidsstempel(sFil, iType);
    } catch (const platform::VbError&) {
        // An unreadable file tells no time, as a missing one.
    }
    if (!tid)
        return QStringLiteral("Ukjent");
    // Filled in before the year is tested, so a time before 1900 still reaches the caller although
    // the text is "Ukjent". When no time is found, dDato is left unchanged.
    if (dDato != nullptr)
        *dDato = *tid;
    if (tid->date().year() < 1900)
        return QStringLiteral("Ukjent");
    return platform::Format(*tid, QStringLiteral("dd. mmmm yyyy, hh:mm:ss"));
}

QString FinnFilInfo(const QString& sFil, int iType, qint16 bEnhet)
{
    try {
        switch (iType) {
        case 0:
            return platform::Format(double(Storrelse(sFil)), QStringLiteral("#,#")) +
                   (bEnhet ? QStringLiteral(" byte") : QString());
        case 1:
            return KbEllerMb(Storrelse(sFil), bEnhet != 0);
        case 3:
            if (const std::optional<QDateTime> tid = Tidsstempel(sFil, 1))
                return platform::FormatGeneralDate(*tid);
            return {};
        default:
            return {};
        }
    } catch (const platform::VbError&) {
        // A read that throws gives an empty text, unlike a missing file, which counts as size 0.
        return {};
    }
}

} // namespace brisna
