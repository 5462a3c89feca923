/*
 * Tests the shared data module on a private copy of the demo database: which columns of the client
 * list survive its creation, and how its client fields show, accept and filter values. create()
 * builds the module after the login's module number is set, because creation is when the database
 * is probed and the columns are chosen. ClientTexts adds client(), which replaces the whole client
 * table with one row per case. Changes made through db are committed before the module looks at
 * them.
 */
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "app/data/DmCommon.h"
#include "platform/db/Field.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/QtPrinters.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// keptFamilyColumns() reports in this order, so the expected lists in the tests have to follow it.
const QStringList familyColumns = {"INSS_RETIDO", "UTILIZA_QUOTA", "INSTITUICAO_FINANCEIRA", "IMPORTAR_DADOS"};

// The program's folder (where error logs go) for the life of a test.
struct ProgramFolderVariable
{
    // Set as soon as the fixture is built, before the database and the module that might write a
    // log.
    explicit ProgramFolderVariable(const QString &folder) { qputenv("ORV_PROGRAM_DIR", QFile::encodeName(folder)); }
    ~ProgramFolderVariable() { qunsetenv("ORV_PROGRAM_DIR"); }
};

class SharedDataModule : public testing::Test
{
protected:
    // The module as the login to a module leaves it.
    void create(int moduleId = 10)
    {
        // The old module goes first, then the number is changed, then the new module is made.
        // Setting ModuloID after creation would come too late to affect the columns kept.
        common.reset();
        main->CmSQLGlobals->ModuloID = moduleId;
        common.reset(TClsDataModule::Create<TdmCommon>(nullptr));
    }

    // The family columns the client lookup list still carries.
    QStringList keptFamilyColumns() const
    {
        QStringList kept;
        for (const QString &name : familyColumns)
            if (common->CLIENTE_LKP->findField(name))
                kept << name;
        return kept;
    }

    // The order of these members matters. The folder exists before the variable that names it, and
    // on destruction common goes first, while the database module it works on is still there.
    QTemporaryDir programDir;
    ProgramFolderVariable programFolder{programDir.path()};
    DemoDatabase db;
    TClsDBDataModule *main = db.module();
    std::unique_ptr<TdmCommon> common;
};

TEST_F(SharedDataModule, OpensTheCompanyRowAndTheClientListOnThisProgramsSchema)
{
    create();
    EXPECT_TRUE(keptFamilyColumns().isEmpty());
    EXPECT_FALSE(main->trMain->active());   // the probe's work is rolled back

    common->CLIENTE_LKP->open();
    EXPECT_EQ(common->CLIENTE_LKP->recordCount(), 8);
    EXPECT_EQ(common->CLIENTE_LKP->fieldByName("NOME")->asString(), "Ana Paula Ferreira Lima");   // by name

    TCmDataSet *company = common->DADOS_EMPRESA;
    company->open();
    EXPECT_EQ(company->recordCount(), 1);
    EXPECT_EQ(company->fieldByName("RAZAO_SOCIAL")->asString(), "Contabilidade Horizonte Ltda");
    EXPECT_EQ(company->fieldByName("RAZAO_SOCIAL")->displayLabel(), "Razão Social");
    EXPECT_EQ(company->fieldByName("CNPJ")->asString(), "08.417.526/0001-83");
    EXPECT_EQ(company->fieldNames().size(), 14);
    company->close();

    // The other datasets open on this schema too; accounts follow their bank.
    for (TCmDataSet *set : {common->CLIENTE, common->UNIDADE, common->BANCO, common->PRODUTO, common->FORNECEDOR,
                            common->FORNECEDOR_LKP}) {
        EXPECT_NO_THROW(set->open()) << set->objectName().toStdString();
    }
    EXPECT_NO_THROW(common->CONTA_CORRENTE->open());
}

// The columns exist in all four cases; what varies is whether they are kept. INSS_RETIDO depends
// on the module being 1, the other three on row 8, so module 1 with row 8 keeps all four and
// module 10 without it keeps none.
TEST_F(SharedDataModule, KeepsTheFamilyColumnsADatabaseOfTheFamilyHas)
{
    // Another program of the family added the columns and, for three of them, VERSAO row 8.
    db.exec({"alter table CLIENTE add INSS_RETIDO char(1)", "alter table CLIENTE add UTILIZA_QUOTA char(1)",
             "alter table CLIENTE add INSTITUICAO_FINANCEIRA char(1)", "alter table CLIENTE add IMPORTAR_DADOS char(1)"});
    struct Case { bool row8; int moduleId; QStringList kept; };
    const Case cases[] = {
        {false, 10, {}},
        {false, 1, {"INSS_RETIDO"}},
        {true, 10, {"UTILIZA_QUOTA", "INSTITUICAO_FINANCEIRA", "IMPORTAR_DADOS"}},
        {true, 1, familyColumns},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row 8: " << c.row8 << ", module " << c.moduleId);
        // Both statements can be repeated: two cases in a row write row 8, and the delete does no
        // harm when the row is absent.
        db.exec({c.row8 ? "update or insert into VERSAO (ID, SCRIPT, NUMERO) values (8, 'CONTABIL.SQL', '1.00')"
                        : "delete from VERSAO where ID = 8"});
        create(c.moduleId);
        EXPECT_EQ(keptFamilyColumns(), c.kept);
        common->CLIENTE_LKP->open();
        EXPECT_EQ(common->CLIENTE_LKP->recordCount(), 8);
        // Releases the open client list before the next pass changes VERSAO again.
        common.reset();
    }
}

TEST_F(SharedDataModule, AFailedProbeIsReportedAndTheModuleMadeWithEveryColumn)
{
    QStringList reported;
    main->OnError = [&](QObject *sender, const std::exception &, const QList<TLogErrorDataBase> &) {
        reported << sender->objectName();
    };
    // Closed before the name is changed, so that the module's probe has to connect anew and meets
    // the missing file.
    main->dbMain->close();
    main->dbMain->setDatabaseName(programDir.filePath("missing.gdb"));
    common.reset(TClsDataModule::Create<TdmCommon>(nullptr));
    EXPECT_EQ(reported, QStringList{"dmCommon"});
    // When the probe fails, the columns are left in place rather than removed, the opposite of a
    // probe that finds them absent.
    EXPECT_EQ(keptFamilyColumns(), familyColumns);
}

TEST_F(SharedDataModule, ProbesVersaoRow8)
{
    create();
    // The probe runs in the transaction it is given, so the caller starts it and rolls it back.
    // The second one is started after the insert was committed and therefore sees the new row.
    main->trMain->startTransaction();
    EXPECT_FALSE(TdmCommon::HasVersaoRow8(main->dbMain, main->trMain));
    main->trMain->rollback();
    db.exec({"insert into VERSAO (ID, SCRIPT, NUMERO) values (8, 'CONTABIL.SQL', '1.00')"});
    main->trMain->startTransaction();
    EXPECT_TRUE(TdmCommon::HasVersaoRow8(main->dbMain, main->trMain));
    main->trMain->rollback();
}

// The client datasets' texts, on rows written for each case.
class ClientTexts : public SharedDataModule
{
protected:
    void SetUp() override
    {
        SharedDataModule::SetUp();
        create();
    }

    // Opens the dataset on one client row made of the given columns.
    orv::DataSet *client(TCmDataSet *set, const QString &columns, const QString &values)
    {
        // The dataset is closed while its table is rewritten and opened again to fetch the new
        // row. Columns and values are pasted into the SQL as they are, so the caller supplies the
        // quotes and leaves out ID, which is always 1.
        set->close();
        db.exec({"delete from CLIENTE", "insert into CLIENTE (ID, " + columns + ") values (1, " + values + ")"});
        set->open();
        return set;
    }
};

TEST_F(ClientTexts, CnpjCpfShownInTheKindsMaskAndEditedAsStored)
{
    struct Case { int kind; const char *stored; const char *display; const char *edit; };
    // Kinds 1 and 2 show masks of 11 and 14 digits, with blanks for the missing ones; kinds 3 and
    // 0 show the text as stored. The edit text keeps stored punctuation but stops at the same
    // length: "284.615.930-06" edits as "284.615.930", 11 characters. For kind 1, "isento" has no
    // digits and reads as empty both ways.
    const Case cases[] = {
        {1, "28461593006", "284.615.930-06", "28461593006"},
        {1, "284", "284.   .   -  ", "284"},
        {1, "284.615.930-06", "284.615.930-06", "284.615.930"},
        {2, "04712358000106", "04.712.358/0001-06", "04712358000106"},
        {2, "04.712.358/0001", "04.712.358/0001-  ", "04.712.358/000"},
        {3, "RNE W123456-7", "RNE W123456-7", "RNE W123456-7"},
        {0, "123", "123", "123"},
        {1, "isento", "", ""},
        {2, "", "", ""},
    };
    // Both datasets carry their own CNPJ_CPF field, so the same table is run against each.
    for (TCmDataSet *set : {common->CLIENTE, common->CLIENTE_LKP}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << set->objectName().toStdString() << " " << c.kind << " " << c.stored);
            orv::DataSet *row = client(set, "TIPOPESSOA, CNPJ_CPF", QString::number(c.kind) + ", '" + c.stored + "'");
            orv::Field *field = row->fieldByName("CNPJ_CPF");
            EXPECT_EQ(field->displayText(), QString::fromUtf8(c.display));
            EXPECT_EQ(field->text(), QString::fromUtf8(c.edit));
        }
    }
}

TEST_F(ClientTexts, EntriesOfTheClientRecord)
{
    orv::DataSet *row = client(common->CLIENTE, "TIPOPESSOA, CODIGO", "1, ' 000042 '");
    row->edit();
    struct Case { int kind; const char *typed; const char *stored; };
    // The cases run on one row and build on each other. Kind 1 keeps the first 11 digits typed, so
    // the closing 99 is dropped; kind 2 drops the punctuation and the word; kind 9 shows the value
    // left by the case before it.
    const Case cases[] = {
        {1, "284.615.930-0699", "28461593006"},
        {2, "04.712.358/0001-06 matriz", "04712358000106"},
        {3, "RNE W123456-7", "RNE W123456-7"},
        {9, "999", "RNE W123456-7"},   // any other kind leaves the field as it was
    };
    orv::Field *number = row->fieldByName("CNPJ_CPF");
    for (const Case &c : cases) {
        // The kind is set first, because the entry of the number is interpreted by the kind the
        // row has at that moment.
        row->fieldByName("TIPOPESSOA")->setText(QString::number(c.kind));
        number->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(number->asString(), QString::fromUtf8(c.stored)) << c.kind;
    }

    // Area codes right-aligned in three characters.
    for (auto [typed, stored] : {std::pair{"11", " 11"}, {" 021 ", "021"}, {"", "   "}}) {
        row->fieldByName("TEL_DDD")->setText(QString::fromLatin1(typed));
        EXPECT_EQ(row->fieldByName("TEL_DDD")->asString(), QString::fromLatin1(stored)) << typed;
    }
    for (const char *name : {"FAX_DDD", "CEL_DDD"}) {
        row->fieldByName(name)->setText("11");
        EXPECT_EQ(row->fieldByName(name)->asString(), " 11");
    }

    // The kind reads as a number; text that is not one stores 0. Both are told.
    QList<orv::Field *> told;
    // The handler is called once for setText() and once for text(), which makes the two entries
    // counted below.
    common->OnTipoPessoaText = [&](orv::Field *field) { told << field; };
    orv::Field *kind = row->fieldByName("TIPOPESSOA");
    kind->setText("dois");
    EXPECT_EQ(kind->text(), "0");
    EXPECT_EQ(told.size(), 2);

    // The code loses its surrounding blanks before the row is posted.
    row->BeforePost(row);
    EXPECT_EQ(row->fieldByName("CODIGO")->asString(), "000042");
    row->cancel();
}

TEST_F(ClientTexts, PostalAddressOrTheMainOneFieldByField)
{
    // This local list of column names hides the fixture's module pointer of the same name within
    // the test.
    const QString main = "ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF, CEP";
    const QString mainValues = "'Rua Augusta', '901', 'Apto 52', 'Consolação', 'São Paulo', 'SP', '01305-100'";
    const QStringList postal = {"PST_ENDERECO", "PST_NUMERO", "PST_COMPLEMENTO", "PST_BAIRRO", "PST_CIDADE", "PST_UF", "PST_CEP"};
    const QStringList mainTexts = {"Rua Augusta", "901", "Apto 52", "Consolação", "São Paulo", "SP", "01305-100"};

    // Only the postal CEP: not a postal address, every field shows the main one, CEP included.
    orv::DataSet *row = client(common->CLIENTE_LKP, main + ", PST_CEP", mainValues + ", '04021-050'");
    for (int i = 0; i < postal.size(); ++i)
        EXPECT_EQ(row->fieldByName(postal[i])->displayText(), mainTexts[i]) << postal[i].toStdString();

    // One postal field makes it a postal address: every postal field shows its own value.
    row = client(common->CLIENTE_LKP, main + ", PST_BAIRRO, PST_CEP", mainValues + ", 'Vila Clementino', '04021-050'");
    // The empty entries show that the two addresses are not mixed: PST_CIDADE stays blank although
    // the main address has São Paulo.
    const QStringList own = {"", "", "", "Vila Clementino", "", "", "04021-050"};
    for (int i = 0; i < postal.size(); ++i) {
        EXPECT_EQ(row->fieldByName(postal[i])->displayText(), own[i]) << postal[i].toStdString();
        EXPECT_EQ(row->fieldByName(postal[i])->text(), own[i]) << postal[i].toStdString();
    }
}

TEST_F(ClientTexts, DeactivatedClientsFilteredOutButTheKeptOne)
{
    // One of these two clients, 5, is named below as the one to keep, so a single row separates
    // the two effects.
    db.exec({"update CLIENTE set DESATIVACAO_DATA = '2024-01-10' where ID in (2, 5)"});
    TCmDataSet *list = common->CLIENTE_LKP;
    list->setFiltered(true);
    list->open();
    EXPECT_EQ(list->recordCount(), 8);   // the switch is off after creation

    const auto ids = [&] {
        QList<int> seen;
        for (list->first(); !list->eof(); list->next())
            seen << list->fieldByName("ID")->asInteger();
        // The list arrives ordered by name, so the IDs are sorted to compare with a fixed
        // sequence.
        std::sort(seen.begin(), seen.end());
        return seen;
    };
    common->SetClientFilter(true, 5);
    // Switching the filter off and on makes the open dataset apply it again with the new settings.
    list->setFiltered(false);
    list->setFiltered(true);
    // Of the two deactivated clients, 2 is gone and 5 stays, which leaves seven of the eight.
    EXPECT_EQ(ids(), (QList<int>{1, 3, 4, 5, 6, 7, 8}));
}

} // namespace
