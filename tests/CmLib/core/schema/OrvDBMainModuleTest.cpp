/*
 * Exercises the main data module against a database that holds the full schema: stored parameters,
 * the user activity log, and the error records written to INI files. One database is built for the
 * whole suite and shared, while each test gets a new module, an empty temporary program folder and
 * cleared PARAMETROS and USUARIO_LOG tables. Calls go in through the module, and most results are
 * read back from outside, either with SQL through the shared database helper or from the files
 * below Log. The module has to be created after the program folder is put in the environment, and
 * its connection opened before parameters or log rows are used.
 */
#include "CmIBSQL.h"
#include "CmSQLGlobals.h"
#include "IBError.h"
#include "IniFile.h"
#include "OrvDBMainModule.h"
#include "OrvDBVersionVoda.h"
#include "OrvIBDatabase.h"
#include "OrvIBTransaction.h"
#include "QtPrinters.h"
#include "SchemaTestDatabase.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QThread>

#include <memory>

namespace {

// One database with the whole schema for this program's tests of the main module.
class MainModuleTest : public testing::Test
{
protected:
    // Runs once, before the first test. PROTOCOLO.SQL has to come first, because the version
    // module's scripts alter tables it creates, such as PROTOCOLODIGI.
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

    // The variable is set before Create so that the module finds the temporary folder whenever it
    // looks. The two deletes are needed because the database outlives the single test, and rows
    // left by an earlier one would upset the exact counts and lists below.
    MainModuleTest()
    {
        qputenv("ORV_PROGRAM_DIR", QFile::encodeName(programDir.path()));
        module.reset(TClsDataModule::Create<TOrvDBMainModule>(nullptr));
        module->dbMain->setDatabaseName(db->path());
        module->dbMain->open();
        // These two ids come back as the leading "1|10|" of the rows UserLogRows expects. The user
        // must exist in USUARIO, since the log table has a foreign key to it.
        module->CmSQLGlobals->UsuarioID = 1;
        module->CmSQLGlobals->ModuloID = 10;
        db->exec("delete from PARAMETROS");
        db->exec("delete from USUARIO_LOG");
    }
    ~MainModuleTest() override { qunsetenv("ORV_PROGRAM_DIR"); }

    // Sorted by name, so first() and last() are predictable. A folder that does not exist gives an
    // empty list rather than an error.
    QStringList logFiles(const QString &folder)
    {
        return QDir(programDir.path() + "/Log/" + folder).entryList({"*.INI"}, QDir::Files, QDir::Name);
    }

    static SchemaTestDatabase *db;
    orv::test::TemporaryFolder programDir;
    // Declared after programDir and therefore destroyed before it, so records flushed by the
    // module's destructor still find the folder on disk.
    std::unique_ptr<TOrvDBMainModule> module;
};

SchemaTestDatabase *MainModuleTest::db = nullptr;

TEST_F(MainModuleTest, ParametersAreUpperCasedKeys)
{
    EXPECT_TRUE(module->SetUserParam("sd", "Impressora HP", "joao", "10"));
    // In SQL, joining text with a null gives null, so without coalesce the null APELIDO would wipe
    // out the whole line. The expected text shows user and key in upper case, the value untouched,
    // and year and month stored as 0.
    EXPECT_EQ(db->texts("select coalesce(APELIDO, 'null') || '|' || USUARIO || '|' || MODULO || '|' || PARAMETRO || '|' "
                        "|| ANO || '|' || MES || '|' || VALOR from PARAMETROS"),
              QStringList{"null|JOAO|10|SD|0|0|Impressora HP"});
    // Reading folds case in the same way as writing, so "Sd" and "Joao" find the row stored as SD
    // and JOAO. Another user gets an empty string, not joao's value.
    EXPECT_EQ(module->GetUserParam("Sd", "Joao", "10"), "Impressora HP");
    EXPECT_EQ(module->GetUserParam("sd", "maria", "10"), "");

    EXPECT_TRUE(module->SetParam("caminho", "/srv/protocolos"));
    // Same key in another case: the second call replaces the value instead of adding a rival row.
    EXPECT_TRUE(module->SetParam("CAMINHO", "/srv/novos"));
    EXPECT_EQ(module->GetParam("caminho"), "/srv/novos");
    EXPECT_EQ(module->GetParam("nunca gravado"), "");

    // Nothing writes under an alias; another program of the family does.
    db->exec("execute procedure SETPARAMS ('FILIAL', '', '', 'CAMINHO', '0', '0', '/mnt/filial')");
    EXPECT_EQ(module->GetParamByAlias("caminho", "filial"), "/mnt/filial");
    // The alias is part of the key, so the FILIAL row does not hide or replace the one stored
    // without an alias.
    EXPECT_EQ(module->GetParam("caminho"), "/srv/novos");
    EXPECT_FALSE(module->trPARAMETROS->active());
}

TEST_F(MainModuleTest, ValuesWithQuotesAreStored)
{
    // Single quotes, double quotes and a semicolon would break a statement put together by plain
    // joining of text.
    EXPECT_TRUE(module->SetParam("RODAPE", "Caixa d'água; \"frágil\""));
    EXPECT_EQ(module->GetParam("rodape"), "Caixa d'água; \"frágil\"");
}

TEST_F(MainModuleTest, FailuresAreSilent)
{
    module->dbMain->close();
    // A failed read gives the one-character marker U+00FF, which callers can tell apart from "",
    // the answer for a parameter that was never stored.
    EXPECT_EQ(module->GetParam("X"), QString(QChar(0xFF)));
    EXPECT_EQ(module->GetUserParam("X", "U", "M"), TOrvDBMainModule::FailedRead());
    EXPECT_FALSE(module->SetParam("X", "1"));
    EXPECT_FALSE(module->trPARAMETROS->active());
    module->dbMain->open();
    // A value wider than the column fails on the server and is not stored.
    EXPECT_FALSE(module->SetParam("LONGO", QString(101, 'x')));
    // VALOR holds 100 characters and the text has 101. The empty answer shows that the value was
    // neither cut to fit nor left half stored, and that reading works again after the failure.
    EXPECT_EQ(module->GetParam("LONGO"), "");
}

TEST_F(MainModuleTest, UserLogRows)
{
    // The part of the title from " - " on is dropped, so TELA receives "Cadastro de Clientes". The
    // last argument, 7, ends up in TABLEID.
    module->WriteUserLog(nullptr, "Cadastro de Clientes - (12/12/2026)", "TfrmCliente", "Alterou o cliente 7", 7);
    // A log text of blanks is replaced by a standard message, and a table id of 0 is stored as
    // null.
    module->WriteUserLog(nullptr, "Portadores", "TfrmPortador", "   ", 0);
    // Oversized texts are cut to the column widths instead of failing: 300 to 255, 200 to 128 and
    // 3000 to 2048 characters. A negative table id becomes null as well.
    module->WriteUserLog(nullptr, QString(300, 'T') + " - x", QString(200, 'F'), QString(3000, 'L'), -1);
    EXPECT_FALSE(module->trIBSQLLOG->active());
    // IDs come from a generator, which does not restart when rows are deleted, so the first two
    // rows are found relative to the smallest ID present.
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
    // The helper reads outside the caller's transaction, so the row stays invisible until own
    // commits. A count of 1 here would mean that WriteUserLog had used or committed a transaction
    // of its own.
    EXPECT_EQ(db->value("select count(*) from USUARIO_LOG").toInt(), 0);
    own.commit();
    EXPECT_EQ(db->value("select count(*) from USUARIO_LOG").toInt(), 1);

    // A failed insert reaches the caller.
    module->CmSQLGlobals->UsuarioID = 999;
    // User 999 breaks the foreign key to USUARIO. Unlike the parameter calls, which report failure
    // through their result, this one lets the exception out.
    EXPECT_THROW(module->WriteUserLog(nullptr, "Protocolos", "TfrmProtocolo", "x", 0), orv::IBError);
}

TEST_F(MainModuleTest, DatabaseErrorsGoToTheDbaFolder)
{
    int callbacks = 0;
    module->OnError = [&](QObject *, const std::exception &, const QList<TLogErrorDataBase> &log) {
        ++callbacks;
        EXPECT_EQ(log.size(), module->DatabaseLog.size());
    };
    module->FormCaptions = [] { return QStringList{"Principal", "Clientes"}; };
    for (int i = 0; i < 3; ++i) {
        try {
            TCmIBSQL statement;
            statement.setDatabase(module->dbMain);
            statement.setTransaction(module->trMain);
            module->trMain->startTransaction();
            // Each pass names a different missing table, so the message in the last file can be
            // tied to the third error.
            statement.ExecText(QStringLiteral("select * from TABELA_%1").arg(i));
        } catch (const std::exception &e) {
            // The transaction has to end here, or startTransaction in the next pass would meet one
            // that is still active.
            module->trMain->rollback();
            module->HandleException(nullptr, e);
        }
        if (i < 2)
            QThread::sleep(1);  // one file per second: the third error's file is its own
    }
    EXPECT_EQ(callbacks, 3);
    const QStringList files = logFiles("DBA");
    ASSERT_EQ(files.size(), 3);
    orv::IniFile last(programDir.path() + "/Log/DBA/" + files.last());
    // Records already written are not repeated: the third file holds just ERROR(2), the zero-based
    // position in DatabaseLog, while QUANTIDADE counts all 3 errors so far.
    EXPECT_EQ(last.sections(), (QStringList{"CABECALHO", "ERROR(2)"}));
    EXPECT_EQ(last.readString(u"CABECALHO", u"QUANTIDADE", ""), "3");
    EXPECT_EQ(last.keys(u"ERROR(2)"), (QStringList{"COMPUTERNAME", "SERVERNAME", "DATETIME", "MESSAGE", "SQLCODE", "FORMS"}));
    EXPECT_EQ(last.readString(u"ERROR(2)", u"SERVERNAME", ""), db->path());
    EXPECT_EQ(last.readString(u"ERROR(2)", u"SQLCODE", ""), "-204");
    // A bar follows each caption, including the last one.
    EXPECT_EQ(last.readString(u"ERROR(2)", u"FORMS", ""), "Principal|Clientes|");
    EXPECT_TRUE(last.readString(u"ERROR(2)", u"MESSAGE", "").contains("TABELA_2"));
    // An INI value takes a single line, so the line breaks of the server's message must be gone.
    EXPECT_FALSE(last.readString(u"ERROR(2)", u"MESSAGE", "").contains('\n'));
    EXPECT_TRUE(std::all_of(module->DatabaseLog.cbegin(), module->DatabaseLog.cend(), [](auto &r) { return r.Written; }));
}

TEST_F(MainModuleTest, ErrorsOfOneSecondKeepTheirOwnSections)
{
    int callbacks = 0;
    module->OnError = [&](QObject *, const std::exception &, const QList<TLogErrorDataBase> &) { ++callbacks; };
    const QDateTime start = QDateTime::currentDateTime();
    module->LogError("Primeiro erro");
    module->HandleException(nullptr, std::runtime_error("Segundo erro"));
    EXPECT_EQ(callbacks, 1);  // LogError does not call it
    const auto second = [](const QDateTime &t) { return t.toString("yyyyMMddHHmmss"); };
    // Both errors share a file only if they fall within the same second. When the clock has moved
    // on since start, the expectations below need not hold, so the test is skipped rather than
    // failed.
    if (second(start) != second(QDateTime::currentDateTime()))
        GTEST_SKIP() << "the clock passed a second between the two errors";
    const QStringList files = logFiles("EXCEPTION");
    ASSERT_EQ(files.size(), 1);
    orv::IniFile file(programDir.path() + "/Log/EXCEPTION/" + files.first());
    const QStringList sections = file.sections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_TRUE(sections[0].startsWith("OCORRENCIA EM "));
    // Section names carry the time, so two errors in one second would collide and the second would
    // overwrite the first. The suffix " (2)" keeps them apart.
    EXPECT_EQ(sections[1], sections[0] + " (2)");
    EXPECT_EQ(file.readString(sections[0], u"MESSAGE", ""), "Primeiro erro");
    EXPECT_EQ(file.readString(sections[1], u"MESSAGE", ""), "Segundo erro");
    // An error that is not from the database has no SERVERNAME, SQLCODE or DATETIME key.
    EXPECT_EQ(file.keys(sections[1]), (QStringList{"COMPUTERNAME", "MESSAGE", "FORMS"}));
    EXPECT_EQ(file.readString(sections[1], u"COMPUTERNAME", ""), TOrvDBMainModule::ComputerName());
}

TEST_F(MainModuleTest, UnwrittenRecordsWaitForTheNextFlush)
{
    // A file where the log folder should be: nothing can be written.
    QFile blocker(programDir.path() + "/Log");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The exception reports the failed write, yet the record stays in ExceptionLog with Written
    // still false, which is what lets a later flush pick it up.
    EXPECT_THROW(module->LogError("Sem pasta"), std::exception);
    ASSERT_EQ(module->ExceptionLog.size(), 1);
    EXPECT_FALSE(module->ExceptionLog.first().Written);
    blocker.remove();
    module.reset();  // the module writes what is left when it goes
    EXPECT_EQ(logFiles("EXCEPTION").size(), 1);
}

} // namespace
