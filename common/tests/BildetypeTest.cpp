/*
 * Pins which extensions FinnBildetype sorts into kinds 0 to 3, and which kinds ErBildetype accepts
 * as images.
 */
#include "common/Bildetype.h"

#include <gtest/gtest.h>

TEST(Bildetype, KindFollowsTheDecoderOfTheUpperCaseExtension)
{
    // The match is exact: lower-case jpg, .JPG with its dot, JPGX and the empty string all give 3,
    // just like TXT.
    const struct {
        const char* endelse;
        int type;
    } tilfeller[] = {
        {"JPG", 0}, {"JPEG", 0}, {"TIFF", 0}, {"PNG", 0},  {"EMF", 0},  {"PSD", 1}, {"JP2", 1},
        {"3FR", 1}, {"CR2", 1},  {"RW2", 1},  {"GIF", 2},  {"DIB", 2},  {"RLE", 2}, {"TXT", 3},
        {"MP3", 3}, {"", 3},     {"jpg", 3},  {".JPG", 3}, {"JPGX", 3},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(common::FinnBildetype(QString::fromLatin1(t.endelse)), t.type) << t.endelse;
}

TEST(Bildetype, KindsZeroToTwoAreImages)
{
    EXPECT_TRUE(common::ErBildetype(0));
    EXPECT_TRUE(common::ErBildetype(2));
    EXPECT_FALSE(common::ErBildetype(3));
    EXPECT_FALSE(common::ErBildetype(-1));
}
