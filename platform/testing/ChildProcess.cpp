#include "ChildProcess.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcessEnvironment>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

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
        int code = 2;
        if (report.open(QIODevice::Append | QIODevice::Unbuffered) && Jobs().contains(job))
            code = Jobs().value(job)(QCoreApplication::arguments().mid(1), report);
        report.close();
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
    report_.open();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kJobVariable, job);
    environment.insert(kReportVariable, report_.fileName());
    for (const char* name : kSharedVariables)
        environment.insert(ParentVariable(name), qEnvironmentVariable(name));
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QCoreApplication::applicationFilePath(), arguments);
}

ChildProcess::~ChildProcess()
{
    if (process_.state() != QProcess::NotRunning)
        kill();
}

bool ChildProcess::waitForReportLine(const QString& line, int timeoutMs)
{
    return QTest::qWaitFor([&] { return reportLines().contains(line); }, timeoutMs);
}

bool ChildProcess::waitForFinished(int timeoutMs)
{
    return QTest::qWaitFor([&] { return process_.state() == QProcess::NotRunning; }, timeoutMs);
}

QStringList ChildProcess::reportLines() const
{
    QFile file(report_.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void ChildProcess::kill()
{
    process_.kill();
    process_.waitForFinished();
}

} // namespace platform_tests
