// Merindo: the protocol-entry program of the product family ("Orv Dudevovod Ezad"), played by
// our own. The protocols are entered into the database by the real program; this one only
// lies in the desktop program's folder with the version stamp the desktop program checks
// before it opens the assignment workspace, and says what it is when started.

#include <cstdio>

int main()
{
    std::puts("Orv Dudevovod Ezad: programa de entrada de protocolos (substituto sem janelas).");
    return 0;
}
