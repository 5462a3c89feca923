/*
 * Runs one command line as a child process and blocks the calling thread until it ends, folding
 * launch failure, exit code and signal into one number.
 */
#include "platform/process/RunAndWait.h"

#include "platform/process/CommandLine.h"
#include "platform/process/ProgramLookup.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace orv {

quint32 runAndWait(QStringView commandLine)
{
    const QStringList args = splitCommandLine(commandLine);
    if (args.isEmpty())
        return RunFailed;
    const QString program = findProgram(args.first());
    if (program.isEmpty())
        return RunFailed;

    // argv points into these arrays, so they must stay unchanged until the spawn is done.
    std::vector<QByteArray> bytes;
    bytes.reserve(args.size());
    bytes.push_back(program.toLocal8Bit());
    for (qsizetype i = 1; i < args.size(); ++i)
        bytes.push_back(args.at(i).toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawn(&pid, argv.front(), nullptr, nullptr, argv.data(), environ) != 0)
        return RunFailed;
    int status = 0;
    // A signal handled by this program can interrupt the wait, which then starts again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return RunFailed;
    }
    if (WIFEXITED(status))
        return static_cast<quint32>(WEXITSTATUS(status));
    // A program killed by SIGKILL (9) answers 137.
    if (WIFSIGNALED(status))
        return 128u + static_cast<quint32>(WTERMSIG(status));
    return RunFailed;
}

} // namespace orv
