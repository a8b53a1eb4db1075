#pragma once

#include "controls/KontrollTimer.h"
#include "controls/tree/zqTreeImages.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/files/FolderChangeNotification.h"

#include <QHash>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace zqTreeFolders {
struct Folder;
}

class QMimeData;

namespace platform {
class VbError;
struct Volume;
} // namespace platform

// The folder tree: either the computer root "Datamaskin" (key "r1") with the mounted
// volumes below it, or one root folder, and the folders below them, filled one level
// ahead of what the user has opened. It decides which folder is the current one and tells
// its host through PathChange (the new path as the caller gave it, the previous path and
// the Shift word last recorded on the tree), DriveChange and NodeClick. Node keys are the
// folders' full paths in their exact case, a volume keyed by its mount point.
//
// The tree is built when the control is shown; until then the setters only store the
// host's design data. Once built it keeps itself up to date with the volumes and with the
// selected folder (tmr1), lets its host create, rename and delete folders in place, and takes
// part in drag and drop as source and target while the host does the file work.
class zqTree : public QWidget {
    Q_OBJECT

public:
    using OleColor = zqKontrollerFelles::OleColor;

    explicit zqTree(QWidget* parent = nullptr);
    ~zqTree() override;

    void SetRenameVar(bool value) { renaming_ = value; }
    bool AutoUpdate() const { return autoUpdate_; }
    void setAutoUpdate(bool on) { autoUpdate_ = on; }
    // Enabled is the widget's own (isEnabled, setEnabled): a change colours the nodes again.

    // Builds the tree again and goes back to the current path (only while enabled).
    void Refresh();
    // 0 flat, 1 sunken.
    int Appearance() const { return appearance_; }
    void setAppearance(int appearance);
    bool ShowHidden() const { return showHidden_; }
    void setShowHidden(bool on);
    bool ShowSystem() const { return showSystem_; }
    void setShowSystem(bool on);
    // Design data only: reading it while the host runs throws VbError 393.
    [[noreturn]] QString GoToPath() const;
    // Navigates to the folder once the tree is built; an absolute path that names no folder
    // means the current Path.
    void setGoToPath(const QString& path);
    QString RootFolder() const { return rootFolder_; }
    // Empty, or a folder that exists; anything else is refused with a message.
    void setRootFolder(const QString& folder);
    // The folder of the Path value, unless it is a volume, the root folder or a trash: to the
    // trash, or for good with slettPermanent; hindreBekreft asks nothing first.
    void DeleteSelectedFolder(bool hindreBekreft = false, bool slettPermanent = false);
    // A new folder "Ny mappe" (or "Ny mappe (n)") in the Path folder, selected and with its
    // caption open for editing: 1 when created, -1 when it could not be, 0 when nothing was done.
    qint32 CreateNewFolder();
    bool AllowRenaming() const { return allowRenaming_; }
    void setAllowRenaming(bool on) { allowRenaming_ = on; }
    QString RootFolderText() const { return rootFolderText_; }
    void setRootFolderText(const QString& text) { rootFolderText_ = text.trimmed(); }
    // Opens the caption of the Path folder for editing, when AllowRenaming allows; always false.
    bool RenameSelectedFolder();
    // Closes every node and goes back to the Path folder.
    void CollapsAll();
    void RemoveNode(const QString& key) { tvwDir->removeNode(key); }
    void Repaint();
    bool Border() const { return border_; }
    void setBorder(bool on);
    // The control's own background, seen as the one-pixel frame while Border is on.
    OleColor BorderColor() const { return borderColor_; }
    void setBorderColor(OleColor colour);
    bool InRenameModus() const { return renaming_; }
    QString NodeText() const;
    // Within MouseUp: the caption of the node selected when the button went up, the one
    // right-clicked before the selection goes back; else NodeText.
    QString NodeText2() const;
    QString DriveCount() const { return QString::number(driveLetters_.size()); }
    QString Path() const { return pathValue_; }
    // The volumes' mount points, as found by the last build.
    QStringList DriveLetters() const { return driveLetters_; }
    // The volume of the selected node at the last drive change; "r1" for the computer root.
    QString Drive() const { return drive_; }
    // Drive's 1-based place in DriveLetters; 0 when it is not there.
    int DriveIndex() const { return driveIndex_; }
    int SubFolderCount() const { return subFolderCount_; }
    bool ShowTreeLines() const { return showTreeLines_; }
    void setShowTreeLines(bool on);
    // The entries of the Path folder: 0 folders and files, 1 files, 2 folders; -1 for
    // any other kind.
    qint32 CountElements(int include = 0) const;
    void EnsureVisible();
    // The shell's name of a volume by its mount point.
    QString DriveName(const QString& driveRoot) const;
    // Look-and-behaviour switches of the tree window, all off by default (zqTreeSwitches.cpp).
    // Each is stored at once and applied when the tree is shown and, from then on, whenever
    // it changes.
    bool CheckBoxes() const { return checkBoxes_; }
    void setCheckBoxes(bool on);
    // The folder under the pointer is lit.
    bool HotTracking() const { return hotTracking_; }
    void setHotTracking(bool on);
    bool FullRowSelect() const { return fullRowSelect_; }
    void setFullRowSelect(bool on);
    // Selecting a folder opens it and closes the branch selected before.
    bool SingleSel() const { return singleSel_; }
    void setSingleSel(bool on);
    bool ExplorerStyle() const { return explorerStyle_; }
    void setExplorerStyle(bool on);
    // The tree window inside the control.
    QTreeWidget* hWnd() const { return tvwDir; }
    // 1: dragging a node starts a drag; 0: nodes are not dragged.
    int OLEDragMode() const { return oleDragMode_; }
    void setOLEDragMode(int mode);
    // 0: nothing can be dropped; otherwise drags over the tree raise OLEDragOver and OLEDragDrop.
    int OLEDropMode() const { return oleDropMode_; }
    void setOLEDropMode(int mode);
    // The node drawn as the drop target during a drag.
    zqTreeNode GetHighlightNode() const { return tvwDir->info(tvwDir->dropHighlight()); }
    zqTreeNode GetMouseDownNode() const { return tvwDir->info(mouseDownKey_); }
    // The selected folder spelled as its captions spell it.
    QString GetFullPath() const;
    // Well-known folders captioned by their Norwegian names.
    bool ShowLocaleName() const { return showLocaleName_; }
    void setShowLocaleName(bool on) { showLocaleName_ = on; }

signals:
    // Cancel other than 0 keeps the old caption; NewString is the trimmed new name.
    void AfterLabelEdit(qint16& Cancel, QString& NewString);
    void BeforeLabelEdit(qint16& Cancel);
    void Click();
    void DblClick();
    // Key codes are the system's (VbKeyCode); setting keyCode or keyAscii to 0 keeps the
    // key from the tree.
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void Collapse(const zqTreeNode& node);
    void Expand(const zqTreeNode& node);
    void NodeClick(const zqTreeNode& node, int shift);
    void DriveChange();
    // A volume came or went, or a disc was inserted or taken out.
    void DriveCountChange();
    // The number of visible subfolders of the selected folder changed.
    void SubFolderCountChange(qint32 SubFolderCount);
    void PathChange(const QString& path, const QString& previousPath, int shift);
    // Drag and drop. Effects are the drop actions as numbers (0 none, 1 copy, 2 move, 4 link).
    void OLECompleteDrag(qint32& Effect);
    // A format set with empty data in OLEStartDrag is announced only: its data is asked for
    // here, with DataFormat 1 for "text/plain" and 15 for "text/uri-list", when a drop target
    // first reads it.
    void OLESetData(QMimeData* Data, qint16& DataFormat);
    void OLEStartDrag(QMimeData* Data, qint32& AllowedEffects);
    void OLEDragDrop(const QMimeData* Data, qint32& Effect, int Button, int Shift, float x, float y);
    // State 0 entered, 1 left, 2 over.
    void OLEDragOver(const QMimeData* Data, qint32& Effect, int Button, int Shift, float x, float y,
                     int State);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Input of the tree view (zqTree.cpp).
    void ConnectView();
    void OnMousePressed(QMouseEvent* event, QTreeWidgetItem* item);
    void OnMouseReleased(QMouseEvent* event);
    void OnKeyPressed(QKeyEvent* event, bool* handled);
    void LayoutView();
    void ApplyTreeStyle();
    void ApplyVisibility();
    void ApplySwitches();

    // Building and filling (zqTreeBuild.cpp).
    void zShow();
    void zFinnDisker();
    void AddComputerRoot();
    void AddRootFolder();
    void AddVolumes();
    // Adds the volume's node below the computer root; nullptr when its key is taken.
    QTreeWidgetItem* AddVolumeNode(const platform::Volume& volume);
    // Adds the visible subfolders of a folder below its node; false when the node was
    // missing (the tree is then rebuilt once control returns to the event loop).
    bool zFinnMapper(const QString& path);
    QTreeWidgetItem* AddFolderNode(QTreeWidgetItem* parent, const QString& parentKey,
                                   const zqTreeFolders::Folder& folder);
    void MarkFolder(QTreeWidgetItem* item, const QString& path, int attributes);
    void ReadSpecialFolders();
    void zValgtBilde();
    void zMerkDelte(QTreeWidgetItem* node);
    void MarkShared(QTreeWidgetItem* node, const QSet<QString>& shared);
    void ApplyEnabledColours();
    void RebuildLater();

    // Path selection and navigation (zqTreeNavigation.cpp).
    void zSettSti(const QString& path);
    void OnNodeClick(QTreeWidgetItem* item);
    void OnNotAFolder(const QString& key);
    bool ReadFolderAttributes(const QString& key);
    void SelectPrevious();
    void OnCollapse(QTreeWidgetItem* item);
    void OnExpand(QTreeWidgetItem* item);
    void zDirekteTil(QString& path);
    void WalkTo(const QString& path);
    bool SelectAndReport(const QString& key);
    QString DriveOf(const QString& path) const;
    QString DefaultPath() const;
    QString TopOf(const QString& key) const;
    void RenewWatch();

    // The watch (zqTreeWatch.cpp).
    void tmr1_Timer();
    void WatchVolumes();
    bool AddAppearedVolumes(const QList<platform::Volume>& volumes, const QStringList& remembered);
    bool RemoveVanishedVolumes(const QStringList& roots);
    bool WatchDiscs(const QList<platform::Volume>& volumes);
    // Moves the selection off volumes that are gone: to `first` while it still stands, else
    // to the default root.
    void LeaveVolumes(const QStringList& gone, const QString& first);
    void WatchSelectedFolder(bool changed);
    void RemoveSelectedIfGone();
    void UpdateSubfolders(const QString& key, qint32 listed);
    void RebuildIfChildRenamed();
    // Shows the subfolders that the program's own copy or move gave a folder the tree shows.
    void TakeInAddedFolders(const QString& folder);
    // Adds the subfolders made under the folder's node since it was filled; true when any came.
    bool AddNewSubfolders(const QString& key);

    // Folder operations and caption editing (zqTreeFolderOps.cpp).
    qint32 TryCreateNewFolder();
    void ShowNewFolder(const QString& parentKey, const QString& name);
    void RemoveDeletedFolder(const QString& key);
    void OnCaptionEditStarting(QTreeWidgetItem* item, bool* cancel);
    bool RefusesRenaming(const QTreeWidgetItem* item) const;
    void OnCaptionEditEnded(const QString& key, const QString& text);
    bool zEndreFilnavn(const QString& oldPath, const QString& newPath);

    // Drag and drop (zqTreeDragDrop.cpp).
    void ConnectDragAndDrop();
    void OnDragStarting();
    void OnDragMovedOver(QDragMoveEvent* event, int state);
    void SetDragScroll(const QPointF& at);
    void FollowDragNode(QTreeWidgetItem* item);
    void EndDragOver();
    void OnDropped(QDropEvent* event);
    void tmrDragScroll_Timer();
    void tmrNodeExpand_Timer();

    // The error log "ERROR_zqTree.txt" (zqTreeLog.cpp).
    void zFeilRegistrer(const QString& prosedyre, const platform::VbError& error, bool visBoks);

    zqTreeView* tvwDir;
    zqTreeImages iml1;
    KontrollTimer* tmr1;
    KontrollTimer* tmrDragScroll;
    KontrollTimer* tmrNodeExpand;
    platform::FolderChangeNotification changeHandle_;

    // Design data.
    bool autoUpdate_ = true;
    int appearance_ = 1;
    bool showHidden_ = false;
    bool showSystem_ = false;
    QString goToPath_;
    QString rootFolder_;
    bool allowRenaming_ = false;
    QString rootFolderText_;
    bool border_ = true;
    OleColor borderColor_ = 0x8000000F;
    bool showTreeLines_ = false;
    int oleDragMode_ = 0;
    int oleDropMode_ = 1;
    bool showLocaleName_ = false;
    bool checkBoxes_ = false;
    bool hotTracking_ = false;
    bool fullRowSelect_ = false;
    bool singleSel_ = false;
    bool explorerStyle_ = false;
    // Lines at the root level, kept when the tree lines are switched off.
    bool rootLines_ = false;

    // Run state.
    bool built_ = false;
    // The switches reach the tree window once it has been shown.
    bool switchesApplied_ = false;
    bool rebuildPending_ = false;
    QString currentPath_;
    QString pathValue_;
    QString previousSelection_;
    int lastButton_ = 0;
    int lastShift_ = 0;
    QString mouseDownKey_;
    std::optional<QString> mouseUpCaption_;
    bool renaming_ = false;
    QString drive_;
    int driveIndex_ = 0;
    QStringList driveLetters_;
    // The CD and DVD volumes of the last build, and whether each held a disc at the last look.
    QStringList discRoots_;
    QHash<QString, bool> discPresent_;
    int subFolderCount_ = 0;
    // Drag over the tree: the node last under the pointer, and where to scroll (0 up, 1 down,
    // 2 left, 3 right).
    QString lastDragOverKey_;
    int dragScrollDirection_ = 0;
    // Where the pointer rests while the left button drags near an edge.
    std::optional<QPointF> dragScrollAt_;
    // The well-known folders by path: their image, and whether they take a localized caption.
    struct SpecialFolder {
        QString image;
        bool localized = false;
        bool recycleBin = false;
    };
    QHash<QString, SpecialFolder> specialFolders_;
};
