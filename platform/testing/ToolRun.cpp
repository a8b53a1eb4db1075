/*
 * Starts programs by fork and exec and, for RunTool, gathers their output through a pipe. RunTool
 * hands the pipe's write end to StartChild, closes its own copy, reads to the end of the output
 * and only then waits for the child: waiting first could block for good once the pipe was full.
 */
#include "platform/testing/ToolRun.h"

#include "platform/files/PathCodec.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

namespace {

// The words as the system takes them: pointers to each, ended by a null one.
std::vector<char*> Pointers(std::vector<QByteArray>& words)
{
    // The pointers lead into the arrays in `words`, which must stay alive and unchanged while they
    // are in use.
    std::vector<char*> pointers;
    for (QByteArray& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::vector<QByteArray> CurrentEnvironment()
{
    std::vector<QByteArray> environment;
    for (char** line = environ; *line != nullptr; ++line)
        environment.emplace_back(*line);
    return environment;
}

pid_t StartChild(const QString& program, const QStringList& arguments, std::vector<QByteArray> environment,
                 int output, int errors)
{
    std::vector<QByteArray> words{platform::EncodeFileName(program)};
    for (const QString& argument : arguments)
        words.push_back(platform::EncodeFileName(argument));
    // Everything the child needs is made before the fork: between fork and exec it may only
    // make system calls.
    const std::vector<char*> argv = Pointers(words);
    const std::vector<char*> envp = Pointers(environment);
    const pid_t child = ::fork();
    if (child == 0) {
        // dup2 makes a copy without close-on-exec, so the new program keeps these two while the
        // O_CLOEXEC originals close.
        if (output >= 0)
            ::dup2(output, STDOUT_FILENO);
        if (errors >= 0)
            ::dup2(errors, STDERR_FILENO);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return child;
}

ToolResult RunTool(const QString& program, const QStringList& arguments)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return {};
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t child = StartChild(program, arguments, CurrentEnvironment(), pipe[1], nothing);
    ::close(nothing);
    ::close(pipe[1]);
    ToolResult result;
    char buffer[4096];
    // read returns 0 once no write end is open any more; an interrupted read is tried again.
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            result.output.append(buffer, got);
        else if (errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    // A failed fork or a child ended by a signal leaves the exit code at -1; a program that cannot
    // be executed gives 127.
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace testing_support
