/*
 * Loads the handheld with the open protocols of one courier. run() settles the courier, reads the
 * protocols, records a sent event for each in the database and only then rewrites the two handheld
 * tables, each through its own HandheldRewrite. The session brings in the courier id, the flag
 * asking for another courier and the records already taken back. Nothing is committed here: the
 * caller does that after run() returns, so a failed rewrite can still have its events rolled back.
 */
#include "conduit/PcToZaza.h"
#include "conduit/ConduitLog.h"
#include "conduit/CourierChoice.h"
#include "conduit/HandheldRewrite.h"
#include "conduit/ProtocolBeingWritten.h"
#include "conduit/ProtocolEvents.h"
#include "conduit/SyncDatabase.h"
#include "conduit/SyncSession.h"

#include "components/pfg/VodaFields.h"
#include "components/pfg/VodaRemoteTable.h"
#include "conduit/ProtocolDatabases.h"

#include "CmLib/core/data/CmIBSQL.h"

#include <QtCore/QSet>

#include <algorithm>

namespace orv::voda {
namespace {

// The outer join keeps protocols that have no matching client; their C columns come back null and
// the name and address can come from the protocol's own NC columns.
const QString kOpenProtocols = QStringLiteral(
    "select P.ID,\n"
    "P.PRAZOLIMITE, P.NAO_CLIENTE, P.NOME_NC, P.END_COMP_NC, P.RETIRADA, C.NOME, C.ENDERECO, C.NUMERO,\n"
    "C.COMPLEMENTO, C.BAIRRO, C.CIDADE, C.CEP, C.PST_ENDERECO, C.PST_NUMERO, C.PST_COMPLEMENTO, C.PST_BAIRRO,\n"
    "C.PST_CIDADE, C.PST_CEP, C.TEL_DDD, C.TEL\n"
    "from PROTOCOLODIGI P\n"
    "left outer join CLIENTE C on (\n"
    "C.ID = P.CLIENTEID\n"
    ")\n"
    "where\n"
    "P.STATUS = 1 and /* ABERTO */\n"
    "P.VODA_PORTADORID = :PORTADORID\n"
    "order by P.ID");

// The sizes of the send list's texts (the handheld application's fields).
enum Size { TelDdd = 3, Tel = 12, Nome = 50, Endereco = 162, Numero = 10, Complemento = 30, Bairro = 40,
            Cidade = 40, Cep = 9 };

constexpr const char *kPostalTexts[] = {"PST_ENDERECO", "PST_NUMERO", "PST_COMPLEMENTO", "PST_BAIRRO", "PST_CIDADE"};

// Longer texts are cut without notice: a name of 60 characters keeps its first 50, a shorter one
// is unchanged.
QString text(const TCmIBSQL &row, const char *column, int size)
{
    return row.value(QString::fromLatin1(column)).toString().left(size);
}

QString field(TpfgVodaRemoteTable &table, int index)
{
    return (*table.Fields())[index]->AsString();
}

void setField(TpfgVodaRemoteTable &table, int index, const QString &value)
{
    (*table.Fields())[index]->SetAsString(value);
}

// A handheld database of the protocols' creator, opened for its rewrite.
HandheldRewrite rewriting(TpfgVodaRemoteTable &table, const HandheldRewrite::Pick &drop)
{
    table.SetCreatorID(QString::fromLatin1(protocol::kCreator));
    // HandheldRewrite can be neither copied nor moved; returning it unnamed builds it directly in
    // the caller's variable. Storing it in a local first would not compile.
    return HandheldRewrite(table, drop);
}

} // namespace

PcToZaza::PcToZaza(SyncSession &session)
    : m_session(session)
{
}

void PcToZaza::run()
{
    // Read once, so all the events of this run carry the same moment, taken from the server's
    // clock.
    m_moment = m_session.database.serverNow();
    const TPortador chosen = courier();
    const QList<Entry> entries = openProtocols(chosen.id);
    // What can fail in the database fails before the handheld changes.
    for (const Entry &e : entries)
        ProtocolBeingWritten::guard(
            e.id, [&] { insertEvent(m_session.database, e.id, m_moment, SyncEvent::SentToHandheld, chosen.id); });
    // The handheld changes from here on. A protocol found busy while the events were inserted has
    // already ended run(), so doHalf can start the half again with these tables not yet rewritten.
    writePortador(chosen);
    writeProtocols(entries);
}

TPortador PcToZaza::courier()
{
    // The request for another courier wins over a known id; without either a flag or an id above
    // 0, the operator is asked as well.
    if (!protocol::asksOtherCourier(m_session.otherCourierFlag) && m_session.courierId > 0)
        return CourierById(m_session.database, m_session.courierId);
    // Kept in the session for a repeated try. A cancel is kept too, as courier 0, so it is not
    // asked about again in the same sync.
    if (!m_session.chosenCourier)
        m_session.chosenCourier = ChooseCourier(m_session.database);
    return *m_session.chosenCourier;
}

void PcToZaza::writePortador(const TPortador &courier)
{
    TpfgVodaRemoteTable &table = m_session.portador;
    // Every old record is picked to go, which leaves the table with exactly the one record
    // appended below.
    HandheldRewrite rewrite = rewriting(table, [](TpfgVodaRemoteTable &) { return true; });
    rewrite.write([&] {
        table.Append();
        setField(table, protocol::PortadorId, protocol::courierIdText(courier.id));
        setField(table, protocol::PortadorNome, courier.id < 1 ? QString() : courier.name);
        table.Post();
    });
}

PcToZaza::Entry PcToZaza::entryOf(const TCmIBSQL &row)
{
    Entry e;
    e.id = row.value(QStringLiteral("ID")).toInt();
    e.prazoLimite = row.value(QStringLiteral("PRAZOLIMITE")).toDate();
    // A pickup only when the flag reads "S"; blanks around it do not make it something else.
    e.retirada = row.value(QStringLiteral("RETIRADA")).toString().trimmed() == u"S";
    e.telDdd = text(row, "TEL_DDD", TelDdd);
    e.tel = text(row, "TEL", Tel);
    // A protocol for someone who is not a client has its address in one text, so number,
    // complement, district, city and postal code stay empty.
    if (row.value(QStringLiteral("NAO_CLIENTE")).toString() == u"T") {
        e.nome = text(row, "NOME_NC", Nome);
        e.endereco = text(row, "END_COMP_NC", Endereco);
        return e;
    }
    e.nome = text(row, "NOME", Nome);
    // The postal address as soon as any of its texts is there (blanks count, as written).
    const bool postal = std::any_of(std::begin(kPostalTexts), std::end(kPostalTexts), [&](const char *c) {
        return !row.value(QString::fromLatin1(c)).toString().isEmpty();
    });
    // The choice covers the whole address, never single columns. If only PST_CIDADE is filled, the
    // street is read from PST_ENDERECO and comes out empty, although ENDERECO may have one.
    // PST_CEP is not among the texts tested, so on its own it does not select the postal address.
    const QByteArray prefix = postal ? "PST_" : "";
    auto address = [&](const char *column, int size) {
        const QByteArray name = prefix + column;
        return text(row, name.constData(), size);
    };
    e.endereco = address("ENDERECO", Endereco);
    e.numero = address("NUMERO", Numero);
    e.complemento = address("COMPLEMENTO", Complemento);
    e.bairro = address("BAIRRO", Bairro);
    e.cidade = address("CIDADE", Cidade);
    e.cep = address("CEP", Cep);
    return e;
}

QList<PcToZaza::Entry> PcToZaza::openProtocols(int courierId)
{
    QList<Entry> entries;
    m_session.database.select(kOpenProtocols, {{"PORTADORID", courierId}},
                              [&](const TCmIBSQL &row) { entries << entryOf(row); });
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.id < b.id; });
    return entries;
}

void PcToZaza::writeProtocols(const QList<Entry> &entries)
{
    TpfgVodaRemoteTable &table = m_session.protocolo;
    // Every record goes but the signed ones that did not come back (no courier, an unknown
    // protocol): those wait on the handheld for a later sync.
    const QSet<uint32_t> taken(m_session.takenBack.cbegin(), m_session.takenBack.cend());
    int kept = 0;
    // The test runs once for each record while the table is opened, so kept is final before it is
    // logged below. Of a signed record taken back, a signed one not taken back and an unsigned
    // one, only the second stays and kept is 1. In a newly created table the test never runs and
    // kept stays 0.
    HandheldRewrite rewrite = rewriting(table, [&](TpfgVodaRemoteTable &t) {
        const bool waiting = protocol::isSigned(field(t, protocol::Assinado)) && !taken.contains(t.GetRecordID());
        kept += waiting;
        return !waiting;
    });
    if (rewrite.created())
        m_session.log.line(QStringLiteral("PC->Zaza =>Cria tabela PROTOCOLO [ OK ]"));
    m_session.log.line(QStringLiteral("PC->Zaza =>Abre tabela PROTOCOLO [ OK ]"));
    if (kept > 0)
        m_session.log.line(QStringLiteral("PC->Zaza =>Mantidos %1 protocolos assinados na tabela PROTOCOLO [ OK ]").arg(kept));
    // The picked records are removed only now, inside write(), just before the new ones are
    // appended; the waiting signed records are not touched.
    rewrite.write([&] {
        for (const Entry &e : entries) {
            table.Append();
            setField(table, protocol::ProtocoloId, QString::number(e.id));
            // A protocol without a deadline sends an empty text; 5 March 2024 is sent as
            // 05/03/2024.
            setField(table, protocol::PrazoLimite,
                     e.prazoLimite.isNull() ? QString() : e.prazoLimite.toString(QStringLiteral("dd/MM/yyyy")));
            setField(table, protocol::Nome, e.nome);
            setField(table, protocol::Endereco, e.endereco);
            setField(table, protocol::Numero, e.numero);
            setField(table, protocol::Complemento, e.complemento);
            setField(table, protocol::Bairro, e.bairro);
            setField(table, protocol::Cidade, e.cidade);
            setField(table, protocol::Telefone, protocol::telefoneText(e.telDdd, e.tel));
            // The pickup mark goes into the same field that isSigned reads above. If its text ever
            // read as a signature, the next load would take this record for a waiting signed one
            // and keep it.
            setField(table, protocol::Assinado, protocol::assinadoText(e.retirada));
            table.Post();
            m_session.log.line(QStringLiteral("Protocolo: ") + QString::number(e.id) + QStringLiteral(" Enviado para Zaza."));
        }
    });
}

} // namespace orv::voda
