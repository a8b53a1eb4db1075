#include "platform/system/Process.h"

#include "platform/files/Folders.h"
#include "platform/text/VbError.h"

#include <QCoreApplication>
#include <QProcess>

namespace platform {

void StartDetached(const QString& program, const QStringList& arguments)
{
    // QProcess hands the list to exec as it stands, so blanks and quotes in an
    // argument never split it; it reports a program that could not be executed.
    if (!QProcess::startDetached(program, arguments))
        throw VbError(53);
}

QString SuiteProgramPath(const QString& name)
{
    return ProgramFolder() + "/" + name;
}

QString CommandLine()
{
    return JoinCommandLine(QCoreApplication::arguments().mid(1));
}

QString JoinCommandLine(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}

} // namespace platform
