#include "platform/system/Process.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

bool IsExecutableFile(const QByteArray& path)
{
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.constData(), X_OK) == 0;
}

// The file to run: a name without "/" is looked for along PATH, as a shell would; empty
// when there is none.
QByteArray ProgramToRun(const QString& program)
{
    const QByteArray native = EncodeFileName(program);
    if (native.isEmpty() || native.contains('/'))
        return native;
    const QByteArray path = qgetenv("PATH");
    for (const QByteArray& folder :
         (path.isEmpty() ? QByteArray("/usr/local/bin:/usr/bin:/bin") : path).split(':')) {
        const QByteArray candidate = (folder.isEmpty() ? QByteArray(".") : folder) + '/' + native;
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return {};
}

// Runs in the forked child, where only calls that are safe after a fork may be made: a new
// session, a second fork so that the program is nobody's child here, then the program. Should
// it not start, its errno goes back through the pipe.
[[noreturn]] void RunDetached(const char* path, char* const* argv, const char* folder, int reportPipe)
{
    ::setsid();
    if (folder != nullptr && ::chdir(folder) != 0) {
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(reportPipe, &error, sizeof error);
        ::_exit(127);
    }
    const pid_t grandchild = ::fork();
    if (grandchild != 0)
        ::_exit(grandchild < 0 ? 1 : 0);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(path, argv, environ);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(reportPipe, &error, sizeof error);
    ::_exit(127);
}

// Waits for the first child, then learns whether the program started: the pipe closes
// without a word when it did.
bool DetachedStartSucceeded(pid_t child, int reportPipe)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t read = 0;
    while ((read = ::read(reportPipe, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    return read == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The arguments as the kernel handed them over: QCoreApplication decodes them lossily.
QList<QByteArray> RawArguments()
{
    try {
        QList<QByteArray> arguments = ReadWholeFile(QStringLiteral("/proc/self/cmdline")).split('\0');
        if (!arguments.isEmpty() && arguments.last().isEmpty())
            arguments.removeLast();
        return arguments;
    } catch (const VbError&) {
        return {};
    }
}

} // namespace

void StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    // Each argument reaches the program as the bytes it stands for (PathCodec), whole:
    // blanks and quotes never split it, as no shell reads it.
    const QByteArray path = ProgramToRun(program);
    if (path.isEmpty())
        throw VbError(53);
    QList<QByteArray> native{EncodeFileName(program)};
    for (const QString& argument : arguments)
        native.append(EncodeFileName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : native)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray folder = EncodeFileName(workingFolder);

    int reportPipe[2];
    if (::pipe2(reportPipe, O_CLOEXEC) != 0)
        throw VbError(53);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(reportPipe[0]);
        RunDetached(path.constData(), argv.data(), folder.isEmpty() ? nullptr : folder.constData(),
                    reportPipe[1]);
    }
    ::close(reportPipe[1]);
    const bool started = child > 0 && DetachedStartSucceeded(child, reportPipe[0]);
    ::close(reportPipe[0]);
    if (!started)
        throw VbError(53);
}

QString SuiteProgramPath(const QString& name)
{
    return ProgramFolder() + "/" + name;
}

QString InstallPrefix()
{
    const QString folder = ProgramFolder();
    const QString installed = QStringLiteral("/lib/brisna");
    return folder.endsWith(installed) ? folder.chopped(installed.size()) : QString();
}

QString SuiteCommandPath(const QString& name)
{
    const QString prefix = InstallPrefix();
    const QString program = CanonicalPath(SuiteProgramPath(name));
    if (prefix.isEmpty() || program.isEmpty())
        return SuiteProgramPath(name);
    const QString command = prefix + QStringLiteral("/bin/") + name.toLower();
    return CanonicalPath(command) == program ? command : SuiteProgramPath(name);
}

QStringList ProgramArguments()
{
    const QStringList decoded = QCoreApplication::arguments();
    const QList<QByteArray> raw = RawArguments();
    // Where Qt took options of its own out of the list, its list is the one to follow.
    if (raw.size() != decoded.size())
        return decoded.mid(1);
    QStringList arguments;
    for (qsizetype i = 1; i < raw.size(); ++i)
        arguments.append(DecodeFileName(raw[i]));
    return arguments;
}

QString CommandLine()
{
    return JoinCommandLine(ProgramArguments());
}

QString JoinCommandLine(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}

} // namespace platform
