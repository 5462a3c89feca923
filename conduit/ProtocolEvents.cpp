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

} // namespace

bool insertEvent(SyncDatabase &database, int protocolId, const QDateTime &moment, SyncEvent event, int courierId)
{
    return database.execute(kInsertEvent, {{"PROTOCOLODIGIID", protocolId}, {"DATA", moment.date()},
                                           {"HORA", moment.time()}, {"ACAO", int(event)},
                                           {"SINCRONIZADORID", courierId}}) > 0;
}

void insertLastingEvent(SyncDatabase &database, int protocolId, const QDateTime &moment, SyncEvent event, int courierId)
{
    database.executeAndCommit(kInsertEvent, {{"PROTOCOLODIGIID", protocolId}, {"DATA", moment.date()},
                                             {"HORA", moment.time()}, {"ACAO", int(event)},
                                             {"SINCRONIZADORID", courierId}});
}

} // namespace orv::voda
