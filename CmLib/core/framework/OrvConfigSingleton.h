#pragma once

#include "CmLib/core/framework/OrvObject.h"

#include <functional>
#include <memory>

class IOrvConfig;
class IOrvConfigHelper;

// The process's one configuration. The main block registers the class to make; the first
// request makes it, and a request before registration fails with "OrvConfig Class is
// undefined". The accessors derived from this one share the class and the instance and
// answer it through their own interface.
class TOrvConfigSingleton
{
public:
    template <class ConfigClass>
    static void SetConfigClass()
    {
        SetConfigFactory([] { return std::shared_ptr<IOrvConfig>(orv::create<ConfigClass>(nullptr)); });
    }

    static std::shared_ptr<IOrvConfig> GetConfig();
    static std::shared_ptr<IOrvConfigHelper> GetConfigHelper();
    // Opens the configuration: names its file and loads it.
    static void LoadConfig();

    // Forgets the instance and the registered class (tests start afresh with it).
    static void Release();

private:
    static void SetConfigFactory(std::function<std::shared_ptr<IOrvConfig>()> factory);
};
