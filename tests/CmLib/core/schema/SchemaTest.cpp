/*
 * Compares the schema that the update scripts leave in a real database with handwritten lists, for
 * a new database and for upgrades from earlier versions. The readers turn system-table rows into
 * one-line texts, a filter keeps what the scripts own, and expectCurrentSchema() compares the
 * sorted results. A test builds its starting point through SchemaTestDatabase, lets the version
 * module work on the same database by name, then queries it. The protocol tables must go in before
 * the program's own series, which alters them.
 */
#include "CmLib/core/schema/CmScriptsSQL.h"
#include "CmLib/core/schema/OrvDBVersionVoda.h"
#include "CmLib/core/schema/OrvSQLScriptVersion.h"
#include "CmLib/core/schema/OrvSQLScriptVersionList.h"
#include "tests/CmLib/core/schema/SchemaExpectation.h"
#include "tests/CmLib/core/schema/SchemaTestDatabase.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>



namespace {

namespace expect = schema_expectation;

// Readers of the system tables, each row one line in the form of SchemaExpectation.
const char *typeText =
    "case f.RDB$FIELD_TYPE when 7 then 'SMALLINT' when 8 then 'INTEGER' when 27 then 'DOUBLE PRECISION' "
    "when 12 then 'DATE' when 13 then 'TIME' when 14 then 'CHAR(' || f.RDB$CHARACTER_LENGTH || ')' "
    "when 37 then 'VARCHAR(' || f.RDB$CHARACTER_LENGTH || ')' when 261 then 'BLOB SUB_TYPE ' || f.RDB$FIELD_SUB_TYPE "
    "else 'TYPE ' || f.RDB$FIELD_TYPE end";

// The type text refers to the alias f, so a query that embeds it must join RDB$FIELDS under that
// name. The null flag is read from the column's own row, so a NOT NULL set only on a domain does
// not appear in the line.
QStringList readColumns(SchemaTestDatabase &db)
{
    return db.texts(QStringLiteral("select trim(rf.RDB$RELATION_NAME) || '.' || trim(rf.RDB$FIELD_NAME) || ' ' || ") + typeText
                    + QStringLiteral(" || case when rf.RDB$NULL_FLAG = 1 then ' NOT NULL' else '' end "
                                     "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                     "where coalesce(rf.RDB$SYSTEM_FLAG, 0) = 0"));
}

QStringList readIndices(SchemaTestDatabase &db)
{
    // The inner select puts the key columns in position order before list() joins them. The
    // separator is a bare semicolon, so (A;B) stays one word and owned() cannot take a key column
    // for a table.
    QStringList lines = db.texts(
        "select trim(i.RDB$INDEX_NAME) || ' ON ' || trim(i.RDB$RELATION_NAME) || "
        "case when i.RDB$UNIQUE_FLAG = 1 then ' UNIQUE' else '' end || ' (' || "
        "(select list(trim(s.RDB$FIELD_NAME), ';') from (select RDB$FIELD_NAME from RDB$INDEX_SEGMENTS s2 "
        " where s2.RDB$INDEX_NAME = i.RDB$INDEX_NAME order by s2.RDB$FIELD_POSITION) s) || ')' "
        "from RDB$INDICES i where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0");
    for (QString &line : lines)
        line = line.simplified();  // the engine pads the texts of a case to one width
    return lines;
}

QStringList readConstraints(SchemaTestDatabase &db)
{
    // Only a foreign key has a row in RDB$REF_CONSTRAINTS. For the other kinds the left joins give
    // null, which turns the whole concatenation null, and coalesce replaces it with an empty
    // ending.
    return db.texts(
        "select trim(c.RDB$CONSTRAINT_NAME) || ' ' || trim(c.RDB$CONSTRAINT_TYPE) || ' ' || trim(c.RDB$RELATION_NAME) || "
        "coalesce(' -> ' || trim(p.RDB$RELATION_NAME) || ' ' || trim(r.RDB$UPDATE_RULE) || '/' || trim(r.RDB$DELETE_RULE), '') "
        "from RDB$RELATION_CONSTRAINTS c "
        "left join RDB$REF_CONSTRAINTS r on r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
        "left join RDB$RELATION_CONSTRAINTS p on p.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ "
        "where c.RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY')");
}

QStringList readTriggers(SchemaTestDatabase &db)
{
    return db.texts(
        "select trim(RDB$TRIGGER_NAME) || ' ON ' || trim(RDB$RELATION_NAME) || "
        "case RDB$TRIGGER_TYPE when 1 then ' BEFORE INSERT' else ' TYPE ' || RDB$TRIGGER_TYPE end || "
        "' POSITION ' || RDB$TRIGGER_SEQUENCE || case when RDB$TRIGGER_INACTIVE = 1 then ' INACTIVE' else ' ACTIVE' end "
        "from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
}

QStringList readProcedures(SchemaTestDatabase &db)
{
    return db.texts("select trim(RDB$PROCEDURE_NAME) || case RDB$PROCEDURE_TYPE when 1 then ' SELECTABLE' "
                    "else ' EXECUTABLE' end from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0")
           + db.texts(QStringLiteral("select trim(pp.RDB$PROCEDURE_NAME) || case pp.RDB$PARAMETER_TYPE when 0 then ' IN ' "
                                     "else ' OUT ' end || trim(pp.RDB$PARAMETER_NAME) || ' ' || ")
                      + typeText
                      + QStringLiteral(" from RDB$PROCEDURE_PARAMETERS pp join RDB$FIELDS f "
                                       "on f.RDB$FIELD_NAME = pp.RDB$FIELD_SOURCE where coalesce(pp.RDB$SYSTEM_FLAG, 0) = 0"));
}

// Only what the schema scripts own: the protocol program's own tables are the fixture's.
QStringList owned(const QStringList &lines)
{
    // In a line such as CLIENTE.NOME VARCHAR(40) the first word is cut at the dot to CLIENTE and
    // then looked up. Whole words are compared, so USUARIO_LOG does not match USUARIO.
    const QStringList tables = expect::tables();
    QStringList kept;
    for (const QString &line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        words.first() = words.first().section(QLatin1Char('.'), 0, 0);
        // PROTOCOLODIGI comes from the fixture script, but the program's scripts add these columns
        // to it, so they are kept by prefix without the table having to be in the list.
        const bool vodaColumn = line.startsWith(QLatin1String("PROTOCOLODIGI.VODA_"))
                                || line.startsWith(QLatin1String("PROTOCOLODIGI.ARQUIVADO_MANUAL"));
        // A constraint or index belongs to the table it is on, not to the one it points to.
        const int arrow = words.indexOf(QStringLiteral("->"));
        // Of FK_A FOREIGN KEY T1 -> T2 CASCADE/CASCADE only the words up to T1 are looked up, so a
        // key on another program's table is not kept merely for pointing to an owned one.
        if (arrow >= 0)
            words = words.mid(0, arrow);
        if (vodaColumn || std::any_of(words.cbegin(), words.cend(), [&](const QString &w) { return tables.contains(w); }))
            kept << line;
    }
    return kept;
}

// Works on a copy. Sorting both sides makes a comparison independent of the server's row order,
// while a missing or duplicate line still shows.
QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

void expectCurrentSchema(SchemaTestDatabase &db)
{
    EXPECT_EQ(sorted(owned(readColumns(db))), sorted(expect::columns()));
    EXPECT_EQ(sorted(owned(readIndices(db))), sorted(expect::indices()));
    EXPECT_EQ(sorted(owned(readConstraints(db))), sorted(expect::constraints()));
    EXPECT_EQ(sorted(owned(readTriggers(db))), sorted(expect::triggers()));
    // Procedures do not pass through owned(), so one that is not in the expected list fails the
    // check.
    EXPECT_EQ(sorted(readProcedures(db)), sorted(expect::procedures()));
    QStringList generators = db.texts("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    // A generator's row names no table to filter by, so the expected names are the filter: a
    // missing generator is found, an additional one is ignored.
    generators.removeIf([](const QString &g) { return !expect::generators().contains(g); });
    EXPECT_EQ(sorted(generators), sorted(expect::generators()));
    // The expected functions are not sorted here, so that list has to be written in sorted order
    // already.
    EXPECT_EQ(sorted(db.texts("select trim(RDB$FUNCTION_NAME) || ' ' || trim(RDB$MODULE_NAME) || ' ' || trim(RDB$ENTRYPOINT) "
                              "from RDB$FUNCTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0")),
              expect::functions());
    EXPECT_EQ(db.texts("select ID || ' ' || SCRIPT || ' ' || NUMERO from VERSAO order by ID"),
              (QStringList{"1 COMMON.SQL 1.10", "10 VODA.SQL 1.01"}));
    EXPECT_EQ(db.texts("select ID || ' ' || MODULO from MODULO order by ID"), (QStringList{"3 USUÁRIOS", "10 PROTOCOLO VODA"}));
    EXPECT_EQ(db.texts("select ID || ' ' || USUARIO || ' ' || PRIMEIRO_NOME || ' ' || ULTIMO_NOME || ' ' || SUPERVISOR || ' ' "
                       "|| SUPERVISORID || ' ' || coalesce(SENHA, 'sem senha') from USUARIO"),
              QStringList{"1 ADMIN Administrador Sistema T 1 sem senha"});
    EXPECT_EQ(db.texts("select USUARIOID || ' ' || MODULOID || ' ' || coalesce(TUDO, '-') from USUARIO_MODULO"),
              QStringList{"1 3 S"});
}

// The program's scripts in order: the common series, then the program's own.
QList<const TOrvSQLScriptVersion *> programScripts(const TOrvDBVersionCommon &module)
{
    QList<const TOrvSQLScriptVersion *> scripts;
    for (const TCmScriptsSQL *series : {module.CommonSQLScriptList(), module.Scripts()})
        for (int i = 0; i < series->Versions()->Count(); ++i)
            scripts << series->Versions()->Items(i);
    return scripts;
}

// The holder must stay declared before the reference, because members are initialised in
// declaration order and the reference binds to the object the holder owns.
class SchemaTest : public testing::Test
{
protected:
    // The protocol program's tables first, then the first `count` scripts of the program.
    void buildUpTo(int count)
    {
        db.runScript(SchemaTestDatabase::fixtureScript("PROTOCOLO.SQL"));
        // Runs the scripts directly, without the module's version check, so a database can be
        // stopped at an earlier version. The list has 13 entries, so count may be at most 13.
        const auto scripts = programScripts(module);
        for (int i = 0; i < count; ++i)
            db.runScript(scripts[i]->Script());
    }

    SchemaTestDatabase db;
    std::unique_ptr<TOrvDBVersionVoda> moduleHolder{TClsDataModule::Create<TOrvDBVersionVoda>(nullptr)};
    TOrvDBVersionVoda &module = *moduleHolder;
};

TEST_F(SchemaTest, ProgramCarriesBothSeriesInOrder)
{
    QStringList names;
    for (const TOrvSQLScriptVersion *s : programScripts(module))
        names << s->DisplayName();
    EXPECT_EQ(names, (QStringList{"COMMON.SQL - 1.00", "COMMON.SQL - 1.01", "COMMON.SQL - 1.02", "COMMON.SQL - 1.03",
                                  "COMMON.SQL - 1.04", "COMMON.SQL - 1.05", "COMMON.SQL - 1.06", "COMMON.SQL - 1.07",
                                  "COMMON.SQL - 1.08", "COMMON.SQL - 1.09", "COMMON.SQL - 1.10", "VODA.SQL - 1.00",
                                  "VODA.SQL - 1.01"}));
    for (const TOrvSQLScriptVersion *s : programScripts(module)) {
        EXPECT_TRUE(s->Script().first().startsWith("/*")) << s->DisplayName().toStdString();
        EXPECT_TRUE(s->Script().contains("set TERM ^ ;"));
        EXPECT_EQ(s->Script().last(), "commit work;");
    }
}

TEST_F(SchemaTest, NewDatabaseGetsTheWholeSchema)
{
    db.runScript(SchemaTestDatabase::fixtureScript("PROTOCOLO.SQL"));
    ASSERT_TRUE(module.RunAllScripts(db.path()));
    expectCurrentSchema(db);
    // A step of 0 reads the generator without moving it. It stands at 1, the ID of the ADMIN row,
    // so the next user gets 2.
    EXPECT_EQ(db.value("select gen_id(GEN_USUARIO_ID, 0) from RDB$DATABASE").toInt(), 1);
}

class UpgradeTest : public SchemaTest, public testing::WithParamInterface<int> {};

// The parameter is the number of scripts already run: with 1 the module has twelve left to apply,
// with 12 only VODA.SQL 1.01. The range leaves out its end, 13, where nothing would remain to
// upgrade.
TEST_P(UpgradeTest, DatabaseAtAnEarlierVersionReachesTheCurrentOne)
{
    buildUpTo(GetParam());
    QString message;
    EXPECT_TRUE(module.CheckVersion(db.path(), message)) << message.toStdString();
    EXPECT_EQ(message, "Banco de Dados foi atualizado com sucesso.");
    expectCurrentSchema(db);
}

// 1 = COMMON.SQL 1.00 only, ..., 11 = every common script, 12 = also VODA.SQL 1.00.
INSTANTIATE_TEST_SUITE_P(Versions, UpgradeTest, testing::Range(1, 13));

TEST_F(SchemaTest, UpgradeKeepsAndConvertsClientData)
{
    buildUpTo(2);  // COMMON.SQL 1.01
    db.exec("insert into CLIENTE (NOME, TIPOPESSOA, DOCUMENTO, INSCRICAO_ESTADUAL, RESPONSAVEL, RG, TELEFONEDDD, TELEFONE, "
            "FAXDDD, CELULARDDD, CELULAR, IMPRIMIR_NOTA_FISCAL) values ('Padaria Pão Quente Ltda', 2, "
            "'12.345.678/0001-95', '110.042.490.114', 'José da Silva Pereira Santos Oliveira', '12.345.678-9', 11, "
            "'3456-7890', 5, 123, '98765-4321', 'S')");
    db.exec("insert into CLIENTE (NOME, TIPOPESSOA) values ('Maria Aparecida Souza', 1)");
    db.exec("insert into BANCO (BANCO, NOME) values (341, 'Itaú')");
    db.exec("insert into CONTA_CORRENTE (BANCO, NUM_AGENCIA, NUM_CONTA) values (341, '0912', '45678-9')");
    QString message;
    ASSERT_TRUE(module.CheckVersion(db.path(), message)) << message.toStdString();

    // The values arrive under new column names, cut to the new widths: the document keeps 15 of 18
    // characters, the contact name 35 of 37, the RG 10 of 12. Area codes become three-character
    // texts, 11 as ' 11' and 5 as ' 05'. The bars keep those leading blanks inside the line, where
    // texts() cannot trim them.
    EXPECT_EQ(db.texts("select CODIGO || '|' || CNPJ_CPF || '|' || IE_RG || '|' || RESP || '|' || RG_RESP || '|' || "
                       "TEL_DDD || '|' || TEL || '|' || FAX_DDD || '|' || CEL_DDD || '|' || CEL || '|' || IMP_NF "
                       "from CLIENTE where ID = 1"),
              QStringList{"00000001|12.345.678/0001|110.042.490.114|José da Silva Pereira Santos Olivei|12.345.678| 11|"
                          "3456-7890| 05|123|98765-4321|S"});
    EXPECT_EQ(db.texts("select CODIGO || '|' || coalesce(TEL_DDD, 'null') from CLIENTE where ID = 2"),
              QStringList{"00000002|null"});
    EXPECT_EQ(db.value("select CODIGO_CEDENTE from CONTA_CORRENTE").toString(), "45678-9");
}

TEST_F(SchemaTest, StoredParameterProcedures)
{
    buildUpTo(13);
    db.exec("execute procedure SETPARAMS ('', '', '', 'COR', '0', '0', 'azul')");
    db.exec("execute procedure SETPARAMS ('', '', '', 'COR', '0', '0', 'verde')");
    db.exec("execute procedure SETPARAMS ('X', '', '', 'COR', '0', '0', 'preto')");
    db.exec("execute procedure SETPARAMS ('', 'JOAO.DA.SILVA@EXEMPLO.COM.BR', '10', 'COR', '0', '0', 'roxo')");
    // Four calls leave three rows. The second repeats the key of the first, so verde replaces
    // azul, while a different first argument or a different user and module gets a row of its own.
    EXPECT_EQ(db.texts("select coalesce(APELIDO, 'null') || ' ' || USUARIO || '/' || MODULO || ' ' || VALOR "
                       "from PARAMETROS order by ID"),
              (QStringList{"null / verde", "X / preto", "null JOAO.DA.SILVA@EXEMPLO.COM.BR/10 roxo"}));
    EXPECT_EQ(db.texts("select VALOR from GETPARAMS('', '', '', 'COR', 0, 0)"), QStringList{"verde"});
    EXPECT_EQ(db.texts("select VALOR from GETPARAMS('X', '', '', 'COR', 0, 0)"), QStringList{"preto"});
    // An unknown name must give exactly one row holding null. This reads through column(), because
    // value() returns a null variant for an empty result too and could not tell the two apart.
    const QVariantList never = db.column("select VALOR from GETPARAMS('', '', '', 'NUNCA', 0, 0)");
    ASSERT_EQ(never.size(), 1);
    EXPECT_TRUE(never.first().isNull());
}

TEST_F(SchemaTest, UserLogTakesServerTimeAndFollowsItsUser)
{
    buildUpTo(13);
    db.exec("insert into USUARIO (USUARIO, PRIMEIRO_NOME) values ('CARLOS', 'Carlos')");
    // ADMIN has ID 1, so CARLOS was given 2. The date and time passed here must be replaced on
    // insert, which the count below shows.
    db.exec("insert into USUARIO_LOG (USUARIOID, DATA, HORA, LOG) values (2, '2001-01-01', '01:02:03', 'teste')");
    EXPECT_EQ(db.value("select count(*) from USUARIO_LOG where DATA = current_date and HORA <> '01:02:03'").toInt(), 1);
    db.exec("delete from USUARIO where ID = 2");
    EXPECT_EQ(db.value("select count(*) from USUARIO_LOG").toInt(), 0);
}

} // namespace
