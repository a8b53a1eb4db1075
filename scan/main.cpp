#include "platform/system/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtTranslations.h"
#include "scan/frmMain.h"

#include <QApplication>

// Scan shows no window: it works through the list and ends.
int main(int argc, char** argv)
{
    platform::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::InstallNorwegianTranslations();
    QApplication::setApplicationName(QStringLiteral("Scan"));

    scan::frmMain vindu;
    vindu.Form_Load(platform::CommandLine());
    return 0;
}
