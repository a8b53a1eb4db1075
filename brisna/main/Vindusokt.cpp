// The exit: everything the next start reads is stored, the windows hanging on the main
// window are closed, and the window unloads.
#include "brisna/main/Vindusokt.h"
#include "brisna/main/Hovedmenyer.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/media/modVolume.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/Paths.h"
#include "platform/files/Volumes.h"
#include "platform/text/Format.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/WindowPlace.h"

#include <QAction>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>
#include <exception>

namespace brisna {

namespace {

// Runs one step of the loading or the exit; a step that fails is passed over.
template <typename Steg> void OktSteg(Steg&& steg)
{
    try {
        steg();
    } catch (const std::exception&) {
    }
}

} // namespace

Vindusokt::Vindusokt(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert, const Ruter& ruter)
    : hoved_(hoved), vert_(vert), ruter_(ruter)
{
    QObject::connect(menyer.Meny("mnuFilAvslutt"), &QAction::triggered, hoved.Eier(),
                     [this] { mnuFilAvslutt_Click(); });
}

void Vindusokt::GjemVolumer()
{
    GemtWaveVolum = QString::number(GetWaveVolume());
    GemtMidiVolum = QString::number(GetMidiVolume());
}

void Vindusokt::mnuFilAvslutt_Click()
{
    LagreVedAvslutning();
    avslutter_ = true;
    hoved_.Eier()->close();
}

void Vindusokt::LagreVedAvslutning()
{
    BrisnaTilstand& t = Tilstand();
    OktSteg([&] {
        t.Avbryt = true;
        t.StoppSummering = true;
        vert_.Husholdningstimer().stop();
        if (zqFileList* liste = hoved_.AktivListe())
            liste->setAutoUpdate(false);
        platform::DoEvents();
    });
    OktSteg([&] { LagreVindusplass(); });
    OktSteg([&] { LagreValg(); });
    OktSteg([&] { LagreLastPath(); });
    OktSteg([&] { LagreKolonnebredder(); });
    OktSteg([&] { LagreSisteUtvalg(); });
    OktSteg([&] { GjenopprettVolumer(); });
    OktSteg([&] {
        Vinduer().Forhandsvisning.LukkOmApen();
        Vinduer().Mediaspiller.LukkOmApen();
    });
    OktSteg([&] { vert_.LastDocLagre(); });
}

// A volume that could not be read at start, or was off, is left as the user set it since.
void Vindusokt::GjenopprettVolumer()
{
    if (GemtWaveVolum.toInt() > 0)
        SetWaveVolume(GemtWaveVolum);
    if (GemtMidiVolum.toInt() > 0)
        SetMidiVolume(GemtMidiVolum);
}

void Vindusokt::LagreVindusplass()
{
    QWidget& vindu = *hoved_.Eier();
    if (vindu.isMinimized() || vindu.isMaximized())
        return;
    const QPoint ramme = platform::FramePosition(vindu);
    Lagre(innstilling::Venstre, platform::PixelsToTwips(ramme.x()));
    Lagre(innstilling::Topp, platform::PixelsToTwips(ramme.y()));
    Lagre(innstilling::Bredde, platform::PixelsToTwips(vindu.width()));
    Lagre(innstilling::Hoyde, platform::PixelsToTwips(vindu.height()));
}

void Vindusokt::LagreValg()
{
    const BrisnaTilstand& t = Tilstand();
    const Splitterplass splittere = vert_.Splitterne();
    LagreBool(innstilling::VisLokaleMappenavn, t.VisLokaleMappenavn);
    Lagre(innstilling::SpesViewIndex, vert_.SpesViewIndex());
    Lagre(innstilling::DriveViewIndex, vert_.DriveViewIndex());
    Lagre(innstilling::Splitter, splittere.lblSplitter);
    Lagre(innstilling::SplitterSpes, splittere.lblSplitSpes);
    Lagre(innstilling::SplitterFav, splittere.lblSplitterFav);
    Lagre(innstilling::SplitterDrive, splittere.lblSplitterDrive);
    LagreBool(innstilling::VisUndermapper, t.VisUndermapper);
    Lagre(innstilling::ValgteSpesKnapper, vert_.ValgteSpesKnapper());
    LagreBool(innstilling::Visning, ruter_.zqbVis->Value());
    LagreBool(innstilling::VisningFeste, t.VisningFeste);
    Lagre(innstilling::StanderMinibilde, t.StanderMinibilde);
}

// A folder that is not on a fixed disk may be gone at the next start: the home folder
// is stored in its place.
void Vindusokt::LagreLastPath()
{
    const BrisnaTilstand& t = Tilstand();
    QString sti = platform::WithoutTrailingSeparator(
        t.ListeType != QStringLiteral("filer") ? hoved_.Mappetre()->Path() : hoved_.AktivListe()->Path());
    if (platform::VolumeModel::current().volumeOf(sti).type != platform::DriveType::Fixed)
        sti = platform::HomeFolder();
    Lagre(innstilling::LastPath(), sti);
}

void Vindusokt::LagreKolonnebredder()
{
    QList<qint32> bredder;
    vert_.Faneliste(0)->GetColumnWidth(0, bredder);
    for (int n = 0; n < 5 && n < bredder.size(); ++n)
        Lagre(innstilling::FilKolonne(n + 1), bredder[n]);
}

void Vindusokt::LagreSisteUtvalg()
{
    for (int n = 1; n <= innstilling::AntallSisteUtvalg; ++n)
        Slett(innstilling::UtvalgRecent(n));
    const QStringList& liste = Tilstand().SisteUtvalg;
    for (int n = 0; n < liste.size(); ++n)
        Lagre(innstilling::UtvalgRecent(n + 1), liste[n]);
}

void Vindusokt::Form_QueryUnload(QCloseEvent* event)
{
    if (avslutter_) {
        event->accept();
        return;
    }
    BrisnaTilstand& t = Tilstand();
    if (t.SeekPagar) {
        // A running search keeps the window open once and is stopped instead.
        event->ignore();
        t.SeekPagar = false;
        t.StoppSummering = true;
        t.SeekStopp = true;
        return;
    }
    LagreVedAvslutning();
    avslutter_ = true;
    event->accept();
}

} // namespace brisna
