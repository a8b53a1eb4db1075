/*
 * Answers questions about the machine from Qt, the system bus and the kernel's text files. The
 * kernel files are split into lines at the first colon, and the processor and memory readers pick
 * the fields they need. Three function-local statics hold what can be replaced while running: the
 * folder of the kernel's files, the network reader and the host name setter. The public functions
 * go through these at each call, so a replacement takes effect from the next call on.
 */
#include "platform/system/SystemInfo.h"

#include "platform/files/Folders.h"
#include "platform/system/NetworkInterfaces.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPrinterInfo>
#include <QScreen>
#include <QSysInfo>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A file that cannot be opened reads as empty, so the parsers simply find no fields in it.
QByteArray ReadProcFile(const QString& path)
{
    QFile file(path);
    // The kernel's files report size 0, so read until the end instead of by size.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "MemTotal:       24682192 kB" -> MemTotal = 24682192 * 1024 bytes.
QHash<QByteArray, qint64> KilobyteFields(const QByteArray& text)
{
    QHash<QByteArray, qint64> fields;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        // simplified() folds the padding to single blanks, which makes the number part 0 and the
        // unit part 1. value() gives an empty part where a line has no unit, and such a number is
        // kept as it stands.
        const QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const qint64 value = parts.value(0).toLongLong(&ok);
        if (!ok)
            continue;
        fields.insert(line.left(colon), parts.value(1) == "kB" ? value * 1024 : value);
    }
    return fields;
}

// A 64-bit process addresses 128 TiB of user space on the machines we run on.
constexpr qint64 UserAddressSpace = qint64(1) << 47;

HostNameResult SetThroughHostnamed(const QString& name)
{
    QDBusInterface hostnamed(QStringLiteral("org.freedesktop.hostname1"),
                             QStringLiteral("/org/freedesktop/hostname1"),
                             QStringLiteral("org.freedesktop.hostname1"), QDBusConnection::systemBus());
    // Without a system bus or the service on it there is nobody to ask, which counts as a failure
    // and not as a bad name.
    if (!hostnamed.isValid())
        return HostNameResult::Failed;
    // The last argument lets the service ask the user for authorisation.
    const QDBusMessage reply = hostnamed.call(QStringLiteral("SetStaticHostname"), name, true);
    if (reply.type() != QDBusMessage::ErrorMessage)
        return HostNameResult::Changed;
    // Just the service's complaint about the argument blames the name; a refused authorisation or
    // a missing reply ends as Failed.
    return reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs")
               ? HostNameResult::InvalidName
               : HostNameResult::Failed;
}

// The static is handed out by reference, so SetProcFolder() writes the same string that
// ProcFolder() copies.
QString& ProcFolderSet()
{
    static QString folder = QStringLiteral("/proc");
    return folder;
}

NetworkReader& InstalledNetworkReader()
{
    static NetworkReader reader = ReadNetworkInterfaces;
    return reader;
}

HostNameSetter& InstalledSetter()
{
    static HostNameSetter setter = SetThroughHostnamed;
    return setter;
}

} // namespace

QString LoginName()
{
    return UserName().trimmed();
}

QString HostName()
{
    return QSysInfo::machineHostName();
}

HostNameResult SetStaticHostName(const QString& name)
{
    return InstalledSetter()(name);
}

HostNameSetter InstallHostNameSetter(HostNameSetter setter)
{
    // Moving the old function out leaves the slot in an unspecified state, so the next line must
    // always fill it. Passing the returned function back in restores it.
    HostNameSetter previous = std::move(InstalledSetter());
    InstalledSetter() = setter ? std::move(setter) : HostNameSetter(SetThroughHostnamed);
    return previous;
}

int ColourDepth(const QScreen* screen)
{
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

QString DefaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

QString DefaultPrinterDevice()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // A null printer would otherwise give ",CUPS," instead of the empty text that means no default
    // printer.
    if (printer.isNull())
        return {};
    // CUPS spools for every printer here; its location is the nearest thing to a port.
    return printer.printerName() + QStringLiteral(",CUPS,") + printer.location();
}

bool NetworkPresent()
{
    // Goes through ReadNetwork() so that an installed reader decides this answer too.
    return ReadNetwork().present;
}

NetworkFacts ReadNetwork()
{
    return InstalledNetworkReader()();
}

NetworkReader InstallNetworkReader(NetworkReader reader)
{
    NetworkReader previous = std::move(InstalledNetworkReader());
    InstalledNetworkReader() = reader ? std::move(reader) : NetworkReader(ReadNetworkInterfaces);
    return previous;
}

QString ProcFolder()
{
    return ProcFolderSet();
}

void SetProcFolder(const QString& folder)
{
    ProcFolderSet() = folder.isEmpty() ? QStringLiteral("/proc") : folder;
}

QString CpuinfoPath()
{
    // Built anew at each call: as the default argument of ReadProcessorInfo() it follows a folder
    // set later.
    return ProcFolder() + QStringLiteral("/cpuinfo");
}

ProcessorInfo ReadProcessorInfo(const QString& cpuinfo)
{
    ProcessorInfo info;
    for (const QByteArray& line : ReadProcFile(cpuinfo).split('\n')) {
        // The first colon ends the key, so a value may hold colons of its own. The blank lines
        // between processors have none and are skipped.
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        const QString value = QString::fromUtf8(line.mid(colon + 1).trimmed());
        // Each processor repeats the facts; the first one's are kept.
        if (key == "processor")
            ++info.count;
        else if (info.count > 1)
            continue;
        else if (key == "vendor_id")
            info.vendor = value;
        else if (key == "model name")
            info.name = value;
        else if (key == "cpu family")
            info.family = value.toInt();
        else if (key == "model")
            info.model = value.toInt();
        else if (key == "stepping")
            info.stepping = value.toInt();
    }
    return info;
}

int MemoryStatus::loadPercent() const
{
    // Keeps a sample without a total, such as a default-constructed one, from dividing by zero.
    if (totalPhysical <= 0)
        return 0;
    // Rounds to the nearest whole number: 16000 in total with 4000 available gives 12000 * 100 /
    // 16000 = 75.
    return int(std::lround(double(totalPhysical - availablePhysical) * 100.0 / double(totalPhysical)));
}

QString MeminfoPath()
{
    return ProcFolder() + QStringLiteral("/meminfo");
}

std::optional<MemoryStatus> ReadMemoryStatus(const QString& meminfo)
{
    const QHash<QByteArray, qint64> fields = KilobyteFields(ReadProcFile(meminfo));
    // A missing field would read as 0 below and look like a real figure, so all four are checked
    // before any is used.
    for (const char* name : {"MemTotal", "MemAvailable", "CommitLimit", "Committed_AS"}) {
        if (!fields.contains(name))
            return std::nullopt;
    }
    MemoryStatus status;
    status.totalPhysical = fields.value("MemTotal");
    status.availablePhysical = fields.value("MemAvailable");
    status.totalPageFile = fields.value("CommitLimit");
    // Overcommitted memory can exceed the limit; nothing is left then.
    status.availablePageFile = std::max<qint64>(0, status.totalPageFile - fields.value("Committed_AS"));
    status.totalVirtual = UserAddressSpace;
    // This path stays on the real /proc whatever SetProcFolder() says, since the figure is about
    // this very process. If VmSize is missing, used is 0 and the whole address space counts as
    // available.
    const qint64 used = KilobyteFields(ReadProcFile(QStringLiteral("/proc/self/status"))).value("VmSize");
    status.availableVirtual = std::max<qint64>(0, UserAddressSpace - used);
    return status;
}

} // namespace platform
