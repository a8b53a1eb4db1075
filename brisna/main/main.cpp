#include "brisna/main/frmBrisna.h"
#include "brisna/main/frmOppstart.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modBrisna.h"
#include "brisna/dialogs/frmHjelp.h"
#include "brisna/dialogs/frmMail.h"
#include "brisna/dialogs/frmUtvalg.h"
#include "brisna/dialogs/frmUtvalgLagre.h"

#include "platform/system/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ShowAndPaint.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    platform::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::InstallFontSubstitutes();
    QApplication::setApplicationName(QStringLiteral("Brisna"));
    QApplication::setApplicationVersion(brisna::Versjon());

    // The help window shows what VisHjelp handed over.
    brisna::Vinduer().Hjelp = brisna::HjelpApner([](brisna::iHovedvindu&) {
        const brisna::BrisnaTilstand& t = brisna::Tilstand();
        return brisna::HjelpBestilling{t.HjelpSide, t.HjelpFinnOrd, t.HjelpVisIndeks, t.HjelpModal, t.HjelpEier};
    });

    // The mail window takes its attachments from Vedlegg.
    brisna::Vinduer().Mail = brisna::MailApner();

    // The selection-list window and the save dialog read UtvalgFil and the active tab.
    brisna::Vinduer().Utvalgsliste = brisna::UtvalgslisteApner();
    brisna::Vinduer().UtvalgLagre = brisna::UtvalgLagreApner();

    // The splash loads the main window at its first tick; closing the main window ends Brisna.
    std::unique_ptr<brisna::frmBrisna> hovedvindu;
    auto* oppstart = new brisna::frmOppstart([&hovedvindu](brisna::frmOppstart& splash) {
        hovedvindu = std::make_unique<brisna::frmBrisna>(platform::CommandLine(), &splash);
    });
    platform::ShowAndPaint(oppstart);
    return app.exec();
}
