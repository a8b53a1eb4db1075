/*
 * Tables of literal paths check the path helpers as pure text work: separators, letter case,
 * joining and containment. Expectations inside the loops print their input, so a failing row names
 * itself and the remaining rows still run.
 */
#include "platform/files/Paths.h"

#include <gtest/gtest.h>

namespace platform {

TEST(Paths, KeyKeepsCaseAndCleansSeparators)
{
    // The root is the one path that keeps its trailing separator: "///" shrinks to "/", not to "".
    // The empty path stays empty, so the two never share a key.
    const struct {
        const char* path;
        const char* key;
    } cases[] = {
        {"/Foto/Ferie", "/Foto/Ferie"},
        {"/foto/ferie/", "/foto/ferie"},
        {"//a///b//", "/a/b"},
        {"/a//b", "/a/b"},
        {"a/", "a"},
        {"/", "/"},
        {"///", "/"},
        {"", ""},
        {"a/b/", "a/b"},
        {"/a/B.JPG", "/a/B.JPG"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathKey(c.path), c.key) << c.path;
    EXPECT_NE(PathKey("/Foto"), PathKey("/foto"));
}

TEST(Paths, ExtensionsCompareInUpperCaseWithoutTheDot)
{
    EXPECT_EQ(ExtensionKey(".jpg"), "JPG");
    EXPECT_EQ(ExtensionKey("Jpeg"), "JPEG");
    // Upper-casing has to reach beyond ASCII; a conversion of a-z alone would return "ø"
    // unchanged.
    EXPECT_EQ(ExtensionKey("ø"), "Ø");
    EXPECT_EQ(ExtensionKey(""), "");
}

TEST(Paths, TrailingSeparatorIsAddedOrRemovedOnce)
{
    // Root reads the same with and without its separator. Adding one to the empty path would turn
    // it into the root, so it stays empty both ways.
    const struct {
        const char* path;
        const char* with;
        const char* without;
    } cases[] = {
        {"/a/b", "/a/b/", "/a/b"},
        {"/a/b//", "/a/b/", "/a/b"},
        {"/", "/", "/"},
        {"//", "/", "/"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithTrailingSeparator(c.path), c.with) << c.path;
        EXPECT_EQ(WithoutTrailingSeparator(c.path), c.without) << c.path;
    }
}

TEST(Paths, JoinPutsExactlyOneSeparatorBetween)
{
    // Separators on both sides of the seam collapse: "/a//" and "/b" give "/a/b". An empty part
    // brings no separator, so "" and "b.txt" stay a relative name instead of becoming "/b.txt".
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/a", "b.txt", "/a/b.txt"}, {"/a/", "b.txt", "/a/b.txt"}, {"/a//", "/b", "/a/b"},
        {"/", "etc", "/etc"},        {"", "b.txt", "b.txt"},       {"/a", "", "/a"},
        {"/a", "b/c", "/a/b/c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

TEST(Paths, BelowMeansWholeNamesNotAPrefixOfTheText)
{
    // "/a/bc" begins with the text "/a/b", but the next character is "c" and not a separator, so
    // it lies outside. An empty path neither holds nor lies in "/a".
    const struct {
        const char* inner;
        const char* outer;
        bool below;
    } cases[] = {
        {"/a/b", "/a/b", true},    {"/a/b/", "/a/b", true},  {"/a/b/c", "/a/b", true},
        {"/a/b/c", "/a/b/", true}, {"/a/bc", "/a/b", false}, {"/a", "/a/b", false},
        {"/x", "/", true},         {"/", "/", true},         {"/A/b", "/a", false},
        {"//a//b", "/a", true},    {"", "/a", false},        {"/a", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSameOrBelow(c.inner, c.outer), c.below) << c.inner << " in " << c.outer;
}

} // namespace platform
