// The entry module of the conduit library OrvVoda: the HotSync Manager's conduit interface
// and the self-registration of the library. Loading the library runs nothing; the first
// call of an entry point makes the data module, whose conduit component every entry point
// then acts through. The library leaves its host's process settings (heap, translators) as
// the host made them.

#include "components/pfg/ConduitEntryPoints.h"
#include "conduit/ConduitHost.h"

#define ORV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Every entry point first makes sure the data module (and with it the component) exists;
// when it cannot, the entry point answers as it does without a component.
void prepare()
{
    try {
        orv::voda::conduitDataModule();
    } catch (...) {
    }
}

} // namespace

ORV_EXPORT int32_t OpenConduit(ZazaProgressFn progress, ZazaSyncProperties *props)
{
    prepare();
    return orv::voda::OpenConduit(progress, props);
}

ORV_EXPORT int32_t CfgConduit(int32_t kind, void *args, uint32_t *argsSize)
{
    prepare();
    return orv::voda::CfgConduit(kind, args, argsSize);
}

ORV_EXPORT int32_t ConfigureConduit(ZazaSyncPreference *preference)
{
    prepare();
    return orv::voda::ConfigureConduit(preference);
}

ORV_EXPORT int32_t GetConduitInfo(int32_t kind, void *in, void *out, uint32_t *outSize)
{
    prepare();
    return orv::voda::GetConduitInfo(kind, in, out, outSize);
}

ORV_EXPORT uint32_t GetConduitVersion()
{
    prepare();
    return orv::voda::GetConduitVersion();
}

ORV_EXPORT int32_t GetConduitName(char *buffer, uint16_t size)
{
    prepare();
    return orv::voda::GetConduitName(buffer, size);
}

ORV_EXPORT int32_t DllCanUnloadNow()
{
    return orv::voda::DllCanUnloadNow();
}

ORV_EXPORT int32_t DllGetClassObject(const void *classId, const void *interfaceId, void **out)
{
    return orv::voda::DllGetClassObject(classId, interfaceId, out);
}

ORV_EXPORT int32_t DllUnregisterServer()
{
    prepare();
    return orv::voda::DllUnregisterServer();
}

ORV_EXPORT int32_t DllRegisterServer()
{
    prepare();
    return orv::voda::DllRegisterServer();
}
