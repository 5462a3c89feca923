#pragma once

namespace orv {

// On SIGINT and SIGTERM the client library shuts every connection down and unloads its
// providers on a thread of its own. A program that ends itself on those signals (its loop
// left, its connections closed in order) would race that thread at its exit, the library's
// destructors run from both. Such a program calls this once, after installing its own
// handling: the library then refuses a shutdown a signal asks for and only passes the signal
// on. Programs without handling of their own keep the library's.
void leaveTerminationSignalsToProgram();

} // namespace orv
