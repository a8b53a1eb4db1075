#pragma once

#include "platform/files/Volumes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

namespace platform {

// Gives a volume a new name (its file system's label).
class VolumeLabeler {
public:
    virtual ~VolumeLabeler() = default;
    // True when the volume carries the label afterwards; false when the system refused
    // (the user did not authorise it, the file system cannot carry it) or could not be asked.
    virtual bool setLabel(const Volume& volume, const QString& label) = 0;

    static VolumeLabeler& current();
    // Installs another labeler (a fake in tests) and returns the previous one; installing
    // nothing puts the system's back.
    static std::unique_ptr<VolumeLabeler> install(std::unique_ptr<VolumeLabeler> labeler);
};

// The label set through udisks on the system bus, which may ask the user to authorise it.
class UdisksVolumeLabeler : public VolumeLabeler {
public:
    bool setLabel(const Volume& volume, const QString& label) override;

    // The udisks object of a block device: "/dev/sdb1" is ".../block_devices/sdb1", every
    // byte other than a letter or digit written as "_" and two hex digits. Empty for a
    // source that is no device.
    static QString ObjectPath(const QString& device);
};

// A labeler whose answer a test sets; it records the mount points and labels it was given.
class FakeVolumeLabeler : public VolumeLabeler {
public:
    explicit FakeVolumeLabeler(bool result = true) : result_(result) {}
    bool setLabel(const Volume& volume, const QString& label) override
    {
        labels_.append({volume.root, label});
        return result_;
    }
    const QList<QPair<QString, QString>>& labels() const { return labels_; }

private:
    bool result_;
    QList<QPair<QString, QString>> labels_;
};

} // namespace platform
