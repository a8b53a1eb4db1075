#include "platform/files/Volumes.h"

#include "platform/files/FileJobPosix.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/VbError.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <mutex>
#include <sys/statvfs.h>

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
    try {
        return ReadWholeFile(path).split('\n').first().trimmed();
    } catch (const VbError&) {
        return {};
    }
}

// The kernel tells removable media per disk; a partition asks the disk that holds it.
bool IsRemovableDevice(const QByteArray& device)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString node = CanonicalPath(DecodeFileName(device));
    if (node.isEmpty())
        return false;
    QString disk = CanonicalPath("/sys/class/block/" + filejob::FileNameOf(node));
    if (disk.isEmpty())
        return false;
    if (PathExists(disk + "/partition"))
        disk = filejob::FolderOf(disk);
    return FirstLine(disk + "/removable") == "1";
}

// The mount table writes a space, tab, line break and backslash in a name as "\ooo".
QByteArray UnescapedField(const QByteArray& field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const bool octal = field[i] == '\\' && i + 3 < field.size();
        if (octal && std::all_of(field.begin() + i + 1, field.begin() + i + 4,
                                 [](char c) { return c >= '0' && c <= '7'; })) {
            bytes += char(field.mid(i + 1, 3).toInt(nullptr, 8));
            i += 3;
        } else {
            bytes += field[i];
        }
    }
    return bytes;
}

// The name of the device's link in one of udev's /dev/disk folders ("by-label", "by-uuid"),
// where udev writes unusual bytes as "\xhh".
QString DiskLinkNameOf(const QByteArray& device, const QString& kind)
{
    if (!device.startsWith("/dev/"))
        return {};
    const QString node = CanonicalPath(DecodeFileName(device));
    const QString folder = QStringLiteral("/dev/disk/") + kind;
    if (node.isEmpty() || !IsFolderPath(folder))
        return {};
    try {
        for (const FolderEntry& entry : ReadFolder(folder)) {
            if (CanonicalPath(folder + u'/' + entry.name) != node)
                continue;
            QByteArray label = EncodeFileName(entry.name);
            for (qsizetype at = label.indexOf("\\x"); at >= 0 && at + 3 < label.size();
                 at = label.indexOf("\\x", at + 1)) {
                bool ok = false;
                const char byte = char(label.mid(at + 2, 2).toInt(&ok, 16));
                if (ok)
                    label.replace(at, 4, QByteArray(1, byte));
            }
            return DisplayName(DecodeFileName(label));
        }
    } catch (const VbError&) {
    }
    return {};
}

// The volume at a mount without its space: what udev and the kernel tell of its device.
Volume Described(const SystemVolumeModel::Mount& mount)
{
    Volume volume;
    volume.root = mount.root;
    volume.label = DiskLinkNameOf(mount.device, QStringLiteral("by-label"));
    volume.uuid = DiskLinkNameOf(mount.device, QStringLiteral("by-uuid"));
    if (mount.device.startsWith("/dev/"))
        volume.device = DecodeFileName(mount.device);
    volume.fileSystem = QString::fromLatin1(mount.fileSystem);
    volume.type = SystemVolumeModel::TypeOf(mount.fileSystem, IsRemovableDevice(mount.device));
    volume.mediaPresent = true;
    return volume;
}

// Fills in the volume's space; false when its mount point cannot be asked about it.
bool AddSpace(Volume& volume)
{
    struct statvfs space {};
    if (::statvfs(EncodeFileName(volume.root).constData(), &space) != 0)
        return false;
    volume.freeBytes = qint64(space.f_bavail) * qint64(space.f_frsize);
    volume.totalBytes = qint64(space.f_blocks) * qint64(space.f_frsize);
    return true;
}

// The user-visible volumes of a mount table, "/" first, without their space. Keyed by mount
// point: new mount points take their indexes in name order, and a file system mounted over
// another hides it as it does in the file tree.
QList<Volume> DescribedVolumes(const QByteArray& table)
{
    QMap<QString, Volume> byRoot;
    for (const SystemVolumeModel::Mount& mount : SystemVolumeModel::ParseMountTable(table)) {
        // Bind-mounted single files (as in containers) are no drives.
        if (SystemVolumeModel::IsUserVisible(mount.root, mount.fileSystem) && IsFolderPath(mount.root))
            byRoot.insert(PathKey(mount.root), Described(mount));
    }
    if (!byRoot.contains("/"))
        byRoot.insert("/", Described({QStringLiteral("/"), {}, {}}));
    QList<Volume> list;
    for (Volume& volume : byRoot) {
        volume.index = SystemVolumeModel::StableIndex(volume.root);
        list.append(volume);
    }
    std::sort(list.begin(), list.end(), [](const Volume& a, const Volume& b) { return a.index < b.index; });
    return list;
}

// The volumes are asked for many times over (each icon, type name and drive look-up): what
// udev and the kernel tell of the devices is kept with the mount table it was read for, and
// read again only when the table changes. The space is asked for at every call.
QList<Volume> VolumesOfTable(const QByteArray& table)
{
    static std::mutex mutex;
    static QByteArray keptTable;
    static QList<Volume> kept;
    const std::lock_guard<std::mutex> lock(mutex);
    if (keptTable.isEmpty() || keptTable != table) {
        kept = DescribedVolumes(table);
        keptTable = table;
    }
    return kept;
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

QList<SystemVolumeModel::Mount> SystemVolumeModel::ParseMountTable(const QByteArray& table)
{
    // "36 35 98:0 /root /mount/point options [optional fields] - type source super-options"
    QList<Mount> mounts;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-");
        if (fields.size() < 5 || separator < 6 || separator + 2 >= fields.size())
            continue;
        mounts.append({DecodeFileName(UnescapedField(fields[4])), UnescapedField(fields[separator + 1]),
                       UnescapedField(fields[separator + 2])});
    }
    return mounts;
}

QList<Volume> SystemVolumeModel::volumes() const
{
    QByteArray table;
    try {
        table = ReadWholeFile(QStringLiteral("/proc/self/mountinfo"));
    } catch (const VbError&) {
    }
    QList<Volume> list = VolumesOfTable(table);
    // "/" stays, with no space when it cannot be asked.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](Volume& volume) { return !AddSpace(volume) && volume.root != u'/'; }),
               list.end());
    return list;
}

} // namespace platform
