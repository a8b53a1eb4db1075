#include "brisna/main/FyllVinduer.h"

#include "brisna/core/Vinduer.h"
#include "brisna/dialogs/frmEgenskaper.h"
#include "brisna/dialogs/frmEndre.h"
#include "brisna/dialogs/frmHjelp.h"
#include "brisna/dialogs/frmKopi.h"
#include "brisna/dialogs/frmMail.h"
#include "brisna/dialogs/frmSlett.h"
#include "brisna/dialogs/frmUtvalg.h"
#include "brisna/dialogs/frmUtvalgLagre.h"
#include "brisna/dialogs/frmZip.h"
#include "brisna/image/frmCompare.h"
#include "brisna/image/frmHelskjerm.h"
#include "brisna/image/frmKonverter.h"
#include "brisna/image/frmSkjermSpar.h"
#include "brisna/image/frmVis.h"
#include "brisna/main/frmKatalog.h"
#include "brisna/main/frmOm.h"
#include "brisna/main/frmStasjon.h"
#include "brisna/main/frmSystem.h"
#include "brisna/main/frmTilpass.h"
#include "brisna/media/frmFilm.h"
#include "brisna/overview/frmGrafikkUtskrift.h"
#include "brisna/overview/frmOversikt.h"
#include "brisna/overview/frmVisIkoner.h"

namespace brisna {

void FyllVinduer()
{
    // The help window shows what VisHjelp asks for.
    Vinduer().Hjelp = HjelpApner();

    // The mail window takes its attachments from Vedlegg.
    Vinduer().Mail = MailApner();

    // The rename window works on the marked rows of the active list.
    Vinduer().Masseomdoping = EndreApner();
    // The single-image full-screen view shows the picture it is asked to; the converter takes
    // KonverterFiler.
    Vinduer().Fullskjerm = SkjermSparApner();
    Vinduer().Konverter = KonverterApner();
    // The copy and move dialog, the zip dialog and the delete question act on what their
    // requests name.
    Vinduer().KopierFlytt = KopiApner();
    Vinduer().Slett = SlettApner();
    Vinduer().Zip = ZipApner();
    // The disk overview and the system information, opened from the menus.
    Vinduer().Diskoversikt = DiskoversiktApner();
    Vinduer().Systeminformasjon = SystemApner();
    // The folder picker, the options window and the about window.
    Vinduer().Katalog = KatalogApner();
    Vinduer().Tilpass = TilpassApner();
    Vinduer().Om = OmApner();
    // The selection-list window and the save dialog read UtvalgFil and the active tab.
    Vinduer().Utvalgsliste = UtvalgslisteApner();
    Vinduer().UtvalgLagre = UtvalgLagreApner();
    // The thumbnail overview takes Filbuffer; each opening makes a new window.
    Vinduer().Bildeoversikt = OversiktApner();
    // The properties window: a new one at each opening, on the marked rows or the volume root.
    Vinduer().Egenskaper = EgenskaperApner();
    // The slide show: a new viewer at every opening, over the pictures of Filbuffer.
    Vinduer().Lysbildevisning = HelskjermApner();
    // The picture print's options window, and the icon viewer of the active list's file.
    Vinduer().Utskriftsvalg = GrafikkUtskriftApner();
    Vinduer().Ikonviser = IkonviserApner();
    // The media player plays the media files of Filbuffer.
    Vinduer().Mediaspiller = MediaspillerApner();
    // The preview shows the main window's current file; the main window feeds and docks it.
    Vinduer().Forhandsvisning = VisningApner();
    // The comparison window: a new one at every opening, over the pictures of Filbuffer.
    Vinduer().Sammenligning = SammenligningApner();
}

} // namespace brisna
