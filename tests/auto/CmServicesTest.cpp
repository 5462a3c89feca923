/*
 * Checks querying, starting and stopping a service by name, with a service defined afresh for each
 * test. The fixture copies serv_zelk into a sandbox and registers it as service_zelk, so a test
 * begins with a stopped service and the sandbox stops it at the end. Failures come as
 * orv::Exception, and a helper hands back their text after checking that no override cursor stays
 * behind.
 */
#include "auto/CmServices.h"
#include "tests/auto/AutoTestSupport.h"

#include "platform/rtl/Exception.h"

#include <QtCore/QThread>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

namespace {

class CmServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(autotest::copyProgram(autotest::servedProgram(QStringLiteral("1.0.0.1"), QStringLiteral("serv_zelk")),
                                          sandbox.path(QStringLiteral("serv_zelk"))));
        sandbox.defineWebServerService();
    }

    // The message of the exception the call raises; empty when it raises none.
    template <typename Call>
    static QString raised(Call call)
    {
        // Other exception types pass through uncaught, so a wrong type is not mistaken for a wrong
        // text.
        try {
            call();
        } catch (const orv::Exception &e) {
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);   // put back on the way out
            return e.message();
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        return QString();
    }

    autotest::Sandbox sandbox;
};

const QString Local;
const QString WebServer = QStringLiteral("service_zelk");

} // namespace

TEST_F(CmServicesTest, StartQueryStop)
{
    EXPECT_EQ(QueryServiceState(Local, WebServer), 1u);
    // The state is read right after this call, without polling, so the start must not return
    // before the service runs. The stop further down may return early, which is why its state is
    // polled for up to 5 seconds.
    EXPECT_TRUE(StartServiceByName(Local, WebServer));
    EXPECT_EQ(QueryServiceState(Local, WebServer), 4u);
    EXPECT_TRUE(StopServiceByName(Local, WebServer));   // does not wait
    EXPECT_TRUE(autotest::runUntil([] { return QueryServiceState(Local, WebServer) == 1u; }, 5000));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CmServicesTest, FailuresRaiseTheOperationsMessageAndTheSystemErrorText)
{
    // Each expected text is the failing step, the error number, a blank line and the system's own
    // wording. The rows need a service that was not started, or the StopService one would succeed.
    const struct { std::function<void()> call; const char16_t *message; } cases[] = {
        {[] { QueryServiceState(Local, QStringLiteral("service_outro")); },
         u"QueryServiceStatus OpenService failed: Error 1060\r\n\r\nO serviço especificado não existe como serviço instalado."},
        {[] { StopServiceByName(Local, WebServer); },
         u"StopService failed: Error 1062\r\n\r\nO serviço não foi iniciado."},
        {[] { StartServiceByName(Local, QStringLiteral("")); },
         u"StartService OpenService failed: Error 123\r\n\r\nA sintaxe do nome do arquivo, do nome do diretório ou do rótulo do volume está incorreta."},
        {[] { QueryServiceState(QStringLiteral("\\\\servidor"), WebServer); },
         u"QueryServiceStatus OpenSCManager failed: Error 1722\r\n\r\nO servidor RPC não está disponível."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(raised(c.call), QString::fromUtf16(c.message));

    // Started after the table for that reason; the second start then meets the running service and
    // gives error 1056.
    ASSERT_TRUE(StartServiceByName(Local, WebServer));
    EXPECT_EQ(raised([] { StartServiceByName(Local, WebServer); }),
              u"StartService failed: Error 1056\r\n\r\nUma instância do serviço já está em execução.");
}
