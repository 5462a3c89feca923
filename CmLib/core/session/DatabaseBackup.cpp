/*
 * Runs a database backup through the engine's service on a worker thread while the calling thread
 * spins an event loop. The constructor splits the name into server and path, Run picks a free file
 * name and starts the worker, and each output line is queued back to the calling thread. A failure
 * in the worker is carried over and raised again there, after the lines have been delivered.
 */
#include "CmLib/core/session/DatabaseBackup.h"

#include "CmLib/core/session/AdministratorLogin.h"
#include "platform/firebird/IBBackupService.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QThread>

#include <exception>
#include <memory>

namespace orv {

namespace {

// Names this process gave to backups (a server's files are not always visible here).
QSet<QString> &namesGiven()
{
    static QSet<QString> names;
    return names;
}

QMutex namesMutex;

} // namespace

DatabaseBackup::DatabaseBackup(const QString &databaseName)
{
    const qsizetype colon = databaseName.indexOf(QLatin1Char(':'));
    m_server = colon < 0 ? QString() : databaseName.left(colon);
    m_path = colon < 0 ? databaseName : databaseName.mid(colon + 1);
}

QString DatabaseBackup::BackupFileName(const QString &databasePath, const QDateTime &moment)
{
    const QString base = databasePath + QLatin1Char('-') + moment.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
    // Held from the search to the insert, so two threads cannot settle on the same name.
    const QMutexLocker lock(&namesMutex);
    QString name = base + QStringLiteral(".gbk");
    // A second backup of a.fdb within the same second finds the plain name taken and gets
    // "-2.gbk", a third "-3.gbk".
    for (int n = 2; QFileInfo::exists(name) || namesGiven().contains(name); ++n)
        name = base + QStringLiteral("-%1.gbk").arg(n);
    namesGiven().insert(name);
    return name;
}

QString DatabaseBackup::Run(const std::function<void(const QString &)> &onLine)
{
    const QString file = BackupFileName(m_path, QDateTime::currentDateTime());
    const AdministratorLogin admin = AdministratorLogin::FromConfig();
    QObject receiver;   // lives on the calling thread: the lines are handed to it
    std::exception_ptr failure;

    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            IBBackupService service;
            service.setVerbose(true);
            service.setProtocol(m_server.isEmpty() ? IBBackupService::Protocol::Local : IBBackupService::Protocol::TCP);
            service.setServerName(m_server);
            service.setDatabaseName(m_path);
            service.setBackupFile(file);
            service.setParams(admin.connectParams());
            service.attach();
            service.serviceStart();
            while (!service.eof()) {
                const QString line = service.nextLine();
                // Reading can itself reach the end, and what that last read answers is not passed
                // on. The line is captured by value because the call runs later, on the other
                // thread.
                if (!service.eof())
                    QMetaObject::invokeMethod(&receiver, [&onLine, line] { onLine(line); }, Qt::QueuedConnection);
            }
            service.detach();
        } catch (...) {
            // An exception leaving the thread's function would terminate the program.
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued, so a worker that finishes before exec starts still ends the loop: a direct quit at
    // that moment would be lost.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    // Delivers whatever lines are still queued while onLine and the receiver exist, also when the
    // backup failed.
    QCoreApplication::sendPostedEvents(&receiver);
    if (failure)
        std::rethrow_exception(failure);
    return file;
}

} // namespace orv
