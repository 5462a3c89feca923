#include "CmLib/core/framework/OrvUpdateServer.h"

#include <QtCore/QByteArray>

namespace {

// The maker's server. A name under ".example" never resolves, so nothing is fetched from a
// host nobody controls until the real address is set in the environment.
constexpr auto DefaultAddress = u"http://atualizacao.orvsolucoes.example";

} // namespace

QString OrvUpdateServerAddress()
{
    QString address = qEnvironmentVariable("ORV_UPDATE_SERVER").trimmed();
    if (address.isEmpty())
        address = QString::fromUtf16(DefaultAddress);
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}
