/*
 * Checks how a device path becomes a UDisks2 object path, how a D-Bus error name becomes a label
 * result, and that labelling fails for a volume with no device. The first two are plain
 * translations of text, so tables of cases cover them.
 */
#include "platform/files/VolumeLabeler.h"

#include "platform/files/PathCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(VolumeLabelerTest, TheUdisksObjectOfABlockDevice)
{
    const QString blokk = QStringLiteral("/org/freedesktop/UDisks2/block_devices/");
    struct Tilfelle {
        QString enhet;
        QString ventet;
    };
    // Characters other than letters and digits become an underscore and two hex digits: "-" is 2d,
    // so dm-0 gives dm_2d0, and a slash below /dev/ gives _2f. The byte e5 is escaped as that one
    // byte, not as UTF-8. A source outside /dev/, or nothing after it, gives an empty path.
    const Tilfelle tilfeller[] = {
        {QStringLiteral("/dev/sdb1"), blokk + QStringLiteral("sdb1")},
        {QStringLiteral("/dev/dm-0"), blokk + QStringLiteral("dm_2d0")},
        {QStringLiteral("/dev/mapper/luks.x"), blokk + QStringLiteral("mapper_2fluks_2ex")},
        {platform::DecodeFileName(QByteArray("/dev/s\xe5")), blokk + QStringLiteral("s_e5")},
        {QStringLiteral("server:/eksport"), QString()},
        {QStringLiteral("/dev/"), QString()},
    };
    for (const Tilfelle& t : tilfeller)
        EXPECT_EQ(platform::UdisksVolumeLabeler::ObjectPath(t.enhet), t.ventet) << qPrintable(t.enhet);
}

TEST(VolumeLabelerTest, AVolumeWithoutADeviceIsNotLabelled)
{
    // Only the mount point is set, so there is no block device to address.
    platform::Volume volum;
    volum.root = QStringLiteral("/mnt/nett");
    EXPECT_EQ(platform::UdisksVolumeLabeler().setLabel(volum, QStringLiteral("Navn")),
              platform::LabelResult::Failed);
}

// A refusal for want of rights is told apart from every other failure.
TEST(VolumeLabelerTest, ARefusedAuthorisationIsNoAccessAndOtherErrorsAFailure)
{
    using platform::LabelResult;
    // The three NotAuthorized names and D-Bus's own AccessDenied count as lack of rights. A
    // missing service is a plain failure.
    const struct {
        const char* feil;
        LabelResult ventet;
    } tilfeller[] = {
        {"org.freedesktop.UDisks2.Error.NotAuthorized", LabelResult::NoAccess},
        {"org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain", LabelResult::NoAccess},
        {"org.freedesktop.UDisks2.Error.NotAuthorizedDismissed", LabelResult::NoAccess},
        {"org.freedesktop.DBus.Error.AccessDenied", LabelResult::NoAccess},
        {"org.freedesktop.UDisks2.Error.Failed", LabelResult::Failed},
        {"org.freedesktop.UDisks2.Error.NotSupported", LabelResult::Failed},
        {"org.freedesktop.DBus.Error.ServiceUnknown", LabelResult::Failed},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(platform::UdisksVolumeLabeler::ResultOfError(QString::fromLatin1(t.feil)), t.ventet)
            << t.feil;
}

} // namespace
