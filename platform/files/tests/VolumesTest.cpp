/*
 * Checks the volume model in two parts. Lookups, roots and display names run against a fake model
 * with fixed mount points, so their results do not depend on the machine. The system model is
 * tested through its static helpers with tables of input, and through the machine's real mounts,
 * where only general rules can be checked.
 */
#include "platform/files/Volumes.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"

#include <QSet>
#include <gtest/gtest.h>

namespace platform {

namespace {

Volume MakeVolume(int index, const QString& root, const QString& label = {},
                  DriveType type = DriveType::Fixed)
{
    Volume volume;
    volume.index = index;
    volume.root = root;
    volume.label = label;
    volume.type = type;
    return volume;
}

// Gives four volumes, the root included. One is mounted inside another (kort in usb), and Data has
// a capital letter, for the cases on nesting and on case.
FakeVolumeModel ThreeVolumes()
{
    return FakeVolumeModel({MakeVolume(0, "/"),
                            MakeVolume(1, "/media/usb", "MINNEPENN", DriveType::Removable),
                            MakeVolume(2, "/media/usb/kort"), MakeVolume(3, "/mnt/Data")});
}

} // namespace

TEST(Volumes, PathBelongsToTheDeepestMountPointHoldingIt)
{
    const FakeVolumeModel model = ThreeVolumes();
    // The longest mount point that holds the path wins, compared by whole folder names:
    // /media/usbx is not inside /media/usb and falls to "/". Doubled and trailing slashes do not
    // matter, but case does, so /mnt/data is not on /mnt/Data.
    const struct {
        const char* path;
        const char* root;
    } cases[] = {
        {"/home/ola/a.jpg", "/"},
        {"/media/usb/foto/a.jpg", "/media/usb"},
        {"/media/usb", "/media/usb"},
        {"/media/usb/", "/media/usb"},
        {"/media/usbx/a.jpg", "/"},
        {"/media/usb/kort/1", "/media/usb/kort"},
        {"//media//usb//b", "/media/usb"},
        {"/mnt/data/a", "/"},
        {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model.volumeOf(c.path).root, c.root) << c.path;
    EXPECT_EQ(model.volumeOf("/media/usb/a").index, 1);
}

TEST(Volumes, PathOutsideEveryVolumeHasNoRoot)
{
    // This model has no "/", which would otherwise hold any absolute path. A path no volume holds
    // gives an empty root and the type NoRootDir, and so does a relative path.
    const FakeVolumeModel model({MakeVolume(1, "/media/usb")});
    const Volume volume = model.volumeOf("/home/ola");
    EXPECT_TRUE(volume.root.isEmpty());
    EXPECT_EQ(volume.type, DriveType::NoRootDir);
    EXPECT_EQ(model.volumeOf("relative/path").type, DriveType::NoRootDir);
}

TEST(Volumes, RootMeansAMountPointNotAShortPath)
{
    const FakeVolumeModel model = ThreeVolumes();
    // /media and /mnt are short paths but no mount points, so they are not roots, while the deeper
    // /media/usb/kort is. An empty path is no root either.
    const struct {
        const char* path;
        bool root;
    } cases[] = {{"/", true},          {"/media/usb", true}, {"/media/usb/", true},
                 {"/media", false},    {"/mnt", false},      {"/mnt/Data", true},
                 {"/mnt/data", false}, {"", false},          {"/media/usb/kort", true}};
    for (const auto& c : cases)
        EXPECT_EQ(model.isRoot(c.path), c.root) << c.path;
}

TEST(Volumes, DisplayNameIsTheLabelElseTheMountPointsNameElseRot)
{
    // The label comes first, then the last part of the mount point with a trailing slash ignored,
    // and "rot" for "/", which has no last part.
    const struct {
        const char* root;
        const char* label;
        const char* name;
    } cases[] = {{"/", "", "rot"},
                 {"/", "System", "System"},
                 {"/media/ola/USB DISK", "", "USB DISK"},
                 {"/media/usb", "MINNEPENN", "MINNEPENN"},
                 {"/mnt/data/", "", "data"}};
    for (const auto& c : cases)
        EXPECT_EQ(MakeVolume(0, c.root, c.label).displayName(), c.name) << c.root;
}

TEST(Volumes, InstalledModelAnswersForEveryCaller)
{
    // The installed model is shared by the whole process, so the earlier one is kept and put back
    // below.
    auto previous = VolumeModel::install(std::make_unique<FakeVolumeModel>(ThreeVolumes()));
    EXPECT_TRUE(VolumeModel::current().isRoot("/media/usb"));
    EXPECT_EQ(VolumeModel::current().volumes().size(), 4);
    VolumeModel::install(std::move(previous));
    // The fake's own mount point is no longer known, so the earlier model answers again.
    EXPECT_FALSE(VolumeModel::current().isRoot("/media/usb/kort"));
}

TEST(Volumes, SystemModelListsRootFirstAndOnlyFoldersThatExist)
{
    // Reads the mounts of the machine the test runs on. Only what holds on any of them is checked:
    // "/" comes first with index 0, and each listed root is an existing folder that passes the
    // filter.
    const QList<Volume> volumes = SystemVolumeModel().volumes();
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes.first().root, "/");
    EXPECT_EQ(volumes.first().index, 0);
    EXPECT_GT(volumes.first().totalBytes, 0);
    // Collects the indexes seen so far, since two volumes with the same index could not be told
    // apart.
    QSet<int> indexes;
    for (const Volume& volume : volumes) {
        EXPECT_TRUE(IsFolderPath(volume.root)) << volume.root.toStdString();
        EXPECT_TRUE(SystemVolumeModel::IsUserVisible(volume.root, volume.fileSystem.toLatin1()))
            << volume.root.toStdString();
        EXPECT_FALSE(indexes.contains(volume.index)) << volume.root.toStdString();
        indexes.insert(volume.index);
    }
}

TEST(Volumes, SystemModelKeepsIndexesAcrossCalls)
{
    const SystemVolumeModel model;
    const QList<Volume> first = model.volumes();
    const QList<Volume> second = model.volumes();
    // Stops here if the lists differ in length, as the loop reads both by the same position.
    ASSERT_EQ(first.size(), second.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].root, second[i].root);
        EXPECT_EQ(first[i].index, second[i].index);
    }
}

TEST(Volumes, MountPointThatComesBackGetsItsOldIndex)
{
    // An index is given the first time a mount point is asked for and kept for the rest of the
    // process. Both names are made up, so they are new here and get numbers in a row.
    const int usb = SystemVolumeModel::StableIndex("/media/test-usb");
    const int card = SystemVolumeModel::StableIndex("/media/test-card");
    EXPECT_EQ(card, usb + 1);
    // The trailing slash does not make it a new mount point. The phone below gets card + 1, which
    // shows that asking again used up no number.
    EXPECT_EQ(SystemVolumeModel::StableIndex("/media/test-usb/"), usb);
    EXPECT_EQ(SystemVolumeModel::StableIndex("/media/test-phone"), card + 1);
    EXPECT_EQ(SystemVolumeModel::StableIndex("/"), 0);
}

TEST(Volumes, OnlyMountsAUserSeesAsDrivesAreKept)
{
    // Type and place decide together. An overlay is kept as "/" but dropped under /var/lib/docker;
    // a tmpfs is kept at /tmp but dropped under /run, /dev and /sys. /runner/cache is kept because
    // /run is matched as a whole folder name, and a vfat stick under /run/media is kept because
    // the place alone does not rule it out.
    const struct {
        const char* root;
        const char* fileSystem;
        bool kept;
    } cases[] = {
        {"/", "ext4", true},
        {"/", "overlay", true},
        {"/proc", "proc", false},
        {"/sys", "sysfs", false},
        {"/dev", "devtmpfs", false},
        {"/sys/fs/cgroup/cpu", "cgroup", false},
        {"/sys/fs/cgroup/unified", "cgroup2", false},
        {"/proc/sys/fs/binfmt_misc", "binfmt_misc", false},
        {"/dev/hugepages", "hugetlbfs", false},
        {"/var/lib/docker/overlay2/x/merged", "overlay", false},
        {"/run/user/1000", "tmpfs", false},
        {"/dev/shm", "tmpfs", false},
        {"/sys/fs/cgroup", "tmpfs", false},
        {"/tmp", "tmpfs", true},
        {"/runner/cache", "tmpfs", true},
        {"/run/media/ola/USB", "vfat", true},
        {"/media/cdrom", "iso9660", true},
        {"/mnt/nas", "nfs4", true},
        {"/boot/efi", "vfat", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemVolumeModel::IsUserVisible(c.root, c.fileSystem), c.kept)
            << c.root << " " << c.fileSystem;
}

TEST(Volumes, DriveTypeFollowsTheFileSystemThenTheDevice)
{
    // The removable flag decides only where the file system does not: iso9660 and udf are marked
    // removable here and still count as CdRom, while vfat becomes Removable through the flag.
    const struct {
        const char* fileSystem;
        bool removable;
        DriveType type;
    } cases[] = {
        {"ext4", false, DriveType::Fixed},        {"vfat", true, DriveType::Removable},
        {"nfs", false, DriveType::Remote},        {"nfs4", false, DriveType::Remote},
        {"cifs", false, DriveType::Remote},       {"smb3", false, DriveType::Remote},
        {"fuse.sshfs", false, DriveType::Remote}, {"iso9660", true, DriveType::CdRom},
        {"udf", true, DriveType::CdRom},          {"tmpfs", false, DriveType::RamDisk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemVolumeModel::TypeOf(c.fileSystem, c.removable), c.type) << c.fileSystem;
}

// The mount table writes blanks and backslashes in octal; a mount point whose name is not
// UTF-8 keeps its bytes.
TEST(Volumes, MountTableGivesEachMountPointByItsBytes)
{
    // \040 is octal for 32, a blank, and \134 for 92, a backslash. The number of optional fields
    // before the lone "-" varies: two in the second line, none in the third. The type and the
    // device therefore have to be found from the dash, not by counting from the start.
    const QByteArray table =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "41 22 8:17 / /media/ola/MIN\\040PENN rw,nosuid shared:2 master:1 - vfat /dev/sdb1 rw\n"
        "42 22 8:18 / /mnt/m\xf8 rw - ext4 /dev/sdb2 rw\n"
        "43 22 0:50 / /mnt/back\\134slash rw - fuse.sshfs ola@tjener:/hjem rw\n"
        "halv linje\n";

    const QList<SystemVolumeModel::Mount> mounts = SystemVolumeModel::ParseMountTable(table);

    // Five lines give four mounts: the last has no dash and no fields, and is skipped without
    // spoiling the rest.
    ASSERT_EQ(mounts.size(), 4);
    EXPECT_EQ(mounts[0].root, "/");
    EXPECT_EQ(mounts[0].fileSystem, "ext4");
    EXPECT_EQ(mounts[0].device, "/dev/sda1");
    EXPECT_EQ(mounts[1].root, "/media/ola/MIN PENN");
    EXPECT_EQ(mounts[1].fileSystem, "vfat");
    EXPECT_EQ(mounts[2].root, DecodeFileName("/mnt/m\xf8"));
    // Back to bytes, the name is the one in the table, so the folder can still be opened.
    EXPECT_EQ(EncodeFileName(mounts[2].root), "/mnt/m\xf8");
    EXPECT_EQ(mounts[3].root, "/mnt/back\\slash");
    EXPECT_EQ(mounts[3].device, "ola@tjener:/hjem");
}

} // namespace platform
