#pragma once

namespace orv {

// The client library's last step, taken by a program (or a test program) before it ends,
// once its own connections are closed: what is still attached is cut (its work rolled back),
// and the library ends its threads while the program still stands. Left to the library's own
// clean-up at exit, its modules are unloaded while a thread of theirs may still run, and the
// process crashes on its way out now and then.
//
// The modules the client loaded (providers, character sets) stay mapped to the end of the
// process: a thread that has just finished in one of them, or an entry of its thread-local
// storage, never points into unmapped memory. Does nothing in a process that never used the
// client.
void shutdownFirebirdClient();

} // namespace orv
