// Building the folder tree: the top level (the computer root with its volumes, or one
// root folder), filling folders one level ahead, and marking the well-known folders.

#include "controls/tree/zqTree.h"

#include "controls/tree/zqTreeFolders.h"
#include "platform/files/Attributes.h"
#include "platform/files/PathCodec.h"
#include "platform/files/SharedFolders.h"
#include "platform/files/Paths.h"
#include "platform/files/ShellInfo.h"
#include "platform/files/Trash.h"
#include "platform/files/Volumes.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"

#include <QTimer>
#include <QTreeWidgetItemIterator>

namespace {

const QColor Black(0, 0, 0);
const QColor GreyedText(100, 100, 100);
// Hidden folders and the trash.
const QColor HiddenText(88, 113, 150);

// The folder pictures that have a picture of their own when selected (the open one).
struct FolderPictures {
    const char* closed;
    const char* open;
    bool hidden;
};
constexpr FolderPictures FolderPictureSets[] = {
    {"ClosedFolder", "OpenFolder", false},
    {"SharedClosed", "SharedOpen", false},
    {"HiddenClosed", "HiddenOpen", true},
    {"SharedHiddenClosed", "SharedHiddenOpen", true},
};

QString DriveImage(platform::DriveType type, bool systemVolume)
{
    switch (type) {
    case platform::DriveType::Removable:
        return QStringLiteral("diskett");
    case platform::DriveType::Fixed:
        return systemVolume ? QStringLiteral("windisk") : QStringLiteral("harddisk");
    case platform::DriveType::Remote:
        return QStringLiteral("nettverk");
    case platform::DriveType::CdRom:
        return QStringLiteral("cdrom");
    case platform::DriveType::RamDisk:
        return QStringLiteral("ramdisk");
    default:
        return QStringLiteral("ukjent");
    }
}

// The shell's name of the volume without the mount point in brackets that ends it, then
// the mount point; the mount point alone when the shell gives no name before it.
QString VolumeCaption(const platform::Volume& volume)
{
    const QString root = platform::PathKey(volume.root);
    QString name = platform::DriveDisplayName(volume);
    const QString bracketed = QStringLiteral(" (") + volume.root + u')';
    if (name.endsWith(bracketed))
        name.chop(bracketed.size());
    name = name.trimmed();
    return name.isEmpty() ? root : name + u' ' + root;
}

// The root folder's caption when no text is given: its own name, or a volume's mount point.
QString RootFolderCaption(const QString& folder)
{
    const QString name = folder.section(u'/', -1);
    return platform::VolumeModel::current().isRoot(folder) || name.isEmpty() ? folder : name;
}

} // namespace

void zqTree::zShow()
{
    try {
        tvwDir->setFont(platform::ListFont());
        iml1.load();
        ApplyTreeStyle();
        zFinnDisker();
        if (!rootFolder_.isEmpty() && !zqTreeFolders::FolderExists(rootFolder_)) {
            platform::MsgBox(QStringLiteral("Finner ikke ") + platform::DisplayName(rootFolder_) + u'\n' +
                                 QStringLiteral("Du må taste inn en gyldig bane til en mappe som finnes."),
                             platform::vbCritical, {}, this);
            return;
        }
        if (!goToPath_.isEmpty()) {
            zDirekteTil(goToPath_);
        } else {
            const QString start = DefaultPath();
            tvwDir->selectNode(tvwDir->node(start));
            zSettSti(start);
        }
        ApplyEnabledColours();
        changeHandle_.open(currentPath_);
    } catch (const platform::VbError& error) {
        zFeilRegistrer(QStringLiteral("UserControl_Show"), error, true);
    }
}

void zqTree::zFinnDisker()
{
    built_ = true;
    tmr1->setEnabled(false);
    tvwDir->clearNodes();
    discRoots_.clear();
    try {
        ReadSpecialFolders();
        if (rootFolder_.isEmpty())
            AddComputerRoot();
        else
            AddRootFolder();
    } catch (const platform::VbError& error) {
        // The tree stays as far as it got, unwatched until it is built again.
        zFeilRegistrer(QStringLiteral("General_zFinnDisker"), error, false);
        return;
    }
    tmr1->setEnabled(true);
}

void zqTree::AddComputerRoot()
{
    QTreeWidgetItem* computer =
        tvwDir->addRoot(QStringLiteral("r1"), QStringLiteral("Datamaskin"), QStringLiteral("stasjoner"));
    zqTreeView::setTag(computer, QStringLiteral("r1"));
    AddVolumes();
    pathValue_.clear();
}

void zqTree::AddRootFolder()
{
    const QString caption = rootFolderText_.isEmpty() ? RootFolderCaption(rootFolder_) : rootFolderText_;
    QTreeWidgetItem* root = tvwDir->addRoot(rootFolder_, caption, QStringLiteral("OpenFolder"));
    tvwDir->selectNode(root);
    zSettSti(rootFolder_);
    tvwDir->setSorted(root);
    zqTreeView::setTag(root, QStringLiteral("Root"));
    zFinnMapper(rootFolder_);
}

void zqTree::AddVolumes()
{
    QStringList roots;
    QStringList added;
    // Every volume gets its node before any is filled, so that a volume mounted inside
    // another shows under "Datamaskin" and not as a folder of the outer one.
    for (const platform::Volume& volume : platform::VolumeModel::current().volumes()) {
        const QString root = platform::PathKey(volume.root);
        if (root.isEmpty())
            continue;
        roots.append(root);
        if (volume.type == platform::DriveType::CdRom) {
            discRoots_.append(root);
            // The build shows a disc as the watch would after seeing it: nothing to catch up on.
            discPresent_.insert(root, volume.mediaPresent);
        }
        if (AddVolumeNode(volume) != nullptr)
            added.append(root);
    }
    for (const QString& root : added)
        zFinnMapper(root);
    driveLetters_ = roots;
}

QTreeWidgetItem* zqTree::AddVolumeNode(const platform::Volume& volume)
{
    const QString root = platform::PathKey(volume.root);
    const QString image = DriveImage(volume.type, root == QLatin1String("/"));
    if (volume.type >= platform::DriveType::Removable)
        iml1.addSystemIcon(root, image);
    QTreeWidgetItem* drive =
        tvwDir->addChild(tvwDir->node(QStringLiteral("r1")), root, VolumeCaption(volume), image);
    if (drive == nullptr)
        return nullptr;
    tvwDir->setSorted(drive);
    zqTreeView::setTag(drive, QStringLiteral("Root"));
    return drive;
}

bool zqTree::zFinnMapper(const QString& path)
{
    const QString key = platform::PathKey(path);
    QTreeWidgetItem* parent = tvwDir->node(key);
    if (parent == nullptr) {
        RebuildLater();
        return false;
    }
    const zqTreeFolders::Listing listing = zqTreeFolders::List(key, showHidden_, showSystem_);
    for (const zqTreeFolders::Folder& folder : listing.folders)
        AddFolderNode(parent, key, folder);
    return true;
}

QTreeWidgetItem* zqTree::AddFolderNode(QTreeWidgetItem* parent, const QString& parentKey,
                                       const zqTreeFolders::Folder& folder)
{
    const QString childPath = platform::JoinPath(parentKey, folder.name);
    // A key present elsewhere (a volume mounted here) is not added twice.
    QTreeWidgetItem* child = tvwDir->addChild(parent, childPath, folder.name, QStringLiteral("ClosedFolder"));
    if (child != nullptr)
        MarkFolder(child, childPath, folder.attributes);
    return child;
}

void zqTree::MarkFolder(QTreeWidgetItem* item, const QString& path, int attributes)
{
    const auto special = specialFolders_.constFind(path);
    if (special == specialFolders_.constEnd()) {
        if ((attributes & platform::vbHidden) != 0) {
            tvwDir->setImage(item, QStringLiteral("HiddenClosed"));
            item->setForeground(0, HiddenText);
        }
        return;
    }
    if (special->localized && showLocaleName_)
        zqTreeView::setCaption(item, platform::ShellDisplayName(path));
    if (special->image == QLatin1String("user"))
        iml1.addSystemIcon(path, special->image);
    tvwDir->setImage(item, special->image);
    if (special->recycleBin) {
        zqTreeView::setTag(item, QStringLiteral("Bosskorg"));
        item->setForeground(0, HiddenText);
    }
}

void zqTree::ReadSpecialFolders()
{
    using platform::SpecialFolder;
    specialFolders_.clear();
    const struct {
        platform::SpecialFolder folder;
        const char* image;
    } wellKnown[] = {
        {SpecialFolder::Desktop, "desktop"},   {SpecialFolder::Documents, "documents"},
        {SpecialFolder::Pictures, "pictures"}, {SpecialFolder::Music, "music"},
        {SpecialFolder::Videos, "videos"},     {SpecialFolder::Downloads, "downloads"},
    };
    for (const auto& known : wellKnown) {
        const QString path = platform::PathKey(platform::SpecialFolderPath(known.folder));
        if (!path.isEmpty())
            specialFolders_.insert(path, {QString::fromLatin1(known.image), true, false});
    }
    // The trash folders, and the folder of trashed items the shell calls "Papirkurv".
    QStringList trashes = platform::TrashFolders();
    trashes << platform::HomeTrashFolder() << platform::SpecialFolderPath(SpecialFolder::Trash);
    for (const QString& trash : trashes)
        if (!trash.isEmpty())
            specialFolders_.insert(platform::PathKey(trash), {QStringLiteral("bosskorg"), true, true});
    // Last, so that a well-known folder set to the home folder itself leaves it the user's.
    const QString home = platform::PathKey(platform::SpecialFolderPath(SpecialFolder::Home));
    if (!home.isEmpty())
        specialFolders_.insert(home, {QStringLiteral("user"), false, false});
}

void zqTree::zValgtBilde()
{
    QTreeWidgetItem* selected = tvwDir->selectedNode();
    if (selected == nullptr)
        return;
    const QString image = zqTreeView::imageOf(selected);
    for (const FolderPictures& pictures : FolderPictureSets) {
        if (image == QLatin1String(pictures.closed) || image == QLatin1String(pictures.open)) {
            tvwDir->setSelectedImage(selected, QString::fromLatin1(pictures.open));
            selected->setForeground(0, pictures.hidden ? HiddenText : Black);
            return;
        }
    }
}

// Shared folders get the sharing hand: an open node's children are marked in its place
// (every one of them, also those after an open child), any other node by its own share.
void zqTree::zMerkDelte(QTreeWidgetItem* node)
{
    QSet<QString> shared;
    for (const QString& folder : platform::SharedFolders::current().folders())
        shared.insert(platform::PathKey(folder));
    if (!shared.isEmpty())
        MarkShared(node, shared);
}

void zqTree::MarkShared(QTreeWidgetItem* node, const QSet<QString>& shared)
{
    if (node->isExpanded() && node->childCount() > 0) {
        for (int i = 0; i < node->childCount(); ++i)
            MarkShared(node->child(i), shared);
        return;
    }
    if (!shared.contains(zqTreeView::keyOf(node)))
        return;
    const bool hidden = zqTreeView::imageOf(node) == QLatin1String("HiddenClosed");
    tvwDir->setImage(node, hidden ? QStringLiteral("SharedHiddenClosed") : QStringLiteral("SharedClosed"));
}

void zqTree::ApplyEnabledColours()
{
    const bool enabled = isEnabled();
    for (QTreeWidgetItemIterator it(tvwDir); *it != nullptr; ++it) {
        const QString image = zqTreeView::imageOf(*it);
        const bool blue = image == QLatin1String("bosskorg") || image.contains(QLatin1String("Hidden"));
        (*it)->setForeground(0, !enabled ? GreyedText : blue ? HiddenText : Black);
    }
}

void zqTree::RebuildLater()
{
    // Not from inside the expand or fill that found the tree out of step: the nodes it
    // works on would be gone under it.
    if (rebuildPending_)
        return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildPending_ = false;
        Refresh();
    });
}
