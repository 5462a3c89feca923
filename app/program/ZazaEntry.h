#pragma once

// The program's entry sequence: the framework's services wired in a fixed order, the
// connection and the login, the long-lived windows and data modules, the message loop. The
// program's exit code.
namespace ZazaEntry {

int Run(int argc, char **argv);

} // namespace ZazaEntry
