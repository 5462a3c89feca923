#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TpfgModifiedMemoryStream;

// A PDB file that cannot be read or written as asked.
class EPDBError : public orv::Exception
{
public:
    using orv::Exception::Exception;
};

// A handheld record database held in memory and stored as a PDB file (big-endian header,
// record list, AppInfo and SortInfo blocks, record data).
class TpfgVodaDbFile
{
public:
    // createNew false reads the file at once; true starts empty and writes it when freed.
    TpfgVodaDbFile(const QString &fileName, bool createNew);
    ~TpfgVodaDbFile();

    QString FileName;
    QString Name;
    uint16_t Attributes = 0;
    uint16_t Version = 0;
    TDateTime CreationDate = 0;
    TDateTime ModificationDate = 0;
    TDateTime BackupDate = 0;
    uint32_t ModificationNumber = 0;
    uint32_t DbType = 0;
    uint32_t Creator = 0;
    uint32_t UniqueIDSeed = 0;

    TpfgModifiedMemoryStream &AppInfo() { return *m_appInfo; }
    TpfgModifiedMemoryStream &SortInfo() { return *m_sortInfo; }

    int RecordCount() const { return int(m_records.size()); }
    void SetRecordCount(int count);
    void SetRecord(int index, uint8_t attributes, int32_t size, const void *data, int8_t category, uint32_t uniqueID);
    // A record: its data (empty when it has none), the attribute byte and the unique ID.
    QByteArray RecordData(int index) const { return m_records.at(index).data; }
    bool RecordHasData(int index) const { return m_records.at(index).hasData; }
    uint8_t RecordAttributes(int index) const { return m_records.at(index).attributes; }
    uint32_t RecordUniqueID(int index) const { return m_records.at(index).uniqueId; }

    void Load();
    // Writes the file whole or not at all; a failure raises "I/O error: <why>".
    void Save();

private:
    struct Entry {
        QByteArray data;
        bool hasData = false;
        uint8_t attributes = 0;
        uint32_t uniqueId = 0;
    };

    bool m_saveOnFree;
    std::unique_ptr<TpfgModifiedMemoryStream> m_appInfo;
    std::unique_ptr<TpfgModifiedMemoryStream> m_sortInfo;
    std::vector<Entry> m_records;
};

TDateTime PdbSecondsToDateTime(uint32_t seconds);
uint32_t DateTimeToPdbSeconds(TDateTime value);

// Copies the database open on the handheld under `handle` into a PDB file.
void CopyOpenDbToPdb(uint8_t handle, const QString &fileName);
