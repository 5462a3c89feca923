#include "CmLib/core/framework/OrvConfigSingleton.h"

#include "CmLib/core/framework/ClassSingleton.h"
#include "CmLib/core/framework/IOrvConfig.h"
#include "CmLib/core/framework/InterfaceCast.h"

namespace {

orv::ClassSingleton<IOrvConfig> &holder()
{
    // Never released at exit: the program writes its configuration itself after each
    // successful connection, and a save on release would also store a database name that
    // never connected.
    static auto *instance = new orv::ClassSingleton<IOrvConfig>(QStringLiteral("OrvConfig Class is undefined"));
    return *instance;
}

} // namespace

void TOrvConfigSingleton::SetConfigFactory(std::function<std::shared_ptr<IOrvConfig>()> factory)
{
    holder().setClass(std::move(factory));
}

std::shared_ptr<IOrvConfig> TOrvConfigSingleton::GetConfig()
{
    return holder().instance();
}

std::shared_ptr<IOrvConfigHelper> TOrvConfigSingleton::GetConfigHelper()
{
    return orv::interfaceCast<IOrvConfigHelper>(GetConfig());
}

void TOrvConfigSingleton::LoadConfig()
{
    GetConfigHelper()->Open();
}

void TOrvConfigSingleton::Release()
{
    holder().reset();
    holder().setClass({});
}
