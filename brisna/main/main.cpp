#include "brisna/main/frmBrisna.h"
#include "brisna/main/frmKatalog.h"
#include "brisna/main/frmOm.h"
#include "brisna/main/frmOppstart.h"
#include "brisna/main/frmStasjon.h"
#include "brisna/main/frmSystem.h"
#include "brisna/main/frmTilpass.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modBrisna.h"
#include "brisna/dialogs/frmEgenskaper.h"
#include "brisna/dialogs/frmEndre.h"
#include "brisna/dialogs/frmHjelp.h"
#include "brisna/dialogs/frmKopi.h"
#include "brisna/dialogs/frmMail.h"
#include "brisna/image/frmHelskjerm.h"
#include "brisna/image/frmKonverter.h"
#include "brisna/media/frmFilm.h"
#include "brisna/image/frmSkjermSpar.h"
#include "brisna/overview/frmGrafikkUtskrift.h"
#include "brisna/overview/frmVisIkoner.h"
#include "brisna/image/frmVis.h"
#include "brisna/dialogs/frmSlett.h"
#include "brisna/dialogs/frmZip.h"
#include "brisna/dialogs/frmUtvalg.h"
#include "brisna/dialogs/frmUtvalgLagre.h"
#include "brisna/image/frmCompare.h"
#include "brisna/overview/frmOversikt.h"

#include "platform/files/ShellInfo.h"
#include "platform/system/MemoryPages.h"
#include "platform/system/Process.h"
#include "platform/ui/Application.h"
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

    // The help window shows what VisHjelp handed over.
    brisna::Vinduer().Hjelp = brisna::HjelpApner([](brisna::iHovedvindu&) {
        const brisna::BrisnaTilstand& t = brisna::Tilstand();
        return brisna::HjelpBestilling{t.HjelpSide, t.HjelpFinnOrd, t.HjelpVisIndeks, t.HjelpModal, t.HjelpEier};
    });

    // The mail window takes its attachments from Vedlegg.
    brisna::Vinduer().Mail = brisna::MailApner();

    // The rename window works on the marked rows of the active list.
    brisna::Vinduer().Masseomdoping = brisna::EndreApner();
    // The single-image full-screen view shows FullskjermFil; the converter takes KonverterFiler.
    brisna::Vinduer().Fullskjerm = brisna::SkjermSparApner();
    brisna::Vinduer().Konverter = brisna::KonverterApner();
    // The copy and move dialog, the delete question and the zip dialog read their hand-over
    // values from Tilstand().
    brisna::Vinduer().KopierFlytt = brisna::KopiApner();
    brisna::Vinduer().Slett = brisna::SlettApner();
    brisna::Vinduer().Zip = brisna::ZipApner();
    // The disk overview and the system information, opened from the menus.
    brisna::Vinduer().Diskoversikt = brisna::DiskoversiktApner();
    brisna::Vinduer().Systeminformasjon = brisna::SystemApner();
    // The folder picker, the options window and the about window.
    brisna::Vinduer().Katalog = brisna::KatalogApner();
    brisna::Vinduer().Tilpass = brisna::TilpassApner();
    brisna::Vinduer().Om = brisna::OmApner();
    // The selection-list window and the save dialog read UtvalgFil and the active tab.
    brisna::Vinduer().Utvalgsliste = brisna::UtvalgslisteApner();
    brisna::Vinduer().UtvalgLagre = brisna::UtvalgLagreApner();
    // The thumbnail overview takes Filbuffer; each opening makes a new window.
    brisna::Vinduer().Bildeoversikt = brisna::OversiktApner();
    // The properties window: a new one at each opening, on the marked rows or the volume root.
    brisna::Vinduer().Egenskaper = brisna::EgenskaperApner();
    // The slide show: a new viewer at every opening, over the pictures of Filbuffer.
    brisna::Vinduer().Lysbildevisning = brisna::HelskjermApner();
    // The picture print's options window, and the icon viewer of the active list's file.
    brisna::Vinduer().Utskriftsvalg = brisna::GrafikkUtskriftApner();
    brisna::Vinduer().Ikonviser = brisna::IkonviserApner();
    // The media player plays the media files of Filbuffer.
    brisna::Vinduer().Mediaspiller = brisna::MediaspillerApner();
    // The preview shows the main window's current file; the main window feeds and docks it.
    brisna::Vinduer().Forhandsvisning = brisna::VisningApner();
    // The comparison window: a new one at every opening, over the pictures of Filbuffer.
    brisna::Vinduer().Sammenligning = brisna::SammenligningApner();

    // The splash loads the main window at its first tick; closing the main window ends Brisna.
    std::unique_ptr<brisna::frmBrisna> hovedvindu;
    auto* oppstart = new brisna::frmOppstart([&hovedvindu, &ikontema](brisna::frmOppstart& splash) {
        ikontema.wait();
        hovedvindu = std::make_unique<brisna::frmBrisna>(platform::CommandLine(), &splash);
    });
    platform::ShowAndPaint(oppstart);
    return app.exec();
}
