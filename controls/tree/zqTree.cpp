/*
 * Stands between the inner tree view and the host: the view's mouse, key and expand signals come
 * in here and go out as the control's own events with Visual Basic button, shift and key codes. A
 * press records the shift word, the button, the selection and the folder under the pointer, and
 * the release and the navigation code build on them. Showing the control builds the tree and then
 * applies the window switches. Property setters store their value at once, and some of them also
 * navigate, rebuild or restyle the view.
 */
#include "controls/tree/zqTree.h"

#include "controls/KlikkbarKontroll.h"
#include "controls/tree/zqTreeFolders.h"
#include "platform/files/Paths.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/files/ShellInfo.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using zqKontrollerFelles::VbButton;
using zqKontrollerFelles::VbButtons;
using zqKontrollerFelles::VbShift;

zqTree::zqTree(QWidget* parent)
    : QWidget(parent), tvwDir(new zqTreeView(this)), tmr1(new KontrollTimer(1000, this)),
      tmrDragScroll(new KontrollTimer(200, this)), tmrNodeExpand(new KontrollTimer(1000, this))
{
    tvwDir->setImageList(&iml1);
    // The setters are given the fields' own defaults, so that the view starts out in agreement
    // with them.
    setAppearance(appearance_);
    ApplyTreeStyle();
    ConnectView();
    ConnectDragAndDrop();
    setOLEDragMode(oleDragMode_);
    setOLEDropMode(oleDropMode_);
    LayoutView();
    connect(tmr1, &KontrollTimer::Timer, this, &zqTree::tmr1_Timer);
    // The program's own copies and moves arrive by this signal and do not wait for tmr1.
    connect(&platform::ShellChanges::instance(), &platform::ShellChanges::entriesAdded, this,
            &zqTree::TakeInAddedFolders);
}

void zqTree::ConnectView()
{
    connect(tvwDir, &zqTreeView::mousePressed, this, &zqTree::OnMousePressed);
    connect(tvwDir, &zqTreeView::nodePressed, this, &zqTree::OnNodeClick);
    // A node selected by key takes the same way as one pressed with the mouse, so the path and the
    // events follow alike.
    connect(tvwDir, &zqTreeView::nodeSelectedByKey, this, &zqTree::OnNodeClick);
    connect(tvwDir, &zqTreeView::mouseReleased, this, &zqTree::OnMouseReleased);
    connect(tvwDir, &zqTreeView::mouseMoved, this, [this](QMouseEvent* event) {
        const QPointF at = event->position();
        emit MouseMove(VbButtons(event->buttons()), VbShift(event->modifiers()), float(at.x()),
                       float(at.y()));
    });
    connect(tvwDir, &zqTreeView::mouseDoubleClicked, this, [this] { emit DblClick(); });
    connect(tvwDir, &zqTreeView::keyPressed, this, &zqTree::OnKeyPressed);
    connect(tvwDir, &zqTreeView::keyReleased, this,
            [this](QKeyEvent* event) { emit KeyUp(VbKeyCode(event), VbShift(event->modifiers())); });
    connect(tvwDir, &QTreeWidget::itemExpanded, this, &zqTree::OnExpand);
    connect(tvwDir, &QTreeWidget::itemCollapsed, this, &zqTree::OnCollapse);
    connect(tvwDir, &zqTreeView::captionEditStarting, this, &zqTree::OnCaptionEditStarting);
    connect(tvwDir, &zqTreeView::captionEditEnded, this, &zqTree::OnCaptionEditEnded);
}

// A window destroyed while it still shows the tree moves the focus away from an open caption
// editor as its children go, and the view would then end the edit on this tree's members,
// already gone: the view's signals no longer reach it.
zqTree::~zqTree()
{
    // Has to happen here: the child view is deleted later, by the QWidget destructor, when this
    // class's members are gone. It also cuts the lambdas, which are connected with this object as
    // their context.
    tvwDir->disconnect(this);
}

void zqTree::OnMousePressed(QMouseEvent* event, QTreeWidgetItem* item)
{
    lastShift_ = VbShift(event->modifiers());
    lastButton_ = VbButton(event->button());
    const QString selected = tvwDir->selectedKey();
    // The computer root is not remembered. If it is selected at the press, the folder noted
    // earlier stays the one to go back to.
    if (selected != QLatin1String("r1"))
        previousSelection_ = selected;
    const QString key = zqTreeView::keyOf(item);
    mouseDownKey_ = zqTreeFolders::FolderExists(key) ? key : QString();
    // A press on the empty area raises no MouseDown, but the state above has been updated all the
    // same.
    if (item != nullptr) {
        const QPointF at = event->position();
        emit MouseDown(lastButton_, lastShift_, float(at.x()), float(at.y()));
    }
}

void zqTree::OnMouseReleased(QMouseEvent* event)
{
    lastShift_ = VbShift(event->modifiers());
    const int button = VbButton(event->button());
    // Taken before SelectPrevious, so that NodeText2 still gives the right-clicked caption inside
    // MouseUp while NodeText already gives the restored one.
    mouseUpCaption_ = NodeText();
    // A right click only shows which folder it was over; the selection goes back.
    if (button == 2)
        SelectPrevious();
    const QPointF at = event->position();
    emit MouseUp(button, lastShift_, float(at.x()), float(at.y()));
    mouseUpCaption_.reset();
    // Click follows MouseUp, for the left button only. The renaming flag falls after it, so a
    // Click handler can still read InRenameModus as it was.
    if (button == 1) {
        emit Click();
        renaming_ = false;
    }
}

void zqTree::OnKeyPressed(QKeyEvent* event, bool* handled)
{
    const int pressed = VbKeyCode(event);
    int keyCode = pressed;
    emit KeyDown(keyCode, VbShift(event->modifiers()));
    // The host swallows a key by setting its code to 0. A key that had the code 0 from the start
    // must not count as swallowed, hence the test of both values.
    if (pressed != 0 && keyCode == 0) {
        *handled = true;
        return;
    }
    // Keys that produce no text, such as the arrows, raise KeyDown but no KeyPress.
    if (event->text().isEmpty())
        return;
    int keyAscii = event->text().at(0).unicode();
    emit KeyPress(keyAscii);
    *handled = keyAscii == 0;
}

void zqTree::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window coming back from the task bar is no new showing of the tree.
    if (!event->spontaneous()) {
        // Runs at each showing the program asks for, so hiding and showing the control comes
        // through here again. The switches come last, when the tree has been shown.
        zShow();
        ApplySwitches();
    }
}

void zqTree::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutView();
}

void zqTree::LayoutView()
{
    // With a border, a control of 200 by 100 gets a view of 198 by 98 at (1, 1). The ring left
    // free shows the colour that paintEvent fills in.
    if (border_)
        tvwDir->setGeometry(1, 1, width() - 2, height() - 2);
    else
        tvwDir->setGeometry(rect());
}

void zqTree::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), zqKontrollerFelles::OleToQColor(borderColor_));
}

void zqTree::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event also when a parent is enabled or disabled, so the colours follow in that
    // case too.
    if (event->type() == QEvent::EnabledChange)
        ApplyEnabledColours();
}

void zqTree::setAppearance(int appearance)
{
    appearance_ = appearance;
    tvwDir->setFrameStyle(appearance == 0 ? QFrame::Box | QFrame::Plain : QFrame::WinPanel | QFrame::Sunken);
}

void zqTree::setShowHidden(bool on)
{
    showHidden_ = on;
    ApplyVisibility();
}

void zqTree::setShowSystem(bool on)
{
    showSystem_ = on;
    ApplyVisibility();
}

void zqTree::ApplyVisibility()
{
    // On the computer root the value waits for the next build.
    if (currentPath_ == QLatin1String("r1") || !built_ || tvwDir->nodeCount() == 0)
        return;
    Refresh();
    // The key is read after Refresh, since the rebuilt tree may have another node selected than
    // before.
    zSettSti(tvwDir->selectedKey());
    zValgtBilde();
}

QString zqTree::GoToPath() const
{
    throw platform::VbError(393, QStringLiteral("Property can't be read at run time"));
}

void zqTree::setGoToPath(const QString& path)
{
    // With Path at "/a", an absolute path that does not exist leads to "/a" again. A path that is
    // not absolute is passed on unchecked.
    goToPath_ = zqTreeFolders::IsAbsolute(path) && !zqTreeFolders::FolderExists(path) ? pathValue_ : path;
    // Takes its argument by reference, so the navigation can change goToPath_ itself.
    if (built_)
        zDirekteTil(goToPath_);
}

void zqTree::setRootFolder(const QString& folder)
{
    const QString value = folder.trimmed();
    // Empty text passes and clears the root folder. A refused folder leaves the earlier value in
    // place.
    if (!value.isEmpty() && !zqTreeFolders::FolderExists(value)) {
        platform::MsgBox(QStringLiteral("Skriv inn en gyldig RootFolder."), platform::vbCritical, {}, this);
        return;
    }
    rootFolder_ = platform::PathKey(value);
}

void zqTree::Repaint()
{
    // The viewport is the widget an item view draws on, and repaint draws at once instead of
    // waiting for the event loop.
    if (isEnabled())
        tvwDir->viewport()->repaint();
}

void zqTree::setBorder(bool on)
{
    border_ = on;
    LayoutView();
}

void zqTree::setBorderColor(OleColor colour)
{
    borderColor_ = colour;
    update();
}

QString zqTree::NodeText() const
{
    const QTreeWidgetItem* selected = tvwDir->selectedNode();
    return selected != nullptr ? selected->text(0) : QString();
}

QString zqTree::NodeText2() const
{
    // The stored caption exists only while MouseUp is being raised; at other times this equals
    // NodeText.
    return mouseUpCaption_.value_or(NodeText());
}

void zqTree::setShowTreeLines(bool on)
{
    showTreeLines_ = on;
    // Set here and never cleared: switching the lines on and off again leaves the root level
    // decorated.
    if (on)
        rootLines_ = true;
    ApplyTreeStyle();
}

void zqTree::ApplyTreeStyle()
{
    tvwDir->setRootIsDecorated(rootLines_);
    tvwDir->setTreeLines(showTreeLines_);
}

void zqTree::EnsureVisible()
{
    const QString key = tvwDir->selectedKey();
    tvwDir->selectNode(tvwDir->node(key));
    // Looked up anew by key, so no node pointer from before the selection is relied on. Without a
    // node for the key nothing is scrolled.
    if (QTreeWidgetItem* selected = tvwDir->node(key))
        tvwDir->scrollToItem(selected);
}

QString zqTree::DriveName(const QString& driveRoot) const
{
    return platform::ShellDisplayName(driveRoot);
}
