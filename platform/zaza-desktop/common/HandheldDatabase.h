#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

namespace orv::zaza {

// One record database of a simulated handheld, kept on the desktop as a PDB file.
class HandheldDatabase {
public:
    struct Record {
        quint8 attributes = 0;   // high nibble: flags; low nibble: category
        quint32 uniqueId = 0;    // 24 bits
        QByteArray data;
    };

    QByteArray name;             // Windows-1252, at most 31 bytes
    quint16 attributes = 0;
    quint16 version = 0;
    quint32 created = 0;         // seconds since 1970
    quint32 modified = 0;
    quint32 backedUp = 0;
    quint32 modificationNumber = 0;
    quint32 type = 0;
    quint32 creator = 0;
    quint32 uniqueIdSeed = 0;
    QByteArray appInfo;
    QByteArray sortInfo;
    QList<Record> records;

    // False with a reason when the file cannot be read or is not a PDB file.
    bool load(const QString &path, QString *error = nullptr);
    bool save(const QString &path) const;

    qsizetype indexOfId(quint32 uniqueId) const;
    quint32 nextUniqueId();
};

} // namespace orv::zaza
