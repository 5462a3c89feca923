#include "platform/process/WatchedProcess.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char **environ;

namespace orv {

namespace {

int exitCodeOf(int status)
{
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// In a session of its own (a Ctrl+C or hang-up of this program's terminal is not its), with
// no signal blocked and a broken pipe ending it as usual, whatever this program set.
struct SpawnAttributes
{
    SpawnAttributes()
    {
        posix_spawnattr_init(&attr);
        sigset_t set;
        sigemptyset(&set);
        posix_spawnattr_setsigmask(&attr, &set);
        sigaddset(&set, SIGPIPE);
        posix_spawnattr_setsigdefault(&attr, &set);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr); }
    posix_spawnattr_t attr;
};

// Input and output on files; nothing else of this program's open files goes with it.
struct SpawnFiles
{
    explicit SpawnFiles(const QByteArray &errorFile)
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.isEmpty() ? "/dev/null" : errorFile.constData(),
                                         O_WRONLY | O_APPEND | O_CREAT, 0600);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    }
    ~SpawnFiles() { posix_spawn_file_actions_destroy(&actions); }
    posix_spawn_file_actions_t actions;
};

} // namespace

WatchedProcess::WatchedProcess() = default;

WatchedProcess::~WatchedProcess()
{
    m_notifier.reset();
    if (m_pidfd >= 0)
        ::close(m_pidfd);
    // Never ended here: one still running runs on. One that has ended is reaped now rather
    // than left for this program's end.
    if (m_pid > 0)
        ::waitpid(m_pid, nullptr, WNOHANG);
}

bool WatchedProcess::start(const QString &program, const QStringList &arguments, const QString &errorFile, Ended ended)
{
    std::vector<QByteArray> bytes{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    const SpawnAttributes attributes;
    const SpawnFiles files(QFile::encodeName(errorFile));
    pid_t pid = 0;
    if (posix_spawn(&pid, argv.front(), &files.actions, &attributes.attr, argv.data(), environ) != 0)
        return false;
    m_pid = pid;
    m_ended = std::move(ended);
    // Our own child: it stays ours to reap, ended or not, until this object goes.
    m_pidfd = int(::syscall(SYS_pidfd_open, pid, 0));   // glibc 2.36 declares it without C linkage
    if (m_pidfd < 0)
        return true;
    m_notifier = std::make_unique<QSocketNotifier>(m_pidfd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { reap(); });
    return true;
}

bool WatchedProcess::waitForEnd(int ms)
{
    if (m_pidfd < 0)
        return m_pid == 0;
    const QDeadlineTimer deadline(ms);
    pollfd ended{m_pidfd, POLLIN, 0};
    int ready = 0;
    while ((ready = ::poll(&ended, 1, int(deadline.remainingTime()))) < 0 && errno == EINTR) {
    }
    if (ready <= 0)
        return false;
    reap();
    return true;
}

void WatchedProcess::reap()
{
    if (m_notifier)
        m_notifier->setEnabled(false);   // it may be the caller: it goes with the object
    ::close(m_pidfd);
    m_pidfd = -1;
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(m_pid, &status, 0)) < 0 && errno == EINTR) {
    }
    m_pid = 0;
    if (done > 0 && m_ended)
        std::exchange(m_ended, nullptr)(exitCodeOf(status));
}

} // namespace orv
