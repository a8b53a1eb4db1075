#include "platform/ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QMutex>
#include <QThreadPool>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <fontconfig/fontconfig.h>

namespace platform {

void InstallFontSubstitutes()
{
    const struct {
        const char* face;
        QStringList standIns;
    } substitutes[] = {
        {"Tahoma", {"Liberation Sans", "DejaVu Sans"}},
        {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
        {"Microsoft Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
        {"Arial", {"Liberation Sans", "DejaVu Sans"}},
        {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
        {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    };
    for (const auto& substitute : substitutes)
        QFont::insertSubstitutions(QString::fromLatin1(substitute.face), substitute.standIns);
}

bool FontFamilyInstalled(const QString& family)
{
    static QMutex lock;
    static QHash<QString, bool> answers;
    const QMutexLocker locker(&lock);
    const auto known = answers.constFind(family);
    if (known != answers.constEnd())
        return *known;
    return *answers.insert(family, QFontDatabase::hasFamily(family));
}

bool FontFamilyDrawn(const QString& family)
{
    if (FontFamilyInstalled(family))
        return true;
    const QStringList standIns = QFont::substitutes(family);
    return std::any_of(standIns.begin(), standIns.end(), FontFamilyInstalled);
}

QFont FirstDrawnFont(const QList<std::pair<QString, int>>& candidates)
{
    const auto drawn = std::find_if(candidates.begin(), candidates.end(),
                                    [](const auto& candidate) { return FontFamilyDrawn(candidate.first); });
    const auto& chosen = drawn != candidates.end() ? *drawn : candidates.back();
    return QFont(chosen.first, chosen.second);
}

QFont ListFont()
{
    return FirstDrawnFont(
        {{QStringLiteral("Segoe UI"), 9}, {QStringLiteral("Tahoma"), 8}, {QStringLiteral("MS Sans Serif"), 8}});
}

namespace {

// The weights of the upright faces of the family Qt draws `family` in: itself when installed,
// else its first installed stand-in; read once per family. A family's faces are looked up by
// its own name: asking whether it is installed would have the font configuration match it.
QList<int> FaceWeights(const QString& family)
{
    static QMutex lock;
    static QHash<QString, QList<int>> known;
    const QMutexLocker locker(&lock);
    const auto found = known.constFind(family);
    if (found != known.constEnd())
        return *found;
    QList<int> weights;
    for (const QString& candidate : QStringList{family} + QFont::substitutes(family)) {
        for (const QString& style : QFontDatabase::styles(candidate))
            if (!QFontDatabase::italic(candidate, style))
                weights << QFontDatabase::weight(candidate, style);
        if (!weights.isEmpty())
            break;
    }
    return *known.insert(family, weights);
}

} // namespace

int DrawnWeight(const QString& family, int weight)
{
    const QList<int> faces = FaceWeights(family);
    if (weight >= QFont::DemiBold || !faces.contains(QFont::Normal))
        return weight;
    const int distance = std::abs(weight - QFont::Normal);
    const bool normalIsNearest = std::none_of(faces.begin(), faces.end(), [&](int face) {
        return face != QFont::Normal && std::abs(face - weight) <= distance;
    });
    return normalIsNearest ? QFont::Normal : weight;
}

void PrepareFontFamilies(const QStringList& drawn, const QStringList& asked)
{
    QThreadPool::globalInstance()->start([drawn, asked] {
        QFontDatabase::families();
        // A family's first text picks its fall-back fonts for characters it lacks.
        for (const QString& family : drawn)
            QFontMetrics(QFont(family)).height();
        for (const QString& family : asked)
            FontFamilyInstalled(family);
    });
}

BackgroundWork ReadFontConfiguration()
{
    return BackgroundWork([] { FcInit(); });
}

} // namespace platform
