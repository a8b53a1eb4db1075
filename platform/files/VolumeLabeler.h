#pragma once

#include "platform/files/Volumes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

namespace platform {

// How a new name for a volume went: set; refused for want of rights (the user did not
// authorise it); or failed otherwise (the file system cannot carry it, the system could not
// be asked).
enum class LabelResult { Done, NoAccess, Failed };

// Gives a volume a new name (its file system's label).
class VolumeLabeler {
public:
    virtual ~VolumeLabeler() = default;
    virtual LabelResult setLabel(const Volume& volume, const QString& label) = 0;

    static VolumeLabeler& current();
    // Installs another labeler (a fake in tests) and returns the previous one; installing
    // nothing puts the system's back.
    static std::unique_ptr<VolumeLabeler> install(std::unique_ptr<VolumeLabeler> labeler);
};

// The label set through udisks on the system bus, which may ask the user to authorise it.
class UdisksVolumeLabeler : public VolumeLabeler {
public:
    LabelResult setLabel(const Volume& volume, const QString& label) override;

    // What a udisks error reply (its D-Bus error name) means for the label.
    static LabelResult ResultOfError(const QString& errorName);

    // The udisks object of a block device: "/dev/sdb1" is ".../block_devices/sdb1", every
    // byte other than a letter or digit written as "_" and two hex digits. Empty for a
    // source that is no device.
    static QString ObjectPath(const QString& device);
};

// A labeler whose answer a test sets; it records the mount points and labels it was given.
class FakeVolumeLabeler : public VolumeLabeler {
public:
    explicit FakeVolumeLabeler(LabelResult result = LabelResult::Done) : result_(result) {}
    LabelResult setLabel(const Volume& volume, const QString& label) override
    {
        labels_.append({volume.root, label});
        return result_;
    }
    const QList<QPair<QString, QString>>& labels() const { return labels_; }

private:
    LabelResult result_;
    QList<QPair<QString, QString>> labels_;
};

} // namespace platform
