/*
 * Reads all that a set of receipts prints into one ReceiptSource. The IDs are cleaned, sorted and
 * cut into parts; each part is read with one select for the masters and one for the documents, and
 * the routes follow once the clients are known. All selects run in the caller's transaction, which
 * is started here if needed and left open.
 */
#include "app/reports/ReceiptQuery.h"

#include "app/data/CnpjCpf.h"
#include "app/reports/ReceiptTexts.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"

#include <algorithm>
#include <set>

namespace {

// %1 is the copy number, so the same select serves both copies. The outer joins keep a protocol
// whose client or creator is not found; their columns are then null.
const QString copySelect = QStringLiteral(
    " select PD.ID as PROTOCOLO, %1 as VIA, PD.*,  U.PRIMEIRO_NOME || ' ' || U.ULTIMO_NOME as CRIADOPOR_COMPLETO, "
    " C.CODIGO, C.NOME, C.FANTASIA, C.TIPOPESSOA, C.CNPJ_CPF, C.ENDERECO, C.NUMERO, C.COMPLEMENTO, C.BAIRRO, C.CIDADE,"
    " C.UF, C.CEP, C.PST_ENDERECO, C.PST_NUMERO, C.PST_COMPLEMENTO, C.PST_BAIRRO, C.PST_CIDADE, C.PST_UF, C.PST_CEP "
    " from PROTOCOLODIGI PD  left outer join CLIENTE C on ( C.ID = PD.CLIENTEID )  left outer join USUARIO U on"
    " ( U.ID = PD.CRIADOPOR ) ");

// The protocol comes first because the reader groups rows by column 0. The order by PD.ID sets the
// order of the documents, and so their item numbers on the page.
const QString documentSelect = QStringLiteral(
    "select PD.PROTOCOLODIGIID, D.TITULO, PD.REFERENCIA, PD.VENCIMENTO, PD.VALOR, PD.RETORNAR, PD.RETORNO,"
    " PD.OBSERVACAO from PROTOCOLODIGI_DOC PD left outer join DOCUMENTO D on D.ID = PD.DOCUMENTOID"
    " where PD.PROTOCOLODIGIID in (%1) order by PD.ID");

const QString routeSelect = QStringLiteral(
    "select RC.CLIENTEID, R.TITULO from ROTEIRO_CLIENTE RC left outer join ROTEIRO R on R.ID = RC.ROTEIROID"
    " where RC.CLIENTEID in (%1) order by R.TITULO");

// Runs a select and hands every row to the reader.
template <class Reader>
void forEachRow(orv::IBDatabase *database, orv::IBTransaction *transaction, const QString &sql, Reader read)
{
    orv::IBSQL query;
    query.setDatabase(database);
    query.setTransaction(transaction);
    query.setSql(sql);
    query.execQuery();
    for (; !query.eof(); query.next())
        read(query);
    query.close();
}

// Cuts a list into runs of at most receiptIdsPerQuery, in order. An empty list gives no parts, so
// no statement is ever built with an empty "in ()".
QList<QStringList> inParts(const QStringList &ids)
{
    QList<QStringList> parts;
    for (qsizetype i = 0; i < ids.size(); i += receiptIdsPerQuery)
        parts << ids.mid(i, receiptIdsPerQuery);
    return parts;
}

QString text(const orv::IBSQL &row, const char *name)
{
    return row.value(QLatin1String(name)).toString();
}

QString dateText(const orv::IBSQL &row, const char *name)
{
    const QDate date = row.value(QLatin1String(name)).toDate();
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The prefix picks the column set: empty for the main address, "PST_" for the postal one.
// Separators stay when a field is empty, so a missing complement shows as two hyphens in a row:
// "Rua A, 10--Centro-...".
QString joinedAddress(const orv::IBSQL &row, const QString &prefix)
{
    const auto field = [&](const char *name) { return text(row, (prefix + QLatin1String(name)).toLatin1().constData()); };
    return field("ENDERECO") + QStringLiteral(", ") + field("NUMERO") + QLatin1Char('-') + field("COMPLEMENTO")
           + QLatin1Char('-') + field("BAIRRO") + QLatin1Char('-') + field("CIDADE") + QLatin1Char('-') + field("UF")
           + QLatin1Char('-') + field("CEP");
}

// calcEND_COMP: the non-client's address, else the postal address when there is one, else
// the main one.
QString addressOf(const orv::IBSQL &row)
{
    if (text(row, "NAO_CLIENTE") == QLatin1String("T"))
        return text(row, "END_COMP_NC");
    QString postal;
    // PST_CEP is not among the fields tested: a postal code alone does not select the postal
    // address. Blanks alone do not either, as the joined text is trimmed.
    for (const char *name : {"PST_ENDERECO", "PST_NUMERO", "PST_COMPLEMENTO", "PST_BAIRRO", "PST_CIDADE", "PST_UF"})
        postal += text(row, name);
    return joinedAddress(row, postal.trimmed().isEmpty() ? QString() : QStringLiteral("PST_"));
}

ReceiptMaster readMaster(const orv::IBSQL &row)
{
    ReceiptMaster master;
    master.via = row.value(QStringLiteral("VIA")).toInt();
    master.id = row.value(QStringLiteral("ID")).toInt();
    master.idMd5 = ReceiptAuthentication(master.id);
    master.emissao = dateText(row, "EMISSAO");
    master.prazo = dateText(row, "PRAZOLIMITE");
    master.codigo = text(row, "CODIGO");
    // The same "T" test as in addressOf, so that name and address come from the same source.
    master.nome = text(row, "NAO_CLIENTE") == QLatin1String("T") ? text(row, "NOME_NC") : text(row, "NOME");
    master.fantasia = text(row, "FANTASIA");
    master.enderecoComp = addressOf(row);
    master.documento = CnpjCpf::DisplayText(text(row, "CNPJ_CPF"), row.value(QStringLiteral("TIPOPESSOA")).toInt());
    master.criadoPor = text(row, "CRIADOPOR_COMPLETO");
    master.retirada = text(row, "RETIRADA");
    master.observacao = text(row, "OBSERVACAO");
    master.destinatario = text(row, "DESTINATARIO");
    master.clienteId = row.value(QStringLiteral("CLIENTEID")).toInt();
    return master;
}

ReceiptDocument readDocument(const orv::IBSQL &row)
{
    ReceiptDocument document;
    document.titulo = text(row, "TITULO");
    document.referencia = row.value(QStringLiteral("REFERENCIA")).toDate();
    document.vencimento = row.value(QStringLiteral("VENCIMENTO")).toDate();
    const QVariant valor = row.value(QStringLiteral("VALOR"));
    if (!valor.isNull())
        document.valor = valor.toDouble();
    document.retornar = text(row, "RETORNAR");
    document.retorno = row.value(QStringLiteral("RETORNO")).toDate();
    document.observacao = text(row, "OBSERVACAO");
    return document;
}

} // namespace

// The set sorts by number and drops duplicates, and texts that are no integer are left out: "10",
// " 2", "2" and "x" give "2", "10". Sorting as text would put "10" first.
QStringList ReceiptProtocolNumbers(const QStringList &ids)
{
    std::set<int> numbers;
    for (const QString &id : ids) {
        bool ok = false;
        const int number = id.trimmed().toInt(&ok);
        if (ok)
            numbers.insert(number);
    }
    QStringList texts;
    for (const int number : numbers)
        texts << QString::number(number);
    return texts;
}

QList<QStringList> ReceiptProtocolParts(const QStringList &ids)
{
    return inParts(ReceiptProtocolNumbers(ids));
}

// The IDs go into the statement as they stand, so they must be a non-empty list of numbers, as
// ReceiptProtocolParts gives them. The order by covers only the protocol; ReadReceiptSource sorts
// the copies.
QString ReceiptMasterSql(const QStringList &ids, bool oneCopy)
{
    const QString selection = QStringLiteral(" where PD.ID in (") + ids.join(QStringLiteral(", ")) + QStringLiteral(") ");
    if (oneCopy)
        return copySelect.arg(1) + selection + QStringLiteral(" order by 1");
    return copySelect.arg(1) + selection + QStringLiteral(" union ") + copySelect.arg(2) + selection
           + QStringLiteral("  order by 1");
}

ReceiptSource ReadReceiptSource(orv::IBDatabase *database, orv::IBTransaction *transaction, const QStringList &ids,
                                bool oneCopy)
{
    // An active transaction is reused and never ended here: ReceiptParts holds one over all its
    // parts, so that they see the same snapshot.
    if (!transaction->inTransaction())
        transaction->startTransaction();
    ReceiptSource source;
    // Ascending parts of an ascending list keep the receipts in protocol order.
    for (const QStringList &part : ReceiptProtocolParts(ids)) {
        QList<ReceiptMaster> masters;
        forEachRow(database, transaction, ReceiptMasterSql(part, oneCopy),
                   [&](const orv::IBSQL &row) { masters << readMaster(row); });
        // Puts copy 1 before copy 2 within each protocol, which the statement's order leaves open.
        std::stable_sort(masters.begin(), masters.end(),
                         [](const ReceiptMaster &a, const ReceiptMaster &b) { return std::tie(a.id, a.via) < std::tie(b.id, b.via); });
        source.masters << masters;
        forEachRow(database, transaction, documentSelect.arg(part.join(QStringLiteral(", "))), [&](const orv::IBSQL &row) {
            // Each protocol is in one part only, so its list fills in the select's order.
            source.documents[row.value(0).toInt()] << readDocument(row);
        });
    }
    QStringList clients;
    for (const ReceiptMaster &master : std::as_const(source.masters))
        if (master.clienteId > 0 && master.via == 1)
            clients << QString::number(master.clienteId);
    // Several protocols may share a client. Were its ID left in two parts, its routes would be
    // appended twice.
    clients.removeDuplicates();
    for (const QStringList &part : inParts(clients))
        forEachRow(database, transaction, routeSelect.arg(part.join(QStringLiteral(", "))), [&](const orv::IBSQL &row) {
            source.routes[row.value(0).toInt()] << text(row, "TITULO");
        });
    return source;
}
