/*
 * Runs services as ordinary processes whose definitions and state live in a ServiceStore.
 * ServiceControlManager::open checks the machine and the folder, then openService or createService
 * hands out a ServiceHandle with its own copy of the store. A handle keeps only the name and loads
 * the record again for each operation, so it sees what other handles have saved. Failures set the
 * thread's last system error before returning an empty or false result.
 */
#include "platform/servicemanager/ServiceControlManager.h"

#include "platform/process/CommandLine.h"
#include "platform/process/PlatformFileName.h"
#include "platform/rtl/SystemError.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>

namespace orv {

namespace {

template <typename T>
std::optional<T> fail(quint32 code)
{
    setLastSystemError(code);
    return std::nullopt;
}

bool failed(quint32 code)
{
    setLastSystemError(code);
    return false;
}

// Leading backslashes are dropped first, so "\\." and "." name the same machine. The parameter is
// a copy, which leaves the caller's text alone.
bool isLocalMachine(QString machine)
{
    while (machine.startsWith(u'\\'))
        machine.remove(0, 1);
    return machine.isEmpty() || machine == u"." || machine.compare(u"localhost", Qt::CaseInsensitive) == 0
        || machine.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// A stored process proves nothing by itself, since it may have ended after the record was saved;
// it has to be alive as well.
bool runs(const ServiceRecord &record)
{
    return record.process && record.process->isAlive();
}

} // namespace

ServiceHandle::ServiceHandle(ServiceStore store, QString name)
    : m_store(std::move(store))
    , m_name(std::move(name))
{
}

// Sets the error itself, so callers just return when it comes back empty.
std::optional<ServiceRecord> ServiceHandle::record()
{
    // Removed by someone else since it was opened.
    auto r = m_store.load(m_name);
    if (!r)
        setLastSystemError(ErrorServiceDoesNotExist);
    return r;
}

bool ServiceHandle::start()
{
    auto r = record();
    if (!r)
        return false;
    // A service that was asked to stop but has not ended yet still counts as running, so it cannot
    // be started again until its process is gone.
    if (runs(*r))
        return failed(ErrorServiceAlreadyRunning);
    // The first part of the command line is the program and the rest its arguments; an empty line
    // has no program and is reported as a missing file.
    QStringList args = splitCommandLine(r->commandLine);
    if (args.isEmpty())
        return failed(ErrorFileNotFound);
    const QFileInfo program(platformFileName(args.takeFirst()));
    if (!program.isFile())
        return failed(ErrorFileNotFound);
    if (!program.isExecutable())
        return failed(ErrorAccessDenied);
    const auto process = startDetachedProcess(program.absoluteFilePath(), args, program.absolutePath());
    if (!process)
        return failed(ErrorAccessDenied);
    r->process = process;
    // Clears the mark left by an earlier stop; otherwise queryState would report the new process
    // as stop pending.
    r->stopRequested = false;
    if (!m_store.save(*r))
        return failed(ErrorAccessDenied);
    return true;
}

bool ServiceHandle::stop()
{
    auto r = record();
    if (!r)
        return false;
    // The order matters: runs() proves that a process is stored before it is used. A process that
    // cannot be signalled is reported as not active.
    if (!runs(*r) || !r->process->requestTermination())
        return failed(ErrorServiceNotActive);
    // Saved because queryState, perhaps through another handle, can tell a stopping service from a
    // running one only by this mark.
    r->stopRequested = true;
    if (!m_store.save(*r))
        return failed(ErrorAccessDenied);
    return true;
}

std::optional<ServiceState> ServiceHandle::queryState()
{
    const auto r = record();
    if (!r)
        return std::nullopt;
    // Tested before the mark, so a service whose process has ended reads as stopped even though
    // stopRequested is still set.
    if (!runs(*r))
        return ServiceState::Stopped;
    return r->stopRequested ? ServiceState::StopPending : ServiceState::Running;
}

bool ServiceHandle::remove()
{
    const auto r = record();
    if (!r)
        return false;
    if (runs(*r))
        return failed(ErrorServiceAlreadyRunning);
    if (!m_store.remove(m_name))
        return failed(ErrorAccessDenied);
    return true;
}

ServiceControlManager::ServiceControlManager(ServiceStore store)
    : m_store(std::move(store))
{
}

std::optional<ServiceControlManager> ServiceControlManager::open(const QString &machine, const QString &folder)
{
    // Refused before a store is made, so a remote name does not touch the local state folder.
    if (!isLocalMachine(machine))
        return fail<ServiceControlManager>(RpcServerUnavailable);
    ServiceStore store(folder);
    if (!store.ensureFolder())
        return fail<ServiceControlManager>(ErrorAccessDenied);
    return ServiceControlManager(std::move(store));
}

std::optional<ServiceHandle> ServiceControlManager::openService(const QString &name) const
{
    if (!ServiceStore::isValidName(name))
        return fail<ServiceHandle>(ErrorInvalidName);
    const auto r = m_store.load(name);
    if (!r)
        return fail<ServiceHandle>(ErrorServiceDoesNotExist);
    // The handle takes the name from the loaded record, not the text the caller passed.
    return ServiceHandle(m_store, r->name);
}

std::optional<ServiceHandle> ServiceControlManager::createService(const QString &name, const QString &commandLine) const
{
    if (!ServiceStore::isValidName(name))
        return fail<ServiceHandle>(ErrorInvalidName);
    if (m_store.load(name))
        return fail<ServiceHandle>(ErrorServiceExists);
    // A new service has no process and no stop request, so it reads as stopped until start() is
    // called.
    if (!m_store.save(ServiceRecord{name, commandLine, std::nullopt, false}))
        return fail<ServiceHandle>(ErrorAccessDenied);
    return ServiceHandle(m_store, name);
}

} // namespace orv
