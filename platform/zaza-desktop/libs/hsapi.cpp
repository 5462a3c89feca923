// The HotSync API: the only call asks the HotSync Manager to reread the conduit list;
// here it is counted so that callers can be checked.

#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "platform/zaza-desktop/common/Unsupported.h"

#include <QtCore/QSettings>

extern "C" int32_t HsRefreshConduitInfo(void)
{
    return orv::zaza::guarded("HsRefreshConduitInfo", [&]() -> int32_t {
        QSettings settings(orv::zaza::DesktopState::conduitsFile(), QSettings::IniFormat);
        // Outside the creator groups, so that it never reads as a conduit.
        const QString key = QStringLiteral("Refreshes");
        settings.setValue(key, settings.value(key).toInt() + 1);
        return ZAZA_OK;
    });
}
