/*
 * Starts Brisna: it prepares the environment before QApplication exists, then sets translations,
 * fonts, name and version, fills the window openers, and shows the splash before the event loop
 * runs.
 */
#include "brisna/main/FyllVinduer.h"
#include "brisna/main/frmBrisna.h"
#include "brisna/main/frmOppstart.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modBrisna.h"

#include "platform/system/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/ShowAndPaint.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    platform::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::InstallNorwegianTranslations();
    platform::InstallFontSubstitutes();
    QApplication::setApplicationName(QStringLiteral("Brisna"));
    QApplication::setApplicationVersion(brisna::Versjon());

    brisna::LoggAvvisteProgrammer();
    brisna::FyllVinduer();
    brisna::LoggUlesteBilder();

    // The splash loads the main window at its first tick; closing the main window ends Brisna.
    std::unique_ptr<brisna::frmBrisna> hovedvindu;
    // The callback writes through a reference to `hovedvindu`, which lives until main returns;
    // declared after `app`, the window is destroyed before it, as widgets must be.
    auto* oppstart = new brisna::frmOppstart([&hovedvindu](brisna::frmOppstart& splash) {
        hovedvindu = std::make_unique<brisna::frmBrisna>(platform::CommandLine(), &splash);
    });
    platform::ShowAndPaint(oppstart);
    return app.exec();
}
