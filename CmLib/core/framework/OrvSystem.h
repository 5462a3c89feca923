#pragma once

#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvObject.h"

// System information on Linux.
//
// The program folder is the folder of the running executable; the environment variable
// ORV_PROGRAM_DIR, when set, names another one (tests run from their own folder but work on
// a program folder of their own). The module is the file whose code is running: the program
// itself, or the shared library the code was linked into (the conduit).
//
// The Windows-only answers get their nearest Linux meaning:
// - administrator: the process runs with root rights (effective user 0), as an elevated
//   Windows token is the one that counts as a member of Administrators;
// - debugger: a tracer is attached to the process;
// - version text: the distribution's name and version; the version numbers are those of
//   the kernel, there is no service pack, and the kind is wvUnknown;
// - main thread id: the process id, which Linux gives to the main thread.
class TOrvSystem : public TOrvObject, public virtual IOrvSystem
{
public:
    QString GetExeFolder() const override;
    QString GetExeFileName() const override;
    QString GetExeName() const override;
    QString GetModuleFolder() const override;
    QString GetModuleFileName() const override;
    QString GetModuleName() const override;
    bool IsDebuggerPresent() const override;
    bool IsDebugging() const override;
    bool IsAdministrator() const override;
    void GetWindowsVersion(TOrvWinVersion &version) const override;
    QString GetWindowsVersionText() const override;
    std::int64_t GetMainThreadId() const override;

    // The environment variable that points the program folder elsewhere.
    static constexpr const char *ProgramDirVariable = "ORV_PROGRAM_DIR";

private:
    static QString exePath();
    static QString modulePath();
};
