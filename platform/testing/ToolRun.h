#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

} // namespace testing_support
