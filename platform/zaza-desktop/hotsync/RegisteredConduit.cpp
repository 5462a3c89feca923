/*
 * Reads the registered conduits from the Conduit Manager, lowest priority number first, and opens
 * their libraries only on demand. load() must succeed before entry() can find an export.
 */
#include "platform/zaza-desktop/hotsync/RegisteredConduit.h"

#include "platform/rtl/Windows1252.h"

#include <algorithm>

namespace orv::zaza {
namespace {

QString creatorText(const char *creator, int32_t (*get)(const char *, char *, int32_t *))
{
    char buffer[256] = {};
    // One less than the zeroed buffer, so a text filling all 255 bytes still ends in NUL.
    int32_t size = 255;
    return get(creator, buffer, &size) == 0 ? orv::fromWindows1252(buffer) : QString();
}

} // namespace

QList<RegisteredConduit> RegisteredConduit::all()
{
    QList<RegisteredConduit> list;
    const int32_t count = CmGetConduitCount();
    for (int32_t i = 0; i < count; ++i) {
        char creator[8] = {};
        int32_t size = 7;
        if (CmGetConduitCreatorID(i, creator, &size) != 0)
            continue;
        RegisteredConduit c;
        c.creator = QString::fromLatin1(creator);
        c.library = creatorText(creator, CmGetCreatorName);
        c.title = creatorText(creator, CmGetCreatorTitle);
        CmGetCreatorPriority(creator, &c.priority);
        list.append(c);
    }
    // Stable, so conduits of equal priority keep the Conduit Manager's index order.
    std::stable_sort(list.begin(), list.end(),
                     [](const RegisteredConduit &a, const RegisteredConduit &b) { return a.priority < b.priority; });
    return list;
}

bool RegisteredConduit::load()
{
    // A failed load leaves m_library set, so later calls return false without trying again.
    if (!m_library) {
        m_library = std::make_shared<QLibrary>(library);
        m_library->load();
    }
    return m_library->isLoaded();
}

QFunctionPointer RegisteredConduit::entry(const char *name) const
{
    // resolve() would itself try to load an unloaded library; the check leaves that to load().
    return m_library && m_library->isLoaded() ? m_library->resolve(name) : nullptr;
}

QString RegisteredConduit::label() const
{
    return title + QStringLiteral(" (") + creator + u')';
}

} // namespace orv::zaza
