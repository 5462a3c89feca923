#pragma once

#include <QtCore/QString>

class QNetworkAccessManager;
class QNetworkRequest;
class QNetworkReply;

// Section "PROXY" of auto.ini, read afresh each time a request is prepared.
struct ProxySettings
{
    bool BasicAuthentication = false;   // "AUTENTICACAO_BASICA" = "SIM", exactly
    QString Server;                     // "SERVIDOR": no proxy at all when empty
    int Port = 0;                       // "PORTA"
    QString User;                       // "USUARIO"
    QString Password;                   // "SENHA"
};

ProxySettings ReadProxySettings(const QString &iniFileName);

// Prepares the client and its request: the proxy of auto.ini (with SERVIDOR empty, none:
// not the system's), the fixed request headers, an identity encoding (so that the gzip-packed
// files arrive as they are stored, never unpacked on the way) and the transfer time-out.
void ConfigureHttp(QNetworkAccessManager &client, QNetworkRequest &request, const QString &iniFileName,
                   int transferTimeoutMs);

// Why a request failed, in the user's words.
QString DescribeHttpFailure(const QNetworkReply &reply, bool timedOut);
