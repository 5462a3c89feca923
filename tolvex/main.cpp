// Tolvex: queues Zaza OS files for installation at the next HotSync.

#include "platform/rtl/BrazilianLocale.h"
#include "tolvex/InstallAide.h"
#include "tolvex/Tolvex.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    orv::useBrazilianLocale();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Like a program linked against the library: without it the tool cannot start.
    InstallAide aide;
    if (!aide.load(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2))) {
        std::fputs("Tolvex: Instaide.dll could not be loaded.\n", stderr);
        return 1;
    }
    return Tolvex(aide).run(arguments);
}
