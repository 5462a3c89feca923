/*
 * Declares the common face of a handheld table: it owns the field definitions and the fields,
 * keeps the read-only flag and the event handlers, and leaves opening, moving, editing and storing
 * to the concrete table. Open and Close both go through SetActive, so a concrete table has one
 * place to connect and disconnect. The protected Do hooks forward to the public handlers; the
 * concrete table is the one to call them around its own steps, as nothing in this class does.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>

#include <cstdint>
#include <functional>
#include <memory>

class TpfgVodaField;
class TpfgVodaFieldDefs;
class TpfgVodaFields;
class TpfgVodaTable;

using TpfgNotifyEvent = std::function<void(TpfgVodaTable *sender)>;

// Decodes field FieldIndex from the record at pData itself, advancing DataPos. Returning
// false hands the field back to the standard decoding.
using TpfgVodaReadFieldEvent = std::function<bool(TpfgVodaTable *sender, const uint8_t *pData,
                                                  int32_t DataSize, int32_t FieldIndex,
                                                  uint32_t &DataPos, QString &Data)>;
// Encodes field FieldIndex at DataPos itself into Data. Returning false hands the field
// back to the standard encoding.
using TpfgVodaWriteFieldEvent = std::function<bool(TpfgVodaTable *sender, int32_t FieldIndex,
                                                   int32_t DataPos, QByteArray &Data)>;

// A handheld database seen as a table of records with named, typed fields. The concrete
// table (TpfgVodaRemoteTable) supplies the abstract operations.
class TpfgVodaTable : public QObject
{
    Q_OBJECT
public:
    // dsEdit and dsInsert both mean that a record is being changed, the first an existing one and
    // the second a new one.
    enum State { dsInactive = 0, dsBrowse = 1, dsEdit = 2, dsInsert = 3 };

    explicit TpfgVodaTable(QObject *owner = nullptr);
    ~TpfgVodaTable() override;

    // The table keeps ownership of the returned object, and SetFieldDefs assigns into it instead
    // of replacing it, so the pointer holds for the table's lifetime.
    TpfgVodaFieldDefs *FieldDefs() const { return m_fieldDefs.get(); }
    void SetFieldDefs(const TpfgVodaFieldDefs &defs);
    TpfgVodaFields *Fields() const { return m_fields.get(); }
    // Counts the definitions, whereas FindField walks the field objects, which are a separate
    // list.
    int FieldCount() const;

    // Does nothing here, so a table that keeps no state tied to the definitions need not override
    // it.
    virtual void FieldDefsChanged() {}
    virtual void GetFieldValue(int index, QVariant &value) = 0;
    virtual void SetFieldValue(int index, const QVariant &value) = 0;
    virtual uint8_t GetRecordAttributes() = 0;
    virtual void SetRecordAttributes(uint8_t attributes) = 0;
    virtual uint32_t GetRecordID() = 0;
    virtual void SetRecordID(uint32_t id) = 0;
    virtual uint8_t GetRecordCategory() = 0;
    virtual void SetRecordCategory(uint8_t category) = 0;
    virtual bool GetRecordEmpty() = 0;
    virtual bool GetActive() = 0;
    virtual void SetActive(bool active) = 0;
    virtual QString GetTableName() = 0;
    virtual void SetTableName(const QString &name) = 0;
    virtual bool GetReadOnly() { return m_readOnly; }
    // The flag is merely stored; refusing a write is left to the concrete table.
    virtual void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    virtual State GetState() = 0;
    virtual int32_t GetRecordCount() = 0;
    virtual int32_t GetRecNo() = 0;
    virtual void ReadRecordByIndex(int32_t index) = 0;
    virtual bool Bof() = 0;
    virtual bool Eof() = 0;
    virtual void Open() { SetActive(true); }
    virtual void Close() { SetActive(false); }
    virtual TpfgVodaField *FindField(const QString &name);
    // Goes through FindField, so an override of that one serves both; the difference is that a
    // missing name raises EVodaDBError here and gives null there.
    virtual TpfgVodaField *FieldByName(const QString &name);
    // A table that does not override this reports that it does not exist.
    virtual bool Exists() { return false; }
    virtual void EmptyTable() = 0;
    virtual void CreateTable() = 0;
    virtual void DeleteTable() = 0;
    virtual void First() = 0;
    virtual void Last() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual void Edit() = 0;
    virtual void Insert() = 0;
    virtual void Append() = 0;
    virtual void Post() = 0;
    virtual void Cancel() = 0;
    virtual void Delete() = 0;

    // One handler per event: assigning another replaces the first, and an empty one is skipped.
    TpfgNotifyEvent OnBeforeClose, OnAfterClose, OnBeforeOpen, OnAfterOpen;
    TpfgNotifyEvent OnBeforeRecChange, OnAfterRecChange, OnBeforeEdit, OnAfterEdit;
    TpfgNotifyEvent OnBeforeInsert, OnAfterInsert, OnBeforePost, OnAfterPost;
    TpfgNotifyEvent OnBeforeCancel, OnAfterCancel, OnBeforeDelete, OnAfterDelete;
    TpfgNotifyEvent OnBeforeTableCreate, OnAfterTableCreate;
    TpfgVodaReadFieldEvent OnReadField;
    TpfgVodaWriteFieldEvent OnWriteField;

protected:
    // The hooks are virtual, so a derived table can act on an event without taking the handler
    // from the user. An override that does not call the base version silences the handler.
    virtual void DoBeforeClose() { fire(OnBeforeClose); }
    virtual void DoAfterClose() { fire(OnAfterClose); }
    virtual void DoBeforeOpen() { fire(OnBeforeOpen); }
    virtual void DoAfterOpen() { fire(OnAfterOpen); }
    virtual void DoBeforeRecChange() { fire(OnBeforeRecChange); }
    virtual void DoAfterRecChange() { fire(OnAfterRecChange); }
    virtual void DoBeforeEdit() { fire(OnBeforeEdit); }
    virtual void DoAfterEdit() { fire(OnAfterEdit); }
    virtual void DoBeforeInsert() { fire(OnBeforeInsert); }
    virtual void DoAfterInsert() { fire(OnAfterInsert); }
    virtual void DoBeforePost() { fire(OnBeforePost); }
    virtual void DoAfterPost() { fire(OnAfterPost); }
    virtual void DoBeforeCancel() { fire(OnBeforeCancel); }
    virtual void DoAfterCancel() { fire(OnAfterCancel); }
    virtual void DoBeforeDelete() { fire(OnBeforeDelete); }
    virtual void DoAfterDelete() { fire(OnAfterDelete); }
    virtual void DoBeforeTableCreate() { fire(OnBeforeTableCreate); }
    virtual void DoAfterTableCreate() { fire(OnAfterTableCreate); }

private:
    // The test is needed because calling an empty std::function throws std::bad_function_call. A
    // handler runs at once on the caller's thread, and an exception from it passes on to whoever
    // called the hook.
    void fire(const TpfgNotifyEvent &event) { if (event) event(this); }

    // Members are destroyed in reverse order, so the fields go before the definitions.
    std::unique_ptr<TpfgVodaFieldDefs> m_fieldDefs;
    std::unique_ptr<TpfgVodaFields> m_fields;
    bool m_readOnly = false;
};
