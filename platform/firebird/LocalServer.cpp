#include "platform/firebird/LocalServer.h"

#include "platform/firebird/CreateDatabaseClauses.h"
#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/LocalServerRefusal.h"
#include "platform/firebird/LoopbackPort.h"
#include "platform/firebird/ProcessState.h"
#include "platform/firebird/WholeFileLock.h"
#include "platform/rtl/SystemError.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QThread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

extern char **environ;

namespace orv {

namespace {

using namespace std::chrono_literals;

// A start takes well under a second at rest; a machine busy with a build may take many.
constexpr std::chrono::milliseconds StartBound = 60s;
// Another program holds the start lock only while it looks for or starts the server.
constexpr std::chrono::milliseconds StartLockBound = StartBound + 10s;
// A server that ended as it refused an attachment leaves its keeper's reason within a moment.
constexpr std::chrono::milliseconds ReasonBound = 3s;
// How many keepers may end without an answer before a start is given up.
constexpr int KeeperTries = 3;
// The keeper looks whether anybody uses the server by holding the users' lock for a moment.
constexpr std::chrono::milliseconds UsersLockBound = 5s;
// A keeper whose server ended hears it at once and ends too; a loaded machine may be slow.
constexpr std::chrono::milliseconds KeeperEndBound = 10s;
// How often one attachment looks for the server again: once after a server that ended, once
// more should that one end too; the same server is tried once more when it did not answer.
constexpr int AttachTries = 3;
// A process in the way is looked at after this wait: one that is stopped (a debugger, a
// suspended session) lets go of nothing until it is continued.
constexpr std::chrono::milliseconds StoppedLook = 1s;

QMutex mutex;
LocalServerFolder::Address current;
// Shared for the life of the process: the keeper does not end the server under it.
std::unique_ptr<WholeFileLock> userLock;
std::function<void(bool starting)> startNotice;

// How many start notices this thread is inside of: an attachment that comes while a notice
// shows (from the event loop it runs) waits without being told again.
thread_local int noticesShown = 0;

// Tells the program once that a start is being waited for, and that it is over on every way
// out. The notice may show a window and run the event loop, where another attachment of this
// thread may come: it is told with no lock held, before the wait (toldOfWaits).
class StartWait
{
public:
    // Raised by begin() where the program is to be told first.
    struct TellFirst {
    };

    StartWait() = default;
    StartWait(const StartWait &) = delete;
    StartWait &operator=(const StartWait &) = delete;
    ~StartWait()
    {
        if (m_notice) {
            --noticesShown;
            m_notice(false);
        }
    }
    // Under the mutex, before a wait for a start.
    void begin()
    {
        if (m_told)
            return;
        m_told = true;
        if (startNotice && noticesShown == 0) {
            m_pending = startNotice;
            throw TellFirst{};
        }
    }
    // With no lock held.
    void tell()
    {
        m_notice = std::move(m_pending);
        ++noticesShown;
        m_notice(true);
    }

private:
    bool m_told = false;
    std::function<void(bool starting)> m_pending;
    std::function<void(bool starting)> m_notice;
};

[[noreturn]] void refuse(const QString &why)
{
    IBError::raise(QStringLiteral("Não foi possível iniciar o servidor local do banco de dados. %1").arg(why));
}

// The lock folder's files, checked: refused in the user's words when they cannot be had or
// another user could change them.
void prepareOrRefuse(LocalServerFolder &folder)
{
    QString why;
    if (!folder.prepare(&why))
        refuse(why);
}

QString keeperProgram()
{
    return firebirdRootFolder() + QStringLiteral("/orv-local-server");
}

// Looked at without taking anything: a keeper that starts in that moment finds its lock free.
bool keeperRunning(const LocalServerFolder &folder)
{
    WholeFileLock keeper(folder.descriptor(), LocalServerFolder::KeeperLock);
    return keeper.claimedElsewhere();
}

// Whether the address is the one of the folder's running server: its keeper runs, tells this
// address, and the port's listener is its server's own socket. A server that ended leaves its
// port to whoever takes it first, and nothing is sent there.
bool serves(const LocalServerFolder &folder, const LocalServerFolder::Address &address)
{
    if (!keeperRunning(folder) || folder.readAddress() != address)
        return false;
    const pid_t server = folder.readServerPid();
    return server > 0 && loopbackListenerOf(address.port, server);
}

// Waits, at most the bound, for the running keeper to end; true when it did.
bool waitForKeeperEnd(const LocalServerFolder &folder, std::chrono::milliseconds bound)
{
    WholeFileLock keeper(folder.descriptor(), LocalServerFolder::KeeperLock);
    return keeper.lock(WholeFileLock::Mode::Shared, bound);
}

QString stoppedProgram(const ProcessState &process)
{
    return LocalServerRefusal::text(LocalServerRefusal::ProgramStopped, {process.program, QString::number(process.pid)});
}

// The folder's server when its process is still there (it may have ended, a zombie its keeper
// has not heard of yet).
std::optional<ProcessState> serverProcess(const LocalServerFolder &folder)
{
    auto server = ProcessState::of(folder.readServerPid());
    if (server && server->program != QLatin1String("firebird"))
        return std::nullopt;   // a pid the system gave to another program since
    return server;
}

// Why the folder's server cannot answer when a process of it is stopped: the server itself,
// or its keeper (the server's parent).
std::optional<QString> stoppedInFolder(const LocalServerFolder &folder)
{
    const auto server = serverProcess(folder);
    if (!server)
        return std::nullopt;
    if (server->stopped())
        return LocalServerRefusal::text(LocalServerRefusal::ServerStopped, {QString::number(server->pid)});
    const auto keeper = ProcessState::of(server->parent);
    if (keeper && keeper->stopped() && keeper->program == QLatin1String("orv-local-server"))
        return stoppedProgram(*keeper);
    return std::nullopt;
}

// Why the folder's server at the address cannot answer when something is known to stop it: a
// process of it stopped, or another user's connections, which use up what it has to take more
// (it may close its port then).
std::optional<QString> blockedInFolder(const LocalServerFolder &folder, const LocalServerFolder::Address &address)
{
    if (auto stopped = stoppedInFolder(folder))
        return stopped;
    const QMap<uid_t, int> clients = loopbackClientsByUser(address.port);
    uid_t most = ::getuid();
    for (auto client = clients.cbegin(); client != clients.cend(); ++client)
        if (client.key() != ::getuid() && (most == ::getuid() || client.value() > clients.value(most)))
            most = client.key();
    if (most != ::getuid())
        return LocalServerRefusal::floodedBy(most, clients.value(most));
    return std::nullopt;
}

// The process whose lock stands in the way of the one wanted.
std::optional<ProcessState> holderOf(const WholeFileLock &lock, WholeFileLock::Mode wanted)
{
    for (const WholeFileLock::Holder &holder : lock.holders())
        if (holder.pid != ::getpid() && (holder.exclusive || wanted == WholeFileLock::Mode::Exclusive))
            if (auto process = ProcessState::of(holder.pid))
                return process;
    return std::nullopt;
}

// Takes a lock of the folder, waiting at most the bound for whoever holds it (the notice told
// when `wait` is given). Refused in the user's words: a holder that is stopped, once it had a
// moment to let go; one that keeps it past the bound; a file system that takes no locks.
void lockOrRefuse(WholeFileLock &lock, WholeFileLock::Mode mode, std::chrono::milliseconds bound,
                  const LocalServerFolder &folder, StartWait *wait = nullptr)
{
    if (lock.tryLock(mode))
        return;
    if (lock.isHeldByAnother()) {
        if (wait)
            wait->begin();
        const QDeadlineTimer deadline(bound);
        if (lock.lock(mode, std::min(StoppedLook, bound)))
            return;
        const auto holder = holderOf(lock, mode);
        if (holder && holder->stopped())
            refuse(stoppedProgram(*holder));
        if (lock.lock(mode, std::chrono::milliseconds(deadline.remainingTime())))
            return;
    }
    if (!lock.isHeldByAnother())
        refuse(LocalServerRefusal::text(LocalServerRefusal::NoFileLocks, {folder.path()}));
    const QString seconds = QString::number(bound.count() / 1000);
    const auto holder = holderOf(lock, mode);
    refuse(holder ? LocalServerRefusal::text(LocalServerRefusal::LockHeld, {holder->program, QString::number(holder->pid), seconds})
                  : LocalServerRefusal::text(LocalServerRefusal::LockHeldByAnother, {seconds}));
}

// Starts a keeper and waits for its first process, which ends once the keeper holds its lock
// and runs on by itself (a process of its own session, a child of nobody here).
void startKeeper(const LocalServerFolder &folder)
{
    const QByteArray program = QFile::encodeName(keeperProgram());
    if (!QFileInfo(keeperProgram()).isExecutable())
        refuse(LocalServerRefusal::text(LocalServerRefusal::KeeperMissing, {keeperProgram()}));
    // Opened here, so that a folder that takes no file is told as such, not as the keeper's failure.
    const int log = folder.openFile("server.log", O_WRONLY | O_CREAT | O_APPEND);
    if (log < 0)
        refuse(LocalServerRefusal::unwritableFolder(folder.path(), errno));
    const QByteArray path = QFile::encodeName(folder.lockFolder());
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, log, 1);
    posix_spawn_file_actions_adddup2(&files, log, 2);
    char *argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(path.constData()), nullptr};
    // The keeper serves every program of the folder: nothing preloaded into this one goes with it.
    std::vector<char *> environment;
    for (char **variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "LD_PRELOAD=", 11) != 0)
            environment.push_back(*variable);
    environment.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.constData(), &files, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&files);
    ::close(log);
    if (failed != 0)
        refuse(LocalServerRefusal::text(LocalServerRefusal::KeeperNotStarted, {keeperProgram(), fileErrorMessage(failed)}));
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// The running server's address, the server started when none runs. After an attachment to
// `failed` failed, a server that lost the link is taken for one that ends, or ended before
// its keeper heard: its keeper is waited for (it ends with its server) and a new one started.
LocalServerFolder::Address find(const LocalServerFolder &folder, StartWait &wait,
                                const LocalServerFolder::Address *failed = nullptr, bool lost = false)
{
    WholeFileLock start(folder.descriptor(), LocalServerFolder::StartLock);
    if (!start.isOpen())
        refuse(LocalServerRefusal::unwritableFolder(folder.path(), start.openError()));
    lockOrRefuse(start, WholeFileLock::Mode::Exclusive, StartLockBound, folder, &wait);   // another program is starting it
    if (!userLock) {
        auto users = std::make_unique<WholeFileLock>(folder.descriptor(), LocalServerFolder::UsersLock);
        if (!users->isOpen())
            refuse(LocalServerRefusal::unwritableFolder(folder.path(), users->openError()));
        // The keeper holds it alone only for a moment, or while it holds the start lock, which
        // is ours now.
        lockOrRefuse(*users, WholeFileLock::Mode::Shared, UsersLockBound, folder);
        userLock = std::move(users);
    }
    int keepers = 0;
    bool waited = false;
    const QDeadlineTimer looked(StoppedLook);
    for (const QDeadlineTimer deadline(StartBound);; QThread::msleep(20)) {
        const bool running = keeperRunning(folder);
        if (running) {
            const auto address = folder.readAddress();
            // A stopped server (or keeper) ends nothing: it is tried again as it is.
            if (address && failed && lost && *address == *failed && !waited) {
                waited = true;
                if (!stoppedInFolder(folder))
                    waitForKeeperEnd(folder, KeeperEndBound);
                continue;
            }
            if (address && serves(folder, *address))
                return *address;
            if (address && looked.hasExpired())
                if (const auto blocked = blockedInFolder(folder, *address))
                    refuse(*blocked);
        } else if (const auto why = keepers > 0 ? folder.readRefusal() : std::nullopt) {
            refuse(*why);   // the keeper's reason holds for every other try
        } else if (keepers < KeeperTries) {
            ++keepers;
            wait.begin();
            folder.removeRefusal();
            startKeeper(folder);
            continue;
        } else {
            break;
        }
        if (deadline.hasExpired())
            refuse(LocalServerRefusal::text(LocalServerRefusal::NoAnswerAtStart, {QString::number(StartBound.count() / 1000)}));
    }
    // A keeper that could not even leave its reason: a full disk, or its log tells.
    const QString cause = LocalServerRefusal::unwritableFolder(folder.path(), 0);
    refuse(cause.isEmpty() ? LocalServerRefusal::text(LocalServerRefusal::KeeperReasonFile, {folder.logFile()}) : cause);
}

// Runs `look` under the mutex; where it is to wait for a start, the program is told first, with
// the mutex let go, and `look` runs again.
template<typename Look>
auto toldOfWaits(const Look &look)
{
    StartWait wait;
    for (;;) {
        try {
            const QMutexLocker locker(&mutex);
            return look(wait);
        } catch (const StartWait::TellFirst &) {
            wait.tell();
        }
    }
}

// After an attachment to `failed` failed: the address to try next, `failed` itself when the lock
// folder's server is still the one that failed it.
LocalServerFolder::Address lookAgain(const LocalServerFolder::Address &failed, bool lost)
{
    return toldOfWaits([&](StartWait &wait) {
        if (current == failed) {
            LocalServerFolder folder(firebirdLockFolder());
            prepareOrRefuse(folder);
            current = find(folder, wait, &failed, lost);
        }
        return current;
    });
}

} // namespace

LocalServer::Address LocalServer::address()
{
    ensureFirebirdEnvironment();
    return toldOfWaits([](StartWait &wait) {
        LocalServerFolder folder(firebirdLockFolder());
        prepareOrRefuse(folder);
        // The address known is looked at again before each attachment: its server may have ended.
        if (current.port == 0 || !serves(folder, current))
            current = find(folder, wait);
        return current;
    });
}

QString LocalServer::whyNoAnswer()
{
    LocalServerFolder folder(firebirdLockFolder());
    QString why;
    if (!folder.prepare(&why))
        return why;
    const auto address = folder.readAddress();
    if (const auto blocked = address ? blockedInFolder(folder, *address) : stoppedInFolder(folder))
        return *blocked;
    // A server that ended as it refused the attachment leaves its reason once its keeper has
    // ended with it.
    const auto server = serverProcess(folder);
    if (!server || server->ended())
        if (!keeperRunning(folder) || waitForKeeperEnd(folder, ReasonBound))
            if (const auto refusal = folder.readRefusal())
                return *refusal;
    // One that runs on answers nobody; ending its keeper would cut off the other programs that
    // use it.
    int others = 0;
    if (userLock)
        for (const WholeFileLock::Holder &holder : userLock->holders())
            others += holder.pid != ::getpid() ? 1 : 0;
    return others > 0 ? LocalServerRefusal::text(LocalServerRefusal::NoAnswerInUse, {QString::number(others)})
                      : LocalServerRefusal::text(LocalServerRefusal::NoAnswer);
}

void LocalServer::setStartNotice(std::function<void(bool starting)> notice)
{
    const QMutexLocker locker(&mutex);
    startNotice = std::move(notice);
}

void LocalServer::reach(const std::function<void(const Address &server)> &attach)
{
    Address server = address();
    bool again = false;   // the same server tried once more
    for (int tries = 1;; ++tries) {
        try {
            attach(server);
            return;
        } catch (const IBError &error) {
            if (tries >= AttachTries)
                throw;
            // The server known may have ended, and its port be another program's now; the same
            // server that did not answer may have been stopped for a while, or busy.
            const Address next = lookAgain(server, error.isConnectionLost());
            if (next == server && (again || !error.isNoAnswer()))
                throw;
            again = again || next == server;
            server = next;
        }
    }
}

bool LocalServer::linesAnsweredByItsServer(const Address &server)
{
    LocalServerFolder folder(firebirdLockFolder());
    QString why;
    if (!folder.prepare(&why) || folder.readAddress() != server)
        return false;
    const pid_t process = folder.readServerPid();
    return process > 0 && loopbackPeersOf(server.port, process);
}

QString LocalServer::remoteName(const Address &address, const QString &path)
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(address.port).arg(QFileInfo(path).absoluteFilePath());
}

QString LocalServer::createClause(const Address &address, const QString &clauses)
{
    // The string after USER or PASSWORD is the server's; the rest stays as written.
    const QString user = QStringLiteral("'") + QLatin1String(LocalServerFolder::administrator()) + u'\'';
    const QString password = u'\'' + QString::fromLatin1(address.password) + u'\'';
    QString result;
    qsizetype written = 0;
    QString replaceNext;
    bool userGiven = false;
    bool passwordGiven = false;
    const CreateDatabaseClauses read(clauses);
    for (const QStringView word : read.words()) {
        const qsizetype start = word.data() - clauses.data();
        result += QStringView(clauses).mid(written, start - written);
        result += replaceNext.isEmpty() ? word.toString() : replaceNext;
        written = start + word.size();
        replaceNext.clear();
        if (word.compare(QLatin1String("USER"), Qt::CaseInsensitive) == 0) {
            replaceNext = user;
            userGiven = true;
        } else if (word.compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0) {
            replaceNext = password;
            passwordGiven = true;
        }
    }
    result += QStringView(clauses).mid(written);
    if (!userGiven)
        result += QStringLiteral(" USER ") + user;
    if (!passwordGiven)
        result += QStringLiteral(" PASSWORD ") + password;
    return result;
}

bool LocalServer::isLocalDatabase(const QString &databaseName)
{
    if (databaseName.contains(QLatin1String("://")) || databaseName.startsWith(QLatin1String("\\\\")))
        return false;
    // "host:path" and "host/port:path": before the first colon a host, and maybe a port or
    // service after one folder separator; a path's folders hold more, or begin with one.
    const qsizetype colon = databaseName.indexOf(u':');
    if (colon < 0)
        return true;
    const QStringView prefix = QStringView(databaseName).left(colon);
    return prefix.isEmpty() || prefix.startsWith(u'/') || prefix.startsWith(u'.') || prefix.count(u'/') > 1;
}

} // namespace orv
