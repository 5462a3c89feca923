// Test helper: writes <count> integer values named <prefix>_<n> under \Shared of the
// registry file named by ORV_REGISTRY_FILE, one change at a time.
#include "platform/registry/Registry.h"

#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    orv::Registry registry;
    if (!registry.openKey(QStringLiteral("\\Shared"), true))
        return 1;
    for (int i = 0; i < count; ++i)
        registry.writeInteger(prefix + u'_' + QString::number(i), i);
    return 0;
}
