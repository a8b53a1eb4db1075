// The main window's loading and exit: each step of the loading reads what the last exit
// stored and advances the splash, each step of the exit stores it again; a step that fails
// is logged without a box and skipped, so the next one still runs.
#include "brisna/main/Vindusokt.h"
#include "brisna/main/Hovedmenyer.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/UtskriftTooltip.h"
#include "brisna/main/Utvalgknapper.h"
#include "brisna/main/frmOppstart.h"
#include "brisna/media/modVolume.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"
#include "platform/files/Volumes.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/ShowAndPaint.h"
#include "platform/ui/WindowPlace.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <utility>

namespace brisna {

namespace {

// A step that failed, in the error log without a box: the loading or the exit goes on as if
// the step had not been there, and the log tells what went wrong.
void LoggSteg(const char* prosedyre, qint64 feilNr, const QString& beskrivelse)
{
    BrisnaFeillogg().registrer(QStringLiteral("frmBrisna"), QString::fromLatin1(prosedyre), feilNr,
                               beskrivelse, false);
}

// Runs one step of the loading (`prosedyre` "Form_Load") or the exit ("mnuFilAvslutt_Click");
// a step that fails is logged and passed over.
template <typename Steg> void OktSteg(const char* prosedyre, Steg&& steg)
{
    try {
        steg();
    } catch (const platform::VbError& feil) {
        LoggSteg(prosedyre, feil.number(), feil.description());
    } catch (const std::exception& feil) {
        // "Invalid procedure call or argument": what any other failure of the code counts as.
        LoggSteg(prosedyre, 5, QString::fromLocal8Bit(feil.what()));
    }
}

constexpr char Lasting[] = "Form_Load";
constexpr char Avslutning[] = "mnuFilAvslutt_Click";

constexpr int SplitterMin = 180;
constexpr int SplitterFavMin = 780;

QString ResFil(const char* fil)
{
    return Tilstand().ResMappe + QString::fromUtf8(fil);
}

} // namespace

Vindusokt::Vindusokt(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert, const Ruter& ruter,
                     const QString& kommandolinje)
    : hoved_(hoved), vert_(vert), ruter_(ruter), kommandolinje_(kommandolinje)
{
    QObject::connect(menyer.Meny("mnuFilAvslutt"), &QAction::triggered, hoved.Eier(),
                     [this] { mnuFilAvslutt_Click(); });
}

void Vindusokt::Steg(frmOppstart* oppstart, int n)
{
    if (oppstart)
        oppstart->VisFremdrift(n);
}

void Vindusokt::Form_Load(frmOppstart* oppstart)
{
    BrisnaTilstand& t = Tilstand();
    OktSteg(Lasting, [&] {
        t.ValgteBildelister = {QString()};
        ruter_.shfSpes->setBoxName(ruter_.picSpes);
        ruter_.shfDrive->setBoxName(ruter_.picDrive);
        if (!platform::IsFolderPath(t.DataMappe))
            platform::MakeFolder(t.DataMappe);
    });
    Steg(oppstart, 2);
    OktSteg(Lasting, [&] { GjemVolumer(); });
    Steg(oppstart, 3);
    OktSteg(Lasting, [&] {
        t.AGS = LesTall(innstilling::AGS) + 1;
        FinnOS();
    });
    Steg(oppstart, 4);
    OktSteg(Lasting, [&] { vert_.GetDiskSpaceInfo(); });
    Steg(oppstart, 5);
    Steg(oppstart, 6);
    OktSteg(Lasting, [&] {
        ruter_.cboSok1->addItems(
            {QStringLiteral("Filer"), QStringLiteral("Mapper"), QStringLiteral("Filer og mapper")});
        ruter_.cboSok1->setCurrentIndex(0);
    });
    Steg(oppstart, 7);
    OktSteg(Lasting, [&] { LastKnappeikoner(); });
    Steg(oppstart, 8);
    OktSteg(Lasting, [&] {
        LesVindusplass();
        hoved_.Tema();
    });
    Steg(oppstart, 9);
    OktSteg(Lasting, [&] { LesValg(); });
    OktSteg(Lasting, [&] { LesSisteUtvalg(); });
    Steg(oppstart, 10);
    OktSteg(Lasting, [&] { SettKnappehoyder(); });
    Steg(oppstart, 11);
    OktSteg(Lasting, [&] {
        SettSplittere();
        vert_.Form_Resize();
        vert_.FavoritterLes();
        vert_.HurtigFilterMenyLes();
        vert_.LastDocLes();
    });
    Steg(oppstart, 12);
    OktSteg(Lasting, [&] { SettSkjulte(); });
    Steg(oppstart, 13);
    OktSteg(Lasting, [&] { ForsteFane(); });
    Steg(oppstart, 14);
    ruter_.shfForm->setEnabled(true);
    // The first list stays empty under the waiting text: it is filled once the first folder
    // is opened, so the window need not first list the root the list starts on.
    vert_.Faneliste(0)->setFillMode(1);
    OktSteg(Lasting, [&] { VisVenting(); });
    zqFileList* forste = vert_.Faneliste(0);
    forste->setFillMode(0);
    // The opening puts the stored column widths over the first list's, so the columns are
    // fitted once, after it.
    const bool tilpass = forste->AutoColumnWidth();
    forste->setAutoColumnWidth(false);
    const bool listet = ApneForsteMappe();
    forste->setAutoColumnWidth(tilpass);
    vert_.HistorikkStart();
    OktSteg(Lasting, [&] {
        // The first folder's opening has listed it just now, unless the tree did not get there.
        if (!listet)
            forste->Refresh();
        else if (tilpass)
            forste->AutoColWidth();
        vert_.KatalogInnhold();
        vert_.FaneJuster();
        vert_.Husholdningstimer().start();
    });
    // The waiting ends whatever failed while the first folder was read: a tree left disabled
    // or a wait pointer left on would stay so for the whole session.
    OktSteg(Lasting, [&] { SluttVenting(); });
    OktSteg(Lasting, [&] {
        vert_.SpesKnappBredde();
        vert_.DriveKnappBredde();
        if (LesBool(innstilling::Visning))
            ruter_.zqbTopp[12]->setValue(true);
        vert_.SetSubclass(true);
    });
    OktSteg(Lasting, [&] { vert_.SettTastaturkjede(); });
    // The user waits for the folder's files; what does not show comes after they are on the
    // screen.
    OktSteg(Lasting, [&] { hoved_.Eier()->repaint(); });
    // The search criteria panel stays hidden until it is asked for, so the window does not
    // wait for its calendars and fields.
    OktSteg(Lasting, [&] { vert_.LagKriteriepanel(); });
    OktSteg(Lasting, [&] { UtskriftTooltipFullfor(ruter_.zqbTopp[2]); });
    // The store of the raised start count waits until the disk has the file.
    OktSteg(Lasting, [&] { Lagre(innstilling::AGS, t.AGS); });
}

void Vindusokt::GjemVolumer()
{
    GemtWaveVolum = QString::number(GetWaveVolume());
    GemtMidiVolum = QString::number(GetMidiVolume());
}

void Vindusokt::LastKnappeikoner()
{
    const struct {
        zqTButton* knapp;
        const char* fil;
        int storrelse;
    } ikoner[] = {
        {ruter_.zqbTopp[0], "left.png", 24},
        {ruter_.zqbTopp[1], "right.png", 24},
        {ruter_.zqbTopp[2], "Folderprint.png", 28},
        {ruter_.zqbTopp[3], "Settings.png", 28},
        {ruter_.zqbTopp[4], "Refresh.png", 28},
        {ruter_.zqbTopp[5], "Backup.png", 28},
        {ruter_.zqbTopp[6], "JPG.png", 32},
        {ruter_.zqbTopp[7], "Pakke.png", 28},
        {ruter_.zqbTopp[8], "Bildeoversikt.png", 32},
        {ruter_.zqbTopp[9], "Bildevisning.png", 32},
        {ruter_.zqbTopp[10], "Multimedia4.png", 34},
        {ruter_.zqbTopp[11], "Utvalg_a.png", 32},
        {ruter_.zqbTopp[12], "ViewWindow.png", 30},
        {ruter_.zqbFilFiltre, "Filter.png", 16},
        {ruter_.zqbVisMapper[0], "Mappe.png", 16},
        {ruter_.zqbVisMapper[1], "MapperSummer.png", 16},
        {ruter_.zqbKatalog, "MappeNy.png", 16},
        {ruter_.zqbAutoKolonne, "JusterKolonner.png", 16},
        {ruter_.zqbParentFolder, "MappeOpp.png", 16},
        {ruter_.zqbGoto, "Goto.png", 16},
        {ruter_.zqbFaneknapp[0], "LeftArrowBlue.png", 16},
        {ruter_.zqbFaneknapp[1], "RightArrowBlue.png", 16},
        {ruter_.zqbFaneknapp[3], "Mangefiler.png", 16},
        {ruter_.zqbFaneknapp[4], "Find.png", 16},
        {ruter_.zqbFaneknapp[5], "UtvalgNytt.png", 16},
        {ruter_.zqbRoter, "Roter00.png", 32},
        {ruter_.zqbLastDoc, "LastDoc.png", 16},
    };
    for (const auto& ikon : ikoner)
        OktSteg(Lasting, [&] { ikon.knapp->IconFromPNG(ResFil(ikon.fil), ikon.storrelse); });
    OktSteg(Lasting, [&] { UtvalgknappBilder(ruter_.zqbUtvalg, false); });
    OktSteg(Lasting, [&] {
        vert_.chkFaneA(0)->IconFromPNG(ResFil("MangeFiler.png"), 18);
        vert_.chkFaneA(0)->CancelIconFromPNG(ResFil("Cancel.png"), 10);
    });
    // The toolbar spans the window's width; its docking follows only once the window shows.
    ruter_.zqbRoter->move(int(ruter_.flate->width() - 1.3 * ruter_.zqbRoter->width()), ruter_.zqbRoter->y());
}

void Vindusokt::LesVindusplass()
{
    const int venstre = std::max(0, int(LesTall(innstilling::Venstre)));
    const int topp = std::max(0, int(LesTall(innstilling::Topp)));
    const int bredde = int(LesTall(innstilling::Bredde));
    const int hoyde = int(LesTall(innstilling::Hoyde));
    platform::PlaceWindow(*hoved_.Eier(),
                          QPoint(platform::TwipsToPixels(venstre), platform::TwipsToPixels(topp)),
                          QSize(platform::TwipsToPixels(bredde), platform::TwipsToPixels(hoyde)));
}

void Vindusokt::LesValg()
{
    BrisnaTilstand& t = Tilstand();
    t.ListeType = QStringLiteral("filer");
    t.MinibildeMappe = Les(innstilling::ZOLK_DefaultFolder());
    t.AutoKolonne = LesBool(innstilling::AutoKolonne);
    t.LangFiltypeBeskrivelse = LesBool(innstilling::LangFiltypeBeskrivelse);
    vert_.setViewIndex(int(LesTall(innstilling::SpesViewIndex)), int(LesTall(innstilling::DriveViewIndex)));
    Splittere::Plass splittere;
    splittere.lblSplitSpes = int(LesTall(innstilling::SplitterSpes));
    splittere.lblSplitterDrive = int(LesTall(innstilling::SplitterDrive));
    splittere.lblSplitter = int(LesTall(innstilling::Splitter));
    splittere.lblSplitterFav = int(LesTall(innstilling::SplitterFav));
    vert_.SettSplitterne(splittere);
    t.VisningFeste = LesBool(innstilling::VisningFeste);
    t.FilDesimaler = qint16(LesTall(innstilling::FilDesimaler));
    t.ShowFileTooltip = LesBool(innstilling::ShowFileTooltip);
    ruter_.zqbVisMapper[0]->setValue(LesBool(innstilling::VisUndermapper));
    t.OpenLastPath = LesBool(innstilling::OpenLastPath);
    t.VisLokaleMappenavn = LesBool(innstilling::VisLokaleMappenavn);
    zqFileList* liste = vert_.Faneliste(0);
    liste->setFileDecimals(t.FilDesimaler);
    liste->setAutoColumnWidth(t.AutoKolonne);
    liste->setShowFileType(t.LangFiltypeBeskrivelse);
}

void Vindusokt::LesSisteUtvalg()
{
    for (int n = innstilling::AntallSisteUtvalg; n >= 1; --n) {
        const QString liste = Les(innstilling::UtvalgRecent(n));
        if (liste != QStringLiteral("#"))
            SisteUtvalgLeggTil(liste);
    }
}

void Vindusokt::SettKnappehoyder()
{
    BrisnaTilstand& t = Tilstand();
    t.StanderMinibilde = qint32(LesTall(innstilling::StanderMinibilde));
    t.MinibildeHoyde = t.StanderMinibilde;
    vert_.SettKnappehoyder(t.TwipsPerPixelY);
}

void Vindusokt::SettSplittere()
{
    Splittere::Plass splittere = vert_.Splitterne();
    splittere.lblSplitSpes = std::max(splittere.lblSplitSpes, Splittere::MinInnerSplitter);
    splittere.lblSplitterDrive = std::max(splittere.lblSplitterDrive, Splittere::MinInnerSplitter);
    splittere.lblSplitter = std::max(splittere.lblSplitter, SplitterMin);
    splittere.lblSplitterFav = std::max(splittere.lblSplitterFav, SplitterFavMin);
    vert_.SettSplitterne(splittere);
}

void Vindusokt::SettSkjulte()
{
    BrisnaTilstand& t = Tilstand();
    hoved_.Mappetre()->setShowHidden(LesBool(innstilling::SkjulSkjulte));
    hoved_.Mappetre()->setShowSystem(LesBool(innstilling::SkjulSystem));
    zqFileList* liste = vert_.Faneliste(0);
    liste->setShowHidden(hoved_.Mappetre()->ShowHidden());
    liste->setShowSystem(hoved_.Mappetre()->ShowSystem());
    hoved_.Mappetre()->setShowLocaleName(t.VisLokaleMappenavn);
    liste->setShowLocaleName(t.VisLokaleMappenavn);
}

void Vindusokt::ForsteFane()
{
    BrisnaTilstand& t = Tilstand();
    t.FreeImageTemp = platform::TempFolder() + QStringLiteral("/FreeImage.bmp");
    OpprettUtvalgMappen();
    vert_.setValgteSpesKnapper(Les(innstilling::ValgteSpesKnapper));
    vert_.SpesMenu();
    vert_.SpesListFill();
    hoved_.DriveListFill();
    vert_.chkFaneA(0)->setCaption(FinnMappenavn(hoved_.Mappetre()->Path()));
    vert_.chkFaneA(0)->setValue(true);
    for (zqTButton* knapp : ruter_.zqbTopp)
        knapp->Refresh();
    ruter_.zqbFilFiltre->Refresh();
    ruter_.zqbVisMapper[0]->Refresh();
    ruter_.zqbVisMapper[1]->Refresh();
}

void Vindusokt::VisVenting()
{
    ruter_.picSeekSkille->setContentsMargins(30, 30, 0, 0);
    ruter_.picSeekSkille->setText(QStringLiteral("Et øyeblikk, leser aktiv mappe..."));
    ruter_.picSeekSkille->show();
    ruter_.picSeekSkille->raise();
    hoved_.Mappetre()->setEnabled(false);
    ruter_.tvw1->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ventepeker_ = true;
    platform::ShowAndPaint(hoved_.Eier());
}

void Vindusokt::SluttVenting()
{
    // Only the pointer this loading set is taken back: another one may be on the stack below.
    if (std::exchange(ventepeker_, false))
        QApplication::restoreOverrideCursor();
    // The tree is drawn enabled with the whole window, once the first folder's list is in.
    hoved_.Mappetre()->setEnabled(true);
    ruter_.picSeekSkille->lower();
    ruter_.picSeekSkille->clear();
    ruter_.picSeekSkille->hide();
}

bool Vindusokt::ApneForsteMappe()
{
    bool listet = false;
    const QMetaObject::Connection fylt =
        QObject::connect(vert_.Faneliste(0), &zqFileList::PathChange, [&listet] { listet = true; });
    OktSteg(Lasting, [&] { VelgForsteMappe(); });
    QObject::disconnect(fylt);
    return listet;
}

void Vindusokt::VelgForsteMappe()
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
            vert_.zqTree1_PathChange(hoved_.Mappetre()->Path(), hoved_.Mappetre()->Path(), 0);
    }
    t.AktivSti = platform::WithoutTrailingSeparator(t.AktivSti);
}

// Opens a folder as the command line names it: the tree goes there, or, when it already
// shows it, its folder change runs once all the same.
void Vindusokt::ApneMappe(const QString& sti)
{
    BrisnaTilstand& t = Tilstand();
    t.AktivSti = sti;
    const QString tre = hoved_.Mappetre()->Path();
    if (platform::PathKey(platform::WithoutTrailingSeparator(tre)) ==
        platform::PathKey(platform::WithoutTrailingSeparator(sti)))
        vert_.zqTree1_PathChange(tre, tre, 0);
    else
        hoved_.Mappetre()->setGoToPath(sti);
    if (hoved_.Mappetre()->Path().left(2) == sti.left(2))
        vert_.zqTree1_DriveChange();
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
    OktSteg(Avslutning, [&] {
        t.Avbryt = true;
        t.StoppSummering = true;
        vert_.Husholdningstimer().stop();
        if (zqFileList* liste = hoved_.AktivListe())
            liste->setAutoUpdate(false);
        platform::DoEvents();
    });
    OktSteg(Avslutning, [&] { LagreVindusplass(); });
    OktSteg(Avslutning, [&] { LagreValg(); });
    OktSteg(Avslutning, [&] { LagreLastPath(); });
    OktSteg(Avslutning, [&] { LagreKolonnebredder(); });
    OktSteg(Avslutning, [&] { LagreSisteUtvalg(); });
    OktSteg(Avslutning, [&] { GjenopprettVolumer(); });
    OktSteg(Avslutning, [&] {
        Vinduer().Forhandsvisning.LukkOmApen();
        Vinduer().Mediaspiller.LukkOmApen();
    });
    OktSteg(Avslutning, [&] { vert_.LastDocLagre(); });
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
    const Splittere::Plass splittere = vert_.Splitterne();
    LagreBool(innstilling::VisLokaleMappenavn, t.VisLokaleMappenavn);
    Lagre(innstilling::SpesViewIndex, vert_.SpesViewIndex());
    Lagre(innstilling::DriveViewIndex, vert_.DriveViewIndex());
    Lagre(innstilling::Splitter, splittere.lblSplitter);
    Lagre(innstilling::SplitterSpes, splittere.lblSplitSpes);
    Lagre(innstilling::SplitterFav, splittere.lblSplitterFav);
    Lagre(innstilling::SplitterDrive, splittere.lblSplitterDrive);
    LagreBool(innstilling::VisUndermapper, t.VisUndermapper);
    Lagre(innstilling::ValgteSpesKnapper, vert_.ValgteSpesKnapper());
    LagreBool(innstilling::Visning, ruter_.zqbTopp[12]->Value());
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
