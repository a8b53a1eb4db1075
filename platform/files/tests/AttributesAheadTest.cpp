#include "platform/files/AttributesAhead.h"

#include "platform/files/Attributes.h"
#include "platform/files/PathCodec.h"
#include "platform/files/tests/AttributeFolders.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/HangGuard.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform {
using testing_support::EndsWithin;
using testing_support::ErrorNumberOf;
using testing_support::kHangLimit;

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
    struct Read {
        int error = 0;
        int attributes = -1;
        bool operator==(const Read&) const = default;
    };
    QList<Read> expected;
    for (const QString& path : paths) {
        Read read;
        read.error = ErrorNumberOf([&] { read.attributes = GetAttrWithoutArchive(path); });
        expected.append(read);
    }
    AttributesAhead ahead(paths);
    ASSERT_EQ(ahead.paths(), paths);
    QList<Read> taken;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        Read read;
        read.error = ErrorNumberOf([&] { read.attributes = ahead.attributes(i); });
        taken.append(read);
    }
    EXPECT_TRUE(taken == expected);
    EXPECT_EQ(taken[1].attributes, vbReadOnly);
    EXPECT_EQ(taken[2].error, 53);
    EXPECT_EQ(taken[6].error, 76);
}

// A failure the caller meets when it reads a path itself, far ahead of the reader, is the same:
// the paths after it come as before, and a run ended then ends at once.
TEST_F(AttributesAheadTest, AFailureReadByTheCallerLeavesNothingPending)
{
    QStringList paths;
    for (int i = 0; i < 5000; ++i)
        paths.append(at(i == 4000 ? "a/borte.txt" : i % 2 == 0 ? "a/fil.txt" : "b/l\xe5st.txt"));
    EndsWithin(kHangLimit, "a run past a failure", [&] {
        AttributesAhead ahead(paths);
        EXPECT_EQ(ahead.attributes(1), vbReadOnly);
        EXPECT_EQ(ErrorNumberOf([&] { ahead.attributes(4000); }), 53);
        EXPECT_EQ(ahead.attributes(4001), vbReadOnly);
    });
}

// A run that ends before it has taken every file's attributes ends at once.
TEST_F(AttributesAheadTest, ARunMayEndBeforeEveryFileIsTaken)
{
    QStringList paths;
    for (int i = 0; i < 20000; ++i)
        paths.append(at(i % 2 == 0 ? "a/fil.txt" : "b/l\xe5st.txt"));
    EndsWithin(kHangLimit, "a run ended early", [&] {
        AttributesAhead ahead(paths);
        EXPECT_EQ(ahead.attributes(1), vbReadOnly);
        EXPECT_EQ(ahead.attributes(10001), vbReadOnly);
    });
    AttributesAhead none({});
    EXPECT_TRUE(none.paths().isEmpty());
}

} // namespace

} // namespace platform
