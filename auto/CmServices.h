#pragma once

#include <QtCore/QString>

// Service control for the updater: start, stop and query a service by name on a machine
// (empty = the local one). Every failure raises orv::Exception with the operation's message
// followed by SystemErrorText(); none answers false. The hourglass shows meanwhile.
bool StartServiceByName(const QString &machine, const QString &service);
// Sends the stop control; does not wait for the service to stop.
bool StopServiceByName(const QString &machine, const QString &service);
// 1 stopped, 2 start pending, 3 stop pending, 4 running, 5 continue pending, 6 pause
// pending, 7 paused.
quint32 QueryServiceState(const QString &machine, const QString &service);

// "Error <code>\r\n\r\n<message>" for the calling thread's last system error.
QString SystemErrorText();
