// The favourites area of the main window: the favourites file, the tree that shows it and
// its menus, dragging favourites between groups, dropping folders and files on the tree,
// and opening favourites in tabs.
#include "brisna/main/Favorittomrade.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/frmTooltip.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modInputBox.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Favorittnoder.h"
#include "brisna/main/Hovedmenyer.h"

#include "common/FavorittPopup.h"
#include "common/Favorittfil.h"
#include "common/Favorittmeny.h"
#include "controls/UpdatesLock.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/image/ShippedPicture.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

namespace brisna {

using namespace favoritt;

namespace {

// A favourite dragged inside the tree: this program's id and the favourite's key.
const QString FavorittFormat = QStringLiteral("application/x-brisna-favoritt");

// The drop effects use the numbers of Visual Basic's OLE drag and drop. SettEffekt turns them into
// Qt's drop actions.
constexpr qint32 IngenEffekt = 0;
constexpr qint32 Kopier = 1;
constexpr qint32 Flytt = 2;
// The pointer this close to the tree's top or bottom scrolls it, in twips.
constexpr int RulleKant = 250;

// The favourite of the list whose folder is the path.
QTreeWidgetItem* MedSti(const QList<QTreeWidgetItem*>& noder, const QString& sti)
{
    // Both sides are compared by PathKey and not as raw text, so whatever PathKey treats as the
    // same path counts as the same folder. Groups are passed over because they hold no folder.
    const QString nokkel = platform::PathKey(sti);
    for (QTreeWidgetItem* node : noder)
        if (!ErGruppe(node) && platform::PathKey(Sti(node)) == nokkel)
            return node;
    return nullptr;
}

// What the program's own drags start with: a favourite dragged from another program's
// tree is not one of this tree's.
QString EgetMerke()
{
    // The bar ends the number. Without it process 47 would take "4711|012", dragged by process
    // 4711, for its own.
    return QString::number(QCoreApplication::applicationPid()) + u'|';
}

// In process 4711 the favourite with key 012 travels as "4711|012". DrattFavoritt cuts the same
// mark off again, so the two must change together.
QByteArray FavorittData(const QString& nokkel)
{
    return (EgetMerke() + nokkel).toUtf8();
}

// The key of the favourite this program drags inside its tree; empty for other data.
QString DrattFavoritt(const QMimeData* data)
{
    // A drag without this format gives empty bytes, which fail the mark test, so files from a file
    // manager come out as an empty key and take the other branch in the callers.
    const QString tekst = QString::fromUtf8(data->data(FavorittFormat));
    return tekst.startsWith(EgetMerke()) ? tekst.mid(EgetMerke().size()) : QString();
}

// Answers the drag event with one of the three effects; both the drag-over and its refusal end
// here.
void SettEffekt(QDropEvent* event, qint32 effekt)
{
    if (effekt == IngenEffekt) {
        event->ignore();
        return;
    }
    Qt::DropAction handling = effekt == Flytt ? Qt::MoveAction : Qt::CopyAction;
    // A source may not allow the wanted action. A drag that permits copying only, asked to move,
    // falls back to the action Qt proposes.
    if (!(event->possibleActions() & handling))
        handling = event->proposedAction();
    event->setDropAction(handling);
    event->accept();
}

} // namespace

// The tree and the button are children of the two boxes, so Qt deletes them with those. Only the
// widgets' own signals are connected here; the menu entries wait for KobleFavoritter.
Favorittomrade::Favorittomrade(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert, zqShadeBox* shbTreeBox,
                               zqShadeBox* shbFavoritt)
    : hoved_(hoved), menyer_(menyer), vert_(vert), shbTreeBox_(shbTreeBox), shbFavoritt_(shbFavoritt)
{
    tvw1_ = new zqTreeView(shbTreeBox_);
    tvw1_->setObjectName(QStringLiteral("tvw1"));
    // The groups are the tree's roots: each shows the sign that opens and closes it.
    tvw1_->setRootIsDecorated(true);
    zqbFavoritt_ = new zqTButton(shbFavoritt_);
    zqbFavoritt_->setObjectName(QStringLiteral("zqbFavoritt"));
    zqbFavoritt_->setGeometry(0, 2, 21, 21);
    zqbFavoritt_->setTransparentBG(true);
    zqbFavoritt_->setzqToolTipHeader(QStringLiteral("Hurtigmeny for favorittmapper"));
    zqbFavoritt_->setzqToolTip(QStringLiteral("Rask tilgang til alle dine favorittmapper gruppert etter "
                                              "favorittgruppene. #Høyreklikk for å se hele stien."));
    zqbFavoritt_->IconFromPNG(Tilstand().ResMappe + QStringLiteral("FavorittPilNed.png"), 16);
    // The three pictures are loaded once and kept under their names, which is how FavorittBilde
    // finds them.
    for (const QString& bilde : {Gruppebilde, Stedbilde, Bortebilde})
        imlDiverse16_.insert(bilde,
                             platform::ShippedPixmap(Tilstand().ResMappe + bilde + QStringLiteral(".png")));
    tvw1_->setDragEnabled(true);
    tvw1_->setAcceptDrops(true);
    tvw1_->viewport()->setAcceptDrops(true);
    tmrNodeExpand.setObjectName(QStringLiteral("tmrNodeExpand"));
    tmrNodeExpand.setInterval(1000);
    // Single shot: one wait opens one node, and tvw1_OLEDragOver starts the wait again when the
    // pointer reaches another node.
    tmrNodeExpand.setSingleShot(true);
    tmrDragScroll.setObjectName(QStringLiteral("tmrDragScroll"));
    tmrDragScroll.setInterval(200);
    tmrDragScroll.setSingleShot(true);
    connect(&tmrNodeExpand, &QTimer::timeout, this, &Favorittomrade::tmrNodeExpand_Timer);
    connect(&tmrDragScroll, &QTimer::timeout, this, &Favorittomrade::tmrDragScroll_Timer);
    connect(zqbFavoritt_, &zqTButton::MouseUp, this, [this](int Button) { zqbFavoritt_MouseUp(Button); });
    connect(shbFavoritt_, &zqShadeBox::DblClick, this, &Favorittomrade::FavorittTreKollaps);
    connect(tvw1_, &zqTreeView::mousePressed, this, &Favorittomrade::tvw1_MouseDown);
    // This relies on tvw1_MouseDown having run for the same press, since it reads the button and
    // the earlier selected key stored there.
    connect(tvw1_, &zqTreeView::nodePressed, this, [this](QTreeWidgetItem* node) {
        // A right press leaves the selection where it was.
        if (FavorittKnapp == 2)
            tvw1_->setCurrentItem(tvw1_->node(FavorittForrigeValgt));
        else
            tvw1_NodeClick(node);
    });
    connect(tvw1_, &zqTreeView::nodeSelectedByKey, this, &Favorittomrade::tvw1_NodeClick);
    connect(tvw1_, &zqTreeView::mouseMoved, this, &Favorittomrade::tvw1_MouseMove);
    connect(tvw1_, &zqTreeView::mouseReleased, this, &Favorittomrade::tvw1_MouseUp);
    connect(tvw1_, &zqTreeView::keyPressed, this, &Favorittomrade::tvw1_KeyDown);
    connect(tvw1_, &zqTreeView::keyReleased, this, &Favorittomrade::tvw1_KeyUp);
    connect(tvw1_, &zqTreeView::captionEditEnded, this, &Favorittomrade::tvw1_AfterLabelEdit);
    connect(tvw1_, &zqTreeView::dragStarting, this, &Favorittomrade::tvw1_OLEStartDrag);
    connect(tvw1_, &zqTreeView::dragMovedOver, this, &Favorittomrade::tvw1_OLEDragOver);
    // Forgetting the last node makes a drag that comes back over the same node count as a new
    // arrival, so the wait before it opens starts again.
    connect(tvw1_, &zqTreeView::dragLeft, this, [this] {
        tvw1_->setDropHighlight(nullptr);
        tmrNodeExpand.stop();
        SistOverNode.clear();
    });
    connect(tvw1_, &zqTreeView::dropped, this, &Favorittomrade::tvw1_OLEDragDrop);
}

// Looks up each menu entry by name and ties it to its handler. The menus must therefore exist in
// menyer_ before this is called.
void Favorittomrade::KobleFavoritter()
{
    menyer_.Koble(menyer_.Meny("mnuFavTreNyFane"), [this] { mnuFavTreNyFane_Click(); });
    menyer_.Koble(menyer_.Meny("mnuFavTreEndre"), [this] { mnuFavTreEndre_Click(); });
    menyer_.Koble(menyer_.Meny("mnuFavTreSti"), [this] { mnuFavTreSti_Click(); });
    menyer_.Koble(menyer_.Meny("mnuFavTreNyFavoritt"),
                  [this] { FavorittLeggTil(hoved_.Mappetre()->NodeText(), hoved_.Mappetre()->Path(), -1); });
    menyer_.Koble(menyer_.Meny("mnuFavTreNyGruppe"), [this] { mnuFavTreNyGruppe_Click(); });
    menyer_.Koble(menyer_.Meny("mnuFavTreSlett"), [this] { mnuFavTreSlett_Click(); });
    // One connection serves the whole popup, however often it is refilled: the chosen entry
    // carries its folder path as data, and an entry without a path does nothing.
    connect(menyer_.PopupMeny(QStringLiteral("Fav")), &QMenu::triggered, this, [this](QAction* punkt) {
        if (!punkt->data().toString().isEmpty())
            mnuFavDrop_Click(punkt->data().toString());
    });
}

QWidget* Favorittomrade::Eier() const
{
    return hoved_.Eier();
}

// The name goes in twice, as "#" plus the name for the key and plain for the caption; a group
// called Jobb has the key "#Jobb". Returns null when the tree gives back no node, so callers that
// use the result must allow for that.
QTreeWidgetItem* Favorittomrade::FavorittGruppeNy(const QString& sNavn)
{
    QTreeWidgetItem* gruppe = tvw1_->addRoot(QStringLiteral("#") + sNavn, sNavn, Gruppebilde);
    if (gruppe == nullptr)
        return nullptr;
    QFont skrift = gruppe->font(0);
    skrift.setBold(true);
    gruppe->setFont(0, skrift);
    gruppe->setForeground(0, QColor(Qt::black));
    FavorittBilde(gruppe, Gruppebilde);
    tvw1_->setSorted(gruppe);
    return gruppe;
}

// The key only keeps the nodes apart; the folder stays in the node's data, so no length
// of key can cut into it.
QTreeWidgetItem* Favorittomrade::FavorittNodeNy(QTreeWidgetItem* gruppe, const QString& sNavn,
                                                const QString& sSti)
{
    // The counter is padded to three digits and simply grows wider after that: 001, 002, and later
    // 1000. A number never starts with "#", so ErGruppe cannot mistake a favourite for a group.
    const QString nokkel = QStringLiteral("%1").arg(++NyFavorittTeller, 3, 10, QChar(u'0'));
    QTreeWidgetItem* node = gruppe != nullptr ? tvw1_->addChild(gruppe, nokkel, sNavn, Stedbilde)
                                              : tvw1_->addRoot(nokkel, sNavn, Stedbilde);
    // The tag repeats the parent group's name, and is empty at the top level. FavoritterLagre
    // writes the tag as the record's group, so it has to agree with the parent.
    zqTreeView::setTag(node, gruppe != nullptr ? GruppeNavn(gruppe) : QString());
    node->setData(0, StiRolle, sSti);
    // The folder is looked up on disk as the node is made, so a missing one is greyed from the
    // start.
    FavorittMerk(node, ErMappe(sSti));
    return node;
}

// The name is stored with the node and the icon is set from the loaded pictures. A name that is
// not among them gives an empty icon.
void Favorittomrade::FavorittBilde(QTreeWidgetItem* node, const QString& sBilde)
{
    tvw1_->setImage(node, sBilde);
    node->setIcon(0, QIcon(imlDiverse16_.value(sBilde)));
}

// Sets colour and picture together. tvw1_MouseMove later reads the colour back to learn which
// state the node was last marked with, so these two colours must match the ones it compares with.
void Favorittomrade::FavorittMerk(QTreeWidgetItem* node, bool bFinnes)
{
    node->setForeground(0, bFinnes ? QColor(Qt::black) : Knappeskygge());
    FavorittBilde(node, bFinnes ? Stedbilde : Bortebilde);
}

// Case is ignored, so "jobb" is taken when "Jobb" exists. Groups stand at the top level, which is
// why only the top nodes are searched.
bool Favorittomrade::FavorittGruppeFinnes(const QString& sNavn) const
{
    for (const QTreeWidgetItem* node : Toppnoder(tvw1_))
        if (ErGruppe(node) && GruppeNavn(node).compare(sNavn, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The file cannot carry a double quote, a line break or a name whose bytes are not UTF-8.
bool Favorittomrade::FavorittKanLagres(const QString& sNavn, const QString& sSti)
{
    // Both name and path must pass, as both go into the same record. The message shows the path in
    // its display form, because a raw name may hold bytes that are not valid text.
    if (platform::DataTextCanHold(sNavn) && platform::DataTextCanHold(sSti))
        return true;
    platform::MsgBox(QStringLiteral("Mappen %1 har tegn i navnet som ikke kan lagres i favorittfilen "
                                    "(anførselstegn, linjeskift eller tegn som ikke er gyldig UTF-8), "
                                    "og kan ikke bli en favoritt.")
                         .arg(platform::DisplayName(sSti)),
                     platform::vbExclamation, {}, Eier());
    return false;
}

// Empties the tree and builds it from the file, so every node pointer held from before is invalid
// afterwards. When reading fails, the tree is left empty.
void Favorittomrade::FavoritterLes()
{
    tvw1_->clearNodes();
    QList<common::FavorittPost> poster;
    try {
        poster = common::FavorittfilLes(common::Favorittfil());
    } catch (const platform::VbError& feil) {
        // Error 53 is Visual Basic's "File not found". Having no favourites file is an ordinary
        // state, so it is not logged.
        if (feil.number() != 53)
            FeilRegistrer(Eier()->objectName(), QStringLiteral("General_FavoritterLes"), feil);
        tvw1_->repaint();
        return;
    }
    // Two passes over the records: all groups come first, so a favourite finds its group's node
    // even if its record stands before the group's in the file.
    for (const common::FavorittPost& post : poster)
        if (post.type == common::FavorittGruppepost)
            FavorittGruppeNy(post.gruppe);
    tvw1_->repaint();
    for (const common::FavorittPost& post : poster)
        if (post.type == common::FavorittMappepost)
            FavorittFraFil(post);
    tvw1_->repaint();
}

// A favourite whose group has no record is left out; a second record of a favourite the
// group holds already is passed over, and the reading goes on.
void Favorittomrade::FavorittFraFil(const common::FavorittPost& post)
{
    // No group name means a top-level favourite. It is compared with the top level only, so the
    // same folder may also stand inside a group.
    if (post.gruppe.isEmpty()) {
        if (MedSti(Toppnoder(tvw1_), post.sti) == nullptr)
            FavorittNodeNy(nullptr, FinnMappenavn(post.sti), post.sti);
        return;
    }
    // The duplicate check covers this one group. The same folder can be a favourite in several
    // groups, once in each.
    QTreeWidgetItem* gruppe = tvw1_->node(QStringLiteral("#") + post.gruppe);
    if (gruppe != nullptr && MedSti(Barn(gruppe), post.sti) == nullptr)
        FavorittNodeNy(gruppe, post.navn, post.sti);
}

// Writes the whole tree, not only what changed. The walk includes collapsed branches, so closing a
// group does not drop its favourites from the file.
void Favorittomrade::FavoritterLagre()
{
    QList<common::FavorittPost> poster;
    // A group's name is taken from its key and a favourite's group from its tag, not from the
    // caption or the parent. A change to a group's name must reach all of these before saving.
    for (QTreeWidgetItemIterator i(tvw1_); *i != nullptr; ++i) {
        const QTreeWidgetItem* node = *i;
        if (ErGruppe(node))
            poster.append({common::FavorittGruppepost, GruppeNavn(node), {}, {}});
        else
            poster.append({common::FavorittMappepost, zqTreeView::tagOf(node), node->text(0), Sti(node)});
    }
    FavoritterSorterFil(poster);
}

// The file is written in its sorted order at once, so it is never left half sorted.
void Favorittomrade::FavoritterSorterFil(const QList<common::FavorittPost>& poster)
{
    try {
        QStringList utelatt;
        // The writer returns the records it had to leave out. They are gathered so that the user
        // sees them in one message, groups by name and favourites by path.
        for (const common::FavorittPost& post : common::FavorittfilSkriv(common::Favorittfil(), poster))
            utelatt.append(post.type == common::FavorittGruppepost ? post.gruppe
                                                                   : platform::DisplayName(post.sti));
        if (!utelatt.isEmpty())
            platform::MsgBox(QStringLiteral("Disse favorittene inneholder tegn som ikke kan lagres i "
                                            "favorittfilen, og ble utelatt:") +
                                 u'\n' + utelatt.join(u'\n'),
                             platform::vbExclamation, {}, Eier());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("General_FavoritterSorterFil"), feil);
    }
}

// The settings are shared by all windows that show the favourites menu. The module and procedure
// names in them are the ones used for errors, and the text is for an empty list.
common::FavorittOppsett Favorittomrade::FavorittMenyOppsett() const
{
    common::FavorittOppsett oppsett{
        common::Favorittfil(), {}, QStringLiteral("modBrisna"), true, BrisnaFeillogg()};
    oppsett.ingenFavoritter = QStringLiteral("Det er ikke opprettet noen favorittmapper ennå.");
    oppsett.prosedyre = QStringLiteral("General_FavoritterMenyLes");
    return oppsett;
}

// Fills and shows the favourites menu for the main window or for one of the windows named below.
// Its entries are read from the favourites file and not from the tree, so a change in the tree
// shows up here only once it has been saved.
void Favorittomrade::FavoritterMeny(QWidget* frm, int Button)
{
    try {
        // The main window's menu comes from menyer_; another window must own a child menu named
        // mnuFav, or nothing happens.
        QMenu* meny = frm == Eier() ? menyer_.PopupMeny(QStringLiteral("Fav"))
                                    : frm->findChild<QMenu*>(QStringLiteral("mnuFav"));
        if (meny == nullptr)
            return;
        const QList<common::Favoritt> favoritter = common::FavoritterLes(FavorittMenyOppsett(), Eier());
        common::FavorittMenyFyll(
            *meny, common::FavorittMenyPoster(favoritter, Button == 2 ? Qt::RightButton : Qt::LeftButton,
                                              Eier()->fontMetrics()));
        // With no entries there is nothing to show, and the window checks below are skipped.
        if (meny->actions().isEmpty())
            return;
        const QString navn = frm->objectName();
        const auto knapp = frm->findChild<QWidget*>(QStringLiteral("zqbKatalog(0)"));
        const auto tre = frm->findChild<QWidget*>(QStringLiteral("zqTree1"));
        if (navn == QStringLiteral("frmBrisna")) {
            // The menu opens 8 pixels in from the button's left edge and 6 pixels above the
            // header's lower edge. With the tree box at 40 and a header 24 high, that is 40 + 24 -
            // 6 = 58.
            const QPoint plass = shbTreeBox_->parentWidget()->mapTo(
                Eier(), QPoint(zqbFavoritt_->x() + 8, shbTreeBox_->y() + shbFavoritt_->height() - 6));
            menyer_.VisPopupMeny({Eier(), meny, 6, 2, plass.x(), plass.y()});
        } else if ((navn == QStringLiteral("frmKatalog") || navn == QStringLiteral("frmKopi")) && knapp &&
                   tre) {
            // In these windows the menu lines up with the button's left edge, 4 pixels above the
            // top of the folder tree. Both positions are first mapped to the window and then to
            // the screen, as QMenu::popup takes screen coordinates.
            meny->popup(
                frm->mapToGlobal(QPoint(knapp->mapTo(frm, QPoint()).x(), tre->mapTo(frm, QPoint()).y() - 4)));
        } else if (navn == QStringLiteral("frmOversikt")) {
            meny->popup(QCursor::pos());
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(QStringLiteral("modBrisna"), QStringLiteral("General_FavoritterMeny"), feil);
    }
}

// The folder is checked first, since the menu may list a favourite whose folder has gone since it
// was made.
void Favorittomrade::mnuFavDrop_Click(const QString& sSti)
{
    try {
        if (!ErMappe(sSti)) {
            platform::MsgBox(QStringLiteral("Finner ikke mappen.\n\n") + platform::DisplayName(sSti),
                             platform::vbInformation, {}, Eier());
            return;
        }
        // The tab strip is disabled while the folder is opened, and enabled again on both ways
        // out; without the line in the catch an error would leave the tabs dead.
        vert_.shbFane1()->setEnabled(false);
        hoved_.GaTilMappe(sSti);
        vert_.shbFane1()->setEnabled(true);
    } catch (const platform::VbError& feil) {
        vert_.shbFane1()->setEnabled(true);
        FeilRegistrer(Eier()->objectName(), QStringLiteral("mnuFavDrop_Click"), feil);
    }
}

// Adds a favourite to the selected group, or to the top level when the selected node is not a
// group. The callers therefore select the target first. Returns Visual Basic's truth values: -1
// when added, 0 when refused. The file is written only if bLagre is -1, which lets FavorittFlytt
// add and remove before a single save.
qint16 Favorittomrade::FavorittLeggTil(const QString& sNavn, const QString& sSti, qint16 bLagre)
{
    if (!FavorittKanLagres(sNavn, sSti))
        return 0;
    QTreeWidgetItem* valgt = tvw1_->selectedNode();
    // Only the selected node's own children are searched, so the same folder in another group does
    // not stand in the way.
    if (valgt != nullptr && valgt->childCount() > 0) {
        if (const QTreeWidgetItem* finnes = MedSti(Barn(valgt), sSti)) {
            platform::MsgBox(QStringLiteral("Favoritten finnes allerede i denne gruppen under navnet ") +
                                 finnes->text(0) + u'.',
                             platform::vbExclamation, {}, Eier());
            return 0;
        }
    }
    // Inside a group the new favourite becomes the selected node, so a caller that wants the group
    // selected has to select it again.
    if (ErGruppe(valgt))
        tvw1_->selectNode(FavorittNodeNy(valgt, sNavn, sSti));
    else
        FavorittNodeNy(nullptr, sNavn, sSti);
    if (bLagre == -1)
        FavoritterLagre();
    return -1;
}

// A renamed group takes its favourites along, and its key follows its name, so that what
// is added to it later is saved under the new name too.
void Favorittomrade::tvw1_AfterLabelEdit(const QString& sNokkel, const QString& NewString)
{
    try {
        QTreeWidgetItem* node = tvw1_->node(sNokkel);
        const QString ny = NewString.trimmed();
        if (node == nullptr || ny.isEmpty())
            return;
        // The editor is reopened through a zero timer, after the handling of the ended edit has
        // returned. The node is looked up by key at that time, since a pointer kept until then
        // could be stale.
        const auto igjen = [this, sNokkel](const QString& melding) {
            if (platform::MsgBox(melding, platform::vbExclamation | platform::vbOKCancel, {}, Eier()) ==
                platform::vbOK)
                QTimer::singleShot(0, this, [this, sNokkel] { tvw1_->editCaption(tvw1_->node(sNokkel)); });
        };
        if (FavorittGruppeFinnes(ny)) {
            igjen(QStringLiteral("Gruppen ") + ny + QStringLiteral(" finnes allerede, velg et annet navn."));
            return;
        }
        if (ny.contains(u'"')) {
            igjen(QStringLiteral("Et navn kan ikke inneholde anførselstegn (\"), velg et annet navn."));
            return;
        }
        // Renaming Jobb to Arbeid sets the tag of each child to Arbeid and the key to "#Arbeid".
        // If only the caption changed, the save below would still write Jobb, because it reads
        // keys and tags.
        if (ErGruppe(node)) {
            for (QTreeWidgetItem* favoritt : Barn(node))
                zqTreeView::setTag(favoritt, ny);
            tvw1_->setKey(node, QStringLiteral("#") + ny);
        }
        zqTreeView::setCaption(node, ny);
        FavoritterLagre();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("tvw1_AfterLabelEdit"), feil);
    }
}

// Starts a drag with the node that tvw1_MouseDown noted. A press on empty space leaves a key that
// finds no node, and no drag begins.
void Favorittomrade::tvw1_OLEStartDrag()
{
    QTreeWidgetItem* node = tvw1_->node(FavorittDraNode);
    if (node == nullptr)
        return;
    auto* data = new QMimeData;
    data->setData(FavorittFormat, FavorittData(FavorittDraNode));
    auto* dra = new QDrag(tvw1_);
    dra->setMimeData(data);
    // Blocks until the drag has ended. The result is not used: the move is carried out by
    // FavorittFlytt in the drop handler, so the source must not remove the node as well.
    dra->exec(Qt::MoveAction);
    dra->deleteLater();
    FavorittDraNode.clear();
    tvw1_->setDropHighlight(nullptr);
}

// Decides at each drag event which node is lit and which effect the pointer shows. State follows
// Visual Basic: 0 for entering, 1 for leaving, 2 for moving over. The lit node matters beyond its
// looks, as the drop handler takes it as the target.
void Favorittomrade::tvw1_OLEDragOver(QDragMoveEvent* event, int State)
{
    qint32 effekt = IngenEffekt;
    try {
        const QPoint punkt = event->position().toPoint();
        QTreeWidgetItem* over = State == 1 ? nullptr : tvw1_->itemAt(punkt);
        if (State != 1 && (event->buttons() & Qt::LeftButton)) {
            // The scroll zones are measured in twips. At 15 twips to the pixel, 250 twips is a
            // band of about 16 pixels at the top and at the bottom.
            const int y = punkt.y() * Tilstand().TwipsPerPixelY;
            if (y > 0 && y < RulleKant) {
                DraRullRetning = 0;
                tmrDragScroll.start();
            } else if (y > tvw1_->height() * Tilstand().TwipsPerPixelY - RulleKant) {
                DraRullRetning = 1;
                tmrDragScroll.start();
            }
        }
        const QString nokkel = zqTreeView::keyOf(over);
        // The wait starts only when the node under the pointer changes. Starting it at each event
        // would put it off for as long as the pointer moved within one node.
        if (nokkel != SistOverNode)
            tmrNodeExpand.start();
        SistOverNode = nokkel;
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        QTreeWidgetItem* lys = nullptr;
        if (const QString dratt = DrattFavoritt(event->mimeData()); !dratt.isEmpty()) {
            const QTreeWidgetItem* favoritt = tvw1_->node(dratt);
            // Never a group, and never onto the group the favourite is in.
            const bool mulig = favoritt != nullptr && !ErGruppe(favoritt) && over != nullptr &&
                               !(ErGruppe(over) && GruppeNavn(over) == zqTreeView::tagOf(favoritt));
            if (mulig && State == 2) {
                lys = over;
                // Only a group takes a dragged favourite. Over another favourite the node is lit,
                // but the effect stays at none.
                effekt = ErGruppe(over) && ErMappe(Sti(favoritt)) ? Flytt : IngenEffekt;
            }
        } else if (over != nullptr && State == 2) {
            const QStringList stier = DragFiles::Files(*event->mimeData());
            // A group takes exactly one path, which must be a folder. A favourite takes any number
            // of files, provided its own folder exists to receive them.
            const bool tar = ErGruppe(over) ? stier.size() == 1 && ErMappe(stier.first())
                                            : !stier.isEmpty() && ErMappe(Sti(over));
            // A group is lit even when it refuses the drop. tmrNodeExpand_Timer opens the lit
            // node, so the user can wait for the group to open and go on to a favourite inside it.
            if (ErGruppe(over) || tar)
                lys = over;
            effekt = tar ? (ctrl ? Flytt : Kopier) : IngenEffekt;
        }
        // Entering leaves the highlight alone; leaving clears it, since no node is chosen in that
        // state.
        if (State != 0)
            tvw1_->setDropHighlight(lys);
    } catch (const platform::VbError&) {
        effekt = IngenEffekt;
        tvw1_->setDropHighlight(nullptr);
    }
    // Placed after the try block, so the event gets an answer after an error too, and then it is a
    // refusal.
    SettEffekt(event, effekt);
}

void Favorittomrade::tvw1_OLEDragDrop(QDropEvent* event)
{
    try {
        // The target is the node last lit by tvw1_OLEDragOver, not the one under the drop point.
        // It must be read before the highlight is cleared further down.
        QTreeWidgetItem* mal = tvw1_->dropHighlight();
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        if (const QString dratt = DrattFavoritt(event->mimeData()); !dratt.isEmpty())
            FavorittFlytt(tvw1_->node(dratt), mal);
        else if (mal != nullptr)
            FavorittSlipp(DragFiles::Files(*event->mimeData()), mal, ctrl);
        tvw1_->setDropHighlight(nullptr);
        tmrNodeExpand.stop();
        SistOverNode.clear();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("tvw1_OLEDragDrop"), feil);
    }
}

// A favourite dragged onto another group moves there, unless its folder is gone or the
// group has that folder already.
void Favorittomrade::FavorittFlytt(QTreeWidgetItem* dratt, QTreeWidgetItem* mal)
{
    if (dratt == nullptr || mal == nullptr || ErGruppe(dratt) || !ErMappe(Sti(dratt)))
        return;
    // The key is kept instead of the pointer, so that the group can be looked up again after nodes
    // have been added and removed.
    const QString nokkel = zqTreeView::keyOf(mal);
    tvw1_->selectNode(mal);
    // A move is an add followed by a removal. Dragging 004 from one group to another makes a new
    // node, say 012, and then removes 004. If the add is refused as a duplicate, 004 stays where
    // it was and nothing is written.
    if (FavorittLeggTil(dratt->text(0), Sti(dratt), 0) == -1) {
        tvw1_->removeNode(zqTreeView::keyOf(dratt));
        FavoritterLagre();
    }
    // Adding selected the new favourite; this puts the selection back on the group.
    tvw1_->selectNode(tvw1_->node(nokkel));
}

// One folder dropped on a group becomes its favourite; files dropped on a favourite are
// copied (Ctrl: moved) into its folder.
void Favorittomrade::FavorittSlipp(const QStringList& stier, QTreeWidgetItem* mal, bool bFlytt)
{
    if (stier.isEmpty())
        return;
    if (ErGruppe(mal)) {
        if (stier.size() != 1 || !ErMappe(stier.first()))
            return;
        tvw1_->selectNode(mal);
        // When Fokuskontroll is 1 and the folder tree has a pressed node, that node's text and key
        // give the name and path. Otherwise both come from the dropped path, with the folder's own
        // name as caption.
        const zqTreeNode treNode = hoved_.Mappetre()->GetMouseDownNode();
        if (Tilstand().Fokuskontroll == 1 && !treNode.isNull())
            FavorittLeggTil(treNode.Text, treNode.Key, -1);
        else
            FavorittLeggTil(FinnMappenavn(stier.first()), stier.first(), -1);
        tvw1_->scrollToItem(tvw1_->selectedNode());
        tvw1_->setFocus();
        return;
    }
    frmTooltip::Lukk();
    QString filer;
    // Each path ends with a null character, the last one included, because a file name on disk may
    // contain spaces, commas or line breaks but never a null.
    for (const QString& sti : stier)
        filer += sti + QChar(0);
    hoved_.Husholdning(false);
    zqFileList* liste = hoved_.AktivListe();
    // The list's automatic updating is off during the copy and then returns to its earlier value,
    // so a list that had it off does not get it switched on.
    const bool auto_ = liste->AutoUpdate();
    liste->setAutoUpdate(false);
    CopyFiles(Eier(), filer, Sti(mal), bFlytt);
    liste->setAutoUpdate(auto_);
    hoved_.Husholdning(true);
    tvw1_->selectNode(mal);
}

// Opens the selected favourite in a new tab, or each favourite of a selected group. The tab of a
// single favourite is activated; those of a group open in the background. Folders that are missing
// are passed over without a message.
void Favorittomrade::mnuFavTreNyFane_Click()
{
    BrisnaTilstand& t = Tilstand();
    QTreeWidgetItem* valgt = tvw1_->selectedNode();
    if (valgt == nullptr)
        return;
    try {
        platform::Timeglass timeglass;
        if (valgt->childCount() > 0) {
            // The paths are copied out first, so the loop does not depend on the tree's nodes
            // while tabs are being opened.
            QStringList stier;
            for (const QTreeWidgetItem* favoritt : Barn(valgt))
                stier.append(Sti(favoritt));
            // Cleared before the loop, or an earlier cancel would stop it after the first tab. It
            // is tested after each one, so tabs opened before a cancel remain.
            t.Avbryt = false;
            vert_.pgrFane()->setMaxValue(qint32(stier.size()));
            vert_.pgrFane()->show();
            for (qsizetype i = 0; i < stier.size(); ++i) {
                if (ErMappe(stier[i]))
                    hoved_.FaneNy(0, stier[i], false, false);
                // The bar counts missing folders too: with four favourites and one folder gone,
                // three tabs open and the bar still reaches 4.
                vert_.pgrFane()->setValue(qint32(i + 1));
                if (t.Avbryt)
                    break;
            }
        } else if (!ErGruppe(valgt) && ErMappe(Sti(valgt))) {
            hoved_.FaneNy(0, Sti(valgt), true, false);
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("mnuFavTreNyFane_Click"), feil);
    }
    // Outside the try block, so the progress bar goes away after an error as well.
    vert_.pgrFane()->hide();
}

// Notes the button as 1 for left, 2 for right and 4 for others, the node that a drag would take,
// and the selected key before the press. The click and drag handlers work from these three.
void Favorittomrade::tvw1_MouseDown(QMouseEvent* event, QTreeWidgetItem* node)
{
    FavorittKnapp = event->button() == Qt::RightButton ? 2 : event->button() == Qt::LeftButton ? 1 : 4;
    FavorittDraNode = zqTreeView::keyOf(node);
    FavorittForrigeValgt = tvw1_->selectedKey();
}

// The context menu offers what applies to the selected node.
void Favorittomrade::tvw1_MouseUp(QMouseEvent* event)
{
    try {
        const QTreeWidgetItem* valgt = tvw1_->selectedNode();
        if (valgt != nullptr) {
            // A folder can be added only to a group, and only a favourite has a path to edit, so
            // these two entries switch opposite ways.
            const bool gruppe = ErGruppe(valgt);
            Styr(menyer_.Meny("mnuFavTreEndre"), true);
            Styr(menyer_.Meny("mnuFavTreSlett"), true);
            Styr(menyer_.Meny("mnuFavTreNyFavoritt"), gruppe);
            Styr(menyer_.Meny("mnuFavTreSti"), !gruppe);
        }
        // An empty tree overrides the settings above and turns off everything that needs a node.
        // Creating a group is not among these, as that is how an empty tree gets its first node.
        const bool tom = tvw1_->topLevelItemCount() == 0;
        Styr(menyer_.Meny("mnuFavTreNyFane"), !tom);
        if (tom)
            for (const char* navn :
                 {"mnuFavTreSlett", "mnuFavTreEndre", "mnuFavTreNyFavoritt", "mnuFavTreSti"})
                Styr(menyer_.Meny(navn), false);
        // Shown last, once the entries have their state for the current selection.
        if (event->button() == Qt::RightButton)
            menyer_.VisPopupMeny({Eier(), menyer_.PopupMeny(QStringLiteral("FavTre")), 6, 2, 0, 0});
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("tvw1_MouseUp"), feil);
    }
}

// Delete and F2 run the same handlers as the menu entries, so the question before deleting and the
// checks after renaming apply to the keys as well.
void Favorittomrade::tvw1_KeyDown(QKeyEvent* event, bool* handled)
{
    if (event->key() == Qt::Key_Delete) {
        *handled = true;
        mnuFavTreSlett_Click();
    } else if (event->key() == Qt::Key_F2) {
        *handled = true;
        mnuFavTreEndre_Click();
    }
}

void Favorittomrade::tvw1_KeyUp(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Menu)
        return;
    // The menu key gives no pointer position, so the menu opens at the tree's top left corner,
    // mapped to the main window.
    const QPoint plass = tvw1_->mapTo(Eier(), QPoint());
    menyer_.VisPopupMeny({Eier(), menyer_.PopupMeny(QStringLiteral("FavTre")), 6, 0, plass.x(), plass.y()});
}

// An empty tree gives no menu but an offer of an introduction, and the help then starts at the
// favourites header.
void Favorittomrade::zqbFavoritt_MouseUp(int Button)
{
    if (tvw1_->topLevelItemCount() > 0) {
        FavoritterMeny(Eier(), Button);
        return;
    }
    if (platform::MsgBox(QStringLiteral("Du har ikke opprettet noen favorittmapper ennå, vil du\n"
                                        "ha en innføring i hvordan dette gjøres?"),
                         platform::vbQuestion | platform::vbOKCancel, {}, Eier()) != platform::vbOK)
        return;
    vert_.mnuMusehjelpHva_Click(shbFavoritt_);
}

// Only opens the editor. The new name is checked and saved in tvw1_AfterLabelEdit when the edit
// ends.
void Favorittomrade::mnuFavTreEndre_Click()
{
    if (QTreeWidgetItem* valgt = tvw1_->selectedNode())
        tvw1_->editCaption(valgt);
}

// A missing path is stored only when the user says so; No asks again.
void Favorittomrade::mnuFavTreSti_Click()
{
    try {
        QTreeWidgetItem* valgt = tvw1_->selectedNode();
        if (valgt == nullptr || ErGruppe(valgt))
            return;
        QString sti;
        for (;;) {
            int venstre = -1;
            int topp = -1;
            sti =
                VisInputBox(QStringLiteral("Endre sti til favoritt"), QStringLiteral("Endre sti"), Sti(valgt),
                            venstre, topp, {}, InputVindusfarge, InputBandfarge, InputTekstfarge, Eier())
                    .trimmed();
            // An empty answer, or one of blanks only, ends the edit with the old path kept. So
            // does a path the file cannot hold, after FavorittKanLagres has told the user.
            if (sti.isEmpty() || !FavorittKanLagres(valgt->text(0), sti))
                return;
            if (FilEllerMappeFinnes(sti))
                break;
            const int svar = platform::MsgBox(
                QStringLiteral("Stien du har oppgitt finnes ikke, eller er for øyeblikket utilgjengelig.\n"
                               "Vil du likevel lagre denne stien? Trykk Nei for å prøve på nytt."),
                platform::vbExclamation | platform::vbYesNoCancel, {}, Eier());
            if (svar == platform::vbCancel)
                return;
            if (svar == platform::vbYes)
                break;
        }
        valgt->setData(0, StiRolle, sti);
        // A path stored with Yes although it does not exist is greyed at once. The node is marked
        // before the save, but the mark itself is not part of the file.
        FavorittMerk(valgt, FilEllerMappeFinnes(sti));
        FavoritterLagre();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("mnuFavTreSti_Click"), feil);
    }
}

void Favorittomrade::mnuFavTreNyGruppe_Click()
{
    try {
        QString navn;
        // Asks until the name is free and has no double quote. The loop is left by the break with
        // a good name, or by a return when the answer is empty or the message is cancelled.
        // Trimming comes first, so " Jobb " collides with "Jobb".
        for (;;) {
            int venstre = -1;
            int topp = -1;
            navn = VisInputBox(QStringLiteral("Skriv navn på den nye gruppen."),
                               QStringLiteral("Opprett ny gruppe for favorittmapper"), {}, venstre, topp, {},
                               InputVindusfarge, InputBandfarge, InputTekstfarge, Eier())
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
            if (platform::MsgBox(melding, platform::vbExclamation | platform::vbOKCancel, {}, Eier()) !=
                platform::vbOK)
                return;
        }
        tvw1_->setCurrentItem(FavorittGruppeNy(navn));
        FavoritterLagre();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("mnuFavTreNyGruppe_Click"), feil);
    }
}

// Deletes the selected node after a question. For a group the question warns that its favourites
// go too. Only entries in the list are removed; the folders on disk are not touched.
void Favorittomrade::mnuFavTreSlett_Click()
{
    QTreeWidgetItem* valgt = tvw1_->selectedNode();
    if (valgt == nullptr)
        return;
    const QString sporsmal =
        ErGruppe(valgt)
            ? QStringLiteral("Er du sikker på at du vil slette gruppen ") + valgt->text(0) +
                  QStringLiteral(".\nNB, dette inkluderer alle favorittene som er i den.")
            : QStringLiteral("Er du sikker på at du vil slette favoritten ") + valgt->text(0) + u'.';
    if (platform::MsgBox(sporsmal, platform::vbQuestion | platform::vbYesNo, {}, Eier()) != platform::vbYes)
        return;
    tvw1_->removeNode(zqTreeView::keyOf(valgt));
    FavoritterLagre();
}

// Looks up each favourite's folder again and marks it, whatever it showed before. Nothing is
// saved, because the mark is worked out anew each time the file is read.
void Favorittomrade::FavoritterSjekk()
{
    try {
        for (QTreeWidgetItemIterator i(tvw1_); *i != nullptr; ++i)
            if (!ErGruppe(*i))
                FavorittMerk(*i, ErMappe(Sti(*i)));
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("General_FavoritterSjekk"), feil);
    }
}

// The pointer over a favourite shows at once whether its folder is there.
void Favorittomrade::tvw1_MouseMove(QMouseEvent* event)
{
    QTreeWidgetItem* node = tvw1_->itemAt(event->position().toPoint());
    if (node == nullptr || ErGruppe(node))
        return;
    const bool finnes = ErMappe(Sti(node));
    // The node's colour tells which state it was last marked with. It is marked again only when
    // that differs from the disk, so moving the pointer over an unchanged favourite does not set
    // its picture over and over.
    const QColor farge = node->foreground(0).color();
    if (finnes ? farge != QColor(Qt::black) : farge != Knappeskygge())
        FavorittMerk(node, finnes);
}

// Opens the favourite's folder. A right press, a group or a missing folder ends it without a
// message; tvw1_MouseMove is what shows the user that the folder is gone.
void Favorittomrade::tvw1_NodeClick(QTreeWidgetItem* Node)
{
    if (FavorittKnapp == 2 || Node == nullptr || ErGruppe(Node))
        return;
    // The path is copied before DoEvents. Events handled there could rebuild the tree and delete
    // the node, so Node must not be used after that point.
    const QString sti = Sti(Node);
    if (!ErMappe(sti))
        return;
    try {
        platform::Timeglass timeglass;
        platform::DoEvents();
        vert_.shbFane1()->setEnabled(false);
        hoved_.GaTilMappe(sti);
        vert_.shbFane1()->setEnabled(true);
    } catch (const platform::VbError& feil) {
        vert_.shbFane1()->setEnabled(true);
        // Error 76 is Visual Basic's "Path not found". It can still come after the check above if
        // the folder disappears in between, and the user gets a plain message instead of a logged
        // error.
        if (feil.number() == 76)
            platform::MsgBox(
                QStringLiteral("Finner ikke mappen  ") + platform::DisplayName(sti) +
                    QStringLiteral("\n\nkanskje du har slettet den, endret navn på eller flyttet den."),
                platform::vbExclamation, {}, Eier());
        else
            FeilRegistrer(Eier()->objectName(), QStringLiteral("tvw1_NodeClick"), feil);
    }
}

// Closes all groups but the one that is selected or holds the selected favourite, so the selection
// stays in view.
void Favorittomrade::FavorittTreKollaps()
{
    const QTreeWidgetItem* valgt = tvw1_->selectedNode();
    // A favourite in a group gives its group; a top-level node stands for itself. With nothing
    // selected this is null, which matches no node, and all groups close.
    const QTreeWidgetItem* holder = valgt != nullptr && valgt->parent() != nullptr ? valgt->parent() : valgt;
    for (QTreeWidgetItem* node : Toppnoder(tvw1_))
        if (node != holder)
            node->setExpanded(false);
}

void Favorittomrade::tmrNodeExpand_Timer()
{
    // The lit node may have changed or gone during the wait, so it is read now and not remembered
    // from when the timer started.
    if (QTreeWidgetItem* node = tvw1_->dropHighlight())
        node->setExpanded(true);
}

void Favorittomrade::tmrDragScroll_Timer()
{
    // Direction 1 scrolls one step down, 0 one step up. The timer fires once, so further steps
    // need new drag events inside the edge zone.
    tvw1_->verticalScrollBar()->triggerAction(DraRullRetning == 1 ? QAbstractSlider::SliderSingleStepAdd
                                                                  : QAbstractSlider::SliderSingleStepSub);
}

// Reads the favourites again, their open branches and current node kept where they stood.
void Favorittomrade::FavoritterLesIgjen()
{
    const UpdatesLock pause(tvw1_);
    // Positions are noted instead of pointers, because FavoritterLes deletes the nodes. This list
    // must not be followed after that call.
    const QList<QTreeWidgetItem*> for_ = favoritt::Noder(tvw1_);
    // indexOf gives -1 when there is no current node; that becomes 0, the first node.
    const qsizetype valgt = std::max<qsizetype>(0, for_.indexOf(tvw1_->currentItem()));
    QList<qsizetype> apne;
    for (qsizetype i = 0; i < for_.size(); ++i)
        if (for_[i]->isExpanded())
            apne << i;
    FavoritterLes();
    const QList<QTreeWidgetItem*> etter = favoritt::Noder(tvw1_);
    // A position past the end is dropped when the file has become shorter. Positions are not
    // names: if a node was added above an open group, the branch now at the old position is
    // opened.
    for (const qsizetype i : std::as_const(apne))
        if (i < etter.size())
            etter[i]->setExpanded(true);
    if (!etter.isEmpty()) {
        // If the current node was number 5 and only four nodes are left, the first one becomes
        // current instead.
        QTreeWidgetItem* node = etter.value(valgt, etter.first());
        tvw1_->setCurrentItem(node);
        tvw1_->scrollToItem(node);
    }
}

} // namespace brisna
