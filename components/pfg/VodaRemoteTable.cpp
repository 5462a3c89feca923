/*
 * Presents a database on the handheld as a table with a current record, using Sync Manager calls.
 * A non-zero handle means the table is open, while the state tells browsing from editing and
 * inserting. Reading fills a raw block, which the record codec turns into one text per field; the
 * field accessors convert those texts to and from variants, and Post encodes them again and writes
 * the record. Position, record id, attributes and category describe the record last read or
 * written, and the methods that move or write have to keep them in step.
 */
#include "components/pfg/VodaRemoteTable.h"
#include "components/pfg/ModifiedMemoryStream.h"
#include "components/pfg/VodaDbError.h"
#include "components/pfg/VodaDbFile.h"
#include "components/pfg/VodaDesktop.h"
#include "components/pfg/VodaFieldDefs.h"
#include "components/pfg/VodaFields.h"
#include "components/pfg/VodaMisc.h"
#include "components/pfg/VodaRecordCodec.h"
#include "components/pfg/VodaSyncError.h"
#include "components/pfg/VodaTextValues.h"

#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Windows1252.h"

#include <cstring>

namespace {

// Kept below 65536 because the blocks take their buffer size as a 16-bit number.
constexpr uint16_t kBufferSize = 65000;
// Treated as an answer and not as a failure where absence is normal: no further record, no
// application info block, or no such database.
constexpr int32_t kNotFound = 16387;
constexpr uint8_t kOpenRead = 0x80;
constexpr uint8_t kOpenReadWrite = 0xC0;
constexpr uint8_t kOpenSecret = 0x10;

// One id shared by the whole process. As a function-local static it is built on first use, so it
// is ready even for code that runs during static initialisation.
QString &defaultCreatorId()
{
    static QString id;
    return id;
}

// A record block over a buffer of its own, zeroed.
struct RecordRead {
    ZazaRawRecord block{};
    QByteArray buffer{kBufferSize, '\0'};

    explicit RecordRead(uint8_t handle)
    {
        // The block points into this object's own buffer, so a RecordRead must stay where it is
        // and outlive the call that fills it.
        block.dbHandle = handle;
        block.totalBytes = kBufferSize;
        block.buffer = reinterpret_cast<uint8_t *>(buffer.data());
    }
};

QByteArray nameBytes(const QString &name)
{
    return orv::toWindows1252(name);
}

} // namespace

TpfgVodaRemoteTable::TpfgVodaRemoteTable(QObject *owner)
    : TpfgVodaTable(owner)
    , m_appInfo(std::make_unique<TpfgModifiedMemoryStream>())
{
}

// Closes the database without the close events. Errors are swallowed because an exception leaving
// a destructor would end the program.
TpfgVodaRemoteTable::~TpfgVodaRemoteTable()
{
    if (m_handle == 0)
        return;
    try {
        closeDatabase();
    } catch (...) {
    }
}

QString TpfgVodaRemoteTable::DefaultCreatorID() { return defaultCreatorId(); }
void TpfgVodaRemoteTable::SetDefaultCreatorID(const QString &id) { defaultCreatorId() = id; }

void TpfgVodaRemoteTable::requireOpen() const
{
    if (m_handle == 0)
        throw EVodaDBError(QStringLiteral("The operation requires the table to be open"));
}

void TpfgVodaRemoteTable::requireClosed() const
{
    if (m_handle != 0)
        throw EVodaDBError(QStringLiteral("The operation requires the table to be closed"));
}

void TpfgVodaRemoteTable::requireNotEditing() const
{
    if (m_state == dsEdit || m_state == dsInsert)
        throw EVodaDBError(QStringLiteral("Cannot perform this operation whilst in edit mode"));
}

// Post and Cancel refuse a table that is not editing with the same text.
void TpfgVodaRemoteTable::requireEditing() const
{
    if (m_state != dsEdit && m_state != dsInsert)
        throw EVodaDBError(QStringLiteral("Cannot perform this operation whilst in edit mode"));
}

void TpfgVodaRemoteTable::requireWritable() const
{
    if (const_cast<TpfgVodaRemoteTable *>(this)->GetReadOnly())
        throw EVodaDBError(QStringLiteral("The database is read only"));
}

// Leaves exactly one empty text per field definition, the shape the accessors and the codec work
// with.
void TpfgVodaRemoteTable::emptyValues()
{
    m_values = QStringList(FieldDefs()->Count());
}

// Texts keep their index when definitions are added or removed, and added fields start empty; the
// texts are not decoded again.
void TpfgVodaRemoteTable::FieldDefsChanged()
{
    Fields()->Rebuild();
    if (m_values.size() != FieldDefs()->Count())
        m_values.resize(FieldDefs()->Count());
}

// Converts on each call, so a text that does not fit its type raises here and not when it was set.
// An empty number reads as 0, but an empty date or time comes back as an empty string because
// there is no date to give. 64-bit integers are handed out as text.
void TpfgVodaRemoteTable::GetFieldValue(int index, QVariant &value)
{
    requireOpen();
    const QString text = m_values.value(index);
    switch (FieldDefs()->Items(index)->DataType()) {
    case ptDate:
    case ptTime:
    case ptDateTime:
        value = text.isEmpty() ? QVariant(text) : QVariant(orv::toQDateTime(orv::textToDateTime(text)));
        return;
    case ptString:
    case ptInt64:
        value = text;
        return;
    case ptSingle:
    case ptDouble:
        value = text.isEmpty() ? 0.0 : orv::strToFloat(text);
        return;
    case ptCustom:
        value = orv::toWindows1252(text);
        return;
    case ptByte:
    case ptWord:
    case ptLong:
        value = text.isEmpty() ? 0 : orv::strToInt(text);
        return;
    }
}

// Changes the local text and nothing else; the handheld receives it when Post writes the record.
void TpfgVodaRemoteTable::SetFieldValue(int index, const QVariant &value)
{
    // While saving is switched on, the fields can be filled without an open database.
    if (!m_dbSaving)
        requireOpen();
    requireWritable();
    if (index < 0 || index >= FieldDefs()->Count())
        throw EVodaDBError(QStringLiteral("The specified field \"%1\" was not found").arg(index));
    if (m_values.size() < FieldDefs()->Count())
        m_values.resize(FieldDefs()->Count());
    if (value.typeId() == QMetaType::QByteArray) {
        m_values[index] = orv::fromWindows1252(value.toByteArray());
    } else if (value.typeId() == QMetaType::QVariantList) {
        QByteArray bytes;
        // Each element supplies one byte, its lowest 8 bits, so 300 becomes 44.
        for (const QVariant &element : value.toList())
            bytes.append(char(element.toInt() & 0xFF));
        m_values[index] = orv::fromWindows1252(bytes);
    } else if (value.typeId() == QMetaType::QDateTime) {
        m_values[index] = orv::dateTimeToText(orv::toDateTime(value.toDateTime()));
    } else if (value.typeId() == QMetaType::Double) {
        m_values[index] = orv::floatToStr(value.toDouble());
    } else {
        m_values[index] = value.toString();
    }
}

// The state changes only after the open call succeeded, so the after-open event already sees a
// browsing table and a failed open never reports browsing.
void TpfgVodaRemoteTable::SetActive(bool active)
{
    if (active == GetActive())
        return;
    if (active) {
        DoBeforeOpen();
        openDatabase();
        m_state = dsBrowse;
        DoAfterOpen();
    } else {
        DoBeforeClose();
        closeDatabase();
        m_state = dsInactive;
        DoAfterClose();
    }
}

// On success the table stands on its first record. The handle is stored before anything is read
// because the later calls work through it.
void TpfgVodaRemoteTable::openDatabase()
{
    uint8_t mode = GetReadOnly() ? kOpenRead : kOpenReadWrite;
    if (hasOption(m_options, opShowSecret))
        mode |= kOpenSecret;
    uint8_t handle = 0;
    const QByteArray name = nameBytes(m_tableName);
    const int32_t result = VODA_CALL(SyncMgr, SyncOpenDB)(name.constData(), int32_t(m_cardNum), &handle, mode);
    if (result != 0)
        RaiseSyncError(result);
    m_handle = handle;

    QByteArray buffer(kBufferSize, '\0');
    ZazaDbInfoBlock info{};
    info.totalBytes = kBufferSize;
    info.buffer = reinterpret_cast<uint8_t *>(buffer.data());
    const int32_t read = VODA_CALL(SyncMgr, SyncReadDBAppInfoBlock)(m_handle, &info);
    m_appInfo->Clear();
    if (read == 0) {
        m_appInfo->Write(buffer.constData(), info.bytesRead);
    } else if (read != kNotFound) {
        // A block that could not be read must not go back empty at close: that would erase
        // the handheld's own (its categories, say).
        m_appInfo->Modified = false;
    }

    // Needed before the first read: in an empty table readCurrent finds nothing and leaves the
    // texts as they are.
    emptyValues();
    m_currentIndex = 0;
    try {
        readCurrent();
    } catch (...) {
        // A failing open leaves the table closed.
        VODA_CALL(SyncMgr, SyncCloseDB)(m_handle);
        m_handle = 0;
        m_state = dsInactive;
        throw;
    }
}

// The application info block goes back only if it was modified, and this has to happen while the
// handle is still valid.
void TpfgVodaRemoteTable::closeDatabase()
{
    if (m_appInfo->Modified) {
        ZazaDbInfoBlock info{};
        QByteArray bytes = m_appInfo->Bytes();
        info.totalBytes = uint16_t(bytes.size());
        info.bytesRead = uint16_t(bytes.size());
        info.buffer = reinterpret_cast<uint8_t *>(bytes.data());
        VODA_CALL(SyncMgr, SyncWriteDBAppInfoBlock)(m_handle, &info);
    }
    const int32_t result = VODA_CALL(SyncMgr, SyncCloseDB)(m_handle);
    // Cleared before the result is checked, so that a failing close still leaves the table closed
    // and the destructor does not try again.
    m_handle = 0;
    m_state = dsInactive;
    if (result != 0)
        RaiseSyncError(result);
}

// Forgets the handle without any sync call: a modified application info block is not written, and
// the destructor finds nothing to close.
void TpfgVodaRemoteTable::abandon()
{
    m_handle = 0;
    m_state = dsInactive;
}

// Chooses one of four calls from opModified and the category filter. Plain reading addresses the
// record by m_currentIndex; the other three ask for the next match, and the Sync Manager keeps
// that place itself. There m_currentIndex merely counts steps, and First is needed to start over.
void TpfgVodaRemoteTable::readCurrent()
{
    RecordRead read(m_handle);
    int32_t result;
    const bool modified = hasOption(m_options, opModified);
    if (m_categoryFilter == -1) {
        if (modified) {
            result = VODA_CALL(SyncMgr, SyncReadNextModifiedRec)(&read.block);
        } else {
            read.block.recIndex = uint16_t(m_currentIndex);
            result = VODA_CALL(SyncMgr, SyncReadRecordByIndex)(&read.block);
        }
    } else {
        read.block.catId = m_categoryFilter;
        result = modified ? VODA_CALL(SyncMgr, SyncReadNextModifiedRecInCategory)(&read.block)
                          : VODA_CALL(SyncMgr, SyncReadNextRecInCategory)(&read.block);
    }
    m_justPosted = false;
    if (result == kNotFound) {
        // Standing at the record count makes Eof true, and an id of 0 makes Delete refuse. The
        // field texts are not touched here.
        m_currentIndex = GetRecordCount();
        m_recordAttributes = 0;
        m_recordId = 0;
        // With no filter, -1 becomes 0xFF, which writeRecord turns into category 0; with filter 3,
        // a record inserted here goes into category 3.
        m_recordCategory = uint8_t(m_categoryFilter);
        return;
    }
    if (result != 0)
        RaiseSyncError(result);
    decodeInto(read.block, read.buffer);
    m_recordAttributes = read.block.attributes;
    m_recordId = read.block.recId;
    m_recordCategory = uint8_t(read.block.catId);
}

void TpfgVodaRemoteTable::decodeInto(const ZazaRawRecord &block, const QByteArray &buffer)
{
    const uint32_t recSize = block.recSize;   // a packed field: copied, never referenced
    // Limits the size to what the buffer holds: a reported 70000 bytes would be decoded as 65000.
    const int32_t size = int32_t(std::min(recSize, uint32_t(buffer.size())));
    RemoteToLocalRecord(reinterpret_cast<const uint8_t *>(buffer.constData()), size);
}

void TpfgVodaRemoteTable::SetTableName(const QString &name)
{
    if (name == m_tableName)
        return;
    // An open handle belongs to the database of the old name, so the table is closed before the
    // name changes. Setting the same name again leaves it open.
    Close();
    m_tableName = name;
}

// Asks the Sync Manager on every call, and so does Eof, which relies on it.
int32_t TpfgVodaRemoteTable::GetRecordCount()
{
    requireOpen();
    uint16_t count = 0;
    CheckSyncResult(VODA_CALL(SyncMgr, SyncGetDBRecordCount)(m_handle, &count));
    return count;
}

int32_t TpfgVodaRemoteTable::GetRecNo()
{
    requireOpen();
    return m_currentIndex;
}

void TpfgVodaRemoteTable::ReadRecordByIndex(int32_t index)
{
    requireOpen();
    requireNotEditing();
    DoBeforeRecChange();
    const int32_t count = GetRecordCount();
    if (index < 0 || index > count)
        throw EVodaDBError(QStringLiteral("The Record Number \"%1\" could not be found").arg(index));
    m_currentIndex = index;
    if (index == count)
        emptyValues();
    RecordRead read(m_handle);
    read.block.recIndex = uint16_t(index);
    CheckSyncResult(VODA_CALL(SyncMgr, SyncReadRecordByIndex)(&read.block));
    m_recordCategory = uint8_t(read.block.catId);
    m_recordId = read.block.recId;
    decodeInto(read.block, read.buffer);
    DoAfterRecChange();
}

// True while standing on the first record, not before it; in an empty table Eof is true as well.
bool TpfgVodaRemoteTable::Bof()
{
    requireOpen();
    return m_currentIndex == 0;
}

bool TpfgVodaRemoteTable::Eof()
{
    requireOpen();
    return m_currentIndex >= GetRecordCount();
}

// Probes with a read-only open that is closed again at once. Only the not-found result counts as
// absent; another error is passed to CheckSyncResult, so that a failed call does not look like a
// missing database.
bool TpfgVodaRemoteTable::Exists()
{
    if (GetActive())
        return true;
    uint8_t handle = 0;
    const QByteArray name = nameBytes(m_tableName);
    const int32_t result = VODA_CALL(SyncMgr, SyncOpenDB)(name.constData(), int32_t(m_cardNum), &handle, kOpenRead);
    if (result == 0) {
        VODA_CALL(SyncMgr, SyncCloseDB)(handle);
        return true;
    }
    if (result == kNotFound)
        return false;
    CheckSyncResult(result);
    return false;
}

void TpfgVodaRemoteTable::EmptyTable()
{
    const bool wasOpen = GetActive();
    // A closed table is emptied through a temporary handle; m_handle stays 0, so the table does
    // not appear open in between.
    uint8_t handle = m_handle;
    if (wasOpen) {
        requireNotEditing();
    } else {
        const QByteArray name = nameBytes(m_tableName);
        CheckSyncResult(VODA_CALL(SyncMgr, SyncOpenDB)(name.constData(), int32_t(m_cardNum), &handle, kOpenReadWrite));
    }
    const int32_t result = VODA_CALL(SyncMgr, SyncPurgeAllRecs)(handle);
    if (!wasOpen)
        VODA_CALL(SyncMgr, SyncCloseDB)(handle);   // also when the purge failed
    CheckSyncResult(result);
    if (wasOpen) {
        m_currentIndex = 0;
        m_recordAttributes = 0;
        m_recordId = 0;
        emptyValues();
    }
}

void TpfgVodaRemoteTable::CreateTable()
{
    requireClosed();
    DoBeforeTableCreate();
    static constexpr uint32_t kFlags[] = {0x04, 0x08, 0x10, 0x40, 0x20};
    ZazaCreateDb block{};
    block.creator = StrToCreatorID(m_creatorId);
    // Bit i of m_dbAttributes selects kFlags[i], and the order differs from the flag values:
    // attributes 0x09 set bits 0 and 3 and give 0x04 + 0x40 = 0x44, while bit 4 gives 0x20.
    for (int bit = 0; bit < 5; ++bit)
        if (m_dbAttributes & (1u << bit))
            block.flags |= kFlags[bit];
    block.cardNo = uint8_t(m_cardNum);
    // The copy below brings no NUL, so the zeroed block has to supply it; a name of 40 bytes is
    // cut to 31.
    const QByteArray name = nameBytes(m_tableName).left(31);
    std::memcpy(block.name, name.constData(), name.size());
    block.dbType = StrToCreatorID(m_tableType);
    block.version = m_version;
    CheckSyncResult(VODA_CALL(SyncMgr, SyncCreateDB)(&block));
    // Creating also opens: the returned handle makes the table active without a pass through
    // openDatabase.
    m_handle = block.dbHandle;
    DoAfterTableCreate();
    m_state = dsBrowse;
    m_recordAttributes = 0;
    m_recordId = 0;
    emptyValues();
}

void TpfgVodaRemoteTable::DeleteTable()
{
    requireClosed();
    const QByteArray name = nameBytes(m_tableName);
    CheckSyncResult(VODA_CALL(SyncMgr, SyncDeleteDB)(name.constData(), int32_t(m_cardNum)));
}

void TpfgVodaRemoteTable::First()
{
    requireOpen();
    requireNotEditing();
    DoBeforeRecChange();
    // Rewinds the place the Sync Manager keeps for filtered and modified-only reading; setting
    // m_currentIndex alone restarts just the plain reading by index.
    CheckSyncResult(VODA_CALL(SyncMgr, SyncResetRecordIndex)(m_handle));
    m_currentIndex = 0;
    readCurrent();
    DoAfterRecChange();
}

// Goes behind the last record and reads nothing: with 5 records the index becomes 5, Eof is true
// and the fields are blank.
void TpfgVodaRemoteTable::Last()
{
    requireOpen();
    requireNotEditing();
    m_currentIndex = GetRecordCount();
    emptyValues();
}

void TpfgVodaRemoteTable::Next()
{
    requireOpen();
    requireNotEditing();
    DoBeforeRecChange();
    // After posting an insert the table already stands after the record it wrote; after
    // posting an edit it stands on the record, and Next moves on.
    if (!(m_justPosted && m_categoryFilter == -1))
        ++m_currentIndex;
    // At the end this also pulls the index back: with 5 records, a Next from 5 goes to 6, finds
    // nothing and returns to 5.
    readCurrent();
    DoAfterRecChange();
}

void TpfgVodaRemoteTable::Prior()
{
    throw ENotImplError(QStringLiteral("Prior"));
}

void TpfgVodaRemoteTable::Edit()
{
    requireOpen();
    requireNotEditing();
    DoBeforeEdit();
    m_state = dsEdit;
    DoAfterEdit();
}

// m_recordId keeps its old value, since writeRecord sends 0 for an insert. The category is kept
// too, so the new record takes that of the record last read.
void TpfgVodaRemoteTable::Insert()
{
    requireOpen();
    requireNotEditing();
    DoBeforeInsert();
    m_state = dsInsert;
    m_recordAttributes = 0;
    emptyValues();
    DoAfterInsert();
}

void TpfgVodaRemoteTable::Append()
{
    Insert();
}

void TpfgVodaRemoteTable::Post()
{
    requireOpen();
    requireEditing();
    DoBeforePost();
    // Remembered now because the state is about to change. The state itself must stay until the
    // write is done, as writeRecord uses it to tell an insert from an edit; if the write raises,
    // the table remains in its editing state.
    const bool inserted = m_state == dsInsert;
    writeRecord();
    m_justPosted = inserted;
    m_state = dsBrowse;
    DoAfterPost();
}

void TpfgVodaRemoteTable::writeRecord()
{
    QByteArray data = LocalToRemoteRecord();
    ZazaRawRecord block{};
    block.dbHandle = m_handle;
    // A new record is sent with id 0, and the id found in the block after the call becomes the
    // current one.
    block.recId = m_state == dsEdit ? m_recordId : 0;
    block.attributes = m_recordAttributes;
    block.catId = m_recordCategory == 0xFF ? 0 : m_recordCategory;
    block.buffer = reinterpret_cast<uint8_t *>(data.data());
    block.recSize = uint32_t(data.size());
    block.totalBytes = uint16_t(data.size());
    CheckSyncResult(VODA_CALL(SyncMgr, SyncWriteRec)(&block));
    m_recordId = block.recId;
    // Puts the table behind the new record, the position Next expects after an insert.
    if (m_state == dsInsert)
        m_currentIndex = GetRecordCount();
}

void TpfgVodaRemoteTable::Cancel()
{
    requireOpen();
    requireEditing();
    DoBeforeCancel();
    m_state = dsBrowse;
    DoAfterCancel();
}

void TpfgVodaRemoteTable::Delete()
{
    requireOpen();
    requireNotEditing();
    // Both values mean that no record on the handheld is current, for instance after reading past
    // the end.
    if (m_recordId == 0 || m_recordId == 0xFFFFFFFF)
        throw EVodaDBError(QStringLiteral("The operation requires an active record"));
    deleteRecord(m_recordId);
    // The index is not moved, so plain reading fetches whatever record the handheld now gives for
    // it; the other modes go on to their next match.
    readCurrent();
}

void TpfgVodaRemoteTable::deleteRecord(uint32_t id)
{
    DoBeforeDelete();
    ZazaRawRecord block{};
    block.dbHandle = m_handle;
    block.recId = id;
    CheckSyncResult(VODA_CALL(SyncMgr, SyncDeleteRec)(&block));
    DoAfterDelete();
}

void TpfgVodaRemoteTable::SetCreatorID(const QString &id)
{
    if (id == m_creatorId)
        return;
    Close();
    // Called for its check alone. If it raises, the old id is kept, but the table has already been
    // closed.
    StrToCreatorID(id);
    m_creatorId = id;
}

void TpfgVodaRemoteTable::SetTableType(const QString &type)
{
    if (type == m_tableType)
        return;
    Close();
    // Checked after closing, so a refused type leaves the old type in place and the table closed.
    if (!IsValidCreatorID(type))
        throw EVodaDBError(QStringLiteral("The TableType \"%1\" is invalid").arg(type));
    m_tableType = type;
}

void TpfgVodaRemoteTable::SetVersion(uint16_t version)
{
    if (version == m_version)
        return;
    Close();
    m_version = version;
}

void TpfgVodaRemoteTable::SetOptions(TpfgVodaRemoteTableOptions options)
{
    if (options == m_options)
        return;
    // opShowSecret takes effect only in the mode passed at opening, and the alignment options
    // decide how record bytes are laid out, so options do not change under an open table.
    Close();
    m_options = options;
}

// Replaces the local copy; closeDatabase sends it to the handheld if the stream is then marked as
// modified.
void TpfgVodaRemoteTable::SetAppInfo(const TpfgModifiedMemoryStream &stream)
{
    requireOpen();
    requireWritable();
    m_appInfo->Clear();
    m_appInfo->LoadFromStream(stream);
}

// Accepts -1 for no filter and 0 to 14 for a category, so 15 is refused. The filter is set before
// reading because readCurrent chooses its call by it. The reading position is not rewound; First
// does that.
void TpfgVodaRemoteTable::SetCategoryFilter(int8_t filter)
{
    if (filter == m_categoryFilter)
        return;
    requireOpen();
    requireNotEditing();
    if (filter != -1 && (filter < 0 || filter > 14))
        throw EVodaDBError(QStringLiteral("The category number \"%1\" is invalid").arg(filter));
    m_categoryFilter = filter;
    DoBeforeRecChange();
    readCurrent();
    DoAfterRecChange();
}

// CreateTable turns these bits into creation flags; a database that already exists is not changed
// by them.
void TpfgVodaRemoteTable::SetDbAttributes(uint8_t attributes)
{
    requireClosed();
    m_dbAttributes = attributes;
}

// Deleting the current record goes through Delete, which also reads a record in its place. For
// another id the position and the field texts stay as they are.
void TpfgVodaRemoteTable::DeleteRecordID(uint32_t id)
{
    if (id == m_recordId) {
        Delete();
        return;
    }
    requireOpen();
    requireNotEditing();
    deleteRecord(id);
}

bool TpfgVodaRemoteTable::FindRecordID(uint32_t id)
{
    if (id == m_recordId)
        return true;
    requireOpen();
    requireNotEditing();
    DoBeforeRecChange();
    RecordRead read(m_handle);
    read.block.recId = id;
    const int32_t result = VODA_CALL(SyncMgr, SyncReadRecordById)(&read.block);
    if (result == kNotFound) {
        m_currentIndex = 0;
        m_recordAttributes = 0;
        m_recordId = 0;
        return false;
    }
    if (result != 0)
        RaiseSyncError(result);
    m_recordCategory = uint8_t(read.block.catId);
    // Takes over the index reported for the record, so that plain reading with Next goes on from
    // there.
    m_currentIndex = read.block.recIndex;
    m_recordId = id;
    m_recordAttributes = read.block.attributes;
    decodeInto(read.block, read.buffer);
    DoAfterRecChange();
    return true;
}

void TpfgVodaRemoteTable::PurgeDeleted()
{
    requireOpen();
    VODA_CALL(SyncMgr, SyncPurgeDeletedRecs)(m_handle);
}

// Switching on starts from blank fields; switching off keeps the texts last set.
void TpfgVodaRemoteTable::SetDbSaving(bool saving)
{
    m_dbSaving = saving;
    if (saving)
        emptyValues();
}

void TpfgVodaRemoteTable::SaveToPDB(const QString &fileName)
{
    requireOpen();
    CopyOpenDbToPdb(m_handle, fileName);
}

void TpfgVodaRemoteTable::RemoteToLocalRecord(const uint8_t *data, int32_t size)
{
    // Cleared before decoding, so a record that fails to decode leaves blank fields and not those
    // of the record before it. A record of 0 bytes is valid and gives blank fields with
    // m_recordEmpty set.
    emptyValues();
    m_recordEmpty = size == 0;
    if (size == 0)
        return;
    m_values = orv::VodaRecordCodec(*this, m_options).decode(data, size);
}

QByteArray TpfgVodaRemoteTable::LocalToRemoteRecord()
{
    // Uses the same options as reading, since padding that differed would shift the fields when
    // the record is read back.
    return orv::VodaRecordCodec(*this, m_options).encode(m_values);
}
