/*
 * Checks that Norwegian collation sorts æ, ø and å in that order after z, and that words differing
 * only in case compare equal.
 */
#include "platform/text/Collation.h"

#include <gtest/gtest.h>

namespace {

// Reduces a result to its direction, so the size of the number does not matter: 7 gives 1 - 0 = 1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

TEST(Collation, NorwegianOrderPutsTheNorwegianLettersLastAndIgnoresCase)
{
    const struct {
        const char* first;
        const char* second;
        int expected;
    } cases[] = {
        {"zebra", "ærfugl", -1},
        {"ærfugl", "øre", -1},
        {"øre", "ål", -1},
        {"Ål", "zebra", 1},
        {"mappe", "MAPPE", 0},
        {"Øst", "øst", 0},
        {"b", "A", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sign(platform::NorwegianOrder().compare(QString::fromUtf8(c.first), QString::fromUtf8(c.second))),
                  c.expected)
            << c.first << " / " << c.second;
}
