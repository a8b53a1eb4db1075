#include "platform/ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QMutex>
#include <QThreadPool>
#include <QStringList>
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

void PrepareFontFamilies(const QStringList& families)
{
    QThreadPool::globalInstance()->start([families] {
        QFontDatabase::families();
        for (const QString& family : families) {
            FontFamilyInstalled(family);
            // A family's first text picks its fall-back fonts for characters it lacks.
            QFontMetrics(QFont(family)).height();
        }
    });
}

FontConfigurationReader::FontConfigurationReader() : thread_([] { FcInit(); }) {}

FontConfigurationReader::~FontConfigurationReader()
{
    wait();
}

void FontConfigurationReader::wait()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace platform
