/*
 * Shows one row model through two stacked views, a tree for the report and a list for the icon
 * modes, with a single selection between them. The constructor builds the views and timers, but
 * the columns wait for the first show, because the host may set their widths until then. A new
 * Path lists the folder, raises PathChange and then moves the change watch there. Changing the
 * view swaps which widget is visible, and in the report the row count decides whether icons load
 * at once or on a timer.
 */
#include "controls/filelist/zqFileList.h"

#include "controls/KontrollTimer.h"
#include "controls/filelist/zqFileListRows.h"
#include "controls/filelist/zqFileListViews.h"
#include "platform/text/VbError.h"

#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTreeView>

zqFileList::zqFileList(QWidget* parent, Build build)
    : QWidget(parent), build_(build), model_(new zqFileListModel(this))
{
    // A new instance takes the control's own font.
    setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 9));
    createViews();
    model_->setIconLookup([this](const QString& key, bool large) { return picture(key, large); });
    // Only the interval is set here; setView starts and stops this timer.
    tmr2_.setInterval(500);
    connect(&tmr2_, &QTimer::timeout, this, &zqFileList::tmr2_Timer);
    tmr1_ = new KontrollTimer(2000, this);
    connect(tmr1_, &KontrollTimer::Timer, this, &zqFileList::tmr1_Timer);
    tmrDragScroll_ = new KontrollTimer(200, this);
    connect(tmrDragScroll_, &KontrollTimer::Timer, this, &zqFileList::tmrDragScroll_Timer);
    showView();
}

zqFileList::~zqFileList()
{
    // The timers stop first so that no tick reaches a half-destroyed control.
    tmr1_->setEnabled(false);
    tmr2_.stop();
    // The views outlive the image lists by a moment while the children go.
    model_->setIconLookup({});
}

void zqFileList::createViews()
{
    report_ = new zqFileListView<QTreeView>(this, [this] { dragRows(); });
    report_->setModel(model_);
    report_->setRootIsDecorated(false);
    report_->setItemsExpandable(false);
    // One height for every row: the view then lays out a hundred thousand rows at once.
    report_->setUniformRowHeights(true);
    report_->setSelectionBehavior(QAbstractItemView::SelectRows);
    report_->setAllColumnsShowFocus(false);
    report_->setIconSize(QSize(16, 16));
    report_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The header's own hidden state is what HideColumnHeaders reads, so that property starts as
    // True.
    report_->setHeaderHidden(true);
    report_->header()->setStretchLastSection(false);
    report_->header()->setSectionsMovable(false);
    report_->header()->setSortIndicatorShown(false);

    icons_ = new zqFileListView<QListView>(this, [this] { dragRows(); });
    icons_->setModel(model_);
    // Both views need the same model before they can share a selection model, and a later setModel
    // on either would give it a selection of its own. Sharing keeps the selected and current rows
    // when the view changes.
    icons_->setSelectionModel(report_->selectionModel());
    icons_->setUniformItemSizes(true);
    // Rows are laid out in batches with event processing in between, so a long list does not block
    // the window.
    icons_->setLayoutMode(QListView::Batched);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    icons_->hide();

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(report_), static_cast<QAbstractItemView*>(icons_)}) {
        // Each view its own editor: a view takes an edit's text only from its own delegate.
        auto* editor = new zqFileListLabelEditor(
            view, [this] { return labelEditStarting(); },
            [this](int row, const QString& text) { labelEditEnded(row, text, true); });
        // Esc ends an edit without taking its text.
        connect(editor, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                    // Qt sends this hint when an edit is abandoned. Row -1 with an empty text
                    // reports that nothing was taken; an accepted edit comes through the
                    // delegate's callback instead.
                    if (hint == QAbstractItemDelegate::RevertModelCache)
                        labelEditEnded(-1, {}, false);
                });
        view->setItemDelegate(editor);
        if (view == report_)
            reportEditor_ = editor;
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The list view has no border of its own (BorderStyle 0); the control frames it.
        view->setFrameShape(QFrame::NoFrame);
        view->setAcceptDrops(oleDropMode_ != 0);
        connectViewEvents(view);
    }
    connect(report_->header(), &QHeaderView::sectionClicked, this, &zqFileList::headerClicked);
}

// The views of the list view: 0 large icons, 1 small icons, 2 list, 3 (and above) report.
void zqFileList::showView()
{
    const bool report = view_ >= ReportView;
    if (!report) {
        icons_->setViewMode(view_ == 0 ? QListView::IconMode : QListView::ListMode);
        // View 2 fills a column downwards and wraps to the next one, while 0 and 1 fill a row from
        // left to right and wrap below.
        icons_->setFlow(view_ == 2 ? QListView::TopToBottom : QListView::LeftToRight);
        icons_->setWrapping(true);
        icons_->setIconSize(view_ == 0 ? QSize(32, 32) : QSize(16, 16));
    }
    model_->setLargeIcons(view_ == 0);
    report_->setVisible(report);
    icons_->setVisible(!report);
    zOrdneVisning();
}

QAbstractItemView* zqFileList::hWnd() const
{
    if (view_ >= ReportView)
        return report_;
    return icons_;
}

int zqFileList::iconLimit() const
{
    return build_ == Build::Sikra ? 300 : 150;
}

// ---- Life cycle -------------------------------------------------------------------------

void zqFileList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimized window is
    // restored, and must not list the folder again.
    if (event->spontaneous())
        return;
    const bool first = !userMode_;
    // From here on the design widths are locked. The flag never goes back, so hiding and showing
    // the control again does not make the columns twice.
    userMode_ = true;
    zVelgSkrift();
    if (first)
        zLagKolonner();
    // Any other fill mode leaves the host's rows alone when the control is shown.
    if (fillMode_ == 0) {
        openNotification();
        zFyllListe();
    }
    tmr1_->setEnabled(true);
}

// The change notification on the folder in Path, in place of the one there was.
void zqFileList::openNotification()
{
    endringsVarsel_.open(path_);
}

void zqFileList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    zOrdneVisning();
}

// The list view fills the control, one pixel inside it with a border, so that the
// control's back colour frames it.
void zqFileList::zOrdneVisning()
{
    // With a border, a control of 200 by 100 pixels leaves 198 by 98 for the views, and
    // paintEvent's fill shows in the remaining ring.
    const QRect inner = border_ ? rect().adjusted(1, 1, -1, -1) : rect();
    report_->setGeometry(inner);
    icons_->setGeometry(inner);
}

void zqFileList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), zqKontrollerFelles::OleToQColor(borderColor_));
}

// ---- Properties ---------------------------------------------------------------------------

void zqFileList::setPath(const QString& path)
{
    // Compared exactly: another case or a trailing separator is another text and lists again.
    if (path == path_)
        return;
    path_ = path;
    zFyllListe();
    emit PathChange();
    // Handlers of PathChange already find the new listing. Should one of them set Path again, this
    // call reads path_ afresh and so watches the newest folder.
    openNotification();
}

void zqFileList::setAutoUpdate(bool autoUpdate)
{
    autoUpdate_ = autoUpdate;
    // Switching off only stores the flag; the timer itself is not stopped here.
    if (!autoUpdate)
        return;
    // The next tick comes at once.
    tmr1_->setEnabled(false);
    tmr1_->setInterval(1);
    tmr1_->setEnabled(true);
}

void zqFileList::Refresh()
{
    if (fillMode_ == 0) {
        zFyllListe();
        return;
    }
    ikonStart_ = 0;
    // With a limit of 150, 149 rows get their icons at once and 150 rows take the deferred way.
    if (model_->count() < iconLimit())
        zFyllBildelister();
    else
        startDeferredIcons();
}

void zqFileList::setAppearance(qint32 appearance)
{
    appearance_ = appearance;
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(report_), static_cast<QAbstractItemView*>(icons_)})
        view->setFrameShadow(appearance == 1 ? QFrame::Sunken : QFrame::Plain);
}

bool zqFileList::FullRowSelect() const
{
    return report_->allColumnsShowFocus();
}

void zqFileList::setFullRowSelect(bool fullRowSelect)
{
    // Whole rows are selected either way; this changes only whether the focus is drawn across all
    // columns, and only in the report.
    report_->setAllColumnsShowFocus(fullRowSelect);
}

bool zqFileList::HideColumnHeaders() const
{
    return report_->isHeaderHidden();
}

void zqFileList::setHideColumnHeaders(bool hide)
{
    if (hide != report_->isHeaderHidden())
        report_->setHeaderHidden(hide);
}

bool zqFileList::MultiSelect() const
{
    return report_->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void zqFileList::setMultiSelect(bool multiSelect)
{
    const auto mode = multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    // MultiSelect is read back from the report alone, so both views must be given the same mode.
    report_->setSelectionMode(mode);
    icons_->setSelectionMode(mode);
}

void zqFileList::setBorder(bool border)
{
    border_ = border;
    zOrdneVisning();
}

void zqFileList::setBorderColor(zqKontrollerFelles::OleColor colour)
{
    borderColor_ = colour;
    update();
}

qint32 zqFileList::designColumnWidth(int column) const
{
    if (userMode_)
        throw platform::VbError(393);
    // The index is not range-checked: callers must pass 0 to 4.
    return columnWidths_[column];
}

void zqFileList::setDesignColumnWidth(int column, qint32 width)
{
    if (userMode_)
        throw platform::VbError(382);
    columnWidths_[column] = width;
}

bool zqFileList::ShowFullPath() const
{
    return model_->showFullPath();
}

void zqFileList::setShowFullPath(bool showFullPath)
{
    model_->setShowFullPath(showFullPath);
}

void zqFileList::setLabelEdit(qint32 labelEdit)
{
    labelEdit_ = labelEdit;
    // With 0, the edit key or a click on an already selected row starts an edit. Other values
    // leave editing to calls from code, which matches the default of 1 and the triggers set in
    // createViews.
    const auto triggers = labelEdit == 0
                              ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                              : QAbstractItemView::NoEditTriggers;
    report_->setEditTriggers(triggers);
    icons_->setEditTriggers(triggers);
}

void zqFileList::setOLEDragMode(qint32 mode)
{
    oleDragMode_ = mode;
    // Dragging needs exactly mode 1, whereas any mode but 0 accepts drops.
    report_->setDragEnabled(mode == 1);
    icons_->setDragEnabled(mode == 1);
}

void zqFileList::setOLEDropMode(qint32 mode)
{
    oleDropMode_ = mode;
    report_->setAcceptDrops(mode != 0);
    icons_->setAcceptDrops(mode != 0);
}

void zqFileList::setView(qint32 view)
{
    view_ = view;
    showView();
    // In the report, 151 rows against a limit of 150 leave the icons to the timer. The icon views
    // load them at once whatever the count, and the timer is stopped first so that it does not go
    // on beside that pass.
    if (view_ >= ReportView && model_->count() > iconLimit()) {
        tmr2_.start();
        return;
    }
    tmr2_.stop();
    zFyllBildelister();
}

// With more than one row, row 1 is the selected and current row.
void zqFileList::selectFirstRow()
{
    QItemSelectionModel* selection = report_->selectionModel();
    selection->clearSelection();
    // Model rows count from 0, so row 1 is index 0. The Rows flag extends the selection over every
    // column, and the shared selection model makes it hold in both views.
    selection->setCurrentIndex(model_->index(0, 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
