/*
 * Passes traced database events to one listener, which may be replaced from another thread while
 * events arrive. trace first tests an atomic flag, then the database's own flags, builds the text,
 * and takes the mutex just for the call.
 */
#include "platform/firebird/IBSQLMonitor.h"

#include "platform/firebird/IBDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>

#include <atomic>

namespace orv {

namespace {

QMutex listenerMutex;
IBSQLMonitor::Listener listener;
// Mirrors whether listener is set, so that trace can return without the mutex and without building
// text when nobody listens.
std::atomic_bool listening{false};

QString flagName(TraceFlag flag)
{
    switch (flag) {
    case TraceFlag::QPrepare: return QStringLiteral("Prepare");
    case TraceFlag::QExecute: return QStringLiteral("Execute");
    case TraceFlag::QFetch: return QStringLiteral("Fetch");
    case TraceFlag::Error: return QStringLiteral("Error");
    case TraceFlag::Stmt: return QStringLiteral("Statement");
    case TraceFlag::Connect: return QStringLiteral("Connect");
    case TraceFlag::Transact: return QStringLiteral("Transaction");
    case TraceFlag::Blob: return QStringLiteral("Blob");
    case TraceFlag::Service: return QStringLiteral("Service");
    case TraceFlag::Misc: return QStringLiteral("Misc");
    }
    return {};
}

} // namespace

void IBSQLMonitor::setListener(Listener newListener)
{
    QMutexLocker lock(&listenerMutex);
    listener = std::move(newListener);
    listening = bool(listener);
}

bool IBSQLMonitor::hasListener()
{
    return listening;
}

void IBSQLMonitor::trace(const IBDatabase *database, TraceFlag flag, const QString &text,
                         const QObject *source)
{
    if (!listening)
        return;
    // With no database there are no flags to ask, so the event goes through whatever its category.
    if (database && !database->traceFlags().testFlag(flag))
        return;
    // The same shape as the events the monitor window was designed for: an application
    // line (which the window drops) and the event itself.
    static const QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    QString line = QStringLiteral("[Application: ") + program + QStringLiteral("]\n");
    if (source && !source->objectName().isEmpty())
        line += source->objectName() + QStringLiteral(": ");
    line += QLatin1Char('[') + flagName(flag) + QStringLiteral("] ") + text + QLatin1Char('\n');
    QMutexLocker lock(&listenerMutex);
    // Tested again because the listener may have been removed since the first check. It runs with
    // the mutex held, and the mutex is not recursive: a listener must not call setListener or
    // cause another delivered event on this thread.
    if (listener)
        listener(flag, line, QDateTime::currentDateTime());
}

} // namespace orv
