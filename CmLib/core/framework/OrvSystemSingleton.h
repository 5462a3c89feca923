#pragma once

#include <memory>

class IOrvSystem;

// The one system-information object of the process, made on first use.
class TOrvSystemSingleton
{
public:
    static std::shared_ptr<IOrvSystem> GetSystem();
};
