/*
 * Follows the figures from a meminfo sample to what the user reads: the three groups, the amounts
 * and percentages as text, the tray gauge's level and tooltip, and the memory left under a cgroup
 * limit. The functions are called directly, without a window. Expected texts use a decimal comma,
 * and the rounding of halves is pinned down where it decides the result.
 */
#include "holtra/modMinne.h"

#include "holtra/tests/MeminfoFixture.h"
#include "platform/testing/TempHome.h"

namespace holtra {
using holtra_test::GiB;
using holtra_test::Meminfo;
using holtra_test::Tusen;

class MinneStatusTest : public testing_support::TempHome {};

TEST_F(MinneStatusTest, OvercommittedMemoryLeavesNoPageFile)
{
    const std::optional<Minneprove> prove =
        platform::ReadMemoryStatus(writeFile("meminfo", Meminfo(1000, 500, 2000, 5000)));
    ASSERT_TRUE(prove);
    // The commit limit of 2000 kB less the 5000 committed would be -3000, so the free amount is
    // held at 0 and the group shows as wholly used.
    EXPECT_EQ(prove->availablePageFile, 0);
    EXPECT_EQ(Grupper(*prove)[GruppeSide].ProsentBrukt(), 100.0);
}

TEST(MinneGruppe, TheTotalGroupAddsPhysicalMemoryAndPageFile)
{
    // The sample lists total and free physical memory, then total and free page file. The sums are
    // 8 + 4 = 12 and 2 + 3 = 5 GiB, which leaves 7 used; physical memory alone has 6 of 8 used, 75
    // percent.
    const std::array<MinneGruppe, 3> grupper = Grupper(Minneprove{8 * GiB, 2 * GiB, 4 * GiB, 3 * GiB});
    EXPECT_EQ(grupper[GruppeTotal].total, 12 * GiB);
    EXPECT_EQ(grupper[GruppeTotal].ledig, 5 * GiB);
    EXPECT_EQ(grupper[GruppeTotal].Mengde(RadBrukt), 7 * GiB);
    EXPECT_DOUBLE_EQ(*grupper[GruppeFysisk].ProsentBrukt(), 75.0);
    EXPECT_FALSE(MinneGruppe{}.ProsentBrukt()) << "no total, no percentage";
}

TEST(MinneTekster, AmountsShowAsKilobytesWithBytesMegabytesAndGigabytesInTheTooltip)
{
    // Amounts under half a kilobyte show no digit, just the unit. The tooltip separates the last
    // two groups of three, so the digits before them run together, as in 8589 934 592. Its blanks
    // are ordinary ones, while the kilobyte text has no-break spaces.
    const struct {
        qint64 bytes;
        QString kilobyte;
        QString tooltip;
    } tilfeller[] = {
        // The pattern's blanks are written even where no digit comes before them.
        {0, " KB.", "   Byte.    0,00 MB.    0,000 GB."},
        {511, " KB.", "  511 Byte.    0,00 MB.    0,000 GB."},
        {2048, "2 KB.", " 2 048 Byte.    0,00 MB.    0,000 GB."},
        {8 * GiB, Tusen("8 388 608") + " KB.", "8589 934 592 Byte.    8192,00 MB.    8,000 GB."},
        {1536 * 1024 * 1024LL, Tusen("1 572 864") + " KB.", "1610 612 736 Byte.    1536,00 MB.    1,500 GB."},
    };
    for (const auto& t : tilfeller) {
        EXPECT_EQ(KilobyteTekst(t.bytes), t.kilobyte) << t.bytes;
        EXPECT_EQ(ByteTooltip(t.bytes), t.tooltip) << t.bytes;
    }
}

TEST(MinneTekster, PercentagesShowOneDecimalWithAComma)
{
    EXPECT_EQ(ProsentTekst(58.333333), "58,3%");
    // The complement is taken before rounding: 41,666667 gives 41,7.
    EXPECT_EQ(ProsentTekst(100.0 - 58.333333), "41,7%");
    EXPECT_EQ(ProsentTekst(0.0), "0,0%");
    EXPECT_EQ(ProsentTekst(100.0), "100,0%");
}

TEST(TrayIkon, TheGaugeLevelRoundsHalvesToTheEvenNeighbour)
{
    // The level is the percentage times 14 / 100. 3 gives 0,42 and so 0, 4 gives 0,56 and so 1,
    // and the halves go to the even side: 25 gives 3,5 and so 4, while 75 gives 10,5 and so 10.
    const struct {
        int prosent;
        int nivaa;
    } tilfeller[] = {{0, 0}, {3, 0}, {4, 1}, {25, 4}, {50, 7}, {75, 10}, {96, 13}, {97, 14}, {100, 14}};
    for (const auto& t : tilfeller)
        EXPECT_EQ(IkonNivaa(t.prosent), t.nivaa) << t.prosent;
    EXPECT_EQ(HelProsent(24.5), 24);
    EXPECT_EQ(HelProsent(25.5), 26);
    EXPECT_EQ(HelProsent(25.4), 25);
}

TEST(TrayIkon, TheTooltipTellsBothPercentagesToATenthWithinSixtyThreeCharacters)
{
    // The decimal is left out when it rounds to zero: 99.96 becomes 100% and 0.04 becomes 0%,
    // while 12.06 becomes 12,1%.
    const struct {
        double fysisk, side;
        QString tekst;
    } tilfeller[] = {
        {75.0, 25.0, "Brukt minne: 75%\r\nBrukt vekslefil: 25%"},
        {45.34, 12.06, "Brukt minne: 45,3%\r\nBrukt vekslefil: 12,1%"},
        {0.0, 100.0, "Brukt minne: 0%\r\nBrukt vekslefil: 100%"},
        {99.96, 0.04, "Brukt minne: 100%\r\nBrukt vekslefil: 0%"},
    };
    for (const auto& t : tilfeller) {
        EXPECT_EQ(TrayTekst(t.fysisk, t.side), t.tekst);
        EXPECT_LE(TrayTekst(t.fysisk, t.side).size(), 63);
    }
}

class CgroupTest : public testing_support::TempHome {
protected:
    void Gruppe(const QString& sti, const QByteArray& maks, const QByteArray& brukt)
    {
        // Both files end with a line break, so the reader has to cope with one after the number
        // and after the word max.
        writeFile("cg/" + sti + "/memory.max", maks + "\n");
        writeFile("cg/" + sti + "/memory.current", brukt + "\n");
    }
};

TEST_F(CgroupTest, TheTightestLimitOfTheGroupAndItsParentsCounts)
{
    const QString proc = writeFile("cgroup", "0::/user.slice/app.scope\n");
    Gruppe("user.slice", "10000", "4000");
    Gruppe("user.slice/app.scope", "max", "3000");
    // The group itself has no limit, so its parent's counts: 10000 - 4000 = 6000.
    EXPECT_EQ(CgroupLedig(proc, root() + "/cg"), 6000);
    Gruppe("user.slice/app.scope", "5000", "3000");
    // Now the group has 5000 - 3000 = 2000 left, less than the parent's 6000, and the smaller
    // figure wins.
    EXPECT_EQ(CgroupLedig(proc, root() + "/cg"), 2000);
}

TEST_F(CgroupTest, NoLimitOrNoUnifiedGroupGivesNothing)
{
    Gruppe("user.slice", "max", "4000");
    EXPECT_FALSE(CgroupLedig(writeFile("cgroup", "0::/user.slice\n"), root() + "/cg"));
    // The line names a controller instead of starting with 0::, so it belongs to a version 1
    // hierarchy and is not used.
    EXPECT_FALSE(CgroupLedig(writeFile("v1", "4:memory:/user.slice\n"), root() + "/cg"));
}

} // namespace holtra
