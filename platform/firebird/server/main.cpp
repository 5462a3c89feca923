// orv-local-server <lock folder>
//     Keeps the database server of the programs that share the lock folder (LocalServer starts
//     it); ends by itself once no program uses the server.
// orv-local-server --security <file>
//     Makes the server's security database (the keeper runs it in a process of its own), with
//     the password read from the first line of its input.
#include "platform/firebird/server/SecurityDatabase.h"
#include "platform/firebird/server/ServerKeeper.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#ifndef SYS_close_range
#include <sys/syscall.h>
#endif

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArrayView(argv[1]) == "--security") {
        char line[256] = {};
        if (!std::fgets(line, sizeof line, stdin))
            return 2;
        const QByteArray password = QByteArray(line).trimmed();
        // A test that reads the machine's command lines sees the maker at work: the maker waits
        // until the test, at the fifo's other end, has looked and closed it.
        if (const char *seen = std::getenv("ORV_TEST_SECURITY_MAKER_SEEN")) {
            const int fifo = ::open(seen, O_RDONLY | O_CLOEXEC);
            char byte = 0;
            while (fifo >= 0 && ::read(fifo, &byte, 1) > 0) {
            }
            if (fifo >= 0)
                ::close(fifo);
        }
        QString why;
        if (orv::localserver::makeSecurityDatabase(QFile::decodeName(argv[2]), password, &why))
            return 0;
        std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
        return 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv-local-server <lock folder> | --security <file>\n");
        return 2;
    }
    // Nothing of the program that started the keeper stays open in it (a test runner waits for
    // the pipes it gave that program to close).
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    const QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    return orv::localserver::ServerKeeper(QFile::decodeName(argv[1]), program).run();
}
