// A program that opens a database while it is told that the database server starts: the
// notice of the start shows a window, and in that moment a queued event opens a second
// database. notice-and-open <first database> <second database> prints "abertos" once both
// are open and ends with 0; 1 (the reason printed) when one could not be opened.
#include "CmLib/ui/menu/ServerStartNotice.h"
#include "platform/firebird/ClientShutdown.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

bool open(orv::IBDatabase &database, const char *name)
{
    database.setDatabaseName(QString::fromLocal8Bit(name));
    database.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")});
    try {
        database.open();
        return true;
    } catch (const orv::IBError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    QApplication application(argc, argv);
    orv::ui::ServerStartNotice::install();
    orv::IBDatabase first;
    orv::IBDatabase second;
    bool secondOpen = false;
    QTimer::singleShot(0, &application, [&] { secondOpen = open(second, argv[2]); });
    const bool firstOpen = open(first, argv[1]);
    // The second one opens here when nothing ran the event loop before.
    QCoreApplication::processEvents();
    const bool both = firstOpen && secondOpen;
    if (both)
        std::printf("abertos\n");
    first.close();
    second.close();
    orv::shutdownFirebirdClient();
    return both ? 0 : 1;
}
