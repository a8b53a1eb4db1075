#include "platform/system/Process.h"
#include "platform/testing/ChildProcess.h"
#include "platform/files/Folders.h"
#include "platform/text/VbError.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <QTest>

using platform_tests::ChildProcess;
using testing_support::TempHome;

namespace {

const bool commandLineJob =
    platform_tests::RegisterChildJob("print-command-line", [](const QStringList&, QFile& report) {
        report.write(platform::CommandLine().toUtf8() + "\n");
        return 0;
    });

} // namespace

class Process : public TempHome {
protected:
    void TearDown() override
    {
        platform::SetProgramFolder(savedProgramFolder_);
        TempHome::TearDown();
    }

private:
    QString savedProgramFolder_ = platform::ProgramFolder();
};

TEST_F(Process, StartDetachedHandsEveryArgumentOverWhole)
{
    const QString folder = path("out/");
    const QStringList names = {R"(first file "quoted" and 'ticked')", "second $HOME; * file"};
    platform::StartDetached("/usr/bin/touch", {folder + names[0], folder + names[1]});

    const QDir out(folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out.entryList(QDir::Files).size() == 2; }, 10000));
    EXPECT_EQ(out.entryList(QDir::Files, QDir::Name), names);
}

TEST_F(Process, StartDetachedOfAProgramThatCannotRunIsError53)
{
    platform::SetProgramFolder(path("program/"));
    const QString plainFile = writeFile("notes.txt", "not a program");
    const QStringList programs = {
        "",     root() + "/missing",           plainFile,
        home(), "no-such-program-on-the-path", platform::SuiteProgramPath("Ulvar"),
    };
    for (const QString& program : programs) {
        SCOPED_TRACE(program.toStdString());
        try {
            platform::StartDetached(program, {"x"});
            ADD_FAILURE() << "started";
        } catch (const platform::VbError& error) {
            EXPECT_EQ(error.number(), 53);
        }
    }
}

TEST_F(Process, SuiteProgramsLieInTheProgramFolder)
{
    platform::SetProgramFolder(path("program/"));
    EXPECT_EQ(platform::SuiteProgramPath("Ulvar"), root() + "/program/Ulvar");
}

TEST(CommandLine, JoinKeepsEachArgumentAsItStands)
{
    const struct {
        QStringList arguments;
        QString line;
    } cases[] = {
        {{}, ""},
        {{"/f"}, "/f"},
        {{"/home/ola/Mine bilder"}, "/home/ola/Mine bilder"},
        {{"\"/tmp/A B\"", "MiXeD"}, "\"/tmp/A B\" MiXeD"},
        {{"Ærlig", "", "Åpen"}, "Ærlig  Åpen"},
        {{"  padded  "}, "  padded  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::JoinCommandLine(c.arguments), c.line) << c.arguments.join('|').toStdString();
}

TEST_F(Process, CommandLineIsTheProgramsArgumentsJoined)
{
    const QStringList arguments = {"/home/ola/Mine bilder", "\"Sitert\"", "ÆØÅ-MiXeD"};
    ChildProcess child("print-command-line", arguments);
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(child.reportLines(), QStringList{"/home/ola/Mine bilder \"Sitert\" ÆØÅ-MiXeD"});
}
