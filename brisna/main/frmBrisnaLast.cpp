// The main window's loading: each step reads what the last exit stored, advances the
// splash, and is skipped when it fails, so the next one still runs.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Splitterbilde.h"
#include "brisna/main/UtskriftTooltip.h"
#include "brisna/main/Utvalgknapper.h"
#include "brisna/main/frmOppstart.h"
#include "brisna/media/modVolume.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/ShowAndPaint.h"
#include "platform/ui/WindowPlace.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>
#include <exception>

namespace brisna {

namespace {

// Runs one step of the loading or the exit; a step that fails is passed over.
template <typename Steg> void Forsok(Steg&& steg)
{
    // Only exceptions derived from std::exception are held back, and what the step changed before
    // it threw remains.
    try {
        steg();
    } catch (const std::exception&) {
    }
}

// Lower limits for the stored splitter positions, in the unit they are stored in; SettSplittere
// applies them.
constexpr int SplitterSpesMin = 840;
constexpr int SplitterDriveMin = 840;
constexpr int SplitterMin = 180;
constexpr int SplitterFavMin = 780;

QString Res(const char* fil)
{
    // No separator is added between the two, so ResMappe has to end with one.
    return Tilstand().ResMappe + QString::fromUtf8(fil);
}

} // namespace

// The splash may be null; the loading then runs the same without showing progress.
void frmBrisna::Steg(frmOppstart* oppstart, int n)
{
    if (oppstart)
        oppstart->VisFremdrift(n);
}

// The order of the steps carries meaning. LesValg reads values that SettSplittere and SettSkjulte
// work on, ForsteFane fills the columns before the window shows, and the first folder is opened
// only under the waiting text. Moving a step means checking what it reads from Tilstand and from
// the fields.
void frmBrisna::Form_Load(frmOppstart* oppstart)
{
    BrisnaTilstand& t = Tilstand();
    Forsok([&] {
        t.ValgteBildelister = {QString()};
        knapper_->shfSpes()->setBoxName(knapper_->picSpes());
        knapper_->shfDrive()->setBoxName(knapper_->picDrive());
        if (!platform::IsFolderPath(t.DataMappe))
            platform::MakeFolder(t.DataMappe);
    });
    Steg(oppstart, 2);
    Forsok([&] { GjemVolumer(); });
    Steg(oppstart, 3);
    Forsok([&] {
        // The count is raised in memory only: a stored 41 becomes 42 here, and 42 is written
        // further down.
        t.AGS = LesTall(innstilling::AGS) + 1;
        FinnOS();
    });
    Steg(oppstart, 4);
    Forsok([&] { knapper_->GetDiskSpaceInfo(); });
    // Nothing is loaded between 5 and 6; the splash just moves on through its numbers.
    Steg(oppstart, 5);
    Steg(oppstart, 6);
    Forsok([&] {
        cboSok1_->addItems(
            {QStringLiteral("Filer"), QStringLiteral("Mapper"), QStringLiteral("Filer og mapper")});
        cboSok1_->setCurrentIndex(0);
    });
    Steg(oppstart, 7);
    Forsok([&] { LastKnappeikoner(); });
    Steg(oppstart, 8);
    Forsok([&] {
        LesVindusplass();
        Tema();
    });
    Steg(oppstart, 9);
    Forsok([&] { LesValg(); });
    Forsok([&] { LesSisteUtvalg(); });
    Steg(oppstart, 10);
    Forsok([&] { SettKnappehoyder(); });
    Steg(oppstart, 11);
    Forsok([&] {
        // The lower limits are applied before Form_Resize, so the first layout already has usable
        // splitter positions.
        SettSplittere();
        Form_Resize();
        favoritter_->FavoritterLes();
        hurtigfiltre_->HurtigFilterMenyLes();
        sisteDokumenter_->LastDocLes();
    });
    Steg(oppstart, 12);
    Forsok([&] { SettSkjulte(); });
    Steg(oppstart, 13);
    Forsok([&] { ForsteFane(); });
    Steg(oppstart, 14);
    shfForm_->setEnabled(true);
    // The first list stays empty under the waiting text: it is filled once the first folder
    // is opened, so the window need not first list the root the list starts on.
    faner_->lsvRapportA(0)->setFillMode(1);
    // VisVenting(true) ends by showing and painting the window, so the steps after it run with the
    // window in view.
    Forsok([&] { VisVenting(true); });
    faner_->lsvRapportA(0)->setFillMode(0);
    // The search criteria panel stays hidden until it is asked for; it is built once the
    // window is on the screen, so the window does not wait for its calendars and fields.
    Forsok([&] { sokeboks_->LagKriteriepanel(); });
    Forsok([&] { UtskriftTooltipFullfor(zqbTopp_[2]); });
    // The raised start count is stored once the window is on the screen: the store waits
    // until the disk has the file, and the window need not wait with it.
    Forsok([&] { Lagre(innstilling::AGS, t.AGS); });
    Forsok([&] { ApneForsteMappe(); });
    // Set only after the first folder has been opened, so that opening runs without it.
    navigering_->HistorikkPa = true;
    Forsok([&] {
        faner_->lsvRapportA(0)->Refresh();
        KatalogInnhold();
        faner_->FaneJuster();
        navigering_->tmrOppdater().start();
        VisVenting(false);
        knapper_->SpesKnappBredde();
        knapper_->DriveKnappBredde();
        if (LesBool(innstilling::Visning))
            zqbTopp_[12]->setValue(true);
        // Subclassing is put last, so that moves and sizes during the loading do not reach After,
        // which would adjust the preview and the drive column before they are ready.
        SetSubclass(true);
    });
    Forsok([&] { SettTastaturkjede(); });
}

// Keeps the wave and MIDI volumes found at the start as decimal text.
void frmBrisna::GjemVolumer()
{
    GemtWaveVolum = QString::number(GetWaveVolume());
    GemtMidiVolum = QString::number(GetMidiVolume());
}

void frmBrisna::LastKnappeikoner()
{
    // Each row gives the button, its picture file and the size passed to IconFromPNG. The panes
    // are asked for their buttons while the table is built, so they must all exist by then.
    const struct {
        zqTButton* knapp;
        const char* fil;
        int storrelse;
    } ikoner[] = {
        {zqbTopp_[0], "left.png", 24},
        {zqbTopp_[1], "right.png", 24},
        {zqbTopp_[2], "Folderprint.png", 28},
        {zqbTopp_[3], "Settings.png", 28},
        {zqbTopp_[4], "Refresh.png", 28},
        {zqbTopp_[5], "Backup.png", 28},
        {zqbTopp_[6], "JPG.png", 32},
        {zqbTopp_[7], "Pakke.png", 28},
        {zqbTopp_[8], "Bildeoversikt.png", 32},
        {zqbTopp_[9], "Bildevisning.png", 32},
        {zqbTopp_[10], "Multimedia4.png", 34},
        {zqbTopp_[11], "Utvalg_a.png", 32},
        {zqbTopp_[12], "ViewWindow.png", 30},
        {hurtigfiltre_->zqbFilFiltre(), "Filter.png", 16},
        {listeverktoy_->zqbVisMapper(0), "Mappe.png", 16},
        {listeverktoy_->zqbVisMapper(1), "MapperSummer.png", 16},
        {mappetrerute_->zqbKatalog(), "MappeNy.png", 16},
        {listeverktoy_->zqbAutoKolonne(), "JusterKolonner.png", 16},
        {listeverktoy_->zqbParentFolder(), "MappeOpp.png", 16},
        {mappetrerute_->zqbGoto(), "Goto.png", 16},
        {faner_->zqbFaneknapp(0), "LeftArrowBlue.png", 16},
        {faner_->zqbFaneknapp(1), "RightArrowBlue.png", 16},
        {faner_->zqbFaneknapp(3), "Mangefiler.png", 16},
        {faner_->zqbFaneknapp(4), "Find.png", 16},
        {faner_->zqbFaneknapp(5), "UtvalgNytt.png", 16},
        {zqbRoter_, "Roter00.png", 32},
        {sisteDokumenter_->zqbLastDoc(), "LastDoc.png", 16},
    };
    // Each icon has a step of its own, so a picture that fails to load costs one button its icon
    // and not the rest.
    for (const auto& ikon : ikoner)
        Forsok([&] { ikon.knapp->IconFromPNG(Res(ikon.fil), ikon.storrelse); });
    Forsok([&] { UtvalgknappBilder(filkommandoer_->zqbUtvalg(), false); });
    Forsok([&] {
        faner_->chkFaneA(0)->IconFromPNG(Res("MangeFiler.png"), 18);
        faner_->chkFaneA(0)->CancelIconFromPNG(Res("Cancel.png"), 10);
    });
    // The toolbar spans the window's width; its docking follows only once the window shows.
    zqbRoter_->move(int(flate_->width() - 1.3 * zqbRoter_->width()), zqbRoter_->y());
}

void frmBrisna::LesVindusplass()
{
    // The place is stored in twips; at 96 dots per inch 1500 of them make 100 pixels. A negative
    // left or top becomes 0, so a window stored at -300 opens at the edge. Width and height go to
    // PlaceWindow without a limit here.
    const int venstre = std::max(0, int(LesTall(innstilling::Venstre)));
    const int topp = std::max(0, int(LesTall(innstilling::Topp)));
    const int bredde = int(LesTall(innstilling::Bredde));
    const int hoyde = int(LesTall(innstilling::Hoyde));
    platform::PlaceWindow(*this, QPoint(platform::TwipsToPixels(venstre), platform::TwipsToPixels(topp)),
                          QSize(platform::TwipsToPixels(bredde), platform::TwipsToPixels(hoyde)));
}

// Reads the stored choices into the shared state, the panes and the splitter fields. It must run
// after the widgets are made and before SettSplittere, because the splitter positions are taken
// here as they were stored.
void frmBrisna::LesValg()
{
    BrisnaTilstand& t = Tilstand();
    t.ListeType = QStringLiteral("filer");
    t.MinibildeMappe = Les(innstilling::ZOLK_DefaultFolder());
    t.AutoKolonne = LesBool(innstilling::AutoKolonne);
    t.LangFiltypeBeskrivelse = LesBool(innstilling::LangFiltypeBeskrivelse);
    knapper_->setViewIndex(int(LesTall(innstilling::SpesViewIndex)),
                           int(LesTall(innstilling::DriveViewIndex)));
    lblSplitSpes_ = int(LesTall(innstilling::SplitterSpes));
    lblSplitterDrive_ = int(LesTall(innstilling::SplitterDrive));
    lblSplitter_ = int(LesTall(innstilling::Splitter));
    lblSplitterFav_ = int(LesTall(innstilling::SplitterFav));
    t.VisningFeste = LesBool(innstilling::VisningFeste);
    t.FilDesimaler = qint16(LesTall(innstilling::FilDesimaler));
    t.ShowFileTooltip = LesBool(innstilling::ShowFileTooltip);
    listeverktoy_->zqbVisMapper(0)->setValue(LesBool(innstilling::VisUndermapper));
    t.OpenLastPath = LesBool(innstilling::OpenLastPath);
    t.VisLokaleMappenavn = LesBool(innstilling::VisLokaleMappenavn);
    // The first list already exists, so it is handed the values just read; the shared state alone
    // would not change it.
    zqFileList* liste = faner_->lsvRapportA(0);
    liste->setFileDecimals(t.FilDesimaler);
    liste->setAutoColumnWidth(t.AutoKolonne);
    liste->setShowFileType(t.LangFiltypeBeskrivelse);
}

void frmBrisna::LesSisteUtvalg()
{
    // Counts down, so that entry 1 is added last.
    for (int n = innstilling::AntallSisteUtvalg; n >= 1; --n) {
        const QString liste = Les(innstilling::UtvalgRecent(n));
        // An entry holding "#" stands for no selection and is passed over.
        if (liste != QStringLiteral("#"))
            SisteUtvalgLeggTil(liste);
    }
}

void frmBrisna::SettKnappehoyder()
{
    BrisnaTilstand& t = Tilstand();
    t.StanderMinibilde = qint32(LesTall(innstilling::StanderMinibilde));
    // The thumbnail height starts out at the stored standard; the two are separate values from
    // here on.
    t.MinibildeHoyde = t.StanderMinibilde;
    knapper_->SettKnappehoyder(t.TwipsPerPixelY);
}

// Raises positions that are too small and leaves the others alone: for lblSplitSpes_ a stored 500
// becomes 840, while 1200 stays 1200. There is no upper limit here.
void frmBrisna::SettSplittere()
{
    lblSplitSpes_ = std::max(lblSplitSpes_, SplitterSpesMin);
    lblSplitterDrive_ = std::max(lblSplitterDrive_, SplitterDriveMin);
    lblSplitter_ = std::max(lblSplitter_, SplitterMin);
    lblSplitterFav_ = std::max(lblSplitterFav_, SplitterFavMin);
}

void frmBrisna::SettSkjulte()
{
    BrisnaTilstand& t = Tilstand();
    Mappetre()->setShowHidden(LesBool(innstilling::SkjulSkjulte));
    Mappetre()->setShowSystem(LesBool(innstilling::SkjulSystem));
    zqFileList* liste = faner_->lsvRapportA(0);
    // The list takes both settings from the tree, so the two panes agree on which entries to show;
    // the tree therefore has to be set first.
    liste->setShowHidden(Mappetre()->ShowHidden());
    liste->setShowSystem(Mappetre()->ShowSystem());
    Mappetre()->setShowLocaleName(t.VisLokaleMappenavn);
    liste->setShowLocaleName(t.VisLokaleMappenavn);
}

void frmBrisna::ForsteFane()
{
    BrisnaTilstand& t = Tilstand();
    t.FreeImageTemp = platform::TempFolder() + QStringLiteral("/FreeImage.bmp");
    OpprettUtvalgMappen();
    // The stored choice of buttons is handed over before the menu and the column are built.
    knapper_->setValgteSpesKnapper(Les(innstilling::ValgteSpesKnapper));
    knapper_->SpesMenu();
    knapper_->SpesListFill();
    knapper_->DriveListFill();
    // The caption names the folder the tree stands on now; ApneForsteMappe opens the first folder
    // later.
    faner_->chkFaneA(0)->setCaption(FinnMappenavn(Mappetre()->Path()));
    faner_->chkFaneA(0)->setValue(true);
    for (zqTButton* knapp : zqbTopp_)
        knapp->Refresh();
    hurtigfiltre_->zqbFilFiltre()->Refresh();
    listeverktoy_->zqbVisMapper(0)->Refresh();
    listeverktoy_->zqbVisMapper(1)->Refresh();
}

// The calls belong in pairs: true covers the list with the waiting text and locks the tree, false
// undoes both. Qt keeps override pointers on a stack, so each true needs its own false before the
// former pointer comes back.
void frmBrisna::VisVenting(bool vis)
{
    if (vis) {
        picSeekSkille_->setContentsMargins(30, 30, 0, 0);
        picSeekSkille_->setText(QStringLiteral("Et øyeblikk, leser aktiv mappe..."));
        picSeekSkille_->show();
        picSeekSkille_->raise();
        Mappetre()->setEnabled(false);
        // repaint draws at once, whereas an ordinary update would wait for the event loop.
        favoritter_->tvw1()->repaint();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Comes last, so the text, the locked tree and the wait pointer are in place when the
        // window is first painted.
        platform::ShowAndPaint(this);
        return;
    }
    picSeekSkille_->lower();
    picSeekSkille_->clear();
    picSeekSkille_->hide();
    Mappetre()->setEnabled(true);
    Mappetre()->Repaint();
    QApplication::restoreOverrideCursor();
}

// A folder on the command line goes first, then the last path if OpenLastPath is on. Otherwise the
// tree stays where it is and its folder change is run by hand, with the same path as old and new,
// so that the list gets filled.
void frmBrisna::ApneForsteMappe()
{
    BrisnaTilstand& t = Tilstand();
    const QString kommandolinje = KommandolinjeMappe(kommandolinje_);
    if (!kommandolinje.isEmpty()) {
        ApneMappe(kommandolinje);
    } else {
        t.ListeType = QStringLiteral("filer");
        if (t.OpenLastPath)
            ApneMappe(Les(innstilling::LastPath()));
        else
            navigering_->zqTree1_PathChange(Mappetre()->Path(), Mappetre()->Path(), 0);
    }
    // Done after the folder is opened, so the final path is trimmed whichever way was taken:
    // "/data/bilder/" becomes "/data/bilder".
    t.AktivSti = platform::WithoutTrailingSeparator(t.AktivSti);
}

// Opens a folder as the command line names it: the tree goes there, or, when it already
// shows it, its folder change runs once all the same.
void frmBrisna::ApneMappe(const QString& sti)
{
    BrisnaTilstand& t = Tilstand();
    t.AktivSti = sti;
    const QString tre = Mappetre()->Path();
    // Both sides lose a trailing separator and are turned into keys first, so "/data/" and "/data"
    // count as the same folder.
    if (platform::PathKey(platform::WithoutTrailingSeparator(tre)) ==
        platform::PathKey(platform::WithoutTrailingSeparator(sti)))
        navigering_->zqTree1_PathChange(tre, tre, 0);
    else
        Mappetre()->setGoToPath(sti);
    if (Mappetre()->Path().left(2) == sti.left(2))
        zqTree1_DriveChange();
}

} // namespace brisna
