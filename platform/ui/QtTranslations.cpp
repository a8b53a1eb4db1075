#include "platform/ui/QtTranslations.h"

#include "platform/files/Folders.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {

// Installs the catalogue when it can be read; the application owns it from then on.
void Install(const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void InstallNorwegianTranslations()
{
    // Qt's dialogs format numbers and dates, and pick the file types' names, by the default
    // locale.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    // The catalogue installed last is asked first.
    Install(QStringLiteral("qtbase_nn"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Install(QStringLiteral("qtbase_nb"), ResFolder());
}

} // namespace platform
