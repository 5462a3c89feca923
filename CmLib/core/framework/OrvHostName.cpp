/*
 * Looks up the name of an IPv4 address through the system resolver. The call waits for the
 * resolver's answer, which can take a while.
 */
#include "CmLib/core/framework/OrvHostName.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

QString OrvHostNameFromIP(const QString &address)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    // inet_pton returns 1 only for a valid address; 0 means the text is not one.
    if (inet_pton(AF_INET, address.trimmed().toLatin1().constData(), &socketAddress.sin_addr) != 1)
        return {};
    char host[NI_MAXHOST] = {};
    // NI_NAMEREQD makes an address without a name fail; otherwise the call would return the
    // address itself as text.
    if (getnameinfo(reinterpret_cast<const sockaddr *>(&socketAddress), sizeof socketAddress, host, sizeof host,
                    nullptr, 0, NI_NAMEREQD) != 0)
        return {};
    return QString::fromLocal8Bit(host);
}
