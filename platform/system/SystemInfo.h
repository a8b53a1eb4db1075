#pragma once

#include <QString>
#include <functional>
#include <optional>

class QScreen;

// What the programs ask about the machine they run on: who is logged in, the machine's
// name, the screen's colour depth, the default printer, the network, the processor and
// the memory.
namespace platform {

// The login name, trimmed.
QString LoginName();
// The machine's host name.
QString HostName();

// How a change of the machine's name went.
enum class HostNameResult { Changed, InvalidName, Failed };
// Sets the static host name through the system's host name service, which may ask the
// user to authorise it.
HostNameResult SetStaticHostName(const QString& name);
// Replaces the way the name is set (tests) and returns the previous one; an empty
// function puts the system's service back.
using HostNameSetter = std::function<HostNameResult(const QString&)>;
HostNameSetter InstallHostNameSetter(HostNameSetter setter);

// Bits per pixel of the screen (the primary one when none is given); 0 without a screen.
int ColourDepth(const QScreen* screen = nullptr);
// The name of the default printer; empty when there is none.
QString DefaultPrinterName();
// True when a network interface other than the loopback is up.
bool NetworkPresent();

// What /proc/cpuinfo tells of the processors.
struct ProcessorInfo {
    int count = 0;
    QString vendor;
    QString name;
    int family = 0;
    int model = 0;
    int stepping = 0;
};
QString CpuinfoPath();
ProcessorInfo ReadProcessorInfo(const QString& cpuinfo = CpuinfoPath());

// One sample of the machine's memory, in bytes. The page-file figures count as the
// system's own do: the commit limit and what is left of it, so they include physical
// memory. The virtual figures are this process's address space and what it has not used.
struct MemoryStatus {
    qint64 totalPhysical = 0;
    qint64 availablePhysical = 0;
    qint64 totalPageFile = 0;
    qint64 availablePageFile = 0;
    qint64 totalVirtual = 0;
    qint64 availableVirtual = 0;
    // Used physical memory in per cent, 0 to 100.
    int loadPercent() const;
};

// Where the kernel publishes its memory figures.
QString MeminfoPath();
// Reads one sample: physical memory from MemTotal and MemAvailable, the page file from
// CommitLimit and CommitLimit - Committed_AS. Empty when the file cannot be read or
// lacks one of them.
std::optional<MemoryStatus> ReadMemoryStatus(const QString& meminfo = MeminfoPath());

} // namespace platform
