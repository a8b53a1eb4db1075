/*
 * Runs the udisksctl ejector against a scripted runner and compares both its result and the exact
 * command lines it asked for. A table pairs exit codes with the expected outcome, so no drive is
 * touched. The remaining tests start real programs through RunProgram and swap the ejector that
 * DriveEjector::current() hands out.
 */
#include "platform/system/DriveEjector.h"

#include <gtest/gtest.h>

namespace {

using platform::EjectResult;
using platform::UdisksDriveEjector;

platform::Volume Minnepinne(const QString& enhet)
{
    platform::Volume volum;
    volum.root = QStringLiteral("/media/bruker/PINNE");
    volum.device = enhet;
    volum.type = platform::DriveType::Removable;
    return volum;
}

// A runner that answers each run with the next exit code and records what it was asked.
struct Opptaker {
    // Taken from the front, one per run. Once empty, further runs answer 0, so a surplus command
    // shows up in kjort.
    QList<int> svar;
    QList<QStringList> kjort;

    platform::ProgramRunner runner()
    {
        // Captures this, so the recorder must outlive the ejector that holds the runner; the tests
        // declare it first.
        return [this](const QString& program, const QStringList& argumenter) {
            kjort.append(QStringList{program} + argumenter);
            return svar.isEmpty() ? 0 : svar.takeFirst();
        };
    }
};

const QStringList Avmonter = {"udisksctl", "unmount", "--block-device", "/dev/sdb1", "--no-user-interaction"};
const QStringList SlaAv = {"udisksctl", "power-off", "--block-device", "/dev/sdb1", "--no-user-interaction"};

struct Utlosning {
    // Becomes part of the test's name, so it must be unique and made of characters GoogleTest
    // accepts there.
    const char* navn;
    QList<int> svar;
    EjectResult ventet;
    QList<QStringList> kjort;
};

class UdisksDriveEjectorTest : public testing::TestWithParam<Utlosning> {};

TEST_P(UdisksDriveEjectorTest, UnmountsThenPowersOffAndStopsAtTheFirstFailure)
{
    const Utlosning& u = GetParam();
    // Copies the codes, because the runner removes them as it answers while the parameter stays
    // const.
    Opptaker opptaker{u.svar, {}};
    UdisksDriveEjector ejector(opptaker.runner());
    EXPECT_EQ(ejector.eject(Minnepinne(QStringLiteral("/dev/sdb1"))), u.ventet);
    EXPECT_EQ(opptaker.kjort, u.kjort);
}

// With {0, 1} the unmount gets 0, so power-off runs, gets 1 and the result is Refused with both
// commands recorded. With {1} nothing follows the unmount. A code of -1 means the program could
// not start, which gives ToolMissing instead of Refused.
INSTANTIATE_TEST_SUITE_P(
    Svar, UdisksDriveEjectorTest,
    testing::Values(Utlosning{"BothSucceed", {0, 0}, EjectResult::Done, {Avmonter, SlaAv}},
                    Utlosning{"BusyVolumeIsNotPoweredOff", {1}, EjectResult::Refused, {Avmonter}},
                    Utlosning{"PowerOffRefused", {0, 1}, EjectResult::Refused, {Avmonter, SlaAv}},
                    Utlosning{"ToolMissing", {-1}, EjectResult::ToolMissing, {Avmonter}}),
    [](const testing::TestParamInfo<Utlosning>& info) { return std::string(info.param.navn); });

TEST(UdisksDriveEjector, AVolumeWithoutABlockDeviceRunsNothing)
{
    Opptaker opptaker;
    UdisksDriveEjector ejector(opptaker.runner());
    // An unscripted runner would answer 0, so Refused here cannot come from an exit code.
    EXPECT_EQ(ejector.eject(Minnepinne(QStringLiteral("server:/eksport"))), EjectResult::Refused);
    EXPECT_TRUE(opptaker.kjort.isEmpty());
}

TEST(UdisksDriveEjector, TheRunnerTellsExitCodesFromAProgramThatCannotStart)
{
    EXPECT_EQ(UdisksDriveEjector::RunProgram(QStringLiteral("/bin/true"), {}), 0);
    EXPECT_EQ(UdisksDriveEjector::RunProgram(QStringLiteral("/bin/sh"),
                                             {QStringLiteral("-c"), QStringLiteral("exit 3")}),
              3);
    // No exit code can be mistaken for -1, since a process reports 0 to 255.
    EXPECT_EQ(UdisksDriveEjector::RunProgram(QStringLiteral("/finnes/ikke/udisksctl"), {}), -1);
}

TEST(DriveEjector, InstallingNothingPutsTheSystemsEjectorBack)
{
    auto forrige = platform::DriveEjector::install(std::make_unique<platform::FakeDriveEjector>());
    EXPECT_NE(dynamic_cast<platform::FakeDriveEjector*>(&platform::DriveEjector::current()), nullptr);
    platform::DriveEjector::install(nullptr);
    EXPECT_NE(dynamic_cast<UdisksDriveEjector*>(&platform::DriveEjector::current()), nullptr);
}

} // namespace
