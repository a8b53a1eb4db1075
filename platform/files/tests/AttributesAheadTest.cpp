#include "platform/files/AttributesAhead.h"

#include "platform/files/Attributes.h"
#include "platform/files/PathCodec.h"
#include "platform/files/tests/AttributeFolders.h"
#include "platform/testing/FileSystemFaults.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform {
using testing_support::ErrorNumberOf;

namespace {

class AttributesAheadTest : public testing_support::AttributeFolders {};

// Files of two folders taken in turn, folders, and paths that fail, each read as whole paths
// read them, in the order given and failures in their places.
TEST_F(AttributesAheadTest, EachIsWhatItsWholePathGives)
{
    const char* const relatives[] = {"a/fil.txt", "b/l\xe5st.txt", "a/borte.txt",     "a/.skjult",
                                     "a/mappe",   "borte/fil.txt", "a/fil.txt/under", "b/l\xe5st.txt"};
    QStringList paths;
    for (const char* relative : relatives)
        paths.append(at(relative));
    paths.append(QString());
    AttributesAhead ahead(paths);
    ASSERT_EQ(ahead.paths(), paths);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        const int expected = ErrorNumberOf([&] { GetAttrWithoutArchive(paths[i]); });
        EXPECT_EQ(ErrorNumberOf([&] { ahead.attributes(i); }), expected);
        if (expected == 0) {
            EXPECT_EQ(ahead.attributes(i), GetAttrWithoutArchive(paths[i]));
        }
    }
    EXPECT_EQ(ahead.attributes(1), vbReadOnly);
    EXPECT_EQ(ErrorNumberOf([&] { ahead.attributes(2); }), 53);
    EXPECT_EQ(ErrorNumberOf([&] { ahead.attributes(6); }), 76);
}

// A run that ends before it has taken every file's attributes ends at once.
TEST_F(AttributesAheadTest, ARunMayEndBeforeEveryFileIsTaken)
{
    QStringList paths;
    for (int i = 0; i < 20000; ++i)
        paths.append(at(i % 2 == 0 ? "a/fil.txt" : "b/l\xe5st.txt"));
    {
        AttributesAhead ahead(paths);
        EXPECT_EQ(ahead.attributes(1), vbReadOnly);
    }
    AttributesAhead none({});
    EXPECT_TRUE(none.paths().isEmpty());
}

} // namespace

} // namespace platform
