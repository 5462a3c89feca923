#pragma once

namespace orv {

// A TCP port of 127.0.0.1 nobody listens on now (0 when none could be had): a server started
// on it may still find it taken by then, and is tried on another.
int freeLoopbackPort();
// Whether something listens on the port of 127.0.0.1.
bool loopbackAnswers(int port);
// Whether the process itself listens on the port of 127.0.0.1 (a socket of its own is the
// port's listener), not another program that took the port first.
bool loopbackListenerOf(int port, int process);

} // namespace orv
