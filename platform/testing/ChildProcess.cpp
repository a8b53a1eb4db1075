/*
 * Runs this same executable a second time for one job and follows it from the parent. The
 * constructor passes the job's name and the report's path in the child's environment; there the
 * runner finds them, calls the job from the table and ends the process with its code. The parent
 * learns of progress by rereading the report file, and of the end by polling waitpid while Qt
 * events run.
 */
#include "ChildProcess.h"

#include "platform/files/PathCodec.h"
#include "platform/testing/ToolRun.h"

#include <QCoreApplication>
#include <QHash>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform_tests {

namespace {

const char* const kJobVariable = "PLATFORM_TESTS_CHILD_JOB";
const char* const kReportVariable = "PLATFORM_TESTS_CHILD_REPORT";
// The test main gives every process fresh folders; a child must share its parent's.
const char* const kSharedVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"};

QString ParentVariable(const char* name)
{
    return QStringLiteral("PLATFORM_TESTS_PARENT_") + QLatin1String(name);
}

// A static inside a function is built on first use, so constants in other source files can
// register jobs whatever order they are initialised in.
QHash<QString, ChildJob>& Jobs()
{
    static QHash<QString, ChildJob> jobs;
    return jobs;
}

// Runs before the first test, once main has made the application object. In a child it
// runs the job and ends the process there, so none of the tests run.
class ChildJobRunner : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString job = qEnvironmentVariable(kJobVariable);
        if (job.isEmpty())
            return;
        for (const char* name : kSharedVariables)
            qputenv(name, qgetenv(ParentVariable(name).toLatin1().constData()));
        QFile report(qEnvironmentVariable(kReportVariable));
        // Stays 2 when the report cannot be opened or no job has this name.
        int code = 2;
        // Unbuffered, so that the parent sees a line while the job still runs, and keeps it if the
        // child is killed.
        if (report.open(QIODevice::Append | QIODevice::Unbuffered) && Jobs().contains(job))
            code = Jobs().value(job)(QCoreApplication::arguments().mid(1), report);
        report.close();
        // _Exit flushes no stdio buffers, so pending output is written out first.
        std::fflush(nullptr);
        std::_Exit(code);
    }
};

[[maybe_unused]] ::testing::Environment* const runner =
    ::testing::AddGlobalTestEnvironment(new ChildJobRunner);

} // namespace

bool RegisterChildJob(const QString& name, ChildJob job)
{
    Jobs().insert(name, std::move(job));
    return true;
}

ChildProcess::ChildProcess(const QString& job, const QStringList& arguments)
{
    // Opening creates the file and gives it the name that the child is told below.
    report_.open();
    std::vector<QByteArray> environment = testing_support::CurrentEnvironment();
    const auto set = [&environment](const QByteArray& name, const QByteArray& value) {
        // The '=' belongs to the match: replacing HOME must not drop HOME_X.
        std::erase_if(environment, [&](const QByteArray& line) { return line.startsWith(name + '='); });
        environment.push_back(name + '=' + value);
    };
    set(kJobVariable, job.toUtf8());
    set(kReportVariable, platform::EncodeFileName(report_.fileName()));
    for (const char* name : kSharedVariables)
        set(ParentVariable(name).toLatin1(), qgetenv(name));
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    child_ = testing_support::StartChild(QCoreApplication::applicationFilePath(), arguments,
                                         std::move(environment), nothing, -1);
    ::close(nothing);
}

ChildProcess::~ChildProcess()
{
    kill();
}

bool ChildProcess::waitForReportLine(const QString& line, int timeoutMs)
{
    return QTest::qWaitFor([&] { return reportLines().contains(line); }, timeoutMs);
}

bool ChildProcess::waitForFinished(int timeoutMs)
{
    return QTest::qWaitFor([&] { return ended(); }, timeoutMs);
}

bool ChildProcess::ended()
{
    if (child_ <= 0)
        return true;
    int status = 0;
    const pid_t taken = ::waitpid(child_, &status, WNOHANG);
    if (taken == 0)
        return false;
    if (taken == child_ && WIFEXITED(status))
        exitCode_ = WEXITSTATUS(status);
    // Once taken, the process number may be given to another process, so it is forgotten and
    // kill() cannot hit a stranger.
    child_ = -1;
    return true;
}

QStringList ChildProcess::reportLines() const
{
    QFile file(report_.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Waits after the signal so that no zombie remains; exitCode_ is left as it was.
void ChildProcess::kill()
{
    if (child_ <= 0)
        return;
    ::kill(child_, SIGKILL);
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
}

} // namespace platform_tests
