// The folder tree pane: the tree's events other than its change of folder, the header
// above the drive buttons and the tree, the tree's context menu, and folders dragged out
// of the tree and files dropped into it; and what the button columns beside it ask of
// the window.
#include "brisna/main/Hendelsesvakt.h"
#include "brisna/main/Splitterbilde.h"
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/cfexpmnu.h"
#include "brisna/core/frmTooltip.h"
#include "brisna/core/modClipboard.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/Volumes.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/system/Desktop.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitPointer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <exception>

namespace brisna {

namespace {

// The system's key codes the tree reports.
constexpr int TastDelete = 46;
constexpr int TastC = 67;
constexpr int TastV = 86;
constexpr int TastX = 88;
constexpr int TastF2 = 113;
constexpr int TastMeny = 93;
// How many times the new-folder step is tried again after the drive buttons were rebuilt.
constexpr int NyMappeForsok = 1;

// Runs a step and drops a std::exception it throws, so the caller goes on with its next statement.
// What the step had done before it threw stays done.
template <typename Steg> void Forsok(Steg&& steg)
{
    try {
        steg();
    } catch (const std::exception&) {
    }
}

// The tree's computer root has the path "r1", which is no folder on the disk, so callers test for
// it before they treat a path as one.
bool ErDatamaskin(const QString& sti)
{
    return sti == QStringLiteral("r1");
}

// Each path is followed by a null character, the last one too: /a and /b give "/a", null, "/b",
// null. No paths give an empty string.
QString Filliste(const QStringList& stier)
{
    QString liste;
    for (const QString& sti : stier)
        liste += sti + QChar(0);
    return liste;
}

} // namespace

// The three steps only connect widgets and menus, so the tree, its header and the popup menus must
// have been made before this is called.
void frmBrisna::LagDriveSpesKatTre()
{
    knapper_->KobleDriveMeny();
    KobleKatTre();
    KobleKatMeny();
}

QMenu* frmBrisna::Drivemeny()
{
    return PopupMeny(QStringLiteral("Drive"));
}

QAction* frmBrisna::Drivemenypunkt(const char* navn)
{
    return Meny(navn);
}

void frmBrisna::Menykommando(QAction* punkt, const std::function<void()>& kommando)
{
    Koble(punkt, kommando);
}

void frmBrisna::VisDrivemeny()
{
    PopupMenyInfo info;
    info.Eier = this;
    info.Meny = PopupMeny(QStringLiteral("Drive"));
    VisPopupMeny(info);
}

void frmBrisna::Statusfelt(int Index, const QString& sTekst)
{
    statuslinje_->SettStatus(Index, sTekst);
}

QString frmBrisna::SistBesokt(const QString& sRot)
{
    return SisteStiPaVolum(sRot);
}

void frmBrisna::Diskoversikt()
{
    ApneSenere(QStringLiteral("frmStasjon"));
}

// The header texts are placed by the resize handler, so running it brings them up to date without
// a change of size.
void frmBrisna::KolonneOverskrifter()
{
    shbKatTre_Resize();
}

void frmBrisna::DriveListClear()
{
    knapper_->DriveListClear();
}

// Callers in this class that rebuild the column run DriveListClear first.
void frmBrisna::DriveListFill()
{
    knapper_->DriveListFill();
}

// Must run once only: connect adds a new connection each time, so a second call would make the
// handlers run twice for one signal.
void frmBrisna::KobleKatTre()
{
    zqTree1_->setAppearance(0);
    zqTree1_->setAllowRenaming(true);
    zqTree1_->setOLEDragMode(1);
    auto* vakt = new Hendelsesvakt(zqTree1_->hWnd());
    vakt->Vakt(zqTree1_->hWnd());
    // Fokuskontroll is 1 while the tree has the keyboard focus and goes back to 0 when it loses
    // it.
    connect(vakt, &Hendelsesvakt::GotFocus, this, [] { Tilstand().Fokuskontroll = 1; });
    connect(vakt, &Hendelsesvakt::LostFocus, this, [] { Tilstand().Fokuskontroll = 0; });
    connect(zqTree1_, &zqTree::AfterLabelEdit, this, &frmBrisna::zqTree1_AfterLabelEdit);
    connect(zqTree1_, &zqTree::KeyDown, this, &frmBrisna::zqTree1_KeyDown);
    connect(zqTree1_, &zqTree::KeyUp, this, &frmBrisna::zqTree1_KeyUp);
    // The path at the press is kept so that zqTree1_MouseUp can tell whether the tree still stands
    // on the same folder at the release.
    connect(zqTree1_, &zqTree::MouseDown, this,
            [this](int, int, float, float) { MusNedSti = zqTree1_->Path(); });
    connect(zqTree1_, &zqTree::MouseUp, this, &frmBrisna::zqTree1_MouseUp);
    connect(zqTree1_, &zqTree::NodeClick, this, &frmBrisna::zqTree1_NodeClick);
    connect(zqTree1_, &zqTree::DriveCountChange, this, &frmBrisna::zqTree1_DriveCountChange);
    // The refresh is spared when subfolders are not being shown.
    connect(zqTree1_, &zqTree::SubFolderCountChange, this, [this](qint32) {
        if (Tilstand().VisUndermapper)
            lsvRapportA_[0]->Refresh();
    });
    connect(zqTree1_, &zqTree::OLEStartDrag, this, &frmBrisna::zqTree1_OLEStartDrag);
    connect(zqTree1_, &zqTree::OLESetData, this, &frmBrisna::zqTree1_OLESetData);
    connect(zqTree1_, &zqTree::OLEDragOver, this,
            [](const QMimeData*, qint32& Effect, int, int Shift, float, float, int) {
                // Bit 2 of Shift is the Ctrl key: held, the effect is 2 (move), otherwise 1
                // (copy). Ctrl and Shift together give 3, and 3 & 2 is still set, so that moves
                // too. zqTree1_OLEDragDrop tests the same bit, and the two must agree for the
                // pointer to show what the drop will do.
                Effect = (Shift & 2) ? 2 : 1;
            });
    connect(zqTree1_, &zqTree::OLEDragDrop, this,
            [this](const QMimeData* Data, qint32& Effect, int, int Shift, float, float) {
                zqTree1_OLEDragDrop(Data, Effect, Shift);
            });
    // Takes down the tooltip that zqTree1_OLEStartDrag put up, also when the drag ends without a
    // drop in the tree.
    connect(zqTree1_, &zqTree::OLECompleteDrag, this, [this](qint32&) { frmTooltip::Lukk(); });
    shbKatTre_->setText(QString());
    shbKatTre_->setColorA(16239283);
    shbKatTre_->setBorderColor(12582912);
    // Makes room for the two headings that shbKatTre_Resize prints as texts 0 and 1.
    shbKatTre_->setPrintTextAmount(2);
    connect(shbKatTre_, &zqShadeBox::Resize, this, &frmBrisna::shbKatTre_Resize);
    connect(shbKatTre_, &zqShadeBox::DblClick, zqTree1_, &zqTree::CollapsAll);
    zqbGoto_->setzqToolTipHeader(QStringLiteral("Gå til mappe"));
    zqbGoto_->setzqToolTip(QStringLiteral("Sett mappetreet til samme mappe som merket fil befinner seg i."));
    zqbKatalog_->setzqToolTipHeader(QStringLiteral("Ny mappe"));
    zqbKatalog_->setzqToolTip(QStringLiteral("Oppretter en ny undermappe i mappen du står i."));
    connect(zqbKatalog_, &zqTButton::Click, this, &frmBrisna::zqbKatalog_Click);
}

// mnuKat_Click is tied to aboutToShow, so the paste count and the enabled items are worked out
// anew each time the menu opens, whether by mouse or by key.
void frmBrisna::KobleKatMeny()
{
    connect(PopupMeny(QStringLiteral("Kat")), &QMenu::aboutToShow, this, &frmBrisna::mnuKat_Click);
    const auto koble = [this](const char* navn, const std::function<void()>& kommando) {
        Koble(Meny(navn), kommando);
    };
    koble("mnuKatUtforsker", [this] { knapper_->ApneIFilbehandler(zqTree1_->Path()); });
    koble("mnuKatTerminal", [this] { mnuKatTerminal_Click(); });
    koble("mnuKatUtforskerMeny", [this] { knapper_->VisUtforskerMeny(zqTree1_->Path()); });
    // The number selects the command: 0 cuts, 1 copies, 2 pastes, 4 copies to and 5 moves to a
    // chosen place. zqTree1_KeyDown passes the same 0, 1 and 2 for its shortcuts.
    koble("mnuKatKlipp", [this] { mnuRedigerDrop_Click(0); });
    koble("mnuKatKopier", [this] { mnuRedigerDrop_Click(1); });
    koble("mnuKatLimInn", [this] { mnuRedigerDrop_Click(2); });
    koble("mnuKatKopierTil", [this] { mnuRedigerDrop_Click(4); });
    koble("mnuKatFlyttTil", [this] { mnuRedigerDrop_Click(5); });
    koble("mnuKatSlett", [this] { mnuFilSlett_Click(); });
    koble("mnuKatEndre", [this] { mnuFilEndre_Click(); });
    // A failure is dropped here, while zqbKatalog_Click tries again or records it.
    koble("mnuKatNyMappe", [this] { Forsok([this] { zqTree1_->CreateNewFolder(); }); });
    koble("mnuKatZip", [this] { mnuKatZip_Click(); });
    koble("mnuKatEgenskaper", [this] {
        // The flag has to be cleared before the call, since mnuFilEgenskaper_Click takes no
        // argument that says the tree is asking.
        Tilstand().EgenskaperForListe = false;
        mnuFilEgenskaper_Click();
    });
}

// The paste item counts the clipboard's files; a volume's root cannot be deleted.
void frmBrisna::mnuKat_Click()
{
    // The item is first put back to its plain, disabled form; otherwise the count from the last
    // time would remain when the clipboard holds no files.
    QAction* lim = Meny("mnuKatLimInn");
    lim->setEnabled(false);
    lim->setText(QStringLiteral("&Lim inn"));
    QString filer;
    const qint32 antall = ClipboardPasteFiles(filer);
    if (antall > 0) {
        // One file reads "(1 element)", three read "(3 elementer)".
        lim->setText(QStringLiteral("&Lim inn  (") + QString::number(antall) +
                     (antall == 1 ? QStringLiteral(" element)") : QStringLiteral(" elementer)")));
        lim->setEnabled(true);
    }
    KnappeStyring();
    const QString& aktiv = Tilstand().AktivSti;
    // Set after KnappeStyring, so this test has the last word on the item. Asking for a leading
    // slash also rules out the computer root, "r1".
    Meny("mnuKatSlett")
        ->setEnabled(aktiv.startsWith(u'/') && !platform::VolumeModel::current().isRoot(aktiv));
}

// Only the right button, number 2, opens a menu, and not on the computer root. The Kat popup is
// the usual one; Shift asks for the one from VisUtforskerMeny instead.
void frmBrisna::zqTree1_MouseUp(int Button, int Shift, float, float)
{
    if (Button != 2 || ErDatamaskin(zqTree1_->Path()))
        return;
    // The zip item and toolbar button 7 are enabled only when the tree has the same path as at the
    // press. A failure in setting them does not keep the menu from opening.
    const bool zip = zqTree1_->Path() == MusNedSti;
    Forsok([&] {
        Meny("mnuKatZip")->setEnabled(zip);
        zqbTopp_[7]->setEnabled(zip);
    });
    // Shift is compared as a whole, so Shift with Ctrl, which is 3, still gets the ordinary menu.
    if (Shift == 1) {
        knapper_->VisUtforskerMeny(zqTree1_->Path());
        return;
    }
    PopupMenyInfo info;
    info.Eier = this;
    info.Meny = PopupMeny(QStringLiteral("Kat"));
    Forsok([&] { VisPopupMeny(info); });
}

// Delete and F2 work whatever modifiers are held, but the letters need Ctrl alone: Ctrl+Shift+C
// arrives as Shift 3 and does nothing. The commands are those behind the tree's context menu.
void frmBrisna::zqTree1_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == TastDelete)
        mnuFilSlett_Click();
    else if (KeyCode == TastF2)
        mnuFilEndre_Click();
    else if (Shift == 2 && KeyCode == TastC)
        mnuRedigerDrop_Click(1);
    else if (Shift == 2 && KeyCode == TastX)
        mnuRedigerDrop_Click(0);
    else if (Shift == 2 && KeyCode == TastV)
        mnuRedigerDrop_Click(2);
}

// The context-menu key opens the menu at the tree's top left corner.
void frmBrisna::zqTree1_KeyUp(int KeyCode, int)
{
    if (KeyCode != TastMeny)
        return;
    // mapTo gives the tree's corner in window coordinates, and each of them is held at 1 or more:
    // a corner at (0, 52) opens the menu at (1, 52).
    const QPoint hjorne = zqTree1_->mapTo(this, QPoint(0, 0));
    PopupMenyInfo info;
    info.Eier = this;
    info.Meny = PopupMeny(QStringLiteral("Kat"));
    info.X = std::max(1, hjorne.x());
    info.Y = std::max(1, hjorne.y());
    Forsok([&] { VisPopupMeny(info); });
}

// The title and the path text are both set from the same full path, so they agree.
void frmBrisna::zqTree1_NodeClick()
{
    const QString sti = zqTree1_->GetFullPath();
    setWindowTitle(QStringLiteral("Brisna - ") + sti);
    VisStitekst(sti, 48);
}

// A renamed folder gives the active tab its new name and path.
void frmBrisna::zqTree1_AfterLabelEdit(qint16& Cancel, QString& NewString)
{
    // A non-zero Cancel means the name was not taken, so the tab keeps its caption and the timer
    // runs on.
    if (Cancel != 0)
        return;
    // The update timer stands still until the tab has both its new caption and its new path, and
    // is started again even when no tab was found.
    tmrOppdater.stop();
    // An active tab number without a head in the map gives a null pointer, and nothing is renamed.
    if (zqCheckBox* hode = chkFaneA_.value(Tilstand().AktivFane)) {
        hode->setCaption(platform::DisplayName(NewString));
        hode->setTag(zqTree1_->Path());
    }
    tmrOppdater.start();
}

// The order counts: the old drive buttons go before the new ones are filled in, and
// DriveListJuster then works on the new set.
void frmBrisna::zqTree1_DriveCountChange()
{
    DriveListClear();
    DriveListFill();
    knapper_->DriveListJuster();
    favoritter_->FavoritterSjekk();
    knapper_->R1();
}

// "Disker" stands over the drive column and "Mappetre" over the tree, in the theme's text colour.
void frmBrisna::shbKatTre_Resize()
{
    const int W = shbKatTre_->width();
    const float H = float(shbKatTre_->height());
    zqbKatalog_->Refresh();
    // The button keeps a fixed distance from the right edge; 345 twips are 23 pixels at 96 dots
    // per inch.
    zqbKatalog_->move(W - platform::TwipsToPixels(345), zqbKatalog_->y());
    // Placed from the new position of the button beside it, so this line has to come second.
    zqbGoto_->move(zqbKatalog_->x() - zqbKatalog_->width(), zqbGoto_->y());
    const GDIplusDraw::Argb penn =
        GDIplusDraw::ColorToARGB(zqKontrollerFelles::TranslateColor(FargeTemaPalettet().TemaTextColor), 255);
    const int driveBredde = knapper_->shbDrive()->width();
    const int mappetreX = driveBredde + knapper_->picDrive()->x();
    // The heading ends 2 pixels before the goto button, and the splitter's distance from the
    // header's left edge is taken off. With the button at 250, the splitter at 90 and the header
    // at 10 it is 250 - 2 - 80 = 168. The lower limit of 2 keeps the width positive when the pane
    // is narrow.
    const int mappetreBredde = std::max(2, zqbGoto_->x() - 2 - (imgSplitterDrive_->x() - shbKatTre_->x()));
    shbKatTre_->PrintText(0, 0, 0, float(driveBredde), H, QStringLiteral("Disker"), QStringLiteral("Tahoma"),
                          8, 0, 1, penn);
    shbKatTre_->PrintText(1, float(mappetreX), 0, float(mappetreBredde), H, QStringLiteral("Mappetre"),
                          QStringLiteral("Tahoma"), 8, 0, 1, penn);
    shbKatTre_->Refresh();
}

// Makes a folder where the tree stands. Error 5 ends the attempt in silence; error 68 on the first
// try rebuilds the drive buttons and tries again; another error, or 68 on the last try, is
// recorded and ends it.
void frmBrisna::zqbKatalog_Click()
{
    // A failure to move the focus must not stop the folder from being made.
    Forsok([this] { zqTree1_->hWnd()->setFocus(); });
    // The first try is number 0, so with NyMappeForsok at 1 there are two tries at most.
    for (int forsok = 0; forsok <= NyMappeForsok; ++forsok) {
        try {
            zqTree1_->CreateNewFolder();
            return;
        } catch (const platform::VbError& feil) {
            if (feil.number() == 5)
                return;
            if (feil.number() != 68 || forsok == NyMappeForsok) {
                FeilRegistrer(objectName(), QStringLiteral("zqbKatalog_Click"), feil);
                return;
            }
            DriveListClear();
            DriveListFill();
        }
    }
}

// The terminal starts in the folder, as its own program with no shell line between.
void frmBrisna::mnuKatTerminal_Click()
{
    if (!platform::OpenTerminal(zqTree1_->Path()))
        platform::MsgBox(QStringLiteral("Finner ikke noe terminalvindu å åpne mappen i."),
                         platform::vbExclamation, {}, this);
}

// The question comes only when the folder has subfolders that are not being shown, since they
// would be left out of the zip file. Cancel gives up, No opens the zip window without them, and
// Yes turns them on before it opens.
void frmBrisna::mnuKatZip_Click()
{
    BrisnaTilstand& t = Tilstand();
    if (!t.VisUndermapper && zqTree1_->SubFolderCount() > 0) {
        const int svar = platform::MsgBox(
            QStringLiteral("Visning av undermapper må være på om de skal tas med i zip-filen,") + u'\n' +
                QStringLiteral("vil du slå på denne funksjonen nå?"),
            platform::vbQuestion | platform::vbYesNoCancel, {}, this);
        if (svar == platform::vbCancel)
            return;
        if (svar == platform::vbYes)
            zqbVisMapper_[0]->setValue(true);
    }
    Vinduer().Zip.apne(*this, ZipBestilling{true});
}

// A folder dragged out of the tree carries its real path; the computer root carries none.
void frmBrisna::zqTree1_OLEStartDrag(QMimeData* Data, qint32& AllowedEffects)
{
    // 3 is copy (1) and move (2) together, the two effects that the drag-over handler chooses
    // between.
    AllowedEffects = 3;
    Data->clear();
    // The format is announced without content. zqTree1_OLESetData supplies the address, and for
    // the computer root it stays empty.
    Data->setData(QStringLiteral("text/uri-list"), QByteArray());
    // The folder is that of the node where the button went down, which need not be the one the
    // tree stands on.
    const QString sti = zqTree1_->GetMouseDownNode().Key;
    Tilstand().Filbuffer = {sti};
    frmTooltip::Vis();
    activateWindow();
}

void frmBrisna::zqTree1_OLESetData(QMimeData* Data, qint16&)
{
    const QString sti = zqTree1_->GetMouseDownNode().Key;
    // Keys shorter than three characters are refused as well, so the file system root "/" gives no
    // address.
    if (sti.size() < 3 || ErDatamaskin(sti))
        return;
    // Each entry of a text/uri-list ends with a carriage return and a line feed.
    Data->setData(QStringLiteral("text/uri-list"), platform::FileUrlOf(sti) + "\r\n");
}

void frmBrisna::zqTree1_OLEDragDrop(const QMimeData* Data, qint32&, int Shift)
{
    try {
        // The files go to the node highlighted under the pointer, not to the active folder.
        const QString mal = zqTree1_->GetHighlightNode().Key;
        const std::optional<platform::ClipboardFileList> filer =
            Data != nullptr ? platform::FileListFromMimeData(*Data) : std::nullopt;
        // These cases leave before the timer or the list's updating is touched, so nothing has to
        // be restored.
        if (mal.isEmpty() || ErDatamaskin(mal) || !filer || filer->paths.isEmpty())
            return;
        frmTooltip::Lukk();
        QString liste = Filliste(filer->paths);
        // The timer and the list's own updating are both held back, so the list does not follow
        // the copying file by file. The list is kept in a variable, so updating is turned on again
        // for the same one even if another tab has become active.
        tmrOppdater.stop();
        zqFileList* aktiv = AktivListe();
        aktiv->setAutoUpdate(false);
        CopyFiles(this, liste, mal, (Shift & 2) ? 1 : 0);
        // A target on a removable drive gets an explicit refresh; for other drive types the
        // resumed updating has to be enough.
        if (platform::VolumeModel::current().volumeOf(mal).type == platform::DriveType::Removable)
            mnuVisOppdater_Click();
        tmrOppdater.start();
        aktiv->setAutoUpdate(true);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("zqTree1_OLEDragDrop"), feil);
    }
}

// The steps share one try block, so a VbError in one skips the rest and the drive timer is not
// started. The busy pointer is taken off after the block, hence also when an error was recorded.
void frmBrisna::zqTree1_DriveChange()
{
    QApplication::setOverrideCursor(platform::BusyPointer());
    try {
        knapper_->GetDiskSpaceInfo();
        Merket();
        KatalogInnhold();
        knapper_->tmrDrive().start();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("zqTree1_DriveChange"), feil);
    }
    QApplication::restoreOverrideCursor();
}

} // namespace brisna
