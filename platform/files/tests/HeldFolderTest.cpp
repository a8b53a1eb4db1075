/*
 * Holds HeldFolder against the calls that take whole paths: attributes and error numbers must
 * agree, and renames must refuse a taken name. One object serves a whole test, so the folder it
 * works in changes from call to call, and failures lie between calls that succeed. Results are
 * read back from disk through paths built by at(), some of them with Latin-1 bytes.
 */
#include "platform/files/HeldFolder.h"

#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/tests/AttributeFolders.h"
#include "platform/testing/FileSystemFaults.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform {
using testing_support::ErrorNumberOf;

namespace {

class HeldFolderTest : public testing_support::AttributeFolders {};

// Paths taken in turn from two folders, and paths left to the calls on whole paths, give what
// GetAttrWithoutArchive gives, failures included.
TEST_F(HeldFolderTest, AttributesAreThoseOfTheWholePath)
{
    // Kept across the loop on purpose: the list goes from a to b and back to a, so an answer from
    // the folder used before would show as a difference.
    HeldFolder folder;
    for (const char* relative :
         {"a/fil.txt", "a/.skjult", "b/l\xe5st.txt", "a/mappe", "a/mappe/", "a/fil.txt"}) {
        const QString path = at(relative);
        EXPECT_EQ(folder.attributes(path), GetAttrWithoutArchive(path)) << relative;
    }
    // A fixed value beside the comparisons, which would also pass if both calls were wrong in the
    // same way.
    EXPECT_EQ(folder.attributes(at("b/l\xe5st.txt")), vbReadOnly);
    // Whether the root is read-only depends on the system and the user, so that bit is taken from
    // the other call; the folder bit is required.
    EXPECT_EQ(folder.attributes("/"), vbDirectory | (GetAttrWithoutArchive("/") & vbReadOnly));
    for (const char* relative : {"a/borte.txt", "borte/fil.txt", "a/fil.txt/under"}) {
        const QString path = at(relative);
        EXPECT_EQ(ErrorNumberOf([&] { folder.attributes(path); }),
                  ErrorNumberOf([&] { GetAttrWithoutArchive(path); }))
            << relative;
    }
    EXPECT_EQ(ErrorNumberOf([&] { folder.attributes(at("a/borte.txt")); }), 53);
    // A file used as a folder gives 76, while a name missing from an existing folder gives 53.
    EXPECT_EQ(ErrorNumberOf([&] { folder.attributes(at("a/fil.txt/under")); }), 76);
    EXPECT_EQ(ErrorNumberOf([&] { folder.attributes(""); }), 53);
}

// Renames within a folder never replace a name that is taken; a rename between folders goes
// along the whole paths.
TEST_F(HeldFolderTest, RenamesNeverReplace)
{
    HeldFolder folder;
    folder.renameNoReplace(at("a/fil.txt"), at("a/ny\xe6.txt"));
    EXPECT_EQ(readFile(at("a/ny\xe6.txt")), "a");
    EXPECT_FALSE(PathExists(at("a/fil.txt")));

    // The target is taken, so the call fails with 58 and both files keep their contents, "a" and
    // "h".
    EXPECT_EQ(ErrorNumberOf([&] { folder.renameNoReplace(at("a/ny\xe6.txt"), at("a/.skjult")); }), 58);
    EXPECT_EQ(readFile(at("a/ny\xe6.txt")), "a");
    EXPECT_EQ(readFile(at("a/.skjult")), "h");
    EXPECT_EQ(ErrorNumberOf([&] { folder.renameNoReplace(at("a/borte.txt"), at("a/x.txt")); }), 53);
    EXPECT_EQ(ErrorNumberOf([&] { folder.renameNoReplace(at("c/borte.txt"), at("c/x.txt")); }), 53);

    // The same object moves on to folder b after the failures above, and the rename must still
    // work there.
    folder.renameNoReplace(at("b/l\xe5st.txt"), at("b/l\xe5st2.txt"));
    EXPECT_EQ(readFile(at("b/l\xe5st2.txt")), "b");
    // Source and target lie in different folders, so a name within one held folder is not enough.
    folder.renameNoReplace(at("a/ny\xe6.txt"), at("b/flyttet.txt"));
    EXPECT_EQ(readFile(at("b/flyttet.txt")), "a");
}

} // namespace

} // namespace platform
