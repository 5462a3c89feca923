#include "conduit/ProtocolEvents.h"
#include "conduit/SyncDatabase.h"

namespace orv::voda {
namespace {

// Selected from the protocol, so that an unknown one inserts nothing instead of breaking the
// foreign key (and with it every later sync); the courier likewise.
const QString kInsertEvent = QStringLiteral(
    "insert into PROTOCOLODIGI_VODA (PROTOCOLODIGIID, DATA, HORA, ACAO, SINCRONIZADORID ) "
    "select P.ID, cast(:DATA as date), cast(:HORA as time), cast(:ACAO as integer), U.ID "
    "from PROTOCOLODIGI P left outer join USUARIO U on (U.ID = :SINCRONIZADORID) "
    "where P.ID = :PROTOCOLODIGIID");

// The protocol's last send or unsigned return recorded for the courier (0 when none); no row
// for a protocol the database does not know.
const QString kLastSendOrReturn = QStringLiteral(
    "select coalesce((select first 1 E.ACAO from PROTOCOLODIGI_VODA E "
    "where E.PROTOCOLODIGIID = P.ID and E.ACAO in (1, 3) and E.SINCRONIZADORID is not distinct from U.ID "
    "order by E.ID desc), 0) as ACAO "
    "from PROTOCOLODIGI P left outer join USUARIO U on (U.ID = :SINCRONIZADORID) "
    "where P.ID = :PROTOCOLODIGIID");

// The event insert with its parameters, run by one of the database's ways of running it.
template <typename Run>
auto insertWith(const Run &run, int protocolId, const QDateTime &moment, SyncEvent event, int courierId)
{
    return run(kInsertEvent, {{"PROTOCOLODIGIID", protocolId}, {"DATA", moment.date()}, {"HORA", moment.time()},
                              {"ACAO", int(event)}, {"SINCRONIZADORID", courierId}});
}

} // namespace

void insertEvent(SyncDatabase &database, int protocolId, const QDateTime &moment, SyncEvent event, int courierId)
{
    insertWith([&](const QString &sql, std::initializer_list<SqlParam> params) { database.execute(sql, params); },
               protocolId, moment, event, courierId);
}

void insertLastingEvent(SyncDatabase &database, int protocolId, const QDateTime &moment, SyncEvent event, int courierId)
{
    insertWith([&](const QString &sql, std::initializer_list<SqlParam> params) { database.executeAndCommit(sql, params); },
               protocolId, moment, event, courierId);
}

bool insertReturnEvent(SyncDatabase &database, int protocolId, const QDateTime &moment, int courierId)
{
    const QVariant last = database.value(kLastSendOrReturn, {{"PROTOCOLODIGIID", protocolId}, {"SINCRONIZADORID", courierId}});
    if (last.isNull())
        return false;
    if (last.toInt() == int(SyncEvent::ReturnedUnsigned))
        return true;
    // Counted: the protocol may have gone since it was read.
    return insertWith([&](const QString &sql,
                          std::initializer_list<SqlParam> params) { return database.executeCounted(sql, params); },
                      protocolId, moment, SyncEvent::ReturnedUnsigned, courierId)
        > 0;
}

} // namespace orv::voda
