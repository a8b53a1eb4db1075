#pragma once

#include <QList>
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
// The default printer as "name,spooler,port": its name, the print system that spools for
// it and where it stands; empty when there is none.
QString DefaultPrinterDevice();
// True when a network interface other than the loopback is up.
bool NetworkPresent();

// The kinds of a connection, as flags.
enum ConnectionFlags : int {
    ConnectionModem = 0x1,
    ConnectionLan = 0x2,
    ConnectionProxy = 0x4,
    ConnectionOffline = 0x20,
    ConnectionConfigured = 0x40,
};

// One IPv4 address of the machine and its network mask, a.b.c.d as (a << 24) | ... | d.
struct IpAddressRow {
    quint32 address = 0;
    quint32 mask = 0;
};

// What the machine's network interfaces tell.
struct NetworkFacts {
    // An interface other than the loopback is up.
    bool present = false;
    // The kinds of the connection (ConnectionFlags); 0 when not connected.
    int connection = 0;
    // The IPv4 addresses of the interfaces that are up, the loopback's included, in
    // ascending order.
    QList<IpAddressRow> addresses;
};
NetworkFacts ReadNetwork();
// Replaces the way the network is read (tests) and returns the previous one; an empty
// function puts the system's interfaces back.
using NetworkReader = std::function<NetworkFacts()>;
NetworkReader InstallNetworkReader(NetworkReader reader);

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
// Where the kernel's files are read from: "/proc", or a folder of files written like them (tests).
QString ProcFolder();
void SetProcFolder(const QString& folder);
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
