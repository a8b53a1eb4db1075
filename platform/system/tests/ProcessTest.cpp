/*
 * Starts real child processes to check that arguments arrive unchanged and that an impossible
 * start throws, and checks how arguments are joined into one line. The test executable also serves
 * as a child: static initialisers register a reporter and a job before main, so a copy can write
 * down what it received. The parent polls for files or waits for the child's report. The program
 * folder is shared process state, which the fixture restores after each test.
 */
#include "platform/system/Process.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <cstdlib>

using platform_tests::ChildProcess;
using testing_support::TempHome;

namespace {

// This test executable started by StartDetached with this variable set writes the arguments
// it was given, each as its bytes and ended by a NUL, into the file the variable names, and
// ends before any test runs. (The child jobs' own starter hands arguments over decoded.)
const char* const kArgumentsReport = "PROCESS_TEST_ARGUMENTS_REPORT";

// Google Test runs SetUp before the first test, so a reporting copy ends there, while an ordinary
// run finds no variable and goes on.
class ArgumentsReporter : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QByteArray report = qgetenv(kArgumentsReport);
        if (report.isEmpty())
            return;
        QByteArray bytes;
        // No argument can contain a NUL, so the terminators mark the boundaries even around spaces
        // and line breaks.
        for (const QString& argument : platform::ProgramArguments())
            bytes += platform::EncodeFileName(argument) + '\0';
        // The parent reads the file as soon as it exists, so it must appear complete.
        platform::WriteFileAtomically(platform::DecodeFileName(report), bytes);
        std::_Exit(0);
    }
};

// Google Test owns the registered environment; the pointer is there so that registration runs
// during static initialisation.
[[maybe_unused]] ::testing::Environment* const argumentsReporter =
    ::testing::AddGlobalTestEnvironment(new ArgumentsReporter);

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
    // A shell would alter the quotes, variable, semicolon and star. The names stand in sorted
    // order to match the sorted listing compared below.
    const QStringList names = {R"(first file "quoted" and 'ticked')", "second $HOME; * file"};
    platform::StartDetached("/usr/bin/touch", {folder + names[0], folder + names[1]});

    const QDir out(folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out.entryList(QDir::Files).size() == 2; }, 10000));
    EXPECT_EQ(out.entryList(QDir::Files, QDir::Name), names);
}

TEST_F(Process, StartDetachedHandsEveryByteOfAFileNameOver)
{
    const QString folder = path("out/");
    QStringList files;
    for (const QString& name : filejob_tests::HostileNames())
        files.append(folder + name);
    platform::StartDetached("touch", files);

    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::ReadFolder(folder).size() == files.size(); }, 10000));
    for (const QString& file : files)
        EXPECT_TRUE(platform::IsFilePath(file)) << platform::DisplayName(file).toStdString();
}

TEST_F(Process, TheProgramsArgumentsKeepEveryByte)
{
    // The bytes f8, e5 and e6 are invalid UTF-8 here, while ef bf bd validly encodes U+FFFD, so
    // the two kinds must stay distinct. The literal is split after e5 because the following b
    // would be read as another hex digit.
    const QStringList arguments = {platform::DecodeFileName("/m\xf8/bl\xe5"
                                                            "b\xe6r.zip"),
                                   platform::DecodeFileName("x\xef\xbf\xbd"),
                                   "-r",
                                   "to ord",
                                   "linje\nskift",
                                   "100%"};
    const QString report = root() + "/arguments";
    qputenv(kArgumentsReport, platform::EncodeFileName(report));
    platform::StartDetached(QCoreApplication::applicationFilePath(), arguments);
    // Cleared at once, since a later copy of this executable would inherit it and report instead
    // of doing its own job.
    qunsetenv(kArgumentsReport);

    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::PathExists(report); }, 20000));
    QByteArray expected;
    for (const QString& argument : arguments)
        expected += platform::EncodeFileName(argument) + '\0';
    EXPECT_EQ(readFile(report), expected);
}

TEST_F(Process, StartDetachedOfAProgramThatCannotRunIsError53)
{
    // With the folder moved into the temporary home, the Ulvar path below cannot name a program
    // built beside the tests.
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
    // Arguments are joined by one space without quoting, so an empty one in the middle leaves two
    // spaces, and the line cannot always be split back into its arguments.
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
