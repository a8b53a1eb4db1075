// The space texts of a volume, for the status bar and the disk overview.
#include "brisna/core/modZQFunk.h"

#include "platform/files/Volumes.h"
#include "platform/text/Format.h"

#include <cmath>

namespace brisna {

namespace {

// The value as the two-decimal text shows it, so that the limits compare what the user reads.
double ToDesimaler(double verdi)
{
    return double(platform::RoundHalfEven(verdi * 100.0)) / 100.0;
}

QString MedEnhet(double bytes, int iType)
{
    const double kb = ToDesimaler(bytes / 1024.0);
    const double mb = ToDesimaler(bytes / 1024.0 / 1024.0);
    const double gb = bytes / 1024.0 / 1024.0 / 1024.0;
    const QString monster = QStringLiteral("0.00");
    if (iType == 1 ? mb >= 1000.0 : mb > 1000.0)
        return platform::Format(gb, monster) + QStringLiteral(" Gb.");
    if (mb > 1.0)
        return platform::Format(bytes / 1024.0 / 1024.0, monster) + QStringLiteral(" Mb.");
    if (iType == 0 ? kb > 0.0 : kb >= 0.0)
        return platform::Format(bytes / 1024.0, monster) + QStringLiteral(" Kb.");
    return platform::Format(0.0, monster) + QStringLiteral(" Kb.");
}

} // namespace

QString GetDiskSpace(const QString& sStasjon, int iType, bool bTall, bool bOrd)
{
    if (iType < 0 || iType > 2)
        return {};
    const platform::Volume volum = platform::VolumeModel::current().volumeOf(sStasjon);
    const qint64 total = volum.mediaPresent ? volum.totalBytes : 0;
    const qint64 ledig = volum.mediaPresent ? volum.freeBytes : 0;
    const qint64 verdier[3] = {total, ledig, total - ledig};
    if (bTall)
        return QString::number(verdier[iType]);
    QString tekst = MedEnhet(double(verdier[iType]), iType);
    if (bOrd) {
        const char* ord[3] = {" totalt", " ledig", " brukt"};
        tekst += QString::fromUtf8(ord[iType]);
    }
    return tekst;
}

} // namespace brisna
