#include "platform/files/Volumes.h"

#include "platform/files/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>

namespace platform {

namespace {

// The kernel's own file systems and the helpers' mounts that no user thinks of as a drive.
const QSet<QByteArray>& PseudoFileSystems()
{
    static const QSet<QByteArray> types = {
        "proc",     "sysfs",     "devtmpfs",    "devpts",          "securityfs",
        "debugfs",  "tracefs",   "mqueue",      "pstore",          "bpf",
        "autofs",   "fusectl",   "configfs",    "binfmt_misc",     "hugetlbfs",
        "efivarfs", "selinuxfs", "nsfs",        "rpc_pipefs",      "rootfs",
        "overlay",  "squashfs",  "fuse.portal", "fuse.gvfsd-fuse", "fuse.lxcfs"};
    return types;
}

bool IsRamFileSystem(const QByteArray& fileSystem)
{
    return fileSystem == "tmpfs" || fileSystem == "ramfs";
}

bool IsNetworkFileSystem(const QByteArray& fileSystem)
{
    static const QSet<QByteArray> types = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs"};
    return types.contains(fileSystem);
}

bool IsBelowAny(const QString& root, std::initializer_list<const char*> folders)
{
    return std::any_of(folders.begin(), folders.end(), [&root](const char* folder) {
        return IsSameOrBelow(root, QString::fromLatin1(folder));
    });
}

QByteArray FirstLine(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}

// The kernel tells removable media per disk; a partition asks the disk that holds it.
bool IsRemovableDevice(const QByteArray& device)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString node = QFileInfo(QFile::decodeName(device)).canonicalFilePath();
    if (node.isEmpty())
        return false;
    QString disk = QFileInfo("/sys/class/block/" + QFileInfo(node).fileName()).canonicalFilePath();
    if (disk.isEmpty())
        return false;
    if (QFileInfo::exists(disk + "/partition"))
        disk = QFileInfo(disk).path();
    return FirstLine(disk + "/removable") == "1";
}

Volume VolumeFrom(const QStorageInfo& storage)
{
    Volume volume;
    volume.root = storage.rootPath();
    volume.label = storage.name();
    volume.fileSystem = QString::fromLatin1(storage.fileSystemType());
    volume.type = SystemVolumeModel::TypeOf(storage.fileSystemType(), IsRemovableDevice(storage.device()));
    volume.mediaPresent = storage.isReady();
    volume.freeBytes = std::max<qint64>(storage.bytesAvailable(), 0);
    volume.totalBytes = std::max<qint64>(storage.bytesTotal(), 0);
    return volume;
}

std::unique_ptr<VolumeModel>& InstalledModel()
{
    static std::unique_ptr<VolumeModel> model = std::make_unique<SystemVolumeModel>();
    return model;
}

} // namespace

QString Volume::displayName() const
{
    if (!label.isEmpty())
        return label;
    const QString key = PathKey(root);
    if (key == "/")
        return QStringLiteral("rot");
    return key.section(u'/', -1);
}

Volume VolumeModel::volumeOf(const QString& path) const
{
    Volume found;
    found.type = DriveType::NoRootDir;
    qsizetype foundLength = -1;
    for (const Volume& volume : volumes()) {
        const qsizetype length = PathKey(volume.root).size();
        if (length > foundLength && IsSameOrBelow(path, volume.root)) {
            found = volume;
            foundLength = length;
        }
    }
    return found;
}

bool VolumeModel::isRoot(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QString key = PathKey(path);
    const QList<Volume> all = volumes();
    return std::any_of(all.begin(), all.end(),
                       [&key](const Volume& volume) { return PathKey(volume.root) == key; });
}

VolumeModel& VolumeModel::current()
{
    return *InstalledModel();
}

std::unique_ptr<VolumeModel> VolumeModel::install(std::unique_ptr<VolumeModel> model)
{
    if (!model)
        model = std::make_unique<SystemVolumeModel>();
    std::swap(InstalledModel(), model);
    return model;
}

bool SystemVolumeModel::IsUserVisible(const QString& root, const QByteArray& fileSystem)
{
    if (PathKey(root) == "/")
        return true;
    if (PseudoFileSystems().contains(fileSystem) || fileSystem.startsWith("cgroup"))
        return false;
    if (IsBelowAny(root, {"/proc", "/sys"}))
        return false;
    return !(IsRamFileSystem(fileSystem) && IsBelowAny(root, {"/run", "/dev", "/sys"}));
}

DriveType SystemVolumeModel::TypeOf(const QByteArray& fileSystem, bool removableDevice)
{
    if (IsNetworkFileSystem(fileSystem))
        return DriveType::Remote;
    if (fileSystem == "iso9660" || fileSystem == "udf")
        return DriveType::CdRom;
    if (IsRamFileSystem(fileSystem))
        return DriveType::RamDisk;
    return removableDevice ? DriveType::Removable : DriveType::Fixed;
}

int SystemVolumeModel::StableIndex(const QString& root)
{
    static QHash<QString, int> indexes = {{QStringLiteral("/"), 0}};
    const QString key = PathKey(root);
    const auto known = indexes.constFind(key);
    if (known != indexes.constEnd())
        return *known;
    const int index = int(indexes.size());
    indexes.insert(key, index);
    return index;
}

QList<Volume> SystemVolumeModel::volumes() const
{
    // Keyed by mount point: new mount points take their indexes in name order, and a file
    // system mounted over another hides it as it does in the file tree.
    QMap<QString, Volume> byRoot;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        // Bind-mounted single files (as in containers) are no drives.
        if (storage.isValid() && IsUserVisible(root, storage.fileSystemType()) && QFileInfo(root).isDir())
            byRoot.insert(PathKey(root), VolumeFrom(storage));
    }
    if (!byRoot.contains("/"))
        byRoot.insert("/", VolumeFrom(QStorageInfo::root()));

    QList<Volume> list;
    for (Volume& volume : byRoot) {
        volume.index = StableIndex(volume.root);
        list.append(volume);
    }
    std::sort(list.begin(), list.end(), [](const Volume& a, const Volume& b) { return a.index < b.index; });
    return list;
}

} // namespace platform
