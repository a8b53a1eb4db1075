/*
 * Runs the pane for picture lists: a tree of folders above, the lists of the chosen folders below.
 * UtvLesDisk builds the tree, and a click or tick in it leads to UtvLesValgtMappe or
 * UtvLesAlleMapper, which add rows; UtvFinnesAllerede then ticks the rows whose list holds the
 * active image. Nodes and rows carry their path as data, and that path, not the shown text,
 * identifies them. Ticks set by code run under utvStille_, so that the tree's change handler does
 * not take them for the user's. UtvalgLast fills the pane and UtvalgLukk saves its folder.
 */
#include "brisna/overview/OversiktUtvalg.h"
#include "brisna/overview/Oversiktflater.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "common/Utvalgsliste.h"
#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/image/ShippedPicture.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTreeWidget>

#include <algorithm>

namespace brisna {

namespace {

constexpr int kToppHoyde = 24;
constexpr int kSplitterHoyde = 5;

// Tag of the top folder node. It differs from UtvMappe, and by that the menu keeps the node from
// being renamed or deleted.
const QString kRot = QStringLiteral("root");
// The two texts belong to one node: this one while it is unticked, the next while it is ticked.
const QString kLesAlle = QStringLiteral("Les alle bildelister samtidig");
const QString kLesAvkryssede = QStringLiteral("Les kun avkryssede bildelister");

QIcon Treikon(const QString& sNavn)
{
    // Built on first use and kept. A name missing here gives an empty file name, leaving just the
    // resource folder as the path.
    static const QHash<QString, QString> filer = {
        {QStringLiteral("apenmappe"), QStringLiteral("FolderOpen.png")},
        {QStringLiteral("lukketmappe"), QStringLiteral("Mappe.png")},
        {QStringLiteral("utvalgvisalle"), QStringLiteral("VisUtvalg.png")}};
    return platform::ShippedIcon(Tilstand().ResMappe + filer.value(sNavn));
}

// The sub-folders of a folder in name order; none when it cannot be read.
QStringList Undermapper(const QString& sMappe)
{
    QStringList mapper;
    try {
        for (const platform::FolderEntryStatus& post : platform::ReadFolderStatus(sMappe))
            if (S_ISDIR(post.status.st_mode))
                mapper << platform::JoinPath(sMappe, post.name);
    } catch (const platform::VbError&) {
        // A folder that went away or cannot be read holds nothing to show.
    }
    // Sorted here because callers rely on the order: UtvLesAlleMapper walks the result backwards.
    std::sort(mapper.begin(), mapper.end());
    return mapper;
}

struct Knappebeskrivelse {
    const char* tag;
    const char* ikon;
    const char* tips;
};

// The place in this table is the button's number. UtvKnappeStyring enables buttons 0, 1, 3 and 4
// by it, LagUtvalgknapper sends number 2 elsewhere, and the Info menu item acts as button 3, so
// another order means changing those as well.
const std::array<Knappebeskrivelse, 5> Listeknapper = {{
    {"ApneBildeliste", "Utvalg_b.png", "Åpner alle merkede lister i sin helhet."},
    {"KryssApne", "Utvalg_d.png",
     "Kryss-sjekker merkede lister og plukker ut for visning bare de bildene som er med i samtlige av "
     "disse listene."},
    {"SokMerknad", "Find.png", "Søk etter bilder med innlagt merknad."},
    {"BildelisteInfo", "Info.png",
     "Vis antall linker i valgt bildeliste, her kan også ukjente linker fjernes fra bildelister."},
    {"MerkFraBildeliste", "MerkFraBildeliste.png",
     "Merk bildene som finnes i valgt bildeliste. NB, eventuelle merkinger fjernes."},
}};

} // namespace

// ---- Building and placing ----------------------------------------------------------------

OversiktUtvalg::OversiktUtvalg(iHovedvindu& hoved, iUtvalgEier& eier, QWidget* forelder)
    : QWidget(forelder), hoved_(hoved), eier_(eier)
{
    setObjectName(QStringLiteral("picUtvalg"));
    setAutoFillBackground(true);
    hide();
    const FargeTemaPalett& p = FargeTemaPalettet();
    const QString tekster[2] = {QStringLiteral("Utvalgsmapper "), QStringLiteral("Bildelister ")};
    for (int i = 0; i < 2; ++i) {
        auto* boks = new zqShadeBox(this);
        boks->setObjectName(QStringLiteral("shbToppB(%1)").arg(i));
        boks->setText(tekster[i]);
        // The list commands sit at the right end of the second header.
        boks->setTextAlign(0);
        boks->setStyle(p.TemaBoxStyle);
        boks->setTextColor(p.TemaTextColor);
        boks->setColorA(p.TemaBoxColorA);
        boks->setColorB(p.TemaBoxColorB);
        boks->setBorder(p.TemaBoxBorder);
        boks->setBorderColor(p.TemaBoxBorderColor);
        boks->setFadeType(p.TemaBoxFadeType);
        boks->Refresh();
        // The list buttons are children of the second header, so both headers have to exist before
        // LagUtvalgknapper runs.
        shbToppB_[size_t(i)] = boks;
    }

    tvwUtvalg_ = new QTreeWidget(this);
    tvwUtvalg_->setObjectName(QStringLiteral("tvwUtvalg"));
    tvwUtvalg_->setHeaderHidden(true);
    // Editing starts by key or from the menu, so a double click opens or closes a folder and does
    // not edit its name.
    tvwUtvalg_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tvwUtvalg_->setAcceptDrops(true);
    tvwUtvalg_->viewport()->setAcceptDrops(true);
    // Drops and mouse events reach a scroll view at its viewport, so the filter sits there and not
    // on the tree itself.
    tvwUtvalg_->viewport()->installEventFilter(this);
    connect(tvwUtvalg_, &QTreeWidget::itemExpanded, this, &OversiktUtvalg::tvwUtvalg_Expand);
    connect(tvwUtvalg_, &QTreeWidget::itemCollapsed, this, &OversiktUtvalg::tvwUtvalg_Collapse);
    connect(tvwUtvalg_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node, int) { tvwUtvalg_NodeClick(node); });
    // Qt sends this one signal for any change to a node, be it name, tick, icon or data. The
    // handler finds out which by comparing: the text against the name in the path, the tick
    // against the copy in UtvHaket. If neither differs, nothing is done.
    connect(tvwUtvalg_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int) {
        if (utvStille_)
            return;
        // A folder's name edited (F2 or the menu); the tree is built anew after the rename, not
        // while it is still telling of the edit.
        if (node->data(0, UtvTag) == UtvMappe &&
            node->text(0) != platform::DisplayName(FinnFilnavn(node->data(0, UtvNokkel).toString())))
            QMetaObject::invokeMethod(
                this, [this, node] { tvwUtvalg_AfterLabelEdit(node); }, Qt::QueuedConnection);
        else if ((node->checkState(0) == Qt::Checked) != node->data(0, UtvHaket).toBool())
            tvwUtvalg_NodeCheck(node);
    });

    lblSplitterMid_ = new QLabel(this);
    lblSplitterMid_->setObjectName(QStringLiteral("lblSplitterMid"));
    lblSplitterMid_->setCursor(Qt::SizeVerCursor);
    lblSplitterMid_->installEventFilter(this);

    lsv1_ = new QTreeWidget(this);
    lsv1_->setObjectName(QStringLiteral("lsv1"));
    lsv1_->setRootIsDecorated(false);
    lsv1_->setHeaderLabels({QStringLiteral("Listenavn")});
    // Selection and ticks are separate here: the selected rows are what ValgteLister returns, the
    // ticks tell which lists hold the active image.
    lsv1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lsv1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lsv1_->viewport()->installEventFilter(this);
    connect(lsv1_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* rad, int) { lsv1_ItemChanged(rad); });
    connect(lsv1_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* rad, int) { lsv1_ItemClick(rad); });
    connect(lsv1_, &QTreeWidget::itemDoubleClicked, this, [this] { lsv1_DblClick(); });

    LagUtvalgknapper();
    LagUtvalgmenyer();
}

void OversiktUtvalg::LagUtvalgknapper()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    for (int i = 0; i < int(Listeknapper.size()); ++i) {
        const Knappebeskrivelse& b = Listeknapper[size_t(i)];
        auto* knapp = new zqTButton(shbToppB_[1]);
        knapp->setObjectName(QStringLiteral("zqbLister(%1)").arg(i));
        knapp->setTag(QString::fromUtf8(b.tag));
        knapp->setzqToolTip(QString::fromUtf8(b.tips));
        knapp->setStyle(p.TemaSmallButtonStyle);
        knapp->setTransparentBG(true);
        knapp->IconFromPNG(Tilstand().ResMappe + QString::fromUtf8(b.ikon), 16);
        zqbLister_[size_t(i)] = knapp;
        // The note search belongs to the owner; the other four share one handler and are told
        // apart by number.
        if (i == 2)
            connect(knapp, &zqTButton::Click, this, [this] { eier_.MerknadSok(); });
        else
            connect(knapp, &zqTButton::Click, this, [this, i] { zqbLister_Click(i); });
    }
}

void OversiktUtvalg::LagUtvalgmenyer()
{
    // Adds one item and returns it. The object name is how UtvKnappeStyring finds an item again.
    // Items whose handler needs an argument pass nullptr and connect a lambda to the returned
    // action.
    const auto lag = [this](QMenu* meny, const char* navn, const QString& tekst,
                            void (OversiktUtvalg::*handling)()) {
        QAction* punkt = meny->addAction(tekst);
        punkt->setObjectName(QString::fromUtf8(navn));
        if (handling != nullptr)
            connect(punkt, &QAction::triggered, this, handling);
        return punkt;
    };
    mnuUtvalg1_ = new QMenu(this);
    mnuUtvalg1_->setObjectName(QStringLiteral("mnuUtvalg1"));
    // UtvalgHendelse reaches the three items of this menu by position, 0 to 2, so their order
    // matters.
    lag(mnuUtvalg1_, "mnuUtvalg1NyMappe", QStringLiteral("Ny mappe"), &OversiktUtvalg::UtvNyMappe);
    QAction* endre = lag(mnuUtvalg1_, "mnuUtvalg1EndreMappenavn", QStringLiteral("Endre navn"), nullptr);
    connect(endre, &QAction::triggered, this, [this] {
        // Only a real folder can be renamed; the two top nodes have fixed names.
        if (QTreeWidgetItem* node = tvwUtvalg_->currentItem();
            node != nullptr && node->data(0, UtvTag) == UtvMappe)
            tvwUtvalg_->editItem(node);
    });
    lag(mnuUtvalg1_, "mnuUtvalg1Slett", QStringLiteral("Slett..."), &OversiktUtvalg::UtvSlettMappe);

    mnuUtvalg2_ = new QMenu(this);
    mnuUtvalg2_->setObjectName(QStringLiteral("mnuUtvalg2"));
    lag(mnuUtvalg2_, "mnuUtvalg2NyttVindu", QStringLiteral("Åpne i nytt vindu"),
        &OversiktUtvalg::UtvApneNyttVindu);
    connect(lag(mnuUtvalg2_, "mnuUtvalg2Apne", QStringLiteral("Åpne"), nullptr), &QAction::triggered, this,
            [this] { UtvApne(false); });
    connect(lag(mnuUtvalg2_, "mnuUtvalg2ApneKrysset", QStringLiteral("Åpne som kryss-sjekket"), nullptr),
            &QAction::triggered, this, [this] { UtvApne(true); });
    mnuUtvalg2_->addSeparator();
    connect(lag(mnuUtvalg2_, "mnuUtvalg2Sok", QStringLiteral("Søk i merknader..."), nullptr),
            &QAction::triggered, this, [this] { eier_.MerknadSok(); });
    mnuUtvalg2_->addSeparator();
    lag(mnuUtvalg2_, "mnuUtvalg2NyListe", QStringLiteral("Ny liste"), &OversiktUtvalg::UtvNyBildeliste);
    lag(mnuUtvalg2_, "mnuUtvalg2EndreListenavn", QStringLiteral("Endre navn"),
        &OversiktUtvalg::UtvEndreListenavn);
    lag(mnuUtvalg2_, "mnuUtvalg2Kopier", QStringLiteral("Kopier"), &OversiktUtvalg::UtvKopier);
    // Pasting waits for a copy: UtvKnappeStyring enables it once kopierteLister_ has something.
    lag(mnuUtvalg2_, "mnuUtvalg2LimInn", QStringLiteral("Lim inn"), &OversiktUtvalg::UtvLimInn)
        ->setEnabled(false);
    lag(mnuUtvalg2_, "mnuUtvalg2Slett", QStringLiteral("Slett..."), &OversiktUtvalg::UtvSlettLister);
    mnuUtvalg2_->addSeparator();
    lag(mnuUtvalg2_, "mnuUtvalg2Rediger", QStringLiteral("Rediger i ") + TekstredigererNavn(),
        &OversiktUtvalg::UtvRediger);
    connect(lag(mnuUtvalg2_, "mnuUtvalg2Info", QStringLiteral("Info"), nullptr), &QAction::triggered, this,
            [this] { zqbLister_Click(3); });
    // Refreshed just before the menu opens, so that a selection changed since the last call is
    // taken in.
    connect(mnuUtvalg2_, &QMenu::aboutToShow, this, &OversiktUtvalg::UtvKnappeStyring);
}

void OversiktUtvalg::UtvalgLast()
{
    // The tree must be there first, as both ways on from here look nodes up in it.
    UtvLesDisk();
    utvKatalog_ = Les(innstilling::OversiktAktivUtvKatalog());
    const QStringList valgte = Tilstand().ValgteBildelister;
    // The saved ticks end in an empty entry, as tvwUtvalg_NodeCheck writes them, so fewer than two
    // entries means that nothing was ticked. The folder last in use is then opened.
    if (valgte.size() < 2) {
        UtvDirekteTil(utvKatalog_);
        return;
    }
    lsv1_->clear();
    for (int i = 0; i + 1 < valgte.size(); ++i) {
        QTreeWidgetItem* node = UtvNode(valgte[i]);
        // A folder that is gone, or lies deeper than the two levels UtvLesDisk reads, has no node
        // and is passed over.
        if (node == nullptr)
            continue;
        SettHaket(node, true);
        tvwUtvalg_->scrollToItem(node);
        // Entry 0 is the node of all lists: it stands first in the tree and is ticked whenever a
        // folder is. It is no folder, so reading starts at 1. With one ticked folder the entries
        // are that node, the folder and the empty end, and one folder is read.
        if (i > 0)
            UtvLesValgtMappe(valgte[i], true);
    }
    if (QTreeWidgetItem* alle = UtvNode(UtvAlleLister); alle != nullptr && alle->checkState(0) == Qt::Checked)
        alle->setText(0, kLesAvkryssede);
    UtvKnappeStyring();
}

void OversiktUtvalg::UtvalgLukk()
{
    // The folder last opened or read, which UtvalgLast goes to next time if no ticks are kept.
    brisna::Lagre(innstilling::OversiktAktivUtvKatalog(), utvKatalog_);
}

void OversiktUtvalg::PlasserUtvalg()
{
    const int w = width();
    const int h = height();
    shbToppB_[0]->setGeometry(0, 3, w, kToppHoyde);
    const int treTopp = 3 + kToppHoyde + 2;
    // The tree gets the height set by the splitter, at least 17 and leaving three header heights
    // below. At a pane height of 600 the top is 29 and the limit 499. The inner max keeps the
    // limits in order in a very low pane, as std::clamp needs. splitterMid_ itself is left alone,
    // so the tree regains its height when the pane grows.
    const int treHoyde = std::clamp(splitterMid_, 17, std::max(17, h - treTopp - 3 * kToppHoyde));
    tvwUtvalg_->setGeometry(0, treTopp, w, treHoyde);
    lblSplitterMid_->setGeometry(0, treTopp + treHoyde, w, kSplitterHoyde);
    const int listeTopp = treTopp + treHoyde + 4;
    shbToppB_[1]->setGeometry(0, listeTopp, w, kToppHoyde);
    // Set out from the right edge in steps of 22: with a width of 300 the first button is at 188
    // and the last at 276, ending 2 pixels short of the edge.
    for (int i = 0; i < int(zqbLister_.size()); ++i)
        zqbLister_[size_t(i)]->setGeometry(w - (5 - i) * (kToppHoyde - 2) - 2, 1, kToppHoyde - 2,
                                           kToppHoyde - 2);
    const int lsvTopp = listeTopp + kToppHoyde - 1;
    lsv1_->setGeometry(0, lsvTopp, w, std::max(0, h - lsvTopp));
}

void OversiktUtvalg::resizeEvent(QResizeEvent* hendelse)
{
    QWidget::resizeEvent(hendelse);
    PlasserUtvalg();
}

bool OversiktUtvalg::eventFilter(QObject* objekt, QEvent* hendelse)
{
    // Events not taken here go on to the base class; true stops them from reaching the watched
    // widget.
    return UtvalgHendelse(objekt, hendelse) || QWidget::eventFilter(objekt, hendelse);
}

// The tree is built before the list: its events may come while the list is not there yet.
bool OversiktUtvalg::UtvalgHendelse(QObject* objekt, QEvent* hendelse)
{
    if (lsv1_ == nullptr)
        return false;
    if (objekt == lblSplitterMid_) {
        // The pointer is cast before the type is known, so it may be used only after a test for a
        // mouse event.
        auto* mus = static_cast<QMouseEvent*>(hendelse);
        if (hendelse->type() == QEvent::MouseButtonPress && mus->button() == Qt::LeftButton)
            splitterMidStart_ = int(mus->position().y());
        else if (hendelse->type() == QEvent::MouseMove && (mus->buttons() & Qt::LeftButton)) {
            // The position is measured inside the strip, which moves along with the drag. Pressed
            // at 2 and moved to 12, the tree grows by 10 and the strip follows, so the mouse is
            // back at 2 and the start point still holds.
            splitterMid_ = std::max(17, splitterMid_ + int(mus->position().y()) - splitterMidStart_);
            PlasserUtvalg();
        }
        return false;
    }
    if (objekt == lsv1_->viewport()) {
        auto* mus = static_cast<QMouseEvent*>(hendelse);
        switch (hendelse->type()) {
        case QEvent::MouseButtonPress:
            lsv1MusX_ = int(mus->position().x());
            lsv1Trykk_ = mus->position().toPoint();
            break;
        case QEvent::MouseMove:
            // A drag needs the left button down, at least one selected row and the system's drag
            // distance covered, so a shaky click does not start one.
            if ((mus->buttons() & Qt::LeftButton) && !ValgteLister().isEmpty() &&
                (mus->position().toPoint() - lsv1Trykk_).manhattanLength() >=
                    QApplication::startDragDistance()) {
                lsv1_Dra();
                // Kept from the view, which would otherwise handle the same mouse move as well.
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (mus->button() == Qt::RightButton)
                lsv1_MouseUp(mus->globalPosition().toPoint());
            break;
        default:
            break;
        }
        return false;
    }
    if (objekt == tvwUtvalg_->viewport()) {
        switch (hendelse->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // A drag enter event is a kind of drag move event in Qt, so both can go to one
            // handler. Returning true keeps the tree's own drag handling out.
            tvwUtvalg_DragMove(static_cast<QDragMoveEvent*>(hendelse));
            return true;
        case QEvent::DragLeave:
            // A drag that left the tree drops nothing here: the hint goes with it.
            UtvFjernDropMal();
            UtvDraSlutt();
            return true;
        case QEvent::Drop:
            tvwUtvalg_Drop(static_cast<QDropEvent*>(hendelse));
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(hendelse)->button() == Qt::RightButton) {
                // Without a current node the tag is empty, and all three menu items end up
                // disabled.
                const QString tag = tvwUtvalg_->currentItem() != nullptr
                                        ? tvwUtvalg_->currentItem()->data(0, UtvTag).toString()
                                        : QString();
                const QList<QAction*> punkter = mnuUtvalg1_->actions();
                // A new folder may go under the top node or a folder; renaming and deleting are
                // for folders below the top.
                punkter[0]->setEnabled(tag == kRot || tag == UtvMappe);
                punkter[1]->setEnabled(tag == UtvMappe);
                punkter[2]->setEnabled(tag == UtvMappe);
                mnuUtvalg1_->popup(static_cast<QMouseEvent*>(hendelse)->globalPosition().toPoint());
            }
            UtvKnappeStyring();
            break;
        default:
            break;
        }
    }
    return false;
}

// ---- The folder tree -----------------------------------------------------------------------

QTreeWidgetItem* OversiktUtvalg::UtvNode(const QString& sNokkel) const
{
    // The path is matched as text against the stored key after a closing separator is removed, so
    // keys have to be stored without one. The tree is walked from the start for each lookup.
    const QString nokkel = platform::WithoutTrailingSeparator(sNokkel);
    for (QTreeWidgetItemIterator it(tvwUtvalg_); *it != nullptr; ++it)
        if ((*it)->data(0, UtvNokkel).toString() == nokkel)
            return *it;
    return nullptr;
}

QTreeWidgetItem* OversiktUtvalg::LeggTilMappenode(QTreeWidgetItem* forelder, const QString& sMappe)
{
    // FyllEttNivaFram offers the same folders again on later calls; returning the node found
    // avoids duplicates and keeps its tick and children.
    if (QTreeWidgetItem* finnes = UtvNode(sMappe); finnes != nullptr)
        return finnes;
    // The node is part of the tree from here on, so the settings below send change signals;
    // UtvLesDisk and FyllEttNivaFram hold utvStille_ meanwhile.
    auto* node = new QTreeWidgetItem(forelder);
    node->setText(0, platform::DisplayName(FinnFilnavn(sMappe)));
    node->setData(0, UtvNokkel, sMappe);
    node->setData(0, UtvTag, UtvMappe);
    node->setIcon(0, Treikon(QStringLiteral("lukketmappe")));
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    node->setCheckState(0, Qt::Unchecked);
    return node;
}

void OversiktUtvalg::UtvLesDisk()
{
    // Puts the former value back on leaving, so that nested calls do not end the silence early.
    const QScopedValueRollback stille(utvStille_, true);
    // Deletes all nodes; a pointer kept from before must not be used afterwards.
    tvwUtvalg_->clear();
    const QString rot = common::UtvalgMappe();
    // Made first so that it leads the tree, which UtvalgLast counts on when it skips entry 0.
    auto* alle = new QTreeWidgetItem(tvwUtvalg_);
    alle->setText(0, kLesAlle);
    alle->setData(0, UtvNokkel, UtvAlleLister);
    alle->setData(0, UtvTag, UtvAlleLister);
    alle->setIcon(0, Treikon(QStringLiteral("utvalgvisalle")));
    alle->setFlags(alle->flags() | Qt::ItemIsUserCheckable);
    alle->setCheckState(0, Qt::Unchecked);
    auto* mine = new QTreeWidgetItem(tvwUtvalg_);
    mine->setText(0, QStringLiteral("Mine utvalgmapper"));
    mine->setData(0, UtvNokkel, rot);
    mine->setData(0, UtvTag, kRot);
    mine->setIcon(0, Treikon(QStringLiteral("lukketmappe")));
    mine->setFlags(mine->flags() | Qt::ItemIsUserCheckable);
    mine->setCheckState(0, Qt::Unchecked);
    // Two levels are read: the folders to show, and their sub-folders so that the opening arrow
    // appears where there is something inside.
    for (const QString& mappe : Undermapper(rot)) {
        QTreeWidgetItem* node = LeggTilMappenode(mine, mappe);
        for (const QString& under : Undermapper(mappe))
            LeggTilMappenode(node, under);
    }
}

// Every folder node shown holds its own sub-folders, so each shows whether it can be opened.
void OversiktUtvalg::FyllEttNivaFram(const QString& sMappe)
{
    const QScopedValueRollback stille(utvStille_, true);
    // Adds nothing to the folder itself, just to its children, whose nodes must be there already.
    // Opening a folder thus prepares the level below the one that comes into view.
    for (const QString& s : Undermapper(sMappe)) {
        QTreeWidgetItem* node = UtvNode(s);
        if (node == nullptr)
            continue;
        for (const QString& t : Undermapper(s))
            LeggTilMappenode(node, t);
    }
}

void OversiktUtvalg::tvwUtvalg_Expand(QTreeWidgetItem* node)
{
    if (node->data(0, UtvTag) == UtvAlleLister)
        return;
    // This sends itemChanged too, but name and tick match what is stored, so the handler does
    // nothing.
    node->setIcon(0, Treikon(QStringLiteral("apenmappe")));
    // Expanding makes this the current folder but leaves the rows below as they are.
    utvKatalog_ = node->data(0, UtvNokkel).toString();
    FyllEttNivaFram(utvKatalog_);
}

void OversiktUtvalg::tvwUtvalg_Collapse(QTreeWidgetItem* node)
{
    if (node->data(0, UtvTag) == UtvAlleLister)
        return;
    node->setIcon(0, Treikon(QStringLiteral("lukketmappe")));
    const QString nokkel = node->data(0, UtvNokkel).toString();
    if (nokkel.size() < utvKatalog_.size())
        UtvLesValgtMappe(nokkel, false);
}

void OversiktUtvalg::tvwUtvalg_NodeClick(QTreeWidgetItem* node)
{
    const QTreeWidgetItem* alle = UtvNode(UtvAlleLister);
    // With that node ticked the rows come from the ticked folders, so a click must not replace
    // them.
    if (node == nullptr || (alle != nullptr && alle->checkState(0) == Qt::Checked))
        return;
    if (node->data(0, UtvTag) == UtvAlleLister)
        VisAlleLister();
    else
        UtvLesValgtMappe(node->data(0, UtvNokkel).toString(), false);
    // New rows arrive unticked, so the check against the active image has to come after they are
    // read.
    UtvFinnesAllerede(eier_.AktivBildefil());
}

void OversiktUtvalg::VisAlleLister()
{
    // UtvLesAlleMapper adds to what is there, so the list is emptied first. utvKatalog_ keeps its
    // value, as no single folder is shown.
    lsv1_->clear();
    UtvLesAlleMapper(common::UtvalgMappe());
    VisLikeNavn();
    UtvKnappeStyring();
}

// Lists of the same name in different folders: all but the last in name order show where
// they are, below the folder of all lists.
void OversiktUtvalg::VisLikeNavn()
{
    // Puts equal names side by side, so comparing each row with the next is enough. It sorts once,
    // and the new texts below do not move rows during the loop.
    lsv1_->sortItems(0, Qt::AscendingOrder);
    const QString rot = common::UtvalgMappe();
    const int bredde = std::max(0, lsv1_->viewport()->width() - 38);
    // Of three lists with one name the first two get a path and the third keeps the bare name.
    for (int j = 0; j + 1 < lsv1_->topLevelItemCount(); ++j) {
        QTreeWidgetItem* rad = lsv1_->topLevelItem(j);
        const QString sti = rad->data(0, UtvNokkel).toString();
        const QString neste = lsv1_->topLevelItem(j + 1)->data(0, UtvNokkel).toString();
        if (FinnFilnavn(sti) != FinnFilnavn(neste))
            continue;
        const QString under = platform::IsSameOrBelow(sti, rot) ? sti.mid(rot.size()) : sti;
        rad->setText(0, QStringLiteral("...") +
                            CompactPath(lsv1_->fontMetrics(), FinnFilFornavn(under), bredde));
    }
}

void OversiktUtvalg::tvwUtvalg_NodeCheck(QTreeWidgetItem* node)
{
    QTreeWidgetItem* alle = UtvNode(UtvAlleLister);
    const bool haket = node->checkState(0) == Qt::Checked;
    {
        const QScopedValueRollback stille(utvStille_, true);
        // Stored at once, so that this same tick is not taken for a new one at the next change of
        // the node.
        node->setData(0, UtvHaket, haket);
        if (node == alle) {
            alle->setText(0, haket ? kLesAvkryssede : kLesAlle);
            if (haket) {
                // Ticking this node by itself reads nothing: the list is emptied and waits for
                // folders to be ticked.
                tvwUtvalg_->setCurrentItem(alle);
                lsv1_->clear();
            } else {
                for (QTreeWidgetItemIterator it(tvwUtvalg_); *it != nullptr; ++it)
                    SettHaket(*it, false);
            }
        } else {
            // The node of all lists follows the folders: ticked as long as at least one of them
            // is.
            bool noenHaket = false;
            for (QTreeWidgetItemIterator it(tvwUtvalg_); *it != nullptr; ++it)
                noenHaket = noenHaket || (*it != alle && (*it)->checkState(0) == Qt::Checked);
            SettHaket(alle, noenHaket);
            alle->setText(0, noenHaket ? kLesAvkryssede : kLesAlle);
            if (!noenHaket)
                alle->setSelected(false);
        }
    }
    // The ticks no longer decide what is shown, so the list goes back to the current folder.
    if (node == alle && !haket) {
        if (tvwUtvalg_->currentItem() != nullptr && tvwUtvalg_->currentItem() != alle)
            UtvLesValgtMappe(tvwUtvalg_->currentItem()->data(0, UtvNokkel).toString(), false);
        else
            lsv1_->clear();
    } else if (node != alle) {
        FyllFraAvkryssede();
    }
    // Gathered from the tree after all ticks have settled. One ticked folder gives the node of all
    // lists, the folder and an empty end entry; no ticks give just the empty one, which UtvalgLast
    // reads as none.
    QStringList valgte;
    for (QTreeWidgetItemIterator it(tvwUtvalg_); *it != nullptr; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            valgte << (*it)->data(0, UtvNokkel).toString();
    valgte << QString();
    Tilstand().ValgteBildelister = valgte;
    UtvFinnesAllerede(eier_.AktivBildefil());
}

void OversiktUtvalg::FyllFraAvkryssede()
{
    lsv1_->clear();
    const QTreeWidgetItem* alle = UtvNode(UtvAlleLister);
    // Each read adds its rows and makes its folder utvKatalog_, so the last ticked one in tree
    // order is left there.
    for (QTreeWidgetItemIterator it(tvwUtvalg_); *it != nullptr; ++it)
        if (*it != alle && (*it)->checkState(0) == Qt::Checked)
            UtvLesValgtMappe((*it)->data(0, UtvNokkel).toString(), true);
}

void OversiktUtvalg::UtvDirekteTil(const QString& sMappe)
{
    const QString rot = common::UtvalgMappe();
    const QString mappe = platform::WithoutTrailingSeparator(sMappe);
    QTreeWidgetItem* node = platform::IsSameOrBelow(mappe, rot) ? UtvNode(mappe) : nullptr;
    if (node == nullptr && platform::IsSameOrBelow(mappe, rot)) {
        // Open the way down from the folder of all lists one level at a time.
        QString steg = rot;
        // For a/b under the top, the first round adds the children of a, b among them, and the
        // second the children of b. Each round relies on the one before, since FyllEttNivaFram
        // fills just nodes that exist.
        for (const QString& navn : mappe.mid(rot.size()).split(u'/', Qt::SkipEmptyParts)) {
            FyllEttNivaFram(steg);
            steg = platform::JoinPath(steg, navn);
        }
        node = UtvNode(mappe);
    }
    // Gone or outside: the top folder's lists are shown, and utvKatalog_ moves there too, so the
    // lost path is not saved again.
    if (node == nullptr) {
        UtvLesValgtMappe(rot, false);
        return;
    }
    // Filled before it opens, so the sub-folders can show their arrows.
    FyllEttNivaFram(mappe);
    tvwUtvalg_->setCurrentItem(node);
    node->setExpanded(true);
    tvwUtvalg_->scrollToItem(node);
    // Making a node current by code sends no click, so the lists are read explicitly.
    UtvLesValgtMappe(mappe, false);
}

void OversiktUtvalg::tvwUtvalg_AfterLabelEdit(QTreeWidgetItem* node)
{
    // Copied out now, because UtvLesDisk below deletes the node; the key still holds the path from
    // before the edit.
    const QString gammel = node->data(0, UtvNokkel).toString();
    const QString navn = node->text(0).trimmed();
    const QScopedValueRollback stille(utvStille_, true);
    if (navn.isEmpty() || !UtvGyldigNavn(navn)) {
        node->setText(0, platform::DisplayName(FinnFilnavn(gammel)));
        return;
    }
    // The parts are joined without a separator, so the parent path has to end in one.
    const QString ny = FinnForeldermappe(gammel) + navn;
    if (!platform::IsFolderPath(gammel)) {
        platform::MsgBox(QStringLiteral("Finner ikke katalogen som skal endres."), platform::vbCritical, {},
                         window());
        node->setText(0, platform::DisplayName(FinnFilnavn(gammel)));
        return;
    }
    eier_.EndreFilnavn(gammel, ny);
    UtvLesDisk();
    // If the new folder is not there after the rename, the old one is opened instead.
    UtvDirekteTil(platform::IsFolderPath(ny) ? ny : gammel);
}

// ---- The rows of lsv1 ---------------------------------------------------------------------

void OversiktUtvalg::LeggTilListerad(const QString& sSti)
{
    const QScopedValueRollback stille(utvStille_, true);
    auto* rad = new QTreeWidgetItem(lsv1_);
    // The text is for show and may be changed by VisLikeNavn; the key below is the full path by
    // which the list is read.
    rad->setText(0, platform::DisplayName(common::UtvalgNavn(sSti)));
    rad->setData(0, UtvNokkel, sSti);
    rad->setFlags((rad->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsEditable);
    SettHaket(rad, false);
}

void OversiktUtvalg::SettHaket(QTreeWidgetItem* rad, bool bHaket)
{
    const QScopedValueRollback stille(utvStille_, true);
    // Tick and copy change together; were they to differ, a later signal would be read as a click
    // by the user.
    rad->setCheckState(0, bHaket ? Qt::Checked : Qt::Unchecked);
    rad->setData(0, UtvHaket, bHaket);
    // Folder nodes end here; the bold blue look is for rows of the list, and a row must already be
    // in lsv1_ to get it.
    if (rad->treeWidget() != lsv1_)
        return;
    QFont skrift = lsv1_->font();
    skrift.setBold(bHaket);
    rad->setFont(0, skrift);
    rad->setForeground(0, bHaket ? QBrush(Qt::blue) : lsv1_->palette().brush(QPalette::Text));
}

void OversiktUtvalg::UtvTomHaker()
{
    for (int i = 0; i < lsv1_->topLevelItemCount(); ++i)
        SettHaket(lsv1_->topLevelItem(i), false);
}

void OversiktUtvalg::UtvLesValgtMappe(const QString& sMappe, bool bLeggTil)
{
    if (!bLeggTil)
        lsv1_->clear();
    const QString mappe = platform::WithoutTrailingSeparator(sMappe);
    // Noted before the reading, so it holds even for a folder that turns out to be unreadable.
    utvKatalog_ = mappe;
    const zqTree* hovedtre = hoved_.Mappetre();
    // Without a main tree to ask, hidden lists stay out.
    const bool skjulte = hovedtre != nullptr && hovedtre->ShowHidden();
    QStringList lister;
    try {
        for (const platform::FolderEntryStatus& fil : platform::ReadFolderStatus(mappe))
            if (S_ISREG(fil.status.st_mode) &&
                common::FinnUtvalgstype(fil.name) == common::Utvalgstype::Bildeliste &&
                (skjulte || !fil.name.startsWith(u'.')))
                lister << fil.name;
    } catch (const platform::VbError& feil) {
        // A folder that is gone just gives no rows; other errors are recorded. Either way the
        // method goes on and updates the buttons.
        if (feil.number() != 53 && feil.number() != 76)
            FeilRegistrer(Oversiktmodul, QStringLiteral("General_UtvLesValgtMappe"), feil);
    }
    // Compared by character code, so capitals come before small letters; UtvFinnesAllerede later
    // sorts without regard to case.
    std::sort(lister.begin(), lister.end());
    for (const QString& navn : std::as_const(lister))
        LeggTilListerad(platform::JoinPath(mappe, navn));
    UtvKnappeStyring();
}

// Depth first: the sub-folders, the last one first, before the folder's own lists.
void OversiktUtvalg::UtvLesAlleMapper(const QString& sStart)
{
    // Lets the window answer during a long walk, so other events may run between folders.
    platform::DoEvents(this);
    const QStringList mapper = Undermapper(sStart);
    for (auto mappe = mapper.crbegin(); mappe != mapper.crend(); ++mappe)
        UtvLesAlleMapper(*mappe);
    // Names starting with a point are taken here, unlike in UtvLesValgtMappe, which asks the main
    // tree.
    QStringList lister;
    try {
        for (const platform::FolderEntryStatus& fil : platform::ReadFolderStatus(sStart))
            if (S_ISREG(fil.status.st_mode) &&
                common::FinnUtvalgstype(fil.name) == common::Utvalgstype::Bildeliste)
                lister << fil.name;
    } catch (const platform::VbError& feil) {
        if (feil.number() != 52 && feil.number() != 53 && feil.number() != 76)
            FeilRegistrer(Oversiktmodul, QStringLiteral("General_UtvLesAlleMapper"), feil);
    }
    std::sort(lister.begin(), lister.end());
    for (const QString& navn : std::as_const(lister))
        LeggTilListerad(platform::JoinPath(sStart, navn));
}

void OversiktUtvalg::UtvFinnesAllerede(const QString& sBilde)
{
    if (lsv1_ == nullptr)
        return;
    QList<QTreeWidgetItem*> haket;
    QList<QTreeWidgetItem*> andre;
    // The rows are put in their new order by taking them out, which would forget the choice.
    const QList<QTreeWidgetItem*> valgte = lsv1_->selectedItems();
    QTreeWidgetItem* gjeldende = lsv1_->currentItem();
    while (lsv1_->topLevelItemCount() > 0) {
        // A row taken out belongs to this method until it is added again. VbErrors are therefore
        // caught inside the loop, so a list that cannot be read does not leave rows outside the
        // tree.
        QTreeWidgetItem* rad = lsv1_->takeTopLevelItem(0);
        bool inneholder = false;
        try {
            // A list that fails here keeps false and lands among those without the image.
            inneholder = common::UtvalgInneholder(rad->data(0, UtvNokkel).toString(), sBilde);
        } catch (const platform::VbError& feil) {
            // A list that went away while the lists were read is passed over; the rest are read.
            if (feil.number() != 53 && feil.number() != 76)
                FeilRegistrer(Oversiktmodul, QStringLiteral("General_UtvFinnesAllerede"), feil);
        }
        (inneholder ? haket : andre) << rad;
    }
    const auto etterTekst = [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    };
    // Rows with equal text keep the order they had.
    std::stable_sort(haket.begin(), haket.end(), etterTekst);
    std::stable_sort(andre.begin(), andre.end(), etterTekst);
    lsv1_->addTopLevelItems(haket + andre);
    // Done once the rows are back: SettHaket gives the look just to items that belong to lsv1_.
    for (QTreeWidgetItem* rad : std::as_const(haket))
        SettHaket(rad, true);
    for (QTreeWidgetItem* rad : std::as_const(andre))
        SettHaket(rad, false);
    // NoUpdate moves the current row without touching the selection, which is restored next.
    if (gjeldende != nullptr)
        lsv1_->setCurrentItem(gjeldende, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* rad : valgte)
        rad->setSelected(true);
}

QStringList OversiktUtvalg::ValgteLister() const
{
    // Rows are walked from the top, so the result has the order on screen and not the order of
    // selecting.
    QStringList lister;
    for (int i = 0; i < lsv1_->topLevelItemCount(); ++i)
        if (lsv1_->topLevelItem(i)->isSelected())
            lister << lsv1_->topLevelItem(i)->data(0, UtvNokkel).toString();
    return lister;
}

QStringList OversiktUtvalg::ValgteListenavn() const
{
    // Walks the rows in the same way as ValgteLister, so entry n of both belongs to the same row.
    // After VisLikeNavn the text may be a shortened path.
    QStringList navn;
    for (int i = 0; i < lsv1_->topLevelItemCount(); ++i)
        if (lsv1_->topLevelItem(i)->isSelected())
            navn << lsv1_->topLevelItem(i)->text(0);
    return navn;
}

void OversiktUtvalg::UtvKnappeStyring()
{
    const int valgte = int(ValgteLister().size());
    const bool rader = lsv1_->topLevelItemCount() > 0;
    zqbLister_[0]->setEnabled(rader);
    // A cross-check compares lists with each other and needs at least two.
    zqbLister_[1]->setEnabled(valgte > 1);
    // Button 2 is left alone: the note search does not depend on the rows.
    zqbLister_[3]->setEnabled(rader);
    zqbLister_[4]->setEnabled(valgte > 0);
    // Items are found by object name, so the names used here must match those given in
    // LagUtvalgmenyer.
    const auto punkt = [this](const char* navn) {
        return mnuUtvalg2_->findChild<QAction*>(QString::fromUtf8(navn));
    };
    punkt("mnuUtvalg2ApneKrysset")->setEnabled(valgte > 1);
    punkt("mnuUtvalg2LimInn")->setEnabled(!kopierteLister_.isEmpty());
    // These depend on there being rows at all, not on how many are selected.
    for (const char* navn : {"mnuUtvalg2Kopier", "mnuUtvalg2Info", "mnuUtvalg2Rediger", "mnuUtvalg2Apne",
                             "mnuUtvalg2EndreListenavn", "mnuUtvalg2Slett"})
        punkt(navn)->setEnabled(rader);
}

} // namespace brisna
