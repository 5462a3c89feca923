/*
 * Tests the loop that connects a program to its configured database and asks for another name when
 * that fails. The fixture plays the user: the error handler records each question and hands back
 * the next prepared name, while the before and after handlers add to the same event list, so the
 * tests can check the order. What the loop did is then read from the main connection, the
 * configured name and the saved connection.ini. The module is a singleton, so its state would
 * otherwise carry over between tests.
 */
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/session/OrvDBConnectModule.h"
#include "CmLib/core/session/OrvDBConnectModuleSingleton.h"
#include "platform/db/Field.h"
#include "tests/support/SessionProgram.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

// A name that fails at once: nothing listens on port 1.
QString unreachable(const QString &path)
{
    return QStringLiteral("127.0.0.1/1:") + path;
}

// The connect module of a program whose loop is answered by the test: each failure hands
// the next name of `answers` (none left: the user gives up); what the loop asked is kept.
class ConnectLoopTest : public ::testing::Test
{
protected:
    // Releasing before the test makes the first loop() call start with a new module. Releasing
    // after it drops the handlers, which capture this fixture, before the fixture is destroyed.
    void SetUp() override { TOrvDBConnectModuleSingleton::Release(); }
    void TearDown() override { TOrvDBConnectModuleSingleton::Release(); }

    // Sets the event handlers on the first call only. OnConnectError is left alone here, so a test
    // that never sets it runs the loop without anyone to ask.
    TOrvDBConnectModule &loop()
    {
        TOrvDBConnectModule *module = TOrvDBConnectModuleSingleton::GetInstance();
        if (!answered) {
            module->OnBeforeConnect = [this](QObject *) { events << "before"; };
            module->OnAfterConnect = [this](QObject *) { events << "after"; };
            answered = true;
        }
        return *module;
    }

    void answerWith(const QStringList &names)
    {
        answers = names;
        // The name works both ways: it comes in as the one that just failed and goes out as the
        // next to try. With the answers {b} and a configured a, the first call records a and
        // returns b, the second records b and clears retry, which ends the loop.
        loop().OnConnectError = [this](QString &name, bool &retry) {
            events << "error";
            asked << name;
            reasons << loop().LastError();
            configuredWhenAsked << program.configuredName();
            if (answers.isEmpty())
                retry = false;
            else
                name = answers.takeFirst();
        };
    }

    // Runs a statement on a connection of the test's own.
    void execute(const QString &name, const QString &sql)
    {
        orv::IBDatabase database;
        database.setDatabaseName(name);
        database.setParams(orv::test::connectParams());
        database.open();
        orv::test::execute(database, {sql});
    }

    orv::test::SessionProgram program;
    TOrvIBDatabase &dbMain() { return *program.module()->dbMain; }
    bool answered = false;
    QStringList answers;
    QStringList asked;
    QStringList reasons;
    QStringList configuredWhenAsked;
    QStringList events;
};

TEST_F(ConnectLoopTest, TheConfiguredDatabaseConnectsAndIsSaved)
{
    const QString name = program.copyDemo();
    program.setConfiguredName(name);
    answerWith({});
    QString message = QStringLiteral("old");
    // Success also clears the message, so an old text does not survive the call.
    EXPECT_TRUE(loop().Connect(message));
    EXPECT_EQ(message, QString());
    EXPECT_TRUE(dbMain().connected());
    EXPECT_EQ(dbMain().databaseName(), name);
    EXPECT_EQ(program.savedName(), name);
    EXPECT_EQ(events, (QStringList{"before", "after"}));
}

// A name of blanks counts as no name. The handler is asked once, and the name it returns is
// connected and saved like a configured one.
TEST_F(ConnectLoopTest, AnEmptyNameGoesToTheHandlerWithoutAnAttempt)
{
    const QString name = program.copyDemo();
    program.setConfiguredName(QStringLiteral("   "));
    answerWith({name});
    QString message;
    EXPECT_TRUE(loop().Connect(message));
    EXPECT_EQ(asked, QStringList{QString()});
    EXPECT_EQ(program.savedName(), name);
}

TEST_F(ConnectLoopTest, FailedNamesLoopUntilTheUserGivesUpAndNothingIsSaved)
{
    const QString first = unreachable(program.filePath(QStringLiteral("a.gdb")));
    const QString second = program.nameOf(program.filePath(QStringLiteral("missing.gdb")));
    program.setConfiguredName(first);
    answerWith({second});
    QString message;
    EXPECT_FALSE(loop().Connect(message));
    EXPECT_EQ(asked, (QStringList{first, second}));
    // Between attempts the configuration holds the name just given (the server dialog shows it).
    EXPECT_EQ(configuredWhenAsked, (QStringList{first, second}));
    // The before and after events enclose the whole loop, not each attempt, so two failures still
    // give one of each. After giving up, the configuration holds the original name again, although
    // the second one stood there in between.
    EXPECT_EQ(events, (QStringList{"before", "error", "error", "after"}));
    EXPECT_FALSE(dbMain().connected());
    EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("connection.ini"))));
    EXPECT_EQ(program.configuredName(), first);
    // Each question carries the database's own reason for the name just tried.
    ASSERT_EQ(reasons.size(), 2);
    EXPECT_TRUE(reasons[0].contains(QStringLiteral("127.0.0.1"))) << reasons[0].toStdString();
    EXPECT_TRUE(reasons[1].contains(QStringLiteral("missing.gdb"))) << reasons[1].toStdString();
}

TEST_F(ConnectLoopTest, WithoutAHandlerOneFailureEndsTheLoop)
{
    program.setConfiguredName(unreachable(program.filePath(QStringLiteral("a.gdb"))));
    QString message;
    EXPECT_FALSE(loop().Connect(message));
    EXPECT_EQ(events, (QStringList{"before", "after"}));
}

// The handler changes the name and then throws. The exception must reach the caller, but only
// after the after event has run and the configured name is back in place, so the typed name leaves
// no trace.
TEST_F(ConnectLoopTest, AHandlersErrorLeavesAfterTheAfterEvent)
{
    const QString configured = unreachable(program.filePath(QStringLiteral("a.gdb")));
    program.setConfiguredName(configured);
    loop().OnConnectError = [this](QString &name, bool &) {
        name = QStringLiteral("typed");
        events << "error";
        throw std::runtime_error("dialog failed");
    };
    QString message;
    EXPECT_THROW(loop().Connect(message), std::runtime_error);
    EXPECT_EQ(events, (QStringList{"before", "error", "after"}));
    EXPECT_EQ(program.configuredName(), configured);
}

TEST_F(ConnectLoopTest, TheNameAlreadyConnectedIsTakenWithoutACheckOrASave)
{
    const QString name = program.copyDemo();
    program.setConfiguredName(name);
    QString message;
    ASSERT_TRUE(loop().Connect(message));
    // A check now would fail; the file gone shows that nothing saves it again.
    execute(name, QStringLiteral("update VERSAO set NUMERO = '1.11' where ID = 1"));
    QFile::remove(program.filePath(QStringLiteral("connection.ini")));
    // The first connection filled the list, so it is emptied here. After that, an empty list shows
    // that neither ConnectTo nor Connect entered the loop again.
    events.clear();
    EXPECT_TRUE(loop().ConnectTo(name, message));
    EXPECT_TRUE(loop().Connect(message));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("connection.ini"))));
}

TEST_F(ConnectLoopTest, ASwitchReopensTheTransactionsAndDatasetsOnTheNewDatabase)
{
    const QString first = program.copyDemo(QStringLiteral("a.gdb"));
    const QString second = program.copyDemo(QStringLiteral("b.gdb"));
    // The two copies differ only in this company name, so the value read later tells which
    // database the dataset is on.
    execute(second, QStringLiteral("update DADOS_EMPRESA set RAZAO_SOCIAL = 'Filial Centro'"));
    program.setConfiguredName(first);
    QString message;
    ASSERT_TRUE(loop().Connect(message));

    TCmDataSet company;
    company.setDatabase(&dbMain());
    company.setTransaction(program.module()->trMain);
    company.SetSQLGlobals(program.module()->CmSQLGlobals);
    company.setSelectSQL(QStringLiteral("select RAZAO_SOCIAL from DADOS_EMPRESA"));
    company.open();
    ASSERT_EQ(company.fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString(), "Contabilidade Horizonte Ltda");

    EXPECT_TRUE(loop().ConnectTo(second, message));
    EXPECT_EQ(dbMain().databaseName(), second);
    EXPECT_TRUE(program.module()->trMain->active());
    // The test itself does not reopen anything after the switch. The dataset must be open again
    // with rows fetched from the second database, not the value kept from the first.
    ASSERT_TRUE(company.active());
    EXPECT_EQ(company.fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString(), "Filial Centro");
    EXPECT_EQ(program.savedName(), second);
}

TEST_F(ConnectLoopTest, AnIncompatibleDatabaseFailsWithTheChecksText)
{
    const QString name = program.copyDemo();
    // Version 1.11 is above the program's last common script, 1.10, so the check must refuse the
    // database. With no error handler set, the loop ends at that failure and its text stays in the
    // message.
    execute(name, QStringLiteral("update VERSAO set NUMERO = '1.11' where ID = 1"));
    program.setConfiguredName(name);
    QString message;
    EXPECT_FALSE(loop().Connect(message));
    EXPECT_TRUE(message.endsWith(QStringLiteral("Programa: COMMON.SQL-1.10\r\nBD: COMMON.SQL-1.11"))) << message.toStdString();
    EXPECT_FALSE(dbMain().connected());
}

TEST_F(ConnectLoopTest, AWrongPasswordOnTheServerFailsTheAttempt)
{
    if (orv::test::serverHost().isEmpty())
        GTEST_SKIP() << "a local file is reached as its server's own administrator, whatever the password";
    const QString name = program.copyDemo();
    program.setConfiguredName(name);
    // Replaces the login on the main connection itself, which the loop then uses. The failed
    // attempt must leave neither an open connection nor a saved name.
    dbMain().setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=errada")});
    QString message;
    EXPECT_FALSE(loop().Connect(message));
    EXPECT_FALSE(dbMain().connected());
    EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("connection.ini"))));
}

} // namespace
