/*
 * Unmounts and powers off a removable drive by running udisksctl, behind one process-wide ejector
 * that can be swapped. A call to eject() turns the volume into argument lists, runs them in order
 * through the runner and maps the exit codes to an EjectResult. The order matters, as the drive
 * may lose power only after its file system is unmounted.
 */
#include "platform/system/DriveEjector.h"

#include <QProcess>

namespace platform {

namespace {

// Unmounting waits for the data still on its way to the drive.
constexpr int VentMs = 120000;

std::unique_ptr<DriveEjector>& Installert()
{
    static std::unique_ptr<DriveEjector> ejector = std::make_unique<UdisksDriveEjector>();
    return ejector;
}

} // namespace

DriveEjector& DriveEjector::current()
{
    return *Installert();
}

std::unique_ptr<DriveEjector> DriveEjector::install(std::unique_ptr<DriveEjector> ejector)
{
    // Null is replaced before the swap, so current() always has an object to return. The caller
    // owns the previous ejector, and references to it die with it.
    if (!ejector)
        ejector = std::make_unique<UdisksDriveEjector>();
    std::swap(Installert(), ejector);
    return ejector;
}

const QString UdisksDriveEjector::Program = QStringLiteral("udisksctl");

UdisksDriveEjector::UdisksDriveEjector(ProgramRunner runner) : runner_(std::move(runner))
{
}

QList<QStringList> UdisksDriveEjector::Commands(const Volume& volume)
{
    // With no commands, eject() answers Refused without running anything.
    if (!volume.device.startsWith(QStringLiteral("/dev/")))
        return {};
    const QStringList enhet = {QStringLiteral("--block-device"), volume.device,
                               QStringLiteral("--no-user-interaction")};
    return {QStringList{QStringLiteral("unmount")} + enhet, QStringList{QStringLiteral("power-off")} + enhet};
}

EjectResult UdisksDriveEjector::eject(const Volume& volume)
{
    const QList<QStringList> kommandoer = Commands(volume);
    if (kommandoer.isEmpty())
        return EjectResult::Refused;
    // A failed unmount returns here, so power-off never runs after it.
    for (const QStringList& argumenter : kommandoer) {
        const int kode = runner_(Program, argumenter);
        if (kode == -1)
            return EjectResult::ToolMissing;
        if (kode != 0)
            return EjectResult::Refused;
    }
    return EjectResult::Done;
}

int UdisksDriveEjector::RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess prosess;
    prosess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    prosess.setStandardOutputFile(QProcess::nullDevice());
    prosess.start(program, arguments);
    if (!prosess.waitForStarted())
        return -1;
    if (!prosess.waitForFinished(VentMs)) {
        prosess.kill();
        // Collects the killed process before QProcess is destroyed; the 1 makes eject() answer
        // Refused.
        prosess.waitForFinished();
        return 1;
    }
    return prosess.exitStatus() == QProcess::NormalExit ? prosess.exitCode() : 1;
}

} // namespace platform
