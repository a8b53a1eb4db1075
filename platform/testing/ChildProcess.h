#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <functional>
#include <sys/types.h>

namespace platform_tests {

// Process-wide behaviour (one instance per user, the command line) needs a second real
// process. This test executable is that process: started as a child it runs one named job
// instead of its tests, writes what it finds to a report file and exits with the job's code.
using ChildJob = std::function<int(const QStringList& arguments, QFile& report)>;

// Registers a job; meant to initialise a constant at namespace scope.
bool RegisterChildJob(const QString& name, ChildJob job);

// This test executable started as a child running a job, with the test's home, data and
// temporary folders. A child still running when the object ends is killed. It is started by fork
// and exec (testing_support::StartChild), which a ThreadSanitizer build follows, so that the
// tests of threaded code that need a second process run under it too.
class ChildProcess {
public:
    ChildProcess(const QString& job, const QStringList& arguments = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits, letting the event loop run, until the report holds the line.
    bool waitForReportLine(const QString& line, int timeoutMs = 20000);
    // Waits, letting the event loop run, until the child ended; false when it still runs.
    bool waitForFinished(int timeoutMs = 20000);
    QStringList reportLines() const;
    // The code the child ended with; -1 while it runs, or when it did not end by itself.
    int exitCode() const { return exitCode_; }
    // Ends the child as a crash would: no clean-up runs in it.
    void kill();

private:
    // True once the child has ended and its end was taken.
    bool ended();

    QTemporaryFile report_;
    pid_t child_ = -1;
    int exitCode_ = -1;
};

} // namespace platform_tests
