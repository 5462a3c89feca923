/*
 * Exercises the main module's parameter and user-log methods against a real Firebird database. The
 * schema is built once for the suite, and each test then gets a fresh module on its own connection
 * with both tables emptied, so no test depends on another's rows. Tests write through the module
 * and look at the result through the shared database helper, which sees only committed work. The
 * concurrency tests hold a row in an uncommitted write elsewhere and check that the module neither
 * waits for it nor leaves its own transaction open.
 */
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/schema/OrvDBVersionVoda.h"
#include "platform/firebird/IBError.h"
#include "tests/CmLib/core/schema/SchemaTestDatabase.h"
#include "tests/support/OtherProgramsWrite.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestDatabase.h"


#include <gtest/gtest.h>

#include <memory>

namespace {

// The main module's stored parameters and user log against the procedures and table of the
// schema: one database with the whole schema for all of them.
class MainModuleTest : public testing::Test
{
protected:
    // The order counts: PROTOCOLO.SQL goes in first and the versioning module then runs its
    // scripts against that same database. The versioning module is destroyed on leaving this
    // function, before the first test opens a connection.
    static void SetUpTestSuite()
    {
        db = new SchemaTestDatabase;
        db->runScript(SchemaTestDatabase::fixtureScript("PROTOCOLO.SQL"));
        std::unique_ptr<TOrvDBVersionVoda> version{TClsDataModule::Create<TOrvDBVersionVoda>(nullptr)};
        version->RunAllScripts(db->path());
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }

    // The module is pointed at the test database before it is opened. User 1 and module 10 are the
    // identity that WriteUserLog stamps on its rows, which is why UserLogRows expects lines
    // starting with "1|10". The deletes are needed because the database outlives each test.
    MainModuleTest()
    {
        module.reset(TClsDataModule::Create<TClsDBDataModule>(nullptr));
        module->dbMain->setDatabaseName(db->path());
        module->dbMain->open();
        module->CmSQLGlobals->UsuarioID = 1;
        module->CmSQLGlobals->ModuloID = 10;
        db->exec("delete from PARAMETROS");
        db->exec("delete from USUARIO_LOG");
    }

    static SchemaTestDatabase *db;
    // Owned per test, so it is gone before TearDownTestSuite deletes the database it is connected
    // to.
    std::unique_ptr<TClsDBDataModule> module;
};

SchemaTestDatabase *MainModuleTest::db = nullptr;

TEST_F(MainModuleTest, ParametersAreUpperCasedKeys)
{
    EXPECT_TRUE(module->SetUserParam("sd", "Impressora HP", "joao", "10"));
    // A null operand makes the whole concatenation null in SQL, so APELIDO needs the coalesce. The
    // row shows the key parts stored in upper case ("sd" becomes SD, "joao" becomes JOAO) while
    // the value keeps its case.
    EXPECT_EQ(db->texts("select coalesce(APELIDO, 'null') || '|' || USUARIO || '|' || MODULO || '|' || PARAMETRO || '|' "
                        "|| ANO || '|' || MES || '|' || VALOR from PARAMETROS"),
              QStringList{"null|JOAO|10|SD|0|0|Impressora HP"});
    // Reading folds the key the same way, so any spelling finds the row. An absent parameter gives
    // an empty string, not an error.
    EXPECT_EQ(module->GetUserParam("Sd", "Joao", "10"), "Impressora HP");
    EXPECT_EQ(module->GetUserParam("sd", "maria", "10"), "");

    // Both spellings name one parameter, so the second call replaces the value of the first.
    EXPECT_TRUE(module->SetParam("caminho", "/srv/protocolos"));
    EXPECT_TRUE(module->SetParam("CAMINHO", "/srv/novos"));
    EXPECT_EQ(module->GetParam("caminho"), "/srv/novos");
    EXPECT_EQ(module->GetParam("nunca gravado"), "");

    // Nothing writes under an alias; another program of the family does.
    db->exec("execute procedure SETPARAMS ('FILIAL', '', '', 'CAMINHO', '0', '0', '/mnt/filial')");
    // The alias is part of the key: the two CAMINHO values live side by side, and each getter sees
    // only its own.
    EXPECT_EQ(module->GetParamByAlias("caminho", "filial"), "/mnt/filial");
    EXPECT_EQ(module->GetParam("caminho"), "/srv/novos");
    EXPECT_FALSE(module->trPARAMETROS->active());
}

// A stored parameter another program is storing anew reads as it was stored, at once: the
// other program's write is its own until it commits.
TEST_F(MainModuleTest, AParameterAnotherProgramIsStoringReadsAsStoredUntilItCommits)
{
    ASSERT_TRUE(module->SetParam("caminho", "/srv/protocolos"));
    orv::test::OtherProgramsWrite other(
        db->path(), QStringLiteral("execute procedure SETPARAMS ('', '', '', 'CAMINHO', '0', '0', '/srv/outro')"));
    ASSERT_TRUE(other.held()) << other.failure().toStdString();
    EXPECT_EQ(module->GetParam("caminho"), "/srv/protocolos");
    // The other write must still be open after the read. If the read had waited for it, the value
    // alone would not show that.
    EXPECT_TRUE(other.running()) << "the read waited for the other program's write";
    ASSERT_TRUE(other.commit()) << other.failure().toStdString();
    EXPECT_EQ(module->GetParam("caminho"), "/srv/outro");
}

// A parameter whose row another program is writing is not stored, and the caller is told why
// in the user's words, for a window to show; once the other is done, it is stored.
TEST_F(MainModuleTest, AParameterAnotherProgramIsWritingIsRefusedWithTheReason)
{
    // The row must exist and be committed first, so that the other program's write holds an
    // existing row and the module's write collides with it.
    ASSERT_TRUE(module->SetParam("RUBRICA_VODA", "N"));
    orv::test::OtherProgramsWrite other(
        db->path(), QStringLiteral("execute procedure SETPARAMS ('', '', '', 'RUBRICA_VODA', '0', '0', 'N')"));
    ASSERT_TRUE(other.held()) << other.failure().toStdString();
    QString why;
    EXPECT_FALSE(module->SetParam("RUBRICA_VODA", "S", &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("Estes dados estão sendo alterados neste momento por outra estação ou por "
                                              "uma sincronização")))
        << why.toStdString();
    // The same collision on a user's parameter, whose row has user and module in its key. Both
    // setters must give the caller the same text.
    QString userWhy;
    ASSERT_TRUE(module->SetUserParam("SD", "HP", "JOAO", "10"));
    orv::test::OtherProgramsWrite otherUser(
        db->path(), QStringLiteral("execute procedure SETPARAMS ('', 'JOAO', '10', 'SD', '0', '0', 'Epson')"));
    ASSERT_TRUE(otherUser.held()) << otherUser.failure().toStdString();
    EXPECT_FALSE(module->SetUserParam("SD", "Canon", "JOAO", "10", &userWhy));
    EXPECT_EQ(userWhy, why);
    EXPECT_FALSE(module->trPARAMETROS->active());
    // Checked before the commits below, since it proves that both refusals came back while the
    // other writes were still open.
    EXPECT_TRUE(other.running() && otherUser.running()) << "the refusals waited for the other programs' end";
    ASSERT_TRUE(other.commit()) << other.failure().toStdString();
    ASSERT_TRUE(otherUser.commit()) << otherUser.failure().toStdString();
    EXPECT_TRUE(module->SetParam("RUBRICA_VODA", "S", &why));
    EXPECT_EQ(module->GetParam("RUBRICA_VODA"), "S");
}

TEST_F(MainModuleTest, ValuesWithQuotesAreStored)
{
    EXPECT_TRUE(module->SetParam("RODAPE", "Caixa d'água; \"frágil\""));
    EXPECT_EQ(module->GetParam("rodape"), "Caixa d'água; \"frágil\"");
}

TEST_F(MainModuleTest, FailuresAreSilent)
{
    module->dbMain->close();
    // A failed read returns a marker, the single character U+00FF, so that callers can tell it
    // from the empty string of a parameter that was never stored.
    EXPECT_EQ(module->GetParam("X"), QString(QChar(0xFF)));
    EXPECT_EQ(module->GetUserParam("X", "U", "M"), TClsDBDataModule::FailedRead());
    EXPECT_FALSE(module->SetParam("X", "1"));
    EXPECT_FALSE(module->trPARAMETROS->active());
    module->dbMain->open();
    // A value wider than the column fails on the server and is not stored.
    EXPECT_FALSE(module->SetParam("LONGO", QString(101, 'x')));
    // An empty string and not the failure marker: the refused write left the connection usable and
    // no row behind.
    EXPECT_EQ(module->GetParam("LONGO"), "");
}

TEST_F(MainModuleTest, UserLogRows)
{
    // The three calls cover the clean-up of the arguments. The title is cut at " - ", so the date
    // suffix goes; a blank message becomes a fixed text; a table id of 0 or -1 is stored as null;
    // and overlong texts are cut to 255, 128 and 2048 characters instead of failing the insert.
    module->WriteUserLog(nullptr, "Cadastro de Clientes - (12/12/2026)", "TfrmCliente", "Alterou o cliente 7", 7);
    module->WriteUserLog(nullptr, "Portadores", "TfrmPortador", "   ", 0);
    module->WriteUserLog(nullptr, QString(300, 'T') + " - x", QString(200, 'F'), QString(3000, 'L'), -1);
    EXPECT_FALSE(module->trIBSQLLOG->active());
    // Takes the first two rows by relying on consecutive IDs; the long third row is checked by
    // length below.
    EXPECT_EQ(db->texts("select USUARIOID || '|' || MODULOID || '|' || coalesce(TABLEID, 'null') || '|' || FORMNAME || '|' "
                        "|| TELA || '|' || LOG || '|' || LOG_TOKEN from USUARIO_LOG where ID <= (select min(ID) + 1 "
                        "from USUARIO_LOG) order by ID"),
              (QStringList{"1|10|7|TfrmCliente|Cadastro de Clientes|Alterou o cliente 7|{00000000-0000-0000-0000-000000000000}",
                           "1|10|null|TfrmPortador|Portadores|(Mensagem não especificada)|"
                           "{00000000-0000-0000-0000-000000000000}"}));
    EXPECT_EQ(db->texts("select char_length(TELA) || ' ' || char_length(FORMNAME) || ' ' || char_length(LOG) from "
                        "USUARIO_LOG where TABLEID is null and FORMNAME starting with 'FF'"),
              QStringList{"255 128 2048"});
    EXPECT_EQ(db->value("select count(*) from USUARIO_LOG where DATA = current_date").toInt(), 3);
}

TEST_F(MainModuleTest, UserLogOnTheCallersTransactionWaitsForIt)
{
    TOrvIBTransaction own;
    own.setDefaultDatabase(module->dbMain);
    own.startTransaction();
    module->WriteUserLog(&own, "Protocolos", "TfrmProtocolo", "Transferiu 3 protocolos", 0);
    // The helper reads outside the caller's transaction, so the row stays invisible until that
    // transaction commits. WriteUserLog must therefore not commit a transaction it was handed.
    EXPECT_EQ(db->value("select count(*) from USUARIO_LOG").toInt(), 0);
    own.commit();
    EXPECT_EQ(db->value("select count(*) from USUARIO_LOG").toInt(), 1);

    // A failed insert reaches the caller.
    module->CmSQLGlobals->UsuarioID = 999;
    // Unlike SetParam, which answers false, WriteUserLog lets the database exception out.
    EXPECT_THROW(module->WriteUserLog(nullptr, "Protocolos", "TfrmProtocolo", "x", 0), orv::IBError);
}

} // namespace
