#include "platform/files/Folders.h"
#include "platform/testing/TempHome.h"

#include <QFileInfo>

using testing_support::TempHome;

class Folders : public TempHome {};

TEST_F(Folders, WritableFoldersLieUnderTheDataHomeAndAreCreated)
{
    EXPECT_EQ(platform::WritableFolder(), dataHome() + "/Brisna");
    EXPECT_EQ(platform::DataFolder(), dataHome() + "/Brisna/Data");
    EXPECT_EQ(platform::UtvalgFolder(), dataHome() + "/Brisna/Data/Utvalg");
    EXPECT_TRUE(QFileInfo(dataHome() + "/Brisna/Data/Utvalg").isDir());
}

TEST_F(Folders, ReadOnlyFoldersLieBesideTheExecutables)
{
    platform::SetProgramFolder(root() + "/prog/");
    EXPECT_EQ(platform::ProgramFolder(), root() + "/prog");
    EXPECT_EQ(platform::ResFolder(), root() + "/prog/Res");
    EXPECT_EQ(platform::HlpFolder(), root() + "/prog/Hlp");
    EXPECT_EQ(platform::TempFolder(), temp());
}
