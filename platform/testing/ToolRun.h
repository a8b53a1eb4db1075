#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <vector>

namespace testing_support {

// What a tool run gave: its exit code (-1 when it did not end by itself) and its output.
struct ToolResult {
    int exitCode = -1;
    QByteArray output;
};

// Runs a program of the system (looked up on PATH) to its end, its standard output gathered and
// its errors dropped. Started by fork and exec rather than through QProcess: Qt starts its
// children so that a ThreadSanitizer build loses track of the starting thread's locks, and the
// tests of the threaded code read their archives back with such tools.
ToolResult RunTool(const QString& program, const QStringList& arguments);

// This process's environment as NAME=value lines, to hand on to a child with changes.
std::vector<QByteArray> CurrentEnvironment();

// Starts a program (looked up on PATH unless a path) by fork and exec, as RunTool does, with
// `environment` for its own, its standard output on `output` and its errors on `errors` (-1:
// this process's own). Returns the child's id, or -1 when no child could be started; the
// caller waits for it.
pid_t StartChild(const QString& program, const QStringList& arguments, std::vector<QByteArray> environment,
                 int output, int errors);

} // namespace testing_support
