// The sync manager: the databases of the connected handheld, kept as PDB files in the
// sync user's handheld folder. Every change is written through at once.

#include "DesktopState.h"
#include "HandheldDatabase.h"
#include "Unsupported.h"

#include "Windows1252.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <cstring>
#include <map>

using orv::zaza::DesktopState;
using orv::zaza::HandheldDatabase;

namespace {

struct OpenDatabase {
    QString path;
    HandheldDatabase db;
    bool writable = false;
    qsizetype cursor = 0;   // for the "next record" reads
};

std::map<uint8_t, OpenDatabase> &openDatabases()
{
    static std::map<uint8_t, OpenDatabase> map;
    return map;
}

QString databasePath(const char *name)
{
    const auto user = DesktopState::syncUser();
    if (!user || !name)
        return {};
    QString file = orv::fromWindows1252(QByteArrayView(name, qstrnlen(name, 32)));
    file.replace(u'/', u'_');
    return DesktopState::handheldFolder(*user) + u'/' + file + QStringLiteral(".pdb");
}

OpenDatabase *find(uint8_t handle)
{
    auto it = openDatabases().find(handle);
    return it == openDatabases().end() ? nullptr : &it->second;
}

// Runs f on the open database of the handle; a handle that is not open answers so.
template <typename F>
int32_t onOpen(uint8_t handle, F f)
{
    OpenDatabase *open = find(handle);
    return open ? f(*open) : int32_t(ZAZA_ERR_SYNC_NOT_OPEN);
}

uint8_t freeHandle()
{
    for (int h = 1; h < 256; ++h)
        if (!find(uint8_t(h)))
            return uint8_t(h);
    return 0;
}

quint32 now() { return quint32(QDateTime::currentSecsSinceEpoch()); }

void touch(OpenDatabase &open)
{
    open.db.modified = now();
    ++open.db.modificationNumber;
    open.db.save(open.path);
}

int32_t fillRecord(ZazaRawRecord *block, const HandheldDatabase &db, qsizetype index)
{
    const HandheldDatabase::Record &r = db.records[index];
    if (r.data.size() > block->totalBytes || (!block->buffer && !r.data.isEmpty()))
        return ZAZA_ERR_SYNC_TOO_SMALL;
    if (!r.data.isEmpty())
        std::memcpy(block->buffer, r.data.constData(), r.data.size());
    block->recId = r.uniqueId;
    block->recIndex = uint16_t(index);
    block->attributes = r.attributes & 0xF0;
    block->catId = r.attributes & 0x0F;
    block->recSize = uint32_t(r.data.size());
    return ZAZA_OK;
}

// Walks on from the cursor to the next record that matches; not found after the last.
template <typename Match>
int32_t readNext(ZazaRawRecord *block, Match match)
{
    OpenDatabase *open = find(block->dbHandle);
    if (!open)
        return ZAZA_ERR_SYNC_NOT_OPEN;
    while (open->cursor < open->db.records.size()) {
        const qsizetype i = open->cursor++;
        if (match(open->db.records[i]))
            return fillRecord(block, open->db, i);
    }
    return ZAZA_ERR_SYNC_NOT_FOUND;
}

bool inCategory(const HandheldDatabase::Record &r, int16_t category) { return (r.attributes & 0x0F) == category; }
bool isDirty(const HandheldDatabase::Record &r) { return r.attributes & ZAZA_REC_DIRTY; }

int32_t readBlock(uint8_t handle, ZazaDbInfoBlock *block, QByteArray HandheldDatabase::*which)
{
    OpenDatabase *open = find(handle);
    if (!open)
        return ZAZA_ERR_SYNC_NOT_OPEN;
    const QByteArray &bytes = open->db.*which;
    block->bytesRead = 0;
    if (bytes.isEmpty())
        return ZAZA_ERR_SYNC_NOT_FOUND;
    if (bytes.size() > block->totalBytes || !block->buffer)
        return ZAZA_ERR_SYNC_TOO_SMALL;
    std::memcpy(block->buffer, bytes.constData(), bytes.size());
    block->bytesRead = uint16_t(bytes.size());
    return ZAZA_OK;
}

// The open-database result is a block like the others: little-endian, unlike the PDB file.
void put16(uint8_t *p, quint16 v) { qToLittleEndian(v, p); }
void put32(uint8_t *p, quint32 v) { qToLittleEndian(v, p); }

int32_t conduitCounter = 0;

constexpr int32_t kNoWriteAccess = 16393;

} // namespace

extern "C" {

int32_t SyncRegisterConduit(int32_t *conduitHandle)
{
    ZAZA_FAIL_ONCE(SyncRegisterConduit)
    if (!conduitHandle)
        return ZAZA_ERR_SYNC_BAD_ARG;
    *conduitHandle = ++conduitCounter;
    return ZAZA_OK;
}

int32_t SyncUnRegisterConduit(int32_t)
{
    ZAZA_FAIL_ONCE(SyncUnRegisterConduit)
    return ZAZA_OK;
}

int32_t SyncYieldCycles(uint16_t) { return ZAZA_OK; }

int32_t SyncOpenDB(const char *name, int32_t, uint8_t *dbHandle, uint8_t openMode)
{
    ZAZA_FAIL_ONCE(SyncOpenDB)
    if (!DesktopState::syncUser())
        return ZAZA_ERR_SYNC_NOT_INITIALISED;
    if (!dbHandle)
        return ZAZA_ERR_SYNC_BAD_ARG;
    const QString path = databasePath(name);
    if (!QFile::exists(path))
        return ZAZA_ERR_SYNC_NOT_FOUND;
    OpenDatabase open;
    open.path = path;
    open.writable = openMode & ZAZA_OPEN_WRITE;
    if (!open.db.load(path))
        return ZAZA_ERR_SYNC_CANT_OPEN;
    const uint8_t handle = freeHandle();
    if (!handle)
        return ZAZA_ERR_SYNC_TOO_MANY_OPEN;
    openDatabases()[handle] = std::move(open);
    *dbHandle = handle;
    return ZAZA_OK;
}

int32_t SyncCloseDB(uint8_t dbHandle)
{
    ZAZA_FAIL_ONCE(SyncCloseDB)
    return openDatabases().erase(dbHandle) ? ZAZA_OK : ZAZA_ERR_SYNC_NOT_OPEN;
}

int32_t SyncCreateDB(ZazaCreateDb *block)
{
    ZAZA_FAIL_ONCE(SyncCreateDB)
    if (!DesktopState::syncUser())
        return ZAZA_ERR_SYNC_NOT_INITIALISED;
    if (!block)
        return ZAZA_ERR_SYNC_BAD_ARG;
    const QString path = databasePath(block->name);
    if (QFile::exists(path))
        return ZAZA_ERR_SYNC_EXISTS;
    const uint8_t handle = freeHandle();
    if (!handle)
        return ZAZA_ERR_SYNC_TOO_MANY_OPEN;
    OpenDatabase open;
    open.path = path;
    open.writable = true;
    open.db.name = QByteArray(block->name, qstrnlen(block->name, 31));
    open.db.attributes = quint16(block->flags);
    open.db.version = block->version;
    open.db.type = block->dbType;
    open.db.creator = block->creator;
    open.db.created = open.db.modified = now();
    if (!open.db.save(path))
        return ZAZA_ERR_SYNC_CANT_OPEN;
    openDatabases()[handle] = std::move(open);
    block->dbHandle = handle;
    return ZAZA_OK;
}

int32_t SyncDeleteDB(const char *name, int32_t)
{
    ZAZA_FAIL_ONCE(SyncDeleteDB)
    if (!DesktopState::syncUser())
        return ZAZA_ERR_SYNC_NOT_INITIALISED;
    const QString path = databasePath(name);
    for (const auto &[handle, open] : openDatabases())
        if (open.path == path)
            return ZAZA_ERR_SYNC_ALREADY_OPEN;
    if (!QFile::exists(path))
        return ZAZA_ERR_SYNC_NOT_FOUND;
    return QFile::remove(path) ? ZAZA_OK : ZAZA_ERR_GENERIC;
}

int32_t SyncPurgeAllRecs(uint8_t dbHandle)
{
    ZAZA_FAIL_ONCE(SyncPurgeAllRecs)
    return onOpen(dbHandle, [](OpenDatabase &open) {
        open.db.records.clear();
        open.cursor = 0;
        touch(open);
        return ZAZA_OK;
    });
}

int32_t SyncPurgeDeletedRecs(uint8_t dbHandle)
{
    ZAZA_FAIL_ONCE(SyncPurgeDeletedRecs)
    return onOpen(dbHandle, [](OpenDatabase &open) {
        open.db.records.removeIf([](const HandheldDatabase::Record &r) { return r.attributes & ZAZA_REC_DELETED; });
        touch(open);
        return ZAZA_OK;
    });
}

int32_t SyncGetDBRecordCount(uint8_t dbHandle, uint16_t *count)
{
    ZAZA_FAIL_ONCE(SyncGetDBRecordCount)
    return onOpen(dbHandle, [count](OpenDatabase &open) {
        if (!count)
            return int32_t(ZAZA_ERR_SYNC_BAD_ARG);
        *count = uint16_t(open.db.records.size());
        return int32_t(ZAZA_OK);
    });
}

int32_t SyncResetRecordIndex(uint8_t dbHandle)
{
    ZAZA_FAIL_ONCE(SyncResetRecordIndex)
    return onOpen(dbHandle, [](OpenDatabase &open) {
        open.cursor = 0;
        return ZAZA_OK;
    });
}

int32_t SyncResetSyncFlags(uint8_t dbHandle)
{
    ZAZA_FAIL_ONCE(SyncResetSyncFlags)
    return onOpen(dbHandle, [](OpenDatabase &open) {
        for (HandheldDatabase::Record &r : open.db.records)
            r.attributes &= ~ZAZA_REC_DIRTY;
        touch(open);
        return ZAZA_OK;
    });
}

int32_t SyncReadRecordByIndex(ZazaRawRecord *block)
{
    ZAZA_FAIL_ONCE(SyncReadRecordByIndex)
    if (!block)
        return ZAZA_ERR_SYNC_BAD_ARG;
    return onOpen(block->dbHandle, [block](OpenDatabase &open) {
        if (block->recIndex >= open.db.records.size())
            return int32_t(ZAZA_ERR_SYNC_NOT_FOUND);
        return fillRecord(block, open.db, block->recIndex);
    });
}

int32_t SyncReadRecordById(ZazaRawRecord *block)
{
    ZAZA_FAIL_ONCE(SyncReadRecordById)
    if (!block)
        return ZAZA_ERR_SYNC_BAD_ARG;
    return onOpen(block->dbHandle, [block](OpenDatabase &open) {
        const qsizetype index = open.db.indexOfId(block->recId);
        return index < 0 ? int32_t(ZAZA_ERR_SYNC_NOT_FOUND) : fillRecord(block, open.db, index);
    });
}

int32_t SyncReadNextRecInCategory(ZazaRawRecord *block)
{
    ZAZA_FAIL_ONCE(SyncReadNextRecInCategory)
    const int16_t category = block ? block->catId : 0;
    return block ? readNext(block, [&](const auto &r) { return inCategory(r, category); })
                 : ZAZA_ERR_SYNC_BAD_ARG;
}

int32_t SyncReadNextModifiedRec(ZazaRawRecord *block)
{
    ZAZA_FAIL_ONCE(SyncReadNextModifiedRec)
    return block ? readNext(block, isDirty) : ZAZA_ERR_SYNC_BAD_ARG;
}

int32_t SyncReadNextModifiedRecInCategory(ZazaRawRecord *block)
{
    ZAZA_FAIL_ONCE(SyncReadNextModifiedRecInCategory)
    const int16_t category = block ? block->catId : 0;
    return block ? readNext(block, [&](const auto &r) { return isDirty(r) && inCategory(r, category); })
                 : ZAZA_ERR_SYNC_BAD_ARG;
}

int32_t SyncWriteRec(ZazaRawRecord *block)
{
    ZAZA_FAIL_ONCE(SyncWriteRec)
    OpenDatabase *open = block ? find(block->dbHandle) : nullptr;
    if (!open)
        return ZAZA_ERR_SYNC_NOT_OPEN;
    if (!open->writable)
        return kNoWriteAccess;
    if (block->recSize > 0 && !block->buffer)
        return ZAZA_ERR_SYNC_BAD_ARG;
    HandheldDatabase::Record record;
    record.attributes = quint8((block->attributes & 0xF0) | (block->catId & 0x0F));
    record.data = QByteArray(reinterpret_cast<const char *>(block->buffer), block->recSize);
    if (block->recId == 0) {
        record.uniqueId = open->db.nextUniqueId();
        open->db.records.append(record);
    } else {
        const qsizetype index = open->db.indexOfId(block->recId);
        if (index < 0)
            return ZAZA_ERR_SYNC_NOT_FOUND;
        record.uniqueId = block->recId;
        open->db.records[index] = record;
    }
    block->recId = record.uniqueId;
    touch(*open);
    return ZAZA_OK;
}

int32_t SyncDeleteRec(ZazaRawRecord *block)
{
    ZAZA_FAIL_ONCE(SyncDeleteRec)
    if (!block)
        return ZAZA_ERR_SYNC_BAD_ARG;
    return onOpen(block->dbHandle, [block](OpenDatabase &open) {
        if (!open.writable)
            return kNoWriteAccess;
        const qsizetype index = open.db.indexOfId(block->recId);
        if (index < 0)
            return int32_t(ZAZA_ERR_SYNC_NOT_FOUND);
        open.db.records.removeAt(index);
        touch(open);
        return int32_t(ZAZA_OK);
    });
}

int32_t SyncReadDBAppInfoBlock(uint8_t dbHandle, ZazaDbInfoBlock *block)
{
    ZAZA_FAIL_ONCE(SyncReadDBAppInfoBlock)
    return block ? readBlock(dbHandle, block, &HandheldDatabase::appInfo) : ZAZA_ERR_SYNC_BAD_ARG;
}

int32_t SyncReadDBSortInfoBlock(uint8_t dbHandle, ZazaDbInfoBlock *block)
{
    ZAZA_FAIL_ONCE(SyncReadDBSortInfoBlock)
    return block ? readBlock(dbHandle, block, &HandheldDatabase::sortInfo) : ZAZA_ERR_SYNC_BAD_ARG;
}

int32_t SyncWriteDBAppInfoBlock(uint8_t dbHandle, ZazaDbInfoBlock *block)
{
    ZAZA_FAIL_ONCE(SyncWriteDBAppInfoBlock)
    OpenDatabase *open = find(dbHandle);
    if (!open)
        return ZAZA_ERR_SYNC_NOT_OPEN;
    if (!block || (block->totalBytes > 0 && !block->buffer))
        return ZAZA_ERR_SYNC_BAD_ARG;
    open->db.appInfo = QByteArray(reinterpret_cast<const char *>(block->buffer), block->totalBytes);
    touch(*open);
    return ZAZA_OK;
}

int32_t SyncReadOpenDbInfo(const uint8_t *query, uint8_t *result)
{
    ZAZA_FAIL_ONCE(SyncReadOpenDbInfo)
    if (!query || !result)
        return ZAZA_ERR_SYNC_BAD_ARG;
    OpenDatabase *open = find(query[1]);
    if (!open)
        return ZAZA_ERR_SYNC_NOT_OPEN;
    const HandheldDatabase &db = open->db;
    put16(result + ZAZA_DBINFO_ATTRIBUTES, db.attributes);
    put32(result + ZAZA_DBINFO_TYPE, db.type);
    std::memset(result + ZAZA_DBINFO_NAME, 0, 32);
    std::memcpy(result + ZAZA_DBINFO_NAME, db.name.constData(), std::min<qsizetype>(db.name.size(), 31));
    put32(result + ZAZA_DBINFO_CREATOR, db.creator);
    put16(result + ZAZA_DBINFO_VERSION, db.version);
    put32(result + ZAZA_DBINFO_MOD_NUMBER, db.modificationNumber);
    put32(result + ZAZA_DBINFO_CREATED, db.created);
    put32(result + ZAZA_DBINFO_MODIFIED, db.modified);
    put32(result + ZAZA_DBINFO_BACKUP, db.backedUp);
    put32(result + ZAZA_DBINFO_RECORD_COUNT, quint32(db.records.size()));
    put32(result + ZAZA_DBINFO_APPINFO_SIZE, quint32(db.appInfo.size()));
    put32(result + ZAZA_DBINFO_SORTINFO_SIZE, quint32(db.sortInfo.size()));
    return ZAZA_OK;
}

} // extern "C"

ZAZA_UNSUPPORTED(SyncAddLogEntry)
ZAZA_UNSUPPORTED(SyncReadUserID)
ZAZA_UNSUPPORTED(SyncReadDBList)
ZAZA_UNSUPPORTED(SyncDeleteResourceRec)
ZAZA_UNSUPPORTED(SyncDeleteAllResourceRec)
ZAZA_UNSUPPORTED(SyncReadResRecordByIndex)
ZAZA_UNSUPPORTED(SyncWriteResourceRec)
ZAZA_UNSUPPORTED(SyncRebootSystem)
ZAZA_UNSUPPORTED(SyncReadSystemInfo)
ZAZA_UNSUPPORTED(SyncReadSingleCardInfo)
ZAZA_UNSUPPORTED(SyncReadSysDateTime)
ZAZA_UNSUPPORTED(SyncWriteSysDateTime)
ZAZA_UNSUPPORTED(SyncWriteDBSortInfoBlock)
ZAZA_UNSUPPORTED(SyncChangeCategory)
ZAZA_UNSUPPORTED(SyncReadPositionXMap)
ZAZA_UNSUPPORTED(SyncReadAppPreference)
ZAZA_UNSUPPORTED(SyncWriteAppPreference)
ZAZA_UNSUPPORTED(SyncPurgeAllRecsInCategory)
ZAZA_UNSUPPORTED(SyncGetAPIVersion)
ZAZA_UNSUPPORTED(SyncCallRemoteModule)
ZAZA_UNSUPPORTED(SyncReadFeature)
ZAZA_UNSUPPORTED(SyncGetHHOSVersion)
ZAZA_UNSUPPORTED(SyncHostToHHWord)
ZAZA_UNSUPPORTED(SyncHHToHostWord)
ZAZA_UNSUPPORTED(SyncHostToHHDWord)
ZAZA_UNSUPPORTED(SyncHHToHostDWord)
ZAZA_UNSUPPORTED(SyncMaxRemoteRecSize)
ZAZA_UNSUPPORTED(SyncFindDbByName)
ZAZA_UNSUPPORTED(SyncFindDbByTypeCreator)
ZAZA_UNSUPPORTED(SyncCloseDBEx)
