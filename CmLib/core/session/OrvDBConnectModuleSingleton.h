#pragma once

class TOrvDBConnectModule;

// The process's one connect module, made on first request (no owner, binding on) and kept
// until the program ends.
class TOrvDBConnectModuleSingleton
{
public:
    static TOrvDBConnectModule *GetInstance();
    // Frees the instance (tests start again with a new main module).
    static void Release();
};
