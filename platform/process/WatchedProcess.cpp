#include "platform/process/WatchedProcess.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char **environ;

namespace orv {

namespace {

std::atomic_bool withoutPidfds = false;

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

// The eventfd through which the reaping thread tells the end (its status plus one, never 0),
// kept by the thread and the object alike, so that either may go first.
struct WatchedProcess::ReaperEnd
{
    ~ReaperEnd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd = ::eventfd(0, EFD_CLOEXEC);
};

WatchedProcess::WatchedProcess() = default;

WatchedProcess::~WatchedProcess()
{
    m_notifier.reset();
    if (m_pidfd >= 0)
        ::close(m_pidfd);
    // Never ended here: one still running runs on. One that has ended is reaped now rather
    // than left for this program's end; the reaping thread, where there is one, does that.
    if (m_pid > 0 && !m_reaper)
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
    // Our own child: it stays ours to reap, ended or not, until this object goes (the reaping
    // thread's, where there is one).
    if (!withoutPidfds)
        m_pidfd = int(::syscall(SYS_pidfd_open, pid, 0));   // glibc 2.36 declares it without C linkage
    m_endFd = m_pidfd;
    if (m_pidfd < 0)
        reapInThread();
    if (m_endFd < 0)
        return true;
    m_notifier = std::make_unique<QSocketNotifier>(m_endFd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { reap(); });
    return true;
}

void WatchedProcess::reapInThread()
{
    m_reaper = std::make_shared<ReaperEnd>();
    m_endFd = m_reaper->fd;
    std::thread([reaper = m_reaper, pid = m_pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const std::uint64_t told = std::uint64_t(status) + 1;
        if (reaper->fd >= 0)
            while (::write(reaper->fd, &told, sizeof told) < 0 && errno == EINTR) {
            }
    }).detach();
}

bool WatchedProcess::waitForEnd(int ms)
{
    if (m_endFd < 0)
        return m_pid == 0;
    const QDeadlineTimer deadline(ms);
    pollfd ended{m_endFd, POLLIN, 0};
    int ready = 0;
    while ((ready = ::poll(&ended, 1, int(deadline.remainingTime()))) < 0 && errno == EINTR) {
    }
    if (ready <= 0)
        return false;
    reap();
    return true;
}

void WatchedProcess::hearEndsWithoutPidfds(bool on)
{
    withoutPidfds = on;
}

void WatchedProcess::reap()
{
    if (m_notifier)
        m_notifier->setEnabled(false);   // it may be the caller: it goes with the object
    int status = 0;
    bool done = false;
    if (m_reaper) {
        std::uint64_t told = 0;
        done = ::read(m_reaper->fd, &told, sizeof told) == sizeof told;
        status = int(told - 1);
        m_reaper.reset();
    } else {
        ::close(m_pidfd);
        m_pidfd = -1;
        while (!(done = ::waitpid(m_pid, &status, 0) > 0) && errno == EINTR) {
        }
    }
    m_endFd = -1;
    m_pid = 0;
    if (done && m_ended)
        std::exchange(m_ended, nullptr)(exitCodeOf(status));
}

} // namespace orv
