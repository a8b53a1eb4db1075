/*
 * Sets a volume's label by calling udisks over the system bus, behind a labeler that can be
 * swapped at run time. setLabel turns the device into an object path, makes the call and maps an
 * error reply to a LabelResult. One static slot holds the labeler that current() hands out and
 * install() replaces.
 */
#include "platform/files/VolumeLabeler.h"

#include "platform/files/PathCodec.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace platform {

namespace {

std::unique_ptr<VolumeLabeler>& InstalledLabeler()
{
    static std::unique_ptr<VolumeLabeler> labeler = std::make_unique<UdisksVolumeLabeler>();
    return labeler;
}

} // namespace

VolumeLabeler& VolumeLabeler::current()
{
    return *InstalledLabeler();
}

std::unique_ptr<VolumeLabeler> VolumeLabeler::install(std::unique_ptr<VolumeLabeler> labeler)
{
    // The slot is null from here until the next line fills it, so current() must not be called in
    // between.
    std::unique_ptr<VolumeLabeler> previous = std::move(InstalledLabeler());
    InstalledLabeler() = labeler ? std::move(labeler) : std::make_unique<UdisksVolumeLabeler>();
    return previous;
}

QString UdisksVolumeLabeler::ObjectPath(const QString& device)
{
    const QString prefix = QStringLiteral("/dev/");
    if (!device.startsWith(prefix) || device.size() == prefix.size())
        return {};
    QString path = QStringLiteral("/org/freedesktop/UDisks2/block_devices/");
    for (const char byte : EncodeFileName(device.mid(prefix.size()))) {
        // Unsigned, so a byte above 0x7f such as 0xc3 becomes "_c3" and not a negative number;
        // "/dev/dm-0" ends in "dm_2d0".
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            path += QChar(c);
        else
            path += QStringLiteral("_%1").arg(c, 2, 16, QChar(u'0'));
    }
    return path;
}

LabelResult UdisksVolumeLabeler::ResultOfError(const QString& errorName)
{
    // The prefix also takes in longer names such as NotAuthorizedDismissed, where the user closed
    // the prompt.
    const bool refused = errorName.startsWith(QLatin1String("org.freedesktop.UDisks2.Error.NotAuthorized")) ||
                         errorName == QLatin1String("org.freedesktop.DBus.Error.AccessDenied");
    return refused ? LabelResult::NoAccess : LabelResult::Failed;
}

LabelResult UdisksVolumeLabeler::setLabel(const Volume& volume, const QString& label)
{
    const QString object = ObjectPath(volume.device);
    if (object.isEmpty())
        return LabelResult::Failed;
    QDBusInterface filesystem(QStringLiteral("org.freedesktop.UDisks2"), object,
                              QStringLiteral("org.freedesktop.UDisks2.Filesystem"),
                              QDBusConnection::systemBus());
    if (!filesystem.isValid())
        return LabelResult::Failed;
    // The user may be asked to authorise the change; that can take its time.
    filesystem.setTimeout(5 * 60 * 1000);
    const QVariantMap options{{QStringLiteral("auth.no_user_interaction"), false}};
    // Blocks the calling thread until the reply or the timeout; a timeout comes back as an error
    // message and ends as Failed.
    const QDBusMessage reply = filesystem.call(QStringLiteral("SetLabel"), label, options);
    return reply.type() == QDBusMessage::ErrorMessage ? ResultOfError(reply.errorName()) : LabelResult::Done;
}

} // namespace platform
