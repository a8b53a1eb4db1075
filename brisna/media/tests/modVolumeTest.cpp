/*
 * Checks the conversion between a percentage and the packed 32-bit volume value, and the texts
 * shown for playing times. The volume tests change levels shared by the whole process, so the
 * fixture sets both devices back to full after each one.
 */
#include "brisna/media/modVolume.h"

#include "brisna/media/Tidstekst.h"
#include "platform/media/MediaVolume.h"

#include <gtest/gtest.h>

namespace {

using platform::MediaVolume;

class modVolumeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        MediaVolume::of(MediaVolume::Wave).setValue(0xFFFFFFFFu);
        MediaVolume::of(MediaVolume::Midi).setValue(0xFFFFFFFFu);
    }
};

// Each channel gets 65535 * percent / 100 with the fraction cut off: 50 gives 32767.5, stored as
// 0x7FFF in both halves. Values outside 0 to 100 leave the old level in place and still return 0.
TEST_F(modVolumeTest, SetsBothChannelsFromAPercentAndIgnoresValuesOutside)
{
    const struct {
        const char* prosent;
        quint32 forventet;
    } tilfeller[] = {
        {"100", 0xFFFFFFFFu},   {"0", 0},
        {"50", 0x7FFF7FFFu},    {"1", 0x028F028Fu},
        {"101", 0x12341234u},   {"-1", 0x12341234u},
        {" 30 %", 0x4CCC4CCCu},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.prosent);
        MediaVolume::of(MediaVolume::Wave).setValue(0x12341234u);
        EXPECT_EQ(brisna::SetWaveVolume(t.prosent), 0);
        EXPECT_EQ(MediaVolume::of(MediaVolume::Wave).value(), t.forventet);
    }
}

// The left channel is the low word, so 0xFFFF0000 reads as 0. Reading rounds to the nearest
// percent: 0x0148 is 328, about 0.5005 percent, and gives 1.
TEST_F(modVolumeTest, ReadsTheLeftChannelBackAsAPercent)
{
    const struct {
        quint32 verdi;
        qint32 prosent;
    } tilfeller[] = {{0x00008000u, 50}, {0xFFFFFFFFu, 100}, {0xFFFF0000u, 0}, {0x00000148u, 1}};
    for (const auto& t : tilfeller) {
        MediaVolume::of(MediaVolume::Midi).setValue(t.verdi);
        EXPECT_EQ(brisna::GetMidiVolume(), t.prosent) << t.verdi;
    }
    // Setting one device must leave the other at full.
    brisna::SetMidiVolume("20");
    EXPECT_EQ(brisna::GetWaveVolume(), 100);
    EXPECT_EQ(brisna::GetMidiVolume(), 20);
}

// Hours wrap at 24, so 25 hours and one second shows as 1:00:01. Milliseconds round with halves to
// the even second: 2500 gives 2, 3500 gives 4.
TEST(Tidstekst, ShowsSecondsAsATimeOfDay)
{
    const struct {
        qint64 sekunder;
        const char* tekst;
    } tilfeller[] = {{207, "0:03:27"}, {0, "0:00:00"}, {3600 * 25 + 1, "1:00:01"}, {86399, "23:59:59"}};
    for (const auto& t : tilfeller)
        EXPECT_EQ(brisna::Tidstekst(t.sekunder), t.tekst);
    EXPECT_EQ(brisna::SekunderAvMs(207400), 207);
    EXPECT_EQ(brisna::SekunderAvMs(2500), 2);
    EXPECT_EQ(brisna::SekunderAvMs(3500), 4);
    EXPECT_EQ(brisna::SekunderAvMs(-1), 0);
}

} // namespace
