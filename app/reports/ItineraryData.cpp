/*
 * Fills the itinerary's in-memory rows from one of two sources: a courier list already loaded, or
 * the database. The constructor and the copy both walk courierListFields, so a column added there
 * reaches both, while ReadItinerary names its columns one by one and needs its own line for it.
 * Both fillers reopen the dataset first and end on its first row.
 */
#include "app/reports/ItineraryData.h"

#include "app/reports/CourierListFields.h"

#include "platform/db/Field.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"

namespace {

// The outer joins keep a protocol whose client or creating user has no row; those columns then
// come back null.
const QString courierSelect = QStringLiteral(
    "select PD.ID, PD.EMISSAO, PD.PRAZOLIMITE, PD.NAO_CLIENTE, PD.NOME_NC, PD.RETIRADA, PD.OBSERVACAO, C.NOME,"
    " C.FANTASIA, C.ENDERECO, C.NUMERO, C.COMPLEMENTO, C.BAIRRO, C.CIDADE, C.UF, C.CEP, C.TEL_DDD, C.TEL,"
    " U.PRIMEIRO_NOME, U.ULTIMO_NOME from PROTOCOLODIGI PD left outer join CLIENTE C on C.ID = PD.CLIENTEID"
    " left outer join USUARIO U on U.ID = PD.CRIADOPOR where PD.STATUS = 1 /* ABERTO */ and"
    " PD.VODA_PORTADORID = :ID order by PD.ID");

// Copied into the list in upper case, as the workspace shows them.
constexpr const char *upperCaseColumns[] = {"FANTASIA", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "UF", "CEP"};

} // namespace

ItineraryData::ItineraryData(QObject *owner)
    : orv::MemoryDataSet(owner)
{
    setObjectName(QStringLiteral("ITINERARIO"));
    for (const CourierListField &column : courierListFields)
        addField(QLatin1String(column.name), column.type, column.size);
}

void CopyItinerary(orv::DataSet &courierList, ItineraryData &itinerary)
{
    itinerary.close();
    itinerary.open();
    for (int row = 1; row <= courierList.displayCount(); ++row) {
        // Rows count from 1. The scope makes this row the one fieldByName reads for the length of
        // one pass.
        const orv::DataSet::RecordScope scope(&courierList, row);
        itinerary.append();
        for (const CourierListField &column : courierListFields) {
            const QString name = QLatin1String(column.name);
            // Copied as they are: the list already holds the upper-case and joined texts that
            // ReadItinerary has to make.
            itinerary.fieldByName(name)->setValue(courierList.fieldByName(name)->value());
        }
        itinerary.post();
    }
    itinerary.first();
}

void ReadItinerary(orv::IBDatabase *database, orv::IBTransaction *transaction, int courierId, ItineraryData &itinerary)
{
    // A transaction started here is still active on return, and also when the query fails, so
    // ending it is left to the caller.
    if (!transaction->inTransaction())
        transaction->startTransaction();
    itinerary.close();
    itinerary.open();
    orv::IBSQL query;
    query.setDatabase(database);
    query.setTransaction(transaction);
    query.setSql(courierSelect);
    query.setParam(QStringLiteral("ID"), courierId);
    query.execQuery();
    const auto text = [&query](const char *name) { return query.value(QLatin1String(name)).toString(); };
    const auto set = [&itinerary](const char *name, const QVariant &value) {
        itinerary.fieldByName(QLatin1String(name))->setValue(value);
    };
    for (; !query.eof(); query.next()) {
        // NAO_CLIENTE "T" takes the name from NOME_NC, any other value from the joined client. The
        // phone and the creator are two columns joined by a space and trimmed, so "11" and
        // "5550000" give "11 5550000", and a missing first part leaves no leading space.
        itinerary.append();
        set("ID", query.value(QStringLiteral("ID")));
        set("EMISSAO", query.value(QStringLiteral("EMISSAO")));
        set("PRAZOLIMITE", query.value(QStringLiteral("PRAZOLIMITE")));
        set("NOME", (text("NAO_CLIENTE") == QLatin1String("T") ? text("NOME_NC") : text("NOME")).toUpper());
        // NOME is not in this list because its source column depends on NAO_CLIENTE.
        for (const char *name : upperCaseColumns)
            set(name, text(name).toUpper());
        set("TELEFONE", QString(text("TEL_DDD") + QLatin1Char(' ') + text("TEL")).trimmed());
        set("CRIADOPOR", QString(text("PRIMEIRO_NOME") + QLatin1Char(' ') + text("ULTIMO_NOME")).trimmed());
        set("ENTREGA_RETIRADA",
            text("RETIRADA") == QLatin1String("S") ? QStringLiteral("[ Entrada ]") : QStringLiteral("[ Saída ]"));
        set("OBSERVACAO", text("OBSERVACAO"));
        itinerary.post();
    }
    query.close();
    itinerary.first();
}
