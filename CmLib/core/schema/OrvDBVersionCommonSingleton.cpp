/*
 * Holds one process-wide schema-version module behind static functions. The factory is kept twice:
 * one copy is what GetVersionClass answers, the other sits in the ClassSingleton that builds the
 * module. SetVersionClass writes both and has to run before the first GetInstance.
 */
#include "CmLib/core/schema/OrvDBVersionCommonSingleton.h"

#include "CmLib/core/framework/ClassSingleton.h"
#include "CmLib/core/schema/OrvDBVersionVoda.h"

namespace {

orv::ClassSingleton<TOrvDBVersionCommon> &singleton()
{
    static orv::ClassSingleton<TOrvDBVersionCommon> instance(QStringLiteral("OrvDBVersion Class is undefined"));
    return instance;
}

TOrvDBVersionCommonSingleton::VersionClass &registered()
{
    static TOrvDBVersionCommonSingleton::VersionClass factory;
    return factory;
}

} // namespace

void TOrvDBVersionCommonSingleton::SetVersionClass(VersionClass factory)
{
    // Copied first, because the move on the next line leaves the parameter without a usable
    // factory.
    registered() = factory;
    singleton().setClass(std::move(factory));
}

TOrvDBVersionCommonSingleton::VersionClass TOrvDBVersionCommonSingleton::GetVersionClass()
{
    return registered();
}

std::shared_ptr<TOrvDBVersionCommon> TOrvDBVersionCommonSingleton::GetInstance()
{
    return singleton().instance();
}

void TOrvDBVersionCommonSingleton::Reset()
{
    singleton().reset();
    SetVersionClass({});
}

std::shared_ptr<TOrvDBVersionVoda> TOrvDBVersionVodaSingleton::GetVersionVoda()
{
    // Null when the registered module is of another class, so the result needs a test.
    return std::dynamic_pointer_cast<TOrvDBVersionVoda>(TOrvDBVersionCommonSingleton::GetInstance());
}
