// The folder-tree pane: the tree's events other than its change of folder and of volume, the
// header above the drive buttons and the tree, the tree's context menu, and folders dragged
// out of the tree and files dropped into it.
#include "brisna/main/Mappetrerute.h"
#include "brisna/main/Fargetema.h"
#include "brisna/main/Hendelsesvakt.h"
#include "brisna/main/Hovedmenyer.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/frmTooltip.h"
#include "brisna/core/iHovedvindu.h"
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

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <exception>
#include <functional>

namespace brisna {

namespace {

// The system's key codes the tree reports.
constexpr int TreTastDelete = 46;
// C, V and X have the codes of their capital letters; zqTree1_KeyDown tests the Ctrl key
// separately.
constexpr int TreTastC = 67;
constexpr int TreTastV = 86;
constexpr int TreTastX = 88;
constexpr int TreTastF2 = 113;
constexpr int TreTastMeny = 93;
// How many times the new-folder step is tried again after the drive buttons were rebuilt.
constexpr int NyMappeGjentak = 1;

// A step whose failure leaves the menu or the button as it was.
template <typename Steg> void ForsokITre(Steg&& steg)
{
    // An exception also skips the rest of the same step: in zqTree1_MouseUp the zip button is left
    // alone if the line for the menu item throws.
    try {
        steg();
    } catch (const std::exception&) {
    }
}

// "r1" is the key of the computer root and no path on disk, so the callers turn it away before
// they show a menu or handle files.
bool ErDatamaskinrot(const QString& sti)
{
    return sti == QStringLiteral("r1");
}

// Each path is followed by a null character, the last one too: "/a" and "/b" become "/a", null,
// "/b", null. This is the list zqTree1_OLEDragDrop hands to CopyFiles.
QString Slippliste(const QStringList& stier)
{
    QString liste;
    for (const QString& sti : stier)
        liste += sti + QChar(0);
    return liste;
}

zqTButton* LagTreknapp(zqShadeBox* forelder, const QString& navn)
{
    auto* knapp = new zqTButton(forelder);
    knapp->setObjectName(navn);
    // Both buttons start at x 0, on top of each other; shbKatTre_Resize moves them apart and keeps
    // the y of 2 set here.
    knapp->setGeometry(0, 2, 21, 21);
    return knapp;
}

} // namespace

// Only builds the widgets, as children of the tree box. They react to nothing until KobleKatTre
// has run, and the context menu's items do nothing until KobleKatMeny has.
Mappetrerute::Mappetrerute(const Ruter& ruter, iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert)
    : ruter_(ruter), hoved_(hoved), menyer_(menyer), vert_(vert)
{
    shbKatTre_ = new zqShadeBox(ruter_.shbTreeBox);
    shbKatTre_->setObjectName(QStringLiteral("shbKatTre"));
    shbKatTre_->setText(QStringLiteral("Mapper"));
    shbKatTre_->setTextAlign(0);
    zqbKatalog_ = LagTreknapp(shbKatTre_, QStringLiteral("zqbKatalog"));
    zqbGoto_ = LagTreknapp(shbKatTre_, QStringLiteral("zqbGoto"));
    zqTree1_ = new zqTree(ruter_.shbTreeBox);
    zqTree1_->setObjectName(QStringLiteral("zqTree1"));
}

Mappetrerute::~Mappetrerute() = default;

// Must run once only: a second call would connect each event again, and one press of Delete would
// then ask for two deletions.
void Mappetrerute::KobleKatTre()
{
    zqTree1_->setAppearance(0);
    zqTree1_->setAllowRenaming(true);
    zqTree1_->setOLEDragMode(1);
    auto* vakt = new Hendelsesvakt(zqTree1_->hWnd());
    vakt->Vakt(zqTree1_->hWnd());
    // Fokuskontroll is shared state: 1 from the moment the tree gets the focus, 0 once it loses
    // it.
    connect(vakt, &Hendelsesvakt::GotFocus, this, [] { Tilstand().Fokuskontroll = 1; });
    connect(vakt, &Hendelsesvakt::LostFocus, this, [] { Tilstand().Fokuskontroll = 0; });
    connect(zqTree1_, &zqTree::AfterLabelEdit, this, &Mappetrerute::zqTree1_AfterLabelEdit);
    connect(zqTree1_, &zqTree::KeyDown, this, &Mappetrerute::zqTree1_KeyDown);
    connect(zqTree1_, &zqTree::KeyUp, this, &Mappetrerute::zqTree1_KeyUp);
    // The path at the press is kept because it may differ at the release, where zqTree1_MouseUp
    // compares the two.
    connect(zqTree1_, &zqTree::MouseDown, this,
            [this](int, int, float, float) { MusNedSti = zqTree1_->Path(); });
    connect(zqTree1_, &zqTree::MouseUp, this, &Mappetrerute::zqTree1_MouseUp);
    connect(zqTree1_, &zqTree::NodeClick, this, &Mappetrerute::zqTree1_NodeClick);
    connect(zqTree1_, &zqTree::OLEStartDrag, this, &Mappetrerute::zqTree1_OLEStartDrag);
    connect(zqTree1_, &zqTree::OLESetData, this, &Mappetrerute::zqTree1_OLESetData);
    // Ctrl (bit 2) makes the drag a move, effect 2; without it the drag is a copy, effect 1. The
    // drop handler tests the same bit, so what the pointer shows and what the drop does must be
    // changed together.
    connect(zqTree1_, &zqTree::OLEDragOver, this,
            [](const QMimeData*, qint32& Effect, int, int Shift, float, float, int) {
                Effect = (Shift & 2) ? 2 : 1;
            });
    connect(zqTree1_, &zqTree::OLEDragDrop, this,
            [this](const QMimeData* Data, qint32& Effect, int, int Shift, float, float) {
                zqTree1_OLEDragDrop(Data, Effect, Shift);
            });
    connect(zqTree1_, &zqTree::OLECompleteDrag, this, [this](qint32&) { frmTooltip::Lukk(); });
    shbKatTre_->setText(QString());
    shbKatTre_->setColorA(16239283);
    shbKatTre_->setBorderColor(12582912);
    // The two texts are those with index 0 and 1 in shbKatTre_Resize; they stand in for the box's
    // own text, which is emptied above.
    shbKatTre_->setPrintTextAmount(2);
    connect(shbKatTre_, &zqShadeBox::Resize, this, &Mappetrerute::shbKatTre_Resize);
    connect(shbKatTre_, &zqShadeBox::DblClick, zqTree1_, &zqTree::CollapsAll);
    zqbGoto_->setzqToolTipHeader(QStringLiteral("Gå til mappe"));
    zqbGoto_->setzqToolTip(QStringLiteral("Sett mappetreet til samme mappe som merket fil befinner seg i."));
    zqbKatalog_->setzqToolTipHeader(QStringLiteral("Ny mappe"));
    zqbKatalog_->setzqToolTip(QStringLiteral("Oppretter en ny undermappe i mappen du står i."));
    connect(zqbKatalog_, &zqTButton::Click, this, &Mappetrerute::zqbKatalog_Click);
}

void Mappetrerute::KobleKatMeny()
{
    // Tied to the menu's showing and not to a mouse event, so the items are brought up to date
    // whether the mouse or the menu key opens it.
    connect(menyer_.PopupMeny(QStringLiteral("Kat")), &QMenu::aboutToShow, this, &Mappetrerute::mnuKat_Click);
    // The item is looked up by name right away and not at the click, so the menus must have been
    // made before this runs.
    const auto koble = [this](const char* navn, const std::function<void()>& kommando) {
        menyer_.Koble(menyer_.Meny(navn), kommando);
    };
    koble("mnuKatUtforsker", [this] { vert_.Filbehandler(zqTree1_->Path()); });
    koble("mnuKatTerminal", [this] { mnuKatTerminal_Click(); });
    koble("mnuKatUtforskerMeny", [this] { vert_.Handlingsmeny(zqTree1_->Path()); });
    // The index picks the command: 0 cuts, 1 copies and 2 pastes, the same numbers as
    // zqTree1_KeyDown sends.
    koble("mnuKatKlipp", [this] { vert_.mnuRedigerDrop_Click(0); });
    koble("mnuKatKopier", [this] { vert_.mnuRedigerDrop_Click(1); });
    koble("mnuKatLimInn", [this] { vert_.mnuRedigerDrop_Click(2); });
    koble("mnuKatKopierTil", [this] { vert_.mnuRedigerDrop_Click(4); });
    koble("mnuKatFlyttTil", [this] { vert_.mnuRedigerDrop_Click(5); });
    koble("mnuKatSlett", [this] { vert_.mnuFilSlett_Click(); });
    koble("mnuKatEndre", [this] { vert_.mnuFilEndre_Click(); });
    // A single attempt that stays silent on failure, where the header's button tries again and
    // logs the error in zqbKatalog_Click.
    koble("mnuKatNyMappe", [this] { ForsokITre([this] { zqTree1_->CreateNewFolder(); }); });
    koble("mnuKatZip", [this] { mnuKatZip_Click(); });
    koble("mnuKatEgenskaper", [this] {
        // Set before the call, since the properties command takes no argument that could tell it
        // the request comes from the tree.
        Tilstand().EgenskaperForListe = false;
        vert_.mnuFilEgenskaper_Click();
    });
}

// The paste item counts the clipboard's files; a volume's root cannot be deleted.
void Mappetrerute::mnuKat_Click()
{
    // Reset first, or the count from the previous opening would remain when the clipboard no
    // longer holds files.
    QAction* lim = menyer_.Meny("mnuKatLimInn");
    lim->setEnabled(false);
    lim->setText(QStringLiteral("&Lim inn"));
    QString filer;
    const qint32 antall = ClipboardPasteFiles(filer);
    if (antall > 0) {
        // One file gives "(1 element)" and three give "(3 elementer)"; with none the item stays
        // grey and without a count.
        lim->setText(QStringLiteral("&Lim inn  (") + QString::number(antall) +
                     (antall == 1 ? QStringLiteral(" element)") : QStringLiteral(" elementer)")));
        lim->setEnabled(true);
    }
    // Runs before the delete item is set, so that the rule below has the last word on it.
    hoved_.KnappeStyring();
    const QString& aktiv = Tilstand().AktivSti;
    // The test for a leading slash also rules out keys that are not paths, such as "r1" for the
    // computer root.
    menyer_.Meny("mnuKatSlett")
        ->setEnabled(aktiv.startsWith(u'/') && !platform::VolumeModel::current().isRoot(aktiv));
}

void Mappetrerute::zqTree1_MouseUp(int Button, int Shift, float, float)
{
    // Only the right button opens a menu, and the computer root has none.
    if (Button != 2 || ErDatamaskinrot(zqTree1_->Path()))
        return;
    // Zipping is offered only if the tree's path is the same at the release as at the press. The
    // menu item and the toolbar's button follow the same answer.
    const bool zip = zqTree1_->Path() == MusNedSti;
    ForsokITre([&] {
        menyer_.Meny("mnuKatZip")->setEnabled(zip);
        ruter_.zqbZip->setEnabled(zip);
    });
    // With Shift alone held down, the action menu for the path takes the place of the tree's own
    // menu.
    if (Shift == 1) {
        vert_.Handlingsmeny(zqTree1_->Path());
        return;
    }
    PopupMenyInfo info;
    info.Eier = hoved_.Eier();
    info.Meny = menyer_.PopupMeny(QStringLiteral("Kat"));
    ForsokITre([&] { menyer_.VisPopupMeny(info); });
}

void Mappetrerute::zqTree1_KeyDown(int& KeyCode, int Shift)
{
    // Delete and F2 act whatever modifiers are held. The letters need Ctrl and nothing else:
    // Ctrl+Shift makes Shift 3, which matches none of them.
    if (KeyCode == TreTastDelete)
        vert_.mnuFilSlett_Click();
    else if (KeyCode == TreTastF2)
        vert_.mnuFilEndre_Click();
    else if (Shift == 2 && KeyCode == TreTastC)
        vert_.mnuRedigerDrop_Click(1);
    else if (Shift == 2 && KeyCode == TreTastX)
        vert_.mnuRedigerDrop_Click(0);
    else if (Shift == 2 && KeyCode == TreTastV)
        vert_.mnuRedigerDrop_Click(2);
}

// The context-menu key opens the menu at the tree's top left corner.
void Mappetrerute::zqTree1_KeyUp(int KeyCode, int)
{
    if (KeyCode != TreTastMeny)
        return;
    // The corner is converted to the main window's coordinates, since that window is given as the
    // menu's owner.
    const QPoint hjorne = zqTree1_->mapTo(hoved_.Eier(), QPoint(0, 0));
    PopupMenyInfo info;
    info.Eier = hoved_.Eier();
    info.Meny = menyer_.PopupMeny(QStringLiteral("Kat"));
    // Neither coordinate goes below 1: a tree in the window's very corner, at 0 and 0, gives 1 and
    // 1.
    info.X = std::max(1, hjorne.x());
    info.Y = std::max(1, hjorne.y());
    ForsokITre([&] { menyer_.VisPopupMeny(info); });
}

void Mappetrerute::zqTree1_NodeClick()
{
    // Read once, so the window title and the path shown by VisMappesti agree.
    const QString sti = zqTree1_->GetFullPath();
    hoved_.Eier()->setWindowTitle(QStringLiteral("Brisna - ") + sti);
    vert_.VisMappesti(sti);
}

// A renamed folder gives the active tab its new name and path.
void Mappetrerute::zqTree1_AfterLabelEdit(qint16& Cancel, QString& NewString)
{
    // A cancelled edit leaves the tab as it was, and housekeeping is not touched.
    if (Cancel != 0)
        return;
    // Housekeeping is held off while the tab's caption and tag change, and is turned on again
    // below whether or not the tab has a head.
    hoved_.Husholdning(false);
    if (zqCheckBox* hode = vert_.chkFaneA(Tilstand().AktivFane)) {
        hode->setCaption(platform::DisplayName(NewString));
        hode->setTag(zqTree1_->Path());
    }
    hoved_.Husholdning(true);
}

// "Disker" stands over the drive column and "Mappetre" over the tree, in the theme's text colour.
void Mappetrerute::shbKatTre_Resize()
{
    const int W = shbKatTre_->width();
    const float H = float(shbKatTre_->height());
    zqbKatalog_->Refresh();
    // 345 twips are 23 pixels at 96 to the inch. In a header 300 wide the new-folder button lands
    // at 277 and the go-to button, placed from it and 21 wide, at 256; so this one must move
    // first.
    zqbKatalog_->move(W - platform::TwipsToPixels(345), zqbKatalog_->y());
    zqbGoto_->move(zqbKatalog_->x() - zqbKatalog_->width(), zqbGoto_->y());
    const GDIplusDraw::Argb penn =
        GDIplusDraw::ColorToARGB(zqKontrollerFelles::TranslateColor(FargeTemaPalettet().TemaTextColor), 255);
    const int driveBredde = ruter_.shbDrive->width();
    const int mappetreX = driveBredde + ruter_.picDrive->x();
    // The room from the splitter to 2 pixels before the go-to button. With that button at 256, the
    // splitter at 60 and the header at 0 it is 194; a pane too narrow for the heading still gets
    // 2.
    const int mappetreBredde = std::max(2, zqbGoto_->x() - 2 - (vert_.DriveSplitter() - shbKatTre_->x()));
    shbKatTre_->PrintText(0, 0, 0, float(driveBredde), H, QStringLiteral("Disker"), QStringLiteral("Tahoma"),
                          8, 0, 1, penn);
    shbKatTre_->PrintText(1, float(mappetreX), 0, float(mappetreBredde), H, QStringLiteral("Mappetre"),
                          QStringLiteral("Tahoma"), 8, 0, 1, penn);
    shbKatTre_->Refresh();
}

void Mappetrerute::zqbKatalog_Click()
{
    // The focus is only a help here: if it cannot be set, the folder is still made.
    ForsokITre([this] { zqTree1_->hWnd()->setFocus(); });
    // At most two rounds. Error 68, an unavailable device, in the first round rebuilds the drive
    // list and tries once more.
    for (int forsok = 0; forsok <= NyMappeGjentak; ++forsok) {
        try {
            zqTree1_->CreateNewFolder();
            return;
        } catch (const platform::VbError& feil) {
            // Error 5 ends the command without a log entry or another attempt.
            if (feil.number() == 5)
                return;
            // Other errors are logged at once, and so is a 68 that comes back in the last round.
            if (feil.number() != 68 || forsok == NyMappeGjentak) {
                FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("zqbKatalog_Click"), feil);
                return;
            }
            hoved_.DriveListClear();
            hoved_.DriveListFill();
        }
    }
}

// The terminal starts in the folder, as its own program with no shell line between.
void Mappetrerute::mnuKatTerminal_Click()
{
    if (!platform::OpenTerminal(zqTree1_->Path()))
        platform::MsgBox(QStringLiteral("Finner ikke noe terminalvindu å åpne mappen i."),
                         platform::vbExclamation, {}, hoved_.Eier());
}

void Mappetrerute::mnuKatZip_Click()
{
    BrisnaTilstand& t = Tilstand();
    // Asked only when it matters: folder rows are hidden and the folder has subfolders. Cancel
    // drops the zipping, No goes on with the setting as it is, and Yes switches the rows on before
    // the zip window opens.
    if (!t.VisUndermapper && zqTree1_->SubFolderCount() > 0) {
        const int svar = platform::MsgBox(
            QStringLiteral("Visning av undermapper må være på om de skal tas med i zip-filen,") + u'\n' +
                QStringLiteral("vil du slå på denne funksjonen nå?"),
            platform::vbQuestion | platform::vbYesNoCancel, {}, hoved_.Eier());
        if (svar == platform::vbCancel)
            return;
        if (svar == platform::vbYes)
            vert_.VisUndermapper();
    }
    Vinduer().Zip.apne(hoved_, ZipBestilling{true});
}

// A folder dragged out of the tree carries its real path; the computer root carries none.
void Mappetrerute::zqTree1_OLEStartDrag(QMimeData* Data, qint32& AllowedEffects)
{
    // 3 is copy (1) and move (2) together, so the receiver may choose either.
    AllowedEffects = 3;
    Data->clear();
    // The format is announced empty here and filled by zqTree1_OLESetData when the data is asked
    // for.
    Data->setData(QStringLiteral("text/uri-list"), QByteArray());
    const QString sti = zqTree1_->GetMouseDownNode().Key;
    // Filled before the drag tooltip is shown, with the node that was pressed and not the tree's
    // current path.
    Tilstand().Filbuffer = {sti};
    frmTooltip::Vis();
    hoved_.Eier()->activateWindow();
}

void Mappetrerute::zqTree1_OLESetData(QMimeData* Data, qint16&)
{
    const QString sti = zqTree1_->GetMouseDownNode().Key;
    // Keys of fewer than three characters, such as "/", and the computer root leave the list
    // empty, so dragging them delivers no file.
    if (sti.size() < 3 || ErDatamaskinrot(sti))
        return;
    // The text/uri-list format ends each address with a carriage return and a line feed, even when
    // there is only one.
    Data->setData(QStringLiteral("text/uri-list"), platform::FileUrlOf(sti) + "\r\n");
}

void Mappetrerute::zqTree1_OLEDragDrop(const QMimeData* Data, qint32&, int Shift)
{
    try {
        // The target is the node highlighted under the pointer, which need not be the tree's
        // current folder.
        const QString mal = zqTree1_->GetHighlightNode().Key;
        const std::optional<platform::ClipboardFileList> filer =
            Data != nullptr ? platform::FileListFromMimeData(*Data) : std::nullopt;
        // These exits come before housekeeping and the list's updates are switched off, so they
        // have nothing to restore.
        if (mal.isEmpty() || ErDatamaskinrot(mal) || !filer || filer->paths.isEmpty())
            return;
        frmTooltip::Lukk();
        QString liste = Slippliste(filer->paths);
        hoved_.Husholdning(false);
        // The list is kept in a variable, so the one whose updates are stopped is also the one
        // that gets them back, even if another tab has become active.
        zqFileList* aktiv = hoved_.AktivListe();
        aktiv->setAutoUpdate(false);
        CopyFiles(hoved_.Eier(), liste, mal, (Shift & 2) != 0);
        // For a folder on a removable volume the active list is read again explicitly, while its
        // automatic updates are still off.
        if (platform::VolumeModel::current().volumeOf(mal).type == platform::DriveType::Removable)
            vert_.mnuVisOppdater_Click();
        hoved_.Husholdning(true);
        aktiv->setAutoUpdate(true);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("zqTree1_OLEDragDrop"), feil);
    }
}

// The tree's header and its two buttons.
void Mappetrerute::Tema()
{
    // Covers the header only; the tree's own colours are not set here.
    TemaPanel(shbKatTre_, true, false);
    shbKatTre_->Refresh();
    for (zqTButton* knapp : {zqbGoto_, zqbKatalog_})
        TemaLitenKnapp(knapp, FargeTemaPalettet().TemaToolButtonBackColor);
}

} // namespace brisna
