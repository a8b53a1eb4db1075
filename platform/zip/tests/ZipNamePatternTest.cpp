/*
 * Checks wildcard matching of entry names byte by byte, each row pairing a pattern and a name with
 * the expected answer.
 */
#include "platform/zip/ZipNamePattern.h"

#include <QByteArray>
#include <gtest/gtest.h>

TEST(ZipNameMatches, NamesFolderEntriesAndWildcards)
{
    // A plain folder name matches its own entry but not its contents, while a star also crosses
    // slashes. A question mark takes one byte, so "bl?b?r.jpg" fits the Latin-1 name but not the
    // UTF-8 one, whose letters take two.
    const struct {
        QByteArray pattern;
        QByteArray name;
        bool matches;
    } cases[] = {
        {"a.txt", "a.txt", true},
        {"a.txt", "A.TXT", false},
        {"a.txt", "under/a.txt", false},
        {"under", "under/", true},
        {"under", "under/b.txt", false},
        {"under/", "under/", true},
        {"under/*", "under/dypere/d.txt", true},
        {"under/*", "under/", true},
        {"*.txt", "under/b.txt", true},
        {"*.txt", "a.txt.bak", false},
        {"*", "", true},
        {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},
        {"[ab].txt", "b.txt", true},
        {"[!ab].txt", "b.txt", false},
        {"[^ab].txt", "c.txt", true},
        {"[a-c]*", "bok", true},
        {"[a-c]*", "dok", false},
        {"[]]", "]", true},
        {"[ab", "[ab", true},
        {"\\*", "*", true},
        {"\\*", "a", false},
        {"bl\xe5*", "bl\xe5\x62\xe6r.jpg", true},
        {"bl?b?r.jpg", "bl\xe5\x62\xe6r.jpg", true},
        {"bl?b?r.jpg", "bl\xc3\xa5\x62\xc3\xa6r.jpg", false},
        {"*/*/*", "a/b/c", true},
        {"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    };
    // The last row has no b to find: trying every way to share the letters among its five stars
    // would grow steeply with the name's length.
    for (const auto& c : cases)
        EXPECT_EQ(platform::ZipNameMatches(c.pattern, c.name), c.matches)
            << c.pattern.constData() << " / " << c.name.constData();
}
