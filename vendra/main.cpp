/*
 * Starts Qt with the environment prepared before QApplication exists and translations and fonts
 * installed after it, then runs one frmVendra window until its event loop ends.
 */
#include "vendra/frmVendra.h"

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
    QApplication::setApplicationName(QStringLiteral("Vendra"));

    vendra::frmVendra vindu;
    vindu.show();
    return app.exec();
}
