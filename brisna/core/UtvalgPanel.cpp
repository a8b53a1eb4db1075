/*
 * Shows folders in a tree on the left and the selection lists of the chosen folder on the right.
 * Start gives the tree its root and target folder; a path change in the tree then leads to
 * UtvFyllListe, which reads the folder, keeps the names that match monstre_ and adds a row for
 * each. A row carries its file's full path beside the shown name, and dragging, renaming and
 * deleting work from that path. Signals tell the owner about filling, clicks, finished drags and
 * removed rows.
 */
#include "brisna/core/UtvalgPanel.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"

#include "common/Utvalgsliste.h"
#include "controls/filelist/DragFiles.h"
#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/image/ShippedPicture.h"
#include "platform/text/Feiltekst.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDrag>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <memory>

namespace brisna {

namespace {

const QString kModul = QStringLiteral("UtvalgPanel");

constexpr int kToppHoyde = 345; // twips
constexpr int kVenstre = 1;
constexpr int kHoyre = 2;
constexpr int kSti = Qt::UserRole;

int Px(int twips)
{
    return platform::TwipsToPixels(twips);
}

// The type lookup is handed a file name, so a bare ending gets a dummy stem: "abc" is looked up as
// "x.abc".
QIcon Typeikon(const QString& sEndelse)
{
    const QString fil = common::UtvalgIkon(common::FinnUtvalgstype(QStringLiteral("x.") + sEndelse));
    return platform::ShippedIcon(Tilstand().ResMappe + fil);
}

} // namespace

// Plasser has to follow LagKontroller, since it moves controls that do not exist before then.
UtvalgPanel::UtvalgPanel(iHovedvindu& hoved, QWidget* forelder) : QWidget(forelder), hoved_(hoved)
{
    setObjectName(kModul);
    monstre_ = common::UtvalgMonstre();
    LagKontroller();
    LagMenyer();
    Plasser();
}

void UtvalgPanel::LagKontroller()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    const QString tekster[2] = {QStringLiteral("Utvalgsmapper  "), QStringLiteral("Utvalgslister  ")};
    for (int i = 0; i < 2; ++i) {
        auto* boks = new zqShadeBox(this);
        boks->setObjectName(QStringLiteral("shbTopp(%1)").arg(i));
        boks->setText(tekster[i]);
        boks->setStyle(p.TemaBoxStyle);
        boks->setTextColor(p.TemaTextColor);
        boks->setColorA(p.TemaBoxColorA);
        boks->setColorB(p.TemaBoxColorB);
        boks->setBorder(p.TemaBoxBorder);
        boks->setBorderColor(p.TemaBoxBorderColor);
        boks->setFadeDouble(p.TemaBoxFadeDouble);
        boks->setFadeDoublePoint(p.TemaBoxFadeDoublePoint);
        boks->setFadeType(p.TemaBoxFadeType);
        boks->Refresh();
        shbTopp_[size_t(i)] = boks;
    }

    zqbNyMappe_ = new zqTButton(shbTopp_[0]);
    zqbNyMappe_->setObjectName(QStringLiteral("zqbNyMappe"));
    zqbNyMappe_->setzqToolTip(QStringLiteral("Ny mappe"));
    zqbNyMappe_->setStyle(p.TemaSmallButtonStyle);
    zqbNyMappe_->setTransparentBG(true);
    zqbNyMappe_->IconFromPNG(Tilstand().ResMappe + QStringLiteral("MappeNy.png"), 16);
    connect(zqbNyMappe_, &zqTButton::Click, this, [this] { mnuMappeA_Click(0); });

    zqTree1_ = new zqTree(this);
    zqTree1_->setObjectName(QStringLiteral("zqTree1"));
    zqTree1_->setAllowRenaming(true);
    connect(zqTree1_, &zqTree::PathChange, this, [this](const QString& sti) { zqTree1_PathChange(sti); });
    connect(zqTree1_, &zqTree::MouseUp, this,
            [this](int knapp, int, float, float) { zqTree1_MouseUp(knapp); });

    lvw1_ = new QListWidget(this);
    lvw1_->setObjectName(QStringLiteral("lvw1"));
    lvw1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts only through EndreNavn, which notes the row and its old name first. An edit
    // begun by a double click would change the text without renaming the file.
    lvw1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvw1_->setIconSize(QSize(16, 16));
    // Mouse events in a list widget go to its viewport, so the filter has to sit there and not on
    // the list.
    lvw1_->viewport()->installEventFilter(this);
    // itemChanged also fires when code changes a row's text, data or colour; comparing with
    // redigeres_ lets only the row being renamed through.
    connect(lvw1_, &QListWidget::itemChanged, this, [this](QListWidgetItem* rad) {
        if (rad != nullptr && rad == redigeres_)
            lvw1_AfterLabelEdit(rad);
    });
}

void UtvalgPanel::LagMenyer()
{
    mnuMappe_ = new QMenu(QStringLiteral("Mappe"), this);
    mnuMappe_->setObjectName(QStringLiteral("mnuMappe"));
    const QString mappevalg[3] = {QStringLiteral("Ny mappe"), QStringLiteral("Endre navn"),
                                  QStringLiteral("Slett..")};
    for (int i = 0; i < 3; ++i) {
        QAction* valg = mnuMappe_->addAction(mappevalg[i]);
        valg->setObjectName(QStringLiteral("mnuMappeA(%1)").arg(i));
        connect(valg, &QAction::triggered, this, [this, i] { mnuMappeA_Click(i); });
        mnuMappeA_[size_t(i)] = valg;
    }

    mnuListe_ = new QMenu(QStringLiteral("Liste"), this);
    mnuListe_->setObjectName(QStringLiteral("mnuListe"));
    mnuListeEndre_ = mnuListe_->addAction(QStringLiteral("Endre navn"));
    mnuListeEndre_->setObjectName(QStringLiteral("mnuListeEndre"));
    connect(mnuListeEndre_, &QAction::triggered, this, &UtvalgPanel::EndreNavn);
    mnuListeSlett_ = mnuListe_->addAction(QStringLiteral("Slett..."));
    mnuListeSlett_->setObjectName(QStringLiteral("mnuListeSlett"));
    connect(mnuListeSlett_, &QAction::triggered, this, &UtvalgPanel::UtvSlettListe);
}

void UtvalgPanel::setTreBredde(int bredde)
{
    treBredde_ = bredde;
    Plasser();
}

// Takes effect at the next filling; rows already shown are not filtered again.
void UtvalgPanel::setMonstre(const QStringList& monstre)
{
    monstre_ = monstre;
}

void UtvalgPanel::setDraKilde(bool pa)
{
    lvw1_->setProperty("draKilde", pa);
}

void UtvalgPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Plasser();
}

// Widths given by treBredde_ are pixels, the constants twips. At 15 twips to the pixel and a tree
// 200 wide, the headings are 23 high, the button starts at x 177 and the list at 204. The max
// keeps the right side at width 0 when the panel is narrower than that.
void UtvalgPanel::Plasser()
{
    const int topp = Px(kToppHoyde);
    const int hoyre = treBredde_ + Px(60);
    // The heading ends where the new-folder button begins.
    shbTopp_[0]->setTextFromEdge(topp + 2);
    shbTopp_[0]->setGeometry(0, 0, treBredde_, topp);
    zqbNyMappe_->setGeometry(treBredde_ - topp, 1, topp - 2, topp - 2);
    zqTree1_->setGeometry(0, topp, treBredde_, height() - topp);
    shbTopp_[1]->setGeometry(hoyre, 0, std::max(0, width() - hoyre), topp);
    lvw1_->setGeometry(hoyre, topp, std::max(0, width() - hoyre), height() - topp);
}

// Adds no rows itself; they come when the tree reports its path through PathChange.
void UtvalgPanel::Start(const QString& sMappe)
{
    mappe_ = platform::WithoutTrailingSeparator(sMappe);
    zqTree1_->setShowHidden(VisSkjulte());
    zqTree1_->setRootFolder(common::UtvalgMappe());
    zqTree1_->setRootFolderText(common::UtvalgMappeTekst());
    zqTree1_->setGoToPath(mappe_);
}

// Follows the main window's folder tree; while there is no such tree, hidden names are left out.
bool UtvalgPanel::VisSkjulte() const
{
    const zqTree* hovedtre = hoved_.Mappetre();
    return hovedtre != nullptr && hovedtre->ShowHidden();
}

void UtvalgPanel::zqTree1_PathChange(const QString& sSti)
{
    mappe_ = platform::WithoutTrailingSeparator(sSti);
    emit MappeEndret(mappe_);
    UtvFyllListe(mappe_);
}

// Dropping the first character turns "*.abc" into the suffix ".abc", which "Trip.ABC" matches too.
// Wildcards further in would be compared as plain characters.
bool UtvalgPanel::HarListemonster(const QString& sNavn) const
{
    return std::any_of(monstre_.cbegin(), monstre_.cend(), [&sNavn](const QString& monster) {
        return sNavn.endsWith(monster.mid(1), Qt::CaseInsensitive);
    });
}

void UtvalgPanel::UtvFyllListe(const QString& sMappe)
{
    emit Fylles();
    // clear() deletes the rows, so the pointer to a row under renaming must be dropped first or it
    // would dangle.
    redigeres_ = nullptr;
    lvw1_->clear();
    // Sorting is off while rows are added and done once at the end; left on, each insertion would
    // have to find its sorted place.
    lvw1_->setSortingEnabled(false);
    const bool skjulte = VisSkjulte();
    QStringList navn;
    try {
        for (const platform::FolderEntryStatus& fil : platform::ReadFolderStatus(sMappe)) {
            const bool skjult = fil.name.startsWith(u'.');
            if (S_ISREG(fil.status.st_mode) && HarListemonster(fil.name) && (skjulte || !skjult))
                navn << fil.name;
        }
    } catch (const platform::VbError& feil) {
        // A folder that is gone or shut simply holds no lists.
        if (feil.number() != 5 && feil.number() != 53 && feil.number() != 75 && feil.number() != 76)
            FeilRegistrer(kModul, QStringLiteral("General_UtvFyllListe"), feil);
    }
    // After a failed read navn is still empty, so the panel ends up as for a folder without lists,
    // and Fylt reports false.
    mnuListeSlett_->setEnabled(!navn.isEmpty());
    if (!navn.isEmpty()) {
        mappe_ = platform::WithoutTrailingSeparator(sMappe);
        for (const QString& fil : navn)
            LeggTilRad(platform::JoinPath(mappe_, fil), fil.startsWith(u'.'));
        lvw1_->sortItems();
        lvw1_->setSortingEnabled(true);
    }
    emit Fylt(!navn.isEmpty());
}

// The text is for display only; the path under kSti is what ties the row to its file. A hidden
// file's row is merely drawn in the disabled colour and can still be selected, dragged and
// renamed.
void UtvalgPanel::LeggTilRad(const QString& sSti, bool bSkjult)
{
    auto* rad = new QListWidgetItem(platform::DisplayName(common::UtvalgNavn(sSti)));
    rad->setData(kSti, sSti);
    rad->setIcon(Typeikon(FinnFilendelsen(sSti).toLower()));
    rad->setFlags(rad->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    if (bSkjult)
        rad->setForeground(lvw1_->palette().color(QPalette::Disabled, QPalette::Text));
    lvw1_->addItem(rad);
}

// Gives the current row, which need not be the whole selection; empty when no row is current.
QString UtvalgPanel::ValgtListe() const
{
    const QListWidgetItem* rad = lvw1_->currentItem();
    return rad != nullptr ? rad->data(kSti).toString() : QString();
}

// Going through the rows from the top gives the paths in the order shown, whatever order they were
// selected in.
QStringList UtvalgPanel::ValgteLister() const
{
    QStringList lister;
    for (int i = 0; i < lvw1_->count(); ++i)
        if (lvw1_->item(i)->isSelected())
            lister << lvw1_->item(i)->data(kSti).toString();
    return lister;
}

// The root itself can be neither renamed nor deleted from the menu. The two choices are updated on
// each release, before the menu can open.
void UtvalgPanel::zqTree1_MouseUp(int Button)
{
    const bool underRot = zqTree1_->Path() != zqTree1_->RootFolder();
    mnuMappeA_[1]->setEnabled(underRot);
    mnuMappeA_[2]->setEnabled(underRot);
    if (Button == kHoyre)
        mnuMappe_->popup(QCursor::pos());
}

// The new-folder button comes here as well, with 0. Every index other than 0 and 1 deletes, so a
// further menu choice needs its own branch.
void UtvalgPanel::mnuMappeA_Click(int Index)
{
    if (Index == 0)
        zqTree1_->CreateNewFolder();
    else if (Index == 1)
        zqTree1_->RenameSelectedFolder();
    else
        zqTree1_->DeleteSelectedFolder();
}

bool UtvalgPanel::eventFilter(QObject* objekt, QEvent* hendelse)
{
    if (objekt != lvw1_->viewport())
        return QWidget::eventFilter(objekt, hendelse);
    if (hendelse->type() == QEvent::MouseButtonPress) {
        trykket_ = static_cast<QMouseEvent*>(hendelse)->position().toPoint();
    } else if (hendelse->type() == QEvent::MouseMove) {
        const auto* mus = static_cast<QMouseEvent*>(hendelse);
        // With a start distance of 10, a press at (20, 20) and a move to (26, 24) gives 6 + 4 = 10
        // and starts the drag. Returning true keeps the list from also treating the move as a
        // change of selection.
        if ((mus->buttons() & Qt::LeftButton) && lvw1_->property("draKilde").toBool() &&
            (mus->position().toPoint() - trykket_).manhattanLength() >= QApplication::startDragDistance() &&
            !ValgteLister().isEmpty()) {
            DraLister();
            return true;
        }
    } else if (hendelse->type() == QEvent::MouseButtonRelease) {
        const auto* mus = static_cast<QMouseEvent*>(hendelse);
        // Any button but the right one is reported as the left. The path sent is the current
        // row's, not necessarily that of the row under the pointer.
        const int knapp = mus->button() == Qt::RightButton ? kHoyre : kVenstre;
        emit ListeKlikket(ValgtListe(), knapp);
        if (knapp == kHoyre)
            mnuListe_->popup(mus->globalPosition().toPoint());
    }
    return QWidget::eventFilter(objekt, hendelse);
}

// The drag object takes over the data, and Qt disposes of the drag itself, so neither is deleted
// here. exec returns when the drag ends, and DraSlutt follows even if nothing was dropped.
void UtvalgPanel::DraLister()
{
    auto* data = new QMimeData;
    DragFiles::Add(*data, ValgteLister());
    auto* dra = new QDrag(lvw1_);
    dra->setMimeData(data);
    dra->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    emit DraSlutt();
}

void UtvalgPanel::EndreNavn()
{
    QListWidgetItem* rad = lvw1_->currentItem();
    if (rad == nullptr)
        return;
    // The row and its old text are noted before the editor opens, because lvw1_AfterLabelEdit
    // needs both once the new text has replaced the old.
    redigeres_ = rad;
    gammeltNavn_ = rad->text();
    lvw1_->editItem(rad);
}

void UtvalgPanel::lvw1_AfterLabelEdit(QListWidgetItem* rad)
{
    redigeres_ = nullptr;
    const QString gammel = rad->data(kSti).toString();
    const QString navn = rad->text().trimmed();
    // The texts and paths set below would otherwise send itemChanged again.
    const QSignalBlocker stille(lvw1_);
    if (navn.isEmpty()) {
        rad->setText(gammeltNavn_);
        return;
    }
    rad->setText(navn);
    // The folder and the ending come from the old path, the ending in lower case: "/a/Old.ABC"
    // renamed to "New" becomes "/a/New.abc". An unchanged name can therefore still give a new path
    // when the ending had capitals.
    const QString ny = StiUtenFilnavn(gammel) + navn + u'.' + FinnFilendelsen(gammel).toLower();
    bool endret = false;
    // A slash would make the name point into another folder, so it is refused before any file is
    // touched.
    if (navn.contains(u'/'))
        platform::MsgBox(platform::Feiltekst(52) + u'\n' + navn, platform::vbExclamation, {}, window());
    else
        endret = ny == gammel || EndreFilnavn(gammel, ny);
    if (endret) {
        // The stored path changes only once the rename has succeeded, or at once if both paths are
        // equal, so later commands on the row find the file.
        rad->setData(kSti, ny);
        return;
    }
    // The file kept its old name, and so does the row: the shell's operation said why.
    rad->setText(gammeltNavn_);
}

void UtvalgPanel::UtvSlettListe()
{
    const QStringList lister = ValgteLister();
    if (lister.isEmpty())
        return;
    try {
        platform::ShellOperation operasjon;
        operasjon.owner = window();
        operasjon.function = platform::ShellFunction::Delete;
        operasjon.from = lister;
        operasjon.flags = platform::FOF_ALLOWUNDO;
        const platform::ShellResult resultat = platform::ShellFileOperation(operasjon);
        if (resultat.result == 0 && resultat.anyOperationsAborted)
            platform::MsgBox(QStringLiteral("Sletting avbrutt."), platform::vbOKOnly, {}, window());
        // The operation may have removed only some of the files, so each selected row is checked
        // against the disk and stays while its path exists. Going backwards matters because taking
        // row 2 moves row 3 into its place, and that row has already been seen.
        for (int i = lvw1_->count() - 1; i >= 0; --i) {
            QListWidgetItem* rad = lvw1_->item(i);
            if (!rad->isSelected() || platform::PathExists(rad->data(kSti).toString()))
                continue;
            // takeItem hands over ownership of the row, so the pointer frees it at the end of the
            // pass, after ListeFjernet has been sent.
            const std::unique_ptr<QListWidgetItem> borte(lvw1_->takeItem(i));
            emit ListeFjernet();
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kModul, QStringLiteral("General_UtvSlettListe"), feil);
    }
}

} // namespace brisna
