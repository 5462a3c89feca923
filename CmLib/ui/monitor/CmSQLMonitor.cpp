#include "CmLib/ui/monitor/CmSQLMonitor.h"

#include <QtCore/QMetaObject>

TCmSQLMonitor::TCmSQLMonitor(QObject *owner) : QObject(owner)
{
}

TCmSQLMonitor::~TCmSQLMonitor()
{
    SetEnabled(false);
}

void TCmSQLMonitor::SetEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (!on) {
        // Once the hook lets go of the listener no event can reach this object any more;
        // the ones already posted go with it.
        orv::IBSQLMonitor::setListener({});
        return;
    }
    orv::IBSQLMonitor::setListener([this](orv::TraceFlag flag, const QString &text, const QDateTime &time) {
        if (!TraceFlags().testFlag(flag))
            return;
        // Always through the event loop: the event is shown after the statement that caused
        // it has returned, whatever thread ran it.
        QMetaObject::invokeMethod(this, [this, text, time] { deliver(text, time); }, Qt::QueuedConnection);
    });
}

void TCmSQLMonitor::deliver(const QString &text, const QDateTime &time)
{
    if (m_enabled && OnSQL)
        OnSQL(text, time);
}
