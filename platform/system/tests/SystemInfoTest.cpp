#include "platform/system/SystemInfo.h"

#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 GiB = qint64(1) << 30;

// Builds a listing from figures in kB. The fixed lines around them, such as MemFree, are decoys: a
// reader has to pick its figures by label, not by position.
QByteArray Meminfo(qint64 totalKb, qint64 availableKb, qint64 commitLimitKb, qint64 committedKb)
{
    return QStringLiteral("MemTotal:       %1 kB\nMemFree:          123456 kB\nMemAvailable:   %2 kB\n"
                          "SwapTotal:             0 kB\nCommitLimit:    %3 kB\nCommitted_AS:   %4 kB\n"
                          "HugePages_Total:       0\n")
        .arg(totalKb)
        .arg(availableKb)
        .arg(commitLimitKb)
        .arg(committedKb)
        .toUtf8();
}

class MemoryStatusTest : public testing_support::TempHome {};

TEST_F(MemoryStatusTest, ReadsPhysicalMemoryAndTheCommitLimitInBytes)
{
    // 8388608 kB times 1024 is 8 GiB. The page file figures come from the commit limit: 4194304
    // less 1048576 committed leaves 3145728 kB, or 3 GiB. With 2 of 8 GiB available, 6 are in use,
    // which is a load of 75 percent.
    const std::optional<platform::MemoryStatus> status =
        platform::ReadMemoryStatus(writeFile("meminfo", Meminfo(8388608, 2097152, 4194304, 1048576)));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->totalPhysical, 8 * GiB);
    EXPECT_EQ(status->availablePhysical, 2 * GiB);
    EXPECT_EQ(status->totalPageFile, 4 * GiB);
    EXPECT_EQ(status->availablePageFile, 3 * GiB);
    EXPECT_EQ(status->loadPercent(), 75);
    EXPECT_GT(status->totalVirtual, status->availableVirtual)
        << "this process uses some of its address space";
}

TEST_F(MemoryStatusTest, OvercommittedMemoryLeavesNoPageFile)
{
    // 2000 less 5000 would be negative; the result stops at zero.
    const std::optional<platform::MemoryStatus> status =
        platform::ReadMemoryStatus(writeFile("meminfo", Meminfo(1000, 500, 2000, 5000)));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->availablePageFile, 0);
}

TEST_F(MemoryStatusTest, AFileWithoutTheFiguresGivesNoSample)
{
    // Renaming one label is enough to lose the whole sample; the reader must not fall back on the
    // similar MemFree.
    const QByteArray without = Meminfo(1000, 500, 2000, 100).replace("MemAvailable", "MemFree2");
    EXPECT_FALSE(platform::ReadMemoryStatus(writeFile("without", without)));
    EXPECT_FALSE(platform::ReadMemoryStatus(writeFile("empty", QByteArray())));
    EXPECT_FALSE(platform::ReadMemoryStatus(root() + "/missing"));
}

TEST_F(MemoryStatusTest, TheRealKernelFileReads)
{
    const std::optional<platform::MemoryStatus> status = platform::ReadMemoryStatus();
    ASSERT_TRUE(status);
    EXPECT_GT(status->totalPhysical, 0);
    EXPECT_LE(status->availablePhysical, status->totalPhysical);
}

class ProcessorInfoTest : public testing_support::TempHome {};

TEST_F(ProcessorInfoTest, CountsTheProcessorsAndKeepsTheFirstOnesFacts)
{
    // The second processor differs in each fact, so a reader that let later blocks overwrite the
    // first would fail. The key "model" also begins "model name", so keys must match whole.
    const QByteArray cpu = "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 142\n"
                           "model name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\nstepping\t: 10\n\n"
                           "processor\t: 1\nvendor_id\t: Other\ncpu family\t: 5\nmodel\t\t: 1\n"
                           "model name\t: Other\nstepping\t: 1\n\n";
    const platform::ProcessorInfo info = platform::ReadProcessorInfo(writeFile("cpuinfo", cpu));
    EXPECT_EQ(info.count, 2);
    EXPECT_EQ(info.vendor, "GenuineIntel");
    EXPECT_EQ(info.name, "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz");
    EXPECT_EQ(info.family, 6);
    EXPECT_EQ(info.model, 142);
    EXPECT_EQ(info.stepping, 10);
    EXPECT_EQ(platform::ReadProcessorInfo(root() + "/missing").count, 0);
}

TEST(HostNameTest, AnInstalledSetterTakesTheName)
{
    QString asked;
    // The setter captures a local by reference, so it must be replaced before the test returns.
    // Its InvalidName answer shows that the caller gets the setter's own result.
    platform::HostNameSetter previous = platform::InstallHostNameSetter([&](const QString& name) {
        asked = name;
        return platform::HostNameResult::InvalidName;
    });
    EXPECT_EQ(platform::SetStaticHostName("ny maskin"), platform::HostNameResult::InvalidName);
    EXPECT_EQ(asked, "ny maskin");
    platform::InstallHostNameSetter(std::move(previous));
}

} // namespace
