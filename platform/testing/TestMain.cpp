#include "platform/files/Folders.h"
#include "platform/testing/PictureWarnings.h"
#include "platform/testing/QuestionBoxCheck.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Qt Test keeps the modifiers of its last key press as the held ones, after their release
// too: a plain key after each test lets go of them, so the next test's clicks select plainly.
class HeldKeysRelease : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (QGuiApplication::keyboardModifiers() == Qt::NoModifier)
            return;
        QWidget receiver;
        QTest::keyClick(&receiver, Qt::Key_A);
    }
};

} // namespace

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
    ::testing::UnitTest::GetInstance()->listeners().Append(new HeldKeysRelease);
    const testing_support::QuestionBoxCheck boxes;
    return RUN_ALL_TESTS();
}
