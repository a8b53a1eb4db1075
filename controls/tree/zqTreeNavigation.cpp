// Which folder is the current one: the select-path step that tells the host, node
// clicks, opening and closing nodes, and navigation to a given path.

#include "controls/tree/zqTree.h"

#include "controls/UpdatesLock.h"

#include "controls/tree/zqTreeFolders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/Volumes.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QApplication>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace {

// The walk down a path looks at no more levels than this.
constexpr int MaxWalkSteps = 50;

bool IsBelow(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor)
{
    for (const QTreeWidgetItem* above = item->parent(); above != nullptr; above = above->parent())
        if (above == ancestor)
            return true;
    return false;
}

// The nodes a walk to the path passes: the root of the volume that holds it (the
// file system's root when none does), then each folder below it down to the path itself.
// A key that is no path ("r1") is its own walk.
QStringList WalkPrefixes(const QString& path)
{
    if (!zqTreeFolders::IsAbsolute(path))
        return {path};
    QString prefix = platform::PathKey(platform::VolumeModel::current().volumeOf(path).root);
    if (prefix.isEmpty())
        prefix = QStringLiteral("/");
    QStringList prefixes{prefix};
    for (const QString& name : path.mid(prefix.size()).split(u'/', Qt::SkipEmptyParts)) {
        prefix = platform::JoinPath(prefix, name);
        prefixes.append(prefix);
    }
    return prefixes;
}

} // namespace

void zqTree::zSettSti(const QString& path)
{
    const QString previous = currentPath_;
    if (path != previous) {
        pathValue_ = path;
        const QTreeWidgetItem* selected = tvwDir->selectedNode();
        subFolderCount_ = selected != nullptr ? selected->childCount() : 0;
        emit PathChange(path, previous, lastShift_);
    }
    if (DriveOf(previous) != DriveOf(path)) {
        drive_ = DriveOf(tvwDir->selectedKey());
        driveIndex_ = int(driveLetters_.indexOf(drive_)) + 1;
        emit DriveChange();
    }
    currentPath_ = path;
}

QString zqTree::DriveOf(const QString& path) const
{
    if (!zqTreeFolders::IsAbsolute(path))
        return path == QLatin1String("r1") ? path : QString();
    return platform::PathKey(platform::VolumeModel::current().volumeOf(path).root);
}

QString zqTree::DefaultPath() const
{
    // A tree of one root folder has nowhere else to go.
    if (!rootFolder_.isEmpty())
        return rootFolder_;
    for (const platform::Volume& volume : platform::VolumeModel::current().volumes())
        if (!volume.root.isEmpty())
            return platform::PathKey(volume.root);
    return QStringLiteral("r1");
}

void zqTree::OnNodeClick(QTreeWidgetItem* item)
{
    renaming_ = false;
    const QString key = zqTreeView::keyOf(item);
    if (!zqTreeFolders::IsAbsolute(key)) {
        zSettSti(key);
        emit NodeClick(tvwDir->info(key), lastShift_);
        return;
    }
    const platform::Timeglass wait;
    tmr1->setEnabled(false);
    pathValue_ = tvwDir->selectedKey();
    try {
        if (!ReadFolderAttributes(key))
            OnNotAFolder(key);
        else if (lastButton_ == 1) {
            zSettSti(key);
            zValgtBilde();
            tvwDir->viewport()->update();
            emit NodeClick(tvwDir->info(key), lastShift_);
        }
        RenewWatch();
    } catch (const platform::VbError& error) {
        zFeilRegistrer(QStringLiteral("tvwDir_NodeClick"), error, true);
    }
    tmr1->setEnabled(true);
    lastShift_ = 0;
}

bool zqTree::ReadFolderAttributes(const QString& key)
{
    try {
        const std::optional<struct stat> status = platform::PathStatus(key, true);
        if (!status)
            throw platform::VbError(53);
        return S_ISDIR(status->st_mode);
    } catch (const platform::VbError& error) {
        switch (error.number()) {
        case 53:
        case 76:
            platform::MsgBox(platform::DisplayName(key) + QStringLiteral(" finnes ikke."),
                             platform::vbCritical, {}, this);
            tvwDir->removeNode(key);
            return false;
        case 5:
        case 70:
        case 75:
            platform::MsgBox(platform::DisplayName(key) + QStringLiteral(" er ikke tilgjengelig."),
                             platform::vbCritical, {}, this);
            return false;
        default:
            throw;
        }
    }
}

void zqTree::OnNotAFolder(const QString& key)
{
    if (platform::VolumeModel::current().isRoot(key) || key == rootFolder_) {
        SelectAndReport(previousSelection_);
        return;
    }
    // A folder that went away: its volume's root (or the root folder) while that still
    // answers, else where the user was before.
    const QString top = TopOf(key);
    if (!(zqTreeFolders::FolderExists(top) && SelectAndReport(top)))
        SelectAndReport(previousSelection_);
}

QString zqTree::TopOf(const QString& key) const
{
    return rootFolder_.isEmpty() ? DriveOf(key) : rootFolder_;
}

bool zqTree::SelectAndReport(const QString& key)
{
    QTreeWidgetItem* item = tvwDir->node(key);
    if (item == nullptr)
        return false;
    tvwDir->selectNode(item);
    zSettSti(key);
    return true;
}

void zqTree::SelectPrevious()
{
    tvwDir->selectNode(tvwDir->node(previousSelection_));
}

void zqTree::OnCollapse(QTreeWidgetItem* item)
{
    const QString key = zqTreeView::keyOf(item);
    emit Collapse(zqTreeView::info(item));
    renaming_ = false;
    item = tvwDir->node(key);
    const QTreeWidgetItem* selected = tvwDir->selectedNode();
    // The selection does not stay inside a closed branch.
    if (item != nullptr && selected != nullptr && IsBelow(selected, item))
        tvwDir->setCurrentItem(item);
    const QString selectedKey = tvwDir->selectedKey();
    if (zqTreeFolders::FolderExists(selectedKey)) {
        zSettSti(selectedKey);
        pathValue_ = selectedKey;
    }
}

void zqTree::OnExpand(QTreeWidgetItem* item)
{
    const QString key = zqTreeView::keyOf(item);
    emit Expand(zqTreeView::info(item));
    renaming_ = false;
    const platform::Timeglass wait;
    // Every folder now shown gets its own subfolders, so its plus sign tells the truth.
    const zqTreeFolders::Listing listing = zqTreeFolders::List(key, showHidden_, showSystem_);
    for (const zqTreeFolders::Folder& folder : listing.folders) {
        const QString childKey = platform::JoinPath(key, folder.name);
        // A folder made since this level was filled is added here: rebuilding the whole
        // tree for it would go to the selected folder again and re-list it.
        if (QTreeWidgetItem* parent = tvwDir->node(key);
            parent != nullptr && tvwDir->node(childKey) == nullptr)
            AddFolderNode(parent, key, folder);
        if (!zFinnMapper(childKey))
            return;
    }
    if (QTreeWidgetItem* expanded = tvwDir->node(key)) {
        tvwDir->setSorted(expanded);
        zMerkDelte(expanded);
    }
}

void zqTree::zDirekteTil(QString& path)
{
    path = path.trimmed().isEmpty() ? DefaultPath() : platform::PathKey(path);
    {
        const UpdatesLock lock(tvwDir);
        WalkTo(path);
    }
    zSettSti(path);
    zValgtBilde();
    pathValue_ = path;
}

void zqTree::WalkTo(const QString& path)
{
    const QStringList prefixes = WalkPrefixes(path);
    const int steps = std::min(int(prefixes.size()), MaxWalkSteps);
    for (int step = 0; step < steps; ++step) {
        const QString& prefix = prefixes.at(step);
        QTreeWidgetItem* item = tvwDir->node(prefix);
        // A folder another program made after its parent was filled: the parent is read again.
        if (item == nullptr && step > 0 && AddNewSubfolders(prefixes.at(step - 1)))
            item = tvwDir->node(prefix);
        if (item == nullptr) {
            // The host hears of a folder the tree does not show (hidden, or off the volumes).
            if (rootFolder_.isEmpty())
                emit PathChange(prefix, prefix, lastShift_);
            continue;
        }
        tvwDir->selectNode(item);
        if (step == prefixes.size() - 1) {
            if (QTreeWidgetItem* last = tvwDir->node(prefix)) {
                last->setExpanded(true);
                tvwDir->scrollToItem(last);
            }
        }
    }
}

void zqTree::CollapsAll()
{
    if (pathValue_.isEmpty())
        pathValue_ = DefaultPath();
    QString target = pathValue_;
    const UpdatesLock lock(tvwDir);
    QStringList keys;
    for (QTreeWidgetItemIterator it(tvwDir); *it != nullptr; ++it)
        keys.append(zqTreeView::keyOf(*it));
    for (const QString& key : keys)
        if (QTreeWidgetItem* item = tvwDir->node(key))
            item->setExpanded(false);
    zDirekteTil(target);
}

void zqTree::Refresh()
{
    if (!isEnabled())
        return;
    const UpdatesLock lock(tvwDir);
    zFinnDisker();
    QString target = currentPath_;
    zDirekteTil(target);
    tmr1->setEnabled(true);
}

qint32 zqTree::CountElements(int include) const
{
    const zqTreeFolders::Listing listing = zqTreeFolders::List(pathValue_, showHidden_, showSystem_);
    switch (include) {
    case 0:
        return qint32(listing.folders.size()) + listing.files();
    case 1:
        return listing.files();
    case 2:
        return qint32(listing.folders.size());
    default:
        return -1;
    }
}

QString zqTree::GetFullPath() const
{
    const QTreeWidgetItem* selected = tvwDir->selectedNode();
    if (selected == nullptr)
        return pathValue_;
    QStringList captions;
    for (const QTreeWidgetItem* node = selected; node != nullptr; node = node->parent())
        captions.prepend(node->text(0));
    const QString captionPath = captions.join(u'/');
    const QString key = zqTreeView::keyOf(selected);
    if (!zqTreeFolders::IsAbsolute(key))
        return captionPath;
    if (platform::PathKey(drive_) == key)
        return drive_;
    if (!platform::IsSameOrBelow(key, drive_))
        return pathValue_;
    // The part of the caption path that spells the key below its volume, found with its
    // leading separator so that it cannot start inside a caption.
    QString below = key.mid(platform::PathKey(drive_).size());
    if (!below.startsWith(u'/'))
        below.prepend(u'/');
    const qsizetype at = captionPath.indexOf(below);
    return at < 0 ? pathValue_ : platform::JoinPath(drive_, captionPath.mid(at));
}
