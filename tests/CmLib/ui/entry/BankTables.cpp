/*
 * Gives a dataset the SQL, table name, unique key and field labels of the bank or the account
 * table, so that windows sharing a table behave alike. Both set-up functions end in labelFields,
 * which only stores a handler: the labels and hidden fields take effect when the dataset opens, so
 * the set-up has to come before that.
 */
#include "tests/CmLib/ui/entry/BankTables.h"

#include "CmLib/core/data/CmDataSet.h"
#include "platform/db/Field.h"

namespace {

struct Label
{
    const char *field;
    const char16_t *label;
};

constexpr Label bankLabels[] = {{"BANCO", u"Banco"}, {"NOME", u"Nome"}};
constexpr Label accountLabels[] = {
    {"NUM_AGENCIA", u"Agência"}, {"NUM_CONTA", u"Conta"}, {"GERENTE", u"Gerente"}};

// Labels after every opening (the fields are made again); ID and the master's key hidden.
template <std::size_t N>
void labelFields(TCmDataSet *dataSet, const Label (&labels)[N], const QStringList &hidden)
{
    // The labels are captured by reference, which holds because the arrays passed in have static
    // storage; a local array would be gone by the time the dataset opens. The hidden names are
    // copied, since callers pass temporaries.
    dataSet->AfterOpen = [dataSet, &labels, hidden](orv::DataSet *) {
        for (const QString &name : hidden)
            dataSet->fieldByName(name)->setVisible(false);
        for (const Label &label : labels)
            dataSet->fieldByName(QLatin1StringView(label.field))->setDisplayLabel(QString::fromUtf16(label.label));
    };
}

} // namespace

void SetUpBankDataSet(TCmDataSet *dataSet)
{
    dataSet->setSelectSQL(QStringLiteral("select ID, BANCO, NOME from BANCO order by BANCO"));
    dataSet->setInsertSQL(QStringLiteral("insert into BANCO (ID, BANCO, NOME) values (:ID, :BANCO, :NOME)"));
    // OLD_ID is the ID from before the edit, so the row is still found if the ID itself was
    // changed.
    dataSet->setModifySQL(QStringLiteral("update BANCO set BANCO = :BANCO, NOME = :NOME where ID = :OLD_ID"));
    dataSet->setDeleteSQL(QStringLiteral("delete from BANCO where ID = :OLD_ID"));
    dataSet->setRefreshSQL(QStringLiteral("select ID, BANCO, NOME from BANCO where ID = :ID"));
    dataSet->SetTableName(QStringLiteral("BANCO"));
    dataSet->SetUniqueKeys({QStringLiteral("BANCO")});
    labelFields(dataSet, bankLabels, {QStringLiteral("ID")});
}

void SetUpAccountDataSet(TCmDataSet *dataSet)
{
    const QString columns = QStringLiteral("ID, BANCO, NUM_AGENCIA, NUM_CONTA, GERENTE");
    dataSet->setSelectSQL(QStringLiteral("select ") + columns
                          + QStringLiteral(" from CONTA_CORRENTE where BANCO = :BANCO order by NUM_AGENCIA, NUM_CONTA"));
    dataSet->setInsertSQL(QStringLiteral("insert into CONTA_CORRENTE (ID, BANCO, NUM_AGENCIA, NUM_CONTA, GERENTE) "
                                         "values (:ID, :BANCO, :NUM_AGENCIA, :NUM_CONTA, :GERENTE)"));
    // BANCO is left out of the update, so editing an account cannot move it to another bank.
    dataSet->setModifySQL(QStringLiteral("update CONTA_CORRENTE set NUM_AGENCIA = :NUM_AGENCIA, NUM_CONTA = :NUM_CONTA, "
                                         "GERENTE = :GERENTE where ID = :OLD_ID"));
    dataSet->setDeleteSQL(QStringLiteral("delete from CONTA_CORRENTE where ID = :OLD_ID"));
    dataSet->setRefreshSQL(QStringLiteral("select ") + columns + QStringLiteral(" from CONTA_CORRENTE where ID = :ID"));
    dataSet->SetTableName(QStringLiteral("CONTA_CORRENTE"));
    // One key made of three fields: the same account number may appear again under another agency
    // or bank.
    dataSet->SetUniqueKeys({QStringLiteral("BANCO;NUM_AGENCIA;NUM_CONTA")});
    labelFields(dataSet, accountLabels, {QStringLiteral("ID"), QStringLiteral("BANCO")});
}
