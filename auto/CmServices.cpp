/*
 * Starts, stops and queries a Windows service on a given machine, turning failures into
 * exceptions. The three calls share withService, which opens the manager, then the service, then
 * runs the action it was given. An action reports failure with an empty optional, and the message
 * set names the step that failed.
 */
#include "auto/CmServices.h"

#include "CmLib/core/framework/WaitCursor.h"

#include "platform/rtl/Exception.h"
#include "platform/servicemanager/ServiceControlManager.h"
#include "platform/rtl/SystemError.h"

#include <functional>

namespace {

// The first part of each message: the manager, the service, or the action failed.
struct Messages
{
    const char16_t *manager;
    const char16_t *service;
    const char16_t *action;
};

constexpr Messages StartMessages{u"StartService OpenSCManager failed: ", u"StartService OpenService failed: ",
                                 u"StartService failed: "};
constexpr Messages StopMessages{u"StopService OpenSCManager failed: ", u"StopService OpenService failed: ",
                                u"StopService failed: "};
constexpr Messages QueryMessages{u"QueryServiceStatus OpenSCManager failed: ",
                                 u"QueryServiceStatus OpenService failed: ", u"QueryServiceStatus failed: "};

// Call it directly after the failing step: SystemErrorText reads the last system error, which
// another system call could overwrite.
[[noreturn]] void raise(const char16_t *message)
{
    throw orv::Exception(QString::fromUtf16(message) + SystemErrorText());
}

// Opens the manager and the service, runs the action; the handles close on every way out.
template <typename Result>
Result withService(const QString &machine, const QString &name, const Messages &messages,
                   const std::function<std::optional<Result>(orv::ServiceHandle &)> &action)
{
    const orv::WaitCursor cursor;
    const auto manager = orv::ServiceControlManager::open(machine);
    if (!manager)
        raise(messages.manager);
    // Declared after the manager, so it is destroyed before it.
    auto service = manager->openService(name);
    if (!service)
        raise(messages.service);
    const auto result = action(*service);
    // This tests whether there is a result, not its value: a state of 0 would still be returned.
    if (!result)
        raise(messages.action);
    return *result;
}

// Failure becomes an empty optional instead of false, so starting and stopping either return true
// or throw.
std::optional<bool> succeeded(bool ok)
{
    return ok ? std::optional<bool>(true) : std::nullopt;
}

} // namespace

bool StartServiceByName(const QString &machine, const QString &service)
{
    // The result type is spelled out because it cannot be deduced from a lambda.
    return withService<bool>(machine, service, StartMessages,
                             [](orv::ServiceHandle &s) { return succeeded(s.start()); });
}

bool StopServiceByName(const QString &machine, const QString &service)
{
    return withService<bool>(machine, service, StopMessages,
                             [](orv::ServiceHandle &s) { return succeeded(s.stop()); });
}

quint32 QueryServiceState(const QString &machine, const QString &service)
{
    return withService<quint32>(machine, service, QueryMessages, [](orv::ServiceHandle &s) {
        const auto state = s.queryState();
        return state ? std::optional<quint32>(static_cast<quint32>(*state)) : std::nullopt;
    });
}

QString SystemErrorText()
{
    // Read once and first, so that the number and the text belong to the same error.
    const quint32 code = orv::lastSystemError();
    // The number is filled in before the message, so a "%1" inside the message is left as it is.
    return QStringLiteral("Error %1\r\n\r\n%2").arg(code).arg(orv::systemErrorMessage(code).left(1024));
}
