#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starts a program detached, with an argument list, never through a shell. Each argument
// reaches it as the bytes it stands for (PathCodec), so a file name keeps every byte.
// Throws VbError 53 when the program does not exist or cannot be started. A working
// folder given is where it starts; a folder it cannot enter keeps it from starting.
void StartDetached(const QString& program, const QStringList& arguments = {},
                   const QString& workingFolder = {});

// The full path of one of the suite's programs in the program folder ("Ulvar" -> ".../Ulvar").
QString SuiteProgramPath(const QString& name);
// What the user starts the program by: the installed command PREFIX/bin/<name in lower case>
// where the program folder is PREFIX/lib/brisna and that command leads to this very program,
// else the program's path in the program folder (a build, or a folder copied elsewhere).
QString SuiteCommandPath(const QString& name);
// PREFIX where the program folder is PREFIX/lib/brisna, as the install lays it out; empty
// for another program folder.
QString InstallPrefix();

// The program's arguments without its own name, each as the bytes it came as (PathCodec):
// QCoreApplication::arguments() turns bytes that are not UTF-8 into U+FFFD.
QStringList ProgramArguments();
// The program's arguments joined with single blanks: the one-string command line.
QString CommandLine();
QString JoinCommandLine(const QStringList& arguments);

} // namespace platform
