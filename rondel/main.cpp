#include "rondel/Module1.h"
#include "rondel/frmCD.h"

#include "platform/media/CdDrive.h"
#include "platform/media/MciInterpreter.h"
#include "platform/system/Process.h"
#include "platform/system/SingleInstance.h"
#include "platform/text/Settings.h"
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
    QApplication::setApplicationName(rondel::Tittel);

    // Only one Rondel plays the disc: a second start ends at once without a word.
    platform::SingleInstance instans(rondel::Tittel);
    if (!instans.isFirst())
        return 0;

    rondel::LoggCdFeil();
    platform::CdDevice::install(std::make_unique<platform::CdDrive>(
        platform::GetSetting(rondel::Tittel, rondel::CDVindu::Seksjon, rondel::CDVindu::Enhet)));
    // The user's sound server or card; a machine without sound still runs the disc silently.
    platform::MciInterpreter mci(
        platform::MpvOutputs{QStringLiteral("null"), QStringLiteral("pulse,alsa,null")});
    rondel::frmCD vindu(mci, platform::CommandLine());
    // Without a device there is nothing to play: the box has told why, and the program ends
    // instead of staying hidden (which would turn every later start away).
    if (!vindu.Form_Load())
        return 1;
    vindu.show();
    return app.exec();
}
