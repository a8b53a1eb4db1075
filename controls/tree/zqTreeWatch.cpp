// The folder tree keeps itself up to date: once a tick (tmr1) it compares the mounted
// volumes with the ones it shows, follows discs that are inserted or taken out, and looks
// after the selected folder: whether it still exists and, when its change notification
// fired, which subfolders appeared, vanished or got another name. Folders the program itself
// copies or moves into a folder the tree shows appear at once.

#include "controls/tree/zqTree.h"

#include "controls/UpdatesLock.h"

#include "controls/tree/zqTreeFolders.h"
#include "platform/files/Paths.h"
#include "platform/files/Volumes.h"
#include "platform/text/VbError.h"

#include <algorithm>

namespace {

QStringList RootsOf(const QList<platform::Volume>& volumes)
{
    QStringList roots;
    for (const platform::Volume& volume : volumes) {
        const QString root = platform::PathKey(volume.root);
        if (!root.isEmpty())
            roots.append(root);
    }
    return roots;
}

bool IsOnAny(const QString& path, const QStringList& roots)
{
    return zqTreeFolders::IsAbsolute(path) &&
           std::any_of(roots.begin(), roots.end(),
                       [&path](const QString& root) { return platform::IsSameOrBelow(path, root); });
}

QStringList ChildKeys(const QTreeWidgetItem* item)
{
    QStringList keys;
    for (int i = 0; item != nullptr && i < item->childCount(); ++i)
        keys.append(zqTreeView::keyOf(item->child(i)));
    return keys;
}

// Failures that only mean the tree changed under the tick, or a folder went while it looked.
bool EndsTickQuietly(int number)
{
    return number == 75 || number == 76 || number == 91 || number == 35602;
}

} // namespace

void zqTree::RenewWatch()
{
    changeHandle_.open(tvwDir->selectedKey());
}

void zqTree::tmr1_Timer()
{
    if (!autoUpdate_)
        return;
    try {
        const bool changed = changeHandle_.fired();
        if (rootFolder_.isEmpty())
            WatchVolumes();
        WatchSelectedFolder(changed);
    } catch (const platform::VbError& error) {
        if (!EndsTickQuietly(error.number()))
            zFeilRegistrer(QStringLiteral("tmr1"), error, false);
    }
}

void zqTree::WatchVolumes()
{
    // The whole set is compared, so any number of volumes that came or went since the last
    // tick are all handled in this one.
    const QList<platform::Volume> volumes = platform::VolumeModel::current().volumes();
    const QStringList remembered = driveLetters_;
    driveLetters_ = RootsOf(volumes);
    QStringList vanished;
    for (const QString& root : remembered)
        if (!driveLetters_.contains(root))
            vanished.append(root);
    // New volumes first: the default root the selection may have to fall back on can be one.
    bool changed = AddAppearedVolumes(volumes, remembered);
    changed = RemoveVanishedVolumes(vanished) || changed;
    changed = WatchDiscs(volumes) || changed;
    if (changed)
        emit DriveCountChange();
}

bool zqTree::RemoveVanishedVolumes(const QStringList& roots)
{
    for (const QString& root : roots)
        tvwDir->removeNode(root);
    LeaveVolumes(roots, previousSelection_);
    return !roots.isEmpty();
}

bool zqTree::AddAppearedVolumes(const QList<platform::Volume>& volumes, const QStringList& remembered)
{
    const QString selected = tvwDir->selectedKey();
    bool added = false;
    for (const platform::Volume& volume : volumes) {
        const QString root = platform::PathKey(volume.root);
        if (root.isEmpty() || remembered.contains(root))
            continue;
        // A volume mounted on a folder the tree shows takes that folder's place.
        tvwDir->removeNode(root);
        if (AddVolumeNode(volume) != nullptr)
            zFinnMapper(root);
        if (discRoots_.contains(root))
            discPresent_.insert(root, volume.mediaPresent);
        added = true;
    }
    // A selected folder that a volume was mounted on stays selected, now as the volume.
    if (tvwDir->selectedKey() != selected)
        tvwDir->selectNode(tvwDir->node(selected));
    return added;
}

bool zqTree::WatchDiscs(const QList<platform::Volume>& volumes)
{
    bool changed = false;
    QStringList emptied;
    for (const QString& root : std::as_const(discRoots_)) {
        const auto volume = std::find_if(volumes.begin(), volumes.end(), [&root](const platform::Volume& v) {
            return platform::PathKey(v.root) == root;
        });
        // A drive that went altogether was handled with the volumes.
        const bool present = volume != volumes.end() && volume->mediaPresent;
        if (present == discPresent_.value(root))
            continue;
        discPresent_.insert(root, present);
        if (volume == volumes.end())
            continue;
        tvwDir->removeNode(root);
        QTreeWidgetItem* drive = AddVolumeNode(*volume);
        if (present) {
            zFinnMapper(root);
        } else {
            if (drive != nullptr)
                zqTreeView::setCaption(drive, root);
            emptied.append(root);
        }
        changed = true;
    }
    LeaveVolumes(emptied, QString());
    return changed;
}

void zqTree::LeaveVolumes(const QStringList& gone, const QString& first)
{
    if (!IsOnAny(pathValue_, gone) && !IsOnAny(currentPath_, gone))
        return;
    // Never a place that is gone too: then the default root.
    const bool firstStands = !first.isEmpty() && !IsOnAny(first, gone) && tvwDir->node(first) != nullptr &&
                             (!zqTreeFolders::IsAbsolute(first) || zqTreeFolders::FolderExists(first));
    const QString target = firstStands ? first : DefaultPath();
    if (!SelectAndReport(target))
        throw platform::VbError(35601, QStringLiteral("Element not found"));
    pathValue_ = target;
    zValgtBilde();
}

void zqTree::WatchSelectedFolder(bool changed)
{
    if (tvwDir->selectedKey() == QLatin1String("r1"))
        return;
    RemoveSelectedIfGone();
    QTreeWidgetItem* selected = tvwDir->selectedNode();
    const QString key = zqTreeView::keyOf(selected);
    if (selected == nullptr || key == QLatin1String("r1"))
        return;
    const qint32 shown = selected->childCount();
    subFolderCount_ = shown;
    // A closed folder with subfolders keeps its signal for when it is opened or clicked.
    if (!changed || (!selected->isExpanded() && shown > 0))
        return;
    const qint32 listed = qint32(zqTreeFolders::List(key, showHidden_, showSystem_).folders.size());
    changeHandle_.open(key);
    if (listed != shown)
        UpdateSubfolders(key, listed);
    RebuildIfChildRenamed();
}

void zqTree::RemoveSelectedIfGone()
{
    const QString key = tvwDir->selectedKey();
    if (zqTreeFolders::FolderExists(key))
        return;
    tvwDir->removeNode(key);
    const QString instead = tvwDir->selectedKey();
    if (!instead.isEmpty())
        SelectAndReport(instead);
}

void zqTree::UpdateSubfolders(const QString& key, qint32 listed)
{
    // Subfolders that went and subfolders that came are both taken in, whichever there are
    // more of: a name changed outside the program can be either.
    QTreeWidgetItem* item = tvwDir->node(key);
    for (const QString& child : ChildKeys(item))
        if (!zqTreeFolders::FolderExists(child))
            tvwDir->removeNode(child);
    const int before = item->childCount();
    zFinnMapper(key);
    if (item->childCount() > before) {
        // Closing and opening again fills the level ahead and sorts, drawn once.
        const UpdatesLock lock(tvwDir);
        item->setExpanded(false);
        if (QTreeWidgetItem* again = tvwDir->node(key))
            again->setExpanded(true);
    }
    emit SubFolderCountChange(listed);
}

void zqTree::RebuildIfChildRenamed()
{
    const QTreeWidgetItem* selected = tvwDir->selectedNode();
    if (selected == nullptr || !selected->isExpanded())
        return;
    const QStringList children = ChildKeys(selected);
    // Its children would keep the old name in their keys: the whole tree is read again.
    if (std::any_of(children.begin(), children.end(),
                    [](const QString& child) { return !zqTreeFolders::FolderExists(child); }))
        Refresh();
}

// The watch looks at the selected folder only, and not while it is closed: a folder pasted,
// dropped or copied here into any folder the tree shows comes in at once instead, as a new
// folder made in the tree does.
void zqTree::TakeInAddedFolders(const QString& folder)
{
    const QString key = platform::PathKey(folder);
    QTreeWidgetItem* item = tvwDir->node(key);
    if (!AddNewSubfolders(key) || item != tvwDir->selectedNode())
        return;
    subFolderCount_ = item->childCount();
    emit SubFolderCountChange(subFolderCount_);
}

bool zqTree::AddNewSubfolders(const QString& key)
{
    QTreeWidgetItem* item = tvwDir->node(key);
    if (item == nullptr)
        return false;
    const int before = item->childCount();
    const bool open = item->isExpanded();
    for (const zqTreeFolders::Folder& child : zqTreeFolders::List(key, showHidden_, showSystem_).folders) {
        const QString childKey = platform::JoinPath(key, child.name);
        if (tvwDir->node(childKey) != nullptr || AddFolderNode(item, key, child) == nullptr)
            continue;
        // Shown, it has its own subfolders a level ahead, as every shown folder has.
        if (open)
            zFinnMapper(childKey);
    }
    return item->childCount() > before;
}
