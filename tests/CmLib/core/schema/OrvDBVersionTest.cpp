/*
 * Checks how a database is compared with the scripts built into the program and upgraded when it
 * lags behind. The fixture brings a scratch database to a chosen script, then CheckVersion is
 * called with its path and judged by its result, its message, the recorded callbacks and the rows
 * left in VERSAO. The callbacks stand in for the user, and their answers are set through the
 * fixture's fields before the call. Smaller tests at the end cover version numbers, hosted server
 * names, script loading, collection copying and the process-wide instance.
 */
#include "CmLib/core/schema/CmScriptsSQL.h"
#include "CmLib/core/schema/OrvDBVersionCommonSingleton.h"
#include "CmLib/core/schema/OrvDBVersionVoda.h"
#include "CmLib/core/schema/OrvSQLScriptVersion.h"
#include "CmLib/core/schema/OrvSQLScriptVersionList.h"
#include "tests/CmLib/core/schema/SchemaTestDatabase.h"

#include "CmLib/core/data/OrvIBDatabase.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>



namespace {

// Opening shared by the messages for a newer database and a declined upgrade. Tests append the
// reason, so the full text is compared, line ends included.
const QString incompatible = "A Versão deste programa é incompatível com a versão do banco de dados\r\n"
                             "Atualize o programa e tente novamente.\r\n\r\n";
const QString success = "Banco de Dados foi atualizado com sucesso.";

// A schema-version module whose callbacks record what they were asked.
class VersionTest : public testing::Test
{
protected:
    // The lambdas read skipBackup and userProceeds when they are called, so a test may change the
    // answers up to the moment it calls CheckVersion.
    VersionTest()
    {
        module.OnBackupAuth = [this](bool hosted, bool &skip) {
            backupQuestions << hosted;
            skip = skipBackup;
        };
        module.OnControlVersion = [this](orv::IBDatabase *database, bool skip, bool &proceed) {
            controlCalls << skip;
            // Noted here because the connection is closed again by the time CheckVersion returns.
            connectedAtControl = database->connected();
            proceed = userProceeds;
        };
    }

    // The protocol tables, then the program's scripts up to and including `last` (a display name).
    void buildUpTo(const QString &last)
    {
        db.runScript(SchemaTestDatabase::fixtureScript("PROTOCOLO.SQL"));
        // The common series runs before the module's own, the order the VERSAO rows also show. A
        // name that matches no script does not fail: both series then run to the end.
        for (const TCmScriptsSQL *series : {module.CommonSQLScriptList(), module.Scripts()}) {
            for (int i = 0; i < series->Versions()->Count(); ++i) {
                const TOrvSQLScriptVersion *s = series->Versions()->Items(i);
                db.runScript(s->Script());
                // Compared after the script has run, which is why `last` itself is included.
                if (s->DisplayName() == last)
                    return;
            }
        }
    }
    QStringList versions() { return db.texts("select SCRIPT || ' ' || NUMERO from VERSAO order by ID"); }

    SchemaTestDatabase db;
    // The holder must be declared before the reference that is bound to it, and after db, so that
    // the module goes away before the database it connects to.
    std::unique_ptr<TOrvDBVersionVoda> moduleHolder{TClsDataModule::Create<TOrvDBVersionVoda>(nullptr)};
    TOrvDBVersionVoda &module = *moduleHolder;
    QList<bool> backupQuestions;
    QList<bool> controlCalls;
    bool connectedAtControl = false;
    bool skipBackup = true;
    bool userProceeds = true;
};

TEST_F(VersionTest, MissingScriptsRunAfterOneQuestion)
{
    buildUpTo("COMMON.SQL - 1.08");
    QString message;
    EXPECT_TRUE(module.CheckVersion(db.path(), message));
    EXPECT_EQ(message, success);
    EXPECT_EQ(backupQuestions, QList<bool>{false});  // a local file is no hosted server
    // The value is true because skipBackup starts as true and the backup callback passes it back.
    EXPECT_EQ(controlCalls, QList<bool>{true});      // the backup answer is handed on
    EXPECT_TRUE(connectedAtControl);
    // Starting from COMMON.SQL 1.08, both series end at their newest script, with one VERSAO row
    // per series rather than one per script.
    EXPECT_EQ(versions(), (QStringList{"COMMON.SQL 1.10", "VODA.SQL 1.01"}));
    EXPECT_FALSE(module.FDataBase()->connected());
}

TEST_F(VersionTest, CurrentDatabaseAsksNothing)
{
    buildUpTo("VODA.SQL - 1.01");
    QString message = "old text";
    EXPECT_TRUE(module.CheckVersion(db.path(), message));
    // The old text is cleared even when there is nothing to report, so a caller may pass in a used
    // string.
    EXPECT_EQ(message, "");
    EXPECT_TRUE(backupQuestions.isEmpty());
    EXPECT_TRUE(controlCalls.isEmpty());
}

TEST_F(VersionTest, NewerDatabaseIsIncompatible)
{
    buildUpTo("VODA.SQL - 1.01");
    // Row 1 belongs to COMMON.SQL. As numbers, the database now has 111 against the program's 110,
    // and a newer database is refused before any question is asked.
    db.exec("update VERSAO set NUMERO = '1.11' where ID = 1");
    QString message;
    EXPECT_FALSE(module.CheckVersion(db.path(), message));
    EXPECT_EQ(message, incompatible + "Programa: COMMON.SQL-1.10\r\nBD: COMMON.SQL-1.11");
    EXPECT_TRUE(backupQuestions.isEmpty());
}

TEST_F(VersionTest, DeclinedUpgradeLeavesTheDatabaseAlone)
{
    buildUpTo("COMMON.SQL - 1.10");
    userProceeds = false;
    QString message;
    EXPECT_FALSE(module.CheckVersion(db.path(), message));
    // Both VODA.SQL scripts are missing here, 1.00 and 1.01, but the message names just the newest
    // one.
    EXPECT_EQ(message, incompatible + "Falta o script: VODA.SQL-1.01\r\n");
    EXPECT_EQ(controlCalls.size(), 1);
    EXPECT_EQ(versions(), QStringList{"COMMON.SQL 1.10"});
}

TEST_F(VersionTest, DatabaseWithoutVersionTableFailsSilently)
{
    QString message = "old text";
    EXPECT_FALSE(module.CheckVersion(db.path(), message));
    // With no VERSAO to read, the result is false and the message empty. A caller therefore cannot
    // rely on the message to notice a failure.
    EXPECT_EQ(message, "");
    EXPECT_FALSE(module.FDataBase()->connected());
}

TEST_F(VersionTest, FailedScriptIsReportedNotCelebrated)
{
    // Without the protocol program's tables VODA.SQL cannot run.
    for (int i = 0; i < module.CommonSQLScriptList()->Versions()->Count(); ++i)
        db.runScript(module.CommonSQLScriptList()->Versions()->Items(i)->Script());
    QString message;
    EXPECT_FALSE(module.CheckVersion(db.path(), message));
    EXPECT_FALSE(message.contains(success));
    EXPECT_TRUE(message.startsWith("Falha ao atualizar o banco de dados com o script VODA.SQL - 1.00:\r\n")) << message.toStdString();
    EXPECT_TRUE(message.contains("PROTOCOLODIGI")) << message.toStdString();
    // The message closes with the statement that failed, without its terminator, so the cause can
    // be found within a long script.
    EXPECT_TRUE(message.endsWith("\r\n\r\nComando:\r\nALTER TABLE PROTOCOLODIGI ADD ARQUIVADO_MANUAL CHAR(1)"))
        << message.toStdString();
    EXPECT_FALSE(module.FDataBase()->connected());
    // The module row of the failed script was rolled back with it.
    EXPECT_EQ(db.value("select count(*) from MODULO where ID = 10").toInt(), 0);
    // COMMON.SQL keeps its number and no VODA.SQL row appears, so a later attempt would start
    // again at the failed script.
    EXPECT_EQ(versions(), QStringList{"COMMON.SQL 1.10"});
}

TEST_F(VersionTest, AFailureAfterTheScriptsIsReportedToo)
{
    // The scripts run, but reading VERSAO back afterwards fails: the runner is not to blame.
    buildUpTo("VODA.SQL - 1.01");
    // VERSAO has no row for EXTRA.SQL, so this script counts as missing and is run. It succeeds,
    // and the failure comes afterwards, when the table it dropped is read.
    TOrvSQLScriptVersion *extra = module.Scripts()->Versions()->Add();
    extra->setName("EXTRA.SQL");
    extra->setVersion("1.00");
    extra->setScript({"DROP TABLE VERSAO;"});
    QString message;
    EXPECT_FALSE(module.CheckVersion(db.path(), message));
    // No script is named in this opening, unlike the one for a script that fails.
    EXPECT_TRUE(message.startsWith("Falha ao atualizar o banco de dados:\r\n")) << message.toStdString();
    EXPECT_TRUE(message.contains("VERSAO")) << message.toStdString();
    EXPECT_FALSE(message.contains(success));
    EXPECT_FALSE(module.FDataBase()->connected());
}

TEST_F(VersionTest, ShortVersionTextRunsTheSeriesAgainAndFails)
{
    buildUpTo("VODA.SQL - 1.01");
    // Without its dot "1.1" becomes 11, which is below the 100 of script 1.00. The whole series
    // then looks missing, and its first script fails on a schema that is already built.
    db.exec("update VERSAO set NUMERO = '1.1' where ID = 1");
    QString message;
    EXPECT_FALSE(module.CheckVersion(db.path(), message));
    EXPECT_TRUE(message.startsWith("Falha ao atualizar o banco de dados com o script COMMON.SQL - 1.00:\r\n"))
        << message.toStdString();
    EXPECT_FALSE(message.contains(success));
}

TEST(VersionNumbers, DotsRemoved)
{
    struct Case { const char *text; int number; };
    // Dots are removed before the text is read as a number: "1.05" gives 105 and "1..2" gives 12.
    // Text that is then no number, such as "10a" or an empty string, gives 0. Numbers compare
    // properly only when the part after the dot has two digits.
    const Case cases[] = {{"1.05", 105}, {"1.10", 110}, {"1.1", 11}, {"2", 2}, {"", 0}, {"1.0a", 0}, {"1..2", 12}};
    for (const Case &c : cases)
        EXPECT_EQ(TOrvDBVersionCommon::VersionNumber(c.text), c.number) << c.text;
}

TEST(HostedServers, NamesAndAddressesInTheDatabaseName)
{
    EXPECT_TRUE(TOrvDBVersionCommon::IsHostedServer("ORVDB07.orvsolucoes.com.br:/dados/cliente.fdb"));
    EXPECT_TRUE(TOrvDBVersionCommon::IsHostedServer("203.0.113.11:/dados/x.fdb"));
    // The domain alone is not enough: this host differs from the accepted one in its number and is
    // refused. A plain path without a host is refused too.
    EXPECT_FALSE(TOrvDBVersionCommon::IsHostedServer("orvdb31.orvsolucoes.com.br:/x.fdb"));
    EXPECT_FALSE(TOrvDBVersionCommon::IsHostedServer("/home/escritorio/protocolo.fdb"));
}

TEST(ScriptResources, LoadedByNameAndNumber)
{
    std::unique_ptr<TOrvDBVersionCommon> moduleHolder{TClsDataModule::Create<TOrvDBVersionCommon>(nullptr)};
    TOrvDBVersionCommon &module = *moduleHolder;
    TCmScriptsSQL target;
    // The number is the last one to load, counted from zero, so 1 brings in 1.00 and 1.01. With a
    // target given, the module's own list stays empty.
    module.LoadScriptResources("VODA", 1, "", &target);
    ASSERT_EQ(target.Versions()->Count(), 2);
    EXPECT_EQ(target.Versions()->Items(1)->DisplayName(), "VODA.SQL - 1.01");
    EXPECT_TRUE(target.Versions()->Items(1)->Script().contains("ALTER TABLE USUARIO ADD NUMERO_IMEI VARCHAR(255)^"));
    EXPECT_EQ(module.Scripts()->Versions()->Count(), 0);
    // There is no VODA script 1.02, and a missing resource throws instead of being passed over.
    EXPECT_THROW(module.LoadScriptResources("VODA", 2, "", &target), std::exception);
}

TEST(ScriptCollection, AssignCopiesTheItems)
{
    TCmScriptsSQL a, b;
    TOrvSQLScriptVersion *item = a.Versions()->Add();
    item->setName("X.SQL");
    item->setVersion("1.00");
    item->setScript({"select 1 from RDB$DATABASE;"});
    b.setVersions(*a.Versions());
    // Changed after the copy: b must still show 1.00, which proves that the items were duplicated
    // and not shared.
    item->setVersion("1.01");
    ASSERT_EQ(b.Versions()->Count(), 1);
    EXPECT_EQ(b.Versions()->Items(0)->DisplayName(), "X.SQL - 1.00");
    // Ownership is not copied along with the items; the collection still belongs to b.
    EXPECT_EQ(b.Versions()->Owner(), &b);
}

TEST(VersionSingleton, RegisteredClassMakesOneInstance)
{
    // The registration is shared by the whole process, so the test resets it at the start, to find
    // no class whatever ran before, and again at the end.
    TOrvDBVersionCommonSingleton::Reset();
    try {
        TOrvDBVersionCommonSingleton::GetInstance();
        // Reached only if GetInstance did not throw, which would let the missing exception go
        // unnoticed.
        ADD_FAILURE() << "no class was registered";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "OrvDBVersion Class is undefined");
    }
    TOrvDBVersionCommonSingleton::SetVersionClass<TOrvDBVersionVoda>();
    const auto voda = TOrvDBVersionVodaSingleton::GetVersionVoda();
    ASSERT_TRUE(voda);
    // Both accessors must hand out the same object, or the program could work with two version
    // modules at once.
    EXPECT_EQ(voda.get(), TOrvDBVersionCommonSingleton::GetInstance().get());
    EXPECT_EQ(voda->Scripts()->Versions()->Count(), 2);
    TOrvDBVersionCommonSingleton::Reset();
}

} // namespace
