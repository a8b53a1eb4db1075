/*
 * Sets up Qt, shows the one backup window with the command line it was started with, and returns
 * the event loop's exit code.
 */
#include "sikra/frmBackup.h"
#include "sikra/modBackup.h"

#include "platform/ui/Application.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/Fonts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::InstallNorwegianTranslations();
    platform::InstallFontSubstitutes();
    QApplication::setApplicationName(QStringLiteral("Sikra"));
    QApplication::setApplicationVersion(sikra::Versjon());

    // The backup window is the program: closing it ends Sikra.
    sikra::frmBackup vindu(sikra::Kommandolinje(QCoreApplication::arguments().mid(1)));
    // vindu is declared after app and is therefore destroyed before it, as Qt requires of widgets.
    vindu.show();
    return app.exec();
}
