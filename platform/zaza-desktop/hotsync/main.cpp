// hotsync: plays the HotSync Manager of the stand-in Zaza Desktop.
//   hotsync setup                    records this program as the HotSync Manager
//                                    (HotSyncPath), as the vendor's installer does
//   hotsync users                    lists the HotSync users
//   hotsync adduser <name>           adds a user (and the folders of its handheld)
//   hotsync register <library>       calls the library's DllRegisterServer
//   hotsync unregister <library>     calls the library's DllUnregisterServer
//   hotsync conduits                 lists the registered conduits: creator, library, title
//   hotsync sync <user>              runs every registered conduit, in priority order,
//                                    with that user's handheld connected
// Exit code 0 when everything asked for succeeded, 1 otherwise.

#include "DesktopState.h"
#include "ZazaDesktopSdk.h"

#include "Registry.h"
#include "Windows1252.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibrary>

#include <algorithm>
#include <cstdio>

using orv::zaza::DesktopState;

namespace {

void print(const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
}

// The registry value through which programs find the HotSync Manager and, beside it, the
// desktop libraries.
int setup()
{
    orv::Registry registry;
    if (!registry.openKey(QStringLiteral("Software\\U.S. Robotics\\Pilot Desktop\\Core"), true)) {
        print(QStringLiteral("Não foi possível gravar o registro"));
        return 1;
    }
    registry.writeString(QStringLiteral("HotSyncPath"), QCoreApplication::applicationFilePath());
    return 0;
}

int listUsers()
{
    for (const auto &user : DesktopState::users())
        print(user.name);
    return 0;
}

int callRegistration(const QString &path, const char *entry)
{
    QLibrary library(path);
    if (!library.load()) {
        print(QStringLiteral("Não foi possível carregar %1: %2").arg(path, library.errorString()));
        return 1;
    }
    auto fn = reinterpret_cast<ZazaRegisterServerFn>(library.resolve(entry));
    if (!fn) {
        print(QStringLiteral("%1 não exporta %2").arg(path, QLatin1StringView(entry)));
        return 1;
    }
    const int32_t result = fn();
    print(QStringLiteral("%1: %2").arg(QLatin1StringView(entry)).arg(result));
    return result == 0 ? 0 : 1;
}

struct Conduit {
    QString creator;
    QString library;
    QString title;
    uint32_t priority = 2;
};

QString creatorText(const char *creator, int32_t (*get)(const char *, char *, int32_t *))
{
    char buffer[256] = {};
    int32_t size = 255;
    return get(creator, buffer, &size) == 0 ? orv::fromWindows1252(buffer) : QString();
}

QList<Conduit> registeredConduits()
{
    QList<Conduit> list;
    const int32_t count = CmGetConduitCount();
    for (int32_t i = 0; i < count; ++i) {
        char creator[8] = {};
        int32_t size = 7;
        if (CmGetConduitCreatorID(i, creator, &size) != 0)
            continue;
        Conduit c;
        c.creator = QString::fromLatin1(creator);
        c.library = creatorText(creator, CmGetCreatorName);
        c.title = creatorText(creator, CmGetCreatorTitle);
        CmGetCreatorPriority(creator, &c.priority);
        list.append(c);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Conduit &a, const Conduit &b) { return a.priority < b.priority; });
    return list;
}

int listConduits()
{
    for (const Conduit &conduit : registeredConduits())
        print(conduit.creator + u'\t' + conduit.library + u'\t' + conduit.title);
    return 0;
}

int32_t showProgress(const char *text)
{
    print(QStringLiteral("  ") + orv::fromWindows1252(text ? text : ""));
    return 0;
}

int sync(const QString &userName)
{
    const auto user = DesktopState::userByName(userName);
    if (!user) {
        print(QStringLiteral("Usuário HotSync desconhecido: %1").arg(userName));
        return 1;
    }
    // The sync manager finds the connected handheld through this.
    qputenv("ZAZA_DESKTOP_SYNC_USER", user->name.toUtf8());

    ZazaSyncProperties props{};
    props.syncType = 0;
    const QByteArray name = orv::toWindows1252(user->name);
    const QByteArray path = orv::toWindows1252(DesktopState::userFolder(*user));
    qstrncpy(props.userName, name.constData(), sizeof props.userName);
    qstrncpy(props.pathName, path.constData(), sizeof props.pathName);

    int failures = 0;
    for (const Conduit &conduit : registeredConduits()) {
        QLibrary library(conduit.library);
        auto open = library.load()
            ? reinterpret_cast<ZazaOpenConduitFn>(library.resolve("OpenConduit")) : nullptr;
        if (!open) {
            print(QStringLiteral("%1 (%2): não carregou").arg(conduit.title, conduit.creator));
            ++failures;
            continue;
        }
        const int32_t result = open(showProgress, &props);
        print(QStringLiteral("%1 (%2): %3").arg(conduit.title, conduit.creator).arg(result));
        if (result != 0)
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}

int usage()
{
    print(QStringLiteral("Uso: hotsync setup | users | adduser <nome> | register <biblioteca> | "
                         "unregister <biblioteca> | conduits | sync <usuário>"));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    if (command == u"setup" && args.size() == 1)
        return setup();
    if (command == u"users" && args.size() == 1)
        return listUsers();
    if (command == u"adduser" && args.size() == 2) {
        DesktopState::addUser(args[1]);
        return 0;
    }
    if (command == u"register" && args.size() == 2)
        return callRegistration(args[1], "DllRegisterServer");
    if (command == u"unregister" && args.size() == 2)
        return callRegistration(args[1], "DllUnregisterServer");
    if (command == u"conduits" && args.size() == 1)
        return listConduits();
    if (command == u"sync" && args.size() == 2)
        return sync(args[1]);
    return usage();
}
