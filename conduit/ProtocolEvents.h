#pragma once

#include <QtCore/QDateTime>

namespace orv::voda {

class SyncDatabase;

// The sync events of a protocol (PROTOCOLODIGI_VODA.ACAO); 2 is written by nothing.
enum class SyncEvent { SentToHandheld = 1, ReturnedUnsigned = 3, SignatureMissing = 4, AttachmentNotStored = 5 };

// Inserts a protocol's event row on the sync transaction, dated by the moment. The courier
// is recorded when the database knows it (a handheld may name one that is gone, or none);
// a protocol the database does not know gets no row.
void insertEvent(SyncDatabase &database, int protocolId, const QDateTime &moment, SyncEvent event, int courierId);
// Event 3 of a protocol that came back unsigned, once a return: the record stays on the
// handheld until the load that follows rewrites it, so a sync cut between its two commits
// brings the same return back. It is logged already when the protocol's last send or return
// recorded for the courier is a return. False for a protocol the database does not know.
bool insertReturnEvent(SyncDatabase &database, int protocolId, const QDateTime &moment, int courierId);
// The same on a transaction of its own, committed at once: the event stays when the sync
// that records it fails.
void insertLastingEvent(SyncDatabase &database, int protocolId, const QDateTime &moment, SyncEvent event, int courierId);

} // namespace orv::voda
