// The exit: everything the next start reads is stored, the windows hanging on the main
// window are closed, and the window unloads.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/main/Omradekobling.h"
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

#include <QCloseEvent>
#include <exception>

namespace brisna {

namespace {

// Runs one step of the exit and drops any std::exception it throws, so that a step that fails
// cannot keep the later ones from running.
template <typename Steg> void Forsok(Steg&& steg)
{
    try {
        steg();
    } catch (const std::exception&) {
    }
}

} // namespace

// Stores first, then raises avslutter_ before close(). closeEvent sees the flag and accepts at
// once, so nothing is stored twice and the test for a running search is passed by.
void frmBrisna::mnuFilAvslutt_Click()
{
    LagreVedAvslutning();
    avslutter_ = true;
    close();
}

// Both ways out, the menu item and closeEvent, come through here. Each step has its own Forsok: if
// the window's place cannot be stored, the choices, the last folder and the volumes still get
// their turn.
void frmBrisna::LagreVedAvslutning()
{
    BrisnaTilstand& t = Tilstand();
    Forsok([&] {
        t.Avbryt = true;
        t.StoppSummering = true;
        Navigeringen().tmrOppdater().stop();
        if (zqFileList* liste = Hovedvindu().AktivListe())
            liste->setAutoUpdate(false);
        // Handles the events already waiting while the stop flags are up and the timer and the
        // list's updating are off, before anything is stored.
        platform::DoEvents();
    });
    Forsok([&] { LagreVindusplass(); });
    Forsok([&] { LagreValg(); });
    Forsok([&] { LagreLastPath(); });
    Forsok([&] { LagreKolonnebredder(); });
    Forsok([&] { LagreSisteUtvalg(); });
    Forsok([&] { GjenopprettVolumer(); });
    Forsok([&] {
        Vinduer().Forhandsvisning.LukkOmApen();
        Vinduer().Mediaspiller.LukkOmApen();
    });
    Forsok([&] { SisteDokumentene().LastDocLagre(); });
}

// A volume that could not be read at start, or was off, is left as the user set it since.
void frmBrisna::GjenopprettVolumer()
{
    if (GemtWaveVolum.toInt() > 0)
        SetWaveVolume(GemtWaveVolum);
    if (GemtMidiVolum.toInt() > 0)
        SetMidiVolume(GemtMidiVolum);
}

void frmBrisna::LagreVindusplass()
{
    // A minimized or maximized window has no size worth keeping, so the place stored earlier stays
    // as it is.
    if (isMinimized() || isMaximized())
        return;
    const QPoint ramme = platform::FramePosition(*this);
    Lagre(innstilling::Venstre, platform::PixelsToTwips(ramme.x()));
    Lagre(innstilling::Topp, platform::PixelsToTwips(ramme.y()));
    Lagre(innstilling::Bredde, platform::PixelsToTwips(width()));
    Lagre(innstilling::Hoyde, platform::PixelsToTwips(height()));
}

void frmBrisna::LagreValg()
{
    const BrisnaTilstand& t = Tilstand();
    LagreBool(innstilling::VisLokaleMappenavn, t.VisLokaleMappenavn);
    Lagre(innstilling::SpesViewIndex, Knappekolonnene().SpesViewIndex());
    Lagre(innstilling::DriveViewIndex, Knappekolonnene().DriveViewIndex());
    Lagre(innstilling::Splitter, Splitterne().lblSplitter());
    Lagre(innstilling::SplitterSpes, Splitterne().lblSplitSpes());
    Lagre(innstilling::SplitterFav, Splitterne().lblSplitterFav());
    Lagre(innstilling::SplitterDrive, Splitterne().lblSplitterDrive());
    LagreBool(innstilling::VisUndermapper, t.VisUndermapper);
    Lagre(innstilling::ValgteSpesKnapper, Knappekolonnene().ValgteSpesKnapper());
    LagreBool(innstilling::Visning, zqbTopp_[12]->Value());
    LagreBool(innstilling::VisningFeste, t.VisningFeste);
    Lagre(innstilling::StanderMinibilde, t.StanderMinibilde);
}

// A folder that is not on a fixed disk may be gone at the next start: the home folder
// is stored in its place.
void frmBrisna::LagreLastPath()
{
    const BrisnaTilstand& t = Tilstand();
    // Only when the list type is "filer" does the active list's own path count; for other kinds of
    // list the tree's folder is stored.
    QString sti = platform::WithoutTrailingSeparator(t.ListeType != QStringLiteral("filer")
                                                         ? Hovedvindu().Mappetre()->Path()
                                                         : Hovedvindu().AktivListe()->Path());
    if (platform::VolumeModel::current().volumeOf(sti).type != platform::DriveType::Fixed)
        sti = platform::HomeFolder();
    Lagre(innstilling::LastPath(), sti);
}

void frmBrisna::LagreKolonnebredder()
{
    QList<qint32> bredder;
    Faner().lsvRapportA(0)->GetColumnWidth(0, bredder);
    // Stores at most five widths, fewer if the list reports fewer. The keys count from 1, so
    // bredder[0] goes to FilKolonne(1).
    for (int n = 0; n < 5 && n < bredder.size(); ++n)
        Lagre(innstilling::FilKolonne(n + 1), bredder[n]);
}

void frmBrisna::LagreSisteUtvalg()
{
    // All the slots are emptied before the list is written. Otherwise a list that has shrunk from
    // five entries to three would leave the old fourth and fifth behind.
    for (int n = 1; n <= innstilling::AntallSisteUtvalg; ++n)
        Slett(innstilling::UtvalgRecent(n));
    const QStringList& liste = Tilstand().SisteUtvalg;
    for (int n = 0; n < liste.size(); ++n)
        Lagre(innstilling::UtvalgRecent(n + 1), liste[n]);
}

// Settles a close in one of three ways: accepted at once when the menu item has already stored
// everything, refused when a search is running, or stored here and then accepted.
void frmBrisna::closeEvent(QCloseEvent* event)
{
    if (avslutter_) {
        event->accept();
        return;
    }
    BrisnaTilstand& t = Tilstand();
    if (t.SeekPagar) {
        // A running search keeps the window open once and is stopped instead.
        event->ignore();
        // Clearing SeekPagar is what limits the refusal to one time: the next close finds it false
        // and goes on to store and exit.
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
