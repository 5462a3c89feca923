#pragma once

#include "conduit/CourierChoice.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class TpfgVodaRemoteTable;

namespace orv::voda {

class ConduitLog;
class SyncDatabase;

// What the two halves of a sync share: the database, the log, the two handheld tables, the
// desktop program's folder, the sync's work folder, what the handheld said about its courier
// and whom the operator chose.
struct SyncSession
{
    SyncDatabase &database;
    ConduitLog &log;
    TpfgVodaRemoteTable &portador;
    TpfgVodaRemoteTable &protocolo;
    QString desktopFolder;
    QString workFolder;          // relative to the desktop folder; kept from sync to sync,
                                 // empty once an undone try's folder is removed
    int courierId = 0;           // read from the handheld's PORTADOR, 0 when none
    QString otherCourierFlag;    // "S" asks for another courier
    // The courier the operator chose in this sync: a half done again asks no more.
    std::optional<TPortador> chosenCourier;
    // Records of the handheld's PROTOCOLO that the database holds now (archived, or logged
    // as unsigned): they leave the handheld when its protocols are rewritten.
    QList<uint32_t> takenBack;
    // Signatures the log said captured that the sync transaction holds uncommitted: a failure
    // says after them that they did not stay.
    int captured = 0;

    QString workPath() const { return desktopFolder + workFolder; }
};

} // namespace orv::voda
