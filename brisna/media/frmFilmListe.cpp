/*
 * Fills, shows, reorders and saves the list of media files in the player window. Rows enter
 * through Fyll_lvw1, which reads the tag; the callers then set the engine's row count and start
 * tmrTid_, which fills in the lengths one row per tick so that events are handled in between. Rows
 * are numbered from 1 here and in the engine, while QTreeWidget counts from 0. With a current
 * play-list file, edits go through LagreSpilleliste, which merges the rows with
 * spillelisteOppforinger_. LagListe must run first, since the rest uses the widgets it creates.
 */
#include "brisna/media/frmFilm.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/ID3Tag.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/frmTooltip.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/media/Spilleliste.h"
#include "brisna/media/Tidstekst.h"
#include "brisna/media/frmSpillelister.h"
#include "common/Utvalgsliste.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqShadeBox.h"
#include "controls/zqSlider.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>
#include <algorithm>

namespace brisna {

namespace {

const QString FilmlisteModul = QStringLiteral("frmFilm");

// Paths handed to the main window's feedback of a drag; more are shown as "...".
constexpr int MestViste = 10;
constexpr int MaksDropBredde = 200;

// A row of the list: sorted by the text of the sorted column, without regard to case.
class Listerad : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& annen) const override
    {
        // The sort column belongs to the tree, so rows can be compared only while they sit in one.
        const int kolonne = treeWidget()->sortColumn();
        return text(kolonne).compare(annen.text(kolonne), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

void frmFilm::LagListe()
{
    lvw1 = new QTreeWidget(picListe);
    lvw1->setObjectName(QStringLiteral("lvw1"));
    lvw1->setRootIsDecorated(false);
    lvw1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvw1->setColumnCount(4);
    lvw1->setHeaderLabels({QStringLiteral("Tittel/Filnavn"), QStringLiteral("Artist"),
                           QStringLiteral("Album"), QStringLiteral("Lengde")});
    lvw1->headerItem()->setTextAlignment(3, Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    const int bredder[] = {180, 100, 100, 50};
    for (int kolonne = 0; kolonne < 4; ++kolonne)
        lvw1->setColumnWidth(kolonne, bredder[kolonne]);
    // Sorting stays off until a length fill has finished; FlatHode switches it from then on.
    lvw1->header()->setSectionsClickable(false);
    lvw1->setAcceptDrops(true);
    // Drag and drop events of an item view arrive at its viewport, which is also the object
    // ListeFilter compares with.
    lvw1->viewport()->setAcceptDrops(true);
    connect(lvw1->header(), &QHeaderView::sectionClicked, this, &frmFilm::lvw1_ColumnClick);
    connect(lvw1, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (lvw1->topLevelItemCount() > 0)
            motor_.SpillValgt();
    });

    // The parent is the window and not picListe, so the drop-down can lie over the other panels
    // and is placed in window coordinates.
    lvw2 = new QTreeWidget(this);
    lvw2->setObjectName(QStringLiteral("lvw2"));
    lvw2->setRootIsDecorated(false);
    lvw2->setHeaderHidden(true);
    lvw2->setColumnCount(1);
    lvw2->setHeaderLabels({QStringLiteral("Liste")});
    lvw2->setColumnWidth(0, 120);
    lvw2->hide();

    connect(&tmrTid_, &QTimer::timeout, this, &frmFilm::tmrTid_Timer);
    connect(&tmrMP3_, &QTimer::timeout, this, &frmFilm::tmrMP3_Timer);
    connect(&tmrHover_, &QTimer::timeout, this, &frmFilm::tmrHover_Timer);
}

// Turns a row number counted from 1 into the item. Row 0, negative numbers and numbers past the
// end give null.
QTreeWidgetItem* frmFilm::Rad(int rad) const
{
    return rad >= 1 ? lvw1->topLevelItem(rad - 1) : nullptr;
}

// ---- Filling -----------------------------------------------------------------------------

void frmFilm::LesFilbuffer()
{
    lvw1->clear();
    motor_.AktivRad = 1;
    // Entries that cannot be played are dropped before they become rows, so the row count can be
    // lower than the buffer's.
    for (const QString& sti : SpillbareFiler(Tilstand().Filbuffer))
        Fyll_lvw1(sti);
    motor_.AntallRader = qint16(lvw1->topLevelItemCount());
    // The sum must be zeroed before a fill that begins at the first row, as StartLengdefyll leaves
    // it alone.
    total_ = 0;
    StartLengdefyll(0);
}

// Appends one row and nothing more: the caller must update AntallRader and start the length fill
// afterwards. The title falls back to the file name when there is no tag or its title is empty.
void frmFilm::Fyll_lvw1(const QString& sSti)
{
    ID3v1 tag;
    auto* rad = new Listerad(lvw1);
    QString tittel = platform::DisplayName(FinnFilnavn(sSti));
    if (ReadID3Tag(sSti, tag)) {
        QString tagTittel = tag.Tittel;
        QString artist = tag.Artist;
        QString album = tag.Album;
        if (!TrimNullRight(tagTittel).isEmpty())
            tittel = tagTittel;
        rad->setText(1, TrimNullRight(artist));
        rad->setText(2, TrimNullRight(album));
    }
    rad->setText(0, tittel);
    // The full path travels with the row, so sorting or moving rows cannot separate it from the
    // text shown.
    rad->setData(0, Qt::UserRole, sSti);
    rad->setTextAlignment(3, Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    for (int kolonne = 0; kolonne < 4; ++kolonne)
        rad->setBackground(kolonne, RadHvit);
}

// Empties the list before reading, and takes over the new file name and entries only when the read
// succeeded.
void frmFilm::LesSpilleliste(const QString& sSti)
{
    lvw1->header()->setSortIndicatorShown(false);
    sortKolonne_ = -1;
    FlatHode(true);
    lvw1->setSortingEnabled(false);
    lvw1->clear();
    // A running fill must end here, or it would go on counting through the new rows from its old
    // position.
    tmrTid_.stop();
    QStringList oppforinger;
    try {
        oppforinger = common::UtvalgLes(sSti);
    } catch (const platform::VbError& feil) {
        // 53 is the Visual Basic number for "File not found"; it gets a plain message, while other
        // errors are logged.
        if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("Finner ikke den valgte listen."), platform::vbExclamation, {},
                             this);
        else
            FeilRegistrer(FilmlisteModul, QStringLiteral("General_LesSpilleliste"), feil);
        return;
    }
    for (const QString& oppforing : oppforinger) {
        // Entries with missing files get no row but remain in spillelisteOppforinger_, so that a
        // later save can keep them.
        if (FilFinnes(oppforing))
            Fyll_lvw1(oppforing);
    }
    spillelistefil_ = sSti;
    spillelisteOppforinger_ = oppforinger;
    motor_.AntallRader = qint16(lvw1->topLevelItemCount());
    motor_.AktivFil = RadSti(1);
    motor_.AktivRad = 1;
    kildeTekst_ = QStringLiteral("Spillelisten ") + platform::DisplayName(common::UtvalgNavn(sSti));
    if (lvw1->topLevelItemCount() > 0) {
        motor_.SpillFil(1);
        // Marks the rows as coming from a play list. This enables the remove command and keeps the
        // header unclickable after the length fill, so the saved order is not changed by sorting.
        fraSpilleliste_ = true;
    } else {
        // With no rows there is nothing to play, so the engine is stopped, closed and its buttons
        // disabled instead of going on with a file from the previous list.
        if (motor_.Spiller)
            motor_.cmdStopp_Click();
        motor_.MCI_Close();
        motor_.DeaktiverKnapper();
        fraSpilleliste_ = false;
    }
    total_ = 0;
    StartLengdefyll(0);
}

void frmFilm::LagreSpilleliste()
{
    if (spillelistefil_.isEmpty())
        return;
    // The rows take the places of the entries that were shown, in their new order; the entries
    // whose files were missing stay where they stood, so a disk that is away loses nothing.
    QStringList rader;
    for (int rad = 1; rad <= lvw1->topLevelItemCount(); ++rad)
        rader << RadSti(rad);
    QStringList ny;
    qsizetype neste = 0;
    // Example: the entries are A, X, B with X missing, and the rows are now B, A. A's place takes
    // B, X stays, and B's place takes A, giving B, X, A. Had A been removed, the rows would run
    // out at B's place, giving B, X.
    for (const QString& oppforing : std::as_const(spillelisteOppforinger_)) {
        // A file that vanished after it got its row is still among the rows, so it is treated as a
        // row and not written twice.
        if (!FilFinnes(oppforing) && !rader.contains(oppforing))
            ny << oppforing;
        else if (neste < rader.size())
            ny << rader[neste++];
    }
    // Rows beyond the old entries, such as dropped files, go at the end.
    ny << rader.mid(neste);
    try {
        common::UtvalgVisUtelatte(spillelistefil_, common::UtvalgSkriv(spillelistefil_, ny), this);
        // Remembered only after the write succeeded, so the merge basis keeps matching the file.
        spillelisteOppforinger_ = ny;
    } catch (const platform::VbError&) {
        platform::MsgBox(QStringLiteral("Spillelisten ") +
                             platform::DisplayName(common::UtvalgNavn(spillelistefil_)) +
                             QStringLiteral(" kunne ikke lagres."),
                         platform::vbExclamation, {}, this);
    }
}

// ---- Lengths -----------------------------------------------------------------------------

void frmFilm::StartLengdefyll(int fraRad)
{
    fylt_ = fraRad;
    // A sort during the fill would move rows past fylt_, so some would be measured twice and
    // others not at all.
    FlatHode(true);
    tmrTid_.start();
}

// Measures one row per tick. The row count is read afresh each time, so rows added during a fill
// are reached too. With 7 rows and a start at 5, two ticks do rows 6 and 7, and the third finds 8
// > 7 and writes the header.
void frmFilm::tmrTid_Timer()
{
    ++fylt_;
    const int antall = lvw1->topLevelItemCount();
    if (fylt_ > antall) {
        tmrTid_.stop();
        fylt_ = 0;
        shbListHeader->setText(QStringLiteral("%1 (%2 filer, %3)")
                                   .arg(kildeTekst_)
                                   .arg(antall)
                                   .arg(Tidstekst(SekunderAvMs(total_))));
        shbListHeader->Refresh();
        if (!fraSpilleliste_)
            FlatHode(false);
        return;
    }
    QTreeWidgetItem* rad = Rad(fylt_);
    const qint64 lengde = FinnLengdeMs(mci_, RadSti(fylt_));
    // A negative length means it could not be found: the row shows "?" and the sum is left as it
    // was.
    if (lengde >= 0)
        total_ += lengde;
    rad->setText(3, lengde >= 0 ? LengdeTekst(lengde) : QStringLiteral("?"));
}

void frmFilm::FlatHode(bool bFlat)
{
    lvw1->header()->setSectionsClickable(!bFlat);
}

void frmFilm::lvw1_ColumnClick(int kolonne)
{
    if (!lvw1->header()->sectionsClickable())
        return;
    // The first click on a column sorts ascending and remembers it. The second sorts descending
    // and sets sortKolonne_ to -1, so a third click on the same column is ascending again.
    const bool stigende = kolonne != sortKolonne_;
    sortKolonne_ = stigende ? kolonne : -1;
    lvw1->sortItems(kolonne, stigende ? Qt::AscendingOrder : Qt::DescendingOrder);
    lvw1->header()->setSortIndicatorShown(true);
    lvw1->header()->setSortIndicator(kolonne, stigende ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// ---- Tag display ---------------------------------------------------------------------------

void frmFilm::StartTagVisning(const QString& fil)
{
    tagFil_ = fil;
    tagFelt_ = 0;
    tmrMP3_.setInterval(2000);
    tmrMP3_.start();
}

void frmFilm::StoppTagVisning()
{
    tmrMP3_.stop();
}

// Shows title, artist and album in turn, one per tick, until the engine no longer plays.
void frmFilm::tmrMP3_Timer()
{
    ID3v1 tag;
    ReadID3Tag(tagFil_, tag);
    const std::array<std::pair<QString, QString>, 3> felt{{{QStringLiteral("Tittel: "), tag.Tittel},
                                                           {QStringLiteral("Artist: "), tag.Artist},
                                                           {QStringLiteral("Album: "), tag.Album}}};
    auto [navn, verdi] = felt[size_t(tagFelt_)];
    // Moved on before the test for empty text, so an empty field cannot hold up the cycle.
    tagFelt_ = (tagFelt_ + 1) % 3;
    if (TrimNullRight(verdi).isEmpty()) {
        // An empty field is passed after 1 ms instead of 2 seconds, leaving the previous text in
        // place meanwhile.
        tmrMP3_.setInterval(1);
    } else {
        tmrMP3_.setInterval(2000);
        shbTimeBox->setText(navn + verdi);
        shbTimeBox->Refresh();
        jsl1->update();
    }
    if (!motor_.Spiller)
        tmrMP3_.stop();
}

// ---- The menu of the list ----------------------------------------------------------------

QStringList frmFilm::ValgteStier() const
{
    QStringList stier;
    for (int rad = 1; rad <= lvw1->topLevelItemCount(); ++rad) {
        if (Rad(rad)->isSelected())
            stier << RadSti(rad);
    }
    return stier;
}

void frmFilm::mnuMeny2_Vis(const QPoint& punkt)
{
    const int antall = lvw1->topLevelItemCount();
    if (antall == 0)
        return;
    const int valgt = ValgtRad();
    mnuMeny2Fjern->setEnabled(fraSpilleliste_);
    // With 4 rows and row 1 selected, only down is enabled; with row 4, only up. With no valid
    // selection both are disabled.
    mnuMeny2Opp->setEnabled(valgt > 1);
    mnuMeny2Ned->setEnabled(valgt >= 1 && valgt < antall);
    mnuMeny2->popup(punkt);
}

void frmFilm::mnuMeny2LeggTil_Click()
{
    SpillelisteFiler() << ValgteStier();
    // The modal window opens from the event loop, after this menu handler has returned.
    QTimer::singleShot(1, this, [this] { VisSpillelister(true); });
}

void frmFilm::VisSpillelister(bool bLeggTil)
{
    frmSpillelister vindu(hoved_, *this, bLeggTil ? frmSpillelister::LeggTil : frmSpillelister::Apne, this);
    platform::DialogService::current().exec(vindu, vindu.windowTitle(), {});
}

void frmFilm::mnuMeny2Fjern_Click()
{
    if (spillelistefil_.isEmpty())
        return;
    bool gronnFjernet = false;
    // Runs from the bottom, so that taking out a row does not shift the numbers of those still to
    // be tested.
    for (int rad = lvw1->topLevelItemCount(); rad >= 1; --rad) {
        if (Rad(rad)->isSelected()) {
            gronnFjernet = gronnFjernet || RadFarge(rad) == RadGronn;
            // takeTopLevelItem hands the item over to the caller, who must delete it.
            delete lvw1->takeTopLevelItem(rad - 1);
        }
    }
    motor_.AntallRader = qint16(lvw1->topLevelItemCount());
    LagreSpilleliste();
    // The green row is the active one. When it is gone, the list is loaded again and plays from
    // its first row; the save must come first, because the reload reads the file.
    if (gronnFjernet)
        LesSpilleliste(spillelistefil_);
}

// Moves the selected row by retning, -1 for up and 1 for down, and does nothing if the target lies
// outside the list.
void frmFilm::Flytt(int retning)
{
    const int antall = lvw1->topLevelItemCount();
    const int valgt = ValgtRad();
    if (antall == 0 || valgt < 1 || valgt + retning < 1 || valgt + retning > antall)
        return;
    const bool gronn = RadFarge(valgt) == RadGronn;
    QTreeWidgetItem* rad = lvw1->takeTopLevelItem(valgt - 1);
    // The index holds after the removal: row 3 moved up is taken from index 2 and inserted at
    // index 1, becoming row 2.
    lvw1->insertTopLevelItem(valgt - 1 + retning, rad);
    lvw1->clearSelection();
    VelgRad(valgt + retning);
    // The active row keeps playing, so the engine must learn its new number.
    if (gronn)
        motor_.AktivRad = qint16(valgt + retning);
    LagreSpilleliste();
}

void frmFilm::mnuMeny2Utvalgsfane_Click()
{
    const QStringList stier = ValgteStier();
    if (stier.isEmpty())
        return;
    hoved_.FaneNy(2, QString(), true, false);
    // Fetched only after the new tab has been asked for, since the files are meant for that tab's
    // list.
    zqFileList* liste = hoved_.AktivListe();
    if (liste == nullptr)
        return;
    for (const QString& sti : stier)
        liste->AddFile(sti, 0, false);
    liste->Refresh();
    hoved_.RaderLagtTil();
    hoved_.KnappeStyring();
}

// ---- Drag and drop -------------------------------------------------------------------------

void frmFilm::DraRader()
{
    const QStringList stier = ValgteStier();
    if (stier.isEmpty())
        return;
    QStringList& buffer = Tilstand().Filbuffer;
    buffer = stier.mid(0, MestViste);
    if (stier.size() > MestViste)
        buffer << QStringLiteral("...");
    auto* dra = new QDrag(lvw1);
    // The drag itself carries all selected paths; only the feedback buffer is shortened.
    dra->setMimeData(platform::FileListMimeData(stier, false));
    // exec runs its own event loop until the drop, and ListeFilter sees this mark there and
    // refuses to take the list's own rows back. It must be cleared afterwards, or later drags from
    // outside would be refused too.
    lvw1->setProperty("egenDra", true);
    frmTooltip::Vis();
    activateWindow();
    dra->exec(Qt::CopyAction);
    frmTooltip::Lukk();
    lvw1->setProperty("egenDra", false);
}

void frmFilm::SlippFiler(const QStringList& stier)
{
    const int fra = lvw1->topLevelItemCount();
    for (const QString& sti : SpillbareFiler(stier))
        Fyll_lvw1(sti);
    motor_.AntallRader = qint16(lvw1->topLevelItemCount());
    if (lvw1->topLevelItemCount() == fra)
        return;
    // A fill already running reaches the new rows by itself. Otherwise a new one starts after the
    // old rows, and total_ goes on from the earlier sum.
    if (!tmrTid_.isActive())
        StartLengdefyll(fra);
    LagreSpilleliste();
}

bool frmFilm::ListeFilter(QObject* objekt, QEvent* hendelse)
{
    const QEvent::Type type = hendelse->type();
    if (objekt == lvw1->viewport()) {
        if (type == QEvent::MouseButtonPress) {
            draStart_ = static_cast<QMouseEvent*>(hendelse)->position().toPoint();
        } else if (type == QEvent::MouseMove) {
            auto* mus = static_cast<QMouseEvent*>(hendelse);
            // The drag starts only when the pointer has moved the system's distance from the
            // press, so a slightly unsteady click still just selects.
            if ((mus->buttons() & Qt::LeftButton) &&
                (mus->position().toPoint() - draStart_).manhattanLength() >=
                    QApplication::startDragDistance()) {
                DraRader();
                return true;
            }
        } else if (type == QEvent::MouseButtonRelease) {
            auto* mus = static_cast<QMouseEvent*>(hendelse);
            if (mus->button() == Qt::RightButton)
                mnuMeny2_Vis(mus->globalPosition().toPoint());
        } else if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            auto* dra = static_cast<QDropEvent*>(hendelse);
            if (!lvw1->property("egenDra").toBool() && platform::FileListFromMimeData(*dra->mimeData()))
                dra->acceptProposedAction();
            else
                dra->ignore();
            // Taken here so that the tree's own drag handling does not overrule the answer.
            return true;
        } else if (type == QEvent::Drop) {
            frmTooltip::Lukk();
            auto* slipp = static_cast<QDropEvent*>(hendelse);
            const auto filer = platform::FileListFromMimeData(*slipp->mimeData());
            if (filer)
                SlippFiler(filer->paths);
            slipp->acceptProposedAction();
            return true;
        }
        return false;
    }
    // The press has already made the row current, so the choice can be read at the release, which
    // still goes on to the list.
    if (objekt == lvw2->viewport() && type == QEvent::MouseButtonRelease) {
        lvw2_Valgt();
        return false;
    }
    return false;
}

// ---- The drop-down of play lists -------------------------------------------------------------

int frmFilm::cmdLister_Click()
{
    if (lvw2->isVisible())
        return 0;
    dropLister_ = SeekFinnFiler(common::UtvalgMappe());
    lvw2->clear();
    int bredest = 0;
    for (int i = 0; i < dropLister_.size(); ++i) {
        auto* rad = new QTreeWidgetItem(lvw2);
        rad->setText(0, platform::DisplayName(common::UtvalgNavn(dropLister_[i])));
        // Stores the index into dropLister_, because the sort below gives the rows another order.
        rad->setData(0, Qt::UserRole, i);
        bredest = std::max(bredest, lvw2->fontMetrics().horizontalAdvance(rad->text(0)));
    }
    lvw2->sortItems(0, Qt::AscendingOrder);
    const int antall = int(dropLister_.size());
    if (antall == 0)
        return 0;
    // A widest name of 90 pixels gives 135; from 155 pixels on, the limit of 200 applies.
    const int bredde = std::min(bredest + 45, MaksDropBredde);
    const QPoint knapp = cmdLister->mapTo(this, QPoint(cmdLister->width(), cmdLister->height()));
    const int topp = knapp.y() + 6;
    // The right edge follows the button's, 2 pixels further out, and the list grows to the left.
    lvw2->setGeometry(knapp.x() + 2 - bredde, topp, bredde, 10);
    lvw2->setColumnWidth(0, bredde - 16);
    const int radHoyde = std::max(lvw2->sizeHintForRow(0), 1);
    const int mal = std::min(radHoyde * antall + 2, height() - topp - 5);
    lvw2->show();
    lvw2->raise();
    // The slide below handles events, so the length fill is paused to keep it from slowing the
    // steps, and resumed only if it was running.
    const bool fyller = tmrTid_.isActive();
    tmrTid_.stop();
    // Five rows of 18 pixels give a target of 92, so the height grows from 10 to 96 in steps of 2.
    for (int hoyde = 10; hoyde <= mal + 4; hoyde += 2) {
        lvw2->resize(bredde, hoyde);
        platform::DoEvents(this);
    }
    if (fyller)
        tmrTid_.start();
    tmrHover_.start();
    return antall;
}

void frmFilm::tmrHover_Timer()
{
    // Polls the mouse: the drop-down closes only when a button is held down outside it, not when
    // the pointer merely leaves.
    if (QApplication::mouseButtons() == Qt::NoButton)
        return;
    QRect rute(lvw2->mapToGlobal(QPoint(0, 0)), lvw2->size());
    // The area is extended upwards by the button's height, so a press just above the list does not
    // close it.
    rute.setTop(rute.top() - cmdLister->height());
    if (!rute.contains(QCursor::pos())) {
        lvw2->hide();
        tmrHover_.stop();
    }
}

void frmFilm::lvw2_Valgt()
{
    QTreeWidgetItem* rad = lvw2->currentItem();
    lvw2->hide();
    tmrHover_.stop();
    update();
    // value gives an empty path for an index out of range instead of failing.
    if (rad != nullptr)
        LesSpilleliste(dropLister_.value(rad->data(0, Qt::UserRole).toInt()));
}

} // namespace brisna
