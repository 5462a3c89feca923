/*
 * Drives the service manager against a temporary folder, where services are installed, started as
 * real processes, queried, stopped and removed. Managers are opened afresh over the same folder,
 * so what one handle did must reach another through the stored state and the running process.
 * Refused calls answer false or an empty optional and leave their reason in the last system error,
 * which is therefore read straight after the call. A separate test checks the texts of those error
 * codes and that the last error is kept per thread.
 */
#include "platform/servicemanager/ServiceControlManager.h"
#include "platform/rtl/SystemError.h"

#include "platform/process/CommandLine.h"
#include "platform/rtl/IniFile.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <thread>

using orv::ServiceState;

namespace {

class ServiceControlManagerTest : public ::testing::Test
{
protected:
    // The framework calls this even when an ASSERT ended the test early, and before the fixture's
    // members are destroyed, so the folder and its state files still exist here.
    void TearDown() override
    {
        // No service program outlives its test.
        if (auto scm = manager()) {
            // Each service has one state file named after it, so chopping the four characters of
            // ".ini" turns service_zelk.ini back into service_zelk.
            for (const QString &file : QDir(folder.path()).entryList({QStringLiteral("*.ini")})) {
                if (auto s = scm->openService(file.chopped(4)))
                    s->stop();
            }
        }
    }

    // Opens a new manager on each call; the empty machine name means this computer.
    std::optional<orv::ServiceControlManager> manager() const
    {
        return orv::ServiceControlManager::open(QString(), folder.path());
    }

    // The program path goes through joinCommandLine because createService takes a whole command
    // line, in which a path containing spaces needs quoting.
    orv::ServiceHandle install(const QString &name, const QString &program = QStringLiteral(SERVICE_PROGRAM))
    {
        auto service = manager()->createService(name, orv::joinCommandLine({program}));
        EXPECT_TRUE(service) << orv::lastSystemError();
        return *service;
    }

    // Polls every 10 ms until the wanted state appears or the time is up. It returns the last
    // state seen, so a timeout shows up in the caller's comparison as the actual state.
    static std::optional<ServiceState> stateWithin(orv::ServiceHandle &service, ServiceState wanted, int ms)
    {
        QDeadlineTimer deadline(ms);
        auto state = service.queryState();
        while (state != wanted && !deadline.hasExpired()) {
            QThread::msleep(10);
            state = service.queryState();
        }
        return state;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ServiceControlManagerTest, StartQueryStopWithTheWindowsAnswers)
{
    auto service = install(QStringLiteral("service_zelk"));
    EXPECT_EQ(service.queryState(), ServiceState::Stopped);

    ASSERT_TRUE(service.start()) << orv::lastSystemError();
    EXPECT_EQ(service.queryState(), ServiceState::Running);
    // A second start is refused while the process runs, and it must not launch another one.
    EXPECT_FALSE(service.start());
    EXPECT_EQ(orv::lastSystemError(), orv::ErrorServiceAlreadyRunning);

    ASSERT_TRUE(service.stop()) << orv::lastSystemError();
    // A successful stop does not promise that the process has already ended, so the state is
    // polled for up to five seconds.
    EXPECT_EQ(stateWithin(service, ServiceState::Stopped, 5000), ServiceState::Stopped);
    EXPECT_FALSE(service.stop());
    EXPECT_EQ(orv::lastSystemError(), orv::ErrorServiceNotActive);

    // Started again, it runs a new process.
    ASSERT_TRUE(service.start());
    EXPECT_EQ(service.queryState(), ServiceState::Running);
}

TEST_F(ServiceControlManagerTest, StateOutlivesTheManagerAndNamesMatchWithoutCase)
{
    auto first = install(QStringLiteral("service_zelk"));
    ASSERT_TRUE(first.start());

    // Another run of the caller, with a manager of its own.
    auto again = manager()->openService(QStringLiteral("SERVICE_ZELK"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->queryState(), ServiceState::Running);
    EXPECT_TRUE(again->stop());
    // The stop went through the other handle; the first one must notice it without being reopened.
    EXPECT_EQ(stateWithin(first, ServiceState::Stopped, 5000), ServiceState::Stopped);
}

TEST_F(ServiceControlManagerTest, ReusedPidIsNotTheServicesProcess)
{
    // A process is recognised by its pid together with its start time, both kept in the State
    // section of the service's file.
    auto service = install(QStringLiteral("service_zelk"));
    ASSERT_TRUE(service.start());
    const QString stateFile = folder.filePath(QStringLiteral("service_zelk.ini"));
    orv::IniFile ini(stateFile);
    const QString pid = ini.readString(u"State", u"Pid", QString());
    ASSERT_FALSE(pid.isEmpty());

    // The recorded start time no longer matches: the pid now belongs to someone else.
    const QString startTime = ini.readString(u"State", u"StartTime", QString());
    // Shifting the start time by 7 leaves the pid pointing at a live process that no longer
    // matches the record.
    ASSERT_TRUE(ini.writeString(u"State", u"StartTime", QString::number(startTime.toULongLong() + 7)));
    EXPECT_EQ(service.queryState(), ServiceState::Stopped);
    EXPECT_FALSE(service.stop());
    EXPECT_EQ(orv::lastSystemError(), orv::ErrorServiceNotActive);
    EXPECT_TRUE(orv::ProcessIdentity::of(pid.toLongLong()));   // left alone

    // With the true start time back, the process counts as the service's again and can be stopped;
    // otherwise it would outlive the test.
    ASSERT_TRUE(ini.writeString(u"State", u"StartTime", startTime));
    EXPECT_TRUE(service.stop());
}

TEST_F(ServiceControlManagerTest, FailuresSetTheSystemErrorCodes)
{
    install(QStringLiteral("service_zelk"));
    const struct { const char *name; quint32 code; } opens[] = {
        {"service_other", orv::ErrorServiceDoesNotExist},
        {"", orv::ErrorInvalidName},
        {"../service_zelk", orv::ErrorInvalidName},
        {"a\\b", orv::ErrorInvalidName},
    };
    for (const auto &c : opens) {
        // Cleared for each row, so that a code left by the previous row cannot satisfy the
        // comparison.
        orv::setLastSystemError(0);
        EXPECT_FALSE(manager()->openService(QString::fromLatin1(c.name))) << c.name;
        EXPECT_EQ(orv::lastSystemError(), c.code) << c.name;
    }

    // The name differs from the installed one just in case, which makes it a duplicate.
    EXPECT_FALSE(manager()->createService(QStringLiteral("Service_Zelk"), QStringLiteral("x")));
    EXPECT_EQ(orv::lastSystemError(), orv::ErrorServiceExists);

    EXPECT_FALSE(orv::ServiceControlManager::open(QStringLiteral("\\\\outra-maquina"), folder.path()));
    EXPECT_EQ(orv::lastSystemError(), orv::RpcServerUnavailable);
    EXPECT_TRUE(orv::ServiceControlManager::open(QStringLiteral("."), folder.path()));

    // Creating a service does not check that its program exists; the missing file is reported at
    // the start.
    auto missing = install(QStringLiteral("sem_programa"), folder.filePath(QStringLiteral("nao_existe")));
    EXPECT_FALSE(missing.start());
    EXPECT_EQ(orv::lastSystemError(), orv::ErrorFileNotFound);
    EXPECT_EQ(missing.queryState(), ServiceState::Stopped);

    // A service removed after it was opened.
    ASSERT_TRUE(missing.remove());
    // The handle is still held, but the query has nothing to read and answers an empty optional
    // rather than Stopped.
    EXPECT_FALSE(missing.queryState());
    EXPECT_EQ(orv::lastSystemError(), orv::ErrorServiceDoesNotExist);
}

TEST(SystemError, MessagesOfTheCodesTheStandInsAnswer)
{
    const struct { quint32 code; const char16_t *text; } table[] = {
        {orv::ErrorSuccess, u"A operação foi concluída com êxito."},
        {orv::ErrorFileNotFound, u"O sistema não pode encontrar o arquivo especificado."},
        {orv::ErrorAccessDenied, u"Acesso negado."},
        {orv::ErrorInvalidName, u"A sintaxe do nome do arquivo, do nome do diretório ou do rótulo do volume está incorreta."},
        {orv::ErrorServiceAlreadyRunning, u"Uma instância do serviço já está em execução."},
        {orv::ErrorServiceDoesNotExist, u"O serviço especificado não existe como serviço instalado."},
        {orv::ErrorServiceNotActive, u"O serviço não foi iniciado."},
        {orv::ErrorServiceExists, u"O serviço especificado já existe."},
        {orv::RpcServerUnavailable, u"O servidor RPC não está disponível."},
    };
    for (const auto &row : table)
        EXPECT_EQ(orv::systemErrorMessage(row.code), QString::fromUtf16(row.text)) << row.code;
    // An unknown code gives an empty text, not a generic message.
    EXPECT_TRUE(orv::systemErrorMessage(4242).isEmpty());

    // The last error belongs to the thread that failed.
    orv::setLastSystemError(orv::ErrorAccessDenied);
    // Starts at 99 so that the 0 expected below can come only from the new thread's own last
    // error.
    quint32 other = 99;
    std::thread([&] { other = orv::lastSystemError(); }).join();
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(orv::lastSystemError(), orv::ErrorAccessDenied);
}
