#include "platform/firebird/ClientShutdown.h"

#include "platform/firebird/FirebirdEnvironment.h"

#include <ibase.h>

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace orv {

namespace {

// The modules the client loads from its own folders (Debian's "firebird/3.0/plugins",
// "intl" under the root): every loaded object with a "/firebird/" folder in its path but the
// client library itself.
int collectClientModule(dl_phdr_info *info, size_t, void *modules)
{
    const std::string path = info->dlpi_name ? info->dlpi_name : "";
    if (path.find("/firebird/") != std::string::npos && path.find("libfbclient") == std::string::npos)
        static_cast<std::vector<std::string> *>(modules)->push_back(path);
    return 0;
}

// Marks each loaded module of the client as never to be unloaded (it is already loaded, so
// nothing is loaded here).
void keepClientModulesLoaded()
{
    std::vector<std::string> modules;
    dl_iterate_phdr(collectClientModule, &modules);
    for (const std::string &path : modules)
        dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

void shutdownFirebirdClient()
{
    if (!firebirdClientStarted())
        return;
    keepClientModulesLoaded();
    fb_shutdown(0, fb_shutrsn_app_stopped);
}

} // namespace orv
