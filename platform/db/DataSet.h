#pragma once

#include "platform/db/FieldType.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace orv {

class DataSource;
class Field;

enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// A bookmark: the identity of a row, valid while the row exists (0: none).
using Bookmark = qint64;

// The dataset: rows and fields, a cursor with Bof/Eof, the states inactive, browse, edit,
// insert and calculating, bookmarks, locate, a record filter, and the events forms save and
// replace. Subclasses supply the rows (a query, a memory table) and write changes.
class DataSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ active WRITE setActive)
    Q_PROPERTY(bool Filtered READ filtered WRITE setFiltered)
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    using Event = std::function<void(DataSet *)>;
    using FilterEvent = std::function<void(DataSet *, bool &accept)>;

    // Events, as replaceable slots: a form saves the handler it finds and puts back its own.
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event BeforeRefresh, AfterRefresh;
    Event OnNewRecord, OnCalcFields;
    FilterEvent OnFilterRecord;

    explicit DataSet(QObject *owner = nullptr);
    ~DataSet() override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Opening and closing.
    bool active() const { return m_state != DataSetState::Inactive; }
    void setActive(bool on);
    void open() { setActive(true); }
    void close() { setActive(false); }
    DataSetState state() const { return m_state; }

    // Fields. Fields added before opening stay (persistent); when no data field was added,
    // opening creates one per column and closing removes them.
    int fieldCount() const { return int(m_fields.size()); }
    Field *field(int index) const { return m_fields.value(index); }
    Field *findField(const QString &name) const;
    Field *fieldByName(const QString &name) const;  // raises when absent
    QStringList fieldNames() const;
    Field *addField(const QString &name, FieldType type, int size = 0,
                    FieldKind kind = FieldKind::Data);
    void removeField(Field *field);

    // Cursor.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    int recNo() const;  // 1-based; 0 without a current record (or while inserting)
    void setRecNo(int recNo);

    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark bookmark) const;
    void gotoBookmark(Bookmark bookmark);

    // Moves to the first visible row whose fields (names separated by ";") hold the values.
    bool locate(const QString &fieldNames, const QVariantList &values, LocateOptions options = {});
    bool locate(const QString &fieldName, const QVariant &value, LocateOptions options = {})
    {
        return locate(fieldName, QVariantList{value}, options);
    }
    // The record (1-based) that locate would move to, found without moving the cursor (a
    // record being edited stays so); 0 when none.
    int findRecord(const QString &fieldNames, const QVariantList &values, LocateOptions options = {});

    // Editing.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    void refresh();
    void checkBrowseMode();
    void updateRecord();  // asks the controls to write their pending edits
    bool modified() const { return m_modified; }
    bool canModify() const { return !m_readOnly; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }

    // Filter through OnFilterRecord.
    bool filtered() const { return m_filtered; }
    void setFiltered(bool on);

    // Controls.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    const QList<DataSource *> &dataSources() const { return m_dataSources; }

    // The rows as controls show them: the stored rows and, while a record is inserted, that
    // record at the place it will take. displayRecNo is the active record's place among them
    // (1-based; 0 when there is none).
    int displayCount() const;
    int displayRecNo() const;

    // Reads another row without moving the cursor: while the scope lives, fields read the
    // shown row at that place (1-based, as displayRecNo counts). The record being edited or
    // inserted reads its edit buffer, as the controls bound to it show it; a place outside
    // the rows reads nothing. Grids, card lists and exports read with it.
    class RecordScope
    {
    public:
        RecordScope(DataSet *dataSet, int recNo);
        ~RecordScope();
        RecordScope(const RecordScope &) = delete;
        RecordScope &operator=(const RecordScope &) = delete;

    private:
        DataSet *m_dataSet;
        int m_savedRow;
    };

    // Used by fields.
    QVariant fieldValue(const Field *field) const;
    void setFieldValue(Field *field, const QVariant &value);
    QVariant oldFieldValue(const Field *field) const;
    void dataEvent(DataEvent event, Field *field = nullptr);

    // Used by data sources.
    void registerDataSource(DataSource *source);
    void unregisterDataSource(DataSource *source);

protected:
    // A row as the dataset keeps it. Subclasses may keep rows in a packed form of their own,
    // in storage they own (decodeValue reads it), or as values; values win once set.
    struct Row {
        Bookmark id = 0;
        const char *packed = nullptr;
        std::unique_ptr<QList<QVariant>> values;
        std::unique_ptr<QList<QVariant>> calc;  // calculated values, kept until the row changes
    };

    // The columns of the rows: name, type, size and origin.
    struct Column {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
        QString origin;
        bool required = false;
    };

    // Storage hooks.
    virtual void internalOpen() = 0;   // fill columns() and rows()
    virtual void internalClose() {}
    virtual QVariant decodeValue(const Row &row, int column) const;
    // Writes a posted row (oldRow: none for an insert); may complete newValues.
    virtual void writeRow(const Row *oldRow, QList<QVariant> &newValues) { Q_UNUSED(oldRow); Q_UNUSED(newValues); }
    virtual void removeRow(const Row &row) { Q_UNUSED(row); }
    virtual void internalRefresh();

    // For the destructor of a class that holds the rows: closes the dataset as one being
    // destroyed, without the user's BeforeClose and AfterClose, which may point at what the
    // owner destroyed first (the runtime does the same while destroying).
    void closeWhileDestroying();

    // Steps subclasses extend (they call the base).
    virtual void doBeforeOpen();
    virtual void doAfterOpen();
    virtual void doBeforeClose();
    virtual void doAfterClose();
    virtual void internalInsert();
    virtual void internalCancel();
    virtual void internalPost();
    virtual void internalEdit();

    QList<Column> &columns() { return m_columns; }
    std::vector<Row> &rows() { return m_rows; }
    const std::vector<Row> &rows() const { return m_rows; }
    Bookmark newRowId() { return ++m_lastRowId; }
    // The storage index of the current row (-1 when none).
    int currentRow() const;
    // After the subclass changed the rows in place (sorted, reloaded): the cursor goes to the
    // first row and the controls hear of it.
    void rowsReset();
    void setCurrentRowIndex(int storageIndex);
    void invalidateCalc();
    // A field's value in the row at a storage index, whatever the filter and the cursor.
    QVariant valueAtStorageRow(const Field *field, int storageIndex) const;

private:
    void openCursor();
    void beginInsert(bool atEnd);
    void closeCursor();
    void bindFields();
    void rebuildView();
    bool acceptRow(int storageIndex);
    int viewCount() const;
    int storageIndexAt(int viewPos) const;
    void setState(DataSetState state);
    void checkActive() const;
    void checkEditing() const;
    void scrollTo(int viewPos, bool eofAfter, bool bofAfter);
    const QList<QVariant> &calcValues(int storageIndex) const;
    void calculate(QList<QVariant> &target, int storageIndex) const;
    void notifySources(DataEvent event, Field *field);
    QVariant typedNull(const Field *field) const;

    QList<Field *> m_fields;
    QList<Column> m_columns;
    std::vector<Row> m_rows;
    std::vector<int> m_view;  // storage indexes of the visible rows when filtered
    QList<DataSource *> m_dataSources;
    DataSetState m_state = DataSetState::Inactive;
    int m_pos = -1;           // view position of the cursor
    int m_insertPos = -1;     // view position the inserted row will take
    int m_posBeforeInsert = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_modified = false;
    bool m_readOnly = false;
    bool m_filtered = false;
    bool m_defaultFields = false;
    bool m_destroying = false;
    int m_disableCount = 0;
    bool m_pendingChange = false;
    DataSetState m_stateWhenDisabled = DataSetState::Inactive;
    int m_tag = 0;
    Bookmark m_lastRowId = 0;
    QList<QVariant> m_editValues;
    QList<QVariant> m_oldValues;
    mutable QList<QVariant> m_editCalc;
    mutable bool m_editCalcValid = false;
    // Reading context: a row forced by a RecordScope or a calculation (a storage index, or
    // one of the values below), and the calculation's target buffer.
    static constexpr int NoPeek = -1;
    static constexpr int PeekEditBuffer = -2;
    static constexpr int PeekNothing = -3;
    int peekRowAt(int displayRecNo) const;
    mutable int m_peekRow = NoPeek;
    mutable bool m_calcFromEdit = false;
    mutable QList<QVariant> *m_calcBuffer = nullptr;
};

} // namespace orv
