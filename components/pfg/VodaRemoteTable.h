#pragma once

#include "components/pfg/VodaRemoteTableOptions.h"
#include "components/pfg/VodaTable.h"

#include <QtCore/QStringList>

#include <memory>

class TpfgModifiedMemoryStream;
struct ZazaRawRecord;

// A table whose records live in a database of the handheld connected during a HotSync,
// reached through the sync manager. Field values are kept as texts.
class TpfgVodaRemoteTable : public TpfgVodaTable
{
    Q_OBJECT
public:
    explicit TpfgVodaRemoteTable(QObject *owner = nullptr);
    ~TpfgVodaRemoteTable() override;

    // The creator id new tables take (set by the conduit component).
    static QString DefaultCreatorID();
    static void SetDefaultCreatorID(const QString &id);

    void FieldDefsChanged() override;
    void GetFieldValue(int index, QVariant &value) override;
    void SetFieldValue(int index, const QVariant &value) override;
    uint8_t GetRecordAttributes() override { return m_recordAttributes; }
    void SetRecordAttributes(uint8_t attributes) override { m_recordAttributes = attributes; }
    uint32_t GetRecordID() override { return m_recordId; }
    void SetRecordID(uint32_t id) override { m_recordId = id; }
    uint8_t GetRecordCategory() override { return m_recordCategory; }
    void SetRecordCategory(uint8_t category) override { m_recordCategory = category; }
    bool GetRecordEmpty() override { return m_recordEmpty; }
    bool GetActive() override { return m_handle != 0; }
    void SetActive(bool active) override;
    QString GetTableName() override { return m_tableName; }
    void SetTableName(const QString &name) override;
    State GetState() override { return m_state; }
    int32_t GetRecordCount() override;
    int32_t GetRecNo() override;
    void ReadRecordByIndex(int32_t index) override;
    bool Bof() override;
    bool Eof() override;
    bool Exists() override;
    void EmptyTable() override;
    void CreateTable() override;
    void DeleteTable() override;
    void First() override;
    void Last() override;
    void Next() override;
    void Prior() override;
    void Edit() override;
    void Insert() override;
    void Append() override;
    void Post() override;
    void Cancel() override;
    void Delete() override;

    QString CreatorID() const { return m_creatorId; }
    virtual void SetCreatorID(const QString &id);
    QString TableType() const { return m_tableType; }
    virtual void SetTableType(const QString &type);
    uint16_t Version() const { return m_version; }
    virtual void SetVersion(uint16_t version);
    virtual TpfgVodaRemoteTableOptions GetOptions() { return m_options; }
    virtual void SetOptions(TpfgVodaRemoteTableOptions options);
    virtual TpfgModifiedMemoryStream *GetAppInfo() { return m_appInfo.get(); }
    virtual void SetAppInfo(const TpfgModifiedMemoryStream &stream);
    virtual int8_t GetCategoryFilter() { return m_categoryFilter; }
    virtual void SetCategoryFilter(int8_t filter);
    // Bits 0-4 become the database flags 0x04, 0x08, 0x10, 0x40 and 0x20 on creation.
    virtual void SetDbAttributes(uint8_t attributes);
    virtual void DeleteRecordID(uint32_t id);
    virtual bool FindRecordID(uint32_t id);
    virtual void PurgeDeleted();

    uint16_t CardNum() const { return m_cardNum; }
    void SetCardNum(uint16_t card) { m_cardNum = card; }
    bool DbSaving() const { return m_dbSaving; }
    void SetDbSaving(bool saving);
    int32_t CurrentIndex() const { return m_currentIndex; }

    // Lets go of the open database without closing it: the sync manager never puts what
    // changed since the opening in its place, and drops it when the conduit unregisters.
    void abandon();

    // Copies the open database into a PDB file.
    void SaveToPDB(const QString &fileName);

    void RemoteToLocalRecord(const uint8_t *data, int32_t size);
    QByteArray LocalToRemoteRecord();

private:
    void requireOpen() const;
    void requireClosed() const;
    void requireNotEditing() const;
    void requireEditing() const;
    void requireWritable() const;
    void emptyValues();
    void openDatabase();
    void closeDatabase();
    void readCurrent();
    void deleteRecord(uint32_t id);
    void writeRecord();
    void decodeInto(const ZazaRawRecord &block, const QByteArray &buffer);

    QString m_tableName;
    QString m_creatorId;
    QString m_tableType = QStringLiteral("DATA");
    uint16_t m_version = 256;
    TpfgVodaRemoteTableOptions m_options = 0;
    int8_t m_categoryFilter = -1;
    uint16_t m_cardNum = 0;
    bool m_dbSaving = false;
    uint8_t m_handle = 0;
    State m_state = dsInactive;
    int32_t m_currentIndex = -1;
    uint8_t m_recordAttributes = 0;
    uint32_t m_recordId = 0xFFFFFFFF;
    uint8_t m_recordCategory = 0;
    bool m_recordEmpty = false;
    QStringList m_values;
    std::unique_ptr<TpfgModifiedMemoryStream> m_appInfo;
    uint8_t m_dbAttributes = 0;
    bool m_justPosted = false;
};
