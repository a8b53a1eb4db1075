// The list view's mouse, keyboard and header events, passed on to the host as the list's
// events. Mouse positions are given in twips, as the list view reports them.

#include "controls/zqFileList.h"
#include "controls/zqFileListRows.h"

#include "controls/KlikkbarKontroll.h"
#include "platform/Format.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QTreeView>

void zqFileList::connectViewEvents(QAbstractItemView* view)
{
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        emit ItemClick(index.row() + 1);
        emit Click();
    });
}

bool zqFileList::eventFilter(QObject* watched, QEvent* event)
{
    const bool fromView = watched == report_ || watched == icons_;
    const bool fromViewport = watched == report_->viewport() || watched == icons_->viewport();
    if (fromViewport)
        return passMouseEvent(event);
    if (fromView)
        return passKeyEvent(event);
    return QWidget::eventFilter(watched, event);
}

bool zqFileList::passMouseEvent(QEvent* event)
{
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (mouse == nullptr)
        return false;
    const auto shift = qint16(zqKontrollerFelles::VbShift(mouse->modifiers()));
    const QPoint position = mouse->position().toPoint();
    const auto x = float(platform::PixelsToTwips(position.x()));
    const auto y = float(platform::PixelsToTwips(position.y()));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit MouseDown(qint16(zqKontrollerFelles::VbButton(mouse->button())), shift, x, y);
        break;
    case QEvent::MouseMove:
        emit MouseMove(qint16(zqKontrollerFelles::VbButtons(mouse->buttons())), shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(qint16(zqKontrollerFelles::VbButton(mouse->button())), shift, x, y);
        // A click on a row is reported with the row, when the view has taken it.
        if (mouse->button() == Qt::LeftButton && !hWnd()->indexAt(position).isValid())
            emit Click();
        break;
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        break;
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

void zqFileList::headerClicked(int section)
{
    const zqFileListModel::Column& column = model_->columns().at(section);
    emit ColumnClick({section + 1, column.key, column.caption});
}
