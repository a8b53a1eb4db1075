#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace platform {

// The system's drive types.
enum class DriveType { Unknown = 0, NoRootDir = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };

struct Volume {
    int index = 0;           // stable while the volume stays mounted; "/" is 0
    QString root;            // mount point, e.g. "/" or "/media/usb"
    QString label;
    QString fileSystem;
    DriveType type = DriveType::Unknown;
    bool mediaPresent = true;
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;
    // The name the system built from a drive letter: the label, else the last name
    // of the mount point, else "rot" for "/".
    QString displayName() const;
};

// The mounted volumes of real file systems, "/" first.
class VolumeModel {
public:
    virtual ~VolumeModel() = default;
    virtual QList<Volume> volumes() const = 0;

    // The volume whose root holds the path (the deepest mount point).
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
