#pragma once

#include <QtCore/QString>

namespace orv::voda {

class SyncDatabase;

// What storing an attachment gives: its id (0 when nothing was stored), the file's name
// without extension, the extension without its point, the size in bytes, and why nothing was
// stored when the id is 0.
struct TInfoAnexo
{
    int id = 0;
    QString name;
    QString extension;
    qint64 size = -1;
    QString error;
};

// Stores a file as a protocol attachment (ANEXO_PROTODIGI) on the sync transaction, with
// one insert: the table may hold tens of thousands of attachments, none of which needs
// reading. Its id is the caller's, taken from GEN_ANEXO_PROTODIGI_ID. Any failure gives the
// id 0 and its reason.
TInfoAnexo storeAttachment(SyncDatabase &database, const QString &path, int id);

} // namespace orv::voda
