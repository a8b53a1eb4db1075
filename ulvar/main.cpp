/*
 * Starts the Qt application and shows one archive window, then runs the event loop until it ends.
 * The environment is prepared before QApplication is constructed, and the refused-program log is
 * hooked up before the window can open anything.
 */
#include "ulvar/frmUlvar.h"
#include "ulvar/mod1.h"

#include "platform/system/Process.h"
#include "platform/system/SingleInstance.h"
#include "platform/ui/Application.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::InstallNorwegianTranslations();
    platform::InstallFontSubstitutes();
    QApplication::setApplicationName(ulvar::Tittel);
    QApplication::setApplicationVersion(ulvar::Versjon());
    ulvar::LoggAvvisteProgrammer();

    // Several Ulvars may run at once; a further one only opens beside the others.
    const platform::SingleInstance instans(ulvar::Tittel);
    // mid(1) drops the program's own path, leaving just the arguments.
    ulvar::frmUlvar vindu(platform::JoinCommandLine(QCoreApplication::arguments().mid(1)), instans.isFirst());
    vindu.show();
    return app.exec();
}
