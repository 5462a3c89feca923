/*
 * Read-only questions, each a const method that returns its answer, except the structured Windows
 * version, which fills a record the caller supplies.
 */
#pragma once

#include "CmLib/core/framework/IOrvObject.h"

#include <cstdint>

// A declaration is enough for a reference parameter; callers of GetWindowsVersion need the full
// type to create one.
struct TOrvWinVersion;

// Questions about the running program and the machine. Folders end with a path delimiter.
class IOrvSystem : public virtual IOrvObject
{
public:
    virtual QString GetExeFolder() const = 0;
    virtual QString GetExeFileName() const = 0;
    virtual QString GetExeName() const = 0;
    virtual QString GetModuleFolder() const = 0;
    virtual QString GetModuleFileName() const = 0;
    virtual QString GetModuleName() const = 0;
    virtual bool IsDebuggerPresent() const = 0;
    virtual bool IsDebugging() const = 0;
    virtual bool IsAdministrator() const = 0;
    virtual void GetWindowsVersion(TOrvWinVersion &version) const = 0;
    virtual QString GetWindowsVersionText() const = 0;
    virtual std::int64_t GetMainThreadId() const = 0;
};
