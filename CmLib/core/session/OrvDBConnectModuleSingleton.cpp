/*
 * Keeps the one connect module in a function-local static, so it is built on first request; after
 * a release, earlier pointers dangle and the next request builds a new module.
 */
#include "CmLib/core/session/OrvDBConnectModuleSingleton.h"

#include "CmLib/core/session/OrvDBConnectModule.h"

#include <memory>

namespace {

std::unique_ptr<TOrvDBConnectModule> &instance()
{
    static std::unique_ptr<TOrvDBConnectModule> module;
    return module;
}

} // namespace

TOrvDBConnectModule *TOrvDBConnectModuleSingleton::GetInstance()
{
    if (!instance())
        instance().reset(TClsDataModule::Create<TOrvDBConnectModule>(nullptr, true));
    return instance().get();
}

void TOrvDBConnectModuleSingleton::Release()
{
    instance().reset();
}
