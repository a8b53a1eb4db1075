/*
 * Exercises the file lock, folder creation, the current folder and the tracing of lossy paths on a
 * real folder tree. Most tests work inside a folder whose name holds a byte that is not valid
 * UTF-8, so a call that lost that byte would miss the folder. Failures are compared by the error
 * number that ErrorNumberOf takes from the call, and some results are checked with plain system
 * calls, so that the path codec is not judged by its own output alone.
 */
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using platform::DecodeFileName;
using testing_support::ErrorNumberOf;

namespace {

class FolderAndLockCalls : public testing_support::TempHome {
protected:
    // The byte F8 alone is not UTF-8, so the name has to pass through DecodeFileName to become a
    // QString that can be turned back into the same byte.
    QString hostile() const { return root() + "/" + DecodeFileName("m\xf8"); }
};

TEST_F(FolderAndLockCalls, ALockIsHeldUntilReleasedAndLeavesNoFile)
{
    platform::MakeFolder(hostile());
    const QString lockFile = hostile() + "/" + DecodeFileName("bl\xe5.lock");
    {
        const platform::FileLock held(lockFile, 1000);
        EXPECT_TRUE(platform::PathExists(lockFile));
        // flock locks belong to the open file, so a second opening waits as another process would.
        QElapsedTimer waited;
        waited.start();
        // The first lock is still in scope here, so the second has to use up its 200 ms before it
        // gives up with 75. The elapsed time below shows that it waited and did not fail at once.
        EXPECT_EQ(ErrorNumberOf([&] { platform::FileLock second(lockFile, 200); }), 75);
        EXPECT_GE(waited.elapsed(), 200);
    }
    EXPECT_FALSE(platform::PathExists(lockFile));
    std::optional<platform::FileLock> again;
    // With a wait of 0 this succeeds only if the name is free at once, so it shows that leaving
    // the inner scope released the lock.
    EXPECT_NO_THROW(again.emplace(lockFile, 0));
}

TEST_F(FolderAndLockCalls, ALockInAFolderThatCannotTakeItGivesTheSystemNumber)
{
    EXPECT_EQ(ErrorNumberOf([&] { platform::FileLock lock(root() + "/none/x.lock", 0); }), 76);
    // Dropping the last two characters, "/x", leaves the path of the folder itself.
    const QString readOnly = path("skrivebeskyttet/x").chopped(2);
    // Starts at 0 so that the check below fails if the callback is not run or no error comes out
    // of it.
    int number = 0;
    testing_support::WithReadOnlyFolder(
        readOnly, [&] { number = ErrorNumberOf([&] { platform::FileLock lock(readOnly + "/x.lock", 0); }); });
    EXPECT_EQ(number, 70);
}

TEST_F(FolderAndLockCalls, MakeFolderPathMakesEveryMissingFolderByItsBytes)
{
    const QString deep = hostile() + "/" + DecodeFileName("x\xff/y");
    platform::MakeFolderPath(deep);
    EXPECT_TRUE(platform::IsFolderPath(deep));
    struct stat status {};
    // Asks the system with the bytes spelled out, so a folder made under a converted name would
    // not be found.
    EXPECT_EQ(::stat(QByteArray(platform::EncodeFileName(root()) + "/m\xf8/x\xff/y").constData(), &status),
              0);
    EXPECT_NO_THROW(platform::MakeFolderPath(deep)) << "a folder that is there is fine";

    const QString file = writeFile("fil", "x");
    // A file standing where a folder is wanted gives 76, both as the last part of the path and as
    // a parent of it.
    EXPECT_EQ(ErrorNumberOf([&] { platform::MakeFolderPath(file); }), 76);
    EXPECT_EQ(ErrorNumberOf([&] { platform::MakeFolderPath(file + "/under"); }), 76);
}

TEST_F(FolderAndLockCalls, TheCurrentFolderKeepsItsBytes)
{
    platform::MakeFolder(hostile());
    const QString before = platform::CurrentFolder();
    ASSERT_EQ(::chdir(platform::EncodeFileName(hostile()).constData()), 0);
    const QString current = platform::CurrentFolder();
    // The current folder belongs to the whole process, so it is put back before the result is
    // compared; a failed comparison then cannot leave later tests in the wrong place.
    ASSERT_EQ(::chdir(platform::EncodeFileName(before).constData()), 0);
    // The system reports the current folder with links resolved, so the expected path is made
    // canonical too.
    EXPECT_EQ(current, platform::CanonicalPath(hostile()));
}

// Qt's dialogs hand back "x" U+FFFD for both "x\xff" and a real "x\xef\xbf\xbd".
TEST_F(FolderAndLockCalls, ALossyPathIsTracedBackToTheRealFileWhereOnlyOneFits)
{
    const QString base = root();
    const QString mark = QStringLiteral(u"\uFFFD");
    // The literal is split because a hex escape takes in every hex digit that follows: "\xe5b"
    // would be read as one escape.
    writeFile(DecodeFileName("m\xf8/bl\xe5"
                             "b\xe6r.jpg"),
              "x");
    writeFile(DecodeFileName("m\xf8/x\xff"), "x");
    writeFile(DecodeFileName("m\xf8/x\xef\xbf\xbd"), "x");
    // Each part of a path is matched by itself. In the twins case "m" with a mark fits one folder
    // and is resolved, while "x" with a mark fits both files made above and is kept.
    const struct {
        const char* what;
        QString lossy;
        QString real;
    } cases[] = {
        {"folder and file", base + "/m" + mark + "/bl" + mark + "b" + mark + "r.jpg",
         hostile() + "/" +
             DecodeFileName("bl\xe5"
                            "b\xe6r.jpg")},
        {"twins stay as given", base + "/m" + mark + "/x" + mark, hostile() + "/x" + mark},
        {"a name to come stays as typed", base + "/m" + mark + "/ny" + mark + ".txt",
         hostile() + "/ny" + mark + ".txt"},
        {"a folder path with its separator", base + "/m" + mark + "/", hostile() + "/"},
        {"nothing to trace", base + "/plain", base + "/plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ResolveLossyPath(c.lossy), c.real) << c.what;
}

} // namespace
