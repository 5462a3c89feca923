#pragma once

#include "platform/firebird/IBSQLMonitor.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>

#include <atomic>
#include <functional>

// The database components' SQL monitor: while enabled it is the data layer's one trace
// listener and hands every event of the categories in its trace flags to OnSQL, on the main
// thread (events of worker-thread connections arrive later, in their order), with the event's
// text and time.
class TCmSQLMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    using SQLEvent = std::function<void(const QString &eventText, const QDateTime &eventTime)>;

    explicit TCmSQLMonitor(QObject *owner = nullptr);
    ~TCmSQLMonitor() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    orv::TraceFlags TraceFlags() const { return orv::TraceFlags(m_traceFlags.load()); }
    void SetTraceFlags(orv::TraceFlags flags) { m_traceFlags = flags.toInt(); }

    SQLEvent OnSQL;

private:
    void deliver(const QString &text, const QDateTime &time);

    bool m_enabled = false;
    std::atomic_int m_traceFlags{0};
};
