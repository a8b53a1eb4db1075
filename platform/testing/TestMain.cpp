#include "platform/files/Folders.h"
#include "platform/testing/PictureWarnings.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    // Every test executable runs headless with its folders inside one fresh folder.
    testing_support::PrepareTestEnvironment(root.path());
    QApplication app(argc, argv);
    platform::InstallFontSubstitutes();
    platform::SetProgramFolder(QStringLiteral(SUITE_PROGRAM_DIR));
    testing_support::FailOnPictureWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
