/*
 * Turns each question of the job into a bridge call and gives a cancelled one its meaning: a
 * button for the message box, an exception for the parameters.
 */
#include "app/startup/MainThreadRequests.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/framework/Abort.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "app/startup/MainThreadBridge.h"

namespace {

TClsDBDataModule &mainModule()
{
    // This runs inside the bridge call, so the Abort passes through the request's promise and is
    // thrown again in the waiting thread.
    TClsDBDataModule *module = TClsDBDataModule::Current();
    if (!module)
        throw orv::Abort();
    return *module;
}

} // namespace

MainThreadRequests::MainThreadRequests(orv::MainThreadBridge &bridge)
    : m_bridge(bridge)
{
}

int MainThreadRequests::ShowMessage(const orv::MessageRequest &request) const
{
    return m_bridge.call([&] { return orv::showMessage(request); }).value_or(orv::IdCancel);
}

QString MainThreadRequests::GetParam(const QString &name) const
{
    const std::optional<QString> value = m_bridge.call([&] { return mainModule().GetParam(name); });
    if (!value)
        throw orv::Abort();
    return *value;
}

bool MainThreadRequests::SetParam(const QString &name, const QString &value) const
{
    // An empty optional means cancelled, while false is SetParam's own result and goes back to the
    // caller.
    const std::optional<bool> stored = m_bridge.call([&] { return mainModule().SetParam(name, value); });
    if (!stored)
        throw orv::Abort();
    return *stored;
}

bool MainThreadRequests::Ending() const
{
    return m_bridge.closed();
}
