#include "platform/ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <algorithm>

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
    // Answers are kept for the whole run, so a font added after its name was first asked for stays
    // unknown; the lock covers both lookup and insertion.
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
    // When nothing matches, the last candidate is used anyway, so the list must not be empty.
    const auto& chosen = drawn != candidates.end() ? *drawn : candidates.back();
    return QFont(chosen.first, chosen.second);
}

QFont ListFont()
{
    return FirstDrawnFont(
        {{QStringLiteral("Segoe UI"), 9}, {QStringLiteral("Tahoma"), 8}, {QStringLiteral("MS Sans Serif"), 8}});
}

} // namespace platform
