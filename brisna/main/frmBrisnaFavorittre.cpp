// The favourites pane: the favourites tree at the top of the left pane, its header with
// the quick-menu button, the tree's own events and its context menu, and the two timers
// that serve a drag inside the tree.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modInputBox.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Favorittnoder.h"
#include "brisna/main/Splitterbilde.h"

#include "controls/GDIplusDraw.h"
#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ShippedPicture.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

namespace brisna {

using namespace favoritt;

namespace {

// The header's quick-menu button stands this far from its right edge, in twips.
constexpr int KnappFraHoyre = 345;

} // namespace

// Sets up the header, the pictures and the drag timers, and ties the tree's signals to their
// handlers. It must run before favourites are read, because FavorittBilde takes its icons from the
// table filled here.
void frmBrisna::LagFavorittre()
{
    shbFavoritt_->setPrintTextAmount(2);
    shbFavoritt_->setTextAlpha(true);
    zqbFavoritt_ = new zqTButton(shbFavoritt_);
    zqbFavoritt_->setObjectName(QStringLiteral("zqbFavoritt"));
    zqbFavoritt_->setGeometry(0, 2, 21, 21);
    zqbFavoritt_->setTransparentBG(true);
    zqbFavoritt_->setzqToolTipHeader(QStringLiteral("Hurtigmeny for favorittmapper"));
    zqbFavoritt_->setzqToolTip(QStringLiteral("Rask tilgang til alle dine favorittmapper gruppert etter "
                                              "favorittgruppene. #Høyreklikk for å se hele stien."));
    zqbFavoritt_->IconFromPNG(Tilstand().ResMappe + QStringLiteral("FavorittPilNed.png"), 16);
    // Each constant is both the key in the table and the file name without its extension, so a new
    // picture needs a file of the same name.
    for (const QString& bilde : {Gruppebilde, Stedbilde, Bortebilde})
        imlDiverse16_.insert(bilde,
                             platform::ShippedPixmap(Tilstand().ResMappe + bilde + QStringLiteral(".png")));
    tvw1_->setDragEnabled(true);
    tvw1_->setAcceptDrops(true);
    // In a scrolling Qt view the drag events arrive at the viewport, so it must accept drops as
    // well as the tree.
    tvw1_->viewport()->setAcceptDrops(true);
    tmrNodeExpand.setObjectName(QStringLiteral("tmrNodeExpand"));
    tmrNodeExpand.setInterval(1000);
    // Single shot: a node opens once after a second's rest, and tvw1_OLEDragOver starts the wait
    // again for the next node.
    tmrNodeExpand.setSingleShot(true);
    tmrDragScroll.setObjectName(QStringLiteral("tmrDragScroll"));
    // One scroll step per start. The drag handler starts the timer again as long as moves arrive
    // near an edge.
    tmrDragScroll.setInterval(200);
    tmrDragScroll.setSingleShot(true);
    connect(&tmrNodeExpand, &QTimer::timeout, this, &frmBrisna::tmrNodeExpand_Timer);
    connect(&tmrDragScroll, &QTimer::timeout, this, &frmBrisna::tmrDragScroll_Timer);
    connect(zqbFavoritt_, &zqTButton::MouseUp, this, [this](int Button) { zqbFavoritt_MouseUp(Button); });
    connect(shbFavoritt_, &zqShadeBox::DblClick, this, &frmBrisna::FavorittTreKollaps);
    connect(shbFavoritt_, &zqShadeBox::Resize, this, &frmBrisna::shbFavoritt_Resize);
    connect(tvw1_, &zqTreeView::mousePressed, this, &frmBrisna::tvw1_MouseDown);
    // This relies on tvw1_MouseDown having run for the same press, since it sets both
    // FavorittKnapp and FavorittForrigeValgt.
    connect(tvw1_, &zqTreeView::nodePressed, this, [this](QTreeWidgetItem* node) {
        // A right press leaves the selection where it was.
        if (FavorittKnapp == 2)
            tvw1_->setCurrentItem(tvw1_->node(FavorittForrigeValgt));
        else
            tvw1_NodeClick(node);
    });
    // A selection made by key goes through the same handler as a click, so it opens the folder
    // too.
    connect(tvw1_, &zqTreeView::nodeSelectedByKey, this, &frmBrisna::tvw1_NodeClick);
    connect(tvw1_, &zqTreeView::mouseMoved, this, &frmBrisna::tvw1_MouseMove);
    connect(tvw1_, &zqTreeView::mouseReleased, this, &frmBrisna::tvw1_MouseUp);
    connect(tvw1_, &zqTreeView::keyPressed, this, &frmBrisna::tvw1_KeyDown);
    connect(tvw1_, &zqTreeView::keyReleased, this, &frmBrisna::tvw1_KeyUp);
    connect(tvw1_, &zqTreeView::captionEditEnded, this, &frmBrisna::tvw1_AfterLabelEdit);
    connect(tvw1_, &zqTreeView::dragStarting, this, &frmBrisna::tvw1_OLEStartDrag);
    connect(tvw1_, &zqTreeView::dragMovedOver, this, &frmBrisna::tvw1_OLEDragOver);
    // When the pointer leaves the tree, the highlight goes and the timer stops, or a node could
    // open after the drag has moved elsewhere.
    connect(tvw1_, &zqTreeView::dragLeft, this, [this] {
        tvw1_->setDropHighlight(nullptr);
        tmrNodeExpand.stop();
        SistOverNode.clear();
    });
    connect(tvw1_, &zqTreeView::dropped, this, &frmBrisna::tvw1_OLEDragDrop);
}

// Ties the menu entries to their handlers, which work on the tree's selected node and so need no
// arguments.
void frmBrisna::KobleFavoritter()
{
    Koble(Meny("mnuFavTreNyFane"), [this] { mnuFavTreNyFane_Click(); });
    Koble(Meny("mnuFavTreEndre"), [this] { mnuFavTreEndre_Click(); });
    Koble(Meny("mnuFavTreSti"), [this] { mnuFavTreSti_Click(); });
    // Takes the name and path of the folder tree's current node; -1 saves the file at once.
    Koble(Meny("mnuFavTreNyFavoritt"),
          [this] { FavorittLeggTil(zqTree1_->NodeText(), zqTree1_->Path(), -1); });
    Koble(Meny("mnuFavTreNyGruppe"), [this] { mnuFavTreNyGruppe_Click(); });
    Koble(Meny("mnuFavTreSlett"), [this] { mnuFavTreSlett_Click(); });
    // The connection is on the menu and not on its entries, because FavoritterMeny fills the menu
    // anew each time it is opened. The path travels in the entry's data, and an entry without a
    // path does nothing.
    connect(PopupMeny(QStringLiteral("Fav")), &QMenu::triggered, this, [this](QAction* punkt) {
        if (!punkt->data().toString().isEmpty())
            mnuFavDrop_Click(punkt->data().toString());
    });
}

// Places the button and the two header texts again when the header changes size. The sums are done
// in twips and divided back to pixels at the point of use.
void frmBrisna::shbFavoritt_Resize()
{
    const int T = Tilstand().TwipsPerPixelX;
    const int W = shbFavoritt_->width() * T;
    const int H = shbFavoritt_->height() * T;
    // With 15 twips to the pixel and a header 300 pixels wide, W is 4500 and the button's left
    // edge 4155, which is pixel 277. The button is 21 pixels wide, so 2 pixels are left to its
    // right.
    const int knappVenstre = W - KnappFraHoyre;
    zqbFavoritt_->move(knappVenstre / T, zqbFavoritt_->y());
    const GDIplusDraw::Argb farge =
        GDIplusDraw::ColorToARGB(zqKontrollerFelles::TranslateColor(FargeTemaPalettet().TemaTextColor), 255);
    const int splitterBredde = imgSplitSpes_->width() * T;
    const int spesBredde = knapper_->picSpes()->width() * T;
    // Text 0 stands above the special folders: it starts one splitter width in and is as wide as
    // their picture area.
    shbFavoritt_->PrintText(0, float(splitterBredde / T), 0, float(spesBredde / T), float(H / T),
                            QStringLiteral("Spesialmapper"), QStringLiteral("Tahoma"), 8, 0, 1, farge);
    // The text may run from the splitter to 30 twips before the button. In a narrow header that
    // can turn negative, so it is held at 30 or more. With the button at 4155 and the splitter at
    // pixel 100, it is 4155 - 30 - 1500 = 2625 twips, or 175 pixels.
    const int favBredde = std::max(30, knappVenstre - 30 - imgSplitSpes_->x() * T);
    // Text 1 starts where the special folders and the splitter end, so it follows the splitter
    // when that is moved.
    shbFavoritt_->PrintText(1, float((spesBredde + knapper_->picSpes()->x() * T + splitterBredde) / T), 0,
                            float(favBredde / T), float(H / T), QStringLiteral("Favorittmapper"),
                            QStringLiteral("Tahoma"), 8, 0, 1, farge);
    shbFavoritt_->Refresh();
}

// Notes the state that later handlers need: the button for tvw1_NodeClick, the pressed node for
// tvw1_OLEStartDrag, and the selection as it was before this press.
void frmBrisna::tvw1_MouseDown(QMouseEvent* event, QTreeWidgetItem* node)
{
    // 2 is the right button, 1 the left, and 4 stands for any other.
    FavorittKnapp = event->button() == Qt::RightButton ? 2 : event->button() == Qt::LeftButton ? 1 : 4;
    // The key is kept and not the pointer, so a node removed in the meantime is simply not found
    // when the drag starts.
    FavorittDraNode = zqTreeView::keyOf(node);
    FavorittForrigeValgt = tvw1_->selectedKey();
}

// The context menu offers what applies to the selected node.
void frmBrisna::tvw1_MouseUp(QMouseEvent* event)
{
    try {
        const QTreeWidgetItem* valgt = tvw1_->selectedNode();
        if (valgt != nullptr) {
            const bool gruppe = ErGruppe(valgt);
            Styr(Meny("mnuFavTreEndre"), true);
            Styr(Meny("mnuFavTreSlett"), true);
            // A new favourite can be added when a group is selected, while a path can be changed
            // on a favourite but not on a group.
            Styr(Meny("mnuFavTreNyFavoritt"), gruppe);
            Styr(Meny("mnuFavTreSti"), !gruppe);
        }
        // In an empty tree the entries that need a node are switched off. The entry for a new
        // group is left alone, so the user can make the first one.
        const bool tom = tvw1_->topLevelItemCount() == 0;
        Styr(Meny("mnuFavTreNyFane"), !tom);
        if (tom)
            for (const char* navn :
                 {"mnuFavTreSlett", "mnuFavTreEndre", "mnuFavTreNyFavoritt", "mnuFavTreSti"})
                Styr(Meny(navn), false);
        // The menu is shown last, after its entries have been set for the selection.
        if (event->button() == Qt::RightButton)
            VisPopupMeny({this, PopupMeny(QStringLiteral("FavTre")), 6, 2, 0, 0});
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("tvw1_MouseUp"), feil);
    }
}

// Setting handled marks the key as taken here. Delete and F2 lead to the same methods as the menu
// entries, so the confirmation and the checks apply to the keys too.
void frmBrisna::tvw1_KeyDown(QKeyEvent* event, bool* handled)
{
    if (event->key() == Qt::Key_Delete) {
        *handled = true;
        mnuFavTreSlett_Click();
    } else if (event->key() == Qt::Key_F2) {
        *handled = true;
        mnuFavTreEndre_Click();
    }
}

void frmBrisna::tvw1_KeyUp(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Menu)
        return;
    // The menu key brings no pointer position, so the menu is placed at the tree's upper left
    // corner.
    const QPoint plass = tvw1_->mapTo(this, QPoint());
    VisPopupMeny({this, PopupMeny(QStringLiteral("FavTre")), 6, 0, plass.x(), plass.y()});
}

// Opens the quick menu, or offers an introduction when there are no favourites to show. The button
// number is passed on, since a right click makes the menu show whole paths.
void frmBrisna::zqbFavoritt_MouseUp(int Button)
{
    if (tvw1_->topLevelItemCount() > 0) {
        FavoritterMeny(this, Button);
        return;
    }
    if (platform::MsgBox(QStringLiteral("Du har ikke opprettet noen favorittmapper ennå, vil du\n"
                                        "ha en innføring i hvordan dette gjøres?"),
                         platform::vbQuestion | platform::vbOKCancel, {}, this) != platform::vbOK)
        return;
    // The help reads which control to explain from the shared state, so it is set just before the
    // call and cleared right after.
    Tilstand().HjelpObjekt = shbFavoritt_;
    mnuMusehjelpHva_Click();
    Tilstand().HjelpObjekt = nullptr;
}

// This opens the caption for editing and returns; the new name is checked and saved in
// tvw1_AfterLabelEdit.
void frmBrisna::mnuFavTreEndre_Click()
{
    if (QTreeWidgetItem* valgt = tvw1_->selectedNode())
        tvw1_->editCaption(valgt);
}

// A missing path is stored only when the user says so; No asks again.
void frmBrisna::mnuFavTreSti_Click()
{
    try {
        QTreeWidgetItem* valgt = tvw1_->selectedNode();
        if (valgt == nullptr || ErGruppe(valgt))
            return;
        QString sti;
        // Runs until a path is accepted or the user gives up. Each round starts from the path
        // stored in the node, not from the one typed last.
        for (;;) {
            int venstre = -1;
            int topp = -1;
            sti =
                VisInputBox(QStringLiteral("Endre sti til favoritt"), QStringLiteral("Endre sti"), Sti(valgt),
                            venstre, topp, {}, InputVindusfarge, InputBandfarge, InputTekstfarge, this)
                    .trimmed();
            // An empty answer leaves the favourite as it was. So does a path the file cannot hold,
            // which FavorittKanLagres has already told the user about.
            if (sti.isEmpty() || !FavorittKanLagres(valgt->text(0), sti))
                return;
            // An existing file is accepted here as well as a folder.
            if (FilEllerMappeFinnes(sti))
                break;
            const int svar = platform::MsgBox(
                QStringLiteral("Stien du har oppgitt finnes ikke, eller er for øyeblikket utilgjengelig.\n"
                               "Vil du likevel lagre denne stien? Trykk Nei for å prøve på nytt."),
                platform::vbExclamation | platform::vbYesNoCancel, {}, this);
            // Cancel leaves without a change and Yes keeps the missing path; No matches neither
            // test and goes round again.
            if (svar == platform::vbCancel)
                return;
            if (svar == platform::vbYes)
                break;
        }
        // The node is changed before the save, because FavoritterLagre reads the path from it. The
        // mark is set in between, so a path stored although missing turns grey at once.
        valgt->setData(0, StiRolle, sti);
        FavorittMerk(valgt, FilEllerMappeFinnes(sti));
        FavoritterLagre();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("mnuFavTreSti_Click"), feil);
    }
}

void frmBrisna::mnuFavTreNyGruppe_Click()
{
    try {
        QString navn;
        // Asks until the name can be used. A taken name or one with a double quote gives a
        // message; OK there asks again and Cancel ends without a group.
        for (;;) {
            int venstre = -1;
            int topp = -1;
            navn = VisInputBox(QStringLiteral("Skriv navn på den nye gruppen."),
                               QStringLiteral("Opprett ny gruppe for favorittmapper"), {}, venstre, topp, {},
                               InputVindusfarge, InputBandfarge, InputTekstfarge, this)
                       .trimmed();
            if (navn.isEmpty())
                return;
            QString melding;
            if (FavorittGruppeFinnes(navn))
                melding = QStringLiteral("Gruppen ") + navn +
                          QStringLiteral(" finnes allerede, velg et annet navn.");
            else if (navn.contains(u'"'))
                melding =
                    QStringLiteral("Et navn kan ikke inneholde anførselstegn (\"), velg et annet navn.");
            else
                break;
            if (platform::MsgBox(melding, platform::vbExclamation | platform::vbOKCancel, {}, this) !=
                platform::vbOK)
                return;
        }
        // The new group becomes the current node, so a favourite added next lands in it.
        tvw1_->setCurrentItem(FavorittGruppeNy(navn));
        FavoritterLagre();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("mnuFavTreNyGruppe_Click"), feil);
    }
}

// Reached from both the menu and the Delete key, so the question is asked here and not in the
// callers.
void frmBrisna::mnuFavTreSlett_Click()
{
    QTreeWidgetItem* valgt = tvw1_->selectedNode();
    if (valgt == nullptr)
        return;
    const QString sporsmal =
        ErGruppe(valgt)
            ? QStringLiteral("Er du sikker på at du vil slette gruppen ") + valgt->text(0) +
                  QStringLiteral(".\nNB, dette inkluderer alle favorittene som er i den.")
            : QStringLiteral("Er du sikker på at du vil slette favoritten ") + valgt->text(0) + u'.';
    // Any answer but Yes leaves the tree and the file untouched.
    if (platform::MsgBox(sporsmal, platform::vbQuestion | platform::vbYesNo, {}, this) != platform::vbYes)
        return;
    // The favourites under a group are its child nodes and go with it, so the save below drops
    // their records too.
    tvw1_->removeNode(zqTreeView::keyOf(valgt));
    FavoritterLagre();
}

// Looks up the folder of each favourite again and sets its mark, so folders that have come or gone
// since the file was read show correctly. Groups have no folder and are skipped.
void frmBrisna::FavoritterSjekk()
{
    try {
        for (QTreeWidgetItemIterator i(tvw1_); *i != nullptr; ++i)
            if (!ErGruppe(*i))
                FavorittMerk(*i, ErMappe(Sti(*i)));
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_FavoritterSjekk"), feil);
    }
}

// The pointer over a favourite shows at once whether its folder is there.
void frmBrisna::tvw1_MouseMove(QMouseEvent* event)
{
    QTreeWidgetItem* node = tvw1_->itemAt(event->position().toPoint());
    if (node == nullptr || ErGruppe(node))
        return;
    const bool finnes = ErMappe(Sti(node));
    const QColor farge = node->foreground(0).color();
    // The mark is set again just when the colour disagrees with the disk: a black node whose
    // folder is gone, or a grey one whose folder is back. Other moves change nothing.
    if (finnes ? farge != QColor(Qt::black) : farge != Knappeskygge())
        FavorittMerk(node, finnes);
}

// Goes to the folder of a clicked favourite. A right press opens the context menu and must not
// change folder, and a group has no folder to go to.
void frmBrisna::tvw1_NodeClick(QTreeWidgetItem* Node)
{
    if (FavorittKnapp == 2 || Node == nullptr || ErGruppe(Node))
        return;
    const QString sti = Sti(Node);
    // A missing folder is passed over in silence, as the grey mark already shows it.
    if (!ErMappe(sti))
        return;
    try {
        platform::Timeglass timeglass;
        // Lets waiting events through first, so the tree can draw the click before the folder is
        // read.
        platform::DoEvents();
        // Both ways out enable the tab strip again; without the line in the catch, a failed change
        // of folder would leave it locked.
        shbFane1_->setEnabled(false);
        GaTilMappe(sti);
        shbFane1_->setEnabled(true);
    } catch (const platform::VbError& feil) {
        shbFane1_->setEnabled(true);
        // Error 76 is Visual Basic's "Path not found": the folder was there at the check above but
        // gone when it was to be opened. The user gets a plain message and nothing is logged.
        if (feil.number() == 76)
            platform::MsgBox(
                QStringLiteral("Finner ikke mappen  ") + platform::DisplayName(sti) +
                    QStringLiteral("\n\nkanskje du har slettet den, endret navn på eller flyttet den."),
                platform::vbExclamation, {}, this);
        else
            FeilRegistrer(objectName(), QStringLiteral("tvw1_NodeClick"), feil);
    }
}

// Folds the groups together, except the one that is selected or holds the selected favourite.
void frmBrisna::FavorittTreKollaps()
{
    const QTreeWidgetItem* valgt = tvw1_->selectedNode();
    // For a favourite inside a group this is the group; for a top-level node it is the node
    // itself. With nothing selected it is null, which matches no node, so each group is folded.
    const QTreeWidgetItem* holder = valgt != nullptr && valgt->parent() != nullptr ? valgt->parent() : valgt;
    for (QTreeWidgetItem* node : Toppnoder(tvw1_))
        if (node != holder)
            node->setExpanded(false);
}

// Opens the node that is highlighted when the time is up. If the highlight has gone by then,
// nothing happens.
void frmBrisna::tmrNodeExpand_Timer()
{
    if (QTreeWidgetItem* node = tvw1_->dropHighlight())
        node->setExpanded(true);
}

// Moves the tree one step in the direction tvw1_OLEDragOver noted: 1 is down, anything else up.
void frmBrisna::tmrDragScroll_Timer()
{
    tvw1_->verticalScrollBar()->triggerAction(DraRullRetning == 1 ? QAbstractSlider::SliderSingleStepAdd
                                                                  : QAbstractSlider::SliderSingleStepSub);
}

} // namespace brisna
