/*
 * Checks where the programs' folders lie and that asking for the writable ones creates them. The
 * writable folders hang under the data home, the read-only ones under the program folder, and the
 * temporary folder comes from the environment. The tests change the environment or the program
 * folder first and then compare the paths returned, so the order of those steps decides what is
 * expected.
 */
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TestEnvironment.h"

#include <QFileInfo>

using testing_support::TempHome;

class Folders : public TempHome {};

TEST_F(Folders, WritableFoldersLieUnderTheDataHomeAndAreCreated)
{
    EXPECT_EQ(platform::WritableFolder(), dataHome() + "/Brisna");
    EXPECT_EQ(platform::DataFolder(), dataHome() + "/Brisna/Data");
    EXPECT_EQ(platform::UtvalgFolder(), dataHome() + "/Brisna/Data/Utvalg");
    // Nothing in the test makes this folder; it exists because of the calls above.
    EXPECT_TRUE(QFileInfo(dataHome() + "/Brisna/Data/Utvalg").isDir());
}

TEST_F(Folders, ReadOnlyFoldersLieBesideTheExecutables)
{
    // Given with a trailing slash, while ProgramFolder() is expected without one. The object has
    // to live until the last check that depends on it.
    const testing_support::ScopedProgramFolder program(root() + "/prog/");
    EXPECT_EQ(platform::ProgramFolder(), root() + "/prog");
    EXPECT_EQ(platform::ResFolder(), root() + "/prog/Res");
    EXPECT_EQ(platform::HlpFolder(), root() + "/prog/Hlp");
    EXPECT_EQ(platform::TempFolder(), temp());
}

// Home, data and temporary folders whose names are not UTF-8 are taken by their bytes: the
// programs then write into those very folders, not into lossily named twins.
TEST_F(Folders, FoldersFromTheEnvironmentKeepTheirBytes)
{
    const QString latinHome = path(platform::DecodeFileName("hjem-\xe6\xf8\xe5/x")).chopped(2);
    const QString latinTemp = path(platform::DecodeFileName("tmp-\xf8/x")).chopped(2);
    // The environment holds bytes, so the path is encoded back to its Latin-1 name before it is
    // set.
    qputenv("HOME", platform::EncodeFileName(latinHome));
    // The added slash must not show up in TempFolder().
    qputenv("TMPDIR", platform::EncodeFileName(latinTemp + u'/'));
    // Without this variable the data home falls back to .local/share under HOME, which the next
    // checks rely on.
    qunsetenv("XDG_DATA_HOME");

    EXPECT_EQ(platform::HomeFolder(), latinHome);
    EXPECT_EQ(platform::TempFolder(), latinTemp);
    EXPECT_EQ(platform::DataHomeFolder(), latinHome + "/.local/share");
    EXPECT_EQ(platform::DataFolder(), latinHome + "/.local/share/Brisna/Data");
    EXPECT_TRUE(platform::IsFolderPath(latinHome + "/.local/share/Brisna/Data"));

    // Once set to an absolute path, this variable wins over HOME.
    qputenv("XDG_DATA_HOME", platform::EncodeFileName(latinTemp + "/data"));
    EXPECT_EQ(platform::UtvalgFolder(), latinTemp + "/data/Brisna/Data/Utvalg");
    EXPECT_TRUE(platform::IsFolderPath(latinTemp + "/data/Brisna/Data/Utvalg"));
    // A relative data home is not valid and is passed over.
    qputenv("XDG_DATA_HOME", "relativ");
    EXPECT_EQ(platform::DataHomeFolder(), latinHome + "/.local/share");
}
