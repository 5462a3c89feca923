// A conduit for the tests of the stand-in HotSync Manager: it registers itself through the
// Conduit Manager and, when run, logs one line naming its creator and the user.

#include "platform/zaza-desktop/include/ZazaDesktopSdk.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {

const char *ownPath()
{
    static Dl_info info{};
    dladdr(reinterpret_cast<void *>(&ownPath), &info);
    return info.dli_fname;
}

} // namespace

extern "C" {

int32_t DllRegisterServer(void)
{
    int32_t r = CmInstallCreator(TEST_CREATOR, 1);
    if (r == 0)
        r = CmSetCreatorName(TEST_CREATOR, ownPath());
    if (r == 0)
        r = CmSetCreatorTitle(TEST_CREATOR, "Teste " TEST_CREATOR);
    if (r == 0)
        r = CmSetCreatorPriority(TEST_CREATOR, TEST_PRIORITY);
    if (r == 0)
        HsRefreshConduitInfo();
    return r == 0 ? 0 : int32_t(0x80004005);
}

int32_t DllUnregisterServer(void)
{
    return CmRemoveConduitByCreatorID(TEST_CREATOR) > 0 ? 0 : int32_t(0x80004005);
}

int32_t OpenConduit(ZazaProgressFn progress, ZazaSyncProperties *props)
{
    int32_t handle = 0;
    const int32_t r = SyncRegisterConduit(&handle);
    if (r != 0)
        return r;
    char line[200];
    std::snprintf(line, sizeof line, "%s para %s", TEST_CREATOR, props->userName);
    progress(line);
    LogAddEntry(line, -1, 0);
    SyncUnRegisterConduit(handle);
    return 0;
}

} // extern "C"
