#include "platform/firebird/ClientCallWatch.h"

#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/LocalServer.h"
#include "platform/firebird/LocalServerFolder.h"
#include "platform/firebird/LoopbackPort.h"
#include "platform/firebird/ProcessState.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

// What the main thread is doing, guarded by the mutex; the watch's thread sleeps on the
// condition until a call begins, then until the call lasted the moment, then until it ends.
struct Watch
{
    std::mutex mutex;
    std::condition_variable changed;
    ClientCallWatch::Notice notice;
    std::chrono::milliseconds after{1500};
    bool threadRuns = false;
    bool idle = false;     // the thread waits for a call to begin
    bool told = false;     // the thread told a wait and waits for its end
    bool calling = false;
    unsigned long long serial = 0;
    Clock::time_point began;
    ClientCallWatch::What what = ClientCallWatch::What::Statement;
    const IBDatabase *database = nullptr;
    int localPort = 0;
};

// Never destroyed: the thread may still wait on it as the process ends.
Watch &watch()
{
    static Watch *instance = new Watch;
    return *instance;
}

bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

const char16_t *purpose(ClientCallWatch::What what)
{
    switch (what) {
    case ClientCallWatch::What::Attach: return u"conectar-se ao banco de dados";
    case ClientCallWatch::What::Statement: return u"ler ou gravar dados";
    case ClientCallWatch::What::Transaction: return u"iniciar ou concluir uma operação";
    }
    return u"";
}

// The local server's process as its lock folder tells it, while it is the one that listens on
// the port the call went to.
pid_t serverProcess(int port)
{
    if (port <= 0)
        return 0;
    LocalServerFolder folder(firebirdLockFolder());
    QString why;
    const pid_t pid = folder.prepare(&why) ? folder.readServerPid() : 0;
    return pid > 0 && loopbackListenerOf(port, pid) ? pid : 0;
}

void watchCalls()
{
    Watch &w = watch();
    std::unique_lock lock(w.mutex);
    for (;;) {
        w.idle = !w.calling;
        w.changed.wait(lock, [&] { return w.calling; });
        w.idle = false;
        const unsigned long long serial = w.serial;
        const bool over = w.changed.wait_until(lock, w.began + w.after,
                                               [&] { return !w.calling || w.serial != serial; });
        if (over)
            continue;
        const ClientCallWatch::What what = w.what;
        const int port = w.database && LocalServer::isLocalDatabase(w.database->databaseName()) ? w.localPort : 0;
        const ClientCallWatch::Notice notice = w.notice;
        w.told = true;
        lock.unlock();
        notice(ClientCallWatch::text(what, port));
        lock.lock();
        w.changed.wait(lock, [&] { return !w.calling || w.serial != serial; });
        w.told = false;
        lock.unlock();
        notice(QString());
        lock.lock();
    }
}

} // namespace

void ClientCallWatch::setNotice(Notice notice, std::chrono::milliseconds after)
{
    Watch &w = watch();
    const std::lock_guard lock(w.mutex);
    w.notice = std::move(notice);
    w.after = after;
    if (w.notice && !w.threadRuns) {
        w.threadRuns = true;
        std::thread(watchCalls).detach();
    }
}

ClientCallWatch::Call::Call(What what, const IBDatabase *database)
{
    if (!onMainThread())
        return;
    Watch &w = watch();
    std::unique_lock lock(w.mutex);
    if (!w.notice || w.calling)
        return;
    m_watched = true;
    w.calling = true;
    ++w.serial;
    w.began = Clock::now();
    w.what = what;
    w.database = database;
    // Woken only when it waits for a call: one that already waits on an earlier call's moment
    // finds this one when it wakes.
    const bool wake = w.idle;
    lock.unlock();
    if (wake)
        w.changed.notify_one();
}

ClientCallWatch::Call::~Call()
{
    if (!m_watched)
        return;
    Watch &w = watch();
    std::unique_lock lock(w.mutex);
    w.calling = false;
    w.database = nullptr;
    const bool wake = w.told;
    lock.unlock();
    if (wake)
        w.changed.notify_one();
}

void ClientCallWatch::reaching(int port)
{
    Watch &w = watch();
    const std::lock_guard lock(w.mutex);
    w.localPort = port;
}

QString ClientCallWatch::text(What what, int localServerPort)
{
    const QString waiting = QStringLiteral("Aguardando o servidor do banco de dados…");
    const QString forWhat = QString::fromUtf16(purpose(what));
    if (const pid_t server = serverProcess(localServerPort); server > 0 && ProcessState::of(server).value_or(ProcessState{}).stopped())
        return waiting
               + QStringLiteral("\n\nO servidor do banco de dados deste computador (processo %1) está parado: alguém o "
                                "suspendeu (um depurador, por exemplo). O programa espera por ele para %2 e continua "
                                "assim que ele voltar a rodar.")
                     .arg(server)
                     .arg(forWhat);
    return waiting
           + QStringLiteral("\n\nO programa espera a resposta do servidor para %1 e continua assim que ela chegar.").arg(forWhat);
}

} // namespace orv
