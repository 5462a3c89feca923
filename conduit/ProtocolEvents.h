#pragma once

#include <QtCore/QDateTime>

namespace orv::voda {

class SyncDatabase;

// The sync events of a protocol (PROTOCOLODIGI_VODA.ACAO); 2 is written by nothing.
enum class SyncEvent { SentToHandheld = 1, ReturnedUnsigned = 3, SignatureMissing = 4, AttachmentNotStored = 5 };

// Inserts a protocol's event row on the sync transaction, dated by the moment. The courier
// is recorded when the database knows it (a handheld may name one that is gone, or none);
// a protocol the database does not know gets no row, and the answer is false.
bool insertEvent(SyncDatabase &database, int protocolId, const QDateTime &moment, SyncEvent event, int courierId);
// The same on a transaction of its own, committed at once: the event stays when the sync
// that records it fails.
void insertLastingEvent(SyncDatabase &database, int protocolId, const QDateTime &moment, SyncEvent event, int courierId);

} // namespace orv::voda
