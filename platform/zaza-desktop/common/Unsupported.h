#pragma once

#include "platform/zaza-desktop/include/ZazaDesktopSdk.h"

// A function a conduit binds but that nothing here uses: it exists so that the binding
// finds it, and answers a fixed "not supported" code.
#define ZAZA_UNSUPPORTED(name) \
    extern "C" int32_t name(void) { return ZAZA_ERR_NOT_SUPPORTED; }

