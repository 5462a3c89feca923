#include "platform/firebird/server/ServerKeeper.h"

#include "platform/firebird/LocalServerRefusal.h"
#include "platform/firebird/LoopbackPort.h"
#include "platform/firebird/WholeFileLock.h"
#include "platform/process/ProcessIdentity.h"

#include <QtCore/QDateTime>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orv::localserver {

namespace {

using namespace std::chrono_literals;

const char serverProgram[] = "/usr/sbin/firebird";
// The server stays this long after its last program ended: the next (a HotSync, a test
// program) finds it running.
constexpr std::chrono::milliseconds IdleBound = 10s;
constexpr std::chrono::milliseconds AnswerBound = 60s;
// A program holds the start lock only while it looks for the server.
constexpr std::chrono::milliseconds StartLockBound = 1s;
constexpr std::chrono::milliseconds EndBound = 5s;
// A program holds the keeper's lock only for the instant it sees that a keeper ended.
constexpr std::chrono::milliseconds KeeperLockBound = 5s;
constexpr int PortTries = 5;

void say(const QString &text)
{
    const QByteArray line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1()
                            + " orv-local-server[" + QByteArray::number(::getpid()) + "]: " + text.toLocal8Bit() + '\n';
    (void)!::write(STDERR_FILENO, line.constData(), size_t(line.size()));
}

// Gives up starting the server: the detail to the log, and the user's sentence (a full or
// read-only disk told as such, else the log named) where the program that started the
// keeper reads it.
void giveUp(const LocalServerFolder &folder, const QString &detail, QString why = {})
{
    say(detail);
    if (why.isEmpty())
        why = LocalServerRefusal::unwritableFolder(folder.path(), 0);
    if (why.isEmpty())
        why = LocalServerRefusal::text(LocalServerRefusal::KeeperReasonFile, {folder.logFile()});
    folder.writeRefusal(why);
}

// What the server wrote into its words file from the offset on, the root it was handed
// (`handed`, reached through a descriptor) named by its path, as the user knows it.
QString wordsSince(const LocalServerFolder &folder, qint64 offset, const QString &handed)
{
    const int fd = folder.openFile(LocalServerFolder::ServerWords, O_RDONLY);
    if (fd < 0)
        return {};
    QByteArray words(4096, '\0');
    const ssize_t got = ::pread(fd, words.data(), size_t(words.size()), off_t(offset));
    ::close(fd);
    words.truncate(std::max<ssize_t>(0, got));
    return QString::fromLocal8Bit(words).replace(handed + u'/', folder.rootFolder() + u'/');
}

// How much the server's words file holds now.
qint64 wordsSize(const LocalServerFolder &folder)
{
    struct stat info {};
    const int fd = folder.openFile(LocalServerFolder::ServerWords, O_RDONLY);
    const bool known = fd >= 0 && ::fstat(fd, &info) == 0;
    if (fd >= 0)
        ::close(fd);
    return known ? qint64(info.st_size) : 0;
}

QByteArray newPassword()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray password;
    for (int i = 0; i < 24; ++i)
        password += letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
    return password;
}

bool copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

// The plugin modules the engine may load, Debian's, named by their place: the server and the
// security-database maker run with the root as their whole installation (engineEnvironment),
// where the engine would look for them in root/plugins.
constexpr struct {
    const char *name;
    const char *module;
    const char *settings;
} plugins[] = {
    {"Engine12", "libEngine12.so", ""},
    {"Srp", "libSrp.so", ""},
    {"Legacy_Auth", "libLegacy_Auth.so", ""},
    {"Legacy_UserManager", "libLegacy_UserManager.so", ""},
    {"fbtrace", "libfbtrace.so", ""},
    {"UDR", "libudr_engine.so", "\tConfig = UDR_config\n"},
};

QByteArray pluginsConfiguration()
{
    const QByteArray folder = ORV_FIREBIRD_PLUGINS;
    QByteArray text = "# Debian's plugin modules, written by orv-local-server at each start.\n";
    for (const auto &plugin : plugins)
        text += "\nPlugin = " + QByteArray(plugin.name) + " {\n\tModule = " + folder + '/' + plugin.module + '\n' + plugin.settings + "}\n";
    return text + "\nConfig = UDR_config {\n\tpath = " + folder + "/udr\n}\n";
}

// In a child, before the exec: the engine's root and lock folder. The root is its whole
// installation (FIREBIRD_BOOT_BUILD): what the engine logs goes to the root
// (LocalServerFolder::ServerWords), where the keeper reads it, not to the system's log folder,
// which an ordinary user cannot write.
void engineEnvironment(const QByteArray &root, const QByteArray &lock)
{
    ::setenv("FIREBIRD", root.constData(), 1);
    ::setenv("FIREBIRD_LOCK", lock.constData(), 1);
    ::setenv("FIREBIRD_BOOT_BUILD", "1", 1);
}

// Waits for our child to end, at most the bound; true when it did.
bool reap(pid_t pid, std::chrono::milliseconds bound, int *status)
{
    for (const QDeadlineTimer deadline(bound);; QThread::msleep(20)) {
        const pid_t ended = ::waitpid(pid, status, WNOHANG);
        if (ended == pid || (ended < 0 && errno == ECHILD))
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

QString describeEnd(int status)
{
    if (WIFSIGNALED(status))
        return QStringLiteral("pelo sinal %1").arg(WTERMSIG(status));
    return QStringLiteral("com o código %1").arg(WEXITSTATUS(status));
}

sigset_t keeperSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        sigaddset(&set, signal);
    return set;
}

} // namespace

ServerKeeper::ServerKeeper(const QString &lockFolder, const QString &programFolder)
    : m_folder(lockFolder)
    , m_programFolder(programFolder)
{
}

int ServerKeeper::run()
{
    ::umask(077);
    QString why;
    if (!m_folder.prepare(&why)) {
        giveUp(m_folder, why, why);
        return 1;
    }
    // The claim tells programs that a keeper runs; the lock, which they wait on for a keeper's
    // end, may be a program's for the instant of such a wait.
    WholeFileLock keeper(m_folder.descriptor(), LocalServerFolder::KeeperLock);
    if (!keeper.tryClaim())
        return 0;   // another keeper runs
    if (!keeper.lock(WholeFileLock::Mode::Exclusive, KeeperLockBound)) {
        giveUp(m_folder, QStringLiteral("Outro programa segura o arquivo %1.").arg(m_folder.keeperLock()));
        return 1;
    }
    m_folder.removeAddress();
    // The program that started the keeper waits for this process: the keeper goes on in a
    // child, which inherits the lock, in a session of its own.
    const pid_t child = ::fork();
    if (child < 0) {
        giveUp(m_folder, QStringLiteral("Não foi possível criar o processo do servidor: %1").arg(QString::fromLocal8Bit(strerror(errno))));
        return 1;
    }
    if (child > 0)
        ::_exit(0);
    ::setsid();
    (void)!::chdir("/");
    const sigset_t handled = keeperSignals();
    sigprocmask(SIG_BLOCK, &handled, nullptr);

    if (!openRoot())
        return 1;
    endLeftoverServer();
    if (!prepareRoot() || !makeSecurityDatabase() || !startServer()) {
        m_folder.removeAddress();
        return 1;
    }
    if (!m_folder.writeAddress({m_port, m_password}, &why)) {
        giveUp(m_folder, QStringLiteral("Não foi possível gravar o endereço do servidor: %1").arg(why));
        endServer();
        return 1;
    }
    say(QStringLiteral("Servidor %1 atendendo em 127.0.0.1:%2.").arg(m_server).arg(m_port));
    return watch();
}

bool ServerKeeper::openRoot()
{
    if (::mkdirat(m_folder.descriptor(), "root", 0700) == 0 || errno == EEXIST)
        m_root = ::openat(m_folder.descriptor(), "root", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_root >= 0)
        return true;
    const int error = errno;
    giveUp(m_folder, QStringLiteral("Não foi possível abrir a pasta %1: %2").arg(m_folder.rootFolder(), QString::fromLocal8Bit(strerror(error))),
           LocalServerRefusal::unwritableFolder(m_folder.path(), error));
    return false;
}

QString ServerKeeper::root() const
{
    return QStringLiteral("/proc/self/fd/%1").arg(m_root);
}

void ServerKeeper::handDownRoot() const
{
    ::fcntl(m_root, F_SETFD, 0);
}

void ServerKeeper::endLeftoverServer() const
{
    // A server whose keeper was killed dies with it (PR_SET_PDEATHSIG); it may still be dying,
    // holding the databases, when the next keeper comes. It is ours when the root it was
    // handed is this one.
    const pid_t pid = m_folder.readServerPid();
    if (pid <= 0)
        return;
    QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
    QByteArray itsRoot;
    if (environment.open(QIODevice::ReadOnly))
        for (const QByteArray &variable : environment.readAll().split('\0'))
            if (variable.startsWith("FIREBIRD=/proc/self/"))
                itsRoot = "/proc/" + QByteArray::number(pid) + variable.mid(int(sizeof "FIREBIRD=/proc/self") - 1);
    struct stat its {};
    struct stat ours {};
    if (!itsRoot.isEmpty() && ::stat(itsRoot.constData(), &its) == 0 && ::fstat(m_root, &ours) == 0
        && its.st_dev == ours.st_dev && its.st_ino == ours.st_ino) {
        say(QStringLiteral("Encerrando o servidor %1, que ficou de um guardião anterior.").arg(pid));
        ::kill(pid, SIGKILL);
        // Gone or a zombie: its files, the databases among them, are closed.
        for (const QDeadlineTimer deadline(EndBound); ProcessIdentity::of(pid) && !deadline.hasExpired();)
            QThread::msleep(20);
    }
    m_folder.removeServerPid();
}

bool ServerKeeper::prepareRoot()
{
    QDir root(this->root());
    // A fresh lock folder for the engine at each start: nothing of a server killed before
    // stays in it (only this keeper's server uses it).
    QDir(root.filePath(QStringLiteral("lock"))).removeRecursively();
    bool ok = root.mkpath(QStringLiteral("intl")) && root.mkpath(QStringLiteral("lock"));
    for (const char *file : {"intl/fbintl.conf", "intl/libfbintl.so"})
        ok = ok && copyFile(m_programFolder + u'/' + QLatin1String(file), root.filePath(QLatin1String(file)));
    QFile plugins(root.filePath(QStringLiteral("plugins.conf")));
    ok = ok && plugins.open(QIODevice::WriteOnly | QIODevice::Truncate) && plugins.write(pluginsConfiguration()) > 0;
    if (!ok) {
        giveUp(m_folder, QStringLiteral("Não foi possível preparar a pasta %1 com os arquivos de %2.").arg(m_folder.rootFolder(), m_programFolder));
        return false;
    }
    if (!QFileInfo(QLatin1String(serverProgram)).isExecutable()) {
        giveUp(m_folder, QStringLiteral("O servidor Firebird (%1) não está instalado.").arg(QLatin1String(serverProgram)),
               LocalServerRefusal::text(LocalServerRefusal::ServerNotInstalled));
        return false;
    }
    return true;
}

bool ServerKeeper::writeConfiguration(int port) const
{
    const QString root = this->root();
    const QString text = QStringLiteral(
        "# The database server of the programs that share the lock folder %1,\n"
        "# written by orv-local-server at each start.\n"
        "ServerMode = Super\n"
        "RemoteServicePort = %2\n"
        "RemoteBindAddress = 127.0.0.1\n"
        "RemoteAuxPort = 0\n"
        "SecurityDatabase = %3/security3.fdb\n"
        "AuthServer = Srp\n"
        "UserManager = Srp\n"
        "WireCrypt = Enabled\n"
        "ExternalFileAccess = None\n"
        "UdfAccess = None\n")
        .arg(QFileInfo(m_folder.path()).absolutePath())
        .arg(port)
        .arg(root);
    QFile file(root + QStringLiteral("/firebird.conf"));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toLocal8Bit()) > 0;
}

bool ServerKeeper::makeSecurityDatabase()
{
    m_password = newPassword();
    const QString root = this->root();
    const QString lock = root + QStringLiteral("/lock-security");
    QDir(lock).removeRecursively();
    QDir().mkpath(lock);
    if (!writeConfiguration(0)) {
        giveUp(m_folder, QStringLiteral("Não foi possível gravar a configuração em %1.").arg(m_folder.rootFolder()));
        return false;
    }
    // The engine runs in a process of its own for it, with a lock folder nobody else uses. The
    // password goes through a pipe: a command line is every user's to read.
    int password[2];
    if (::pipe2(password, O_CLOEXEC) != 0) {
        giveUp(m_folder, QStringLiteral("Não foi possível criar a base de segurança do servidor: %1").arg(QString::fromLocal8Bit(strerror(errno))));
        return false;
    }
    const pid_t maker = ::fork();
    if (maker == 0) {
        const sigset_t handled = keeperSignals();
        sigprocmask(SIG_UNBLOCK, &handled, nullptr);
        handDownRoot();
        ::dup2(password[0], STDIN_FILENO);
        engineEnvironment(QFile::encodeName(root), QFile::encodeName(lock));
        const QByteArray program = QFile::encodeName(m_programFolder + QStringLiteral("/orv-local-server"));
        const QByteArray file = QFile::encodeName(root + QStringLiteral("/security3.fdb"));
        ::execl(program.constData(), program.constData(), "--security", file.constData(), nullptr);
        ::_exit(127);
    }
    ::close(password[0]);
    const QByteArray line = m_password + '\n';
    (void)!::write(password[1], line.constData(), size_t(line.size()));
    ::close(password[1]);
    int status = 0;
    if (maker < 0 || !reap(maker, AnswerBound, &status)) {
        if (maker > 0)
            ::kill(maker, SIGKILL), reap(maker, EndBound, &status);
        giveUp(m_folder, QStringLiteral("A base de segurança do servidor não foi criada a tempo."));
        return false;
    }
    QDir(lock).removeRecursively();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        giveUp(m_folder, QStringLiteral("A base de segurança do servidor não foi criada (terminou %1).").arg(describeEnd(status)));
        return false;
    }
    return true;
}

bool ServerKeeper::startServer()
{
    const QByteArray root = QFile::encodeName(this->root());
    // What the server says goes to a file of its own, where its reason for not starting is.
    const QString reasonFile = m_folder.serverWordsFile();
    const pid_t keeper = ::getpid();
    QString why;
    for (int attempt = 0; attempt < PortTries; ++attempt) {
        m_port = freeLoopbackPort();
        if (m_port == 0) {
            why = LocalServerRefusal::text(LocalServerRefusal::NoFreePort);
            continue;
        }
        if (!writeConfiguration(m_port)) {
            why = LocalServerRefusal::unwritableFolder(m_folder.rootFolder(), errno);
            continue;
        }
        m_serverSaid = wordsSize(m_folder);
        m_server = ::fork();
        if (m_server == 0) {
            // The server dies with its keeper, whatever ends the keeper.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != keeper)
                ::_exit(1);
            const sigset_t handled = keeperSignals();
            sigprocmask(SIG_UNBLOCK, &handled, nullptr);
            handDownRoot();
            engineEnvironment(root, root + "/lock");
            const int words = m_folder.openFile(LocalServerFolder::ServerWords, O_WRONLY | O_CREAT | O_APPEND);
            if (words >= 0)
                ::dup2(words, STDOUT_FILENO), ::dup2(words, STDERR_FILENO), ::close(words);
            // Without -d the server closes every descriptor it did not open, its root's among them.
            ::execl(serverProgram, serverProgram, "-d", nullptr);
            ::_exit(127);
        }
        if (m_server < 0)
            break;
        m_folder.writeServerPid(m_server);
        int status = 0;
        for (const QDeadlineTimer deadline(AnswerBound);; QThread::msleep(20)) {
            // Another program may have taken the port first: only our server's listener is told.
            if (loopbackListenerOf(m_port, m_server))
                return true;
            if (::waitpid(m_server, &status, WNOHANG) == m_server) {
                say(QStringLiteral("O servidor terminou ao iniciar, na porta %1 (%2).").arg(m_port).arg(describeEnd(status)));
                why = LocalServerRefusal::serverReason(wordsSince(m_folder, m_serverSaid, this->root()), reasonFile);
                m_server = 0;
                break;
            }
            if (deadline.hasExpired()) {
                giveUp(m_folder,
                       QStringLiteral("O servidor não atendeu na porta %1 em %2 segundos.").arg(m_port).arg(AnswerBound.count() / 1000),
                       LocalServerRefusal::text(LocalServerRefusal::NoAnswerAtStart, {QString::number(AnswerBound.count() / 1000)}));
                endServer();
                return false;
            }
        }
    }
    giveUp(m_folder, QStringLiteral("O servidor não pôde ser iniciado. %1").arg(why).trimmed(), why);
    return false;
}

void ServerKeeper::endServer()
{
    if (m_server <= 0)
        return;
    // Asked first; a server with no attachment has nothing left to write, so one that does not
    // end by itself soon (it looks at its handled between long waits) is killed.
    ::kill(m_server, SIGTERM);
    int status = 0;
    if (!reap(m_server, EndBound, &status)) {
        ::kill(m_server, SIGKILL);
        reap(m_server, EndBound, &status);
    }
    m_server = 0;
    m_folder.removeServerPid();
}

void ServerKeeper::hearWhenUnused(int users, int heard)
{
    // A thread waits for the users' lock alone, which it has at once when nobody uses the
    // server, or as the last program ends; it tells, then lets go of the lock at once. Its
    // description stays open: only the programs' ends close one.
    std::thread([users, heard] {
        while (::flock(users, LOCK_EX) < 0 && errno == EINTR) {
        }
        const std::uint64_t one = 1;
        (void)!::write(heard, &one, sizeof one);
        ::flock(users, LOCK_UN);
    }).detach();
}

int ServerKeeper::watch()
{
    WholeFileLock start(m_folder.descriptor(), LocalServerFolder::StartLock);
    WholeFileLock users(m_folder.descriptor(), LocalServerFolder::UsersLock);
    WholeFileLock waiter(m_folder.descriptor(), LocalServerFolder::UsersLock);
    // Heard as they come: the keeper's signals; the moment nobody uses the server; each
    // program's end (it closes the users' lock, killed or not), after which that moment is
    // waited for again; the lock's removal with its folder.
    const sigset_t handled = keeperSignals();
    const int signalled = ::signalfd(-1, &handled, SFD_CLOEXEC);
    const int unused = ::eventfd(0, EFD_CLOEXEC);
    const int changes = ::inotify_init1(IN_CLOEXEC);
    const QByteArray usersFile = "/proc/self/fd/" + QByteArray::number(users.descriptor());
    if (signalled < 0 || unused < 0 || changes < 0
        || ::inotify_add_watch(changes, usersFile.constData(), IN_CLOSE | IN_ATTRIB) < 0) {
        say(QStringLiteral("Não foi possível acompanhar os programas que usam o servidor: %1").arg(QString::fromLocal8Bit(strerror(errno))));
        m_folder.removeAddress();
        endServer();
        return 1;
    }
    // Running from the last program's end while nobody uses the server.
    QElapsedTimer idle;
    bool waitingForUnused = false;
    const auto waitForUnused = [&] {
        if (!waitingForUnused) {
            waitingForUnused = true;
            hearWhenUnused(waiter.descriptor(), unused);
        }
    };
    waitForUnused();
    for (;;) {
        const int timeout = idle.isValid() ? int(std::max<qint64>(0, IdleBound.count() - idle.elapsed())) : -1;
        pollfd events[] = {{signalled, POLLIN, 0}, {unused, POLLIN, 0}, {changes, POLLIN, 0}};
        if (::poll(events, 3, timeout) < 0 && errno != EINTR)
            say(QStringLiteral("Espera interrompida: %1").arg(QString::fromLocal8Bit(strerror(errno))));
        if (events[0].revents & POLLIN) {
            signalfd_siginfo signal{};
            (void)!::read(signalled, &signal, sizeof signal);
            const int number = int(signal.ssi_signo);
            if (number == SIGTERM || number == SIGINT || number == SIGHUP) {
                m_folder.removeAddress();
                endServer();
                say(QStringLiteral("Servidor encerrado a pedido (sinal %1).").arg(number));
                return 0;
            }
            int status = 0;
            if (::waitpid(m_server, &status, WNOHANG) == m_server) {
                m_folder.removeAddress();
                m_folder.removeServerPid();
                const QString ended = QStringLiteral("O servidor terminou %1; o próximo programa inicia outro.").arg(describeEnd(status));
                // A program whose attachment it refused as it ended learns why, when it said why.
                const QString words = wordsSince(m_folder, m_serverSaid, root());
                if (words.trimmed().isEmpty())
                    say(ended);
                else
                    giveUp(m_folder, ended, LocalServerRefusal::serverReason(words, m_folder.serverWordsFile()));
                return 1;
            }
        }
        if (events[1].revents & POLLIN) {
            std::uint64_t count = 0;
            (void)!::read(unused, &count, sizeof count);
            waitingForUnused = false;
            idle.restart();
        }
        if (events[2].revents & POLLIN) {
            alignas(inotify_event) char buffer[4096];
            const ssize_t length = ::read(changes, buffer, sizeof buffer);
            bool programEnded = false;
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                programEnded = programEnded || (event->mask & IN_CLOSE);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
            // A lock folder removed (a test's, a temporary one) has no program left to serve.
            struct stat info {};
            if (::fstat(users.descriptor(), &info) == 0 && info.st_nlink == 0) {
                endServer();
                say(QStringLiteral("Servidor encerrado: a pasta %1 foi apagada.").arg(m_folder.path()));
                return 0;
            }
            if (programEnded)
                waitForUnused();
        }
        if (idle.isValid() && idle.elapsed() >= IdleBound.count()) {
            // No program comes in while the start lock is ours, and none uses the server when
            // the users' lock can be had alone.
            if (start.lock(WholeFileLock::Mode::Exclusive, StartLockBound) && users.tryLock(WholeFileLock::Mode::Exclusive)) {
                m_folder.removeAddress();
                endServer();
                say(QStringLiteral("Servidor encerrado: nenhum programa o usa."));
                return 0;   // the locks go with the process
            }
            start.unlock();
            idle.invalidate();
            waitForUnused();
        }
    }
}

} // namespace orv::localserver
