#pragma once

#include "platform/zaza-desktop/include/ZazaDesktopSdk.h"

// The ten entry points of the HotSync Manager's conduit interface, acting through the
// library's conduit component. The library's entry module exports them under their names;
// none lets an exception out, each answers the interface's codes.
namespace orv::voda {

int32_t OpenConduit(ZazaProgressFn progress, ZazaSyncProperties *props);
int32_t CfgConduit(int32_t kind, void *args, uint32_t *argsSize);
int32_t ConfigureConduit(ZazaSyncPreference *preference);
int32_t GetConduitInfo(int32_t kind, void *in, void *out, uint32_t *outSize);
uint32_t GetConduitVersion();
int32_t GetConduitName(char *buffer, uint16_t size);
int32_t DllCanUnloadNow();
int32_t DllGetClassObject(const void *classId, const void *interfaceId, void **out);
int32_t DllUnregisterServer();
int32_t DllRegisterServer();

// The codes of the Dll functions.
constexpr int32_t kEFail = int32_t(0x80004005);
constexpr int32_t kClassNotAvailable = int32_t(0x80040111);

} // namespace orv::voda
