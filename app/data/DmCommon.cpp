/*
 * Creates the shared data sets for clients, units, banks, accounts, company data, products and
 * suppliers, and attaches the client field handlers. The constructor places everything and
 * registers the module as the current instance; DataModuleCreate, run through OnCreate, then
 * consults the database to trim the client lookup list to the columns that apply. CLIENTE is the
 * editable client set, while CLIENTE_LKP reads the same table by name, with a record filter and
 * postal fields that fall back to the main address. The filter's state is kept in two members set
 * by SetClientFilter.
 */
#include "app/data/DmCommon.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "app/data/CnpjCpf.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"

namespace {

using orv::FieldType;

// One row of a field table. Size stays 0 for types that take no length, and a null label leaves
// the field's display label untouched.
struct FieldLayout
{
    const char *name;
    FieldType type;
    int size = 0;
    const char16_t *label = nullptr;
};

// The client columns every database of the family has.
constexpr FieldLayout clientColumns[] = {
    {"ID", FieldType::Integer},          {"CODIGO", FieldType::String, 8},
    {"NOME", FieldType::String, 50},     {"FANTASIA", FieldType::String, 50},
    {"CNPJ_CPF", FieldType::String, 15}, {"TIPOPESSOA", FieldType::SmallInt},
    {"IE_RG", FieldType::String, 20},    {"RESP", FieldType::String, 35},
    {"RG_RESP", FieldType::String, 10},  {"CCM", FieldType::String, 20},
    {"ENDERECO", FieldType::String, 40}, {"NUMERO", FieldType::String, 10},
    {"COMPLEMENTO", FieldType::String, 30}, {"BAIRRO", FieldType::String, 40},
    {"CIDADE", FieldType::String, 40},   {"UF", FieldType::String, 2},
    {"TEL_DDD", FieldType::String, 3},   {"CEP", FieldType::String, 9},
    {"FAX_DDD", FieldType::String, 3},   {"TEL", FieldType::String, 12},
    {"CEL_DDD", FieldType::String, 3},   {"FAX", FieldType::String, 12},
    {"CEL", FieldType::String, 12},      {"IMP_NF", FieldType::FixedChar, 1},
    {"EMAIL", FieldType::String, 50},    {"PAGINA", FieldType::String, 50},
    {"SIMPLES", FieldType::String, 1},   {"OBSERVACOES", FieldType::Memo},
    {"PST_ENDERECO", FieldType::String, 40}, {"PST_NUMERO", FieldType::String, 10},
    {"PST_COMPLEMENTO", FieldType::String, 30}, {"PST_BAIRRO", FieldType::String, 40},
    {"PST_CIDADE", FieldType::String, 40}, {"PST_UF", FieldType::String, 2},
    {"PST_CEP", FieldType::String, 9},   {"DESATIVACAO_DATA", FieldType::Date},
    {"DESATIVACAO_PORID", FieldType::Integer},
};

// Columns the family's other programs add to CLIENTE; the lookup list carries them and drops
// those this database cannot have (below).
constexpr FieldLayout familyClientColumns[] = {
    {"INSS_RETIDO", FieldType::FixedChar, 1},
    {"UTILIZA_QUOTA", FieldType::FixedChar, 1},
    {"INSTITUICAO_FINANCEIRA", FieldType::FixedChar, 1},
    {"IMPORTAR_DADOS", FieldType::FixedChar, 1},
};

// When a family column is dropped from the lookup list.
enum class DropWhen { NotModule1, NoVersaoRow8 };
struct FamilyColumnRule
{
    const char *name;
    DropWhen when;
};
// Every name here also stands in familyClientColumns, which puts the field on the lookup list in
// the first place; a new optional column needs an entry in both tables.
constexpr FamilyColumnRule familyColumnRules[] = {
    {"INSS_RETIDO", DropWhen::NotModule1},
    {"UTILIZA_QUOTA", DropWhen::NoVersaoRow8},
    {"INSTITUICAO_FINANCEIRA", DropWhen::NoVersaoRow8},
    {"IMPORTAR_DADOS", DropWhen::NoVersaoRow8},
};

constexpr FieldLayout companyColumns[] = {
    {"ID", FieldType::Integer},
    {"RAZAO_SOCIAL", FieldType::String, 50, u"Razão Social"},
    {"CNPJ", FieldType::String, 20},
    {"ENDERECO", FieldType::String, 40, u"Endereço"},
    {"NUMERO", FieldType::String, 10, u"Número"},
    {"COMPLEMENTO", FieldType::String, 30, u"Complemento"},
    {"BAIRRO", FieldType::String, 40, u"Bairro"},
    {"CIDADE", FieldType::String, 40, u"Cidade"},
    {"UF", FieldType::String, 2},
    {"CEP", FieldType::String, 9},
    {"DDD", FieldType::String, 3},
    {"TELEFONE", FieldType::String, 10, u"Telefone"},
    {"BINARIO", FieldType::Graphic},
    {"BINARIO_EXT", FieldType::String, 5},
};

// Postal-address fields of the lookup list and the main-address field each falls back to.
// PST_CEP alone does not make a postal address.
struct PostalField
{
    const char *postal;
    const char *main;
    bool makesAddress;
};
// The last value tells whether a filled field counts as having a postal address. With only PST_CEP
// filled the address counts as absent, and even the postal code is then taken from CEP.
constexpr PostalField postalFields[] = {
    {"PST_ENDERECO", "ENDERECO", true}, {"PST_NUMERO", "NUMERO", true},
    {"PST_COMPLEMENTO", "COMPLEMENTO", true}, {"PST_BAIRRO", "BAIRRO", true},
    {"PST_CIDADE", "CIDADE", true}, {"PST_UF", "UF", true}, {"PST_CEP", "CEP", false},
};

constexpr const char *areaCodeFields[] = {"TEL_DDD", "FAX_DDD", "CEL_DDD"};

// Taking the array by reference lets N be deduced, so a table can grow without a separate count to
// maintain.
template <std::size_t N>
void addFields(orv::DataSet *dataSet, const FieldLayout (&layout)[N])
{
    for (const FieldLayout &column : layout) {
        orv::Field *field = dataSet->addField(QString::fromLatin1(column.name), column.type, column.size);
        if (column.label)
            field->setDisplayLabel(QString::fromUtf16(column.label));
    }
}

QString field(const char *name)
{
    return QString::fromLatin1(name);
}

// Looks at the row the data set currently stands on; one filled field that counts is enough.
bool hasPostalAddress(const orv::DataSet *dataSet)
{
    for (const PostalField &postal : postalFields)
        if (postal.makesAddress && !dataSet->fieldByName(field(postal.postal))->asString().isEmpty())
            return true;
    return false;
}

// Area codes are kept right-aligned in three characters.
void setAreaCode(orv::Field *sender, const QString &text)
{
    // Typing 11 stores a blank followed by 11; an empty entry becomes three blanks.
    sender->setAsString(text.trimmed().rightJustified(3, u' '));
}

// The module constructed last, which Instance returns; null when there is none.
TdmCommon *instance = nullptr;

} // namespace

TdmCommon::TdmCommon(QObject *owner, bool bind)
    : TClsDataModule(owner, bind)
{
    setObjectName(QStringLiteral("dmCommon"));
    PlaceComponents();
    // Only assigned here: the database is not consulted until OnCreate is called, when the fields
    // placed above already exist.
    OnCreate = [this](TClsDataModule *) { DataModuleCreate(); };
    instance = this;
}

TdmCommon::~TdmCommon()
{
    // An older module that is destroyed after a newer one was made must not clear the newer one's
    // registration.
    if (instance == this)
        instance = nullptr;
}

TdmCommon *TdmCommon::Instance()
{
    return instance;
}

void TdmCommon::PlaceComponents()
{
    // The data set's name and its table are separate arguments because lookup sets read a table
    // that another set also uses. This module owns each set.
    const auto dataSet = [this](const char *name, const char *table, const QString &select, const char *orderBy) {
        auto *set = new TCmDataSet(this);
        set->SetName(QString::fromLatin1(name));
        set->SetTableName(QString::fromLatin1(table));
        set->setSelectSQL(select);
        set->SetOrderByFields(QString::fromLatin1(orderBy));
        return set;
    };
    // Names the source after its set, as in dsCLIENTE, so the set's name must be given first.
    const auto source = [this](TCmDataSet *set) {
        auto *ds = new orv::DataSource(this);
        ds->setObjectName(QStringLiteral("ds") + set->objectName());
        ds->setDataSet(set);
        return ds;
    };

    // The left join keeps clients nobody deactivated; their NOME_USUARIO is null. It is also null
    // when either part of the user's name is null, as SQL concatenation passes null on. The order
    // stands in the query itself, hence the empty order argument.
    CLIENTE = dataSet("CLIENTE", "CLIENTE",
                      QStringLiteral("select C.*, U.PRIMEIRO_NOME || ' ' || U.ULTIMO_NOME as NOME_USUARIO\n"
                                     "from CLIENTE C\n"
                                     "left outer join USUARIO U on ( U.ID = C.DESATIVACAO_PORID )\n"
                                     "order by C.ID"),
                      "");
    CLIENTE->SetUniqueKeys({QStringLiteral("ID")});
    addFields(CLIENTE, clientColumns);
    // Added apart from clientColumns because it comes from the join and the lookup list, which
    // shares that table, does not select it.
    CLIENTE->addField(QStringLiteral("NOME_USUARIO"), FieldType::String, 41);
    dsCLIENTE = source(CLIENTE);

    UNIDADE = dataSet("UNIDADE", "UNIDADE", QStringLiteral("select * from UNIDADE"), "ID");
    dsUNIDADE = source(UNIDADE);

    BANCO = dataSet("BANCO", "BANCO", QStringLiteral("select * from BANCO"), "BANCO");
    BANCO->SetUniqueKeys({QStringLiteral("BANCO")});
    dsBANCO = source(BANCO);

    CONTA_CORRENTE = dataSet("CONTA_CORRENTE", "CONTA_CORRENTE",
                             QStringLiteral("select * from CONTA_CORRENTE\nwhere BANCO = :BANCO"), "NUM_AGENCIA");
    CONTA_CORRENTE->SetUniqueKeys({QStringLiteral("BANCO;NUM_AGENCIA;NUM_CONTA")});
    // Makes the accounts a detail of the banks: the query's :BANCO parameter has the name of the
    // master's field. dsBANCO therefore has to be created before this line.
    CONTA_CORRENTE->setDataSource(dsBANCO);
    dsCONTA_CORRENTE = source(CONTA_CORRENTE);

    // The query is limited to the row with ID 1, so there is at most one company record if ID is
    // unique.
    DADOS_EMPRESA = dataSet("DADOS_EMPRESA", "DADOS_EMPRESA",
                            QStringLiteral("select * from DADOS_EMPRESA\nwhere ID = 1"), "");
    addFields(DADOS_EMPRESA, companyColumns);
    dsDADOS_EMPRESA = source(DADOS_EMPRESA);

    // SIGLA and TITULO come from the unit; the left join keeps products that have no unit.
    PRODUTO = dataSet("PRODUTO", "PRODUTO",
                      QStringLiteral("select P.*, U.SIGLA, U.TITULO\n"
                                     "from PRODUTO P\n"
                                     "left outer join UNIDADE U on ( U.ID = P.UNIDADEID )"),
                      "ID");
    dsPRODUTO = source(PRODUTO);

    FORNECEDOR = dataSet("FORNECEDOR", "FORNECEDOR", QStringLiteral("select * from FORNECEDOR"), "ID");
    dsFORNECEDOR = source(FORNECEDOR);

    CLIENTE_LKP = dataSet("CLIENTE_LKP", "CLIENTE", QStringLiteral("select * from CLIENTE"), "NOME");
    addFields(CLIENTE_LKP, clientColumns);
    addFields(CLIENTE_LKP, familyClientColumns);
    dsCLIENTE_LKP = source(CLIENTE_LKP);

    FORNECEDOR_LKP = dataSet("FORNECEDOR_LKP", "FORNECEDOR", QStringLiteral("select * from FORNECEDOR"), "NOME");

    // Comes last because fieldByName needs the fields that addFields has just put on both client
    // sets.
    BindClientHandlers();
}

void TdmCommon::BindClientHandlers()
{
    // Both sets show the number in its mask, but only CLIENTE gets the entry handler.
    for (TCmDataSet *set : {CLIENTE, CLIENTE_LKP})
        set->fieldByName(QStringLiteral("CNPJ_CPF"))->OnGetText = CnpjCpf::GetText;
    CLIENTE->fieldByName(QStringLiteral("CNPJ_CPF"))->OnSetText = CnpjCpf::SetText;

    orv::Field *kind = CLIENTE->fieldByName(QStringLiteral("TIPOPESSOA"));
    // The text is set before OnTipoPessoaText is called; the callback is optional and receives the
    // field.
    kind->OnGetText = [this](orv::Field *sender, QString &text, bool) {
        text = QString::number(sender->asInteger());
        if (OnTipoPessoaText)
            OnTipoPessoaText(sender);
    };
    // Text that is not a number is stored as 0, a kind without an entry in the mask table. The
    // callback runs after the new value is in place, so it can read it from the field.
    kind->OnSetText = [this](orv::Field *sender, const QString &text) {
        sender->setAsInteger(orv::strToIntDef(text, 0));
        if (OnTipoPessoaText)
            OnTipoPessoaText(sender);
    };
    for (const char *name : areaCodeFields)
        CLIENTE->fieldByName(field(name))->OnSetText = setAreaCode;
    CLIENTE->BeforePost = [this](orv::DataSet *set) { ClienteBeforePost(set); };

    CLIENTE_LKP->OnFilterRecord = [this](orv::DataSet *set, bool &accept) { ClienteLkpFilterRecord(set, accept); };
    for (const PostalField &postal : postalFields) {
        // The lambda takes its own copy of the table row, as it is called long after the loop. The
        // choice is made for the address as a whole: with PST_ENDERECO filled and PST_CIDADE
        // empty, the city shows empty rather than mixing in the main address's city.
        CLIENTE_LKP->fieldByName(field(postal.postal))->OnGetText = [postal](orv::Field *sender, QString &text, bool) {
            const orv::DataSet *set = sender->dataSet();
            text = hasPostalAddress(set) ? sender->asString() : set->fieldByName(field(postal.main))->asString();
        };
    }
}

// The caller supplies the transaction, and has to have started it.
bool TdmCommon::HasVersaoRow8(orv::IBDatabase *database, orv::IBTransaction *transaction)
{
    TCmIBSQL probe;
    probe.setDatabase(database);
    probe.setTransaction(transaction);
    probe.setSql(QStringLiteral("select ID, NUMERO from VERSAO where ID = 8 "));
    probe.execQuery();
    // eof is tested first, since an empty result has no ID to read.
    const bool found = !probe.eof() && probe.value(QStringLiteral("ID")).toInt() == 8;
    probe.close();
    return found;
}

void TdmCommon::DataModuleCreate()
{
    // Without a main database module there is nothing to query, so the optional columns stay and
    // the filter keeps its initial state.
    TClsDBDataModule *main = TClsDBDataModule::Current();
    if (!main)
        return;
    bool hasRow8 = false;
    try {
        // A transaction that is already active is used as it is; starting is only needed when
        // there is none.
        if (!main->trMain->active())
            main->trMain->startTransaction();
        hasRow8 = HasVersaoRow8(main->dbMain, main->trMain);
        main->trMain->rollback();
    } catch (const std::exception &error) {
        // Nothing is dropped then; the module is made all the same.
        main->HandleException(this, error);
        return;
    }
    // Done after the query has finished, so the decision rests on a plain flag and needs no open
    // transaction.
    DropMissingClientColumns(hasRow8);
    SetClientFilter(false, 0);
}

void TdmCommon::DropMissingClientColumns(bool hasVersaoRow8)
{
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current();
    // Without globals the module counts as 0, which is not 1, so INSS_RETIDO is dropped.
    const int moduleId = globals ? globals->ModuloID : 0;
    for (const FamilyColumnRule &rule : familyColumnRules) {
        // The two rules are independent: module 1 without the row loses three columns and keeps
        // INSS_RETIDO; another module with the row loses only INSS_RETIDO.
        const bool drop = rule.when == DropWhen::NotModule1 ? moduleId != 1 : !hasVersaoRow8;
        if (!drop)
            continue;
        // findField is used with a null test so that a column already removed is simply passed
        // over.
        if (orv::Field *column = CLIENTE_LKP->findField(field(rule.name)))
            CLIENTE_LKP->removeField(column);
    }
}

// Only stores the two values, which ClienteLkpFilterRecord reads for each record it is asked
// about; this method itself does not refresh the list.
void TdmCommon::SetClientFilter(bool on, int keptClientId)
{
    m_filterDeactivated = on;
    m_keptClientId = keptClientId;
}

void TdmCommon::ClienteBeforePost(orv::DataSet *dataSet)
{
    // Trimmed at posting rather than at entry, so codes assigned by program code are covered as
    // well.
    orv::Field *code = dataSet->fieldByName(QStringLiteral("CODIGO"));
    code->setAsString(code->asString().trimmed());
}

void TdmCommon::ClienteLkpFilterRecord(orv::DataSet *dataSet, bool &accept)
{
    accept = true;
    // A client counts as deactivated when DESATIVACAO_DATA has a value. With the filter on and 12
    // as the kept ID, deactivated client 12 is accepted and deactivated client 15 is not, while
    // active clients pass in either case; this lets a record that already refers to client 12
    // still find it.
    if (m_filterDeactivated && !dataSet->fieldByName(QStringLiteral("DESATIVACAO_DATA"))->isNull())
        accept = dataSet->fieldByName(QStringLiteral("ID"))->asInteger() == m_keptClientId;
}
