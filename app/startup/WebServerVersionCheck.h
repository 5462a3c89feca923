#pragma once

#include <functional>
#include <memory>

class MainThreadRequests;
class TCmAutoUpdateWarning;
class TOrvIBDatabase;

// The start-up job's look at the database through its private connection: when the
// company's web server product is older than version 2 (VERSAO row 200) the user is told to
// update it, and a company with a CNPJ asks the update feed by POST with its CNPJ.
class WebServerVersionCheck
{
public:
    using ConnectionFactory = std::function<std::unique_ptr<TOrvIBDatabase>()>;

    WebServerVersionCheck(ConnectionFactory openPrivateConnection, const MainThreadRequests &requests);

    // Prepares the update checker, then shows the notice when it is due.
    void Run(TCmAutoUpdateWarning &checker);

private:
    ConnectionFactory m_openPrivateConnection;
    const MainThreadRequests &m_requests;
};
