#pragma once

#include <functional>
#include <memory>

class TOrvDBVersionCommon;
class TOrvDBVersionVoda;

// The program's one schema-version module, of the class its main block registers.
class TOrvDBVersionCommonSingleton
{
public:
    using VersionClass = std::function<std::shared_ptr<TOrvDBVersionCommon>()>;

    static void SetVersionClass(VersionClass factory);
    template <class Module>
    static void SetVersionClass()
    {
        SetVersionClass([] { return std::shared_ptr<TOrvDBVersionCommon>(Module::template Create<Module>(nullptr, true)); });
    }
    static VersionClass GetVersionClass();
    // Made on first request; fails with "OrvDBVersion Class is undefined" before a class is set.
    static std::shared_ptr<TOrvDBVersionCommon> GetInstance();
    // Forgets the instance and the class (tests start again with it).
    static void Reset();
};

class TOrvDBVersionVodaSingleton
{
public:
    static std::shared_ptr<TOrvDBVersionVoda> GetVersionVoda();
};
