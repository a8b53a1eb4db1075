// The favourites: named groups of favourite folders, kept in the favourites file and shown
// in the favourites tree. Reading and writing the file, the favourites menu of the main
// window and of the windows that borrow it, adding and renaming favourites, dragging them
// between groups, dropping folders and files on the tree, and opening favourites in tabs.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Favorittnoder.h"

#include "common/FavorittPopup.h"
#include "common/Favorittfil.h"
#include "common/Favorittmeny.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QTreeWidgetItemIterator>

namespace brisna {

using namespace favoritt;

namespace {

// A favourite dragged inside the tree: this program's id and the favourite's key.
const QString FavorittFormat = QStringLiteral("application/x-brisna-favoritt");

// The three effects tvw1_OLEDragOver can settle on; SettEffekt turns them into Qt drop actions,
// and zero means the drop is refused.
constexpr qint32 IngenEffekt = 0;
constexpr qint32 Kopier = 1;
constexpr qint32 Flytt = 2;
// The pointer this close to the tree's top or bottom scrolls it, in twips.
constexpr int RulleKant = 250;

// The favourite of the list whose folder is the path.
QTreeWidgetItem* MedSti(const QList<QTreeWidgetItem*>& noder, const QString& sti)
{
    // Both sides are compared through PathKey, so two spellings that give the same key count as
    // one folder. Groups carry no folder and are skipped.
    const QString nokkel = platform::PathKey(sti);
    for (QTreeWidgetItem* node : noder)
        if (!ErGruppe(node) && platform::PathKey(Sti(node)) == nokkel)
            return node;
    // Null means the folder is not in the list, which the callers take as leave to add it.
    return nullptr;
}

// What the program's own drags start with: a favourite dragged from another program's
// tree is not one of this tree's.
QString EgetMerke()
{
    // With process id 4711 the mark is "4711|", and the favourite with key 007 travels as
    // "4711|007".
    return QString::number(QCoreApplication::applicationPid()) + u'|';
}

// The payload is UTF-8 because DrattFavoritt decodes it as UTF-8; the two must change together.
QByteArray FavorittData(const QString& nokkel)
{
    return (EgetMerke() + nokkel).toUtf8();
}

// The key of the favourite this program drags inside its tree; empty for other data.
QString DrattFavoritt(const QMimeData* data)
{
    // A drag without this format yields empty bytes, which cannot start with the mark, so files
    // from elsewhere and favourites from another process both give an empty key. "4711|007" gives
    // back "007" in process 4711.
    const QString tekst = QString::fromUtf8(data->data(FavorittFormat));
    return tekst.startsWith(EgetMerke()) ? tekst.mid(EgetMerke().size()) : QString();
}

// Gives the drag source its answer.
void SettEffekt(QDropEvent* event, qint32 effekt)
{
    // An ignored event tells Qt that this spot takes no drop, so a release here does not reach the
    // drop handler.
    if (effekt == IngenEffekt) {
        event->ignore();
        return;
    }
    // Anything but Flytt that gets this far is a copy.
    Qt::DropAction handling = effekt == Flytt ? Qt::MoveAction : Qt::CopyAction;
    // A source may not offer the wanted action; one that offers copying alone cannot be answered
    // with a move, so the action it proposes is used instead.
    if (!(event->possibleActions() & handling))
        handling = event->proposedAction();
    // The action is set before a plain accept(). acceptProposedAction() would put the proposed
    // action back and lose the choice made above.
    event->setDropAction(handling);
    event->accept();
}

} // namespace

// The key is "#" plus the name, and FavorittFraFil finds the group by building the same key.
// Favourites have keys of digits, so the two kinds cannot collide. The result is null when the
// tree adds no node.
QTreeWidgetItem* frmBrisna::FavorittGruppeNy(const QString& sNavn)
{
    QTreeWidgetItem* gruppe = tvw1_->addRoot(QStringLiteral("#") + sNavn, sNavn, Gruppebilde);
    if (gruppe == nullptr)
        return nullptr;
    // font() returns a copy, so the bold version has to be set back on the node.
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
QTreeWidgetItem* frmBrisna::FavorittNodeNy(QTreeWidgetItem* gruppe, const QString& sNavn, const QString& sSti)
{
    // The counter is padded to three digits but not cut: the seventh favourite gets "007" and the
    // thousandth "1000". It goes up before use, so two nodes made one after the other differ even
    // with the same name and folder.
    const QString nokkel = QStringLiteral("%1").arg(++NyFavorittTeller, 3, 10, QChar(u'0'));
    QTreeWidgetItem* node = gruppe != nullptr ? tvw1_->addChild(gruppe, nokkel, sNavn, Stedbilde)
                                              : tvw1_->addRoot(nokkel, sNavn, Stedbilde);
    // The tag holds the name of the group. FavoritterLagre writes it to the file and
    // tvw1_OLEDragOver compares it with the target, so it must follow the group's name. An empty
    // tag marks a favourite that stands outside the groups.
    zqTreeView::setTag(node, gruppe != nullptr ? GruppeNavn(gruppe) : QString());
    node->setData(0, StiRolle, sSti);
    // The folder is looked up as soon as the node is made, so a favourite whose folder is gone is
    // greyed from the start.
    FavorittMerk(node, ErMappe(sSti));
    return node;
}

// The name is stored in the tree and the icon is fetched from imlDiverse16_, which LagFavorittre
// fills. A name that is not in there gives an empty icon, so LagFavorittre has to run before nodes
// are made.
void frmBrisna::FavorittBilde(QTreeWidgetItem* node, const QString& sBilde)
{
    tvw1_->setImage(node, sBilde);
    node->setIcon(0, QIcon(imlDiverse16_.value(sBilde)));
}

// Sets colour and picture together. tvw1_MouseMove reads the colour back to see whether the mark
// still holds, so the two colours used here and there must stay the same.
void frmBrisna::FavorittMerk(QTreeWidgetItem* node, bool bFinnes)
{
    node->setForeground(0, bFinnes ? QColor(Qt::black) : Knappeskygge());
    FavorittBilde(node, bFinnes ? Stedbilde : Bortebilde);
}

// Case does not count, so "Jobb" and "jobb" are the same group. Favourites at the top level are
// passed over, even when they bear the name.
bool frmBrisna::FavorittGruppeFinnes(const QString& sNavn) const
{
    for (const QTreeWidgetItem* node : Toppnoder(tvw1_))
        if (ErGruppe(node) && GruppeNavn(node).compare(sNavn, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The file cannot carry a double quote, a line break or a name whose bytes are not UTF-8.
bool frmBrisna::FavorittKanLagres(const QString& sNavn, const QString& sSti)
{
    // Name and path must both pass, since both go into the same record.
    if (platform::DataTextCanHold(sNavn) && platform::DataTextCanHold(sSti))
        return true;
    // The user is told here, so a caller that gets false can simply stop without a message of its
    // own. FavorittLeggTil and mnuFavTreSti_Click ask before they change the tree.
    platform::MsgBox(QStringLiteral("Mappen %1 har tegn i navnet som ikke kan lagres i favorittfilen "
                                    "(anførselstegn, linjeskift eller tegn som ikke er gyldig UTF-8), "
                                    "og kan ikke bli en favoritt.")
                         .arg(platform::DisplayName(sSti)),
                     platform::vbExclamation, {}, this);
    return false;
}

// Rebuilds the tree from the file in two passes, groups first and favourites after, so a favourite
// finds its group even when the group's record stands later in the file.
void frmBrisna::FavoritterLes()
{
    // The tree is emptied before the file is read, so a failed read leaves it empty rather than
    // showing old nodes.
    tvw1_->clearNodes();
    QList<common::FavorittPost> poster;
    try {
        poster = common::FavorittfilLes(common::Favorittfil());
    } catch (const platform::VbError& feil) {
        // Error 53 is Visual Basic's "File not found". No file simply means no saved favourites,
        // so that is not logged; other errors are.
        if (feil.number() != 53)
            FeilRegistrer(objectName(), QStringLiteral("General_FavoritterLes"), feil);
        tvw1_->repaint();
        return;
    }
    for (const common::FavorittPost& post : poster)
        if (post.type == common::FavorittGruppepost)
            FavorittGruppeNy(post.gruppe);
    // Shows the groups before the second pass, which looks up a folder on disk for each favourite
    // it adds and may take time.
    tvw1_->repaint();
    for (const common::FavorittPost& post : poster)
        if (post.type == common::FavorittMappepost)
            FavorittFraFil(post);
    tvw1_->repaint();
}

// A favourite whose group has no record is left out; a second record of a favourite the
// group holds already is passed over, and the reading goes on.
void frmBrisna::FavorittFraFil(const common::FavorittPost& post)
{
    // A record without a group becomes a top-level node. Its caption is taken from the path and
    // not from the record's name.
    if (post.gruppe.isEmpty()) {
        if (MedSti(Toppnoder(tvw1_), post.sti) == nullptr)
            FavorittNodeNy(nullptr, FinnMappenavn(post.sti), post.sti);
        return;
    }
    // Null when the file has no record for the group; the favourite is then dropped from the tree,
    // and from the file at the next save.
    QTreeWidgetItem* gruppe = tvw1_->node(QStringLiteral("#") + post.gruppe);
    if (gruppe != nullptr && MedSti(Barn(gruppe), post.sti) == nullptr)
        FavorittNodeNy(gruppe, post.navn, post.sti);
}

// Writes the whole tree anew, so whoever changes the tree first and then calls this needs no other
// bookkeeping.
void frmBrisna::FavoritterLagre()
{
    QList<common::FavorittPost> poster;
    // The iterator visits a group before its children and also goes into collapsed groups.
    for (QTreeWidgetItemIterator i(tvw1_); *i != nullptr; ++i) {
        const QTreeWidgetItem* node = *i;
        // The group of a favourite is read from its tag, not from its parent node. A group "Jobb"
        // with one favourite gives two records: the group "Jobb", and a folder record with "Jobb",
        // the caption and the path.
        if (ErGruppe(node))
            poster.append({common::FavorittGruppepost, GruppeNavn(node), {}, {}});
        else
            poster.append({common::FavorittMappepost, zqTreeView::tagOf(node), node->text(0), Sti(node)});
    }
    FavoritterSorterFil(poster);
}

// The file is written in its sorted order at once, so it is never left half sorted.
void frmBrisna::FavoritterSorterFil(const QList<common::FavorittPost>& poster)
{
    try {
        QStringList utelatt;
        // FavorittfilSkriv returns the records it left out. They are gathered for one message,
        // groups by name and favourites by path.
        for (const common::FavorittPost& post : common::FavorittfilSkriv(common::Favorittfil(), poster))
            utelatt.append(post.type == common::FavorittGruppepost ? post.gruppe
                                                                   : platform::DisplayName(post.sti));
        if (!utelatt.isEmpty())
            platform::MsgBox(QStringLiteral("Disse favorittene inneholder tegn som ikke kan lagres i "
                                            "favorittfilen, og ble utelatt:") +
                                 u'\n' + utelatt.join(u'\n'),
                             platform::vbExclamation, {}, this);
    } catch (const platform::VbError& feil) {
        // The error ends here, so a caller goes on with the tree as it stands.
        FeilRegistrer(objectName(), QStringLiteral("General_FavoritterSorterFil"), feil);
    }
}

// The settings name the same favourites file that FavoritterLes reads and FavoritterSorterFil
// writes, so a change must be saved before the menu can show it.
common::FavorittOppsett frmBrisna::FavorittMenyOppsett() const
{
    common::FavorittOppsett oppsett{
        common::Favorittfil(), {}, QStringLiteral("modBrisna"), true, BrisnaFeillogg()};
    oppsett.ingenFavoritter = QStringLiteral("Det er ikke opprettet noen favorittmapper ennå.");
    oppsett.prosedyre = QStringLiteral("General_FavoritterMenyLes");
    return oppsett;
}

// Fills the favourites menu of the window anew at each call, then shows it at a place that depends
// on the window's object name.
void frmBrisna::FavoritterMeny(QWidget* frm, int Button)
{
    try {
        // This window has its own popup menu; another window must have a child menu called mnuFav,
        // or nothing happens.
        QMenu* meny =
            frm == this ? PopupMeny(QStringLiteral("Fav")) : frm->findChild<QMenu*>(QStringLiteral("mnuFav"));
        if (meny == nullptr)
            return;
        const QList<common::Favoritt> favoritter = common::FavoritterLes(FavorittMenyOppsett(), this);
        // Button 2 stands for the right button; any other value is treated as the left one.
        common::FavorittMenyFyll(
            *meny, common::FavorittMenyPoster(favoritter, Button == 2 ? Qt::RightButton : Qt::LeftButton,
                                              fontMetrics()));
        if (meny->actions().isEmpty())
            return;
        const QString navn = frm->objectName();
        // These are looked up by object name and may be missing, so the branch that uses them
        // checks both before it maps their positions.
        const auto knapp = frm->findChild<QWidget*>(QStringLiteral("zqbKatalog(0)"));
        const auto tre = frm->findChild<QWidget*>(QStringLiteral("zqTree1"));
        if (navn == QStringLiteral("frmBrisna")) {
            // The position is worked out in flate_'s coordinates and then mapped to the window: 8
            // pixels right of the button's left edge and 6 pixels above the header's lower edge.
            const QPoint plass = flate_->mapTo(
                this, QPoint(zqbFavoritt_->x() + 8, shbTreeBox_->y() + shbFavoritt_->height() - 6));
            VisPopupMeny({this, meny, 6, 2, plass.x(), plass.y()});
        } else if ((navn == QStringLiteral("frmKatalog") || navn == QStringLiteral("frmKopi")) && knapp &&
                   tre) {
            // Left edge from the button, top from the tree less 4 pixels, so the menu overlaps the
            // tree's border a little.
            meny->popup(
                frm->mapToGlobal(QPoint(knapp->mapTo(frm, QPoint()).x(), tre->mapTo(frm, QPoint()).y() - 4)));
        } else if (navn == QStringLiteral("frmOversikt")) {
            meny->popup(QCursor::pos());
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(QStringLiteral("modBrisna"), QStringLiteral("General_FavoritterMeny"), feil);
    }
}

// Goes to the folder of the chosen menu entry. The folder is checked first, because it may have
// disappeared since the favourite was saved.
void frmBrisna::mnuFavDrop_Click(const QString& sSti)
{
    try {
        if (!ErMappe(sSti)) {
            platform::MsgBox(QStringLiteral("Finner ikke mappen.\n\n") + platform::DisplayName(sSti),
                             platform::vbInformation, {}, this);
            return;
        }
        // The tab strip is disabled while the folder changes. The catch below enables it again
        // too, or an error would leave it locked.
        shbFane1_->setEnabled(false);
        GaTilMappe(sSti);
        shbFane1_->setEnabled(true);
    } catch (const platform::VbError& feil) {
        shbFane1_->setEnabled(true);
        FeilRegistrer(objectName(), QStringLiteral("mnuFavDrop_Click"), feil);
    }
}

// Adds the folder to the selected group, or at the top level when no group is selected, so a
// caller with a certain group in mind must select it first. Returns -1 when added and 0 when
// refused. With bLagre -1 the file is saved at once; FavorittFlytt passes 0 and saves later.
qint16 frmBrisna::FavorittLeggTil(const QString& sNavn, const QString& sSti, qint16 bLagre)
{
    if (!FavorittKanLagres(sNavn, sSti))
        return 0;
    QTreeWidgetItem* valgt = tvw1_->selectedNode();
    // A selected node with children is a group that already holds favourites. The same folder may
    // stand in several groups, but not twice in this one.
    if (valgt != nullptr && valgt->childCount() > 0) {
        if (const QTreeWidgetItem* finnes = MedSti(Barn(valgt), sSti)) {
            platform::MsgBox(QStringLiteral("Favoritten finnes allerede i denne gruppen under navnet ") +
                                 finnes->text(0) + u'.',
                             platform::vbExclamation, {}, this);
            return 0;
        }
    }
    // The new favourite becomes the selected node, which FavorittSlipp relies on when it scrolls
    // to it.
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
void frmBrisna::tvw1_AfterLabelEdit(const QString& sNokkel, const QString& NewString)
{
    try {
        QTreeWidgetItem* node = tvw1_->node(sNokkel);
        // A name of blanks alone counts as empty, and the old caption stays.
        const QString ny = NewString.trimmed();
        if (node == nullptr || ny.isEmpty())
            return;
        // Shows the message and, on OK, opens the caption for editing again. The zero timer lets
        // the edit that has just ended finish first. The lambda keeps a copy of the key and looks
        // the node up when it runs, since the reference and the pointer may not last that long.
        const auto igjen = [this, sNokkel](const QString& melding) {
            if (platform::MsgBox(melding, platform::vbExclamation | platform::vbOKCancel, {}, this) ==
                platform::vbOK)
                QTimer::singleShot(0, this, [this, sNokkel] { tvw1_->editCaption(tvw1_->node(sNokkel)); });
        };
        if (FavorittGruppeFinnes(ny)) {
            igjen(QStringLiteral("Gruppen ") + ny + QStringLiteral(" finnes allerede, velg et annet navn."));
            return;
        }
        // The favourites file cannot hold a double quote, so such a name is stopped before it
        // reaches the tree.
        if (ny.contains(u'"')) {
            igjen(QStringLiteral("Et navn kan ikke inneholde anførselstegn (\"), velg et annet navn."));
            return;
        }
        if (ErGruppe(node)) {
            // FavoritterLagre takes each favourite's group from its tag, so the tags must be
            // changed before the save below. Otherwise the favourites would be written under a
            // group that no longer exists.
            for (QTreeWidgetItem* favoritt : Barn(node))
                zqTreeView::setTag(favoritt, ny);
            tvw1_->setKey(node, QStringLiteral("#") + ny);
        }
        zqTreeView::setCaption(node, ny);
        FavoritterLagre();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("tvw1_AfterLabelEdit"), feil);
    }
}

// Starts the drag of the favourite that tvw1_MouseDown noted. The drop handler moves the node
// itself, so the result of exec() is not needed here.
void frmBrisna::tvw1_OLEStartDrag()
{
    QTreeWidgetItem* node = tvw1_->node(FavorittDraNode);
    if (node == nullptr)
        return;
    auto* data = new QMimeData;
    data->setData(FavorittFormat, FavorittData(FavorittDraNode));
    auto* dra = new QDrag(tvw1_);
    // The drag takes over the mime data, so the data must not be deleted separately.
    dra->setMimeData(data);
    // exec() returns when the drag is over, dropped or not, so the cleaning up below covers both
    // cases.
    dra->exec(Qt::MoveAction);
    dra->deleteLater();
    FavorittDraNode.clear();
    tvw1_->setDropHighlight(nullptr);
}

// Decides for each move of a drag what a drop here would do, and highlights the target.
// tvw1_OLEDragDrop later acts on that highlight. State follows Visual Basic: 0 is enter, 1 is
// leave and 2 is over.
void frmBrisna::tvw1_OLEDragOver(QDragMoveEvent* event, int State)
{
    qint32 effekt = IngenEffekt;
    try {
        const QPoint punkt = event->position().toPoint();
        QTreeWidgetItem* over = State == 1 ? nullptr : tvw1_->itemAt(punkt);
        if (State != 1 && (event->buttons() & Qt::LeftButton)) {
            // RulleKant is in twips, so the pixel position is converted first. With 15 twips to
            // the pixel, pixel 16 gives 240 and scrolls up, while pixel 17 gives 255 and does not.
            const int y = punkt.y() * Tilstand().TwipsPerPixelY;
            if (y > 0 && y < RulleKant) {
                DraRullRetning = 0;
                // Starting a running timer begins its wait anew, so the step comes once the
                // pointer has rested for the whole interval.
                tmrDragScroll.start();
            } else if (y > tvw1_->height() * Tilstand().TwipsPerPixelY - RulleKant) {
                DraRullRetning = 1;
                tmrDragScroll.start();
            }
        }
        const QString nokkel = zqTreeView::keyOf(over);
        // The wait starts again when the pointer reaches another node, not at each small move, so
        // a node opens after the pointer has stayed on it.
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
                // The move is accepted on a group, and while the favourite's folder exists.
                // Another favourite is highlighted but refuses the drop.
                effekt = ErGruppe(over) && ErMappe(Sti(favoritt)) ? Flytt : IngenEffekt;
            }
        } else if (over != nullptr && State == 2) {
            const QStringList stier = DragFiles::Files(*event->mimeData());
            // A group takes exactly one path, and it must be a folder. A favourite takes one or
            // more files, provided its own folder exists.
            const bool tar = ErGruppe(over) ? stier.size() == 1 && ErMappe(stier.first())
                                            : !stier.isEmpty() && ErMappe(Sti(over));
            // A group lights up even when it refuses the drop, and tmrNodeExpand_Timer opens the
            // highlighted node. The user can thus reach the favourites inside a closed group.
            if (ErGruppe(over) || tar)
                lys = over;
            effekt = tar ? (ctrl ? Flytt : Kopier) : IngenEffekt;
        }
        if (State != 0)
            tvw1_->setDropHighlight(lys);
    } catch (const platform::VbError&) {
        // When a lookup fails, the drop is refused and the highlight removed, so no old target is
        // left for the drop handler.
        effekt = IngenEffekt;
        tvw1_->setDropHighlight(nullptr);
    }
    SettEffekt(event, effekt);
}

// The target is the node highlighted by the last tvw1_OLEDragOver, not one worked out again from
// the position, so the drop hits what the user saw lit.
void frmBrisna::tvw1_OLEDragDrop(QDropEvent* event)
{
    try {
        QTreeWidgetItem* mal = tvw1_->dropHighlight();
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        if (const QString dratt = DrattFavoritt(event->mimeData()); !dratt.isEmpty())
            FavorittFlytt(tvw1_->node(dratt), mal);
        else if (mal != nullptr)
            FavorittSlipp(DragFiles::Files(*event->mimeData()), mal, ctrl);
        // Cleared after the work is done, together with the timer and the last node, so the next
        // drag starts afresh.
        tvw1_->setDropHighlight(nullptr);
        tmrNodeExpand.stop();
        SistOverNode.clear();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("tvw1_OLEDragDrop"), feil);
    }
}

// A favourite dragged onto another group moves there, unless its folder is gone or the
// group has that folder already.
void frmBrisna::FavorittFlytt(QTreeWidgetItem* dratt, QTreeWidgetItem* mal)
{
    if (dratt == nullptr || mal == nullptr || ErGruppe(dratt) || !ErMappe(Sti(dratt)))
        return;
    // FavorittLeggTil selects the new node, so the group's key is kept and the group selected
    // again at the end.
    const QString nokkel = zqTreeView::keyOf(mal);
    tvw1_->selectNode(mal);
    // Passing 0 holds the save back until the old node is gone, so the file is not written with
    // the favourite in both groups. If the group refuses the favourite, the old node stays where
    // it is.
    if (FavorittLeggTil(dratt->text(0), Sti(dratt), 0) == -1) {
        tvw1_->removeNode(zqTreeView::keyOf(dratt));
        FavoritterLagre();
    }
    tvw1_->selectNode(tvw1_->node(nokkel));
}

// One folder dropped on a group becomes its favourite; files dropped on a favourite are
// copied (Ctrl: moved) into its folder.
void frmBrisna::FavorittSlipp(const QStringList& stier, QTreeWidgetItem* mal, bool bFlytt)
{
    if (stier.isEmpty())
        return;
    if (ErGruppe(mal)) {
        // The same test as in tvw1_OLEDragOver, made again because the folder may have changed
        // since the last move.
        if (stier.size() != 1 || !ErMappe(stier.first()))
            return;
        tvw1_->selectNode(mal);
        // When the drag came from a node pressed in the folder tree, the favourite takes that
        // node's text and key. Otherwise the name is derived from the dropped path.
        const zqTreeNode treNode = zqTree1_->GetMouseDownNode();
        if (Tilstand().Fokuskontroll == 1 && !treNode.isNull())
            FavorittLeggTil(treNode.Text, treNode.Key, -1);
        else
            FavorittLeggTil(FinnMappenavn(stier.first()), stier.first(), -1);
        // The selected node is now the new favourite, or still the group if the favourite was
        // refused.
        tvw1_->scrollToItem(tvw1_->selectedNode());
        tvw1_->setFocus();
        return;
    }
    frmTooltipLukk();
    QString filer;
    // Each path ends with a null character, the last one too: two paths a and b become a, null, b,
    // null.
    for (const QString& sti : stier)
        filer += sti + QChar(0);
    tmrOppdater.stop();
    zqFileList* liste = AktivListe();
    // The list's own updating and the refresh timer are held back during the copying. The earlier
    // setting is remembered, so a list that did not update itself is not switched on afterwards.
    const bool auto_ = liste->AutoUpdate();
    liste->setAutoUpdate(false);
    CopyFiles(this, filer, Sti(mal), bFlytt ? -1 : 0);
    liste->setAutoUpdate(auto_);
    tmrOppdater.start();
    tvw1_->selectNode(mal);
}

// Opens the selected favourite in a new tab, or each favourite of the selected group in a tab of
// its own.
void frmBrisna::mnuFavTreNyFane_Click()
{
    BrisnaTilstand& t = Tilstand();
    QTreeWidgetItem* valgt = tvw1_->selectedNode();
    if (valgt == nullptr)
        return;
    try {
        platform::Timeglass timeglass;
        if (valgt->childCount() > 0) {
            // The paths are collected before the first tab is opened, so the loop does not depend
            // on the tree's nodes while tabs are being made.
            QStringList stier;
            for (const QTreeWidgetItem* favoritt : Barn(valgt))
                stier.append(Sti(favoritt));
            // Cleared first, so an earlier cancel does not stop this round. The loop looks at it
            // after each folder and stops at -1; tabs already opened stay.
            t.Avbryt = 0;
            pgrFane_->setMaxValue(qint32(stier.size()));
            pgrFane_->show();
            for (qsizetype i = 0; i < stier.size(); ++i) {
                if (ErMappe(stier[i]))
                    FaneNy(0, stier[i], false, false);
                // Missing folders are counted too. With five favourites and two folders gone, the
                // bar still runs to 5.
                pgrFane_->setValue(qint32(i + 1));
                if (t.Avbryt == -1)
                    break;
            }
        } else if (!ErGruppe(valgt) && ErMappe(Sti(valgt))) {
            FaneNy(0, Sti(valgt), true, false);
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("mnuFavTreNyFane_Click"), feil);
    }
    // Placed after the catch, so the bar is hidden after an error or a cancel as well.
    pgrFane_->hide();
}

} // namespace brisna
