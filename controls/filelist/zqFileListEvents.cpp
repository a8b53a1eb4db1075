// The list view's mouse, keyboard and label-edit events, passed on to the host as the list's
// events, with what the list adds: the release of a press on empty space that the view kept
// to itself, the row tooltip, and the edit of a row's name. Mouse positions are given in
// twips, as the list view reports them.

#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"
#include "controls/filelist/zqFileListViews.h"

#include "controls/KlikkbarKontroll.h"
#include "platform/text/Format.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeView>

void zqFileList::connectViewEvents(QAbstractItemView* view)
{
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    // Moves without a button held reach the list too: they bring the row tooltips.
    view->viewport()->setMouseTracking(true);
    connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        emit ItemClick(index.row() + 1);
        emit Click();
    });
    for (const QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &zqFileList::tooltipGone);
    if (view != report_)
        return;
    connect(model_, &QAbstractItemModel::rowsInserted, this, &zqFileList::tooltipGone);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &zqFileList::tooltipGone);
    connect(model_, &QAbstractItemModel::modelReset, this, &zqFileList::tooltipGone);
    connect(model_, &QAbstractItemModel::layoutChanged, this, &zqFileList::tooltipGone);
}

bool zqFileList::eventFilter(QObject* watched, QEvent* event)
{
    const bool fromView = watched == report_ || watched == icons_;
    const bool fromViewport = watched == report_->viewport() || watched == icons_->viewport();
    if (fromViewport)
        return passDragEvent(event) || passMouseEvent(event);
    if (fromView)
        return passKeyEvent(event);
    return QWidget::eventFilter(watched, event);
}

bool zqFileList::passMouseEvent(QEvent* event)
{
    const auto* mouse = dynamic_cast<const QSinglePointEvent*>(event);
    if (mouse == nullptr)
        return false;
    const auto shift = qint16(zqKontrollerFelles::VbShift(mouse->modifiers()));
    const QPoint position = mouse->position().toPoint();
    const auto x = float(platform::PixelsToTwips(position.x()));
    const auto y = float(platform::PixelsToTwips(position.y()));
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto button = qint16(zqKontrollerFelles::VbButton(mouse->button()));
        emit MouseDown(button, shift, x, y);
        if (!hWnd()->indexAt(position).isValid())
            knappPaTomt_ = button;
        break;
    }
    case QEvent::MouseMove:
    // The pointer comes back over the list without a move of its own when a window over it
    // goes (a message box, a dialog): that is a move to where it stands, so the host hands
    // over the tip of the row there, or none, and the tip of the row it left stays away.
    case QEvent::Enter:
        mouseMoved(mouse, shift, x, y);
        break;
    case QEvent::MouseButtonRelease: {
        emit MouseUp(qint16(zqKontrollerFelles::VbButton(mouse->button())), shift, x, y);
        const bool pressedOnEmptySpace = knappPaTomt_ != 0;
        knappPaTomt_ = 0;
        // A click on a row is reported with the row, when the view has taken it; a press on
        // empty space (a selection rectangle) gives no row.
        if (mouse->button() == Qt::LeftButton &&
            (pressedOnEmptySpace || !hWnd()->indexAt(position).isValid()))
            emit Click();
        break;
    }
    case QEvent::MouseButtonDblClick: {
        // The double click names the row it lands on: the rows may have changed since the
        // press before it (a listing, the watch), and the row left current from then is not
        // the one the user meant.
        const QModelIndex index = hWnd()->indexAt(position);
        if (index.isValid() && index.row() != currentRow())
            hWnd()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
        emit DblClick();
        break;
    }
    default:
        break;
    }
    return false;
}

// A handler that sets the key code or character to 0 keeps the key from the list view.
bool zqFileList::passKeyEvent(QEvent* event)
{
    auto* key = dynamic_cast<QKeyEvent*>(event);
    if (key == nullptr)
        return false;
    auto keyCode = qint16(VbKeyCode(key));
    auto shift = qint16(zqKontrollerFelles::VbShift(key->modifiers()));
    if (event->type() == QEvent::KeyRelease) {
        emit KeyUp(keyCode, shift);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    emit KeyDown(keyCode, shift);
    if (keyCode == 0)
        return true;
    if (key->text().isEmpty())
        return false;
    auto keyAscii = qint16(key->text().at(0).unicode());
    emit KeyPress(keyAscii);
    return keyAscii == 0;
}

// A press that began on empty space of a multi-select list may end in a selection
// rectangle whose release the host never saw: the first move without a button gives it
// the release and the click.
void zqFileList::mouseMoved(const QSinglePointEvent* mouse, qint16 shift, float x, float y)
{
    emit MouseMove(qint16(zqKontrollerFelles::VbButtons(mouse->buttons())), shift, x, y);
    if (MultiSelect() && mouse->buttons() == Qt::NoButton && knappPaTomt_ != 0) {
        emit MouseUp(knappPaTomt_, shift, x, y);
        knappPaTomt_ = 0;
        emit Click();
    }
    tooltipStep(mouse->position().toPoint());
}

// One tooltip for the rows: made anew when the pointer comes over another row's text (the
// text's width and 25 pixels), taken down when it leaves the texts.
void zqFileList::tooltipStep(const QPoint& position)
{
    const QAbstractItemView* view = hWnd();
    const QModelIndex index = view->indexAt(position);
    // Without a text the host has no tip for the row, and the last row's tip goes too.
    if ((toolTip_.isEmpty() && toolTipHeader_.isEmpty()) || !index.isValid() ||
        position.x() >= view->fontMetrics().horizontalAdvance(model_->shownText(index.row(), 0)) + 25) {
        tooltipGone();
        return;
    }
    if (index.row() + 1 == tipsRad_)
        return;
    tooltip_.TTDestroy();
    tooltip_.setTTStyle(toolTipStyle_);
    tooltip_.setTTIcon(toolTipIcon_);
    tooltip_.setTTTitle(toolTipHeader_);
    tooltip_.setTTTipText(toolTip_);
    tooltip_.setTTVisibleTime(toolTipTime_);
    tooltip_.setTTDelayTime(toolTipDelayTime_);
    tooltip_.TTCreate(view->viewport());
    tipsRad_ = index.row() + 1;
}

void zqFileList::tooltipGone()
{
    tooltip_.TTDestroy();
    tipsRad_ = 0;
}

// The row keeps its tip's place: the tip comes back only once the pointer has left it.
void zqFileList::zqToolTipDestroy()
{
    tooltip_.TTDestroy();
}

// ---- Label editing ----------------------------------------------------------------------------

void zqFileList::StartLabelEdit()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const QModelIndex index = model_->index(row, 0);
    if (view_ >= ReportView)
        static_cast<zqFileListView<QTreeView>*>(report_)->editRow(index);
    else
        static_cast<zqFileListView<QListView>*>(icons_)->editRow(index);
}

// The host may refuse the edit.
bool zqFileList::labelEditStarting()
{
    qint16 cancel = 0;
    emit BeforeLabelEdit(cancel);
    return cancel == 0;
}

// The host hears of every end of an edit; an edit left with Esc comes with an empty text
// and changes nothing. The row shows the new text unless the host cancels. The editor shows
// the name as the row does, U+FFFD for bytes that are not UTF-8: an edit that leaves that
// text as it was hands back the name with its own bytes, so that the host renames nothing.
void zqFileList::labelEditEnded(int row, const QString& text, bool taken)
{
    qint16 cancel = 0;
    QString newString = taken ? text : QString();
    if (taken && row >= 0 && row < model_->count() && text == model_->shownText(row, 0))
        newString = model_->text(row, 0);
    emit AfterLabelEdit(cancel, newString);
    // The host may have removed rows meanwhile.
    if (taken && cancel == 0 && row >= 0 && row < model_->count())
        model_->setText(row, 0, newString);
}
