#include "holtra/frmHoltra.h"

#include "platform/ui/Application.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/Fonts.h"
#include "platform/system/SingleInstance.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::InstallNorwegianTranslations();
    platform::InstallFontSubstitutes();
    QApplication::setApplicationName(QStringLiteral("Holtra"));

    // A second start brings the running Holtra to the front and ends.
    platform::SingleInstance instans(QStringLiteral("Holtra"));
    if (!instans.isFirst()) {
        instans.activateFirst();
        return 0;
    }

    // The window hides in the tray when minimized; only its closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    holtra::frmHoltra vindu;
    QObject::connect(&instans, &platform::SingleInstance::activationRequested, &vindu,
                     &holtra::frmHoltra::VisVindu);
    QObject::connect(&vindu, &holtra::frmHoltra::Avsluttet, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    vindu.VisVedStart();
    return app.exec();
}
