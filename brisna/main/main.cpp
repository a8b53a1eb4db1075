#include "brisna/main/FyllVinduer.h"
#include "brisna/main/frmBrisna.h"
#include "brisna/main/frmOppstart.h"

#include "brisna/core/modBrisna.h"

#include "platform/files/ShellInfo.h"
#include "platform/system/MemoryPages.h"
#include "platform/system/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ShowAndPaint.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    // The start's own allocations, to the main window's first paint, take about 3 MB.
    platform::ReserveHeap(std::size_t{4} << 20);
    platform::PrepareApplicationEnvironment();
    platform::BackgroundWork fontkonfigurasjon = platform::ReadFontConfiguration();
    QApplication app(argc, argv);
    platform::InstallNorwegianTranslations();
    platform::ConnectSessionBusEarly();
    platform::BackgroundWork ikontema = platform::ReadIconTheme();
    fontkonfigurasjon.wait();
    platform::InstallFontSubstitutes();
    // The splash's fonts first, then the main window's and its line editors' own; the folder
    // tree and the file list ask about their first choices and Tahoma's stand-in.
    platform::PrepareFontFamilies({QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                   QApplication::font().family()},
                                  {QStringLiteral("Segoe UI"), QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    QApplication::setApplicationName(QStringLiteral("Brisna"));
    QApplication::setApplicationVersion(brisna::Versjon());

    brisna::FyllVinduer();

    // The splash loads the main window at its first tick; closing the main window ends Brisna.
    std::unique_ptr<brisna::frmBrisna> hovedvindu;
    auto* oppstart = new brisna::frmOppstart([&hovedvindu, &ikontema](brisna::frmOppstart& splash) {
        ikontema.wait();
        hovedvindu = std::make_unique<brisna::frmBrisna>(platform::CommandLine(), &splash);
    });
    platform::ShowAndPaint(oppstart);
    return app.exec();
}
