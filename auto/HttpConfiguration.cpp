/*
 * Sets up a network client and request from auto.ini and turns a failed reply into a Portuguese
 * sentence. ConfigureHttp has to run before the request is sent, as it changes the objects passed
 * in. DescribeHttpFailure tests from the most telling cause to the least: time-out, proxy refusal,
 * HTTP status, then Qt's network error.
 */
#include "auto/HttpConfiguration.h"

#include "platform/rtl/IniFile.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

struct FixedHeader
{
    const char *name;
    const char *value;
};

// What a server's answer means, in the user's words; other answers give their code alone.
struct StatusText
{
    int status;
    const char16_t *text;
};

constexpr StatusText StatusTexts[] = {
    {400, u"pedido inválido"},
    {401, u"acesso não autorizado"},
    {403, u"acesso proibido"},
    {404, u"arquivo não encontrado"},
    {405, u"método não permitido"},
    {408, u"tempo de espera do pedido esgotado"},
    {410, u"arquivo removido do servidor"},
    {429, u"pedidos demais; tente mais tarde"},
    {500, u"erro interno do servidor"},
    {501, u"função não disponível no servidor"},
    {502, u"resposta inválida de outro servidor"},
    {503, u"serviço indisponível"},
    {504, u"outro servidor não respondeu a tempo"},
};

// 404 gives "O servidor respondeu 404: arquivo não encontrado."; 418, not in the table, gives "O
// servidor respondeu com o código 418."
QString statusText(int status)
{
    for (const StatusText &s : StatusTexts)
        if (s.status == status)
            return QStringLiteral("O servidor respondeu %1: %2.").arg(status).arg(QString::fromUtf16(s.text));
    return QStringLiteral("O servidor respondeu com o código %1.").arg(status);
}

constexpr FixedHeader FixedHeaders[] = {
    {"Accept", "text/html, */*"},
    {"Cache-Control", "no-cache"},
    {"Connection", "Keep-Alive"},
    {"Content-Type", "application/x-www-form-urlencoded"},
    {"User-Agent", "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; Maxthon)"},
    {"Accept-Encoding", "identity"},
};

} // namespace

ProxySettings ReadProxySettings(const QString &iniFileName)
{
    const orv::IniFile ini(iniFileName);
    ProxySettings proxy;
    // The comparison is case-sensitive: "Sim" or a missing key leaves the proxy without user and
    // password.
    proxy.BasicAuthentication = ini.readString(u"PROXY", u"AUTENTICACAO_BASICA", QString()) == u"SIM";
    proxy.Server = ini.readString(u"PROXY", u"SERVIDOR", QString());
    proxy.Port = ini.readInteger(u"PROXY", u"PORTA", 0);
    proxy.User = ini.readString(u"PROXY", u"USUARIO", QString());
    proxy.Password = ini.readString(u"PROXY", u"SENHA", QString());
    return proxy;
}

void ConfigureHttp(QNetworkAccessManager &client, QNetworkRequest &request, const QString &iniFileName,
                   int transferTimeoutMs)
{
    const ProxySettings settings = ReadProxySettings(iniFileName);
    if (settings.Server.isEmpty()) {
        // Set outright, since a client left without a proxy of its own would follow the
        // application-wide one.
        client.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    } else {
        QNetworkProxy proxy(QNetworkProxy::HttpProxy, settings.Server, static_cast<quint16>(settings.Port));
        // Qt answers the proxy's 407 challenge with these.
        if (settings.BasicAuthentication) {
            proxy.setUser(settings.User);
            proxy.setPassword(settings.Password);
        }
        client.setProxy(proxy);
    }
    // setRawHeader replaces a header of the same name, so these win over what the caller set on
    // the request before.
    for (const FixedHeader &h : FixedHeaders)
        request.setRawHeader(h.name, h.value);
    request.setTransferTimeout(transferTimeoutMs);
}

QString DescribeHttpFailure(const QNetworkReply &reply, bool timedOut)
{
    // The caller's flag goes first: the reply may already hold a success status from before the
    // transfer stalled.
    if (timedOut)
        return QStringLiteral("O servidor parou de responder.");
    // 0 when no HTTP answer came, which passes both status tests and leaves the cause to the
    // switch.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before the general status check, which would report 407 as a bare code of the server.
    if (status == 407 || reply.error() == QNetworkReply::ProxyAuthenticationRequiredError)
        return QStringLiteral("O proxy recusou a autenticação (veja USUARIO, SENHA e AUTENTICACAO_BASICA em auto.ini).");
    // The server's own reason phrase is English ("File not found"): not the user's words.
    if (status >= 300)
        return statusText(status);
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("O servidor recusou a conexão.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("O servidor %1 não foi encontrado.").arg(reply.url().host());
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return QStringLiteral("Não foi possível conectar ao proxy indicado em auto.ini.");
    // Also reached with a status below 300, when the transfer broke after the headers.
    default:
        return reply.errorString();
    }
}
