#include "CmLib/ui/menu/ServerWaitNotice.h"

#include "platform/firebird/ClientCallWatch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace orv::ui {

ServerWaitNotice::ServerWaitNotice(const QString &program) : m_program(QFile::encodeName(program))
{
}

ServerWaitNotice::~ServerWaitNotice()
{
    end();
}

void ServerWaitNotice::install()
{
    auto notice = std::make_shared<ServerWaitNotice>(QCoreApplication::applicationDirPath() + u'/' + programName());
    ClientCallWatch::setNotice([notice](const QString &text) { notice->tell(text); });
}

QString ServerWaitNotice::programName()
{
    return QStringLiteral("orv-wait-notice");
}

void ServerWaitNotice::tell(const QString &text)
{
    end();
    if (text.isEmpty())
        return;
    // The write end is this process's alone (close-on-exec): the notice sees its end when this
    // process closes it or dies, whatever other programs it started meanwhile. The notice
    // says on its output when its window shows.
    int ends[2];
    int said[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    if (::pipe2(said, O_CLOEXEC) != 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, said[1], STDOUT_FILENO);
    const QByteArray words = text.toUtf8();
    char *argv[] = {m_program.data(), const_cast<char *>(words.constData()), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, m_program.constData(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(ends[0]);
    ::close(said[1]);
    if (failed != 0) {
        ::close(ends[1]);
        ::close(said[0]);
        return;
    }
    m_process = pid;
    m_pipe = ends[1];
    // Told over only once it shows (or could not): a notice ended before its window came would
    // flash by. Bounded: a machine too busy to show it soon still ends it with the wait.
    pollfd shown{said[0], POLLIN, 0};
    char byte;
    while (::poll(&shown, 1, ShowBound) < 0 && errno == EINTR) {
    }
    m_shown = (shown.revents & POLLIN) && ::read(said[0], &byte, 1) == 1;
    ::close(said[0]);
}

void ServerWaitNotice::end()
{
    if (m_process <= 0)
        return;
    ::close(m_pipe);
    ::kill(m_process, SIGTERM);
    while (::waitpid(m_process, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_process = 0;
    m_pipe = -1;
    m_shown = false;
}

} // namespace orv::ui
