#pragma once

#include <QtCore/QMap>

#include <sys/types.h>

namespace orv {

// A TCP port of 127.0.0.1 nobody listens on now (0 when none could be had): a server started
// on it may still find it taken by then, and is tried on another.
int freeLoopbackPort();
// Whether something listens on the port of 127.0.0.1.
bool loopbackAnswers(int port);
// Whether the process itself listens on the port of 127.0.0.1 (a socket of its own is the
// port's listener), not another program that took the port first.
bool loopbackListenerOf(int port, int process);
// Whether every line this process has open to the port of 127.0.0.1 is answered by a socket
// of the process: no other program took the port and answered one of them.
bool loopbackPeersOf(int port, int process);
// How many connections each user has open to the port of 127.0.0.1 now (their own ends).
QMap<uid_t, int> loopbackClientsByUser(int port);

} // namespace orv
