// hotsync: plays the HotSync Manager of the stand-in Zaza Desktop.
//   hotsync setup                          records this program as the HotSync Manager
//                                          (HotSyncPath), as the vendor's installer does
//   hotsync users                          lists the HotSync users
//   hotsync adduser <name>                 adds a user (and the folders of its handheld)
//   hotsync register <library>             calls the library's DllRegisterServer
//   hotsync unregister <library>           calls the library's DllUnregisterServer
//   hotsync conduits                       lists the registered conduits: creator, library
//                                          and title, one per line in priority order
//   hotsync sync <user> [--times <n>]      installs the files queued for that user's
//                                          handheld, then runs every registered conduit,
//                                          in priority order, with the handheld connected;
//                                          n times in a row in this one process; what they
//                                          hand to the desktop goes on after it ends
//   hotsync configure <user> [<action>] [--old]
//                                          asks every registered conduit what the next
//                                          HotSync does (CfgConduit, or with --old the
//                                          older ConfigureConduit), starting from the sync
//                                          action given (0 when none)
// Like the real one it is a GUI application (drawn offscreen without a display), so that
// the conduits it hosts can show their windows. Exit code 0 when everything asked for
// succeeded, 1 otherwise.

#include "platform/process/GuiPlatform.h"
#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/hotsync/HandheldInstall.h"
#include "platform/zaza-desktop/hotsync/RegisteredConduit.h"
#include "platform/zaza-desktop/include/ZazaDesktopSdk.h"

#include "platform/registry/Registry.h"
#include "platform/rtl/BrazilianLocale.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QLibrary>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstring>

using orv::zaza::DesktopState;
using orv::zaza::DesktopUser;
using orv::zaza::HandheldInstall;
using orv::zaza::RegisteredConduit;

namespace {

void print(const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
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

int listConduits()
{
    for (const RegisteredConduit &conduit : RegisteredConduit::all())
        print(conduit.creator + u'\t' + conduit.library + u'\t' + conduit.title);
    return 0;
}

int32_t showProgress(const char *text)
{
    print(QStringLiteral("  ") + orv::fromWindows1252(text ? text : ""));
    return 0;
}

std::optional<DesktopUser> connectUser(const QString &name)
{
    const auto user = DesktopState::userByName(name);
    if (!user) {
        print(QStringLiteral("Usuário HotSync desconhecido: %1").arg(name));
        return std::nullopt;
    }
    // The sync manager finds the connected handheld through this.
    qputenv("ZAZA_DESKTOP_SYNC_USER", user->name.toUtf8());
    return user;
}

int sync(const QString &userName, int times)
{
    const auto user = connectUser(userName);
    if (!user)
        return 1;
    ZazaSyncProperties props{};
    props.syncType = 0;
    qstrncpy(props.userName, orv::toWindows1252(user->name).constData(), sizeof props.userName);
    qstrncpy(props.pathName, orv::toWindows1252(DesktopState::userFolder(*user)).constData(), sizeof props.pathName);

    QList<RegisteredConduit> conduits = RegisteredConduit::all();
    int failures = 0;
    for (int run = 1; run <= times; ++run) {
        if (times > 1)
            print(QStringLiteral("HotSync %1 de %2").arg(run).arg(times));
        HandheldInstall install(*user);
        for (const QString &line : install.run())
            print(line);
        failures += install.failures();
        for (RegisteredConduit &conduit : conduits) {
            auto open = conduit.load() ? reinterpret_cast<ZazaOpenConduitFn>(conduit.entry("OpenConduit")) : nullptr;
            if (!open) {
                print(conduit.label() + QStringLiteral(": não carregou"));
                ++failures;
                continue;
            }
            const int32_t result = open(showProgress, &props);
            print(conduit.label() + QStringLiteral(": %1").arg(result));
            if (result != 0)
                ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

// Asks one conduit what the next HotSync does; the answer's action and preference, or the
// conduit's result code when it fails.
int32_t configureOne(RegisteredConduit &conduit, const DesktopUser &user, uint32_t action, bool older,
                     uint32_t &newAction, uint32_t &preference)
{
    const QByteArray path = orv::toWindows1252(DesktopState::userFolder(user));
    auto cfg = reinterpret_cast<ZazaCfgConduitFn>(conduit.entry("CfgConduit"));
    if (cfg && !older) {
        ZazaCfgConduitInfo info{};
        info.version = 0;
        info.size = sizeof info;
        qstrncpy(info.path, path.constData(), sizeof info.path);
        info.permanentSyncAction = info.temporarySyncAction = info.newSyncAction = action;
        info.preference = ZAZA_PREFERENCE_TEMPORARY;
        uint32_t size = sizeof info;
        const int32_t result = cfg(0, &info, &size);
        newAction = info.newSyncAction;
        preference = info.preference;
        return result;
    }
    auto configure = reinterpret_cast<ZazaConfigureConduitFn>(conduit.entry("ConfigureConduit"));
    if (!configure)
        return -1;
    ZazaSyncPreference pref{};
    qstrncpy(pref.path, path.constData(), sizeof pref.path);
    pref.syncAction = action;
    pref.preference = ZAZA_PREFERENCE_TEMPORARY;
    const int32_t result = configure(&pref);
    newAction = pref.syncAction;
    preference = pref.preference;
    return result;
}

int configure(const QString &userName, uint32_t action, bool older)
{
    const auto user = connectUser(userName);
    if (!user)
        return 1;
    int failures = 0;
    for (RegisteredConduit &conduit : RegisteredConduit::all()) {
        if (!conduit.load()) {
            print(conduit.label() + QStringLiteral(": não carregou"));
            ++failures;
            continue;
        }
        uint32_t newAction = action, preference = 0;
        const int32_t result = configureOne(conduit, *user, action, older, newAction, preference);
        print(conduit.label() + QStringLiteral(": %1 ação %2 preferência %3").arg(result).arg(newAction).arg(preference));
        if (result != 0)
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}

int usage()
{
    print(QStringLiteral("Uso:\n"
                         "  hotsync setup\n"
                         "  hotsync users\n"
                         "  hotsync adduser <nome>\n"
                         "  hotsync register <biblioteca>\n"
                         "  hotsync unregister <biblioteca>\n"
                         "  hotsync conduits\n"
                         "  hotsync sync <usuário> [--times <n>]\n"
                         "  hotsync configure <usuário> [<ação>] [--old]"));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    orv::useOffscreenWithoutDisplay();
    orv::useBrazilianLocale();
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    if (command == u"setup" && args.size() == 1)
        return setup();
    if (command == u"users" && args.size() == 1)
        return listUsers();
    if (command == u"adduser" && args.size() == 2) {
        if (DesktopState::addUser(args[1]))
            return 0;
        print(QStringLiteral("Nome de usuário HotSync inválido: \"%1\"").arg(args[1]));
        return 1;
    }
    if (command == u"register" && args.size() == 2)
        return callRegistration(args[1], "DllRegisterServer");
    if (command == u"unregister" && args.size() == 2)
        return callRegistration(args[1], "DllUnregisterServer");
    if (command == u"conduits" && args.size() == 1)
        return listConduits();
    if (command == u"sync" && args.size() == 2)
        return sync(args[1], 1);
    if (command == u"sync" && args.size() == 4 && args[2] == u"--times") {
        bool ok = false;
        const int times = args[3].toInt(&ok);
        return ok && times > 0 ? sync(args[1], times) : usage();
    }
    if (command == u"configure" && args.size() >= 2 && args.size() <= 4) {
        const bool older = args.removeAll(QStringLiteral("--old")) > 0;
        bool ok = true;
        const uint32_t action = args.size() > 2 ? args[2].toUInt(&ok) : 0;
        return ok && args.size() <= 3 ? configure(args[1], action, older) : usage();
    }
    return usage();
}
