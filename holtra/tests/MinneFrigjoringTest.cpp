/*
 * Fills real memory in blocks and checks that it is handed back when the fill ends, is stopped or
 * is destroyed. A made-up meminfo file decides how much room the fill believes it has, while
 * Resident() measures what the process really holds. The work goes on after Start() has returned,
 * so the tests wait on the BlokkFylt and Ferdig signals with the event loop running.
 */
#include "holtra/MinneFrigjoring.h"

#include "holtra/tests/MeminfoFixture.h"
#include "platform/testing/TempHome.h"

#include <QSignalSpy>
#include <QTest>
#include <unistd.h>

namespace holtra {
using holtra_test::GiB;
using holtra_test::Meminfo;
using holtra_test::MiB;

namespace {

// What the process really holds in physical memory.
qint64 Resident()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    // The second field of statm is the number of resident pages, so it is multiplied by the page
    // size to give bytes. An unreadable file gives -1 above.
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

constexpr qint64 Blokk = MinneFrigjoring::BlokkBytes;

} // namespace

class MinneFrigjoringTest : public testing_support::TempHome {
protected:
    // A machine of 1 GiB whose free memory leaves room for `blokker` blocks above the margin.
    QString MaskinMedPlassTil(int blokker)
    {
        const qint64 margin = MinneFrigjoring::Margin(GiB);
        // The extra 10 MiB absorb the rounding to whole kilobytes below; without them, room for 3
        // blocks could come out just short and give 2. The file stays the same while blocks are
        // taken, so the fill cannot rely on seeing the free figure sink.
        const qint64 ledig = margin + blokker * Blokk + 10 * MiB;
        return writeFile("meminfo", Meminfo(GiB / 1024, ledig / 1024, GiB / 1024, 0));
    }
};

TEST_F(MinneFrigjoringTest, FillsUpToTheMarginOfTheFreeMemoryThenGivesItAllBack)
{
    // The three settings are the time limit, the most bytes to hold and the meminfo file to read.
    // Here the first two are generous, so the margin ends the fill.
    MinneFrigjoring fyll({60000, GiB, MaskinMedPlassTil(3)});
    QSignalSpy ferdig(&fyll, &MinneFrigjoring::Ferdig);
    const qint64 for_ = Resident();
    qint64 topp = 0, toppResident = 0;
    QObject::connect(&fyll, &MinneFrigjoring::BlokkFylt, [&](qint64 holdt) {
        topp = holdt;
        // Measured while the blocks are held, as they are gone again once Ferdig has come.
        toppResident = Resident();
    });
    fyll.Start();
    EXPECT_TRUE(fyll.Aktiv());
    ASSERT_TRUE(ferdig.wait(20000));
    EXPECT_EQ(topp, 3 * Blokk);
    // Memory that is reserved but never touched does not count as resident, so this growth shows
    // that the blocks were written to. The slack allows for other changes in the process.
    EXPECT_GE(toppResident - for_, 3 * Blokk - 16 * MiB) << "the blocks were really handed over";
    EXPECT_FALSE(fyll.Aktiv());
    EXPECT_EQ(fyll.HoldtBytes(), 0);
    EXPECT_LT(Resident() - for_, 32 * MiB) << "the memory went back to the system";
}

TEST_F(MinneFrigjoringTest, StopsByItselfWhenTheTimeIsUp)
{
    // The real machine's free memory bounds this fill as well; the time is up long before 1 GiB.
    MinneFrigjoring fyll({1, GiB, platform::MeminfoPath()});
    QSignalSpy ferdig(&fyll, &MinneFrigjoring::Ferdig);
    qint64 topp = 0;
    QObject::connect(&fyll, &MinneFrigjoring::BlokkFylt, [&](qint64 holdt) { topp = holdt; });
    fyll.Start();
    ASSERT_TRUE(ferdig.wait(20000));
    // No lower bound is checked: the time may run out before the first block, and then the figure
    // stays 0.
    EXPECT_LT(topp, GiB);
    EXPECT_EQ(fyll.HoldtBytes(), 0);
}

TEST_F(MinneFrigjoringTest, WithoutRoomAboveTheMarginNothingIsFilled)
{
    // Just the 10 MiB lie above the margin, too little for a block, so Ferdig must come without a
    // single BlokkFylt.
    MinneFrigjoring fyll({60000, GiB, MaskinMedPlassTil(0)});
    QSignalSpy fylt(&fyll, &MinneFrigjoring::BlokkFylt);
    QSignalSpy ferdig(&fyll, &MinneFrigjoring::Ferdig);
    fyll.Start();
    ASSERT_TRUE(ferdig.wait(20000));
    EXPECT_EQ(fylt.count(), 0);
}

TEST_F(MinneFrigjoringTest, StoppingOrDestroyingItMidFillGivesTheMemoryBack)
{
    const qint64 for_ = Resident();
    {
        MinneFrigjoring fyll({60000, GiB, MaskinMedPlassTil(8)});
        QSignalSpy fylt(&fyll, &MinneFrigjoring::BlokkFylt);
        fyll.Start();
        ASSERT_TRUE(fylt.wait(20000));
        // Stopping gives the memory back within the call, as the checks follow without a wait. The
        // same object can then be started again.
        fyll.Stopp();
        EXPECT_EQ(fyll.HoldtBytes(), 0);
        EXPECT_FALSE(fyll.Aktiv());
        fyll.Start();
        ASSERT_TRUE(fylt.wait(20000));
        // Blocks are still held when the scope ends, so the check after it rests on the
        // destructor.
        EXPECT_GT(fyll.HoldtBytes(), 0);
    }
    EXPECT_LT(Resident() - for_, 32 * MiB);
}

TEST_F(MinneFrigjoringTest, ASecondStartWhileFillingChangesNothing)
{
    // There is room for 8 blocks but leave to hold 2, so the cap decides. A second Start() that
    // began afresh would upset the count of blocks or of Ferdig.
    MinneFrigjoring fyll({60000, 2 * Blokk, MaskinMedPlassTil(8)});
    QSignalSpy ferdig(&fyll, &MinneFrigjoring::Ferdig);
    QSignalSpy fylt(&fyll, &MinneFrigjoring::BlokkFylt);
    fyll.Start();
    ASSERT_TRUE(fylt.wait(20000));
    fyll.Start();
    ASSERT_TRUE(ferdig.wait(20000));
    EXPECT_EQ(ferdig.count(), 1);
    EXPECT_EQ(fylt.count(), 2) << "the most it may hold bounds it";
}

} // namespace holtra
