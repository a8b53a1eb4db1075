/*
 * Runs GetDiskSpace over a table of made-up volumes and compares the finished text. Each row
 * installs a fake volume model, asks for a folder below the volume's root and puts the earlier
 * model back.
 */
#include "brisna/core/modZQFunk.h"

#include "platform/files/Volumes.h"

#include <gtest/gtest.h>

namespace {

// A 64-bit constant, so that 500 * 1024 * Mb does not overflow an int.
constexpr qint64 Mb = qint64(1024) * 1024;

struct Plass {
    const char* navn;
    qint64 total;
    qint64 ledig;
    bool medium;
    // 0 asks for the total, 1 for the free and 2 for the used space; 3 gives an empty text.
    int type;
    // Asks for the bare count of bytes, without unit or word even when ord is set.
    bool tall;
    bool ord;
    const char* ventet;
};

class GetDiskSpaceTest : public testing::TestWithParam<Plass> {};

TEST_P(GetDiskSpaceTest, TheVolumesSpaceInItsUnit)
{
    const Plass& p = GetParam();
    platform::Volume volum;
    volum.root = QStringLiteral("/media/disk");
    volum.totalBytes = p.total;
    volum.freeBytes = p.ledig;
    volum.mediaPresent = p.medium;
    auto forrige = platform::VolumeModel::install(
        std::make_unique<platform::FakeVolumeModel>(QList<platform::Volume>{volum}));
    EXPECT_EQ(brisna::GetDiskSpace(QStringLiteral("/media/disk/mappe"), p.type, p.tall, p.ord),
              QString::fromUtf8(p.ventet));
    // The checks above are EXPECT and not ASSERT, so a mismatch still reaches this line.
    platform::VolumeModel::install(std::move(forrige));
}

// 1000 Mb free of 2000 reads as 1000 / 1024 = 0,98 Gb, while a total of 1000 Mb stays in
// megabytes.
INSTANTIATE_TEST_SUITE_P(
    Volumer, GetDiskSpaceTest,
    testing::Values(
        Plass{"LargeDiskInGigabytes", 500 * 1024 * Mb, 100 * 1024 * Mb, true, 0, false, true,
              "500,00 Gb. totalt"},
        Plass{"UsedSpace", 500 * 1024 * Mb, 100 * 1024 * Mb, true, 2, false, true, "400,00 Gb. brukt"},
        Plass{"CdInMegabytes", 700 * Mb, 0, true, 0, false, false, "700,00 Mb."},
        Plass{"EmptyDriveShowsNoKilobytes", 0, 0, false, 1, false, true, "0,00 Kb. ledig"},
        Plass{"AThousandMegabytesFreeIsAGigabyteText", 2000 * Mb, 1000 * Mb, true, 1, false, false,
              "0,98 Gb."},
        Plass{"AThousandMegabytesTotalStaysInMegabytes", 1000 * Mb, 0, true, 0, false, false, "1000,00 Mb."},
        Plass{"PlainNumberOfBytes", 2000 * Mb, 1000 * Mb, true, 2, true, true, "1048576000"},
        Plass{"SmallFileSystemInKilobytes", 512 * 1024, 0, true, 0, false, false, "512,00 Kb."},
        Plass{"AnUnknownKindGivesNothing", 2000 * Mb, 0, true, 3, false, true, ""}),
    [](const testing::TestParamInfo<Plass>& info) { return std::string(info.param.navn); });

} // namespace
