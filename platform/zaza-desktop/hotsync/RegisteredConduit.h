#pragma once

#include "platform/zaza-desktop/include/ZazaDesktopSdk.h"

#include <QtCore/QLibrary>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace orv::zaza {

// A conduit the Conduit Manager has registered: its creator, library, title and priority,
// and the library, loaded once for all the syncs of the process.
class RegisteredConduit
{
public:
    QString creator;
    QString library;
    QString title;
    uint32_t priority = 2;

    // Every registered conduit, in priority order.
    static QList<RegisteredConduit> all();

    // Loads the library (once); false when it cannot be loaded.
    bool load();
    // The library's export, or none.
    QFunctionPointer entry(const char *name) const;

    // "<title> (<creator>)", as the HotSync Manager names it in its messages.
    QString label() const;

private:
    std::shared_ptr<QLibrary> m_library;
};

} // namespace orv::zaza
