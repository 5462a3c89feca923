// Zaza: the desktop program of the courier protocols.
//   Zaza [--console] [encoded user name]
// With a user name encoded as a sibling program passes it, that user is logged in without a
// password; --console puts every message box on the error output, answered with its default
// button (unattended runs).
#include "app/program/ZazaEntry.h"
#include "platform/firebird/ClientShutdown.h"

int main(int argc, char **argv)
{
    const int exitCode = ZazaEntry::Run(argc, argv);
    orv::shutdownFirebirdClient();   // its windows and connections are closed by now
    return exitCode;
}
