#include "common/CompactPath.h"

#include "platform/files/PathCodec.h"

#include <QFontMetrics>

namespace common {

namespace {

const QString kEllipse = QStringLiteral("...");

bool Passer(const QFontMetrics& metrics, const QString& tekst, int bredde)
{
    return metrics.horizontalAdvance(tekst) <= bredde;
}

// Where the last name begins: after the separator before it, a trailing separator belonging
// to the name.
qsizetype SisteNavnStart(const QString& sSti)
{
    const qsizetype slutt = sSti.endsWith(u'/') ? sSti.size() - 2 : sSti.size() - 1;
    return sSti.lastIndexOf(u'/', slutt < 0 ? 0 : slutt);
}

// The text cut from the right until it fits together with the ellipsis after it.
QString KuttetNavn(const QFontMetrics& metrics, const QString& navn, int bredde)
{
    for (qsizetype lengde = navn.size() - 1; lengde > 0; --lengde) {
        const QString forsok = navn.left(lengde) + kEllipse;
        if (Passer(metrics, forsok, bredde))
            return forsok;
    }
    return kEllipse;
}

} // namespace

QString CompactPath(const QFontMetrics& metrics, const QString& sti, int bredde)
{
    const QString sSti = platform::DisplayName(sti);
    if (Passer(metrics, sSti, bredde))
        return sSti;
    const qsizetype skille = SisteNavnStart(sSti);
    const QString hode = skille > 0 ? sSti.left(skille) : QString();
    const QString navn = skille >= 0 ? sSti.mid(skille) : sSti;
    for (qsizetype lengde = hode.size() - 1; lengde >= 0; --lengde) {
        const QString forsok = hode.left(lengde) + kEllipse + navn;
        if (Passer(metrics, forsok, bredde))
            return forsok;
    }
    return KuttetNavn(metrics, navn, bredde);
}

QString TextEnd(const QFontMetricsF& metrics, const QString& tekst, qreal bredde)
{
    return metrics.elidedText(tekst, Qt::ElideLeft, bredde);
}

} // namespace common
