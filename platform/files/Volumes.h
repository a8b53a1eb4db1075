#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace platform {

// The system's drive types.
enum class DriveType {
    Unknown = 0,
    NoRootDir = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6
};

struct Volume {
    int index = 0; // stable for the life of the process, also when the volume comes back; "/" is 0
    QString root;  // mount point, e.g. "/" or "/media/usb"
    QString label;
    QString fileSystem;
    DriveType type = DriveType::Unknown;
    bool mediaPresent = true;
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;
    // The block device mounted there ("/dev/sda1"; empty for other sources) and its file
    // system's UUID as udev names it ("1A2B-3C4D" on FAT, "0b9f2f7e-..." elsewhere).
    QString device{};
    QString uuid{};
    // The name the system built from a drive letter: the label, else the last name
    // of the mount point, else "rot" for "/".
    QString displayName() const;
};

// The mounted volumes of real file systems, "/" first.
class VolumeModel {
public:
    virtual ~VolumeModel() = default;
    virtual QList<Volume> volumes() const = 0;

    // The volume whose root holds the path (the deepest mount point); a volume of type
    // NoRootDir with an empty root when none does.
    Volume volumeOf(const QString& path) const;
    // True when the path is the root of a mounted volume.
    bool isRoot(const QString& path) const;

    static VolumeModel& current();
    // Installs another model (a fake in tests) and returns the previous one.
    static std::unique_ptr<VolumeModel> install(std::unique_ptr<VolumeModel> model);
};

// The real model over the system's mount table.
class SystemVolumeModel : public VolumeModel {
public:
    QList<Volume> volumes() const override;

    // One line of the kernel's mount table: the mount point by its bytes (a name that is not
    // UTF-8 keeps them), the file system's type and the device or source mounted there.
    struct Mount {
        QString root;
        QByteArray fileSystem;
        QByteArray device;
    };
    // The mounts of a table in the kernel's mountinfo form, in mount order.
    static QList<Mount> ParseMountTable(const QByteArray& table);

    // The rules the model applies to each mount, open so they can be checked without the mounts.
    // False for the kernel's own file systems and for tmpfs under /run, /dev and /sys; "/" is always kept.
    static bool IsUserVisible(const QString& root, const QByteArray& fileSystem);
    static DriveType TypeOf(const QByteArray& fileSystem, bool removableDevice);
    // The index of a mount point for the life of the process: "/" is 0, a mount point seen
    // before keeps its index, a new one takes the next never-used index.
    static int StableIndex(const QString& root);
};

// A model whose volumes a test sets.
class FakeVolumeModel : public VolumeModel {
public:
    explicit FakeVolumeModel(QList<Volume> volumes = {}) : volumes_(std::move(volumes)) {}
    void setVolumes(QList<Volume> volumes) { volumes_ = std::move(volumes); }
    QList<Volume> volumes() const override { return volumes_; }

private:
    QList<Volume> volumes_;
};

} // namespace platform
