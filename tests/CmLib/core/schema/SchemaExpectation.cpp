/*
 * Supplies the schema expected once the scripts have run, as lists of text lines, one line per
 * table, column, index, constraint and so on. Two constant tables drive most of it: one gives the
 * tables with their columns, the other names the tables whose ID is filled by a generator. The
 * functions derive the regular lines from these and append the irregular ones by hand. They keep
 * no state, can be called in any order and build a new list on each call. The wording and spacing
 * of the lines are part of the expectation, so a change of format has to be made wherever such
 * lines are compared.
 */
#include "tests/CmLib/core/schema/SchemaExpectation.h"

namespace schema_expectation {

namespace {

// Both pointers refer to string literals, so nothing is owned or freed. The column text is split
// on a semicolon followed by one space: a missing space would merge two columns into one line, and
// a trailing separator would add an empty column.
struct Table
{
    const char *name;
    const char *columns;  // "NAME TYPE[ NOT NULL]; ..."
};

// An entry here does more than list a table: it also yields a primary key index in indices() and a
// primary key in constraints(). A table with a key other than ID, or with its own key name, needs
// a special case there. Columns added by later scripts belong here too, such as NUMERO_IMEI at the
// end of USUARIO. PROTOCOLODIGI has no entry, because PROTOCOLO.SQL creates it and not these
// scripts.
const Table tableList[] = {
    {"PARAMETROS", "ID INTEGER NOT NULL; APELIDO VARCHAR(8); ANO SMALLINT; MES SMALLINT; USUARIO VARCHAR(128); "
                   "MODULO VARCHAR(20); PARAMETRO VARCHAR(20); VALOR VARCHAR(100)"},
    {"CLIENTE", "ID INTEGER NOT NULL; CODIGO VARCHAR(8); NOME VARCHAR(50); FANTASIA VARCHAR(50); TIPOPESSOA SMALLINT; "
                "CNPJ_CPF VARCHAR(15); IE_RG VARCHAR(20); RESP VARCHAR(35); RG_RESP VARCHAR(10); CCM VARCHAR(20); "
                "ENDERECO VARCHAR(40); NUMERO VARCHAR(10); COMPLEMENTO VARCHAR(30); BAIRRO VARCHAR(40); "
                "CIDADE VARCHAR(40); UF VARCHAR(2); CEP VARCHAR(9); TEL_DDD VARCHAR(3); TEL VARCHAR(12); "
                "FAX_DDD VARCHAR(3); FAX VARCHAR(12); CEL_DDD VARCHAR(3); CEL VARCHAR(12); IMP_NF CHAR(1); "
                "EMAIL VARCHAR(50); PAGINA VARCHAR(50); SIMPLES VARCHAR(1); OBSERVACOES BLOB SUB_TYPE 1; "
                "PST_ENDERECO VARCHAR(40); PST_NUMERO VARCHAR(10); PST_COMPLEMENTO VARCHAR(30); PST_BAIRRO VARCHAR(40); "
                "PST_CIDADE VARCHAR(40); PST_UF VARCHAR(2); PST_CEP VARCHAR(9); DESATIVACAO_DATA DATE; "
                "DESATIVACAO_PORID INTEGER"},
    {"UNIDADE", "ID INTEGER NOT NULL; SIGLA VARCHAR(2); TITULO VARCHAR(15)"},
    {"DADOS_EMPRESA", "ID INTEGER NOT NULL; RAZAO_SOCIAL VARCHAR(50); CNPJ VARCHAR(20); ENDERECO VARCHAR(40); "
                      "NUMERO VARCHAR(10); COMPLEMENTO VARCHAR(30); BAIRRO VARCHAR(40); CIDADE VARCHAR(40); UF VARCHAR(2); "
                      "CEP VARCHAR(9); DDD VARCHAR(3); TELEFONE VARCHAR(10); BINARIO BLOB SUB_TYPE 0; BINARIO_EXT VARCHAR(5)"},
    {"BANCO", "ID INTEGER NOT NULL; BANCO INTEGER NOT NULL; NOME VARCHAR(30)"},
    {"CONTA_CORRENTE", "ID INTEGER NOT NULL; BANCO INTEGER NOT NULL; NUM_AGENCIA VARCHAR(10) NOT NULL; "
                       "NUM_CONTA VARCHAR(15) NOT NULL; NOME_AGENCIA VARCHAR(30); ENDERECO_AGENCIA VARCHAR(40); "
                       "NUMERO_AGENCIA VARCHAR(10); COMPLEMENTO_AGENCIA VARCHAR(30); BAIRRO_AGENCIA VARCHAR(40); "
                       "CIDADE_AGENCIA VARCHAR(40); UF_AGENCIA VARCHAR(2); CEP_AGENCIA VARCHAR(9); GERENTE VARCHAR(40); "
                       "DDD INTEGER; TELEFONE VARCHAR(10); CODIGO_CEDENTE VARCHAR(15); CARTEIRA VARCHAR(5); "
                       "USA_OUTRO_TITULAR CHAR(1); TITULAR_NOME VARCHAR(50); TITULAR_CNPJ VARCHAR(20); "
                       "TITULAR_CCM VARCHAR(20); TITULAR_ENDERECO VARCHAR(40); TITULAR_NUMERO VARCHAR(10); "
                       "TITULAR_COMPLEMENTO VARCHAR(30); TITULAR_BAIRRO VARCHAR(40); TITULAR_CIDADE VARCHAR(40); "
                       "TITULAR_UF VARCHAR(2); TITULAR_CEP VARCHAR(9); TITULAR_DDD VARCHAR(3); TITULAR_TEL VARCHAR(10); "
                       "TITULAR_FAXDDD VARCHAR(3); TITULAR_FAX VARCHAR(10); TITULAR_EMAIL VARCHAR(255); "
                       "TITULAR_SITE VARCHAR(255)"},
    {"FORNECEDOR", "ID INTEGER NOT NULL; NOME VARCHAR(50); CNPJ VARCHAR(20); INSCRICAO_ESTADUAL VARCHAR(20); "
                   "TIPO_FORNECEDOR SMALLINT; RESPONSAVEL VARCHAR(50); RG VARCHAR(20); ENDERECO VARCHAR(50); "
                   "NUMERO VARCHAR(10); COMPLEMENTO VARCHAR(25); BAIRRO VARCHAR(30); CIDADE VARCHAR(30); ESTADO VARCHAR(2); "
                   "CEP VARCHAR(10); TELEFONEDDD SMALLINT; TELEFONE VARCHAR(10); FAXDDD SMALLINT; FAX VARCHAR(10); "
                   "CELULARDDD SMALLINT; CELULAR VARCHAR(10); EMAIL VARCHAR(50); PAGINA VARCHAR(50); CODIGO VARCHAR(8)"},
    {"PRODUTO", "ID INTEGER NOT NULL; UNIDADEID INTEGER; FABRICANTEID INTEGER; DESCRICAO VARCHAR(50); "
                "CUSTO DOUBLE PRECISION; VALOR DOUBLE PRECISION; ESTOQUE DOUBLE PRECISION; ESTOQUE_MINIMO DOUBLE PRECISION; "
                "TIPO_PRODUTO SMALLINT; USA_MARG_LUCRO CHAR(1); MARG_LUCRO DOUBLE PRECISION; PESO_LIQUIDO DOUBLE PRECISION; "
                "CLASSIFICACAO_FISCAL VARCHAR(16)"},
    {"MODULO", "ID INTEGER NOT NULL; MODULO VARCHAR(30)"},
    {"USUARIO", "ID INTEGER NOT NULL; USUARIO VARCHAR(128); SENHA VARCHAR(32); PRIMEIRO_NOME VARCHAR(20); "
                "ULTIMO_NOME VARCHAR(20); OBSERVACAO VARCHAR(255); SUPERVISOR CHAR(1); SUPERVISORID INTEGER; "
                "EMAIL VARCHAR(128); DESATIVADO CHAR(1); NUMERO_IMEI VARCHAR(255)"},
    {"USUARIO_MODULO", "USUARIOID INTEGER NOT NULL; MODULOID INTEGER NOT NULL; TUDO CHAR(1)"},
    {"VERSAO", "ID INTEGER NOT NULL; SCRIPT VARCHAR(30); NUMERO VARCHAR(10)"},
    {"USUARIO_LOG", "ID INTEGER NOT NULL; USUARIOID INTEGER; MODULOID INTEGER; DATA DATE; HORA TIME; TABLEID INTEGER; "
                    "FORMNAME VARCHAR(128); TELA VARCHAR(255); LOG VARCHAR(2048); LOG_TOKEN VARCHAR(38)"},
    {"ROTINA", "ID INTEGER NOT NULL; MODULOID INTEGER; CTRL_INDEX INTEGER; CTRL_INDEX_OWNER INTEGER; NOME VARCHAR(255); "
               "ATIVO INTEGER; STATUS INTEGER"},
    {"USUARIO_ROTINA", "ID INTEGER NOT NULL; USUARIOID INTEGER; ROTINAID INTEGER; STATUS INTEGER"},
    {"PROTOCOLODIGI_VODA", "ID INTEGER NOT NULL; PROTOCOLODIGIID INTEGER; DATA DATE; HORA TIME; ACAO INTEGER; "
                           "SINCRONIZADORID INTEGER"},
};

// Tables with a generator and a before-insert trigger filling ID.
const char *generated[] = {"PARAMETROS", "CLIENTE", "UNIDADE", "BANCO", "CONTA_CORRENTE", "FORNECEDOR", "PRODUTO",
                           "USUARIO", "USUARIO_LOG", "ROTINA", "USUARIO_ROTINA", "PROTOCOLODIGI_VODA"};

// Builds a heading line, six lines for the inputs both procedures share, then the extra
// parameters. For GETPARAMS that makes eight lines, from "GETPARAMS SELECTABLE" and "GETPARAMS IN
// APELIDO VARCHAR(8)" down to "GETPARAMS OUT VALOR VARCHAR(100)".
QStringList procedureLines(const char *name, const char *type, QStringList outputs)
{
    QStringList lines;
    // Kept in the order of declaration, which is the order in which callers pass their arguments.
    const char *inputs[] = {"APELIDO VARCHAR(8)", "USUARIO VARCHAR(128)", "MODULO VARCHAR(20)", "PARAMETRO VARCHAR(20)",
                            "ANO SMALLINT", "MES SMALLINT"};
    lines << QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(type));
    for (const char *in : inputs)
        lines << QStringLiteral("%1 IN %2").arg(QLatin1String(name), QLatin1String(in));
    // These entries bring their own IN or OUT, so despite the parameter's name they can also
    // describe a further input, as SETPARAMS needs.
    for (const QString &out : outputs)
        lines << QStringLiteral("%1 %2").arg(QLatin1String(name), out);
    return lines;
}

} // namespace

// Follows the order of tableList, which is not alphabetical, so a comparison with names read from
// a database has to settle the order first.
QStringList tables()
{
    QStringList names;
    for (const Table &t : tableList)
        names << QLatin1String(t.name);
    return names;
}

QStringList columns()
{
    QStringList lines;
    // UNIDADE, for example, gives "UNIDADE.ID INTEGER NOT NULL", "UNIDADE.SIGLA VARCHAR(2)" and
    // "UNIDADE.TITULO VARCHAR(15)". Nullable columns simply carry no suffix.
    for (const Table &t : tableList)
        for (const QString &column : QString::fromLatin1(t.columns).split(QStringLiteral("; ")))
            lines << QLatin1String(t.name) + QLatin1Char('.') + column;
    // Columns that the scripts add to a table they do not create. Only these four are expected,
    // not the rest of PROTOCOLODIGI, and tables() does not name it.
    lines << "PROTOCOLODIGI.ARQUIVADO_MANUAL CHAR(1)" << "PROTOCOLODIGI.VODA_PORTADORID INTEGER"
          << "PROTOCOLODIGI.VODA_DATA_ASSINATURA DATE" << "PROTOCOLODIGI.VODA_HORA_ASSINATURA TIME";
    return lines;
}

// A line reads name, ON, table, UNIQUE where it applies, then the key columns joined by semicolons
// without spaces. The server creates an index for each primary and foreign key, so those appear
// here as well as in constraints().
QStringList indices()
{
    QStringList lines;
    for (const Table &t : tableList) {
        const QString name = QLatin1String(t.name);
        // Its key is called PK_PROTPALM, which the pattern below cannot produce, so it is left out
        // here and appended after the loop.
        if (name == QLatin1String("PROTOCOLODIGI_VODA"))
            continue;
        // ID is the key unless one of the cases below says otherwise. BANCO does have an ID column
        // but is keyed by its BANCO column, and USUARIO_MODULO has no ID at all, so the default
        // would be wrong for both.
        QString key = QStringLiteral("ID");
        if (name == QLatin1String("BANCO"))
            key = QStringLiteral("BANCO");
        else if (name == QLatin1String("CONTA_CORRENTE"))
            key = QStringLiteral("BANCO;NUM_AGENCIA;NUM_CONTA");
        else if (name == QLatin1String("USUARIO_MODULO"))
            key = QStringLiteral("USUARIOID;MODULOID");
        // The table name fills both places marked %1: UNIDADE gives "PK_UNIDADE ON UNIDADE UNIQUE
        // (ID)".
        lines << QStringLiteral("PK_%1 ON %1 UNIQUE (%2)").arg(name, key);
    }
    // Foreign key indices are not unique, since many rows may point to the same parent. Their
    // names repeat those in constraints(), so a renamed key has to be changed in both lists. The
    // last four are indices in their own right, two of them enforcing a unique customer code and a
    // unique user name.
    lines << "PK_PROTPALM ON PROTOCOLODIGI_VODA UNIQUE (ID)"
          << "FK_CONTA_CORRENTE_BANCO ON CONTA_CORRENTE (BANCO)"
          << "FK_PRODUTO_UNIDADE ON PRODUTO (UNIDADEID)"
          << "FK_PRODUTO_FABRICANTE ON PRODUTO (FABRICANTEID)"
          << "FK_USUARIO_LOG_USUARIO ON USUARIO_LOG (USUARIOID)"
          << "FK_CLIENTE_USUARIO ON CLIENTE (DESATIVACAO_PORID)"
          << "FK_PROTPALM_PROTOCOLODIGI ON PROTOCOLODIGI_VODA (PROTOCOLODIGIID)"
          << "FK_PROTPALM_USUARIO ON PROTOCOLODIGI_VODA (SINCRONIZADORID)"
          << "CLIENTE_01 ON CLIENTE UNIQUE (CODIGO)"
          << "USUARIO_01 ON USUARIO UNIQUE (USUARIO)"
          << "IXC_FORNECEDOR_CODIGO ON FORNECEDOR (CODIGO)"
          << "IXC_USUARIO_LOG_01 ON USUARIO_LOG (FORMNAME;TABLEID;DATA;HORA)";
    return lines;
}

// A primary key line holds only name, kind and table; its columns are checked through the index of
// the same name. A foreign key line adds the table it points to and its two referential actions.
QStringList constraints()
{
    QStringList lines;
    for (const Table &t : tableList) {
        const QString name = QLatin1String(t.name);
        // PROTOCOLODIGI_VODA again gets its irregular name, matching the index appended in
        // indices(). Other tables follow the pattern, as in "PK_BANCO PRIMARY KEY BANCO".
        lines << QStringLiteral("%1 PRIMARY KEY %2")
                     .arg(name == QLatin1String("PROTOCOLODIGI_VODA") ? QStringLiteral("PK_PROTPALM")
                                                                      : QStringLiteral("PK_") + name,
                          name);
    }
    // USUARIO_LOG is the one child here with CASCADE for both actions; the other six combine
    // CASCADE with RESTRICT.
    lines << "FK_CONTA_CORRENTE_BANCO FOREIGN KEY CONTA_CORRENTE -> BANCO CASCADE/RESTRICT"
          << "FK_PRODUTO_UNIDADE FOREIGN KEY PRODUTO -> UNIDADE CASCADE/RESTRICT"
          << "FK_PRODUTO_FABRICANTE FOREIGN KEY PRODUTO -> FORNECEDOR CASCADE/RESTRICT"
          << "FK_USUARIO_LOG_USUARIO FOREIGN KEY USUARIO_LOG -> USUARIO CASCADE/CASCADE"
          << "FK_CLIENTE_USUARIO FOREIGN KEY CLIENTE -> USUARIO CASCADE/RESTRICT"
          << "FK_PROTPALM_PROTOCOLODIGI FOREIGN KEY PROTOCOLODIGI_VODA -> PROTOCOLODIGI CASCADE/RESTRICT"
          << "FK_PROTPALM_USUARIO FOREIGN KEY PROTOCOLODIGI_VODA -> USUARIO CASCADE/RESTRICT";
    return lines;
}

QStringList triggers()
{
    QStringList lines;
    // Covers 12 of the 16 listed tables. DADOS_EMPRESA, MODULO, USUARIO_MODULO and VERSAO have no
    // trigger, so rows inserted there must bring their own key values. BANCO is included although
    // its ID is not its primary key.
    for (const char *table : generated)
        lines << QStringLiteral("TG_%1 ON %1 BEFORE INSERT POSITION 0 ACTIVE").arg(QLatin1String(table));
    return lines;
}

QStringList generators()
{
    QStringList lines;
    // Walks the same array as triggers(), because a trigger and its generator belong together:
    // BANCO has TG_BANCO and GEN_BANCO_ID. A table added to the array is expected to have both.
    for (const char *table : generated)
        lines << QStringLiteral("GEN_%1_ID").arg(QLatin1String(table));
    return lines;
}

QStringList procedures()
{
    // The two differ only in the direction of VALOR: GETPARAMS returns it, SETPARAMS takes it as
    // the seventh argument after MES. SETPARAMS is expected as SELECTABLE although it lists no
    // output.
    return procedureLines("GETPARAMS", "SELECTABLE", {"OUT VALOR VARCHAR(100)"})
           + procedureLines("SETPARAMS", "SELECTABLE", {"IN VALOR VARCHAR(100)"});
}

QStringList functions()
{
    // Each line gives the name used in SQL, the external library and the entry point inside it.
    // The mixed case of the entry points is intended, since they are names of library functions
    // and not SQL identifiers.
    return {"LTRIM ib_udf IB_UDF_ltrim", "STRLEN ib_udf IB_UDF_strlen", "SUBSTR ib_udf IB_UDF_substr"};
}

} // namespace schema_expectation
