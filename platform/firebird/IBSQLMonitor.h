#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QFlags>
#include <QtCore/QString>

#include <functional>

class QObject;

namespace orv {

class IBDatabase;

// Categories of traced database work, in the order the SQL monitor lists them.
enum class TraceFlag {
    QPrepare = 0x001,
    QExecute = 0x002,
    QFetch = 0x004,
    Error = 0x008,
    Stmt = 0x010,
    Connect = 0x020,
    Transact = 0x040,
    Blob = 0x080,
    Service = 0x100,
    Misc = 0x200,
};
Q_DECLARE_FLAGS(TraceFlags, TraceFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TraceFlags)

// The monitoring hook: one listener at a time (the SQL monitor window) receives the
// category, text and time of every traced event of a database whose trace flags include its
// category, and of every error outside a database; the listener keeps the categories it
// watches. Events of worker-thread connections are delivered on their thread; the listener
// hands them to the main thread.
class IBSQLMonitor
{
public:
    using Listener = std::function<void(TraceFlag flag, const QString &text, const QDateTime &time)>;

    static void setListener(Listener listener);
    static bool hasListener();

    // database: the connection the event belongs to (none: errors outside one, left to the
    // listener's categories); source: the component's name.
    static void trace(const IBDatabase *database, TraceFlag flag, const QString &text,
                      const QObject *source = nullptr);
};

} // namespace orv
