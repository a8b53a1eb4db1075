#pragma once

#include "platform/files/Volumes.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

// What became of a request to take a drive out.
enum class EjectResult {
    Done,
    // The file system could not be unmounted (a program holds a file open) or the drive
    // could not be powered off.
    Refused,
    // The tool that does the work is not installed.
    ToolMissing
};

// Takes a removable drive out safely: its file system is unmounted first, then the drive
// is powered off. The main window's drive menu and the disk overview share it.
class DriveEjector {
public:
    virtual ~DriveEjector() = default;
    virtual EjectResult eject(const Volume& volume) = 0;

    static DriveEjector& current();
    // Installs another ejector (a fake in tests) and returns the previous one; installing
    // nothing puts the system's back.
    static std::unique_ptr<DriveEjector> install(std::unique_ptr<DriveEjector> ejector);
};

// Runs a program with its arguments to its end: its exit code, -1 when it could not start.
using ProgramRunner = std::function<int(const QString& program, const QStringList& arguments)>;

// The drive taken out through udisks: "udisksctl unmount" and then "udisksctl power-off"
// on the volume's block device, each an argument list, never a shell line.
class UdisksDriveEjector : public DriveEjector {
public:
    explicit UdisksDriveEjector(ProgramRunner runner = RunProgram);
    EjectResult eject(const Volume& volume) override;

    static const QString Program;
    // The argument lists the program is run with, in order; none for a volume that is
    // not a block device.
    static QList<QStringList> Commands(const Volume& volume);
    static int RunProgram(const QString& program, const QStringList& arguments);

private:
    ProgramRunner runner_;
};

// An ejector whose answer a test sets; it records the mount points it was asked to take out.
class FakeDriveEjector : public DriveEjector {
public:
    explicit FakeDriveEjector(EjectResult result = EjectResult::Done) : result_(result) {}
    EjectResult eject(const Volume& volume) override
    {
        ejected_.append(volume.root);
        return result_;
    }
    const QStringList& ejected() const { return ejected_; }

private:
    EjectResult result_;
    QStringList ejected_;
};

} // namespace platform
